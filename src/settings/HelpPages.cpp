/*
 * Maps Help-button topic numbers to page files, finds a topic's page in the language folders in
 * order of preference, and turns pages into plain text that can be searched. A lookup goes from
 * the table to a page name, then to the candidate paths "<help folder>/<language folder>/<page>",
 * and stops at the first one that is a regular file. A search reads each .html file of one folder,
 * strips its markup with helpPageText, and lowers the case of both page and query with folded. It
 * keeps the pages that hold every word of the query. No state is kept: findHelpPage and
 * searchHelpPages read the file system afresh on each call.
 */
#include "settings/HelpPages.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>
#include <system_error>

#include "text/TextHelpers.h"

namespace morvaine {

namespace {

// One row of the topic table: a Help-button topic number and the page's file name inside each
// language folder.
struct TopicPage {
    int topic;
    std::string_view page;
};

// helpPageName takes the first row whose topic matches, and helpTopics returns the topics in this
// order, so a topic listed twice would only ever open its first page.
constexpr std::array kTopicPages{
    TopicPage{kHelpContents, "index.html"},
    TopicPage{kHelpKeywords, "keywords.html"},
    TopicPage{kHelpBasics, "basics.html"},
    TopicPage{kHelpPageSetup, "page-setup.html"},
    TopicPage{kHelpRibValues, "rib-values.html"},
    TopicPage{kHelpAirfoilSelection, "airfoil-selection.html"},
    TopicPage{kHelpSpars, "spars.html"},
    TopicPage{kHelpHoles, "holes.html"},
    TopicPage{kHelpStationsFoam, "stations-foam.html"},
    TopicPage{kHelpPanelTools, "panel-tools.html"},
    TopicPage{kHelpFullRibSet, "full-rib-set.html"},
    TopicPage{kHelpObliqueRib, "oblique-rib.html"},
    TopicPage{kHelpInclinedRib, "inclined-rib.html"},
    TopicPage{kHelpVariableRibSet, "variable-rib-set.html"},
    TopicPage{kHelpDefaultsStyles, "defaults-styles-text.html"},
    TopicPage{kHelpCoordinatesEditor, "coordinates-editor.html"},
    TopicPage{kHelpAirfoilPack, "airfoil-pack.html"},
    TopicPage{kHelpNacaGenerator, "naca-generator.html"},
    TopicPage{kHelpHotWire, "hot-wire.html"},
    TopicPage{kHelpStructure, "structure.html"},
    TopicPage{kHelpWing, "wing.html"},
};

// A page is a few kilobytes; anything far larger is not one of ours.
constexpr std::uintmax_t kLargestPage = 1u << 20;

// Gives nullopt when the path is not a regular file, its size cannot be read, it is larger than
// kLargestPage (1 << 20 = 1,048,576 bytes), or it cannot be opened. File-system errors come back
// through the error code, not as exceptions.
std::optional<std::string> readPage(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || size > kLargestPage) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return fileTextToUtf8(text.str());
}

// Lower case for ASCII and for the capitals of Latin-1 in UTF-8 (É, À, Ç, ...),
// the letters the French pages use.
std::string folded(std::string_view s) {
    // Each change swaps one byte for one byte, so the copy keeps the original's length and
    // offsets, and pageTitle depends on that.
    std::string out(s);
    for (std::size_t i = 0; i < out.size(); ++i) {
        auto& c = reinterpret_cast<unsigned char&>(out[i]);
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<unsigned char>(c + 32);
        } else if (c == 0xC3 && i + 1 < out.size()) {
            auto& next = reinterpret_cast<unsigned char&>(out[i + 1]);
            if (next >= 0x80 && next <= 0x9E && next != 0x97) next = static_cast<unsigned char>(next + 0x20);
            ++i;
        }
    }
    return out;
}

// The tag is searched in a folded copy, so "<TITLE>" matches too. The title is then cut from the
// unfolded html at the same offsets, which keeps its own case; 7 is the length of "<title>". A
// page with no title, or with an unclosed one, gives an empty string.
std::string pageTitle(std::string_view html) {
    const std::string lower = folded(html);
    const auto open = lower.find("<title>");
    if (open == std::string::npos) return {};
    const auto start = open + 7;
    const auto close = lower.find("</title>", start);
    if (close == std::string::npos) return {};
    // The title passes through helpPageText, so inner tags are dropped and entities such as
    // "&amp;" read as the page shows them.
    return helpPageText(html.substr(start, close - start));
}

// Splits the folded query at white space, so "Spar  Holes" gives {"spar", "holes"}; a query of
// blanks gives no words, and the search then finds nothing.
std::vector<std::string> words(std::string_view query) {
    std::vector<std::string> out;
    std::istringstream in{folded(query)};
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

}  // namespace

