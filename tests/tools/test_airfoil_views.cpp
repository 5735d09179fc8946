// The thickness and camber tool (apply, its limits and refusals, the saved
// file read back and measured), and the three airfoil views drawn on the
// recording surface: thickness and camber, comparison, simple plot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "DxfSupport.h"
#include "FakePlatform.h"
#include "airfoil/AirfoilLoading.h"
#include "project/RibProject.h"
#include "project/Settings.h"
#include "rib/RecordingSurface.h"
#include "text/Texts.h"
#include "tools/AirfoilViews.h"
#include "tools/ThicknessCamberTool.h"

namespace morvaine {
namespace {

namespace fs = std::filesystem;
using test::FakePlatform;

// Interface strings looked up by section and number. The messages, titles and captions the tests
// expect are built from these entries, so changing one changes the expected text. For example,
// entry 17 starts with a space, which puts two spaces after the name in the saved title line.
const MapTexts& texts() {
    static const MapTexts t{
        {"MainTolbar", "13", "Chord"},
        {"FrmEpCourb", "1", "Thickness and camber of"},
        {"FrmEpCourb", "10", "Symmetrical"},
        {"FrmEpCourb", "11", "is the upper limit."},
        {"FrmEpCourb", "12", "Enter a thickness"},
        {"FrmEpCourb", "14", "Not saved"},
        {"FrmEpCourb", "15", "Apply first"},
        {"FrmEpCourb", "16", "Save the new airfoil as"},
        {"FrmEpCourb", "17", " Thickness"},
        {"FrmEpCourb", "18", "Camber"},
        {"FrmEpCourb", "19", "No thickness"},
        {"FrmDefaut", "15", "Folder"},
        {"Message", "2", "not found"},
        {"Message", "3", "Check it"},
        {"Erreur", "1", "Error"},
        {"MainTolbar", "11", "Airfoil"},
        {"OutilCompare", "5", "Comparison of"},
        {"OutilCompare", "6", "and"}};
    return t;
}

// Joins the compiled-in test data folder and a file name with "/"; "naca4415.dat" becomes
// MORVAINE_TEST_DATA + "/naca4415.dat".
std::string data(const std::string& name) { return std::string(MORVAINE_TEST_DATA) + "/" + name; }

// Loads and prepares an airfoil. A load that does not reach Prepared fails the check without
// stopping the test, with the path in the message, and the airfoil is still returned.
Airfoil prepared(const std::string& path) {
    AirfoilLoadResult r = loadAirfoil(path);
    EXPECT_EQ(r.status, AirfoilLoadStatus::Prepared) << path;
    return r.airfoil;
}

// Each test gets its own temporary folder as the generated-airfoil folder, removed afterwards.
// redraws counts the calls of the redraw callback handed to the tool.
struct ThicknessCamberFixture : ::testing::Test {
    fs::path folder = test::makeTempFolder("morvaine-epcourb-");
    RibProject project;
    FakePlatform platform;
    int redraws = 0;

