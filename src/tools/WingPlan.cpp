/*
 * Turns a parsed wing description into a plan: its unit and name, each panel's span, chord law,
 * sweep, dihedral and washout, the spars, and every full and half rib with its chord, leading-edge
 * offset and spar positions. Planner::run works in a fixed order. Each panel reads the geometry of
 * the one before it, which must already be in plan_.panels. Spars need every panel's leading edge,
 * square_to needs the spars, and the ribs need the total span. The check that angled ribs stay
 * apart at both ends runs last. The first refusal records one WingProblem naming the section, key
 * and line, and everything stops; planWing then clears the rib lists. panelChordAt,
 * panelLeadingEdgeAt and panelEdgeCrossings give a panel's chord, its leading edge, and where a
 * line crosses its edges.
 */
#include "tools/WingPlan.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <tuple>

#include "formats/RibComponentsFile.h"
#include "rules/StructureRules.h"
#include "text/TextHelpers.h"
#include "tools/VariableRibSetTool.h"

namespace morvaine {

// The fixed words a key accepts. A key with no fixed words gets an empty list; wordList uses these
// lists for refusals.
std::vector<std::string> wingKeyWords(WingSectionKind kind, std::string_view key) {
    switch (kind) {
        case WingSectionKind::Wing:
            if (key == "unit") return {"mm", "in"};
            break;
        case WingSectionKind::Panel:
            if (key == "chord") return {"taper", "elliptic", "table", "previous"};
            if (key == "tip_rib") return {"yes", "no"};
            break;
        case WingSectionKind::Spar:
            if (key == "upper" || key == "lower") return {"none", "sheeting", "airfoil"};
            break;
    }
    return {};
}

namespace {

// "taper, elliptic, table, previous": the words of a key, for a refusal.
std::string wordList(WingSectionKind kind, std::string_view key) {
    std::string list;
    for (const std::string& w : wingKeyWords(kind, key)) list += (list.empty() ? "" : ", ") + w;
    return list;
}

// Pi is computed as acos(-1).
const double kPi = std::acos(-1.0);
// Stations closer than this are the same place (a joint, a repeated station).
constexpr double kSamePlaceMm = 1e-6;
// A span that the thicknesses and gaps must match: the entries' own precision.
constexpr double kSpanToleranceMm = 0.01;

// A decimal number and nothing else: sign, digits, at most one point.
std::optional<double> strictNumber(std::string_view text) {
    // Blanks are trimmed first. An exponent or a second point is refused. "+" or "." alone has no
    // digits and is refused, while "5." and ".5" are accepted. A value that does not come out
    // finite is also refused.
    text = trimmed(text, kEntryBlanks);
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    bool digits = false, point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (!digits) return std::nullopt;
    const double v = numberValue(text);
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

// Empty items are kept, so "3,,4" gives three items with an empty one in the middle, and an empty
// text gives one empty item. strictNumber refuses empty items later.
std::vector<std::string> listItems(const std::string& text, char separator = ',') {
    std::vector<std::string> items;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        // When find returns npos, end - start is huge, so substr takes the rest of the text as the
        // last item.
        items.emplace_back(trimmed(std::string_view(text).substr(start, end - start), kEntryBlanks));
        if (end == std::string::npos) return items;
        start = end + 1;
    }
}

// Inches are shown as mm / 25.4 with up to three decimals, so 254 mm becomes 10 followed by the
// unit suffix.
std::string lengthText(double mm, Unit unit) {
    return formatNumber(unit == Unit::Inches ? mm / 25.4 : mm, "0.###") + std::string(unitSuffixOf(unit));
}

// A rib's place before its geometry exists. from and key point a refusal back at the key that put
// the rib there.
struct RibPlace {
    int panel = 0;
    double s = 0;          // from the panel's root
    double station = 0;    // from the wing's root
    double thickness = 0;  // for the overlap check
    const WingValue* from = nullptr;  // the key that put it there
    std::string key;
    int after = 0;  // a half rib: the full rib before it, from 1
};

class Planner {
public:
    Planner(const WingDescription& wing, WingPlan& plan) : wing_(wing), plan_(plan) {}

