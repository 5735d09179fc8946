/*
 * Opens the help window at a topic's page, looked up in a help folder for the given language. When
 * no page is found, a warning lists every file path that was tried and the call returns false. The
 * contents and keyword pages are looked up the same way but may be absent. The shorter overload
 * uses the program folder's help directory.
 */
#include "commands/HelpCommands.h"

#include "platform/PlatformServices.h"
#include "settings/HelpPages.h"
#include "settings/ProgramFolder.h"
#include "text/Texts.h"

namespace morvaine {

namespace {

// Unlike the topic page, a missing contents or keyword page is not an error. The help still opens,
// with that field left as an empty string.
std::string pageOrEmpty(const std::filesystem::path& helpFolder, std::string_view language, int topic) {
    const auto page = findHelpPage(helpFolder, language, topic);
    return page ? page->string() : std::string();
}

}  // namespace

bool ShowHelpTopic(int topic, std::string_view language, const Texts& texts, PlatformServices& platform,
                   const std::filesystem::path& helpFolder) {
    const auto page = findHelpPage(helpFolder, language, topic);
    if (!page) {
        std::string text = texts.text("Help", "2");
        // Each candidate path goes on its own line under the warning text, so the user sees every
        // place the page was expected.
        for (const auto& candidate : helpPageCandidates(helpFolder, language, topic)) text += "\n" + candidate.string();
        platform.message(text, MessageIcon::Warning, MessageButtons::Ok, texts.text("Help", "1"));
        return false;
    }
    HelpRequest request;
    request.page = page->string();
    request.contents = pageOrEmpty(helpFolder, language, kHelpContents);
    request.index = pageOrEmpty(helpFolder, language, kHelpKeywords);
    request.title = texts.text("Help", "1");
    request.contentsLabel = texts.text("Help", "3");
    request.indexLabel = texts.text("Help", "4");
    request.backLabel = texts.text("Help", "5");
    request.forwardLabel = texts.text("Help", "6");
    request.searchLabel = texts.text("Help", "7");
    request.nothingFound = texts.text("Help", "8");
    // Only a found topic page reaches the platform's help window. Every label comes from the
    // "Help" section of the texts.
    platform.showHelp(request);
    return true;
}

bool ShowHelpTopic(int topic, std::string_view language, const Texts& texts, PlatformServices& platform) {
    return ShowHelpTopic(topic, language, texts, platform, programFolder() / "help");
}

}  // namespace morvaine
