// The help pages: which file a topic opens in which language, the shipped
// pages themselves, and the search over a language's pages.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "settings/HelpPages.h"
#include "SettingsFixture.h"

namespace morvaine::test {
namespace {

namespace fs = std::filesystem;

const fs::path kShippedHelp = fs::path(MORVAINE_SOURCE_DIR) / "help";

// Every topic a Help button, F1 or the Help menu opens has its page in both
// languages, and every link and picture of every page leads to a file that
// is there: a broken link is a dead end for the builder reading it.
TEST(HelpPagesTest, ShippedPagesAreCompleteAndTheirLinksResolve) {
    for (const char* folder : {"en", "fr"}) {
        for (int topic : helpTopics()) {
            EXPECT_TRUE(fs::is_regular_file(kShippedHelp / folder / helpPageName(topic)))
                << folder << " lacks topic " << topic << " (" << helpPageName(topic) << ")";
        }
        const std::regex ref(R"re((?:href|src)="([^"#:]*)(?:#[^"]*)?")re");
        for (const auto& entry : fs::directory_iterator(kShippedHelp / folder)) {
            if (entry.path().extension() != ".html") continue;
            const std::string html = readWhole(entry.path());
            EXPECT_NE(html.find("<title>"), std::string::npos) << entry.path();
            for (std::sregex_iterator it(html.begin(), html.end(), ref), end; it != end; ++it) {
                const std::string target = (*it)[1];
                if (target.empty()) continue;  // an anchor of the same page
                EXPECT_TRUE(fs::exists(entry.path().parent_path() / target))
                    << entry.path().filename() << " links to missing " << target;
            }
        }
    }
}

class HelpPageLookupTest : public TempFolders {
protected:
    fs::path help() const { return root / "help"; }
    void page(const char* folder, int topic) {
        fs::create_directories(help() / folder);
        writeWhole(help() / folder / std::string(helpPageName(topic)), "<html><title>t</title></html>");
    }
};

TEST_F(HelpPageLookupTest, ChosenLanguageFirstThenTheOther) {
    page("en", kHelpSpars);
    page("fr", kHelpSpars);
    page("en", kHelpHoles);  // no French page
    page("fr", kHelpPageSetup);  // no English page
    struct Case {
        const char* language;
        int topic;
        const char* expected;  // folder of the page found; null: none
    } const cases[] = {
        {"english", kHelpSpars, "en"},    {"francais", kHelpSpars, "fr"},
        {"francais", kHelpHoles, "en"},   {"english", kHelpPageSetup, "fr"},
        {"deutsch", kHelpSpars, "en"},    // a language without pages reads English
        {"english", kHelpAirfoilPack, nullptr},
        {"english", 12345, nullptr},      // a number no Help button uses
    };
    for (const auto& c : cases) {
        const auto found = findHelpPage(help(), c.language, c.topic);
        if (!c.expected) {
            EXPECT_FALSE(found) << c.language << " " << c.topic;
            continue;
        }
        ASSERT_TRUE(found) << c.language << " " << c.topic;
        EXPECT_EQ(*found, help() / c.expected / helpPageName(c.topic)) << c.language << " " << c.topic;
    }
}

TEST_F(HelpPageLookupTest, SearchMatchesEveryWordOfThePageTextOnly) {
    fs::create_directories(help() / "fr");
    writeWhole(help() / "fr" / "a.html",
               "<html><head><title>Longerons</title></head><body><p>Épaisseur du <b>coffrage</b> &amp; "
               "longeron</p><img src=\"spar.png\"></body></html>");
    writeWhole(help() / "fr" / "b.html", "<html><title>Bord d'attaque</title><p>coffrage seul</p></html>");
    writeWhole(help() / "fr" / "notes.txt", "coffrage");
    struct Case {
        const char* query;
        std::vector<std::string> titles;
    } const cases[] = {
        {"coffrage", {"Bord d'attaque", "Longerons"}},
        {"COFFRAGE longeron", {"Longerons"}},      // every word, any case
        {"épaisseur", {"Longerons"}},              // accented capitals fold too
        {"spar", {}},                              // markup is not text
        {"coffrage &", {"Longerons"}},             // entities are read as the character they stand for
        {"   ", {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> titles;
        for (const auto& hit : searchHelpPages(help() / "fr", c.query)) titles.push_back(hit.title);
        EXPECT_EQ(titles, c.titles) << c.query;
    }
    EXPECT_EQ(helpPageText("<p>a&nbsp;&lt;b&gt;\n\n  c</p>"), "a <b> c");
}

}  // namespace
}  // namespace morvaine::test