    // Each step returns false right after fail or missing has recorded the problem, so only the
    // first problem is kept.
    bool run() {
        const WingValue& unit = wing_.unit;
        // When no unit is given, plan_.unit keeps the value it already holds.
        if (unit.given()) {
            if (equalIgnoringCase(unit.text, "mm")) plan_.unit = Unit::Millimetres;
            else if (equalIgnoringCase(unit.text, "in")) plan_.unit = Unit::Inches;
            else return fail("wing", "unit", unit, WingMessage::NotAWord, wordList(WingSectionKind::Wing, "unit"));
        }
        if (wing_.name.given() && !isPlainFileName(wing_.name.text))
            return fail("wing", "name", wing_.name, WingMessage::NotAName, wing_.name.text);
        if (wing_.name.given()) plan_.name = wing_.name.text;
        // Both template names must be plain file names, and a tip template only makes sense with a
        // template.
        for (const auto& [key, v] : {std::pair{"template", &wing_.templateFile}, std::pair{"tip_template", &wing_.tipTemplate}})
            if (v->given() && !isPlainFileName(v->text)) return fail("wing", key, *v, WingMessage::NotAName, v->text);
        if (wing_.tipTemplate.given() && !wing_.templateFile.given())
            return fail("wing", "tip_template", wing_.tipTemplate, WingMessage::Conflict, "template");
        // A rib thickness of 0 means the overlap check below only requires stations to differ.
        double ribThickness = 0;
        if (wing_.ribThickness.given() && !length("wing", "rib_thickness", wing_.ribThickness, ribThickness, false))
            return false;

        std::vector<RibPlace> places;
        for (std::size_t i = 0; i < wing_.panels.size(); ++i) {
            if (!panel(static_cast<int>(i), ribThickness, places)) return false;
            // The limit is checked after each panel, so the refusal points at the key of the panel
            // whose ribs passed it.
            if (static_cast<int>(places.size()) > kMaxWingRibs) {
                const RibPlace& last = places.back();
                return fail(section(last.panel), last.key, *last.from, WingMessage::TooMany, std::to_string(kMaxWingRibs));
            }
        }
        if (places.empty()) return missing("panel1", "ribs", wing_.panels.empty() ? 0 : wing_.panels.front().line);
        if (places.size() < 2) {
            const RibPlace& last = places.back();
            return fail(section(last.panel), last.key, *last.from, WingMessage::OutOfRange, "2");
        }
        // places are in wing order. Each gap must exceed kSamePlaceMm and half the sum of both
        // thicknesses; for example, ribs 3 mm thick need stations at least 3 mm apart, so 2.5 mm
        // is refused.
        for (std::size_t k = 1; k < places.size(); ++k) {
            const RibPlace& a = places[k - 1];
            const RibPlace& b = places[k];
            const double gap = b.station - a.station;
            if (gap < kSamePlaceMm || gap < (a.thickness + b.thickness) / 2 - kSamePlaceMm)
                return fail(section(b.panel), b.key, *b.from, WingMessage::RibsOverlap, lengthText(b.station, plan_.unit));
        }
        // Spars come after all panels because a spar given by root and tip offsets measures from
        // the first panel's root leading edge and the last panel's tip leading edge.
        for (std::size_t i = 0; i < wing_.spars.size(); ++i)
            if (!spar(static_cast<int>(i))) return false;
        // square_to is resolved only after plan_.spars is complete, since it names spars by their
        // number.
        for (std::size_t i = 0; i < wing_.panels.size(); ++i)
            if (!squareTo(static_cast<int>(i))) return false;
        std::vector<RibPlace> halves;
        if (!halfPlaces(places, ribThickness, halves)) return false;
        // The total span must be known before rib() runs, because wingFraction and the straight
        // spar lines are scaled by it.
        double span = 0;
        for (const WingPanelGeometry& g : plan_.panels) span += g.spanMm;
        plan_.spanMm = span;
        for (const RibPlace& place : places) {
            WingPlanRib r;
            if (!rib(place, r)) return false;
            plan_.ribs.push_back(std::move(r));
        }
        for (const RibPlace& place : halves) {
            WingPlanRib r;
            if (!rib(place, r) || !halfEnd(place, r)) return false;
            plan_.halfRibs.push_back(std::move(r));
        }
        // This runs last because it points into plan_.ribs and plan_.halfRibs, whose order matches
        // places and halves index for index.
        return ribsApart(places, halves);
    }

private:
    static std::string section(int panel) { return "panel" + std::to_string(panel + 1); }

    // Returns false so that every check can end with return fail(...).
    bool fail(const std::string& sectionName, const std::string& key, const WingValue& v, WingMessage m,
              std::string detail = {}) {
        plan_.problem = WingProblem{sectionName, key, v.line, m, std::move(detail)};
        return false;
    }
    bool missing(const std::string& sectionName, const std::string& key, int sectionLine) {
        plan_.problem = WingProblem{sectionName, key, sectionLine, WingMessage::Missing, {}};
        return false;
    }

    // In inches, a text with a slash is read as a fraction and may hold only digits, points,
    // slashes, minus signs and spaces; "1 1/2" gives 38.1 mm. Every other text must be a strict
    // decimal, multiplied by 25.4 for inches. In millimetres a slash reaches strictNumber and is
    // refused.
    bool lengthValue(const std::string& text, double& mm) const {
        if (plan_.unit == Unit::Inches && text.find('/') != std::string::npos) {
            if (text.find_first_not_of("0123456789./- ") != std::string::npos) return false;
            EntryErrors errors;
            mm = parseLengthMm(text, Unit::Inches, errors);
            return !errors.any() && std::isfinite(mm);
        }
        const auto v = strictNumber(text);
        if (!v) return false;
        mm = plan_.unit == Unit::Inches ? *v * 25.4 : *v;
        return true;
    }
    // A length of the wing's unit; positive: greater than 0, else at least 0.
    bool length(const std::string& sec, const std::string& key, const WingValue& v, double& mm, bool positive,
                bool signedValue = false) {
        // The checks run in order: the text, then the size limit on the absolute value, then the
        // sign. "-5" without signedValue is therefore refused as NotPositive. Only signedValue,
        // used for tip_offset, lets a negative length through.
        if (!lengthValue(v.text, mm)) return fail(sec, key, v, WingMessage::NotANumber, v.text);
        if (std::fabs(mm) > kMaxLengthMm) return fail(sec, key, v, WingMessage::OutOfRange, v.text);
        if (positive && !(mm > 0)) return fail(sec, key, v, WingMessage::NotPositive, v.text);
        if (!signedValue && mm < 0) return fail(sec, key, v, WingMessage::NotPositive, v.text);
        return true;
    }
    // Positivity is checked before the range, so "0" is refused as ChordNotPositive rather than
    // OutOfRange.
    bool chordValue(const std::string& sec, const std::string& key, const WingValue& v, double& mm) {
        if (!lengthValue(v.text, mm)) return fail(sec, key, v, WingMessage::NotANumber, v.text);
        if (!(mm > 0)) return fail(sec, key, v, WingMessage::ChordNotPositive, v.text);
        if (mm > kMaxLengthMm) return fail(sec, key, v, WingMessage::OutOfRange, v.text);
        return true;
    }
    // The limit is exclusive and the angle is plain degrees: a sweep of 90 is refused and 89.9 is
    // accepted.
    bool angle(const std::string& sec, const std::string& key, const WingValue& v, double limit, double& deg) {
        const auto a = strictNumber(v.text);
        if (!a) return fail(sec, key, v, WingMessage::NotANumber, v.text);
        if (std::fabs(*a) >= limit) return fail(sec, key, v, WingMessage::OutOfRange, v.text);
        deg = *a;
        return true;
    }
    // "25%" (or "25") as 0.25, within 0..100 %.
    bool percent(const std::string& sec, const std::string& key, const WingValue& v, double& fraction) {
        std::string t = v.text;
        if (!t.empty() && t.back() == '%') t.pop_back();
        const auto p = strictNumber(t);
        if (!p) return fail(sec, key, v, WingMessage::NotANumber, v.text);
        if (*p < 0 || *p > 100) return fail(sec, key, v, WingMessage::OutOfRange, v.text);
        fraction = *p / 100;
        return true;
    }
    // Only plain digits are accepted, at most six of them, so std::stoi cannot overflow and no
    // sign gets through. Zero passes here and is refused by the caller.
    bool count(const std::string& sec, const std::string& key, const WingValue& v, int& n) {
        const std::string& t = v.text;
        if (t.empty() || t.size() > 6 || t.find_first_not_of("0123456789") != std::string::npos)
            return fail(sec, key, v, WingMessage::NotANumber, v.text);
        n = std::stoi(t);
        return true;
    }
    // Each bad item is named by its own text. The count limit is checked only after every item has
    // been read.
    bool lengths(const std::string& sec, const std::string& key, const WingValue& v, std::vector<double>& out,
                 bool positive) {
        out.clear();
        for (const std::string& item : listItems(v.text)) {
            double mm = 0;
            if (!lengthValue(item, mm)) return fail(sec, key, v, WingMessage::NotANumber, item);
            if (positive ? !(mm > 0) : mm < 0) return fail(sec, key, v, WingMessage::NotPositive, item);
            if (mm > kMaxLengthMm) return fail(sec, key, v, WingMessage::OutOfRange, item);
            out.push_back(mm);
        }
        if (static_cast<int>(out.size()) > kMaxWingRibs) return fail(sec, key, v, WingMessage::TooMany, std::to_string(kMaxWingRibs));
        return true;
    }
    // Given values that the panel's other choices leave unused.
    bool unused(const std::string& sec, std::initializer_list<std::pair<const char*, const WingValue*>> values,
                const std::string& because) {
        for (const auto& [key, v] : values)
            if (v->given()) return fail(sec, key, *v, WingMessage::Conflict, because);
        return true;
    }