// Linear scan of kTopicPages; a topic with no row gives an empty view.
std::string_view helpPageName(int topic) {
    for (const auto& t : kTopicPages)
        if (t.topic == topic) return t.page;
    return {};
}

std::vector<int> helpTopics() {
    std::vector<int> out;
    for (const auto& t : kTopicPages) out.push_back(t.topic);
    return out;
}

std::vector<std::string> helpLanguageFolders(std::string_view language) {
    // French for the French language file; English for English and for any
    // language the pages are not written in.
    if (equalIgnoringCase(language, "francais") || equalIgnoringCase(language, "français")) return {"fr", "en"};
    return {"en", "fr"};
}

std::vector<std::filesystem::path> helpPageCandidates(const std::filesystem::path& helpFolder,
                                                      std::string_view language, int topic) {
    const std::string_view page = helpPageName(topic);
    // An unknown topic gives no paths, so findHelpPage returns nullopt without touching the disk.
    if (page.empty()) return {};
    std::vector<std::filesystem::path> out;
    for (const auto& folder : helpLanguageFolders(language)) out.push_back(helpFolder / folder / page);
    return out;
}

std::optional<std::filesystem::path> findHelpPage(const std::filesystem::path& helpFolder,
                                                  std::string_view language, int topic) {
    for (const auto& candidate : helpPageCandidates(helpFolder, language, topic)) {
        std::error_code ec;
        // An error while checking a candidate counts as absence, and the next language folder is
        // tried.
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

// Walks the html once. Everything from "<" through ">" is dropped, and the closing ">" leaves one
// blank, so the words on each side of a tag stay apart; an unclosed "<" drops the rest of the
// page. Only the six entities below are decoded; any other "&" is copied as it stands.
std::string helpPageText(std::string_view html) {
    std::string out;
    out.reserve(html.size());
    bool inTag = false;
    for (std::size_t i = 0; i < html.size(); ++i) {
        const char c = html[i];
        if (inTag) {
            if (c == '>') {
                inTag = false;
                out += ' ';
            }
            continue;
        }
        if (c == '<') {
            inTag = true;
            continue;
        }
        if (c == '&') {
            static constexpr std::pair<std::string_view, std::string_view> kEntities[] = {
                {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&nbsp;", " "}, {"&#39;", "'"}};
            bool decoded = false;
            for (const auto& [entity, text] : kEntities) {
                if (html.substr(i, entity.size()) == entity) {
                    out += text;
                    // Moves to the entity's last character; the loop's ++i then steps past it.
                    i += entity.size() - 1;
                    decoded = true;
                    break;
                }
            }
            if (decoded) continue;
        }
        out += c;
    }
    // Fold runs of blanks and line ends into one blank.
    std::string compact;
    compact.reserve(out.size());
    // A blank is added only after a non-blank, so the text never starts with one and runs shrink
    // to one. For example, "<p>Hi &amp;\n you</p>" becomes "Hi & you " and the trim gives "Hi &
    // you".
    for (const char c : out) {
        const bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\n';
        if (blank) {
            if (!compact.empty() && compact.back() != ' ') compact += ' ';
        } else {
            compact += c;
        }
    }
    return std::string(trimmed(compact, " "));
}

std::vector<HelpSearchHit> searchHelpPages(const std::filesystem::path& languageFolder, std::string_view query) {
    std::vector<HelpSearchHit> hits;
    const auto wanted = words(query);
    if (wanted.empty()) return hits;
    std::error_code ec;
    // An unreadable folder finds nothing, and an error while advancing ends the walk with the hits
    // found so far.
    for (std::filesystem::directory_iterator it(languageFolder, ec), end; !ec && it != end; it.increment(ec)) {
        const auto& file = it->path();
        if (file.extension() != ".html") continue;
        // A page that is too large or unreadable is skipped; it does not end the search.
        const auto html = readPage(file);
        if (!html) continue;
        // Page text and query words are both folded, so case is ignored. find matches parts of
        // words, so "spar" also finds "spars".
        const std::string text = folded(helpPageText(*html));
        const bool all = std::all_of(wanted.begin(), wanted.end(),
                                     [&](const std::string& w) { return text.find(w) != std::string::npos; });
        if (!all) continue;
        std::string title = pageTitle(*html);
        if (title.empty()) title = file.filename().string();
        hits.push_back({file, std::move(title)});
    }
    // Titles compare byte by byte, so case affects the order; equal titles fall back to the path,
    // so the order does not depend on the directory listing.
    std::sort(hits.begin(), hits.end(), [](const HelpSearchHit& a, const HelpSearchHit& b) {
        return a.title != b.title ? a.title < b.title : a.page < b.page;
    });
    return hits;
}

}  // namespace morvaine
