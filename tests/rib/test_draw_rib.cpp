// The drawing routine on the recording surface: order, pens, mapping to
// twips, labels, inverted view, template origin, errors, page marks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "FakePlatform.h"
#include "commands/DrawCommands.h"
#include "text/Errors.h"
#include "RibFixture.h"

namespace morvaine {
namespace {

using test::distinctPens;
using test::draw;
using test::Drawn;
using test::mmX;
using test::mmY;
using test::plainProject;
using test::plainView;
using test::setLength;
using test::slabAirfoil;
using test::strokesOf;
using test::syntheticAirfoil;

constexpr double kTol = 1e-3;  // mm, after the trip through 32-bit twips

// Colour i + 1 belongs to element value i, so a stroke's colour tells which element drew it, and
// colour − 1 indexes Settings::pens.
int colourOf(LineElement e) { return static_cast<int>(e) + 1; }  // as distinctPens gives them

// Both recorded ends are converted from twips to mm with mmX/mmY and checked in order, so a stroke
// drawn in the reverse direction fails.
void expectStroke(const RecordedStroke& s, double x1, double y1, double x2, double y2, const std::string& what) {
    EXPECT_NEAR(mmX(s.x1), x1, kTol) << what;
    EXPECT_NEAR(mmY(s.y1), y1, kTol) << what;
    EXPECT_NEAR(mmX(s.x2), x2, kTol) << what;
    EXPECT_NEAR(mmY(s.y2), y2, kTol) << what;
}

// Sheeting, both stocks, a spar, a hole and station lines on naca2412.
RibProject fullProject() {
    RibProject p = plainProject(test::preparedAirfoil("naca2412.dat"));
    setLength(p.sheeting, 1.5f);
    setLength(p.leStock, 5);
    setLength(p.teStock, 10);
    p.stationLineCount = 3;
    setLength(p.spars[0].position, 60);
    setLength(p.spars[0].width, 6);
    setLength(p.spars[0].depth, 4);
    p.spars[0].upperMode = NotchMode::UnderSheeting;
    p.spars[0].lowerMode = NotchMode::UnderOutline;
    // sparLast and holeLast at 0 put exactly one spar and one hole in use.
    p.sparLast = 0;
    setLength(p.holes[0].position, 120);
    setLength(p.holes[0].size1, 10);
    p.holes[0].centred = 1;
    p.holeLast = 0;
    p.text.content = "naca2412 Chord : 200";
    setLength(p.text.x, 30);
    // A non-zero y keeps the inserted text off the origin, where it would not be printed.
    setLength(p.text.y, -20);
    return p;
}

// Strokes are told apart by colour under distinctPens. firstOf and lastOf return k.size() when an
// element drew nothing, and the ASSERT rules that out before each order check.
TEST(DrawRib, ElementsComeInTheirOrderAndTheReferenceLineIsLast) {
    RibProject p = fullProject();
    ViewState v = plainView();
    const Settings s = distinctPens();
    const Drawn d = draw(p, v, s);
    const auto& k = d.surface.strokes;
    auto firstOf = [&](LineElement e) {
        for (std::size_t i = 0; i < k.size(); ++i)
            if (k[i].colour == colourOf(e)) return i;
        return k.size();
    };
    auto lastOf = [&](LineElement e) {
        // Counting down with i-- > 0 visits k.size() − 1 down to 0 without wrapping the unsigned
        // index.
        for (std::size_t i = k.size(); i-- > 0;)
            if (k[i].colour == colourOf(e)) return i;
        return k.size();
    };
    const LineElement order[] = {LineElement::LeadingEdge, LineElement::TrailingEdge, LineElement::Airfoil,
                                 LineElement::Sheeting,    LineElement::Spars,        LineElement::Holes,
                                 LineElement::StationLines};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
        ASSERT_LT(lastOf(order[i]), k.size());
        EXPECT_LT(lastOf(order[i]), firstOf(order[i + 1])) << "element " << i;
    }
    // The spar's centre line comes before its notches; the hole's marks after its outline.
    const std::size_t axisAfterSheeting = [&] {
        for (std::size_t i = lastOf(LineElement::Sheeting); i < k.size(); ++i)
            if (k[i].colour == colourOf(LineElement::Axes)) return i;
        return k.size();
    }();
    EXPECT_LT(axisAfterSheeting, firstOf(LineElement::Spars));
    EXPECT_EQ(k[lastOf(LineElement::Holes) + 1].colour, colourOf(LineElement::Axes));

    // In plainView's raw twips the reference line runs along y 0 from −1 to chordTwips + 1, one
    // twip past each end of the chord.
    const RecordedStroke& ref = k.back();
    EXPECT_EQ(ref.colour, colourOf(LineElement::Axes));
    EXPECT_DOUBLE_EQ(ref.x1, -1);
    EXPECT_DOUBLE_EQ(ref.x2, v.chordTwips + 1);
    EXPECT_DOUBLE_EQ(ref.y1, 0);
    EXPECT_DOUBLE_EQ(ref.y2, 0);

