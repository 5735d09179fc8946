// Rib geometry without a surface: stations, cut lines, sheeting lines, spars,
// holes, base and station lines as the drawing routine and the DXF writer use them.
#include <gtest/gtest.h>

#include <cmath>

#include "text/Errors.h"
#include "rib/RibLayout.h"
#include "RibFixture.h"

namespace morvaine {
namespace {

using test::plainProject;
using test::setLength;
using test::slabAirfoil;
using test::syntheticAirfoil;

// Coordinates are in millimetres, so points must agree within a tenth of a micrometre.
constexpr double kTol = 1e-4;

void expectPoint(const RibPoint& p, double x, double y, const char* what) {
    EXPECT_NEAR(p.x, x, kTol) << what;
    EXPECT_NEAR(p.y, y, kTol) << what;
}

// Returns the number of the MorvaineError that f throws, or 0 if it returns normally; other
// exceptions propagate out of the test.
int errorNumberOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const MorvaineError& e) {
        return e.number();
    }
    return 0;
}

TEST(Stations, ConversionsTakeTheMagnitude) {
    // Stations run from 0 at the TE to 400 at the LE, two per millimetre on a 200 mm chord: 5 mm
    // from the LE is 400 − 2·5 = 390, and 250 mm gives |400 − 500| = 100.
    EXPECT_FLOAT_EQ(stationFromLE(5, 200), 390);
    EXPECT_FLOAT_EQ(stationFromLE(0, 200), 400);
    EXPECT_FLOAT_EQ(stationFromLE(250, 200), 100);  // beyond the TE folds back
    EXPECT_FLOAT_EQ(stationFromLE(-10, 200), 420);  // beyond the LE goes above 400
    EXPECT_FLOAT_EQ(stationFromTE(10, 200), 20);
    EXPECT_FLOAT_EQ(stationFromTE(-10, 200), 20);
}

TEST(Stations, IndexRoundsHalfToEvenAndRefusesOutsideTheGrid) {
    struct Row {
        double station;
        int index;  // -9 / -6: that error
    };
    // Exact halves round to the even index (2.5 → 2, 3.5 → 4); up to half a station beyond either
    // end clamps to 0 or 400, farther out gives error 9, and non-finite input gives error 6.
    const Row rows[] = {{2.5, 2},    {3.5, 4},    {0.5, 0},          {399.5, 400},
                        {400.5, 400}, {-0.5, 0},  {400.51, -9},      {-0.51, -9},
                        {1e9, -9},   {INFINITY, -6}, {NAN, -6}};
    for (const Row& r : rows) {
        if (r.index >= 0) {
            EXPECT_EQ(stationIndex(r.station), r.index) << r.station;
        } else {
            // The row stores the expected error number negated, so it is negated back here.
            EXPECT_EQ(errorNumberOf([&] { stationIndex(r.station); }), -r.index) << r.station;
        }
    }
}

TEST(RibLayoutValues, StocksSheetingAndTrailingEdgeMiddle) {
    // The last two arguments set the TE points; teMidY is their midpoint, (0.003 − 0.001) / 2 =
    // 0.001.
    RibProject p = plainProject(syntheticAirfoil([](int) { return 0.05; }, [](int) { return -0.05; }, 0.003, -0.001));
    setLength(p.sheeting, 1.5f);
    setLength(p.leStock, 5);
    setLength(p.teStock, 10);
    RibLayout l = computeRibLayout(p);
    // Sheeting is held as a fraction of the chord: 1.5 / 200 = 0.0075.
    EXPECT_FLOAT_EQ(l.sheetingRatio, 1.5f / 200.0f);
    EXPECT_FLOAT_EQ(l.leCutStation, 390);
    EXPECT_FLOAT_EQ(l.teCutStation, 20);
    EXPECT_DOUBLE_EQ(l.teMidY, 0.001);
    EXPECT_EQ(l.wireRatio, 0);  // no template: no wire compensation
    EXPECT_EQ(l.teClosureCount, 0);

    setLength(p.foam.wireCompensation, 2);
    // Wire compensation stays 0 until the base is a foam template; then it is 2 / 200 = 0.01 of
    // the chord.
    EXPECT_EQ(computeRibLayout(p).wireRatio, 0);
    p.baseMode = BaseMode::Foam;
    EXPECT_FLOAT_EQ(computeRibLayout(p).wireRatio, 0.01f);

    p.leKind = LeadingEdgeKind::VNotchSquare;  // a V-notch square leaves the LE cut at 400
    EXPECT_FLOAT_EQ(computeRibLayout(p).leCutStation, 400);
}