    // Adds one panel's geometry and its rib places. The previous panel must already be the last
    // entry of plan_.panels; its root plus its span gives this panel's root station, so a first
    // panel of span 500 puts the second panel's root at 500.
    bool panel(int i, double ribThickness, std::vector<RibPlace>& places) {
        const WingPanel& p = wing_.panels[static_cast<std::size_t>(i)];
        const std::string sec = section(i);
        const WingPanelGeometry* previous = i > 0 ? &plan_.panels.back() : nullptr;
        WingPanelGeometry g;
        if (previous) g.rootStationMm = previous->rootStationMm + previous->spanMm;

        // Both airfoils are required and must be plain file names.
        for (const auto& [key, v, out] : {std::tuple{"root_airfoil", &p.rootAirfoil, &g.rootAirfoil},
                                           std::tuple{"tip_airfoil", &p.tipAirfoil, &g.tipAirfoil}}) {
            if (!v->given()) return missing(sec, key, p.line);
            if (!isPlainFileName(v->text)) return fail(sec, key, *v, WingMessage::NotAName, v->text);
            *out = v->text;
        }

        // Where the ribs go, first: variable spacing sets the span.
        const bool byCount = p.ribs.given(), byList = p.stations.given();
        // Exactly one of three ways must be given: a count, a list of stations, or thicknesses and
        // gaps. The bools add up as 0 or 1.
        const bool bySpacing = p.thicknesses.given() || p.gaps.given();
        if (byCount + byList + bySpacing == 0) return missing(sec, "ribs", p.line);
        if (byCount && byList) return fail(sec, "stations", p.stations, WingMessage::Conflict, "ribs");
        if ((byCount || byList) && bySpacing) {
            const WingValue& v = p.thicknesses.given() ? p.thicknesses : p.gaps;
            return fail(sec, p.thicknesses.given() ? "thicknesses" : "gaps", v, WingMessage::Conflict,
                        byCount ? "ribs" : "stations");
        }
        if (p.tipRib.given() && !byCount) return fail(sec, "tip_rib", p.tipRib, WingMessage::Conflict, "ribs");

        std::vector<double> at, thickness;
        const WingValue* from = nullptr;
        std::string fromKey;
        // With n thicknesses there must be n - 1 gaps and at least two ribs, for example
        // thicknesses "3,3,3" with gaps "50,50". A given span must then agree with the spacing's
        // centre span within kSpanToleranceMm, and a refusal shows the span the spacing gives.
        if (bySpacing) {
            if (!p.thicknesses.given()) return missing(sec, "thicknesses", p.line);
            if (!p.gaps.given()) return missing(sec, "gaps", p.line);
            std::vector<double> gaps;
            if (!lengths(sec, "thicknesses", p.thicknesses, thickness, true) || !lengths(sec, "gaps", p.gaps, gaps, true))
                return false;
            if (thickness.size() < 2 || gaps.size() + 1 != thickness.size())
                return fail(sec, "gaps", p.gaps, WingMessage::Spacing,
                            std::to_string(thickness.size()) + " / " + std::to_string(gaps.size()));
            const RibSpacing spacing = ribSpacing(thickness, gaps);
            at = spacing.centreOffsets;
            if (p.span.given()) {
                double span = 0;
                if (!length(sec, "span", p.span, span, true)) return false;
                if (std::fabs(span - spacing.centreSpan) > kSpanToleranceMm)
                    return fail(sec, "gaps", p.gaps, WingMessage::Spacing, lengthText(spacing.centreSpan, plan_.unit));
            }
            g.spanMm = spacing.centreSpan;
            from = &p.gaps;
            fromKey = "gaps";
        } else {
            if (!p.span.given()) return missing(sec, "span", p.line);
            if (!length(sec, "span", p.span, g.spanMm, true)) return false;
        }

        // The chord law is read after the span, because a table must end at the span and
        // "previous" reads the previous panel's tip.
        if (!chordLaw(i, p, sec, previous, g)) return false;

        // The leading edge: the sweep of a line at some percentage of the chord.
        if (p.sweep.given() && p.tipOffset.given())
            return fail(sec, "tip_offset", p.tipOffset, WingMessage::Conflict, "sweep");
        if (p.sweepLine.given() && !percent(sec, "sweep_line", p.sweepLine, g.lineFraction)) return false;
        if (p.sweep.given()) {
            double deg = 0;
            if (!angle(sec, "sweep", p.sweep, 90, deg)) return false;
            // lineShift is how far aft the sweep line moves per millimetre of span; 45 degrees
            // gives 1.
            g.lineShift = std::tan(deg * kPi / 180);
        } else if (p.tipOffset.given()) {
            double offset = 0;
            if (!length(sec, "tip_offset", p.tipOffset, offset, false, true)) return false;
            // A tip offset is spread over the span: 50 mm over a 500 mm span gives 0.1.
            g.lineShift = offset / g.spanMm;
        }
        const double rootLe = previous ? panelLeadingEdgeAt(*previous, previous->spanMm) : 0.0;
        // The line's root is placed so that panelLeadingEdgeAt(g, 0) equals rootLe, so each
        // panel's leading edge continues from the tip of the one before it.
        g.lineRootXMm = rootLe + g.lineFraction * panelChordAt(g, 0);
        if (p.dihedral.given() && !angle(sec, "dihedral", p.dihedral, 90, g.dihedralDeg)) return false;
        // Washout carries on from the previous panel's tip; a panel without washout of its own
        // keeps that angle over its whole span.
        g.rootWashoutDeg = previous ? previous->tipWashoutDeg : 0.0;
        g.tipWashoutDeg = g.rootWashoutDeg;
        if (p.washout.given() && !angle(sec, "washout", p.washout, 45, g.tipWashoutDeg)) return false;
        if (p.washout.given()) plan_.washoutGiven = true;

        if (byCount) {
            int n = 0;
            if (!count(sec, "ribs", p.ribs, n)) return false;
            bool tipRib = true;
            if (p.tipRib.given()) {
                if (equalIgnoringCase(p.tipRib.text, "no")) tipRib = false;
                else if (!equalIgnoringCase(p.tipRib.text, "yes"))
                    return fail(sec, "tip_rib", p.tipRib, WingMessage::NotAWord, wordList(WingSectionKind::Panel, "tip_rib"));
            }
            // At least 2 ribs are needed with a tip rib and 1 without.
            if (n < (tipRib ? 2 : 1)) return fail(sec, "ribs", p.ribs, WingMessage::OutOfRange, p.ribs.text);
            if (n > kMaxWingRibs) return fail(sec, "ribs", p.ribs, WingMessage::TooMany, std::to_string(kMaxWingRibs));
            // With no tip rib the tip is an outline only (an elliptic or rounded tip).
            const int steps = tipRib ? n - 1 : n;
            // For example, a 600 mm span with 4 ribs and a tip rib gives 0, 200, 400 and 600;
            // without a tip rib it gives 0, 150, 300 and 450.
            for (int k = 0; k < n; ++k) at.push_back(g.spanMm * k / steps);
            from = &p.ribs;
            fromKey = "ribs";
        } else if (byList) {
            // Stations may not be negative, may not pass the span by more than kSamePlaceMm, and
            // must strictly increase.
            if (!lengths(sec, "stations", p.stations, at, false)) return false;
            for (std::size_t k = 0; k < at.size(); ++k) {
                if (at[k] > g.spanMm + kSamePlaceMm)
                    return fail(sec, "stations", p.stations, WingMessage::OutsidePanel, lengthText(at[k], plan_.unit));
                if (k > 0 && at[k] < at[k - 1] + kSamePlaceMm)
                    return fail(sec, "stations", p.stations, WingMessage::RibsOverlap, lengthText(at[k], plan_.unit));
            }
            from = &p.stations;
            fromKey = "stations";
        }

        if (p.halfRibs.given()) {
            std::string t = p.halfRibs.text;
            g.halfRibs = true;
            g.halfEndText = t;
            // "40%" means a share of each half rib's own chord and must lie strictly between 0 and
            // 100. Any other text must be a positive length.
            if (!t.empty() && t.back() == '%') {
                t.pop_back();
                const auto v = strictNumber(t);
                if (!v) return fail(sec, "half_ribs", p.halfRibs, WingMessage::NotANumber, p.halfRibs.text);
                if (!(*v > 0 && *v < 100)) return fail(sec, "half_ribs", p.halfRibs, WingMessage::OutOfRange, p.halfRibs.text);
                g.halfEndPercent = true;
                g.halfEnd = *v / 100;
            } else if (!length(sec, "half_ribs", p.halfRibs, g.halfEnd, true)) {
                return false;
            }
        }

        if (p.halfRibSlant.given()) {
            // A slant needs half ribs, and its size is bounded by kMaxHalfRibSlant.
            if (!p.halfRibs.given()) return fail(sec, "half_rib_slant", p.halfRibSlant, WingMessage::Conflict, "half_ribs");
            const auto a = strictNumber(p.halfRibSlant.text);
            if (!a) return fail(sec, "half_rib_slant", p.halfRibSlant, WingMessage::NotANumber, p.halfRibSlant.text);
            if (std::fabs(*a) > kMaxHalfRibSlant)
                return fail(sec, "half_rib_slant", p.halfRibSlant, WingMessage::OutOfRange, p.halfRibSlant.text);
            g.halfSlantDeg = *a;
        }

        // A rib on the joint is one rib: the outer panel's, which starts there.
        if (!at.empty() && at.front() < kSamePlaceMm && !places.empty() &&
            std::fabs(places.back().station - g.rootStationMm) < kSamePlaceMm)
            places.pop_back();
        // s is clamped so that a station just past the span lands on the tip. Each rib takes its
        // own thickness from the spacing list, or else the wing's rib thickness.
        for (std::size_t k = 0; k < at.size(); ++k) {
            RibPlace r;
            r.panel = i;
            r.s = std::min(at[k], g.spanMm);
            r.station = g.rootStationMm + r.s;
            r.thickness = thickness.empty() ? ribThickness : thickness[k];
            r.from = from;
            r.key = fromKey;
            places.push_back(r);
        }
        // Pushed last, so that the next panel reads this one as its previous panel.
        plan_.panels.push_back(std::move(g));
        return true;
    }

