/*
 * Exercises the rib project model: the values a new project starts with, length entries that keep
 * the typed text beside their millimetre value, and the limit on spar and hole entries. It also
 * covers resetting the features, turning a spar or hole location into a distance from the leading
 * edge, and building the default inserted text. Length parsing goes through a FakePlatform.
 * Captions come from the small MapTexts table below, looked up by section and key.
 */
#include <gtest/gtest.h>

#include "FakePlatform.h"
#include "commands/EntryMessages.h"
#include "text/Texts.h"
#include "project/RibProject.h"

using namespace morvaine;
using morvaine::test::FakePlatform;

namespace {

// Section, key and text triples. The heel test reads "FrmTalon"/"3" directly, and the rebuilt
// inserted text comes out with this table's "Chord" wording.
const MapTexts kTexts{{"Message", "20", "Invalid entry"},
                      {"FrmInsText", "6", "Chord"},
                      {"FrmInsText", "7", "Washout"},
                      {"FrmTalon", "3", "Heel chord"}};

TEST(RibProject, StartsWithTheDocumentedDefaults) {
    RibProject p;
    EXPECT_EQ(p.unitSuffix(), " mm");
    EXPECT_EQ(p.chord, (LengthEntry{"200", 200.0f}));
    EXPECT_EQ(p.sheeting, (LengthEntry{"1.5", 1.5f}));
    EXPECT_EQ(p.leKind, LeadingEdgeKind::Stock);
    EXPECT_TRUE(p.showSheetingLines);
    EXPECT_FALSE(p.airfoilLoaded);
    // sparLast and holeLast are the index of the last entry in use, so 0 means one entry, index 0,
    // whose position text starts as "0".
    EXPECT_EQ(p.sparLast, 0);
    EXPECT_EQ(p.holeLast, 0);
    EXPECT_EQ(p.spars[0].position.text, "0");
    EXPECT_EQ(p.spars[0].upperMode, NotchMode::None);
    EXPECT_EQ(p.spars[0].lowerMode, NotchMode::None);
    EXPECT_EQ(p.holes[12].size1.text, "0");
    EXPECT_FLOAT_EQ(p.text.fontSize, 9.0f);
    // Thirteen slots, indexes 0 to 12; the holes array also reaches index 12, as the check on
    // holes[12] shows.
    EXPECT_EQ(p.spars.size(), 13u);
}

// "7.7/8" reads as 7 and 7/8 inch: 7.875 × 25.4 = 200.025 mm, held as a float. The text stays
// exactly as typed, and formatLength turns the millimetres back into the same inch text.
TEST(RibProject, InchChordKeepsItsTextAndHoldsFloatMillimetres) {
    FakePlatform platform;
    RibProject p;
    p.lengthUnit = Unit::Inches;
    ASSERT_TRUE(p.inches());
    const std::string typed = "7.7/8";
    p.chord.set(typed, static_cast<float>(parseLengthMm(typed, p.unit(), platform, kTexts)));
    EXPECT_EQ(p.chord.text, "7.7/8");
    EXPECT_EQ(p.chord.mm, 200.025f);
    EXPECT_EQ(formatLength(p.chord.mm, p.unit()), "7.7/8");
}

// Starting from sparLast 0, eleven additions fill indexes 1 to 11, twelve entries in all. The next
// addition would use the thirteenth slot; it returns false and leaves sparLast at 11, and a
// repeated attempt does the same. Holes follow the same limit.
TEST(RibProject, AddingIsRefusedAtTheThirteenthEntry) {
    RibProject p;
    for (int i = 1; i <= 11; ++i) ASSERT_TRUE(p.addSpar()) << i;
    EXPECT_EQ(p.sparLast, 11);
    EXPECT_FALSE(p.addSpar());
    EXPECT_EQ(p.sparLast, 11);
    EXPECT_FALSE(p.addSpar());
    EXPECT_EQ(p.sparLast, 11);

    for (int i = 1; i <= 11; ++i) ASSERT_TRUE(p.addHole()) << i;
    EXPECT_FALSE(p.addHole());
    EXPECT_EQ(p.holeLast, 11);
}

TEST(RibProject, ClearFeaturesKeepsChordSheetingAndLeadingEdgeText) {
    FakePlatform platform;
    RibProject p;
    // Inches make the kept leading-edge text "1/2" read again as 12.7 mm.
    p.lengthUnit = Unit::Inches;
    p.chord.set("8", 203.2f);
    p.sheeting.set("1/16", 1.5875f);
    p.leStock.set("1/2", 99.0f);  // stale millimetres: read again from the text
    p.teStock.set("1/4", 6.35f);
    p.leKind = LeadingEdgeKind::VNotchSquare;
    p.leSquare.size.set("1/4", 6.35f);
    p.stationLineCount = 5;
    p.washout = -2;
    p.washoutRadians = -0.03;
    p.baseMode = BaseMode::Heel;
    p.heel.height.set("1", 25.4);
    p.heel.totalLength = 40;
    p.foam.chordHeight.set("1", 25.4f);
    p.foam.totalHeight.set("2", 50.8f);
    p.foam.wireCompensation.set(".1", 2.54f);
    p.foam.teCutSide = SurfaceSide::Lower;
    p.text.content = "typed";
    p.text.x.set("1", 25.4f);
    p.text.fontSize = 14;
    // Five additions of each bring sparLast and holeLast to 5, so the final loop checks indexes 0
    // to 5.
    for (int i = 0; i < 5; ++i) {
        p.addSpar();
        p.addHole();
    }
    for (auto& s : p.spars) {
        s.position.set("10%", 20.3f);
        s.upperMode = NotchMode::UnderOutline;
        s.width.set("1/4", 6.35f);
    }
    for (auto& h : p.holes) {
        h.size1.set("1/2", 12.7f);
        h.centred = 1;
    }

    // With these valid texts clearFeatures records no entry error and shows no platform message.
    EntryErrors errors;
    clearFeatures(p, errors);
    EXPECT_FALSE(errors.any());

    // Chord, sheeting and the leading-edge stock keep their text. Of the foam entries only the
    // chord height survives. Everything else returns to its starting value, down to the inserted
    // text's font size of 9.
    EXPECT_EQ(p.chord, (LengthEntry{"8", 203.2f}));
    EXPECT_EQ(p.sheeting, (LengthEntry{"1/16", 1.5875f}));
    EXPECT_EQ(p.leStock, (LengthEntry{"1/2", 12.7f}));
    EXPECT_EQ(p.teStock, (LengthEntry{"0", 0.0f}));
    EXPECT_EQ(p.leKind, LeadingEdgeKind::Stock);
    EXPECT_EQ(p.leSquare.size, (LengthEntry{"0", 0.0f}));
    EXPECT_EQ(p.stationLineCount, 0);
    EXPECT_EQ(p.washout, 0.0f);
    EXPECT_EQ(p.washoutRadians, 0.0);
    EXPECT_EQ(p.baseMode, BaseMode::None);
    EXPECT_EQ(p.heel.height, (LengthEntry64{"0", 0.0}));
    EXPECT_EQ(p.heel.totalLength, 0.0);
    EXPECT_EQ(p.foam.chordHeight, (LengthEntry{"1", 25.4f}));
    EXPECT_EQ(p.foam.totalHeight, (LengthEntry{"0", 0.0f}));
    EXPECT_EQ(p.foam.wireCompensation.text, "0");
    EXPECT_EQ(p.foam.teCutSide, SurfaceSide::Upper);
    EXPECT_EQ(p.text.content, "");
    EXPECT_EQ(p.text.x.text, "0");
    EXPECT_FLOAT_EQ(p.text.fontSize, 9.0f);
    EXPECT_EQ(p.sparLast, 0);
    EXPECT_EQ(p.holeLast, 0);
    for (int i = 0; i <= 5; ++i) {
        EXPECT_EQ(p.spars[i], Spar{}) << i;
        EXPECT_EQ(p.holes[i], Hole{}) << i;
    }
    EXPECT_TRUE(platform.messages.empty());
}

// One table row: the typed location text, its millimetre value, the edge it is measured from, the
// chord, and the expected distance from the leading edge in mm.
struct LocationCase {
    const char* text;
    float mm;
    MeasuredFrom fromTE;
    float chord;
    float expected;
};

constexpr MeasuredFrom kLE = MeasuredFrom::LeadingEdge, kTE = MeasuredFrom::TrailingEdge;

class PositionFromLETest : public ::testing::TestWithParam<LocationCase> {};

TEST_P(PositionFromLETest, Derived) {
    const auto& c = GetParam();
    EXPECT_FLOAT_EQ(positionFromLE(LengthEntry{c.text, c.mm}, c.fromTE, c.chord), c.expected) << c.text;
}

// Percent texts are read from the text, so their mm is 0. 25% of 200 is 50 from the LE, or 200 −
// 50 = 150 when measured from the TE; 33% of 150 gives 49.5 or 100.5. Plain lengths use mm: 40
// from the TE of 200 is 160, and 12.7 from the TE of 203.2 is 190.5. A bare "%" counts as 0%, so
// from the TE it lands on the chord, 200.
INSTANTIATE_TEST_SUITE_P(Table, PositionFromLETest,
                         ::testing::Values(LocationCase{"25%", 0, kTE, 200, 150}, LocationCase{"25%", 0, kLE, 200, 50},
                                           LocationCase{"33%", 0, kLE, 150, 49.5f},
                                           LocationCase{"33%", 0, kTE, 150, 100.5f},
                                           LocationCase{"40", 40, kLE, 200, 40}, LocationCase{"40", 40, kTE, 200, 160},
                                           LocationCase{"1/2", 12.7f, kTE, 203.2f, 190.5f},
                                           LocationCase{"%", 0, kTE, 200, 200},
                                           // any code but 0 read from a file counts as the trailing edge
                                           LocationCase{"40", 40, MeasuredFrom{2}, 200, 160}));

// updateFeatureLocations recomputes against the current chord. 25% of 150 from the TE gives 150 −
// 37.5 = 112.5. Hole 1, added so that it is in use, at 30 from the TE gives 120.
TEST(RibProject, LocationsFollowTheChord) {
    RibProject p;
    p.spars[0].position.set("25%", 0);
    p.spars[0].fromTE = MeasuredFrom::TrailingEdge;
    p.addHole();
    p.holes[1].position.set("30", 30);
    p.holes[1].fromTE = MeasuredFrom::TrailingEdge;
    p.chord.set("150", 150);
    updateFeatureLocations(p);
    EXPECT_FLOAT_EQ(p.spars[0].positionFromLE, 112.5f);
    EXPECT_FLOAT_EQ(p.holes[1].positionFromLE, 120.0f);
}

// 30 + 180 = 210 exceeds the 200 mm chord and fails; 20 + 180 = 200 equals it and passes.
TEST(RibProject, StocksMustFitTheChord) {
    RibProject p;
    p.leStock.set("30", 30);
    p.teStock.set("180", 180);
    EXPECT_FALSE(stocksFitChord(p));
    p.leStock.set("20", 20);
    EXPECT_TRUE(stocksFitChord(p));
}

// The text is the airfoil name, the chord caption, " : " and the chord's typed text. The washout
// with a degree sign appears only once a base mode other than None is set. The caption passed in
// replaces "Chord", as the heel's "Heel chord" does.
TEST(InsertedText, DefaultContentForms) {
    RibProject p;
    p.airfoil.name = "naca2412";
    EXPECT_EQ(defaultTextContent(p, "Chord", "Washout"), "naca2412 Chord : 200");
    p.washout = -2.5f;
    EXPECT_EQ(defaultTextContent(p, "Chord", "Washout"), "naca2412 Chord : 200");  // no base drawn
    p.baseMode = BaseMode::Foam;
    EXPECT_EQ(defaultTextContent(p, "Chord", "Washout"), "naca2412 Washout -2.5\u00B0 Chord : 200");
    p.baseMode = BaseMode::Heel;
    p.washout = 0.1f;
    EXPECT_EQ(defaultTextContent(p, kTexts.text("FrmTalon", "3"), "Washout"),
              "naca2412 Washout 0.1\u00B0 Heel chord : 200");
}

// rebuildTextContent returns false and leaves the content alone while the project is unmodified.
// Once modified it rebuilds and returns true, using the chord as typed ("7.7/8", not millimetres).
// Once userEdited is set it refuses, even after a chord change.
TEST(InsertedText, RebuiltOnlyWhenModifiedAndNotTyped) {
    RibProject p;
    p.airfoil.name = "naca2412";
    p.text.content = "old";
    EXPECT_FALSE(rebuildTextContent(p, kTexts));
    EXPECT_EQ(p.text.content, "old");

    p.modified = true;
    EXPECT_TRUE(rebuildTextContent(p, kTexts));
    EXPECT_EQ(p.text.content, "naca2412 Chord : 200");

    p.chord.set("7.7/8", 200.025f);
    rebuildTextContent(p, kTexts);
    EXPECT_EQ(p.text.content, "naca2412 Chord : 7.7/8");

    p.text.userEdited = true;
    p.text.content = "My rib";
    p.chord.set("150", 150);
    EXPECT_FALSE(rebuildTextContent(p, kTexts));
    EXPECT_EQ(p.text.content, "My rib");
}

}  // namespace
