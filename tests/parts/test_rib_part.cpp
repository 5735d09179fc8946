// The rib as a cut part: closed simple contours, the sheeting taken off
// normal to the surface, the kerf, the marks, and the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "PartFixture.h"
#include "parts/RibPart.h"
#include "rib/StructureLayout.h"

namespace morvaine {
namespace {

using test::partProject;
using test::setHole;
using test::setLength;
using test::setSpar;

// These are the parameters of the EveryAirfoil suite; each test name is the part before the first
// dot.
const char* const kAirfoils[] = {"naca2412.dat", "SD7003.dat", "RG15.dat", "clarky.dat"};

// Gives the z component of (a − o) × (b − o). It is positive when b lies left of the line from o
// to a and zero when the three points are collinear. For example, o = (0,0), a = (1,0), b = (0,1)
// gives 1.
double cross(RibPoint o, RibPoint a, RibPoint b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Proper or touching intersection of two segments that share no end.
bool segmentsMeet(RibPoint a, RibPoint b, RibPoint c, RibPoint d) {
    // d1 and d2 give the sides of a and b relative to line cd, and d3 and d4 give the sides of c
    // and d relative to ab. Each pair must straddle or touch the other line. The bounding-box
    // overlap then rejects collinear segments that lie on one line but apart.
    const double d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
    return ((d1 > 0) != (d2 > 0) || d1 == 0 || d2 == 0) && ((d3 > 0) != (d4 > 0) || d3 == 0 || d4 == 0) &&
           std::min(a.x, b.x) <= std::max(c.x, d.x) && std::min(c.x, d.x) <= std::max(a.x, b.x) &&
           std::min(a.y, b.y) <= std::max(c.y, d.y) && std::min(c.y, d.y) <= std::max(a.y, b.y);
}

// Closed, at least a triangle, no zero-length or repeated segment, no two
// segments crossing or touching but neighbours at their shared corner.
void expectCleanContour(const PartContour& c, const std::string& what) {
    const auto& pts = c.points;
    ASSERT_GE(pts.size(), 3u) << what;
    // A contour stores each corner once, and the closing segment comes from the modulo below.
    EXPECT_FALSE(pts.front() == pts.back()) << what << ": the closing point is repeated";
    const std::size_t n = pts.size();
    // Each segment's ends are sorted, so a→b and b→a make the same key and a segment traced twice
    // in either direction is caught.
    std::set<std::pair<std::pair<double, double>, std::pair<double, double>>> seen;
    for (std::size_t i = 0; i < n; ++i) {
        const RibPoint a = pts[i], b = pts[(i + 1) % n];
        EXPECT_GT(std::hypot(b.x - a.x, b.y - a.y), 1e-6) << what << ": zero-length segment at " << i;
        std::pair<double, double> p1{a.x, a.y}, p2{b.x, b.y};
        if (p2 < p1) std::swap(p1, p2);
        const auto key = std::make_pair(p1, p2);
        EXPECT_TRUE(seen.insert(key).second) << what << ": segment " << i << " twice";
    }
    // No new outer row starts after three meeting pairs, which keeps a badly broken contour from
    // flooding the output.
    int crossings = 0;
    // j starts at i + 2, which skips segment i + 1, the neighbour that shares a corner with
    // segment i.
    for (std::size_t i = 0; i < n && crossings < 3; ++i)
        for (std::size_t j = i + 2; j < n; ++j) {
            // Segments 0 and n − 1 are neighbours through the closing corner.
            if (i == 0 && j == n - 1) continue;
            if (segmentsMeet(pts[i], pts[(i + 1) % n], pts[j], pts[(j + 1) % n])) {
                ADD_FAILURE() << what << ": segments " << i << " and " << j << " meet";
                ++crossings;
            }
        }
}

// Returns the shortest distance from p to any segment of the line, with the last-to-first segment
// added when closed. t is p's projection onto the segment, clamped to [0, 1] so the nearest point
// falls back to an end. For example, a = (0,0), b = (10,0), p = (12,3) gives t = 1.2, clamped to
// 1, and a distance of about 3.61. A zero-length segment measures to a.
double distanceToPolyline(RibPoint p, const std::vector<RibPoint>& line, bool closed) {
    double best = 1e300;
    const std::size_t n = line.size(), m = closed ? n : n - 1;
    for (std::size_t i = 0; i < m; ++i) {
        const RibPoint a = line[i], b = line[(i + 1) % n];
        const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
        const double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0;
        best = std::min(best, std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy));
    }
    return best;
}

// Even-odd ray cast: each edge that straddles p.y and crosses the ray running from p toward +x
// flips the result. The strict comparisons mean a horizontal edge never counts, so the division
// never meets b.y == a.y. Points exactly on an edge may fall either way.
bool pointInside(RibPoint p, const std::vector<RibPoint>& poly) {
    bool in = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const RibPoint a = poly[i], b = poly[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

class EveryAirfoil : public ::testing::TestWithParam<const char*> {};

TEST_P(EveryAirfoil, ContoursAreClosedSimpleAndNested) {
    const RibProject p = partProject(GetParam());
    // Uses default options, part number 3 and name "W3".
    const PartResult r = buildRibPart(p, {}, 3, "W3");
    ASSERT_TRUE(r.ok()) << (r.refusal ? r.refusal->key : "");
    const RibPart& part = *r.part;
    expectCleanContour(part.outline, "outline");
    ASSERT_EQ(part.inner.size(), 2u);  // the two holes; the notches open on the outline
    for (const PartContour& c : part.inner) {
        expectCleanContour(c, "inner");
        for (const RibPoint& q : c.points) ASSERT_TRUE(pointInside(q, part.outline.points));
    }
    // Exactly one of the two holes comes out as a circle contour.
    const int circles = static_cast<int>(std::count_if(part.inner.begin(), part.inner.end(),
                                                       [](const PartContour& c) { return c.circle.has_value(); }));
    EXPECT_EQ(circles, 1);
    // The stocks are cut away: nothing ahead of the LE stock or behind the TE stock.
    const PartBox box = part.box();
    EXPECT_NEAR(box.minX, 4, 0.01);
    EXPECT_LE(box.maxX, 188 + 1e-6);  // a thin section ends where the two skins meet
}

TEST_P(EveryAirfoil, NormalSheetingLeavesTheFullThicknessAroundTheNose) {
    RibProject p = partProject(GetParam());
    // With no leading-edge stock the nose is the airfoil itself, so the sheeting is taken off all
    // the way round it.
    setLength(p.leStock, 0);
    const std::vector<RibPoint> airfoil = outerOutline(p);
    PartOptions o;
    o.markNumber = o.markName = o.markSpars = o.markChord = false;
    const PartResult normal = buildRibPart(p, o, 1, "");
    ASSERT_TRUE(normal.ok());
    int nose = 0;
    // Every outline point within 20 mm of the leading edge must lie 1.5 mm ± 0.003 from the
    // airfoil. Requiring more than 20 such points keeps the check from passing on too few points.
    for (const RibPoint& q : normal.part->outline.points) {
        if (q.x > 20) continue;
        ++nose;
        EXPECT_NEAR(distanceToPolyline(q, airfoil, true), 1.5, 0.003) << "at x " << q.x << " y " << q.y;
    }
    EXPECT_GT(nose, 20);
    // Taken off vertically the skin is thinner where the surface slopes.
    o.verticalSheeting = true;
    const PartResult vertical = buildRibPart(p, o, 1, "");
    ASSERT_TRUE(vertical.ok());
    double thinnest = 1e9;
    for (const RibPoint& q : vertical.part->outline.points)
        if (q.x < 20) thinnest = std::min(thinnest, distanceToPolyline(q, airfoil, true));
    EXPECT_LT(thinnest, 1.2);
}

TEST_P(EveryAirfoil, KerfGrowsTheOutlineAndShrinksTheHolesByHalfOfIt) {
    const RibProject p = partProject(GetParam());
    PartOptions o;
    const PartResult plain = buildRibPart(p, o, 1, "");
    o.kerfMm = 0.2;
    const PartResult kerfed = buildRibPart(p, o, 1, "");
    ASSERT_TRUE(plain.ok() && kerfed.ok());
    // Half of the 0.2 mm kerf: each kerfed outline point lies 0.1 mm from the plain outline and
    // outside it.
    for (const RibPoint& q : kerfed.part->outline.points) {
        ASSERT_NEAR(distanceToPolyline(q, plain.part->outline.points, true), 0.1, 0.002);
        ASSERT_FALSE(pointInside(q, plain.part->outline.points));
    }
    ASSERT_EQ(kerfed.part->inner.size(), plain.part->inner.size());
    for (std::size_t k = 0; k < plain.part->inner.size(); ++k) {
        const PartContour& before = plain.part->inner[k];
        const PartContour& after = kerfed.part->inner[k];
        // A circle stays a circle, and its radius shrinks by exactly half the kerf.
        if (before.circle) {
            ASSERT_TRUE(after.circle);
            EXPECT_NEAR(after.circle->radius, before.circle->radius - 0.1, 1e-9);
        }
        for (const RibPoint& q : after.points) {
            ASSERT_NEAR(distanceToPolyline(q, before.points, true), 0.1, 0.002);
            // Each kerfed hole point lies inside the original hole, 0.1 mm from its edge.
            ASSERT_TRUE(pointInside(q, before.points));
        }
    }
    // The marks stay where the part was drawn.
    EXPECT_EQ(kerfed.part->engraveLines.size(), plain.part->engraveLines.size());
}

// Turns "naca2412.dat" into "naca2412", because GoogleTest parameter names must be letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(RealAirfoils, EveryAirfoil, ::testing::ValuesIn(kAirfoils),
                         [](const auto& row) {
                             std::string n = row.param;
                             return n.substr(0, n.find('.'));
                         });

TEST(RibPart, EveryNotchKindAndSideIsCut) {
    struct Row {
        const char* what;
        SparKind kind;
        NotchMode upper, lower;
        float offset;
        int inner;      // inner contours the spar adds
        bool circle;    // that contour is a circle
    };
    const Row rows[] = {
        {"following, upper sheeting", SparKind::FollowingSurface, NotchMode::UnderSheeting, NotchMode::None, 0, 0, false},
        {"following, lower airfoil", SparKind::FollowingSurface, NotchMode::None, NotchMode::UnderOutline, 0, 0, false},
        {"parallel, both sides", SparKind::Parallel, NotchMode::UnderOutline, NotchMode::UnderSheeting, 0, 0, false},
        {"by distance, inside the rib", SparKind::ByDistance, NotchMode::UnderSheeting, NotchMode::None, 2, 1, false},
        {"round, inside the rib", SparKind::Circular, NotchMode::None, NotchMode::UnderSheeting, 1, 1, true},
        {"round, through the surface", SparKind::Circular, NotchMode::UnderOutline, NotchMode::None, -2, 0, false},
    };
    for (const Row& row : rows) {
        // Each row starts from a fresh naca2412 project with 1.5 mm sheeting, and only spars[0] is
        // set from the row.
        RibProject p = test::plainProject(test::preparedAirfoil("naca2412.dat"));
        setLength(p.sheeting, 1.5f);
        p.sparLast = 0;
        setSpar(p.spars[0], 60, 6, 4, row.kind, row.upper, row.lower, row.offset);
        updateFeatureLocations(p);
        PartOptions o;
        o.markNumber = o.markName = o.markChord = false;
        // The reference part is the same project with both notch modes set to None. An immediately
        // invoked lambda builds it, which keeps `without` const.
        const PartResult without = [&] {
            RibProject q = p;
            q.spars[0].upperMode = q.spars[0].lowerMode = NotchMode::None;
            return buildRibPart(q, o, 1, "");
        }();
        const PartResult r = buildRibPart(p, o, 1, "");
        ASSERT_TRUE(r.ok() && without.ok()) << row.what;
        expectCleanContour(r.part->outline, row.what);
        ASSERT_EQ(static_cast<int>(r.part->inner.size()), row.inner) << row.what;
        if (row.inner) {
            EXPECT_EQ(r.part->inner[0].circle.has_value(), row.circle) << row.what;
        }
        // An open notch changes the outline at the spar; an inner one leaves it.
        const bool outlineChanged = r.part->outline.points.size() != without.part->outline.points.size() ||
                                    r.part->outline.points != without.part->outline.points;
        // Rows with no inner contour open their notch on the outline, so the outline must differ
        // from the reference. Rows with an inner contour must leave it identical.
        EXPECT_EQ(outlineChanged, row.inner == 0) << row.what;
        EXPECT_EQ(r.part->engraveLines.size(), 2u) << row.what << ": a tick at each end of the spar's centre line";
    }
}

TEST(RibPart, TheHeelIsJoinedAndTheFoamTemplateIsNot) {
    RibProject p = partProject("clarky.dat");
    p.baseMode = BaseMode::Heel;
    p.heel.height.set("10", 10);
    p.heel.length2.set("20", 20);
    p.heel.length1.set("120", 120);
    p.heel.totalLength = 140;
    // The heel is 10 mm high and 20 + 120 = 140 mm long. It is joined to the rib, so the part's
    // lowest point is 10 mm below the chord.
    const PartResult heel = buildRibPart(p, {}, 1, "");
    ASSERT_TRUE(heel.ok());
    expectCleanContour(heel.part->outline, "heel");
    EXPECT_NEAR(heel.part->box().minY, -10, 0.01);

    p.baseMode = BaseMode::Foam;
    const PartResult foam = buildRibPart(p, {}, 1, "");
    p.baseMode = BaseMode::None;
    const PartResult none = buildRibPart(p, {}, 1, "");
    ASSERT_TRUE(foam.ok() && none.ok());
    // The foam template is not part of the rib, so its outline matches the one with no base.
    EXPECT_EQ(foam.part->outline.points, none.part->outline.points);
}

TEST(RibPart, JigTabsAreJoinedDownToTheBoardNecksIncluded) {
    RibProject p = partProject("clarky.dat");
    p.structure.board = {BoardMode::Depths, {"15", 15}, {"25", 25}, 0};
    // The front tab is centred at 30 mm, 10 mm wide, with a 4 mm neck. The rear tab is centred at
    // 150 mm, 8 mm wide, with neck 0.
    p.structure.tabCount = 2;
    p.structure.tabs[0] = {{"30", 30}, {"10", 10}, {"4", 4}, 0};
    p.structure.tabs[1] = {{"150", 150}, {"8", 8}, {"0", 0}, 0};
    updateFeatureLocations(p);
    const PartResult r = buildRibPart(p, {}, 1, "");
    ASSERT_TRUE(r.ok());
    expectCleanContour(r.part->outline, "tabs");
    // The board falls from 15 mm under the LE to 25 mm under the TE: the rear tab's rear corner is the lowest point.
    EXPECT_NEAR(r.part->box().minY, -(15 + 10 * 154.0 / 200), 0.01);
    // Each tab's bottom corners lie on the outline; between the tabs the outline stays up at the rib.
    const auto onOutline = [&](RibPoint q) { return distanceToPolyline(q, r.part->outline.points, true) < 0.01; };
    // The tab corners sit at 30 ± 5 = 25 and 35, and at 150 ± 4 = 146 and 154, each on the board
    // line at its x.
    for (const RibPoint q : {RibPoint{25, -(15 + 10 * 25.0 / 200)}, RibPoint{35, -(15 + 10 * 35.0 / 200)},
                             RibPoint{146, -(15 + 10 * 146.0 / 200)}, RibPoint{154, -(15 + 10 * 154.0 / 200)}})
        EXPECT_TRUE(onOutline(q)) << q.x;
    EXPECT_FALSE(onOutline({90, -(15 + 10 * 90.0 / 200)}));
    // The neck: 4 mm wide just under the rib, where the outline is 4 mm across at 30 mm.
    const auto at = [&](double y, double from, double to) {
        double lo = 1e9, hi = -1e9;
        const auto& pts = r.part->outline.points;
        for (std::size_t i = 0; i < pts.size(); ++i) {
            const RibPoint a = pts[i], b = pts[(i + 1) % pts.size()];
            if ((a.y - y) * (b.y - y) > 0 || a.y == b.y) continue;
            const double x = a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
            if (x > from && x < to) lo = std::min(lo, x), hi = std::max(hi, x);
        }
        return hi - lo;
    };
    // Measured 0.5 mm above the board at the tab centre, where the board is at y = −15.75, the
    // foot must be 10 mm wide.
    EXPECT_NEAR(at(-15 - 10 * 30.0 / 200 + 0.5, 15, 45), 10, 0.05);  // the foot
    // This is the lower surface at the tab taken from the airfoil's lowerAt table times the 200 mm
    // chord, plus the 1.5 mm sheeting. The neck is measured 0.5 mm below it.
    const double underRib = p.airfoil.lowerAt[static_cast<std::size_t>(400 - 60)] * 200 + 1.5;
    EXPECT_NEAR(at(underRib - 0.5, 26, 34), 4, 0.05);  // the neck

    // Without tabs the board alone changes nothing of the part.
    p.structure.tabCount = 0;
    RibProject plain = partProject("clarky.dat");
    const PartResult a = buildRibPart(p, {}, 1, ""), b = buildRibPart(plain, {}, 1, "");
    ASSERT_TRUE(a.ok() && b.ok());
    EXPECT_EQ(a.part->outline.points, b.part->outline.points);
}

TEST(RibPart, HingeCutStoppedSheetingAndHalfRibShapeTheParts) {
    RibProject p = partProject("naca2412.dat");
    p.holeLast = 0;  // the rectangle at 100 mm would straddle a cut
    p.holes[1] = Hole{};
    // The hinge is at 75% of the 200 mm chord (150 mm) with a 2 mm cut, so the wing rib ends at
    // 149 and the control surface starts at 151.
    p.structure.hinge = {{"75%", 75}, {"2", 2}, 30, 0};
    updateFeatureLocations(p);
    const PartResult cut = buildRibPart(p, {}, 1, "");
    ASSERT_TRUE(cut.ok());
    ASSERT_TRUE(cut.controlSurface);
    EXPECT_EQ(cut.parts().size(), 2u);
    expectCleanContour(cut.part->outline, "wing rib");
    expectCleanContour(cut.controlSurface->outline, "control surface");
    EXPECT_NEAR(cut.part->box().maxX, 149, 1e-3);
    EXPECT_NEAR(cut.controlSurface->box().minX, 151, 1e-3);  // the bevel's apex
    EXPECT_NEAR(cut.controlSurface->box().maxX, 188, 1e-3);  // the trailing-edge stock still cut off
    // The spar and hole ahead of the cut stay with the wing rib.
    EXPECT_EQ(cut.part->inner.size(), 1u);
    EXPECT_TRUE(cut.controlSurface->inner.empty());

    // A half rib ends at its location; a sheeting stop steps the outline by the capstrip's difference.
    RibProject h = partProject("naca2412.dat");
    h.holeLast = 0;
    h.holes[1] = Hole{};
    h.structure.halfRibEnd = {"45%", 45};
    // The upper sheeting stops at 60 mm with a 0.5 mm capstrip. At x = 60 the outline steps from
    // 1.5 mm below the surface (sheeting) to 0.5 mm below (capstrip).
    h.structure.upperSheetingTo = {"60", 60};
    h.structure.capstripThickness = {"0.5", 0.5f};
    updateFeatureLocations(h);
    const PartResult half = buildRibPart(h, {}, 1, "");
    ASSERT_TRUE(half.ok());
    EXPECT_FALSE(half.controlSurface);
    expectCleanContour(half.part->outline, "half rib");
    // The half rib ends at 45% of 200 mm, which is 90 mm.
    EXPECT_NEAR(half.part->box().maxX, 90, 1e-3);
    const auto& pts = half.part->outline.points;
    const double c = 200, up = h.airfoil.upperAt[static_cast<std::size_t>(400 - 120)] * c;
    const auto has = [&](RibPoint q) {
        return std::any_of(pts.begin(), pts.end(), [&](RibPoint r) { return std::hypot(r.x - q.x, r.y - q.y) < 1e-3; });
    };
    EXPECT_TRUE(has({60, up - 1.5}));
    EXPECT_TRUE(has({60, up - 0.5}));

    // A slanted end: the part's top corner at its location, its bottom on the
    // line 15 degrees aft; a second run steps the full rib back to the sheeting.
    h.structure.halfRibSlant = 15;
    h.structure.upperSheetingFrom = {"150", 150};
    updateFeatureLocations(h);
    const PartResult slanted = buildRibPart(h, {}, 1, "");
    ASSERT_TRUE(slanted.ok());
    expectCleanContour(slanted.part->outline, "slanted half rib");
    // The end line runs from a at the top to b at the bottom, tilted aft, so b lies more than 1 mm
    // behind 90.
    const auto end = halfRibEnd(h);
    ASSERT_TRUE(end);
    EXPECT_GT(end->b.x, 90 + 1);
    const auto& sp = slanted.part->outline.points;
    // k = tan 15° ≈ 0.268 is the aft shift per millimetre of drop along the end line.
    const double k = std::tan(15 * std::acos(-1.0) / 180);
    double aftMost = -1;
    for (RibPoint q : sp) {
        // Nothing of the part lies aft of the end's line.
        EXPECT_LE(q.x, end->a.x + (end->a.y - q.y) * k + 1e-3);
        aftMost = std::max(aftMost, q.x);
    }
    // The bottom corner sits 1.5 mm above b, at the lower sheeting, so it is 1.5·k ≈ 0.40 mm
    // forward of b.x.
    EXPECT_NEAR(aftMost, end->b.x - 1.5 * k, 0.05);  // the bottom corner, on the lower sheeting's line
    // Clearing the half rib leaves a full rib whose upper sheeting ends at 60 and starts again at
    // 150, so the capstrip step must appear at both places.
    h.structure.halfRibEnd = {};
    h.structure.halfRibSlant = 0;
    updateFeatureLocations(h);
    const PartResult runs = buildRibPart(h, {}, 1, "");
    ASSERT_TRUE(runs.ok());
    expectCleanContour(runs.part->outline, "two sheeting runs");
    const auto& rp = runs.part->outline.points;
    const double up150 = h.airfoil.upperAt[static_cast<std::size_t>(400 - 300)] * c;
    const auto hasRun = [&](RibPoint q) {
        return std::any_of(rp.begin(), rp.end(), [&](RibPoint r) { return std::hypot(r.x - q.x, r.y - q.y) < 1e-3; });
    };
    EXPECT_TRUE(hasRun({150, up150 - 0.5}));
    EXPECT_TRUE(hasRun({150, up150 - 1.5}));
}

TEST(RibPart, MarksAreEngravedInsideAndEachCanBeLeftOut) {
    const RibProject p = partProject("naca2412.dat");
    const PartResult all = buildRibPart(p, {}, 7, "root");
    ASSERT_TRUE(all.ok());
    ASSERT_EQ(all.part->engraveTexts.size(), 1u);
    const PartText& t = all.part->engraveTexts[0];
    // The engraved text is the part number, then a space, then the name.
    EXPECT_EQ(t.text, "7 root");
    // The text box's lower-left and upper-right corners both lie inside the outline.
    for (RibPoint corner : {t.at, RibPoint{t.at.x + t.width, t.at.y + t.height}})
        EXPECT_TRUE(pointInside(corner, all.part->outline.points));
    EXPECT_EQ(all.part->engraveLines.size(), 2u + 2u * 2u);  // chord at LE and TE, two per spar
    for (const RibSegment& s : all.part->engraveLines) {
        // Each mark is at most 3 mm long, and its midpoint lies inside the part.
        EXPECT_LE(std::hypot(s.b.x - s.a.x, s.b.y - s.a.y), 3.0 + 1e-9);
        EXPECT_TRUE(pointInside({(s.a.x + s.b.x) / 2, (s.a.y + s.b.y) / 2}, all.part->outline.points));
    }
    PartOptions o;
    o.markName = false;
    o.markChord = false;
    const PartResult some = buildRibPart(p, o, 7, "root");
    ASSERT_TRUE(some.ok());
    // With the name off, only the number remains. With chord ticks off, 4 lines remain: two for
    // each of the two spars.
    EXPECT_EQ(some.part->engraveTexts.at(0).text, "7");
    EXPECT_EQ(some.part->engraveLines.size(), 4u);
    o.markNumber = o.markSpars = false;
    const PartResult none = buildRibPart(p, o, 7, "root");
    // With every mark off, no text or line is engraved.
    EXPECT_TRUE(none.part->engraveTexts.empty());
    EXPECT_TRUE(none.part->engraveLines.empty());
}

TEST(RibPart, RefusalsSayWhatAndWhich) {
    struct Row {
        const char* what;
        // A row's change may edit the project, the options or both.
        std::function<void(RibProject&, PartOptions&)> change;
        PartRefusalKind kind;
        // The index of the offending spar or hole, or −1 when the refusal names none.
        int item;
    };
    const Row rows[] = {
        {"notch deeper than the rib", [](RibProject& p, PartOptions&) { setLength(p.spars[1].depth, 40); },
         PartRefusalKind::NotchTooDeep, 1},
        {"hole above the rib",
         [](RibProject& p, PartOptions&) { p.holes[0].centred = 0; setLength(p.holes[0].offsetY, 30); },
         PartRefusalKind::HoleOutside, 0},
        {"hole wider than the rib", [](RibProject& p, PartOptions&) { setLength(p.holes[0].size1, 30); },
         PartRefusalKind::HoleOutside, 0},
        {"holes overlapping",
         [](RibProject& p, PartOptions&) { setHole(p.holes[1], 74, HoleShape::Rectangle, 6, 3); },
         PartRefusalKind::HolesOverlap, 1},
        {"negative kerf", [](RibProject&, PartOptions& o) { o.kerfMm = -0.1; }, PartRefusalKind::KerfNegative, -1},
        {"kerf wider than the wall beside a hole",
         [](RibProject& p, PartOptions& o) { setLength(p.holes[0].size1, 18); o.kerfMm = 2; },
         PartRefusalKind::KerfTooWide, -1},
        {"sheeting thicker than the rib", [](RibProject& p, PartOptions&) { setLength(p.sheeting, 20); },
         PartRefusalKind::NothingLeft, -1},
        {"no airfoil", [](RibProject& p, PartOptions&) { p.airfoilLoaded = false; }, PartRefusalKind::NoAirfoil, -1},
    };
    for (const Row& row : rows) {
        RibProject p = partProject("naca2412.dat");
        PartOptions o;
        row.change(p, o);
        // Feature locations are recomputed after the change, so the build sees the edited spars
        // and holes in place.
        updateFeatureLocations(p);
        const PartResult r = buildRibPart(p, o, 1, "");
        ASSERT_FALSE(r.ok()) << row.what;
        ASSERT_TRUE(r.refusal) << row.what;
        EXPECT_EQ(r.refusal->kind, row.kind) << row.what;
        EXPECT_EQ(r.refusal->item, row.item) << row.what;
        // The refusal's key must equal partRefusalKey of its kind.
        EXPECT_STREQ(r.refusal->key, partRefusalKey(row.kind)) << row.what;
    }
}

}  // namespace
}  // namespace morvaine
