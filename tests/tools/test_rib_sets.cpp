// The full set of ribs and the set with variable spacing: the files they
// write (names, titles, points read back by the airfoil reader), the summary
// message and file, their refusals and a set that cannot be written.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "DxfSupport.h"
#include "FakePlatform.h"
#include "airfoil/AirfoilLoading.h"
#include "project/RibProject.h"
#include "text/Texts.h"
#include "tools/FullRibSetTool.h"
#include "tools/VariableRibSetTool.h"

namespace morvaine {
namespace {

namespace fs = std::filesystem;
using test::FakePlatform;

// Built once on first call and shared by every tool in these tests; the tools look their messages
// up by section and number, so each expected message below is assembled from these English
// strings.
const MapTexts& texts() {
    static const MapTexts t{
        {"MainTolbar", "25", "Rib"},           {"MainTolbar", "13", "Chord"},
        {"FrmMorvevol", "1", "Full set"},       {"FrmMorvevol", "12", "Limited to"},
        {"FrmMorvevol", "13", "Chord above"},   {"FrmMorvevol", "14", "Minor larger"},
        {"FrmMorvevol", "15", "Choose both"},   {"FrmMorvevol", "16", "Enter a count"},
        {"FrmMorvevol", "17", "Enter major"},   {"FrmMorvevol", "18", "Enter minor"},
        {"FrmMorvevol", "21", "Set of"},        {"FrmMorvevol", "22", "ribs"},
        {"FrmMorvevol", "23", "Summary in"},    {"FrmMorvevol2", "1", "Variable set"},
        {"FrmMorvevol2", "2", "Major chord"},   {"FrmMorvevol2", "3", "Minor chord"},
        {"FrmMorvevol2", "9", "Rib"},           {"FrmMorvevol2", "10", "Apply every gap"},
        {"FrmMorvevol2", "11", "Total length"}, {"FrmMorvevol2", "12", "Thickness"},
        {"FrmMorvevol2", "13", "Gap"},          {"FrmMorvevol2", "15", "No airfoil for:"},
        {"FrmMorvevol2", "16", "How many?"},    {"FrmMorvevol2", "19", "at most 12"},
        {"FrmMorvevol2", "20", "Major thickness?"}, {"FrmMorvevol2", "21", "Minor thickness?"},
        {"FrmDefaut", "15", "Folder of generated airfoils"}, {"Message", "2", "not found."},
        {"Message", "3", "Choose an existing folder."},      {"Erreur", "1", "Error"},
        {"Erreur", "2", "in"}};
    return t;
}

// A cambered airfoil of upperCount points from the trailing edge to the
// leading edge (cosine spacing) and lowerCount points back.
Airfoil makeAirfoil(const std::string& name, int upperCount, int lowerCount, double thickness = 0.12) {
    Airfoil a;
    a.name = name;
    auto half = [thickness](double x) {
        return 5 * thickness * (0.2969 * std::sqrt(x) - 0.126 * x - 0.3516 * x * x + 0.2843 * x * x * x - 0.1036 * x * x * x * x);
    };
    auto camber = [](double x) { return 0.02 * x * (1 - x) * 4; };
    for (int i = 0; i < upperCount; ++i) {
        // Goes from x = 1 at i = 0 down to x = 0 at the last upper point, with points crowded near
        // both edges; the first point is forced to exactly 1.0 so that cosine rounding cannot move
        // the trailing edge.
        const double x = (1 + std::cos(M_PI * i / (upperCount - 1))) / 2;
        a.points.push_back({i == 0 ? 1.0 : x, camber(x) + half(x)});
    }
    for (int j = 1; j <= lowerCount; ++j) {
        // Starts at j = 1 so the leading edge at x = 0 is not repeated, and ends at x = 1, forced
        // to exactly 1.0 as on the upper side.
        const double x = (1 - std::cos(M_PI * j / lowerCount)) / 2;
        a.points.push_back({j == lowerCount ? 1.0 : x, camber(x) - half(x)});
    }
    // Without this shift, the first and last points would have the same coordinates.
    a.points.back().y -= 0.001;  // an open trailing edge, as most files have
    return a;
}

std::string fileText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Splits only on CR LF and drops the CR LF; any text after the last CR LF is left out of the
// result and fails the expectation. Empty text gives no lines.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        out.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "every line ends with CR LF";
    return out;
}

std::vector<std::string> folderNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    // Sorted because directory_iterator gives no fixed order, so listings can be compared whole.
    std::sort(names.begin(), names.end());
    return names;
}

