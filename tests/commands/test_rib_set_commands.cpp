// Utilities > the rib-set tools through the controller: what the main window
// asks and clears around them, the rib-count question, the end airfoils
// chosen through the selection dialog, and the files of a set.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "ControllerFixture.h"
#include "airfoil/AirfoilLoading.h"

namespace morvaine::test {
namespace {

class RibSetCommandsTest : public ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        loadWindow();
    }
    // A rib on screen that was changed since it was loaded.
    void modifiedRib() {
        chooseAirfoil("naca2412.dat");
        project.modified = true;
        platform.messages.clear();
    }
    // The selection dialog opens file for the "..." of end k.
    template <typename Tool>
    bool chooseEnd(Tool& tool, int k, const std::string& file) {
        view.airfoilScript = [file](AirfoilSelection& d) {
            d.clickFile(file);
            d.pressOpen();
        };
        const bool chosen = tool.chooseEndAirfoil(k, view);
        view.airfoilScript = nullptr;
        return chosen;
    }
};

TEST_F(RibSetCommandsTest, TheThreeToolsAreInTheUtilitiesMenu) {
    for (Command name : {Command::TaperedPanel, Command::FullRibSet, Command::VariableRibSet}) {
        EXPECT_TRUE(controller->commandEnabled(name)) << name;
        EXPECT_TRUE(view.isEnabled(name)) << name;
    }
}

TEST_F(RibSetCommandsTest, TheTaperedPanelOpensBesideTheRibWithoutAQuestion) {
    modifiedRib();
    ASSERT_TRUE(controller->runCommand(Command::TaperedPanel));
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(project.airfoilLoaded);
    EXPECT_EQ(project.airfoil.name, "naca2412");
    ASSERT_TRUE(view.taperedPanel);
    EXPECT_EQ(view.taperedPanel->view().caption, text("FrmNervure", "1") + "  mm");  // " " and " mm"
}

TEST_F(RibSetCommandsTest, ASetOverAChangedRibAsksAndNoKeepsTheRib) {
    for (Command name : {Command::FullRibSet, Command::VariableRibSet}) {
        modifiedRib();
        platform.messageAnswers = {MessageAnswer::No};
        ASSERT_TRUE(controller->runCommand(name));
        ASSERT_EQ(platform.messages.size(), 1u) << name;
        EXPECT_EQ(platform.lastMessage().text, text("FrmMainMessage", "11"));
        EXPECT_EQ(platform.lastMessage().title, text("FrmMainMessage", "12"));
        EXPECT_EQ(platform.lastMessage().defaultButton, 1);  // No
        EXPECT_TRUE(platform.inputRequests.empty());
        EXPECT_EQ(view.fullRibSets + view.variableRibSets, 0);
        EXPECT_TRUE(project.airfoilLoaded);
        EXPECT_EQ(project.airfoil.name, "naca2412");
    }
}

TEST_F(RibSetCommandsTest, TheFullSetClearsTheRibAndWritesItsFilesFromTheChosenEnds) {
    modifiedRib();
    platform.messageAnswers = {MessageAnswer::Yes};
    bool loadedWhileOpen = true;
    std::vector<std::string> written;
    RibSetOutcome outcome = RibSetOutcome::Refused;
    view.fullRibSetScript = [&](FullRibSetTool& tool) {
        loadedWhileOpen = project.airfoilLoaded;
        ASSERT_TRUE(chooseEnd(tool, 0, "naca2412.dat"));
        // A cancelled selection keeps the end chosen before.
        view.airfoilScript = [](AirfoilSelection& d) { d.pressCancel(); };
        EXPECT_FALSE(tool.chooseEndAirfoil(0, view));
        ASSERT_TRUE(chooseEnd(tool, 1, "clarky.dat"));
        // The chosen points are read, not prepared: the window draws nothing from them.
        EXPECT_FALSE(project.airfoilLoaded);
        EXPECT_EQ(tool.view().airfoilNames[0], "naca2412");
        EXPECT_EQ(tool.view().airfoilNames[1], "clarky");
        tool.countField = "1";
        tool.chordFields = {"200", "150"};
        outcome = tool.compute();
        written = tool.writtenFiles();
    };
    ASSERT_TRUE(controller->runCommand(Command::FullRibSet));
    EXPECT_EQ(view.fullRibSets, 1);
    EXPECT_FALSE(loadedWhileOpen);  // cleared before the dialog opened
    ASSERT_EQ(outcome, RibSetOutcome::Written);
    ASSERT_EQ(written.size(), 4u);
    EXPECT_EQ(std::filesystem::path(written[1]).filename(), "naca2412&clarkyR02.dat");
    const AirfoilLoadResult rib2 = loadAirfoil(written[1], {.prepare = false});
    ASSERT_TRUE(rib2.readAccepted());
    EXPECT_EQ(rib2.airfoil.title, "Rib 2 Chord :  175.00");
    // Closing clears the last end airfoil out of the project.
    EXPECT_FALSE(project.airfoilLoaded);
    EXPECT_TRUE(project.airfoil.name.empty());
    EXPECT_FALSE(project.modified);
}

