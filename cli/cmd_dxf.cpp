// morvaine-cli dxf RIB -o FILE.dxf
// The rib template as the DXF file the window's export writes, in the unit
// of the rib (millimetres or inches). Plain standard C++: never starts Qt.
#include <iostream>
#include <string>
#include <vector>

#include "RibOptions.h"
#include "commands.h"
#include "text/Texts.h"
#include "text/Errors.h"
#include "commands/DxfExportCommand.h"
#include "formats/DxfWriter.h"

namespace morvaine::cli {
namespace {

constexpr const char* kUsage = "dxf RIB -o FILE.dxf";

int usage(const std::string& message) { return ribCommandUsage("dxf", kUsage, message); }

int runDxf(const std::vector<std::string>& args) {
    if (wantsHelp(args)) return ribCommandHelp(kUsage);
    RibCommandArgs given;
    std::string error;
    if (!takeRibCommandArgs(args, "FILE.dxf", given, error)) return usage(error);
    const std::string& output = given.output;

    LoadedRib rib;
    if (!loadRibCommand(given, rib, error)) return refuse("dxf", error);
    tellDxfLeavesOut(given.rib);
    const RibProject& p = rib.project;
    static const MapTexts kNoTexts;
    const Texts& texts = rib.texts ? *rib.texts : kNoTexts;
    RibGeometry geometry;
    try {
        geometry = exportDrawingPass(p, rib.settings, texts);
    } catch (const std::exception& e) {
        std::cerr << "morvaine-cli dxf: " << output << " not written: " << drawingFailureText(errorInfoOf(e)) << "\n";
        return kExitFailure;
    }
    try {
        writeDxfFile(output, p, geometry);
    } catch (const MorvaineError& e) {
        std::cerr << "morvaine-cli dxf: " << output << " not written: error " << e.number() << ", "
                  << e.description() << "\n";
        return kExitFailure;
    }
    return kExitOk;
}

const CliCommandRegistration registration{
    CliCommand{"dxf", std::string(kUsage) + "   the rib template as a DXF drawing (mm or in)", runDxf}};

}  // namespace
}  // namespace morvaine::cli
