/*
 * Checks the airfoil repair against the reader: files the reader refuses are repaired, and the
 * repaired points must be read back by the reader and must match reference points. Inputs that are
 * no airfoil must stay refused with no points. Change records are turned into texts taken from a
 * language map, and loading repairs only when its options ask for it. The helpers load fixtures
 * from the MORVAINE_TEST_DATA folder, write points back as plain file text through
 * shortestDecimal, and list the recorded change kinds in order, so a whole sequence can be
 * compared at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "airfoil/AirfoilLoading.h"
#include "airfoil/AirfoilReader.h"
#include "airfoil/AirfoilRepair.h"
#include "text/Texts.h"

namespace morvaine {
namespace {

// Joins the name to the test data folder that the build passes in as MORVAINE_TEST_DATA.
std::string fixture(const std::string& name) { return std::string(MORVAINE_TEST_DATA) + "/" + name; }

// A refused fixture fails the calling test through EXPECT, but the points the result holds are
// still returned, so the caller's own checks also report.
std::vector<AirfoilPoint> readPoints(const std::string& name) {
    const AirfoilReadResult r = readAirfoilFile(fixture(name));
    EXPECT_TRUE(r.accepted()) << name;
    return r.airfoil.points;
}

// Keeps the order in which the repair recorded its changes, so EXPECT_EQ on the vector checks both
// the kinds and their sequence.
std::vector<AirfoilRepairKind> kindsOf(const AirfoilRepairResult& r) {
    std::vector<AirfoilRepairKind> kinds;
    for (const auto& c : r.changes) kinds.push_back(c.kind);
    return kinds;
}

void expectSamePoints(const std::vector<AirfoilPoint>& got, const std::vector<AirfoilPoint>& want, double tol,
                      const std::string& what) {
    // ASSERT here leaves only this helper, not the test; it keeps the loop from indexing past the
    // shorter list.
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i) {
        // Points are reported counting from 1, as lines of a file would be.
        EXPECT_NEAR(got[i].x, want[i].x, tol) << what << " point " << i + 1;
        EXPECT_NEAR(got[i].y, want[i].y, tol) << what << " point " << i + 1;
    }
}

std::string fileText(const std::string& title, const std::vector<AirfoilPoint>& pts) {
    // An empty title gives a file that starts with a bare newline; one refused case strips it with
    // substr(1).
    std::string s = title + "\n";
    for (const auto& p : pts) s += shortestDecimal(p.x) + " " + shortestDecimal(p.y) + "\n";
    return s;
}

// The reader must take what the repair gives: first and last X exactly 1, no
// other X at 1 or beyond, no consecutive duplicates.
void expectReaderTakes(const AirfoilRepairResult& r, const std::string& what) {
    // Going back through text checks the numbers as shortestDecimal writes them, not only the
    // doubles in memory.
    const AirfoilReadResult back = readAirfoilBytes(fileText("Repaired", r.airfoil.points));
    // The refusal key is printed, so a failure shows which rule the reader applied.
    EXPECT_TRUE(back.accepted()) << what << ": " << back.refusal.key;
    EXPECT_EQ(back.airfoil.points.size(), r.airfoil.points.size()) << what;
}

TEST(AirfoilRepair, NearMissTrailingEdgesScaleToChordOneAndNothingMore) {
    struct Case {
        const char* file;
        double trailingEdge;  // the larger end X of the file
    };
    // HD14 ends 2e-5 past X = 1 and s4233 ends 1e-5 past it; the reader refuses both, and the
    // repair must divide by that end X.
    for (const Case c : {Case{"HD14.dat", 1.00002}, Case{"s4233.dat", 1.00001}}) {
        SCOPED_TRACE(c.file);
        ASSERT_FALSE(readAirfoilFile(fixture(c.file)).accepted());
        const AirfoilRepairResult r = repairAirfoilFile(fixture(c.file));
        ASSERT_TRUE(r.repaired);
        expectReaderTakes(r, c.file);

        // The file's own points, as the lines say, scaled about X = 0 by the
        // trailing edge: only the end points may differ beyond rounding, by at
        // most the near miss itself.
        std::vector<AirfoilPoint> original;
        std::string bytes;
        // The raw bytes are parsed here with sscanf so the expected points do not come through the
        // reader or the repair.
        ASSERT_TRUE(readAirfoilFileBytes(fixture(c.file), bytes).accepted());
        // Parsing starts after the first newline, which skips the title line.
        std::size_t at = bytes.find('\n') + 1;
        while (at < bytes.size()) {
            const std::size_t end = bytes.find('\n', at);
            const std::string line = bytes.substr(at, end - at);
            double x = 0, y = 0;
            // Lines that do not start with two numbers are skipped.
            if (std::sscanf(line.c_str(), "%lf %lf", &x, &y) == 2) original.push_back({x, y});
            // A last line without a newline gives npos, which ends the loop.
            at = end == std::string::npos ? bytes.size() : end + 1;
        }
        ASSERT_EQ(r.airfoil.points.size(), original.size());
        for (std::size_t i = 0; i < original.size(); ++i) {
            const bool end = i == 0 || i + 1 == original.size();
            // The two ends are set to exactly 1. Every other X is the file's X divided by the
            // trailing edge, within 1e-12.
            EXPECT_NEAR(r.airfoil.points[i].x, end ? 1.0 : original[i].x / c.trailingEdge, 1e-12) << i;
            EXPECT_NEAR(r.airfoil.points[i].y, original[i].y / c.trailingEdge, 1e-12) << i;
            // Worked bound: an end at 1.00002 moves by 2e-5 when it is set to 1. An inner X moves
            // by about X times 2e-5, which is less, so 2.1e-5 covers every point.
            EXPECT_LE(std::fabs(r.airfoil.points[i].x - original[i].x), 2.1e-5) << i;
        }
        const auto kinds = kindsOf(r);
        // Scaling must be the first change recorded, even if others follow it.
        EXPECT_EQ(kinds.front(), AirfoilRepairKind::Scaled);
        EXPECT_EQ(r.changes.front().shift, 0.0);  // the leading edge stays where the file has it
    }
}

TEST(AirfoilRepair, AnEndShortOfTheTrailingEdgeWithinHalfAPercentIsMovedToIt) {
    // The truncated file lost its closing point; its last point, 0.33 % short
    // of the trailing edge, is taken as it and the move is told.
    const AirfoilRepairResult r = repairAirfoilFile(fixture("e387-truncated.dat"));
    ASSERT_TRUE(r.repaired);
    ASSERT_EQ(r.changes.size(), 1u);
    EXPECT_EQ(r.changes[0].kind, AirfoilRepairKind::EndSnapped);
    // The change also keeps the end's former X in from. The snap is 1 − 0.99674 = 0.00326 of the
    // chord, inside the half percent; the Y of 0.00021 is kept.
    EXPECT_EQ(r.changes[0].count, 2);
    EXPECT_DOUBLE_EQ(r.changes[0].from, 0.99674);
    EXPECT_EQ(r.airfoil.points.back(), (AirfoilPoint{1.0, 0.00021}));
}

TEST(AirfoilRepair, OtherLayoutsAndChordsGiveTheOriginalPoints) {
    struct Case {
        const char* file;
        const char* original;
        AirfoilRepairKind change;
    };
    // Each case is a file the reader refuses. Its repair must match the reference file to 1e-9 and
    // record exactly one change of the given kind.
    for (const Case c : {Case{"clarky-twoblock.dat", "clarky.dat", AirfoilRepairKind::TwoBlocks},
                         Case{"SD7003-twoblock.dat", "SD7003.dat", AirfoilRepairKind::TwoBlocks},
                         Case{"naca0012-twoblock.dat", "naca0012.dat", AirfoilRepairKind::TwoBlocks},
                         Case{"RG15-percent.dat", "RG15.dat", AirfoilRepairKind::Scaled},
                         Case{"clarky-mm.dat", "clarky.dat", AirfoilRepairKind::Scaled}}) {
        SCOPED_TRACE(c.file);
        ASSERT_FALSE(readAirfoilFile(fixture(c.file)).accepted());
        const AirfoilRepairResult r = repairAirfoilFile(fixture(c.file));
        ASSERT_TRUE(r.repaired);
        expectSamePoints(r.airfoil.points, readPoints(c.original), 1e-9, c.file);
        ASSERT_EQ(r.changes.size(), 1u);
        EXPECT_EQ(r.changes[0].kind, c.change);
        // The repaired airfoil keeps a title.
        EXPECT_FALSE(r.airfoil.title.empty());
    }
    // The millimetre copy has its leading edge at 25 mm and a chord of 180 mm.
    const AirfoilRepairResult mm = repairAirfoilFile(fixture("clarky-mm.dat"));
    // The scaling change records the old chord in from and the leading edge's X in shift.
    EXPECT_DOUBLE_EQ(mm.changes[0].from, 180.0);
    EXPECT_DOUBLE_EQ(mm.changes[0].shift, 25.0);
}

TEST(AirfoilRepair, ReordersAndDropsDuplicates) {
    const std::vector<AirfoilPoint> clarky = readPoints("clarky.dat");
    // Index 60 is checked to be (0, 0) before it is used to cut clarky into its two surfaces.
    const std::size_t le = 60;  // clarky's (0, 0)
    ASSERT_EQ(clarky[le], (AirfoilPoint{0, 0}));

    // The reader takes a list over the lower surface first as it is; the
    // repair turns it when it has to repair something else anyway.
    std::vector<AirfoilPoint> lowerFirst(clarky.rbegin(), clarky.rend());
    // Copies the eleventh point next to itself, so the list also carries a consecutive duplicate.
    lowerFirst.insert(lowerFirst.begin() + 10, lowerFirst[10]);
    // Closed loops from the leading edge, round the blunt trailing edge (two
    // points at X = 1) and back: over the upper surface first, or the lower.
    std::vector<AirfoilPoint> fromLe(clarky.rend() - le - 1, clarky.rend());
    fromLe.insert(fromLe.end(), clarky.rbegin(), clarky.rend() - le);
    std::vector<AirfoilPoint> fromLeLower(clarky.begin() + le, clarky.end());
    // This runs from the leading edge over the lower surface to the trailing edge, then from
    // element 0 over the upper surface back to element 60.
    fromLeLower.insert(fromLeLower.end(), clarky.begin(), clarky.begin() + le + 1);
    // The two surfaces from the leading edge, without counts line.
    std::vector<AirfoilPoint> blocks(clarky.rend() - le - 1, clarky.rend());
    // Both blocks start at the leading edge: the upper surface reversed, then the lower surface as
    // it is.
    blocks.insert(blocks.end(), clarky.begin() + le, clarky.end());
    std::vector<AirfoilPoint> doubled = clarky;
    doubled.insert(doubled.begin() + 30, clarky[30]);
    // After the first insert, the old element 89 sits at index 90, so this copy lands beside it.
    // That makes two consecutive duplicates, the count checked at the end.
    doubled.insert(doubled.begin() + 90, clarky[89]);

    struct Case {
        const char* what;
        std::vector<AirfoilPoint> points;
        std::vector<AirfoilRepairKind> changes;
    };
    using K = AirfoilRepairKind;
    const std::vector<Case> cases = {
        {"lower surface first, a duplicate", lowerFirst, {K::DuplicatesDropped, K::LowerFirst}},
        {"loop from the leading edge, upper first", fromLe, {K::FromLeadingEdge, K::LowerFirst}},
        {"loop from the leading edge, lower first", fromLeLower, {K::FromLeadingEdge}},
        {"two blocks without counts", blocks, {K::TwoBlocks}},
        {"duplicates", doubled, {K::DuplicatesDropped}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string bytes = fileText("Clark Y", c.points);
        // Each built file must first be refused, otherwise the repair would have nothing to do.
        ASSERT_FALSE(readAirfoilBytes(bytes).accepted());
        const AirfoilRepairResult r = repairAirfoilBytes(bytes);
        ASSERT_TRUE(r.repaired);
        EXPECT_EQ(kindsOf(r), c.changes);
        // Exact equality holds because shortestDecimal writes each double so that it reads back
        // unchanged.
        EXPECT_EQ(r.airfoil.points, clarky);
    }
    EXPECT_EQ(repairAirfoilBytes(fileText("Clark Y", doubled)).changes[0].count, 2);
}

TEST(AirfoilRepair, WhatIsNoAirfoilStaysRefused) {
    const std::vector<AirfoilPoint> clarky = readPoints("clarky.dat");
    // The first 61 points run from the trailing edge to the leading edge over the upper surface
    // only.
    const std::vector<AirfoilPoint> upperOnly(clarky.begin(), clarky.begin() + 61);
    std::vector<AirfoilPoint> zigzag;
    // X alternates between 0.9 and 0.1 while Y climbs.
    for (int i = 0; i < 20; ++i) zigzag.push_back({(i % 2) ? 0.1 : 0.9, 0.01 * i});
    std::vector<AirfoilPoint> line;
    // fabs(1 − 0.2i) runs 1, 0.8, … 0 at i = 5, and back up to 1, all at Y = 0.
    for (int i = 0; i <= 10; ++i) line.push_back({std::fabs(1 - 0.2 * i), 0});
    // Dropping the last ten points leaves the lower surface ending well before X = 1.
    std::vector<AirfoilPoint> truncatedFar(clarky.begin(), clarky.end() - 10);
    // The length is given because the bytes hold NULs, which would end a plain C string early.
    const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10", 24);
    struct Case {
        const char* what;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"empty", ""},
        {"text", "Dear builder,\nthe ribs are in the post.\n12 ribs 3 mm balsa\n"},
        {"picture", png},
        {"upper surface only", fileText("Clark Y upper", upperOnly)},
        {"lower surface ends far from the trailing edge", fileText("Clark Y", truncatedFar)},
        {"points going back and forth", fileText("Zigzag", zigzag)},
        {"a flat line", fileText("Flat", line)},
        {"counts line that does not match", "Clark Y\n61. 61.\n" + fileText("", clarky).substr(1)},
        {"three numbers on a line", "Clark Y\n1 0 0\n0.5 0.1 0\n0 0 0\n0.5 -0.1 0\n1 0 0\n"},
        {"four points", "Tiny\n1 0\n0 0.1\n0 -0.1\n1 0.001\n"},
        {"good file already", fileText("Clark Y", clarky)},
    };
    for (const Case& c : cases) {
        const AirfoilRepairResult r = repairAirfoilBytes(c.bytes);
        EXPECT_FALSE(r.repaired) << c.what;
        // Whatever is refused leaves the point list empty, so a caller cannot use stale points.
        EXPECT_TRUE(r.airfoil.points.empty()) << c.what;
    }
}

TEST(AirfoilRepair, ChangesAreToldFromTheLanguageFile) {
    // Only the keys that the listed changes need are given, all in the repair section.
    const MapTexts texts{{"repair", "1", "Chord was"}, {"repair", "2", "leading edge at"}, {"repair", "3", "First X was"},
                         {"repair", "5", "Blocks joined"}, {"repair", "8", "Duplicates dropped:"}};
    const std::vector<AirfoilRepairChange> changes = {{AirfoilRepairKind::Scaled, 180, 25, 0, 0},
                                                      {AirfoilRepairKind::EndSnapped, 0.99999, 0, 1, 0},
                                                      {AirfoilRepairKind::TwoBlocks, 0, 0, 61, 61},
                                                      {AirfoilRepairKind::DuplicatesDropped, 0, 0, 2, 0}};
    // Scaled puts from and shift after texts 1 and 2, TwoBlocks shows its two counts as (61 + 61),
    // and DuplicatesDropped appends its count.
    EXPECT_EQ(repairChangeTexts(changes, texts),
              (std::vector<std::string>{"Chord was 180 leading edge at 25", "First X was 0.99999",
                                        "Blocks joined (61 + 61)", "Duplicates dropped: 2"}));
}

TEST(AirfoilRepair, LoadingRepairsOnlyWhenAsked) {
    // Default options: the reader's refusal stands and no repair is tried.
    const AirfoilLoadResult plain = loadAirfoil(fixture("HD14.dat"));
    EXPECT_EQ(plain.status, AirfoilLoadStatus::Refused);
    EXPECT_TRUE(plain.repairs.empty());

    // With both options set true, the refused near-miss file loads through the repair.
    const AirfoilLoadResult repaired = loadAirfoil(fixture("HD14.dat"), AirfoilLoadOptions{true, true});
    EXPECT_EQ(repaired.status, AirfoilLoadStatus::Prepared);
    EXPECT_FALSE(repaired.repairs.empty());
    EXPECT_EQ(repaired.airfoil.title, "HT 14");
    EXPECT_EQ(repaired.airfoil.points.front().x, 1.0);

    // Refused for something the repair does not touch: the reader's refusal stays.
    const AirfoilLoadResult plainExp = loadAirfoil(fixture("naca2412-plain.dat"), AirfoilLoadOptions{true, true});
    EXPECT_EQ(plainExp.status, AirfoilLoadStatus::Refused);
    // The reader's own refusal key is kept, not replaced by one from the repair.
    EXPECT_EQ(plainExp.refusal.key, airfoilkey::kExponentTitle);
    // A good file is read as it always was.
    const AirfoilLoadResult good = loadAirfoil(fixture("clarky.dat"), AirfoilLoadOptions{true, true});
    EXPECT_EQ(good.status, AirfoilLoadStatus::Prepared);
    EXPECT_TRUE(good.repairs.empty());
}

}  // namespace
}  // namespace morvaine