TEST(RibLayoutValues, OutlineFitsComparesTheStocksWithTheChord) {
    // With the 200 mm chord, stocks of 30 + 170 = 200 mm still fit, while 30 + 180 = 210 mm do
    // not.
    RibProject p = plainProject(slabAirfoil());
    setLength(p.leStock, 30);
    setLength(p.teStock, 170);
    EXPECT_TRUE(ribOutlineFits(p));
    setLength(p.teStock, 180);
    EXPECT_FALSE(ribOutlineFits(p));
}

TEST(Outline, CutLinesJoinTheSurfacesAtTheirStations) {
    // Upper 0.0001·i and lower −0.00005·i: at station 390 (5 mm stock) the LE cut spans 7.8 to
    // −3.9 mm, and at station 20 (10 mm stock) the TE cut spans 0.4 to −0.2 mm at x = 190.
    RibProject p = plainProject(syntheticAirfoil([](int i) { return 0.0001 * i; }, [](int i) { return -0.00005 * i; }));
    setLength(p.leStock, 5);
    setLength(p.teStock, 10);
    const RibLayout l = computeRibLayout(p);
    const RibSegment le = leStockLine(p, l);
    expectPoint(le.a, 5, 0.039 * 200, "LE upper");
    expectPoint(le.b, 5, -0.0195 * 200, "LE lower");
    const RibSegment te = teCutLine(p, l);
    expectPoint(te.a, 190, 0.002 * 200, "TE upper");
    expectPoint(te.b, 190, -0.001 * 200, "TE lower");

    // Without stock the TE cut shrinks to the point (chord, 0): both tables hold 0 at station 0.
    setLength(p.teStock, 0);
    const RibSegment te0 = teCutLine(p, computeRibLayout(p));
    expectPoint(te0.a, 200, 0, "TE0 upper");
    expectPoint(te0.b, 200, 0, "TE0 lower");
}

TEST(Outline, VNotchSquareStandsOnACorner) {
    RibProject p = plainProject(slabAirfoil());
    p.leKind = LeadingEdgeKind::VNotchSquare;
    setLength(p.leSquare.size, 10);
    setLength(p.leSquare.axisX, 20);
    setLength(p.leSquare.axisY, 1);
    const auto q = vNotchSquare(p);
    // Half-diagonal of the 10 mm square computed with 1.414; 10/√2 would differ by about 0.001 mm,
    // which is more than kTol allows.
    const double h = 10 / 1.414;
    // The vertices come in the order top, right, bottom, left around the axis point (20, 1).
    expectPoint(q[0], 20, 1 + h, "top");
    expectPoint(q[1], 20 + h, 1, "right");
    expectPoint(q[2], 20, 1 - h, "bottom");
    expectPoint(q[3], 20 - h, 1, "left");

    setLength(p.leSquare.size, 0);  // collapses to four coincident vertices
    for (const auto& v : vNotchSquare(p)) expectPoint(v, 20, 1, "zero square");
}

// A TE thin enough that the two sheeting lines overlap on the first stations:
// thickness 0.0008 i against twice 1.5 / 200 overlaps for i = 0..18.
RibProject thinTrailingEdge() {
    RibProject p = plainProject(
        syntheticAirfoil([](int i) { return 0.0004 * i; }, [](int i) { return -0.0004 * i; }, 0.001, -0.0006));
    setLength(p.sheeting, 1.5f);
    return p;
}

