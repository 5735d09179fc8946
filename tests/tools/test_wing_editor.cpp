// The wing window's editing: a value typed, a panel or spar added or taken
// away, and what the description then makes. Each refusal must be the one
// the batch program gives for the file as it would be saved (same message,
// same key, same line), and name the box it comes from. Then the click on
// the plan: the rib under a point, and the fit of the plan into the view.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "formats/AirfoilFileWriter.h"
#include "rib/RibLayout.h"
#include "text/TextHelpers.h"
#include "text/Texts.h"
#include "tools/NacaGenerator.h"
#include "tools/WingEditor.h"

namespace morvaine {
namespace {

namespace fs = std::filesystem;

const MapTexts kTexts{{"WingFile", "4", "Missing"},          {"WingFile", "5", "Not a number"},
                      {"WingFile", "6", "Chord not > 0"},    {"WingFile", "8", "Unknown airfoil"},
                      {"WingFile", "10", "Use one of"},      {"WingFile", "16", "Spar outside the chord"},
                      {"WingPlan", "4", "CL"},               {"FrmWing", "3", "wing"}};

// A folder holding the two-panel example and its two airfoils.
class WingEditorTest : public ::testing::Test {
protected:
    fs::path dir, wingFile;

    void SetUp() override {
        std::random_device rd;
        dir = fs::temp_directory_path() / ("morvaine-wingedit-" + std::to_string(rd()));
        fs::create_directories(dir);
        wingFile = dir / "two-panel.wing";
        fs::copy_file(fs::path(MORVAINE_SOURCE_DIR) / "docs" / "examples" / "two-panel.wing", wingFile);
        fs::copy_file(fs::path(MORVAINE_TEST_DATA) / "naca2412.dat", dir / "naca2412.dat");
        const NacaCodeResult naca = parseNacaCode("0009");
        ASSERT_TRUE(naca.ok());
        writeFileAtomically(dir / "naca0009.dat", airfoilFileText(nacaTitle(naca.code), nacaPoints(naca.code)));
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    WingEditor opened() {
        WingEditor e(kTexts, dir);
        const WingFileRead read = readWingFile(wingFile);
        EXPECT_TRUE(read.ok());
        e.take(read.wing, wingFile);
        return e;
    }

    // What the batch program says of this text saved as the wing file.
    // (Written apart, the airfoils still looked for beside the example.)
    std::string batchRefusal(const std::string& text) {
        const fs::path saved = dir / "saved" / wingFile.filename();
        fs::create_directories(saved.parent_path());
        writeFileAtomically(saved, text);
        const WingFileRead read = readWingFile(saved);
        if (!read.ok()) return wingProblemText(*read.problem, kTexts, wingFile.filename().string());
        const WingPlan plan = planWing(read.wing, "two-panel");
        if (!plan.ok()) return wingProblemText(*plan.problem, kTexts, wingFile.filename().string());
        const WingAirfoils airfoils = loadWingAirfoils(read.wing, dir);
        if (!airfoils.ok()) return wingProblemText(*airfoils.problem, kTexts, wingFile.filename().string());
        return {};
    }
};

using K = WingSectionKind;

// The words the window's lists offer are the ones the reader takes: each
// leaves its key unrefused, and a word outside them is refused naming them.
TEST_F(WingEditorTest, TheListedWordsAreTheReadersWords) {
    const std::vector<WingField> keys{{WingSectionKind::Wing, 0, "unit"},
                                      {WingSectionKind::Panel, 1, "chord"},
                                      {WingSectionKind::Panel, 0, "tip_rib"},
                                      {WingSectionKind::Spar, 0, "upper"},
                                      {WingSectionKind::Spar, 0, "lower"}};
    for (const WingField& f : keys) {
        const std::vector<std::string> words = wingKeyWords(f.kind, f.key);
        ASSERT_FALSE(words.empty()) << f.key;
        for (const std::string& w : words) {
            WingEditor e = opened();
            ASSERT_TRUE(e.setValue(f, w));
            const auto& problem = e.check().problem;
            EXPECT_FALSE(problem && problem->key == f.key && problem->message == WingMessage::NotAWord)
                << f.key << " = " << w << ": " << e.check().problemText;
        }
        WingEditor e = opened();
        ASSERT_TRUE(e.setValue(f, "bogus"));
        ASSERT_TRUE(e.check().problem) << f.key;
        EXPECT_EQ(e.check().problem->key, f.key);
        EXPECT_EQ(e.check().problem->message, WingMessage::NotAWord);
        std::string list;
        for (const std::string& w : words) list += (list.empty() ? "" : ", ") + w;
        EXPECT_EQ(e.check().problem->detail, list) << f.key;
    }
    EXPECT_TRUE(wingKeyWords(WingSectionKind::Panel, "span").empty());
}

TEST_F(WingEditorTest, TypedValuesAreJudgedAsTheSavedFileWouldBe) {
    struct Row {
        const char* what;
        WingField field;
        const char* text;
        std::optional<WingMessage> refusal;  // none: accepted
    };
    const Row rows[] = {
        {"a longer centre panel", {K::Panel, 0, "span"}, "300", std::nullopt},
        {"the spar's root position taken out", {K::Spar, 0, "root"}, "", WingMessage::Missing},
        {"the outer tip chord 0", {K::Panel, 1, "tip_chord"}, "0", WingMessage::ChordNotPositive},
        {"a rib count that is no number", {K::Panel, 0, "ribs"}, "five", WingMessage::NotANumber},
        {"the root airfoil taken out", {K::Panel, 0, "root_airfoil"}, "  ", WingMessage::Missing},
        {"an airfoil not beside the wing file", {K::Panel, 1, "tip_airfoil"}, "e205.dat", WingMessage::UnknownAirfoil},
        {"a chord law that is no word of the file", {K::Panel, 1, "chord"}, "round", WingMessage::NotAWord},
        {"a spar behind every trailing edge", {K::Spar, 0, "tip"}, "300", WingMessage::SparOutsideChord},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        WingEditor e = opened();
        ASSERT_TRUE(e.check().ok());
        ASSERT_TRUE(e.setValue(row.field, row.text));
        EXPECT_TRUE(e.modified());
        const WingCheck& c = e.check();
        ASSERT_EQ(c.ok(), !row.refusal) << c.problemText;
        EXPECT_EQ(c.problemText, batchRefusal(e.fileText()));
        if (!row.refusal) continue;
        EXPECT_EQ(c.problem->message, *row.refusal);
        // The box the refusal names, where the refusal names the key typed into.
        if (c.problem->key == row.field.key) {
            ASSERT_TRUE(c.field);
            EXPECT_EQ(*c.field, row.field);
        }
    }
}

TEST_F(WingEditorTest, AcceptedChangesReachThePlan) {
    WingEditor e = opened();
    const std::size_t ribs = e.check().plan.ribs.size();
    EXPECT_NEAR(e.check().plan.spanMm, 600, 1e-9);
    ASSERT_TRUE(e.setValue({K::Panel, 0, "span"}, " 300 "));
    EXPECT_EQ(e.value({K::Panel, 0, "span"}), "300");  // blanks dropped, as the reader drops them
    EXPECT_NEAR(e.check().plan.spanMm, 700, 1e-9);
    EXPECT_FALSE(e.check().drawing.paths.empty());
    // A field the description does not have changes nothing.
    EXPECT_FALSE(e.setValue({K::Spar, 3, "width"}, "5"));
    EXPECT_FALSE(e.setValue({K::Panel, 0, "colour"}, "red"));
    EXPECT_EQ(e.check().plan.ribs.size(), ribs);
}

TEST_F(WingEditorTest, PanelsAndSparsAddedAndTakenAway) {
    WingEditor e = opened();
    const std::size_t ribs = e.check().plan.ribs.size();

    // A third panel on from the tip: its tip airfoil, the previous chord, as many ribs.
    e.addPanel();
    ASSERT_EQ(e.wing().panels.size(), 3u);
    const WingPanel& added = e.wing().panels[2];
    EXPECT_EQ(added.rootAirfoil.text, "naca0009.dat");
    EXPECT_EQ(added.chord.text, "previous");
    EXPECT_EQ(added.span.text, "400");
    ASSERT_TRUE(e.check().ok()) << e.check().problemText;
    EXPECT_EQ(e.check().plan.ribs.size(), ribs + 8);  // the joint rib is shared
    EXPECT_NEAR(e.check().plan.spanMm, 1000, 1e-9);
    // Its values come out of the file as the third panel.
    EXPECT_NE(e.fileText().find("[panel3]\nspan = 400\nroot_airfoil = naca0009.dat"), std::string::npos);

    // The centre panel taken away: the outer ones move up, numbered again.
    ASSERT_TRUE(e.removePanel(0));
    ASSERT_EQ(e.wing().panels.size(), 2u);
    EXPECT_EQ(e.wing().panels[0].tipChord.text, "120");
    EXPECT_EQ(e.value({K::Panel, 0, "tip_chord"}), "120");
    // Its chord now continues from no previous panel.
    ASSERT_FALSE(e.check().ok());
    EXPECT_EQ(e.check().problem->section, "panel1");
    EXPECT_EQ(e.check().problemText, batchRefusal(e.fileText()));
    EXPECT_FALSE(e.removePanel(5));
    ASSERT_TRUE(e.removePanel(1));
    EXPECT_FALSE(e.removePanel(0));  // a wing keeps one panel

    WingEditor s = opened();
    s.addSpar();
    ASSERT_EQ(s.wing().spars.size(), 2u);
    ASSERT_TRUE(s.check().ok()) << s.check().problemText;
    for (const WingPlanRib& r : s.check().plan.ribs) EXPECT_NEAR(r.sparsFromLeMm[1], 0.25 * r.chordMm, 1e-6);
    ASSERT_TRUE(s.removeSpar(0));
    ASSERT_EQ(s.check().plan.spars.size(), 1u);
    EXPECT_TRUE(s.check().plan.spars[0].byPercent);
    EXPECT_FALSE(s.removeSpar(1));
}

TEST_F(WingEditorTest, NewWingNeedsItsAirfoilsAndSavesInTheFileForm) {
    WingEditor e(kTexts, dir);
    EXPECT_FALSE(e.modified());
    EXPECT_EQ(e.fileName(), "wing.wing");
    ASSERT_FALSE(e.check().ok());
    EXPECT_EQ(e.check().problem->key, "root_airfoil");
    EXPECT_EQ(*e.check().field, (WingField{K::Panel, 0, "root_airfoil"}));
    e.setValue({K::Panel, 0, "root_airfoil"}, "naca2412.dat");
    e.setValue({K::Panel, 0, "tip_airfoil"}, "naca2412.dat");
    ASSERT_TRUE(e.check().ok()) << e.check().problemText;
    EXPECT_EQ(e.check().plan.ribs.size(), 5u);
    // What save writes reads back to the same description.
    const WingFileRead read = parseWingFile(e.fileText());
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(wingFileText(read.wing), e.fileText());
}

// --- the plan's view ---------------------------------------------------------------------

TEST_F(WingEditorTest, AClickPicksTheRibUnderIt) {
    WingEditor e = opened();
    ASSERT_TRUE(e.check().ok());
    const WingPlan& plan = e.check().plan;
    const WingPlanDrawing& d = e.check().drawing;
    ASSERT_EQ(plan.ribs.size(), 13u);
    for (std::size_t k = 0; k < plan.ribs.size(); ++k) {
        const WingPlanRib& r = plan.ribs[k];
        const int number = static_cast<int>(k) + 1;
        SCOPED_TRACE(number);
        // Inside its outline, at mid-chord.
        EXPECT_EQ(wingRibAt(d, {r.stationMm, r.leOffsetMm + r.chordMm / 2}, 0.5), number);
        // Beside it by less than the tolerance, nearer to it than to any other.
        EXPECT_EQ(wingRibAt(d, {r.stationMm + r.thicknessMm / 2 + 1, r.leOffsetMm + r.chordMm / 3}, 2), number);
    }
    // Halfway between two ribs 50 mm apart, and ahead of the leading edge: none.
    const WingPlanRib& a = plan.ribs[1];
    const WingPlanRib& b = plan.ribs[2];
    EXPECT_EQ(wingRibAt(d, {(a.stationMm + b.stationMm) / 2, a.leOffsetMm + 50}, 5), 0);
    EXPECT_EQ(wingRibAt(d, {a.stationMm, a.leOffsetMm - 20}, 5), 0);
}

TEST(PlanViewFit, PlanFitsTheViewAndMapsBack) {
    const PlanBox extent{-5, -10, 605, 210};  // 610 x 220 mm
    struct Row {
        double width, height;
        bool byWidth;
    } rows[] = {{6100, 6000, true}, {20000, 1100, false}};
    for (const Row& row : rows) {
        const PlanViewFit f = fitPlanView(extent, row.width, row.height);
        const double w = extent.width() * kTwipsPerMm * f.scale, h = extent.height() * kTwipsPerMm * f.scale;
        // Whole, centred, touching the view on the constraining side.
        EXPECT_NEAR(row.byWidth ? w : h, row.byWidth ? row.width : row.height, 1e-6);
        EXPECT_LE(w, row.width + 1e-6);
        EXPECT_LE(h, row.height + 1e-6);
        EXPECT_NEAR(f.xTwips * 2 + w, row.width, 1e-6);
        EXPECT_NEAR(f.yTwips * 2 + h, row.height, 1e-6);
        // A plan point drawn where drawWingPlan puts it maps back to itself.
        const PlanPoint p{300, 100};
        const double x = f.xTwips + (p.u - extent.u0) * kTwipsPerMm * f.scale;
        const double y = f.yTwips + (p.v - extent.v0) * kTwipsPerMm * f.scale;
        EXPECT_NEAR(f.planPoint(x, y).u, p.u, 1e-9);
        EXPECT_NEAR(f.planPoint(x, y).v, p.v, 1e-9);
        EXPECT_NEAR(f.viewPoint(p).x, x, 1e-9);
        EXPECT_NEAR(f.viewPoint(p).y, y, 1e-9);
    }
    EXPECT_EQ(fitPlanView(extent, 0, 100).scale, 0);
}

}  // namespace
}  // namespace morvaine
