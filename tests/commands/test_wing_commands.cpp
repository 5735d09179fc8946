// Utilities > Wing: the wing file opened (a refused file leaves the entries
// alone), changes never lost without Save / Discard / Cancel, every rib's
// files made as one set (a cancel or a refusal writes nothing), and a rib
// clicked in the plan opened in the main window at its own chord and spar.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ControllerFixture.h"
#include "commands/WingCommands.h"
#include "text/TextHelpers.h"

namespace morvaine::test {
namespace {

namespace fs = std::filesystem;

std::string contentOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

int filesIn(const fs::path& dir, const std::string& extension) {
    int n = 0;
    if (!fs::exists(dir)) return 0;
    for (const auto& e : fs::directory_iterator(dir)) n += e.path().extension() == extension ? 1 : 0;
    return n;
}

class WingCommandsTest : public ControllerTest {
protected:
    fs::path wings, out, elliptic;
    WingTool* tool = nullptr;

    void SetUp() override {
        ControllerTest::SetUp();
        wings = root / "wings";
        out = root / "out";
        fs::create_directories(wings);
        elliptic = wings / "elliptic.wing";
        fs::copy_file(fs::path(MORVAINE_SOURCE_DIR) / "docs" / "examples" / "elliptic.wing", elliptic);
        fs::copy_file(fs::path(MORVAINE_TEST_DATA) / "naca2412.dat", wings / "naca2412.dat");
        loadWindow();
        ASSERT_TRUE(controller->runCommand(Command::Wing));
        ASSERT_NE(view.wingTool, nullptr);
        tool = view.wingTool;
    }

    void openElliptic() {
        platform.openFileAnswers.push_back(elliptic.string());
        ASSERT_TRUE(tool->open());
        ASSERT_TRUE(tool->editor().check().ok()) << tool->editor().check().problemText;
    }
    const std::string& lastMessage() const { return platform.messages.back().text; }
};

using K = WingSectionKind;

TEST_F(WingCommandsTest, ARefusedFileLeavesTheEntriesAsTheyAre) {
    tool->editor().setValue({K::Panel, 0, "span"}, "450");
    platform.messageAnswers.push_back(MessageAnswer::Discard);
    writeText(wings / "bad.wing", "[wing]\nversion = 1\n\n[panel1]\nspan = 300\ncolour = red\n");
    platform.openFileAnswers.push_back((wings / "bad.wing").string());
    EXPECT_FALSE(tool->open());
    // The reader's own words, with the file, line, section and key.
    EXPECT_NE(lastMessage().find("bad.wing:6: [panel1] colour: " + text("WingFile", "3")), std::string::npos)
        << lastMessage();
    EXPECT_EQ(tool->editor().file(), fs::path());

    openElliptic();
    EXPECT_EQ(tool->editor().value({K::Panel, 0, "ribs"}), "12");
    EXPECT_EQ(tool->title(), text("FrmWing", "1") + " - elliptic.wing");
}

TEST_F(WingCommandsTest, ChangesAreSavedDiscardedOrKept) {
    openElliptic();
    const std::string original = contentOf(elliptic);
    tool->editor().setValue({K::Panel, 0, "ribs"}, "10");
    EXPECT_EQ(tool->title(), text("FrmWing", "1") + " - elliptic.wing *");

    // Cancel: nothing replaces the changed wing.
    platform.messageAnswers.push_back(MessageAnswer::Cancel);
    EXPECT_FALSE(tool->newWing());
    EXPECT_EQ(platform.messages.back().buttons, MessageButtons::SaveDiscardCancel);
    EXPECT_EQ(tool->editor().value({K::Panel, 0, "ribs"}), "10");
    // Nor does the program's end.
    platform.messageAnswers.push_back(MessageAnswer::Cancel);
    EXPECT_FALSE(controller->queryClose());

    // Save: written in place, in the file's form.
    platform.messageAnswers.push_back(MessageAnswer::Save);
    EXPECT_TRUE(tool->confirmClose());
    EXPECT_FALSE(tool->editor().modified());
    std::string expected = original;
    expected.replace(expected.find("ribs = 12"), 9, "ribs = 10");
    EXPECT_EQ(contentOf(elliptic), expected);

    // Discard: the wing as saved, the change gone.
    tool->editor().setValue({K::Panel, 0, "ribs"}, "7");
    platform.messageAnswers.push_back(MessageAnswer::Discard);
    EXPECT_TRUE(tool->confirmClose());
    EXPECT_EQ(tool->editor().value({K::Panel, 0, "ribs"}), "10");
    EXPECT_FALSE(tool->editor().modified());
    EXPECT_TRUE(controller->queryClose());

    // Save as: a new file, the window's file from then on.
    platform.saveFileAnswers.push_back((wings / "copy.wing").string());
    EXPECT_TRUE(tool->saveAs());
    EXPECT_EQ(contentOf(wings / "copy.wing"), expected);
    EXPECT_EQ(tool->editor().file(), wings / "copy.wing");
}

TEST_F(WingCommandsTest, EveryRibsFilesAsOneSet) {
    openElliptic();
    std::vector<std::pair<int, int>> steps;
    tool->progress = [&](int done, int total) {
        steps.emplace_back(done, total);
        return true;
    };
    int ends = 0;
    tool->progressEnd = [&] { ++ends; };
    platform.folderAnswers.push_back(out.string());
    ASSERT_TRUE(tool->makeRibs()) << lastMessage();
    EXPECT_EQ(ends, 1);
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.front(), std::make_pair(0, 12));
    EXPECT_EQ(steps.back(), std::make_pair(12, 12));
    EXPECT_EQ(filesIn(out, ".dxf"), 12);
    EXPECT_EQ(filesIn(out, ".dat"), 12);
    EXPECT_TRUE(fs::exists(out / "elliptic.txt"));
    EXPECT_NE(lastMessage().find(text("FrmWing", "10")), std::string::npos);

