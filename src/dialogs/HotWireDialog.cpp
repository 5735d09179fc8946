/*
 * Turns the hot-wire values typed as text into a cut job. The values are read in the unit in
 * force, the slots are parsed, the root and tip airfoils are loaded, the cut is planned, and the
 * first problem found is written into job.message as worded text. prepareHotWireJob returns as
 * soon as any check fails, so a job with an empty message has passed every step. HotWireCutDialog
 * keeps the entries and rebuilds its job with compute() after each change. save() and
 * drawPreview() then read that job.
 */
#include "dialogs/HotWireDialog.h"

#include <cmath>
#include <cstdlib>
#include <string_view>
#include <tuple>
#include <utility>

#include "airfoil/AirfoilLoading.h"
#include "commands/ErrorReport.h"
#include "platform/PlatformServices.h"
#include "project/RibProject.h"
#include "text/Errors.h"
#include "tools/HotWirePreview.h"
#include "text/TextHelpers.h"
#include "text/Texts.h"

namespace morvaine {

namespace {

constexpr const char* kSection = hotwirekey::kSection;
constexpr const char* kNotANumber = "50";

// The label key of each value a refusal names.
const char* labelKey(std::string_view what) {
    // Several refusal names share a label key. Any name beginning "spar " maps to the slots label,
    // and an unknown name gives nullptr, so callers must fall back to the raw name.
    static const std::pair<std::string_view, const char*> labels[] = {
        {"root", "2"},          {"tip", "3"},           {"root-chord", "4"},     {"tip-chord", "5"},
        {"span", "6"},          {"sweep", "7"},         {"washout", "8"},        {"kerf-root", "9"},
        {"kerf-tip", "10"},     {"machine-width", "11"}, {"block-offset", "12"}, {"X", "13"},
        {"Y", "14"},            {"feed", "15"},         {"axes", "17"},          {"heat-power", "19"},
        {"heat-output", "20"},  {"spars", "21"},        {"margin", "43"},        {"points", "44"},
        {"machine", "11"},      {"clearance", "43"},    {"preheat", "19"},
    };
    for (const auto& [name, key] : labels)
        if (what == name) return key;
    return what.rfind("spar ", 0) == 0 ? "21" : nullptr;
}

std::string replaced(std::string text, std::string_view mark, const std::string& by) {
    // The search resumes after the inserted text, so a replacement that itself contains the mark
    // is not scanned again. For example, "%1 of %1" with "3 mm" becomes "3 mm of 3 mm".
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + by.size()))
        text.replace(at, mark.size(), by);
    return text;
}

std::string shownLength(double mm, Unit unit) {
    // Inches are rounded to 4 decimals and millimetres to 2. For example, 12.3456 mm gives
    // 1234.56, which rounds to 1235 and shows as 12.35 mm.
    if (unit == Unit::Inches) return generalText(std::round(mm / kMmPerInch * 1e4) / 1e4) + " in";
    return generalText(std::round(mm * 100) / 100) + " mm";
}

// A box's text as a number: the keys the box takes, then the value.
bool readEntry(const std::string& text, EntryKind kind, Unit unit, bool length, double& out) {
    // Checks run in order: trim, non-empty, every character accepted for the kind,
    // checkLengthText, a minus only in front, then parsing. The length check applies to plain
    // numbers too. On any failure out is left untouched. "-5" is read as "5" and then negated.
    const std::string_view t = trimmed(text, kEntryBlanks);
    if (t.empty()) return false;
    for (unsigned char c : t)
        if (!acceptsKey(kind, unit, c)) return false;
    if (checkLengthText(t, unit) != LengthProblem::None) return false;
    const bool negative = t.front() == '-';
    const std::string_view body = negative ? t.substr(1) : t;
    if (body.empty() || body.find('-') != std::string_view::npos) return false;
    EntryErrors errors;
    const double v = length ? parseLengthMm(body, unit, errors) : numberValue(body);
    if (errors.any() || !std::isfinite(v)) return false;
    out = negative ? -v : v;
    return true;
}

