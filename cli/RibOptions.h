// The rib a picture or export command works on, as given on the command line:
//   --airfoil FILE  [--unit mm|in] [--chord L] [--sheeting L] [--le L] [--te L]
//   [--stations N] [--no-sheeting-lines] [--home DIR]
// or a rib components file, whose airfoil is looked for as the window does
// (in the folders given by --airfoils, then the settings' two folders):
//   FILE.mrv [--airfoils DIR]... [--unit mm|in] [--stations N] [--no-sheeting-lines] [--home DIR]
// either with [--spar ...]... [--hole ...]... (cli/FeatureOptions.h), which
// replace a rib components file's lists, and the V-notch square, heel or foam
// template and inserted text options of cli/ValueOptions.h. --chord, --sheeting,
// --le, --te and --stations go through the one-value dialog's logic.
// Lengths are typed as in the program's boxes and read in the unit given (by
// default the settings' unit); everything not given comes from the settings
// file of the program folder, or the built-in defaults when it has none.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CommandOptions.h"
#include "ToolSettings.h"
#include "airfoil/AirfoilLoading.h"
#include "project/RibProject.h"
#include "rib/DrawRib.h"
#include "text/Errors.h"
#include "platform/WindowlessPlatform.h"
#include "settings/SettingsFile.h"

namespace morvaine::cli {

struct RibOptions {
    std::string airfoilPath;
    bool repair = false;  // --repair: a near-miss airfoil file is repaired in memory
    std::optional<std::string> unit;  // "mm" or "in"
    std::optional<std::string> chord, sheeting, leStock, teStock;
    std::optional<std::string> stations;
    bool noSheetingLines = false;
    std::optional<std::string> home;  // --home DIR: the program folder
    std::string ribFile;                      // FILE.mrv: the rib components file given as RIB
    std::vector<std::string> airfoilFolders;  // --airfoils DIR, searched before the settings' folders
    std::vector<std::string> spars, holes;    // --spar, --hole in the order given
    std::optional<std::string> leSquare, heel, foam;  // cli/ValueOptions.h
    std::optional<std::string> text, textAt, textSize;
    std::vector<std::string> tabs;      // --tab, cli/StructureOptions.h
    std::optional<std::string> board;   // --board
    std::optional<std::string> upperSheetingTo, lowerSheetingTo, capstrip, hinge, halfRib;
    std::optional<std::string> upperSheetingFrom, lowerSheetingFrom;
    // A rib components file whose values (not its airfoil) serve as the
    // template over --airfoil, before the options above: the wing command.
    std::string templateFile;
};

// Usage text of the options above, for a command's own usage line.
const char* ribOptionsUsage();

// Tells "morvaine-cli COMMAND: message" on stderr: a refusal of what the
// options ask (a value, a file), for which the usage would say nothing new.
// Returns kExitUsage.
int refuse(const char* command, const std::string& message);

// drawRib on surface; false with the reason in plain words in error when the
// drawing failed (an overflow, a division by zero, a point outside the airfoil).
bool drawRibOrSayWhy(RibProject& p, ViewState& view, const Settings& settings, const Texts& texts,
                     DrawingSurface& surface, RibGeometry& geometry, std::string& error);

// A drawing failure in plain words, for "OUTPUT not written: ...".
std::string drawingFailureText(const ErrorInfo& failure);

// Tells on stderr what the DXF file leaves out of what the options ask for:
// the inserted text and the station lines exist on screen and paper only.
void tellDxfLeavesOut(const RibOptions& options);

// COMMAND --help (or -h): the usage line and the RIB options on stdout.
int ribCommandHelp(const char* usage);

// Tells "morvaine-cli COMMAND: message", then the command's usage line and
// the RIB options, on stderr. Returns kExitUsage.
int ribCommandUsage(const char* command, const char* usage, const std::string& message);

// The rib options for a command's reader.
void addRibOptions(OptionReader& reader, RibOptions& out);
// The rib components file (FILE.mrv) among the free arguments, taken out of
// rest; false with error for a second one.
bool takeRibFile(std::vector<std::string>& rest, RibOptions& out, std::string& error);

// The arguments of a command that draws a rib into a file.
struct RibCommandArgs {
    RibOptions rib;
    std::string output;  // -o FILE, --output FILE or --output=FILE
};

// The command's own options, added to the reader of the rib options.
using OwnOptions = std::function<void(OptionReader& reader)>;

// Reads the RIB options, the output file and the command's own options:
// Help for --help, Bad with a message in error for an option without its
// value, an unknown option, an argument left over, or no output file
// (outputExample says which, e.g. "FILE.pdf"; nullptr for a command that
// writes no file, which then takes no -o), or an output the one output rule
// refuses (outputAcceptable).
OptionReader::Outcome takeRibCommandArgs(const std::vector<std::string>& args, const char* outputExample,
                                         RibCommandArgs& out, std::string& error, const OwnOptions& own = {});

// A length given on the command line, taken as the program's boxes take it:
// only the keys the box accepts, not empty, for inches a well-formed
// fraction, and at most maxMm. False with a message naming option in error.
bool readLength(const char* option, const std::string& text, Unit unit, const Texts& texts, LengthEntry& out,
                std::string& error, double maxMm = kMaxLengthMm);

// Tells on stderr what the user should know of an airfoil file that opened:
// that it was repaired in memory and what changed, that text after its last
// point was not read. Nothing when neither applies.
void tellLoadNotes(const std::string& path, const AirfoilLoadResult& load, const Texts& texts);

// The texts of the language of the settings in the program folder in force,
// else English when the folder has it; a text missing from both reads as its
// section and key, so a message still says which case it is.
std::shared_ptr<const Texts> settingsLanguageTexts();

// Tells each message on stderr as "morvaine-cli COMMAND: title: text"; a
// question is answered Yes (running the command was the user's yes).
class StderrPlatform final : public WindowlessPlatform {
public:
    explicit StderrPlatform(std::string command) : command_(std::move(command)) {}
    using PlatformServices::message;
    MessageAnswer message(const MessageRequest& request) override;

private:
    std::string command_;
};

struct LoadedRib {
    RibProject project;
    Settings settings;
    // The language of the settings (English when none is chosen); a text
    // missing from it reads as its section and key.
    std::shared_ptr<const Texts> texts;
    // The unit the settings file writes its lengths in (the rib's may differ: --unit).
    Unit settingsUnit = Unit::Millimetres;
};

// Reads the settings, the airfoil and the options into a project ready to
// draw (airfoil prepared, features located, view at zoom 1). False with a
// message in error for a missing airfoil, an unreadable or refused airfoil
// file, a bad unit, a length the program's boxes would not take, a station
// count outside 0..255, stocks wider than the chord, or a spar or hole the
// editors refuse.
bool loadRib(const RibOptions& options, LoadedRib& out, std::string& error);

// loadRib for a command's arguments, refusing a rib whose holes or notches do
// not fit it (naming the rib and each of them) and an output that is the
// airfoil file the rib was read from.
bool loadRibCommand(const RibCommandArgs& given, LoadedRib& out, std::string& error);

}  // namespace morvaine::cli
