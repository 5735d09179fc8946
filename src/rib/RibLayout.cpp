/*
 * Turns the project into rib geometry in millimetres: stations, the leading- and trailing-edge cut
 * lines, sheeting lines, spar notches, holes, the foam template, the heel and station lines.
 * computeRibLayout supplies the ratios and cut stations that most other functions read, and
 * computeBaseLayout builds on it. sheetingSegments counts rib.teClosureCount, which the DXF
 * closing line then reads, so it has to run on the same layout first. Stations become table
 * indices through stationIndex, which throws MorvaineError when the rounded value falls outside
 * 0..400.
 */
#include "rib/RibLayout.h"

#include <cmath>

#include "rib/StructureLayout.h"
#include "text/Errors.h"

namespace morvaine {
namespace {

[[noreturn]] void subscriptError() {
    throw MorvaineError(errnum::kSubscriptOutOfRange, "Subscript out of range");
}
[[noreturn]] void overflowError() { throw MorvaineError(errnum::kOverflow, "Overflow"); }

double chordOf(const RibProject& p) { return p.chord.mm; }

double upperAt(const RibProject& p, int i) { return p.airfoil.upperAt[static_cast<std::size_t>(i)]; }
double lowerAt(const RibProject& p, int i) { return p.airfoil.lowerAt[static_cast<std::size_t>(i)]; }

// Nearest integer with halves to even, for loop bounds that are not indices.
double roundEven(double v) {
    // Infinite or NaN values, such as a station computed with a zero chord, raise error 6 before
    // any rounding. std::nearbyint follows the current rounding mode, whose default sends halves
    // to even: 2.5 gives 2 and 3.5 gives 4.
    if (!std::isfinite(v)) overflowError();
    return std::nearbyint(v);
}

RibPoint plus(RibPoint a, RibPoint b) { return {a.x + b.x, a.y + b.y}; }
RibPoint times(double k, RibPoint a) { return {k * a.x, k * a.y}; }

}  // namespace

// --- stations ------------------------------------------------------------------------

float stationFromLE(double d, double chordMm) {
    // Example with a chord of 200: d = 50 gives |400 - 100| = 300, which lies at x = (400 - 300) /
    // 400 * 200 = 50. The absolute value folds a length past the trailing edge back to a positive
    // station: d = 250 gives 100.
    return static_cast<float>(std::fabs(400.0 - 400.0 * d / chordMm));
}

// Example with a chord of 200: 20 mm from the trailing edge gives station 40.
float stationFromTE(double d, double chordMm) { return static_cast<float>(std::fabs(400.0 * d / chordMm)); }

int stationIndex(double station) {
    const double r = roundEven(station);
    // 400.4 rounds to 400 and is accepted, while 400.6 rounds to 401 and raises error 9. -0.4
    // rounds to -0, which does not compare below 0, so it becomes index 0.
    if (r < 0 || r > 400) subscriptError();
    return static_cast<int>(r);
}

// --- layout --------------------------------------------------------------------------

RibLayout computeRibLayout(const RibProject& p) {
    RibLayout l;
    // The chord is read as a float, so both ratios are computed in single precision.
    const float c = p.chord.mm;
    l.sheetingRatio = p.sheeting.mm / c;
    l.wireRatio = p.baseMode == BaseMode::Foam ? p.foam.wireCompensation.mm / c : 0.0f;
    // Example: a 10 mm stock on a 200 mm chord cuts at station 380. Without a stock, the cut sits
    // at the leading edge, station 400.
    l.leCutStation = p.leKind == LeadingEdgeKind::Stock ? stationFromLE(p.leStock.mm, c) : 400.0f;
    l.teCutStation = stationFromTE(p.teStock.mm, c);
    l.teClosureCount = 0;
    const auto& dense = p.airfoil.dense;
    // Averages the y of the first and last dense points. With an empty outline, teMidY stays 0.
    if (!dense.empty()) l.teMidY = (dense.front().y + dense.back().y) / 2;
    return l;
}

// A NaN sum makes the comparison false, so it counts as fitting.
bool ribOutlineFits(const RibProject& p) { return !(p.teStock.mm + p.leStock.mm > p.chord.mm); }

bool sheetingLeavesRib(const RibProject& p) {
    if (!p.airfoilLoaded || !(p.airfoil.maxThickness > 0)) return true;
    // Example: thickness 0.12 on a 200 mm chord leaves 24 mm. A 12 mm sheeting gives 24 < 24,
    // which is false.
    return 2.0 * static_cast<double>(p.sheeting.mm) < p.airfoil.maxThickness * static_cast<double>(p.chord.mm);
}

BaseLayout computeBaseLayout(const RibProject& p, const RibLayout& rib) {
    BaseLayout b;
    b.washoutRadians = 4.0 * std::atan(1.0) / 180.0 * static_cast<double>(p.washout);
    // Outside foam mode, only the washout is filled in and every template value stays 0.
    if (p.baseMode != BaseMode::Foam) return b;
    const double c = chordOf(p);
    const auto& f = p.foam;
    b.frontMargin = f.frontMargin.mm;
    b.H1 = f.chordHeight.mm;
    b.H2 = static_cast<double>(f.totalHeight.mm) - f.chordHeight.mm;
    b.L = static_cast<double>(f.frontMargin.mm + p.chord.mm + f.rearMargin.mm);
    // The rear margin, taken as a station from the trailing edge: 10 mm on a 200 mm chord gives
    // station 20. A margin longer than the chord passes 400 and raises error 9.
    const int r = stationIndex(stationFromTE(f.rearMargin.mm, c));
    b.rearCutHeight = f.teCutSide == SurfaceSide::Upper ? upperAt(p, r) : lowerAt(p, r);
    const double t = rib.sheetingRatio, w = rib.wireRatio;
    // Example: with t = 0.01, w = 0.015 and a chord of 200, the excess is 1 mm.
    b.wireExcess = t < w ? (w - t) * c : 0.0;
    return b;
}

// --- outline ---------------------------------------------------------------------------

std::vector<RibPoint> outerOutline(const RibProject& p) {
    const double c = chordOf(p);
    std::vector<RibPoint> pts;
    pts.reserve(p.airfoil.dense.size());
    // Dense points are fractions of the chord, so scaling both coordinates by the chord gives
    // millimetres.
    for (const AirfoilPoint& q : p.airfoil.dense) pts.push_back({q.x * c, q.y * c});
    return pts;
}

RibSegment leStockLine(const RibProject& p, const RibLayout& rib) {
    const double c = chordOf(p);
    const int r = stationIndex(rib.leCutStation);
    // x comes from the unrounded station, while the surface heights come from the rounded index.
    const double x = stationX(rib.leCutStation, c);
    return {{x, upperAt(p, r) * c}, {x, lowerAt(p, r) * c}};
}

std::array<RibPoint, 4> vNotchSquare(const RibProject& p) {
    // 1.414 approximates the square root of 2, so h is half the diagonal of a square whose side is
    // size.
    const double h = static_cast<double>(p.leSquare.size.mm) / 1.414;
    const double cx = p.leSquare.axisX.mm, cy = p.leSquare.axisY.mm;
    return {{{cx, cy + h}, {cx + h, cy}, {cx, cy - h}, {cx - h, cy}}};
}

RibSegment teCutLine(const RibProject& p, const RibLayout& rib) {
    const double c = chordOf(p);
    const int r = stationIndex(rib.teCutStation);
    // This works out to chord minus the stock, taken straight from the stock rather than from the
    // rounded station: 200 - 15 = 185.
    const double x = (1.0 - static_cast<double>(p.teStock.mm) / c) * c;
    return {{x, upperAt(p, r) * c}, {x, lowerAt(p, r) * c}};
}

// Behind a sheeting stop (up to a second run) the surface carries a capstrip instead.
double upperSheetingY(const RibProject& p, const RibLayout& rib, int station) {
    if (upperUnderCapstrip(p, stationX(station, chordOf(p))))
        return upperAt(p, station) * chordOf(p) - capstripTakenOff(p);
    return (upperAt(p, station) - rib.sheetingRatio) * chordOf(p);
}

double lowerSheetingY(const RibProject& p, const RibLayout& rib, int station) {
    if (lowerUnderCapstrip(p, stationX(station, chordOf(p))))
        return lowerAt(p, station) * chordOf(p) + capstripTakenOff(p) - rib.wireRatio * chordOf(p);
    return (lowerAt(p, station) + rib.sheetingRatio - rib.wireRatio) * chordOf(p);
}

namespace {

RibPoint upperPoint(const RibProject& p, const RibLayout& rib, int i) {
    return {stationX(i, chordOf(p)), upperSheetingY(p, rib, stationIndex(i))};
}
RibPoint lowerPoint(const RibProject& p, const RibLayout& rib, int i) {
    return {stationX(i, chordOf(p)), lowerSheetingY(p, rib, stationIndex(i))};
}
// The sheeting lines overlap at a station: no upper line there.
bool upperOverlaps(const RibProject& p, const RibLayout& rib, int i) {
    const double t = rib.sheetingRatio, w = rib.wireRatio;
    // This is the lowerShown inequality turned round. Apart from rounding at equality, a station
    // therefore shows both sheeting lines or neither.
    return lowerAt(p, i) + t - w >= upperAt(p, i) - t;
}
bool lowerShown(const RibProject& p, const RibLayout& rib, int i) {
    const double t = rib.sheetingRatio, w = rib.wireRatio;
    return upperAt(p, i) - t + w > lowerAt(p, i) + t;
}
RibSegment closingLine(const RibProject& p, const RibLayout& rib) {
    // Runs from the upper sheeting point at the station number equal to the count of overlapping
    // stations to the trailing-edge middle at x = chord.
    return {upperPoint(p, rib, rib.teClosureCount), {chordOf(p), rib.teMidY * chordOf(p)}};
}

}  // namespace

SheetingSegments sheetingSegments(const RibProject& p, RibLayout& rib) {
    SheetingSegments out;
    if (p.teStock.mm > 0) {
        // Example: teCutStation 20 and leCutStation 380 give stations 21..380. Each is joined to
        // the station before it, giving 360 upper and 360 lower segments.
        const double first = roundEven(static_cast<double>(rib.teCutStation) + 1);
        const double last = roundEven(rib.leCutStation);
        if (last >= first) out.segments.reserve(static_cast<std::size_t>(2 * (last - first + 1)));
        for (double k = first; k <= last; ++k) {
            const int i = stationIndex(k);
            const int prev = stationIndex(k - 1);
            out.segments.push_back({upperPoint(p, rib, prev), upperPoint(p, rib, i)});
            out.segments.push_back({lowerPoint(p, rib, prev), lowerPoint(p, rib, i)});
        }
        return out;
    }
    // The loop runs while the station fraction still lies behind the leading-edge stock. A 10 mm
    // stock on a 200 mm chord gives stop 0.05, so j runs 0..379 and the last segment ends at
    // station 380. With no stock, the last segment ends at 400.
    const float stop = p.leStock.mm / p.chord.mm;
    out.segments.reserve(800);
    for (int j = 0; static_cast<float>(400 - j) / 400.0f > stop; ++j) {
        const int i = stationIndex(j);
        // rib.teClosureCount is only ever incremented here, so it has to start at 0, as
        // computeRibLayout leaves it.
        if (upperOverlaps(p, rib, i)) ++rib.teClosureCount;
        else out.segments.push_back({upperPoint(p, rib, i), upperPoint(p, rib, j + 1)});
        if (lowerShown(p, rib, i)) out.segments.push_back({lowerPoint(p, rib, i), lowerPoint(p, rib, j + 1)});
    }
    // The closing line is built after the loop, so it reads the finished count.
    out.closing = closingLine(p, rib);
    return out;
}

SheetingPolylines sheetingPolylinesDxf(const RibProject& p, const RibLayout& rib) {
    SheetingPolylines out;
    const double c = chordOf(p);
    if (p.teStock.mm > 0) {
        // Example: teCutStation 40.3 and leCutStation 380 give n = 341 points at stations
        // 40.3..380.3. The x values use these unrounded stations, and the heights use the rounded
        // indices 40..380.
        const double n = roundEven(static_cast<double>(rib.leCutStation) - rib.teCutStation + 1);
        for (int pass = 0; pass < 2; ++pass) {
            auto& line = pass == 0 ? out.upper : out.lower;
            for (int j = 1; j <= n; ++j) {
                const float s = rib.teCutStation - 1 + static_cast<float>(j);
                const int r = stationIndex(s);
                line.push_back({stationX(s, c), pass == 0 ? upperSheetingY(p, rib, r) : lowerSheetingY(p, rib, r)});
            }
        }
        return out;
    }
    // Points start at station 1, not 0. The upper and lower polylines are filled in two separate
    // passes over the same range.
    const double stop = static_cast<double>(p.leStock.mm) / static_cast<double>(p.chord.mm);
    for (int j = 0; (400.0 - j) / 400.0 > stop; ++j) {
        const int k = stationIndex(j + 1);
        if (!upperOverlaps(p, rib, k)) out.upper.push_back(upperPoint(p, rib, k));
    }
    for (int j = 0; (400.0 - j) / 400.0 > stop; ++j) {
        const int k = stationIndex(j + 1);
        if (lowerShown(p, rib, k)) out.lower.push_back(lowerPoint(p, rib, k));
    }
    // rib is const here, so the closing line uses whatever count sheetingSegments left in it.
    out.closing = closingLine(p, rib);
    return out;
}

// --- spars and holes -----------------------------------------------------------------

namespace {

// The place of a spar or hole of the given width along the chord: its centre
// from the leading edge, its two edges, and the stations of all three.
template <typename Layout>
void placeAlongChord(Layout& l, const LengthEntry& position, MeasuredFrom fromTE, float width, const RibProject& p) {
    const double c = chordOf(p);
    l.positionFromLE = positionFromLE(position, fromTE, p.chord.mm);
    // Example: centre 60 mm and width 10 on a 200 mm chord give edges at 55 and 65. Those map to
    // front station 290, rear station 270 and centre station 280.
    l.rearEdge = static_cast<double>(l.positionFromLE) + static_cast<double>(width) * 0.5;
    l.frontEdge = static_cast<double>(l.positionFromLE) - static_cast<double>(width) * 0.5;
    l.centreStation = stationFromLE(l.positionFromLE, c);
    l.rearStation = stationFromLE(l.rearEdge, c);
    l.frontStation = stationFromLE(l.frontEdge, c);
}

}  // namespace

// Only an exact 0 counts as empty.
bool sparIsEmpty(const Spar& s, const RibProject& p) { return positionFromLE(s.position, s.fromTE, p.chord.mm) == 0; }

SparLayout layoutSpar(const Spar& s, const RibProject& p) {
    SparLayout l;
    placeAlongChord(l, s.position, s.fromTE, s.width.mm, p);
    // Each of the three stations is rounded on its own, and the heights stay fractions of the
    // chord.
    const int rr = stationIndex(l.rearStation);
    l.upperRear = upperAt(p, rr);
    l.lowerRear = lowerAt(p, rr);
    const int rf = stationIndex(l.frontStation);
    l.upperFront = upperAt(p, rf);
    l.lowerFront = lowerAt(p, rf);
    const int rc = stationIndex(l.centreStation);
    l.upperCentre = upperAt(p, rc);
    l.lowerCentre = lowerAt(p, rc);
    return l;
}

namespace {

SparNotch makeNotch(const Spar& s, const SparLayout& l, double c, double t, bool upper) {
    const double xF = stationX(l.frontStation, c), xR = stationX(l.rearStation, c);
    const double w = s.width.mm, h = s.depth.mm, e = s.offset.mm;
    const NotchMode mode = upper ? s.upperMode : s.lowerMode;
    // Under sheeting, the notch starts t (a fraction of the chord) inside the surface instead of
    // at it.
    const double o = mode == NotchMode::UnderSheeting ? t : 0.0;
    // Upper notches are cut downwards from the upper surface, lower ones upwards.
    const double dir = upper ? -1.0 : 1.0;
    const double front = upper ? l.upperFront - o : l.lowerFront + o;
    const double rear = upper ? l.upperRear - o : l.lowerRear + o;
    const double centre = upper ? l.upperCentre - o : l.lowerCentre + o;
    SparNotch n;
    if (s.kind == SparKind::FollowingSurface) {
        if (w == 0) throw MorvaineError(errnum::kDivisionByZero, "Division by zero");
        // m is the surface rise per millimetre of notch width. The bottom corners are shifted by m
        // times the depth, so the notch sides lean with the surface. Example: a rise of 1 mm over
        // a 10 mm width with a depth of 8 shifts them 0.8 mm.
        const double m = upper ? (l.upperRear - l.upperFront) * c / w : (l.lowerFront - l.lowerRear) * c / w;
        n.polygon = {{{xF, front * c},
                      {xR, rear * c},
                      {xR + m * h, rear * c + dir * h},
                      {xR + m * h - w, front * c + dir * h}}};
    } else if (s.kind == SparKind::Circular) {
        n.circular = true;
        // The circle sits below the upper surface (above the lower one) by depth plus offset,
        // centred half a width behind the front edge.
        n.centre = {xF + w / 2, centre * c + dir * (h + e)};
        n.radius = w / 2;
        n.centreLine = {{xF, n.centre.y}, {xR, n.centre.y}};
    } else {
        // Every other kind is a plain rectangle: its surface edge is moved in by the offset, and
        // it extends the depth further in.
        const double y1 = centre * c + dir * e;
        const double y3 = y1 + dir * h;
        n.polygon = {{{xF, y1}, {xR, y1}, {xR, y3}, {xR - w, y3}}};
    }
    return n;
}

}  // namespace

SparGeometry sparGeometry(const Spar& s, const SparLayout& l, const RibProject& p, const RibLayout& rib) {
    const double c = chordOf(p);
    SparGeometry g;
    const double x = stationX(l.frontStation, c) + static_cast<double>(s.width.mm) / 2;
    g.centreLine = {{x, l.upperCentre * c}, {x, l.lowerCentre * c}};
    // Modes set to None leave that notch empty.
    if (s.upperMode != NotchMode::None) g.upper = makeNotch(s, l, c, rib.sheetingRatio, true);
    if (s.lowerMode != NotchMode::None) g.lower = makeNotch(s, l, c, rib.sheetingRatio, false);
    return g;
}

namespace {

HoleLayout holeEdges(const Hole& h, const RibProject& p) {
    HoleLayout l;
    placeAlongChord(l, h.position, h.fromTE, h.size1.mm, p);
    return l;
}

void setReference(HoleLayout& l, const Hole& h, const RibProject& p, int r) {
    l.centreIndex = r;
    // Centred holes measure from half the thickness at this station; the others measure from the
    // upper surface itself.
    l.reference = h.centred == 1 ? (upperAt(p, r) - lowerAt(p, r)) * 0.5 : upperAt(p, r);
}

}  // namespace

HoleLayout layoutHole(const Hole& h, const RibProject& p) {
    HoleLayout l = holeEdges(h, p);
    setReference(l, h, p, stationIndex(l.centreStation));
    return l;
}

HoleLayout layoutHoleDxf(const Hole& h, const RibProject& p) {
    HoleLayout l = holeEdges(h, p);
    // Example on a 200 mm chord: x = 60.3 gives floor(120.6 - 400) = -280, so the reference is
    // taken at station 280. layoutHole instead rounds 279.4 to 279.
    const double v = std::floor(400.0 * static_cast<double>(l.positionFromLE) / chordOf(p) - 400.0);
    setReference(l, h, p, stationIndex(std::fabs(v)));
    return l;
}

HoleGeometry holeGeometry(const Hole& h, const HoleLayout& l, const RibProject& p, MarkForm form) {
    const double c = chordOf(p);
    const double xF = stationX(l.frontStation, c), xR = stationX(l.rearStation, c);
    const double s1 = h.size1.mm, s2 = h.size2.mm;
    // With centred == 1, this is the middle of the thickness plus offsetY. Otherwise upperAt and
    // the reference cancel, so yc is offsetY from the reference line.
    const double yc = (upperAt(p, l.centreIndex) - l.reference) * c + static_cast<double>(h.offsetY.mm);
    HoleGeometry g;
    g.rectangle = h.shape == HoleShape::Rectangle;
    g.centre = {xF + s1 / 2, yc};
    g.radius = s1 / 2;
    g.outline = {{{xF, yc}, {xF, yc + s2 / 2}, {xR, yc + s2 / 2}, {xR, yc - s2 / 2}, {xF, yc - s2 / 2}}};
    g.horizontalMark = {{xF, yc}, {xR, yc}};
    // For a rectangle, half the mark's length is s2 / 1.5 in both forms. For a circle, it is s1 /
    // 2 on screen and s1 / 4 in DXF.
    const double half = g.rectangle ? s2 / 1.5 : (form == MarkForm::Screen ? s1 / 2 : s1 / 4);
    g.verticalMark = {{xF + s1 / 2, yc + half}, {xF + s1 / 2, yc - half}};
    return g;
}

// --- base, station lines, text ---------------------------------------------------------

FoamTemplatePoints foamTemplatePoints(const RibProject& p, const RibLayout& rib, const BaseLayout& b) {
    (void)rib;
    const double c = chordOf(p);
    const double a = b.washoutRadians;
    const RibPoint d{std::cos(a), std::sin(a)};
    // d runs along the block, tilted by the washout. n is its normal, which at zero washout is (0,
    // -1), so B0 lies H1 below the line and A0 lies H2 above it.
    const RibPoint n{std::sin(a), -std::cos(a)};
    FoamTemplatePoints f;
    f.T = {0, 0};
    f.LE = {b.frontMargin, 0};
    f.B0 = times(b.H1, n);
    f.A0 = times(-b.H2, n);
    // The base and top edges run L cos(a) along d from their front corners.
    f.B1 = plus(f.B0, times(b.L * std::cos(a), d));
    f.A1 = plus(f.A0, times(b.L * std::cos(a), d));
    f.R = {b.L, -b.rearCutHeight * c};
    // E lies one rear margin ahead of the block's end, at the trailing-edge middle lowered by the
    // wire excess.
    f.E = {b.L - static_cast<double>(p.foam.rearMargin.mm), rib.teMidY * c - b.wireExcess};
    return f;
}

HeelGeometry heelGeometry(const RibProject& p, const RibLayout& rib, const BaseLayout& b) {
    const double c = chordOf(p);
    const double a = b.washoutRadians;
    const RibPoint d{std::cos(a), std::sin(a)};
    const RibPoint n{std::sin(a), -std::cos(a)};
    const double H = p.heel.height.mm;
    const double d2 = p.heel.length2.mm;
    const double D = p.heel.totalLength;
    // Both lengths are turned into stations from the trailing edge, so a length beyond the chord
    // raises error 9.
    const int r2 = stationIndex(stationFromTE(d2, c));
    const int rD = stationIndex(stationFromTE(D, c));
    const double t = rib.sheetingRatio;
    const RibPoint G = times(H, n);
    HeelGeometry g;
    g.base = {G, plus(G, times(c * std::cos(a), d))};
    g.rearLeg = {plus(G, times((c - d2) * std::cos(a), d)), {c - d2, (t + lowerAt(p, r2)) * c}};
    const double yf = (t + lowerAt(p, rD)) * c;
    // The front leg's foot moves back by yf tan(a) to follow the washout tilt.
    g.frontLeg = {plus(G, times((c - D) * std::cos(a), d)), {c - D - yf * std::tan(a), yf}};
    return g;
}

std::vector<StationLine> stationLines(const RibProject& p, const BaseLayout& b) {
    std::vector<StationLine> out;
    const int n = p.stationLineCount;
    if (n <= 0) return out;
    const double c = chordOf(p);
    const bool toBase = p.baseMode == BaseMode::Foam && p.foam.chordHeight.mm != 0;
    out.reserve(static_cast<std::size_t>(n) + 2);
    // Draws n + 2 lines, the two chord ends included. Example: n = 3 on a 200 mm chord puts lines
    // at x = 0, 50, 100, 150 and 200.
    for (int j = 0; j <= n + 1; ++j) {
        const float xj = static_cast<float>(p.chord.mm / static_cast<float>(n + 1) * static_cast<float>(j));
        const float s = stationFromLE(xj, c);
        const int r = stationIndex(s);
        StationLine l;
        l.number = j;
        l.x = stationX(s, c);
        l.yTop = upperAt(p, r) * c;
        l.toBlockBase = toBase;
        // Without a template base, a line ends 0.015 chord below the lower surface.
        l.yBottom = toBase ? -b.H1 : (lowerAt(p, r) - 0.015) * c;
        out.push_back(l);
    }
    return out;
}

std::optional<RibPoint> insertedTextAnchor(const RibProject& p) {
    // Only the exact pair (0, 0) means that no text is placed.
    if (p.text.x.mm == 0 && p.text.y.mm == 0) return std::nullopt;
    return RibPoint{p.text.x.mm, static_cast<double>(p.text.y.mm) + 3.0};
}

}  // namespace morvaine
