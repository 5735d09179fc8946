// The help pages: "<program folder>/help/<language folder>/<page>.html", one
// page per topic number of the Help buttons, English in help/en and French in
// help/fr. A topic opens in the user's language, else in the other one.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvaine {

// Topic numbers of the Help buttons (the old help file's context numbers).
inline constexpr int kHelpContents = 0;  // the contents page (Help menu, F1 in the main window)
inline constexpr int kHelpKeywords = 1;  // the index of subjects
inline constexpr int kHelpBasics = 2;    // the main window, units and entry
inline constexpr int kHelpPageSetup = 31;
inline constexpr int kHelpRibValues = 40;         // one-value input, V-notch square, heel
inline constexpr int kHelpAirfoilSelection = 41;
inline constexpr int kHelpSpars = 42;
inline constexpr int kHelpHoles = 43;
inline constexpr int kHelpStructure = 44;     // jig tabs, sheeting stops, capstrips, hinge cut, half ribs
inline constexpr int kHelpStationsFoam = 50;      // station lines, foam template
inline constexpr int kHelpPanelTools = 60;        // tapered panel, thickness and camber, dihedral
inline constexpr int kHelpFullRibSet = 61;
inline constexpr int kHelpObliqueRib = 62;
inline constexpr int kHelpInclinedRib = 63;
inline constexpr int kHelpVariableRibSet = 610;
inline constexpr int kHelpDefaultsStyles = 70;    // template defaults, print colours, inserted text
inline constexpr int kHelpCoordinatesEditor = 80;
inline constexpr int kHelpAirfoilPack = 90;
inline constexpr int kHelpNacaGenerator = 91;
inline constexpr int kHelpHotWire = 92;
inline constexpr int kHelpWing = 93;

// The page file of a topic ("spars.html"); empty for a number no page has.
std::string_view helpPageName(int topic);
// Every topic with a page, in the order of the table.
std::vector<int> helpTopics();

// The language folders to look in, best first: the user's language, then the other.
std::vector<std::string> helpLanguageFolders(std::string_view language);

// The topic's page in the first language folder that holds it; nullopt when
// the topic has no page or no language folder holds it.
std::optional<std::filesystem::path> findHelpPage(const std::filesystem::path& helpFolder,
                                                  std::string_view language, int topic);

// The pages a topic may be in, in the order findHelpPage tries them (for the
// message that names what is missing).
std::vector<std::filesystem::path> helpPageCandidates(const std::filesystem::path& helpFolder,
                                                      std::string_view language, int topic);

struct HelpSearchHit {
    std::filesystem::path page;
    std::string title;  // the page's <title>, else its file name
};
// The pages of one language folder whose text holds every word of the query
// (without regard to case, markup ignored), sorted by title.
// An empty query finds nothing.
std::vector<HelpSearchHit> searchHelpPages(const std::filesystem::path& languageFolder, std::string_view query);

// The text a page shows: tags dropped, the common entities decoded, blanks folded.
std::string helpPageText(std::string_view html);

}  // namespace morvaine