struct RibSetFixture : ::testing::Test {
    // Each test gets its own new temporary folder, and the destructor removes it.
    fs::path folder = test::makeTempFolder("morvaine-ribset-");
    RibProject project;
    FakePlatform platform;
    Airfoil major = makeAirfoil("root", 31, 30);
    Airfoil minor = makeAirfoil("tip", 18, 17, 0.09);

    RibSetFixture() {
        project.generatedAirfoilFolder = folder.string();
    }
    ~RibSetFixture() override {
        std::error_code ec;
        // Gives the owner full rights back first, so a test that made the folder read-only does
        // not block removal. The error_code overloads keep teardown from throwing.
        fs::permissions(folder, fs::perms::owner_all, ec);
        fs::remove_all(folder, ec);
    }

    // Slot 0 takes the major (root) airfoil and slot 1 the minor (tip). The count and the chords
    // are passed as text, as a user would type them, so each test can feed in empty, huge or
    // fractional entries.
    FullRibSetTool fullTool(const std::string& count, const std::string& majorChord = "200",
                            const std::string& minorChord = "100") {
        FullRibSetTool tool(project, texts(), platform);
        tool.setEndAirfoil(0, major);
        tool.setEndAirfoil(1, minor);
        tool.countField = count;
        tool.chordFields = {majorChord, minorChord};
        return tool;
    }

    // Each written rib file opens through the reader with its title.
    void expectReadBack(const RibSetPlan& plan, std::size_t pointCount) {
        // Ribs are numbered from 1 to ribCount(). An ASSERT that fails here leaves only this
        // helper, and the calling test goes on.
        for (int k = 1; k <= plan.ribCount(); ++k) {
            const AirfoilLoadResult r = loadAirfoil((folder / ribFileName(plan, k)).string());
            ASSERT_TRUE(r.opens()) << ribFileName(plan, k);
            EXPECT_EQ(r.airfoil.title, ribTitle(plan, k));
            EXPECT_EQ(r.airfoil.points.size(), pointCount) << ribFileName(plan, k);
        }
    }
};

TEST_F(RibSetFixture, NamesAndNumbersOfTheRibFilesFollowTheCount) {
    struct Case {
        std::string count;
        std::size_t files;
        std::string lastName, lastSummaryLine;
    };
    // The number of files is the entered count plus the two end ribs. The numbers have two digits,
    // so R09 and R10 sort in rib order. "00" still writes the two ends.
    const Case cases[] = {
        {"00", 2, "root&tipR02.dat", "Rib #02 Chord :  100.00"},
        {"7", 9, "root&tipR09.dat", "Rib #09 Chord :  100.00"},
        {"8", 10, "root&tipR10.dat", "Rib #10 Chord :  100.00"},
        {"90", 92, "root&tipR92.dat", "Rib #92 Chord :  100.00"},
    };
    for (const Case& c : cases) {
        // Every case starts from an empty folder, so the counts below include only this run's
        // files.
        fs::remove_all(folder);
        fs::create_directories(folder);
        FullRibSetTool tool = fullTool(c.count);
        ASSERT_EQ(tool.compute(), RibSetOutcome::Written) << c.count;
        const RibSetPlan& plan = tool.plan();
        // The extra file is the summary, root&tip.txt.
        EXPECT_EQ(folderNames(folder).size(), c.files + 1) << c.count;
        EXPECT_EQ(tool.writtenFiles().size(), c.files + 1);
        EXPECT_EQ(ribFileName(plan, plan.ribCount()), c.lastName);
        EXPECT_TRUE(fs::exists(folder / c.lastName)) << c.lastName;
        EXPECT_TRUE(fs::exists(folder / "root&tipR01.dat"));
        const auto summary = lines(fileText(folder / "root&tip.txt"));
        // The summary has a header line and a blank line, then one line per rib.
        ASSERT_EQ(summary.size(), c.files + 2);
        EXPECT_EQ(summary[0], "Set of " + std::to_string(c.files) + " ribs (mm)");
        EXPECT_EQ(summary[1], "");
        EXPECT_EQ(summary[2], "Rib #01 Chord :  200.00");
        EXPECT_EQ(summary.back(), c.lastSummaryLine);
        // Every rib has 61 points, the count of the root airfoil, which is the end with more
        // points.
        expectReadBack(plan, 61);
    }
}

