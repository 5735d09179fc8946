// morvaine-cli pdf RIB -o FILE.pdf [--paper NAME] [--top L] [--bottom L] [--overlap L] [--position L]
//                   [--no-labels]
// The rib template printed 1:1 into a PDF file through the program's own
// print drivers: landscape sheets of the chosen paper, tiled with overlap and
// registration crosses when the template is longer than one sheet. Margins,
// overlap, print position and paper default to the settings' page setup;
// each sheet has its margin labels and scale bar unless --no-labels.
#include <string>

#include "QtCommands.h"
#include "commands.h"

namespace morvaine::cli {
namespace {

const CliCommandRegistration registration{
    CliCommand{"pdf", std::string(kPdfUsage) + "   the rib template printed 1:1 into a PDF file", runPdf}};

}  // namespace
}  // namespace morvaine::cli