    bool chordLaw(int i, const WingPanel& p, const std::string& sec, const WingPanelGeometry* previous,
                  WingPanelGeometry& g) {
        if (!p.chord.given()) return missing(sec, "chord", p.line);
        // The law word is matched without regard to case. Each law refuses the keys that only the
        // other laws use.
        const std::string law = lowerAscii(p.chord.text);
        if (law == "taper") {
            g.law = ChordLaw::Taper;
            if (!unused(sec, {{"chords", &p.chords}}, law)) return false;
            if (!p.rootChord.given()) return missing(sec, "root_chord", p.line);
            if (!p.tipChord.given()) return missing(sec, "tip_chord", p.line);
            return chordValue(sec, "root_chord", p.rootChord, g.rootChordMm) &&
                   chordValue(sec, "tip_chord", p.tipChord, g.tipChordMm);
        }
        // The chord falls to 0 at the tip, so a rib placed at the tip is refused by rib(); tip_rib
        // "no" avoids that.
        if (law == "elliptic") {
            g.law = ChordLaw::Elliptic;
            if (!unused(sec, {{"tip_chord", &p.tipChord}, {"chords", &p.chords}}, law)) return false;
            if (!p.rootChord.given()) return missing(sec, "root_chord", p.line);
            return chordValue(sec, "root_chord", p.rootChord, g.rootChordMm);
        }
        // The root chord is the previous panel's tip chord. The panel keeps that chord unless
        // tip_chord tapers it.
        if (law == "previous") {
            g.law = ChordLaw::Previous;
            if (!unused(sec, {{"root_chord", &p.rootChord}, {"chords", &p.chords}}, law)) return false;
            if (i == 0 || !previous) return fail(sec, "chord", p.chord, WingMessage::NoPreviousPanel);
            g.rootChordMm = panelChordAt(*previous, previous->spanMm);
            if (!(g.rootChordMm > 0))
                return fail(sec, "chord", p.chord, WingMessage::ChordNotPositive, lengthText(g.rootChordMm, plan_.unit));
            g.tipChordMm = g.rootChordMm;
            return !p.tipChord.given() || chordValue(sec, "tip_chord", p.tipChord, g.tipChordMm);
        }
        // Pairs of station and chord, such as "0:200, 250:180, 500:120" for a 500 mm span. The
        // first station must be 0 and the stations must increase. The last must meet the span
        // within kSpanToleranceMm and is then set to the span exactly. A chord of 0 passes here,
        // but a rib there is refused by rib().
        if (law == "table") {
            g.law = ChordLaw::Table;
            if (!unused(sec, {{"root_chord", &p.rootChord}, {"tip_chord", &p.tipChord}}, law)) return false;
            if (!p.chords.given()) return missing(sec, "chords", p.line);
            for (const std::string& item : listItems(p.chords.text)) {
                const std::vector<std::string> pair = listItems(item, ':');
                double s = 0, c = 0;
                if (pair.size() != 2 || !lengthValue(pair[0], s) || !lengthValue(pair[1], c))
                    return fail(sec, "chords", p.chords, WingMessage::NotANumber, item);
                if (c < 0) return fail(sec, "chords", p.chords, WingMessage::ChordNotPositive, item);
                if ((g.table.empty() && std::fabs(s) > kSamePlaceMm) ||
                    (!g.table.empty() && s < g.table.back().first + kSamePlaceMm))
                    return fail(sec, "chords", p.chords, WingMessage::ChordTable, item);
                g.table.emplace_back(s, c);
            }
            if (g.table.size() < 2 || std::fabs(g.table.back().first - g.spanMm) > kSpanToleranceMm)
                return fail(sec, "chords", p.chords, WingMessage::ChordTable, lengthText(g.spanMm, plan_.unit));
            g.table.back().first = g.spanMm;
            return true;
        }
        return fail(sec, "chord", p.chord, WingMessage::NotAWord, wordList(WingSectionKind::Panel, "chord"));
    }