TEST_F(RibSetFixture, FilesSummaryAndMessageOfASmallSet) {
    // Count 3 gives 5 ribs. The chord falls by (200 − 120) / 4 = 20 per rib, so rib 3, the middle
    // one, has a chord of 160.
    FullRibSetTool tool = fullTool("3", "200", "120");
    ASSERT_EQ(tool.compute(), RibSetOutcome::Written);
    EXPECT_EQ(folder.string() + "/", project.generatedAirfoilFolder);
    const auto rib3 = lines(fileText(folder / "root&tipR03.dat"));
    ASSERT_EQ(rib3.size(), 62u);
    EXPECT_EQ(rib3[0], "Rib 3 Chord :  160.00");
    // Intermediate ribs separate X from Y with three spaces; end ribs use two, as the check on rib
    // 1 shows.
    EXPECT_EQ(rib3[1].substr(0, 12), "1.0000000   ");  // three spaces in an intermediate rib
    EXPECT_EQ(rib3.back().substr(0, 9), "1.0000000");
    const auto rib1 = lines(fileText(folder / "root&tipR01.dat"));
    EXPECT_EQ(rib1[0], "Rib 1 Chord :  200.00");
    EXPECT_EQ(rib1[1], "1.0000000  " + formatNumber(major.points[0].y, "0.0000000"));
    // Halfway along, each Y is the mean of the two ends.
    const auto rib5 = lines(fileText(folder / "root&tipR05.dat"));
    // Starts at index 1 to skip the title. Y is read from the first space on. The tolerance allows
    // for three values each rounded to seven decimals.
    for (std::size_t s = 1; s < rib3.size(); ++s) {
        const double y1 = numberValue(rib1[s].substr(rib1[s].find(' ')));
        const double y5 = numberValue(rib5[s].substr(rib5[s].find(' ')));
        EXPECT_NEAR(numberValue(rib3[s].substr(rib3[s].find(' '))), (y1 + y5) / 2, 1.5e-7) << s;
    }
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastMessage().title, "Full set");
    // Listed lines end with "\n\r". The header adds an extra "\r", and the last rib ends with
    // "\n\n" before the summary name.
    EXPECT_EQ(platform.lastMessage().text,
              "Set of ribs\n\r\r"
              "root&tipR01.dat Rib 1 Chord :  200.00\n\r"
              "root&tipR02.dat Rib 2 Chord :  180.00\n\r"
              "root&tipR03.dat Rib 3 Chord :  160.00\n\r"
              "root&tipR04.dat Rib 4 Chord :  140.00\n\r"
              "root&tipR05.dat Rib 5 Chord :  120.00\n\n"
              "Summary in root&tip.txt");
    // Busy is switched on once for the computation and off once at the end.
    EXPECT_EQ(platform.busyChanges, (std::vector<bool>{true, false}));
}

TEST_F(RibSetFixture, ManyRibsAreCountedNotListed) {
    FullRibSetTool tool = fullTool("13");
    ASSERT_EQ(tool.compute(), RibSetOutcome::Written);
    // 13 intermediate ribs plus the two ends make 15. A set this large is given only as a count in
    // the message, while the 5-rib set above lists each file.
    EXPECT_EQ(platform.lastMessage().text, "Set of 15 ribs\n\nSummary in root&tip.txt");
}

