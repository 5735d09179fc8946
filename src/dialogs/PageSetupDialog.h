// The page-setup dialog frmPrint: paper, margins, overlap, print position and
// the number of sheets the template needs. This class holds the dialog's
// state and decisions; the window copies its fields in and shows view().
#pragma once

#include <array>
#include <string>
#include <vector>

#include "project/RibProject.h"
#include "print/PageLayout.h"
#include "print/Paper.h"
#include "settings/SettingsFile.h"

namespace morvaine {

class PlatformServices;
class Printer;
class Texts;

// Text1(0..3)
inline constexpr int kFieldPosition = 0;
inline constexpr int kFieldTop = 1;
inline constexpr int kFieldBottom = 2;
inline constexpr int kFieldOverlap = 3;

struct PageSetupView {
    // fixed texts
    std::string caption;
    std::string paperFrame, positionFrame, pagesFrame, marginsFrame;
    std::string onePageOption, severalPagesOption;
    std::string overlapLabel, topLabel, bottomLabel;
    std::string printerSetupButton, okButton, cancelButton, helpButton;
    std::string unitSuffix;  // shown by the unit labels beside the fields

    // Combo1
    std::vector<std::string> papers;
    int paperIndex = 0;

    // Text1(0..3): print position, top, bottom, overlap
    std::array<std::string, 4> fields;

    std::string paperLengthLine;     // Label3
    std::string templateLengthLine;  // Label9
    std::string airfoilHeightLine;   // Label11
    std::string pagesLine;           // Label10

    bool overlapEnabled = true;
    bool overlapLabelBold = false;
    bool onePageSelected = false, onePageEnabled = true;          // Option1
    bool severalPagesSelected = true, severalPagesEnabled = true;  // Option2
    bool printerSetupEnabled = false;

    // The margin labels check box: its caption and whether it is ticked.
    std::string marginLabelsCheck;
    bool marginLabels = true;

    // Raised when the overlap field should get the focus with its text
    // selected; the window clears it with focusTaken().
    bool focusOverlap = false;
};

class PageSetupDialog {
public:
    // printer may be null (no device name in the caption, no printer setup).
    PageSetupDialog(RibProject& project, Settings& settings, PrintState& state, const Texts& texts,
                    PlatformServices& platform, Printer* printer);

    // Reads the margins group of the settings file, fills the dialog from
    // the page values and evaluates the pages (the stored paper counts as
    // picked, so the printer's own paper shows its reminder here too).
    void open();

    // Combo1 click.
    void pickPaper(int index);
    // A field's text changed (typed by the user). Re-evaluates the pages once
    // the dialog has finished opening.
    void editField(int index, const std::string& text);
    // The margin labels check box clicked; kept on OK.
    void setMarginLabels(bool on) { view_.marginLabels = on; }

    // OK: true when the dialog closes. The page values, their texts and the
    // settings file change only then.
    bool ok();
    // Cancel: the page values go back to what the dialog opened with.
    void cancel();

    // cmdconfigImprim: the printer's own settings; the caption follows the
    // printer chosen there.
    void printerSetup();

    void focusTaken() { view_.focusOverlap = false; }
    const PageSetupView& view() const { return view_; }
    const PaperTable& papers() const { return papers_; }

    // Left by Cancel (or the window's close box): nothing the dialog owns was applied.
    bool cancelled() const { return cancelled_; }

private:
    struct Snapshot {
        LengthEntry marginTop, marginBottom, overlap, printPosition;
        int paperIndex = 0;
        PrintState state;
    };

    void setCaption();
    void evaluatePages(bool paperPicked, bool parseFields);
    double fieldMm(int index);
    std::string templateLengthText() const;
    void showNoPrintableLength();
    void showPageCountProblem(double printableLength, double templateMm);
    // "Enter an overlap: the template needs N sheets, ...": the sheets are glued on it.
    void showOverlapNeeded(int pageCount);
    void setOverlapAside();

    RibProject& project_;
    Settings& settings_;
    PrintState& state_;
    const Texts& texts_;
    PlatformServices& platform_;
    Printer* printer_;
    PaperTable papers_;
    PageSetupView view_;
    Snapshot opened_;
    bool opening_ = false;
    bool isOpen_ = false;
    bool overlapAside_ = false;  // the field shows 0; userOverlap_ is the user's
    LengthEntry userOverlap_;
    bool cancelled_ = false;
};

}  // namespace morvaine