    ThicknessCamberFixture() {
        project.generatedAirfoilFolder = folder.string();  // no "/": the tool adds it
    }
    ~ThicknessCamberFixture() override {
        // The error_code overload stops a failed removal from throwing inside a destructor.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    // The airfoil and the loaded flag are set before the tool is built and opened, so open() sees
    // a loaded airfoil. The callback captures the fixture, which outlives every tool made here.
    ThicknessCamberTool load(const std::string& file) {
        project.airfoil = prepared(data(file));
        project.airfoilLoaded = true;
        ThicknessCamberTool tool(project, texts(), platform, [this] { ++redraws; });
        tool.open();
        return tool;
    }
    // Fills both entry boxes as typed text, then applies them; the outcome is Apply's own.
    ThicknessCamberOutcome apply(ThicknessCamberTool& tool, const std::string& thickness, const std::string& camber) {
        tool.thicknessField = thickness;
        tool.camberField = camber;
        return tool.apply();
    }
};

// For each case the new surfaces must split into a scaled thickness and a scaled mean line. New
// upper minus new lower is the old thickness times thicknessScale, and their half-sum is the old
// mean line times camberScale.
TEST_F(ThicknessCamberFixture, ScalesTheThicknessAboutTheMeanLineAndTheMeanLineByTheCamber) {
    struct Case {
        std::string file, thickness, camber;
        double camberScale;   // of the mean line; NAN: the camber asked over the airfoil's
        std::string message;  // shown by Apply, if any
    };
    const Case cases[] = {
        {"naca4415.dat", "12", "", 0, ""},  // camber box left empty: 0, the mean line flattened
        {"naca4415.dat", "12", "4", NAN, ""},
        {"naca0012.dat", "10", "2", 1, "Symmetrical"},  // no mean line to scale: left as it is
        {"naca2412.dat", "12", "0", 0, ""},
    };
    // Messages are cleared for each case, so back() is only what this case's Apply showed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + " " + c.thickness + " " + c.camber);
        platform.messages.clear();
        ThicknessCamberTool tool = load(c.file);
        const Airfoil& a = project.airfoil;
        ASSERT_EQ(apply(tool, c.thickness, c.camber), ThicknessCamberOutcome::Done);
        EXPECT_TRUE(project.thicknessCamberMode);
        EXPECT_EQ(platform.messages.empty() ? "" : platform.messages.back().text, c.message);
        // The asked percentage over the airfoil's maximum thickness fraction; naca4415 asked "12"
        // gives 0.12 / 0.15 = 0.8.
        const double thicknessScale = numberValue(c.thickness) / 100 / a.maxThickness;
        // NAN in the case means the scale comes from the entries: the asked camber fraction over
        // the airfoil's maximum camber, e.g. "4" gives 0.04 / maxCamber.
        const double camberScale = std::isnan(c.camberScale) ? numberValue(c.camber) / 100 / a.maxCamber : c.camberScale;
        // Every tenth station from 0 up to kStationCount is checked.
        for (std::size_t i = 0; i < static_cast<std::size_t>(kStationCount); i += 10) {
            const double up = project.newUpperAt[i], lo = project.newLowerAt[i];
            // A 1e-12 tolerance means the scaling must be exactly linear at each station.
            EXPECT_NEAR(up - lo, (a.upperAt[i] - a.lowerAt[i]) * thicknessScale, 1e-12) << i;
            EXPECT_NEAR((up + lo) / 2, (a.upperAt[i] + a.lowerAt[i]) / 2 * camberScale, 1e-12) << i;
        }
    }
    // The 15 % airfoil at 12 %: every thickness times 0.8.
    EXPECT_NEAR(prepared(data("naca4415.dat")).maxThickness, 0.15, 0.001);
}

// A symmetric airfoil asked for 2 % camber: the camber box is rewritten as "0.00", the new camber
// is 0, and every new upper point mirrors its lower point within 1e-4.
TEST_F(ThicknessCamberFixture, CamberAskedOfASymmetricAirfoilLeavesItSymmetric) {
    ThicknessCamberTool tool = load("naca0012.dat");
    ASSERT_EQ(apply(tool, "12", "2"), ThicknessCamberOutcome::Done);
    EXPECT_EQ(tool.camberField, "0.00");
    EXPECT_EQ(project.newCamber, 0);
    for (std::size_t i = 0; i < static_cast<std::size_t>(kStationCount); ++i)
        EXPECT_NEAR(project.newUpperAt[i], -project.newLowerAt[i], 1e-4) << i;
}

// A thickness of 100 passes and 100.01 is refused. A camber of 99 passes and 99.5 is refused. A
// thickness of 0, or an empty box, is refused with a request to enter one.
TEST_F(ThicknessCamberFixture, LimitsOfTheTwoBoxes) {
    struct Case {
        std::string thickness, camber;
        ThicknessCamberOutcome outcome;
        std::string message;
    };
    const Case cases[] = {
        {"100", "3", ThicknessCamberOutcome::Done, ""},
        {"100.01", "3", ThicknessCamberOutcome::Refused, "100 % is the upper limit."},
        {"10", "99", ThicknessCamberOutcome::Done, ""},
        {"10", "99.5", ThicknessCamberOutcome::Refused, "100 % is the upper limit."},
        {"0", "3", ThicknessCamberOutcome::Refused, "Enter a thickness"},
        {"", "3", ThicknessCamberOutcome::Refused, "Enter a thickness"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.thickness + " / " + c.camber);
        platform.messages.clear();
        ThicknessCamberTool tool = load("clarky.dat");
        project.thicknessCamberMode = true;  // an earlier Apply's view goes off first
        // Reset after load so the count covers only this Apply: one redraw on Done, none on a
        // refusal.
        redraws = 0;
        EXPECT_EQ(apply(tool, c.thickness, c.camber), c.outcome);
        // The mode is switched on before Apply and ends on only when Apply succeeds; a refusal
        // leaves it off.
        EXPECT_EQ(project.thicknessCamberMode, c.outcome == ThicknessCamberOutcome::Done);
        EXPECT_EQ(redraws, c.outcome == ThicknessCamberOutcome::Done ? 1 : 0);
        EXPECT_EQ(platform.messages.empty() ? "" : platform.messages.back().text, c.message);
    }
}

// Copying the lower surface onto the upper gives zero thickness everywhere, so thicknessScale
// would divide by zero. Apply must refuse and leave every new upper value finite.
TEST_F(ThicknessCamberFixture, AnAirfoilWithoutThicknessIsRefused) {
    ThicknessCamberTool tool = load("clarky.dat");
    project.airfoil.upperAt = project.airfoil.lowerAt;
    project.airfoil.maxThickness = 0;
    EXPECT_EQ(apply(tool, "10", "3"), ThicknessCamberOutcome::Refused);
    EXPECT_EQ(platform.messages.back().text, "No thickness");
    EXPECT_FALSE(project.thicknessCamberMode);
    for (double y : project.newUpperAt) ASSERT_TRUE(std::isfinite(y));
}

// Save is refused before Apply. After Apply the test checks the proposed name, the dialog's
// folder, the written lines, and the values measured when the file is read back.
TEST_F(ThicknessCamberFixture, SavedFileHasTheGridTheTitleAndReadsBackAtTheAskedValues) {
    ThicknessCamberTool tool = load("clarky.dat");
    EXPECT_EQ(tool.save(), ThicknessCamberOutcome::Refused);  // nothing applied yet
    EXPECT_EQ(platform.messages.back().text, "Apply first");

    ASSERT_EQ(apply(tool, "10", "3"), ThicknessCamberOutcome::Done);
    // The proposed name is the airfoil's name, then "_E", the thickness with two decimals, "C",
    // the camber with two decimals, and ".dat".
    EXPECT_EQ(tool.proposedName(), "clarky_E10.00C3.00.dat");
    const std::string path = (folder / "out.dat").string();
    // Queues the path the platform's save dialog answers with.
    platform.saveFileAnswers.push_back(path);
    ASSERT_EQ(tool.save(), ThicknessCamberOutcome::Done);
    const FileDialogRequest& request = platform.saveRequests.back();
    // The dialog is offered the generated folder joined to the proposed name with a single "/",
    // and it asks before overwriting.
    EXPECT_EQ(request.proposedName, folder.string() + "/clarky_E10.00C3.00.dat");
    EXPECT_EQ(request.initialFolder, folder.string() + "/");
    EXPECT_TRUE(request.overwritePrompt);
    EXPECT_TRUE(tool.savedFlag());
    EXPECT_TRUE(project.saved);
    EXPECT_EQ(tool.savedPath(), path);

    // Read in binary so each line's '\r' survives. Every line must end in CRLF, and the '\r' is
    // stripped before comparing.
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::vector<std::string> lines;
    std::string line;
    std::istringstream all(buffer.str());
    while (std::getline(all, line)) {
        ASSERT_TRUE(line.ends_with('\r'));
        lines.push_back(line.substr(0, line.size() - 1));
    }
    ASSERT_GE(lines.size(), 3u);
    // Title line: the name, entry 17 with its leading space, then the thickness and the camber,
    // each with two decimals and "%".
    EXPECT_EQ(lines.front(), "clarky  Thickness 10.00% Camber 3.00%");
    EXPECT_EQ(lines.back(), "By Morvaine");
    // 96 + 9 upper points, the 9 lower ones near the leading edge (clarky's
    // two surfaces end apart there), then 96.
    ASSERT_EQ(lines.size(), 96u + 9u + 9u + 96u + 2u);
    EXPECT_EQ(lines[1].substr(0, 6), "1.000 ");
    EXPECT_EQ(lines[96].substr(0, 5), "0.050");
    EXPECT_EQ(lines[105].substr(0, 5), "0.000");
    EXPECT_EQ(lines[106].substr(0, 5), "0.000");
    EXPECT_EQ(lines[107].substr(0, 5), "0.005");
    EXPECT_EQ(lines[lines.size() - 2].substr(0, 6), "1.000 ");
    // Where the new surfaces meet at the leading edge that point is written once.
    Airfoil closed = prepared(data("naca2412.dat"));
    const ReshapedStations r = reshapedStations(closed, 1, 1);
    ASSERT_EQ(r.upper[400], r.lower[400]);
    const auto points = thicknessCamberPoints(r.upper, r.lower);
    ASSERT_EQ(points.size(), 96u + 9u + 8u + 96u);
    EXPECT_NEAR(points[104].x, 0, 1e-6);
    EXPECT_NEAR(points[105].x, 0.005, 1e-6);

    // The saved file, read back and prepared, must measure the asked 10 % thickness and 3 % camber
    // within 0.001.
    const AirfoilLoadResult back = loadAirfoil(path);
    ASSERT_EQ(back.status, AirfoilLoadStatus::Prepared);
    EXPECT_NEAR(back.airfoil.maxThickness, 0.10, 0.001);
    EXPECT_NEAR(back.airfoil.maxCamber, 0.03, 0.001);
}

// The dialog answers with a path inside a folder that does not exist. The message is FrmDefaut 15,
// a space, Message 2, a newline and Message 3, under a title of Erreur 1 plus " EpCourb/Save".
TEST_F(ThicknessCamberFixture, AFailedSaveKeepsTheNewAirfoilAndLeavesNothingSaved) {
    ThicknessCamberTool tool = load("clarky.dat");
    ASSERT_EQ(apply(tool, "10", "3"), ThicknessCamberOutcome::Done);
    const std::string path = (folder / "missing" / "out.dat").string();
    platform.saveFileAnswers.push_back(path);
    EXPECT_EQ(tool.save(), ThicknessCamberOutcome::Failed);
    EXPECT_EQ(platform.messages.back().text, "Folder not found\nCheck it");
    EXPECT_EQ(platform.messages.back().title, "Error EpCourb/Save");
    EXPECT_FALSE(tool.savedFlag());
    EXPECT_FALSE(project.saved);
    // The applied airfoil survives the failed save: the thickness-and-camber mode and the loaded
    // flag stay on, and no file is made.
    EXPECT_TRUE(project.thicknessCamberMode);
    EXPECT_TRUE(project.airfoilLoaded);
    EXPECT_FALSE(fs::exists(path));
}

// ok() is called with typed boxes but no earlier Apply. A cancelled save dialog (nullopt) makes it
// Refused with "Not saved"; a chosen path makes it Done.
TEST_F(ThicknessCamberFixture, OkSavesUnlessSavedAndStaysWhenTheSaveIsCancelled) {
    ThicknessCamberTool tool = load("clarky.dat");
    tool.thicknessField = "11";
    tool.camberField = "2";
    platform.saveFileAnswers.push_back(std::nullopt);
    EXPECT_EQ(tool.ok(), ThicknessCamberOutcome::Refused);
    EXPECT_EQ(platform.messages.back().text, "Not saved");

    const std::string path = (folder / "ok.dat").string();
    platform.saveFileAnswers.push_back(path);
    EXPECT_EQ(tool.ok(), ThicknessCamberOutcome::Done);
    EXPECT_EQ(tool.savedPath(), path);
    // Saved and not edited since: OK asks no second file.
    EXPECT_EQ(tool.ok(), ThicknessCamberOutcome::Done);
    // Two dialogs in all: the cancelled one and the one that saved.
    EXPECT_EQ(platform.saveRequests.size(), 2u);
    // edited() clears the saved flag, so a later OK would ask for a file again.
    tool.edited();
    EXPECT_FALSE(tool.savedFlag());

    // Cancel switches the mode off and zeroes both new values.
    tool.cancel();
    EXPECT_FALSE(project.thicknessCamberMode);
    EXPECT_EQ(project.newThickness, 0);
    EXPECT_EQ(project.newCamber, 0);
}

// --- drawings ------------------------------------------------------------------------------------

std::vector<RecordedStroke> strokesOf(const RecordingSurface& s, int colour) {
    // Keeps the strokes drawn in one colour, in drawing order. Every pen in viewSettings has its
    // own colour, so a colour picks out one element's strokes.
    std::vector<RecordedStroke> out;
    std::copy_if(s.strokes.begin(), s.strokes.end(), std::back_inserter(out),
                 [colour](const RecordedStroke& k) { return k.colour == colour; });
    return out;
}

// Each pen is colour, style and width, and no two colours repeat. The tests expect recorded style
// numbers Solid 0, Dash 1, Dot 2, DashDot 3 and DashDotDot 4.
Settings viewSettings() {
    Settings s;
    s.pen(LineElement::Axes) = {8, LineStyle::DashDot, 1};
    s.pen(LineElement::Airfoil) = {1, LineStyle::Solid, 2};
    s.pen(LineElement::Sheeting) = {2, LineStyle::Dash, 1};
    s.pen(LineElement::CompareAirfoil1) = {12, LineStyle::Dot, 1};
    s.pen(LineElement::CompareAirfoil2) = {9, LineStyle::DashDotDot, 1};
    return s;
}

// Before Apply only the airfoil's name is written and no colour-9 strokes are drawn. The status
// line names the airfoil with no percentages.
TEST_F(ThicknessCamberFixture, BeforeApplyTheViewShowsNoNewValues) {
    ThicknessCamberTool tool = load("clarky.dat");
    project.chord.set("200", 200);
    ViewState view;
    setThicknessCamberView(project, view);
    RecordingSurface s;
    drawThicknessCamber(project, view, viewSettings(), texts(), s);
    ASSERT_EQ(s.texts.size(), 1u);
    EXPECT_EQ(s.texts[0].text, "clarky");
    EXPECT_TRUE(strokesOf(s, 9).empty()) << "no flat new airfoil";
    const std::string status = thicknessCamberStatus(project, texts());
    EXPECT_EQ(status.find('%'), std::string::npos) << status;
    EXPECT_NE(status.find("clarky"), std::string::npos) << status;
}

TEST_F(ThicknessCamberFixture, ViewDrawsTheOriginalAndTheNewAirfoilOverOneChordLine) {
    ThicknessCamberTool tool = load("clarky.dat");
    project.chord.set("200", 200);
    ViewState v;
    v.zoom = 2;
    ASSERT_EQ(apply(tool, "20", "3"), ThicknessCamberOutcome::Done);
    setThicknessCamberView(project, v);
    EXPECT_FLOAT_EQ(v.chordTwips, 200 * 56.7f * 2);
    // Room above for the higher airfoil at a quarter of the chord.
    const double yMax = project.airfoil.yMax;
    // The origin is the old yMax plus the gap to the new upper surface at station 300, both in
    // chord twips, plus 850.5 twips (15 mm at 56.7 per mm).
    EXPECT_NEAR(v.originY, (yMax + std::fabs(yMax - project.newUpperAt[300])) * 200 * 56.7 * 2 + 850.5, 0.01);

    const Settings settings = viewSettings();
    RecordingSurface s;
    drawThicknessCamber(project, v, settings, texts(), s);
    // One chord line in the axes colour, reaching 1 twip past each end, in style 3 (DashDot).
    const auto axis = strokesOf(s, 8);
    ASSERT_EQ(axis.size(), 1u);
    EXPECT_DOUBLE_EQ(axis[0].x1, v.originX - 1);
    EXPECT_DOUBLE_EQ(axis[0].x2, v.originX + v.chordTwips + 1);
    EXPECT_EQ(axis[0].style, 3);
    const auto original = strokesOf(s, 12);
    // The original is a polyline through its dense points, so it has one segment fewer than
    // points.
    EXPECT_EQ(original.size(), project.airfoil.dense.size() - 1);
    EXPECT_EQ(original.front().style, 0);  // lineprofil
    const auto reshaped = strokesOf(s, 9);
    // The new airfoil is 800 segments starting at the trailing edge. Segment 600 starts on the new
    // upper surface at station 300, with y measured upward from originY.
    ASSERT_EQ(reshaped.size(), 800u);
    EXPECT_EQ(reshaped.front().style, 1);  // linecoffrage
    // Station 0 at the trailing edge, the new upper surface at station 300.
    EXPECT_NEAR(reshaped[0].x1, v.originX + v.chordTwips, 1e-3);
    EXPECT_NEAR(reshaped[600].y1, v.originY - v.chordTwips * project.newUpperAt[300], 1e-3);
    ASSERT_EQ(s.texts.size(), 2u);
    EXPECT_EQ(s.texts[0].text, "clarky");
    EXPECT_EQ(s.texts[0].colour, 12);
    // The second label shows the entries as typed and is placed to the right of the name. Label
    // height is 7.2 times zoom, and the name sits 4 mm times zoom above the chord line.
    EXPECT_EQ(s.texts[1].text, "  Thickness : 20% Camber : 3%");
    EXPECT_EQ(s.texts[1].colour, 9);
    EXPECT_GT(s.texts[1].x, s.texts[0].x);
    EXPECT_DOUBLE_EQ(s.texts[0].size, 7.2 * 2);
    EXPECT_NEAR(s.texts[0].y, v.originY - 4 * 56.7 * 2, 1e-3);
    // The fore colour is back at 0 after drawing.
    EXPECT_EQ(s.foreColor(), 0);
}

TEST(ComparisonView, PlacesTheDrawingForTheHigherAirfoilAndDrawsEachInItsPen) {
    RibProject p;
    p.chord.set("150", 150);
    Comparison c;
    AirfoilLoadResult thick = loadAirfoil(data("naca4415.dat"), {.prepare = false});
    AirfoilLoadResult thin = loadAirfoil(data("SD7003.dat"), {.prepare = false});
    ComparedAirfoilResult first = comparedAirfoil(thick.airfoil), second = comparedAirfoil(thin.airfoil);
    ASSERT_TRUE(first.failure.empty());
    ASSERT_TRUE(second.failure.empty());
    c.first = first.airfoil;
    c.second = second.airfoil;
    ASSERT_GT(c.first.yMax, c.second.yMax);
    p.airfoil.yMax = std::max(c.first.yMax, c.second.yMax);
    ViewState view;
    setComparisonView(p, view);
    EXPECT_NEAR(view.originY, 150 * c.first.yMax * 56.7 + 850.5, 0.01);

    const Settings settings = viewSettings();
    RecordingSurface s;
    drawComparison(view, c, settings, texts(), s);
    // Each airfoil is a polyline in its own pen: the first in Dot (2), the second in DashDotDot
    // (4).
    EXPECT_EQ(strokesOf(s, 12).size(), c.first.dense.size() - 1);
    EXPECT_EQ(strokesOf(s, 12).front().style, 2);
    EXPECT_EQ(strokesOf(s, 9).size(), c.second.dense.size() - 1);
    EXPECT_EQ(strokesOf(s, 9).front().style, 4);
    ASSERT_EQ(s.texts.size(), 2u);
    // The first label is padded with spaces after the name; the second is not.
    EXPECT_EQ(s.texts[0].text, "Airfoil #1 : naca4415     ");
    EXPECT_EQ(s.texts[1].text, "Airfoil #2 : SD7003");
    // The line style is reset to 0 after drawing.
    EXPECT_EQ(s.style(), 0);
    EXPECT_EQ(comparisonCaption(c, texts()), "Morvaine  Comparison of naca4415 and SD7003");
    // Redrawn before both are chosen: no empty name in the caption.
    Comparison partial = c;
    partial.second.name.clear();
    EXPECT_EQ(comparisonCaption(partial, texts()), "Morvaine  Comparison of naca4415");
    // With neither name chosen, the caption is the program name alone.
    EXPECT_EQ(comparisonCaption(Comparison{}, texts()), "Morvaine");
    // The status line gives both names and the chord in millimetres.
    EXPECT_EQ(comparisonStatus(p, c, texts()), "Airfoil #1 :  naca4415   Airfoil #2 :  SD7003  Chord : 150 mm");
}

// chordFromTitle reads the length after "Chord :" and returns its text and millimetres, or
// nothing. An inch length becomes millimetres at 25.4: 7.3/8 in = 7.375 × 25.4 = 187.325. 7.5 in
// is shown as 7.1/2, and 199.19 mm shown in inches is 199.19 / 25.4 = 7.842. "1 234.50" reads as
// 1234.5. Trailing letters, a missing "Chord :", nan or 0 give nothing.
TEST(SimplePlot, ChordFromTheTitle) {
    struct Case {
        std::string title;
        Unit unit;
        bool found;
        std::string text;
        float mm;
    };
    const Case cases[] = {
        {"clarky Rib #03 Chord : 187.50", Unit::Millimetres, true, "187.5", 187.5f},
        {"clarky Rib #03 Chord : 7.3/8in", Unit::Inches, true, "7.3/8", 187.325f},
        {"clarky Rib #03 Chord : 7.5in", Unit::Inches, true, "7.1/2", 190.5f},
        // An oblique rib's title: the length, its unit, then the angle.
        {"Rib Chord : 199.19mm Angle 60.00°", Unit::Millimetres, true, "199.19", 199.19f},
        // In inches the length keeps its millimetres; 199.19 mm is no 64th of an inch.
        {"Rib Chord : 199.19mm Angle 60.00°", Unit::Inches, true, " 7.842", 199.19f},
        {"Rib Chord :  7.3/8in Angle 60.00°", Unit::Millimetres, true, "187.325", 187.325f},
        {"Rib Chord : 1 234.50mm Angle 10.00°", Unit::Millimetres, true, "1234.5", 1234.5f},
        {"Rib 2 Chord :  175.00", Unit::Millimetres, true, "175", 175.0f},
        {"Chord : 12abc", Unit::Millimetres, false, "", 0},
        {"CLARK Y AIRFOIL", Unit::Millimetres, false, "", 0},
        {"Chord : nan", Unit::Millimetres, false, "", 0},
        {"Chord : 0", Unit::Millimetres, false, "", 0},
    };
    // In these cases the unit changes only the text; mm is the same for either unit.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const auto chord = chordFromTitle(c.title, c.unit);
        ASSERT_EQ(chord.has_value(), c.found);
        if (!chord) continue;
        EXPECT_EQ(chord->text, c.text);
        EXPECT_NEAR(chord->mm, c.mm, 1e-3);
    }
}

// The chord comes from the raw airfoil's title, replacing the project's 200 mm. The status adds
// the title as information, but the title "1.0000 0.0000" is left out.
TEST(SimplePlot, DrawsTheRawPointsAtTheTitleChordAndInvertsAboutTheSameLine) {
    RibProject p;
    p.chord.set("200", 200);
    AirfoilLoadResult r = loadAirfoil(data("clarky.dat"), {.prepare = false});
    p.airfoil = r.airfoil;
    p.airfoil.title = "clarky Rib #03 Chord : 187.50";
    prepareSimplePlot(p);
    EXPECT_FLOAT_EQ(p.chord.mm, 187.5f);
    EXPECT_EQ(p.chord.text, "187.5");
    EXPECT_EQ(simplePlotStatus(p, texts()), "Airfoil : clarky  Chord : 187.5 mm <> Information : " + p.airfoil.title);
    p.airfoil.title = "1.0000 0.0000";
    EXPECT_EQ(simplePlotStatus(p, texts()), "Airfoil : clarky  Chord : 187.5 mm");

    // A text placed 20 mm across and 5 mm up from the origin.
    p.text.content = "Rib 3";
    p.text.x.set("20", 20);
    p.text.y.set("5", 5);
    const Settings settings = viewSettings();
    // Both orientations share one chord line. Inverted, the room above is −yMin instead of yMax,
    // and each point's y flips sign.
    for (const bool inverted : {false, true}) {
        SCOPED_TRACE(inverted);
        p.invertAirfoil = inverted;
        ViewState v;
        setSimplePlotView(p, v);
        // No zoom here: 187.5 × 56.7 twips.
        EXPECT_FLOAT_EQ(v.chordTwips, 187.5f * 56.7f);
        const double above = inverted ? -p.airfoil.yMin : p.airfoil.yMax;
        EXPECT_NEAR(v.originY, 187.5 * above * 56.7 + 850.5, 0.01);
        RecordingSurface s;
        drawSimplePlot(p, v, settings, s);
        const auto outline = strokesOf(s, 1);
        // One segment per pair of neighbouring raw points, drawn at the airfoil pen's width of 2.
        ASSERT_EQ(outline.size(), p.airfoil.points.size() - 1);
        EXPECT_EQ(outline[0].width, 2);
        // The highest raw point lies above the chord line, or below it inverted.
        const auto top = std::max_element(p.airfoil.points.begin(), p.airfoil.points.end(),
                                          [](const AirfoilPoint& a, const AirfoilPoint& b) { return a.y < b.y; });
        // Point k starts segment k, so its y is read from segment 0's start, or else from the end
        // of segment k − 1.
        const auto k = static_cast<std::size_t>(top - p.airfoil.points.begin());
        const double y = k == 0 ? outline[0].y1 : outline[k - 1].y2;
        EXPECT_NEAR(y, v.originY + (inverted ? 1 : -1) * v.chordTwips * top->y, 1e-3);
        ASSERT_EQ(s.texts.size(), 1u);
        EXPECT_NEAR(s.texts[0].x, v.originX + 20 * 56.7, 1e-3);
        // The text's y is 5 mm plus a further 3 mm above originY.
        EXPECT_NEAR(s.texts[0].y, v.originY - 5 * 56.7 - 3 * 56.7, 1e-3);
        // The pen width is back to 1 after drawing.
        EXPECT_EQ(s.width(), 1);
    }
}

}  // namespace
}  // namespace morvaine
