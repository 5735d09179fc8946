// The whole-wing job from a wing plan: the airfoils the description names,
// every rib's airfoil file (its panel's root and tip airfoils blended as the
// rib sets blend them), and every rib's template through the same build as
// a rib set's wing job, with the plan's spars and washout. The DXF, PDF,
// sheets and parts of the ribs are those of tools/WingSet.h and its kin.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/RibSet.h"
#include "tools/WingPlan.h"
#include "tools/WingSet.h"

namespace morvaine {

struct WingAirfoils {
    std::map<std::string, EndAirfoil> byName;  // as the description names them
    std::map<std::string, std::string> paths;  // where each was found
    std::optional<WingProblem> problem;
    bool ok() const { return !problem; }
};

// Opens every airfoil the description names from folder (the exact name,
// else one differing only in letter case). The first that is not there or
// cannot be opened as an airfoil is refused at its key.
WingAirfoils loadWingAirfoils(const WingDescription& wing, const std::filesystem::path& folder);

// The words and folder of the files: "Rib", "Chord" and where they go (ending with "/").
struct WingFileWords {
    std::string ribWord, chordWord, folder;
};

// Rib k's airfoil file: "<name><R><kk>.dat" ("in.dat" in inches), titled as a rib set's files.
std::vector<RibFileText> wingPlanAirfoilFiles(const WingPlan& plan, const WingAirfoils& airfoils,
                                              const WingFileWords& words);
// Each half rib's airfoil file: "<name>H<kk>.dat" after full rib kk.
std::vector<RibFileText> wingPlanHalfRibFiles(const WingPlan& plan, const WingAirfoils& airfoils,
                                              const WingFileWords& words);
// The summary file "<name>.txt": the rib set's summary lines for every rib.
RibFileText wingPlanSummary(const WingPlan& plan, const WingFileWords& words, const Texts& texts);

// Every rib's template. The root template's values serve every rib (with a
// tip template, blended by the rib's place along the whole span); the plan's
// spars, when it has any, take the place of the template's, at the place
// each spar line crosses the rib; the plan's washout, when it gives one,
// that of the template. The half ribs follow the full ribs, ending where the
// plan says.
WingBuild buildWingPlanRibs(const WingPlan& plan, const WingAirfoils& airfoils, const RibProject& rootTemplate,
                            const RibProject* tipTemplate, const Settings& settings, const Texts& texts,
                            const WingFileWords& words);

}  // namespace morvaine
