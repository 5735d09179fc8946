/*
 * Tests the spar and hole editors of a rib project through a fixture that builds both editors over
 * one project with a 200 mm chord. The fixture also holds a fake platform that collects messages,
 * and its texts read as "section/key", so each expected message names the text it uses. Each test
 * opens an editor, types fields through the helpers, then calls apply, ok, add, modify, remove or
 * close. It then checks the project's entry arrays and last-entry counters, the editor's view, the
 * messages and the shared redraw counter. Parametrised tables trace which typed locations and
 * widths a store accepts.
 */
#include <gtest/gtest.h>

#include <string>

#include "FakePlatform.h"
#include "dialogs/HolesEditor.h"
#include "dialogs/SparsEditor.h"
#include "project/RibProject.h"
#include "text/Texts.h"

namespace morvaine::test {
namespace {

// Every text reads as its section and key, so a message says which one it is.
const FunctionTexts kKeyTexts{[](std::string_view s, std::string_view k) { return std::string(s) + "/" + std::string(k); }};

class FeatureEditor : public ::testing::Test {
protected:
    RibProject project;  // chord 200 mm
    FakePlatform platform;
    int redraws = 0;
    // Both editors bump one counter, so a test that drives both editors reads their combined
    // redraw total.
    SparsEditor spars{project, kKeyTexts, platform, [this] { ++redraws; }};
    HolesEditor holes{project, kKeyTexts, platform, [this] { ++redraws; }};