TEST_F(RibSetFixture, TheEndWithMorePointsGivesTheStationsInEitherOrder) {
    // The second pass swaps the ends, so the 35-point tip becomes the major end. The file names
    // follow the airfoil names through ribFileName, so they are not hard-coded.
    for (bool swap : {false, true}) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        if (swap) std::swap(major, minor);
        FullRibSetTool tool = fullTool("2");
        ASSERT_EQ(tool.compute(), RibSetOutcome::Written);
        // Whichever end has more points sets the X stations of all four ribs (count 2 plus the two
        // ends).
        const Airfoil& many = major.points.size() > minor.points.size() ? major : minor;
        for (int k = 1; k <= 4; ++k) {
            const AirfoilLoadResult r = loadAirfoil((folder / ribFileName(tool.plan(), k)).string());
            ASSERT_EQ(r.airfoil.points.size(), 61u) << k;
            for (std::size_t s = 0; s < 61; ++s)
                EXPECT_NEAR(r.airfoil.points[s].x, many.points[s].x, 5e-8) << "rib " << k << " point " << s;
        }
        // The end with fewer points keeps its shape at the new stations: its
        // leading edge and trailing edges stay where they were.
        const Airfoil& few = major.points.size() > minor.points.size() ? minor : major;
        // The end with fewer points is rib 1 when it sits at the major end and rib 4 when it sits
        // at the minor end.
        const int fewRib = &few == &major ? 1 : 4;
        const AirfoilLoadResult r = loadAirfoil((folder / ribFileName(tool.plan(), fewRib)).string());
        EXPECT_NEAR(r.airfoil.points.front().y, few.points.front().y, 1e-7);
        EXPECT_NEAR(r.airfoil.points.back().y, few.points.back().y, 1e-7);
        // In a 61-point rib, index 30 is the leading edge, the last of 31 upper points. The
        // subtraction turns the value leadingEdgeIndex returns into the vector position of the
        // shorter airfoil's leading edge.
        EXPECT_NEAR(r.airfoil.points[30].y, few.points[static_cast<std::size_t>(leadingEdgeIndex(few.points) - 1)].y,
                    1e-7);
    }
}

TEST_F(RibSetFixture, SameAirfoilAtBothEndsGivesTheSamePointsInEveryFile) {
    minor = major;
    // The new name keeps the file names apart from a plain copy. The chords 200 and 150 still
    // differ, so only the titles change between files.
    minor.name = "root2";
    FullRibSetTool tool = fullTool("3", "200", "150");
    ASSERT_EQ(tool.compute(), RibSetOutcome::Written);
    auto points = [&](int k) {
        auto l = lines(fileText(folder / ribFileName(tool.plan(), k)));
        // Collapses runs of spaces, so the two-space separator of end ribs and the three-space
        // separator of intermediate ribs compare as equal.
        for (auto& s : l) s.erase(std::unique(s.begin(), s.end(), [](char a, char b) { return a == ' ' && b == ' '; }), s.end());
        // Drops the title, which carries each rib's own chord.
        l.erase(l.begin());
        return l;
    };
    for (int k = 2; k <= 5; ++k) EXPECT_EQ(points(k), points(1)) << k;
}

TEST_F(RibSetFixture, InchSetsRepeatTheEntriesInTitlesAndNames) {
    // In inches, the tools take chords as whole.numerator/denominator. The middle rib has a chord
    // of (7 7/8 + 6) / 2 = 6.9375, written 6.15/16. File names gain an "in" suffix, and titles
    // repeat the text as entered.
    project.lengthUnit = Unit::Inches;
    FullRibSetTool tool = fullTool("1", "7.7/8", "6");
    ASSERT_EQ(tool.compute(), RibSetOutcome::Written);
    EXPECT_EQ(folderNames(folder),
              (std::vector<std::string>{"root&tip.txt", "root&tipR01in.dat", "root&tipR02in.dat", "root&tipR03in.dat"}));
    EXPECT_EQ(lines(fileText(folder / "root&tipR01in.dat"))[0], "Rib 1 Chord : 7.7/8 in");
    EXPECT_EQ(lines(fileText(folder / "root&tipR02in.dat"))[0], "Rib 2 Chord : 6.15/16 in");
    EXPECT_EQ(lines(fileText(folder / "root&tipR03in.dat"))[0], "Rib 3 Chord : 6 in");
    EXPECT_EQ(lines(fileText(folder / "root&tip.txt")),
              (std::vector<std::string>{"Set of 3 ribs (in)", "", "Rib #01 Chord :  7.7/8", "Rib #02 Chord : 6.15/16",
                                        "Rib #03 Chord :  6"}));
    expectReadBack(tool.plan(), 61);
}

