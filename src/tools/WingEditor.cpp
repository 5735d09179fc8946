/*
 * Holds the wing description being edited, with its file and a modified flag, and rebuilds a
 * WingCheck after every edit. Each edit ends in changed() and each reset ends in recheck(), so
 * check_ never lags behind wing_. recheck writes the description to file text, reads it back,
 * plans the wing and loads its airfoils, keeping the first problem. Free helpers serve the plan
 * view: fitting the plan into a view in twips, mapping between view and plan points, and finding
 * the rib under a point or a rib's centre.
 */
#include "tools/WingEditor.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "rib/RibLayout.h"
#include "text/TextHelpers.h"
#include "text/Texts.h"

namespace morvaine {
namespace {

// Strips only spaces and tabs from both ends; an empty or all-blank text gives an empty string.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// "panel3" -> (Panel, 2); nothing for a section the window has no fields of.
std::optional<WingField> fieldOf(const WingProblem& p, const WingDescription& wing) {
    // A problem that names no key points at no field, so the window has nothing to mark.
    if (p.key.empty()) return std::nullopt;
    WingField f;
    f.key = p.key;
    const auto numbered = [&](std::string_view prefix, WingSectionKind kind) {
        // rfind at position 0 is a prefix test: true only when the section starts with prefix.
        if (p.section.rfind(prefix, 0) != 0) return false;
        const std::string digits = p.section.substr(prefix.size());
        // At most four digits keeps stoi in range; "panel", "panel2a" and "panel12345" are refused
        // here, and "panel0" just below, since sections count from 1.
        if (digits.empty() || digits.size() > 4 || digits.find_first_not_of("0123456789") != std::string::npos)
            return false;
        const int n = std::stoi(digits);
        if (n < 1) return false;
        f.kind = kind;
        f.index = static_cast<std::size_t>(n - 1);
        return true;
    };
    if (p.section == "wing") f.kind = WingSectionKind::Wing;
    else if (!numbered("panel", WingSectionKind::Panel) && !numbered("spar", WingSectionKind::Spar))
        return std::nullopt;
    // The field must exist in the edited description itself, so a section past the last panel or
    // spar, or a key it lacks, gives no field.
    if (!wingKeyValue(wing, f.kind, f.index, f.key)) return std::nullopt;
    return f;
}

// Projects p onto ab, clamps the projection to the segment's ends and measures to that foot; a
// zero-length segment measures to a. Example: p (15,0), a (0,0), b (10,0) gives t 1.5, clamped to
// 1, distance 5.
double distanceToSegment(PlanPoint p, PlanPoint a, PlanPoint b) {
    const double du = b.u - a.u, dv = b.v - a.v;
    const double length2 = du * du + dv * dv;
    double t = length2 > 0 ? ((p.u - a.u) * du + (p.v - a.v) * dv) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.u - (a.u + t * du), p.v - (a.v + t * dv));
}

// Even-odd ray test: each edge that straddles p's v and is crossed by the ray toward larger u
// flips the result; j starting at the last point counts the closing edge.
bool inside(PlanPoint p, const std::vector<PlanPoint>& polygon) {
    bool in = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const PlanPoint& a = polygon[i];
        const PlanPoint& b = polygon[j];
        if ((a.v > p.v) != (b.v > p.v) && p.u < (b.u - a.u) * (p.v - a.v) / (b.v - a.v) + a.u) in = !in;
    }
    return in;
}

}  // namespace

WingEditor::WingEditor(const Texts& texts, std::filesystem::path airfoilFolder)
    : texts_(texts), airfoilFolder_(std::move(airfoilFolder)) {
    startNew();
}

void WingEditor::startNew() {
    // The whole description is replaced so nothing of the previous wing survives; with file_
    // cleared, folder() falls back to airfoilFolder_.
    wing_ = WingDescription{};
    wing_.version.text = kWingFileVersion;
    wing_.unit.text = "mm";
    WingPanel panel;
    panel.span.text = "500";
    panel.chord.text = "taper";
    panel.rootChord.text = "200";
    panel.tipChord.text = "200";
    panel.ribs.text = "5";
    wing_.panels.push_back(panel);
    file_.clear();
    modified_ = false;
    recheck();
}