    // Only the texts, in the order the fake platform received them, so a whole sequence of
    // messages compares in one expectation.
    std::vector<std::string> messageTexts() const {
        std::vector<std::string> out;
        for (const auto& m : platform.messages) out.push_back(m.text);
        return out;
    }
    // Fills the fields and the from-trailing-edge option without storing; the store happens only
    // when a test calls apply, ok, add or close, which lets tests check what becomes of input that
    // was typed but not applied.
    void typeSpar(const std::string& loc, const std::string& width, int fromTE = 0) {
        spars.setField(kSparLocation, loc);
        spars.setField(kSparWidth, width);
        spars.clickFromTE(fromTE);
    }
    // Sets only the first size, so the hole keeps its default shape unless a test clicks another.
    void typeHole(const std::string& loc, const std::string& size, int fromTE = 0) {
        holes.setField(kHoleLocation, loc);
        holes.setField(kHoleSize1, size);
        holes.clickFromTE(fromTE);
    }
};

// One stored spar: messages is the expected count of refusals, and positionFromLE is checked only
// for accepted rows.
struct SparStoreCase {
    const char* name;
    const char* location;
    int fromTE;
    const char* width;
    bool accepted;
    float positionFromLE;  // when accepted
    int messages;          // each "27" message: the location text first
    const char* key = "27";  // "28": a notch of no width, said without the location
};

class SparStore : public FeatureEditor, public ::testing::WithParamInterface<SparStoreCase> {};

// A refused store must leave entry 0 at its defaults and cause no redraw; an accepted one sets the
// position from the leading edge, keeps the typed text and redraws once. Every message title
// carries the chord.
TEST_P(SparStore, LocationAndNotchChecks) {
    const SparStoreCase& c = GetParam();
    spars.open();
    typeSpar(c.location, c.width, c.fromTE);
    spars.apply();
    EXPECT_EQ(spars.entryError(), !c.accepted);
    ASSERT_EQ(platform.messages.size(), static_cast<std::size_t>(c.messages));
    for (const auto& m : platform.messages) {
        // Messages with key 27 must begin with the typed location, while the other keys are
        // expected without it.
        EXPECT_EQ(m.text, std::string(c.key) == "27" ? std::string(c.location) + " Frmlongeron/27"
                                                      : std::string("Frmlongeron/") + c.key);
        EXPECT_EQ(m.title, "Frmlongeron/1 200 mm");
    }
    if (c.accepted) {
        EXPECT_FLOAT_EQ(project.spars[0].positionFromLE, c.positionFromLE);
        EXPECT_EQ(project.spars[0].position.text, c.location);
        EXPECT_EQ(redraws, 1);
    } else {
        EXPECT_EQ(project.spars[0], Spar{});  // the entry keeps its values
        EXPECT_EQ(redraws, 0);
    }
}

// Worked numbers: 33% of 200 mm is 66 mm, so from the trailing edge it is 200 − 66 = 134 mm from
// the leading edge. The notch rows fit half the width either side of the location: 198 ± 5 reaches
// 203, past the 200 mm chord, and 3 ± 5 starts at −2. A length of 250 from the trailing edge lands
// at 200 − 250 = −50.
INSTANTIATE_TEST_SUITE_P(
    Chord200, SparStore,
    ::testing::Values(SparStoreCase{"PercentFromLeadingEdge", "33%", 0, "10", true, 66, 0},
                      SparStoreCase{"PercentFromTrailingEdge", "33%", 1, "10", true, 134, 0},
                      // at the trailing edge with no width: nothing to notch, and the
                      // notch's slope would divide by the width
                      SparStoreCase{"WholeChordByPercentWithoutWidth", "100%", 0, "0", false, 0, 1, "28"},
                      SparStoreCase{"NotchPastTrailingEdge", "198", 0, "10", false, 0, 1},
                      SparStoreCase{"NotchAheadOfLeadingEdge", "3", 0, "10", false, 0, 1},
                      // -50 mm from the LE: the location check passes, the notch check refuses
                      SparStoreCase{"LengthFromTrailingEdgeBeyondChord", "250", 1, "10", false, 0, 1},
                      // both notch edges out: one refusal, one message
                      SparStoreCase{"BothNotchEdgesOut", "250", 1, "600", false, 0, 1},
                      // the location check stops the store before the notch check
                      SparStoreCase{"LocationBeyondChordStopsEarly", "250", 0, "600", false, 0, 1},
                      SparStoreCase{"PercentFromTrailingEdgeBeyondChord", "150%", 1, "0", false, 0, 1}),
    [](const auto& row) { return std::string(row.param.name); });

// Hole rows carry no size or message count, because a refusal is expected to give exactly one "22"
// message that leads with the location.
struct HoleStoreCase {
    const char* name;
    const char* location;
    int fromTE;
    bool accepted;
    float positionFromLE;
};

class HoleStore : public FeatureEditor, public ::testing::WithParamInterface<HoleStoreCase> {};

// The size is always 20, so only the location and the edge it is measured from decide whether the
// store is accepted.
TEST_P(HoleStore, LocationCheck) {
    const HoleStoreCase& c = GetParam();
    holes.open();
    typeHole(c.location, "20", c.fromTE);
    holes.apply();
    EXPECT_EQ(holes.entryError(), !c.accepted);
    if (c.accepted) {
        EXPECT_TRUE(platform.messages.empty());
        EXPECT_FLOAT_EQ(project.holes[0].positionFromLE, c.positionFromLE);
    } else {
        ASSERT_EQ(messageTexts(), std::vector<std::string>{std::string(c.location) + " FrmTrou/22"});
        EXPECT_EQ(project.holes[0], Hole{});
    }
}

// Worked numbers: 50% of 200 is 100 mm; 33% from the trailing edge is 200 − 66 = 134 mm; 201 lies
// past the chord.
INSTANTIATE_TEST_SUITE_P(
    Chord200, HoleStore,
    ::testing::Values(HoleStoreCase{"HalfChord", "50%", 0, true, 100},
                      HoleStoreCase{"PercentFromTrailingEdge", "33%", 1, true, 134},
                      HoleStoreCase{"PastTrailingEdge", "201", 0, false, 0},
                      // a centre 50 mm ahead of the LE has no station: refused, not drawn into an error
                      HoleStoreCase{"LengthFromTrailingEdgeBeyondChord", "250", 1, false, 0}),
    [](const auto& row) { return std::string(row.param.name); });

// With nothing applied, ok() and close() each try to store the typed spar, so each refusal adds
// its own message. That gives the two identical messages. Once 190 is typed, 190 ± 5 stays within
// the chord and both calls succeed.
TEST_F(FeatureEditor, CloseRefusesAfterAFailedStoreUntilAStoreSucceeds) {
    spars.open();
    typeSpar("198", "10");
    EXPECT_FALSE(spars.ok());
    EXPECT_FALSE(spars.close());
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{"198 Frmlongeron/27", "198 Frmlongeron/27"}));
    typeSpar("190", "10");
    EXPECT_TRUE(spars.ok());
    EXPECT_TRUE(spars.close());

