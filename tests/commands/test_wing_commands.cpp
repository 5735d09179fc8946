// Utilities > Wing: the wing file opened (a refused file leaves the entries
// alone), changes never lost without Save / Discard / Cancel, every rib's
// files made as one set with the batch program's outputs (a cancel, a
// refusal or a failure writes nothing), and a rib clicked in the plan opened
// in the main window at its own chord and spar.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "ControllerFixture.h"
#include "FakePrinter.h"
#include "commands/WingCommands.h"
#include "text/TextHelpers.h"
#include "tools/WingPlanJob.h"
#include "tools/WingPrint.h"

namespace morvaine::test {
namespace {

namespace fs = std::filesystem;

std::string contentOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every file of a folder by name, with its bytes.
std::map<std::string, std::string> snapshot(const fs::path& dir) {
    std::map<std::string, std::string> files;
    if (!fs::exists(dir)) return files;
    for (const auto& e : fs::directory_iterator(dir)) files[e.path().filename().string()] = contentOf(e.path());
    return files;
}

// The cut contours of a part DXF file: each LWPOLYLINE's vertex count and closed flag.
std::vector<std::pair<int, bool>> dxfPolylines(const std::string& dxf) {
    std::istringstream in(dxf);
    std::vector<std::pair<int, bool>> out;
    std::string code, value;
    bool inPolyline = false;
    while (std::getline(in, code) && std::getline(in, value)) {
        if (!value.empty() && value.back() == '\r') value.pop_back();
        const int c = std::stoi(code);
        if (c == 0) {
            inPolyline = value == "LWPOLYLINE";
            if (inPolyline) out.emplace_back(0, false);
        } else if (inPolyline && c == 70) {
            out.back().second = (std::stoi(value) & 1) != 0;
        } else if (inPolyline && c == 10) {
            ++out.back().first;
        }
    }
    return out;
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


// The sheets the print plans for every rib of the open wing, built as the job builds them.
int plannedPages(const WingTool& tool, const RibProject& project, const Settings& settings, const Texts& texts,
                 const fs::path& folder) {
    const WingCheck& check = tool.editor().check();
    const WingFileWords words{"Rib", "Chord", withFolderSeparator(folder.string())};
    WingBuild b = buildWingPlanRibs(check.plan, check.airfoils, project, nullptr, settings, texts, words);
    EXPECT_TRUE(b.ok()) << b.refusal;
    const WingPrintResult pages = planWingPrint(b.ribs, settings, texts);
    EXPECT_EQ(pages.outcome, PrintOutcome::Printed);
    return pages.sheetCount;
}

TEST_F(WingCommandsTest, TheBatchProgramsOutputsInOneSet) {
    openElliptic();
    FakePrinter printer;
    tool->pdfPrinter = &printer;
    tool->outputs.pdf = true;
    tool->outputs.parts = true;
    tool->outputs.kerf = "0.2";
    tool->outputs.sheets = true;
    tool->outputs.sheetSize = "400x200";
    tool->outputs.plan = true;
    tool->outputs.planFormat = PlanFileFormat::Svg;
    int last = 0, total = 0;
    tool->progress = [&](int done, int all) {
        EXPECT_GE(done, last);
        last = done;
        total = all;
        return true;
    };
    platform.folderAnswers.push_back(out.string());
    ASSERT_TRUE(tool->makeRibs()) << lastMessage();
    EXPECT_EQ(last, total);

    // The PDF: every rib's pages, as many as the print planned for them.
    const int pages = plannedPages(*tool, project, settings, language, out);
    EXPECT_GE(pages, 12);
    EXPECT_EQ(static_cast<int>(printer.sheetCount()), pages);
    EXPECT_EQ(contentOf(out / "elliptic.pdf"), "fake document, sheets " + std::to_string(pages) + "\n");
    EXPECT_NE(lastMessage().find("elliptic.pdf (" + std::to_string(pages) + " "), std::string::npos) << lastMessage();
    // The ribs' DXF files as ever, beside the sheets.
    int ribFiles = 0, sheets = 0, contours = 0;
    for (const auto& e : fs::directory_iterator(out)) {
        const std::string name = e.path().filename().string();
        if (e.path().extension() != ".dxf") continue;
        if (name.find("elliptic-sheet") != 0) {
            ++ribFiles;
            continue;
        }
        // The parts nested on the sheets: closed outlines.
        ++sheets;
        for (const auto& [points, closed] : dxfPolylines(contentOf(e.path()))) {
            EXPECT_TRUE(closed) << name;
            EXPECT_GE(points, 3) << name;
            ++contours;
        }
    }
    EXPECT_EQ(ribFiles, 12);
    EXPECT_GE(sheets, 1);
    EXPECT_GE(contours, 12);
    // The plan, as `plan -o elliptic.svg` writes it.
    EXPECT_EQ(filesIn(out, ".svg"), 1);
    EXPECT_EQ(contentOf(out / "elliptic-plan.svg"), wingPlanSvgContent(tool->editor().check().drawing));
    EXPECT_NE(lastMessage().find(text("FrmWing", "55") + ": elliptic-plan.svg"), std::string::npos);

    // Parts one file each in place of the sheets.
    tool->progress = nullptr;
    tool->outputs.sheets = false;
    tool->outputs.partFormat = PartFileFormat::Svg;
    tool->outputs.pdf = tool->outputs.plan = false;
    platform.folderAnswers.push_back((root / "each").string());
    ASSERT_TRUE(tool->makeRibs()) << lastMessage();
    EXPECT_EQ(filesIn(root / "each", ".svg"), 12);
    EXPECT_NE(lastMessage().find("12 " + text("FrmWing", "54") + ": *-part.svg"), std::string::npos);
}

// A refusal comes before a file is written: the typed outputs before the
// folder is asked for, what the ribs cannot be (cut, nested, tiled) after.
TEST_F(WingCommandsTest, RefusedOutputsWriteNothing) {
    openElliptic();
    FakePrinter printer;
    tool->pdfPrinter = &printer;
    struct Case {
        const char* name;
        std::function<void(WingOutputTexts&)> set;
        bool folderAsked;
        std::string told;
    };
    const std::vector<Case> cases{
        {"not WxH", [](WingOutputTexts& o) { o.sheets = true, o.sheetSize = "600"; }, false,
         text("FrmWing", "48") + " 600"},
        {"a side not a length", [](WingOutputTexts& o) { o.sheets = true, o.sheetSize = "600xa4"; }, false,
         text("FrmWing", "49") + " a4"},
        {"a side of 0", [](WingOutputTexts& o) { o.sheets = true, o.sheetSize = "0x300"; }, false,
         text("FrmWing", "50") + " 0x300"},
        {"a kerf not a length", [](WingOutputTexts& o) { o.parts = true, o.kerf = "0,2"; }, false,
         text("FrmWing", "51") + " 0,2"},
        {"a kerf the ribs' walls cannot take", [](WingOutputTexts& o) { o.parts = true, o.kerf = "5"; }, true,
         ": " + text("CutParts", "8")},
        {"a sheet smaller than a rib", [](WingOutputTexts& o) { o.sheets = true, o.sheetSize = "100x50"; }, true,
         "does not fit on a sheet of 100 x 50"},
        {"a sheet smaller than a part", [](WingOutputTexts& o) { o.parts = true, o.sheets = true, o.sheetSize = "100x50"; },
         true, text("CutParts", "33")},
    };
    for (const Case& c : cases) {
        tool->outputs = WingOutputTexts{};
        c.set(tool->outputs);
        const std::size_t asked = platform.folderCaptions.size();
        platform.folderAnswers.push_back(out.string());
        EXPECT_FALSE(tool->makeRibs()) << c.name;
        if (!c.folderAsked) platform.folderAnswers.clear();
        EXPECT_EQ(platform.folderCaptions.size(), asked + (c.folderAsked ? 1 : 0)) << c.name;
        EXPECT_EQ(lastMessage().find(text("FrmWing", "8")), 0u) << c.name;
        EXPECT_NE(lastMessage().find(c.told), std::string::npos) << c.name << ": " << lastMessage();
        EXPECT_FALSE(fs::exists(out)) << c.name;
    }
}

// A run cancelled part-way, or one whose PDF fails, leaves the earlier
// run's files byte for byte as they were, and no file of its own.
TEST_F(WingCommandsTest, ACancelOrAFailureLeavesTheEarlierSet) {
    openElliptic();
    FakePrinter printer;
    tool->pdfPrinter = &printer;
    tool->outputs.pdf = tool->outputs.parts = tool->outputs.plan = true;
    tool->outputs.planFormat = PlanFileFormat::Dxf;
    platform.folderAnswers.push_back(out.string());
    ASSERT_TRUE(tool->makeRibs()) << lastMessage();
    const auto before = snapshot(out);
    ASSERT_EQ(before.size(), 12u * 3 + 4);  // .dat, .dxf, -part.dxf; .txt, ribs.csv, .pdf, -plan.dxf

    tool->editor().setValue({K::Panel, 0, "ribs"}, "8");
    // 8 DXF, 8 parts, 8 PDF ribs, the plan: stopped in each output in turn.
    for (const int stop : {1, 8, 9, 16, 20, 25}) {
        tool->progress = [stop](int done, int) { return done < stop; };
        platform.folderAnswers.push_back(out.string());
        EXPECT_FALSE(tool->makeRibs()) << stop;
        EXPECT_EQ(lastMessage(), text("FrmWing", "11")) << stop;
        EXPECT_EQ(snapshot(out), before) << "cancelled at " << stop;
    }
    tool->progress = nullptr;
    FakePrinter failing;
    failing.failOnNewPage = 3;
    tool->pdfPrinter = &failing;
    platform.folderAnswers.push_back(out.string());
    EXPECT_FALSE(tool->makeRibs());
    EXPECT_EQ(snapshot(out), before);
    // A printer that cannot keep its file with the set makes none.
    FakePrinter unstaged;
    unstaged.canStage = false;
    tool->pdfPrinter = &unstaged;
    platform.folderAnswers.push_back(out.string());
    EXPECT_FALSE(tool->makeRibs());
    EXPECT_NE(lastMessage().find(text("WingOutputs", "3")), std::string::npos) << lastMessage();
    EXPECT_EQ(snapshot(out), before);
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
