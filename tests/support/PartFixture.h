// The rib the cut-part checks are made on: a 200 mm chord, 1.5 mm sheeting,
// both stocks, a surface-following notch in the upper sheeting and a parallel
// notch under the lower airfoil, a round and a rectangular lightening hole.
#pragma once

#include "RibFixture.h"
#include "project/RibProject.h"

namespace morvaine::test {

inline void setSpar(Spar& s, float at, float width, float depth, SparKind kind, NotchMode upper, NotchMode lower,
                    float offset = 0) {
    setLength(s.position, at);
    setLength(s.width, width);
    setLength(s.depth, depth);
    setLength(s.offset, offset);
    s.kind = kind;
    s.upperMode = upper;
    s.lowerMode = lower;
}

inline void setHole(Hole& h, float at, HoleShape shape, float size1, float size2 = 0, float offsetY = 0) {
    setLength(h.position, at);
    h.shape = shape;
    setLength(h.size1, size1);
    setLength(h.size2, size2);
    h.centred = 1;
    setLength(h.offsetY, offsetY);
}

inline RibProject partProject(const std::string& airfoilFile) {
    RibProject p = plainProject(preparedAirfoil(airfoilFile));
    setLength(p.sheeting, 1.5f);
    p.leKind = LeadingEdgeKind::Stock;
    setLength(p.leStock, 4);
    setLength(p.teStock, 12);
    p.sparLast = 1;
    setSpar(p.spars[0], 40, 5, 4, SparKind::FollowingSurface, NotchMode::UnderSheeting, NotchMode::None);
    setSpar(p.spars[1], 130, 4, 3, SparKind::Parallel, NotchMode::None, NotchMode::UnderOutline);
    p.holeLast = 1;
    setHole(p.holes[0], 70, HoleShape::Circle, 8);
    setHole(p.holes[1], 100, HoleShape::Rectangle, 12, 4);
    updateFeatureLocations(p);
    return p;
}

}  // namespace morvaine::test
