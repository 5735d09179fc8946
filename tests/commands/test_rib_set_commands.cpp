// Utilities > the rib-set tools through the controller: the rib in the
// window left as it was around them, the rib-count question, the end
// airfoils chosen through the selection dialog, and the files of a set.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "ControllerFixture.h"
#include "airfoil/AirfoilLoading.h"

namespace morvaine::test {
namespace {

// Each test starts with the main window already loaded. The helpers put a changed rib on screen
// and script the airfoil selection dialog that a set tool opens for one of its two ends.
class RibSetCommandsTest : public ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        // The window is loaded only after the base setup has run, so that every test here begins
        // with it open.
        loadWindow();
    }
    // A rib on screen that was changed since it was loaded.
    void modifiedRib() {
        chooseAirfoil("naca2412.dat");
        project.modified = true;
        // The messages from loading the airfoil are dropped, so a later check that no question was
        // asked sees only what the command under test raised.
        platform.messages.clear();
    }
    // The selection dialog opens file for the "..." of end k.
    template <typename Tool>
    bool chooseEnd(Tool& tool, int k, const std::string& file) {
        // The script clicks the file and presses Open, so chooseEndAirfoil returns true and that
        // end takes the file's airfoil.
        view.airfoilScript = [file](AirfoilSelection& d) {
            d.clickFile(file);
            d.pressOpen();
        };
        const bool chosen = tool.chooseEndAirfoil(k, view);
        // The script is cleared so that a later selection in the same tool is not answered by it.
        // TheFullSetWritesItsFilesFromTheChosenEnds sets its own Cancel script in between two such
        // choices.
        view.airfoilScript = nullptr;
        return chosen;
    }
};

TEST_F(RibSetCommandsTest, TheThreeToolsAreInTheUtilitiesMenu) {
    for (Command name : {Command::TaperedPanel, Command::FullRibSet, Command::VariableRibSet}) {
        // Both the controller's enabled state and the view's menu state are checked. The enum
        // value cast to int names the command when one of them fails.
        EXPECT_TRUE(controller->commandEnabled(name)) << static_cast<int>(name);
        EXPECT_TRUE(view.isEnabled(name)) << static_cast<int>(name);
    }
}

TEST_F(RibSetCommandsTest, TheTaperedPanelOpensBesideTheRibWithoutAQuestion) {
    modifiedRib();
    // The rib on screen is changed, yet the panel opens without a question and the window's
    // airfoil stays naca2412.
    ASSERT_TRUE(controller->runCommand(Command::TaperedPanel));
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(project.airfoilLoaded);
    EXPECT_EQ(project.airfoil.name, "naca2412");
    ASSERT_TRUE(view.taperedPanel);
    EXPECT_EQ(view.taperedPanel->view().caption, text("FrmNervure", "1") + "  mm");  // " " and " mm"
}

TEST_F(RibSetCommandsTest, ASetLeavesTheChangedRibAsItWasWithoutAQuestion) {
    for (Command name : {Command::FullRibSet, Command::VariableRibSet}) {
        // Each pass puts naca2412 back on screen and marks it changed, so the second command
        // starts from the same state as the first.
        modifiedRib();
        project.chord.set("180", 180);
        const std::string caption = view.caption;
        // The answer "2" is there for the rib-count question that the variable set asks before its
        // dialog opens.
        platform.inputAnswers = {std::optional<std::string>("2")};
        bool chosen = false;
        // A generic lambda lets one script serve both the FullRibSetTool and VariableRibSetTool
        // slots, because chooseEnd is a template.
        auto script = [&](auto& tool) { chosen = chooseEnd(tool, 0, "clarky.dat"); };
        view.fullRibSetScript = script;
        view.variableRibSetScript = script;
        ASSERT_TRUE(controller->runCommand(name));
        EXPECT_TRUE(chosen) << static_cast<int>(name);
        EXPECT_TRUE(platform.messages.empty()) << static_cast<int>(name) << ": nothing is replaced, nothing to ask";
        // Closed: the rib, its change and the window are as they were.
        EXPECT_TRUE(project.airfoilLoaded) << static_cast<int>(name);
        EXPECT_EQ(project.airfoil.name, "naca2412") << static_cast<int>(name);
        EXPECT_FLOAT_EQ(project.chord.mm, 180) << static_cast<int>(name);
        EXPECT_TRUE(project.modified) << static_cast<int>(name);
        EXPECT_EQ(view.caption, caption) << static_cast<int>(name);
        EXPECT_TRUE(view.isEnabled(Command::ExportDxf)) << static_cast<int>(name);
        // The folder the selection was left in is remembered.
        EXPECT_EQ(project.lastAirfoilFolder, airfoils.string()) << static_cast<int>(name);
    }
}