TEST(SheetingLines, WithoutTrailingEdgeStockTheOverlapIsCountedAndClosed) {
    RibProject p = thinTrailingEdge();
    RibLayout l = computeRibLayout(p);
    const SheetingSegments s = sheetingSegments(p, l);
    // The TE thickness is 0.0008·i against 2·0.0075 = 0.015, so stations 0 to 18 overlap: 19
    // stations are closed.
    EXPECT_EQ(l.teClosureCount, 19);
    EXPECT_EQ(s.segments.size(), 2u * (400 - 19));  // upper and lower from station 19 to the LE
    ASSERT_TRUE(s.closing.has_value());
    const double t = 1.5f / 200.0f;
    // The closing line starts at station 19 (x = 381 / 2 = 190.5 mm) on the upper sheeting line
    // and ends at the TE middle, (0.001 − 0.0006) / 2 · 200 = 0.04 mm.
    expectPoint(s.closing->a, (400 - 19) / 2.0, (0.0004 * 19 - t) * 200, "closing start");
    expectPoint(s.closing->b, 200, 0.0002 * 200, "closing end at the TE middle");

    // The DXF form advances the station first and uses the count the drawing left.
    const SheetingPolylines d = sheetingPolylinesDxf(p, l);
    // Stations 19 to 400 inclusive give 382 vertices per polyline.
    EXPECT_EQ(d.upper.size(), 400u - 18u);
    EXPECT_EQ(d.lower.size(), 400u - 18u);
    expectPoint(d.upper.front(), (400 - 19) / 2.0, (0.0004 * 19 - t) * 200, "first DXF upper vertex");
    // At station 400 the upper table holds 0.0004·400 = 0.16, so the last vertex lies one sheeting
    // thickness below it at x = 0.
    expectPoint(d.upper.back(), 0, (0.16 - t) * 200, "last DXF upper vertex at the LE");
    ASSERT_TRUE(d.closing.has_value());
    expectPoint(d.closing->a, s.closing->a.x, s.closing->a.y, "DXF closing start");
}

TEST(SheetingLines, WithoutTrailingEdgeStockTheyStopAtTheLeadingEdgeStockWhateverTheCutOut) {
    RibProject p = thinTrailingEdge();
    setLength(p.leStock, 5);  // station 390
    p.leKind = LeadingEdgeKind::VNotchSquare;  // the stock position still ends the lines
    RibLayout l = computeRibLayout(p);
    const SheetingSegments s = sheetingSegments(p, l);
    // Segments now cover stations 19 to 390 only, so the V-notch square leaves the end at the LE
    // stock.
    EXPECT_EQ(s.segments.size(), 2u * (390 - 19));
    EXPECT_NEAR(s.segments.back().b.x, 5, kTol);
}

TEST(SheetingLines, WithTrailingEdgeStockTheyRunFromCutToCut) {
    RibProject p = thinTrailingEdge();
    setLength(p.teStock, 10);  // station 20
    setLength(p.leStock, 5);   // station 390
    RibLayout l = computeRibLayout(p);
    const SheetingSegments s = sheetingSegments(p, l);
    // With a TE stock of 10 mm the cut at station 20 lies beyond the overlap, so nothing is
    // closed.
    EXPECT_EQ(l.teClosureCount, 0);
    EXPECT_FALSE(s.closing.has_value());
    ASSERT_EQ(s.segments.size(), 2u * (390 - 20));
    EXPECT_NEAR(s.segments.front().a.x, 190, kTol);
    EXPECT_NEAR(s.segments.back().b.x, 5, kTol);

    const SheetingPolylines d = sheetingPolylinesDxf(p, l);
    // Stations 20 to 390 inclusive give 371 vertices.
    ASSERT_EQ(d.upper.size(), 371u);
    EXPECT_NEAR(d.upper.front().x, 190, kTol);
    EXPECT_NEAR(d.lower.back().x, 5, kTol);
    EXPECT_FALSE(d.closing.has_value());

    // With a V-notch square the lines run to station 400.
    p.leKind = LeadingEdgeKind::VNotchSquare;
    l = computeRibLayout(p);
    EXPECT_NEAR(sheetingSegments(p, l).segments.back().b.x, 0, kTol);
}

// Sloped surfaces so that a notch following the surface differs from a
// rectangle: upper 0.02 + 0.0001 i, lower -0.03 - 0.00005 i; 2 mm sheeting;
// spar at 100 mm, 10 wide, 5 deep, offset 2.
struct SparCase {
    // The case names number the kinds 0 FollowingSurface, 1 Parallel, 2 Circular and 3 ByDistance.
    const char* name;
    SparKind kind;
    bool upper;
    NotchMode mode;
    std::array<RibPoint, 4> polygon;  // or, for a circular spar, {centre, (radius, 0), line start, line end}
};

