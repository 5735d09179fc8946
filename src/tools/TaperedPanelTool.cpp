/*
 * Computes the rib layout of a tapered panel from seven typed boxes, shows it as a table, and
 * prints it on one sheet. compute() checks the boxes in order and refuses at the first bad one
 * with a warning and a box to focus. On success it keeps millimetre values in mm_ and the whole
 * rib count in n_, derives the clear spacing and the per-rib chord and spar steps, and has
 * buildTable() fill view_.rows. drawTable() and drawSheet() only read that state. print() does
 * nothing until a compute has set printEnabled.
 */
#include "tools/TaperedPanelTool.h"

#include <cmath>

#include "commands/EntryMessages.h"
#include "commands/PrintCommands.h"
#include "platform/PlatformServices.h"
#include "platform/Printer.h"
#include "rib/DrawingSurface.h"
#include "text/Errors.h"
#include "text/Texts.h"
#include "tools/RibSet.h"

namespace morvaine {
namespace {

// The most ribs between the ends: the count is kept in 16 bits with both ends.
constexpr double kMaxTaperRibs = 32765;

std::size_t box(int i) { return static_cast<std::size_t>(i); }

constexpr double kTwipsPerMm = 56.7;
double tw(double mm) { return mm * kTwipsPerMm; }

void textAt(DrawingSurface& s, double xMm, double yMm, const std::string& text) {
    s.setCurrent(tw(xMm), tw(yMm));
    s.printText(text);
}

// The second item at the next 14-column print zone after the first.
std::string nextZone(const std::string& first, const std::string& second) {
    // The zone rounds up to the next multiple of 14 past the text's end. A 10-byte first item pads
    // to 14, and a 14-byte one pads to 28, so at least one blank always separates the two items.
    const std::size_t column = (first.size() / 14 + 1) * 14;
    return first + std::string(column - first.size(), ' ') + second;
}

}  // namespace

TaperedPanelTool::TaperedPanelTool(Unit unit, const Texts& texts, PlatformServices& platform)
    : unit_(unit), texts_(texts), platform_(platform) {
    view_.caption = texts.text("FrmNervure", "1") + " " + std::string(unitSuffixOf(unit));
    view_.columnHeads = {texts.text("FrmNervure", "9"), texts.text("FrmNervure", "10"), texts.text("FrmNervure", "11")};
    auto t = [&](const char* key) { return texts.text("FrmNervure", key); };
    view_.boxLabels = {t("4"), t("5"), t("7"), t("6"), t("2"), t("2"), t("8")};
    view_.spacingLabel = t("3");
    view_.computeButton = texts.text("TextButton", "6");
    view_.printButton = texts.text("TextButton", "14");
    view_.closeButton = texts.text("TextButton", "4");
    view_.helpButton = texts.text("TextButton", "3");
}

bool TaperedPanelTool::refuse(const std::string& text, int b) {
    platform_.message(text, MessageIcon::Warning, MessageButtons::Ok, view_.caption);
    view_.focus = b;
    return false;
}

bool TaperedPanelTool::compute() {
    // The earlier result is withdrawn first, so a refusal leaves no table and nothing to print.
    view_.printEnabled = false;
    view_.rows.clear();
    view_.sparColumnShown = true;

    auto length = [&](int b) {
        return static_cast<float>(parseLengthMm(fields[box(b)], unit_, platform_, texts_));
    };
    mm_[box(kTaperMajorChord)] = length(kTaperMajorChord);
    // A chord that reads as 0 is refused, with focus on its own box.
    if (mm_[box(kTaperMajorChord)] == 0) return refuse(texts_.text("FrmNervure", "14") + " 0", kTaperMajorChord);
    mm_[box(kTaperMinorChord)] = length(kTaperMinorChord);
    if (mm_[box(kTaperMinorChord)] == 0) return refuse(texts_.text("FrmNervure", "15") + " 0", kTaperMinorChord);
    // A minor chord larger than the major one is refused, with focus on the major box. Equal
    // chords pass and give chord steps of 0.
    if (mm_[box(kTaperMinorChord)] > mm_[box(kTaperMajorChord)])
        return refuse(texts_.text("FrmNervure", "16"), kTaperMajorChord);

    const std::string& countText = fields[box(kTaperRibCount)];
    // A count that holds no digit (empty, a lone ".", an inch fraction) is no count.
    const double count = numberValue(countText);
    // numberValue alone would accept text with no digit or a fraction. !(count >= 0) also rejects
    // NaN. The upper bound keeps n_ + 2 within the 16-bit count.
    if (countText.empty() || countText.find_first_of("0123456789") == std::string::npos ||
        countText.find('/') != std::string::npos || !(count >= 0) || count > kMaxTaperRibs)
        return refuse(texts_.text("FrmNervure", "17"), kTaperRibCount);
    // A fractional count is cut down, so 3.7 gives 3 intermediate ribs, and the box is later
    // rewritten as "3".
    n_ = static_cast<int>(std::floor(count));

    for (int b : {kTaperPanelLength, kTaperSparMajor, kTaperSparMinor, kTaperRibThickness})
        mm_[box(b)] = fields[box(b)].empty() ? 0.0f : length(b);
    const double panel = mm_[box(kTaperPanelLength)];
    const double thickness = mm_[box(kTaperRibThickness)];
    // n_ intermediate ribs plus the two end ribs take n_ + 2 thicknesses and leave n_ + 1 clear
    // gaps. Panel 1000, n_ 3 and thickness 3 give (1000 - 15) / 4 = 246.25 mm.
    ribSpacing_ = (panel - (n_ + 2) * thickness) / (n_ + 1);
    // Without a panel length, the formula would go negative and be refused. A thickness with no
    // panel length is accepted instead, with spacing 0, which also keeps the spacing off the
    // sheet.
    if (thickness != 0 && panel == 0) ribSpacing_ = 0;
    // Ribs thicker together than the panel is long leave no room between them.
    if (ribSpacing_ < 0) return refuse(texts_.text("FrmNervure", "20"), kTaperPanelLength);
    view_.spacing = displayLength(ribSpacing_, unit_);
    fields[box(kTaperRibCount)] = std::to_string(n_);

    // Steps per rib run from the major end to the minor end. Chords 200 and 120 with n_ 3 give 80
    // / 4 = 20 mm.
    chordStep_ = (static_cast<double>(mm_[box(kTaperMajorChord)]) - mm_[box(kTaperMinorChord)]) / (n_ + 1);
    sparStep_ = (static_cast<double>(mm_[box(kTaperSparMajor)]) - mm_[box(kTaperSparMinor)]) / (n_ + 1);
    view_.printEnabled = true;
    // The spar column is hidden when both spar boxes are empty or both read 0. buildTable then
    // leaves every spar text empty.
    const bool bothEmpty = fields[box(kTaperSparMajor)].empty() && fields[box(kTaperSparMinor)].empty();
    const bool bothZero = mm_[box(kTaperSparMajor)] == 0 && mm_[box(kTaperSparMinor)] == 0;
    view_.sparColumnShown = !(bothEmpty || bothZero);
    buildTable();
    return true;
}

void TaperedPanelTool::buildTable() {
    auto stepped = [&](float start, double step, int k) {
        // Rib k lies k - 1 steps from the major end. A start of 200 with step 20 gives 180 for k =
        // 2 and 160 for k = 3.
        const double mm = start - step * (k - 1);
        if (unit_ == Unit::Inches) return displayLength(mm, unit_);
        std::string t = formatNumber(mm, "# ####.##");
        // The pattern leaves a point after a whole number of millimetres.
        if (!t.empty() && t.back() == '.') t.pop_back();
        return t;
    };
    // There are n_ + 2 rows, the two ends plus the intermediates. With n_ 0, only the two end rows
    // appear.
    const int last = n_ + 2;
    view_.rows.reserve(static_cast<std::size_t>(last));
    for (int k = 1; k <= last; ++k) {
        TaperedRibRow row;
        row.number = " " + std::to_string(k);
        // End rows echo the typed text with a trailing blank, not a recomputed value.
        if (k == 1) row.chord = fields[box(kTaperMajorChord)] + " ";
        else if (k == last) row.chord = fields[box(kTaperMinorChord)] + " ";
        else row.chord = stepped(mm_[box(kTaperMajorChord)], chordStep_, k);
        if (view_.sparColumnShown) {
            if (k == 1) row.spar = fields[box(kTaperSparMajor)] + " ";
            else if (k == last) row.spar = fields[box(kTaperSparMinor)] + " ";
            else row.spar = stepped(mm_[box(kTaperSparMajor)], sparStep_, k);
        }
        view_.rows.push_back(std::move(row));
    }
}

bool TaperedPanelTool::acceptsKey(int key) const { return morvaine::acceptsKey(EntryKind::PlainLength, unit_, key); }

double TaperedPanelTool::screenTableTopMm(int scrollValue) const {
    // Each scroll step lifts the table by n_/5 mm. With n_ 10 and the bar at 20, the first row's
    // top sits at 2 - 40 = -38 mm, above the box's top.
    return -scrollValue * n_ / 5.0 + kTaperScreenTableTopMm;
}

void TaperedPanelTool::drawTable(DrawingSurface& s, double topMm) const {
    s.setFont("Arial", kTaperTableFontPoints);
    s.setForeColor(0);
    for (std::size_t r = 0; r < view_.rows.size(); ++r) {
        const double y = tw(topMm) + static_cast<double>(r) * kTaperTableLineTwips;
        const TaperedRibRow& row = view_.rows[r];
        s.setCurrent(tw(5), y);
        s.printText(row.number);
        s.setCurrent(tw(20), y);
        s.printText(row.chord);
        if (view_.sparColumnShown) {
            s.setCurrent(tw(45), y);
            s.printText(row.spar);
        }
    }
}

// Lays out the sheet at fixed millimetre positions from the last compute. print() supplies the
// surface and ends the document.
void TaperedPanelTool::drawSheet(DrawingSurface& s, const std::string& name) const {
    auto t = [&](const char* key) { return texts_.text("FrmNervure", key); };
    s.setFont("Arial", kTaperTableFontPoints);
    s.setForeColor(0);
    s.setDrawWidth(1);
    s.setDrawStyle(0);
    textAt(s, 5, 20, nextZone(t("19") + " : ", name));

    // The panel seen from above: major chord left, minor chord right, leading edge along the top.
    s.line(tw(50), tw(25), tw(130), tw(27), 0);
    // The outline runs from (50,25) right to (130,27), down 20 mm, back to (50,55), and up 30 mm
    // to the start. The left side is therefore 30 mm and the right side 20 mm.
    s.lineRelative(0, tw(20), 0);
    s.lineRelative(tw(-80), tw(8), 0);
    s.lineRelative(0, tw(-30), 0);

    // The major chord, spacing and minor chord labels each step down one table line, placed left,
    // middle and right.
    const double line = kTaperTableLineTwips;
    s.setCurrent(tw(5), tw(40));
    s.printText(t("4") + " = " + fields[box(kTaperMajorChord)]);
    s.setCurrent(tw(60), tw(40) + line);
    if (ribSpacing_ != 0) s.printText(t("3") + " = " + displayLength(ribSpacing_, unit_));
    s.setCurrent(tw(135), tw(40) + 2 * line);
    s.printText(t("5") + " = " + fields[box(kTaperMinorChord)]);

    // Panel length and thickness appear only when they read non-zero; the rib count always
    // appears.
    if (mm_[box(kTaperPanelLength)] != 0) textAt(s, 50, 60, t("6") + " = " + fields[box(kTaperPanelLength)]);
    textAt(s, 50, 70, t("7") + " = " + formatNumber(n_, "# ###0"));
    if (mm_[box(kTaperRibThickness)] != 0) textAt(s, 50, 80, t("8") + " = " + fields[box(kTaperRibThickness)]);

    textAt(s, 5, 90, t("1"));
    textAt(s, 5, 100, "N\u00b0 ");
    textAt(s, 20, 100, t("10"));
    if (view_.sparColumnShown) textAt(s, 40, 100, t("11"));
    drawTable(s, kTaperPaperTableTopMm);
}

TaperPrintOutcome TaperedPanelTool::print(Printer& printer) {
    if (!view_.printEnabled) return TaperPrintOutcome::Cancelled;
    const auto name = platform_.inputBox(texts_.text("FrmNervure", "18"), view_.caption, "NoName");
    if (!name) return TaperPrintOutcome::Cancelled;
    // Only a printer that writes a file asks for one, proposing the panel name with .pdf.
    // Cancelling that dialog prints nothing.
    if (printer.needsOutputFile()) {
        FileDialogRequest request;
        request.title = texts_.text("TextButton", "14");
        request.filter = "(*.pdf)|*.pdf|";
        request.initialFolder = pdfFolder;
        request.proposedName = *name + ".pdf";
        request.defaultExtension = "pdf";
        request.overwritePrompt = true;
        const auto chosen = platform_.saveFile(request);
        if (!chosen) return TaperPrintOutcome::Cancelled;
        printer.setOutputFile(*chosen);
    }
    BusyPointer busy(platform_);
    try {
        printer.setOrientation(PageOrientation::Portrait);
        drawSheet(printer.beginDocument(), *name);
        printer.endDocument();
    } catch (const std::exception& e) {
        // The partly drawn document is abandoned, while the computed table stays as it was.
        printer.abortDocument();
        // "Erreur"/3, or /4 when it is the PDF file that could not be written.
        platform_.message(printFailureText(texts_, errorInfoOf(e)), MessageIcon::Information, MessageButtons::Ok,
                          view_.caption);
        return TaperPrintOutcome::Failed;
    }
    return TaperPrintOutcome::Printed;
}

}  // namespace morvaine
