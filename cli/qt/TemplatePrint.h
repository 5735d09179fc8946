// The page sequence a batch command sends to a printer or a PDF file: the
// rib's template tiled over sheets of the page setup in force, through the
// window's own print driver. The commands that print (pdf, print) call it,
// and so will any that prints ribs in one go. morvaine-cli-qt only.
#pragma once

#include "RibOptions.h"

#include <optional>
#include <string>

namespace morvaine {
class Printer;
}
namespace morvaine::gui {
class QtPrinter;
}

namespace morvaine::cli {

// Prints the rib as one document on printer (its output file, if it needs
// one, already set) and tells the sheets on stdout. The page values must have
// passed applyPageOptions. Returns the command's exit status: kExitUsage when
// the page setup leaves nothing to print, kExitFailure when the printer failed
// (told on stderr as "COMMAND: ...").
int printRibTemplate(LoadedRib& rib, Printer& printer, const char* command);

// Points printer at the named CUPS queue, or at the default one when no name
// is given; false with the reason (no queue at all, an unknown name, no
// default) in error. A batch print has no one to ask for a PDF file name.
bool chooseQueue(gui::QtPrinter& printer, const std::optional<std::string>& name, std::string& error);

}  // namespace morvaine::cli
