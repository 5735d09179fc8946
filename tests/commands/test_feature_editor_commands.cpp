// The spars and holes commands of the Rib menu: opening the editors, keeping
// one window each, closing them on the four occasions that unload them, and
// the captions following the chord.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControllerFixture.h"
#include "commands/FeatureEditors.h"

namespace morvaine::test {
namespace {

// Records what the logic asks of the editor windows.
class FakeEditorWindows : public FeatureEditorWindows {
public:
    // Each call the logic makes on the windows is appended as a short phrase, so one vector
    // comparison checks the whole sequence, order included.
    std::vector<std::string> calls;
    void showSparsEditor(SparsEditor&) override { calls.push_back("show spars"); }
    void showHolesEditor(HolesEditor&) override { calls.push_back("show holes"); }
    void raiseEditor(FeatureEditor w) override { calls.push_back("raise " + name(w)); }
    void refreshEditor(FeatureEditor w) override { calls.push_back("refresh " + name(w)); }
    void unloadEditor(FeatureEditor w) override { calls.push_back("unload " + name(w)); }
    // Any value other than Spars reads as "holes" in the recorded phrases.
    static std::string name(FeatureEditor w) { return w == FeatureEditor::Spars ? "spars" : "holes"; }
};

// Each test hands its own FakeEditorWindows to the controller with setFeatureEditorWindows; only
// then can the commands show an editor.
class FeatureEditorCommands : public ControllerTest {
protected:
    FakeEditorWindows windows;

