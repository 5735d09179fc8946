#include "tools/RibAngleTools.h"

#include <cmath>
#include <numbers>

#include "commands/EntryMessages.h"
#include "dialogs/AirfoilSelectionDialog.h"
#include "formats/AirfoilFileWriter.h"
#include "commands/MainWindowView.h"
#include "platform/PlatformServices.h"
#include "project/RibProject.h"
#include "text/Errors.h"
#include "text/Texts.h"
#include "tools/RibSet.h"
#include "settings/Language.h"

namespace morvaine {
namespace {

constexpr double kPi = std::numbers::pi;  // 4 atan(1)
constexpr const char* kPointPattern = "0.00000000";

double radians(double degrees) { return degrees * kPi / 180; }

std::string firstCharacter(const std::string& text) {
    if (text.empty()) return {};
    // A UTF-8 character may take several bytes.
    std::size_t n = 1;
    while (n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) ++n;
    return text.substr(0, n);
}

// A length shown in inches may read "7.7/8": the "/" cannot stay in a file name.
std::string fileNamePart(std::string text) {
    for (char& c : text)
        if (c == '/') c = '-';
    return text;
}

}  // namespace

// --- shared ---------------------------------------------------------------------------------

RibAngleToolBase::RibAngleToolBase(RibProject& project, const Texts& texts, PlatformServices& platform,
                                   std::string caption, std::string selectionPrompt)
    : project_(project), texts_(texts), platform_(platform), caption_(std::move(caption)),
      prompt_(std::move(selectionPrompt)) {}

Unit RibAngleToolBase::unit() const { return project_.unit(); }

bool RibAngleToolBase::chooseAirfoil(MainWindowView& view) {
    project_.keepAirfoil1 = false;
    AirfoilSelection dialog(project_, platform_, texts_);
    dialog.showKeepAirfoil1 = false;
    dialog.load(prompt_);
    view.showAirfoilDialog(dialog);
    if (!dialog.closed()) dialog.pressCancel();  // closed by the window frame
    if (dialog.cancelled()) return false;
    airfoilChosen(project_.airfoil);
    return true;
}

std::vector<AirfoilPoint> scaledOrdinates(std::vector<AirfoilPoint> points, double factor) {
    for (AirfoilPoint& q : points) q.y *= factor;
    return points;
}

void RibAngleToolBase::airfoilChosen(const Airfoil& loaded) {
    airfoil_ = Airfoil{};
    airfoil_.name = loaded.name;
    airfoil_.points = loaded.points;
}

void RibAngleToolBase::close() {
    project_.airfoilLoaded = false;
}

RibAngleOutcome RibAngleToolBase::refuse(const std::string& text, RibAngleField focus) {
    platform_.message(text, MessageIcon::Information, MessageButtons::Ok, caption_);
    focus_ = focus;
    return RibAngleOutcome::Refused;
}

RibAngleOutcome RibAngleToolBase::save(const std::string& section, const std::string& proposedName,
                                       const std::string& title, double yFactor) {
    writtenPath_.clear();
    // A height the scaling takes past what a number holds would be written
    // as "inf": refused before a file name is asked for.
    const std::vector<AirfoilPoint> points = scaledOrdinates(airfoil_.points, yFactor);
    for (const AirfoilPoint& q : points)
        if (!std::isfinite(q.y)) return refuse(texts_.text(section, "9"), RibAngleField::None);
    FileDialogRequest request;
    request.title = texts_.text(section, "14");
    request.filter = texts_.text(section, "15") + " *.dat|*.dat|";
    request.initialFolder = project_.generatedAirfoilFolder;
    request.proposedName = proposedName;
    request.defaultExtension = "dat";
    request.overwritePrompt = true;
    const auto path = platform_.saveFile(request);
    if (!path) return RibAngleOutcome::Cancelled;

    try {
        BusyPointer busy(platform_);
        // The whole file or nothing: a failed save leaves no partial airfoil behind.
        writeAirfoilFile(*path, title, points, AirfoilFileLayout{kPointPattern, kPointPattern, "  "});
    } catch (const std::exception& e) {
        const ErrorInfo error = errorInfoOf(e);
        const std::string erreur = texts_.text("Erreur", "1");
        platform_.message(erreur + " # " + std::to_string(error.number) + " From  " + std::string(kProgramTitle) +
                              "\r" + error.description,
                          MessageIcon::Information, MessageButtons::Ok, erreur + std::string(kRibAnglePlaceTag));
        closeRequested_ = true;
        return RibAngleOutcome::WriteFailed;
    }
    writtenPath_ = *path;
    return RibAngleOutcome::Written;
}

// --- oblique rib ------------------------------------------------------------------------------

ObliqueRibTool::ObliqueRibTool(RibProject& project, const Texts& texts, PlatformServices& platform)
    : RibAngleToolBase(project, texts, platform, texts.text("FrmAngle", "1") + " " + project.unitSuffix(),
                       texts.text("FrmAngle", "1")) {
    chooseMode(TemplateFromInternal, true);
}

void ObliqueRibTool::chooseMode(int mode, bool atStart) {
    mode_ = mode == InternalFromTemplate ? InternalFromTemplate : TemplateFromInternal;
    (mode_ == TemplateFromInternal ? templateChordField : internalChordField).clear();
    setFocus(atStart ? RibAngleField::None : inputField());
}

RibAngleField ObliqueRibTool::inputField() const {
    return mode_ == TemplateFromInternal ? RibAngleField::InternalChord : RibAngleField::TemplateChord;
}

RibAngleField ObliqueRibTool::outputField() const {
    return mode_ == TemplateFromInternal ? RibAngleField::TemplateChord : RibAngleField::InternalChord;
}

std::string ObliqueRibTool::modeNote() const {
    return texts_.text("FrmAngle", mode_ == TemplateFromInternal ? "16" : "17");
}

RibAngleOutcome ObliqueRibTool::compute() {
    const Unit unit = project_.unit();
    const bool fromInternal = mode_ == TemplateFromInternal;
    const std::string& input = fromInternal ? internalChordField : templateChordField;
    if (input.empty() || numberValue(input) == 0) return refuse(texts_.text("FrmAngle", "10"), inputField());
    const float inputMm = static_cast<float>(parseLengthMm(input, unit, platform_, texts_));
    // A malformed inch entry reads as 0: there is no chord to convert.
    if (!(inputMm > 0)) return refuse(texts_.text("FrmAngle", "10"), inputField());

    const double angle = numberValue(angleField);
    if (angleField.empty() || !(angle > 0)) return refuse(texts_.text("FrmAngle", "11"), RibAngleField::Angle);
    // A square rib (90°) has no template chord of its own to compute from.
    if (fromInternal && angle > 89)
        return refuse(texts_.text("FrmAngle", "12") + " 89° !", RibAngleField::Angle);
    if (!fromInternal && angle > 90)
        return refuse(texts_.text("FrmAngle", "12") + " 90° !", RibAngleField::Angle);

    const double sine = std::sin(radians(angle));
    const double computedMm = fromInternal ? inputMm * sine : inputMm / sine;
    // Near 0° the oblique rib runs along the edge and its length grows without
    // end: held to the longest chord the wing tools take.
    if (!(computedMm <= kMaxRibSetChordMm))
        return refuse(texts_.text("FrmAngle", "22") +
                          (unit == Unit::Inches ? " 78 1/3 inches !" : " 1999 mm !"),
                      RibAngleField::Angle);
    // Near 0° from the internal chord the rib shrinks to nothing and its heights,
    // scaled by the inverse of the sine, grow without end: no rib to cut.
    if (!(computedMm >= 1))
        return refuse(texts_.text("FrmAngle", "23") + (unit == Unit::Inches ? " 0.04 inch !" : " 1 mm !"),
                      RibAngleField::Angle);
    const float outputMm = static_cast<float>(computedMm);
    const std::string outputText = displayLength(outputMm, unit);
    (fromInternal ? templateChordField : internalChordField) = outputText;

    if (airfoilMissing()) return refuse(texts_.text("FrmAngle", "13"), RibAngleField::None);

    const std::string letter = firstCharacter(texts_.text("FrmAngle", fromInternal ? "5" : "4"));
    const std::string angleWord = texts_.text("FrmAngle", "6");
    const std::string letterAngle = firstCharacter(angleWord);
    const std::string chordPart = unit == Unit::Inches ? fileNamePart(outputText) + "in_"
                                                       : formatNumber(outputMm, "# ###0.00") + "mm_";
    // The name and the title say which rib the file is: a square rib made
    // from an oblique section must not pass for the oblique rib to cut.
    const std::string ribKind = fileNamePart(texts_.text("FrmAngle", fromInternal ? "20" : "21"));
    proposedName_ = airfoil_.name + "_" + ribKind + "_" + letter + chordPart + letterAngle + " " +
                    formatNumber(angle, "# ###0") + ".dat";
    const std::string chordTitle =
        unit == Unit::Inches ? outputText + "in " : formatNumber(outputMm, "# ###0.00") + "mm ";
    titleLine_ = texts_.text("FrmAngle", fromInternal ? "18" : "19") + " " + sharedWord(texts_, SharedWord::Chord) + " : " + chordTitle +
                 angleWord + " " + formatNumber(angle, "# ###0.00") + "°";
    // The oblique rib is longer than the square one: thinner in fractions of
    // its chord, so that both have the same heights.
    return save("FrmAngle", proposedName_, titleLine_, fromInternal ? 1 / sine : sine);
}

// --- inclined rib -----------------------------------------------------------------------------

InclinedRibTool::InclinedRibTool(RibProject& project, const Texts& texts, PlatformServices& platform)
    : RibAngleToolBase(project, texts, platform, texts.text("FrmInclinaisonNervure", "1"),
                       texts.text("FrmInclinaisonNervure", "1")) {}

RibAngleOutcome InclinedRibTool::compute() {
    const float angle = static_cast<float>(numberValue(angleField));
    if (angleField.empty() || !(angle > 0))
        return refuse(texts_.text("FrmInclinaisonNervure", "6"), RibAngleField::Angle);
    // Taller by 1/cos: at 89° already 57 times; beyond, the rib is a wall.
    if (angle > 89) return refuse(texts_.text("FrmInclinaisonNervure", "7") + " 89° !", RibAngleField::Angle);
    if (airfoilMissing()) return refuse(texts_.text("FrmInclinaisonNervure", "8"), RibAngleField::None);
    proposedName_ = airfoil_.name + "_" + formatNumber(angle, "# ###0") + ".dat";
    titleLine_ = texts_.text("FrmInclinaisonNervure", "2") + " " + formatNumber(angle, "# ###0.00") + "°";
    // Cut along the tilted plane, the rib is taller by 1/cos of the tilt.
    return save("FrmInclinaisonNervure", proposedName_, titleLine_, 1 / std::cos(radians(angle)));
}

}  // namespace morvaine