TEST_F(RibSetCommandsTest, TheFullSetWritesItsFilesFromTheChosenEnds) {
    modifiedRib();
    std::vector<std::string> written;
    RibSetOutcome outcome = RibSetOutcome::Refused;
    view.fullRibSetScript = [&](FullRibSetTool& tool) {
        // End 0 is chosen first, so the cancelled selection that follows has a choice to keep.
        ASSERT_TRUE(chooseEnd(tool, 0, "naca2412.dat"));
        // A cancelled selection keeps the end chosen before.
        view.airfoilScript = [](AirfoilSelection& d) { d.pressCancel(); };
        EXPECT_FALSE(tool.chooseEndAirfoil(0, view));
        ASSERT_TRUE(chooseEnd(tool, 1, "clarky.dat"));
        EXPECT_EQ(tool.view().airfoilNames[0], "naca2412");
        EXPECT_EQ(tool.view().airfoilNames[1], "clarky");
        tool.countField = "1";
        // With count 1 and end chords 200 and 150, the second file is the rib midway between the
        // ends: 200 + (150 - 200) / 2 = 175, as its title shows.
        tool.chordFields = {"200", "150"};
        outcome = tool.compute();
        written = tool.writtenFiles();
    };
    ASSERT_TRUE(controller->runCommand(Command::FullRibSet));
    EXPECT_EQ(view.fullRibSets, 1);
    ASSERT_EQ(outcome, RibSetOutcome::Written);
    ASSERT_EQ(written.size(), 4u);
    EXPECT_EQ(std::filesystem::path(written[1]).filename(), "naca2412&clarkyR02.dat");
    const AirfoilLoadResult rib2 = loadAirfoil(written[1], {.prepare = false});
    ASSERT_TRUE(rib2.readAccepted());
    EXPECT_EQ(rib2.airfoil.title, "Rib 2 Chord :  175.00");
    // The end airfoils never reached the window's rib.
    EXPECT_TRUE(project.airfoilLoaded);
    EXPECT_EQ(project.airfoil.name, "naca2412");
    EXPECT_TRUE(project.modified);
}

TEST_F(RibSetCommandsTest, TheFullSetOpensWithTheEntriesOfItsLastOpening) {
    // The first opening leaves end 1 chosen and types the chords and the count. The second opening
    // must find all of them again, with end 0 still unchosen.
    view.fullRibSetScript = [&](FullRibSetTool& tool) {
        ASSERT_TRUE(chooseEnd(tool, 1, "clarky.dat"));
        tool.chordFields = {"220", "140"};
        tool.countField = "4";
    };
    ASSERT_TRUE(controller->runCommand(Command::FullRibSet));
    bool checked = false;
    view.fullRibSetScript = [&](FullRibSetTool& tool) {
        EXPECT_EQ(tool.view().airfoilNames[1], "clarky");
        EXPECT_TRUE(tool.end(1).chosen());
        EXPECT_FALSE(tool.end(0).chosen());
        EXPECT_EQ(tool.chordFields, (std::array<std::string, 2>{"220", "140"}));
        EXPECT_EQ(tool.countField, "4");
        checked = true;
    };
    ASSERT_TRUE(controller->runCommand(Command::FullRibSet));
    EXPECT_TRUE(checked);
}

TEST_F(RibSetCommandsTest, AFailedWriteClosesTheSet) {
    // Files are written into a folder that does not exist. The write fails, and the test also
    // checks that the folder was not created by the failure.
    project.generatedAirfoilFolder = (root / "not-there").string();
    bool closeRequested = false;
    view.fullRibSetScript = [&](FullRibSetTool& tool) {
        ASSERT_TRUE(chooseEnd(tool, 0, "naca2412.dat"));
        ASSERT_TRUE(chooseEnd(tool, 1, "naca2412.dat"));
        tool.countField = "2";
        tool.chordFields = {"200", "200"};
        EXPECT_EQ(tool.compute(), RibSetOutcome::WriteFailed);
        closeRequested = tool.view().closeRequested;
    };
    ASSERT_TRUE(controller->runCommand(Command::FullRibSet));
    EXPECT_TRUE(closeRequested);
    const auto told = std::find_if(platform.messages.begin(), platform.messages.end(), [&](const MessageRequest& m) {
        return m.title == text("Erreur", "1") + " MorvEvol/SaveProfil";
    });
    ASSERT_NE(told, platform.messages.end());
    EXPECT_EQ(told->text, text("FrmDefaut", "15") + " " + text("Message", "2") + "\n" + text("Message", "3"));
    EXPECT_FALSE(platform.busy);
    // No airfoil was ever put in the window in this test, so its name stays empty after the failed
    // set.
    EXPECT_TRUE(project.airfoil.name.empty());
    EXPECT_FALSE(std::filesystem::exists(root / "not-there"));
}

