// morvaine-cli print RIB [--printer NAME] [--paper NAME] [--top L] [--bottom L] [--overlap L]
//                     [--position L] [--no-labels]
// The rib template sent to a printer (a CUPS queue) 1:1, through the same
// print path as the window's Print and as pdf: landscape sheets of the chosen
// paper, tiled with overlap and registration crosses when the template is
// longer than one sheet. The system's default printer unless --printer names
// one; refused when the system has no printer or none of that name.
#include <string>

#include "QtCommands.h"
#include "commands.h"

namespace morvaine::cli {
namespace {

const CliCommandRegistration registration{
    CliCommand{"print", std::string(kPrintUsage) + "   the rib template sent 1:1 to a printer", runPrint}};

}  // namespace
}  // namespace morvaine::cli