    // Only the last message is checked here, since apply and close both refuse the hole at 300 mm.
    holes.open();
    typeHole("300", "10");
    holes.apply();
    EXPECT_FALSE(holes.close());
    EXPECT_EQ(platform.lastMessage().text, "300 FrmTrou/22");
    typeHole("30", "10");
    EXPECT_TRUE(holes.ok());
}

// Removing the only entry keeps the counter at 0 and resets the entry, including its notch mode.
// The view shows four zeros and keeps number 1 as the current entry. Resetting the hole's shape
// from Rectangle hides the second size again.
TEST_F(FeatureEditor, RemovingTheOnlyEntryLeavesZeroEverywhere) {
    project.spars[0].position.set("50", 50);
    project.spars[0].width.set("10", 10);
    project.spars[0].upperMode = NotchMode::UnderSheeting;
    spars.open();
    spars.clickNumber(0);
    spars.remove();
    EXPECT_EQ(project.sparLast, 0);
    EXPECT_EQ(project.spars[0], Spar{});
    EXPECT_EQ(spars.view().fields, (std::array<std::string, 4>{"0", "0", "0", "0"}));
    EXPECT_EQ(spars.view().numbers[0].text, "1");
    EXPECT_EQ(spars.view().numbers[0].look(), NumberLook::Current);
    EXPECT_EQ(redraws, 1);

    project.holes[0].position.set("80", 80);
    project.holes[0].shape = HoleShape::Rectangle;
    holes.open();
    holes.clickNumber(0);
    holes.remove();
    EXPECT_EQ(project.holes[0], Hole{});
    EXPECT_EQ(holes.view().fields, (std::array<std::string, 4>{"0", "0", "0", "0"}));
    EXPECT_FALSE(holes.view().size2Visible);
}

// Typed input never vanishes: Add stores it in the last entry in both
// editors; with a pick pending the picked entry is not copied.
TEST_F(FeatureEditor, AddAfterTypingWithoutApplyKeepsTheTypedEntry) {
    // Trace: 60 is applied and Add opens entry 1; 120 is typed but not applied, and the next Add
    // stores it in entry 1 and opens entry 2. Then focus returns to the location, which is reset
    // to "0".
    spars.open();
    typeSpar("60", "8");
    spars.apply();
    spars.add();
    typeSpar("120", "6");  // not applied
    spars.add();
    EXPECT_EQ(project.sparLast, 2);
    EXPECT_EQ(project.spars[0].position.text, "60");
    EXPECT_EQ(project.spars[1].position.text, "120");
    EXPECT_FLOAT_EQ(project.spars[1].width.mm, 6);
    EXPECT_EQ(project.spars[2], Spar{});
    EXPECT_EQ(spars.view().fields[kSparLocation], "0");
    EXPECT_EQ(spars.view().requests.focus, kSparLocation);
    // Add with a pick pending appends a blank entry 3 and copies nothing from entry 0, so entry 2
    // stays blank.
    spars.clickNumber(0);
    spars.add();
    EXPECT_EQ(project.sparLast, 3);
    EXPECT_EQ(project.spars[2], Spar{});
    EXPECT_EQ(project.spars[3], Spar{});

    holes.open();
    typeHole("120", "15");  // not applied
    holes.add();
    EXPECT_EQ(project.holeLast, 1);
    EXPECT_EQ(project.holes[0].position.text, "120");
    EXPECT_FLOAT_EQ(project.holes[0].size1.mm, 15);
    EXPECT_EQ(project.holes[1], Hole{});
    EXPECT_TRUE(platform.messages.empty());
}

