/*
 * Runs the language choice. open() fills a View with the language names, the caption and the
 * preselection, pick() records a valid name and marks the choice changed, and ok() makes that
 * choice current, remembers it in accepted() and writes it to the settings. ChooseLanguageAtStart
 * rereads the stored name in a loop, running the dialog through the supplied runner until a name
 * is stored or accepted, then gives the toolkit the language's two-letter code. preferredLanguage
 * and languageCode both use one table that maps codes to language file names.
 */
#include "dialogs/LanguageDialog.h"

#include <cstdlib>
#include <utility>

#include "platform/PlatformServices.h"
#include "settings/ProgramFolder.h"
#include "settings/SettingsFile.h"
#include "text/Errors.h"
#include "text/TextHelpers.h"
#include "settings/Language.h"

namespace morvaine {

// Each open clears the earlier pick and changed flag, so an unconfirmed choice from a previous
// opening never reaches ok().
LanguageDialog::View LanguageDialog::open() {
    View v;
    v.names = listLanguages();
    picked_.clear();
    changed_ = false;
    v.ok = okCaption(sharedWord(language_, SharedWord::Ok));
    // At start no language file has been loaded, so the caption comes from the built-in text and
    // not from the language file.
    if (language_.choiceAtStart) {
        v.caption = std::string(kLanguageDialogBuiltInCaption);
        // A language is picked already: OK alone starts the program.
        v.shown = preferredLanguage(v.names, userMessagesLocale());
        // preferredLanguage returns empty only when there are no names. The list then shows the
        // placeholder and ok() stays false. Otherwise pick() marks the preselection as changed, so
        // OK with no click accepts it.
        if (v.shown.empty())
            v.shown = std::string(kLanguageListInitialText);
        else
            pick(v.shown);
    } else {
        v.caption = language_.text("LANGUAGE", "2");
        v.shown = language_.name();
    }
    return v;
}

void LanguageDialog::pick(std::string_view name) {
    // A name that is not a language is ignored, and the previous pick and changed flag stay as
    // they were.
    if (!isLanguageName(name)) return;
    picked_ = std::string(name);
    changed_ = true;
}

bool LanguageDialog::ok() {
    // Clearing changed_ first makes a second OK without a new pick return false and write nothing.
    if (!changed_) return false;
    changed_ = false;
    language_.setName(picked_);
    accepted_ = picked_;
    writeLanguageName(picked_);
    return true;
}

// --- the choice at start -------------------------------------------------------------

namespace {

// The language files are named in their own language.
constexpr std::pair<std::string_view, std::string_view> kByCode[] = {
    {"en", "english"}, {"fr", "francais"}, {"de", "deutsch"},   {"es", "espanol"},
    {"it", "italiano"}, {"nl", "nederlands"}, {"pt", "portugues"}};

}  // namespace

std::string languageCode(std::string_view name) {
    for (const auto& [code, n] : kByCode)
        if (equalIgnoringCase(n, name)) return std::string(code);
    return {};
}

std::string preferredLanguage(const std::vector<std::string>& names, std::string_view locale) {
    auto find = [&names](std::string_view wanted) -> std::string {
        for (const auto& n : names)
            if (equalIgnoringCase(n, wanted)) return n;
        return {};
    };
    // Only the first two characters are compared, ignoring case. For "fr_FR.UTF-8" the table gives
    // "francais", and the names list's own spelling of it is returned. A locale shorter than two
    // letters matches no code.
    const std::string_view code = locale.substr(0, 2);
    for (const auto& [c, name] : kByCode)
        if (equalIgnoringCase(code, c))
            if (std::string found = find(name); !found.empty()) return found;
    if (std::string english = find("english"); !english.empty()) return english;
    return names.empty() ? std::string() : names.front();
}

std::string userMessagesLocale() {
    // An empty variable counts as unset, so the search goes on to the next variable.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(var); v && *v) return v;
    return {};
}

LanguageStart ChooseLanguageAtStart(LanguageFile& language,
                                    PlatformServices& platform, const LanguageDialogRunner& runDialog) {
    for (;;) {
        std::string name = readLanguageName();
        if (isLanguageName(name)) {
            language.setName(std::move(name));
            break;
        }
        // Without a language file the dialog would offer nothing and the
        // question would come back for ever.
        if (listLanguages().empty()) {
            platform.message(noLanguageFileMessage(programFolder()), MessageIcon::Error, MessageButtons::Ok,
                             std::string(kProgramTitle));
            return LanguageStart::NoLanguageFile;
        }
        language.choiceAtStart = true;
        LanguageDialog dialog(language);
        if (runDialog) runDialog(dialog);
        // ok() writes the accepted name, so after an OK the loop normally rereads it from the
        // settings and sets it through the first branch.
        if (isLanguageName(readLanguageName())) continue;
        // This is reached when the written name cannot be read back. The accepted choice still
        // applies for this run.
        if (!dialog.accepted().empty()) {
            language.setName(dialog.accepted());
            break;
        }
        // Nothing was chosen, so the user is told and the dialog is shown again.
        platform.message("Please select a language", MessageIcon::Information, MessageButtons::Ok,
                         std::string(kProgramTitle));
    }
    // A language missing from the code table gives the toolkit an empty code.
    platform.setToolkitLanguage(languageCode(language.name()));
    language.choiceAtStart = false;
    return LanguageStart::Chosen;
}

std::string noLanguageFileMessage(const std::filesystem::path& folder) {
    return "No language file (*.lng) was found in " + folder.string() +
           ".\nMorvaine cannot show its texts without one and will close.\n"
           "Put a language file such as english.lng in that folder, or start with --home DIR.";
}

}  // namespace morvaine