TEST(Spars, NotchesOfEveryKindOnBothSurfaces) {
    RibProject p = plainProject(
        syntheticAirfoil([](int i) { return 0.02 + 0.0001 * i; }, [](int i) { return -0.03 - 0.00005 * i; }));
    setLength(p.sheeting, 2);
    const RibLayout rib = computeRibLayout(p);
    using enum SparKind;
    using enum NotchMode;
    const SparCase cases[] = {
        {"upper kind 0 under airfoil", FollowingSurface, true, UnderOutline,
         {{{95, 8.2}, {105, 7.8}, {104.8, 2.8}, {94.8, 3.2}}}},
        {"upper kind 0 under sheeting", FollowingSurface, true, UnderSheeting,
         {{{95, 6.2}, {105, 5.8}, {104.8, 0.8}, {94.8, 1.2}}}},
        {"upper kind 1 under sheeting", Parallel, true, UnderSheeting, {{{95, 4}, {105, 4}, {105, -1}, {95, -1}}}},
        {"upper kind 3 under airfoil", ByDistance, true, UnderOutline, {{{95, 6}, {105, 6}, {105, 1}, {95, 1}}}},
        {"upper kind 2 under airfoil", Circular, true, UnderOutline, {{{100, 1}, {5, 0}, {95, 1}, {105, 1}}}},
        {"upper kind 2 under sheeting", Circular, true, UnderSheeting, {{{100, -1}, {5, 0}, {95, -1}, {105, -1}}}},
        {"lower kind 0 under airfoil", FollowingSurface, false, UnderOutline,
         {{{95, -8.1}, {105, -7.9}, {104.9, -2.9}, {94.9, -3.1}}}},
        {"lower kind 0 under sheeting", FollowingSurface, false, UnderSheeting,
         {{{95, -6.1}, {105, -5.9}, {104.9, -0.9}, {94.9, -1.1}}}},
        {"lower kind 1 under sheeting", Parallel, false, UnderSheeting, {{{95, -4}, {105, -4}, {105, 1}, {95, 1}}}},
        {"lower kind 3 under airfoil", ByDistance, false, UnderOutline, {{{95, -6}, {105, -6}, {105, -1}, {95, -1}}}},
        {"lower kind 2 under sheeting", Circular, false, UnderSheeting, {{{100, 1}, {5, 0}, {95, 1}, {105, 1}}}},
        {"lower kind 2 under airfoil", Circular, false, UnderOutline, {{{100, -1}, {5, 0}, {95, -1}, {105, -1}}}},
    };
    for (const SparCase& c : cases) {
        Spar s;
        setLength(s.position, 100);
        setLength(s.width, 10);
        setLength(s.depth, 5);
        setLength(s.offset, 2);
        s.kind = c.kind;
        (c.upper ? s.upperMode : s.lowerMode) = c.mode;
        const SparLayout l = layoutSpar(s, p);
        const SparGeometry g = sparGeometry(s, l, p, rib);
        // The spar centre line spans the full rib thickness at x = 100, whatever the notch kind.
        expectPoint(g.centreLine.a, 100, 8, c.name);
        expectPoint(g.centreLine.b, 100, -8, c.name);
        const auto& notch = c.upper ? g.upper : g.lower;
        ASSERT_TRUE(notch.has_value()) << c.name;
        EXPECT_FALSE((c.upper ? g.lower : g.upper).has_value()) << c.name;
        if (c.kind == SparKind::Circular) {
            ASSERT_TRUE(notch->circular) << c.name;
            expectPoint(notch->centre, c.polygon[0].x, c.polygon[0].y, c.name);
            EXPECT_NEAR(notch->radius, c.polygon[1].x, kTol) << c.name;
            expectPoint(notch->centreLine.a, c.polygon[2].x, c.polygon[2].y, c.name);
            expectPoint(notch->centreLine.b, c.polygon[3].x, c.polygon[3].y, c.name);
        } else {
            ASSERT_FALSE(notch->circular) << c.name;
            for (std::size_t k = 0; k < 4; ++k) expectPoint(notch->polygon[k], c.polygon[k].x, c.polygon[k].y, c.name);
        }
    }
}

// Both surfaces are 0.05·200 = 10 mm from the reference line, so a following-surface notch reduces
// to a plain rectangle.
TEST(Spars, KindZeroOnAFlatSurfaceIsARectangleAndIgnoresTheOffset) {
    RibProject p = plainProject(slabAirfoil(0.05, 0.05));
    Spar s;
    setLength(s.position, 50);
    setLength(s.width, 6);
    setLength(s.depth, 4);
    setLength(s.offset, 3);
    s.upperMode = NotchMode::UnderOutline;
    const SparGeometry g = sparGeometry(s, layoutSpar(s, p), p, computeRibLayout(p));
    // The expected rectangle is 6 wide around 50 and runs 4 mm down from the 10 mm surface; the 3
    // mm offset does not move it.
    const std::array<RibPoint, 4> want{{{47, 10}, {53, 10}, {53, 6}, {47, 6}}};
    for (std::size_t k = 0; k < 4; ++k) expectPoint(g.upper->polygon[k], want[k].x, want[k].y, "flat kind 0");
}