    // Dereferences the controller's feature editors with no null check, so call it only once the
    // controller has them.
    FeatureEditors& editors() { return *controller->featureEditors(); }
    // Opens both editors through their commands, then empties the record so later expectations see
    // only the calls of the step under test. An ASSERT failing here stops only this helper, not
    // the calling test.
    void openBoth() {
        ASSERT_TRUE(controller->runCommand(Command::Spars));
        ASSERT_TRUE(controller->runCommand(Command::Holes));
        windows.calls.clear();
    }
};

// Without editor windows the commands are disabled and refuse to run. Once the windows are
// attached, the commands follow the enabling of the other rib commands.
TEST_F(FeatureEditorCommands, DisabledUntilTheWindowCanShowThem) {
    loadWindow();
    EXPECT_FALSE(controller->commandEnabled(Command::Spars));
    EXPECT_FALSE(controller->runCommand(Command::Holes));
    controller->setFeatureEditorWindows(windows);
    // Enabled by the rules of the rib commands, also before an airfoil is loaded.
    EXPECT_TRUE(view.isEnabled(Command::Spars));
    EXPECT_TRUE(view.isEnabled(Command::Holes));
    // The special-view switch disables both editors along with the rib commands.
    controller->disableRibCommands();
    EXPECT_FALSE(view.isEnabled(Command::Spars));
    EXPECT_FALSE(view.isEnabled(Command::Holes));
}

TEST_F(FeatureEditorCommands, OpeningShowsTheEditorOnceAndRedraws) {
    controller->setFeatureEditorWindows(windows);
    loadWindow();
    chooseAirfoil("naca2412.dat");
    // The redraw count before the command, so each check below counts only the redraws the
    // commands cause.
    const int drawings = view.drawings;

    ASSERT_TRUE(controller->runCommand(Command::Spars));
    EXPECT_EQ(windows.calls, std::vector<std::string>{"show spars"});
    EXPECT_TRUE(editors().isOpen(FeatureEditor::Spars));
    EXPECT_FALSE(editors().isOpen(FeatureEditor::Holes));
    // The caption is the language file's text followed by the chord, here the default 200 mm.
    EXPECT_EQ(editors().spars().view().caption, text("Frmlongeron", "1") + " 200 mm");
    EXPECT_EQ(view.drawings, drawings + 1);

    // A second time brings the same window forward and keeps the typing.
    editors().spars().setField(kSparLocation, "42");
    // A second run creates no other window. It only raises the existing one, whose typed value
    // survives.
    controller->runCommand(Command::Spars);
    EXPECT_EQ(windows.calls, (std::vector<std::string>{"show spars", "raise spars"}));
    EXPECT_EQ(editors().spars().view().fields[kSparLocation], "42");
    // The raise redraws too, so there is one more drawing than after the first run.
    EXPECT_EQ(view.drawings, drawings + 2);

    // Closed by its own button, the next command opens it afresh.
    editors().closed(FeatureEditor::Spars);
    // Closing by the window's button drops the editor, so the command shows a new one whose field
    // starts again at "0".
    controller->runCommand(Command::Spars);
    EXPECT_EQ(windows.calls.back(), "show spars");
    EXPECT_EQ(editors().spars().view().fields[kSparLocation], "0");

    controller->runCommand(Command::Holes);
    EXPECT_EQ(windows.calls.back(), "show holes");
    EXPECT_EQ(editors().holes().view().caption, text("FrmTrou", "1") + " 200 mm");
}

// Each of the four occasions must unload both open editors, spars first, and leave neither open.
TEST_F(FeatureEditorCommands, UnloadedOnLoadClearLanguageAndExit) {
    controller->setFeatureEditorWindows(windows);
    loadWindow();
    chooseAirfoil("naca2412.dat");
    const std::vector<std::string> both{"unload spars", "unload holes"};
    const struct {
        const char* occasion;
        std::function<void()> run;
    } occasions[] = {
        {"airfoil load", [&] { chooseAirfoil("clarky.dat"); }},
        {"clear", [&] { controller->affclear(); }},
        {"language dialog", [&] { controller->runCommand(Command::Language); }},
        {"exit", [&] {
             // A Yes to the closing question lets queryClose go on to close.
             platform.messageAnswers = {MessageAnswer::Yes};
             EXPECT_TRUE(controller->queryClose());
         }},
    };
    for (const auto& o : occasions) {
        SCOPED_TRACE(o.occasion);
        // Clear and exit leave no airfoil, so the next occasion loads one again first. The airfoil
        // load and the language dialog keep one loaded.
        if (!project.airfoilLoaded) chooseAirfoil("naca2412.dat");
        openBoth();
        o.run();
        // Exactly the two unloads, and nothing shown, raised or refreshed by the occasion itself.
        EXPECT_EQ(windows.calls, both);
        EXPECT_FALSE(editors().isOpen(FeatureEditor::Spars));
        EXPECT_FALSE(editors().isOpen(FeatureEditor::Holes));
    }

    // Cancel to the closing question keeps them open; closed ones are not unloaded twice.
    chooseAirfoil("naca2412.dat");
    // The changed chord marks the rib modified, so queryClose asks its question and the Cancel
    // below can stop it.
    changeChord("250");
    openBoth();
    platform.messageAnswers = {MessageAnswer::Cancel};
    EXPECT_FALSE(controller->queryClose());
    EXPECT_TRUE(windows.calls.empty());
    // The holes editor closed by its own button is no longer open, so the clear that follows
    // unloads only the spars editor.
    editors().closed(FeatureEditor::Holes);
    controller->affclear();
    EXPECT_EQ(windows.calls, std::vector<std::string>{"unload spars"});
}

// A location given in percent is a share of the chord, so a chord change refreshes both open
// editors and moves such a spar.
TEST_F(FeatureEditorCommands, CaptionAndPercentLocationsFollowTheChord) {
    controller->setFeatureEditorWindows(windows);
    loadWindow();
    chooseAirfoil("naca2412.dat");
    openBoth();
    SparsEditor& spars = editors().spars();
    spars.setField(kSparLocation, "25%");
    spars.setField(kSparWidth, "5");
    spars.apply();
    ASSERT_FALSE(spars.entryError());
    // 25 % of the 200 mm chord puts the stored position at 50 mm from the leading edge.
    EXPECT_FLOAT_EQ(project.spars[0].positionFromLE, 50);

    // Sets the chord directly, then runs only the step the chord command ends with: the rebuild of
    // the derived texts.
    project.chord.set("300", 300);
    controller->context().rebuildDerivedTexts();  // the end of the chord command
    EXPECT_EQ(windows.calls, (std::vector<std::string>{"refresh spars", "refresh holes"}));
    EXPECT_EQ(spars.view().caption, text("Frmlongeron", "1") + " 300 mm");
    EXPECT_EQ(editors().holes().view().caption, text("FrmTrou", "1") + " 300 mm");
    // The same 25 % of the new 300 mm chord gives 75 mm.
    EXPECT_FLOAT_EQ(project.spars[0].positionFromLE, 75);
}

}  // namespace
}  // namespace morvaine::test
