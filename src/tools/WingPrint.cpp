/*
 * Plans and prints a wing's ribs as one landscape document. planWingPrint goes through the ribs
 * first and adds up the sheets each one needs. The first rib the page values cannot tile is
 * refused, and then nothing is printed. printWingRibs runs that plan before it opens the document.
 * It then draws each rib's tiled sheets in turn with a margin-label prefix, counting sheets again
 * as they are printed. A drawing failure, a cancel from progress or an exception abandons the
 * whole document.
 */
#include "tools/WingPrint.h"

#include <exception>

#include "platform/PlatformServices.h"
#include "platform/Printer.h"
#include "print/Paper.h"
#include "text/Errors.h"
#include "text/Texts.h"

namespace morvaine {
namespace {

// The rib's own page values: a rib that fits one sheet sets the overlap to 0
// for itself only.
Settings ribSettings(const Settings& settings) {
    Settings s = settings;
    s.marginLabels = true;  // the rib's number is on every sheet
    return s;
}

// The margin label's prefix is the rib word, the rib's number and three spaces. With ribWord
// "Rib", half rib 3 gives "Rib H3   ".
std::string labelPrefix(const WingRib& rib) {
    return rib.ribWord + " " + wingRibNumber(rib) + "   ";
}

}  // namespace

WingPrintResult planWingPrint(std::vector<WingRib>& ribs, const Settings& settings, const Texts& texts) {
    WingPrintResult result;
    const PaperTable papers = paperTable(texts);
    const Paper& paper = paperAt(papers, settings.paperIndex);
    for (WingRib& rib : ribs) {
        // Paper the printer defines is not tiled, so each rib counts as one sheet there.
        // printWingRibs matches this with its default tiling of one page.
        if (isPrinterDefined(paper)) {
            ++result.sheetCount;
            continue;
        }
        Settings s = ribSettings(settings);
        const RibTiling tiling = ribTiling(rib.project, s, paper);
        if (!tiling.ok) {
            result.outcome = PrintOutcome::NeedsSetup;
            result.refusal = rib.ribWord + " " + wingRibNumber(rib) + ": " + texts.text("WingOutputs", "6") + " " +
                             paper.name;
            // A refusal reports no sheets, even when earlier ribs were already counted.
            result.sheetCount = 0;
            return result;
        }
        result.sheetCount += tiling.pageCount;
    }
    result.outcome = PrintOutcome::Printed;
    return result;
}

WingPrintResult printWingRibs(std::vector<WingRib>& ribs, const Settings& settings, const Texts& texts,
                              PlatformServices& platform, Printer& printer, const WingProgress& progress) {
    WingPrintResult result = planWingPrint(ribs, settings, texts);
    if (result.outcome != PrintOutcome::Printed) return result;
    // The planned count is dropped and the sheets are counted again as they are drawn. A later
    // failure or cancel therefore reports only the sheets drawn before it.
    result.sheetCount = 0;
    const PaperTable papers = paperTable(texts);
    const Paper& paper = paperAt(papers, settings.paperIndex);
    BusyPointer busy(platform);
    // drawTemplateSheets sets this flag. It is reported only after the document has ended
    // normally.
    bool labelsLeftOut = false;
    try {
        printer.setOrientation(PageOrientation::Landscape);
        printer.setPaperSize(paper.code);
        DrawingSurface& surface = printer.beginDocument();
        surface.setFont("Arial", 10);
        surface.setCurrent(0, 0);
        const int total = static_cast<int>(ribs.size());
        for (int i = 0; i < total; ++i) {
            WingRib& rib = ribs[static_cast<std::size_t>(i)];
            Settings s = ribSettings(settings);
            // This tiling is one page with printable length 0, and it is kept only when the
            // printer defines the paper.
            RibTiling tiling{true, 1, 0};
            if (!isPrinterDefined(paper)) tiling = ribTiling(rib.project, s, paper);
            PrintState state;
            RibGeometry geometry;
            PrintJob job{rib.project, s,       state,
                         texts,       platform, printer,
                         ribSheetDrawer(rib.project, s, texts, platform, geometry), nullptr};
            // Only ribs after the first start a new page, because the first rib draws on the page
            // that beginDocument opened.
            if (i > 0) printer.newPage();
            if (!drawTemplateSheets(job, surface, paper, tiling.pageCount, tiling.printableLength, labelPrefix(rib),
                                    labelsLeftOut)) {
                printer.abortDocument();
                result.outcome = PrintOutcome::Failed;
                return result;
            }
            result.sheetCount += tiling.pageCount;
            // progress is told (ribs done, total) after each rib. A false return abandons the
            // document, so no partial document is left.
            if (progress && !progress(i + 1, total)) {
                printer.abortDocument();
                result.outcome = PrintOutcome::Cancelled;
                return result;
            }
        }
        printer.endDocument();
    } catch (const std::exception& e) {
        printer.abortDocument();
        platform.message(printFailureText(texts, errorInfoOf(e)), MessageIcon::Information, MessageButtons::Ok,
                         texts.text("Erreur", "1"));
        result.outcome = PrintOutcome::Failed;
        return result;
    }
    if (labelsLeftOut)
        platform.message(texts.text("FrmPrint", "38") + "\r\n" + texts.text("FrmPrint", "39"),
                         MessageIcon::Information, MessageButtons::Ok, std::string(kProgramTitle));
    return result;
}

}  // namespace morvaine
