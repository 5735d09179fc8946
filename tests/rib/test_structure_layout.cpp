// The building board and the jig tabs in rib coordinates, and what the
// sheeting and capstrips take off the surfaces along the chord.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "RibFixture.h"
#include "rib/StructureLayout.h"

namespace morvaine::test {
namespace {

// 200 mm, surfaces flat at +12 and -8 mm, 1.5 mm sheeting.
RibProject slabRib() {
    RibProject p = plainProject(slabAirfoil(0.06, 0.04));
    p.sheeting = {"1.5", 1.5f};
    return p;
}

TEST(StructureLayout, BoardLineFromDepthsOrLevelWithItsWashout) {
    struct Case {
        const char* name;
        BoardLine board;
        double yLE, yTE;
    };
    const double deg = std::acos(-1.0) / 180;
    // Level: the skin's lowest point (8 mm down) on the board, turned about the LE.
    const Case cases[] = {
        {"depths", {BoardMode::Depths, {"12", 12}, {"20", 20}, 0}, -12, -20},
        {"level", {BoardMode::Level, {}, {}, 0}, -8, -8},
        {"level, trailing edge lifted 2 degrees", {BoardMode::Level, {}, {}, 2}, -8 / std::cos(2 * deg),
         -(8 + 200 * std::sin(2 * deg)) / std::cos(2 * deg)},
        {"level, washed in 1 degree", {BoardMode::Level, {}, {}, -1}, -8 / std::cos(deg),
         -(8 - 200 * std::sin(deg)) / std::cos(deg)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RibProject p = slabRib();
        p.structure.board = c.board;
        const auto b = boardLine(p);
        ASSERT_TRUE(b);
        EXPECT_NEAR(b->yLE, c.yLE, 1e-9);
        EXPECT_NEAR(b->yTE, c.yTE, 1e-9);
        EXPECT_NEAR(b->yAt(100), (c.yLE + c.yTE) / 2, 1e-9);
    }
    RibProject p = slabRib();
    EXPECT_FALSE(boardLine(p));
    p.structure.board.mode = BoardMode::Level;
    p.airfoilLoaded = false;
    EXPECT_FALSE(boardLine(p));  // no airfoil, no lowest point
}

TEST(StructureLayout, TabReachesFromTheCutLowerEdgeToTheBoard) {
    RibProject p = slabRib();
    p.structure.board = {BoardMode::Depths, {"12", 12}, {"20", 20}, 0};
    const BoardGeometry b = *boardLine(p);
    struct Case {
        const char* name;
        JigTab tab;
        std::vector<RibPoint> outline;
    };
    // The cut lower edge is at -6.5 mm; the board at -12 - x / 25.
    const Case cases[] = {
        {"plain", {{"50", 50}, {"10", 10}, {"0", 0}, 50}, {{45, -6.5}, {45, -13.8}, {55, -14.2}, {55, -6.5}}},
        {"necked: 4 mm wide, 4 mm long", {{"100", 100}, {"10", 10}, {"4", 4}, 100},
         {{98, -6.5}, {98, -10.5}, {95, -10.5}, {95, -15.8}, {105, -16.2}, {105, -10.5}, {102, -10.5}, {102, -6.5}}},
        // Only 5.7 mm between rib and board at the tab's front: the neck takes half of it.
        {"necked close to the board", {{"10", 10}, {"10", 10}, {"6", 6}, 10},
         {{7, -6.5}, {7, -9.35}, {5, -9.35}, {5, -12.2}, {15, -12.6}, {15, -9.35}, {13, -9.35}, {13, -6.5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const JigTabGeometry g = jigTabGeometry(p, c.tab, b);
        ASSERT_EQ(g.outline.size(), c.outline.size());
        for (std::size_t i = 0; i < c.outline.size(); ++i) {
            EXPECT_NEAR(g.outline[i].x, c.outline[i].x, 1e-4) << i;
            EXPECT_NEAR(g.outline[i].y, c.outline[i].y, 0.01) << i;
        }
        EXPECT_NEAR(g.bottomFront.y, b.yAt(g.frontX), 1e-9);
        EXPECT_NEAR(g.bottomRear.y, b.yAt(g.rearX), 1e-9);
    }
}

TEST(StructureLayout, SurfacesLoseSheetingAheadOfTheStopAndCapstripBehind) {
    RibProject p = slabRib();
    p.structure.upperSheetingTo = {"30%", 30};
    p.structure.lowerSheetingTo = {"40", 40};
    p.structure.capstripThickness = {"0.8", 0.8f};
    updateFeatureLocations(p);
    EXPECT_DOUBLE_EQ(upperTakenOff(p, 59), 1.5);
    EXPECT_NEAR(upperTakenOff(p, 61), 0.8, 1e-6);
    EXPECT_DOUBLE_EQ(lowerTakenOff(p, 40), 1.5);
    EXPECT_NEAR(lowerCutY(p, 100), -8 + 0.8, 1e-6);
    // A second run sheets the surface again from its start to the trailing edge,
    // and the inner line steps back there: at 60 and 150 mm on top, 40 mm below.
    p.structure.upperSheetingFrom = {"75%", 75};
    updateFeatureLocations(p);
    EXPECT_NEAR(upperTakenOff(p, 149.9), 0.8, 1e-6);
    EXPECT_DOUBLE_EQ(upperTakenOff(p, 150), 1.5);
    EXPECT_DOUBLE_EQ(upperTakenOff(p, 199), 1.5);
    EXPECT_NEAR(lowerTakenOff(p, 199), 0.8, 1e-6);
    const std::vector<RibSegment> steps = sheetingSteps(p);
    ASSERT_EQ(steps.size(), 3u);
    const RibSegment expected[] = {{{60, 10.5}, {60, 11.2}}, {{40, -6.5}, {40, -7.2}}, {{150, 11.2}, {150, 10.5}}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(steps[i].a.x, expected[i].a.x, 1e-9) << i;
        EXPECT_NEAR(steps[i].a.y, expected[i].a.y, 1e-6) << i;
        EXPECT_NEAR(steps[i].b.y, expected[i].b.y, 1e-6) << i;
    }
    // On the trailing-edge stock there is no inner line to step back.
    p.teStock = {"50", 50};
    EXPECT_EQ(sheetingSteps(p).size(), 2u);
    p.teStock = {};
    p.structure.upperSheetingFrom = {};
    updateFeatureLocations(p);
    // Without its own thickness the capstrip is as thick as the sheeting.
    p.structure.capstripThickness = {};
    EXPECT_DOUBLE_EQ(upperTakenOff(p, 150), 1.5);
    // Without a stop the whole surface is sheeted, as before.
    p.structure = {};
    updateFeatureLocations(p);
    EXPECT_DOUBLE_EQ(lowerTakenOff(p, 199), 1.5);
}

TEST(StructureLayout, HingeCutAndHalfRibEnd) {
    struct Case {
        const char* name;
        HingeCut hinge;
        double wingX, surfaceX, upperX, lowerX;
    };
    // The slab's mid-height is 2 mm: 10 mm to either surface.
    const Case cases[] = {
        {"a plain cut", {{"150", 150}, {"0", 0}, 0, 150}, 150, 150, 150, 150},
        {"a 2 mm gap", {{"75%", 75}, {"2", 2}, 0, 150}, 149, 151, 151, 151},
        {"bevelled 45 degrees", {{"150", 150}, {"2", 2}, 45, 150}, 149, 151, 161, 161},
        {"bevelled 30 degrees", {{"150", 150}, {"0", 0}, 30, 150}, 150, 150, 150 + 10 * std::tan(std::acos(-1.0) / 6),
         150 + 10 * std::tan(std::acos(-1.0) / 6)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RibProject p = slabRib();
        p.structure.hinge = c.hinge;
        const auto g = hingeGeometry(p);
        ASSERT_TRUE(g);
        EXPECT_DOUBLE_EQ(g->wingX, c.wingX);
        EXPECT_DOUBLE_EQ(g->surfaceX, c.surfaceX);
        EXPECT_DOUBLE_EQ(g->apexY, 2);
        EXPECT_NEAR(g->surfaceFront[0].x, c.upperX, 1e-9);
        EXPECT_NEAR(g->surfaceFront[0].y, 12, 1e-9);
        EXPECT_NEAR(g->surfaceFront[2].x, c.lowerX, 1e-9);
        EXPECT_NEAR(g->surfaceFront[2].y, -8, 1e-9);
        EXPECT_EQ(g->wingFace.a, (RibPoint{c.wingX, 12}));
    }
    RibProject p = slabRib();
    EXPECT_FALSE(hingeGeometry(p));
    EXPECT_FALSE(halfRibEnd(p));
    // The end's top stays at its location; its bottom, 20 mm down, lies
    // 20 tan(slant) aft. A slant that would take the bottom past an edge has no end.
    struct End {
        LengthEntry location;
        float slant;
        std::optional<double> bottomX;
    };
    const double rad = std::acos(-1.0) / 180;
    const End ends[] = {
        {{"40%", 40}, 0, 80},
        {{"80", 80}, 30, 80 + 20 * std::tan(30 * rad)},
        {{"40%", 40}, -45, 60},
        {{"190", 190}, 45, std::nullopt},
        {{"10", 10}, -60, std::nullopt},
    };
    for (const End& e : ends) {
        SCOPED_TRACE(e.location.text + " " + std::to_string(e.slant));
        p.structure.halfRibEnd = e.location;
        p.structure.halfRibSlant = e.slant;
        updateFeatureLocations(p);
        const auto end = halfRibEnd(p);
        ASSERT_EQ(end.has_value(), e.bottomX.has_value());
        if (!end) continue;
        EXPECT_EQ(end->a, (RibPoint{80, 12}));
        EXPECT_NEAR(end->b.x, *e.bottomX, 1e-9);
        EXPECT_NEAR(end->b.y, -8, 1e-9);
    }
}

// On a real section the slanted end meets the lower surface where its line
// does, not at the station below its top.
TEST(StructureLayout, SlantedEndMeetsTheCurvedLowerSurfaceOnItsLine) {
    RibProject p = plainProject(preparedAirfoil("naca2412.dat"));
    for (const float slant : {20.f, -35.f}) {
        SCOPED_TRACE(slant);
        p.structure.halfRibEnd = {"20%", 20};
        p.structure.halfRibSlant = slant;
        updateFeatureLocations(p);
        const auto end = halfRibEnd(p);
        ASSERT_TRUE(end);
        const double k = std::tan(static_cast<double>(slant) * std::acos(-1.0) / 180);
        EXPECT_NEAR(end->b.x - end->a.x, (end->a.y - end->b.y) * k, 1e-9);
        // On the lower surface: between the two stations around it.
        const double s = 400 - 400 * end->b.x / p.chord.mm;
        const auto at = [&](int i) { return p.airfoil.lowerAt[static_cast<std::size_t>(i)] * p.chord.mm; };
        const int i0 = static_cast<int>(std::floor(s));
        const double y = at(i0) + (at(i0 + 1) - at(i0)) * (s - i0);
        EXPECT_NEAR(end->b.y, y, 1e-6);
    }
}

}  // namespace
}  // namespace morvaine::test