    bool spar(int i) {
        const WingSpar& s = wing_.spars[static_cast<std::size_t>(i)];
        const std::string sec = "spar" + std::to_string(i + 1);
        // The number of spars is limited to kMaxFeatureLast + 1.
        if (i >= static_cast<int>(kMaxFeatureLast) + 1)
            return fail(sec, "", WingValue{{}, s.line}, WingMessage::TooMany, std::to_string(kMaxFeatureLast + 1));
        WingSparGeometry g;
        // "at" places the spar at a share of each rib's chord. Otherwise root and tip are offsets
        // from the wing's root leading edge and the last panel's tip leading edge, and the spar
        // runs straight between them.
        if (s.at.given()) {
            if (!unused(sec, {{"root", &s.root}, {"tip", &s.tip}}, "at")) return false;
            g.byPercent = true;
            if (!percent(sec, "at", s.at, g.fraction)) return false;
        } else {
            if (!s.root.given() && !s.tip.given()) return missing(sec, "at", s.line);
            if (!s.root.given()) return missing(sec, "root", s.line);
            if (!s.tip.given()) return missing(sec, "tip", s.line);
            double root = 0, tip = 0;
            if (!length(sec, "root", s.root, root, false) || !length(sec, "tip", s.tip, tip, false)) return false;
            const WingPanelGeometry& last = plan_.panels.back();
            g.rootXMm = panelLeadingEdgeAt(plan_.panels.front(), 0) + root;
            g.tipXMm = panelLeadingEdgeAt(last, last.spanMm) + tip;
        }
        if (!s.width.given()) return missing(sec, "width", s.line);
        if (!s.depth.given()) return missing(sec, "depth", s.line);
        if (!length(sec, "width", s.width, g.widthMm, true) || !length(sec, "depth", s.depth, g.depthMm, true))
            return false;
        g.widthText = s.width.text;
        g.depthText = s.depth.text;
        // Only the notch modes that are given are set; the others keep their defaults.
        for (const auto& [key, v, mode] : {std::tuple{"upper", &s.upper, &g.upper}, std::tuple{"lower", &s.lower, &g.lower}}) {
            if (!v->given()) continue;
            const std::string w = lowerAscii(v->text);
            if (w == "none") *mode = NotchMode::None;
            else if (w == "sheeting") *mode = NotchMode::UnderSheeting;
            else if (w == "airfoil") *mode = NotchMode::UnderOutline;
            else return fail(sec, key, *v, WingMessage::NotAWord, wordList(WingSectionKind::Spar, key));
        }
        plan_.spars.push_back(g);
        return true;
    }

