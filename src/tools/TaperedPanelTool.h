// The rib set of a tapered panel (frmnervure): the clear spacing between the
// ribs and the chord and spar location of every rib, from the two chords,
// the panel length, the rib count and thickness. Writes no file and leaves
// the project alone. The window copies its seven boxes into fields and shows
// view().
#pragma once

#include <array>
#include <string>
#include <vector>

#include "units/LengthText.h"

namespace morvaine {

class PlatformServices;
class Texts;

// txtnerv(0..6)
inline constexpr int kTaperMajorChord = 0;
inline constexpr int kTaperMinorChord = 1;
inline constexpr int kTaperRibCount = 2;
inline constexpr int kTaperPanelLength = 3;
inline constexpr int kTaperSparMajor = 4;
inline constexpr int kTaperSparMinor = 5;
inline constexpr int kTaperRibThickness = 6;

// One row of the table: rib number, chord, spar location (empty when the
// spar column is not shown).
struct TaperedRibRow {
    std::string number, chord, spar;
};

struct TaperedPanelView {
    std::string caption;         // FrmNervure/1 & " " & unit suffix
    std::string spacing;         // Lblecart
    std::array<std::string, 3> columnHeads;  // Label10, Label11, Label12
    bool sparColumnShown = true;  // Label12 and the spar column
    bool printEnabled = false;    // cmdprintnerv
    std::vector<TaperedRibRow> rows;
    int focus = -1;  // the box to focus with every text selected after a refusal
};

class TaperedPanelTool {
public:
    TaperedPanelTool(Unit unit, const Texts& texts, PlatformServices& platform);

    std::array<std::string, 7> fields;  // txtnerv(0..6) as typed

    // Compute: the checks, the spacing and the table. False after a refusal.
    bool compute();

    const TaperedPanelView& view() const { return view_; }
    void focusTaken() { view_.focus = -1; }

    int intermediateCount() const { return n_; }
    double ribSpacing() const { return ribSpacing_; }  // millimetres
    double chordStep() const { return chordStep_; }
    double sparStep() const { return sparStep_; }

private:
    bool refuse(const std::string& text, int box);
    void buildTable();

    Unit unit_;
    const Texts& texts_;
    PlatformServices& platform_;
    TaperedPanelView view_;
    std::array<float, 7> mm_{};
    int n_ = 0;
    double ribSpacing_ = 0, chordStep_ = 0, sparStep_ = 0;
};

}  // namespace morvaine
