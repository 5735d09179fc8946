/*
 * Prints the rib template at 1:1 in landscape. PrintTemplate asks whether to print and offers a
 * print position that fits, then hands the job to PrintOnPrinterPaper (one sheet on the printer's
 * own paper) or to PrintTiled, which works out the sheets with ribTiling and may run the job's
 * page-setup callback once. Both end in printSheets, which asks for a PDF file when the printer
 * needs one, begins the document and lets drawTemplateSheets draw each sheet through the job's
 * SheetDrawer, with page marks and margin labels. PrintSheetsOnly and sheetsReady follow the same
 * path without the questions. ribTiling writes the overlap back into the settings and the foam
 * length into the project, and the drivers record the sheet count (and, when tiled, the printable
 * length) in the job's PrintState.
 */
#include "commands/PrintCommands.h"

#include <algorithm>
#include <exception>
#include <string>

#include "text/Texts.h"
#include "text/Errors.h"
#include "platform/PlatformServices.h"
#include "platform/Printer.h"
#include "print/Paper.h"
#include "print/SheetLabels.h"
#include "units/LengthText.h"

namespace morvaine {
namespace {

// A distance across the sheet as the warning shows it.
std::string bandText(double mm, const RibProject& p) {
    // Inches get three decimals and millimetres one. For example, 50.8 mm in an inch project
    // becomes 50.8 / 25.4 = "2.000" followed by the unit suffix.
    if (p.inches()) return formatNumber(mm / 25.4, "0.000") + p.unitSuffix();
    return formatNumber(mm, "0.0") + p.unitSuffix();
}

// The error numbers of a file that could not be written (a PDF target); the
// printer's own failures carry errnum::kPrinterError.
bool isFileError(int number) {
    // Any number not listed here, including the printer's own error, picks the "check the printer"
    // text rather than the file text.
    switch (number) {
    case errnum::kBadFileName:
    case errnum::kFileNotFound:
    case errnum::kDiskFull:
    case errnum::kPermissionDenied:
    case errnum::kPathFileAccess:
    case errnum::kPathNotFound: return true;
    default: return false;
    }
}

// The line above the scale bar: airfoil, chord, sheet i of n.
std::string sheetLabelText(const RibProject& p, const Texts& texts, int sheet, int pageCount,
                           const std::string& prefix) {
    // The pieces are joined with three spaces between them. The texts are looked up on every call,
    // so they follow the language in force.
    return prefix + p.airfoil.name + "   " + texts.text("MainTolbar", "13") + " : " + p.chord.text + p.unitSuffix() + "   " +
           texts.text("FrmPrint", "35") + " " + std::to_string(sheet) + " " + texts.text("FrmPrint", "36") + " " +
           std::to_string(pageCount);
}

// Where the labels start along the sheet: past the overlap that the next
// sheet covers when tiled, at the left margin on a single sheet.
double sheetLabelLeft(const Settings& s, int pageCount) {
    // With an overlap of 20 mm on a tiled print this gives 20 / 2 + 5 = 15 mm. A single sheet
    // starts at the top margin instead, and neither result goes below kSheetLabelEdgeMm.
    const double from = pageCount > 1 ? s.overlap.mm / 2 + 5 : s.marginTop.mm;
    return std::max(kSheetLabelEdgeMm, from);
}

// Draws pageCount sheets; sheet i shows the template from
// i * printableLength - marginTop onwards. The paper's sizes (0: the
// printer's own, not known) place the margin labels.
PrintOutcome printSheets(PrintJob& job, const Paper& paper, int pageCount, double printableLength) {
    // p is a reference, so any change the drawing makes to the project stays after the print.
    RibProject& p = job.project;
    const int paperCode = paper.code;
    bool labelsLeftOut = false;
    // The file is asked for before the busy pointer and before the document begins. Cancelling
    // here leaves the printer untouched and returns Cancelled, not Failed.
    if (job.printer.needsOutputFile()) {
        FileDialogRequest request;
        request.title = job.texts.text("TextButton", "14");
        request.filter = "(*.pdf)|*.pdf|";
        request.initialFolder = p.lastProjectFolder;
        // An airfoil without a name still gets a file name to propose: "rib.pdf".
        request.proposedName = (p.airfoil.name.empty() ? std::string("rib") : p.airfoil.name) + ".pdf";
        request.defaultExtension = "pdf";
        request.overwritePrompt = true;
        const auto file = job.platform.saveFile(request);
        if (!file) return PrintOutcome::Cancelled;
        job.printer.setOutputFile(*file);
    }

    // The busy pointer lives until the function returns, so it covers the message boxes shown
    // below as well.
    BusyPointer busy(job.platform);
    try {
        // Orientation and paper size are set before beginDocument, because the surface it returns
        // is the one the sheets are drawn on.
        job.printer.setOrientation(PageOrientation::Landscape);
        job.printer.setPaperSize(paperCode);
        DrawingSurface& surface = job.printer.beginDocument();
        surface.setFont("Arial", 10);
        surface.setCurrent(0, 0);
        // A false return means the drawer has already reported the error, so the document is
        // dropped without a second message.
        if (!drawTemplateSheets(job, surface, paper, pageCount, printableLength, {}, labelsLeftOut)) {
            job.printer.abortDocument();
            return PrintOutcome::Failed;
        }
        // The note about missing labels comes after endDocument, so the sheets are already out
        // when the user reads it.
        job.printer.endDocument();
        if (labelsLeftOut)
            job.platform.message(job.texts.text("FrmPrint", "38") + "\r\n" + job.texts.text("FrmPrint", "39"),
                                 MessageIcon::Information, MessageButtons::Ok,
                                 std::string(kProgramTitle));
    } catch (const std::exception& e) {
        // The document is aborted before the message box opens, so the printer is not left holding
        // a half-built job while the user reads.
        job.printer.abortDocument();
        const ErrorInfo info = errorInfoOf(e);
        // A file that could not be written is no printer to check: say so and
        // where (the description names the file).
        std::string text = job.texts.text("Erreur", isFileError(info.number) ? "4" : "3");
        // The description is appended only when there is one; the bare text is shown otherwise.
        if (!info.description.empty()) text += "\r\n" + info.description;
        job.platform.message(text, MessageIcon::Information, MessageButtons::Ok, job.texts.text("Erreur", "1"));
        return PrintOutcome::Failed;
    }
    return PrintOutcome::Printed;
}

}  // namespace

// Foam mode first refreshes the foam template length, because templateLength reads it.
RibTiling ribTiling(RibProject& p, Settings& s, const Paper& paper) {
    if (p.baseMode == BaseMode::Foam) p.foam.length = foamTemplateLength(p);
    const double length = templateLength(p);
    const double top = s.marginTop.mm;
    const double bottom = s.marginBottom.mm;
    // A template that fits on one sheet forces the overlap in the settings to 0 and prints one
    // page whose printable length is worked out with no overlap.
    if (fitsOnOneSheet(paper.lengthMm, top, bottom, length)) {
        s.overlap.mm = 0;
        return RibTiling{true, 1, printableLengthOf(paper.lengthMm, top, bottom, 0)};
    }
    const SheetLayout layout = acceptedLayout(paper.lengthMm, top, bottom, s.overlap.mm, length);
    // A layout of 0 pages, or a template that needs several sheets while the overlap is 0, is not
    // usable. The empty RibTiling (ok false) tells the caller to show the page setup.
    if (layout.pageCount == 0 || s.overlap.mm == 0) return RibTiling{};
    return RibTiling{true, layout.pageCount, layout.printableLength};
}

bool drawTemplateSheets(PrintJob& job, DrawingSurface& surface, const Paper& paper, int pageCount,
                        double printableLength, const std::string& labelPrefix, bool& labelsLeftOut) {
    RibProject& p = job.project;
    // The labels describe the rib; a wing tool's view printed instead has none.
    const bool labels = job.settings.marginLabels && !p.compareMode && !p.thicknessCamberMode && !p.simplePlotMode;
    // Everything below is in twips: millimetres times kTwipsPerMm.
    const double k = kTwipsPerMm;
    for (int i = 0; i < pageCount; ++i) {
        // The print's own view at 1:1: the screen's stays as it is.
        ViewState view;
        view.zoom = 1;
        view.chordTwips = static_cast<float>(p.chord.mm * k);
        // The sheet is moved left by i printable lengths. With a top margin of 10 mm and a
        // printable length of 250 mm, sheet i = 1 gets an origin of 10 - 250 = -240 mm, so
        // template position 240 mm falls on the sheet's edge and 250 mm falls on the margin.
        view.originX = static_cast<float>((job.settings.marginTop.mm - i * printableLength) * k);
        view.originY = static_cast<float>(job.settings.printPosition.mm * k);
        // When labels are wanted, the drawing goes through this SheetExtent wrapper around the
        // surface so that sheetLabelTop can place the labels from it. Otherwise it goes straight
        // to the surface.
        SheetExtent extent(surface, paper.lengthMm * k);
        DrawingSurface& sheet = labels ? static_cast<DrawingSurface&>(extent) : surface;
        // A missing drawer counts as a failure, like a drawer that returns false. Either way the
        // function stops at this sheet and the caller abandons the document.
        if (!job.drawSheet || !job.drawSheet(sheet, view)) return false;
        drawPageMarks(p, view, job.settings, sheet, pageCount, job.settings.overlap.mm, printableLength);
        if (labels) {
            // Beside the drawing or not at all: a label over the rib would be cut into balsa.
            if (const auto top = sheetLabelTop(extent, paper.heightMm))
                drawSheetLabels(surface, sheetLabelLeft(job.settings, pageCount), *top,
                                sheetLabelText(p, job.texts, i + 1, pageCount, labelPrefix), 0);
            else
                labelsLeftOut = true;
        }
        // A new page goes only between sheets. The last one is closed by the caller's endDocument.
        if (i + 1 < pageCount) job.printer.newPage();
    }
    return true;
}

PositionWarning printPositionWarning(const RibProject& p, const Paper& paper, double positionMm,
                                     const Texts& texts) {
    PositionWarning warning;
    // A template that fits leaves the text empty, and the empty text is what callers test for.
    const PositionFit fit = printPositionFit(p, paper, positionMm);
    if (fit.fits) return warning;
    // The band gives how far the template reaches above and below the print position, and both go
    // into the text.
    const TemplateBand band = templateBand(p);
    warning.text = texts.text("FrmPrint", fit.possible ? "28" : "33") + "\r\n" + texts.text("FrmPrint", "29") +
                   " : " + bandText(band.above, p) + ", " + texts.text("FrmPrint", "30") + " : " +
                   bandText(band.below, p);
    if (fit.possible) {
        LengthEntry fitting;
        // The entry holds both the formatted text in the project's unit and the millimetre value,
        // so the caller can store it as the print position as it is.
        fitting.set(formatLength(fit.fittingMm, p.unit()), static_cast<float>(fit.fittingMm));
        warning.text += "\r\n" + texts.text("FrmPrint", "31") + " : " + fitting.text + p.unitSuffix();
        warning.fitting = fitting;
    }
    return warning;
}

std::optional<LengthEntry> askFittingPosition(const RibProject& p, const Paper& paper, double positionMm,
                                              const Texts& texts, PlatformServices& platform,
                                              const std::string& title) {
    const PositionWarning warning = printPositionWarning(p, paper, positionMm, texts);
    if (warning.text.empty()) return std::nullopt;
    // When no position fits, the warning is only informative: OK, and the position stays
    // unchanged.
    if (!warning.fitting) {
        platform.message(warning.text, MessageIcon::Warning, MessageButtons::Ok, title);
        return std::nullopt;
    }
    const MessageAnswer answer = platform.message(warning.text + "\r\n" + texts.text("FrmPrint", "32"),
                                                  MessageIcon::Question, MessageButtons::YesNo, title);
    // Any answer but Yes keeps the user's own position.
    if (answer != MessageAnswer::Yes) return std::nullopt;
    return warning.fitting;
}

SheetDrawer ribSheetDrawer(RibProject& project, const Settings& settings, const Texts& texts,
                           PlatformServices& platform, RibGeometry& geometry, const DrawOptions& options) {
    // Project, settings, texts, platform and geometry are captured by reference, so they must
    // outlive the drawer; options is copied into it.
    return [&project, &settings, &texts, &platform, &geometry, options](DrawingSurface& surface, ViewState& view) {
        return drawRibReported(project, view, settings, texts, platform, surface, geometry, options);
    };
}

PrintOutcome PrintTemplate(PrintJob& job) {
    // Yes is the default: the user asked to print, Return goes on with it.
    const MessageAnswer answer =
        job.platform.message(job.texts.text("TextButton", "14") + " " + job.project.airfoil.name,
                             MessageIcon::Question, MessageButtons::YesNo, std::string(kProgramTitle), 0);
    // No opens nothing: no paper table, no dialog, no printer call.
    if (answer != MessageAnswer::Yes) return PrintOutcome::Declined;
    const PaperTable papers = paperTable(job.texts);
    // Said before the sheets come out: a cut template is a wasted sheet. The
    // fitting position is kept for the run; the page setup stores positions.
    if (const auto fitting = askFittingPosition(job.project, paperAt(papers, job.settings.paperIndex),
                                                job.settings.printPosition.mm, job.texts, job.platform,
                                                std::string(kProgramTitle)))
        job.settings.printPosition = *fitting;
    // The paper is looked up again after the question, from the same index.
    if (isPrinterDefined(paperAt(papers, job.settings.paperIndex))) return PrintOnPrinterPaper(job);
    return PrintTiled(job);
}

PrintOutcome PrintSheetsOnly(PrintJob& job) {
    const PaperTable papers = paperTable(job.texts);
    if (isPrinterDefined(paperAt(papers, job.settings.paperIndex))) return PrintOnPrinterPaper(job);
    // The copy has no page-setup runner, so a layout that needs the dialog ends in NeedsSetup
    // instead of opening it.
    PrintJob noSetup = job;
    noSetup.pageSetup = nullptr;
    return PrintTiled(noSetup);
}

bool sheetsReady(PrintJob& job) {
    const PaperTable papers = paperTable(job.texts);
    // The paper is looked up on each call, so a paper changed in the page setup is the one tested
    // the second time. ribTiling may also write the overlap and foam length as it tests.
    auto ready = [&] {
        const Paper& paper = paperAt(papers, job.settings.paperIndex);
        return isPrinterDefined(paper) || ribTiling(job.project, job.settings, paper).ok;
    };
    if (ready()) return true;
    // A missing runner, a cancelled setup, or a setup that still leaves no layout all return
    // false.
    return job.pageSetup && job.pageSetup() && ready();
}

PrintOutcome PrintOnPrinterPaper(PrintJob& job) {
    job.state.pageCount = 1;
    const PaperTable papers = paperTable(job.texts);
    // Printable length 0 is harmless here: with a single sheet, i * printableLength is always 0.
    return printSheets(job, papers[kPrinterDefinedPaperIndex], 1, 0);
}

PrintOutcome PrintTiled(PrintJob& job) {
    const PaperTable papers = paperTable(job.texts);
    // A pointer, not a reference, so it can be pointed again at the paper chosen in the page
    // setup. It points into papers, which lives for the whole call.
    const Paper* paper = &paperAt(papers, job.settings.paperIndex);
    if (isPrinterDefined(*paper)) return PrintOnPrinterPaper(job);

    RibTiling tiling = ribTiling(job.project, job.settings, *paper);
    if (!tiling.ok) {
        if (!job.pageSetup) return PrintOutcome::NeedsSetup;
        if (!job.pageSetup()) return PrintOutcome::Cancelled;
        // The page setup may have changed the paper index and the margins, so the paper and the
        // tiling are both worked out again. There is no second chance after that.
        paper = &paperAt(papers, job.settings.paperIndex);
        if (isPrinterDefined(*paper)) return PrintOnPrinterPaper(job);
        tiling = ribTiling(job.project, job.settings, *paper);
        if (!tiling.ok) return PrintOutcome::NeedsSetup;
    }
    // The state is written only once a usable layout is known; the outcomes that end earlier leave
    // the previous values in it.
    job.state.pageCount = tiling.pageCount;
    job.state.printableLength = tiling.printableLength;
    return printSheets(job, *paper, tiling.pageCount, tiling.printableLength);
}

// This builds the same text as the failure message in printSheets: the file or printer text, then
// the description when there is one.
std::string printFailureText(const Texts& texts, const ErrorInfo& error) {
    std::string text = texts.text("Erreur", isFileError(error.number) ? "4" : "3");
    if (!error.description.empty()) text += "\r\n" + error.description;
    return text;
}

}  // namespace morvaine
