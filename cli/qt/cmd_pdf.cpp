// The body of morvaine-cli pdf (see ../cmd_pdf.cpp), built into morvaine-cli-qt.
// Each sheet carries the margin labels of the page setup (airfoil, chord,
// sheet i of n, a 50 mm scale bar) unless --no-labels is given.
#include <cmath>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "OffscreenApplication.h"
#include "QtCommands.h"
#include "QtPrinter.h"
#include "RibOptions.h"
#include "commands.h"
#include "commands/PrintCommands.h"
#include "print/PageLayout.h"
#include "print/Paper.h"
#include "rib/DrawRib.h"
#include "text/TextHelpers.h"
#include "text/Texts.h"
#include "units/LengthText.h"

namespace morvaine::cli {
namespace {

// The longest margin, overlap or print position taken, in millimetres.
constexpr double kMaxPageLengthMm = 1e5;

// --paper names, in the order of the paper table.
constexpr const char* kPaperNames[] = {"A4", "Letter", "Fanfold", "Legal", "Executive", "B4", "USB", "A3"};

int usage(const std::string& message) { return ribCommandUsage("pdf", kPdfUsage, message); }

}  // namespace

int runPdf(const std::vector<std::string>& args) {
    if (wantsHelp(args)) return ribCommandHelp(kPdfUsage);
    std::optional<int> paper;
    std::optional<std::string> top, bottom, overlap, position;
    bool noLabels = false;
    auto own = [&](const std::vector<std::string>& a, std::size_t& i, std::string& error) {
        if (a[i] == "--no-labels") {
            noLabels = true;
            return OptionTaken::Taken;
        }
        std::optional<std::string>* length = a[i] == "--top"        ? &top
                                             : a[i] == "--bottom"   ? &bottom
                                             : a[i] == "--overlap"  ? &overlap
                                             : a[i] == "--position" ? &position
                                                                    : nullptr;
        if (length) {
            if (i + 1 >= a.size()) {
                error = a[i] + " needs a length";
                return OptionTaken::Bad;
            }
            *length = a[++i];
            return OptionTaken::Taken;
        }
        if (a[i] != "--paper") return OptionTaken::NotMine;
        if (i + 1 >= a.size()) {
            error = "--paper needs a name";
            return OptionTaken::Bad;
        }
        const std::string& name = a[++i];
        for (int k = 0; k < 8; ++k)
            if (equalIgnoringCase(name, kPaperNames[k])) paper = k;
        if (!paper) {
            error = "--paper: '" + name + "' is not one of A4, Letter, Fanfold, Legal, Executive, B4, USB, A3";
            return OptionTaken::Bad;
        }
        return OptionTaken::Taken;
    };
    RibCommandArgs given;
    std::string error;
    if (!takeRibCommandArgs(args, "FILE.pdf", given, error, own)) return usage(error);
    const std::string& output = given.output;

    LoadedRib rib;
    if (!loadRibCommand(given, rib, error)) return usage(error);
    RibProject& p = rib.project;
    Settings& s = rib.settings;
    const Texts& texts = *rib.texts;
    const Unit unit = p.unit();

    // The page values of the settings, read in the unit of this rib, then
    // the options over them.
    struct PageOption {
        const char* name;
        const std::optional<std::string>& text;
        LengthEntry& entry;
    };
    for (const PageOption& o : {PageOption{"--top", top, s.marginTop}, PageOption{"--bottom", bottom, s.marginBottom},
                                PageOption{"--overlap", overlap, s.overlap},
                                PageOption{"--position", position, s.printPosition}}) {
        const std::string text = o.text ? *o.text : o.entry.text;
        if (!o.text && text.empty()) {
            o.entry.set(text, 0);
            continue;
        }
        if (!readLength(o.name, text, unit, texts, o.entry, error, kMaxPageLengthMm)) return usage(error);
    }
    if (paper) s.paperIndex = *paper;
    if (noLabels) s.marginLabels = false;

    // What the page setup would refuse is refused here, with its reason.
    const PaperTable papers = paperTable(texts);
    const Paper& chosen = paperAt(papers, s.paperIndex);
    if (!isPrinterDefined(chosen)) {
        const double length = templateLength(p);
        if (!fitsOnOneSheet(chosen.lengthMm, s.marginTop.mm, s.marginBottom.mm, length)) {
            const SheetLayout layout =
                acceptedLayout(chosen.lengthMm, s.marginTop.mm, s.marginBottom.mm, s.overlap.mm, length);
            // No page count: either the margins leave nothing, or the
            // template needs more sheets than any print would hold.
            if (layout.pageCount == 0 && layout.printableLength > 0)
                return usage("the template (" + generalText(length) + " mm) would need more than " +
                             std::to_string(kMaxPageCount) + " sheets; choose a smaller chord");
            if (layout.pageCount == 0) return usage(texts.text("FrmPrint", "22"));
            if (s.overlap.mm == 0)
                return usage(texts.text("FrmPrint", "24") + " " + std::to_string(layout.pageCount) +
                             " sheets: give --overlap");
        }
    }

    // A template the sheet cuts across is still printed as asked, but said,
    // with the position that would fit (the page setup's own check).
    const PositionWarning cut = printPositionWarning(p, chosen, s.printPosition.mm, texts);
    if (!cut.text.empty()) {
        std::string text = cut.text;
        for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
            text.replace(at, 2, at > 0 && text[at - 1] == '.' ? " " : "; ");
        std::cerr << "pdf: warning: " << text;
        if (cut.fitting) std::cerr << " (--position " << cut.fitting->text << ")";
        std::cerr << "\n";
    }

    const auto app = startOffscreenApplication();

    gui::QtPrinter printer(gui::QtPrinter::Target::Pdf);
    printer.setOutputFile(std::filesystem::absolute(output).string());
    StderrPlatform platform("pdf");
    PrintState state;
    RibGeometry geometry;
    PrintJob job{p, s, state, texts, platform, printer, ribSheetDrawer(p, s, texts, platform, geometry), nullptr};
    const PrintOutcome outcome = PrintTiled(job);
    switch (outcome) {
    case PrintOutcome::Printed:
        std::cout << "sheets: " << state.pageCount << "\n";
        if (state.pageCount > 1) std::cout << "printable length: " << generalText(state.printableLength) << " mm\n";
        return kExitOk;
    case PrintOutcome::NeedsSetup: return usage("the page setup leaves nothing to print");
    default: return kExitFailure;
    }
}

}  // namespace morvaine::cli
