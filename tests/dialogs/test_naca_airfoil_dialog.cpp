// The NACA airfoil dialog: what the typed fields make, the preview, and the
// save through the file dialog.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "FakePlatform.h"
#include "airfoil/AirfoilReader.h"
#include "dialogs/NacaAirfoilDialog.h"
#include "project/RibProject.h"
#include "rib/RecordingSurface.h"
#include "text/Texts.h"

namespace morvaine::test {
namespace {

namespace fs = std::filesystem;

// Every text reads as "section/key", so expected lines name the text used.
const FunctionTexts kKeyTexts{[](std::string_view s, std::string_view k) { return std::string(s) + "/" + std::string(k); }};

class NacaDialogTest : public ::testing::Test {
protected:
    // A random folder per test, set as the airfoil folder, so the save dialog's initial folder can
    // be checked and TearDown can remove everything.
    void SetUp() override {
        std::random_device rd;
        root = fs::temp_directory_path() / ("morvaine-naca-" + std::to_string(rd()));
        fs::create_directories(root);
        project.airfoilFolder = root.string();
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
    RibProject project;
    FakePlatform platform;
};

// Rows: a zero thickness (2400), a code too short (24), an unaccepted five-digit code (23112), and
// too few or no points. Each of these gives its own message line instead of a title.
TEST_F(NacaDialogTest, TheFieldsMakeTheAirfoilOrSayWhyNot) {
    NacaAirfoilDialog d(project, kKeyTexts, platform);
    EXPECT_EQ(d.view().titleLine, "NACA 2412");  // opens on a usable code
    EXPECT_EQ(d.view().pointsLine, "161 FrmNaca/6");
    EXPECT_TRUE(d.view().saveEnabled);
    EXPECT_EQ(d.view().helpTopic, 91);

    struct Row {
        const char* code;
        const char* points;
        const char* line;
    };
    for (const Row& r : {Row{"23012", "81", "NACA 23012"}, Row{"2400", "81", "FrmNaca/8"},
                         Row{"24", "81", "FrmNaca/7"}, Row{"23112", "81", "FrmNaca/12"},
                         Row{"4415", "5", "FrmNaca/13"}, Row{"4415", "", "FrmNaca/13"}}) {
        d.setCode(r.code);
        d.setPoints(r.points);
        EXPECT_EQ(d.view().titleLine, r.line) << r.code << " " << r.points;
        // rfind at position 0 tests for a prefix: saving is enabled exactly when the line is a
        // NACA title.
        EXPECT_EQ(d.view().saveEnabled, std::string(r.line).rfind("NACA", 0) == 0) << r.code;
        EXPECT_EQ(d.points().empty(), !d.view().saveEnabled) << r.code;
    }
    EXPECT_FALSE(d.save());
    EXPECT_TRUE(platform.saveRequests.empty()) << "nothing to save, no file asked for";

    // 20 points with a closed trailing edge give 39, which fits two surfaces sharing one
    // leading-edge point. The outline starts at x = 1 and ends at the same y.
    d.setPoints("20");
    d.setClosedTrailingEdge(true);
    ASSERT_EQ(d.points().size(), 39u);
    EXPECT_EQ(d.points().front().x, 1.0);
    EXPECT_NEAR(d.points().front().y, d.points().back().y, 1e-12);
}

// In a 6000 × 2000 preview the chord spans 5400, leaving 300 on each side, with the chord line at
// y = 1000. The smallest y is the highest point: 0.0792 × 5400 ≈ 428.
TEST_F(NacaDialogTest, ThePreviewIsTheChordLineAndTheOutline) {
    NacaAirfoilDialog d(project, kKeyTexts, platform);
    RecordingSurface s;
    d.drawPreview(s, 6000, 2000);
    ASSERT_EQ(s.strokes.size(), d.points().size());  // the chord line, then one segment per pair
    EXPECT_EQ(s.strokes[0].colour, 0);
    EXPECT_DOUBLE_EQ(s.strokes[0].x2 - s.strokes[0].x1, 5400);
    EXPECT_EQ(s.strokes[1].colour, 12);
    EXPECT_DOUBLE_EQ(s.strokes[1].x1, 300 + 5400);  // from the trailing edge
    double top = 1000;
    for (const auto& st : s.strokes) top = std::min(top, st.y1);
    EXPECT_NEAR(1000 - top, 5400 * 0.0792, 10);  // the 2412's upper surface rises to 7.92 % (XFOIL's file)
}

// The lower-case code with a space is accepted and gives the file name naca4415.dat. A cancelled
// save shows no message. A path into a missing folder fails with one message and creates no
// folder.
TEST_F(NacaDialogTest, SaveWritesTheFileTheReaderOpensAndReportsAFailure) {
    NacaAirfoilDialog d(project, kKeyTexts, platform);
    d.setCode("naca 4415");
    const fs::path file = root / "mine.dat";
    platform.saveFileAnswers = {file.string()};
    ASSERT_TRUE(d.save());
    ASSERT_EQ(platform.saveRequests.size(), 1u);
    EXPECT_EQ(platform.saveRequests[0].proposedName, "naca4415.dat");
    EXPECT_EQ(platform.saveRequests[0].initialFolder, root.string());
    EXPECT_TRUE(platform.saveRequests[0].overwritePrompt);
    const AirfoilReadResult r = readAirfoilFile(file.string());
    ASSERT_TRUE(r.accepted());
    EXPECT_EQ(r.airfoil.title, "NACA 4415");
    EXPECT_EQ(r.airfoil.points.size(), d.points().size());
    EXPECT_EQ(d.view().savedLine, "FrmNaca/14 " + file.string());

    platform.saveFileAnswers = {std::nullopt};  // cancelled: nothing, no message
    EXPECT_FALSE(d.save());
    EXPECT_TRUE(platform.messages.empty());

    platform.saveFileAnswers = {(root / "no-such-folder" / "x.dat").string()};
    EXPECT_FALSE(d.save());
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastMessage().title, "Erreur/1 Naca/Save");
    EXPECT_FALSE(fs::exists(root / "no-such-folder"));
}

}  // namespace
}  // namespace morvaine::test
