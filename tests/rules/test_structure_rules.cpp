// The rules of the structure values: what is read from the texts (lengths,
// shares of the chord, inches) and what is refused or corrected, with its key.
#include <gtest/gtest.h>

#include "RibFixture.h"
#include "rules/StructureRules.h"
#include "text/Texts.h"

namespace morvaine::test {
namespace {

// Joins section and key with a slash, so a refusal's text reads as "Structure/1" and so on.
const FunctionTexts kKeys{[](std::string_view s, std::string_view k) { return std::string(s) + "/" + std::string(k); }};

// 200 mm, surfaces flat at +12 and -8 mm, 1.5 mm sheeting: the cut lower edge at -6.5 mm.
RibProject slabRib() {
    RibProject p = plainProject(slabAirfoil(0.06, 0.04));
    p.sheeting = {"1.5", 1.5f};
    return p;
}

// Tabs need a board to reach, so the given tabs are wrapped with a Depths board 20 mm down at both
// edges with no washout. That is well below the slab's cut lower edge at -6.5 mm.
StructureTexts tabsOnBoard(std::vector<JigTabTexts> tabs) {
    StructureTexts t;
    t.tabs = std::move(tabs);
    t.board = {BoardMode::Depths, "20", "20", "0"};
    return t;
}

// Each case first builds the typed texts, changing the project too where needed. applyStructure
// must name the value, key and entry index, with -1 where no single entry is at fault, and must
// leave the structure and the modified flag as they were.
TEST(StructureRules, RefusalsNameTheValueAndTheKeyAndStoreNothing) {
    struct Case {
        const char* name;
        std::function<void(RibProject&, StructureTexts&)> make;
        RibValue value;
        const char* key;
        int entry;
    };
    // Worked cases on the 200 mm chord. A 10 mm tab centred at 198 mm reaches 203 mm, so entry 1,
    // the second tab, is refused. 2% is 4 mm, too close to the leading edge for a 10 mm tab. Nine
    // tabs refuse entry 8, the ninth. A board only 5 mm down at the leading edge lies above the
    // -6.5 mm edge.
    const Case cases[] = {
        {"tab reaching past the trailing edge", [](RibProject&, StructureTexts& t) { t = tabsOnBoard({{"20", "10"}, {"198", "10"}}); },
         RibValue::TabPosition, "Structure/1", 1},
        {"tab past the leading edge by its width", [](RibProject&, StructureTexts& t) { t = tabsOnBoard({{"2%", "10"}}); },
         RibValue::TabPosition, "Structure/1", 0},
        {"tab of no width", [](RibProject&, StructureTexts& t) { t = tabsOnBoard({{"50", "0"}}); }, RibValue::TabWidth,
         "Structure/2", 0},
        {"neck as wide as the tab", [](RibProject&, StructureTexts& t) { t = tabsOnBoard({{"50", "8", "8"}}); },
         RibValue::TabNeck, "Structure/3", 0},
        {"nine tabs", [](RibProject&, StructureTexts& t) { t = tabsOnBoard(std::vector<JigTabTexts>(9, {"50", "5"})); },
         RibValue::TabPosition, "Structure/4", 8},
        {"board line through the rib",
         [](RibProject&, StructureTexts& t) { t = tabsOnBoard({{"50", "8"}}), t.board.leDepth = "5"; },
         RibValue::BoardLeDepth, "Structure/5", -1},
        {"tabs with nothing to reach", [](RibProject&, StructureTexts& t) { t.tabs = {{"50", "8"}}; },
         RibValue::TabPosition, "Structure/6", -1},
        {"tabs and a heel",
         [](RibProject& p, StructureTexts& t) { p.baseMode = BaseMode::Heel, t = tabsOnBoard({{"50", "8"}}); },
         RibValue::TabPosition, "Structure/7", -1},
        {"sheeting past the trailing edge", [](RibProject&, StructureTexts& t) { t.upperSheetingTo = "210"; },
         RibValue::UpperSheetingTo, "Structure/9", -1},
        {"capstrip leaving no rib", [](RibProject&, StructureTexts& t) { t.capstripThickness = "10"; },
         RibValue::CapstripThickness, "Structure/10", -1},
        {"hinge past the chord", [](RibProject&, StructureTexts& t) { t.hinge.position = "101%"; },
         RibValue::HingePosition, "Structure/11", -1},
        {"hinge in a spar notch",
         [](RibProject& p, StructureTexts& t) {
             // A 6 mm spar at 150 mm, notched under the sheeting. A hinge at 152 mm falls within
             // its width and is refused with entry 0.
             p.spars[0] = Spar{};
             p.spars[0].position = {"150", 150};
             p.spars[0].width = {"6", 6};
             p.spars[0].depth = {"6", 6};
             p.spars[0].upperMode = NotchMode::UnderSheeting;
             p.spars[0].positionFromLE = 150;
             t.hinge = {"152", "0", "0"};
         },
         RibValue::HingePosition, "Structure/12", 0},
        {"hinge gap wider than the rib behind it", [](RibProject&, StructureTexts& t) { t.hinge = {"195", "20", "0"}; },
         RibValue::HingeGap, "Structure/13", -1},
        {"bevel beyond 45 degrees", [](RibProject&, StructureTexts& t) { t.hinge = {"75%", "1", "50"}; },
         RibValue::HingeBevel, "Structure/14", -1},
        {"half rib beyond the chord", [](RibProject&, StructureTexts& t) { t.halfRibEnd = "200"; },
         RibValue::HalfRibEnd, "Structure/15", -1},
        {"second run on a surface sheeted all along", [](RibProject&, StructureTexts& t) { t.lowerSheetingFrom = "80%"; },
         RibValue::LowerSheetingFrom, "Structure/17", -1},
        {"second run starting at the stop",
         [](RibProject&, StructureTexts& t) { t.upperSheetingTo = "30%", t.upperSheetingFrom = "60"; },
         RibValue::UpperSheetingFrom, "Structure/18", -1},
        {"second run starting ahead of the stop",
         [](RibProject&, StructureTexts& t) { t.lowerSheetingTo = "50%", t.lowerSheetingFrom = "40%"; },
         RibValue::LowerSheetingFrom, "Structure/18", -1},
        {"second run starting at the trailing edge",
         [](RibProject&, StructureTexts& t) { t.upperSheetingTo = "30%", t.upperSheetingFrom = "100%"; },
         RibValue::UpperSheetingFrom, "Structure/19", -1},
        {"end slanted beyond 60 degrees", [](RibProject&, StructureTexts& t) { t.halfRibEnd = "40%", t.halfRibSlant = "61"; },
         RibValue::HalfRibSlant, "Structure/20", -1},
        {"end slanted out of the chord", [](RibProject&, StructureTexts& t) { t.halfRibEnd = "190", t.halfRibSlant = "45"; },
         RibValue::HalfRibSlant, "Structure/20", -1},
        {"end slanted ahead of the leading edge",
         [](RibProject&, StructureTexts& t) { t.halfRibEnd = "10", t.halfRibSlant = "-60"; }, RibValue::HalfRibSlant,
         "Structure/20", -1},
        // The bottom of an end leaning forward is 20 mm ahead of its top at 100 mm.
        {"tab behind a forward-leaning end's bottom",
         [](RibProject&, StructureTexts& t) {
             // The 8 mm tab centred on 80 mm spans 76 to 84 mm, across the bottom of the end at 80
             // mm.
             t = tabsOnBoard({{"80", "8"}});
             t.halfRibEnd = "100", t.halfRibSlant = "-45";
         },
         RibValue::TabPosition, "Structure/1", 0},
        {"hinge behind a forward-leaning end's bottom",
         [](RibProject&, StructureTexts& t) { t.hinge = {"90", "0", "0"}, t.halfRibEnd = "100", t.halfRibSlant = "-45"; },
         RibValue::HingePosition, "Structure/11", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RibProject p = slabRib();
        StructureTexts typed;
        c.make(p, typed);
        // A full copy taken before applying, so the structure can be compared after the refusal.
        const RibProject before = p;
        const RuleNotes notes = applyStructure(p, typed);
        const RuleNote* refused = notes.firstRefusal();
        ASSERT_NE(refused, nullptr);
        EXPECT_EQ(refused->value, c.value);
        EXPECT_EQ(refused->text(kKeys), c.key);
        EXPECT_EQ(refused->entry, c.entry);
        // Nothing of a refused apply is stored, not even the entries that passed their own rules.
        EXPECT_EQ(p.structure, before.structure);
        EXPECT_FALSE(p.modified);
    }
}

// Positions and widths are read in the project's unit, and a percent is a share of the 200 mm
// chord in either unit. So 25% gives 50 mm, 1.1/2 in gives 38.1 mm, 1/4 or .25 in gives 6.35 mm,
// and a restart at 6.1/2 in gives 165.1 mm.
TEST(StructureRules, LocationsInMillimetresSharesAndInches) {
    // Each row also sheets the upper surface again from a second location.
    struct Case {
        Unit unit;
        const char* position;
        const char* width;
        float fromLE, widthMm;
        const char* restart;
        // The second run's start, resolved to millimetres from the leading edge.
        float restartFromLE;
    };
    const Case cases[] = {
        {Unit::Millimetres, "50", "8", 50, 8, "150", 150},
        {Unit::Millimetres, "25%", "8", 50, 8, "75%", 150},
        {Unit::Inches, "1.1/2", "1/4", 38.1f, 6.35f, "6.1/2", 165.1f},
        {Unit::Inches, "50%", ".25", 100, 6.35f, "80%", 160},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        RibProject p = slabRib();
        p.lengthUnit = c.unit;
        StructureTexts t = tabsOnBoard({{c.position, c.width, "0"}});
        t.board = {BoardMode::Depths, "1", "1", "0"};  // 25.4 mm in inches, still deep enough in mm
        if (c.unit == Unit::Millimetres) t.board = {BoardMode::Depths, "20", "20", "0"};
        // The upper stop at 30%, 60 mm, lies ahead of every restart in the table, so no row hits
        // the refusal for a run starting at or ahead of the stop.
        t.upperSheetingTo = "30%";
        t.upperSheetingFrom = c.restart;
        const RuleNotes notes = applyStructure(p, t);
        // The streamed message is only built when the assertion fails, so the null firstRefusal of
        // a success is never read.
        ASSERT_FALSE(notes.refused()) << notes.firstRefusal()->text(kKeys);
        EXPECT_NEAR(p.structure.tabs[0].positionFromLE, c.fromLE, 1e-3);
        EXPECT_NEAR(p.structure.tabs[0].width.mm, c.widthMm, 1e-4);
        EXPECT_EQ(p.structure.tabs[0].position.text, c.position);  // kept as typed
        EXPECT_NEAR(p.structure.upperRestartFromLE, c.restartFromLE, 1e-3);
        // The restart comes back as the text typed, not as a converted length.
        EXPECT_EQ(structureTexts(p).upperSheetingFrom, c.restart);
        EXPECT_TRUE(p.modified);
        // The dialog reopens with what was typed.
        EXPECT_EQ(structureTexts(p).tabs.at(0).position, c.position);
    }
    // A malformed inch entry is told and reads as 0, as in every other box.
    RibProject p = slabRib();
    p.lengthUnit = Unit::Inches;
    StructureTexts t;
    // "./" cannot be read in inches. The result is one Malformed note, and the capstrip width is
    // stored as 0 mm.
    t.capstripWidth = "./";
    const RuleNotes notes = applyStructure(p, t);
    ASSERT_EQ(notes.notes.size(), 1u);
    EXPECT_EQ(notes.notes[0].outcome, RuleOutcome::Malformed);
    EXPECT_EQ(p.structure.capstripWidth.mm, 0.f);
}

TEST(StructureRules, BoardWashoutIsLimitedAndAChordChangeIsCheckedAgain) {
    RibProject p = slabRib();
    StructureTexts t;
    // A level board with its trailing edge lifted 25 degrees. The washout is corrected to 20, and
    // the note gives the new text.
    t.board = {BoardMode::Level, "0", "0", "25"};
    const RuleNotes notes = applyStructure(p, t);
    ASSERT_EQ(notes.notes.size(), 1u);
    EXPECT_EQ(notes.notes[0].outcome, RuleOutcome::Corrected);
    EXPECT_EQ(notes.notes[0].text(kKeys), "Structure/8");
    EXPECT_EQ(notes.notes[0].became, "20");
    EXPECT_EQ(p.structure.board.washout, 20.f);

    // A slant goes with the half rib's end: typed for a full rib it is not kept.
    RibProject h = slabRib();
    StructureTexts e;
    e.halfRibEnd = "40%";
    e.halfRibSlant = "-12.5";
    ASSERT_FALSE(applyStructure(h, e).refused());
    EXPECT_EQ(h.structure.halfRibSlant, -12.5f);
    EXPECT_EQ(structureTexts(h).halfRibSlant, "-12.5");
    // An end of 0 makes a full rib. The slant typed with it is dropped to 0, and any() then finds
    // no structure feature set.
    e.halfRibEnd = "0";
    ASSERT_FALSE(applyStructure(h, e).refused());
    EXPECT_EQ(h.structure.halfRibSlant, 0.f);
    EXPECT_FALSE(h.structure.any());

    // A tab given in millimetres that fits 200 mm does not fit 100 mm.
    RibProject q = slabRib();
    // A 10 mm tab at 150 mm fits the 200 mm chord. At 100 mm it lies past the trailing edge, and
    // structureRefusal reports it with the same key as the dialog would.
    ASSERT_FALSE(applyStructure(q, tabsOnBoard({{"150", "10"}})).refused());
    EXPECT_FALSE(structureRefusal(q));
    q.chord = {"100", 100};
    // Resolves the stored locations against the 100 mm chord before the check.
    updateFeatureLocations(q);
    ASSERT_TRUE(structureRefusal(q));
    EXPECT_EQ(structureRefusal(q)->text(kKeys), "Structure/1");
}

}  // namespace
}  // namespace morvaine::test
