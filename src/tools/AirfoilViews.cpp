/*
 * Lays out and draws three airfoil views that take the rib's place. Each set...View function fills
 * the ViewState's chordTwips and origins from the project's chord, the zoom and the scroll. The
 * matching draw function then maps airfoil fractions onto the surface through Placer and the
 * shared chordLine, reading positions only from that ViewState, so the view must be set again
 * whenever zoom, scroll or the airfoil changes. The status and caption functions build their texts
 * from the same project data and the language texts. The simple plot's vertical room comes from
 * the yMin and yMax that prepareSimplePlot computes from the raw points.
 */
#include "tools/AirfoilViews.h"

#include <algorithm>
#include <cmath>

#include "airfoil/AirfoilLoading.h"
#include "airfoil/AirfoilPreparation.h"
#include "project/Settings.h"
#include "rib/DrawRib.h"
#include "rib/DrawingSurface.h"
#include "text/Errors.h"
#include "text/Texts.h"
#include "units/LengthText.h"
#include "settings/Language.h"

namespace morvaine {
namespace {

// Twips per millimetre; multiplied by the zoom, it turns model millimetres into surface units.
constexpr double kMm = kTwipsPerMm;

// The point (x, y) of an airfoil, in fractions of the chord, on the view.
struct Placer {
    double originX, originY, chord;
    double x(double fx) const { return originX + chord * fx; }
    // Surface y grows downward, so a height above the chord is subtracted: with originY 1000 and
    // chord 2000, fy 0.1 lands at 800.
    double y(double fy) const { return originY - chord * fy; }
};

Placer placerOf(const ViewState& v) { return {v.originX, v.originY, v.chordTwips}; }

// The chord is drawn one unit past each end, at originY, in the axes pen's style and colour.
void chordLine(const ViewState& v, const Settings& settings, DrawingSurface& s) {
    const LinePen& axis = settings.pen(LineElement::Axes);
    s.setDrawStyle(storedNumber(axis.style));
    s.line(v.originX - 1, v.originY, v.originX + v.chordTwips + 1, v.originY, axis.colour);
}

// Joins consecutive points in their stored order; fewer than two points draw nothing.
void polyline(const Placer& at, const std::vector<AirfoilPoint>& points, int colour, DrawingSurface& s) {
    for (std::size_t k = 1; k < points.size(); ++k)
        s.line(at.x(points[k - 1].x), at.y(points[k - 1].y), at.x(points[k].x), at.y(points[k].y), colour);
}

// Two texts of two colours one after the other on one line.
void twoColourText(DrawingSurface& s, double x, double y, const std::string& first, int firstColour,
                   const std::string& second, int secondColour) {
    // The second text starts where the first ends, as measured by textWidth in the font already
    // set; an empty second text draws nothing more.
    s.setCurrent(x, y);
    s.setForeColor(firstColour);
    s.printText(first);
    if (second.empty()) return;
    s.setCurrent(x + s.textWidth(first), y);
    s.setForeColor(secondColour);
    s.printText(second);
}

std::string airfoilWord(const Texts& texts) { return texts.text("MainTolbar", "11"); }

double screenOriginX(const RibProject& p, const ViewState& v) {
    // Each scroll step shifts the origin by half the chord in millimetres times the zoom: scroll
    // 2, chord 200 and zoom 1.5 add 300.
    return kViewMarginLeftTwips + static_cast<double>(v.scroll) * p.chord.mm * v.zoom / 2;
}

}  // namespace

// --- thickness and camber -------------------------------------------------------------------

void setThicknessCamberView(const RibProject& p, ViewState& v) {
    const double z = v.zoom;
    const double chord = p.chord.mm;
    const double yMax = p.airfoil.yMax;
    v.chordTwips = static_cast<float>(chord * kMm * z);
    v.originX = static_cast<float>(screenOriginX(p, v));
    v.originY = static_cast<float>((yMax + std::fabs(yMax - p.newUpperAt[300])) * chord * kMm * z +
                                   kViewMarginTopTwips);
}

void drawThicknessCamber(const RibProject& p, const ViewState& v, const Settings& settings, const Texts& texts,
                         DrawingSurface& s) {
    const double z = v.zoom;
    const int original = settings.pen(LineElement::CompareAirfoil1).colour;
    const int reshaped = settings.pen(LineElement::CompareAirfoil2).colour;
    // Until Apply there are no new values: neither "0% / 0%" nor a flat new airfoil.
    const bool applied = p.newThickness != 0;
    s.setFont("Arial", 7.2 * z);
    s.setDrawWidth(1);
    // The legend sits 10 mm right of the origin and 4 mm above the chord line; the new thickness
    // and camber are stored as fractions and multiplied by 100 for the percentages.
    twoColourText(s, v.originX + 10 * kMm * z, v.originY - 4 * kMm * z, p.airfoil.name, original,
                  applied ? " " + texts.text("FrmEpCourb", "17") + " : " + generalText(p.newThickness * 100) + "% " +
                                texts.text("FrmEpCourb", "18") + " : " + generalText(p.newCamber * 100) + "%"
                          : std::string(),
                  reshaped);

    chordLine(v, settings, s);
    const Placer at = placerOf(v);
    s.setDrawStyle(storedNumber(settings.pen(LineElement::Airfoil).style));
    polyline(at, p.airfoil.dense, original, s);
    // Before any values are applied, only the original outline is drawn, and style and colour are
    // reset here just as at the end.
    if (!applied) {
        s.setDrawStyle(0);
        s.setForeColor(0);
        return;
    }

    s.setDrawStyle(storedNumber(settings.pen(LineElement::Sheeting).style));
    // Stations start at the trailing edge (x = 1) and step 1/400 of the chord toward the leading
    // edge; each step draws one segment of the new upper surface and one of the new lower surface,
    // so n stations give n − 1 segments per surface.
    for (std::size_t i = 0; i + 1 < static_cast<std::size_t>(kStationCount); ++i) {
        const double x1 = 1 - static_cast<double>(i) / 400, x2 = 1 - static_cast<double>(i + 1) / 400;
        s.line(at.x(x1), at.y(p.newUpperAt[i]), at.x(x2), at.y(p.newUpperAt[i + 1]), reshaped);
        s.line(at.x(x1), at.y(p.newLowerAt[i]), at.x(x2), at.y(p.newLowerAt[i + 1]), reshaped);
    }
    s.setDrawStyle(0);
    s.setForeColor(0);
}

std::string thicknessCamberStatus(const RibProject& p, const Texts& texts) {
    const std::string& name = p.airfoil.name;
    // Before values are applied, the status shows only the name and the chord; the chord text
    // always carries the project's unit suffix.
    if (p.newThickness == 0)
        return airfoilWord(texts) + " : " + name + "  " + sharedWord(texts, SharedWord::Chord) + " : " + p.chord.text + p.unitSuffix();
    return airfoilWord(texts) + " : " + name + " + " + name + texts.text("FrmEpCourb", "17") + " : " +
           generalText(p.newThickness * 100) + "% " + texts.text("FrmEpCourb", "18") + " : " +
           generalText(p.newCamber * 100) + "% " + sharedWord(texts, SharedWord::Chord) + " : " + p.chord.text + p.unitSuffix();
}

// --- comparison ---------------------------------------------------------------------------

ComparedAirfoilResult comparedAirfoil(const Airfoil& read) {
    ComparedAirfoilResult r;
    Airfoil a;
    a.name = read.name;
    a.points = read.points;
    // Only the name and the raw points are copied, so densify and findLeadingEdge work on a fresh
    // Airfoil and the input is left untouched. The first failure returns its text with an empty
    // outline, which ComparedAirfoil::empty reports.
    if (const auto failure = densify(a).failure) {
        r.failure = failureText(*failure);
        return r;
    }
    if (const auto failure = findLeadingEdge(a)) {
        r.failure = failureText(*failure);
        return r;
    }
    r.airfoil.name = a.name;
    r.airfoil.dense = std::move(a.dense);
    r.airfoil.yMax = a.yMax;
    return r;
}

void setComparisonView(const RibProject& p, ViewState& v) {
    const double z = v.zoom;
    const double chord = p.chord.mm;
    v.originX = static_cast<float>(screenOriginX(p, v));
    // The room above the chord line is the project airfoil's yMax times the chord, scaled like the
    // chord itself.
    v.originY = static_cast<float>(chord * p.airfoil.yMax * kMm * z + kViewMarginTopTwips);
    v.chordTwips = static_cast<float>(chord * kMm * z);
}

void drawComparison(const ViewState& v, const Comparison& c, const Settings& settings, const Texts& texts,
                    DrawingSurface& s) {
    const double z = v.zoom;
    const LinePen& first = settings.pen(LineElement::CompareAirfoil1);
    const LinePen& second = settings.pen(LineElement::CompareAirfoil2);
    s.setFont("Arial", 7.2 * z);
    s.setDrawWidth(1);
    const std::string word = airfoilWord(texts);
    // The blanks after the first name keep a gap before the second part, which is placed at the
    // measured end of the first.
    twoColourText(s, v.originX + 5 * kMm * z, v.originY - 4 * kMm * z, word + " #1 : " + c.first.name + "     ",
                  first.colour, word + " #2 : " + c.second.name, second.colour);
    // Colour is reset to 0 once the legend is written, before the lines are drawn.
    s.setForeColor(0);

    chordLine(v, settings, s);
    const Placer at = placerOf(v);
    s.setDrawStyle(storedNumber(first.style));
    polyline(at, c.first.dense, first.colour, s);
    s.setDrawStyle(storedNumber(second.style));
    polyline(at, c.second.dense, second.colour, s);
    s.setDrawStyle(0);
}

std::string comparisonCaption(const Comparison& c, const Texts& texts) {
    // Redrawn while the airfoils are still being chosen: name only those there are.
    if (c.first.name.empty()) return std::string(kProgramTitle);
    // The second airfoil is named only once it has been chosen, so the caption can show one
    // airfoil alone.
    std::string caption = std::string(kProgramTitle) + "  " + texts.text("OutilCompare", "5") + " " + c.first.name;
    if (!c.second.name.empty()) caption += " " + texts.text("OutilCompare", "6") + " " + c.second.name;
    return caption;
}

std::string comparisonStatus(const RibProject& p, const Comparison& c, const Texts& texts) {
    const std::string word = airfoilWord(texts);
    return word + " #1 :  " + c.first.name + "   " + word + " #2 :  " + c.second.name + "  " + sharedWord(texts, SharedWord::Chord) + " : " +
           p.chord.text + p.unitSuffix();
}

// --- simple plot ---------------------------------------------------------------------------

std::optional<LengthEntry> chordFromTitle(std::string_view title, Unit unit) {
    // Only the first colon counts: "Chord : 187.50" is read from " 187.50".
    const auto colon = title.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    std::string_view rest = title.substr(colon + 1);
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    // The length: digits, ".", "/" of an inch fraction, and the blanks that
    // group thousands ("1 234.50"); what follows may name its unit.
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::string number;
    std::size_t i = 0;
    for (; i < rest.size(); ++i) {
        const char c = rest[i];
        // Sign and exponent characters are collected too, so checkLengthText judges the whole
        // number. A blank is skipped only between two digits, so "1 234.50mm" gives "1234.50" with
        // "mm" left after it.
        if (isDigit(c) || c == '.' || c == '/' || c == '-' || c == '+' || c == 'e' || c == 'E')
            number += c;
        else if (c == ' ' && i > 0 && isDigit(rest[i - 1]) && i + 1 < rest.size() && isDigit(rest[i + 1]))
            continue;
        else
            break;
    }
    // What follows the number decides the unit written: "mm" or "in" fix it, so "7.3/8in" reads as
    // inches even while millimetres are in force. A blank or nothing keeps the unit in force;
    // anything else gives no chord.
    std::string_view after = rest.substr(i);
    Unit written = unit;
    if (after.starts_with("mm"))
        written = Unit::Millimetres;
    else if (after.starts_with("in"))
        written = Unit::Inches;
    else if (!after.empty() && after.front() != ' ')
        return std::nullopt;  // "nan", "12abc": no length
    // A title's "Chord : nan" or ": 1e30" is no chord to draw at.
    if (number.empty() || checkLengthText(number, written, true) != LengthProblem::None) return std::nullopt;
    // Parsing must report no error and must give a finite length above zero.
    EntryErrors errors;
    const auto mm = static_cast<float>(parseLengthMm(number, written, errors));
    if (errors.count != 0 || !(mm > 0) || !std::isfinite(mm)) return std::nullopt;
    LengthEntry chord;
    // The chord is shown in the unit in force, whatever unit the title used: in inches through
    // formatLength, otherwise as the shortest decimal of the millimetres.
    chord.set(unit == Unit::Inches ? formatLength(mm, Unit::Inches) : shortestText(mm), mm);
    return chord;
}

void prepareSimplePlot(RibProject& p) {
    // A title without a usable chord leaves the project's chord as it was.
    if (const auto chord = chordFromTitle(p.airfoil.title, p.unit())) p.chord = *chord;
    // The plain plot draws every point as read: room for all of them.
    Airfoil& a = p.airfoil;
    // Both extremes start at 0, so the range always takes in the chord line: when all points lie
    // above it, yMin stays 0.
    a.yMax = 0;
    a.yMin = 0;
    for (const AirfoilPoint& q : a.points) {
        a.yMax = std::max(a.yMax, q.y);
        a.yMin = std::min(a.yMin, q.y);
    }
}

void setSimplePlotView(const RibProject& p, ViewState& v) {
    const double z = v.zoom;
    const double chord = p.chord.mm;
    v.chordTwips = static_cast<float>(chord * kMm * z);
    v.originX = static_cast<float>(screenOriginX(p, v));
    // Inverted, the lowest point ends up highest: yMin −0.04 gives 0.04 of the chord above the
    // chord line.
    const double above = p.invertAirfoil ? -p.airfoil.yMin : p.airfoil.yMax;
    v.originY = static_cast<float>(chord * above * kMm * z + kViewMarginTopTwips);
}

void drawSimplePlot(const RibProject& p, const ViewState& v, const Settings& settings, DrawingSurface& s) {
    const double drawScale = v.zoom * kMm;
    const double sign = p.invertAirfoil ? -1 : 1;
    s.setFont("Arial", v.zoom * p.text.fontSize);
    s.setForeColor(0);
    s.setDrawWidth(1);
    chordLine(v, settings, s);

    const LinePen& pen = settings.pen(LineElement::Airfoil);
    s.setDrawStyle(storedNumber(pen.style));
    s.setDrawWidth(pen.width);
    const Placer at{v.originX, v.originY, v.chordTwips};
    // Inversion flips only y, through the sign carried by the chord; x is placed the same way in
    // both cases.
    const double signedChord = sign * v.chordTwips;
    const auto& pts = p.airfoil.points;
    for (std::size_t k = 1; k < pts.size(); ++k)
        s.line(at.x(pts[k - 1].x), v.originY - signedChord * pts[k - 1].y, at.x(pts[k].x),
               v.originY - signedChord * pts[k].y, pen.colour);

    // The text stays where it was put: inversion mirrors only the airfoil.
    if (p.text.x.mm != 0 || p.text.y.mm != 0) {
        // Text at (0, 0) is not drawn. Otherwise its millimetre position is scaled like the
        // airfoil and lifted a further 3 mm.
        s.setCurrent(v.originX + p.text.x.mm * drawScale, v.originY - p.text.y.mm * drawScale - 3 * drawScale);
        s.printText(p.text.content);
    }
    s.setDrawStyle(0);
    // Width goes back to 1 because the airfoil pen's width was set above.
    s.setDrawWidth(1);
}

std::string simplePlotStatus(const RibProject& p, const Texts& texts) {
    std::string info = airfoilWord(texts) + " : " + p.airfoil.name + "  " + sharedWord(texts, SharedWord::Chord) + " : " + p.chord.text +
                       p.unitSuffix();
    // A title that starts with "1" is left out of the status; any other title follows the chord.
    if (!p.airfoil.title.starts_with('1')) info += " <> Information : " + p.airfoil.title;
    return info;
}

}  // namespace morvaine
