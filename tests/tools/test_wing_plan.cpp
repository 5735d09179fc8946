// The wing file and the ribs it makes: refusals naming section, key and line;
// the file written back as it was read; each chord law, sweep and rib
// placement at the stations a builder would measure; the ribs built by the
// whole-wing job with the spars where their lines cross them.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "DxfSupport.h"
#include "project/Settings.h"
#include "text/Texts.h"
#include "tools/WingDescription.h"
#include "tools/WingPlan.h"
#include "tools/WingPlanJob.h"

namespace morvaine {
namespace {

namespace fs = std::filesystem;

// Reads the whole file in binary mode, so its bytes, line endings included, are compared exactly
// as stored.
std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Folder of the example wings and their airfoils, used by the round-trip, whole-wing job and
// square-rib cases.
const fs::path kExamples = fs::path(MORVAINE_SOURCE_DIR) / "docs" / "examples";

// A one-panel wing; each refusal row changes one thing of it.
const char* const kBase =
    "[wing]\n"              // 1
    "version = 1\n"         // 2
    "[panel1]\n"            // 3
    "span = 300\n"          // 4
    "root_airfoil = a.dat\n"  // 5
    "tip_airfoil = a.dat\n"   // 6
    "chord = taper\n"         // 7
    "root_chord = 200\n"      // 8
    "tip_chord = 150\n"       // 9
    "ribs = 4\n";             // 10

// Replaces the first occurrence only. A missing pattern fails the check but returns the text
// unchanged, so a wrong row still reports under its own name.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Read, then planned: the first refusal either gives.
std::optional<WingProblem> firstProblem(const std::string& text) {
    // Reading refusals come first; planning is reached only for a file that reads. A refused plan
    // must carry no ribs, and an accepted plan yields an empty optional.
    const WingFileRead read = parseWingFile(text);
    if (!read.ok()) return read.problem;
    const WingPlan plan = planWing(read.wing, "w");
    if (!plan.ok()) {
        EXPECT_TRUE(plan.ribs.empty());
    }
    return plan.problem;
}

// One expected refusal. The line is 1-based in the text, or 0 when the refusal has none; the key
// is empty for a refusal of a whole section.
struct RefusalRow {
    const char* what;
    std::string text;
    const char* section;
    const char* key;
    int line;
    WingMessage message;
};

TEST(WingFile, RefusalsNameSectionKeyAndLine) {
    const std::string base = kBase;
    const RefusalRow rows[] = {
        {"missing span", replaced(base, "span = 300\n", ""), "panel1", "span", 3, WingMessage::Missing},
        {"missing airfoil", replaced(base, "tip_airfoil = a.dat\n", ""), "panel1", "tip_airfoil", 3,
         WingMessage::Missing},
        {"missing chord law", replaced(base, "chord = taper\n", ""), "panel1", "chord", 3, WingMessage::Missing},
        {"missing rib positions", replaced(base, "ribs = 4\n", ""), "panel1", "ribs", 3, WingMessage::Missing},
        {"missing version", replaced(base, "version = 1\n", ""), "wing", "version", 1, WingMessage::Missing},
        {"no panel", "[wing]\nversion = 1\n", "panel1", "", 0, WingMessage::Missing},
        {"chord 0", replaced(base, "tip_chord = 150", "tip_chord = 0"), "panel1", "tip_chord", 9,
         WingMessage::ChordNotPositive},
        {"negative chord", replaced(base, "root_chord = 200", "root_chord = -20"), "panel1", "root_chord", 8,
         WingMessage::ChordNotPositive},
        {"a rib at the ellipse's tip has no chord",
         replaced(replaced(base, "chord = taper", "chord = elliptic"), "tip_chord = 150\n", ""), "panel1", "chord", 7,
         WingMessage::ChordNotPositive},
        {"table chord below 0", replaced(replaced(replaced(base, "chord = taper", "chord = table"), "root_chord = 200\n", ""),
                                         "tip_chord = 150", "chords = 0:200, 300:-1"),
         "panel1", "chords", 8, WingMessage::ChordNotPositive},
        {"the same station twice", replaced(base, "ribs = 4", "stations = 0, 100, 100, 300"), "panel1", "stations", 10,
         WingMessage::RibsOverlap},
        {"stations out of order", replaced(base, "ribs = 4", "stations = 0, 200, 100"), "panel1", "stations", 10,
         WingMessage::RibsOverlap},
        {"ribs thicker than their pitch", replaced(base, "version = 1\n", "version = 1\nrib_thickness = 120\n"),
         "panel1", "ribs", 11, WingMessage::RibsOverlap},
        {"a station beyond the span", replaced(base, "ribs = 4", "stations = 0, 310"), "panel1", "stations", 10,
         WingMessage::OutsidePanel},
        {"unknown key", base + "spam = 1\n", "panel1", "spam", 11, WingMessage::UnknownKey},
        {"unknown section", base + "[flap]\n", "flap", "", 11, WingMessage::UnknownSection},
        {"a key twice", base + "span = 310\n", "panel1", "span", 11, WingMessage::Twice},
        {"a line without =", base + "ribs 4\n", "panel1", "", 11, WingMessage::NotAKeyLine},
        {"another version", replaced(base, "version = 1", "version = 2"), "wing", "version", 2, WingMessage::Version},
        {"a panel number skipped", base + "[panel3]\n", "panel3", "", 11, WingMessage::Numbering},
        {"not a number", replaced(base, "span = 300", "span = 3OO"), "panel1", "span", 4, WingMessage::NotANumber},
        {"no panel before", replaced(base, "chord = taper", "chord = previous"), "panel1", "root_chord", 8,
         WingMessage::Conflict},
        {"unknown chord law", replaced(base, "chord = taper", "chord = round"), "panel1", "chord", 7,
         WingMessage::NotAWord},
        {"sweep and tip offset", base + "sweep = 5\ntip_offset = 20\n", "panel1", "tip_offset", 12,
         WingMessage::Conflict},
        {"a path for an airfoil", replaced(base, "root_airfoil = a.dat", "root_airfoil = ../a.dat"), "panel1",
         "root_airfoil", 5, WingMessage::NotAName},
        {"gaps that do not make the span",
         replaced(base, "ribs = 4", "thicknesses = 2, 2, 2\ngaps = 98, 98"), "panel1", "gaps", 11,
         WingMessage::Spacing},
        {"a spar off the chord", base + "[spar1]\nroot = 60\ntip = 160\nwidth = 6\ndepth = 3\n", "spar1", "tip", 13,
         WingMessage::SparOutsideChord},
        {"a spar without width", base + "[spar1]\nat = 25%\ndepth = 3\n", "spar1", "width", 11, WingMessage::Missing},
        {"ribs square to no spar", base + "square_to = spar1\n", "panel1", "square_to", 11, WingMessage::Conflict},
        {"ribs square to a spar not there", base + "square_to = spar2\n[spar1]\nat = 25%\nwidth = 6\ndepth = 3\n",
         "panel1", "square_to", 11, WingMessage::NotAWord},
        // The spar runs 0.4 aft per mm of span: the rib at 50 square to it reaches behind the root.
        {"a square rib past the panel's root",
         replaced(base, "ribs = 4", "ribs = 7") + "square_to = spar1\n[spar1]\nroot = 20\ntip = 140\nwidth = 6\ndepth = 3\n",
         "panel1", "square_to", 11, WingMessage::OutsidePanel},
        {"half ribs ending behind their chord", base + "half_ribs = 195\n", "panel1", "half_ribs", 11,
         WingMessage::OutOfRange},
        {"half ribs at 100 %", base + "half_ribs = 100%\n", "panel1", "half_ribs", 11, WingMessage::OutOfRange},
        {"a slant without half ribs", base + "half_rib_slant = 10\n", "panel1", "half_rib_slant", 11,
         WingMessage::Conflict},
        {"a slant too steep", base + "half_ribs = 30%\nhalf_rib_slant = 61\n", "panel1", "half_rib_slant", 12,
         WingMessage::OutOfRange},
        {"half ribs too thick for the pitch", replaced(base, "version = 1\n", "version = 1\nrib_thickness = 60\n") +
                                                  "half_ribs = 30%\n",
         "panel1", "half_ribs", 12, WingMessage::RibsOverlap},
    };
    // Worked rows: four ribs over 300 mm sit 100 mm apart, so a 120 mm rib thickness overlaps.
    // Thicknesses 2, 2, 2 and gaps 98, 98 add to 202, not 300. A spar tip at 160 lies past the 150
    // mm tip chord. With 60 mm ribs, a half rib midway is only 50 mm from each neighbour.
    for (const RefusalRow& row : rows) {
        const auto problem = firstProblem(row.text);
        ASSERT_TRUE(problem) << row.what;
        EXPECT_EQ(problem->section, row.section) << row.what;
        EXPECT_EQ(problem->key, row.key) << row.what;
        EXPECT_EQ(problem->line, row.line) << row.what;
        EXPECT_EQ(problem->message, row.message) << row.what;
    }
    // kBase must pass both reading and planning, so each row's refusal comes from its one change.
    EXPECT_FALSE(firstProblem(base)) << "the base itself is a wing";
}

TEST(WingFile, ChordLawPreviousNeedsAPanelBefore) {
    const std::string text = replaced(replaced(kBase, "chord = taper", "chord = previous"), "root_chord = 200\n", "");
    const auto problem = firstProblem(text);
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->message, WingMessage::NoPreviousPanel);
    EXPECT_EQ(problem->line, 7);
}

TEST(WingFile, RefusalTextNamesFileLineSectionAndKey) {
    const MapTexts texts{{"WingFile", "6", "The chord must be greater than 0"}};
    const WingProblem p{"panel2", "tip_chord", 17, WingMessage::ChordNotPositive, "0"};
    // The text is "file:line: [section] key: message (detail)".
    EXPECT_EQ(wingProblemText(p, texts, "w.wing"), "w.wing:17: [panel2] tip_chord: The chord must be greater than 0 (0)");
    const MapTexts unreadable{{"WingFile", "1", "The wing file cannot be read"}};
    // With no section, key or line, only the file name and a colon lead the message.
    EXPECT_EQ(wingProblemText(WingProblem{"", "", 0, WingMessage::Unreadable, "not a file"}, unreadable, "w.wing"),
              "w.wing: The wing file cannot be read (not a file)");
}

TEST(WingFile, AnAirfoilNotBesideTheWingFileIsRefusedAtItsKey) {
    const fs::path folder = test::makeTempFolder("wingfile");
    fs::copy_file(fs::path(MORVAINE_TEST_DATA) / "naca2412.dat", folder / "a.dat");
    {
        std::ofstream(folder / "junk.dat") << "not an airfoil\n";
    }
    for (const auto& [tip, key] : {std::pair{"b.dat", "tip_airfoil"}, std::pair{"junk.dat", "tip_airfoil"}}) {
        const WingFileRead read = parseWingFile(replaced(kBase, "tip_airfoil = a.dat", std::string("tip_airfoil = ") + tip));
        ASSERT_TRUE(read.ok());
        const WingAirfoils airfoils = loadWingAirfoils(read.wing, folder);
        ASSERT_TRUE(airfoils.problem) << tip;
        EXPECT_EQ(airfoils.problem->key, key);
        EXPECT_EQ(airfoils.problem->line, 6);
        EXPECT_EQ(airfoils.problem->message, WingMessage::UnknownAirfoil);
    }
    // The name differing only in letter case is that file.
    const WingFileRead read = parseWingFile(replaced(kBase, "tip_airfoil = a.dat", "tip_airfoil = A.DAT"));
    // The file is found despite the difference in letter case, so loading succeeds.
    EXPECT_TRUE(loadWingAirfoils(read.wing, folder).ok());
    fs::remove_all(folder);
}

TEST(WingFile, RoundTripsUnchanged) {
    for (const char* name : {"elliptic.wing", "two-panel.wing", "swept.wing"}) {
        // Each example must come back byte for byte from its parsed form.
        const std::string text = fileText(kExamples / name);
        const WingFileRead read = parseWingFile(text);
        ASSERT_TRUE(read.ok()) << name;
        EXPECT_EQ(wingFileText(read.wing), text) << name;
    }
    // Every key the writer knows is one the reader takes back to the same place.
    WingDescription all;
    int n = 0;
    // Each call gives the next distinct value, v1, v2 and so on, so a key read back into the wrong
    // member changes the rewritten text.
    const auto v = [&n] { return WingValue{"v" + std::to_string(++n), 0}; };
    // Version 2 is refused by the reader, so this one keeps 1. The other values need not be
    // numbers, as reading accepts them here.
    all.version = {"1", 0};
    all.name = v(), all.unit = v(), all.ribThickness = v(), all.templateFile = v(), all.tipTemplate = v();
    WingPanel p;
    for (WingValue* f : {&p.span, &p.rootAirfoil, &p.tipAirfoil, &p.chord, &p.rootChord, &p.tipChord, &p.chords,
                         &p.sweep, &p.tipOffset, &p.sweepLine, &p.dihedral, &p.washout, &p.ribs, &p.tipRib,
                         &p.stations, &p.thicknesses, &p.gaps, &p.halfRibs, &p.halfRibSlant, &p.squareTo})
        *f = v();
    WingSpar s;
    for (WingValue* f : {&s.at, &s.root, &s.tip, &s.width, &s.depth, &s.upper, &s.lower}) *f = v();
    // Two equal panels and one spar write every panel and spar key, and the second panel checks
    // numbering past the first.
    all.panels = {p, p};
    all.spars = {s};
    const std::string text = wingFileText(all);
    const WingFileRead read = parseWingFile(text);
    ASSERT_TRUE(read.ok()) << text;
    EXPECT_EQ(wingFileText(read.wing), text);
    // Spot checks that late keys of a panel and a spar land in their own members.
    EXPECT_EQ(read.wing.panels[1].gaps.text, p.gaps.text);
    EXPECT_EQ(read.wing.panels[1].squareTo.text, p.squareTo.text);
    EXPECT_EQ(read.wing.spars[0].lower.text, s.lower.text);
}

// One rib a builder would measure: its station, chord and leading edge.
struct RibCheck {
    // Index into plan.ribs, then the station along the span, the chord and the leading-edge
    // offset, all in mm.
    std::size_t index;
    double station, chord, le;
};
struct GeometryRow {
    // The description text, the rib count planWing must give, and the ribs checked by index.
    const char* what;
    std::string text;
    std::size_t ribs;
    std::vector<RibCheck> checks;
};

TEST(WingPlan, ChordLawsSweepAndRibPositions) {
    const std::string head = "[wing]\nversion = 1\n[panel1]\nroot_airfoil = a.dat\ntip_airfoil = a.dat\n";
    // Elliptic chord at 450 mm of a 600 mm span: 200 × sqrt(1 - 0.75²), about 132.3 mm.
    const double e450 = 200 * std::sqrt(1 - 0.75 * 0.75);
    // ribs = N counts both end ribs, so four over 300 mm sit at 0, 100, 200 and 300. With tip_rib
    // = no, four over 600 mm sit 150 apart and stop at 450. A 45° leading edge gives an offset
    // equal to the station. A straight quarter-chord line gives 0.25 × (200 - chord).
    const GeometryRow rows[] = {
        {"elliptic, straight quarter-chord line, no tip rib",
         head + "span = 600\nchord = elliptic\nroot_chord = 200\nsweep_line = 25%\nribs = 4\ntip_rib = no\n", 4,
         {{0, 0, 200, 0}, {3, 450, e450, 0.25 * (200 - e450)}}},
        {"taper swept 45 degrees at the leading edge",
         head + "span = 300\nchord = taper\nroot_chord = 200\ntip_chord = 100\nsweep = 45\nribs = 4\n", 4,
         {{1, 100, 200 - 100.0 / 3, 100}, {3, 300, 100, 300}}},
        {"table of chords, straight trailing edge, listed stations",
         head + "span = 300\nchord = table\nchords = 0:200, 100:180, 300:100\nsweep_line = 100%\nstations = 0, 50, 200\n",
         3, {{1, 50, 190, 10}, {2, 200, 140, 60}}},
        {"thicknesses and gaps as the set with variable spacing places them",
         head + "chord = taper\nroot_chord = 200\ntip_chord = 100\nthicknesses = 2, 2, 2, 2, 2\ngaps = 98, 98, 98, 98\n",
         5, {{1, 100, 175, 0}, {4, 400, 100, 0}}},
        {"a tip offset and a second panel from the first one's tip, joint rib once",
         head + "span = 200\nchord = taper\nroot_chord = 200\ntip_chord = 180\ntip_offset = 20\nribs = 3\n"
                "[panel2]\nspan = 100\nroot_airfoil = a.dat\ntip_airfoil = a.dat\nchord = previous\ntip_chord = 100\n"
                "sweep = 0\nribs = 3\n",
         5, {{2, 200, 180, 20}, {3, 250, 140, 20}, {4, 300, 100, 20}}},
        {"a wing in inches, fractions too",
         "[wing]\nversion = 1\nunit = in\n[panel1]\nroot_airfoil = a.dat\ntip_airfoil = a.dat\nspan = 10\n"
         "chord = taper\nroot_chord = 8\ntip_chord = 5.1/2\ntip_offset = 1\nribs = 3\n",
         3, {{1, 127, 6.75 * 25.4, 12.7}, {2, 254, 139.7, 25.4}}},
    };
    // Table chords interpolate linearly, giving 190 at 50 and 140 at 200; a straight trailing edge
    // sets the offset to 200 - chord. Thickness-and-gap stations fall 1 + 98 + 1 = 100 apart. The
    // second panel starts at the first one's tip (chord 180, offset 20) and shares its rib, so 3 +
    // 3 - 1 = 5 ribs. In inches, 10 in is 254 mm and 5.1/2 in is 139.7 mm.
    for (const GeometryRow& row : rows) {
        const WingFileRead read = parseWingFile(row.text);
        ASSERT_TRUE(read.ok()) << row.what;
        const WingPlan plan = planWing(read.wing, "w");
        ASSERT_TRUE(plan.ok()) << row.what << ": " << plan.problem->key;
        ASSERT_EQ(plan.ribs.size(), row.ribs) << row.what;
        for (const RibCheck& c : row.checks) {
            const WingPlanRib& r = plan.ribs[c.index];
            EXPECT_NEAR(r.stationMm, c.station, 1e-9) << row.what << " rib " << c.index;
            EXPECT_NEAR(r.chordMm, c.chord, 1e-9) << row.what << " rib " << c.index;
            EXPECT_NEAR(r.leOffsetMm, c.le, 1e-9) << row.what << " rib " << c.index;
        }
    }
}

TEST(WingPlan, WashoutRunsLinearlyFromPanelToPanel) {
    const WingFileRead read = parseWingFile(
        "[wing]\nversion = 1\n[panel1]\nspan = 100\nroot_airfoil = a.dat\ntip_airfoil = a.dat\nchord = taper\n"
        "root_chord = 200\ntip_chord = 200\nwashout = -2\nribs = 3\n[panel2]\nspan = 100\nroot_airfoil = a.dat\n"
        "tip_airfoil = a.dat\nchord = previous\nwashout = -4\nribs = 3\n");
    ASSERT_TRUE(read.ok());
    const WingPlan plan = planWing(read.wing, "w");
    ASSERT_TRUE(plan.ok());
    ASSERT_EQ(plan.ribs.size(), 5u);
    // Washout starts at 0 at the root, reaches -2 at panel 1's tip and -4 at panel 2's. With
    // stations 50 mm apart, each rib adds -1°.
    const double want[] = {0, -1, -2, -3, -4};
    for (std::size_t k = 0; k < 5; ++k) EXPECT_NEAR(plan.ribs[k].washoutDeg, want[k], 1e-12) << k;
}

// The example of the docs: a spar straight from 60 mm behind the root's
// leading edge to 40 mm behind the tip's, across a straight centre panel and
// a tapered, swept outer one; the whole-wing job notches every rib there.
TEST(WingPlanJob, TwoPanelSparNotchesWhereTheLineCrossesEachRib) {
    // In two-panel, a 200 mm centre panel of 5 ribs keeps a 200 mm chord. A 400 mm outer panel of
    // 9 ribs tapers to 120, with its leading edge 50 mm aft at the tip.
    const WingFileRead read = readWingFile(kExamples / "two-panel.wing");
    ASSERT_TRUE(read.ok());
    const WingPlan plan = planWing(read.wing, "two-panel");
    ASSERT_TRUE(plan.ok());
    const WingAirfoils airfoils = loadWingAirfoils(read.wing, kExamples);
    ASSERT_TRUE(airfoils.ok());
    ASSERT_EQ(plan.ribs.size(), 13u);  // 5 + 9, the rib on the joint once

    const MapTexts texts{{"FrmInsText", "6", "Chord"}};
    RibProject root = test::airfoilProject();
    // A sheeting thickness is set, and the spar's lower notch is then expected under the sheeting.
    root.sheeting.set("1.5", 1.5f);
    const WingBuild build =
        buildWingPlanRibs(plan, airfoils, root, nullptr, Settings{}, texts, WingFileWords{"Rib", "Chord", "out/"});
    ASSERT_TRUE(build.ok()) << build.refusal;
    ASSERT_EQ(build.ribs.size(), 13u);
    for (std::size_t k = 0; k < 13; ++k) {
        // Ribs are 50 mm apart. The spar runs from 60 at the root to 90 at the tip, measured from
        // the root's leading-edge line, so its place on each rib subtracts that rib's offset: at
        // 400 mm, 60 + 20 - 25 = 55.
        const double s = 50.0 * static_cast<double>(k);
        const double le = s <= 200 ? 0 : 50 * (s - 200) / 400;
        const double chord = s <= 200 ? 200 : 200 - 80 * (s - 200) / 400;
        const double spar = 60 + (90 - 60) * s / 600 - le;
        const WingRib& rib = build.ribs[k];
        EXPECT_NEAR(*rib.stationMm, s, 1e-9) << k;
        EXPECT_NEAR(*rib.leOffsetMm, le, 1e-9) << k;
        EXPECT_NEAR(rib.chordMm, chord, 1e-9) << k;
        EXPECT_NEAR(rib.project.chord.mm, chord, 1e-3) << k;
        ASSERT_EQ(rib.project.sparLast, 0) << k;
        EXPECT_NEAR(rib.project.spars[0].positionFromLE, spar, 1e-3) << k;
        EXPECT_EQ(rib.project.spars[0].lowerMode, NotchMode::UnderSheeting) << k;
        // The spar runs 30 mm aft over 600 mm of span: each rib's cut is that much wider than the spar.
        EXPECT_NEAR(rib.project.spars[0].width.mm, 6 * std::sqrt(1 + 0.05 * 0.05), 1e-4) << k;
        EXPECT_NEAR(rib.project.washout, s <= 200 ? 0 : -2 * (s - 200) / 400, 1e-5) << k;
    }
    // The joint rib is the outer panel's root; the tip rib the tip airfoil itself.
    EXPECT_EQ(build.ribs[4].blend, 0);
    EXPECT_EQ(build.ribs[12].blend, 1);
    // Files take the job's base name, an R and a two-digit rib number, and their header uses the
    // words given in WingFileWords.
    EXPECT_EQ(build.ribs[0].file.name, "two-panelR01.dat");
    EXPECT_NE(build.ribs[12].file.text.find("Rib 13 Chord :"), std::string::npos);

    const std::string csv = ribTableCsv(build.ribs, Unit::Millimetres);
    // One spar column follows the fixed ones for each spar.
    EXPECT_EQ(csv.substr(0, csv.find('\n')), "rib,station,le_offset,chord,blend,spar1");
    // Rib 9 at 400 mm: offset 25, chord 160, blend halfway through the outer panel, spar at 55.
    EXPECT_NE(csv.find("\n9,400.000,25.000,160.000,0.50000,55.000\n"), std::string::npos) << csv;
}

// A tapered panel with a swept spar its inner ribs stand square to, and a
// second spar at 70 % of the chord: every end, length and crossing worked out
// here from the straight lines the description makes.
TEST(WingPlan, RibsSquareToASweptSpar) {
    const std::string text =
        "[wing]\nversion = 1\n[panel1]\nspan = 300\nroot_airfoil = naca2412.dat\ntip_airfoil = naca2412.dat\n"
        "chord = taper\nroot_chord = 200\ntip_chord = 150\nribs = 4\nsquare_to = spar1\n"
        "[spar1]\nroot = 40\ntip = 70\nwidth = 6\ndepth = 3\n[spar2]\nat = 70%\nwidth = 4\ndepth = 3\n";
    const WingFileRead read = parseWingFile(text);
    ASSERT_TRUE(read.ok());
    const WingPlan plan = planWing(read.wing, "w");
    ASSERT_TRUE(plan.ok()) << static_cast<int>(plan.problem->message) << plan.problem->key;
    ASSERT_EQ(plan.ribs.size(), 4u);
    // Root and tip ribs stay in the line of flight; only ribs 1 and 2 stand square.
    EXPECT_FALSE(plan.ribs.front().square());
    EXPECT_FALSE(plan.ribs.back().square());
    // Leading edge x = 0, trailing edge x = 200 - S/6, spar 1 x = 40 + 0.1 S, spar 2 x = 140 - 0.7 S/6.
    const double n = std::hypot(1.0, 0.1), ux = 1 / n, us = -0.1 / n;
    for (std::size_t k : {1u, 2u}) {
        const WingPlanRib& r = plan.ribs[k];
        // Solving that rib line against x = 0 and the trailing edge x = 200 - S/6 gives tLe and
        // tTe. Their difference is the square rib's chord, and spar 1 lies at t = 0, so -tLe from
        // the leading edge.
        const double s0 = 100.0 * static_cast<double>(k), xs = 40 + 0.1 * s0;
        const double tLe = -xs / ux;
        const double tTe = (200 - s0 / 6 - xs) / (ux + us / 6);
        // t2 is the crossing with spar 2's line, x = 140 - 0.7 S / 6.
        const double t2 = (140 - 0.7 * s0 / 6 - xs) / (ux + 0.7 * us / 6);
        ASSERT_TRUE(r.square()) << k;
        EXPECT_NEAR(r.stationMm, s0, 1e-9);
        EXPECT_NEAR(r.chordMm, tTe - tLe, 1e-6) << k;
        // flightChordMm keeps the chord along the line of flight at the rib's station.
        EXPECT_NEAR(r.flightChordMm, 200 - s0 / 6, 1e-9) << k;
        EXPECT_NEAR(r.leOffsetMm, 0, 1e-6) << k;
        // The rib's ends move off its station by us × t, so the leading and trailing edges sit at
        // different stations.
        EXPECT_NEAR(r.leStationMm, s0 + us * tLe, 1e-6) << k;
        EXPECT_NEAR(r.teStationMm, s0 + us * tTe, 1e-6) << k;
        ASSERT_EQ(r.sparsFromLeMm.size(), 2u);
        EXPECT_NEAR(r.sparsFromLeMm[0], -tLe, 1e-6) << k;
        // Spar 1 is crossed square, so the cut is its own width. Spar 2's line, with slope k2,
        // crosses obliquely, and the cut widens by hypot(1, k2) / |ux - us × k2|.
        EXPECT_NEAR(r.sparWidthsMm[0], 6, 1e-12) << k;
        EXPECT_NEAR(r.sparsFromLeMm[1], t2 - tLe, 1e-6) << k;
        const double k2 = -0.7 / 6;
        EXPECT_NEAR(r.sparWidthsMm[1], 4 * std::hypot(1.0, k2) / std::fabs(ux - us * k2), 1e-6) << k;
    }

    // The section keeps the heights of the line of flight: the same wing with
    // its ribs in the line of flight has the same highest point, in mm.
    const WingAirfoils airfoils = loadWingAirfoils(read.wing, kExamples);
    ASSERT_TRUE(airfoils.ok());
    // The same wing without square_to, its ribs in the line of flight, for comparison.
    const WingPlan flight = planWing(parseWingFile(replaced(text, "square_to = spar1\n", "")).wing, "w");
    const WingFileWords words{"Rib", "Chord", ""};
    // Skips the header line, then reads x y pairs to the end and keeps the largest y, starting at
    // -1. The y values are relative to the chord, so multiplying by it gives mm.
    const auto highest = [](const RibFileText& file) {
        std::istringstream in(file.text);
        std::string line;
        std::getline(in, line);
        double top = -1, x = 0, y = 0;
        while (in >> x >> y) top = std::max(top, y);
        return top;
    };
    const auto square = wingPlanAirfoilFiles(plan, airfoils, words), straight = wingPlanAirfoilFiles(flight, airfoils, words);
    for (std::size_t k : {1u, 2u})
        EXPECT_NEAR(highest(square[k]) * plan.ribs[k].chordMm, highest(straight[k]) * flight.ribs[k].chordMm, 1e-4) << k;
}

// Half ribs halfway between full ribs, blended and sized at their own place;
// numbered after the rib before them in the table and the files.
TEST(WingPlanJob, HalfRibsBetweenTheFullRibs) {
    std::string text = fileText(kExamples / "two-panel.wing");
    // Half ribs end at 45 % of their chord with a slant of 10; they are added to the outer panel,
    // the one whose line reads ribs = 9.
    text = replaced(text, "ribs = 9\n", "ribs = 9\nhalf_ribs = 45%\nhalf_rib_slant = 10\n");
    const WingFileRead read = parseWingFile(text);
    ASSERT_TRUE(read.ok());
    const WingPlan plan = planWing(read.wing, "two-panel");
    ASSERT_TRUE(plan.ok());
    ASSERT_EQ(plan.halfRibs.size(), 8u);  // between the outer panel's 9 ribs
    const WingAirfoils airfoils = loadWingAirfoils(read.wing, kExamples);
    const MapTexts texts{{"FrmInsText", "6", "Chord"}};
    const WingBuild build = buildWingPlanRibs(plan, airfoils, test::airfoilProject(), nullptr, Settings{}, texts,
                                              WingFileWords{"Rib", "Chord", "out/"});
    ASSERT_TRUE(build.ok()) << build.refusal;
    ASSERT_EQ(build.ribs.size(), 13u + 8u);
    // Half ribs follow the 13 full ribs in build.ribs. The first sits at 225 mm, midway between
    // ribs 5 and 6. Its chord is 200 - 80 × 25 / 400 = 195, its offset 50 × 25 / 400 = 3.125 and
    // its blend 25 / 400 = 0.0625.
    for (std::size_t k = 0; k < 8; ++k) {
        const WingRib& h = build.ribs[13 + k];
        const double s = 225 + 50.0 * static_cast<double>(k), chord = 200 - 80 * (s - 200) / 400;
        EXPECT_TRUE(h.half);
        // Each half rib takes the number of the full rib before it, so the one after rib 5, the
        // joint, is 5.
        EXPECT_EQ(h.number, static_cast<int>(k) + 5);
        EXPECT_NEAR(*h.stationMm, s, 1e-9);
        EXPECT_NEAR(h.chordMm, chord, 1e-9);
        EXPECT_NEAR(h.project.structure.halfRibEndFromLE, 0.45 * chord, 1e-3);
        EXPECT_EQ(h.project.structure.halfRibSlant, 10.0f);
        EXPECT_NEAR(h.blend, (s - 200) / 400, 1e-12);
    }
    // The half rib's file name uses H before the number, and its CSV row begins with H5.
    EXPECT_EQ(build.ribs[13].file.name, "two-panelH05.dat");
    EXPECT_NE(build.ribs[13].file.text.find("Rib H5 Chord : 195.00"), std::string::npos) << build.ribs[13].file.text;
    const std::string csv = ribTableCsv(build.ribs, Unit::Millimetres);
    EXPECT_NE(csv.find("\nH5,225.000,3.125,195.000,0.06250,"), std::string::npos) << csv;
}

}  // namespace
}  // namespace morvaine
