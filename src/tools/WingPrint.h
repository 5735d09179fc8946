// Every rib of a wing at 1:1 in one printed document: each rib tiled as the
// page setup says, rib after rib, each sheet's margin label starting with
// the rib's number. The wing job's PDF file and a printer both go through
// printWingRibs; the Printer says which.
#pragma once

#include <string>
#include <vector>

#include "commands/PrintCommands.h"
#include "tools/WingSet.h"

namespace morvaine {

struct WingPrintResult {
    PrintOutcome outcome = PrintOutcome::Failed;
    int sheetCount = 0;
    std::string refusal;  // NeedsSetup: which rib the page setup cannot tile
};

// The sheets every rib needs on the settings' paper, or the refusal of the
// first rib the page values cannot tile (nothing is printed then).
WingPrintResult planWingPrint(std::vector<WingRib>& ribs, const Settings& settings, const Texts& texts);

// Prints the ribs (their view values are changed on the way). progress is
// told after each rib; false abandons the document (Cancelled, nothing left).
// A failure is reported through platform, as the Print command reports it.
WingPrintResult printWingRibs(std::vector<WingRib>& ribs, const Settings& settings, const Texts& texts,
                              PlatformServices& platform, Printer& printer, const WingProgress& progress = {});

}  // namespace morvaine