TEST(Spars, AnEdgeBeyondTheLeadingEdgeIsASubscriptError) {
    RibProject p = plainProject(slabAirfoil());
    Spar s;
    setLength(s.position, 3);
    setLength(s.width, 10);  // front edge at -2 mm: station 404
    // The spar's leading edge maps to a station past 400, so the layout reports a subscript error.
    EXPECT_EQ(errorNumberOf([&] { layoutSpar(s, p); }), errnum::kSubscriptOutOfRange);
}

TEST(Holes, CentreHeightShapesAndMarks) {
    // 30 mm thick at every station: upper 20 mm, lower -10 mm.
    RibProject p = plainProject(slabAirfoil(0.1, 0.05));
    struct Row {
        const char* name;
        HoleShape shape;
        float centred, offsetY, size1, size2;
        double yc, vertical;  // centre height, vertical mark half-length on screen
    };
    const Row rows[] = {
        {"centred circle", HoleShape::Circle, 1, 0, 20, 0, 5, 10},
        {"circle on the reference line", HoleShape::Circle, 0, 0, 20, 0, 0, 10},
        {"circle 3 above the reference line", HoleShape::Circle, 0, 3, 20, 0, 3, 10},
        {"rectangle 30 x 10", HoleShape::Rectangle, 0, 4, 30, 10, 4, 10 / 1.5},
    };
    for (const Row& r : rows) {
        Hole h;
        setLength(h.position, 100);
        h.shape = r.shape;
        h.centred = r.centred;
        setLength(h.offsetY, r.offsetY);
        setLength(h.size1, r.size1);
        setLength(h.size2, r.size2);
        const HoleLayout l = layoutHole(h, p);
        const HoleGeometry g = holeGeometry(h, l, p, MarkForm::Screen);
        const double half = r.size1 / 2;
        EXPECT_NEAR(g.centre.y, r.yc, kTol) << r.name;
        expectPoint(g.horizontalMark.a, 100 - half, r.yc, r.name);
        expectPoint(g.horizontalMark.b, 100 + half, r.yc, r.name);
        expectPoint(g.verticalMark.a, 100, r.yc + r.vertical, r.name);
        expectPoint(g.verticalMark.b, 100, r.yc - r.vertical, r.name);
        if (r.shape == HoleShape::Circle) {
            EXPECT_NEAR(g.radius, half, kTol) << r.name;
            // The DXF's vertical mark on a circle is half as long.
            const HoleGeometry dxf = holeGeometry(h, l, p, MarkForm::Dxf);
            // For a 20 mm circle the screen mark spans 20 mm, the DXF mark only 10.
            EXPECT_NEAR(dxf.verticalMark.a.y - dxf.verticalMark.b.y, half, kTol) << r.name;
        } else {
            // The outline of the 30 × 10 hole centred at (100, 4) starts at the middle of its left
            // side and runs through the four corners.
            const std::array<RibPoint, 5> want{{{85, 4}, {85, 9}, {115, 9}, {115, -1}, {85, -1}}};
            for (std::size_t k = 0; k < 5; ++k) expectPoint(g.outline[k], want[k].x, want[k].y, r.name);
        }
    }
}

TEST(Holes, TheDxfTakesTheCentreStationRoundedTowardsTheLeadingEdge) {
    RibProject p = plainProject(syntheticAirfoil([](int i) { return 0.0001 * i; }, [](int) { return -0.01; }));
    Hole h;
    // 13.4 mm from the LE is station 400 − 26.8 = 373.2; the screen layout rounds it to 373, the
    // DXF layout up to 374.
    setLength(h.position, 13.4f);  // station 373.2
    const HoleLayout screen = layoutHole(h, p);
    const HoleLayout dxf = layoutHoleDxf(h, p);
    EXPECT_EQ(screen.centreIndex, 373);
    EXPECT_EQ(dxf.centreIndex, 374);
    // The reference equals the upper table at the chosen index: 0.0001·373 and 0.0001·374.
    EXPECT_NEAR(screen.reference, 0.0373, 1e-12);
    EXPECT_NEAR(dxf.reference, 0.0374, 1e-12);
}