TEST_F(RibSetCommandsTest, TheVariableSetAsksForItsRibCountFirst) {
    struct Case {
        std::vector<std::optional<std::string>> answers;
        int opened;  // the count the dialog opened with, 0: none
        std::size_t questions;
    };
    // Cancel, "0" and "abc" each ask once and open nothing. "13" is refused and asked again, and
    // the "3" that follows opens the dialog. "12" is accepted at the first asking.
    const Case cases[] = {
        {{std::nullopt}, 0, 1},           // Cancel
        {{"0"}, 0, 1},                    // nothing opens for 0
        {{"abc"}, 0, 1},                  // nor for a text without a number
        {{"13", "3"}, 3, 2},              // too many: asked again
        {{"12"}, 12, 1},
    };
    for (const Case& c : cases) {
        // Requests are cleared on each pass so that the count checked below holds only this case's
        // questions.
        platform.inputRequests.clear();
        platform.inputAnswers.assign(c.answers.begin(), c.answers.end());
        int opened = 0;
        view.variableRibSetScript = [&](VariableRibSetTool& tool) { opened = tool.intermediateCount(); };
        ASSERT_TRUE(controller->runCommand(Command::VariableRibSet));
        // value_or labels the Cancel case, whose first answer has no text.
        EXPECT_EQ(opened, c.opened) << c.answers.front().value_or("<cancel>");
        ASSERT_EQ(platform.inputRequests.size(), c.questions);
        EXPECT_EQ(platform.inputRequests[0].prompt, text("FrmMorvevol2", "16"));
        EXPECT_EQ(platform.inputRequests[0].title, controller->caption());
        // Only the retried case has a second prompt: the first prompt repeated with a "!" and the
        // reason appended.
        if (c.questions == 2) {
            EXPECT_EQ(platform.inputRequests[1].prompt,
                      text("FrmMorvevol2", "16") + " !\n  --->    " + text("FrmMorvevol2", "19"));
        }
    }
}

TEST_F(RibSetCommandsTest, TheVariableSetWritesFromItsGaps) {
    // One intermediate rib, so two ends and one rib between them.
    platform.inputAnswers = {std::optional<std::string>("1")};
    std::vector<std::string> written;
    view.variableRibSetScript = [&](VariableRibSetTool& tool) {
        ASSERT_TRUE(chooseEnd(tool, 0, "naca2412.dat"));
        ASSERT_TRUE(chooseEnd(tool, 1, "clarky.dat"));
        tool.chordFields = {"200", "100"};
        tool.endThicknessFields = {"2", "2"};
        // Each gap is selected, then its fields are typed, then it is applied before the next gap
        // is selected. selectGap returns false for a gap it cannot select.
        ASSERT_TRUE(tool.selectGap(1));
        tool.gapField = "48";
        tool.apply();
        ASSERT_TRUE(tool.selectGap(2));
        tool.thicknessField = "2";
        tool.gapField = "148";
        tool.apply();
        EXPECT_EQ(tool.view().totalLength, " 202 mm");
        ASSERT_EQ(tool.compute(), RibSetOutcome::Written);
        written = tool.writtenFiles();
    };
    ASSERT_TRUE(controller->runCommand(Command::VariableRibSet));
    ASSERT_EQ(written.size(), 4u);
    // Rib 1 a quarter of the way: chord 200 - 100 / 4.
    const AirfoilLoadResult rib = loadAirfoil(written[1], {.prepare = false});
    ASSERT_TRUE(rib.readAccepted());
    EXPECT_EQ(rib.airfoil.title, "Rib 2 Chord :  175.00");
    // The ends chosen in the set never reach the window, which was loaded without an airfoil and
    // stays so.
    EXPECT_TRUE(project.airfoil.name.empty());
    EXPECT_FALSE(project.airfoilLoaded);
}

}  // namespace
}  // namespace morvaine::test
