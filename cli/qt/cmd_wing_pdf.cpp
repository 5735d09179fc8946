// morvaine-cli wing --pdf: every rib into one PDF file through Qt, built into
// morvaine-cli-qt (see ../cmd_wing.cpp).
#include <filesystem>

#include "OffscreenApplication.h"
#include "QtCommands.h"
#include "QtPrinter.h"
#include "RibOptions.h"
#include "commands.h"
#include "tools/WingPrint.h"

namespace morvaine::cli {

int writeWingPdf(std::vector<WingRib>& ribs, const Settings& settings, const Texts& texts, const std::string& file,
                 const WingProgress& progress, int& sheets) {
    const auto app = startOffscreenApplication();
    gui::QtPrinter printer(gui::QtPrinter::Target::Pdf);
    printer.setOutputFile(std::filesystem::absolute(file).string());
    StderrPlatform platform("wing");
    const WingPrintResult result = printWingRibs(ribs, settings, texts, platform, printer, progress);
    sheets = result.sheetCount;
    return result.outcome == PrintOutcome::Printed ? kExitOk : kExitFailure;
}

}  // namespace morvaine::cli
