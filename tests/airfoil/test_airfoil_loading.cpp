/*
 * Tests loadAirfoil and FichierLecture on fixture files and on two files written at run time. A
 * global test environment writes those two into a folder of this process before any test and
 * removes it after the last. Each LoadOutcomes row gives a path with the status, point count,
 * loadProblemText wording and refusal key expected, and the test also checks that a dense outline
 * exists exactly when the load reached the preparation. The other tests check that prepare = false
 * stops at Checked, and how FichierLecture leaves the read in a RibProject.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "airfoil/AirfoilLoading.h"
#include "project/RibProject.h"
#include "text/Texts.h"

namespace morvaine {
namespace {

namespace fs = std::filesystem;

// MORVAINE_TEST_DATA comes from the build. An empty name gives the folder itself followed by "/",
// which the AFolder row uses to get error 75.
std::string fixture(const std::string& name) { return std::string(MORVAINE_TEST_DATA) + "/" + name; }

// Only the "frmopen" texts the rows need. A refusal's message joins two of them on two lines: key
// 12, for instance, is expected as "Cannot read" (13) above "First X must be 1" (14).
const MapTexts kTexts{{"frmopen", "12", "Not an airfoil file"},
                      {"frmopen", "13", "Cannot read"},
                      {"frmopen", "14", "First X must be 1"},
                      {"frmopen", "18", "No end point"},
                      {"frmopen", "19", "Cannot close"},
                      {"frmopen", "23", "Too few points"},
                      {"frmopen", "55", "Exponent line taken as title"}};

// to_chars with no format writes the shortest text that reads back as the same double, so the
// reader sees exactly the values computed below; ptr marks the end of what was written.
std::string decimal(double v) {
    char buf[32];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

// Files no fixture holds: written once into a folder of this run.
class GeneratedFiles : public ::testing::Environment {
public:
    // The process id keeps simultaneous runs apart, and the path depends only on it, so the rows
    // built at instantiation name the same files SetUp writes later.
    static fs::path folder() { return fs::temp_directory_path() / ("morvaine-load-" + std::to_string(::getpid())); }

    // four.dat has a title and four points, first and last at X = 1, which the FourPoints row
    // expects to be kept but judged too few.
    void SetUp() override {
        fs::create_directories(folder());
        std::ofstream(folder() / "four.dat") << "Four\n1 0\n0.5 0.05\n0 0\n1 0\n";
        // 4001 evenly spaced points: about ten dense points each overflow the
        // 16-bit counter of the dense list.
        std::ofstream many(folder() / "many.dat");
        many << "Many points\n";
        // k from -2000 to 2000 gives 4001 points: X runs 1 to 0 to 1 while Y is positive on the
        // first half and negative on the second; at k = -1000, X = 0.5 and Y = 0.6 * 0.707 * 0.5,
        // about 0.212.
        const int half = 2000;
        for (int k = -half; k <= half; ++k) {
            const double x = std::abs(k) / static_cast<double>(half);
            const double y = 0.6 * std::sqrt(x) * (1 - x) * (k < 0 ? 1 : -1);
            // Both end X values are written as the literal "1" because the reader requires exactly
            // 1. At k = 0 the formula gives -0.0, whose text is "-0", so 0.0 is written there
            // instead.
            many << (k == -half || k == half ? "1" : decimal(x)) << " " << decimal(k == 0 ? 0.0 : y) << "\n";
        }
    }
    void TearDown() override { fs::remove_all(folder()); }
};
// Registered during static initialisation, so gtest runs SetUp before any test and TearDown after
// all of them.
const auto* const kGenerated = ::testing::AddGlobalTestEnvironment(new GeneratedFiles);

struct LoadCase {
    const char* name;
    std::string path;
    AirfoilLoadStatus status;
    std::size_t points;     // points of the result's airfoil
    std::string problem;    // loadProblemText
    // Left at "" by rows with no refusal, so it compares equal to the key of a result that was not
    // refused.
    const char* refusalKey = "";
};

// Gives failure messages the row's name instead of a dump of its bytes.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class LoadOutcomes : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LoadOutcomes, SaysWhatHappenedAndWhatToTell) {
    const LoadCase& c = GetParam();
    const AirfoilLoadResult r = loadAirfoil(c.path);
    // The status is asserted first, and the problem text is printed with it so a wrong outcome
    // shows what the loader reported.
    ASSERT_EQ(r.status, c.status) << loadProblemText(r, kTexts);
    EXPECT_EQ(r.airfoil.points.size(), c.points);
    EXPECT_EQ(loadProblemText(r, kTexts), c.problem);
    EXPECT_EQ(r.refusal.key, c.refusalKey);
    // The name comes from the path on every outcome, even on a file that is missing.
    EXPECT_EQ(r.airfoil.name, airfoilNameOf(c.path));
    // Only a load that went as far as the preparation has the dense outline.
    const bool prepared = c.status == AirfoilLoadStatus::Prepared || c.status == AirfoilLoadStatus::PreparationFailed;
    EXPECT_EQ(!r.airfoil.dense.empty(), prepared);
    EXPECT_EQ(r.opens(), prepared);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoadOutcomes,
    ::testing::Values(
        LoadCase{"Accepted", fixture("naca2412.dat"), AirfoilLoadStatus::Prepared, 160, ""},
        LoadCase{"FirstXNotOne", fixture("HD14.dat"), AirfoilLoadStatus::Refused, 0,
                 "Cannot read\nFirst X must be 1", "12"},
        LoadCase{"NoTitleWithExponents", fixture("naca2412-plain.dat"), AirfoilLoadStatus::Refused, 0,
                 "Cannot read\nExponent line taken as title", "55"},
        LoadCase{"NoEndPoint", fixture("e387-truncated.dat"), AirfoilLoadStatus::Refused, 0,
                 "Cannot close\nNo end point", "18"},
        LoadCase{"Missing", fixture("no-such-airfoil.dat"), AirfoilLoadStatus::Unreadable, 0,
                 "error 53, File not found"},
        LoadCase{"AFolder", fixture(""), AirfoilLoadStatus::Unreadable, 0, "error 75, This is a folder, not an airfoil file"},
        LoadCase{"FourPoints", (GeneratedFiles::folder() / "four.dat").string(), AirfoilLoadStatus::TooFewPoints, 4,
                 "Too few points", "23"},
        LoadCase{"DenseListOverflows", (GeneratedFiles::folder() / "many.dat").string(),
                 AirfoilLoadStatus::PreparationFailed, 4001, "error 6, Overflow: this airfoil has more points than the program handles (the preparation adds "
                 "about ten per interval, up to 32767; files of a few thousand points at most) ( Calcul/Alocate)"}),
    [](const auto& row) { return std::string(row.param.name); });

// With prepare = false the file is only read and checked: it still opens, but the dense outline is
// left for the caller to build.
TEST(LoadAirfoil, LeavesThePreparationToTheCallerWhenAsked) {
    const AirfoilLoadResult r = loadAirfoil(fixture("clarky.dat"), {.prepare = false});
    EXPECT_EQ(r.status, AirfoilLoadStatus::Checked);
    EXPECT_TRUE(r.opens());
    EXPECT_EQ(r.airfoil.points.size(), 121u);
    EXPECT_TRUE(r.airfoil.dense.empty());
    EXPECT_EQ(loadProblemText(r, kTexts), "");
}

// The same project is reused across three reads. A refused read (s4233, key 18) empties the points
// but keeps the title, and it also clears loadingProject; a missing file leaves airfoilReadOk
// false.
TEST(FichierLecture, LeavesTheReadInTheProject) {
    RibProject p;
    p.airfoilPath = fixture("clarky.dat");
    auto r = FichierLecture(p, {.prepare = false});
    EXPECT_TRUE(r.readAccepted());
    EXPECT_TRUE(p.airfoilReadOk);
    EXPECT_EQ(p.airfoil.title, "CLARK Y AIRFOIL");
    ASSERT_EQ(p.airfoil.points.size(), 121u);
    EXPECT_EQ(p.airfoil.points[0].y, 0.000599);

    p.loadingProject = true;
    p.airfoilPath = fixture("s4233.dat");
    r = FichierLecture(p);
    EXPECT_EQ(r.refusal.key, "18");
    EXPECT_FALSE(p.airfoilReadOk);
    EXPECT_FALSE(p.loadingProject);
    EXPECT_TRUE(p.airfoil.points.empty());
    EXPECT_EQ(p.airfoil.title, "S4233-136-84");

    p.airfoilPath = fixture("missing.dat");
    r = FichierLecture(p);
    EXPECT_EQ(r.status, AirfoilLoadStatus::Unreadable);
    EXPECT_FALSE(p.airfoilReadOk);
}

// A name and extension set beforehand survive the load instead of being taken from the path, while
// the prepared values equal those in the returned result.
TEST(FichierLecture, KeepsTheNameTheRibComponentsFileGave) {
    RibProject p;
    p.airfoil.name = "NACA2412";
    p.airfoil.extension = "DAT";
    p.airfoilPath = fixture("naca2412.dat");
    const auto r = FichierLecture(p);
    ASSERT_EQ(r.status, AirfoilLoadStatus::Prepared);
    EXPECT_EQ(p.airfoil.name, "NACA2412");
    EXPECT_EQ(p.airfoil.extension, "DAT");
    EXPECT_EQ(p.airfoil.title, "NACA 2412");
    EXPECT_EQ(p.airfoil.dense.size(), r.airfoil.dense.size());
    EXPECT_EQ(p.airfoil.maxThickness, r.airfoil.maxThickness);
}

}  // namespace
}  // namespace morvaine
