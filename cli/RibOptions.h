// The rib a picture or export command works on, as given on the command line:
//   --airfoil FILE  [--unit mm|in] [--chord L] [--sheeting L] [--le L] [--te L]
//   [--stations N] [--no-sheeting-lines] [--home DIR]
// or a rib components file, whose airfoil is looked for as the window does
// (in the folders given by --airfoils, then the settings' two folders):
//   FILE.mrv [--airfoils DIR]... [--unit mm|in] [--stations N] [--no-sheeting-lines] [--home DIR]
// Lengths are typed as in the program's boxes and read in the unit given (by
// default the settings' unit); everything not given comes from the settings
// file of the program folder, or the built-in defaults when it has none.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Variable.h"
#include "settings/Settings.h"

namespace morvaine::cli {

struct RibOptions {
    std::string airfoilPath;
    std::optional<std::string> unit;  // "mm" or "in"
    std::optional<std::string> chord, sheeting, leStock, teStock;
    std::optional<std::string> stations;
    bool noSheetingLines = false;
    std::optional<std::string> home;  // --home DIR: the program folder
    std::string ribFile;                      // FILE.mrv: the rib components file given as RIB
    std::vector<std::string> airfoilFolders;  // --airfoils DIR, searched before the settings' folders
};

// Usage text of the options above, for a command's own usage line.
const char* ribOptionsUsage();

// Takes the rib options out of args and leaves the others for the command.
// False with a message in error for a rib option without its value.
bool takeRibOptions(std::vector<std::string>& args, RibOptions& out, std::string& error);

struct LoadedRib {
    RibProject project;
    Settings settings;
    // The language of the settings (English when none is chosen); a text
    // missing from it reads as its section and key.
    std::shared_ptr<const Texts> texts;
};

// Reads the settings, the airfoil and the options into a project ready to
// draw (airfoil prepared, features located, view at zoom 1). False with a
// message in error for a missing airfoil, an unreadable or refused airfoil
// file, a bad unit, a length the program's boxes would not take, a station
// count outside 0..255, or stocks wider than the chord.
bool loadRib(const RibOptions& options, LoadedRib& out, std::string& error);

}  // namespace morvaine::cli
