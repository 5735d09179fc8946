#include "tools/HotWireCut.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace morvaine {

namespace {

using Poly = std::vector<WirePoint>;

WirePoint operator+(WirePoint a, WirePoint b) { return {a.x + b.x, a.y + b.y}; }
WirePoint operator-(WirePoint a, WirePoint b) { return {a.x - b.x, a.y - b.y}; }
WirePoint operator*(double k, WirePoint a) { return {k * a.x, k * a.y}; }
double dot(WirePoint a, WirePoint b) { return a.x * b.x + a.y * b.y; }
double norm(WirePoint a) { return std::hypot(a.x, a.y); }
// The outward side of a path running round the section anticlockwise.
WirePoint rightOf(WirePoint d) { return {d.y, -d.x}; }
WirePoint unit(WirePoint a) {
    const double n = norm(a);
    return n > 0 ? (1 / n) * a : WirePoint{};
}

constexpr double kSame = 1e-9;  // mm: two points closer than this are one

// A surface in mm, in the order the wire runs it, with the length along it
// at each point.
struct Surface {
    Poly points;
    std::vector<double> at;

    double length() const { return at.back(); }
    WirePoint pointAt(double s) const {
        if (s <= 0) return points.front();
        if (s >= length()) return points.back();
        const auto it = std::upper_bound(at.begin(), at.end(), s);
        const std::size_t i = static_cast<std::size_t>(it - at.begin());
        const double t = (s - at[i - 1]) / (at[i] - at[i - 1]);
        return points[i - 1] + t * (points[i] - points[i - 1]);
    }
    // The length at which the surface crosses the abscissa x: the crossing
    // nearest the trailing edge, which is the surface's start (upper) or end
    // (lower). Nothing when it never reaches x.
    std::optional<double> lengthAtX(double x, bool trailingEdgeFirst) const {
        const std::size_t n = points.size();
        for (std::size_t k = 0; k + 1 < n; ++k) {
            const std::size_t i = trailingEdgeFirst ? k : n - 2 - k;
            const WirePoint a = points[i], b = points[i + 1];
            if ((a.x - x) * (b.x - x) <= 0 && a.x != b.x) {
                const double t = (x - a.x) / (b.x - a.x);
                return at[i] + t * (at[i + 1] - at[i]);
            }
        }
        return std::nullopt;
    }
};

Surface makeSurface(const std::vector<AirfoilPoint>& dense, std::size_t from, std::size_t to, double chord) {
    Surface s;
    for (std::size_t i = from; i <= to; ++i) {
        const WirePoint p{dense[i].x * chord, dense[i].y * chord};
        if (s.points.empty() || norm(p - s.points.back()) > kSame) s.points.push_back(p);
    }
    s.at.assign(s.points.size(), 0);
    for (std::size_t i = 1; i < s.points.size(); ++i) s.at[i] = s.at[i - 1] + norm(s.points[i] - s.points[i - 1]);
    return s;
}

bool hasTwoSurfaces(const Airfoil& a) {
    return a.leIndex > 0 && a.leIndex + 1 < a.dense.size() && a.maxThickness > 1e-6;
}

// A slot as the wire meets it on one surface: where it leaves the surface and
// comes back to it (lengths along the surface), and the two corners between.
struct SlotCut {
    double in = 0, out = 0;
    WirePoint cornerIn, cornerOut;
};

// One section: its two surfaces in the wire's order, and its slots.
struct Section {
    double chord = 0, kerf = 0;
    Surface upper, lower;  // upper from the trailing edge, lower from the leading edge
    std::vector<SlotCut> upperSlots, lowerSlots;
};

Section sectionOf(const Airfoil& a, double chord, double kerf) {
    Section s;
    s.chord = chord;
    s.kerf = kerf;
    s.upper = makeSurface(a.dense, 0, a.leIndex, chord);
    s.lower = makeSurface(a.dense, a.leIndex, a.dense.size() - 1, chord);
    return s;
}

HotWireRefusal refusal(const char* key, std::string what, double value, double limit) {
    return HotWireRefusal{key, std::move(what), value, limit};
}

// Y of a surface at abscissa x, the crossing nearest the trailing edge.
std::optional<double> surfaceY(const Surface& s, double x, bool upper) {
    const auto at = s.lengthAtX(x, upper);
    if (!at) return std::nullopt;
    return s.pointAt(*at).y;
}

// Places the slots of one section; a refusal when one does not fit.
std::optional<HotWireRefusal> placeSlots(Section& sec, const std::vector<HotWireSpar>& spars, double rootChord) {
    for (std::size_t k = 0; k < spars.size(); ++k) {
        const HotWireSpar& sp = spars[k];
        const std::string name = "spar " + std::to_string(k + 1);
        const bool upper = sp.surface == HotWireSurface::Upper;
        const double centre = sp.location / rootChord * sec.chord;
        const double front = centre - sp.width / 2, rear = centre + sp.width / 2;
        if (!(sp.width > 2 * sec.kerf)) return refusal(hotwirekey::kSparTooNarrow, name, sp.width, 2 * sec.kerf);
        if (!(sp.depth > 0)) return refusal(hotwirekey::kNotPositive, name, sp.depth, 0);
        Surface& own = upper ? sec.upper : sec.lower;
        const Surface& other = upper ? sec.lower : sec.upper;
        const auto atFront = own.lengthAtX(front, upper);
        const auto atRear = own.lengthAtX(rear, upper);
        const auto yCentre = surfaceY(own, centre, upper);
        if (!(front > 0) || !(rear < sec.chord) || !atFront || !atRear || !yCentre)
            return refusal(hotwirekey::kSparOutside, name, sp.location, rootChord);
        const double bottom = upper ? *yCentre - sp.depth : *yCentre + sp.depth;
        // The floor must leave foam everywhere across the slot, with room for the wire.
        for (int i = 0; i <= 8; ++i) {
            const double x = front + (rear - front) * i / 8;
            const auto yOther = surfaceY(other, x, !upper);
            const double left = yOther ? (upper ? bottom - *yOther : *yOther - bottom) : -1;
            if (!(left > 0)) return refusal(hotwirekey::kSparTooDeep, name, sp.depth, sp.depth - left);
        }
        SlotCut cut;
        if (upper) {  // run from the trailing edge: the rear wall comes first
            cut = {*atRear, *atFront, {rear, bottom}, {front, bottom}};
            sec.upperSlots.push_back(cut);
        } else {
            cut = {*atFront, *atRear, {front, bottom}, {rear, bottom}};
            sec.lowerSlots.push_back(cut);
        }
    }
    for (auto* slots : {&sec.upperSlots, &sec.lowerSlots}) {
        std::sort(slots->begin(), slots->end(), [](const SlotCut& a, const SlotCut& b) { return a.in < b.in; });
        for (std::size_t i = 1; i < slots->size(); ++i)
            if (!((*slots)[i].in > (*slots)[i - 1].out + 2 * sec.kerf))
                return refusal(hotwirekey::kSparsOverlap, "spars", (*slots)[i].in, (*slots)[i - 1].out);
    }
    return std::nullopt;
}

struct PathPoint {
    WirePoint p;
    WirePart part;
    double fraction = -1;
};

// The stations of one piece of surface, 0..1 along it: uniform, drawn closer
// towards the leading edge where the outline turns fastest.
std::vector<double> pieceSpacing(int segments, int leadingEdgeEnd /* 0: none, -1 start, +1 end */) {
    constexpr double kDrawn = 0.8;
    std::vector<double> v(static_cast<std::size_t>(segments) + 1);
    for (int i = 0; i <= segments; ++i) {
        const double u = static_cast<double>(i) / segments;
        double c = u;
        if (leadingEdgeEnd > 0) c = std::sin(std::numbers::pi / 2 * u);
        if (leadingEdgeEnd < 0) c = 1 - std::cos(std::numbers::pi / 2 * u);
        v[static_cast<std::size_t>(i)] = (1 - kDrawn) * u + kDrawn * c;
    }
    v.front() = 0;
    v.back() = 1;
    return v;
}

// The matched points of one surface of both sections: the same count on each,
// the surface split at the slots' walls and each piece sampled at the same
// fractions of its length, the slots' corners between.
void matchSurface(const Surface& rs, const std::vector<SlotCut>& rSlots, const Surface& ts,
                  const std::vector<SlotCut>& tSlots, WirePart part, int leadingEdgeEnd, int pointsPerSurface,
                  std::vector<PathPoint>& root, std::vector<PathPoint>& tip) {
    const std::size_t pieces = rSlots.size() + 1;
    for (std::size_t j = 0; j < pieces; ++j) {
        const double ra = j == 0 ? 0 : rSlots[j - 1].out, rb = j == rSlots.size() ? rs.length() : rSlots[j].in;
        const double ta = j == 0 ? 0 : tSlots[j - 1].out, tb = j == tSlots.size() ? ts.length() : tSlots[j].in;
        const double share = std::max((rb - ra) / rs.length(), (tb - ta) / ts.length());
        const int segments = std::max(2, static_cast<int>(std::ceil(pointsPerSurface * share)));
        int leEnd = 0;
        if (leadingEdgeEnd > 0 && j + 1 == pieces) leEnd = 1;
        if (leadingEdgeEnd < 0 && j == 0) leEnd = -1;
        for (double v : pieceSpacing(segments, leEnd)) {
            const double r = ra + v * (rb - ra), t = ta + v * (tb - ta);
            root.push_back({rs.pointAt(r), part, r / rs.length()});
            tip.push_back({ts.pointAt(t), part, t / ts.length()});
        }
        if (j < rSlots.size()) {
            root.push_back({rSlots[j].cornerIn, WirePart::Slot});
            root.push_back({rSlots[j].cornerOut, WirePart::Slot});
            tip.push_back({tSlots[j].cornerIn, WirePart::Slot});
            tip.push_back({tSlots[j].cornerOut, WirePart::Slot});
        }
    }
}

// The polyline moved by kerf to its right, each segment parallel to its own
// at that distance (mitred corners), so that point i stays point i.
Poly offsetRight(const Poly& p, double kerf) {
    const std::size_t n = p.size();
    Poly out(n);
    std::vector<WirePoint> dir(n - 1);
    for (std::size_t i = 0; i + 1 < n; ++i) dir[i] = unit(p[i + 1] - p[i]);
    // A zero-length segment takes its neighbour's direction.
    for (std::size_t i = 1; i + 1 < n; ++i)
        if (norm(dir[i]) == 0) dir[i] = dir[i - 1];
    for (std::size_t i = n - 1; i-- > 1;)
        if (norm(dir[i - 1]) == 0) dir[i - 1] = dir[i];
    for (std::size_t i = 0; i < n; ++i) {
        const WirePoint n1 = rightOf(dir[i == 0 ? 0 : i - 1]);
        const WirePoint n2 = rightOf(dir[i + 1 == n ? n - 2 : i]);
        // Turns sharper than about 150 degrees would throw the mitre far
        // away; the outline has none (the trailing edge is rounded apart).
        const double denom = std::max(1 + dot(n1, n2), 0.15);
        out[i] = p[i] + (kerf / denom) * (n1 + n2);
    }
    return out;
}

// The wire's way round a corner of the section at centre, at distance kerf,
// from direction angle a0 to a1 (anticlockwise, radians), as a polygon whose
// sides touch the circle: never nearer than the kerf. Gives the corners
// between the two ends, not the ends.
void roundCorner(WirePoint centre, double kerf, double a0, double a1, std::vector<PathPoint>& out) {
    constexpr int kSides = 4;
    const double step = (a1 - a0) / kSides;
    const double radius = kerf / std::cos(step / 2);
    for (int i = 0; i < kSides; ++i) {
        const double a = a0 + (i + 0.5) * step;
        out.push_back({centre + radius * WirePoint{std::cos(a), std::sin(a)}, WirePart::TrailingEdge});
    }
}

// One section's closed cut, in its own frame (x behind its leading edge, y
// up, mm): from the entry point behind the trailing edge round the upper
// surface, the leading edge and the lower surface back to the entry point.
std::vector<PathPoint> sectionPath(const Section& sec, const std::vector<PathPoint>& surfaces) {
    Poly outline;
    for (const PathPoint& q : surfaces) outline.push_back(q.p);
    const Poly wire = offsetRight(outline, sec.kerf);
    const double k = sec.kerf;
    const WirePoint teUpper = outline.front(), teLower = outline.back();
    const WirePoint entry = 0.5 * (teUpper + teLower) + WirePoint{k, 0};
    const WirePoint startNormal = unit(wire.front() - teUpper);
    const WirePoint endNormal = unit(wire.back() - teLower);
    const double aUpper = std::clamp(std::atan2(startNormal.y, startNormal.x), 0.0, std::numbers::pi);
    const double aLower = std::clamp(std::atan2(endNormal.y, endNormal.x), -std::numbers::pi, 0.0);

    std::vector<PathPoint> path;
    path.push_back({entry, WirePart::TrailingEdge});
    path.push_back({teUpper + WirePoint{k, 0}, WirePart::TrailingEdge});
    roundCorner(teUpper, k, 0, aUpper, path);
    for (std::size_t i = 0; i < surfaces.size(); ++i) path.push_back({wire[i], surfaces[i].part, surfaces[i].fraction});
    roundCorner(teLower, k, aLower, 0, path);
    path.push_back({teLower + WirePoint{k, 0}, WirePart::TrailingEdge});
    path.push_back({entry, WirePart::TrailingEdge});
    return path;
}

// Turns a point of the tip's frame about the pivot by angle (anticlockwise
// with x behind the leading edge and y up: the nose goes down).
WirePoint turned(WirePoint p, WirePoint pivot, double angle) {
    const WirePoint d = p - pivot;
    return pivot + WirePoint{d.x * std::cos(angle) - d.y * std::sin(angle), d.x * std::sin(angle) + d.y * std::cos(angle)};
}

Poly closedOutline(const Airfoil& a, double chord) {
    Poly p;
    for (const AirfoilPoint& q : a.dense) p.push_back({q.x * chord, q.y * chord});
    if (!p.empty()) p.push_back(p.front());
    return p;
}

}  // namespace