TEST_F(RibSetFixture, RefusalsWriteNothing) {
    struct Case {
        std::string count, majorChord, minorChord;
        std::string message;
        FullRibSetField focus;
        bool noMinorAirfoil = false;
    };
    // Each case checks that a bad entry gives this message and moves the focus to the field at
    // fault. A count past the limit, even one too large for any integer type, gives the limit
    // message. A minor chord larger than the major one puts the focus on the major chord. A
    // missing tip airfoil moves the focus nowhere.
    const Case cases[] = {
        {"", "200", "100", "Enter a count", FullRibSetField::Count},
        {"0", "200", "100", "Enter a count", FullRibSetField::Count},
        {"91", "200", "100", "Limited to 90 Ribs !", FullRibSetField::Count},
        {"99999999999999999999", "200", "100", "Limited to 90 Ribs !", FullRibSetField::Count},
        {"3", "", "100", "Enter major", FullRibSetField::MajorChord},
        {"3", "1999.5", "100", "Chord above 1999 mm !", FullRibSetField::MajorChord},
        {"3", "200", "0", "Enter minor", FullRibSetField::MinorChord},
        {"3", "200", "2000", "Chord above 1999 mm !", FullRibSetField::MinorChord},
        {"3", "100", "200", "Minor larger", FullRibSetField::MajorChord},
        {"3", "200", "100", "Choose both", FullRibSetField::None, true},
    };
    for (const Case& c : cases) {
        // A new platform for each case, so each refusal must show exactly one message.
        FakePlatform fresh;
        FullRibSetTool tool(project, texts(), fresh);
        tool.setEndAirfoil(0, major);
        if (!c.noMinorAirfoil) tool.setEndAirfoil(1, minor);
        tool.countField = c.count;
        tool.chordFields = {c.majorChord, c.minorChord};
        EXPECT_EQ(tool.compute(), RibSetOutcome::Refused) << c.message;
        ASSERT_EQ(fresh.messages.size(), 1u) << c.message;
        EXPECT_EQ(fresh.lastMessage().text, c.message);
        EXPECT_EQ(fresh.lastMessage().title, "Full set");
        EXPECT_EQ(tool.view().focus, c.focus) << c.message;
        // No refusal may create any file in the folder.
        EXPECT_TRUE(folderNames(folder).empty()) << c.message;
    }
    // A chord of exactly 1999 is accepted at both ends, and 1999.5 is not.
    FullRibSetTool limit = fullTool("1", "1999", "1999");
    EXPECT_EQ(limit.compute(), RibSetOutcome::Written);
    EXPECT_EQ(lines(fileText(folder / "root&tipR02.dat"))[0], "Rib 2 Chord :  1999.00");
    project.lengthUnit = Unit::Inches;
    // 78.3/4 reads as 78.75 inches and is refused with the inch form of the limit message.
    FullRibSetTool inches = fullTool("1", "78.3/4", "1");
    EXPECT_EQ(inches.compute(), RibSetOutcome::Refused);
    EXPECT_EQ(platform.lastMessage().text, "Chord above 78 1/3 inches !");
}

TEST_F(RibSetFixture, AFolderThatIsNotThereIsToldAndNothingIsLeftBehind) {
    // Points the project at a folder that does not exist.
    project.generatedAirfoilFolder = (folder / "missing").string();
    FullRibSetTool tool = fullTool("2");
    EXPECT_EQ(tool.compute(), RibSetOutcome::WriteFailed);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastMessage().text, "Folder of generated airfoils not found.\nChoose an existing folder.");
    EXPECT_EQ(platform.lastMessage().title, "Error MorvEvol/SaveProfil");
    // On this failure the tool asks to close, busy ends up off, and the missing folder is not
    // created.
    EXPECT_TRUE(tool.view().closeRequested);
    EXPECT_FALSE(platform.busy);
    EXPECT_TRUE(folderNames(folder).empty());
}

