// morvaine-cli dxf RIB -o FILE.dxf
// The rib template as the DXF file the window's export writes, in the unit
// of the rib (millimetres or inches). Plain standard C++: never starts Qt.
#include <iostream>
#include <string>
#include <vector>

#include "RibOptions.h"
#include "commands.h"
#include "core/Texts.h"
#include "core/errors.h"
#include "rib/DxfExport.h"
#include "rib/dxf.h"

namespace morvaine::cli {
namespace {

constexpr const char* kUsage = "dxf RIB -o FILE.dxf";

int usage(const std::string& message) {
    std::cerr << "morvaine-cli dxf: " << message << "\nUsage: morvaine-cli " << kUsage << "\n  RIB: "
              << ribOptionsUsage() << "\n";
    return kExitUsage;
}

int runDxf(const std::vector<std::string>& argsIn) {
    std::vector<std::string> args = argsIn;
    RibOptions ribOptions;
    std::string error;
    if (!takeRibOptions(args, ribOptions, error)) return usage(error);

    std::string output;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "-o" || a == "--output") {
            if (i + 1 >= args.size()) return usage(a + " needs a file name");
            output = args[++i];
            if (output.empty()) return usage(a + " needs a file name");
        } else if (a.rfind("--output=", 0) == 0 && a.size() > 9) {
            output = a.substr(9);
        } else if (a.size() > 1 && a[0] == '-') {
            return usage("unknown option '" + a + "'");
        } else {
            return usage("unexpected argument '" + a + "'");
        }
    }
    if (output.empty()) return usage("no output file: give -o FILE.dxf");

    LoadedRib rib;
    if (!loadRib(ribOptions, rib, error)) return usage(error);
    const RibProject& p = rib.project;
    static const MapTexts kNoTexts;
    const Texts& texts = rib.texts ? *rib.texts : kNoTexts;
    try {
        writeDxfFile(output, p, exportDrawingPass(p, rib.settings, texts));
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