// Eleven rounds take each counter from 0 to 11, which means twelve entries numbered 1 to 12. Spars
// are applied before Add, while holes rely on Add storing the typed input. The next Add is refused
// with one message per editor, and the counters stay unchanged.
TEST_F(FeatureEditor, ThirteenthEntryIsRefused) {
    spars.open();
    holes.open();
    for (int i = 0; i < 11; ++i) {
        typeSpar(std::to_string(10 + 10 * i), "4");
        spars.apply();
        spars.add();
        typeHole(std::to_string(10 + 10 * i), "4");
        holes.add();
    }
    ASSERT_EQ(project.sparLast, 11);
    ASSERT_EQ(project.holeLast, 11);
    ASSERT_TRUE(platform.messages.empty());
    EXPECT_EQ(spars.view().numbers[11].text, "12");
    spars.add();
    holes.add();
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{"Frmlongeron/25", "FrmTrou/20"}));
    EXPECT_EQ(project.sparLast, 11);
    EXPECT_EQ(project.holeLast, 11);
}

// With no entry picked, each modify and remove is refused with its own message and nothing is
// redrawn; the hole title also carries the chord.
TEST_F(FeatureEditor, ModifyAndRemoveNeedAPick) {
    spars.open();
    spars.modify();
    spars.remove();
    holes.open();
    holes.modify();
    holes.remove();
    EXPECT_EQ(messageTexts(),
              (std::vector<std::string>{"Frmlongeron/26", "Frmlongeron/26", "FrmTrou/21", "FrmTrou/21"}));
    EXPECT_EQ(platform.lastMessage().title, "FrmTrou/1 200 mm");
    EXPECT_EQ(redraws, 0);

    // After a picked hole is removed the pick is gone too.
    typeHole("40", "10");
    // Add stores 40 in entry 0 and opens entry 1. Picking entry 0 and removing it must clear the
    // pick, so the later modify and remove are refused again.
    holes.add();
    holes.clickNumber(0);
    holes.remove();
    platform.messages.clear();
    holes.modify();
    holes.remove();
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{"FrmTrou/21", "FrmTrou/21"}));
}

// Two entries (last index 1) show the numbers 1 and 2 with the third number blank, and the last
// entry starts as the current one. A click past the last entry changes nothing.
TEST_F(FeatureEditor, ModifyStoresIntoThePickedEntryAndTheNumbersFollow) {
    project.spars[0].position.set("40", 40);
    project.spars[0].width.set("6", 6);
    project.spars[1].position.set("120", 120);
    project.spars[1].width.set("6", 6);
    project.sparLast = 1;
    spars.open();
    const auto& n = spars.view().numbers;
    EXPECT_EQ(n[0].text, "1");
    EXPECT_EQ(n[1].text, "2");
    EXPECT_EQ(n[2].text, "");
    EXPECT_EQ(n[1].look(), NumberLook::Current);
    spars.clickNumber(5);  // beyond the last entry: ignored
    EXPECT_EQ(n[1].look(), NumberLook::Current);

    // Picking an entry loads its values into the fields and asks for the location to be selected.
    spars.clickNumber(0);
    EXPECT_EQ(n[0].look(), NumberLook::Picked);
    EXPECT_EQ(n[1].look(), NumberLook::Plain);
    EXPECT_EQ(spars.view().fields[kSparLocation], "40");
    EXPECT_EQ(spars.view().requests.select, std::vector<int>{kSparLocation});

    spars.setField(kSparLocation, "45");
    // After the store the pick is dropped, and the fields and the current look go back to the last
    // entry (120).
    spars.apply();  // stores into the pick first
    EXPECT_EQ(project.spars[0].position.text, "45");
    EXPECT_EQ(project.spars[1].position.text, "120");
    EXPECT_EQ(spars.view().fields[kSparLocation], "120");
    EXPECT_EQ(n[0].look(), NumberLook::Plain);
    EXPECT_EQ(n[1].look(), NumberLook::Current);
    EXPECT_GE(redraws, 1);
    EXPECT_TRUE(project.modified);
}