    // "spar2" -> its index, refused unless the wing has that spar.
    bool squareTo(int i) {
        const WingPanel& p = wing_.panels[static_cast<std::size_t>(i)];
        if (!p.squareTo.given()) return true;
        const std::string sec = section(i);
        if (plan_.spars.empty()) return fail(sec, "square_to", p.squareTo, WingMessage::Conflict, "[spar1]");
        const std::string w = lowerAscii(p.squareTo.text);
        // The name is compared in lower case, so "Spar2" picks the second spar, index 1.
        for (std::size_t k = 0; k < plan_.spars.size(); ++k)
            if (w == "spar" + std::to_string(k + 1)) {
                plan_.panels[static_cast<std::size_t>(i)].squareTo = static_cast<int>(k);
                return true;
            }
        std::string list;
        for (std::size_t k = 0; k < plan_.spars.size(); ++k) list += (k ? ", spar" : "spar") + std::to_string(k + 1);
        return fail(sec, "square_to", p.squareTo, WingMessage::NotAWord, list);
    }

    // Halfway between each two full ribs of a panel that asks for half ribs.
    bool halfPlaces(const std::vector<RibPlace>& places, double ribThickness, std::vector<RibPlace>& halves) {
        // Across a joint, the half rib belongs to the last panel whose root station is at or
        // before the midpoint. after = k is the 1-based number of rib a.
        for (std::size_t k = 1; k < places.size(); ++k) {
            const RibPlace& a = places[k - 1];
            const RibPlace& b = places[k];
            const double m = (a.station + b.station) / 2;
            int panel = a.panel;
            if (b.panel != a.panel)
                for (std::size_t i = 0; i < plan_.panels.size(); ++i)
                    if (m >= plan_.panels[i].rootStationMm - kSamePlaceMm) panel = static_cast<int>(i);
            const WingPanelGeometry& g = plan_.panels[static_cast<std::size_t>(panel)];
            if (!g.halfRibs) continue;
            const WingValue& v = wing_.panels[static_cast<std::size_t>(panel)].halfRibs;
            RibPlace h;
            h.panel = panel;
            h.station = m;
            h.s = m - g.rootStationMm;
            h.thickness = ribThickness;
            h.from = &v;
            h.key = "half_ribs";
            h.after = static_cast<int>(k);
            // The half rib must clear both neighbours by half the sum of their thicknesses.
            if (m - a.station < (a.thickness + h.thickness) / 2 - kSamePlaceMm ||
                b.station - m < (b.thickness + h.thickness) / 2 - kSamePlaceMm)
                return fail(section(panel), "half_ribs", v, WingMessage::RibsOverlap, lengthText(m, plan_.unit));
            halves.push_back(h);
        }
        return true;
    }

    // Where the spar line runs at s of panel g.
    double sparX(const WingSparGeometry& sg, const WingPanelGeometry& g, double s) const {
        // A spar at a percentage follows the panel's chord. A straight spar is interpolated by
        // station over the whole wing's span.
        if (sg.byPercent) return panelLeadingEdgeAt(g, s) + sg.fraction * panelChordAt(g, s);
        const double f = plan_.spanMm > 0 ? (g.rootStationMm + s) / plan_.spanMm : 0.0;
        return sg.rootXMm + (sg.tipXMm - sg.rootXMm) * f;
    }

    bool sparOutside(std::size_t k, const WingPlanRib& r, double station) {
        const WingSparGeometry& sg = plan_.spars[k];
        const WingSpar& s = wing_.spars[k];
        const bool nearTip = r.wingFraction > 0.5;
        // The refusal points at "at", or at "tip" for a rib beyond half the span and "root"
        // otherwise.
        const char* key = sg.byPercent ? "at" : nearTip ? "tip" : "root";
        return fail("spar" + std::to_string(k + 1), key, sg.byPercent ? s.at : nearTip ? s.tip : s.root,
                    WingMessage::SparOutsideChord, lengthText(station, plan_.unit));
    }

    // Fills a rib that lies in the line of flight: chord, leading-edge offset, blend 0..1 along
    // the panel, share of the wing's span, and washout interpolated across the panel. A chord of
    // kSamePlaceMm or less is refused.
    bool rib(const RibPlace& place, WingPlanRib& r) {
        const WingPanelGeometry& g = plan_.panels[static_cast<std::size_t>(place.panel)];
        const WingPanel& p = wing_.panels[static_cast<std::size_t>(place.panel)];
        r.panel = place.panel;
        r.after = place.after;
        r.stationMm = r.leStationMm = r.teStationMm = place.station;
        r.thicknessMm = place.thickness;
        r.chordMm = r.flightChordMm = panelChordAt(g, place.s);
        if (!(r.chordMm > kSamePlaceMm))
            return fail(section(place.panel), "chord", p.chord, WingMessage::ChordNotPositive,
                        lengthText(place.station, plan_.unit));
        r.leOffsetMm = panelLeadingEdgeAt(g, place.s);
        r.blend = place.s / g.spanMm;
        r.wingFraction = plan_.spanMm > 0 ? place.station / plan_.spanMm : 0;
        r.washoutDeg = g.rootWashoutDeg + (g.tipWashoutDeg - g.rootWashoutDeg) * r.blend;
        // The ribs on the panel's ends stay in the line of flight: they meet
        // the next panel, the fuselage or the tip.
        if (g.squareTo >= 0 && place.s > kSamePlaceMm && place.s < g.spanMm - kSamePlaceMm)
            return squareRib(place, g, p, r);
        // Each spar's distance from the leading edge must lie within the chord. Its width along
        // the rib grows with the spar's slope as sqrt(1 + k²), so a spar at 45 degrees cuts 1.414
        // times its width.
        for (std::size_t k = 0; k < plan_.spars.size(); ++k) {
            const WingSparGeometry& sg = plan_.spars[k];
            const double x = sg.byPercent ? sg.fraction * r.chordMm
                                          : sg.rootXMm + (sg.tipXMm - sg.rootXMm) * r.wingFraction - r.leOffsetMm;
            if (x < 0 || x > r.chordMm) return sparOutside(k, r, place.station);
            r.sparsFromLeMm.push_back(x);
            r.sparWidthsMm.push_back(sg.widthMm * std::sqrt(1 + std::pow(sparSlope(sg, g, place.s), 2)));
        }
        return true;
    }

