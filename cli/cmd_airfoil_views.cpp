// morvaine-cli compare A B --chord L -o OUT.png|OUT.pdf
// morvaine-cli plot FILE [--chord L] [--invert] -o OUT.png|OUT.pdf|OUT.dxf
// The comparison of two airfoils and the simple plot of an airfoil file, as
// the window shows and prints them; their bodies are in qt/.
#include <string>

#include "QtCommands.h"
#include "commands.h"

namespace morvaine::cli {
namespace {

const CliCommandRegistration compareRegistration{
    CliCommand{"compare", std::string(kCompareUsage) + "   two airfoils drawn one over the other at one chord", runCompare}};
const CliCommandRegistration plotRegistration{
    CliCommand{"plot", std::string(kPlotUsage) + "   the plain outline of an airfoil file at the chord of its title",
               runPlot}};

}  // namespace
}  // namespace morvaine::cli
