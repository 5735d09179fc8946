// Utilities > the comparison, the simple plot and the thickness and camber
// tool as the main window runs them: the dialogs asked, the views drawn in
// place of the rib, airfoil #1 remembered, the cancels, the new airfoil
// opened after OK.
#include <gtest/gtest.h>

#include <algorithm>

#include "ControllerFixture.h"
#include "commands/RibDialogs.h"
#include "dialogs/RibValueDialogs.h"
#include "settings/RecentFiles.h"
#include "tools/AirfoilViews.h"

namespace morvaine {
namespace {

using test::ControllerTest;

// Only the one-value chord question is scripted here. Every other dialog call does nothing, so a
// command that opens one goes on as if it were closed at once.
class ChordWindows : public RibDialogWindows {
public:
    int chordQuestions = 0;
    std::optional<std::string> chord;  // typed and OK; none: Cancel
    // Each chord question is counted. No chord set means Cancel; otherwise the typed value must be
    // accepted by OK.
    void showOneValueDialog(OneValueDialog& d) override {
        ++chordQuestions;
        if (!chord) return d.cancel();
        d.setField(*chord);
        EXPECT_TRUE(d.ok());
    }
    void showSquareDialog(VNotchSquareDialog&) override {}
    void showHeelDialog(HeelDialog&) override {}
    void showFoamDialog(FoamTemplateDialog&) override {}
    void showTextDialog(InsertedTextDialog&) override {}
    void showStructureDialog(StructureDialog&) override {}
    void raiseDialog(RibDialog) override {}
    void refreshDialog(RibDialog) override {}
    void unloadDialog(RibDialog) override {}
};

class AirfoilViewCommandsTest : public ControllerTest {
protected:
    ChordWindows windows;
    std::vector<std::string> dialogCaptions;

