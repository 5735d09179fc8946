/*
 * Turns a rib project into a cut part. buildSide starts from the airfoil region with the sheeting
 * removed, trims it to the kept chord band, a half rib's end and one side of the hinge, adds the
 * heel and jig tabs, cuts spar notches and places lightening holes. It then engraves ticks and a
 * label and applies the kerf last. Each step records what it added or cut in the recipe, and the
 * first failing check returns a PartRefusal whose key partRefusalText looks up under CutParts.
 * buildRibPart makes the whole rib, or the wing side and then the control-surface side when there
 * is a hinge, and placed moves a finished part onto a sheet.
 */
#include "parts/RibPart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "parts/PartPolygons.h"
#include "text/Errors.h"
#include "rib/StructureLayout.h"

namespace morvaine {

using namespace parts;

// Folds every outline point into the box. An outline with no points gives the default box instead
// of the inverted max/lowest one.
PartBox RibPart::box() const {
    PartBox b{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
              std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
    for (const RibPoint& p : outline.points) {
        b.minX = std::min(b.minX, p.x);
        b.minY = std::min(b.minY, p.y);
        b.maxX = std::max(b.maxX, p.x);
        b.maxY = std::max(b.maxY, p.y);
    }
    if (outline.points.empty()) b = {};
    return b;
}

RibPart RibPart::placed(bool turned, double dx, double dy) const {
    // A half turn about the origin negates both coordinates, and then the move is added: (10, 5)
    // turned and moved by (100, 50) lands at (90, 45).
    const double k = turned ? -1.0 : 1.0;
    auto move = [&](RibPoint p) { return RibPoint{k * p.x + dx, k * p.y + dy}; };
    auto moveContour = [&](PartContour c) {
        for (RibPoint& p : c.points) p = move(p);
        // A circle's centre moves with its points, so the circle record stays matched to the
        // polygon.
        if (c.circle) c.circle->centre = move(c.circle->centre);
        return c;
    };
    RibPart out = *this;
    out.outline = moveContour(outline);
    for (PartContour& c : out.inner) c = moveContour(c);
    for (RibSegment& s : out.engraveLines) s = {move(s.a), move(s.b)};
    for (PartText& t : out.engraveTexts) {
        // A turned part keeps its text upright: the text's box turns, the text does not.
        t.at = turned ? move({t.at.x + t.width, t.at.y + t.height}) : move(t.at);
    }
    return out;
}

// Returns the key that partRefusalText looks up under CutParts. A value outside the enum falls
// back to the first key.
const char* partRefusalKey(PartRefusalKind kind) {
    switch (kind) {
        case PartRefusalKind::NoAirfoil: return "1";
        case PartRefusalKind::NothingLeft: return "2";
        case PartRefusalKind::RibInPieces: return "3";
        case PartRefusalKind::NotchTooDeep: return "4";
        case PartRefusalKind::HoleOutside: return "5";
        case PartRefusalKind::HolesOverlap: return "6";
        case PartRefusalKind::KerfNegative: return "7";
        case PartRefusalKind::KerfTooWide: return "8";
        case PartRefusalKind::OutsideChord: return "9";
    }
    return "1";
}

// A refusal tied to a spar or hole gets a second text, key 11 for the two hole kinds and 10
// otherwise, followed by the item counted from 1, so item 2 prints as 3. A kerf refusal with no
// item instead gets its value printed with %g, in millimetres or divided by kMmPerInch for inches.
std::string partRefusalText(const PartRefusal& r, const Texts& texts, Unit unit) {
    std::string text = texts.text("CutParts", r.key);
    if (r.item >= 0) {
        const bool hole = r.kind == PartRefusalKind::HoleOutside || r.kind == PartRefusalKind::HolesOverlap;
        text += " " + texts.text("CutParts", hole ? "11" : "10") + " " + std::to_string(r.item + 1);
    } else if (r.kind == PartRefusalKind::KerfTooWide || r.kind == PartRefusalKind::KerfNegative) {
        char buf[32];
        const bool inches = unit == Unit::Inches;
        std::snprintf(buf, sizeof buf, "%g", inches ? r.value / kMmPerInch : r.value);
        text += std::string(" ") + buf + (inches ? " in" : " mm");
    }
    return text;
}

namespace {

// Vectors shorter than 1e-12 have no usable direction and return the fallback.
RibPoint unit(RibPoint v, RibPoint fallback) {
    const double n = std::hypot(v.x, v.y);
    return n > 1e-12 ? RibPoint{v.x / n, v.y / n} : fallback;
}

cl::Paths one(cl::Path p) { return cl::Paths{std::move(p)}; }

// Counts as inside when less than kAreaEpsilon of the shape lies outside the region, so rounding
// residue along a shared edge does not count.
bool inside(const cl::Paths& shape, const cl::Paths& region) {
    return areaMm2(clip(cl::ctDifference, shape, region)) < kAreaEpsilon;
}

// Counts as overlapping only when the common area reaches kAreaEpsilon, so edges that merely touch
// do not.
bool overlaps(const cl::Paths& a, const cl::Paths& b) {
    return areaMm2(clip(cl::ctIntersection, a, b)) >= kAreaEpsilon;
}

// The result is cleaned and therefore counter-clockwise; callers reverse it for inner contours.
PartContour contourOf(const cl::Path& path) { return {toPoints(cleaned(path)), std::nullopt}; }

// Keeps the circle record with the points so applyKerf can rebuild the circle at a smaller radius
// instead of offsetting the polygon.
PartContour circleContour(RibPoint centre, double radius) {
    PartContour c{circlePoints(centre, radius), PartCircle{centre, radius}};
    std::reverse(c.points.begin(), c.points.end());  // inner contours run clockwise
    return c;
}

// Counter-clockwise whichever way the contour runs, so it acts as a positive region in the boolean
// operations.
cl::Path positivePath(const PartContour& c) {
    cl::Path p = toPath(c.points);
    if (!cl::Orientation(p)) cl::ReversePath(p);
    return p;
}

// The airfoil at the chord as a simple polygon, counter-clockwise.
cl::Paths airfoilRegion(const std::vector<RibPoint>& pts) {
    // A nonzero union turns a possibly self-crossing outline into simple polygons.
    cl::Clipper c;
    c.AddPath(cleaned(toPath(pts)), cl::ptSubject, true);
    cl::Paths simple;
    c.Execute(cl::ctUnion, simple, cl::pftNonZero, cl::pftNonZero);
    return simple;
}

// Everything aft of the line through a segment running down from a to b,
// out to reach: what a slanted end cuts off a half rib.
std::vector<RibPoint> behindLine(const RibSegment& s, double reach) {
    // k is the run aft per millimetre of drop, and the caller passes the segment only with a above
    // b. far lies aft of both points where the line meets y = +-reach. For a = (100, 10), b =
    // (110, -10) and reach 1e4: k = 0.5, the line meets y = 1e4 at x = -4895 and y = -1e4 at x =
    // 5105, and far = 2e4.
    const double k = (s.b.x - s.a.x) / (s.a.y - s.b.y);  // aft per mm down
    const auto xAt = [&](double y) { return s.a.x + (s.a.y - y) * k; };
    const double far = reach + 2 * reach * std::fabs(k);
    return {{xAt(reach), reach}, {xAt(-reach), -reach}, {far, -reach}, {far, reach}};
}

// The rib between the two sheeting lines taken vertically at every station,
// stepping where a surface's sheeting stops and its capstrip begins.
std::vector<RibPoint> steppedSheetingPolygon(const RibProject& p) {
    const double c = p.chord.mm;
    const double upperStop = p.structure.upperStopFromLE, lowerStop = p.structure.lowerStopFromLE;
    // A second run's start, where the surface is sheeted again (0: none).
    const auto restartOf = [](double stop, double restart) { return stop > 0 && restart > stop ? restart : 0.0; };
    const double upperRestart = restartOf(upperStop, p.structure.upperRestartFromLE);
    const double lowerRestart = restartOf(lowerStop, p.structure.lowerRestartFromLE);
    // Surface height in millimetres at the station that stationIndex picks for x.
    const auto surfaceAt = [&](const auto& table, double x) {
        return table[static_cast<std::size_t>(stationIndex(stationFromLE(x, c)))] * c;
    };
    std::vector<RibPoint> pts;
    pts.reserve(2 * kStationCount + 8);
    // before holds the previous station's x, so a stop or restart is stepped once, as the march
    // passes it.
    double before = kBigMm;
    for (int i = 0; i <= 400; ++i) {  // the upper surface, trailing edge to leading edge
        const double x = stationX(i, c);
        // Marching forward, the restart is met first. There the line steps from the sheeting line
        // aft of it to the capstrip line ahead of it.
        if (upperRestart > 0 && before >= upperRestart && x < upperRestart) {
            const double y = surfaceAt(p.airfoil.upperAt, upperRestart);
            pts.push_back({upperRestart, y - upperTakenOff(p, upperRestart)});
            pts.push_back({upperRestart, y - capstripTakenOff(p)});
        }
        // At the stop the line steps back from the capstrip line aft of it to the sheeting line
        // ahead of it.
        if (upperStop > 0 && before > upperStop && x <= upperStop) {
            const double y = surfaceAt(p.airfoil.upperAt, upperStop);
            pts.push_back({upperStop, y - capstripTakenOff(p)});
            pts.push_back({upperStop, y - upperTakenOff(p, upperStop)});
        }
        pts.push_back({x, p.airfoil.upperAt[static_cast<std::size_t>(i)] * c - upperTakenOff(p, x)});
        before = x;
    }
    // The lower march runs aft, so before starts far forward and the stop comes before the
    // restart, each stepping the opposite way.
    before = -kBigMm;
    for (int i = 400; i >= 0; --i) {  // the lower surface, back to the trailing edge
        const double x = stationX(i, c);
        if (lowerStop > 0 && before <= lowerStop && x > lowerStop) {
            const double y = surfaceAt(p.airfoil.lowerAt, lowerStop);
            pts.push_back({lowerStop, y + lowerTakenOff(p, lowerStop)});
            pts.push_back({lowerStop, y + capstripTakenOff(p)});
        }
        if (lowerRestart > 0 && before < lowerRestart && x >= lowerRestart) {
            const double y = surfaceAt(p.airfoil.lowerAt, lowerRestart);
            pts.push_back({lowerRestart, y + capstripTakenOff(p)});
            pts.push_back({lowerRestart, y + lowerTakenOff(p, lowerRestart)});
        }
        pts.push_back({x, p.airfoil.lowerAt[static_cast<std::size_t>(i)] * c + lowerTakenOff(p, x)});
        before = x;
    }
    return pts;
}

// The rib between the two sheeting lines taken vertically at every station.
std::vector<RibPoint> verticalSheetingPolygon(const RibProject& p) {
    // Stops on either surface need the stepped polygon. Otherwise the full sheeting thickness
    // comes off vertically at all 401 stations, upper surface then lower.
    if (sheetingStops(p)) return steppedSheetingPolygon(p);
    const double c = p.chord.mm, t = p.sheeting.mm;
    std::vector<RibPoint> pts;
    pts.reserve(2 * kStationCount);
    for (int i = 0; i <= 400; ++i) pts.push_back({stationX(i, c), p.airfoil.upperAt[static_cast<std::size_t>(i)] * c - t});
    for (int i = 400; i >= 0; --i) pts.push_back({stationX(i, c), p.airfoil.lowerAt[static_cast<std::size_t>(i)] * c + t});
    return pts;
}

// Halfway between the upper and lower surfaces, at the station chosen for x.
double midlineY(const RibProject& p, double x) {
    const int r = stationIndex(stationFromLE(x, p.chord.mm));
    const auto i = static_cast<std::size_t>(r);
    return (p.airfoil.upperAt[i] + p.airfoil.lowerAt[i]) * 0.5 * p.chord.mm;
}

// The levelling heel as a web under the rib: base line, the two legs, and
// up to the rib's mid-height between the legs so that it joins the rib
// whatever the shape of the lower surface.
std::vector<RibPoint> heelPolygon(const RibProject& p, const RibLayout& rib) {
    const BaseLayout base = computeBaseLayout(p, rib);
    const HeelGeometry g = heelGeometry(p, rib, base);
    RibPoint F0 = g.frontLeg.a, F1 = g.frontLeg.b, R0 = g.rearLeg.a, R1 = g.rearLeg.b;
    // Orders the legs by the x of their b ends so that F is the front leg. The polygon climbs from
    // the a ends to the b ends.
    if (F1.x > R1.x) {
        std::swap(F0, R0);
        std::swap(F1, R1);
    }
    // Runs along the base, then up the rear leg, and on to the midline when the midline lies above
    // the leg's top.
    std::vector<RibPoint> pts{F0, R0, R1, {R1.x, std::max(R1.y, midlineY(p, R1.x))}};
    const double c = p.chord.mm;
    for (int i = 0; i <= 400; ++i) {
        const double x = stationX(i, c);
        // Stations strictly between the legs, in station order, trace the midline but never below
        // the front leg's top, so the web reaches into the rib whatever the lower surface does.
        if (x < R1.x && x > F1.x) pts.push_back({x, std::max(midlineY(p, x), F1.y)});
    }
    pts.push_back({F1.x, std::max(F1.y, midlineY(p, F1.x))});
    // Closes back down the front leg to F0; the caller fixes the orientation.
    pts.push_back(F1);
    return pts;
}

// The shape a polygonal notch cuts: its quadrilateral with the two sides that
// meet the surface carried on outwards, so that the notch opens cleanly
// through the curved edge between its two corners.
std::vector<RibPoint> notchCutter(const SparNotch& n, double reach) {
    // Each corner q[0] and q[1] moves out by reach along the side running up from q[3] and q[2]
    // respectively. A zero-length side points straight up, and a zero-length second side takes the
    // first side's direction.
    const auto& q = n.polygon;
    const RibPoint up1 = unit({q[0].x - q[3].x, q[0].y - q[3].y}, {0, 1});
    const RibPoint up2 = unit({q[1].x - q[2].x, q[1].y - q[2].y}, up1);
    return {q[3], q[2], {q[1].x + reach * up2.x, q[1].y + reach * up2.y}, {q[0].x + reach * up1.x, q[0].y + reach * up1.y}};
}

// --- engraved marks ----------------------------------------------------------------

struct Slices {
    double x0 = 0, step = 1;
    std::vector<double> bottom, top;  // the longest run of material at each x
};

Slices materialSlices(const std::vector<const std::vector<RibPoint>*>& contours, const PartBox& box, double step) {
    Slices s;
    s.x0 = box.minX;
    s.step = step;
    // There are n + 1 slices at x0, x0 + step, and so on, which is at least two even for a box
    // narrower than a step.
    const int n = std::max(1, static_cast<int>(box.width() / step));
    // Each side adds its height at the grid's x it spans: the crossings of every slice at once.
    std::vector<std::vector<double>> ys(static_cast<std::size_t>(n) + 1);
    for (const auto* pts : contours) {
        const std::size_t m = pts->size();
        for (std::size_t i = 0; i < m; ++i) {
            const RibPoint a = (*pts)[i], b = (*pts)[(i + 1) % m];
            // Vertical sides cross no slice.
            if (a.x == b.x) continue;
            const double lo = std::min(a.x, b.x), hi = std::max(a.x, b.x);
            // k0..k1 are the slices the side spans, clamped to the grid. The test below keeps lo
            // <= x < hi, so a vertex shared by two sides is counted once.
            const int k0 = std::max(0, static_cast<int>(std::ceil((lo - box.minX) / step)));
            const int k1 = std::min(n, static_cast<int>(std::ceil((hi - box.minX) / step)) - 1);
            for (int k = k0; k <= k1; ++k) {
                const double x = box.minX + k * step;
                if (x < lo || x >= hi) continue;
                ys[static_cast<std::size_t>(k)].push_back(a.y + (x - a.x) / (b.x - a.x) * (b.y - a.y));
            }
        }
    }
    for (auto& slice : ys) {
        std::sort(slice.begin(), slice.end());
        double lo = 0, hi = 0;
        // The sorted crossings pair up into runs of material, first with second and third with
        // fourth, and the longest run wins. Crossings -5, -1, 2, 8 give runs of 4 and 6, so bottom
        // is 2 and top is 8. A slice with no crossings gives 0 and 0.
        for (std::size_t i = 0; i + 1 < slice.size(); i += 2)
            if (slice[i + 1] - slice[i] > hi - lo) lo = slice[i], hi = slice[i + 1];
        s.bottom.push_back(lo);
        s.top.push_back(hi);
    }
    return s;
}

std::optional<PartText> placeText(const std::string& text, const std::vector<const std::vector<RibPoint>*>& contours,
                                  const PartBox& box, const cl::Paths& region) {
    if (text.empty()) return std::nullopt;
    // Slices are half a millimetre apart, and half a millimetre of material is kept round the
    // text.
    const double step = 0.5, margin = 0.5;
    const Slices s = materialSlices(contours, box, step);
    const int n = static_cast<int>(s.top.size());
    // Tries heights from 6 mm downward and keeps the first one that fits.
    for (double h : {6.0, 5.0, 4.0, 3.0, 2.5, 2.0, 1.5}) {
        // Generous: CAD and laser programs draw TEXT in fonts wider than a browser's.
        const double width = 0.95 * h * static_cast<double>(text.size());
        // The number of slices the text and its margins cover. For the label 12 at h = 6 the width
        // is 11.4, so span = ceil(12.4 / 0.5) + 1 = 26.
        const int span = static_cast<int>(std::ceil((width + 2 * margin) / step)) + 1;
        int best = -1;
        double bestRoom = 0, bestLo = 0, bestHi = 0;
        // Each window of span + 1 slices keeps only the room common to all of them, and the window
        // with the most room wins.
        for (int k = 0; k + span < n; ++k) {
            double lo = s.bottom[static_cast<std::size_t>(k)], hi = s.top[static_cast<std::size_t>(k)];
            for (int j = k; j <= k + span; ++j) {
                lo = std::max(lo, s.bottom[static_cast<std::size_t>(j)]);
                hi = std::min(hi, s.top[static_cast<std::size_t>(j)]);
            }
            if (hi - lo > bestRoom) best = k, bestRoom = hi - lo, bestLo = lo, bestHi = hi;
        }
        if (best < 0 || bestRoom < h + 2 * margin) continue;
        // x starts a margin plus a step in from the window's first slice, and y centres the text
        // in the common room.
        const double x = s.x0 + best * step + margin + step;
        const double y = (bestLo + bestHi) / 2 - h / 2;
        // The slices only sample the outline, so the text box with its margin is checked against
        // the real region. A failure moves on to the next smaller height.
        if (!inside(one(rectangle(x - margin, y - margin, x + width + margin, y + h + margin)), region)) continue;
        return PartText{text, {x, y}, h, width};
    }
    return std::nullopt;
}

void addTicks(RibPart& part, const RibProject& p, const PartOptions& o, const cl::Paths& region,
              const std::vector<double>& sparX) {
    const PartBox box = part.box();
    if (o.markChord) {
        // Draws the chord line y = 0 across the part, starting and ending a millimetre beyond its
        // box.
        const auto runs = clipLine({box.minX - 1, 0}, {box.maxX + 1, 0}, region);
        if (!runs.empty()) {
            // The run starting furthest forward and the run ending furthest aft give the two ends
            // of the chord.
            auto first = runs.front(), last = runs.front();
            for (const RibSegment& r : runs) {
                if (std::min(r.a.x, r.b.x) < std::min(first.a.x, first.b.x)) first = r;
                if (std::max(r.a.x, r.b.x) > std::max(last.a.x, last.b.x)) last = r;
            }
            const double x0 = std::min(first.a.x, first.b.x), x1 = std::max(last.a.x, last.b.x);
            // Each tick is 3 mm, or a third of its run if that is shorter, and points inward from
            // the edge, so a 6 mm run gets a 2 mm tick.
            const double l0 = std::min(3.0, std::fabs(first.b.x - first.a.x) / 3);
            const double l1 = std::min(3.0, std::fabs(last.b.x - last.a.x) / 3);
            part.engraveLines.push_back({{x0, 0}, {x0 + l0, 0}});
            part.engraveLines.push_back({{x1 - l1, 0}, {x1, 0}});
        }
    }
    if (o.markSpars) {
        (void)p;
        // At each spar on the side made, a vertical line crosses the part. Ticks of 2 mm, or a
        // third of the run, go down from the top edge and up from the bottom edge.
        for (double x : sparX) {
            const auto runs = clipLine({x, box.minY - 1}, {x, box.maxY + 1}, region);
            if (runs.empty()) continue;
            RibSegment top = runs.front(), bottom = runs.front();
            for (const RibSegment& r : runs) {
                if (std::max(r.a.y, r.b.y) > std::max(top.a.y, top.b.y)) top = r;
                if (std::min(r.a.y, r.b.y) < std::min(bottom.a.y, bottom.b.y)) bottom = r;
            }
            const double yTop = std::max(top.a.y, top.b.y), yBottom = std::min(bottom.a.y, bottom.b.y);
            const double lt = std::min(2.0, std::fabs(top.b.y - top.a.y) / 3);
            const double lb = std::min(2.0, std::fabs(bottom.b.y - bottom.a.y) / 3);
            part.engraveLines.push_back({{x, yTop}, {x, yTop - lt}});
            part.engraveLines.push_back({{x, yBottom}, {x, yBottom + lb}});
        }
    }
}

// The kerf: the outline grows by half the kerf, each inner contour shrinks by
// as much. False when a wall between two cuts is narrower than the kerf.
bool applyKerf(RibPart& part, double kerf) {
    // A zero or negative kerf leaves the part unchanged.
    if (kerf <= 0) return true;
    cl::Paths whole{positivePath(part.outline)};
    for (const PartContour& c : part.inner) {
        cl::Path h = positivePath(c);
        cl::ReversePath(h);
        whole.push_back(std::move(h));
    }
    // The material, with its holes reversed, is eroded by half the kerf, so a 0.2 mm kerf erodes
    // by 0.1 mm. A wall thinner than the kerf pinches away, which changes the count of pieces or
    // holes.
    const Topology eroded = topology(offset(whole, -kerf / 2));
    if (eroded.pieces != 1 || eroded.holes != static_cast<int>(part.inner.size())) return false;
    const cl::Paths grown = offset(one(positivePath(part.outline)), kerf / 2);
    // A grown outline that splits or vanishes fails the kerf.
    if (grown.size() != 1) return false;
    part.outline = contourOf(grown.front());
    for (PartContour& c : part.inner) {
        if (c.circle) {
            // Circles are remade at the smaller radius, so they stay true circles: radius 3 with a
            // 0.2 kerf becomes 2.9. A radius of 0.1 or less fails.
            if (c.circle->radius <= kerf / 2) return false;
            c = circleContour(c.circle->centre, c.circle->radius - kerf / 2);
            continue;
        }
        // Other inner contours are offset inward and then reversed back to clockwise.
        const cl::Paths shrunk = offset(one(positivePath(c)), -kerf / 2);
        if (shrunk.size() != 1) return false;
        c = contourOf(shrunk.front());
        std::reverse(c.points.begin(), c.points.end());
    }
    return true;
}

}  // namespace

namespace {

// Which part of a rib cut at its hinge line is made: the whole rib, the wing
// rib ahead of the cut or the control surface behind it.
enum class HingeSide { Whole, Wing, ControlSurface };

// Whether something centred at x belongs to the side made.
bool onSide(HingeSide side, const std::optional<HingeGeometry>& hinge, double x) {
    // With no hinge, or for the whole rib, everything belongs. Otherwise anything before the hinge
    // line belongs to the wing: with hingeX 150, x = 120 is on the wing side and not on the
    // control surface.
    if (side == HingeSide::Whole || !hinge) return true;
    return (x < hinge->hingeX) == (side == HingeSide::Wing);
}

PartResult buildSide(const RibProject& p, const PartOptions& o, int number, const std::string& name,
                     HingeSide side) {
    PartResult res;
    const std::optional<HingeGeometry> hinge = side == HingeSide::Whole ? std::nullopt : hingeGeometry(p);
    // Each refusal returns the result built so far, recipe included, with the refusal set.
    auto refuse = [&](PartRefusalKind kind, int item, double value) {
        res.refusal = PartRefusal{kind, item, value, partRefusalKey(kind)};
        return res;
    };
    // The negated comparison also refuses a NaN chord.
    if (!p.airfoilLoaded || p.airfoil.dense.size() < 3 || !(p.chord.mm > 0)) return refuse(PartRefusalKind::NoAirfoil, -1, 0);
    // Refuses a NaN or infinite kerf as well as a negative one.
    if (!(o.kerfMm >= 0) || !std::isfinite(o.kerfMm)) return refuse(PartRefusalKind::KerfNegative, -1, o.kerfMm);
    // The refusal value is the two stocks added together.
    if (!ribOutlineFits(p)) return refuse(PartRefusalKind::OutsideChord, -1, static_cast<double>(p.leStock.mm + p.teStock.mm));

    PartRecipe& recipe = res.recipe;
    const double c = p.chord.mm;
    // A negative sheeting thickness counts as none.
    const double t = std::max(0.0f, p.sheeting.mm);
    const RibLayout rib = computeRibLayout(p);
    // item tracks the spar or hole being worked on, so the catch below can name it.
    int item = -1;
    try {
        // The rib: the airfoil at the chord with the sheeting taken off.
        recipe.airfoil = outerOutline(p);
        recipe.sheetingMm = t;
        // A surface whose sheeting stops steps where its capstrip begins: the
        // rib is cut from the lines the template draws.
        recipe.verticalSheeting = o.verticalSheeting || sheetingStops(p);
        cl::Paths region;
        if (recipe.verticalSheeting) {
            recipe.sheetedVertical = verticalSheetingPolygon(p);
            cl::Clipper cut;
            cut.AddPath(toPath(recipe.sheetedVertical), cl::ptSubject, true);
            // A positive-winding union keeps only positively wound area. Where the two sheeting
            // lines cross, the loop that winds the other way is dropped.
            cut.Execute(cl::ctUnion, region, cl::pftPositive, cl::pftPositive);
        } else {
            region = airfoilRegion(recipe.airfoil);
            // The round offset takes the sheeting off normal to the surface, not vertically as the
            // polygon above does.
            if (t > 0) region = offset(region, -t);
        }
        if (areaMm2(region) < kAreaEpsilon) return refuse(PartRefusalKind::NothingLeft, -1, t);

        // The stocks are cut away.
        recipe.keepFromX = p.leKind == LeadingEdgeKind::Stock ? stationX(rib.leCutStation, c) : -kBigMm;
        recipe.keepToX = p.teStock.mm > 0 ? c - static_cast<double>(p.teStock.mm) : kBigMm;
        // A half rib ends where it is told to, as if cut off there; a slanted
        // end cuts away everything behind its line.
        const auto end = halfRibEnd(p);
        // A vertical end only lowers keepToX.
        if (end && end->a.x == end->b.x) recipe.keepToX = std::min(recipe.keepToX, end->a.x);
        region = clip(cl::ctIntersection, region, one(rectangle(recipe.keepFromX, -kBigMm, recipe.keepToX, kBigMm)));
        // A slanted end is cut away only when its point a lies above b, which is the case
        // behindLine needs.
        if (end && end->a.x != end->b.x && end->a.y > end->b.y) {
            recipe.cutAway.push_back(behindLine(*end, kBigMm));
            region = clip(cl::ctDifference, region, one(positivePath(PartContour{recipe.cutAway.back(), std::nullopt})));
        }
        // The side not made is recorded as cut away, and the region is kept to the other side's
        // polygon turned counter-clockwise.
        if (hinge) {
            recipe.cutAway.push_back(side == HingeSide::Wing ? hinge->surfaceSide(kBigMm) : hinge->wingSide(kBigMm));
            const std::vector<RibPoint> kept = side == HingeSide::Wing ? hinge->wingSide(kBigMm) : hinge->surfaceSide(kBigMm);
            cl::Path keep = toPath(kept);
            if (!cl::Orientation(keep)) cl::ReversePath(keep);
            region = clip(cl::ctIntersection, region, one(keep));
        }
        if (p.leKind == LeadingEdgeKind::VNotchSquare && p.leSquare.size.mm > 0) {
            const auto sq = vNotchSquare(p);
            recipe.cutAway.push_back({sq.begin(), sq.end()});
            region = clip(cl::ctDifference, region, one(toPath(recipe.cutAway.back())));
        }
        // Checked after the stock, end, hinge and square cuts but before anything is added, so a
        // rib broken by those cuts is refused rather than rejoined by the heel or tabs.
        const Topology afterStocks = topology(region);
        if (afterStocks.pieces == 0) return refuse(PartRefusalKind::NothingLeft, -1, t);
        if (afterStocks.pieces > 1) return refuse(PartRefusalKind::RibInPieces, -1, 0);

        // The levelling heel belongs to the part until the rib is in place.
        if (p.baseMode == BaseMode::Heel && side != HingeSide::ControlSurface) {
            std::vector<RibPoint> heel = heelPolygon(p, rib);
            cl::Path hp = toPath(heel);
            // A heel with no area is left out; any other heel is turned counter-clockwise before
            // the union.
            if (std::fabs(cl::Area(hp)) / (kScale * kScale) >= kAreaEpsilon) {
                if (!cl::Orientation(hp)) std::reverse(heel.begin(), heel.end());
                recipe.added.push_back(std::move(heel));
                region = clip(cl::ctUnion, region, one(toPath(recipe.added.back())));
            }
        }
        // The jig tabs too: the rib stands on them until it is glued in.
        if (const auto board = boardLine(p)) {
            // Takes at most tabCount tabs and never more than kMaxJigTabs, and only those whose
            // position lies on the side made.
            for (std::size_t i = 0; i < p.structure.tabCount && i < kMaxJigTabs; ++i) {
                if (!onSide(side, hinge, p.structure.tabs[i].positionFromLE)) continue;
                std::vector<RibPoint> tab = jigTabPolygon(p, jigTabGeometry(p, p.structure.tabs[i], *board));
                if (!cl::Orientation(toPath(tab))) std::reverse(tab.begin(), tab.end());
                recipe.added.push_back(std::move(tab));
                region = clip(cl::ctUnion, region, one(toPath(recipe.added.back())));
            }
        }

        // Spar notches: open ones are cut into the outline, one that lies
        // wholly inside the rib becomes an inner contour.
        std::vector<double> sparX;
        const int lastSpar = std::min<int>(p.sparLast, static_cast<int>(kFeatureSlots) - 1);
        for (int i = 0; i <= lastSpar; ++i) {
            item = i;
            const Spar& s = p.spars[static_cast<std::size_t>(i)];
            const SparLayout l = layoutSpar(s, p);
            // A spar at position 0 ends the list, and later slots are not read.
            if (l.positionFromLE == 0) break;
            const SparGeometry g = sparGeometry(s, l, p, rib);
            // Spar positions on the side made are kept for the tick marks.
            if (onSide(side, hinge, g.centreLine.a.x)) sparX.push_back(g.centreLine.a.x);
            cl::Paths cutters;
            for (const auto* notch : {&g.upper, &g.lower}) {
                if (!*notch) continue;
                const SparNotch& n = **notch;
                if (n.circular) {
                    if (!(n.radius > 0)) continue;
                    const PartContour circle = circleContour(n.centre, n.radius);
                    const cl::Paths shape = one(positivePath(circle));
                    // The circle grown by 0.01 mm must still lie inside, so an inner contour keeps
                    // a wall. A circle that touches or crosses the edge is cut into the outline
                    // instead.
                    if (inside(offset(shape, 0.01), region)) {
                        recipe.inner.push_back(circle);
                    } else {
                        recipe.cutAway.push_back(toPoints(shape.front()));
                        cutters.push_back(shape.front());
                    }
                    continue;
                }
                if (!(s.depth.mm > 0) || !(s.width.mm > 0)) continue;
                // A notch is open when it follows the surface or sits at zero offset. Open notches
                // are extended by the spar width, the sheeting and 1 mm so they break through the
                // curved edge.
                const bool open = s.kind == SparKind::FollowingSurface || s.offset.mm == 0;
                const std::vector<RibPoint> shape =
                    open ? notchCutter(n, static_cast<double>(s.width.mm) + t + 1.0)
                         : std::vector<RibPoint>(n.polygon.begin(), n.polygon.end());
                const cl::Path path = cleaned(toPath(shape));
                // A closed notch lying wholly inside with a 0.01 mm wall becomes a clockwise
                // pocket. One that reaches the edge is cut like an open notch.
                if (!open && inside(offset(one(path), 0.01), region)) {
                    recipe.inner.push_back(contourOf(path));
                    std::reverse(recipe.inner.back().points.begin(), recipe.inner.back().points.end());
                    continue;
                }
                recipe.cutAway.push_back(toPoints(path));
                cutters.push_back(path);
            }
            if (cutters.empty()) continue;
            // The spar's cuts are applied together. If they leave the rib in more than one piece
            // or in none, the result is refused, naming spar i with its depth.
            cl::Paths notched = clip(cl::ctDifference, region, cutters);
            if (topology(notched).pieces != 1) return refuse(PartRefusalKind::NotchTooDeep, i, s.depth.mm);
            region = std::move(notched);
        }

        // Lightening holes: inside the rib, apart from each other and the pockets.
        const int lastHole = std::min<int>(p.holeLast, static_cast<int>(kFeatureSlots) - 1);
        // The inner contours up to this point are spar pockets. A hole overlapping one of them is
        // reported as a too-deep notch, and a hole overlapping an earlier hole as overlapping
        // holes.
        const std::size_t pockets = recipe.inner.size();
        for (int j = 0; j <= lastHole; ++j) {
            item = j;
            const Hole& h = p.holes[static_cast<std::size_t>(j)];
            const bool rect = h.shape == HoleShape::Rectangle;
            // Holes without a size are skipped.
            if (!(h.size1.mm > 0) || (rect && !(h.size2.mm > 0))) continue;
            const HoleGeometry g = holeGeometry(h, layoutHole(h, p), p, MarkForm::Screen);
            if (!onSide(side, hinge, g.centre.x)) continue;
            PartContour contour;
            if (rect) {
                // The rectangle's corners are outline[1..4], and the cleaned contour is reversed
                // to run clockwise like every inner contour.
                contour = contourOf(toPath({g.outline[1], g.outline[2], g.outline[3], g.outline[4]}));
                std::reverse(contour.points.begin(), contour.points.end());
            } else {
                contour = circleContour(g.centre, g.radius);
            }
            const cl::Paths shape = one(positivePath(contour));
            // A hole needs a 0.01 mm wall inside the region, just as the spar pockets do.
            if (!inside(offset(shape, 0.01), region)) return refuse(PartRefusalKind::HoleOutside, j, h.size1.mm);
            for (std::size_t k = 0; k < recipe.inner.size(); ++k)
                if (overlaps(shape, one(positivePath(recipe.inner[k]))))
                    return refuse(k < pockets ? PartRefusalKind::NotchTooDeep : PartRefusalKind::HolesOverlap, j,
                                  h.size1.mm);
            recipe.inner.push_back(std::move(contour));
        }
        item = -1;

        // Holes the cuts left in the region itself also become inner contours and are appended to
        // the recipe. part.inner gets them first, followed by the pockets and lightening holes
        // collected earlier.
        const std::vector<Piece> parts = pieces(region);
        if (parts.size() != 1) return refuse(PartRefusalKind::RibInPieces, -1, 0);
        RibPart part;
        part.number = number;
        part.name = name;
        part.outline = contourOf(parts.front().outer);
        for (const cl::Path& hole : parts.front().holes) {
            part.inner.push_back(contourOf(hole));
            std::reverse(part.inner.back().points.begin(), part.inner.back().points.end());
            recipe.inner.push_back(part.inner.back());
        }
        // The count leaves out the region holes just appended at the end of recipe.inner, so they
        // are not added twice.
        for (std::size_t k = 0; k < recipe.inner.size() - parts.front().holes.size(); ++k) part.inner.push_back(recipe.inner[k]);

        // Marks on the part as drawn, before the kerf moves its edges.
        cl::Paths material{positivePath(part.outline)};
        for (const PartContour& ic : part.inner) {
            cl::Path hp = positivePath(ic);
            cl::ReversePath(hp);
            material.push_back(std::move(hp));
        }
        std::vector<const std::vector<RibPoint>*> contours{&part.outline.points};
        for (const PartContour& ic : part.inner) contours.push_back(&ic.points);
        addTicks(part, p, o, material, sparX);
        std::string label;
        if (o.markNumber) label = std::to_string(number);
        // The label is the number, the name, or both separated by a space, so 12 and Root give 12
        // Root. An empty label places no text.
        if (o.markName && !name.empty()) label += (label.empty() ? "" : " ") + name;
        if (auto text = placeText(label, contours, part.box(), material)) part.engraveTexts.push_back(*text);

        // The kerf comes last so the marks sit on the part as drawn. A failure refuses with the
        // kerf as the value.
        if (!applyKerf(part, o.kerfMm)) return refuse(PartRefusalKind::KerfTooWide, -1, o.kerfMm);
        res.part = std::move(part);
    } catch (const MorvaineError&) {
        // A station outside the chord: a feature or the heel reaches beyond it.
        return refuse(PartRefusalKind::OutsideChord, item, 0);
    }
    return res;
}

}  // namespace

// A project with no hinge gives the whole rib. With a hinge, the wing side is built first and
// returned as it is if refused. Otherwise the control surface is built, and if it also succeeds it
// rides along in the wing's result, which keeps the wing's recipe.
PartResult buildRibPart(const RibProject& p, const PartOptions& o, int number, const std::string& name) {
    if (!hingeGeometry(p)) return buildSide(p, o, number, name, HingeSide::Whole);
    PartResult wing = buildSide(p, o, number, name, HingeSide::Wing);
    if (!wing.ok()) return wing;
    PartResult surface = buildSide(p, o, number, name, HingeSide::ControlSurface);
    if (!surface.ok()) return surface;
    wing.controlSurface = std::move(surface.part);
    return wing;
}

// Returns the main part first and then the control surface, each only when present.
std::vector<RibPart> PartResult::parts() const {
    std::vector<RibPart> out;
    if (part) out.push_back(*part);
    if (controlSurface) out.push_back(*controlSurface);
    return out;
}

}  // namespace morvaine