    // The inserted text follows the TE cut when no base is drawn.
    ASSERT_EQ(d.surface.texts.size(), 6u);  // the text, then the five station numbers
    EXPECT_EQ(d.surface.texts[0].text, "naca2412 Chord : 200");
    // callIndex is the position in the surface's single call log, so strokes and texts can be
    // ordered against each other.
    EXPECT_GT(d.surface.texts[0].callIndex, d.surface.strokes[lastOf(LineElement::TrailingEdge)].callIndex);
    EXPECT_LT(d.surface.texts[0].callIndex, d.surface.strokes[firstOf(LineElement::Airfoil)].callIndex);
}

TEST(DrawRib, EachElementDrawsWithItsOwnStyleAndWidthThenSolidAndOne) {
    RibProject p = fullProject();
    Settings s = distinctPens();
    // Style cycles i % 5 and width 1 + (i + 1) % 3, so neighbouring elements differ in both and a
    // stroke drawn with the wrong pen shows.
    for (std::size_t i = 0; i < kLineElementCount; ++i) {
        s.pens[i].style = static_cast<LineStyle>(i % 5);
        s.pens[i].width = static_cast<int>(1 + (i + 1) % 3);
    }
    const Drawn d = draw(p, s);
    for (const RecordedStroke& k : d.surface.strokes) {
        const LinePen& pen = s.pens[static_cast<std::size_t>(k.colour - 1)];
        EXPECT_EQ(k.style, storedNumber(pen.style)) << "colour " << k.colour;
        // Axis-coloured strokes are expected at width 1 whatever the axis pen says.
        const int width = k.colour == colourOf(LineElement::Axes) ? 1 : pen.width;
        EXPECT_EQ(k.width, width) << "colour " << k.colour;
    }
    // After drawing, the surface is back to solid style 0, width 1 and colour 0.
    EXPECT_EQ(d.surface.style(), 0);
    EXPECT_EQ(d.surface.width(), 1);
    EXPECT_EQ(d.surface.foreColor(), 0);
    // The drawing starts in Arial at zoom x text size, black, width 1.
    ASSERT_GE(d.surface.calls.size(), 3u);
    EXPECT_EQ(d.surface.calls[0].op, DrawOp::Font);
    EXPECT_EQ(d.surface.calls[0].text, "Arial");
    // 9 is zoom 1 times the default text size of 9; the zoom test sees 18 at zoom 2.
    EXPECT_DOUBLE_EQ(d.surface.calls[0].a, 9);
}

TEST(DrawRib, CircularNotchCentreLineTakesTheAxisColourWithTheNotchPen) {
    // Slab 0.06 puts the upper surface at 12 mm on the 200 mm chord, so the 5 mm deep circular
    // notch centres at 7 mm, radius 5.
    RibProject p = plainProject(slabAirfoil(0.06, 0.04));
    Settings s = distinctPens();
    s.pen(LineElement::Spars) = {4, LineStyle::Dot, 3};
    setLength(p.spars[0].position, 100);
    setLength(p.spars[0].width, 10);
    setLength(p.spars[0].depth, 5);
    p.spars[0].kind = SparKind::Circular;
    p.spars[0].upperMode = NotchMode::UnderOutline;
    const Drawn d = draw(p, s);
    // Colour 4 is the spar pen set above.
    const auto circles = strokesOf(d.surface, 4);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_TRUE(circles[0].circle);
    EXPECT_NEAR(mmX(circles[0].x1), 100, kTol);
    EXPECT_NEAR(mmY(circles[0].y1), 12 - 5, kTol);
    EXPECT_NEAR(circles[0].radius, 5 * kTwipsPerMm, 1e-3);
    // Spar centre line (axis pen, width 1), then the notch's centre line in the notch pen.
    const auto axis = strokesOf(d.surface, colourOf(LineElement::Axes));
    ASSERT_GE(axis.size(), 2u);
    EXPECT_EQ(axis[0].width, 1);
    // The notch's centre line spans the 10 mm width, from 95 to 105 at the circle's centre height.
    // It keeps the axis colour but takes the spar pen's Dot (stored as 2) and width 3.
    expectStroke(axis[1], 95, 7, 105, 7, "notch centre line");
    EXPECT_EQ(axis[1].style, 2);
    EXPECT_EQ(axis[1].width, 3);
    EXPECT_LT(axis[1].callIndex, circles[0].callIndex);
}

TEST(DrawRib, VNotchSquareIsALineThenThreeRelativeSteps) {
    RibProject p = plainProject(slabAirfoil());
    p.leKind = LeadingEdgeKind::VNotchSquare;
    setLength(p.leSquare.size, 10);
    setLength(p.leSquare.axisX, 20);
    setLength(p.leSquare.axisY, 1);
    const Settings s = distinctPens();
    const Drawn d = draw(p, s);
    const auto sq = strokesOf(d.surface, colourOf(LineElement::LeadingEdge));
    ASSERT_EQ(sq.size(), 4u);
    // The square notch of side 10 is turned 45°, so each corner lies h = 10/1.414 ≈ 7.07 mm from
    // the axis point (20, 1).
    const double h = 10 / 1.414;
    expectStroke(sq[0], 20, 1 + h, 20 + h, 1, "top to right");
    expectStroke(sq[1], 20 + h, 1, 20, 1 - h, "right to bottom");
    expectStroke(sq[2], 20, 1 - h, 20 - h, 1, "bottom to left");
    expectStroke(sq[3], 20 - h, 1, 20, 1 + h, "left to top");
    // One absolute line runs from the top corner to the right one, then three relative steps close
    // the square.
    EXPECT_EQ(d.surface.calls[sq[0].callIndex].op, DrawOp::Line);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(d.surface.calls[sq[static_cast<std::size_t>(i)].callIndex].op, DrawOp::LineRelative);
    EXPECT_FLOAT_EQ(d.geometry.rib.leCutStation, 400);
}

TEST(DrawRib, TrailingEdgeWithoutStock) {
    // No sheeting: the TE cut is the point (chord, 0) and there is no inner contour.
    RibProject p = plainProject(
        syntheticAirfoil([](int i) { return 0.0004 * i; }, [](int i) { return -0.0004 * i; }, 0.001, -0.0006));
    const Settings s = distinctPens();
    Drawn d = draw(p, s);
    auto te = strokesOf(d.surface, colourOf(LineElement::TrailingEdge));
    ASSERT_EQ(te.size(), 1u);
    // A zero-length stroke at (200, 0) marks the cut as a point.
    expectStroke(te[0], 200, 0, 200, 0, "TE cut");
    EXPECT_TRUE(strokesOf(d.surface, colourOf(LineElement::Sheeting)).empty());

    // With sheeting the overlapping stations are counted and a closing line ends the contour.
    setLength(p.sheeting, 1.5f);
    d = draw(p, s);
    EXPECT_EQ(d.geometry.rib.teClosureCount, 19);
    const auto sh = strokesOf(d.surface, colourOf(LineElement::Sheeting));
    // Two inner contours of 381 segments each, plus the one closing line.
    ASSERT_EQ(sh.size(), 2u * 381u + 1u);
    // t is the sheeting as a fraction of the chord, 0.0075. At 190.5 mm the closing line starts
    // from (0.0076 − t) × 200 = 0.02 mm.
    const double t = 1.5f / 200.0f;
    expectStroke(sh.back(), 190.5, (0.0076 - t) * 200, 200, 0.04, "closing line");

    // A second pass counts afresh.
    d = draw(p, s);
    // The count restarts with each drawing and is not added to the previous 19.
    EXPECT_EQ(d.geometry.rib.teClosureCount, 19);
}

// An empty entry (location 0) left between spars by the editor is skipped:
// it never hides the spars after it.
TEST(DrawRib, AnEmptySparEntryHidesNoOtherSpar) {
    RibProject p = plainProject(slabAirfoil());
    const Settings s = distinctPens();
    for (int i = 0; i < 3; ++i) {
        setLength(p.spars[static_cast<std::size_t>(i)].position, 40.0f * static_cast<float>(i + 1));
        setLength(p.spars[static_cast<std::size_t>(i)].width, 5);
        setLength(p.spars[static_cast<std::size_t>(i)].depth, 3);
        p.spars[static_cast<std::size_t>(i)].upperMode = NotchMode::UnderOutline;
    }
    p.sparLast = 2;
    // Three spars at 40, 80 and 120 mm, each with only an upper notch of four strokes: 12.
    EXPECT_EQ(strokesOf(draw(p, s).surface, colourOf(LineElement::Spars)).size(), 12u);

    setLength(p.spars[1].position, 0);
    Drawn d = draw(p, s);
    // Clearing the middle one leaves two notches, 8 strokes.
    EXPECT_EQ(strokesOf(d.surface, colourOf(LineElement::Spars)).size(), 8u);

    setLength(p.spars[0].position, 0);
    d = draw(p, s);
    // With the first also cleared, the third is still drawn. sparCount still counts all three
    // entries up to sparLast.
    EXPECT_EQ(strokesOf(d.surface, colourOf(LineElement::Spars)).size(), 4u);
    EXPECT_EQ(d.geometry.sparCount, 3);
}

TEST(DrawRib, NotchPolygonIsALineThenRelativeStepsBackToTheStart) {
    RibProject p = plainProject(
        syntheticAirfoil([](int i) { return 0.02 + 0.0001 * i; }, [](int i) { return -0.03 - 0.00005 * i; }));
    setLength(p.sheeting, 2);
    Spar& s = p.spars[0];
    setLength(s.position, 100);
    setLength(s.width, 10);
    setLength(s.depth, 5);
    s.kind = SparKind::FollowingSurface;
    s.upperMode = NotchMode::UnderOutline;
    s.lowerMode = NotchMode::UnderSheeting;
    const Settings pens = distinctPens();
    const Drawn d = draw(p, pens);
    const auto n = strokesOf(d.surface, colourOf(LineElement::Spars));
    ASSERT_EQ(n.size(), 8u);
    // The upper notch follows the surface, 8.2 to 7.8 mm across the 10 mm width. Its 5 mm sides
    // lean by 0.2 mm so they stand square to that 0.4 mm slope: P2 (105, 7.8) goes to P3 (104.8,
    // 2.8).
    expectStroke(n[0], 95, 8.2, 105, 7.8, "upper P1-P2");
    expectStroke(n[1], 105, 7.8, 104.8, 2.8, "upper P2-P3");
    expectStroke(n[2], 104.8, 2.8, 94.8, 3.2, "upper P3-P4");
    expectStroke(n[3], 94.8, 3.2, 95, 8.2, "upper P4-P1");
    // The lower surface is at −8 mm here, as the centre line shows. The notch under the sheeting
    // starts 2 mm, the sheeting, above it and reaches 5 mm towards the chord line.
    expectStroke(n[4], 95, -6.1, 105, -5.9, "lower P1-P2");
    expectStroke(n[6], 104.9, -0.9, 94.9, -1.1, "lower P3-P4");
    const auto axis = strokesOf(d.surface, colourOf(LineElement::Axes));
    // The spar centre line runs from surface to surface, 8 to −8 mm at x 100, before any notch
    // stroke.
    expectStroke(axis[0], 100, 8, 100, -8, "spar centre line");
    EXPECT_LT(axis[0].callIndex, n[0].callIndex);
}

TEST(DrawRib, HolesWithTheirMarksOnScreen) {
    RibProject p = plainProject(slabAirfoil(0.1, 0.05));
    const Settings s = distinctPens();
    Hole& c = p.holes[0];
    setLength(c.position, 100);
    setLength(c.size1, 20);
    c.centred = 1;
    Hole& r = p.holes[1];
    setLength(r.position, 150);
    r.shape = HoleShape::Rectangle;
    setLength(r.size1, 30);
    setLength(r.size2, 10);
    setLength(r.offsetY, 4);
    p.holeLast = 1;
    // Slab 0.1/0.05 gives 20 mm above and 10 mm below the chord line. The centred circle of 20 mm
    // diameter sits midway, at 5 mm, with radius 10.
    const Drawn d = draw(p, s);
    const auto outline = strokesOf(d.surface, colourOf(LineElement::Holes));
    // One circle plus five rectangle strokes. The 30 × 10 mm rectangle is centred at (150, 4) and
    // starts midway up its front side at x 135, so that side takes two strokes.
    ASSERT_EQ(outline.size(), 1u + 5u);
    EXPECT_TRUE(outline[0].circle);
    EXPECT_NEAR(mmY(outline[0].y1), 5, kTol);
    EXPECT_NEAR(outline[0].radius / kTwipsPerMm, 10, kTol);
    expectStroke(outline[1], 135, 4, 135, 9, "rectangle first edge");
    expectStroke(outline[5], 135, -1, 135, 4, "rectangle back to the start");
    const auto axis = strokesOf(d.surface, colourOf(LineElement::Axes));
    ASSERT_EQ(axis.size(), 2u + 2u + 1u);  // two marks per hole, then the reference line
    expectStroke(axis[0], 90, 5, 110, 5, "circle horizontal mark");
    expectStroke(axis[1], 100, 15, 100, -5, "circle vertical mark, 20 mm");
    // The rectangle's vertical mark runs 10/1.5 ≈ 6.67 mm each side of its centre at y 4.
    expectStroke(axis[3], 150, 4 + 10 / 1.5, 150, 4 - 10 / 1.5, "rectangle vertical mark");
    EXPECT_EQ(d.geometry.holeCount, 2);
}

TEST(DrawRib, FoamTemplateThenTheRibFromTheFrontMargin) {
    RibProject p = plainProject(slabAirfoil(0.06, 0.04));
    ViewState v = plainView();
    p.baseMode = BaseMode::Foam;
    setLength(p.foam.frontMargin, 20);
    setLength(p.foam.rearMargin, 10);
    setLength(p.foam.totalHeight, 40);
    setLength(p.foam.chordHeight, 15);
    p.text.content = "T";
    setLength(p.text.x, 10);
    setLength(p.text.y, 5);
    const Settings s = distinctPens();
    Drawn d = draw(p, v, s);
    const auto f = strokesOf(d.surface, colourOf(LineElement::FoamTemplate));
    // With margins 20 and 10 the block is 20 + 200 + 10 = 230 mm long. From T at the origin it
    // reaches 40 − 15 = 25 mm above the chord line and the 15 mm chord height below. E, at 220, is
    // the rib's trailing edge.
    ASSERT_EQ(f.size(), 8u);
    expectStroke(f[0], 0, 0, 20, 0, "T-LE");
    expectStroke(f[1], 0, 0, 0, -15, "T-B0");
    expectStroke(f[2], 0, 0, 0, 25, "T-A0");
    expectStroke(f[3], 0, 25, 230, 25, "A0-A1");
    expectStroke(f[4], 230, 25, 230, -12, "A1-R");
    expectStroke(f[5], 0, -15, 230, -15, "B0-B1");
    expectStroke(f[6], 230, -15, 230, -12, "B1-R");
    expectStroke(f[7], 230, -12, 220, 0, "R-E");
    // The text sits inside the template sequence, x from the rib's LE.
    ASSERT_EQ(d.surface.texts.size(), 1u);
    EXPECT_GT(d.surface.texts[0].callIndex, f[4].callIndex);
    EXPECT_LT(d.surface.texts[0].callIndex, f[5].callIndex);
    // x 30 is the 20 mm front margin plus the text's 10 mm.
    EXPECT_NEAR(mmX(d.surface.texts[0].x), 30, kTol);
    // The entered y of 5 comes out at 8 mm, the same 3 mm rise as −4 to −1 in the inserted-text
    // test.
    EXPECT_NEAR(mmY(d.surface.texts[0].y), 8, kTol);
    // The rib starts at the front margin; the origin stays shifted.
    EXPECT_NEAR(mmX(d.surface.strokes.back().x1 + 1), 20, kTol);
    // Drawing leaves the view's originX moved by the margin, so each redraw below resets it to 0
    // first.
    EXPECT_NEAR(mmX(v.originX), 20, kTol);

    // A negative washout moves the block right so that B0 is not left of the origin.
    v.originX = 0;
    p.washout = -5;
    d = draw(p, v, s);
    const auto g = strokesOf(d.surface, colourOf(LineElement::FoamTemplate));
    EXPECT_NEAR(mmX(g[1].x2), 0, kTol);
    // A positive one leaves it where it is.
    v.originX = 0;
    p.washout = 5;
    d = draw(p, v, s);
    EXPECT_NEAR(mmX(strokesOf(d.surface, colourOf(LineElement::FoamTemplate))[0].x1), 0, kTol);
}

TEST(DrawRib, HeelBaseInTheAxisColourLegsInTheTemplateColour) {
    RibProject p = plainProject(slabAirfoil(0.06, 0.04));
    setLength(p.sheeting, 1.5f);
    p.baseMode = BaseMode::Heel;
    p.heel.height.set("12", 12);
    p.heel.length2.set("20", 20);
    p.heel.totalLength = 80;
    Settings s = distinctPens();
    s.pen(LineElement::FoamTemplate).style = LineStyle::Dot;
    s.pen(LineElement::FoamTemplate).width = 3;
    const Drawn d = draw(p, s);
    // The legs sit at 200 − 20 = 180 and 200 − 80 = 120 mm. They run from the −12 mm base up to
    // the lower inner line, 1.5 − 8 = −6.5 mm: the 0.04 × 200 lower surface plus the sheeting.
    const auto legs = strokesOf(d.surface, colourOf(LineElement::FoamTemplate));
    ASSERT_EQ(legs.size(), 2u);
    const double lower = (1.5f / 200.0f - 0.04) * 200;
    expectStroke(legs[0], 180, -12, 180, lower, "rear leg");
    expectStroke(legs[1], 120, -12, 120, lower, "front leg");
    const auto base = strokesOf(d.surface, colourOf(LineElement::Axes)).front();
    // The base line spans the chord at −12 mm in the axis colour, but with the template pen's Dot
    // (2) and width 3.
    expectStroke(base, 0, -12, 200, -12, "base line");
    EXPECT_EQ(base.style, 2);
    EXPECT_EQ(base.width, 3);
    // Both legs come before any leading-edge stroke.
    EXPECT_LT(legs[1].callIndex, strokesOf(d.surface, colourOf(LineElement::LeadingEdge)).front().callIndex);
}

TEST(DrawRib, BoardAndJigTabsWithTheBasePenStepsAndCapstripSize) {
    RibProject p = plainProject(slabAirfoil(0.06, 0.04));
    setLength(p.sheeting, 1.5f);
    // Depths 12 and 20 slope the board from −12 mm at the leading edge to −20 mm at the trailing
    // edge.
    p.structure.board = {BoardMode::Depths, {"12", 12}, {"20", 20}, 0};
    p.structure.tabCount = 1;
    p.structure.tabs[0] = {{"50", 50}, {"10", 10}, {"0", 0}, 0};
    p.structure.upperSheetingTo = {"60", 60};
    p.structure.upperSheetingFrom = {"75%", 75};
    p.structure.capstripWidth = {"6", 6};
    p.structure.capstripThickness = {"0.5", 0.5f};
    // This turns the "75%" sheeting start into 150 mm before drawing.
    updateFeatureLocations(p);
    const Drawn d = draw(p, distinctPens(), {}, MapTexts{{"Structure", "16", "Capstrip"}});
    const auto tab = strokesOf(d.surface, colourOf(LineElement::FoamTemplate));
    ASSERT_EQ(tab.size(), 3u);
    // The 10 mm tab at 50 mm has sides at 45 and 55. They drop from the lower inner line, −6.5, to
    // the board at −12 − 8 × 45/200 = −13.8 and −12 − 8 × 55/200 = −14.2.
    expectStroke(tab[0], 45, -6.5, 45, -13.8, "front side");
    expectStroke(tab[1], 45, -13.8, 55, -14.2, "bottom on the board");
    expectStroke(tab[2], 55, -14.2, 55, -6.5, "rear side");
    const auto axes = strokesOf(d.surface, colourOf(LineElement::Axes));
    ASSERT_GE(axes.size(), 2u);
    expectStroke(axes.front(), 0, -12, 200, -20, "the board line");
    // The upper inner line steps from the sheeting to the capstrip at 60 mm and
    // back where the second run starts at 150 mm; the line between follows the capstrip.
    const auto sheeting = strokesOf(d.surface, colourOf(LineElement::Sheeting));
    const auto drawn = [&](double x1, double y1, double x2, double y2) {
        return std::any_of(sheeting.begin(), sheeting.end(), [&](const RecordedStroke& s) {
            return std::fabs(mmX(s.x1) - x1) < kTol && std::fabs(mmX(s.x2) - x2) < kTol &&
                   std::fabs(mmY(s.y1) - y1) < kTol && std::fabs(mmY(s.y2) - y2) < kTol;
        });
    };
    // The sheeting inner line lies at 12 − 1.5 = 10.5 mm and the capstrip at 12 − 0.5 = 11.5 mm.
    // The last two segments checked run towards the leading edge, with x falling.
    EXPECT_TRUE(drawn(60, 10.5, 60, 11.5));
    EXPECT_TRUE(drawn(150, 11.5, 150, 10.5));
    EXPECT_TRUE(drawn(100, 11.5, 99.5, 11.5));
    EXPECT_TRUE(drawn(170, 10.5, 169.5, 10.5));
    ASSERT_EQ(d.surface.texts.size(), 1u);
    // The caption from the "Structure" entry, then width x thickness and the unit suffix.
    EXPECT_EQ(d.surface.texts[0].text, "Capstrip 6 x 0.5 mm");
}

TEST(DrawRib, StationLinesAndTheirNumbers) {
    RibProject p = plainProject(slabAirfoil(0.06, 0.04));
    ViewState v = plainView();
    p.stationLineCount = 3;
    const Settings s = distinctPens();
    Drawn d = draw(p, v, s);
    const auto lines = strokesOf(d.surface, colourOf(LineElement::StationLines));
    // A count of three gives five lines, 50 mm apart from 0 to 200.
    ASSERT_EQ(lines.size(), 5u);
    ASSERT_EQ(d.surface.texts.size(), 5u);
    for (std::size_t j = 0; j < 5; ++j) {
        // The last line lies at station 0, where both tables hold 0.
        const double top = j == 4 ? 0 : 12, bottom = j == 4 ? -3 : -11;
        const double x = 50.0 * static_cast<double>(j);
        expectStroke(lines[j], x, top, x, bottom, "station line");
        // Each number starts with a space.
        EXPECT_EQ(d.surface.texts[j].text, " " + std::to_string(j));
        EXPECT_NEAR(mmX(d.surface.texts[j].x), x, kTol);
        EXPECT_NEAR(mmY(d.surface.texts[j].y), bottom, kTol);
        EXPECT_EQ(d.surface.texts[j].colour, colourOf(LineElement::StationLines));
        // 7.2 at zoom 1; the zoom test finds 14.4 at zoom 2.
        EXPECT_DOUBLE_EQ(d.surface.texts[j].size, 7.2);
    }

    // In a template with a chord height the lines reach the block's base and
    // the numbers stand 20 twips right of them, 3.5 mm above the base.
    p.baseMode = BaseMode::Foam;
    setLength(p.foam.chordHeight, 15);
    setLength(p.foam.totalHeight, 40);
    v.originX = 0;
    d = draw(p, v, s);
    const auto tl = strokesOf(d.surface, colourOf(LineElement::StationLines));
    expectStroke(tl[1], 50, 12, 50, -15, "to the base");
    // The 20 twips are added to the raw x, so it is compared in twips.
    EXPECT_NEAR(d.surface.texts[1].x, 50 * kTwipsPerMm + 20, 1e-2);
    EXPECT_NEAR(mmY(d.surface.texts[1].y), -15 + 3.5, kTol);
    // Inverted: 1 mm on the chord-line side of the base.
    v.originX = 0;
    p.invertAirfoil = true;
    d = draw(p, v, s);
    EXPECT_NEAR(d.surface.texts[1].y / kTwipsPerMm, -15 + 1, kTol);
}

TEST(DrawRib, InsertedTextIsNotPrintedAtTheOrigin) {
    RibProject p = plainProject(slabAirfoil());
    p.text.content = "naca2412 Chord : 200";
    // Text at the origin, x and y both 0, is skipped.
    EXPECT_TRUE(draw(p).surface.texts.empty());
    setLength(p.text.y, -4);
    const Drawn d = draw(p);
    ASSERT_EQ(d.surface.texts.size(), 1u);
    // y −4 comes out at −1 mm.
    EXPECT_NEAR(mmY(d.surface.texts[0].y), -1, kTol);
}

// Captions the thickness labels are built from, by section and key.
MapTexts labelTexts() {
    return MapTexts{{"MainTolbar", "15", "Leading edge"},
                    {"MainTolbar", "21", "Trailing edge"},
                    {"FrmMainMessage", "15", "Chord thickness"},
                    {"FrmMainMessage", "16", "at"},
                    {"FrmMainMessage", "17", "from the leading edge"}};
}

TEST(DrawRib, ThicknessLabels) {
    RibProject p = plainProject(slabAirfoil(0.06, 0.04));
    ViewState v = plainView();
    setLength(p.leStock, 5);
    setLength(p.teStock, 10);
    v.originX = 100;
    v.originY = 2000;
    // Slab 0.06 + 0.04 gives 20 mm thickness at every station; 120 of 200 mm is the 60 % in the
    // label.
    p.airfoil.maxThicknessStation = 160;  // 120 mm from the LE
    const DrawOptions all{true, true, true};
    const Drawn d = draw(p, v, Settings{}, all, labelTexts());
    ASSERT_EQ(d.surface.texts.size(), 3u);
    // chord thickness first (step 6), then LE (7), then TE (8)
    EXPECT_EQ(d.surface.texts[0].text,
              "Chord thickness : " + formatNumber(20, "# ###.00") + " mm at " + formatNumber(120, "# ###.00") +
                  " mm (60 %) from the leading edge");
    EXPECT_EQ(d.surface.texts[1].text, "Leading edge = " + formatNumber(20, "# ###.00"));
    EXPECT_EQ(d.surface.texts[2].text, "Trailing edge = " + formatNumber(20, "# ###.00"));
    // top is the airfoil's top in raw twips, at 56.7 twips per mm. The chord label is 453.6 twips
    // (8 mm) above it and the LE label 283.5 (5 mm) above, at the origin's x. The TE label's x is
    // 850.5 (15 mm) before the trailing edge.
    const double top = 2000 - v.chordTwips * 0.06;
    EXPECT_NEAR(d.surface.texts[0].y, top - 453.6, 1e-2);
    EXPECT_NEAR(d.surface.texts[1].x, 100, 1e-2);
    EXPECT_NEAR(d.surface.texts[1].y, top - 283.5, 1e-2);
    EXPECT_NEAR(d.surface.texts[2].x, 100 + v.chordTwips - 850.5, 1e-2);

    // Each label only with its menu check and its stock.
    EXPECT_TRUE(draw(p, v, Settings{}, DrawOptions{}, labelTexts()).surface.texts.empty());
    setLength(p.leStock, 0);
    setLength(p.teStock, 0);
    // With both stocks at 0 and the third option off, nothing is printed, so the LE and TE labels
    // need their stocks.
    EXPECT_EQ(draw(p, v, Settings{}, DrawOptions{true, true, false}, labelTexts()).surface.texts.size(), 0u);
}

TEST(DrawRib, ZoomTwoDoublesLengthsButNotLabelOffsets) {
    RibProject p = fullProject();
    ViewState v = plainView();
    v.originX = 283.5f;
    v.originY = 1500;
    const DrawOptions all{true, true, true};
    const Drawn one = draw(p, v, Settings{}, all, labelTexts());
    v.originX = 283.5f;
    v.zoom = 2;
    // chordTwips is set to match zoom 2; the drawing takes it from the view.
    v.chordTwips = 200 * kTwipsPerMm * 2;
    const Drawn two = draw(p, v, Settings{}, all, labelTexts());
    ASSERT_EQ(one.surface.strokes.size(), two.surface.strokes.size());
    for (std::size_t i = 0; i < one.surface.strokes.size(); ++i) {
        const auto& a = one.surface.strokes[i];
        const auto& b = two.surface.strokes[i];
        if (&a == &one.surface.strokes.back()) break;  // the reference line's 1-unit overhang is not scaled
        // Every other stroke scales by 2 about the origin (283.5, 1500).
        EXPECT_NEAR(b.x1 - 283.5, 2 * (a.x1 - 283.5), 0.05) << i;
        EXPECT_NEAR(b.y2 - 1500, 2 * (a.y2 - 1500), 0.05) << i;
        EXPECT_NEAR(b.radius, 2 * a.radius, 0.05) << i;
    }
    // Labels: LE at originY - chordTwips * yMax - 283.5 whatever the zoom.
    const double yMax = p.airfoil.yMax;
    EXPECT_NEAR(one.surface.texts[1].y, 1500 - 200 * kTwipsPerMm * yMax - 283.5, 0.05);
    EXPECT_NEAR(two.surface.texts[1].y, 1500 - 400 * kTwipsPerMm * yMax - 283.5, 0.05);
    EXPECT_NEAR(two.surface.texts[2].x, 283.5 + 400 * kTwipsPerMm - 850.5, 0.05);
    EXPECT_NEAR(two.surface.texts[0].y, 1500 - 400 * kTwipsPerMm * yMax - 453.6, 0.05);
    // The fonts follow the zoom.
    EXPECT_DOUBLE_EQ(two.surface.calls[0].a, 18);
    EXPECT_DOUBLE_EQ(two.surface.texts.back().size, 14.4);
}

TEST(DrawRib, InvertedViewMirrorsTheRibButNotTheTexts) {
    RibProject p = fullProject();
    ViewState v = plainView();
    p.stationLineCount = 0;  // station numbers sit at the lines' lower ends, which move
    p.baseMode = BaseMode::Foam;
    setLength(p.foam.frontMargin, 15);
    setLength(p.foam.rearMargin, 5);
    setLength(p.foam.totalHeight, 40);
    setLength(p.foam.chordHeight, 20);
    p.washout = 2;
    v.originY = 3000;
    const DrawOptions all{true, true, true};
    const Drawn normal = draw(p, v, Settings{}, all, labelTexts());
    // The foam drawing moved originX; it is reset so both drawings start from the same place.
    v.originX = 0;
    p.invertAirfoil = true;
    const Drawn inverted = draw(p, v, Settings{}, all, labelTexts());
    ASSERT_EQ(normal.surface.strokes.size(), inverted.surface.strokes.size());
    for (std::size_t i = 0; i < normal.surface.strokes.size(); ++i) {
        const auto& a = normal.surface.strokes[i];
        const auto& b = inverted.surface.strokes[i];
        EXPECT_NEAR(b.x1, a.x1, 1e-3) << i;
        EXPECT_NEAR(b.x2, a.x2, 1e-3) << i;
        // Mirrored about the chord line at originY 3000, with x unchanged.
        EXPECT_NEAR(b.y1 - 3000, -(a.y1 - 3000), 1e-2) << i;
        EXPECT_NEAR(b.y2 - 3000, -(a.y2 - 3000), 1e-2) << i;
    }
    // Four texts: the inserted text and three labels.
    ASSERT_EQ(normal.surface.texts.size(), 4u);
    ASSERT_EQ(inverted.surface.texts.size(), 4u);
    // The inserted text (first, inside the template) keeps its place.
    EXPECT_EQ(inverted.surface.texts[0].text, p.text.content);
    EXPECT_DOUBLE_EQ(inverted.surface.texts[0].x, normal.surface.texts[0].x);
    EXPECT_DOUBLE_EQ(inverted.surface.texts[0].y, normal.surface.texts[0].y);
    // The labels keep their offsets above the airfoil's top, now on the other side.
    const double h = v.chordTwips * p.airfoil.yMax;
    // h is the airfoil's top in twips. The normal label sits at 3000 − h − 283.5 and the inverted
    // one at 3000 + h − 283.5: still 5 mm up from the airfoil's outer edge, now on the far side of
    // the chord line.
    EXPECT_NEAR(inverted.surface.texts[2].y, 3000 + h - 283.5, 1e-2);
    EXPECT_NEAR(normal.surface.texts[2].y, 3000 - h - 283.5, 1e-2);
}

TEST(DrawRib, ScreenViewPutsTheChordLineUnderTheAirfoilTop) {
    RibProject p = plainProject(slabAirfoil(0.06, 0.04));
    ViewState v = plainView();
    v.zoom = 2;
    v.scroll = -10;
    setScreenView(p, v);
    // 200 mm × 56.7 twips × zoom 2.
    EXPECT_FLOAT_EQ(v.chordTwips, 200 * 56.7f * 2);
    // 283.5 twips is 5 mm. The scroll of −10 moves the origin 10 × 200 × 2 / 2 = 2000 twips left,
    // to −1716.5.
    EXPECT_FLOAT_EQ(v.originX, 283.5f - 10 * 200 * 2 / 2.0f);
    // 850.5 twips (15 mm) plus the airfoil's top, 0.06 × 200 mm × zoom 2 × 56.7 ≈ 1360.8 twips.
    EXPECT_NEAR(v.originY, 850.5 + 2 * 200 * 0.06 * 56.7, 1e-2);
    p.baseMode = BaseMode::Foam;
    setLength(p.foam.totalHeight, 40);
    setScreenView(p, v);
    // A foam base adds half the 40 mm block at zoom 2: 40 × 56.7 = 2268 twips.
    EXPECT_NEAR(v.originY, 850.5 + 2 * 200 * 0.06 * 56.7 + 40 * 56.7 * 2 / 2, 1e-2);
}

TEST(DrawRibErrors, AStationOutsideTheGridStopsTheDrawingWhereItIs) {
    RibProject p = fullProject();
    setLength(p.spars[1].position, 3);  // front edge at -2 mm: station 404
    setLength(p.spars[1].width, 10);
    p.sparLast = 1;
    const Settings s = distinctPens();
    RecordingSurface surface;
    RibGeometry geometry;
    ViewState view = plainView();
    try {
        // drawRib lets the error out, and the surface keeps every call made before it.
        drawRib(p, view, s, MapTexts{}, surface, geometry);
        FAIL() << "no error";
    } catch (const MorvaineError& e) {
        EXPECT_EQ(e.number(), errnum::kSubscriptOutOfRange);
    }
    // What came before stays drawn; nothing after the fault is drawn.
    EXPECT_FALSE(strokesOf(surface, colourOf(LineElement::Sheeting)).empty());
    EXPECT_EQ(strokesOf(surface, colourOf(LineElement::Spars)).size(), 8u);  // the first spar's two notches
    EXPECT_TRUE(strokesOf(surface, colourOf(LineElement::Holes)).empty());
    EXPECT_TRUE(strokesOf(surface, colourOf(LineElement::StationLines)).empty());
}

TEST(DrawRibErrors, ReportedOnceWithThePlaceTagAndTheProjectKept) {
    struct Case {
        const char* name;
        std::function<void(RibProject&)> spoil;
        int number;
    };
    const Case cases[] = {
        {"spar beyond the LE",
         [](RibProject& p) {
             setLength(p.spars[1].position, 3);
             setLength(p.spars[1].width, 10);
             p.sparLast = 1;
         },
         errnum::kSubscriptOutOfRange},
        {"heel longer than the chord",
         [](RibProject& p) {
             p.baseMode = BaseMode::Heel;
             p.heel.length2.set("250", 250);
             p.heel.totalLength = 250;
         },
         errnum::kSubscriptOutOfRange},
        {"chord 0", [](RibProject& p) { p.chord = {"0", 0}; }, errnum::kOverflow},
    };
    // The words the error message is built from; the title reads "Error Main/PrintSubroutine".
    const MapTexts texts{{"Erreur", "1", "Error"}, {"Erreur", "2", "in"}};
    for (const Case& c : cases) {
        RibProject p = fullProject();
        c.spoil(p);
        // The copy is taken after spoiling, so the comparisons show what the drawing itself left
        // unchanged.
        const RibProject before = p;
        test::FakePlatform platform;
        RecordingSurface surface;
        RibGeometry geometry;
        ViewState view = plainView();
        // drawRibReported catches the error, shows a single message and returns false.
        EXPECT_FALSE(drawRibReported(p, view, Settings{}, texts, platform, surface, geometry)) << c.name;
        ASSERT_EQ(platform.messages.size(), 1u) << c.name;
        EXPECT_EQ(platform.messages[0].title, "Error Main/PrintSubroutine") << c.name;
        // The message text carries the error number as "# n ".
        EXPECT_NE(platform.messages[0].text.find("# " + std::to_string(c.number) + " "), std::string::npos)
            << c.name << ": " << platform.messages[0].text;
        // The project is kept: the features, the airfoil and the flags as they were.
        EXPECT_TRUE(p.airfoilLoaded) << c.name;
        EXPECT_EQ(p.sparLast, before.sparLast) << c.name;
        EXPECT_TRUE(p.spars == before.spars) << c.name;
        EXPECT_TRUE(p.holes == before.holes) << c.name;
        EXPECT_EQ(p.chord, before.chord) << c.name;
        EXPECT_EQ(p.baseMode, before.baseMode) << c.name;
        EXPECT_EQ(p.airfoil.dense.size(), before.airfoil.dense.size()) << c.name;
        EXPECT_EQ(p.text.content, before.text.content) << c.name;
    }
    // A good drawing reports nothing.
    RibProject good = fullProject();
    test::FakePlatform platform;
    RecordingSurface surface;
    RibGeometry geometry;
    ViewState view = plainView();
    EXPECT_TRUE(drawRibReported(good, view, Settings{}, texts, platform, surface, geometry));
    EXPECT_TRUE(platform.messages.empty());
}

TEST(PageMarks, FourCrossesOnEverySheetOfAMultiSheetPrintout) {
    RibProject p = plainProject(slabAirfoil(0.06, 0.04));
    ViewState v = plainView();
    v.originY = 3000;
    Settings s = distinctPens();
    s.pen(LineElement::Axes).style = LineStyle::DashDot;
    RecordingSurface one;
    drawPageMarks(p, v, s, one, 1, 20, 250);
    // A single sheet gets no marks.
    EXPECT_TRUE(one.strokes.empty());

    RecordingSurface three;
    drawPageMarks(p, v, s, three, 3, 20, 250);
    // Three sheets: two columns, at 260 and 10 mm, each with two crosses of two strokes.
    ASSERT_EQ(three.strokes.size(), 8u);
    // K is 12 mm from the origin line and each arm is 5 mm.
    const double f = kTwipsPerMm, K = 12 * f, arm = 5 * f;
    const double columns[] = {260 * f, 10 * f};
    for (int c = 0; c < 2; ++c) {
        const double x = columns[c];
        // Each column's four strokes: cross A's vertical and horizontal arms, then cross B's.
        const auto* k = &three.strokes[static_cast<std::size_t>(4 * c)];
        EXPECT_NEAR(k[0].x1, x, 1e-6);
        EXPECT_NEAR(k[0].y1, 3000 - K - arm, 1e-6);  // cross A, vertical arm first
        EXPECT_NEAR(k[0].y2, 3000 - K + arm, 1e-6);
        EXPECT_NEAR(k[1].y1, 3000 - K, 1e-6);
        EXPECT_NEAR(k[1].x1, x - arm, 1e-6);
        // Cross B's vertical arm starts at K and runs 2 × arm, so its centre, where its horizontal
        // arm lies, is K + arm = 17 mm from the origin line.
        EXPECT_NEAR(k[2].y1, 3000 + K, 1e-6);  // cross B
        EXPECT_NEAR(k[2].y2, 3000 + K + 2 * arm, 1e-6);
        EXPECT_NEAR(k[3].y1, 3000 + K + arm, 1e-6);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(k[i].colour, colourOf(LineElement::Axes));
            // The axis pen's DashDot is stored as 3.
            EXPECT_EQ(k[i].style, 3);
        }
    }
    // The surface is left solid, and the view's originY is unchanged.
    EXPECT_EQ(three.style(), 0);
    EXPECT_FLOAT_EQ(v.originY, 3000);
}

}  // namespace
}  // namespace morvaine
