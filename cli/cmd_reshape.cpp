// morvaine-cli reshape FILE --thickness PCT --camber PCT -o OUT.dat
// A new airfoil with another maximum thickness and camber, through the
// thickness and camber dialog's own Apply and Save: the same checks, the
// same messages and the same file.
#include <filesystem>
#include <iostream>

#include "CommandOptions.h"
#include "RibAngleCommand.h"
#include "OutputFolder.h"
#include "RibOptions.h"
#include "commands.h"
#include "airfoil/AirfoilLoading.h"
#include "text/Texts.h"
#include "tools/ThicknessCamberTool.h"

namespace morvaine::cli {
namespace {

// Reads FILE and the two percentages, checks them against the loaded settings and the dialog's
// entry rules, and loads the airfoil into the settings' project. It then drives a
// ThicknessCamberTool as the dialog would: open, fill both fields, apply, and, only when apply
// reports Done, make the output folder and save. The platform it talks to records the tool's
// messages and answers its save prompt with OUT.dat, so anything the tool would show in a window
// is printed on stderr after the run. The final outcome picks the exit status: Done gives kExitOk,
// Failed gives kExitFailure, and Refused or Cancelled give kExitUsage.
constexpr const char* kUsage = "reshape FILE --thickness PCT --camber PCT [--home DIR] -o OUT.dat";

constexpr const char* kHelp =
    "Rebuilds the airfoil of FILE with a new maximum thickness and a new maximum\n"
    "camber, both in percent of the chord: the thickness distribution is scaled about\n"
    "the mean line, the mean line is scaled to the new camber (0 makes the airfoil\n"
    "symmetric; a symmetric airfoil stays symmetric). Writes the new airfoil on the\n"
    "grid of 401 stations (every 0.01 of the chord, every 0.005 near the leading edge)\n"
    "and prints its title line. The folder of OUT.dat is made when missing.\n"
    "Exit status: 0 written, 1 the file could not be written, 2 refused (nothing written).\n";

// Prints the message and the usage line on stderr and returns the refusal status, so each check
// below can return it in one step.
int usage(const std::string& message) {
    std::cerr << "morvaine-cli reshape: " << message << "\nUsage: morvaine-cli " << kUsage << "\n";
    return kExitUsage;
}

int runReshape(const std::vector<std::string>& args) {
    std::optional<std::string> thickness, camber, home, output, file;
    std::vector<std::string> rest;
    std::string error;
    // Each optional is filled only when its option appears. -o and --output fill the same one, and
    // the words left over go to rest for oneArgument to read as FILE.
    switch (OptionReader()
                .value("--thickness", thickness, "a percentage")
                .value("--camber", camber, "a percentage")
                .value("--home", home, "a folder")
                .value("-o", output, "a file name")
                .value("--output", output, "a file name")
                .read(args, rest, error)) {
    case OptionReader::Outcome::Help: std::cout << "Usage: morvaine-cli " << kUsage << "\n\n" << kHelp; return kExitOk;
    case OptionReader::Outcome::Bad: return usage(error);
    case OptionReader::Outcome::Read: break;
    }
    if (!oneArgument(rest, file, error)) return usage(error);
    // oneArgument leaves file empty when no word was left, so a missing FILE is reported here with
    // its own message.
    if (!file) return usage("missing FILE");
    if (!thickness) return usage("missing --thickness PCT");
    if (!camber) return usage("missing --camber PCT");
    // An empty -o is refused as well as an absent one.
    if (!output || output->empty()) return usage("missing -o OUT.dat");
    // FILE is passed so that the output name is judged against the input before anything is
    // loaded.
    if (!outputAcceptable(*output, {*file}, error)) return usage(error);

    ToolSettings s;
    // The settings are loaded before the numbers are checked because the entry rule depends on the
    // project's unit. This command has no unit option, so nullopt is passed for it.
    if (!loadToolSettings(home, std::nullopt, s, error)) return usage(error);
    const Unit unit = s.project.unit();
    // The dialog's boxes take digits and "." only.
    if (!boxAccepts("--thickness", *thickness, EntryKind::Number, unit, error) ||
        !boxAccepts("--camber", *camber, EntryKind::Number, unit, error))
        return usage(error);

    // Only a Prepared load goes on. For any other status the reason comes from the texts, and a
    // fixed text replaces it when that reason is empty.
    const AirfoilLoadResult load = loadAirfoil(*file);
    if (load.status != AirfoilLoadStatus::Prepared) {
        const std::string why = loadProblemText(load, *s.texts);
        return usage(*file + ": " + (why.empty() ? std::string("not an airfoil that can be prepared") : why));
    }
    tellLoadNotes(*file, load, *s.texts);
    // The tool works on this project, so the airfoil, its path and the loaded flag must be set
    // before the tool is made.
    RibProject& p = s.project;
    p.airfoil = load.airfoil;
    p.airfoilPath = *file;
    p.airfoilLoaded = true;

    RecordingPlatform platform;
    // This is the name the platform gives back when the tool asks where to save, so save writes
    // OUT.dat.
    platform.saveAnswer = *output;
    ThicknessCamberTool tool(p, *s.texts, platform);
    tool.open();
    // The fields are filled after open, as a user types into the opened dialog.
    tool.thicknessField = *thickness;
    tool.camberField = *camber;
    ThicknessCamberOutcome outcome = tool.apply();
    // Checked: the file's folder is made when missing, and taken back if the file could not be written.
    OutputFolder folder;
    // The folder is made only after apply has accepted the values, so a refusal leaves nothing
    // behind. An output with no folder part has an empty parent and needs no folder.
    if (outcome == ThicknessCamberOutcome::Done) {
        const std::filesystem::path parent = std::filesystem::path(*output).parent_path();
        if (!parent.empty() && !folder.make(parent, error)) {
            std::cerr << "morvaine-cli reshape: not written: " << error << "\n";
            return kExitFailure;
        }
        outcome = tool.save();
        // keep is called only on Done, so after a failed save the folder made above is not kept.
        if (outcome == ThicknessCamberOutcome::Done) folder.keep();
    }
    // The messages are printed whatever the outcome, so a Refused or Failed run still shows the
    // tool's reason.
    for (const MessageRequest& m : platform.messages)
        std::cerr << "morvaine-cli reshape: " << m.title << ": " << terminalText(m.text) << "\n";
    switch (outcome) {
    case ThicknessCamberOutcome::Done:
        // On success stdout gets the title line, then the path the tool reports as saved.
        std::cout << tool.titleLine() << "\n" << tool.savedPath() << "\n";
        return kExitOk;
    case ThicknessCamberOutcome::Failed: return kExitFailure;
    case ThicknessCamberOutcome::Refused:
    case ThicknessCamberOutcome::Cancelled: break;
    }
    // Refused and Cancelled both reach this line and give the refusal status.
    return kExitUsage;
}

// Registers the command under the name reshape during static initialization. The second text is
// its line in the command list.
const CliCommandRegistration registration{
    CliCommand{"reshape",
               std::string(kUsage) + "   the airfoil with a new thickness and camber, as the thickness and camber tool saves it",
               runReshape}};

}  // namespace
}  // namespace morvaine::cli
