// morvaine-cli oblique FILE --angle DEG (--internal-chord L | --template-chord L) -o OUT.dat
// The airfoil of a rib crossing the panel at an angle, through the oblique
// rib dialog's own checks, computation and file.
#include <iostream>

#include "CommandOptions.h"
#include "RibAngleCommand.h"
#include "commands.h"
#include "text/Texts.h"

namespace morvaine::cli {
namespace {

// This line lists --unit and --home, which the registration summary leaves out.
constexpr const char* kUsage =
    "oblique FILE --angle DEG (--internal-chord L | --template-chord L) [--unit mm|in] [--home DIR] -o OUT.dat";

constexpr const char* kHelp =
    "For a rib that crosses the panel at DEG degrees to the leading edge (90 = square),\n"
    "computes the other chord and writes an airfoil with the same heights. Which rib:\n"
    "  --template-chord L (square to the edges, DEG up to 90): FILE is the wing's\n"
    "    airfoil; writes the OBLIQUE rib to cut, at the internal chord (thinner in %).\n"
    "  --internal-chord L (the oblique rib's length, DEG below 90): FILE is the section\n"
    "    along the oblique rib; writes the SQUARE rib, at the template chord (thicker in %).\n"
    "The file's title and printed title name the rib. Lengths are typed as in the\n"
    "program's boxes (7.7/8 in inches). Prints the computed chord and the title.\n"
    "Exit status: 0 written, 1 the file could not be written, 2 refused (nothing written).\n";

int usage(const std::string& message) {
    std::cerr << "morvaine-cli oblique: " << message << "\nUsage: morvaine-cli " << kUsage << "\n";
    return kExitUsage;
}

// All argument checks come before the settings load. The lengths are then checked in the project's
// unit, and the tool is driven in the dialog's order: airfoil, mode, fields, compute.
int runOblique(const std::vector<std::string>& args) {
    std::optional<std::string> angle, internal, templ, unitText, home, output, file;
    std::vector<std::string> rest;
    std::string error;
    switch (OptionReader()
                .value("--angle", angle)
                .value("--internal-chord", internal, "a length")
                .value("--template-chord", templ, "a length")
                .value("--unit", unitText, "mm or in")
                .value("--home", home, "a folder")
                .value("-o", output, "a file name")
                .value("--output", output, "a file name")
                .read(args, rest, error)) {
    case OptionReader::Outcome::Help: std::cout << "Usage: morvaine-cli " << kUsage << "\n\n" << kHelp; return kExitOk;
    case OptionReader::Outcome::Bad: return usage(error);
    case OptionReader::Outcome::Read: break;
    }
    // FILE is the only positional argument; a second one is refused by oneArgument.
    if (!oneArgument(rest, file, error)) return usage(error);
    if (!file) return usage("missing FILE");
    if (!angle) return usage("missing --angle DEG");
    // Exactly one chord is required: giving both, or neither, makes the two has_value() results
    // equal and is refused.
    if (internal.has_value() == templ.has_value()) return usage("give one of --internal-chord and --template-chord");
    if (!output || output->empty()) return usage("missing -o OUT.dat");
    // FILE is handed to the check so that the output can be weighed against the file being read.
    if (!outputAcceptable(*output, {*file}, error)) return usage(error);

    ToolSettings s;
    // --home and --unit feed the settings load. The unit used below comes from the loaded project,
    // not from unitText directly.
    if (!loadToolSettings(home, unitText, s, error)) return usage(error);
    const Unit unit = s.project.unit();
    // Only the chord that was given is checked, and the angle goes through the same PlainLength
    // entry rule. A chord typed as 7.7/8 in inches is therefore accepted, as it is in the dialog's
    // boxes.
    if (!boxAccepts("--angle", *angle, EntryKind::PlainLength, unit, error) ||
        !boxAccepts(internal ? "--internal-chord" : "--template-chord", internal ? *internal : *templ,
                    EntryKind::PlainLength, unit, error))
        return usage(error);

    RecordingPlatform platform;
    // Presetting saveAnswer makes the tool's save question get the -o path, with no dialog shown.
    platform.saveAnswer = *output;
    ObliqueRibTool tool(s.project, *s.texts, platform);
    if (!chooseToolAirfoil(*file, *s.texts, tool, error)) return usage(error);
    // The mode names what is computed: a given internal chord selects TemplateFromInternal, which
    // fills the template chord.
    tool.chooseMode(internal ? ObliqueRibTool::TemplateFromInternal : ObliqueRibTool::InternalFromTemplate);
    (internal ? tool.internalChordField : tool.templateChordField) = internal ? *internal : *templ;
    tool.angleField = *angle;
    const RibAngleOutcome outcome = tool.compute();
    // Only a written result prints the chord, title and path. Every outcome, this one included,
    // gets its status from toldOutcome.
    if (outcome == RibAngleOutcome::Written) {
        const bool templateOut = tool.outputField() == RibAngleField::TemplateChord;
        std::string chord = templateOut ? tool.templateChordField : tool.internalChordField;
        // If the field were all blanks, find_first_not_of returns npos and erase empties the
        // string.
        chord.erase(0, chord.find_first_not_of(' '));  // the pattern's blank in front of the digits
        // The label comes from the "FrmAngle" texts, key "5" for the template chord and "4" for
        // the internal chord.
        std::cout << s.texts->text("FrmAngle", templateOut ? "5" : "4") << ": " << chord << s.project.unitSuffix() << "\n"
                  << tool.titleLine() << "\n" << tool.writtenPath() << "\n";
    }
    return toldOutcome("oblique", platform, outcome);
}

const CliCommandRegistration registration{
    CliCommand{"oblique",
               "oblique FILE --angle DEG (--internal-chord L | --template-chord L) -o OUT.dat   the airfoil of an "
               "oblique rib (--help)",
               runOblique}};

}  // namespace
}  // namespace morvaine::cli