// A re-run that fails half-way (something that is no file where its last
// rib goes) replaces nothing: the folder holds the earlier run whole, never
// new ribs beside old ones and an old summary.
TEST_F(RibSetFixture, AFailureHalfwayLeavesTheEarlierRunWhole) {
    // A count of 3 leaves 5 ribs and the summary: the six files saved below.
    FullRibSetTool earlier = fullTool("3", "200", "100");
    ASSERT_EQ(earlier.compute(), RibSetOutcome::Written);
    std::vector<std::pair<std::string, std::string>> before;
    for (const std::string& name : folderNames(folder)) before.emplace_back(name, fileText(folder / name));
    ASSERT_EQ(before.size(), 6u);

    // The rerun's count of 4 means 6 ribs. A directory with the name of the last rib file means
    // the run can only fail at that last rib, after the earlier ribs could have been written.
    fs::create_directory(folder / "root&tipR06.dat");
    platform.messages.clear();
    FullRibSetTool rerun = fullTool("4", "300", "150");
    EXPECT_EQ(rerun.compute(), RibSetOutcome::WriteFailed);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_NE(platform.lastMessage().text.find("75"), std::string::npos) << platform.lastMessage().text;
    // Removed before listing, so the listing can be compared with the one taken before the rerun.
    fs::remove(folder / "root&tipR06.dat");
    std::vector<std::pair<std::string, std::string>> after;
    for (const std::string& name : folderNames(folder)) after.emplace_back(name, fileText(folder / name));
    // Both the names and the contents must match, so none of the rerun's chords 300 to 150 may be
    // left in any file.
    EXPECT_EQ(after, before);
}

