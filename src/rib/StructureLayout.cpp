/*
 * Computes the rib's structural outlines from a RibProject: the board line, the depth each surface
 * loses to sheeting or capstrip, the steps between the two, jig tabs, the hinge cut and a half
 * rib's end. Surface heights are read from the airfoil's upperAt and lowerAt tables at the station
 * that stationAt picks, scaled by the chord, so results move in station steps rather than exactly
 * with x. lowerCutY joins that table with lowerTakenOff and is the base on which boardClearance
 * and jigTabGeometry build. jigTabPolygon then closes a tab's outline through the rib, while
 * hingeGeometry and halfRibEnd read the tables directly.
 */
#include "rib/StructureLayout.h"

#include <algorithm>
#include <cmath>

namespace morvaine {
namespace {

// Clamping to [0, chord] keeps the index inside the airfoil tables for any x, including tab sides
// or hinge offsets that fall past either edge.
int stationAt(const RibProject& p, double x) {
    const double c = p.chord.mm;
    return stationIndex(stationFromLE(std::clamp(x, 0.0, c), c));
}

// Behind a stop, and ahead of any restart, the capstrip's depth; elsewhere the sheeting's, with a
// negative thickness taken as 0.
double takenOff(const RibProject& p, double stop, double restart, double x) {
    return underCapstrip(stop, restart, x) ? capstripTakenOff(p) : std::max(0.0f, p.sheeting.mm);
}

// Half-way between the upper and lower surface at x's station, in millimetres: the height to which
// jigTabPolygon carries a tab up.
double midY(const RibProject& p, double x) {
    const auto i = static_cast<std::size_t>(stationAt(p, x));
    return (p.airfoil.upperAt[i] + p.airfoil.lowerAt[i]) * 0.5 * p.chord.mm;
}

}  // namespace

std::optional<BoardGeometry> boardLine(const RibProject& p) {
    const BoardLine& b = p.structure.board;
    const double c = p.chord.mm;
    switch (b.mode) {
    case BoardMode::Depths:
        // Depths are given downward, so they are negated to land below the chord line.
        return BoardGeometry{c, -static_cast<double>(b.leDepth.mm), -static_cast<double>(b.teDepth.mm)};
    case BoardMode::Level: {
        if (!p.airfoilLoaded || p.airfoil.dense.empty()) return std::nullopt;
        // The rib's lowest point stands h above the board. Solving h + x sin(w) + y cos(w) = 0 for
        // y at x = 0 and x = chord gives the two ends, and since that y is linear in x the
        // straight BoardGeometry is exact. With washout 0 both ends are -h: yMin -0.02 on a 200 mm
        // chord puts the board at y = -4.
        const double h = -c * p.airfoil.yMin;
        const double w = static_cast<double>(b.washout) * std::acos(-1.0) / 180.0;
        return BoardGeometry{c, -h / std::cos(w), -(h + c * std::sin(w)) / std::cos(w)};
    }
    case BoardMode::None: break;
    }
    return std::nullopt;
}

double capstripTakenOff(const RibProject& p) {
    const StructureValues& s = p.structure;
    // A zero or negative capstrip thickness falls back to the sheeting, and the result is never
    // below 0.
    return std::max(0.0f, s.capstripThickness.mm > 0 ? s.capstripThickness.mm : p.sheeting.mm);
}

bool underCapstrip(double stop, double restart, double x) {
    // A stop of 0 or less means no stop, so nothing is under capstrip. A restart counts only when
    // it lies behind the stop: stop 50 and restart 150 give true at x 100 and false at 50 and at
    // 150, while a restart of 0 leaves everything behind 50 under capstrip.
    return stop > 0 && x > stop && !(restart > stop && x >= restart);
}

bool upperUnderCapstrip(const RibProject& p, double x) {
    return underCapstrip(p.structure.upperStopFromLE, p.structure.upperRestartFromLE, x);
}
bool lowerUnderCapstrip(const RibProject& p, double x) {
    return underCapstrip(p.structure.lowerStopFromLE, p.structure.lowerRestartFromLE, x);
}

bool sheetingStops(const RibProject& p) {
    // Only the stops count, so a restart without a stop does not make the sheeting stop.
    return p.structure.upperStopFromLE > 0 || p.structure.lowerStopFromLE > 0;
}

// Segments come in the order upper stop, lower stop, upper restart, lower restart, each left out
// when its conditions fail.
std::vector<RibSegment> sheetingSteps(const RibProject& p) {
    std::vector<RibSegment> out;
    const double t = std::max(0.0f, p.sheeting.mm), T = capstripTakenOff(p);
    // Equal depths leave no step to draw, whatever the stops.
    if (t == T) return out;
    const double c = p.chord.mm;
    const StructureValues& s = p.structure;
    // The upper inner line lies below the skin, so the step runs from y - t at the sheeting to y -
    // T at the capstrip. A stop at or past the chord has no step.
    if (const double x = s.upperStopFromLE; x > 0 && x < c) {
        const double y = p.airfoil.upperAt[static_cast<std::size_t>(stationAt(p, x))] * c;
        out.push_back({{x, y - t}, {x, y - T}});
    }
    // The lower inner line lies above its skin, hence the depths are added.
    if (const double x = s.lowerStopFromLE; x > 0 && x < c) {
        const double y = p.airfoil.lowerAt[static_cast<std::size_t>(stationAt(p, x))] * c;
        out.push_back({{x, y + t}, {x, y + T}});
    }
    // Where the second run starts, the line steps back to the sheeting; on
    // the trailing-edge stock there is no inner line left to step.
    const double teCut = c - std::max(0.0f, p.teStock.mm);
    // A restart needs a real stop ahead of it, as in underCapstrip, and its segment runs back from
    // the capstrip depth T to the sheeting depth t.
    if (const double x = s.upperRestartFromLE; x > s.upperStopFromLE && s.upperStopFromLE > 0 && x < teCut) {
        const double y = p.airfoil.upperAt[static_cast<std::size_t>(stationAt(p, x))] * c;
        out.push_back({{x, y - T}, {x, y - t}});
    }
    if (const double x = s.lowerRestartFromLE; x > s.lowerStopFromLE && s.lowerStopFromLE > 0 && x < teCut) {
        const double y = p.airfoil.lowerAt[static_cast<std::size_t>(stationAt(p, x))] * c;
        out.push_back({{x, y + T}, {x, y + t}});
    }
    return out;
}

double upperTakenOff(const RibProject& p, double x) {
    return takenOff(p, p.structure.upperStopFromLE, p.structure.upperRestartFromLE, x);
}
double lowerTakenOff(const RibProject& p, double x) {
    return takenOff(p, p.structure.lowerStopFromLE, p.structure.lowerRestartFromLE, x);
}

double lowerCutY(const RibProject& p, double x) {
    const auto i = static_cast<std::size_t>(stationAt(p, x));
    // The lower inner line sits above the skin, so what the surface loses is added to its height.
    return p.airfoil.lowerAt[i] * p.chord.mm + lowerTakenOff(p, x);
}

double boardClearance(const RibProject& p, const BoardGeometry& b, double fromX, double toX) {
    const double c = p.chord.mm;
    // Both ends always count, then every station strictly between them, so a from at or past to
    // yields just the two ends. A negative result means the cut edge dips below the board there.
    double least = lowerCutY(p, fromX) - b.yAt(fromX);
    least = std::min(least, lowerCutY(p, toX) - b.yAt(toX));
    for (int i = 0; i <= 400; ++i) {
        const double x = stationX(i, c);
        if (x > fromX && x < toX) least = std::min(least, lowerCutY(p, x) - b.yAt(x));
    }
    return least;
}

JigTabGeometry jigTabGeometry(const RibProject& p, const JigTab& tab, const BoardGeometry& b) {
    JigTabGeometry g;
    const double x = tab.positionFromLE;
    const double half = static_cast<double>(tab.width.mm) / 2;
    // The sides sit half the tab's width either side of its position: position 100 and width 10
    // give 95 and 105.
    g.frontX = x - half;
    g.rearX = x + half;
    g.bottomFront = {g.frontX, b.yAt(g.frontX)};
    g.bottomRear = {g.rearX, b.yAt(g.rearX)};
    const double neck = tab.neck.mm;
    // A neck only when it is narrower than the tab; otherwise the tab keeps its full width right
    // up to the rib.
    if (neck > 0 && neck < tab.width.mm) {
        // The narrow band sits right under the rib's lowest point over the tab.
        double top = lowerCutY(p, g.frontX);
        const double c = p.chord.mm;
        top = std::min(top, lowerCutY(p, g.rearX));
        for (int i = 0; i <= 400; ++i) {
            const double xi = stationX(i, c);
            if (xi > g.frontX && xi < g.rearX) top = std::min(top, lowerCutY(p, xi));
        }
        const double room = boardClearance(p, b, g.frontX, g.rearX);
        // The shoulder lies neck below the rib's lowest point over the tab, unless that is more
        // than half the clearance: neck 4 with room 20 gives 4, and with room 6 gives 3.
        const double length = std::min(neck, room / 2);
        const double y = top - length;
        const double nf = x - neck / 2, nr = x + neck / 2;
        // From the rib down the front of the neck, out to the front side, down to the board,
        // across it, then back up the rear the same way.
        g.outline = {{nf, lowerCutY(p, nf)}, {nf, y}, {g.frontX, y}, g.bottomFront,
                     g.bottomRear, {g.rearX, y}, {nr, y}, {nr, lowerCutY(p, nr)}};
    } else {
        g.outline = {{g.frontX, lowerCutY(p, g.frontX)}, g.bottomFront, g.bottomRear, {g.rearX, lowerCutY(p, g.rearX)}};
    }
    return g;
}

std::vector<RibPoint> jigTabPolygon(const RibProject& p, const JigTabGeometry& g) {
    std::vector<RibPoint> pts = g.outline;
    // The outline must not be empty, which jigTabGeometry ensures. The two added points stand
    // straight above its ends at mid-height, rear first, so the closed polygon runs back forward
    // through the rib. An end that already lies above mid-height keeps its own y.
    const RibPoint first = g.outline.front(), last = g.outline.back();
    pts.push_back({last.x, std::max(last.y, midY(p, last.x))});
    pts.push_back({first.x, std::max(first.y, midY(p, first.x))});
    return pts;
}

namespace {

double surfaceY(const RibProject& p, bool upper, double x) {
    const auto i = static_cast<std::size_t>(stationAt(p, x));
    return (upper ? p.airfoil.upperAt[i] : p.airfoil.lowerAt[i]) * p.chord.mm;
}

}  // namespace

std::vector<RibPoint> HingeGeometry::wingSide(double reach) const {
    // A rectangle from reach ahead of the leading edge back to the wing face, reach above and
    // below the chord line.
    return {{-reach, -reach}, {wingX, -reach}, {wingX, reach}, {-reach, reach}};
}

std::vector<RibPoint> HingeGeometry::surfaceSide(double reach) const {
    // Each slanted edge lies |y - apexY| * slope behind the apex at height y, here carried to y =
    // -reach and y = reach. The points run: lower slanted corner, two rear corners, upper slanted
    // corner, apex.
    return {{surfaceX + (apexY + reach) * slope, -reach}, {reach + surfaceX + 2 * reach * slope, -reach},
            {reach + surfaceX + 2 * reach * slope, reach}, {surfaceX + (reach - apexY) * slope, reach},
            {surfaceX, apexY}};
}

std::optional<HingeGeometry> hingeGeometry(const RibProject& p) {
    const HingeCut& h = p.structure.hinge;
    const double c = p.chord.mm;
    const double x = h.positionFromLE;
    // A position of 0 or less, or at or past the chord, gives none.
    if (!(x > 0 && x < c)) return std::nullopt;
    HingeGeometry g;
    g.hingeX = x;
    g.wingX = x - static_cast<double>(h.gap.mm) / 2;
    g.surfaceX = x + static_cast<double>(h.gap.mm) / 2;
    // The apex height is taken at the hinge line, not at surfaceX.
    g.apexY = (surfaceY(p, true, x) + surfaceY(p, false, x)) / 2;
    g.slope = std::tan(static_cast<double>(h.bevel) * std::acos(-1.0) / 180.0);
    g.wingFace = {{g.wingX, surfaceY(p, true, g.wingX)}, {g.wingX, surfaceY(p, false, g.wingX)}};
    // Each side meets its surface a little behind the apex: taken where it lands.
    const auto meet = [&](bool upper) {
        double xs = g.surfaceX;
        // Solves xs = surfaceX + |surface(xs) - apexY| * slope by three plain substitutions from
        // the apex x, each reading the surface at the last guess; a slope of 0 keeps xs at
        // surfaceX.
        for (int k = 0; k < 3; ++k) xs = g.surfaceX + std::fabs(surfaceY(p, upper, xs) - g.apexY) * g.slope;
        return RibPoint{xs, surfaceY(p, upper, xs)};
    };
    g.surfaceFront = {meet(true), RibPoint{g.surfaceX, g.apexY}, meet(false)};
    return g;
}

std::optional<RibSegment> halfRibEnd(const RibProject& p) {
    const double x = p.structure.halfRibEndFromLE;
    const double c = p.chord.mm;
    if (!(x > 0 && x < c)) return std::nullopt;
    const RibPoint top{x, surfaceY(p, true, x)};
    const double slant = p.structure.halfRibSlant;
    // A slant of 0 drops the end straight down to the lower surface at the same station.
    if (slant == 0) return RibSegment{top, {x, surfaceY(p, false, x)}};
    // The end leans from its top: at depth d below it, it lies d tan(slant)
    // aft. Its bottom is where that line first meets the lower surface, taken
    // straight between stations; a line that leaves the chord first has none.
    const double k = std::tan(static_cast<double>(slant) * std::acos(-1.0) / 180.0);
    if (!std::isfinite(k)) return std::nullopt;
    // How far a point of the lower surface lies aft of the line at its height:
    // negative at the top's own x for a positive slant, and the other way.
    const auto aft = [&](RibPoint q) { return q.x - x - (top.y - q.y) * k; };
    // x 50.25 on a 200 mm chord gives s0 = 299.5 and so f = 0.5.
    const double s0 = 400.0 - 400.0 * x / c;  // the top's station, between two of the table
    // A positive slant leans aft, toward lower stations, so the walk starts at the station at or
    // aft of the top; a negative one starts at or ahead of it.
    int n = static_cast<int>(k > 0 ? std::floor(s0) : std::ceil(s0));
    const double f = s0 - std::floor(s0);
    const auto lowerY = [&](int i) { return p.airfoil.lowerAt[static_cast<std::size_t>(i)] * c; };
    const int i0 = static_cast<int>(std::floor(s0)), i1 = std::min(400, i0 + 1);
    // The lower surface straight below the top, interpolated between the two stations around it.
    RibPoint from{x, lowerY(i0) + (lowerY(i1) - lowerY(i0)) * f};
    double before = aft(from);
    for (; n >= 0 && n <= 400; n += k > 0 ? -1 : 1) {  // stations count from the trailing edge
        const RibPoint at{stationX(n, c), lowerY(n)};
        const double now = aft(at);
        // A sign change between neighbours brackets the crossing: before -2 and now 1 give t = 2/3
        // of the way from the previous point.
        if (now == 0 || (now > 0) != (before > 0)) {
            const double t = before == now ? 1.0 : before / (before - now);
            return RibSegment{top, {from.x + (at.x - from.x) * t, from.y + (at.y - from.y) * t}};
        }
        before = now;
        from = at;
    }
    // The walk ran off either end of the table without a crossing.
    return std::nullopt;
}

}  // namespace morvaine
