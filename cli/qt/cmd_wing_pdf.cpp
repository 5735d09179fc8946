// morvaine-cli wing --pdf and --print: the PDF printer of the job's files and
// the CUPS queue, through Qt, built into morvaine-cli-qt (see ../cmd_wing.cpp).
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

namespace {

// A JobPdfPrinter that owns an offscreen application and a PDF QtPrinter; members are built in
// declaration order, so app_ exists before printer_ and is destroyed after it.
class QtJobPdfPrinter final : public JobPdfPrinter {
public:
    QtJobPdfPrinter() : app_(startOffscreenApplication()), printer_(gui::QtPrinter::Target::Pdf) {}
    Printer& printer() override { return printer_; }

private:
    std::unique_ptr<QGuiApplication> app_;
    gui::QtPrinter printer_;
};

}  // namespace

// Callers see only JobPdfPrinter, and the Qt objects stay inside this file.
std::unique_ptr<JobPdfPrinter> makeJobPdfPrinter() { return std::make_unique<QtJobPdfPrinter>(); }

namespace {

// An empty queue name becomes no name at all, so chooseQueue gets nullopt.
std::optional<std::string> queueName(const std::string& queue) {
    return queue.empty() ? std::nullopt : std::optional<std::string>(queue);
}

}  // namespace

// Checks the queue without printing: it returns an empty string when chooseQueue accepts the
// queue, and its error text otherwise.
std::string wingQueueRefusal(const std::string& queue) {
    const auto app = startOffscreenApplication();
    gui::QtPrinter printer(gui::QtPrinter::Target::DefaultPrinter);
    std::string error;
    return chooseQueue(printer, queueName(queue), error) ? std::string() : error;
}

// Prints the ribs to the chosen queue; sheets is left untouched when the queue is refused, and
// otherwise gets printWingRibs' sheet count even when printing fails.
int printWing(std::vector<WingRib>& ribs, const Settings& settings, const Texts& texts, const std::string& queue,
              const WingProgress& progress, int& sheets) {
    const auto app = startOffscreenApplication();
    gui::QtPrinter printer(gui::QtPrinter::Target::DefaultPrinter);
    std::string error;
    if (!chooseQueue(printer, queueName(queue), error)) {
        std::cerr << "morvaine-cli wing: " << error << "\n";
        return kExitFailure;
    }
    // The chosen queue's name is echoed to stdout before printing starts.
    std::cout << "printer: " << printer.deviceName() << "\n";
    StderrPlatform platform("wing");
    const WingPrintResult result = printWingRibs(ribs, settings, texts, platform, printer, progress);
    sheets = result.sheetCount;
    return result.outcome == PrintOutcome::Printed ? kExitOk : kExitFailure;
}

}  // namespace morvaine::cli
