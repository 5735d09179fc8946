// morvaine-cli ribset --root FILE --tip FILE --root-chord L --tip-chord L --ribs N -o DIR
// One airfoil file per rib between a root and a tip airfoil and the summary,
// as the full set of ribs writes them; with --thicknesses and --gaps the set
// with variable spacing. The checks, files and messages are the tools'.
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "RibOptions.h"
#include "RibSetInput.h"
#include "ToolSettings.h"
#include "commands.h"
#include "airfoil/AirfoilLoading.h"
#include "tools/FullRibSetTool.h"
#include "tools/VariableRibSetTool.h"

namespace morvaine::cli {
namespace {

// Parses the rib-set options shared with the wing command, plus the unit, home and output options.
// It then hands them to setUpRibSet, which prepares a RibSetTool from them and the project. The
// output folder becomes the project's generatedAirfoilFolder before setup, so the tool's files go
// into DIR. compute runs the tool, and toldRibSet prints the recorded messages and turns the
// outcome into the exit status.
constexpr const char* kUsage =
    "ribset --root FILE --tip FILE --root-chord L --tip-chord L --ribs N [--repair] [--unit mm|in] [--home DIR] -o DIR\n"
    "       [--thicknesses T0,T1,...,TN+1 --gaps G1,...,GN+1]   (variable spacing, N <= 12)";

constexpr const char* kHelp =
    "Writes into DIR one airfoil file per rib, from the root airfoil (rib 1) to the tip\n"
    "airfoil (rib N+2), the N intermediate ribs blended between them, and the summary\n"
    "file ROOT&TIP.txt; prints the summary. Chords are typed as in the program's boxes\n"
    "(7.7/8 in inches). With --thicknesses (every rib, root to tip) and --gaps (between\n"
    "neighbouring ribs) each rib takes its shape and chord from its centre position.\n"
    "With --repair a root or tip airfoil file refused for a near miss is repaired in memory.\n"
    "Exit status: 0 written, 1 a file could not be written, 2 refused (nothing written).\n";

// Prints the message and the usage line on stderr and returns the refusal status, so each check
// can return it directly.
int usage(const std::string& message) {
    std::cerr << "morvaine-cli ribset: " << message << "\nUsage: morvaine-cli " << kUsage << "\n";
    return kExitUsage;
}

// Adds the options only this command reads to the shared rib-set arguments, so that
// addRibSetOptions can fill the base part.
struct RibsetArgs : RibSetArgs {
    std::optional<std::string> unit, home, output;
};

int runRibset(const std::vector<std::string>& args) {
    RibsetArgs a;
    OptionReader reader;
    addRibSetOptions(reader, a);
    // The unit and home given here are passed on to loadToolSettings, which decides the project's
    // unit.
    reader.value("--unit", a.unit, "mm or in").value("--home", a.home, "a folder");
    reader.value("-o", a.output, "a folder").value("--output", a.output, "a folder");
    std::vector<std::string> rest;
    std::string readError;
    switch (reader.read(args, rest, readError)) {
    case OptionReader::Outcome::Help: std::cout << "Usage: morvaine-cli " << kUsage << "\n\n" << kHelp; return kExitOk;
    case OptionReader::Outcome::Bad: return usage(readError);
    case OptionReader::Outcome::Read: break;
    }
    // This command takes no free words, so any word left over is refused.
    if (!nothingLeft(rest, readError)) return usage(readError);
    // missingRibSetArgument returns empty text when every required option was given, and otherwise
    // returns the message to show.
    if (const std::string missing = missingRibSetArgument(a); !missing.empty()) return usage(missing);
    if (!a.output) return usage("missing -o DIR");
    // An empty -o is refused separately from an absent one, with its own message.
    if (a.output->empty()) return usage("-o needs a folder");

    ToolSettings s;
    std::string error;
    if (!loadToolSettings(a.home, a.unit, s, error)) return usage(error);
    RibProject& p = s.project;
    const Texts& texts = *s.texts;
    // This is set before setUpRibSet so that the tool writes into DIR.
    p.generatedAirfoilFolder = *a.output;

    RecordingPlatform platform;
    RibSetTool tool;
    // Told prints error without the usage line. Refused hands the platform's recorded messages to
    // toldRibSet with a Refused outcome, so the tool's own reason is shown.
    switch (setUpRibSet(a, p, texts, platform, tool, error)) {
    case RibSetSetUp::Ready: break;
    case RibSetSetUp::Usage: return usage(error);
    case RibSetSetUp::Told:
        std::cerr << "morvaine-cli ribset: " << error << "\n";
        return kExitUsage;
    case RibSetSetUp::Refused: return toldRibSet("ribset", platform, RibSetOutcome::Refused);
    }
    // The outcome of compute goes straight to toldRibSet, which both prints the messages and
    // chooses the exit status.
    return toldRibSet("ribset", platform, tool.compute());
}

const CliCommandRegistration registration{
    CliCommand{"ribset",
               "ribset --root FILE --tip FILE --root-chord L --tip-chord L --ribs N -o DIR   one airfoil file per "
               "rib of a tapered panel (--help)",
               runRibset}};

}  // namespace
}  // namespace morvaine::cli
