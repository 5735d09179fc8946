// morvaine-cli dihedral with two of --angle, --length, --height: the third,
// as the dihedral calculator computes it.
#include <iostream>

#include "CommandOptions.h"
#include "ToolSettings.h"
#include "commands.h"
#include "tools/DihedralCalculator.h"

namespace morvaine::cli {
namespace {

// Printed after every usage error and as the first line of --help.
constexpr const char* kUsage =
    "dihedral (two of --angle DEG --length L --height H) [--unit mm|in] [--home DIR]";

constexpr const char* kHelp =
    "The dihedral of a wing panel as a right triangle: the angle in degrees, the\n"
    "horizontal length of the panel and the height its tip is raised. Give two, the\n"
    "third is printed as the calculator shows it. Above 89 degrees the angle is taken\n"
    "as 89 (told on stderr). Lengths are typed as in the program's boxes (7.7/8 in\n"
    "inches). Exit status: 0 computed, 2 refused or nothing to compute.\n";

int usage(const std::string& message) {
    std::cerr << "morvaine-cli dihedral: " << message << "\nUsage: morvaine-cli " << kUsage << "\n";
    return kExitUsage;
}

// Exactly two of the three values must be given; the calculator computes the third.
int runDihedral(const std::vector<std::string>& args) {
    // Indexed 0 angle, 1 length, 2 height, the same order as names below and as the calculator's
    // fields.
    std::optional<std::string> given[3], unitText, home;
    std::vector<std::string> rest;
    std::string error;
    switch (OptionReader()
                .value("--angle", given[0])
                .value("--length", given[1], "a length")
                .value("--height", given[2], "a length")
                .value("--unit", unitText, "mm or in")
                .value("--home", home, "a folder")
                .read(args, rest, error)) {
    case OptionReader::Outcome::Help: std::cout << "Usage: morvaine-cli " << kUsage << "\n\n" << kHelp; return kExitOk;
    case OptionReader::Outcome::Bad: return usage(error);
    case OptionReader::Outcome::Read: break;
    }
    if (!nothingLeft(rest, error)) return usage(error);
    const char* names[3] = {"--angle", "--length", "--height"};
    // With count 2, missing ends as the index of the one absent option; for example, --angle and
    // --height given leaves missing at 1 (--length).
    int missing = -1, count = 0;
    for (int k = 0; k < 3; ++k) {
        if (given[k]) ++count;
        else missing = k;
    }
    if (count != 2) return usage("give exactly two of --angle, --length and --height");

    ToolSettings s;
    if (!loadToolSettings(home, unitText, s, error)) return usage(error);
    const Unit unit = s.project.unit();
    // Collects the messages the calculator raises; they are printed on stderr after compute.
    RecordingPlatform platform;
    DihedralCalculator calc(unit, *s.texts, platform);
    for (int k = 0; k < 3; ++k) {
        if (!given[k]) continue;
        // Each given value must pass the PlainLength box for the unit, the angle included.
        if (!boxAccepts(names[k], *given[k], EntryKind::PlainLength, unit, error)) return usage(error);
        calc.fields[static_cast<std::size_t>(k)] = *given[k];
    }
    const bool computed = calc.compute(missing);
    for (const MessageRequest& m : platform.messages)
        std::cerr << "morvaine-cli dihedral: " << m.title << ": " << terminalText(m.text) << "\n";
    if (!computed) {
        // When compute fails without recording a message, this fixed line is the only explanation
        // given.
        if (platform.messages.empty()) std::cerr << "morvaine-cli dihedral: nothing to compute: both values are 0\n";
        return kExitUsage;
    }
    std::string shown = calc.fields[static_cast<std::size_t>(missing)];
    // Leading spaces of the computed field are stripped before printing.
    shown.erase(0, shown.find_first_not_of(' '));
    // names[missing] + 2 skips the leading "--", so the output reads for example "length: 35mm",
    // with a degree sign only for the angle.
    std::cout << names[missing] + 2 << ": " << shown << (missing == DihedralCalculator::Angle ? "°" : s.project.unitSuffix())
              << "\n";
    return kExitOk;
}

const CliCommandRegistration registration{
    CliCommand{"dihedral", "dihedral (two of --angle DEG --length L --height H)   the third side of the dihedral (--help)",
               runDihedral}};

}  // namespace
}  // namespace morvaine::cli
