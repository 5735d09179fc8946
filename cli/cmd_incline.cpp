// morvaine-cli incline FILE --angle DEG -o OUT.dat
// The airfoil of a rib tilted by the dihedral, through the inclined rib
// dialog's own checks and file.
#include <iostream>

#include "CommandOptions.h"
#include "RibAngleCommand.h"
#include "commands.h"

namespace morvaine::cli {
namespace {

// Printed after every usage error and before the help text.
constexpr const char* kUsage = "incline FILE --angle DEG [--home DIR] -o OUT.dat";

constexpr const char* kHelp =
    "Writes the airfoil of a rib tilted sideways by the dihedral angle DEG (below 90):\n"
    "cut along the slanted plane, every ordinate grows by 1/cos(DEG). The X values and\n"
    "the points stay those of FILE. Exit status: 0 written, 1 the file could not be\n"
    "written, 2 refused (nothing written).\n";

int usage(const std::string& message) {
    std::cerr << "morvaine-cli incline: " << message << "\nUsage: morvaine-cli " << kUsage << "\n";
    return kExitUsage;
}

int runIncline(const std::vector<std::string>& args) {
    std::optional<std::string> angle, home, output, file;
    std::vector<std::string> rest;
    std::string error;
    switch (OptionReader()
                .value("--angle", angle)
                .value("--home", home, "a folder")
                .value("-o", output, "a file name")
                .value("--output", output, "a file name")
                .read(args, rest, error)) {
    case OptionReader::Outcome::Help: std::cout << "Usage: morvaine-cli " << kUsage << "\n\n" << kHelp; return kExitOk;
    case OptionReader::Outcome::Bad: return usage(error);
    case OptionReader::Outcome::Read: break;
    }
    // More than one positional argument is refused by oneArgument; none leaves file empty, which
    // is reported just below.
    if (!oneArgument(rest, file, error)) return usage(error);
    if (!file) return usage("missing FILE");
    if (!angle) return usage("missing --angle DEG");
    // An empty -o counts as missing.
    if (!output || output->empty()) return usage("missing -o OUT.dat");
    // Refuses an output path that clashes with the input airfoil file.
    if (!outputAcceptable(*output, {*file}, error)) return usage(error);

    ToolSettings s;
    // With no --unit option the unit comes from the settings; it is used only for the angle box
    // check below.
    if (!loadToolSettings(home, std::nullopt, s, error)) return usage(error);
    // The angle box takes digits and the point only.
    if (!boxAccepts("--angle", *angle, EntryKind::Number, s.project.unit(), error)) return usage(error);

    RecordingPlatform platform;
    // Answers the tool's save request in advance with the output path, so no dialog is needed.
    platform.saveAnswer = *output;
    InclinedRibTool tool(s.project, *s.texts, platform);
    // The airfoil is loaded into the tool before the angle is set and the result computed.
    if (!chooseToolAirfoil(*file, *s.texts, tool, error)) return usage(error);
    tool.angleField = *angle;
    const RibAngleOutcome outcome = tool.compute();
    // The title line and the written path are printed only when the file was written.
    if (outcome == RibAngleOutcome::Written) std::cout << tool.titleLine() << "\n" << tool.writtenPath() << "\n";
    // The exit status comes from the outcome and the messages the platform recorded.
    return toldOutcome("incline", platform, outcome);
}

const CliCommandRegistration registration{
    CliCommand{"incline", "incline FILE --angle DEG -o OUT.dat   the airfoil of a rib tilted by the dihedral (--help)",
               runIncline}};

}  // namespace
}  // namespace morvaine::cli
