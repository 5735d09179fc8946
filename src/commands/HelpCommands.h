// Help: the help window at a topic's page (ShowHelpTopic), in the user's
// language with the other language as fallback. Every Help button, F1 and
// Help > Contents come here.
#pragma once

#include <filesystem>
#include <string_view>

namespace morvaine {

class PlatformServices;
class Texts;

// Opens the help window at the topic's page (topic numbers in
// settings/HelpPages.h; kHelpContents for the contents). When no language
// holds the page, says so, naming the files looked for, and returns false.
// helpFolder is the program folder's help/ unless a test gives another.
bool ShowHelpTopic(int topic, std::string_view language, const Texts& texts, PlatformServices& platform,
                   const std::filesystem::path& helpFolder);
bool ShowHelpTopic(int topic, std::string_view language, const Texts& texts, PlatformServices& platform);

}  // namespace morvaine