    // ribs.csv: every chord on the ellipse of 600 by 200 at its station.
    std::istringstream csv(contentOf(out / "ribs.csv"));
    std::string line;
    std::getline(csv, line);
    EXPECT_EQ(line, "rib,station,le_offset,chord,blend,spar1");
    int rows = 0;
    while (std::getline(csv, line)) {
        double station = 0, chord = 0;
        ASSERT_EQ(std::sscanf(line.c_str(), "%*d,%lf,%*f,%lf", &station, &chord), 2) << line;
        EXPECT_NEAR(chord, 200 * std::sqrt(1 - (station / 600) * (station / 600)), 0.05) << line;
        ++rows;
    }
    EXPECT_EQ(rows, 12);

    // A run cancelled part-way leaves the earlier run's files as they were.
    const std::string before = contentOf(out / "ribs.csv");
    tool->editor().setValue({K::Panel, 0, "ribs"}, "8");
    tool->progress = [](int done, int) { return done < 3; };
    ends = 0;
    platform.folderAnswers.push_back(out.string());
    EXPECT_FALSE(tool->makeRibs());
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(lastMessage(), text("FrmWing", "11"));
    EXPECT_EQ(contentOf(out / "ribs.csv"), before);
    EXPECT_EQ(filesIn(out, ".dxf"), 12);
}

TEST_F(WingCommandsTest, ARefusedWingMakesNothing) {
    openElliptic();
    tool->editor().setValue({K::Panel, 0, "root_chord"}, "0");
    EXPECT_FALSE(tool->makeRibs());
    EXPECT_TRUE(platform.folderCaptions.empty());  // refused before a folder is asked for
    EXPECT_NE(lastMessage().find("elliptic.wing:"), std::string::npos);
    EXPECT_NE(lastMessage().find("[panel1] root_chord: " + text("WingFile", "6")), std::string::npos) << lastMessage();

    // A wing in inches while the program's lengths are millimetres.
    tool->editor().setValue({K::Panel, 0, "root_chord"}, "200");
    tool->editor().setValue({K::Wing, 0, "unit"}, "in");
    ASSERT_TRUE(tool->editor().check().ok()) << tool->editor().check().problemText;
    platform.folderAnswers.push_back(out.string());
    EXPECT_FALSE(tool->makeRibs());
    EXPECT_NE(lastMessage().find(text("FrmWing", "16") + " in"), std::string::npos) << lastMessage();
    EXPECT_FALSE(tool->openRib(1));
    EXPECT_FALSE(project.airfoilLoaded);
    tool->editor().setValue({K::Wing, 0, "unit"}, "mm");

    // A template the wing file names that is not beside it.
    tool->editor().setValue({K::Wing, 0, "template"}, "absent.mrv");
    platform.folderAnswers.push_back(out.string());
    EXPECT_FALSE(tool->makeRibs());
    EXPECT_NE(lastMessage().find("[wing] template: " + text("WingFile", "24")), std::string::npos) << lastMessage();
    EXPECT_EQ(filesIn(out, ".dxf"), 0);
}

TEST_F(WingCommandsTest, AClickedRibOpensInTheMainWindow) {
    openElliptic();
    const WingPlanRib r = tool->editor().check().plan.ribs[2];
    ASSERT_TRUE(tool->openRib(3));
    EXPECT_TRUE(project.airfoilLoaded);
    EXPECT_NEAR(project.chord.mm, r.chordMm, 0.01);
    ASSERT_EQ(project.sparLast, 0);
    EXPECT_NEAR(project.spars[0].positionFromLE, r.sparsFromLeMm[0], 0.01);
    EXPECT_NEAR(project.spars[0].width.mm, 6, 1e-6);
    // Its airfoil file is where the generated airfoils go, so the rib saved opens again.
    EXPECT_EQ(fs::path(project.airfoilPath).parent_path(), generated);
    EXPECT_TRUE(fs::exists(project.airfoilPath));
    EXPECT_NE(view.caption.find(project.airfoil.name), std::string::npos);
    EXPECT_GT(view.drawings, 0);

    // A changed rib in the main window is asked about first; Cancel keeps it.
    changeChord("150");
    platform.messageAnswers.push_back(MessageAnswer::Cancel);
    EXPECT_FALSE(tool->openRib(4));
    EXPECT_NEAR(project.chord.mm, 150, 1e-6);
    EXPECT_FALSE(tool->openRib(13));  // the elliptic wing has 12
}

}  // namespace
}  // namespace morvaine::test
