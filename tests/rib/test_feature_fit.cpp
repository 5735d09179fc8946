// Holes and notches that do not fit the rib: a 150 mm NACA 0009 tip rib
// (13.5 mm thick at 30 %) with holes through its surfaces, notches through
// to the other surface and notches running into each other; the ones that
// fit give nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RibFixture.h"
#include "project/RibProject.h"
#include "rib/FeatureFit.h"
#include "text/Texts.h"
#include "tools/NacaGenerator.h"

namespace morvaine {
namespace {

// Builds the test rib with a 150 mm chord and the given sheeting; each length is set as both its
// text and its millimetre value, e.g. sheeting 1.5 becomes the text "1.500000" and the value 1.5.
RibProject tipRib(float sheeting = 0) {
    NacaCodeResult code = parseNacaCode("0009");
    Airfoil a;
    a.name = "naca0009";
    a.points = nacaPoints(code.code);
    prepareAirfoil(a);
    RibProject p = test::plainProject(std::move(a));
    p.chord = {"150", 150};
    p.sheeting.set(std::to_string(sheeting), sheeting);
    return p;
}

void addHole(RibProject& p, float at, float size, float y = 0, bool centred = true) {
    // A slot counts as used once its size1 is above zero, so the first call on a fresh project
    // fills slot 0 and only later calls advance holeLast.
    if (p.holes[p.holeLast].size1.mm > 0) ++p.holeLast;
    Hole& h = p.holes[p.holeLast];
    h.position.set(std::to_string(at), at);
    h.size1.set(std::to_string(size), size);
    h.offsetY.set(std::to_string(y), y);
    h.centred = centred ? 1 : 0;
}

void addSpar(RibProject& p, float at, float width, float depth, NotchMode upper, NotchMode lower,
             SparKind kind = SparKind::Parallel) {
    // A spar slot counts as used once its position is non-zero, so a spar at position 0 would be
    // overwritten by the next call.
    if (p.spars[p.sparLast].position.mm != 0) ++p.sparLast;
    Spar& s = p.spars[p.sparLast];
    s.position.set(std::to_string(at), at);
    s.width.set(std::to_string(width), width);
    s.depth.set(std::to_string(depth), depth);
    s.upperMode = upper;
    s.lowerMode = lower;
    s.kind = kind;
}

constexpr auto kUp = NotchMode::UnderOutline;
constexpr auto kNone = NotchMode::None;

// Hole misfits are expected with side Upper and an empty second feature, whichever surface the
// hole breaks through.
FeatureMisfit hole(Misfit m, int i) { return {m, {true, i, SurfaceSide::Upper}, {}}; }
// false marks the feature as a notch; the index is the spar slot.
FitFeature notch(int i, SurfaceSide side) { return {false, i, side}; }

TEST(FeatureFit, HolesAndNotchesOfATipRib) {
    struct Case {
        const char* name;
        std::function<void(RibProject&)> features;
        std::vector<FeatureMisfit> expected;
        float sheeting = 0;
    };
    const Case cases[] = {
        {"a 16 mm hole breaks through both surfaces and is larger than the rib",
         [](RibProject& p) { addHole(p, 45, 16); },
         {hole(Misfit::HoleThroughUpper, 0), hole(Misfit::HoleThroughLower, 0), hole(Misfit::HoleLargerThanRib, 0)}},
        {"an 8 mm hole at 30 % fits", [](RibProject& p) { addHole(p, 45, 8); }, {}},
        {"an 8 mm hole fits only where the rib is thick enough",
         [](RibProject& p) { addHole(p, 6, 8); },
         {hole(Misfit::HoleThroughUpper, 0), hole(Misfit::HoleThroughLower, 0)}},
        {"a hole raised 100 mm lies outside the rib",
         [](RibProject& p) { addHole(p, 45, 8, 100, false); },
         {hole(Misfit::HoleOutsideRib, 0)}},
        {"a hole across the trailing edge lies outside the rib",
         [](RibProject& p) { addHole(p, 148, 6); },
         {hole(Misfit::HoleOutsideRib, 0)}},
        {"a 12 mm hole fits the airfoil but not inside 1.5 mm sheeting",
         [](RibProject& p) { addHole(p, 45, 12); },
         {hole(Misfit::HoleThroughUpper, 0), hole(Misfit::HoleThroughLower, 0), hole(Misfit::HoleLargerThanRib, 0)},
         1.5f},
        {"two 3 mm notches 2 mm apart overlap",
         [](RibProject& p) {
             // Centred 3 mm notches at 40 and 42 span 38.5–41.5 and 40.5–43.5, so they share 1 mm.
             addSpar(p, 40, 3, 3, kUp, kNone);
             addSpar(p, 42, 3, 3, kUp, kNone);
         },
         {{Misfit::NotchesOverlap, notch(0, SurfaceSide::Upper), notch(1, SurfaceSide::Upper)}}},
        {"two 3 mm notches side by side only touch",
         [](RibProject& p) {
             // Notches at 40 and 43 span 38.5–41.5 and 41.5–44.5 and meet only at 41.5, which must
             // not count as overlap.
             addSpar(p, 40, 3, 3, kUp, kNone);
             addSpar(p, 43, 3, 3, kUp, kNone);
         },
         {}},
        {"a notch through to the other surface",
         [](RibProject& p) { addSpar(p, 75, 5, 20, kUp, kNone); },
         {{Misfit::NotchDeeperThanRib, notch(0, SurfaceSide::Upper), {}}}},
        {"a following-surface notch through to the other surface",
         [](RibProject& p) { addSpar(p, 100, 5, 12, kUp, kNone, SparKind::FollowingSurface); },
         {{Misfit::NotchDeeperThanRib, notch(0, SurfaceSide::Upper), {}}}},
        {"upper and lower notches of one spar meet",
         [](RibProject& p) { addSpar(p, 45, 5, 7, kUp, kUp); },
         {{Misfit::NotchesOverlap, notch(0, SurfaceSide::Upper), notch(0, SurfaceSide::Lower)}}},
        {"an empty spar entry between two notches is no notch",
         [](RibProject& p) {
             addSpar(p, 40, 3, 3, kUp, kNone);
             // Jumping to slot 2 leaves slot 1 with position 0; the next addSpar fills slot 2
             // because its position is still 0.
             p.sparLast = 2;
             addSpar(p, 80, 3, 3, kUp, kUp);
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RibProject p = tipRib(c.sheeting);
        c.features(p);
        // Feature locations are refreshed after the case places its features and before the
        // misfits are read.
        updateFeatureLocations(p);
        // The comparison is element by element, so the expected misfits must be listed in the
        // order featureMisfits reports them.
        EXPECT_EQ(featureMisfits(p), c.expected);
    }
}

TEST(FeatureFit, TextsNameTheFeature) {
    // Texts are looked up by group "RibFit" and number; only the entries this message needs are
    // provided.
    const MapTexts texts{{"RibFit", "1", "hole"},
                         {"RibFit", "3", "the upper notch of spar"},
                         {"RibFit", "4", "the lower notch of spar"},
                         {"RibFit", "5", "breaks through the upper surface"},
                         {"RibFit", "10", "overlaps"}};
    const std::vector<FeatureMisfit> misfits{
        hole(Misfit::HoleThroughUpper, 1),
        {Misfit::NotchesOverlap, notch(0, SurfaceSide::Upper), notch(2, SurfaceSide::Lower)}};
    // Indices are shown one-based (hole 1 as "Hole 2", spars 0 and 2 as 1 and 3), each message
    // starts with a capital letter, and "; " joins the messages.
    EXPECT_EQ(misfitsText(misfits, texts, "; "),
              "Hole 2 breaks through the upper surface; The upper notch of spar 1 overlaps the lower notch of spar 3");
}

}  // namespace
}  // namespace morvaine
