// The set of ribs with variable spacing (frmMorvevol2): as the full set, but
// each intermediate rib takes its blend fraction and chord from the position
// of its centre line, given the thickness of every rib and every gap. The
// window copies its boxes into the fields and shows view().
#pragma once

#include <array>
#include <optional>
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

inline constexpr int kMaxVariableIntermediateRibs = 12;
// The minor rib's values are kept in the last slot of every per-rib array.
inline constexpr int kMinorSlot = 13;

// The answer to the question for the number of intermediate ribs.
struct IntermediateCountAnswer {
    std::optional<int> count;  // 1..12: the dialog opens with it
    bool askAgain = false;     // a number out of range: ask again with prompt
    std::string prompt;
};
// Nothing opens for 0, an empty answer or a text without a number.
IntermediateCountAnswer readIntermediateCount(const std::string& answer, const Texts& texts);
// Asks until the answer is a count 1..12 or nothing; the title is the main window's caption.
std::optional<int> askIntermediateCount(PlatformServices& platform, const Texts& texts, const std::string& title);

enum class VariableRibSetField { None, MajorChord, MinorChord, MajorThickness, MinorThickness };

struct VariableRibSetView {
    std::string caption;                      // FrmMorvevol2/1
    std::array<std::string, 2> frameCaptions; // key 2 or 3, " (", unit suffix, " )"
    std::array<std::string, 2> airfoilNames;
    std::string airfoilLabel, chordLabel, thicknessLabel;  // Label1, Label2, LblEprNervure...
    std::string browseTooltip;
    std::string gapsFrame, gapsHint;     // FrameNervInterm, Label5 and the numbers' tooltip
    std::string dimensionsFrame;         // key 8, " (", unit suffix, " )"
    std::string gapLabel;                // lblstep
    std::string totalLabel;              // LblLongTot
    std::string applyButton, computeButton, computeTooltip, closeButton, helpButton;
    // LblNoNervInterm(1..m+1): gapEntered[k] after an Apply of gap k (a
    // single border), gapSelected the one shown in blue (0: none).
    std::vector<bool> gapEntered;  // index 0 unused
    int gapSelected = 0;
    bool dimensionsVisible = false;      // FrameDimensions
    std::array<std::string, 2> gapEnds;  // Label3(0), Label3(1)
    bool thicknessEnabled = false;       // TextEprNevure
    std::string totalLength;             // LblLongTotAffich
    VariableRibSetField focus = VariableRibSetField::None;
    bool closeRequested = false;         // a write failed

    // A label turns blue when its gap is selected and stays blue once applied.
    bool gapBlue(int k) const {
        return k == gapSelected || (k > 0 && static_cast<std::size_t>(k) < gapEntered.size() && gapEntered[static_cast<std::size_t>(k)]);
    }
};

class VariableRibSetTool {
public:
    // m intermediate ribs, 1..12.
    VariableRibSetTool(RibProject& project, const Texts& texts, PlatformServices& platform, int intermediateCount);

    void setEndAirfoil(int k, const Airfoil& loaded);
    std::string selectionPrompt(int k) const;
    // "..." of end k: the selection dialog in its end-airfoil form; a cancel changes nothing.
    bool chooseEndAirfoil(int k, MainWindowView& view);

    // txtcorde(0), txtcorde(1), txtEpR(0), txtEpR(13), as typed.
    std::array<std::string, 2> chordFields;
    std::array<std::string, 2> endThicknessFields;
    // TextEprNevure and TextEcartNevure: the selected gap's boxes.
    std::string thicknessField, gapField;

    // Every box takes the length keys of the unit.
    bool acceptsKey(int key) const;

    // Click on gap label k (1..m+1): the checks of both ends, then the gap's
    // stored values go into the two boxes. False when a check refused.
    bool selectGap(int k);
    // CmdApply: the boxes become the selected gap's values; the spacing and
    // the total length follow.
    void apply();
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

    int intermediateCount() const { return m_; }
    const VariableRibSetView& view() const { return view_; }
    void focusTaken() { view_.focus = VariableRibSetField::None; }

    // Derived values, millimetres (slot 13 the minor rib).
    double centreSpan() const { return centreSpan_; }
    double panelTotalLength() const { return panelTotalLength_; }
    double ribFraction(int i) const { return ribFraction_[static_cast<std::size_t>(i)]; }
    double ribChord(int i) const { return ribChord_[static_cast<std::size_t>(i)]; }
    const RibSetPlan& plan() const { return plan_; }
    const std::vector<std::string>& writtenFiles() const { return written_; }

    // The summary file's lines, from the last compute.
    std::vector<std::string> summaryLines() const;

private:
    bool checkEnds();
    bool refuse(const std::string& text, bool warning, VariableRibSetField focus);
    void recomputeSpacing();
    std::string valueText(double mm) const;

    RibProject& project_;
    const Texts& texts_;
    PlatformServices& platform_;
    int m_;
    int selectedGap_ = 0;
    std::array<EndAirfoil, 2> ends_;
    std::array<float, 14> ribChord_{};
    std::array<float, 14> ribThickness_{};
    std::array<std::string, 14> ribThicknessText_;
    std::array<float, 14> gap_{};
    std::array<std::string, 14> gapText_;
    std::array<double, 14> centreOffset_{};
    std::array<double, 14> ribFraction_{};
    double centreSpan_ = 0;
    double panelTotalLength_ = 0;
    VariableRibSetView view_;
    RibSetPlan plan_;
    std::vector<std::string> written_;
};

// The centre positions of ribs of given thicknesses (root to tip, m + 2 of
// them) with gaps between (m + 1): rib 0 at 0, each next one a pitch of half
// both thicknesses and the gap further out.
struct RibSpacing {
    std::vector<double> centreOffsets;  // one per rib; the last is centreSpan
    double centreSpan = 0;              // root rib's centre to the tip rib's
    double panelTotalLength = 0;        // outer face to outer face
};
RibSpacing ribSpacing(const std::vector<double>& thicknesses, const std::vector<double>& gaps);

// The second item of a summary line at the next 14-column print zone: the
// smallest multiple of 14 greater than the first item's length in characters.
std::string inPrintZones(const std::string& first, const std::string& second);

}  // namespace morvaine
