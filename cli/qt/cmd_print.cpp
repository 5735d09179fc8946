// The body of morvaine-cli print (see ../cmd_print.cpp), built into
// morvaine-cli-qt: the page sequence of pdf, sent to a CUPS queue.
#include <iostream>
#include <optional>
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

int usage(const std::string& message) { return ribCommandUsage("print", kPrintUsage, message); }

}  // namespace

int runPrint(const std::vector<std::string>& args) {
    if (wantsHelp(args)) return ribCommandHelp(kPrintUsage);
    PageOptions page;
    std::optional<std::string> printerName;
    auto own = [&](const std::vector<std::string>& a, std::size_t& i, std::string& error) {
        if (a[i] != "--printer") return takePageOption(a, i, error, page);
        if (i + 1 >= a.size() || a[i + 1].empty()) {
            error = "--printer needs a printer name";
            return OptionTaken::Bad;
        }
        printerName = a[++i];
        return OptionTaken::Taken;
    };
    RibCommandArgs given;
    std::string error;
    if (!takeRibCommandArgs(args, nullptr, given, error, own)) return usage(error);

    LoadedRib rib;
    if (!loadRibCommand(given, rib, error)) return refuse("print", error);
    if (!applyPageOptions(page, rib, "print", error)) return refuse("print", error);

    const auto app = startOffscreenApplication();
    gui::QtPrinter printer(gui::QtPrinter::Target::DefaultPrinter);
    // The window falls back to a PDF file without a printer; a batch print
    // has no one to ask for the file, and a PDF is what pdf is for.
    if (!chooseQueue(printer, printerName, error)) return refuse("print", error);
    std::cout << "printer: " << printer.deviceName() << "\n";
    return printRibTemplate(rib, printer, "print");
}

}  // namespace morvaine::cli
