// The body of morvaine-cli pdf (see ../cmd_pdf.cpp), built into morvaine-cli-qt.
// Each sheet carries the margin labels of the page setup (airfoil, chord,
// sheet i of n, a 50 mm scale bar) unless --no-labels is given.
#include <filesystem>
#include <string>
#include <vector>

#include "OffscreenApplication.h"
#include "PageOptions.h"
#include "QtCommands.h"
#include "QtPrinter.h"
#include "RibOptions.h"
#include "TemplatePrint.h"
#include "commands.h"

namespace morvaine::cli {
namespace {

int usage(const std::string& message) { return ribCommandUsage("pdf", kPdfUsage, message); }

}  // namespace

int runPdf(const std::vector<std::string>& args) {
    if (wantsHelp(args)) return ribCommandHelp(kPdfUsage);
    PageOptions page;
    auto own = [&](const std::vector<std::string>& a, std::size_t& i, std::string& error) {
        return takePageOption(a, i, error, page);
    };
    RibCommandArgs given;
    std::string error;
    if (!takeRibCommandArgs(args, "FILE.pdf", given, error, own)) return usage(error);

    LoadedRib rib;
    if (!loadRibCommand(given, rib, error)) return refuse("pdf", error);
    if (!applyPageOptions(page, rib, "pdf", error)) return refuse("pdf", error);

    const auto app = startOffscreenApplication();
    gui::QtPrinter printer(gui::QtPrinter::Target::Pdf);
    printer.setOutputFile(std::filesystem::absolute(given.output).string());
    return printRibTemplate(rib, printer, "pdf");
}

}  // namespace morvaine::cli