    // A rib square to the panel's spar where it crosses it at place: from
    // edge to edge along that square, its own length (shorter than the chord
    // in the line of flight where the edges sweep with the spar); every other
    // spar where its line crosses the rib.
    bool squareRib(const RibPlace& place, const WingPanelGeometry& g, const WingPanel& p, WingPlanRib& r) {
        const std::string sec = section(place.panel);
        const WingSparGeometry& ref = plan_.spars[static_cast<std::size_t>(g.squareTo)];
        const double s0 = place.s, x0 = sparX(ref, g, s0);
        const double k = sparSlope(ref, g, s0), n = std::hypot(1.0, k);
        const double ux = 1 / n, us = -k / n;
        // The two results are distances along that direction from the spar point; tLe is negative
        // because the leading edge lies ahead of the spar.
        const auto ends = panelEdgeCrossings(g, x0, s0, ux, us);
        if (!ends) return fail(sec, "square_to", p.squareTo, WingMessage::OutsidePanel, lengthText(place.station, plan_.unit));
        const auto [tLe, tTe] = *ends;
        // Both ends must stay within the panel's span, with kSpanToleranceMm to spare.
        for (double t : {tLe, tTe}) {
            const double s = s0 + us * t;
            if (s < -kSpanToleranceMm || s > g.spanMm + kSpanToleranceMm)
                return fail(sec, "square_to", p.squareTo, WingMessage::OutsidePanel,
                            lengthText(g.rootStationMm + s, plan_.unit));
        }
        r.dirX = ux;
        r.dirStation = us;
        r.leOffsetMm = x0 + ux * tLe;
        r.leStationMm = g.rootStationMm + s0 + us * tLe;
        r.teStationMm = g.rootStationMm + s0 + us * tTe;
        // Because the direction is a unit vector, the distance between the two crossings is the
        // rib's chord.
        r.chordMm = tTe - tLe;
        for (std::size_t i = 0; i < plan_.spars.size(); ++i) {
            const WingSparGeometry& sg = plan_.spars[i];
            if (static_cast<int>(i) == g.squareTo) {
                // The reference spar sits -tLe from the leading edge, and its width is taken as it
                // is because the rib meets it square.
                r.sparsFromLeMm.push_back(-tLe);
                r.sparWidthsMm.push_back(sg.widthMm);
                continue;
            }
            // Where this spar's line crosses the rib: the sign of h changes there.
            const auto h = [&](double t) { return x0 + ux * t - sparX(sg, g, s0 + us * t); };
            double a = tLe, b = tTe;
            // The bisection needs h below 0 at the leading edge and above 0 at the trailing edge.
            // It stops after 200 halvings or when the interval is below 1e-9.
            if (h(a) > 0 || h(b) < 0) return sparOutside(i, r, place.station);
            for (int it = 0; it < 200 && b - a > 1e-9; ++it) (h((a + b) / 2) < 0 ? a : b) = (a + b) / 2;
            const double t = (a + b) / 2;
            const double ki = sparSlope(sg, g, std::clamp(s0 + us * t, 0.0, g.spanMm));
            r.sparsFromLeMm.push_back(t - tLe);
            // The cut along the rib of a spar crossing it at an angle.
            r.sparWidthsMm.push_back(sg.widthMm * std::hypot(1.0, ki) / std::fabs(ux - us * ki));
        }
        return true;
    }

    // Where a half rib ends, inside its own chord.
    bool halfEnd(const RibPlace& place, WingPlanRib& r) {
        const WingPanelGeometry& g = plan_.panels[static_cast<std::size_t>(place.panel)];
        r.halfEndMm = g.halfEndPercent ? g.halfEnd * r.chordMm : g.halfEnd;
        r.halfEndText = g.halfEndText;
        r.halfSlantDeg = g.halfSlantDeg;
        if (r.halfEndMm >= r.chordMm - kSamePlaceMm)
            return fail(section(place.panel), "half_ribs", *place.from, WingMessage::OutOfRange,
                        lengthText(place.station, plan_.unit));
        return true;
    }

    // Ribs at an angle may meet at one end while their stations lie apart:
    // each two neighbours must stay a thickness apart at both ends.
    bool ribsApart(const std::vector<RibPlace>& places, const std::vector<RibPlace>& halves) {
        struct Standing {
            const WingPlanRib* rib;
            const RibPlace* place;
        };
        std::vector<Standing> all;
        for (std::size_t k = 0; k < places.size(); ++k) all.push_back({&plan_.ribs[k], &places[k]});
        for (std::size_t k = 0; k < halves.size(); ++k) all.push_back({&plan_.halfRibs[k], &halves[k]});
        std::stable_sort(all.begin(), all.end(),
                         [](const Standing& a, const Standing& b) { return a.rib->stationMm < b.rib->stationMm; });
        for (std::size_t k = 1; k < all.size(); ++k) {
            const WingPlanRib& a = *all[k - 1].rib;
            const WingPlanRib& b = *all[k].rib;
            if (!a.square() && !b.square()) continue;
            const double room = (a.thicknessMm + b.thicknessMm) / 2 - kSamePlaceMm;
            // Both ends must be at least kSamePlaceMm apart, even when both thicknesses are 0.
            if (b.leStationMm - a.leStationMm < std::max(room, kSamePlaceMm) ||
                b.teStationMm - a.teStationMm < std::max(room, kSamePlaceMm)) {
                const RibPlace& at = *all[k].place;
                return fail(section(at.panel), at.key, *at.from, WingMessage::RibsOverlap,
                            lengthText(b.stationMm, plan_.unit));
            }
        }
        return true;
    }