// Removing entry 0 of three moves 100 and 150 down one slot and blanks slot 2. Number 3 goes empty
// and the new last entry becomes current.
TEST_F(FeatureEditor, RemovingAPickedSparMovesTheLaterOnesDown) {
    for (int i = 0; i < 3; ++i) project.spars[static_cast<std::size_t>(i)].position.set(std::to_string(50 * (i + 1)), 50.0f * static_cast<float>(i + 1));
    project.sparLast = 2;
    spars.open();
    spars.clickNumber(0);
    spars.remove();
    EXPECT_EQ(project.sparLast, 1);
    EXPECT_EQ(project.spars[0].position.text, "100");
    EXPECT_EQ(project.spars[1].position.text, "150");
    EXPECT_EQ(project.spars[2], Spar{});
    EXPECT_EQ(spars.view().numbers[2].text, "");
    EXPECT_EQ(spars.view().numbers[1].look(), NumberLook::Current);
}

// Ticking centred zeroes the offset even after −3.5 was typed and disables the field, so the store
// writes centred 1 and offset 0. Unticking enables the field again and the typed offset is then
// kept.
TEST_F(FeatureEditor, CentredBoxForcesOffsetZeroAndCentredOne) {
    holes.open();
    typeHole("100", "20");
    holes.setField(kHoleOffset, "-3.5");
    holes.clickCentred(true);
    EXPECT_EQ(holes.view().fields[kHoleOffset], "0");
    EXPECT_FALSE(holes.view().offsetEnabled);
    holes.apply();
    EXPECT_EQ(project.holes[0].centred, 1);
    EXPECT_EQ(project.holes[0].offsetY.mm, 0);

    holes.clickCentred(false);
    EXPECT_TRUE(holes.view().offsetEnabled);
    holes.setField(kHoleOffset, "-3.5");
    holes.apply();
    EXPECT_EQ(project.holes[0].centred, 0);
    EXPECT_FLOAT_EQ(project.holes[0].offsetY.mm, -3.5f);
}

// v is a reference to the live view, so it shows each click's effect. Circular hides and clears
// the depth and relabels the width. Parallel brings the depth back with its unit and disables the
// offset. ByDistance enables the offset again and selects it. For holes, shape 1 shows a second
// size and relabels the first.
TEST_F(FeatureEditor, KindAndShapeOptionsSetTheLayout) {
    spars.open();
    spars.setField(kSparDepth, "5");
    spars.clickKind(storedNumber(SparKind::Circular));
    const SparsEditorView& v = spars.view();
    EXPECT_EQ(v.widthLabel, "Frmlongeron/8");
    EXPECT_EQ(v.depthLabel, "");
    EXPECT_TRUE(v.depthLabelSmall);
    EXPECT_FALSE(v.depthVisible);
    EXPECT_EQ(v.fields[kSparDepth], "0");
    EXPECT_EQ(v.depthUnit, "");
    EXPECT_TRUE(v.offsetEnabled);
    EXPECT_EQ(v.requests.select, std::vector<int>{kSparWidth});
    spars.clickKind(storedNumber(SparKind::Parallel));
    EXPECT_EQ(v.widthLabel, "Frmlongeron/6");
    EXPECT_EQ(v.depthLabel, "Frmlongeron/7");
    EXPECT_TRUE(v.depthVisible);
    EXPECT_EQ(v.depthUnit, " mm");
    EXPECT_FALSE(v.offsetEnabled);
    spars.clickKind(storedNumber(SparKind::ByDistance));
    EXPECT_TRUE(v.offsetEnabled);
    EXPECT_EQ(v.requests.select, std::vector<int>{kSparOffset});

    holes.open();
    EXPECT_FALSE(holes.view().size2Visible);
    EXPECT_EQ(holes.view().size1Label, "FrmTrou/10");
    holes.clickShape(1);
    EXPECT_TRUE(holes.view().size2Visible);
    EXPECT_EQ(holes.view().size1Label, "FrmTrou/8");
    EXPECT_EQ(holes.view().size2Label, "FrmTrou/9");
}