TEST_F(RibSetFixture, AReadOnlyFolderIsToldAndKeepsItsFiles) {
    // Permission bits do not stop root, so for root the test could not fail the write.
    if (geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only folders";
    test::writeBytes(folder / "root&tipR01.dat", "earlier");
    // With read and execute only, the owner can list the folder but cannot create, replace or
    // remove entries in it.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    FullRibSetTool tool = fullTool("2");
    EXPECT_EQ(tool.compute(), RibSetOutcome::WriteFailed);
    EXPECT_NE(platform.lastMessage().text.find("70"), std::string::npos) << platform.lastMessage().text;
    // Rights are given back before the checks, so the listing and the read do not depend on the
    // read-only state.
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(folderNames(folder), (std::vector<std::string>{"root&tipR01.dat"}));
    EXPECT_EQ(fileText(folder / "root&tipR01.dat"), "earlier");
}

// --- variable spacing ------------------------------------------------------------

struct VariableFixture : RibSetFixture {
    // The integer passed to the tool is the number of intermediate ribs, giving that number plus
    // one gaps. The chords are fixed at 200 and 100. Each end's thickness is entered as text.
    VariableRibSetTool tool(int m, const std::string& majorThickness = "2", const std::string& minorThickness = "2") {
        VariableRibSetTool t(project, texts(), platform, m);
        t.setEndAirfoil(0, major);
        t.setEndAirfoil(1, minor);
        t.chordFields = {"200", "100"};
        t.endThicknessFields = {majorThickness, minorThickness};
        return t;
    }
    // Gap k with the thickness of the rib before it (ignored for gap 1).
    static void enter(VariableRibSetTool& t, int k, const std::string& thickness, const std::string& gap) {
        // The gap must be selected first, and selection can refuse. apply() then stores what was
        // typed; a value typed but not applied does not count.
        ASSERT_TRUE(t.selectGap(k));
        if (k > 1) t.thicknessField = thickness;
        t.gapField = gap;
        t.apply();
    }
};

TEST_F(VariableFixture, EqualPitchGivesTheAirfoilsOfTheFullSet) {
    VariableRibSetTool v = tool(3);
    // Each 98 gap adds half of the 2 thickness on each side, so the span between end centres is 4
    // × (98 + 2) = 400. The total length adds half of each end rib: 402.
    for (int k = 1; k <= 4; ++k) enter(v, k, "2", "98");
    EXPECT_DOUBLE_EQ(v.centreSpan(), 400);
    EXPECT_DOUBLE_EQ(v.panelTotalLength(), 402);
    EXPECT_EQ(v.view().totalLength, " 402 mm");
    ASSERT_EQ(v.compute(), RibSetOutcome::Written);
    // The rib fractions are 0.25, 0.5 and 0.75, the same as an evenly spaced full set, so the two
    // sets must produce byte-identical files.
    for (int i = 1; i <= 3; ++i) EXPECT_DOUBLE_EQ(v.ribFraction(i), 0.25 * i);

    const fs::path variableFolder = folder / "variable";
    // Moves the variable set aside, creates the folder again and moves the set back in as a
    // "variable" subfolder, so that the full set writes the same names beside it.
    fs::rename(folder, folder.string() + "-v");
    fs::create_directories(folder);
    fs::rename(folder.string() + "-v", variableFolder);
    project.generatedAirfoilFolder = folder.string();
    FullRibSetTool full = fullTool("3");
    ASSERT_EQ(full.compute(), RibSetOutcome::Written);
    for (int k = 1; k <= 5; ++k) {
        const std::string name = ribFileName(full.plan(), k);
        EXPECT_EQ(fileText(variableFolder / name), fileText(folder / name)) << name;
    }
    expectReadBack(full.plan(), 61);
}

TEST_F(VariableFixture, UnequalGapsMoveTheRibsAndTheSummaryListsEveryValue) {
    VariableRibSetTool v = tool(2, "3", "1");
    enter(v, 1, "", "50");
    enter(v, 2, "2", "100");
    enter(v, 3, "2.5", "200");
    // centres: 0, 1.5+50+1 = 52.5, 52.5+1+100+1.25 = 154.75; span 154.75+1.25+200+0.5 = 356.5
    EXPECT_DOUBLE_EQ(v.centreSpan(), 356.5);
    EXPECT_DOUBLE_EQ(v.panelTotalLength(), 358.5);
    ASSERT_EQ(v.compute(), RibSetOutcome::Written);
    EXPECT_NEAR(v.ribFraction(1), 52.5 / 356.5, 1e-12);
    EXPECT_NEAR(v.ribFraction(2), 154.75 / 356.5, 1e-12);
    // The chords fall linearly with the centre position.
    EXPECT_NEAR(v.ribChord(1), 200 - 100 * 52.5 / 356.5, 1e-4);
    EXPECT_NEAR(v.ribChord(2), 200 - 100 * 154.75 / 356.5, 1e-4);
    // The chord of rib 2 is 200 − 100 × 52.5 / 356.5 ≈ 185.27. The total 358.5 is the span plus
    // half of each end rib, 1.5 + 0.5.
    EXPECT_EQ(lines(fileText(folder / "root&tip.txt")),
              (std::vector<std::string>{
                  "Set of 4 ribs (mm)",
                  "",
                  "Rib #01 Chord :  200.00     Thickness =3",
                  "Gap =50",
                  "Rib #02 Chord :  185.27     Thickness =2",
                  "Gap =100",
                  "Rib #03 Chord :  156.59     Thickness =2.5",
                  "Gap =200",
                  "Rib #04 Chord :  100.00     Thickness =1",
                  " ",
                  "Total length =  358.5 mm",
              }));
    // The message lists every file even for a short set.
    EXPECT_NE(platform.lastMessage().text.find("root&tipR03.dat Rib 3 Chord :  156.59\n\r"), std::string::npos);
    EXPECT_EQ(platform.lastMessage().title, "Variable set");
}

TEST(PrintZones, TheSecondItemStartsAtTheNextMultipleOf14) {
    // The second item starts at the next multiple of 14 strictly after the first. An empty first
    // item starts it at column 14; a first item of 14 characters moves it to column 28.
    EXPECT_EQ(inPrintZones("", "x"), std::string(14, ' ') + "x");
    EXPECT_EQ(inPrintZones("abc", "x"), "abc" + std::string(11, ' ') + "x");
    EXPECT_EQ(inPrintZones(std::string(14, 'a'), "x"), std::string(14, 'a') + std::string(14, ' ') + "x");
    // Characters, not bytes: an accented word takes one column per letter.
    EXPECT_EQ(inPrintZones("Épaisseur", "x"), "Épaisseur" + std::string(5, ' ') + "x");
}

TEST_F(VariableFixture, GapSelectionShowsTheRibsAroundIt) {
    // One intermediate rib gives two gaps: gap 1 runs from the major end to rib 1, and gap 2 from
    // rib 1 to the minor end.
    VariableRibSetTool v = tool(1);
    ASSERT_TRUE(v.selectGap(1));
    // Gap 1 has no thickness entry: the rib before it is the major end, whose thickness comes from
    // the end fields.
    EXPECT_FALSE(v.view().thicknessEnabled);
    EXPECT_EQ(v.view().gapEnds, (std::array<std::string, 2>{"Major chord ( mm )", "Rib 1"}));
    v.gapField = "40";
    v.apply();
    ASSERT_TRUE(v.selectGap(2));
    EXPECT_TRUE(v.view().thicknessEnabled);
    EXPECT_EQ(v.view().gapEnds, (std::array<std::string, 2>{"Rib 1", "Minor chord ( mm )"}));
    // Selecting a gap that has not been entered clears the field. Going back to gap 1 brings back
    // its applied 40.
    EXPECT_EQ(v.gapField, "");
    ASSERT_TRUE(v.selectGap(1));
    EXPECT_EQ(v.gapField, "40");
    // Indexed by gap number, so slot 0 stays false.
    EXPECT_EQ(v.view().gapEntered, (std::vector<bool>{false, true, false}));
}

TEST_F(VariableFixture, ChecksStopBeforeAnythingIsWritten) {
    {
        // An empty minor-end thickness blocks selecting any gap. The minor thickness gets the
        // focus, and the dimensions stay hidden.
        VariableRibSetTool v = tool(2, "2", "");
        EXPECT_FALSE(v.selectGap(1));
        EXPECT_EQ(platform.lastMessage().text, "Minor thickness?");
        EXPECT_EQ(v.view().focus, VariableRibSetField::MinorThickness);
        EXPECT_FALSE(v.view().dimensionsVisible);
    }
    {
        VariableRibSetTool v = tool(2);
        enter(v, 1, "", "50");
        enter(v, 2, "2", "50");
        // Gap 3, the last of three, is selected and typed into but never applied, so the whole set
        // is refused.
        v.selectGap(3);
        v.gapField = "50";  // typed but not applied
        EXPECT_EQ(v.compute(), RibSetOutcome::Refused);
        EXPECT_EQ(platform.lastMessage().text, "Apply every gap");
    }
    {
        // Only the major airfoil is set; the message names the end that lacks one.
        VariableRibSetTool v(project, texts(), platform, 1);
        v.setEndAirfoil(0, major);
        EXPECT_FALSE(v.selectGap(1));
        EXPECT_EQ(platform.lastMessage().text, "No airfoil for: Minor chord");
    }
    // None of the three refusals wrote any file.
    EXPECT_TRUE(folderNames(folder).empty());
}

TEST(IntermediateCountQuestion, AsksAgainUntilACountOrNothing) {
    struct Case {
        std::vector<std::string> answers;
        std::optional<int> count;
        std::vector<std::string> prompts;
    };
    // Zero, text that is not a number, and an empty answer each end the question at once with no
    // count. 13 is above the maximum, and 1.5 is not a whole number; each makes the tool ask
    // again, with the extra text shown in the second prompt.
    const Case cases[] = {
        {{"3"}, 3, {"How many?"}},
        {{"0"}, std::nullopt, {"How many?"}},
        {{"abc"}, std::nullopt, {"How many?"}},
        {{""}, std::nullopt, {"How many?"}},
        {{"13", "12"}, 12, {"How many?", "How many? !\n  --->    at most 12"}},
        {{"1.5", "1"}, 1, {"How many?", "How many? !"}},
    };
    for (const Case& c : cases) {
        FakePlatform platform;
        // Answers are taken in order, one for each prompt. The collected prompts show how many
        // times the tool asked.
        for (const auto& a : c.answers) platform.inputAnswers.push_back(a);
        EXPECT_EQ(askIntermediateCount(platform, texts(), "Morvaine"), c.count) << c.answers.front();
        std::vector<std::string> prompts;
        for (const auto& r : platform.inputRequests) prompts.push_back(r.prompt);
        EXPECT_EQ(prompts, c.prompts) << c.answers.front();
    }
}

}  // namespace
}  // namespace morvaine
