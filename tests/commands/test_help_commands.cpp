// Help from the main window's logic: Help > Contents (F1 in the main window),
// a topic in the chosen language or the other, the message when neither page
// exists, and the help window closed with the program.

#include <gtest/gtest.h>

#include "commands/HelpCommands.h"
#include "settings/HelpPages.h"
#include "ControllerFixture.h"
#include "text/Texts.h"

namespace morvaine::test {
namespace {

namespace fs = std::filesystem;

class HelpCommandTest : public ControllerTest {
protected:
    // Help pages sit under the program folder, in one subfolder per language.
    fs::path help() const { return program / "help"; }
    // Creates the language folder, then writes a minimal HTML page for the topic under the file
    // name helpPageName gives.
    void page(const char* folder, int topic) {
        fs::create_directories(help() / folder);
        writeText(help() / folder / std::string(helpPageName(topic)), "<html><title>t</title></html>");
    }
};

// English is the chosen language, so Contents opens the English index page. The keywords page
// becomes the window's index, and the title and back label come from the language file.
TEST_F(HelpCommandTest, ContentsOpenInTheChosenLanguageWithTheWindowTexts) {
    page("en", kHelpContents);
    page("en", kHelpKeywords);
    loadWindow();
    ASSERT_TRUE(controller->commandEnabled(Command::HelpContents));
    EXPECT_TRUE(controller->runCommand(Command::HelpContents));
    ASSERT_EQ(platform.helpShown.size(), 1u);
    const HelpRequest& r = platform.helpShown[0];
    EXPECT_EQ(r.page, (help() / "en" / "index.html").string());
    EXPECT_EQ(r.contents, r.page);
    EXPECT_EQ(r.index, (help() / "en" / "keywords.html").string());
    EXPECT_EQ(r.title, text("Help", "1"));
    EXPECT_EQ(r.backLabel, text("Help", "5"));
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(HelpCommandTest, FallsBackToTheOtherLanguageAndSaysWhenNeitherHasThePage) {
    page("en", kHelpSpars);
    const MapTexts texts{{"Help", "1", "Aide"}, {"Help", "2", "Introuvable :"}};
    // "francais" looks in the fr folder first. The page exists only in en, so that one is shown,
    // under the French title.
    EXPECT_TRUE(ShowHelpTopic(kHelpSpars, "francais", texts, platform, help()));
    ASSERT_EQ(platform.helpShown.size(), 1u);
    EXPECT_EQ(platform.helpShown[0].page, (help() / "en" / "spars.html").string());
    EXPECT_EQ(platform.helpShown[0].title, "Aide");
    EXPECT_EQ(platform.helpShown[0].index, "");  // no index page: the window's Index button is off

    // A topic missing from both folders shows nothing and returns false. The message gives text 2,
    // then the fr path, then the en path, each on its own line.
    EXPECT_FALSE(ShowHelpTopic(kHelpHoles, "francais", texts, platform, help()));
    EXPECT_EQ(platform.helpShown.size(), 1u);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastMessage().title, "Aide");
    EXPECT_EQ(platform.lastMessage().text, "Introuvable :\n" + (help() / "fr" / "holes.html").string() + "\n" +
                                               (help() / "en" / "holes.html").string());
}

// The help window closes only when queryClose lets the program close. Cancel keeps it open;
// Discard closes it once.
TEST_F(HelpCommandTest, HelpWindowClosesWithTheProgramOnly) {
    loadWindow();
    chooseAirfoil("naca2412.dat");
    changeChord("250");
    platform.messageAnswers = {MessageAnswer::Cancel};
    EXPECT_FALSE(controller->queryClose());
    EXPECT_EQ(platform.helpClosed, 0);
    platform.messageAnswers = {MessageAnswer::Discard};
    EXPECT_TRUE(controller->queryClose());
    EXPECT_EQ(platform.helpClosed, 1);
}

}  // namespace
}  // namespace morvaine::test
