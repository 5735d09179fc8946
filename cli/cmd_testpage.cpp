// morvaine-cli testpage -o FILE.pdf [--paper NAME] [--home DIR]
// The print colours dialog's test page written into a PDF file through the
// same printing as the window's Test page button: a builder prints it and
// measures the 75 mm lines to check the printer's scale.
#include <string>

#include "QtCommands.h"
#include "commands.h"

namespace morvaine::cli {
namespace {

const CliCommandRegistration registration{CliCommand{
    "testpage", std::string(kTestPageUsage) + "   the printer test page (colours, widths, styles) into a PDF file",
    runTestPage}};

}  // namespace
}  // namespace morvaine::cli
