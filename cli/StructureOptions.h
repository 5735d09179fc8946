// The structure of a built-up wing given on the command line, taken as the
// structure's rules take it (rules/StructureRules.h):
//   --tab LOC,WIDTH[,neck=N]            a jig tab (repeatable, up to 8)
//   --board LE_DEPTH,TE_DEPTH           the building board's depth below the chord line
//   --board auto[,washout=DEG]          the board that sets the rib level, turned by DEG
//   --upper-sheeting-to LOC, --lower-sheeting-to LOC, --capstrip W[,T]
//                                       sheeting from the LE to LOC, capstrips behind it
//   --upper-sheeting-from LOC, --lower-sheeting-from LOC
//                                       sheeted again from LOC to the TE
//   --hinge LOC[,gap=G][,bevel=DEG]     the control-surface cut
//   --half-rib LOC[,slant=DEG]          the rib ends at LOC, its end leaning by DEG
// Options given replace those of a rib components file; what the rules
// refuse ends the command with the rule's message.
#pragma once

#include <string>

#include "units/LengthText.h"

namespace morvaine {
class Texts;
struct RibProject;
}  // namespace morvaine

namespace morvaine::cli {

struct RibOptions;

const char* structureOptionsUsage();

// The options over the project's structure, then the whole structure checked
// against the rib (the one from a file too). False with the message in error.
bool applyStructureOptions(const RibOptions& options, RibProject& project, const Texts& texts, std::string& error);

// --half-rib LOC[,slant=DEG] read into the half rib's two boxes (slant "0"
// when none is given). False with the message in error.
bool halfRibTexts(const std::string& given, Unit unit, std::string& end, std::string& slant, std::string& error);

}  // namespace morvaine::cli
