// morvaine-cli naca CODE [--points N] [--closed-te] -o FILE.dat
// A NACA 4- or 5-digit airfoil written as the wing tools write airfoil
// files; the code and count are checked as the window's generator checks them.
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "CommandOptions.h"
#include "RibOptions.h"
#include "commands.h"
#include "formats/AirfoilFileWriter.h"
#include "text/Errors.h"
#include "text/TextHelpers.h"
#include "tools/NacaGenerator.h"

namespace morvaine::cli {
namespace {

// Both usage() and the --help reply print this usage line, so the two always show the same syntax.
constexpr const char* kUsage = "naca CODE [--points N] [--closed-te] -o FILE.dat";

constexpr const char* kHelp =
    "Writes a NACA airfoil: CODE is a 4-digit code (2412: 2 % camber at 40 % of the\n"
    "chord, 12 % thick) or a 5-digit code of the standard series (23012: design lift\n"
    "0.3, maximum camber at 15 %, 12 % thick). The thickness is laid normal to the mean\n"
    "line; points lie on a cosine spacing, N per surface from the trailing edge to the\n"
    "leading edge (10 to 1000, default 81). The trailing edge is open (0.25 % of the\n"
    "chord on a 12 % section) unless --closed-te. The file has the title \"NACA CODE\"\n"
    "and the points from the trailing edge over the upper surface.\n"
    "Exit status: 0 written, 1 not written (disk, permission), 2 refused.\n";

// Turns a parse problem into the text shown after the code. The thickness and point limits are
// built from kNacaMaxThicknessPercent, kNacaMinPoints and kNacaMaxPoints, so the messages follow
// those constants. None yields an empty string.
std::string problemText(NacaProblem p) {
    switch (p) {
        case NacaProblem::None: return {};
        case NacaProblem::NotACode: return "give a NACA code of 4 or 5 digits, such as 2412 or 23012";
        case NacaProblem::NoThickness: return "the last two digits, the thickness in percent, cannot be 00";
        case NacaProblem::TooThick:
            return "thicker than " + std::to_string(kNacaMaxThicknessPercent) + " % of the chord is not made";
        case NacaProblem::CamberWithoutPosition: return "a cambered 4-digit code needs its camber position (second digit 1 to 9)";
        case NacaProblem::UnknownMeanLine: return "the second digit of a 5-digit code, the camber position, is 1 to 5";
        case NacaProblem::ReflexMeanLine: return "reflexed 5-digit mean lines (third digit 1) are not made; the third digit is 0";
        case NacaProblem::PointCount:
            return "--points takes a whole number from " + std::to_string(kNacaMinPoints) + " to " +
                   std::to_string(kNacaMaxPoints);
    }
    // Reached only when p holds a value outside the listed enumerators; it then gives an empty
    // message, as None does.
    return {};
}

// Every refusal in runNaca goes through here, so each one prints the same prefix and usage line
// and exits with kExitUsage.
int usage(const std::string& message) {
    std::cerr << "morvaine-cli naca: " << message << "\nUsage: morvaine-cli " << kUsage << "\n";
    return kExitUsage;
}

// Checks run in this order: options, the one positional code, --points, the output name. Nothing
// is written until every check has passed, so a refusal never leaves a file behind.
int runNaca(const std::vector<std::string>& args) {
    NacaOptions options;
    std::optional<std::string> points, given, argument;
    std::vector<std::string> rest;
    std::string error;
    // --closed-te sets options.closedTrailingEdge directly. -o and --output fill the same
    // optional, so the later one on the line wins.
    switch (OptionReader()
                .flag("--closed-te", options.closedTrailingEdge)
                .value("--points", points, "a count")
                .value("-o", given, "a file name")
                .value("--output", given, "a file name")
                .read(args, rest, error)) {
    case OptionReader::Outcome::Help: std::cout << "Usage: morvaine-cli " << kUsage << "\n\n" << kHelp; return kExitOk;
    case OptionReader::Outcome::Bad: return usage(error);
    case OptionReader::Outcome::Read: break;
    }
    if (!oneArgument(rest, argument, error)) return usage(error);
    // oneArgument can succeed with no positional at all; argument then stays empty and is refused
    // here.
    if (!argument) return usage("no NACA code given");
    const NacaCodeResult code = parseNacaCode(*argument);
    // The code is echoed from user input, so it is escaped before it reaches the terminal.
    if (!code.ok()) return usage(escapedForTerminal(*argument) + ": " + problemText(code.problem));
    // Without --points, options.pointsPerSurface keeps its default. When it is given,
    // parseNacaPointCount writes the count into the options and returns PointCount for a count
    // outside the limits, for example 5.
    if (points)
        if (const NacaProblem p = parseNacaPointCount(*points, options.pointsPerSurface); p != NacaProblem::None)
            return usage(problemText(p));
    // An -o with an empty value is treated the same as no -o.
    const std::string output = given.value_or("");
    if (output.empty()) return usage("no output file: give -o FILE.dat");
    // The input list is empty because no file is read.
    if (!outputAcceptable(output, {}, error)) return usage(error);
    // A MorvaineError from writing exits with kExitFailure, which is kept apart from the refusals
    // above. Other exception types pass through uncaught.
    try {
        writeAirfoilFile(output, nacaTitle(code.code), nacaPoints(code.code, options));
    } catch (const MorvaineError& e) {
        std::cerr << "morvaine-cli naca: " << escapedForTerminal(output) << ": " << errorText(e.info()) << "\n";
        return kExitFailure;
    }
    return kExitOk;
}

// The command's name, one-line summary and entry point are given to CliCommandRegistration when
// this namespace-scope object is constructed.
const CliCommandRegistration registration{
    CliCommand{"naca", "naca CODE [--points N] [--closed-te] -o FILE.dat   a NACA 4- or 5-digit airfoil file (--help)",
               runNaca}};

}  // namespace
}  // namespace morvaine::cli