// The slots, "LOC,W,D[,top|bottom]" one a line or separated by ';'.
bool readSpars(const std::string& text, Unit unit, std::vector<HotWireSpar>& out, std::size_t& bad) {
    // "10,5,3;40,5,3,bottom" gives two slots, the second on the lower surface. Blank items are
    // skipped. With three parts the slot keeps HotWireSpar's default surface. On failure bad holds
    // the 1-based item number and the slots read so far stay in out. On success bad is 0.
    std::string item;
    std::vector<std::string> items;
    // The appended ';' flushes the last item, just as the ',' below flushes the last part.
    for (char c : text + ";") {
        if (c == ';' || c == '\n' || c == '\r') {
            if (!trimmed(item, kEntryBlanks).empty()) items.emplace_back(trimmed(item, kEntryBlanks));
            item.clear();
        } else {
            item += c;
        }
    }
    for (std::size_t k = 0; k < items.size(); ++k) {
        bad = k + 1;
        std::vector<std::string> parts;
        std::string part;
        for (char c : items[k] + ",") {
            if (c == ',') {
                parts.emplace_back(trimmed(part, kEntryBlanks));
                part.clear();
            } else {
                part += c;
            }
        }
        if (parts.size() < 3 || parts.size() > 4) return false;
        HotWireSpar s;
        if (!readEntry(parts[0], EntryKind::PlainLength, unit, true, s.location) ||
            !readEntry(parts[1], EntryKind::PlainLength, unit, true, s.width) ||
            !readEntry(parts[2], EntryKind::PlainLength, unit, true, s.depth))
            return false;
        if (parts.size() == 4) {
            const std::string side = lowerAscii(parts[3]);
            if (side == "bottom" || side == "lower") s.surface = HotWireSurface::Lower;
            else if (side != "top" && side != "upper") return false;
        }
        out.push_back(s);
    }
    bad = 0;
    return true;
}

}  // namespace

std::string hotWireRefusalText(const HotWireRefusal& r, Unit unit, const Texts& texts) {
    std::string text = texts.text(kSection, r.key);
    // Washout is shown in degrees and every other value as a length in the unit. %1 becomes the
    // value, %2 the limit and %3 the name. For "spar 2" the head is the slots label followed by "
    // 2".
    const bool degrees = r.what == "washout";
    auto shown = [&](double v) { return degrees ? generalText(v) + "°" : shownLength(v, unit); };
    text = replaced(replaced(std::move(text), "%1", shown(r.value)), "%2", shown(r.limit));
    text = replaced(std::move(text), "%3", r.what);
    const char* label = labelKey(r.what);
    std::string head = label ? texts.text(kSection, label) : r.what;
    if (r.what.rfind("spar ", 0) == 0) head += " " + r.what.substr(5);
    return head.empty() ? text : head + ": " + text;
}

HotWireJob prepareHotWireJob(const HotWireEntries& e, Unit unit, const Texts& texts) {
    // Each check returns the job at once, so message names only the first problem found.
    HotWireJob job;
    auto refuse = [&](const HotWireRefusal& r) {
        job.message = hotWireRefusalText(r, unit, texts);
        return job;
    };
    auto notANumber = [&](const char* what) {
        const char* label = labelKey(what);
        job.message = (label ? texts.text(kSection, label) : std::string(what)) + ": " + texts.text(kSection, kNotANumber);
        return job;
    };
    HotWirePanel& p = job.panel;
    HotWireMachine& m = job.machine;
    struct Value {
        const char* what;
        const std::string& text;
        EntryKind kind;
        bool length;
        double& into;
        bool optional;
    };
    double points = 0, heatOutput = 0;
    const Value values[] = {
        {"root-chord", e.rootChord, EntryKind::PlainLength, true, p.rootChord, false},
        {"tip-chord", e.tipChord, EntryKind::PlainLength, true, p.tipChord, false},
        {"span", e.span, EntryKind::PlainLength, true, p.span, false},
        {"sweep", e.sweep, EntryKind::SignedLength, true, p.sweep, true},
        {"washout", e.washout, EntryKind::SignedNumber, false, p.washoutDeg, true},
        {"kerf-root", e.kerfRoot, EntryKind::PlainLength, true, p.kerfRoot, true},
        {"kerf-tip", e.kerfTip, EntryKind::PlainLength, true, p.kerfTip, true},
        {"machine-width", e.machineWidth, EntryKind::PlainLength, true, m.width, true},
        {"block-offset", e.blockOffset, EntryKind::PlainLength, true, m.blockOffset, true},
        {"X", e.travelX, EntryKind::PlainLength, true, m.travelX, true},
        {"Y", e.travelY, EntryKind::PlainLength, true, m.travelY, true},
        {"feed", e.feed, EntryKind::PlainLength, true, job.gcode.feed, false},
        {"margin", e.margin, EntryKind::PlainLength, true, p.margin, false},
        {"points", e.points, EntryKind::Count, false, points, false},
        {"heat-power", e.heatPower, EntryKind::Number, false, job.gcode.heatPower, false},
        {"heat-output", e.heatOutput, EntryKind::Count, false, heatOutput, false},
    };
    const HotWireGcodeOptions defaults = defaultGcodeOptions(e.controller);
    // The defaults must be set before the loop, because feed and heat-power are read straight into
    // job.gcode and would otherwise be overwritten.
    job.gcode = defaults;
    for (const Value& v : values) {
        // A blank optional value counts as 0. A blank required value fails readEntry and is
        // reported as not a number.
        if (v.optional && trimmed(v.text, kEntryBlanks).empty()) {
            v.into = 0;
            continue;
        }
        if (!readEntry(v.text, v.kind, unit, v.length, v.into)) return notANumber(v.what);
    }
    // Points must lie between 8 and 5000. The test is written so that a NaN would also be refused.
    if (!(points >= 8 && points <= 5000))
        return refuse({hotwirekey::kNotPositive, "points", points, 8});
    p.pointsPerSurface = static_cast<int>(points);
    if (heatOutput > 1000) return refuse({hotwirekey::kNegative, "heat-output", heatOutput, 1000});
    job.gcode.heatOutput = static_cast<int>(heatOutput);
    if (!trimmed(e.axes, kEntryBlanks).empty()) {
        std::string axes;
        for (char c : e.axes)
            if (c != ' ' && c != ',') axes += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        job.gcode.axes = axes;
    }
    // -1 keeps the controller's default heat command.
    if (e.heat >= 0) job.gcode.heat = static_cast<HotWireHeat>(e.heat);
    job.gcode.inches = e.inches;
    job.gcode.panelName = e.name;
    if (auto r = checkGcodeOptions(job.gcode)) return refuse(*r);
    // The block's place between the towers goes with the towers' distance.
    if (m.width == 0 && m.blockOffset != 0) return refuse({hotwirekey::kNotPositive, "machine-width", 0, 0});
    std::size_t badSpar = 0;
    if (!readSpars(e.spars, unit, p.spars, badSpar))
        return notANumber(("spar " + std::to_string(badSpar)).c_str());
    p.order = e.lowerFirst ? HotWireOrder::LowerFirst : HotWireOrder::UpperFirst;

    // Root is loaded before tip, and the first file that fails to load stops the job with its path
    // and the load problem.
    for (const auto& [file, into, what] : {std::tuple{&e.rootFile, &p.root, "root"}, std::tuple{&e.tipFile, &p.tip, "tip"}}) {
        AirfoilLoadResult load = loadAirfoil(*file);
        if (load.status != AirfoilLoadStatus::Prepared) {
            const std::string why = loadProblemText(load, texts);
            job.message = texts.text(kSection, labelKey(what)) + ": " + *file + ": " + why;
            return job;
        }
        *into = std::move(load.airfoil);
    }

    HotWirePlan plan = planHotWireCut(p, m);
    // The path and hasPath are kept before the refusal check, so a refused job can still be
    // previewed.
    job.hasPath = !plan.cut.towers.empty();
    job.cut = std::move(plan.cut);
    if (plan.refusal) return refuse(*plan.refusal);
    return job;
}