    // How far aft the spar line runs per millimetre of span at s of panel g:
    // straight lines have one slope; a line at a share of the chord follows
    // the panel's leading edge and chord (taken inside the panel, so that a
    // rib on a joint gets the outer panel's).
    double sparSlope(const WingSparGeometry& sg, const WingPanelGeometry& g, double s) const {
        // A central difference over ±1e-3 mm, or a quarter of the span when that is shorter,
        // clipped to the panel.
        if (!sg.byPercent) return plan_.spanMm > 0 ? (sg.tipXMm - sg.rootXMm) / plan_.spanMm : 0.0;
        const double h = std::min(1e-3, g.spanMm / 4);
        const double a = std::max(0.0, s - h), b = std::min(g.spanMm, s + h);
        const auto x = [&](double t) { return panelLeadingEdgeAt(g, t) + sg.fraction * panelChordAt(g, t); };
        return b > a ? (x(b) - x(a)) / (b - a) : 0.0;
    }

    const WingDescription& wing_;
    WingPlan& plan_;
};

}  // namespace

double panelChordAt(const WingPanelGeometry& g, double s) {
    // t is clamped to 0..1, and a panel of zero span uses t = 0. Elliptic gives root × sqrt(1 -
    // t²); at t = 0.6 that is 0.8 of the root chord.
    const double t = g.spanMm > 0 ? std::clamp(s / g.spanMm, 0.0, 1.0) : 0.0;
    switch (g.law) {
    case ChordLaw::Taper:
    case ChordLaw::Previous: return g.rootChordMm + (g.tipChordMm - g.rootChordMm) * t;
    case ChordLaw::Elliptic: return g.rootChordMm * std::sqrt(std::max(0.0, 1.0 - t * t));
    case ChordLaw::Table: {
        if (g.table.empty()) return 0;
        for (std::size_t k = 1; k < g.table.size(); ++k) {
            const auto& [s0, c0] = g.table[k - 1];
            const auto& [s1, c1] = g.table[k];
            // Interpolates linearly between the two entries around s. Beyond the last entry the
            // last segment is used, clamped to its end chord.
            if (s <= s1 || k + 1 == g.table.size()) return c0 + (c1 - c0) * std::clamp((s - s0) / (s1 - s0), 0.0, 1.0);
        }
        return g.table.back().second;
    }
    }
    return 0;
}

double panelLeadingEdgeAt(const WingPanelGeometry& g, double s) {
    // The leading edge lies the line's share of the chord ahead of the sweep line; with the line
    // at 25% and a 200 mm chord it is 50 mm ahead.
    return g.lineRootXMm + g.lineShift * s - g.lineFraction * panelChordAt(g, s);
}

namespace {

// The t nearest 0 where f changes sign, on either side; none within reach.
std::optional<double> crossing(const std::function<double(double)>& f, double reach) {
    // The search steps out from reach/256, doubling each time up to reach, on each side. It halves
    // the first interval where the sign changes and keeps the result with the smaller |t|.
    const double f0 = f(0);
    if (f0 == 0) return 0.0;
    std::optional<double> nearest;
    for (double side : {-1.0, 1.0}) {
        double a = 0, b = 0;
        for (double step = reach / 256; step <= reach; step *= 2) {
            if ((f(side * step) > 0) != (f0 > 0)) {
                b = side * step;
                break;
            }
            a = side * step;
        }
        if (b == 0) continue;
        for (int it = 0; it < 200 && std::fabs(b - a) > 1e-10; ++it) {
            const double m = (a + b) / 2;
            ((f(m) > 0) == (f0 > 0) ? a : b) = m;
        }
        const double t = (a + b) / 2;
        if (!nearest || std::fabs(t) < std::fabs(*nearest)) nearest = t;
    }
    return nearest;
}

}  // namespace

std::optional<std::pair<double, double>> panelEdgeCrossings(const WingPanelGeometry& g, double x, double s, double dx,
                                                            double ds) {
    // The reach scales with the chords and the span, so that a crossing anywhere on the panel can
    // be found.
    const double reach = 8 * (std::max(g.rootChordMm, panelChordAt(g, s)) + g.spanMm + 1);
    const auto le = crossing([&](double t) { return x + dx * t - panelLeadingEdgeAt(g, s + ds * t); }, reach);
    const auto te = crossing(
        [&](double t) { return x + dx * t - panelLeadingEdgeAt(g, s + ds * t) - panelChordAt(g, s + ds * t); }, reach);
    // No crossing, or a trailing edge not beyond the leading edge, gives nullopt. squareRib turns
    // that into an OutsidePanel refusal.
    if (!le || !te || !(*te > *le)) return std::nullopt;
    return std::pair{*le, *te};
}

// The wing's own name key, when given, replaces name. On failure the ribs are cleared, and if no
// problem was recorded, an Unreadable problem is set at the wing's line.
WingPlan planWing(const WingDescription& wing, const std::string& name) {
    WingPlan plan;
    plan.name = name;
    Planner planner(wing, plan);
    if (!planner.run()) {
        plan.ribs.clear();
        plan.halfRibs.clear();
        if (!plan.problem) plan.problem = WingProblem{"wing", "", wing.line, WingMessage::Unreadable, {}};
    }
    return plan;
}

}  // namespace morvaine
