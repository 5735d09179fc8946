// The rib's spars and holes given on the command line:
//   --spar LOC,WIDTH,DEPTH[,kind=surface|parallel|round|offset][,offset=L]
//          [,upper=none|sheeting|airfoil][,lower=none|sheeting|airfoil][,from=le|te]
//   --hole LOC,SIZE1[,SIZE2][,shape=circle|rect][,y=L][,from=le|te]
// Each option is taken as the editor's boxes take it and read by the entry
// rules the editors use, so the batch program accepts and refuses exactly
// what the window does.
#pragma once

#include <string>
#include <vector>

namespace morvaine {
class Texts;
struct RibProject;
}  // namespace morvaine

namespace morvaine::cli {

// The usage lines of the two options, with an example each.
const char* featureOptionsUsage();

// Replaces the project's spar list by the given spars (nothing when none is
// given). False with a message in error for a malformed option or an entry
// the editor refuses (its message: the location and why, or the maximum).
bool applySparOptions(const std::vector<std::string>& spars, RibProject& project, const Texts& texts,
                      std::string& error);
bool applyHoleOptions(const std::vector<std::string>& holes, RibProject& project, const Texts& texts,
                      std::string& error);

}  // namespace morvaine::cli
