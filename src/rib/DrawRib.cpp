/*
 * Draws one rib template onto a DrawingSurface in a fixed sequence of steps, and draws the
 * registration crosses for printouts that span several sheets. A local Pass holds the project,
 * view, settings and surface together. It turns rib millimetres into drawing units around the view
 * origin, and it throws the overflow error for any coordinate that is not finite. drawRib writes
 * back into the ViewState (drawScale, originX shifted by the template margin) and into RibGeometry
 * (rib and base layouts, spar and hole layouts and counts). The caller must therefore set zoom,
 * origins and chordTwips first; setScreenView does this for the screen. The helper draw functions
 * assume drawRib has already set Pass::scale and Pass::vertical.
 */
#include "rib/DrawRib.h"

#include <cmath>
#include <string>

#include "rib/StructureLayout.h"
#include "text/Texts.h"
#include "units/LengthText.h"
#include "text/Errors.h"

namespace morvaine {
namespace {

// Label offsets in drawing units, not scaled by the zoom (5, 15 and 8 mm at zoom 1).
constexpr double kLabelRise = 283.5;
// Subtracted from the trailing edge's x, so the TE thickness label is placed back from the chord's
// end.
constexpr double kTeLabelBack = 850.5;
constexpr double kChordLabelRise = 453.6;
// Unscaled gap in drawing units between a station line and its number, used only where the number
// sits at the block base.
constexpr double kStationNumberGap = 20;

// Maps rib millimetres to drawing units and carries the pens.
class Pass {
public:
    // Keeps references only; scale and vertical stay 0 until drawRib sets them, so any X or Y
    // before that maps to the origin.
    Pass(RibProject& p, ViewState& view, const Settings& settings, DrawingSurface& surface)
        : p_(p), v_(view), settings_(settings), s_(surface) {}

    RibProject& p_;
    ViewState& v_;
    const Settings& settings_;
    DrawingSurface& s_;
    double scale = 0;     // drawing units per mm
    // Negative when the airfoil is inverted, so Y mirrors the rib about the chord line while X is
    // unaffected.
    double vertical = 0;  // scale, negated for the inverted view

    // Example at zoom 1: originX 283.5 and scale 56.7, so x = 10 mm gives 283.5 + 567 = 850.5
    // drawing units.
    double X(double x) const { return finite(v_.originX + x * scale); }
    // Subtracts because the surface's y grows downwards; with vertical negative, a point above the
    // chord is drawn below it.
    double Y(double y) const { return finite(v_.originY - y * vertical); }

    // Every coordinate passed to the surface goes through here, so an infinite or NaN value stops
    // the pass with the overflow error; what was already drawn stays.
    static double finite(double v) {
        if (!std::isfinite(v)) throw MorvaineError(errnum::kOverflow, "Overflow");
        return v;
    }

    const LinePen& pen(LineElement e) const { return settings_.pen(e); }

    // Style and width of an element; solid and width 1 again afterwards.
    void begin(LineStyle style, int width) {
        s_.setDrawStyle(storedNumber(style));
        s_.setDrawWidth(width);
    }
    void end() {
        s_.setDrawStyle(storedNumber(LineStyle::Solid));
        s_.setDrawWidth(1);
    }

    void line(RibPoint a, RibPoint b, int colour) { s_.line(X(a.x), Y(a.y), X(b.x), Y(b.y), colour); }
    void line(const RibSegment& seg, int colour) { line(seg.a, seg.b, colour); }
    // A relative step from the current point, the step given in rib millimetres.
    void step(RibPoint from, RibPoint to, int colour) {
        // Relies on the surface's current point being at from, which the previous line or step
        // left there; the y step is negated for the downward surface axis.
        s_.lineRelative(finite((to.x - from.x) * scale), finite(-(to.y - from.y) * vertical), colour);
    }
    // P1 -> P2 as a line, then relative steps to P3, P4 and back to P1.
    void polygon(const std::array<RibPoint, 4>& q, int colour) {
        // Only the first side is absolute and the rest chain from the current point, so the four
        // corners must be given in order around the shape.
        line(q[0], q[1], colour);
        step(q[1], q[2], colour);
        step(q[2], q[3], colour);
        step(q[3], q[0], colour);
    }

