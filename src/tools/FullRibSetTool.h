// The full set of ribs (frmMorvevol): one airfoil file per rib between a
// major-chord and a minor-chord airfoil, blended at even steps, and a
// summary. The window copies its boxes into the fields and shows view().
#pragma once

#include <array>
#include <string>
#include <vector>

#include "airfoil/Airfoil.h"
#include "tools/RibSet.h"

namespace morvaine {

class MainWindowView;
class PlatformServices;
class WingJob;
class Texts;
struct RibProject;

// Which box gets the focus with its text selected after a refusal.
enum class FullRibSetField { None, Count, MajorChord, MinorChord };

struct FullRibSetView {
    std::string caption;                      // FrmMorvevol/1
    std::array<std::string, 2> frameCaptions; // Frame1(0), Frame1(1)
    std::array<std::string, 2> airfoilNames;  // txtprofil(0), txtprofil(1)
    std::string unitSuffix;                   // Label4(0), Label4(1)
    std::string airfoilLabel, chordLabel;     // Label1(k), Label2(k)
    std::string ribsFrame, countLabel;        // Frame3, Label3
    std::string browseTooltip;                // cmdouvrir(k)
    std::string computeButton, closeButton, helpButton;
    FullRibSetField focus = FullRibSetField::None;
    // A write failed: the dialog closes and the project is cleared.
    bool closeRequested = false;
};

// What the builder entered in the dialog, kept for its next opening.
struct FullRibSetEntries {
    std::array<EndAirfoil, 2> ends;
    std::array<std::string, 2> chordFields;
    std::string countField;
};

class FullRibSetTool {
public:
    FullRibSetTool(RibProject& project, const Texts& texts, PlatformServices& platform);

    // End k (0 the major chord, 1 the minor) takes the airfoil the selection
    // dialog loaded; its prompt is selectionPrompt(k).
    void setEndAirfoil(int k, const Airfoil& loaded);
    std::string selectionPrompt(int k) const;
    // "..." of end k: the selection dialog in its end-airfoil form; a cancel changes nothing.
    bool chooseEndAirfoil(int k, MainWindowView& view);

    // txtcorde(0), txtcorde(1), txtnervI as typed.
    std::array<std::string, 2> chordFields;
    std::string countField;

    // txtnervI takes digits only; the chord boxes the length keys of the unit.
    bool acceptsKey(FullRibSetField box, int key) const;

    // Compute: the checks, then the files, the summary message and file.
    RibSetOutcome compute();
    // The two halves of compute, for a job that makes more than the set:
    // the checks (a refusal is told) leaving plan(), then the files (staged
    // into stage when given, to be put in place with the job's own files).
    bool checkPlan();
    RibSetOutcome writeFiles(AtomicFileSet* stage = nullptr);
    const EndAirfoil& end(int k) const { return ends_[static_cast<std::size_t>(k)]; }
    // The templates of every rib made with the set (the dialog's option);
    // null or not wanted: the set alone.
    WingJob* wingJob = nullptr;

    // The entries as they stand, and those of an earlier opening put back.
    FullRibSetEntries entries() const;
    void restore(const FullRibSetEntries& entries);

    const FullRibSetView& view() const { return view_; }
    void focusTaken() { view_.focus = FullRibSetField::None; }
    // The plan of the last compute that passed the checks.
    const RibSetPlan& plan() const { return plan_; }
    const std::vector<std::string>& writtenFiles() const { return written_; }

private:
    RibSetOutcome refuse(const std::string& text, bool warning, FullRibSetField focus);
    bool refused(const std::string& text, bool warning, FullRibSetField focus);

    RibProject& project_;
    const Texts& texts_;
    PlatformServices& platform_;
    std::array<EndAirfoil, 2> ends_;
    FullRibSetView view_;
    RibSetPlan plan_;
    std::vector<std::string> written_;
};

// The whole number a count text holds (digits only; leading zeros read as
// nothing), capped at cap + 1 so that any larger count reads as too large.
// -1 when the text holds anything else.
int wholeCount(const std::string& text, int cap);

// The warning of both rib-set tools for a chord above kMaxRibSetChordMm.
std::string chordTooLargeText(const Texts& texts, Unit unit);

}  // namespace morvaine