void WingEditor::take(WingDescription wing, const std::filesystem::path& file) {
    wing_ = std::move(wing);
    file_ = file;
    modified_ = false;
    recheck();
}

std::string WingEditor::fileName() const {
    // Without a file the wing's trimmed name is used, or FrmWing/3 when it is blank, plus ".wing",
    // so refusals read as they will for the saved file.
    if (!file_.empty()) return file_.filename().string();
    const std::string name = trimmed(wing_.name.text);
    return (name.empty() ? texts_.text("FrmWing", "3") : name) + ".wing";
}

std::filesystem::path WingEditor::folder() const { return file_.empty() ? airfoilFolder_ : file_.parent_path(); }

void WingEditor::markSaved(const std::filesystem::path& file) {
    // A new file changes both folder() and the stem recheck gives planWing.
    file_ = file;
    modified_ = false;
    recheck();  // the airfoils are now looked for beside the file
}

std::string WingEditor::value(const WingField& field) const {
    const WingValue* v = wingKeyValue(wing_, field.kind, field.index, field.key);
    return v ? v->text : std::string();
}

// Comparing after trimming means retyping a value with extra blanks neither marks the wing
// modified nor rechecks, yet still returns true.
bool WingEditor::setValue(const WingField& field, const std::string& text) {
    WingValue* v = wingKeyValue(wing_, field.kind, field.index, field.key);
    if (!v) return false;
    const std::string t = trimmed(text);
    if (v->text == t) return true;
    v->text = t;
    changed();
    return true;
}

void WingEditor::addPanel() {
    // Relies on there being a panel, which removePanel keeps. The new panel starts from the last
    // tip airfoil and, through "previous", the last tip chord; it takes the last rib count, or 5
    // when none is given.
    const WingPanel& last = wing_.panels.back();
    WingPanel panel;
    panel.span = last.span;
    panel.rootAirfoil = last.tipAirfoil;
    panel.tipAirfoil = last.tipAirfoil;
    panel.chord.text = "previous";
    panel.ribs.text = last.ribs.given() ? last.ribs.text : "5";
    wing_.panels.push_back(panel);
    changed();
}

bool WingEditor::removePanel(std::size_t index) {
    if (wing_.panels.size() <= 1 || index >= wing_.panels.size()) return false;
    wing_.panels.erase(wing_.panels.begin() + static_cast<std::ptrdiff_t>(index));
    changed();
    return true;
}

void WingEditor::addSpar() {
    // Compared without case after trimming, so " In " also gives the inch sizes.
    const bool inches = equalIgnoringCase(trimmed(wing_.unit.text), "in");
    WingSpar spar;
    spar.at.text = "25%";
    spar.width.text = inches ? "1/4" : "6";
    spar.depth.text = inches ? "1/8" : "3";
    wing_.spars.push_back(spar);
    changed();
}

bool WingEditor::removeSpar(std::size_t index) {
    if (index >= wing_.spars.size()) return false;
    wing_.spars.erase(wing_.spars.begin() + static_cast<std::ptrdiff_t>(index));
    changed();
    return true;
}

void WingEditor::changed() {
    modified_ = true;
    recheck();
}

// The description goes through the reader as the saved file would, so that
// the window refuses what the batch program refuses, at the same line.
void WingEditor::recheck() {
    // Filled in a fresh WingCheck and moved in at the end, so no plan, airfoils or drawing of an
    // earlier state outlive a new refusal.
    WingCheck c;
    const WingFileRead read = parseWingFile(wingFileText(wing_));
    std::optional<WingProblem> problem = read.problem;
    c.read = read.wing;
    // Each stage runs only while nothing has been refused, so problem keeps the first refusal of
    // reading, planning or airfoil loading.
    if (!problem) {
        const std::string stem = file_.empty() ? texts_.text("FrmWing", "3") : file_.stem().string();
        c.plan = planWing(read.wing, stem);
        problem = c.plan.problem;
    }
    if (!problem) {
        c.airfoils = loadWingAirfoils(read.wing, folder());
        problem = c.airfoils.problem;
    }
    if (problem) {
        c.problemText = wingProblemText(*problem, texts_, fileName());
        // Looked up in wing_, the values as typed, so the window can point at the field the user
        // edits.
        c.field = fieldOf(*problem, wing_);
        c.problem = std::move(problem);
    } else {
        c.drawing = wingPlanDrawing(c.plan, texts_);
    }
    check_ = std::move(c);
}