    void SetUp() override {
        ControllerTest::SetUp();
        // The dialog windows are set before the window is loaded so that the controller uses these
        // ones throughout.
        controller->setRibDialogWindows(windows);
        loadWindow();
    }
    // The airfoil dialogs answer with these files in turn; an empty name cancels.
    void answerAirfoils(std::vector<std::string> files, bool keepFirst = false) {
        // k is the lambda's own copy, so each call takes the next file. Calls beyond the list, and
        // empty names, cancel. Each caption is recorded with label3 when it has one.
        view.airfoilScript = [this, files, keepFirst, k = std::size_t{0}](AirfoilSelection& d) mutable {
            dialogCaptions.push_back(d.labels().caption + (d.label3.empty() ? "" : " | " + d.label3));
            const std::string file = k < files.size() ? files[k] : "";
            ++k;
            if (file.empty()) return d.pressCancel();
            // The keep-airfoil-1 box is set only when the dialog shows it, which is only for
            // airfoil #2.
            if (d.showKeepAirfoil1) d.setKeepAirfoil1(keepFirst);
            d.clickFile(file);
            d.pressOpen();
        };
    }
    const Comparison& comparison() {
        // The reference form of dynamic_cast throws if the tool hooks are not AirfoilViewCommands,
        // so a wrong hook fails the test instead of reading garbage.
        return dynamic_cast<const AirfoilViewCommands&>(controller->context().toolHooks()).comparison();
    }
};

TEST_F(AirfoilViewCommandsTest, ComparisonRemembersAirfoilOneAndPlacesTheDrawingForTheHigher) {
    windows.chord = "150";
    answerAirfoils({"naca2412.dat", "clarky.dat"}, true);
    ASSERT_TRUE(controller->runCommand(Command::CompareAirfoils));
    EXPECT_EQ(windows.chordQuestions, 1);
    ASSERT_EQ(dialogCaptions.size(), 2u);
    EXPECT_EQ(dialogCaptions[0], text("OutilCompare", "3") + "  #1");
    EXPECT_EQ(dialogCaptions[1], text("OutilCompare", "3") + " #2 | " + text("MainTolbar", "11") + " #1 = naca2412");
    EXPECT_TRUE(project.compareMode);
    EXPECT_FLOAT_EQ(project.chord.mm, 150);
    const double y1 = comparison().first.yMax, y2 = comparison().second.yMax;
    // The project's yMax is the higher of the two airfoils, and that places the drawing.
    EXPECT_DOUBLE_EQ(project.airfoil.yMax, std::max(y1, y2));
    EXPECT_EQ(view.caption, "Morvaine  " + text("OutilCompare", "5") + " naca2412 " + text("OutilCompare", "6") + " clarky");
    EXPECT_NE(view.panels[kPanelInformation].find("#2 :  clarky"), std::string::npos);
    const auto& pens = settings.pens;
    const int c1 = pens[static_cast<std::size_t>(LineElement::CompareAirfoil1)].colour;
    // Airfoil #1 is drawn one stroke per segment in its own pen colour, so 100 dense points would
    // give 99 strokes.
    EXPECT_EQ(std::count_if(view.surface.strokes.begin(), view.surface.strokes.end(),
                            [c1](const RecordedStroke& s) { return s.colour == c1; }),
              static_cast<long>(comparison().first.dense.size() - 1));
    // The rib's own redraw leaves the comparison alone; print draws it.
    const std::size_t strokes = view.surface.strokes.size();
    // Redrawing the rib must add no strokes over the comparison.
    controller->affiche();
    EXPECT_EQ(view.surface.strokes.size(), strokes);
    RecordingSurface sheet;
    auto drawer = controller->context().toolHooks().specialViewDrawer();
    ASSERT_TRUE(drawer);
    ViewState at = controller->context().screenView();
    // The special view drawer draws the comparison on a sheet as print does, with its two texts.
    EXPECT_TRUE(drawer(sheet, at));
    EXPECT_EQ(sheet.texts.size(), 2u);

    // Airfoil #1 remembered: neither the chord nor #1 is asked, and only
    // #2's height places the drawing.
    dialogCaptions.clear();
    // Airfoil #1 was kept, so only #2 is asked and the chord stays at 150.
    answerAirfoils({"rib3.dat"});
    ASSERT_TRUE(controller->runCommand(Command::CompareAirfoils));
    EXPECT_EQ(windows.chordQuestions, 1);
    ASSERT_EQ(dialogCaptions.size(), 1u);
    EXPECT_EQ(comparison().first.name, "naca2412");
    EXPECT_EQ(comparison().second.name, "rib3");
    EXPECT_DOUBLE_EQ(project.airfoil.yMax, comparison().second.yMax);
    EXPECT_FLOAT_EQ(project.chord.mm, 150);

    // Cancelling airfoil #2 ends the comparison with an empty project.
    answerAirfoils({""});
    ASSERT_TRUE(controller->runCommand(Command::CompareAirfoils));
    EXPECT_FALSE(project.compareMode);
    EXPECT_FALSE(project.airfoilLoaded);
    EXPECT_EQ(view.panels[kPanelInformation], "");
}

TEST_F(AirfoilViewCommandsTest, CancellingTheChordKeepsAComparisonShownAndStartsNone) {
    // Cancelling the chord before any comparison starts none.
    windows.chord.reset();
    ASSERT_TRUE(controller->runCommand(Command::CompareAirfoils));
    EXPECT_FALSE(project.compareMode);

    windows.chord = "150";
    answerAirfoils({"naca2412.dat", "clarky.dat"});
    ASSERT_TRUE(controller->runCommand(Command::CompareAirfoils));
    ASSERT_TRUE(project.compareMode);
    // Cancelling the chord while a comparison is shown leaves that comparison and its airfoil #2
    // in place.
    windows.chord.reset();
    ASSERT_TRUE(controller->runCommand(Command::CompareAirfoils));
    EXPECT_TRUE(project.compareMode);
    EXPECT_EQ(comparison().second.name, "clarky");
}

TEST_F(AirfoilViewCommandsTest, SimplePlotTakesTheTitleChordAndRedrawsInverted) {
    answerAirfoils({"rib3.dat"});
    ASSERT_TRUE(controller->runCommand(Command::SimplePlot));
    EXPECT_EQ(dialogCaptions.at(0), text("frmopen", "35"));
    EXPECT_TRUE(project.simplePlotMode);
    // The chord of 185.5 is read from the file's own title line, which the information panel
    // repeats.
    EXPECT_FLOAT_EQ(project.chord.mm, 185.5f);
    EXPECT_EQ(view.caption, "rib3 : Morvaine");
    EXPECT_EQ(view.panels[kPanelInformation], text("MainTolbar", "11") + " : rib3  " + text("MainTolbar", "13") +
                                                  " : 185.5 mm <> Information : Rib 3 Chord : 185.50");
    for (auto name : {Command::InvertAirfoil, Command::ExportDxf, Command::InsertText}) EXPECT_TRUE(view.isEnabled(name)) << name;
    EXPECT_FALSE(view.isEnabled(Command::Spars));
    // The last stroke's end height is kept to show that inverting redraws the plot upside down.
    const double upright = view.surface.strokes.back().y2;

    ASSERT_TRUE(controller->runCommand(Command::InvertAirfoil));
    EXPECT_TRUE(project.invertAirfoil);
    EXPECT_TRUE(project.simplePlotMode);
    EXPECT_NE(view.surface.strokes.back().y2, upright);

    // Cancelled: the empty window of the clear, no plot left half made.
    answerAirfoils({""});
    ASSERT_TRUE(controller->runCommand(Command::SimplePlot));
    EXPECT_FALSE(project.simplePlotMode);
}

TEST_F(AirfoilViewCommandsTest, ThicknessCamberOkOpensTheSavedAirfoilAndCancelClears) {
    answerAirfoils({"clarky.dat"});
    const std::string saved = (generated / "thin.dat").string();
    // The script runs while the tool is open, which is why the mode is still on. The queued save
    // answer names the file OK writes.
    view.thicknessCamberScript = [&](ThicknessCamberTool& tool) {
        tool.thicknessField = "9";
        tool.camberField = "2";
        platform.saveFileAnswers.push_back(saved);
        EXPECT_EQ(tool.ok(), ThicknessCamberOutcome::Done);
        EXPECT_TRUE(project.thicknessCamberMode);
    };
    ASSERT_TRUE(controller->runCommand(Command::ThicknessCamber));
    // Once OK is pressed and the tool is gone, the saved airfoil is the one open, with its 9
    // percent thickness, and it heads the recent files.
    EXPECT_FALSE(project.thicknessCamberMode);
    EXPECT_TRUE(project.airfoilLoaded);
    EXPECT_EQ(project.airfoilPath, saved);
    EXPECT_EQ(project.airfoil.name, "thin");
    EXPECT_NEAR(project.airfoil.maxThickness, 0.09, 0.001);
    EXPECT_EQ(recentMenuEntries()[0], saved);

    // Cancel: an empty project (the airfoil just opened was no change: nothing asked).
    const std::size_t told = platform.messages.size();
    answerAirfoils({"naca2412.dat"});
    view.thicknessCamberScript = [](ThicknessCamberTool& tool) {
        tool.thicknessField = "10";
        tool.camberField = "2";
        // The change is applied but OK is never pressed. Leaving the tool this way empties the
        // project and sets newThickness back to 0.
        EXPECT_EQ(tool.apply(), ThicknessCamberOutcome::Done);
    };
    ASSERT_TRUE(controller->runCommand(Command::ThicknessCamber));
    EXPECT_EQ(platform.messages.size(), told);
    EXPECT_FALSE(project.airfoilLoaded);
    EXPECT_FALSE(project.thicknessCamberMode);
    EXPECT_EQ(project.newThickness, 0);
}

}  // namespace
}  // namespace morvaine
