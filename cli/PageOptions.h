// The page setup as the batch commands that print take it:
//   [--paper A4|Letter|Fanfold|Legal|Executive|B4|USB|A3] [--top L] [--bottom L]
//   [--overlap L] [--position L] [--no-labels]
// over the settings' page setup, refused where the page setup dialog refuses.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "RibOptions.h"

namespace morvaine::cli {

struct PageOptions {
    std::optional<int> paper;  // index in the paper table
    std::optional<std::string> top, bottom, overlap, position;
    bool noLabels = false;
};

// One of the options above at args[i], for takeRibCommandArgs.
OptionTaken takePageOption(const std::vector<std::string>& args, std::size_t& i, std::string& error,
                           PageOptions& out);

// Puts the options into the rib's settings (lengths read in the rib's unit)
// and refuses, with the page setup's reason in error, a layout it would not
// accept: margins that leave nothing, several sheets without overlap, more
// sheets than a print holds, a template the sheet cuts across (the message
// names the position that would fit).
bool applyPageOptions(const PageOptions& options, LoadedRib& rib, const char* command, std::string& error);

}  // namespace morvaine::cli
