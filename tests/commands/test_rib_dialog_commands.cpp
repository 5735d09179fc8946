// The value, heel, foam-template and text commands: the one-value dialog
// stores and records one undo step unless cancelled, the leading-edge button
// follows the kind of leading edge, the heel and foam commands exclude each
// other and give each other back however their dialog goes, and the modeless
// dialogs are unloaded with the spars and holes editors; the structure
// dialog stores the whole structure as one undo step or, refused, nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ControllerFixture.h"
#include "commands/RibDialogs.h"

namespace morvaine::test {
namespace {

// Records what the logic asks of the windows; the modal dialog runs a script.
class FakeRibWindows : public RibDialogWindows {
public:
    std::vector<std::string> calls;
    std::function<void(OneValueDialog&)> oneValueScript;
    void showOneValueDialog(OneValueDialog& d) override {
        calls.push_back("one value " + d.view().caption);
        if (oneValueScript) oneValueScript(d);
    }
    void showSquareDialog(VNotchSquareDialog&) override { calls.push_back("show square"); }
    void showHeelDialog(HeelDialog&) override { calls.push_back("show heel"); }
    void showFoamDialog(FoamTemplateDialog&) override { calls.push_back("show foam"); }
    void showTextDialog(InsertedTextDialog&) override { calls.push_back("show text"); }
    void showStructureDialog(StructureDialog&) override { calls.push_back("show structure"); }
    void raiseDialog(RibDialog w) override { calls.push_back("raise " + name(w)); }
    void refreshDialog(RibDialog) override {}
    void unloadDialog(RibDialog w) override { calls.push_back("unload " + name(w)); }
    static std::string name(RibDialog w) {
        switch (w) {
            case RibDialog::Square: return "square";
            case RibDialog::Heel: return "heel";
            case RibDialog::Foam: return "foam";
            case RibDialog::Text: return "text";
            case RibDialog::Structure: break;
        }
        return "structure";
    }
};

class RibDialogCommands : public ControllerTest {
protected:
    FakeRibWindows windows;