// The first refusal only asks for the location to be selected; focus stays -1. After a field
// reports focus, the select list covers all four fields, and a later refusal also moves focus to
// the location.
TEST_F(FeatureEditor, RefusalSelectsTheLocationAndFocusesItOnceAFieldHadFocus) {
    spars.open();
    typeSpar("198", "10");
    spars.apply();
    EXPECT_EQ(spars.view().requests.select, std::vector<int>{kSparLocation});
    EXPECT_EQ(spars.view().requests.focus, -1);
    spars.requestsTaken();
    spars.fieldFocused(kSparWidth);
    EXPECT_EQ(spars.view().requests.select, (std::vector<int>{0, 1, 2, 3}));
    spars.apply();
    EXPECT_EQ(spars.view().requests.focus, kSparLocation);
}

// 25% from the trailing edge of 200 gives 200 − 50 = 150. After chordChanged with 300 it gives 300
// − 75 = 225, and the caption shows the new chord.
TEST_F(FeatureEditor, CaptionAndLocationsFollowTheChord) {
    project.spars[0].position.set("25%", 25);
    project.spars[0].fromTE = MeasuredFrom::TrailingEdge;
    spars.open();
    EXPECT_EQ(spars.view().caption, "Frmlongeron/1 200 mm");
    EXPECT_FLOAT_EQ(project.spars[0].positionFromLE, 150);
    project.chord.set("300", 300);
    spars.chordChanged();
    EXPECT_EQ(spars.view().caption, "Frmlongeron/1 300 mm");
    EXPECT_FLOAT_EQ(project.spars[0].positionFromLE, 225);
}

struct KeyCase {
    bool inches;
    int field;  // hole fields: location, size, offset
    char key;
    bool accepted;
};

// The unit is switched before each case, because '/' is accepted only in inches. '%' is accepted
// only in the location, '-' only in the hole offset, and 8 is the backspace control code. The spar
// offset, unlike the hole offset, refuses '-'.
TEST_F(FeatureEditor, KeyFilters) {
    const KeyCase cases[] = {
        {false, kHoleLocation, '%', true}, {false, kHoleLocation, '/', false}, {true, kHoleLocation, '/', true},
        {false, kHoleSize1, '%', false},   {false, kHoleOffset, '-', true},    {false, kHoleOffset, '/', false},
        {false, kHoleOffset, '%', false},  {true, kHoleOffset, '/', true},     {false, kHoleLocation, 'a', false},
        {false, kHoleLocation, ',', false}, {false, kHoleSize2, 8, true},
    };
    for (const KeyCase& c : cases) {
        project.lengthUnit = c.inches ? Unit::Inches : Unit::Millimetres;
        EXPECT_EQ(holes.acceptsKey(c.field, c.key), c.accepted) << c.field << " '" << c.key << "' in " << project.unitSuffix();
    }
    project.lengthUnit = Unit::Millimetres;
    EXPECT_TRUE(spars.acceptsKey(kSparLocation, '%'));
    EXPECT_FALSE(spars.acceptsKey(kSparOffset, '-'));
    EXPECT_FALSE(spars.acceptsKey(kSparWidth, '%'));
}

// Labels are built from texts with " :" or the unit suffix appended; button captions come from the
// TextButton section.
TEST_F(FeatureEditor, OpeningShowsTheTexts) {
    spars.open();
    const SparsEditorView& s = spars.view();
    EXPECT_EQ(s.numbersLabel, "Frmlongeron/3 :");
    EXPECT_EQ(s.locationLabel, "Frmlongeron/5 mm");
    EXPECT_EQ(s.surfaceOptions, (std::array<std::string, 3>{"Frmlongeron/21", "Frmlongeron/20", "Frmlongeron/19"}));
    EXPECT_EQ(s.addButton, "TextButton/24");
    EXPECT_EQ(s.modifyTooltip, "Frmlongeron/B3T");
    EXPECT_EQ(s.applyButton, "TextButton/5");
    holes.open();
    EXPECT_EQ(holes.view().locationLabel, "FrmTrou/7 mm");
    EXPECT_EQ(holes.view().removeTooltip, "FrmTrou/B2T");
}

}  // namespace
}  // namespace morvaine::test
