// The oblique rib (frmangle) and the inclined rib (frminclinaison): two
// tools that write the chosen airfoil again with its ordinates scaled, for a
// rib that crosses the panel at an angle or leans with the dihedral. The
// window copies its boxes into the fields, calls the operation and shows
// view(); the batch commands drive the same classes.
#pragma once

#include <string>
#include <vector>

#include "airfoil/Airfoil.h"
#include "units/LengthText.h"

namespace morvaine {

class MainWindowView;
class PlatformServices;
class Texts;
struct RibProject;

inline constexpr int kObliqueRibHelpTopic = 62;

// The airfoil's ordinates times factor, its X values kept. The oblique rib
// takes the sine of its angle to the edges (or its inverse), so that the rib
// drawn at its own length keeps the heights of the section it crosses; the
// inclined rib the inverse cosine of its lean.
std::vector<AirfoilPoint> scaledOrdinates(std::vector<AirfoilPoint> points, double factor);
inline constexpr int kInclinedRibHelpTopic = 63;

enum class RibAngleOutcome {
    Refused,      // a check failed and told why; nothing written
    Cancelled,    // the save dialog was cancelled; nothing written
    Written,      // the file is complete on disk
    WriteFailed,  // told; nothing written, the dialog closes and the project is cleared
};

// Which box gets the focus with its text selected after a refusal.
enum class RibAngleField { None, InternalChord, TemplateChord, Angle };

// What both tools share: the airfoil chosen through the selection dialog,
// the save dialog and the written file with its failure message.
class RibAngleToolBase {
public:
    RibAngleToolBase(RibProject& project, const Texts& texts, PlatformServices& platform, std::string caption,
                     std::string selectionPrompt);
    virtual ~RibAngleToolBase() = default;

    // "...": the selection dialog, modal, loads the airfoil into the project;
    // false when cancelled (nothing changes here).
    bool chooseAirfoil(MainWindowView& view);
    // The airfoil the selection dialog loaded (raw points as read).
    void airfoilChosen(const Airfoil& loaded);

    // Close: the project's airfoil was replaced by the choice but never
    // prepared, so it no longer counts as loaded.
    void close();

    const std::string& caption() const { return caption_; }
    Unit unit() const;
    const std::string& airfoilName() const { return airfoil_.name; }  // txtprofil
    RibAngleField focus() const { return focus_; }
    void focusTaken() { focus_ = RibAngleField::None; }
    // A write failed: the dialog closes and the project is cleared.
    bool closeRequested() const { return closeRequested_; }
    const std::string& writtenPath() const { return writtenPath_; }

protected:
    RibAngleOutcome refuse(const std::string& text, RibAngleField focus);
    void setFocus(RibAngleField f) { focus_ = f; }
    bool airfoilMissing() const { return airfoil_.points.empty(); }
    // The save dialog (title key 14, filter key 15 of section), then the file.
    RibAngleOutcome save(const std::string& section, const std::string& proposedName, const std::string& title,
                         double yFactor);

    RibProject& project_;
    const Texts& texts_;
    PlatformServices& platform_;
    Airfoil airfoil_;  // name and raw points only

private:
    std::string caption_, prompt_;
    RibAngleField focus_ = RibAngleField::None;
    bool closeRequested_ = false;
    std::string writtenPath_;
};

class ObliqueRibTool : public RibAngleToolBase {
public:
    // Mode 0 computes the template chord from the internal chord: the airfoil
    // chosen is the section along the oblique rib, the file the rib square to
    // the edges. Mode 1 computes the internal chord from the template chord:
    // the airfoil is the wing's, the file the oblique rib to cut. The file's
    // title and name say which rib it is.
    enum Mode { TemplateFromInternal = 0, InternalFromTemplate = 1 };

    ObliqueRibTool(RibProject& project, const Texts& texts, PlatformServices& platform);

    // Text1(0) internal chord, Text1(1) template chord, Text1(2) angle, as typed.
    std::string internalChordField, templateChordField, angleField;

    // Option1(k): the output box is emptied; the input box gets the focus
    // (not at dialog start).
    void chooseMode(int mode, bool atStart = false);
    int mode() const { return mode_; }
    // The box the mode reads and the one it fills.
    RibAngleField inputField() const;
    RibAngleField outputField() const;
    // Which section the mode expects and which rib it writes, said plainly
    // (FrmAngle 16 or 17): the window shows it under the modes.
    std::string modeNote() const;

    // cmdok: the checks, the other chord shown, then the file.
    RibAngleOutcome compute();

    // The proposed file name of the last computation.
    const std::string& proposedName() const { return proposedName_; }
    const std::string& titleLine() const { return titleLine_; }

private:
    int mode_ = TemplateFromInternal;
    std::string proposedName_, titleLine_;
};

class InclinedRibTool : public RibAngleToolBase {
public:
    InclinedRibTool(RibProject& project, const Texts& texts, PlatformServices& platform);

    std::string angleField;  // Text1

    // cmdok: the checks, then the file.
    RibAngleOutcome compute();

    const std::string& proposedName() const { return proposedName_; }
    const std::string& titleLine() const { return titleLine_; }

private:
    std::string proposedName_, titleLine_;
};

// The place tag of the save failure of both tools.
inline constexpr std::string_view kRibAnglePlaceTag = " Angle/OK";

}  // namespace morvaine
