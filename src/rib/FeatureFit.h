// Whether the spar notches and lightening holes fit the rib they are cut in.
// A builder cuts what is drawn: a hole that breaks through a surface, a notch
// that goes through to the other surface or two notches that run into each
// other leave a rib in pieces. The check says what does not fit, as data; the
// window warns, the batch program and the wing jobs refuse.
//
// The rib here is what is left to cut: between the two sheeting lines as
// drawn (the surfaces when there is no sheeting), from the leading-edge cut
// to the trailing-edge cut.
#pragma once

#include <string>
#include <vector>

#include "project/RibProject.h"

namespace morvaine {

class Texts;

enum class Misfit {
    HoleOutsideRib,      // wholly or partly outside the rib (beyond a surface, the LE or the TE)
    HoleThroughUpper,    // breaks through the upper surface
    HoleThroughLower,    // breaks through the lower surface
    HoleLargerThanRib,   // taller than the rib is thick anywhere, or longer than the rib
    NotchDeeperThanRib,  // reaches the other surface
    NotchesOverlap,      // runs into another notch (`other`)
};

// A spar's notch (side: which surface) or a hole; index is the list slot (0 = the first).
struct FitFeature {
    bool hole = false;
    int index = 0;
    SurfaceSide side = SurfaceSide::Upper;
    bool operator==(const FitFeature&) const = default;
};

struct FeatureMisfit {
    Misfit misfit = Misfit::HoleOutsideRib;
    FitFeature feature;
    FitFeature other;  // NotchesOverlap only
    bool operator==(const FeatureMisfit&) const = default;
};

// Every misfit of the project's spars and holes: spars in list order (upper
// notch, lower notch), then holes. Empty entries (a spar at location 0, a hole
// of size 0) are left out. Holes are checked where the drawing and the DXF
// file put them. Needs a prepared airfoil; none gives no misfit.
std::vector<FeatureMisfit> featureMisfits(const RibProject& p);

// "Hole 2 breaks through the upper surface", "The upper notch of spar 1
// overlaps the upper notch of spar 2", from section RibFit of the language file.
std::string misfitText(const FeatureMisfit& m, const Texts& texts);
// The misfits' texts with separator between them.
std::string misfitsText(const std::vector<FeatureMisfit>& misfits, const Texts& texts,
                        const std::string& separator = "\r\n");

}  // namespace morvaine
