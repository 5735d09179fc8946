// Undo and redo of the rib through the main window's logic: the steps a
// change records, what undo restores and leaves alone, and when the history
// starts over.
#include <gtest/gtest.h>

#include "ControllerFixture.h"
#include "commands/RibHistory.h"

namespace morvaine::test {
namespace {

class RibHistoryTest : public ControllerTest {
protected:
    MainContext& context() { return controller->context(); }
    bool shown(Command name) const { return view.isEnabled(name); }

    // What a dialog's Apply does: new values, the record, the redraw.
    void apply(const std::function<void(RibProject&)>& change) {
        change(project);
        updateFeatureLocations(project);
        context().recordRibChange();
        controller->affiche();
    }
};

TEST_F(RibHistoryTest, UndoAndRedoWalkTheStepsAndRedraw) {
    loadWindow();
    chooseAirfoil("naca2412.dat");
    EXPECT_FALSE(shown(Command::Undo));
    EXPECT_FALSE(shown(Command::Redo));
    const RibValues loaded = project.values();

    apply([](RibProject& p) { p.chord.set("300", 300); });
    apply([](RibProject& p) {
        p.addSpar();
        p.spars[1].position.set("25%", 0);
        p.spars[1].width.set("5", 5);
    });
    apply([](RibProject& p) { p.holes[0].size1.set("12", 12); });
    const RibValues last = project.values();
    EXPECT_TRUE(shown(Command::Undo));
    EXPECT_EQ(context().ribHistory().undoCount(), 3u);

    const RibValues afterChord = [&] {
        EXPECT_TRUE(controller->runCommand(Command::Undo));
        EXPECT_TRUE(controller->runCommand(Command::Undo));
        return project.values();
    }();
    EXPECT_FLOAT_EQ(afterChord.chord.mm, 300);
    EXPECT_EQ(afterChord.sparLast, 0);
    EXPECT_TRUE(shown(Command::Redo));
    EXPECT_TRUE(controller->runCommand(Command::Redo));
    EXPECT_FLOAT_EQ(project.spars[1].positionFromLE, 75);

    const int drawings = view.drawings;
    const int closes = view.featureCloses;
    while (controller->runCommand(Command::Undo)) {}
    EXPECT_EQ(project.values(), loaded);
    EXPECT_GT(view.drawings, drawings);
    EXPECT_GT(view.featureCloses, closes);  // no open dialog applies its stale values
    EXPECT_TRUE(project.modified);          // undone changes still differ from the saved file
    EXPECT_FALSE(shown(Command::Undo));
    EXPECT_FALSE(controller->runCommand(Command::Undo));

    while (controller->runCommand(Command::Redo)) {}
    EXPECT_EQ(project.values(), last);
    EXPECT_FALSE(shown(Command::Redo));
}

TEST_F(RibHistoryTest, ANewChangeDropsTheRedoStepsAndNoChangeRecordsNothing) {
    loadWindow();
    chooseAirfoil("naca2412.dat");
    apply([](RibProject& p) { p.sheeting.set("2", 2); });
    apply([](RibProject&) {});  // an Apply that changed nothing
    EXPECT_EQ(context().ribHistory().undoCount(), 1u);
    controller->runCommand(Command::Undo);
    apply([](RibProject& p) { p.teStock.set("10", 10); });
    EXPECT_FALSE(shown(Command::Redo));
    controller->runCommand(Command::Undo);
    EXPECT_FLOAT_EQ(project.teStock.mm, 0);
    EXPECT_FLOAT_EQ(project.sheeting.mm, 1.5f);
}

// The chord command rebuilds the inserted text after its OK: the rebuilt text
// belongs to the chord's step, so undoing a later step keeps it.
TEST_F(RibHistoryTest, TextsRebuiltBeforeTheRedrawJoinTheStep) {
    loadWindow();
    chooseAirfoil("naca2412.dat");
    project.chord.set("300", 300);
    context().recordRibChange();
    context().rebuildDerivedTexts();
    controller->affiche();
    const std::string text300 = project.text.content;
    ASSERT_NE(text300.find("300"), std::string::npos);

    apply([](RibProject& p) { p.sheeting.set("3", 3); });
    controller->runCommand(Command::Undo);
    EXPECT_EQ(project.text.content, text300);
    controller->runCommand(Command::Undo);
    EXPECT_NE(project.text.content.find("200"), std::string::npos);
}

TEST_F(RibHistoryTest, AnAirfoilLoadOrAClearStartsOver) {
    loadWindow();
    chooseAirfoil("naca2412.dat");
    apply([](RibProject& p) { p.chord.set("250", 250); });
    platform.messageAnswers = {MessageAnswer::Discard};  // the change is asked about
    chooseAirfoil("clarky.dat");
    EXPECT_FALSE(shown(Command::Undo));
    EXPECT_FALSE(controller->runCommand(Command::Undo));
    EXPECT_FLOAT_EQ(project.chord.mm, 250);

    // A rib components file opened over the rib is a new rib: its values are
    // where undo stops, not a step back to the rib it replaced.
    apply([](RibProject& p) { p.chord.set("260", 260); });
    ASSERT_EQ(controller->openProjectFile((std::filesystem::path(MORVAINE_TEST_DATA) / "rib_two_spars.mrv").string()),
              OpenOutcome::Opened);
    EXPECT_FALSE(shown(Command::Undo));
    const RibValues opened = project.values();
    apply([](RibProject& p) { p.sparLast = 0; });
    controller->runCommand(Command::Undo);
    EXPECT_EQ(project.values(), opened);
    EXPECT_FALSE(controller->runCommand(Command::Undo));

    platform.messageAnswers = {MessageAnswer::Yes};
    controller->runCommand(Command::ClearAll);
    ASSERT_FALSE(project.airfoilLoaded);
    EXPECT_FALSE(shown(Command::Undo));
    // Without a rib there is nothing to record against.
    context().recordRibChange();
    EXPECT_FALSE(context().ribHistory().canUndo());
}

TEST_F(RibHistoryTest, OnlyAChangeTheRibShowsIsAStep) {
    loadWindow();
    chooseAirfoil("naca2412.dat");
    struct Case {
        const char* what;
        std::function<void(RibProject&)> change;
        bool step;
    };
    const Case cases[] = {
        {"a heel length while no heel is drawn", [](RibProject& p) { p.heel.length1.set("30", 30); }, false},
        {"a foam height while no foam template is drawn", [](RibProject& p) { p.foam.totalHeight.set("40", 40); }, false},
        {"a spar slot beyond the entries in use", [](RibProject& p) { p.spars[3].width.set("6", 6); }, false},
        {"the place of the text shown", [](RibProject& p) { p.text.x.set("15", 15); }, true},
        {"the V-notch square of a stock leading edge", [](RibProject& p) { p.leSquare.size.set("8", 8); }, false},
        {"the chord", [](RibProject& p) { p.chord.set("240", 240); }, true},
        {"the heel, once drawn", [](RibProject& p) { p.baseMode = BaseMode::Heel; }, true},
        {"a heel length while the heel is drawn", [](RibProject& p) { p.heel.length1.set("35", 35); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t before = context().ribHistory().undoCount();
        apply(c.change);
        EXPECT_EQ(context().ribHistory().undoCount(), before + (c.step ? 1 : 0));
    }
    // What no step showed rides along: undoing the last step keeps it.
    ASSERT_TRUE(controller->runCommand(Command::Undo));
    EXPECT_EQ(project.heel.length1.text, "30");
    EXPECT_EQ(project.spars[3].width.text, "6");
    EXPECT_EQ(project.baseMode, BaseMode::Heel);
}

TEST(RibHistoryDepthTest, KeepsTheLatestSteps) {
    RibProject p;
    RibHistory h;
    h.reset(p);
    for (std::size_t i = 1; i <= RibHistory::kMaxSteps + 5; ++i) {
        p.chord.set(std::to_string(i), static_cast<float>(i));
        h.record(p);
    }
    EXPECT_EQ(h.undoCount(), RibHistory::kMaxSteps);
    while (h.undo(p)) {}
    EXPECT_FLOAT_EQ(p.chord.mm, 5);  // the oldest five steps are gone
    // The airfoil is not the history's.
    p.airfoil.name = "other";
    h.reset(p);
    p.chord.set("1", 1);
    h.record(p);
    h.undo(p);
    EXPECT_EQ(p.airfoil.name, "other");
}

}  // namespace
}  // namespace morvaine::test
