/*
 * Tests for the single-value and V-notch square dialogs: entered text is parsed in the project's
 * length unit, corrected or refused against the chord and airfoil, and then stored in the
 * RibProject as text plus millimetres. Messages go to FakePlatform; the texts source returns
 * "section/key", so each expected message names its text key and not its wording. The rib is 200
 * mm on a slab airfoil. Table-driven cases run the same enter-then-check path for each value kind;
 * other tests follow a chord change into the heel, foam and open dialogs, and into the key
 * filters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "FakePlatform.h"
#include "RibFixture.h"
#include "dialogs/BaseDialogs.h"
#include "dialogs/FeatureDialogs.h"
#include "dialogs/RibValueDialogs.h"
#include "dialogs/SparsEditor.h"
#include "project/RibProject.h"
#include "rib/RibLayout.h"
#include "text/Texts.h"

namespace morvaine::test {
namespace {

// Every lookup returns its section and key joined by "/", for example "FrmInput/14".
const FunctionTexts kKeyTexts{[](std::string_view s, std::string_view k) { return std::string(s) + "/" + std::string(k); }};

// A 200 mm rib on a slab airfoil whose lower surface lies 0.04 chord below the chord line.
class RibValues : public ::testing::Test {
protected:
    // 0.06 + 0.04 = 0.1 of the chord in thickness, which is 20 mm at 200 mm.
    RibProject project = plainProject(slabAirfoil(0.06, 0.04));
    FakePlatform platform;
    FeatureDialogs open;
    // The dialog is given the FeatureDialogs so a chord change can refresh whichever dialogs a
    // test registers there.
    OneValueDialog input{project, kKeyTexts, platform, &open};

    // Opens the dialog for one kind, types the text and presses OK; returns whether the dialog
    // closed.
    bool enter(OneValueKind kind, const std::string& text) {
        input.open(kind);
        input.setField(text);
        return input.ok();
    }
    std::vector<std::string> messageTexts() const {
        std::vector<std::string> out;
        for (const auto& m : platform.messages) out.push_back(m.text);
        return out;
    }
};

struct ValueCase {
    const char* name;
    OneValueKind kind;
    bool inches;
    const char* typed;
    bool closes;
    // The check below tests only the first character, so an empty string means no message is
    // expected.
    const char* message;  // "" for none
    std::function<void(const RibProject&, const OneValueDialogView&)> check;
};

class OneValueOk : public RibValues, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(OneValueOk, StoresWithItsCorrections) {
    const ValueCase& c = GetParam();
    if (c.inches) project.lengthUnit = Unit::Inches;
    // A refused value keeps the dialog open; an accepted one closes it, even when a message is
    // shown.
    EXPECT_EQ(enter(c.kind, c.typed), c.closes);
    if (*c.message) {
        ASSERT_EQ(messageTexts(), std::vector<std::string>{c.message});
        EXPECT_EQ(platform.lastMessage().title, input.view().caption);
        EXPECT_EQ(platform.lastMessage().icon, MessageIcon::Information);
    } else {
        EXPECT_TRUE(platform.messages.empty());
    }
    c.check(project, input.view());
}

INSTANTIATE_TEST_SUITE_P(
    Chord200, OneValueOk,
    ::testing::Values(
        ValueCase{"ChordInInchesKeepsItsText", OneValueKind::Chord, true, "8", true, "",
                  [](const RibProject& p, const OneValueDialogView& v) {
                      // 8 in × 25.4 = 203.2 mm, while the typed text is kept as "8".
                      EXPECT_FLOAT_EQ(p.chord.mm, 203.2f);
                      EXPECT_EQ(p.chord.text, "8");
                      EXPECT_EQ(v.caption, "FrmInput/2 in");
                      EXPECT_TRUE(p.modified);
                  }},
        ValueCase{"ChordOfZeroRefused", OneValueKind::Chord, false, "0", false, "FrmInput/14",
                  [](const RibProject& p, const OneValueDialogView&) {
                      // A refused chord leaves the entry and the modified flag untouched.
                      EXPECT_EQ(p.chord, (LengthEntry{"200", 200}));
                      EXPECT_FALSE(p.modified);
                  }},
        ValueCase{"LeStockWiderThanChordGoesTo0KeepingText", OneValueKind::LeStock, false, "250", true, "FrmInput/11",
                  [](const RibProject& p, const OneValueDialogView&) {
                      // A stock wider than the 200 mm chord is stored as 0 mm but keeps the typed
                      // text, and the leading-edge kind becomes Stock.
                      EXPECT_EQ(p.leStock.mm, 0);
                      EXPECT_EQ(p.leStock.text, "250");
                      EXPECT_EQ(p.leKind, LeadingEdgeKind::Stock);
                  }},
        ValueCase{"TeStockWiderThanChord", OneValueKind::TeStock, false, "201", true, "FrmInput/12",
                  [](const RibProject& p, const OneValueDialogView&) {
                      EXPECT_EQ(p.teStock.mm, 0);
                      EXPECT_EQ(p.teStock.text, "201");
                  }},
        ValueCase{"StationLinesAbove255", OneValueKind::StationLines, false, "300", true, "FrmInput/13",
                  [](const RibProject& p, const OneValueDialogView& v) {
                      // 300 is clamped to 255, and the field is rewritten to show the clamped
                      // value.
                      EXPECT_EQ(p.stationLineCount, 255);
                      EXPECT_EQ(v.field, "255");
                      EXPECT_EQ(v.caption, "FrmInput/10");
                      EXPECT_EQ(v.helpTopic, 50);
                  }},
        ValueCase{"SheetingInInchFraction", OneValueKind::Sheeting, true, "1/16", true, "",
                  [](const RibProject& p, const OneValueDialogView&) {
                      // 1/16 in × 25.4 = 1.5875 mm.
                      EXPECT_FLOAT_EQ(p.sheeting.mm, 1.5875f);
                      EXPECT_EQ(p.sheeting.text, "1/16");
                  }},
        // The slab is 20 mm thick at 200 mm: twice the sheeting must stay below it.
        ValueCase{"SheetingJustUnderHalfTheThickness", OneValueKind::Sheeting, false, "9.9", true, "",
                  [](const RibProject& p, const OneValueDialogView&) { EXPECT_FLOAT_EQ(p.sheeting.mm, 9.9f); }},
        ValueCase{"SheetingLeavingNoRibIsKeptAndTold", OneValueKind::Sheeting, false, "10", true, "FrmInput/15",
                  [](const RibProject& p, const OneValueDialogView&) {
                      // 2 × 10 = 20 mm, not below the 20 mm thickness; the value is still stored
                      // and the user is told.
                      EXPECT_EQ(p.sheeting, (LengthEntry{"10", 10}));
                      EXPECT_TRUE(p.modified);
                  }}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(RibValues, AChordTooShortForTheSheetingIsTold) {
    project.sheeting = {"3", 3};
    // The message appears again below at 61 mm, where 6.1 mm of airfoil exceeds 6 mm of sheeting.
    ASSERT_TRUE(enter(OneValueKind::Chord, "60"));  // 6 mm of airfoil under 2 x 3 mm of sheeting
    EXPECT_EQ(messageTexts(), std::vector<std::string>{"FrmInput/15"});
    EXPECT_EQ(project.chord, (LengthEntry{"60", 60}));
    platform.messages.clear();
    ASSERT_TRUE(enter(OneValueKind::Chord, "61"));
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(RibValues, HeelHeightFollowsChordThenSheetingWhileNoWashout) {
    project.sheeting = {"1.5", 1.5f};
    // 250 × 0.04 = 10 mm, the lower surface depth at the new chord.
    ASSERT_TRUE(enter(OneValueKind::Chord, "250"));
    // The chord path leaves the sheeting out; the sheeting path takes it off.
    EXPECT_EQ(project.heel.height.text, " 10.00");
    EXPECT_DOUBLE_EQ(project.heel.height.mm, 10.0);
    // 10 - 2 = 8 mm once the new sheeting is taken off.
    ASSERT_TRUE(enter(OneValueKind::Sheeting, "2"));
    EXPECT_EQ(project.heel.height.text, " 8.00");
    EXPECT_DOUBLE_EQ(project.heel.height.mm, 8.0);

    project.washout = -3;  // a washed-out heel keeps the height the user gave
    project.heel.height = {"12", 12};
    ASSERT_TRUE(enter(OneValueKind::Chord, "300"));
    EXPECT_EQ(project.heel.height, (LengthEntry64{"12", 12}));
}

TEST_F(RibValues, ChordChangeBringsDependentValuesAndOpenDialogsUpToDate) {
    // The heel's first length is a share of the chord: 10 % of 200 now, and it must follow the new
    // chord.
    project.heel.length1 = {"10%", 20};
    project.heel.length2 = {"30", 30};
    project.baseMode = BaseMode::Foam;
    project.foam.frontMargin = {"10", 10};
    project.foam.rearMargin = {"15", 15};
    SparsEditor spars{project, kKeyTexts, platform, {}};
    HeelDialog heel{project, kKeyTexts, platform, {}};
    spars.open();
    heel.open();
    // Registering the open dialogs lets the chord change refresh their captions and totals.
    open.spars = &spars;
    open.heel = &heel;

    ASSERT_TRUE(enter(OneValueKind::Chord, "250"));
    // 10 % of 250 = 25; with the 30 mm second length the total is 55.
    EXPECT_DOUBLE_EQ(project.heel.length1.mm, 25.0);  // the share of the new chord
    EXPECT_DOUBLE_EQ(project.heel.totalLength, 55.0);
    // 250 + 10 + 15 = 275 mm of foam.
    EXPECT_FLOAT_EQ(project.foam.length, 275.0f);
    EXPECT_EQ(spars.view().caption, "Frmlongeron/1 250 mm");
    EXPECT_EQ(heel.view().caption, "FrmTalon/1 250 mm");
    EXPECT_EQ(heel.view().totalLabel, "55 mm");

    project.compareMode = true;  // the comparison view's chord is no change to the rib
    ASSERT_TRUE(enter(OneValueKind::Chord, "260"));
    EXPECT_FALSE(project.modified);
}

TEST_F(RibValues, ShorterChordNeverLeavesABaseThatCannotBeDrawn) {
    project.baseMode = BaseMode::Heel;
    project.heel.length1 = {"60", 60};
    project.heel.length2 = {"120", 120};
    // 60 + 120 = 180 mm of heel does not fit a 100 mm chord.
    ASSERT_TRUE(enter(OneValueKind::Chord, "100"));
    EXPECT_EQ(messageTexts(), std::vector<std::string>{"FrmTalon/5"});
    EXPECT_LE(project.heel.totalLength, 100.0);
    const RibLayout rib = computeRibLayout(project);
    // The shortened heel must still produce geometry without an exception.
    EXPECT_NO_THROW(heelGeometry(project, rib, computeBaseLayout(project, rib)));

    platform.messages.clear();
    project.baseMode = BaseMode::Foam;
    project.foam.rearMargin = {"150", 150};
    // A 150 mm rear margin on a 120 mm chord gets its own foam message.
    ASSERT_TRUE(enter(OneValueKind::Chord, "120"));
    EXPECT_EQ(messageTexts(), std::vector<std::string>{"FrmBloc/15"});
    EXPECT_NO_THROW(computeBaseLayout(project, computeRibLayout(project)));
}

struct SquareCase {
    const char* name;
    bool inches;
    const char* side;
    const char* axisX;
    const char* axisY;
    std::vector<std::string> messages;
    // The stored side and the two axis entries expected after OK.
    LengthEntry size, axisX_, axisY_;
};

class SquareApply : public RibValues, public ::testing::WithParamInterface<SquareCase> {};

TEST_P(SquareApply, CorrectsSideAndAxes) {
    const SquareCase& c = GetParam();
    if (c.inches) project.lengthUnit = Unit::Inches;
    // Only the text is set; the expected millimetres show that OK reads the stock again from that
    // text in the current unit, giving 5 in = 127 mm.
    project.leStock.text = "5";
    int redraws = 0;
    // The redraw callback must run exactly once per OK.
    VNotchSquareDialog square{project, kKeyTexts, platform, [&] { ++redraws; }};
    square.open();
    square.setField(kSquareSide, c.side);
    square.setField(kSquareAxisX, c.axisX);
    square.setField(kSquareAxisY, c.axisY);
    square.ok();
    EXPECT_EQ(messageTexts(), c.messages);
    EXPECT_EQ(project.leSquare.size, c.size);
    EXPECT_EQ(project.leSquare.axisX, c.axisX_);
    EXPECT_EQ(project.leSquare.axisY, c.axisY_);
    EXPECT_EQ(project.leKind, LeadingEdgeKind::VNotchSquare);
    EXPECT_EQ(project.leStock.mm, c.inches ? 127.0f : 5.0f);  // re-read from its text
    EXPECT_EQ(redraws, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Chord200, SquareApply,
    ::testing::Values(
        SquareCase{"Plain", false, "10", "5", "-2", {}, {"10", 10}, {"5", 5}, {"-2", -2}},
        SquareCase{"SideAbove50mm", false, "60", "5", "0", {"FrmBacarre/5 50 mm"}, {"50", 50}, {"5", 5}, {"0", 0}},
        SquareCase{"SideAbove2Inches", true, "2.5", "1/4", "0", {"FrmBacarre/5 2 inches"}, {"2", 50.8f},
                   {"1/4", 6.35f}, {"0", 0}},
        SquareCase{"AxisBeyondChord", false, "10", "250", "0", {"FrmBacarre/6"}, {"10", 10}, {"250", 0}, {"0", 0}},
        SquareCase{"AxisFarBelowReferenceLine", false, "10", "5", "-300", {"FrmBacarre/6"}, {"10", 10}, {"5", 5},
                   {"-300", 0}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(RibValues, KeyFiltersFollowTheUnitAndSign) {
    VNotchSquareDialog square{project, kKeyTexts, platform, {}};
    // Axis X refuses a minus sign while axis Y takes one; '/' is accepted only once the unit is
    // inches, and backspace is always accepted.
    EXPECT_FALSE(square.acceptsKey(kSquareAxisX, '-'));
    EXPECT_TRUE(square.acceptsKey(kSquareAxisY, '-'));
    EXPECT_FALSE(input.acceptsKey('/'));
    project.lengthUnit = Unit::Inches;
    EXPECT_TRUE(input.acceptsKey('/'));
    EXPECT_TRUE(input.acceptsKey(kBackspace));
}

}  // namespace
}  // namespace morvaine::test
