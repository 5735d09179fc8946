/*
 * Drives the page-setup dialog. open() reads the margin settings, fills the view and takes a
 * snapshot. Each paper pick or field edit then runs evaluatePages(), which treats three cases: a
 * printer-defined paper, a template that fits one sheet, and a template spread over several
 * sheets. evaluatePages() writes the margins into settings_ and the sheet count into state_ while
 * the user types, so cancel() puts the snapshot back. ok() parses every field again, checks the
 * layout again, and only then stores the texts and writes the settings file.
 */
#include "dialogs/PageSetupDialog.h"

#include "commands/EntryMessages.h"
#include "commands/PrintCommands.h"
#include "text/Texts.h"
#include "units/LengthText.h"
#include "platform/PlatformServices.h"
#include "platform/Printer.h"
#include "settings/Language.h"

namespace morvaine {

PageSetupDialog::PageSetupDialog(RibProject& project, Settings& settings, PrintState& state, const Texts& texts,
                                 PlatformServices& platform, Printer* printer)
    : project_(project),
      settings_(settings),
      state_(state),
      texts_(texts),
      platform_(platform),
      printer_(printer),
      papers_(paperTable(texts)) {}

void PageSetupDialog::setCaption() {
    const std::string device = printer_ ? printer_->deviceName() : std::string();
    view_.caption = texts_.text("FrmPrint", "1") + " : " + device + " - " + texts_.text("FrmPrint", "2");
}

std::string PageSetupDialog::templateLengthText() const {
    // In foam mode the foam length is formatted in the project unit. Otherwise the chord's own
    // text is shown as it was typed.
    if (project_.baseMode == BaseMode::Foam) return formatLength(project_.foam.length, project_.unit());
    return project_.chord.text;
}

double PageSetupDialog::fieldMm(int index) {
    return parseLengthMm(view_.fields[static_cast<std::size_t>(index)], project_.unit(), platform_, texts_);
}

void PageSetupDialog::open() {
    // opening_ stops field edits made while filling from re-evaluating. isOpen_ stays false until
    // the end, so a cancel during opening restores nothing from a snapshot not yet taken.
    opening_ = true;
    overlapAside_ = false;
    isOpen_ = false;
    cancelled_ = false;
    setCaption();
    view_.paperFrame = texts_.text("FrmPrint", "3");
    view_.positionFrame = texts_.text("FrmPrint", "7");
    view_.pagesFrame = texts_.text("FrmPrint", "13");
    view_.marginsFrame = texts_.text("FrmPrint", "18") + " :";
    view_.onePageOption = texts_.text("FrmPrint", "14");
    view_.severalPagesOption = texts_.text("FrmPrint", "15");
    view_.overlapLabel = texts_.text("FrmPrint", "16") + " :";
    view_.topLabel = texts_.text("FrmPrint", "19") + " :";
    view_.bottomLabel = texts_.text("FrmPrint", "20") + " :";
    view_.marginLabelsCheck = texts_.text("FrmPrint", "37");
    view_.printerSetupButton = texts_.text("TextButton", "15");
    view_.okButton = okCaption(sharedWord(texts_, SharedWord::Ok));
    view_.cancelButton = sharedWord(texts_, SharedWord::Cancel);
    view_.helpButton = sharedWord(texts_, SharedWord::Help);
    view_.unitSuffix = project_.unitSuffix();
    view_.focusOverlap = false;

    const Unit unit = project_.unit();
    // The airfoil height is the chord in millimetres times yMax, shown in the project unit. The
    // trailing point is trimmed so a whole value reads without it.
    std::string height =
        formatLengthPattern(static_cast<double>(project_.chord.mm) * project_.airfoil.yMax, unit, "# ###.###");
    if (!height.empty() && height.back() == '.') height.pop_back();  // the pattern keeps a bare point
    view_.airfoilHeightLine = height + project_.unitSuffix();

    EntryErrors entryErrors;
    ReadMargins(settings_, project_, entryErrors);
    showEntryErrors(entryErrors, platform_, texts_);
    // The foam length is recomputed before the template length line uses it.
    if (project_.baseMode == BaseMode::Foam) project_.foam.length = foamTemplateLength(project_);
    view_.templateLengthLine = texts_.text("FrmPrint", project_.baseMode == BaseMode::Foam ? "8" : "9") + " : " +
                               templateLengthText() + project_.unitSuffix();

    view_.papers.clear();
    for (const Paper& paper : papers_) view_.papers.push_back(paper.name);
    // A stored paper index outside the table falls back to the first paper.
    view_.paperIndex = settings_.paperIndex >= 0 && settings_.paperIndex < static_cast<int>(kPaperCount)
                           ? settings_.paperIndex
                           : 0;

    // The fields show the texts just read; their millimetres were computed by
    // the reading, so a malformed inch text is told once, not once per parse.
    view_.marginLabels = settings_.marginLabels;
    view_.fields = {settings_.printPosition.text, settings_.marginTop.text, settings_.marginBottom.text,
                    settings_.overlap.text};

    // What Cancel goes back to: the values as read, before any evaluation.
    opened_ = Snapshot{settings_.marginTop, settings_.marginBottom, settings_.overlap, settings_.printPosition,
                       settings_.paperIndex, state_};

    // The stored paper counts as picked, but the fields are not parsed: the margins keep the
    // millimetres the reading computed.
    evaluatePages(true, false);
    opening_ = false;
    isOpen_ = true;
}

void PageSetupDialog::pickPaper(int index) {
    // An index outside the paper table is ignored and nothing is re-evaluated.
    if (index < 0 || index >= static_cast<int>(kPaperCount)) return;
    view_.paperIndex = index;
    evaluatePages(true, true);
}

void PageSetupDialog::editField(int index, const std::string& text) {
    // Indices past the overlap field are ignored. During opening the text is stored but not
    // evaluated.
    if (index < 0 || index > kFieldOverlap) return;
    view_.fields[static_cast<std::size_t>(index)] = text;
    if (!isOpen_ || opening_) return;
    evaluatePages(false, true);
    // The overlap field takes the focus when the dialog opens or a paper is
    // picked, never in the middle of typing: the next key would land in it.
    view_.focusOverlap = false;
}

// One sheet needs no gluing overlap: the field shows 0 and is disabled, and
// the user's overlap is kept aside for the next template that needs several
// sheets (OK stores it, not the 0 shown).
void PageSetupDialog::setOverlapAside() {
    // Only the first call saves the user's overlap. Later one-sheet evaluations would otherwise
    // save the 0 already shown in its place.
    if (!overlapAside_) {
        userOverlap_ = LengthEntry{view_.fields[kFieldOverlap], settings_.overlap.mm};
        overlapAside_ = true;
    }
    settings_.overlap.mm = 0;
    view_.overlapEnabled = false;
    view_.fields[kFieldOverlap] = "0";
}

// The margins leave a printable length, but the template would take more
// sheets than any print holds: the chord is at fault, not the margins.
void PageSetupDialog::showPageCountProblem(double printableLength, double templateMm) {
    // A printable length that is zero, negative or NaN means the margins leave no room, and that
    // gets its own message.
    if (!(printableLength > 0)) {
        showNoPrintableLength();
        return;
    }
    platform_.message(texts_.text("FrmPrint", "40") + " " + generalText(templateMm) + " mm " +
                          texts_.text("FrmPrint", "41") + " " + std::to_string(kMaxPageCount) + " " +
                          texts_.text("FrmPrint", "42"),
                      MessageIcon::Information, MessageButtons::Ok, texts_.text("Erreur", "1"));
}

void PageSetupDialog::showNoPrintableLength() {
    platform_.message(" " + texts_.text("FrmPrint", "22"), MessageIcon::Information, MessageButtons::Ok,
                      "" + texts_.text("Erreur", "1"));
    view_.focusOverlap = true;
}

void PageSetupDialog::evaluatePages(bool paperPicked, bool parseFields) {
    // A set-aside overlap is restored first, so each evaluation starts from the user's own
    // overlap, and setOverlapAside() below can set it aside again.
    if (overlapAside_) {
        view_.fields[kFieldOverlap] = userOverlap_.text;
        settings_.overlap.mm = userOverlap_.mm;
        overlapAside_ = false;
    }
    if (parseFields) {
        // Top, bottom and overlap go into settings_ as they are typed. The print position is not
        // parsed here, since it plays no part in the sheet count.
        settings_.marginTop.mm = static_cast<float>(fieldMm(kFieldTop));
        settings_.marginBottom.mm = static_cast<float>(fieldMm(kFieldBottom));
        settings_.overlap.mm = static_cast<float>(fieldMm(kFieldOverlap));
    }
    view_.overlapEnabled = true;
    view_.overlapLabelBold = false;

    const Paper& paper = paperAt(papers_, view_.paperIndex);
    const std::string pagesWord = texts_.text("FrmPrint", "10");
    const bool foam = project_.baseMode == BaseMode::Foam;

    // A printer-defined paper always prints on one page with no overlap. The reminder naming the
    // template length appears only when a paper is picked, not on each keystroke.
    if (isPrinterDefined(paper)) {
        view_.paperLengthLine = texts_.text("FrmPrint", "4");
        view_.printerSetupEnabled = true;
        setOverlapAside();
        view_.onePageSelected = true;
        view_.onePageEnabled = true;
        view_.severalPagesSelected = false;
        view_.severalPagesEnabled = false;
        view_.pagesLine = pagesWord + " : 1";
        if (paperPicked) {
            platform_.message(texts_.text("FrmPrint", foam ? "25" : "26") + " : " + templateLengthText() +
                                  project_.unitSuffix() + " " + texts_.text("FrmPrint", "27") + " ",
                              MessageIcon::Information, MessageButtons::Ok, view_.caption);
        }
        return;
    }

    view_.paperLengthLine = texts_.text("FrmPrint", "5") + " : " + generalText(paper.lengthMm) + " mm";
    view_.printerSetupEnabled = false;
    const double top = settings_.marginTop.mm;
    const double bottom = settings_.marginBottom.mm;
    const double length = templateLength(project_);

    // The template fits on one sheet: the count is 1, no overlap is needed, and
    // state_.printableLength keeps its previous value.
    if (fitsOnOneSheet(paper.lengthMm, top, bottom, length)) {
        setOverlapAside();
        view_.severalPagesSelected = true;
        view_.severalPagesEnabled = true;
        view_.onePageSelected = false;
        view_.onePageEnabled = false;
        view_.pagesLine = pagesWord + " : 1";
        state_.pageCount = 1;
        return;
    }

    state_.printableLength = printableLengthOf(paper.lengthMm, top, bottom, settings_.overlap.mm);
    state_.pageCount = pageCountOf(length, state_.printableLength);
    // A count of 0 means no layout is possible. showPageCountProblem() then tells a missing
    // printable length apart from too many sheets.
    if (state_.pageCount == 0) {
        showPageCountProblem(state_.printableLength, length);
        return;
    }
    view_.severalPagesSelected = true;
    view_.severalPagesEnabled = true;
    view_.onePageSelected = false;
    view_.onePageEnabled = false;
    view_.pagesLine = pagesWord + " : " + std::to_string(state_.pageCount);
    // For a rib template the overlap field is highlighted and focused. A foam template gets the
    // message only when it needs several sheets and has no overlap, and it gets it again on every
    // such evaluation.
    if (!foam) {
        view_.focusOverlap = true;
        view_.overlapLabelBold = true;
    } else if (state_.pageCount > 1 && settings_.overlap.mm == 0) {
        view_.overlapLabelBold = true;
        showOverlapNeeded(state_.pageCount);
    }
}

void PageSetupDialog::showOverlapNeeded(int pageCount) {
    platform_.message(texts_.text("FrmPrint", "24") + " " + std::to_string(pageCount) + " " +
                          texts_.text("FrmPrint", "43"),
                      MessageIcon::Information, MessageButtons::Ok, view_.caption);
}

bool PageSetupDialog::ok() {
    // OK parses all four fields again instead of relying on evaluatePages(), since the print
    // position is read only here.
    const float position = static_cast<float>(fieldMm(kFieldPosition));
    const float top = static_cast<float>(fieldMm(kFieldTop));
    const float bottom = static_cast<float>(fieldMm(kFieldBottom));
    const float overlap = static_cast<float>(fieldMm(kFieldOverlap));
    // The millimetres go into settings_ before any check, so a refused OK leaves them changed
    // until cancel() restores the snapshot.
    settings_.printPosition.mm = position;
    settings_.marginTop.mm = top;
    settings_.marginBottom.mm = bottom;
    settings_.overlap.mm = overlap;

    const Paper& paper = paperAt(papers_, view_.paperIndex);
    // A printer-defined paper skips the sheet checks.
    if (!isPrinterDefined(paper)) {
        const double length = templateLength(project_);
        const SheetLayout layout = acceptedLayout(paper.lengthMm, top, bottom, overlap, length);
        state_.printableLength = layout.printableLength;
        state_.pageCount = layout.pageCount;
        if (layout.pageCount == 0) {
            showPageCountProblem(layout.printableLength, length);
            return false;
        }
        if (layout.pageCount > 1 && overlap == 0) {
            view_.overlapLabelBold = true;
            showOverlapNeeded(layout.pageCount);
            return false;
        }
    }

    // A template the sheet cuts across: the user takes the fitting print
    // position or keeps theirs.
    if (const auto fitting = askFittingPosition(project_, paper, position, texts_, platform_, view_.caption)) {
        view_.fields[kFieldPosition] = fitting->text;
        settings_.printPosition.mm = fitting->mm;
    }

    // Accepted: the texts and the settings file follow the fields. Nothing is
    // written while the values are refused, so a Cancel after a refusal
    // leaves the file as it was.
    settings_.printPosition.text = view_.fields[kFieldPosition];
    settings_.marginTop.text = view_.fields[kFieldTop];
    settings_.marginBottom.text = view_.fields[kFieldBottom];
    settings_.overlap = overlapAside_ ? userOverlap_ : LengthEntry{view_.fields[kFieldOverlap], overlap};
    settings_.paperIndex = view_.paperIndex;
    settings_.marginLabels = view_.marginLabels;
    WriteMargins(settings_);
    // Clearing isOpen_ means a later cancel() restores nothing and only sets cancelled_.
    isOpen_ = false;
    return true;
}

void PageSetupDialog::cancel() {
    cancelled_ = true;
    // Only the values the dialog changes while it is open are restored. The margin labels flag
    // needs no restoring, since only ok() stores it.
    if (isOpen_) {
        settings_.marginTop = opened_.marginTop;
        settings_.marginBottom = opened_.marginBottom;
        settings_.overlap = opened_.overlap;
        settings_.printPosition = opened_.printPosition;
        settings_.paperIndex = opened_.paperIndex;
        state_ = opened_.state;
    }
    isOpen_ = false;
}

void PageSetupDialog::printerSetup() {
    // Without a printer, nothing happens.
    if (!printer_) return;
    printer_->setup();
    // The setup can switch to another device, so the caption is rebuilt with the new device name.
    setCaption();
}

}  // namespace morvaine