RibProject foamProject(float washout) {
    RibProject p = plainProject(slabAirfoil(0.06, 0.04));
    p.baseMode = BaseMode::Foam;
    p.washout = washout;
    // The 20 mm front margin puts the LE at x = 20, and the TE point E at 20 + 200 = 220; the 10
    // mm rear margin then ends the block at 230.
    setLength(p.foam.frontMargin, 20);
    setLength(p.foam.rearMargin, 10);
    setLength(p.foam.totalHeight, 40);
    setLength(p.foam.chordHeight, 15);
    p.foam.length = 230;
    return p;
}

TEST(FoamTemplate, AtWashoutZeroTheBlockIsARectangle) {
    RibProject p = foamProject(0);
    const RibLayout rib = computeRibLayout(p);
    const BaseLayout b = computeBaseLayout(p, rib);
    // H1 is the chord height and H2 the remainder of the total height: 40 − 15 = 25.
    EXPECT_DOUBLE_EQ(b.H1, 15);
    EXPECT_DOUBLE_EQ(b.H2, 25);
    EXPECT_DOUBLE_EQ(b.L, 230);
    EXPECT_DOUBLE_EQ(b.rearCutHeight, 0.06);  // upper surface at station round(stationFromTE(10))
    const FoamTemplatePoints f = foamTemplatePoints(p, rib, b);
    expectPoint(f.LE, 20, 0, "LE");
    expectPoint(f.B0, 0, -15, "B0");
    expectPoint(f.A0, 0, 25, "A0");
    expectPoint(f.B1, 230, -15, "B1");
    expectPoint(f.A1, 230, 25, "A1");
    expectPoint(f.R, 230, -12, "R");
    expectPoint(f.E, 220, 0, "E");

    p.foam.teCutSide = SurfaceSide::Lower;  // cut from the lower surface
    EXPECT_DOUBLE_EQ(computeBaseLayout(p, rib).rearCutHeight, -0.04);
}

TEST(FoamTemplate, AtWashoutFiveTheTopEdgeRisesTowardsTheTrailingEdge) {
    RibProject p = foamProject(5);
    const RibLayout rib = computeRibLayout(p);
    const BaseLayout b = computeBaseLayout(p, rib);
    // Washout of 5 degrees in radians, with π obtained as 4·atan(1).
    const double a = 5 * std::atan(1.0) * 4 / 180;
    EXPECT_DOUBLE_EQ(b.washoutRadians, a);
    const FoamTemplatePoints f = foamTemplatePoints(p, rib, b);
    expectPoint(f.A0, -25 * std::sin(a), 25 * std::cos(a), "A0");
    // A1 lies 230·cos a along the rotated top edge, in direction (cos a, sin a) from A0, so it
    // rises as the edge runs towards the TE.
    expectPoint(f.A1, f.A0.x + 230 * std::cos(a) * std::cos(a), f.A0.y + 230 * std::cos(a) * std::sin(a), "A1");
    expectPoint(f.B0, 15 * std::sin(a), -15 * std::cos(a), "B0");
    EXPECT_GT(f.A1.y, f.A0.y);
}

TEST(FoamTemplate, WireCompensationLowersTheTrailingEdgePointAndTheLowerSheetingLine) {
    RibProject p = foamProject(0);
    setLength(p.sheeting, 1);
    setLength(p.foam.wireCompensation, 3);  // w - t = 2 mm
    const RibLayout rib = computeRibLayout(p);
    const BaseLayout b = computeBaseLayout(p, rib);
    // The excess is the wire compensation less the sheeting thickness: 3 − 1 = 2 mm.
    EXPECT_NEAR(b.wireExcess, 2, 1e-5);
    EXPECT_NEAR(foamTemplatePoints(p, rib, b).E.y, -2, 1e-5);
    // At x = 200 the lower sheeting line is the −8 mm surface, raised 1 mm by the sheeting and
    // lowered 3 mm by the wire: −10 mm.
    EXPECT_NEAR(lowerSheetingY(p, rib, 200), -8 + 1 - 3, 1e-5);
}

TEST(FoamTemplate, ARearMarginBeyondTheChordIsASubscriptError) {
    RibProject p = foamProject(0);
    setLength(p.foam.rearMargin, 250);
    // A 250 mm rear margin lies beyond the 200 mm chord, so its station falls outside the grid.
    EXPECT_EQ(errorNumberOf([&] { computeBaseLayout(p, computeRibLayout(p)); }), errnum::kSubscriptOutOfRange);
}