TEST_F(RibSetCommandsTest, AFailedWriteClosesTheSetAndClearsTheProject) {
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
    // The failure is told first; the clear then alerts about the missing folder too.
    const auto told = std::find_if(platform.messages.begin(), platform.messages.end(), [&](const MessageRequest& m) {
        return m.title == text("Erreur", "1") + " MorvEvol/SaveProfil";
    });
    ASSERT_NE(told, platform.messages.end());
    EXPECT_EQ(told->text, text("FrmDefaut", "15") + " " + text("Message", "2") + "\n" + text("Message", "3"));
    EXPECT_FALSE(platform.busy);
    EXPECT_TRUE(project.airfoil.name.empty());
    EXPECT_FALSE(std::filesystem::exists(root / "not-there"));
}

TEST_F(RibSetCommandsTest, TheVariableSetAsksForItsRibCountFirst) {
    struct Case {
        std::vector<std::optional<std::string>> answers;
        int opened;  // the count the dialog opened with, 0: none
        std::size_t questions;
    };
    const Case cases[] = {
        {{std::nullopt}, 0, 1},           // Cancel
        {{"0"}, 0, 1},                    // nothing opens for 0
        {{"abc"}, 0, 1},                  // nor for a text without a number
        {{"13", "3"}, 3, 2},              // too many: asked again
        {{"12"}, 12, 1},
    };
    for (const Case& c : cases) {
        platform.inputRequests.clear();
        platform.inputAnswers.assign(c.answers.begin(), c.answers.end());
        int opened = 0;
        view.variableRibSetScript = [&](VariableRibSetTool& tool) { opened = tool.intermediateCount(); };
        ASSERT_TRUE(controller->runCommand(Command::VariableRibSet));
        EXPECT_EQ(opened, c.opened) << c.answers.front().value_or("<cancel>");
        ASSERT_EQ(platform.inputRequests.size(), c.questions);
        EXPECT_EQ(platform.inputRequests[0].prompt, text("FrmMorvevol2", "16"));
        EXPECT_EQ(platform.inputRequests[0].title, controller->caption());
        if (c.questions == 2) {
            EXPECT_EQ(platform.inputRequests[1].prompt,
                      text("FrmMorvevol2", "16") + " !\n  --->    " + text("FrmMorvevol2", "19"));
        }
    }
}

TEST_F(RibSetCommandsTest, TheVariableSetWritesFromItsGapsAndClearsOnClose) {
    platform.inputAnswers = {std::optional<std::string>("1")};
    std::vector<std::string> written;
    view.variableRibSetScript = [&](VariableRibSetTool& tool) {
        ASSERT_TRUE(chooseEnd(tool, 0, "naca2412.dat"));
        ASSERT_TRUE(chooseEnd(tool, 1, "clarky.dat"));
        tool.chordFields = {"200", "100"};
        tool.endThicknessFields = {"2", "2"};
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
    EXPECT_TRUE(project.airfoil.name.empty());
    EXPECT_FALSE(project.airfoilLoaded);
}

}  // namespace
}  // namespace morvaine::test