HotWireCutDialog::HotWireCutDialog(const RibProject& project, const Texts& texts, PlatformServices& platform)
    : project_(project), texts_(texts), platform_(platform) {
    // The job is computed from the default entries at once, so save() and drawPreview() always
    // have a job to read.
    compute();
}

void HotWireCutDialog::compute() { job_ = prepareHotWireJob(entries, project_.unit(), texts_); }

// A cancelled file dialog returns false and leaves the entries and job as they were.
bool HotWireCutDialog::browse(bool root) {
    FileDialogRequest request;
    request.title = texts_.text(kSection, root ? "2" : "3");
    request.filter = "(*.dat;*.cor)|*.dat;*.cor|(*.*)|*.*|";
    request.initialFolder = project_.airfoilFolder;
    const auto path = platform_.openFile(request);
    if (!path) return false;
    (root ? entries.rootFile : entries.tipFile) = *path;
    compute();
    return true;
}

bool HotWireCutDialog::save() {
    // Saving is only offered for a ready job. The proposed name joins the root and tip airfoil
    // names. A MorvaineError while writing is reported and savedLine_ keeps its old value.
    if (!job_.ready()) return false;
    FileDialogRequest request;
    request.title = texts_.text(kSection, "1");
    request.filter = texts_.text(kSection, "42") + " (*.nc;*.ngc;*.gcode)|*.nc;*.ngc;*.gcode|";
    request.proposedName = job_.panel.root.name + "-" + job_.panel.tip.name + ".nc";
    request.defaultExtension = "nc";
    request.overwritePrompt = true;
    const auto path = platform_.saveFile(request);
    if (!path) return false;
    try {
        BusyPointer busy(platform_);
        writeHotWireGcode(*path, hotWireGcode(job_.panel, job_.cut, job_.gcode));
    } catch (const MorvaineError& e) {
        reportError(platform_, texts_, e.info(), " HotWire/Save");
        return false;
    }
    savedLine_ = texts_.text(kSection, "46") + " " + *path;
    return true;
}

void HotWireCutDialog::drawPreview(DrawingSurface& surface, double widthTwips, double heightTwips) const {
    // Nothing is drawn without a path. The title shows the panel name with the two airfoil names
    // in parentheses, or just the airfoil names when the name is empty.
    if (!job_.hasPath) return;
    const std::string files = job_.panel.root.name + " / " + job_.panel.tip.name;
    drawHotWirePreview(surface, job_.cut, {0, 0, widthTwips, heightTwips},
                       entries.name.empty() ? files : entries.name + " (" + files + ")", project_.unitSuffix(), texts_);
}

}  // namespace morvaine