TEST(Heel, AtWashoutZeroBothLegsAreVerticalAndEndOnTheLowerSheetingLine) {
    RibProject p = plainProject(slabAirfoil(0.06, 0.04));
    setLength(p.sheeting, 1.5f);
    p.baseMode = BaseMode::Heel;
    p.heel.height.set("12", 12);
    p.heel.length2.set("20", 20);
    p.heel.length1.set("60", 60);
    p.heel.totalLength = 80;
    const RibLayout rib = computeRibLayout(p);
    const HeelGeometry g = heelGeometry(p, rib, computeBaseLayout(p, rib));
    // Lower surface at −0.04·200 = −8 mm plus the 1.5 mm sheeting gives −6.5 mm.
    const double lowerSheeting = (1.5f / 200.0f - 0.04) * 200;
    expectPoint(g.base.a, 0, -12, "base start");
    expectPoint(g.base.b, 200, -12, "base end");
    // The rear leg stands 20 mm (length2) in front of the 200 mm TE, and the front leg at 120,
    // which is both 200 − 80 and 180 − 60.
    expectPoint(g.rearLeg.a, 180, -12, "rear leg foot");
    expectPoint(g.rearLeg.b, 180, lowerSheeting, "rear leg top");
    expectPoint(g.frontLeg.a, 120, -12, "front leg foot");
    expectPoint(g.frontLeg.b, 120, lowerSheeting, "front leg top");
}

TEST(Heel, WithWashoutTheFrontLegIsPerpendicularToTheBaseLine) {
    RibProject p = plainProject(slabAirfoil(0.06, 0.04));
    p.baseMode = BaseMode::Heel;
    p.washout = -3;
    p.heel.height.set("12", 12);
    p.heel.length2.set("20", 20);
    p.heel.totalLength = 80;
    const RibLayout rib = computeRibLayout(p);
    const HeelGeometry g = heelGeometry(p, rib, computeBaseLayout(p, rib));
    const double bx = g.base.b.x - g.base.a.x, by = g.base.b.y - g.base.a.y;
    const double lx = g.frontLeg.b.x - g.frontLeg.a.x, ly = g.frontLeg.b.y - g.frontLeg.a.y;
    // A zero dot product of the base and front-leg directions shows that they are perpendicular.
    EXPECT_NEAR(bx * lx + by * ly, 0, 1e-9);
}

TEST(StationLines, ThreeLinesOnTwoHundredMillimetresGiveFiveNumberedLines) {
    RibProject p = plainProject(slabAirfoil(0.06, 0.04));
    p.stationLineCount = 3;
    const auto lines = stationLines(p, BaseLayout{});
    // Three lines split the 200 mm chord into four 50 mm intervals; the lines at both ends make
    // five, numbered 0 to 4.
    ASSERT_EQ(lines.size(), 5u);
    for (int j = 0; j < 5; ++j) {
        EXPECT_EQ(lines[static_cast<std::size_t>(j)].number, j);
        EXPECT_NEAR(lines[static_cast<std::size_t>(j)].x, 50.0 * j, kTol);
        // The last line is at station 0, where both tables hold 0.
        const double upper = j == 4 ? 0 : 0.06, lower = j == 4 ? 0 : -0.04;
        EXPECT_NEAR(lines[static_cast<std::size_t>(j)].yTop, upper * 200, kTol);
        // Each line reaches 0.015·200 = 3 mm below the lower surface.
        EXPECT_NEAR(lines[static_cast<std::size_t>(j)].yBottom, (lower - 0.015) * 200, kTol);
    }
    p.stationLineCount = 0;
    EXPECT_TRUE(stationLines(p, BaseLayout{}).empty());
}

TEST(InsertedText, PlacedThreeMillimetresAboveItsPositionAndNotAtTheOrigin) {
    RibProject p = plainProject(slabAirfoil());
    p.text.content = "naca2412 Chord : 200";
    // A text position of x = 0 yields no anchor.
    EXPECT_FALSE(insertedTextAnchor(p).has_value());
    setLength(p.text.x, 10);
    const auto at = insertedTextAnchor(p);
    ASSERT_TRUE(at.has_value());
    // The anchor keeps the x position and sits 3 mm above it.
    expectPoint(*at, 10, 3, "text");
}

}  // namespace
}  // namespace morvaine
