/*
 * Turns the typed NACA code, point count and trailing-edge option into airfoil points for the
 * preview and for saving. Each setter stores its field in the view and calls refresh(). refresh()
 * parses the code and the count, then either puts the first problem in the title line or
 * regenerates code_ and points_. drawPreview() and save() work from those last results, and save()
 * refuses whenever the fields are invalid.
 */
#include "dialogs/NacaAirfoilDialog.h"

#include "commands/ErrorReport.h"
#include "formats/AirfoilFileWriter.h"
#include "platform/PlatformServices.h"
#include "project/RibProject.h"
#include "rib/DrawingSurface.h"
#include "text/Errors.h"
#include "text/Texts.h"

namespace morvaine {

namespace {

constexpr const char* kSection = "FrmNaca";
constexpr int kBlack = 0;
constexpr int kRed = 12;

}  // namespace

NacaAirfoilDialog::NacaAirfoilDialog(const RibProject& project, const Texts& texts, PlatformServices& platform)
    : project_(project), texts_(texts), platform_(platform) {
    // The fixed texts are set before refresh(), so the default code and point count show their
    // airfoil as soon as the dialog is built.
    view_.caption = texts.text(kSection, "1");
    view_.codeLabel = texts.text(kSection, "2");
    view_.pointsLabel = texts.text(kSection, "3");
    view_.closedCheck = texts.text(kSection, "4");
    view_.saveButton = texts.text(kSection, "5");
    view_.closeButton = texts.text("TextButton", "4");
    view_.helpButton = texts.text("TextButton", "3");
    refresh();
}

std::string NacaAirfoilDialog::problemText(NacaProblem problem) const {
    switch (problem) {
        case NacaProblem::None: return {};
        case NacaProblem::NotACode: return texts_.text(kSection, "7");
        case NacaProblem::NoThickness: return texts_.text(kSection, "8");
        case NacaProblem::TooThick: return texts_.text(kSection, "9");
        case NacaProblem::CamberWithoutPosition: return texts_.text(kSection, "10");
        case NacaProblem::UnknownMeanLine: return texts_.text(kSection, "11");
        case NacaProblem::ReflexMeanLine: return texts_.text(kSection, "12");
        case NacaProblem::PointCount: return texts_.text(kSection, "13");
    }
    return {};
}

void NacaAirfoilDialog::setCode(const std::string& text) {
    view_.code = text;
    refresh();
}

void NacaAirfoilDialog::setPoints(const std::string& text) {
    view_.points = text;
    refresh();
}

void NacaAirfoilDialog::setClosedTrailingEdge(bool closed) {
    view_.closedTrailingEdge = closed;
    refresh();
}

void NacaAirfoilDialog::refresh() {
    // Clearing first means an invalid entry leaves behind no old points, no point line and no
    // enabled Save. code_ keeps its last valid value, but only save() reads it, and only when Save
    // is enabled.
    points_.clear();
    view_.pointsLine.clear();
    view_.saveEnabled = false;
    const NacaCodeResult code = parseNacaCode(view_.code);
    NacaOptions options;
    options.closedTrailingEdge = view_.closedTrailingEdge;
    NacaProblem problem = code.problem;
    // The point count is checked only after the code has parsed, so a bad code is reported before
    // a bad count.
    if (problem == NacaProblem::None) problem = parseNacaPointCount(view_.points, options.pointsPerSurface);
    if (problem != NacaProblem::None) {
        view_.titleLine = problemText(problem);
        return;
    }
    code_ = code.code;
    points_ = nacaPoints(code_, options);
    view_.titleLine = nacaTitle(code_);
    view_.pointsLine = std::to_string(points_.size()) + " " + texts_.text(kSection, "6");
    view_.saveEnabled = true;
}

void NacaAirfoilDialog::drawPreview(DrawingSurface& surface, double widthTwips, double heightTwips) const {
    const double margin = 300;
    // The chord fills the width minus 300 twips on each side, so a 6000-twip box gives a scale of
    // 5400 and a point at x = 1 lands at the end of the chord line. y uses the same scale,
    // measured from the vertical middle, so the thickness keeps its proportion to the chord.
    const double scale = widthTwips - 2 * margin;
    const double middle = heightTwips / 2;
    surface.setDrawWidth(1);
    surface.setDrawStyle(0);
    surface.line(margin, middle, margin + scale, middle, kBlack);
    // Consecutive points are joined. With fewer than two points, only the chord line is drawn.
    for (std::size_t k = 1; k < points_.size(); ++k)
        surface.line(margin + scale * points_[k - 1].x, middle - scale * points_[k - 1].y,
                     margin + scale * points_[k].x, middle - scale * points_[k].y, kRed);
}

bool NacaAirfoilDialog::save() {
    // Save with an invalid field does nothing and does not ask for a file.
    if (!view_.saveEnabled) return false;
    FileDialogRequest request;
    request.title = view_.caption;
    request.filter = "Selig Files (*.dat)|*.dat|";
    request.initialFolder = project_.airfoilFolder;
    request.proposedName = nacaFileName(code_);
    request.defaultExtension = "dat";
    request.overwritePrompt = true;
    const auto path = platform_.saveFile(request);
    // A cancelled file dialog returns false without any message.
    if (!path) return false;
    try {
        // The busy pointer lasts only for the write and is released when the scope ends, including
        // when an error is thrown.
        BusyPointer busy(platform_);
        writeAirfoilFile(*path, nacaTitle(code_), points_);
    } catch (const MorvaineError& e) {
        // A failed write is reported here, and savedLine keeps naming the previous file.
        reportError(platform_, texts_, e.info(), " Naca/Save");
        return false;
    }
    view_.savedLine = texts_.text(kSection, "14") + " " + *path;
    return true;
}

}  // namespace morvaine
