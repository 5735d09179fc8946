/*
 * Chooses a CUPS queue for a batch print and prints a rib's template through the shared tiled
 * print path. chooseQueue, when used, comes before printRibTemplate: it checks that any queue
 * exists, selects the named one, and refuses when the printer is still set to PDF output.
 * printRibTemplate wires the rib drawer into a PrintJob, lets PrintTiled lay out and send the
 * sheets, then turns the outcome into an exit status, a drawing failure taking precedence over the
 * outcome.
 */
#include "TemplatePrint.h"

#include <cstdlib>
#include <iostream>
#include <vector>

#include "QtPrinter.h"

#include "commands.h"
#include "commands/PrintCommands.h"
#include "print/PageLayout.h"
#include "rib/RibLayout.h"
#include "units/LengthText.h"

namespace morvaine::cli {

namespace {

// Joins the names with ", ": {"a", "b"} gives "a, b", and an empty list gives an empty string.
std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& n : names) text += (text.empty() ? "" : ", ") + n;
    return text;
}

}  // namespace

bool chooseQueue(gui::QtPrinter& printer, const std::optional<std::string>& name, std::string& error) {
    const std::vector<std::string> names = gui::QtPrinter::printerNames();
    if (names.empty()) {
        const char* server = std::getenv("CUPS_SERVER");
        error = "no printer is installed (CUPS" + (server ? " at " + std::string(server) : std::string()) +
                " offers no queue); use pdf -o FILE.pdf to print into a file";
        return false;
    }
    if (name && !printer.choosePrinter(*name)) {
        error = "no printer named '" + *name + "'; the printers are: " + joined(names);
        return false;
    }
    // A printer still aimed at PDF after the steps above has no queue to send to, and a batch run
    // has no one to ask for a file name.
    if (printer.toPdf()) {
        error = "no printer to send to; give a printer name (" + joined(names) + ")";
        return false;
    }
    return true;
}

int printRibTemplate(LoadedRib& rib, Printer& printer, const char* command) {
    RibProject& p = rib.project;
    Settings& s = rib.settings;
    const Texts& texts = *rib.texts;
    StderrPlatform platform(command);
    PrintState state;
    RibGeometry geometry;
    std::string drawingFailure;
    // Once a sheet fails, drawingFailure holds its reason and every later sheet returns false at
    // once, so only the first reason is reported.
    const SheetDrawer drawSheet = [&](DrawingSurface& surface, ViewState& view) {
        return drawingFailure.empty() && drawRibOrSayWhy(p, view, s, texts, surface, geometry, drawingFailure);
    };
    PrintJob job{p, s, state, texts, platform, printer, drawSheet, nullptr};
    const PrintOutcome outcome = PrintTiled(job);
    if (!drawingFailure.empty()) {
        std::cerr << "morvaine-cli " << command << ": nothing printed: " << drawingFailure << "\n";
        return kExitFailure;
    }
    switch (outcome) {
    case PrintOutcome::Printed:
        std::cout << "sheets: " << state.pageCount << "\n";
        // The printable length is told only when the template spans more than one sheet.
        if (state.pageCount > 1) std::cout << "printable length: " << generalText(state.printableLength) << " mm\n";
        return kExitOk;
    case PrintOutcome::NeedsSetup:
        std::cerr << "morvaine-cli " << command << ": the page setup leaves nothing to print\n";
        return kExitUsage;
    default: return kExitFailure;
    }
}

}  // namespace morvaine::cli