HotWirePlan planHotWireCut(const HotWirePanel& panel, const HotWireMachine& machine) {
    HotWirePlan plan;
    auto refuse = [&plan](HotWireRefusal r) {
        plan.refusal = std::move(r);
        return plan;
    };
    for (const auto& [what, value] : {std::pair{"root-chord", panel.rootChord}, std::pair{"tip-chord", panel.tipChord},
                                      std::pair{"span", panel.span}}) {
        if (!(value > 0) || !std::isfinite(value)) return refuse(refusal(hotwirekey::kNotPositive, what, value, 0));
    }
    for (const auto& [what, value] : {std::pair{"kerf-root", panel.kerfRoot}, std::pair{"kerf-tip", panel.kerfTip},
                                      std::pair{"block-offset", machine.blockOffset},
                                      std::pair{"margin", panel.margin}, std::pair{"clearance", panel.clearance}}) {
        if (!(value >= 0) || !std::isfinite(value)) return refuse(refusal(hotwirekey::kNegative, what, value, 0));
    }
    if (!(machine.width >= 0) || !(machine.travelX >= 0) || !(machine.travelY >= 0))
        return refuse(refusal(hotwirekey::kNegative, "machine", std::min({machine.width, machine.travelX, machine.travelY}), 0));
    if (!(std::abs(panel.washoutDeg) < 45)) return refuse(refusal(hotwirekey::kWashoutTooLarge, "washout", panel.washoutDeg, 45));
    if (!std::isfinite(panel.sweep)) return refuse(refusal(hotwirekey::kNotPositive, "sweep", panel.sweep, 0));
    if (!hasTwoSurfaces(panel.root)) return refuse(refusal(hotwirekey::kOneSurface, "root", 0, 0));
    if (!hasTwoSurfaces(panel.tip)) return refuse(refusal(hotwirekey::kOneSurface, "tip", 0, 0));

    const double thinnest = std::min(panel.root.maxThickness * panel.rootChord, panel.tip.maxThickness * panel.tipChord);
    const bool rootKerfLarger = panel.kerfRoot >= panel.kerfTip;
    const double kerf = std::max(panel.kerfRoot, panel.kerfTip);
    if (kerf > thinnest / 10)
        return refuse(refusal(hotwirekey::kKerfTooLarge, rootKerfLarger ? "kerf-root" : "kerf-tip", kerf, thinnest / 10));

    const double width = machine.width > 0 ? machine.width : panel.span;
    const double offset = machine.width > 0 ? machine.blockOffset : 0;
    if (offset + panel.span > width * (1 + 1e-12))
        return refuse(refusal(hotwirekey::kTipBeyondTower, "machine-width", width, offset + panel.span));

    Section root = sectionOf(panel.root, panel.rootChord, panel.kerfRoot);
    Section tip = sectionOf(panel.tip, panel.tipChord, panel.kerfTip);
    if (auto r = placeSlots(root, panel.spars, panel.rootChord)) return refuse(*r);
    if (auto r = placeSlots(tip, panel.spars, panel.rootChord)) return refuse(*r);

    const int n = std::clamp(panel.pointsPerSurface, 8, 5000);
    std::vector<PathPoint> rootSurfaces, tipSurfaces;
    matchSurface(root.upper, root.upperSlots, tip.upper, tip.upperSlots, WirePart::Upper, +1, n, rootSurfaces,
                 tipSurfaces);
    // The leading edge ends the upper surface; the lower one starts after it.
    std::vector<PathPoint> rootLower, tipLower;
    matchSurface(root.lower, root.lowerSlots, tip.lower, tip.lowerSlots, WirePart::Lower, -1, n, rootLower, tipLower);
    rootSurfaces.insert(rootSurfaces.end(), rootLower.begin() + 1, rootLower.end());
    tipSurfaces.insert(tipSurfaces.end(), tipLower.begin() + 1, tipLower.end());

    std::vector<PathPoint> rootPath = sectionPath(root, rootSurfaces);
    std::vector<PathPoint> tipPath = sectionPath(tip, tipSurfaces);
    if (panel.order == HotWireOrder::LowerFirst) {
        std::reverse(rootPath.begin(), rootPath.end());
        std::reverse(tipPath.begin(), tipPath.end());
    }

    // The tip: twisted about its trailing edge, then moved back by the sweep.
    const double twist = panel.washoutDeg * std::numbers::pi / 180;
    const WirePoint pivot = 0.5 * (tip.upper.points.front() + tip.lower.points.back());
    auto placeTip = [&](WirePoint p) { return turned(p, pivot, twist) + WirePoint{panel.sweep, 0}; };
    for (PathPoint& q : tipPath) q.p = placeTip(q.p);
    Poly rootOutline = closedOutline(panel.root, panel.rootChord);
    Poly tipOutline = closedOutline(panel.tip, panel.tipChord);
    for (WirePoint& p : tipOutline) p = placeTip(p);

    // The block: the cut and the margin round it, the same at both faces.
    double xMin = std::numeric_limits<double>::max(), xMax = -xMin, yMin = xMin, yMax = -xMin;
    for (const auto* path : {&rootPath, &tipPath})
        for (const PathPoint& q : *path) {
            xMin = std::min(xMin, q.p.x);
            xMax = std::max(xMax, q.p.x);
            yMin = std::min(yMin, q.p.y);
            yMax = std::max(yMax, q.p.y);
        }
    const double front = xMax + panel.margin, bottom = yMin - panel.margin;
    HotWireCut& cut = plan.cut;
    cut.blockDepth = xMax - xMin + 2 * panel.margin;
    cut.blockHeight = yMax - yMin + 2 * panel.margin;
    auto toFace = [&](WirePoint p) { return WirePoint{front - p.x, p.y - bottom}; };
    for (WirePoint& p : rootOutline) p = toFace(p);
    for (WirePoint& p : tipOutline) p = toFace(p);
    cut.rootOutline = std::move(rootOutline);
    cut.tipOutline = std::move(tipOutline);

    // In front of the block at the entry's height, in and out the same way.
    const WirePoint rootEntry = toFace(rootPath.front().p), tipEntry = toFace(tipPath.front().p);
    cut.faces.push_back({{-panel.clearance, rootEntry.y}, {-panel.clearance, tipEntry.y}, WirePart::Start});
    for (std::size_t i = 0; i < rootPath.size(); ++i) {
        WireStation s{toFace(rootPath[i].p), toFace(tipPath[i].p), rootPath[i].part, rootPath[i].fraction,
                      tipPath[i].fraction};
        if (i == 0) s.part = WirePart::Entry;
        // A corner that is no move on either face is left out.
        const WireStation& last = cut.faces.back();
        if (norm(s.root - last.root) <= kSame && norm(s.tip - last.tip) <= kSame) continue;
        cut.faces.push_back(s);
    }
    cut.faces.push_back(cut.faces.front());
    cut.faces.back().part = WirePart::Exit;

    // Along the wire to the towers: the root face lies offset from the X/Y
    // tower, the tip face offset + span from it, the U/V tower width away.
    const double toRoot = offset / panel.span, toTip = (width - offset - panel.span) / panel.span;
    cut.towerWidth = width;
    cut.blockOffset = offset;
    double lowX = -panel.clearance, lowY = 0;
    for (const WireStation& f : cut.faces) {
        const WirePoint along = f.tip - f.root;
        WireStation t = f;
        t.root = f.root - toRoot * along;
        t.tip = f.tip + toTip * along;
        lowX = std::min({lowX, t.root.x, t.tip.x});
        lowY = std::min({lowY, t.root.y, t.tip.y});
        cut.towers.push_back(t);
    }
    cut.edgeX = -lowX;
    cut.edgeY = -lowY;
    cut.safeY = cut.edgeY + cut.blockHeight + panel.clearance;
    cut.extentX = 0;
    cut.extentY = cut.safeY;
    for (WireStation& t : cut.towers) {
        t.root = t.root + WirePoint{cut.edgeX, cut.edgeY};
        t.tip = t.tip + WirePoint{cut.edgeX, cut.edgeY};
        cut.extentX = std::max({cut.extentX, t.root.x, t.tip.x});
        cut.extentY = std::max({cut.extentY, t.root.y, t.tip.y});
    }
    if (machine.travelX > 0 && cut.extentX > machine.travelX)
        return refuse(refusal(hotwirekey::kBeyondTravel, "X", cut.extentX, machine.travelX));
    if (machine.travelY > 0 && cut.extentY > machine.travelY)
        return refuse(refusal(hotwirekey::kBeyondTravel, "Y", cut.extentY, machine.travelY));
    return plan;
}

}  // namespace morvaine
