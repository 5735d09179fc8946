/*
 * Turns a wing plan into a full-size drawing in plan millimetres (u along the span from the root,
 * v aft from the root rib's leading edge), then spreads it over paper sheets or draws it whole at
 * a scale. wingPlanDrawing gathers the outline from sampled panel edges, two edges per spar, a
 * path with a number and a station for each full and half rib, and a centreline broken around the
 * labels on it, and ends with the extent. planSheets takes that extent and chooses the orientation
 * needing fewer sheets. drawPlanSheet and planSheetLabel then draw and name each column and row of
 * that layout, through the same clipping and frame code that drawWingPlan uses for the whole plan.
 */
#include "tools/WingPlanDrawing.h"

#include <algorithm>
#include <cmath>

#include "print/PageLayout.h"
#include "print/SheetLabels.h"
#include "rib/RibLayout.h"
#include "text/Texts.h"
#include "units/LengthText.h"

namespace morvaine {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Points along each panel's edges: an elliptic tip turns sharply, and is
// sampled more finely towards it.
constexpr int kEdgeSamples = 96;
// Between an edge and the rib number or station beside it.
constexpr double kTextGapMm = 2;
// How far the centreline runs past the edges.
constexpr double kCentrelineOverrunMm = 15;
// Half the length of an alignment cross's arms.
constexpr double kMarkArmMm = 5;

// The panel a point of the span belongs to: on a joint, the outer one, as
// the rib there takes the outer panel's chord.
const WingPanelGeometry& panelAt(const WingPlan& plan, double u) {
    // Starting from the first panel gives a u before every root, such as a root rib face at a
    // negative station, a panel too; each later panel whose root is at or before u replaces it, so
    // with roots 0 and 400 a u of 400 takes the second panel.
    const WingPanelGeometry* found = &plan.panels.front();
    for (const WingPanelGeometry& g : plan.panels)
        if (u >= g.rootStationMm) found = &g;
    return *found;
}

double leadingEdgeAt(const WingPlan& plan, double u) {
    const WingPanelGeometry& g = panelAt(plan, u);
    // The clamp keeps s inside the panel, so a point just past the tip or before the root reads
    // the nearest end's edge.
    return panelLeadingEdgeAt(g, std::clamp(u - g.rootStationMm, 0.0, g.spanMm));
}

double chordAt(const WingPlan& plan, double u) {
    const WingPanelGeometry& g = panelAt(plan, u);
    return panelChordAt(g, std::clamp(u - g.rootStationMm, 0.0, g.spanMm));
}

// Where along a panel its edges are sampled, from 0 to its span.
std::vector<double> edgeSamples(const WingPanelGeometry& g) {
    std::vector<double> s;
    for (int k = 0; k <= kEdgeSamples; ++k) {
        const double t = static_cast<double>(k) / kEdgeSamples;
        // For an elliptic panel s = span·sin(t·π/2): the first step is about 0.0164 of the span,
        // the last about 0.000134, crowding samples at the tip. Each panel yields 97 points
        // including both ends, so a joint appears twice.
        s.push_back(g.law == ChordLaw::Elliptic ? g.spanMm * std::sin(t * kPi / 2) : g.spanMm * t);
    }
    return s;
}

// As a ruler reads it: a tenth of a millimetre, a thousandth of an inch, no trailing point.
std::string stationText(double mm, Unit unit) {
    // Inches are millimetres over 25.4; if the formatted text ends in a bare point it is dropped,
    // so a whole number reads without one.
    std::string text = unit == Unit::Inches ? formatNumber(mm / 25.4, "0.###") : formatNumber(mm, "0.#");
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

// The spar's two edges: its centre line moved fore and aft by half the width
// it cuts along the chord, which grows as the line runs aft along the span.
void addSparEdges(WingPlanDrawing& d, int number, const std::vector<PlanPoint>& centre, double widthMm) {
    PlanPath front{PlanElement::Spar, number, {}, false}, rear{PlanElement::Spar, number, {}, false};
    for (std::size_t k = 0; k < centre.size(); ++k) {
        // The slope uses the neighbours on either side, one-sided at the ends; a zero du, as at a
        // joint sampled twice, counts as level.
        const std::size_t a = k == 0 ? 0 : k - 1, b = k + 1 < centre.size() ? k + 1 : k;
        const double du = centre[b].u - centre[a].u;
        const double slope = du > 0 ? (centre[b].v - centre[a].v) / du : 0.0;
        // The vertical offset is scaled by sqrt(1 + slope²) so the edges stay the width apart
        // across the line: a 6 mm spar at slope 0.75 moves each edge 3.75 mm.
        const double half = widthMm / 2 * std::sqrt(1 + slope * slope);
        front.points.push_back({centre[k].u, centre[k].v - half});
        rear.points.push_back({centre[k].u, centre[k].v + half});
    }
    d.paths.push_back(std::move(front));
    d.paths.push_back(std::move(rear));
}

// Liang-Barsky: the part of a segment inside the box, if any.
bool clipSegment(const PlanBox& box, PlanPoint& a, PlanPoint& b) {
    // Each of the four box sides gives p and q; t0 keeps the latest entry and t1 the earliest exit
    // along the segment.
    const double du = b.u - a.u, dv = b.v - a.v;
    double t0 = 0, t1 = 1;
    const double p[4] = {-du, du, -dv, dv};
    const double q[4] = {a.u - box.u0, box.u1 - a.u, a.v - box.v0, box.v1 - a.v};
    for (int i = 0; i < 4; ++i) {
        // A segment parallel to a side lies wholly outside when its q is negative, and is
        // otherwise unconstrained by that side.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    // The start is copied because a is rewritten before b is worked out from it.
    const PlanPoint from = a;
    a = {from.u + t0 * du, from.v + t0 * dv};
    b = {from.u + t1 * du, from.v + t1 * dv};
    return true;
}

struct Pen {
    int colour, width, style;
};

// The numbers go straight to the surface's style, width and line colour; the final return answers
// any value the switch does not name.
Pen penOf(PlanElement e) {
    switch (e) {
    case PlanElement::Outline: return {0, 2, 0};
    case PlanElement::Rib:
    case PlanElement::HalfRib: return {0, 1, 0};
    case PlanElement::Spar: return {9, 1, 0};
    case PlanElement::Centreline: return {0, 1, 3};
    }
    return {0, 1, 0};
}

// Plan millimetres to the surface's twips.
struct Frame {
    double x0, y0;  // twips of the plan's point (u0, v0)
    double u0, v0;
    double scale;
    // Twips grow from the frame's origin by the millimetre offset times kTwipsPerMm times the
    // scale, so scale 1 is full size.
    double x(double u) const { return x0 + (u - u0) * kTwipsPerMm * scale; }
    double y(double v) const { return y0 + (v - v0) * kTwipsPerMm * scale; }
};

void drawWithin(DrawingSurface& surface, const WingPlanDrawing& d, const Frame& f, const PlanBox& window,
                double scale) {
    for (const PlanPath& path : d.paths) {
        const Pen pen = penOf(path.element);
        surface.setDrawStyle(pen.style);
        surface.setDrawWidth(pen.width);
        const std::size_t n = path.points.size();
        // A closed path adds the segment from its last point back to its first through the modulo;
        // an open one has n−1 segments and an empty one none.
        const std::size_t segments = path.closed ? n : (n > 0 ? n - 1 : 0);
        for (std::size_t k = 0; k < segments; ++k) {
            PlanPoint a = path.points[k], b = path.points[(k + 1) % n];
            if (clipSegment(window, a, b)) surface.line(f.x(a.u), f.y(a.v), f.x(b.u), f.y(b.v), pen.colour);
        }
    }
    surface.setDrawStyle(0);
    surface.setDrawWidth(1);
    // The font grows with the scale so labels keep their size relative to the plan.
    surface.setFont("Arial", kPlanTextPoints * scale);
    surface.setForeColor(0);
    for (const PlanText& t : d.texts) {
        // Wholly on the sheet or left to a neighbour: half a number misleads.
        const double half = planTextWidthMm(t.text) / 2;
        if (!window.contains({t.at.u - half, t.at.v}) || !window.contains({t.at.u + half, t.at.v + kPlanTextMm}))
            continue;
        // The check above uses the estimated width, while the placement centres the text by the
        // surface's own measured width.
        surface.setCurrent(f.x(t.at.u) - surface.textWidth(t.text) / 2, f.y(t.at.v));
        surface.printText(t.text);
    }
}

void cross(DrawingSurface& surface, const Frame& f, const PlanBox& window, PlanPoint c) {
    for (auto [a, b] : {std::pair{PlanPoint{c.u - kMarkArmMm, c.v}, PlanPoint{c.u + kMarkArmMm, c.v}},
                        std::pair{PlanPoint{c.u, c.v - kMarkArmMm}, PlanPoint{c.u, c.v + kMarkArmMm}}})
        if (clipSegment(window, a, b)) surface.line(f.x(a.u), f.y(a.v), f.x(b.u), f.y(b.v), 0);
}

}  // namespace

// A two-character label such as "12" is about 2·0.556/0.72 ≈ 1.54 times kPlanTextMm wide.
double planTextWidthMm(const std::string& text) {
    // Arial's digits are 0.556 em; the em is the capital height over 0.72.
    return static_cast<double>(text.size()) * 0.556 * kPlanTextMm / 0.72;
}

WingPlanDrawing wingPlanDrawing(const WingPlan& plan, const Texts& texts) {
    WingPlanDrawing d;
    d.name = plan.name;
    d.unit = plan.unit;
    d.spanMm = plan.spanMm;
    // With no panels the drawing carries only its name, unit and span, and its extent is left as
    // constructed.
    if (plan.panels.empty()) return d;

    // The edges, root to tip; a joint where the chord changes steps across.
    std::vector<PlanPoint> le, te;
    // Only spars placed by a share of the chord are filled while sampling; the others get their
    // two end points below.
    std::vector<std::vector<PlanPoint>> sparCentres(plan.spars.size());
    for (const WingPanelGeometry& g : plan.panels) {
        for (double s : edgeSamples(g)) {
            const double u = g.rootStationMm + s, front = panelLeadingEdgeAt(g, s), chord = panelChordAt(g, s);
            le.push_back({u, front});
            te.push_back({u, front + chord});
            for (std::size_t i = 0; i < plan.spars.size(); ++i)
                if (plan.spars[i].byPercent) sparCentres[i].push_back({u, front + plan.spars[i].fraction * chord});
        }
    }
    // Leading edge root to tip, then trailing edge tip to root, closes one loop round the whole
    // wing.
    PlanPath outline{PlanElement::Outline, 0, le, true};
    outline.points.insert(outline.points.end(), te.rbegin(), te.rend());
    d.paths.push_back(std::move(outline));

    for (std::size_t i = 0; i < plan.spars.size(); ++i) {
        const WingSparGeometry& sg = plan.spars[i];
        // A spar placed by x runs straight from the root at station 0 to the wing's span.
        if (!sg.byPercent) sparCentres[i] = {{0, sg.rootXMm}, {plan.spanMm, sg.tipXMm}};
        addSparEdges(d, static_cast<int>(i) + 1, sparCentres[i], sg.widthMm);
    }

    // These bounds widen further as rib labels are placed and later fix where the centreline ends.
    double top = le.front().v, bottom = te.front().v;
    for (const PlanPoint& p : le) top = std::min(top, p.v);
    for (const PlanPoint& p : te) bottom = std::max(bottom, p.v);

    const auto addRib = [&](const WingPlanRib& r, PlanElement element, int number, const std::string& label) {
        const bool half = element == PlanElement::HalfRib;
        // A rib with thickness becomes a closed four-corner outline; one without is a single open
        // line.
        PlanPath rib{element, number, {}, r.thicknessMm > 0};
        double front = r.leOffsetMm, rear = r.leOffsetMm + r.chordMm;
        double frontU = r.leStationMm, rearU = r.teStationMm;
        if (r.square()) {
            // Each face from edge to edge along the rib's square to its spar.
            const WingPanelGeometry& g = plan.panels[static_cast<std::size_t>(r.panel)];
            const auto face = [&](double offset, PlanPoint& a, PlanPoint& b) {
                // A face is the rib's line moved sideways by offset, perpendicular to (dirX,
                // dirStation); its ends are where that line meets the panel's edges, with 0 and
                // chordMm as the fallback when it misses one, and a half rib ending halfEndMm past
                // its leading-edge crossing.
                const double x = r.leOffsetMm - r.dirStation * offset;
                const double s = r.leStationMm - g.rootStationMm + r.dirX * offset;
                const auto ends = panelEdgeCrossings(g, x, s, r.dirX, r.dirStation);
                const double t0 = ends ? ends->first : 0, t1 = half ? t0 + r.halfEndMm : ends ? ends->second : r.chordMm;
                a = {g.rootStationMm + s + r.dirStation * t0, x + r.dirX * t0};
                b = {g.rootStationMm + s + r.dirStation * t1, x + r.dirX * t1};
            };
            PlanPoint a0, a1, b0, b1;
            face(-r.thicknessMm / 2, a0, a1);
            face(r.thicknessMm / 2, b0, b1);
            rib.points = r.thicknessMm > 0 ? std::vector<PlanPoint>{a0, b0, b1, a1} : std::vector<PlanPoint>{a0, a1};
            // Labels go fore of the foremost and aft of the aftmost face end, centred between the
            // two faces' ends.
            front = std::min(a0.v, b0.v);
            rear = std::max(a1.v, b1.v);
            frontU = (a0.u + b0.u) / 2;
            rearU = (a1.u + b1.u) / 2;
        } else if (r.thicknessMm > 0) {
            // The rib's two faces, each from edge to edge where it stands.
            const double a = r.stationMm - r.thicknessMm / 2, b = r.stationMm + r.thicknessMm / 2;
            const double la = leadingEdgeAt(plan, a), lb = leadingEdgeAt(plan, b);
            const double ta = half ? la + r.halfEndMm : la + chordAt(plan, a);
            const double tb = half ? lb + r.halfEndMm : lb + chordAt(plan, b);
            rib.points = {{a, la}, {b, lb}, {b, tb}, {a, ta}};
            front = std::min(la, lb);
            rear = std::max(ta, tb);
        } else {
            // A rib without thickness is one line at its station.
            rear = r.leOffsetMm + (half ? r.halfEndMm : r.chordMm);
            rib.points = {{r.stationMm, r.leOffsetMm}, {r.stationMm, rear}};
        }
        // A half rib's station stands under the trailing edge, where the full ribs' do.
        if (half) rear = std::max(rear, leadingEdgeAt(plan, rearU) + chordAt(plan, rearU));
        d.paths.push_back(std::move(rib));
        // The number's box ends kTextGapMm fore of the rib and the station's begins kTextGapMm
        // aft; each text is placed by its top centre.
        d.texts.push_back({PlanLabel::RibNumber, {frontU, front - kTextGapMm - kPlanTextMm}, label});
        d.texts.push_back({PlanLabel::Station, {rearU, rear + kTextGapMm}, stationText(r.stationMm, plan.unit)});
        top = std::min(top, front - kTextGapMm - kPlanTextMm);
        bottom = std::max(bottom, rear + kTextGapMm + kPlanTextMm);
    };
    // Full ribs are numbered from 1 in plan order; half ribs take "H" and the number of the full
    // rib before them.
    for (std::size_t k = 0; k < plan.ribs.size(); ++k)
        addRib(plan.ribs[k], PlanElement::Rib, static_cast<int>(k) + 1, std::to_string(k + 1));
    for (const WingPlanRib& r : plan.halfRibs)
        addRib(r, PlanElement::HalfRib, r.after, "H" + std::to_string(r.after));

    // The centreline stops short of the root rib's number and station, which
    // stand on it: a line through them makes them unreadable.
    const double clTop = top - kCentrelineOverrunMm, clBottom = bottom + kCentrelineOverrunMm;
    std::vector<PlanText> onCentreline;
    for (const PlanText& t : d.texts)
        if (std::fabs(t.at.u) <= planTextWidthMm(t.text) / 2) onCentreline.push_back(t);
    std::sort(onCentreline.begin(), onCentreline.end(),
              [](const PlanText& a, const PlanText& b) { return a.at.v < b.at.v; });
    // Walking down from the top, each such label cuts the line from half a gap above its box to
    // half a gap below; the max stops overlapping labels from moving the restart back up.
    double from = clTop;
    for (const PlanText& t : onCentreline) {
        if (t.at.v - kTextGapMm / 2 > from)
            d.paths.push_back({PlanElement::Centreline, 0, {{0, from}, {0, t.at.v - kTextGapMm / 2}}, false});
        from = std::max(from, t.at.v + kPlanTextMm + kTextGapMm / 2);
    }
    d.paths.push_back({PlanElement::Centreline, 0, {{0, from}, {0, clBottom}}, false});
    // The centreline's own label sits above where the line begins.
    d.texts.push_back({PlanLabel::Centreline, {0, clTop - kTextGapMm - kPlanTextMm}, texts.text("WingPlan", "4")});

    // Starting from u = 0 and the centreline's ends, the box grows over every path point and every
    // text box before the border is added.
    PlanBox e{0, clTop, 0, clBottom};
    for (const PlanPath& p : d.paths)
        for (const PlanPoint& q : p.points) {
            e.u0 = std::min(e.u0, q.u);
            e.u1 = std::max(e.u1, q.u);
            e.v0 = std::min(e.v0, q.v);
            e.v1 = std::max(e.v1, q.v);
        }
    for (const PlanText& t : d.texts) {
        const double half = planTextWidthMm(t.text) / 2;
        e.u0 = std::min(e.u0, t.at.u - half);
        e.u1 = std::max(e.u1, t.at.u + half);
        e.v0 = std::min(e.v0, t.at.v);
        e.v1 = std::max(e.v1, t.at.v + kPlanTextMm);
    }
    d.extent = {e.u0 - kPlanBorderMm, e.v0 - kPlanBorderMm, e.u1 + kPlanBorderMm, e.v1 + kPlanBorderMm};
    return d;
}

PlanBox PlanSheetLayout::window(int column, int row) const {
    // Windows step by their size less the overlap, so with 180 mm windows and a 10 mm overlap
    // columns start at 0, 170 and 340 past the origin.
    const double u = origin.u0 + column * (windowWidthMm - overlapMm);
    const double v = origin.v0 + row * (windowHeightMm - overlapMm);
    return {u, v, u + windowWidthMm, v + windowHeightMm};
}

namespace {

PlanSheets sheetsOneWay(const PlanBox& extent, double acrossMm, double downMm, double leftMarginMm,
                        double rightMarginMm, double overlapMm) {
    PlanSheets out;
    PlanSheetLayout& l = out.layout;
    l.landscape = acrossMm >= downMm;
    l.paperLengthMm = acrossMm;
    l.paperHeightMm = downMm;
    l.leftMm = leftMarginMm;
    l.topMm = kSheetLabelEdgeMm;
    l.windowWidthMm = acrossMm - leftMarginMm - rightMarginMm;
    // The bottom band holds the labels on every sheet, so none is ever left out.
    l.windowHeightMm = downMm - 2 * kSheetLabelEdgeMm - kSheetLabelHeightMm - kSheetLabelClearanceMm;
    l.overlapMm = overlapMm;
    l.origin = extent;
    // A window no wider than the overlap could never advance; the negated comparisons also refuse
    // a NaN size.
    if (!(l.windowWidthMm > overlapMm) || !(l.windowHeightMm > overlapMm) || overlapMm < 0) {
        out.problem = PlanSheetsProblem::NothingPrintable;
        return out;
    }
    const auto count = [&](double length, double window) {
        if (length <= window) return 1.0;
        // Each sheet after the first adds window − overlap: 500 mm across 180 mm windows with a 10
        // mm overlap needs 1 + ceil(320/170) = 3. The small epsilon stops an exact fit from
        // rounding up to an extra sheet.
        return 1 + std::ceil((length - window) / (window - overlapMm) - 1e-9);
    };
    const double columns = count(extent.width(), l.windowWidthMm), rows = count(extent.height(), l.windowHeightMm);
    // The limit is tested on the doubles before they become ints.
    if (columns * rows > kMaxPageCount) {
        out.problem = PlanSheetsProblem::TooManySheets;
        return out;
    }
    // A single sheet may have no overlap, but several need one for the crosses to match across
    // sheets.
    if (columns * rows > 1 && overlapMm <= 0) {
        out.problem = PlanSheetsProblem::NoOverlap;
        return out;
    }
    l.columns = static_cast<int>(columns);
    l.rows = static_cast<int>(rows);
    return out;
}

}  // namespace

PlanSheets planSheets(const PlanBox& extent, double paperLengthMm, double paperHeightMm, double leftMarginMm,
                      double rightMarginMm, double overlapMm) {
    // Portrait wins only when it works and needs strictly fewer sheets, or landscape fails; on a
    // tie, or when both fail, landscape is returned with its problem.
    const double longSide = std::max(paperLengthMm, paperHeightMm), shortSide = std::min(paperLengthMm, paperHeightMm);
    const PlanSheets landscape = sheetsOneWay(extent, longSide, shortSide, leftMarginMm, rightMarginMm, overlapMm);
    const PlanSheets portrait = sheetsOneWay(extent, shortSide, longSide, leftMarginMm, rightMarginMm, overlapMm);
    if (portrait.ok() && (!landscape.ok() || portrait.layout.sheetCount() < landscape.layout.sheetCount()))
        return portrait;
    return landscape;
}

void drawPlanSheet(DrawingSurface& surface, const WingPlanDrawing& drawing, const PlanSheetLayout& layout,
                   int column, int row) {
    const PlanBox w = layout.window(column, row);
    // The window's corner is placed at the page's left margin and top edge, at full size.
    const Frame f{layout.leftMm * kTwipsPerMm, layout.topMm * kTwipsPerMm, w.u0, w.v0, 1.0};
    drawWithin(surface, drawing, f, w, 1.0);

    // Each overlap's middle line, crossed in the middle of the window that
    // the two sheets share: the same plan point on both.
    surface.setDrawStyle(0);
    surface.setDrawWidth(1);
    const double half = layout.overlapMm / 2;
    // Both of the window's sides are checked: the boundary with the column before and the one with
    // the column after, each crossed in the middle of its overlap strip.
    for (int c : {column - 1, column}) {  // the boundary after column c
        if (c < 0 || c + 1 >= layout.columns) continue;
        const PlanBox next = layout.window(c + 1, row);
        cross(surface, f, w, {next.u0 + half, (w.v0 + w.v1) / 2});
    }
    for (int r : {row - 1, row}) {
        if (r < 0 || r + 1 >= layout.rows) continue;
        const PlanBox next = layout.window(column, r + 1);
        cross(surface, f, w, {(w.u0 + w.u1) / 2, next.v0 + half});
    }
}

void drawWingPlan(DrawingSurface& surface, const WingPlanDrawing& drawing, double xTwips, double yTwips,
                  double scale) {
    // The extent's corner lands at the given twips, and the whole drawing is clipped only to its
    // own extent.
    const Frame f{xTwips, yTwips, drawing.extent.u0, drawing.extent.v0, scale};
    drawWithin(surface, drawing, f, drawing.extent, scale);
}

std::string planSheetLabel(const WingPlanDrawing& drawing, const PlanSheetLayout& layout, int column, int row,
                           const Texts& texts) {
    // Sheets are counted row by row from 1: with three columns, column 1 of row 1 is sheet 5.
    const int sheet = row * layout.columns + column + 1;
    std::string text = drawing.name + "   " + texts.text("WingPlan", "1") + " : " +
                       stationText(drawing.spanMm, drawing.unit) + std::string(unitSuffixOf(drawing.unit)) + "   " +
                       texts.text("FrmPrint", "35") + " " + std::to_string(sheet) + " " +
                       texts.text("FrmPrint", "36") + " " + std::to_string(layout.sheetCount());
    // A column and row are added only when the plan spans more than one sheet.
    if (layout.sheetCount() > 1)
        text += "   (" + texts.text("WingPlan", "2") + " " + std::to_string(column + 1) + ", " +
                texts.text("WingPlan", "3") + " " + std::to_string(row + 1) + ")";
    return text;
}

}  // namespace morvaine
