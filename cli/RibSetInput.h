// What the ribset and wing commands share: the root and tip airfoils, the
// chords, the rib count and the variable spacing, typed into the full set's
// or the variable set's boxes as the window's dialogs take them.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CommandOptions.h"
#include "ToolSettings.h"
#include "tools/FullRibSetTool.h"
#include "tools/VariableRibSetTool.h"

namespace morvaine::cli {

struct RibSetArgs {
    std::optional<std::string> root, tip, rootChord, tipChord, ribs, thicknesses, gaps;
    bool repair = false;
};

// The one tool the arguments ask for.
struct RibSetTool {
    std::unique_ptr<FullRibSetTool> full;
    std::unique_ptr<VariableRibSetTool> variable;

    bool checkPlan() { return full ? full->checkPlan() : variable->checkPlan(); }
    RibSetOutcome writeFiles() { return full ? full->writeFiles() : variable->writeFiles(); }
    RibSetOutcome compute() { return full ? full->compute() : variable->compute(); }
    const RibSetPlan& plan() const { return full ? full->plan() : variable->plan(); }
    const EndAirfoil& end(int k) const { return full ? full->end(k) : variable->end(k); }
};

// "missing --root FILE" ... for the first required argument not given; empty when all are.
// The options above, and --repair, for a command's reader.
void addRibSetOptions(OptionReader& reader, RibSetArgs& a);

std::string missingRibSetArgument(const RibSetArgs& a);

std::vector<std::string> splitList(const std::string& text);

enum class RibSetSetUp {
    Ready,     // the tool holds the ends and every box
    Usage,     // error says what is wrong with the arguments
    Told,      // error holds the tool's own message (the count question), no usage line
    Refused,   // the tool refused (its messages are in platform)
};

// Loads the two ends and types the boxes. p holds the unit, the words and the output folder.
RibSetSetUp setUpRibSet(const RibSetArgs& a, RibProject& p, const Texts& texts, RecordingPlatform& platform,
                        RibSetTool& out, std::string& error);

// Tells what the tool showed: the summary on stdout, anything else on stderr
// as "morvaine-cli COMMAND: title: text". Returns the exit status of outcome.
int toldRibSet(const char* command, const RecordingPlatform& platform, RibSetOutcome outcome);

}  // namespace morvaine::cli
