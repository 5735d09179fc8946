// The rib's single values, its base and its text given on the command line,
// each taken as its box takes it and stored by the rule the dialog uses
// (rules/ValueRules.h):
//   --chord L --sheeting L --le L --te L --stations N   the one-value dialog
//   --le-square SIDE,AXISX,AXISY                          the V-notch square
//   --heel HEIGHT|auto,LENGTH1,LENGTH2[,washout=DEG]      the levelling heel
//   --foam CHORDHEIGHT,FRONT,REAR,WIRE,TOTAL[,washout=DEG][,cut=upper|lower]
//   --text TEXT|auto  --text-at X,Y  --text-size 5..10    the inserted text
// A value the rule corrects is told on stderr with the dialog's message and
// drawn corrected; what the rule refuses ends the command with its message.
#pragma once

#include <string>

namespace morvaine {
class Texts;
struct RibProject;
}  // namespace morvaine

namespace morvaine::cli {

struct RibOptions;

// The usage lines of the options above but the first line's, with examples.
const char* valueOptionsUsage();

// One value of kind "corde", "epcof", "ba", "bf" or "rep" through its rule.
// False with the rule's message for a chord of 0.
bool typeOneValue(const char* option, const char* kind, const std::string& text, RibProject& project,
                  const Texts& texts, std::string& error);

// --le-square, --heel, --foam and the text options, on a rib whose airfoil is
// loaded. False with a message for a malformed option, heel and foam
// together, or a heel the dialog does not apply.
bool applyBaseOptions(const RibOptions& options, RibProject& project, const Texts& texts, std::string& error);

}  // namespace morvaine::cli
