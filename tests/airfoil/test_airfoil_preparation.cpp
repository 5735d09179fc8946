/*
 * Tests the preparation of an airfoil outline: planIntervals, which marks each interval between
 * raw points as an X or a Y interval; interpolate6 on six-point windows; densify, which fills each
 * interval with dense points; surfaceYAt; and the values prepareAirfoil derives (leading edge,
 * extremes, thickness, camber). Outlines come from fixtures through readAirfoilFile, or are built
 * by symmetricFoil and fromPoints. Many tests run the default, guarded preparation next to the
 * first design, which is asked for with PrepareOptions{true} or asWritten = true, and expect
 * either the same output or a stated difference.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "airfoil/AirfoilPreparation.h"
#include "airfoil/AirfoilReader.h"

namespace morvaine {
namespace {

// ys must be at least as long as xs, since each xs[i] is paired with ys[i].
Airfoil fromPoints(const std::vector<double>& xs, const std::vector<double>& ys) {
    Airfoil a;
    for (std::size_t i = 0; i < xs.size(); ++i) a.points.push_back({xs[i], ys[i]});
    return a;
}

// The NACA four-digit half-thickness, with t as a fraction of the chord. At x = 1 the bracket sums
// to 0.0021, so t = 0.12 leaves a trailing edge of about 0.00126 rather than 0.
double naca00Thickness(double x, double t) {
    return 5 * t * (0.2969 * std::sqrt(x) - 0.1260 * x - 0.3516 * x * x + 0.2843 * x * x * x -
                    0.1015 * x * x * x * x);
}

// A symmetric NACA 00xx section of n points in file order, the leading edge
// (X = 0 exactly) at point le, cosine spacing on both surfaces.
Airfoil symmetricFoil(int n, int le, double t = 0.12) {
    std::vector<double> xs, ys;
    for (int i = 1; i <= le; ++i) {
        // The upper surface uses cosine spacing from X = 1 (i = 1) down to the leading edge (i =
        // le), which is set to exactly 0. With le = 31 and i = 16 the cosine of pi/2 gives X of
        // about 0.5.
        const double x = i == le ? 0.0 : (1 + std::cos(std::numbers::pi * (i - 1) / (le - 1))) / 2;
        xs.push_back(x);
        ys.push_back(naca00Thickness(x, t));
    }
    xs.front() = 1.0;
    // When n = 2le - 1 the lower surface has as many points as the upper one has besides the edge.
    // j = le + 1 then takes xs[le - 2], the point just before the edge, and j = n takes xs[0] = 1;
    // Y is negated, so the foil is exactly symmetric (61 points with le 31 is such a case).
    const bool mirror = n == 2 * le - 1;  // the lower surface as the upper one, exactly
    for (int j = le + 1; j <= n; ++j) {
        const double x = mirror ? xs[n - j] : (1 - std::cos(std::numbers::pi * (j - le) / (n - le))) / 2;
        xs.push_back(j == n ? 1.0 : x);
        ys.push_back(mirror ? -ys[n - j] : -naca00Thickness(x, t));
    }
    return fromPoints(xs, ys);
}

// EXPECT rather than ASSERT: a refused fixture is reported and the caller goes on with the empty
// airfoil.
Airfoil readFixture(const std::string& name) {
    const auto r = readAirfoilFile(std::string(MORVAINE_TEST_DATA) + "/" + name);
    EXPECT_TRUE(r.accepted()) << name;
    return r.airfoil;
}

// Takes a copy, prepares it in place and returns it, so the caller's outline is left unchanged.
Airfoil prepared(Airfoil a, bool asWritten = false) {
    PrepareOptions o;
    o.asWritten = asWritten;
    prepareAirfoil(a, o);
    return a;
}

// The largest distance from a densified point to the raw polyline.
double largestDeviation(const Airfoil& a) {
    // For each dense point, its distance to each raw segment is measured from the point's
    // projection, clamped to the segment's ends (u = 0 on a segment of zero length); the nearest
    // segment counts and the largest of these is returned. An empty dense list gives 0.
    double worst = 0;
    for (const AirfoilPoint& d : a.dense) {
        double best = INFINITY;
        for (std::size_t k = 0; k + 1 < a.points.size(); ++k) {
            const AirfoilPoint& p = a.points[k];
            const double dx = a.points[k + 1].x - p.x, dy = a.points[k + 1].y - p.y;
            const double len2 = dx * dx + dy * dy;
            double u = len2 > 0 ? ((d.x - p.x) * dx + (d.y - p.y) * dy) / len2 : 0;
            u = std::clamp(u, 0.0, 1.0);
            best = std::min(best, std::hypot(p.x + u * dx - d.x, p.y + u * dy - d.y));
        }
        worst = std::max(worst, best);
    }
    return worst;
}

std::vector<int> yIntervals(const Airfoil& a, bool asWritten = false) {
    PrepareOptions o;
    o.asWritten = asWritten;
    const auto plan = planIntervals(a, o);
    std::vector<int> ks;
    for (std::size_t k = 0; k < plan.size(); ++k)
        if (plan[k].kind == IntervalKind::Y) ks.push_back(static_cast<int>(k));
    return ks;
}

// Inclusive of both ends: range(26, 33) has eight values.
std::vector<int> range(int first, int last) {
    std::vector<int> v;
    for (int k = first; k <= last; ++k) v.push_back(k);
    return v;
}

// ---- interval plan --------------------------------------------------------

// Intervals numbered from 0: interval k joins points[k] and points[k + 1].
struct PlanCase {
    const char* name;
    int n, le;  // le numbered from 1, as symmetricFoil takes it
    std::vector<int> yIntervals;
};

class IntervalPlanRows : public ::testing::TestWithParam<PlanCase> {};

TEST_P(IntervalPlanRows, PlacesTheYIntervals) {
    const auto& c = GetParam();
    const Airfoil a = symmetricFoil(c.n, c.le);
    EXPECT_EQ(yIntervals(a), c.yIntervals);
}

// In each row with Y intervals there are eight, from four before the leading edge's 0-based index
// to three after it: 61 points with le 31 (index 30) give 26..33, and 14 points with le 8 give
// 3..10. An edge two points off the middle keeps the middle's 26..33, while le 45 moves them to
// 40..47. The 13- and 6-point foils, and edges near either end, get only X intervals.
INSTANTIATE_TEST_SUITE_P(
    Cases, IntervalPlanRows,
    ::testing::Values(PlanCase{"Points61", 61, 31, range(26, 33)},
                      PlanCase{"Points13OnlyX", 13, 7, {}},
                      PlanCase{"Points6OnlyX", 6, 4, {}},
                      PlanCase{"Points14", 14, 8, range(3, 10)},
                      PlanCase{"LeadingEdgeTwoOffStaysInMiddle", 61, 33, range(26, 33)},
                      PlanCase{"LeadingEdgeFarOffMovesWithIt", 61, 45, range(40, 47)},
                      PlanCase{"LeadingEdgeTooNearTheStart", 61, 6, {}},
                      PlanCase{"LeadingEdgeTooNearTheEnd", 61, 56, {}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// A window is the six points from centre - 2 to centre + 3, so interval k is centred on k itself.
// With 61 points the centre is clamped between 2 and 57, which keeps every window within points
// 0..60; interval 59, for example, gets centre 57.
TEST(IntervalPlan, CentresOfTheSixPointWindows) {
    const auto plan = planIntervals(symmetricFoil(61, 31));
    const std::vector<std::pair<std::size_t, int>> intervalCentre{{0, 2},   {1, 2},   {2, 2},   {19, 19}, {26, 26},
                                                                  {33, 33}, {56, 56}, {57, 57}, {59, 57}};
    for (auto [k, centre] : intervalCentre) EXPECT_EQ(plan[k].centre, centre) << "interval " << k;
}

// The first design places the Y intervals on the middle of the list (26..33) even when the leading
// edge is at point 45.
TEST(IntervalPlan, FirstDesignIgnoresTheLeadingEdge) {
    EXPECT_EQ(yIntervals(symmetricFoil(61, 45), true), range(26, 33));
}

// ---- interpolate6 -------------------------------------------------------------

TEST(Interpolate6, ReproducesAQuinticAndRefusesEqualAbscissae) {
    // A polynomial of degree five is fixed by six points, so six-point interpolation must give it
    // back to rounding.
    auto p = [](double t) { return 1 - 2 * t + 3 * t * t * t - t * t * t * t * t; };
    Window6 A{0.1, 0.3, 0.4, 0.7, 0.8, 1.0}, B;
    for (std::size_t i = 0; i < 6; ++i) B[i] = p(A[i]);
    EXPECT_NEAR(*interpolate6(A, B, 0.55), p(0.55), 1e-12);
    // Two equal abscissae would need a division by zero; the function gives no value instead.
    A[3] = A[1];
    EXPECT_FALSE(interpolate6(A, B, 0.55).has_value());
}

// ---- densify -----------------------------------------------------------------

TEST(Densify, SixtyOnePointsGiveSomeSixHundred) {
    Airfoil a = symmetricFoil(61, 31);
    const auto d = densify(a);
    EXPECT_FALSE(d.failure);
    // Between 9 and 11 points per interval for the 60 intervals, and the first and last dense
    // points are the raw end points exactly.
    EXPECT_GT(a.dense.size(), 60u * 9);
    EXPECT_LE(a.dense.size(), 60u * 11 + 2);
    EXPECT_EQ(a.dense.front().x, 1.0);
    EXPECT_EQ(a.dense.front().y, a.points[0].y);
    EXPECT_EQ(a.dense.back().x, 1.0);
    EXPECT_EQ(a.dense.back().y, a.points[60].y);
}

TEST(Densify, XIntervalRepeatsItsStartOnlyWhenNotExactIn32Bits) {
    Airfoil a = symmetricFoil(61, 31);
    // 0.95 has no exact float value, so interval 5 starts with a point at its float rounding; 0.5
    // is exact, and interval 15 holds no dense point at that X.
    a.points[5].x = 0.95;  // between 0.9567 and 0.9045
    a.points[15].x = 0.5;
    const auto d = densify(a);
    ASSERT_FALSE(d.failure);
    EXPECT_EQ(a.dense[d.intervalStart[5]].x, static_cast<double>(0.95f));
    EXPECT_NE(a.dense[d.intervalStart[15]].x, 0.5);
    for (std::size_t i = d.intervalStart[15]; i < d.intervalStart[16]; ++i) EXPECT_NE(a.dense[i].x, 0.5);
}

TEST(Densify, EqualXInTheXZoneAddsNothingAndGoesOn) {
    Airfoil a = symmetricFoil(61, 31);
    a.points[6].x = a.points[5].x;
    a.points[6].y = a.points[5].y + 0.001;
    // A copy taken before densify, because densify writes a.dense.
    Airfoil first = a;

    const auto d = densify(a);
    EXPECT_FALSE(d.failure);
    EXPECT_EQ(d.intervalStart[5], d.intervalStart[6]);  // interval 5 adds no point
    // Intervals 3, 4, 6 and 7 are the ones whose windows (k - 2 to k + 3) hold both points 5 and
    // 6. Interval 5 is not among them because it adds no point.
    for (int k : {3, 4, 6, 7})  // the windows holding both equal abscissae
        EXPECT_NE(std::find(d.straightIntervals.begin(), d.straightIntervals.end(), k),
                  d.straightIntervals.end())
            << k;
    EXPECT_EQ(a.dense.back().x, 1.0);

    // The first design divides by zero there and ends the list part-way.
    const auto f = densify(first, PrepareOptions{true});
    ASSERT_TRUE(f.failure);
    EXPECT_EQ(f.failure->number, 11);
    EXPECT_EQ(f.failure->place, " Calcul/Alocate");
    EXPECT_LT(first.dense.size(), a.dense.size() / 2);
}

TEST(Densify, StepLostInRoundingDoesNotStall) {
    Airfoil a = symmetricFoil(61, 31);
    // An X step of 1e-9 is too small to place points in; the interval gets at most two and the
    // densify still reaches X = 1.
    a.points[6].x = a.points[5].x - 1e-9;
    const auto d = densify(a);
    EXPECT_FALSE(d.failure);
    EXPECT_LE(d.intervalStart[6] - d.intervalStart[5], 2u);
    EXPECT_EQ(a.dense.back().x, 1.0);
}

TEST(Densify, FewerThanSixPointsRunAlongStraightSegments) {
    // Five points are too few for a six-point window, so the dense points lie on the straight
    // segments (deviation below 1e-12); the first design fails on the same outline.
    Airfoil a = fromPoints({1, 0.5, 0, 0.5, 1}, {0.001, 0.05, 0, -0.05, -0.001});
    const auto d = densify(a);
    EXPECT_FALSE(d.failure);
    EXPECT_GT(a.dense.size(), 30u);
    EXPECT_LT(largestDeviation(a), 1e-12);

    Airfoil first = fromPoints({1, 0.5, 0, 0.5, 1}, {0.001, 0.05, 0, -0.05, -0.001});
    EXPECT_TRUE(densify(first, PrepareOptions{true}).failure);
}

TEST(Densify, SixteenBitCountStopsWithOverflow) {
    // 4001 mirrored points overflow the 16-bit count: the dense list stops at 32767 and the one
    // failure has number 6, without clearing the project.
    Airfoil a = symmetricFoil(4001, 2001);
    const auto r = prepareAirfoil(a);
    ASSERT_EQ(r.failures.size(), 1u);
    EXPECT_EQ(r.failures[0].number, 6);
    EXPECT_EQ(a.dense.size(), 32767u);
    EXPECT_FALSE(r.clearProject);
}

// ---- surfaces and stations -------------------------------------------------------

TEST(SurfaceYAt, BracketsAndEnds) {
    const std::vector<AirfoilPoint> surface{{1, 0}, {0.5, 0.1}, {0.01, 0.02}};
    EXPECT_DOUBLE_EQ(surfaceYAt(surface, 0.25), 0.05);     // linear between 1 and 0.5
    EXPECT_EQ(surfaceYAt(surface, 0.5), 0.1);              // on a point
    EXPECT_EQ(surfaceYAt(surface, 0.5 - 5e-7), 0.1);       // within 1e-6 of it
    EXPECT_EQ(surfaceYAt(surface, 1.0), 0.02);             // before a leading edge above X = 0
    const std::vector<AirfoilPoint> shorter{{0.9, 0.03}, {0.5, 0.1}};
    EXPECT_EQ(surfaceYAt(shorter, 0.0025), 0.03);          // behind a list starting below X = 1
    EXPECT_EQ(surfaceYAt({}, 0.5), 0);                     // no points
}

TEST(Prepare, SymmetricAirfoil) {
    // 61 points with le 31 are mirrored exactly, so the extremes are exact negatives of each other
    // and the leading edge lies at X = 0.
    const Airfoil a = prepared(symmetricFoil(61, 31));
    EXPECT_EQ(a.dense[a.leIndex].x, 0.0);
    EXPECT_EQ(a.yMax, -a.yMin);
    EXPECT_GT(a.yMax, 0.05);
    EXPECT_LT(std::abs(a.maxCamber), 1e-6);
    EXPECT_EQ(a.upperAt[400], a.dense[a.leIndex].y);
    // The lower surface runs from the trailing edge to the leading edge.
    EXPECT_EQ(a.lower.size(), a.dense.size() - a.leIndex);
    EXPECT_EQ(a.lower.front(), a.dense.back());
    EXPECT_EQ(a.lower.back(), a.dense[a.leIndex]);
    EXPECT_NEAR(a.maxThickness, 0.12, 0.002);
}

TEST(Prepare, FlatPlateHasNoThicknessStation) {
    // A flat plate has no station of greatest thickness; -1 marks that none was found.
    const Airfoil a = prepared(fromPoints({1, 0.5, 0, 0.5, 1}, {0, 0, 0, 0, 0}));
    EXPECT_EQ(a.maxThickness, 0);
    EXPECT_EQ(a.maxThicknessStation, -1);
    EXPECT_EQ(a.maxCamber, 0);
}

TEST(Prepare, Naca2412MatchesXfoil) {
    const Airfoil a = prepared(readFixture("naca2412.dat"));
    EXPECT_NEAR(a.maxThickness, 0.120032, 1e-4);
    EXPECT_EQ(a.maxThicknessStation, 280);  // X = 0.3
    EXPECT_NEAR(a.maxCamber, 0.02, 5e-4);
}

// ---- the guards against badly spaced points ------------------------------------

TEST(PrepareGuards, LeaveWellBehavedFilesAsFirstDesigned) {
    // On these well-spaced files the guards must change nothing: no interval is made straight, and
    // the dense list, the leading edge and the per-station values all match the first design's
    // exactly.
    for (const char* name : {"SD7003.dat", "naca2412.dat", "clarky.dat"}) {
        Airfoil guarded = readFixture(name);
        Airfoil first = guarded;
        const auto r = prepareAirfoil(guarded);
        prepareAirfoil(first, PrepareOptions{true});
        EXPECT_TRUE(r.straightIntervals.empty()) << name;
        EXPECT_EQ(guarded.dense, first.dense) << name;
        EXPECT_EQ(guarded.leIndex, first.leIndex) << name;
        EXPECT_EQ(guarded.yMin, first.yMin) << name;
        EXPECT_EQ(guarded.upperAt, first.upperAt) << name;
        EXPECT_EQ(guarded.lowerAt, first.lowerAt) << name;
    }
}

TEST(PrepareGuards, KeepBadlySpacedFilesOnTheirPolyline) {
    struct Row {
        const char* file;
        // The first design must stray at least this far, so the row proves that the guard made a
        // difference.
        double firstDesignAtLeast;  // how far the unguarded outline strays
    };
    for (const Row& row : {Row{"PW51.dat", 0.05}, Row{"naca4415.dat", 0.0015}}) {
        EXPECT_LT(largestDeviation(prepared(readFixture(row.file))), 0.0005) << row.file;
        EXPECT_GT(largestDeviation(prepared(readFixture(row.file), true)), row.firstDesignAtLeast) << row.file;
    }
}

// PW51 turned round: the dense surface becomes the lower one, its leading edge
// far past the middle of the list.
Airfoil mirrored(const Airfoil& a) {
    // The points are reversed and Y negated, so the list still runs from the trailing edge while
    // the two surfaces swap.
    std::vector<double> xs, ys;
    for (auto q = a.points.rbegin(); q != a.points.rend(); ++q) {
        xs.push_back(q->x);
        ys.push_back(-q->y);
    }
    return fromPoints(xs, ys);
}

TEST(PrepareGuards, LeadingEdgeAndExtremesFollowAnOffCentreLeadingEdge) {
    const Airfoil pw = prepared(readFixture("PW51.dat"));
    const Airfoil turned = prepared(mirrored(readFixture("PW51.dat")));
    const auto byX = [](const AirfoilPoint& l, const AirfoilPoint& r) { return l.x < r.x; };
    const double minX = std::min_element(turned.dense.begin(), turned.dense.end(), byX)->x;
    // The leading edge is the dense point of least X wherever it falls in the list, so the turned
    // foil keeps the original's thickness and has its extremes swapped and negated.
    EXPECT_EQ(turned.dense[turned.leIndex].x, minX);
    EXPECT_NEAR(turned.maxThickness, pw.maxThickness, 1e-6);
    // The extremes of each surface, not of each half of the list.
    EXPECT_EQ(pw.yMin, -0.03033);
    EXPECT_EQ(turned.yMax, -pw.yMin);
    EXPECT_EQ(turned.yMin, -pw.yMax);

    const Airfoil turnedFirst = prepared(mirrored(readFixture("PW51.dat")), true);
    // The first design searched only the first half of the list, so on the turned foil it finds an
    // edge away from X = 0.
    EXPECT_GT(turnedFirst.dense[turnedFirst.leIndex].x, 0.01);  // searched the first half only
}

}  // namespace
}  // namespace morvaine
