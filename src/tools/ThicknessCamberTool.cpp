/*
 * Builds a reshaped airfoil from the project's loaded one and writes it as a coordinate file.
 * apply() reads the two percentage boxes and turns them into scale factors for the mean line and
 * for the half-thickness about it. It stores the new surfaces and values in the shared RibProject
 * and sets its thicknessCamberMode, without which save() and print() refuse. ok() chains apply()
 * and save(). savedFlag_ records whether the surfaces in force have been written; open() and
 * edited() clear it.
 */
#include "tools/ThicknessCamberTool.h"

#include <cmath>

#include "commands/ErrorReport.h"
#include "platform/PlatformServices.h"
#include "project/RibProject.h"
#include "text/Errors.h"
#include "text/TextHelpers.h"
#include "text/Texts.h"
#include "tools/RibSet.h"
#include "units/LengthText.h"

namespace morvaine {
namespace {

constexpr const char* kSection = "FrmEpCourb";
// A camber this small is the drawing noise of a symmetric airfoil.
constexpr double kNoCamber = 0.001;

std::string percentText(double fraction) { return formatNumber(fraction * 100, "#0.00"); }

}  // namespace

ReshapedStations reshapedStations(const Airfoil& a, double thicknessScale, double camberScale) {
    ReshapedStations r;
    for (std::size_t i = 0; i < static_cast<std::size_t>(kStationCount); ++i) {
        // m is the mean line and h is half the local thickness, already scaled. Upper 0.06 and
        // lower -0.02, with thickness scale 1.5 and camber scale 0.5, give m 0.02 and h 0.06,
        // hence 0.07 and -0.05.
        const double m = (a.upperAt[i] + a.lowerAt[i]) / 2;
        const double h = (a.upperAt[i] - a.lowerAt[i]) * thicknessScale / 2;
        r.upper[i] = m * camberScale + h;
        r.lower[i] = m * camberScale - h;
    }
    return r;
}

std::vector<AirfoilPoint> thicknessCamberPoints(const std::array<double, kStationCount>& upper,
                                                const std::array<double, kStationCount>& lower) {
    std::vector<AirfoilPoint> points;
    points.reserve(96 * 2 + 18);
    float x = 1;
    // Upper surface at stations 0, 4, …, 380 gives 96 points, with X falling from 1 by 0.01 to
    // 0.05. The accumulator then stands at 0.04 for the finer run.
    for (std::size_t i = 0; i <= 380; i += 4) {
        points.push_back({x, upper[i]});
        x -= 0.01f;
    }
    // Stations 384 to 400, every 2nd, give nine points, with X nominally going from 0.04 down to 0
    // in steps of 0.005.
    for (std::size_t i = 384; i <= 400; i += 2) {
        points.push_back({x, upper[i]});
        x -= 0.005f;
    }
    // The lower surface climbs back over the same nine stations. Each increment comes before its
    // push, to undo the overshoot past the last upper point. A station whose lower value equals
    // its upper value is written only once.
    for (std::size_t i = 400; i >= 384; i -= 2) {
        x += 0.005f;
        if (lower[i] != upper[i]) points.push_back({x, lower[i]});
    }
    // i runs from 384 down to 4, so lower[i - 4] covers stations 380 to 0 without the unsigned
    // index going below zero, and X climbs back to 1. That makes at most 210 points in all.
    for (std::size_t i = 380 + 4; i >= 4; i -= 4) {
        x += 0.01f;
        points.push_back({x, lower[i - 4]});
    }
    return points;
}

std::string thicknessCamberFileText(std::string_view title, const std::vector<AirfoilPoint>& points) {
    std::string out(title);
    out += "\r\n";
    for (const AirfoilPoint& p : points) {
        out += formatNumber(p.x, "0.000");
        out += ' ';
        out += p.y < 0 ? '-' : ' ';
        out += generalText(std::fabs(p.y));
        out += " \r\n";
    }
    out += "By Morvaine\r\n";
    return out;
}

ThicknessCamberTool::ThicknessCamberTool(RibProject& project, const Texts& texts, PlatformServices& platform,
                                         std::function<void()> redraw)
    : project_(project), texts_(texts), platform_(platform), redraw_(std::move(redraw)),
      caption_(texts.text(kSection, "1") + " " + project.airfoil.name) {}

void ThicknessCamberTool::open() {
    // Opening starts unsaved, with the reshaped view and any base mode off.
    savedFlag_ = false;
    project_.baseMode = BaseMode::None;
    project_.thicknessCamberMode = false;
}

double ThicknessCamberTool::originalCamber() const {
    const double c = project_.airfoil.maxCamber;
    // Below 0.001 the airfoil counts as symmetric: 0.0005 gives 0, while 0.02 stays 0.02.
    return c < kNoCamber ? 0 : c;
}

ThicknessCamberTool::View ThicknessCamberTool::view() const {
    const RibProject& p = project_;
    const Unit unit = p.unit();
    View v;
    v.caption = caption_;
    v.originalHead = texts_.text(kSection, "2");
    v.thicknessHead = texts_.text(kSection, "3");
    v.camberHead = texts_.text(kSection, "4");
    v.newHead = texts_.text(kSection, "5");
    v.originalThickness = percentText(p.airfoil.maxThickness);
    // Percent of chord becomes a length: a 200 mm chord with thickness 0.12 shows 24 mm plus the
    // unit suffix.
    v.originalThicknessLength = displayLength(p.chord.mm * p.airfoil.maxThickness, unit) + p.unitSuffix();
    v.originalCamber = percentText(originalCamber());
    if (p.newThickness != 0) v.newThicknessLength = displayLength(p.chord.mm * p.newThickness, unit) + p.unitSuffix();
    v.print = texts_.text("TextButton", "14");
    v.save = texts_.text("TextButton", "10");
    v.saveTip = texts_.text(kSection, "6");
    v.apply = texts_.text("TextButton", "5");
    v.ok = texts_.text("TextButton", "1");
    v.cancel = texts_.text("TextButton", "2");
    v.help = texts_.text("TextButton", "3");
    return v;
}

ThicknessCamberOutcome ThicknessCamberTool::refuse(const std::string& text, bool warning) {
    platform_.message(text, warning ? MessageIcon::Warning : MessageIcon::Information, MessageButtons::Ok, caption_);
    return ThicknessCamberOutcome::Refused;
}

ThicknessCamberOutcome ThicknessCamberTool::apply() {
    RibProject& p = project_;
    // The view goes off at once, so any refusal below leaves no stale reshaped airfoil shown.
    p.thicknessCamberMode = false;
    const double camberAsked = numberValue(camberField);
    if (camberAsked > 99) return refuse("100 % " + texts_.text(kSection, "11"), false);

    const double maxCamber = originalCamber();
    double b = 1;
    // b stays 1 unless a cambered airfoil gets a new camber: asking 2 against an original 0.04
    // gives 0.02 / 0.04 = 0.5. A symmetric airfoil asked for 0 keeps b at 1 and its own mean line.
    if (camberAsked == 0 || maxCamber != 0) {
        if (maxCamber != 0) {
            p.newCamber = camberAsked / 100;
            camberField = percentText(p.newCamber);
            b = p.newCamber / maxCamber;
        } else {
            p.newCamber = 0;
        }
    } else {
        // A symmetric airfoil has no mean line to scale: it stays symmetric.
        platform_.message(texts_.text(kSection, "10"), MessageIcon::Information, MessageButtons::Ok, caption_);
        camberField = "0.00";
        p.newCamber = 0;
    }

    const double thicknessAsked = numberValue(thicknessField);
    if (thicknessAsked > 100) return refuse("100 % " + texts_.text(kSection, "11"), true);
    // Not a number above 0 (the boxes take no sign, the batch command may):
    // a zero or negative thickness folds the airfoil onto itself.
    if (!(thicknessAsked > 0)) {
        p.newThickness = 0;
        return refuse(texts_.text(kSection, "12"), true);
    }
    // Without thickness there is no distribution to scale to the new maximum.
    if (!(p.airfoil.maxThickness > 0)) return refuse(texts_.text(kSection, "19"), true);
    // The thickness scale is new over original: 15 % on a 12 % airfoil gives 0.15 / 0.12 = 1.25.
    p.newThickness = thicknessAsked / 100;

    const ReshapedStations r = reshapedStations(p.airfoil, p.newThickness / p.airfoil.maxThickness, b);
    p.newUpperAt = r.upper;
    p.newLowerAt = r.lower;
    p.thicknessCamberMode = true;
    thicknessField = percentText(p.newThickness);
    if (redraw_) redraw_();
    return ThicknessCamberOutcome::Done;
}

std::string ThicknessCamberTool::proposedName() const {
    // E and C carry the two-decimal percentages, so 12 % thickness and 2 % camber give
    // name_E12.00C2.00.dat.
    return project_.airfoil.name + "_E" + percentText(project_.newThickness) + "C" + percentText(project_.newCamber) +
           ".dat";
}

std::string ThicknessCamberTool::titleLine() const {
    return project_.airfoil.name + " " + texts_.text(kSection, "17") + " " + percentText(project_.newThickness) +
           "% " + texts_.text(kSection, "18") + " " + percentText(project_.newCamber) + "%";
}

ThicknessCamberOutcome ThicknessCamberTool::save() {
    RibProject& p = project_;
    if (!p.thicknessCamberMode) return refuse(texts_.text(kSection, "15"), true);
    // The path and saved state are cleared before the dialog, so a cancel leaves nothing marked
    // saved.
    savedPath_.clear();
    p.saved = false;
    const std::string folder = withFolderSeparator(p.generatedAirfoilFolder);

    FileDialogRequest request;
    request.title = texts_.text(kSection, "16");
    request.filter = "Files *.dat|*.dat|";
    request.defaultExtension = "dat";
    request.initialFolder = folder;
    request.proposedName = folder + proposedName();
    request.overwritePrompt = true;
    const auto chosen = platform_.saveFile(request);
    if (!chosen) return ThicknessCamberOutcome::Cancelled;

    try {
        BusyPointer busy(platform_);
        const std::string text =
            thicknessCamberFileText(titleLine(), thicknessCamberPoints(p.newUpperAt, p.newLowerAt));
        writeFileAtomically(*chosen, text);
    } catch (const std::exception& e) {
        // Nothing was written and the new airfoil is still shown: the dialog
        // stays so that another folder can be chosen.
        savedFlag_ = false;
        p.saved = false;
        const ErrorInfo error = errorInfoOf(e);
        std::string text;
        // A missing folder gets its own three-part message; other errors go through the shared
        // report with this place name.
        if (error.number == errnum::kPathNotFound)
            text = texts_.text("FrmDefaut", "15") + " " + texts_.text("Message", "2") + "\n" + texts_.text("Message", "3");
        else
            text = errorReportText(texts_, error, kThicknessCamberSavePlace).text;
        platform_.message(text, MessageIcon::Information, MessageButtons::Ok,
                          texts_.text("Erreur", "1") + std::string(kThicknessCamberSavePlace));
        return ThicknessCamberOutcome::Failed;
    }
    savedFlag_ = true;
    savedPath_ = *chosen;
    p.saved = true;
    return ThicknessCamberOutcome::Done;
}

ThicknessCamberOutcome ThicknessCamberTool::ok() {
    BusyPointer busy(platform_);
    const ThicknessCamberOutcome applied = apply();
    if (applied != ThicknessCamberOutcome::Done) return applied;
    // A save made since the last edit is reused; otherwise the save dialog opens.
    if (!savedFlag_) {
        const ThicknessCamberOutcome saved = save();
        // A failed write has told why already.
        if (saved == ThicknessCamberOutcome::Failed) return saved;
    }
    // This is reached when the save dialog was cancelled. The caller sees Refused with a warning
    // rather than Cancelled, and accepted_ stays unset.
    if (!savedFlag_) return refuse(texts_.text(kSection, "14"), true);
    accepted_ = true;
    return ThicknessCamberOutcome::Done;
}

void ThicknessCamberTool::cancel() {
    accepted_ = false;
    project_.thicknessCamberMode = false;
    // Both new values go back to 0, so view(), proposedName() and titleLine() reflect nothing
    // applied.
    project_.newThickness = 0;
    project_.newCamber = 0;
}

bool ThicknessCamberTool::print() {
    if (!project_.thicknessCamberMode) {
        refuse(texts_.text(kSection, "15"), true);
        return false;
    }
    // Without a print callback it returns false with no message, but only after the mode check.
    if (!printView) return false;
    BusyPointer busy(platform_);
    printView();
    return true;
}

}  // namespace morvaine
