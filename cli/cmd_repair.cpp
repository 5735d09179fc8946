// morvaine-cli repair FILE -o OUT.dat [--home DIR]
// Repairs an airfoil file the reader refuses for a near miss and writes the
// repaired copy, as the window's "Repair and open" does. Plain standard C++.
#include <iostream>
#include <string>
#include <vector>

#include "RibOptions.h"
#include "ToolSettings.h"
#include "airfoil/AirfoilLoading.h"
#include "airfoil/AirfoilRepair.h"
#include "commands.h"
#include "formats/RepairedAirfoilFile.h"
#include "settings/ProgramFolder.h"
#include "text/Errors.h"
#include "text/TextHelpers.h"

namespace morvaine::cli {
namespace {

// This text holds the whole help, so each refusal and --help print all of it.
const char* const kUsage =
    "repair FILE -o OUT.dat [--home DIR]\n"
    "Repairs an airfoil file that cannot be opened as it is for a near miss: a trailing edge\n"
    "at X = 1.00002, a chord in percent or millimetres, the two-block layout with its point\n"
    "counts line, points from the leading edge or over the lower surface first, consecutive\n"
    "duplicate points. Writes the repaired copy to OUT.dat (never over FILE) and prints what\n"
    "it changed. Status 2, and nothing written, when FILE opens as it is or cannot be repaired.\n";

int usage(const std::string& message) {
    // kUsage already ends in a newline, so none is added after it.
    std::cerr << "morvaine-cli repair: " << message << "\nUsage: morvaine-cli " << kUsage;
    return kExitUsage;
}

// The file is loaded twice: first as it is, to prove the reader refuses it, then with repair on.
// The copy is written only after its text is known to be writable.
int runRepair(const std::vector<std::string>& args) {
    std::optional<std::string> home, argument, given;
    std::vector<std::string> rest, homeArgs;
    std::string error;
    switch (OptionReader()
                .value("--home", home, "a folder")
                .value("-o", given, "a file name")
                .value("--output", given, "a file name")
                .read(args, rest, error)) {
    case OptionReader::Outcome::Help: std::cout << "Usage: morvaine-cli " << kUsage; return kExitOk;
    case OptionReader::Outcome::Bad: return usage(error);
    case OptionReader::Outcome::Read: break;
    }
    if (!oneArgument(rest, argument, error)) return usage(error);
    // An empty --home is refused; otherwise the pair is passed on as arguments to
    // initProgramFolder.
    if (home) {
        if (home->empty()) return usage("--home needs a folder");
        homeArgs = {"--home", *home};
    }
    // A missing FILE or -o becomes an empty string and is refused just below.
    const std::string file = argument.value_or(""), output = given.value_or("");
    if (file.empty()) return usage("no airfoil file given");
    if (output.empty()) return usage("no output file: give -o OUT.dat");
    // FILE is handed to the check, in line with the help's rule that the copy never goes over
    // FILE.
    if (!outputAcceptable(output, {file}, error)) return usage(error);

    std::string folderError;
    initProgramFolder(homeArgs, folderError, ProgramFolderUse::ReadOnly);
    const auto languageTexts = settingsLanguageTexts();
    const Texts& texts = *languageTexts;

    // Only what the reader refuses is repaired, as in the window.
    const AirfoilLoadResult as = loadAirfoil(file, AirfoilLoadOptions{false, false});
    // An unreadable file is not a near miss; its error text is shown and the status is kExitUsage.
    if (as.status == AirfoilLoadStatus::Unreadable) {
        std::cerr << "morvaine-cli repair: " << escapedForTerminal(file) << ": " << errorText(as.error) << "\n";
        return kExitUsage;
    }
    // Any status other than Refused means the file opens, so there is nothing to repair.
    if (as.status != AirfoilLoadStatus::Refused) {
        std::cerr << "morvaine-cli repair: " << escapedForTerminal(file)
                  << ": nothing to repair, the file opens as it is; nothing written\n";
        return kExitUsage;
    }
    // The second option flag enables repair. The file is refused when no repair was recorded or it
    // still does not open, and the message given is the first load's problem.
    const AirfoilLoadResult repaired = loadAirfoil(file, AirfoilLoadOptions{false, true});
    if (repaired.repairs.empty() || !repaired.opens()) {
        std::cerr << "morvaine-cli repair: " << escapedForTerminal(file) << ": " << terminalText(loadProblemText(as, texts))
                  << "\nmorvaine-cli repair: cannot be repaired; nothing written\n";
        return kExitUsage;
    }
    // Producing the text before writing means that a copy which cannot be written is refused
    // without leaving a partial file.
    if (repairedCopyText(repaired.airfoil, file).empty()) {
        std::cerr << "morvaine-cli repair: " << escapedForTerminal(file)
                  << ": the repaired points cannot be written apart; nothing written\n";
        return kExitUsage;
    }
    try {
        writeRepairedCopy(output, repaired.airfoil, file);
    } catch (const MorvaineError& e) {
        std::cerr << "morvaine-cli repair: " << escapedForTerminal(output) << ": " << errorText(e.info()) << "\n";
        return kExitFailure;
    }
    // The changes are listed only after the write succeeded, followed by the output path.
    for (const std::string& line : repairChangeTexts(repaired.repairs, texts)) std::cout << terminalText(line) << "\n";
    std::cout << escapedForTerminal(output) << "\n";
    return kExitOk;
}

const CliCommandRegistration registration{
    {"repair", "repair FILE -o OUT.dat [--home DIR]   repair a near-miss airfoil file into a copy", runRepair}};

}  // namespace
}  // namespace morvaine::cli