// A point inside a closed outline of three or more points counts as distance 0; otherwise the
// nearest edge decides, and a one-point outline measures to that point. The strict comparison
// keeps the earlier path on ties; with no rib within tolerance the result stays 0.
int wingRibAt(const WingPlanDrawing& drawing, PlanPoint at, double toleranceMm) {
    int best = 0;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (const PlanPath& path : drawing.paths) {
        if (path.element != PlanElement::Rib || path.points.empty()) continue;
        double d = 0;
        if (!(path.closed && path.points.size() >= 3 && inside(at, path.points))) {
            d = std::numeric_limits<double>::infinity();
            const std::size_t n = path.points.size();
            const std::size_t segments = path.closed ? n : n - 1;
            for (std::size_t k = 0; k < segments; ++k)
                d = std::min(d, distanceToSegment(at, path.points[k], path.points[(k + 1) % n]));
            if (n == 1) d = std::hypot(at.u - path.points[0].u, at.v - path.points[0].v);
        }
        if (d <= toleranceMm && d < bestDistance) {
            bestDistance = d;
            best = path.number;
        }
    }
    return best;
}

PlanPoint PlanViewFit::planPoint(double xTwipsAt, double yTwipsAt) const {
    const double perMm = kTwipsPerMm * scale;
    // A fit with no scale maps every view point to the extent's corner rather than dividing by
    // zero.
    if (!(perMm > 0)) return {extent.u0, extent.v0};
    return {extent.u0 + (xTwipsAt - xTwips) / perMm, extent.v0 + (yTwipsAt - yTwips) / perMm};
}

PlanViewFit::ViewTwips PlanViewFit::viewPoint(PlanPoint p) const {
    const double perMm = kTwipsPerMm * scale;
    return {xTwips + (p.u - extent.u0) * perMm, yTwips + (p.v - extent.v0) * perMm};
}

// Takes the plain average of the outline's points of the first rib path with that number, not an
// area centroid.
std::optional<PlanPoint> wingRibCentre(const WingPlanDrawing& drawing, int number) {
    for (const PlanPath& path : drawing.paths) {
        if (path.element != PlanElement::Rib || path.number != number || path.points.empty()) continue;
        PlanPoint c;
        for (const PlanPoint& q : path.points) {
            c.u += q.u;
            c.v += q.v;
        }
        c.u /= static_cast<double>(path.points.size());
        c.v /= static_cast<double>(path.points.size());
        return c;
    }
    return std::nullopt;
}

// The smaller ratio fits the whole plan at one scale; the spare room is split evenly. Example: a
// plan 2000 by 1000 twips in a 3000 by 3000 view gives scale 1.5, x offset 0, y offset 750. An
// empty extent or view leaves everything 0.
PlanViewFit fitPlanView(const PlanBox& extent, double widthTwips, double heightTwips) {
    PlanViewFit fit;
    fit.extent = extent;
    const double w = extent.width() * kTwipsPerMm, h = extent.height() * kTwipsPerMm;
    if (!(w > 0) || !(h > 0) || !(widthTwips > 0) || !(heightTwips > 0)) return fit;
    fit.scale = std::min(widthTwips / w, heightTwips / h);
    fit.xTwips = (widthTwips - w * fit.scale) / 2;
    fit.yTwips = (heightTwips - h * fit.scale) / 2;
    return fit;
}

}  // namespace morvaine