    void SetUp() override {
        ControllerTest::SetUp();
        controller->setRibDialogWindows(windows);
        loadWindow();
        chooseAirfoil("naca2412.dat");
        project.modified = false;
        windows.calls.clear();
    }
    RibDialogs& dialogs() { return *controller->ribDialogs(); }
    std::size_t undoSteps() const { return controller->context().ribHistory().undoCount(); }
    bool shown(Command c) { return view.isEnabled(c); }
};

TEST_F(RibDialogCommands, OneValueDialogStoresOneUndoStepUnlessCancelled) {
    // Cancelled: nothing stored, no step, no redraw.
    windows.oneValueScript = [](OneValueDialog& d) {
        d.setField("999");
        d.cancel();
    };
    const int drawings = view.drawings;
    ASSERT_TRUE(controller->runCommand(Command::Chord));
    EXPECT_EQ(windows.calls.back(), "one value " + text("FrmInput", "2") + " mm");
    EXPECT_FLOAT_EQ(project.chord.mm, 200);
    EXPECT_EQ(undoSteps(), 0u);
    EXPECT_EQ(view.drawings, drawings);
    EXPECT_FALSE(project.modified);

    // Each kind by its command, typed and OK: one step each, redrawn, undone in turn.
    windows.oneValueScript = [](OneValueDialog& d) {
        d.setField("250");
        ASSERT_TRUE(d.ok());
    };
    ASSERT_TRUE(controller->runCommand(Command::Chord));
    EXPECT_FLOAT_EQ(project.chord.mm, 250);
    EXPECT_EQ(project.text.content, "naca2412 " + text("FrmInsText", "6") + " : 250");  // rebuilt
    EXPECT_GT(view.drawings, drawings);
    windows.oneValueScript = [](OneValueDialog& d) {
        d.setField("300");
        ASSERT_TRUE(d.ok());
    };
    ASSERT_TRUE(controller->runCommand(Command::StationLines));
    EXPECT_EQ(project.stationLineCount, 255);  // told and limited
    EXPECT_EQ(platform.lastMessage().text, text("FrmInput", "13"));
    EXPECT_EQ(undoSteps(), 2u);
    EXPECT_TRUE(project.modified);

    ASSERT_TRUE(controller->runCommand(Command::Undo));
    EXPECT_EQ(project.stationLineCount, 0);
    ASSERT_TRUE(controller->runCommand(Command::Undo));
    EXPECT_FLOAT_EQ(project.chord.mm, 200);
}

TEST_F(RibDialogCommands, LeadingEdgeButtonFollowsTheKindOfLeadingEdge) {
    windows.oneValueScript = [](OneValueDialog& d) { d.cancel(); };
    project.leKind = LeadingEdgeKind::Stock;
    ASSERT_TRUE(controller->runCommand(Command::LeadingEdgeButton));
    EXPECT_EQ(windows.calls.back(), "one value " + text("FrmInput", "6") + " mm");
    EXPECT_EQ(dialogs().oneValueDialog().kind(), OneValueKind::LeStock);

    // The square applied makes it a V-notch square; the button then opens the square.
    ASSERT_TRUE(controller->runCommand(Command::LeadingEdgeSquare));
    EXPECT_EQ(windows.calls.back(), "show square");
    dialogs().square().setField(kSquareSide, "8");
    dialogs().square().apply();
    EXPECT_EQ(project.leKind, LeadingEdgeKind::VNotchSquare);
    EXPECT_EQ(undoSteps(), 1u);
    dialogs().closed(RibDialog::Square);
    ASSERT_TRUE(controller->runCommand(Command::LeadingEdgeButton));
    EXPECT_EQ(windows.calls.back(), "show square");
    ASSERT_TRUE(controller->runCommand(Command::LeadingEdgeButton));
    EXPECT_EQ(windows.calls.back(), "raise square");
}

TEST_F(RibDialogCommands, HeelAndFoamExcludeEachOtherAndGiveEachOtherBack) {
    ASSERT_TRUE(controller->runCommand(Command::LevellingHeel));
    EXPECT_EQ(windows.calls.back(), "show heel");
    EXPECT_FALSE(shown(Command::FoamLayoutMenu));
    EXPECT_FALSE(project.modified);  // opening alone changes nothing
    EXPECT_EQ(undoSteps(), 0u);

    dialogs().heel().setField(kHeelLength2, "20");
    dialogs().heel().apply();
    EXPECT_EQ(project.baseMode, BaseMode::Heel);
    EXPECT_EQ(undoSteps(), 1u);
    ASSERT_TRUE(dialogs().heel().ok());
    dialogs().closed(RibDialog::Heel);
    EXPECT_TRUE(shown(Command::FoamLayoutMenu));

    // The foam command takes the heel away until its Apply, and the heel command off.
    ASSERT_TRUE(controller->runCommand(Command::FoamTemplate));
    EXPECT_EQ(project.baseMode, BaseMode::None);
    EXPECT_EQ(undoSteps(), 2u);
    EXPECT_FALSE(shown(Command::LevellingHeel));
    dialogs().foam().apply();
    EXPECT_EQ(project.baseMode, BaseMode::Foam);
    EXPECT_EQ(undoSteps(), 3u);

    // Unloaded by the language dialog rather than closed by its buttons, the
    // foam dialog still gives the heel command back.
    windows.calls.clear();
    controller->runCommand(Command::Language);
    EXPECT_EQ(windows.calls, std::vector<std::string>{"unload foam"});
    EXPECT_TRUE(shown(Command::LevellingHeel));
    EXPECT_TRUE(shown(Command::FoamLayoutMenu));

    // An undo closes the dialogs and gives the heel back.
    ASSERT_TRUE(controller->runCommand(Command::LevellingHeel));
    ASSERT_TRUE(controller->runCommand(Command::Undo));
    EXPECT_FALSE(dialogs().isOpen(RibDialog::Heel));
    EXPECT_TRUE(shown(Command::FoamLayoutMenu));
    EXPECT_EQ(project.baseMode, BaseMode::Foam);
}

TEST_F(RibDialogCommands, HeelOpenedWhileTheFoamDialogIsOpenUnloadsIt) {
    ASSERT_TRUE(controller->runCommand(Command::FoamTemplate));
    ASSERT_TRUE(controller->runCommand(Command::InsertText));
    windows.calls.clear();
    // The menu keeps the heel command off while the foam dialog is open; the
    // logic still unloads the foam dialog when asked directly.
    dialogs().open(RibDialog::Heel);
    EXPECT_EQ(windows.calls, (std::vector<std::string>{"unload foam", "show heel"}));
    EXPECT_FALSE(shown(Command::FoamLayoutMenu));
    EXPECT_TRUE(shown(Command::LevellingHeel));

    // Every open dialog goes with the clear; the text dialog's Close after Apply is one step.
    dialogs().text().setField(kTextContent, "Rib 4");
    dialogs().text().setField(kTextX, "20");
    const std::size_t before = undoSteps();
    dialogs().text().apply();
    EXPECT_EQ(undoSteps(), before + 1);
    dialogs().text().close();
    EXPECT_EQ(undoSteps(), before + 2);
    EXPECT_EQ(project.text.content, "");
    dialogs().closed(RibDialog::Text);
    windows.calls.clear();
    controller->affclear();
    EXPECT_EQ(windows.calls, std::vector<std::string>{"unload heel"});
    EXPECT_FALSE(shown(Command::FoamLayoutMenu));  // no rib: the clear's rule wins
}

TEST_F(RibDialogCommands, StructureDialogStoresTheWholeStructureAsOneStepOrNothing) {
    ASSERT_TRUE(controller->runCommand(Command::Structure));
    EXPECT_EQ(windows.calls.back(), "show structure");
    StructureDialog& d = dialogs().structure();
    EXPECT_EQ(d.view().caption, text("FrmStructure", "1") + " mm");
    EXPECT_EQ(d.view().fields[static_cast<std::size_t>(StructureField::HingePosition)], "0");

    // A tab with no board line to stand on: told, nothing stored, the boxes kept.
    d.setTabField(0, TabColumn::Position, "25%");
    d.setTabField(0, TabColumn::Width, "10");
    const int drawings = view.drawings;
    EXPECT_FALSE(d.apply());
    ASSERT_FALSE(platform.messages.empty());
    EXPECT_EQ(platform.messages.back().text, text("Structure", "6"));
    EXPECT_EQ(project.structure.tabCount, 0);
    EXPECT_EQ(undoSteps(), 0u);
    EXPECT_EQ(view.drawings, drawings);
    EXPECT_EQ(d.view().tabs[0].position, "25%");

    // With the board line, two tabs (an empty row between them closes up), a
    // hinge and a half rib: stored together, one undo step, redrawn.
    d.pickBoardMode(BoardMode::Depths);
    EXPECT_TRUE(d.fieldEnabled(StructureField::BoardLeDepth));
    EXPECT_FALSE(d.fieldEnabled(StructureField::BoardWashout));
    d.setField(StructureField::BoardLeDepth, "30");
    d.setField(StructureField::BoardTeDepth, "30");
    d.setTabField(2, TabColumn::Position, "150");
    d.setTabField(2, TabColumn::Width, "8");
    d.setTabField(2, TabColumn::Neck, "4");
    d.setField(StructureField::HingePosition, "75%");
    d.setField(StructureField::HalfRibEnd, "");
    d.setField(StructureField::HalfRibSlant, "20");  // no end to lean on a full rib
    EXPECT_TRUE(d.apply());
    EXPECT_EQ(d.view().fields[static_cast<std::size_t>(StructureField::HalfRibSlant)], "0");
    EXPECT_EQ(project.structure.tabCount, 2);
    EXPECT_EQ(project.structure.tabs[1].position.text, "150");
    EXPECT_FLOAT_EQ(project.structure.tabs[1].neck.mm, 4);
    EXPECT_FLOAT_EQ(project.structure.tabs[0].positionFromLE, 50);
    EXPECT_FLOAT_EQ(project.structure.hinge.positionFromLE, 150);
    EXPECT_EQ(d.view().tabs[1].position, "150") << "the boxes show the rows as stored";
    EXPECT_EQ(d.view().tabs[2].position, "0");
    EXPECT_EQ(undoSteps(), 1u);
    EXPECT_GT(view.drawings, drawings);
    EXPECT_TRUE(project.modified);

    // Undone as one step; the dialog reopened shows what the rib holds.
    ASSERT_TRUE(controller->runCommand(Command::Undo));
    EXPECT_EQ(project.structure, StructureValues{});
    d.open();
    EXPECT_EQ(d.view().tabs[0].position, "0");
    EXPECT_EQ(d.view().boardMode, BoardMode::None);

    // Cancel: what was typed and not applied goes.
    d.setTabField(0, TabColumn::Position, "40");
    d.close();
    EXPECT_TRUE(d.cancelled());
    EXPECT_EQ(project.structure.tabCount, 0);
}

TEST_F(RibDialogCommands, StructureBoxesTakeTheKeysOfTheirKind) {
    ASSERT_TRUE(controller->runCommand(Command::Structure));
    const StructureDialog& d = dialogs().structure();
    EXPECT_TRUE(d.acceptsTabKey(TabColumn::Position, '%'));
    EXPECT_FALSE(d.acceptsTabKey(TabColumn::Width, '%'));
    EXPECT_TRUE(d.acceptsKey(StructureField::HingePosition, '%'));
    EXPECT_FALSE(d.acceptsKey(StructureField::HingeGap, '-'));
    EXPECT_TRUE(d.acceptsKey(StructureField::BoardWashout, '-'));
    EXPECT_FALSE(d.acceptsKey(StructureField::HingeBevel, '-'));
    EXPECT_TRUE(d.acceptsKey(StructureField::LowerSheetingFrom, '%'));
    EXPECT_TRUE(d.acceptsKey(StructureField::HalfRibSlant, '-'));
    EXPECT_FALSE(d.acceptsKey(StructureField::HalfRibSlant, '%'));
}

}  // namespace
}  // namespace morvaine::test
