// morvaine-cli wing --pdf: every rib into one PDF file through Qt, built into
// morvaine-cli-qt (see ../cmd_wing.cpp).
#include <filesystem>
#include <iostream>
#include <optional>

#include "OffscreenApplication.h"
#include "QtCommands.h"
#include "QtPrinter.h"
#include "RibOptions.h"
#include "commands.h"
#include "TemplatePrint.h"
#include "tools/WingPrint.h"

namespace morvaine::cli {

int writeWingPdf(std::vector<WingRib>& ribs, const Settings& settings, const Texts& texts, const std::string& file,
                 const WingProgress& progress, AtomicFileSet& stage, int& sheets) {
    const auto app = startOffscreenApplication();
    gui::QtPrinter printer(gui::QtPrinter::Target::Pdf);
    printer.setOutputFile(std::filesystem::absolute(file).string());
    printer.stageInto(&stage);
    StderrPlatform platform("wing");
    const WingPrintResult result = printWingRibs(ribs, settings, texts, platform, printer, progress);
    sheets = result.sheetCount;
    return result.outcome == PrintOutcome::Printed ? kExitOk : kExitFailure;
}

namespace {

std::optional<std::string> queueName(const std::string& queue) {
    return queue.empty() ? std::nullopt : std::optional<std::string>(queue);
}

}  // namespace

std::string wingQueueRefusal(const std::string& queue) {
    const auto app = startOffscreenApplication();
    gui::QtPrinter printer(gui::QtPrinter::Target::DefaultPrinter);
    std::string error;
    return chooseQueue(printer, queueName(queue), error) ? std::string() : error;
}

int printWing(std::vector<WingRib>& ribs, const Settings& settings, const Texts& texts, const std::string& queue,
              const WingProgress& progress, int& sheets) {
    const auto app = startOffscreenApplication();
    gui::QtPrinter printer(gui::QtPrinter::Target::DefaultPrinter);
    std::string error;
    if (!chooseQueue(printer, queueName(queue), error)) {
        std::cerr << "morvaine-cli wing: " << error << "\n";
        return kExitFailure;
    }
    std::cout << "printer: " << printer.deviceName() << "\n";
    StderrPlatform platform("wing");
    const WingPrintResult result = printWingRibs(ribs, settings, texts, platform, printer, progress);
    sheets = result.sheetCount;
    return result.outcome == PrintOutcome::Printed ? kExitOk : kExitFailure;
}

}  // namespace morvaine::cli
