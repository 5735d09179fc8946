#include "TemplatePrint.h"

#include <iostream>

#include "commands.h"
#include "commands/PrintCommands.h"
#include "print/PageLayout.h"
#include "rib/RibLayout.h"
#include "units/LengthText.h"

namespace morvaine::cli {

int printRibTemplate(LoadedRib& rib, Printer& printer, const char* command) {
    RibProject& p = rib.project;
    Settings& s = rib.settings;
    const Texts& texts = *rib.texts;
    StderrPlatform platform(command);
    PrintState state;
    RibGeometry geometry;
    PrintJob job{p, s, state, texts, platform, printer, ribSheetDrawer(p, s, texts, platform, geometry), nullptr};
    switch (PrintTiled(job)) {
    case PrintOutcome::Printed:
        std::cout << "sheets: " << state.pageCount << "\n";
        if (state.pageCount > 1) std::cout << "printable length: " << generalText(state.printableLength) << " mm\n";
        return kExitOk;
    case PrintOutcome::NeedsSetup:
        std::cerr << "morvaine-cli " << command << ": the page setup leaves nothing to print\n";
        return kExitUsage;
    default: return kExitFailure;
    }
}

}  // namespace morvaine::cli