    void text(double x, double y, const std::string& t) {
        s_.setCurrent(finite(x), finite(y));
        s_.printText(t);
    }
    // The inserted text: x from the rib's LE at leX, never mirrored.
    void insertedText(double leX) {
        // Uses scale rather than vertical for y, so the text keeps its place above or below the
        // chord in the inverted view; no anchor means no text.
        if (auto at = insertedTextAnchor(p_))
            text(leX + at->x * scale, v_.originY - at->y * scale, p_.text.content);
    }
};

// Inches go through formatLength; millimetres are formatted with two decimals and the pattern's
// digit grouping.
std::string thicknessValue(double v, const RibProject& p) {
    return p.inches() ? formatLength(v, Unit::Inches) : formatNumber(v, "# ###.00");
}

void drawFoamTemplate(Pass& d, const RibLayout& rib, const BaseLayout& base) {
    RibProject& p = d.p_;
    const LinePen& pen = d.pen(LineElement::FoamTemplate);
    const FoamTemplatePoints f = foamTemplatePoints(p, rib, base);
    d.begin(pen.style, pen.width);
    d.line(f.T, f.LE, pen.colour);
    d.line(f.T, f.B0, pen.colour);
    d.line(f.T, f.A0, pen.colour);
    d.line(f.A0, f.A1, pen.colour);
    d.line(f.A1, f.R, pen.colour);
    // X(frontMargin) is taken before drawRib adds the margin to originX, so the text lands where
    // the rib's leading edge will be.
    d.insertedText(d.X(base.frontMargin));
    d.line(f.B0, f.B1, pen.colour);
    d.line(f.B1, f.R, pen.colour);
    d.line(f.R, f.E, pen.colour);
    d.end();
}

void drawHeel(Pass& d, const RibLayout& rib, const BaseLayout& base) {
    // The heel uses the template's pen, except for its base, which takes the axes' colour; it is
    // called after the origin shift, so X(0) is the rib's leading edge.
    const LinePen& pen = d.pen(LineElement::FoamTemplate);
    const int axis = d.pen(LineElement::Axes).colour;
    const HeelGeometry g = heelGeometry(d.p_, rib, base);
    d.begin(pen.style, pen.width);
    d.line(g.base, axis);
    d.line(g.rearLeg, pen.colour);
    d.line(g.frontLeg, pen.colour);
    d.insertedText(d.X(0));
    d.end();
}

// The building board across the chord (in the axes' colour, as the heel's
// base) and the jig tabs down to it, with the base's pen.
void drawBoardAndTabs(Pass& d) {
    const RibProject& p = d.p_;
    const auto board = boardLine(p);
    // No board line means neither the board nor any jig tab is drawn.
    if (!board) return;
    const LinePen& pen = d.pen(LineElement::FoamTemplate);
    const int axis = d.pen(LineElement::Axes).colour;
    d.begin(pen.style, pen.width);
    d.line({0, board->yLE}, {board->chord, board->yTE}, axis);
    // Stops at kMaxJigTabs whatever tabCount holds; each tab outline is drawn as an open polyline
    // through its points in order.
    for (std::size_t i = 0; i < p.structure.tabCount && i < kMaxJigTabs; ++i) {
        const JigTabGeometry g = jigTabGeometry(p, p.structure.tabs[i], *board);
        for (std::size_t k = 1; k < g.outline.size(); ++k) d.line(g.outline[k - 1], g.outline[k], pen.colour);
    }
    d.end();
}

// The capstrip's width across the rib cannot be drawn in its side view: its
// size is written by each surface that carries one, behind the sheeting.
void drawCapstripLabels(Pass& d, const Texts& texts) {
    const RibProject& p = d.p_;
    const StructureValues& s = p.structure;
    // The negated test also skips a NaN width, not only zero or negative ones.
    if (!(s.capstripWidth.mm > 0)) return;
    // With no capstrip thickness set, the sheeting's thickness text stands in.
    const std::string& thickness = s.capstripThickness.mm > 0 ? s.capstripThickness.text : p.sheeting.text;
    const std::string label =
        texts.text("Structure", "16") + " " + s.capstripWidth.text + " x " + thickness + p.unitSuffix();
    const double c = p.chord.mm;
    for (const bool upper : {true, false}) {
        const double stop = upper ? s.upperStopFromLE : s.lowerStopFromLE;
        // A stop at or past either end of the chord gets no label.
        if (!(stop > 0 && stop < c)) continue;
        const auto i = static_cast<std::size_t>(stationIndex(stationFromLE(stop, c)));
        // Inside the rib under the upper capstrip, outside it under the lower one: on the sheet either way.
        const double y = upper ? p.airfoil.upperAt[i] * c - 3 : p.airfoil.lowerAt[i] * c - 3;
        // The label starts 2 mm behind the stop, on the y taken 3 mm below the surface at that
        // station.
        d.text(d.X(stop + 2), d.Y(y), label);
    }
}

void drawChordThicknessLabel(Pass& d, const Texts& texts, double signedChordTwips) {
    const RibProject& p = d.p_;
    const double c = p.chord.mm;
    // Stations run from 400 at the leading edge to 0 at the trailing edge; example: station 300 on
    // a 200 mm chord gives (100 / 400) × 200 = 50 mm, 25 %.
    const double pos = (400.0 - p.airfoil.maxThicknessStation) / 400.0 * c;
    const double T = c * p.airfoil.maxThickness;
    const std::string percent = generalText(pos * 100 / c);
    std::string t;
    if (p.inches()) {
        t = "Chord thickness :" + formatLength(T, Unit::Inches) + p.unitSuffix() + " at " +
            formatLength(pos, Unit::Inches) + p.unitSuffix() + " (" + percent + " %" + ") from L.E. ";
    } else {
        t = texts.text("FrmMainMessage", "15") + " : " + formatNumber(T, "# ###.00") + p.unitSuffix() + " " +
            texts.text("FrmMainMessage", "16") + " " + formatNumber(pos, "# ###.00") + p.unitSuffix() + " (" +
            percent + " %" + ") " + texts.text("FrmMainMessage", "17");
    }
    // Placed at a third of the chord, kChordLabelRise above the airfoil's top; signedChordTwips ×
    // yMax places that top on whichever side the view draws it.
    d.text(c / 3 * d.scale + d.v_.originX, d.v_.originY - signedChordTwips * p.airfoil.yMax - kChordLabelRise,
           t);
}

void drawSpars(Pass& d, RibGeometry& geo) {
    RibProject& p = d.p_;
    const LinePen& axis = d.pen(LineElement::Axes);
    const LinePen& notch = d.pen(LineElement::Spars);
    // Counts one past the last non-empty spar, so empty slots in between are still covered by the
    // count.
    geo.sparCount = 0;
    for (int i = 0; i <= p.sparLast && i < static_cast<int>(kFeatureSlots); ++i) {
        const Spar& s = p.spars[static_cast<std::size_t>(i)];
        // An empty entry is left out; the spars after it are still drawn.
        if (sparIsEmpty(s, p)) continue;
        SparLayout& l = geo.spars[static_cast<std::size_t>(i)];
        l = layoutSpar(s, p);
        geo.sparCount = i + 1;
        const SparGeometry g = sparGeometry(s, l, p, geo.rib);
        // The spar's centre line always uses the axes' pen at width 1, whatever the axes' width.
        d.begin(axis.style, 1);
        d.line(g.centreLine, axis.colour);
        d.end();
        // A spar may have an upper notch, a lower notch, both or neither; each absent optional is
        // skipped.
        for (const auto* n : {&g.upper, &g.lower}) {
            if (!*n) continue;
            d.begin(notch.style, notch.width);
            // A circular notch gets its own centre line and a circle; any other notch is the
            // four-corner polygon.
            if ((*n)->circular) {
                d.line((*n)->centreLine, axis.colour);
                d.s_.circle(d.X((*n)->centre.x), d.Y((*n)->centre.y), Pass::finite((*n)->radius * d.scale),
                            notch.colour);
            } else {
                d.polygon((*n)->polygon, notch.colour);
            }
            d.end();
        }
    }
}

void drawHoles(Pass& d, RibGeometry& geo) {
    RibProject& p = d.p_;
    const LinePen& axis = d.pen(LineElement::Axes);
    const LinePen& pen = d.pen(LineElement::Holes);
    // Unlike spars, every slot up to holeLast is laid out and counted, so holeCount becomes
    // holeLast + 1, capped at kFeatureSlots.
    geo.holeCount = 0;
    for (int i = 0; i <= p.holeLast && i < static_cast<int>(kFeatureSlots); ++i) {
        const Hole& h = p.holes[static_cast<std::size_t>(i)];
        HoleLayout& l = geo.holes[static_cast<std::size_t>(i)];
        l = layoutHole(h, p);
        geo.holeCount = i + 1;
        const HoleGeometry g = holeGeometry(h, l, p, MarkForm::Screen);
        d.begin(pen.style, pen.width);
        if (g.rectangle) {
            // Joins the five outline points cyclically, with the last pair going from point 4 back
            // to point 0.
            for (std::size_t k = 0; k < 5; ++k) d.line(g.outline[k], g.outline[(k + 1) % 5], pen.colour);
        } else {
            d.s_.circle(d.X(g.centre.x), d.Y(g.centre.y), Pass::finite(g.radius * d.scale), pen.colour);
        }
        d.begin(axis.style, 1);
        // The two crossing marks use the axes' colour at width 1.
        d.line(g.horizontalMark, axis.colour);
        d.line(g.verticalMark, axis.colour);
        d.end();
    }
}

void drawStationLines(Pass& d, const BaseLayout& base) {
    RibProject& p = d.p_;
    const auto lines = stationLines(p, base);
    if (lines.empty()) return;
    const LinePen& pen = d.pen(LineElement::StationLines);
    d.begin(pen.style, pen.width);
    // Station numbers use a 7.2-point font scaled by the zoom, and the line pen's colour as text
    // colour; the colour is reset to 0 at the end.
    d.s_.setFont("Arial", static_cast<double>(d.v_.zoom) * 7.2);
    d.s_.setForeColor(pen.colour);
    for (const StationLine& l : lines) {
        d.line({l.x, l.yTop}, {l.x, l.yBottom}, pen.colour);
        const std::string number = " " + std::to_string(l.number);
        if (l.toBlockBase) {
            const double baseY = d.Y(-base.H1);
            // In the inverted view the number goes 1 mm below the block base; otherwise it goes
            // 3.5 mm above it, since a smaller y is higher on the surface.
            const double y = p.invertAirfoil ? baseY + 1 * d.scale : baseY - 3.5 * d.scale;
            d.text(d.X(l.x) + kStationNumberGap, y, number);
        } else {
            d.text(d.X(l.x), d.Y(l.yBottom), number);
        }
    }
    d.end();
    d.s_.setForeColor(0);
}

}  // namespace

void drawRib(RibProject& p, ViewState& view, const Settings& settings, const Texts& texts, DrawingSurface& surface,
             RibGeometry& geometry, const DrawOptions& options) {
    Pass d(p, view, settings, surface);
    ViewState& v = view;

    // 1. set-up
    v.drawScale = v.zoom * kTwipsPerMm;
    // Example: zoom 1.5 gives 1.5 × 56.7 = 85.05 drawing units per millimetre.
    d.scale = v.drawScale;
    d.vertical = p.invertAirfoil ? -d.scale : d.scale;
    // Negated in the inverted view, so the label rows keyed to yMax follow the airfoil's top to
    // the side it is drawn on.
    const double signedChordTwips = p.invertAirfoil ? -static_cast<double>(v.chordTwips) : v.chordTwips;
    // Zeroed before any step that can throw, so a failed pass never reports the spar and hole
    // counts of an earlier pass.
    geometry.sparCount = 0;
    geometry.holeCount = 0;
    // 2. sheeting ratio, stations of the cuts, TE middle; teClosureCount starts at 0
    geometry.rib = computeRibLayout(p);
    RibLayout& rib = geometry.rib;
    // The inserted text's font size scales with the zoom.
    surface.setFont("Arial", static_cast<double>(v.zoom) * p.text.fontSize);
    surface.setForeColor(0);
    surface.setDrawWidth(1);

    // 3. foam template values; the template itself with the inserted text
    geometry.base = BaseLayout{};
    geometry.base = computeBaseLayout(p, rib);
    const BaseLayout& base = geometry.base;
    // The washout angle computed for the base is written back into the project.
    p.washoutRadians = base.washoutRadians;
    if (p.baseMode == BaseMode::Foam) {
        if (p.washout != 0) {
            // Example: H1 30 mm, washoutRadians −0.0349, scale 56.7 gives a shift of about 59.4
            // units to the right; a negative shift is ignored.
            const double shift = -base.H1 * std::sin(base.washoutRadians) * d.scale;
            if (shift >= 0) v.originX = static_cast<float>(v.originX + shift);
        }
        drawFoamTemplate(d, rib, base);
    }
    // 4. the rib starts after the template's front margin
    v.originX = static_cast<float>(v.originX + base.frontMargin * d.scale);
    // 5. levelling heel with the inserted text
    if (p.baseMode == BaseMode::Heel) drawHeel(d, rib, base);
    // Called for every base mode; it returns at once when the project has no board line.
    drawBoardAndTabs(d);
    // 6. chord thickness
    if (options.chordThickness) drawChordThicknessLabel(d, texts, signedChordTwips);
    // 7. leading-edge cut-out
    const LinePen& le = d.pen(LineElement::LeadingEdge);
    d.begin(le.style, le.width);
    if (p.leKind == LeadingEdgeKind::VNotchSquare) {
        // The V-notch square forces the cut station to 400, the leading-edge station, so later
        // steps read its thickness there.
        rib.leCutStation = 400;
        const auto q = vNotchSquare(p);
        d.line(q[0], q[1], le.colour);
        d.step(q[1], q[2], le.colour);
        d.step(q[2], q[3], le.colour);
        d.step(q[3], q[0], le.colour);
        d.end();
    } else {
        d.line(leStockLine(p, rib), le.colour);
        d.end();
        // Only a stock leading edge with non-zero stock gets the label; example: upper 0.05, lower
        // −0.02 and chord 200 give 14 mm.
        if (options.leThickness && p.leKind == LeadingEdgeKind::Stock && p.leStock.mm != 0) {
            const int r = stationIndex(rib.leCutStation);
            const double c = p.chord.mm;
            const double t = c * p.airfoil.upperAt[static_cast<std::size_t>(r)] -
                             c * p.airfoil.lowerAt[static_cast<std::size_t>(r)];
            d.text(v.originX, v.originY - signedChordTwips * p.airfoil.yMax - kLabelRise,
                   texts.text("MainTolbar", "15") + " = " + thicknessValue(t, p));
        }
    }
    // 8. trailing-edge cut
    const LinePen& te = d.pen(LineElement::TrailingEdge);
    d.begin(te.style, te.width);
    d.line(teCutLine(p, rib), te.colour);
    // The hinge cut and a half rib's end are cuts across the rib as the trailing edge's is.
    if (const auto hinge = hingeGeometry(p)) {
        d.line(hinge->wingFace, te.colour);
        d.line(hinge->surfaceFront[0], hinge->surfaceFront[1], te.colour);
        d.line(hinge->surfaceFront[1], hinge->surfaceFront[2], te.colour);
    }
    if (const auto end = halfRibEnd(p)) d.line(*end, te.colour);
    d.end();
    // Measured at the trailing-edge cut station as the LE label is; its x is kTeLabelBack before
    // the chord's end.
    if (options.teThickness && p.teStock.mm != 0) {
        const int r = stationIndex(rib.teCutStation);
        const double c = p.chord.mm;
        const double t =
            c * p.airfoil.upperAt[static_cast<std::size_t>(r)] - c * p.airfoil.lowerAt[static_cast<std::size_t>(r)];
        d.text(v.originX + v.chordTwips - kTeLabelBack, v.originY - signedChordTwips * p.airfoil.yMax - kLabelRise,
               texts.text("MainTolbar", "21") + " = " + thicknessValue(t, p));
    }
    // 9. inserted text when no base carries it
    if (p.baseMode == BaseMode::None) d.insertedText(d.X(0));
    // 10. outer outline
    if (p.showSheetingLines) {
        // The outer outline uses the airfoil's pen and is drawn as an open polyline through
        // outerOutline's points.
        const LinePen& pen = d.pen(LineElement::Airfoil);
        const auto pts = outerOutline(p);
        d.begin(pen.style, pen.width);
        for (std::size_t k = 1; k < pts.size(); ++k) d.line(pts[k - 1], pts[k], pen.colour);
        d.end();
    }
    // 11. sheeting lines
    if (p.sheeting.mm != 0) {
        const LinePen& pen = d.pen(LineElement::Sheeting);
        d.begin(pen.style, pen.width);
        const SheetingSegments sh = sheetingSegments(p, rib);
        for (const RibSegment& seg : sh.segments) d.line(seg, pen.colour);
        // The closing segment is optional; the steps are drawn after it with the same pen.
        if (sh.closing) d.line(*sh.closing, pen.colour);
        for (const RibSegment& step : sheetingSteps(p)) d.line(step, pen.colour);
        d.end();
        // The capstrip labels are written only when there is sheeting.
        drawCapstripLabels(d, texts);
    }
    // 12. spars, then holes
    drawSpars(d, geometry);
    drawHoles(d, geometry);
    // 13. station lines
    drawStationLines(d, base);
    // 14. reference line, on top of everything
    const LinePen& axis = d.pen(LineElement::Axes);
    d.begin(axis.style, 1);
    // Draws straight on the surface because the origin and chordTwips are already drawing units;
    // the line reaches one unit past each end of the chord.
    surface.line(Pass::finite(v.originX - 1.0), v.originY, Pass::finite(v.originX + v.chordTwips + 1.0), v.originY,
                 axis.colour);
    d.end();
}

void setScreenView(const RibProject& p, ViewState& v) {
    const float c = p.chord.mm;
    // Example: a 200 mm chord at zoom 1 gives 11340 twips.
    v.chordTwips = c * kTwipsPerMm * v.zoom;
    // scroll holds minus the bar position, so at chord 200, zoom 1 and scroll −40, originX = 283.5
    // − 4000 = −3716.5.
    v.originX = kViewMarginLeftTwips + static_cast<float>(v.scroll) * c * v.zoom / 2;
    double y =
        static_cast<double>(kViewMarginTopTwips) + static_cast<double>(v.zoom) * c * p.airfoil.yMax * kTwipsPerMm;
    if (p.baseMode == BaseMode::Foam) y += std::fabs(p.foam.totalHeight.mm) * kTwipsPerMm * v.zoom / 2;
    v.originY = static_cast<float>(y);
}

void drawPageMarks(const RibProject& p, const ViewState& view, const Settings& settings, DrawingSurface& surface,
                   int pageCount, double pageOverlapMm, double printableLengthMm) {
    if (pageCount <= 1) return;
    const double f = kTwipsPerMm;
    const double o = pageOverlapMm / 2;
    // Height of the airfoil's top above the chord line at print scale; the view's zoom plays no
    // part here.
    const double K = static_cast<double>(p.chord.mm) * p.airfoil.yMax * f;
    const double arm = 5 * f;
    const double oy = view.originY;
    const LinePen& axis = settings.pen(LineElement::Axes);
    surface.setDrawStyle(storedNumber(axis.style));
    for (const double column : {(o + printableLengthMm) * f, o * f}) {
        const double a = oy - K;
        // Cross A is centred on the airfoil's top, with 5 mm arms in each direction.
        surface.line(column, a - arm, column, a + arm, axis.colour);
        surface.line(column - arm, a, column + arm, a, axis.colour);
        const double b = oy + K;
        // Cross B hangs from the airfoil's bottom: its vertical runs 10 mm down and its horizontal
        // crosses it 5 mm below that bottom.
        surface.line(column, b, column, b + 2 * arm, axis.colour);
        surface.line(column - arm, b + arm, column + arm, b + arm, axis.colour);
    }
    // Only the style is reset; the draw width is left as the caller had it.
    surface.setDrawStyle(storedNumber(LineStyle::Solid));
}

}  // namespace morvaine
