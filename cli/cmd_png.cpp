// morvaine-cli png RIB -o FILE.png [--zoom Z] [--invert]
// The rib template as the screen shows it, drawn by the same routine on a
// picture of the screen's background, for looking at it without the window.
#include <string>

#include "QtCommands.h"
#include "commands.h"

namespace morvaine::cli {
namespace {

const CliCommandRegistration registration{
    CliCommand{"png", std::string(kPngUsage) + "   the rib template as a picture, as the screen shows it", runPng}};

}  // namespace
}  // namespace morvaine::cli
