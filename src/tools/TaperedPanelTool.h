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

class DrawingSurface;
class PlatformServices;
class Printer;
class Texts;

// txtnerv(0..6)
inline constexpr int kTaperMajorChord = 0;
inline constexpr int kTaperMinorChord = 1;
inline constexpr int kTaperRibCount = 2;
inline constexpr int kTaperPanelLength = 3;
inline constexpr int kTaperSparMajor = 4;
inline constexpr int kTaperSparMinor = 5;
inline constexpr int kTaperRibThickness = 6;

// The table's rows: a 10-point font with its line spacing, in twips.
inline constexpr double kTaperTableFontPoints = 10;
inline constexpr double kTaperTableLineTwips = 240;
// The table's scroll bar runs 0..20; the first row's top below the box's top.
inline constexpr int kTaperScrollMax = 20;
inline constexpr double kTaperScreenTableTopMm = 2;
inline constexpr double kTaperPaperTableTopMm = 110;

enum class TaperPrintOutcome { Printed, Cancelled, Failed };

// One row of the table: rib number, chord, spar location (empty when the
// spar column is not shown).
struct TaperedRibRow {
    std::string number, chord, spar;
};

struct TaperedPanelView {
    std::string caption;         // FrmNervure/1 & " " & unit suffix
    std::string spacing;         // Lblecart
    std::array<std::string, 3> columnHeads;  // Label10, Label11, Label12
    // The boxes' labels by box: Label2, Label3, Label1, Label6, Label4(0), Label4(1), Label7.
    std::array<std::string, 7> boxLabels;
    std::string spacingLabel;  // Label5
    std::string computeButton, printButton, closeButton, helpButton;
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

    // Every box takes the length keys of the unit, the rib count too.
    bool acceptsKey(int key) const;

    // The table from the top of its first row down (columns at 5, 20 and
    // 45 mm): the same drawing on the screen box and on the printed sheet.
    void drawTable(DrawingSurface& surface, double topMm) const;
    // The top of the first row in the screen box with the scroll bar at
    // value: each step moves the table up by n/5 mm.
    double screenTableTopMm(int scrollValue) const;

    // Print (after a Compute): asks the panel's name ("NoName" proposed; an
    // empty answer prints nothing), then the file when the printer writes
    // one, then one portrait sheet. A failure abandons the sheet and tells
    // why as the Print command does; the dialog stays.
    TaperPrintOutcome print(Printer& printer);
    // Where the PDF file dialog starts.
    std::string pdfFolder;
    // The sheet: the name, the sketch of the panel with its values, the
    // column heads and the table from 110 mm.
    void drawSheet(DrawingSurface& surface, const std::string& name) const;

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
