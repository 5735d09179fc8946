/*
 * Checks the copy written for a repaired airfoil: its name beside the original, its title, and a
 * read-back that gives the repaired points again. repairAirfoilFile supplies the repaired airfoil,
 * writeRepairedCopy writes it, and readAirfoilFile reads the copy back. repairedCopyText returns
 * empty text, and writeRepairedCopy throws without creating the file, when the written decimals
 * would merge two points.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "airfoil/AirfoilReader.h"
#include "airfoil/AirfoilRepair.h"
#include "formats/RepairedAirfoilFile.h"
#include "text/Errors.h"

namespace morvaine {
namespace {

namespace fs = std::filesystem;

TEST(RepairedAirfoilFile, CopyIsNamedBesideTheOriginal) {
    // "-repaired" goes before the extension, and the copy always ends in ".dat", so "MH 30.cor"
    // also gets ".dat".
    EXPECT_EQ(repairedCopyPath("/a/b/HD14.dat"), "/a/b/HD14-repaired.dat");
    EXPECT_EQ(repairedCopyPath("/a/b/MH 30.cor"), "/a/b/MH 30-repaired.dat");
    EXPECT_EQ(repairedCopyPath("s4233"), "s4233-repaired.dat");
    // A dot in a folder name is not taken as an extension.
    EXPECT_EQ(repairedCopyPath("/a.b/x"), "/a.b/x-repaired.dat");
}

TEST(RepairedAirfoilFile, WrittenCopyReadsBackAsTheRepairedPoints) {
    const fs::path dir = fs::temp_directory_path() / ("morvaine-repaired-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Each fixture must need a repair; the copy must read back with the same title and with every
    // point within 1e-10.
    for (const char* name : {"HD14.dat", "clarky-mm.dat", "naca0012-twoblock.dat"}) {
        SCOPED_TRACE(name);
        const std::string original = std::string(MORVAINE_TEST_DATA) + "/" + name;
        const AirfoilRepairResult r = repairAirfoilFile(original);
        ASSERT_TRUE(r.repaired);
        const std::string copy = (dir / "copy.dat").string();
        writeRepairedCopy(copy, r.airfoil, original);
        const AirfoilReadResult back = readAirfoilFile(copy);
        ASSERT_TRUE(back.accepted());
        EXPECT_EQ(back.airfoil.title, r.airfoil.title);
        ASSERT_EQ(back.airfoil.points.size(), r.airfoil.points.size());
        for (std::size_t i = 0; i < back.airfoil.points.size(); ++i) {
            EXPECT_NEAR(back.airfoil.points[i].x, r.airfoil.points[i].x, 1e-10);
            EXPECT_NEAR(back.airfoil.points[i].y, r.airfoil.points[i].y, 1e-10);
        }
    }
    // A file without title line: the copy is titled by the original's name.
    Airfoil untitled;
    untitled.points = {{1, 0}, {0.5, 0.05}, {0, 0}, {0.5, -0.04}, {1, 0}};
    // Both names come from the file name without its extension; the one made only of digits gets
    // the "Airfoil " prefix.
    EXPECT_EQ(repairedCopyTitle(untitled, "/x/4412.dat"), "Airfoil 4412");
    EXPECT_EQ(repairedCopyTitle(untitled, "/x/e387.dat"), "e387");
    // Points that the written decimals would join are not written.
    Airfoil tooClose = untitled;
    // A point 1e-12 from its neighbour would be written with the same decimals as that neighbour.
    tooClose.points.insert(tooClose.points.begin() + 2, {0.5, 0.05 + 1e-12});
    EXPECT_TRUE(repairedCopyText(tooClose, "/x/a.dat").empty());
    EXPECT_THROW(writeRepairedCopy((dir / "close.dat").string(), tooClose, "/x/a.dat"), MorvaineError);
    EXPECT_FALSE(fs::exists(dir / "close.dat"));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace morvaine
