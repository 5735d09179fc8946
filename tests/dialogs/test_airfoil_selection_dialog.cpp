/*
 * Tests the airfoil selection dialog through the fake platform. Loading the dialog clears the
 * project's current airfoil. A click reads and previews a file but leaves the project's points
 * alone. Open moves the airfoil into the project and saves its folder in the settings. Every
 * refusal followed by Cancel must bring back the airfoil loaded before. The fixture loads an "old"
 * airfoil first, so that this return can be checked field by field. Refusals show on the click and
 * are shown again by Open, and their labels and messages are compared with the language texts.
 */
#include <gtest/gtest.h>

#include "ControllerFixture.h"
#include "dialogs/AirfoilSelectionDialog.h"

namespace morvaine::test {
namespace {

// The points of the airfoil loaded before the dialog opens.
const std::vector<AirfoilPoint> kOldPoints{{1, 0}, {0, 0}, {1, 0}};

class SelectionTest : public ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        giveOldAirfoil();
    }
    // A loaded airfoil that every refusal must give back.
    void giveOldAirfoil() {
        // The dialog opens in this folder, which holds the fixture's airfoil files.
        project.lastAirfoilFolder = airfoils.string();
        project.airfoilPath = "/old/old.dat";
        project.airfoil.name = "old";
        project.airfoil.title = "Old title";
        project.airfoil.extension = "dat";
        project.airfoilLoaded = true;
        project.airfoil.points = kOldPoints;
    }
    // Checks every field that giveOldAirfoil set, and that the dialog ended cancelled. The "what"
    // string names the failing case.
    void expectRestored(const AirfoilSelection& d, const char* what) {
        EXPECT_EQ(project.airfoilPath, "/old/old.dat") << what;
        EXPECT_EQ(project.airfoil.name, "old") << what;
        EXPECT_EQ(project.airfoil.title, "Old title") << what;
        EXPECT_EQ(project.airfoil.extension, "dat") << what;
        EXPECT_TRUE(project.airfoilLoaded) << what;
        EXPECT_EQ(project.airfoil.points, kOldPoints) << what;
        EXPECT_TRUE(d.cancelled()) << what;
    }
};

TEST_F(SelectionTest, OpeningKeepsAndLowersTheValues) {
    AirfoilSelection d(project, platform, language);
    // While the dialog is open the project holds no airfoil, and Cancel must restore the one it
    // had. The dialog starts in the last folder with the first file type. chooseType(1) switches
    // to the second.
    d.load("Caption");
    EXPECT_EQ(project.airfoilPath, "");
    EXPECT_FALSE(project.airfoilLoaded);
    EXPECT_EQ(d.folder(), airfoils.string());
    EXPECT_EQ(d.pattern(), "*.dat");
    EXPECT_EQ(d.labels().open, text("TextButton", "12"));
    EXPECT_EQ(d.labels().openTip, text("frmopen", "8T"));
    EXPECT_EQ(d.labels().files, text("frmopen", "4"));
    d.chooseType(1);
    EXPECT_EQ(d.pattern(), "*.cor");
    d.pressCancel();
    expectRestored(d, "cancel");
}

TEST_F(SelectionTest, AClickReadsAndPreviews) {
    AirfoilSelection d(project, platform, language);
    d.load("Caption");
    d.clickFile("naca2412.dat");
    EXPECT_TRUE(d.previewShown());
    EXPECT_EQ(d.label1(), "NACA 2412");
    // Label2 is the point count followed by its unit text.
    EXPECT_EQ(d.label2(), "160 " + text("frmopen", "24"));
    EXPECT_EQ(d.fileNameShown(), "naca2412.dat");
    EXPECT_EQ(project.airfoilPath, (airfoils / "naca2412.dat").string());
    const auto poly = d.previewPolyline();
    ASSERT_EQ(poly.size(), 160u);
    EXPECT_DOUBLE_EQ(poly.front().x, 5600);  // x = 1
    // The preview flips y about 5000 with a scale of 5000, so the first point's y of 0.00126 maps
    // to 5000 - 6.3 = 4993.7.
    EXPECT_DOUBLE_EQ(poly.front().y, 5000 - 5000 * 0.00126);
    // The project's points wait for Open.
    EXPECT_EQ(project.airfoil.points, kOldPoints);
    EXPECT_TRUE(platform.messages.empty());

    // A folder change empties the name, Label2, Label1 and the preview.
    d.changeFolder(generated.string());
    EXPECT_FALSE(d.previewShown());
    EXPECT_EQ(d.label1(), "");
    EXPECT_EQ(d.label2(), "");
    EXPECT_EQ(d.fileNameShown(), "");
}

// With no title line, Label1 falls back to the file name without its extension.
TEST_F(SelectionTest, FileWithoutTitleShowsItsName) {
    writeText(airfoils / "plain.dat", "1.00000 0.00000\n0.5 0.06\n0 0\n0.5 -0.02\n1 0\n");
    AirfoilSelection d(project, platform, language);
    d.load("Caption");
    d.clickFile("plain.dat");
    EXPECT_TRUE(d.previewShown());
    EXPECT_EQ(d.label1(), "plain");
}

// The name comes from the file name and the title from the file's first line. The folder is stored
// both in the project and in the settings key Repertoires/LastOpenProfil.
TEST_F(SelectionTest, OpenAcceptsAGoodFile) {
    AirfoilSelection d(project, platform, language);
    d.load("Caption");
    d.clickFile("naca2412.dat");
    d.pressOpen();
    EXPECT_TRUE(d.closed());
    EXPECT_FALSE(d.cancelled());
    EXPECT_TRUE(project.airfoilLoaded);
    EXPECT_EQ(project.airfoil.points.size(), 160u);
    EXPECT_EQ(project.airfoil.name, "naca2412");
    EXPECT_EQ(project.airfoil.title, "NACA 2412");
    EXPECT_EQ(project.lastAirfoilFolder, airfoils.string());
    EXPECT_EQ(setting("Repertoires", "LastOpenProfil"), airfoils.string());
}

// Each file breaks a different rule of the reader: an empty file, points that start at the leading
// edge, a point with only one value, a contour that ends at 0.9 instead of closing, a point
// repeated straight after itself, binary data, and points written with exponents and no title.
// Most messages put the general refusal line before the reason that Label1 shows.
TEST_F(SelectionTest, RefusalsOfTheReaderAndOfOpen) {
    writeText(airfoils / "empty.dat", "");
    writeText(airfoils / "le.dat", "Starts at LE\n0 0\n0.5 0.05\n1 0\n");
    writeText(airfoils / "open.dat", "No end\n1 0\n0.5 0.05\n0 0\n0.5 -0.02\n0.9 0\n");
    writeText(airfoils / "dup.dat", "Dup\n1 0\n0.5 0.05\n0.5 0.05\n0 0\n1 0\n");
    writeText(airfoils / "one.dat", "One value\n1 0\n0.5\n0 0\n1 0\n");
    // The length is given because the literal holds NUL bytes, and without it the string would end
    // at the first one.
    writeText(airfoils / "binary.dat", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    // No title line, the points written with exponents: the E makes line 1 a title.
    writeText(airfoils / "plain-e.dat", "1.0000000 0.1260000E-02\n0.9917995 0.2947775E-02\n0 0\n1 0\n");
    struct Case {
        const char* file;
        std::string label1;
        std::string message;
    };
    const Case cases[] = {
        {"empty.dat", "", text("frmopen", "11")},
        {"le.dat", text("frmopen", "12"), text("frmopen", "13") + "\n" + text("frmopen", "14")},
        {"one.dat", text("frmopen", "15"), text("frmopen", "13") + "\n" + text("frmopen", "15")},
        {"open.dat", text("frmopen", "18"), text("frmopen", "19") + "\n" + text("frmopen", "18")},
        {"dup.dat", text("frmopen", "16") + " = 0.5 " + text("frmopen", "17") + "= 0.5",
         text("frmopen", "16") + " = 0.5 " + text("frmopen", "17") + "= 0.5"},
        {"binary.dat", text("frmopen", "54"), text("frmopen", "13") + "\n" + text("frmopen", "54")},
        {"plain-e.dat", text("frmopen", "55"), text("frmopen", "13") + "\n" + text("frmopen", "55")},
    };
    for (const auto& c : cases) {
        // A new dialog and an empty message list for each case, so the counts below start from
        // zero. The message title is the caption passed to load.
        platform.messages.clear();
        AirfoilSelection d(project, platform, language);
        d.load("Caption");
        d.clickFile(c.file);
        EXPECT_FALSE(d.previewShown()) << c.file;
        EXPECT_EQ(d.label1(), c.label1) << c.file;
        EXPECT_EQ(d.label2(), "") << c.file;
        ASSERT_EQ(platform.messages.size(), 1u) << c.file;
        EXPECT_EQ(platform.lastMessage().text, c.message) << c.file;
        EXPECT_EQ(platform.lastMessage().title, "Caption") << c.file;
        EXPECT_EQ(platform.lastMessage().icon, MessageIcon::Information) << c.file;

        // Open tells the same fault again and leaves the dialog open.
        d.pressOpen();
        ASSERT_EQ(platform.messages.size(), 2u) << c.file;
        EXPECT_EQ(platform.lastMessage().text, c.message) << c.file;
        EXPECT_FALSE(d.closed()) << c.file;
        // Load cleared the flag, and a refused Open never sets it.
        EXPECT_FALSE(project.airfoilLoaded) << c.file;
        d.pressCancel();
        expectRestored(d, c.file);
    }
}

TEST_F(SelectionTest, OpenWithoutAFileOrWithFourPoints) {
    {
        // Open with no file chosen is refused, and the dialog stays open.
        AirfoilSelection d(project, platform, language);
        d.load("Caption");
        d.pressOpen();
        EXPECT_EQ(platform.lastMessage().text, text("frmopen", "22"));
        EXPECT_FALSE(d.closed());
        // Still open: a file chosen now opens.
        d.clickFile("naca2412.dat");
        d.pressOpen();
        EXPECT_TRUE(d.closed());
        EXPECT_FALSE(d.cancelled());
        EXPECT_EQ(project.airfoil.name, "naca2412");
        // This block's Open replaced the old airfoil, so it is loaded again for the next block.
        giveOldAirfoil();
    }
    {
        AirfoilSelection d(project, platform, language);
        d.load("Caption");
        d.clickFile("four.dat");
        // The preview has no minimum point count, but Open refuses a file this short.
        EXPECT_TRUE(d.previewShown());  // read and previewed, but too short
        d.pressOpen();
        EXPECT_EQ(platform.lastMessage().text, text("frmopen", "23"));
        EXPECT_FALSE(d.closed());
        d.pressCancel();
        expectRestored(d, "four points");
    }
}

TEST_F(SelectionTest, UnreadableFileIsReportedAndLeavesTheProject) {
    AirfoilSelection d(project, platform, language);
    d.load("Caption");
    d.clickFile("missing.dat");
    ASSERT_EQ(platform.messages.size(), 1u);
    // The error title joins the error text with the place the read failed.
    EXPECT_EQ(platform.lastMessage().title, text("Erreur", "1") + " Open/FichierLecture");
    EXPECT_FALSE(d.previewShown());
    d.pressCancel();
    expectRestored(d, "unreadable");
}

// These files would read as airfoils but are refused before that: one by its .txt extension, the
// other by its UNINSTAL name. Each gets a fixed English label.
TEST_F(SelectionTest, FilesThatAreNoAirfoils) {
    writeText(airfoils / "notes.txt", "Notes\n1 0\n0.5 0.05\n0 0\n0.5 -0.02\n1 0\n");
    writeText(airfoils / "UNINSTAL.dat", "Uninstall\n1 0\n0.5 0.05\n0 0\n0.5 -0.02\n1 0\n");
    AirfoilSelection d(project, platform, language);
    d.load("Caption");
    d.clickFile("notes.txt");
    EXPECT_FALSE(d.previewShown());
    EXPECT_EQ(d.label1(), "This file is NOT an Airfoil file....");
    d.clickFile("UNINSTAL.dat");
    EXPECT_FALSE(d.previewShown());
    EXPECT_EQ(d.label1(), "Caution Uninstall file....");
}

// The cases are a plain name, a padded name with no extension (trimmed, with the chosen type's
// extension added), an absolute path into another folder, and a relative path taken from the
// dialog's folder. After Open, the remembered folder is the file's own folder.
TEST_F(SelectionTest, TypedNamesOpen) {
    const auto elsewhere = generated / "sub";
    std::filesystem::create_directories(elsewhere);
    writeText(elsewhere / "far.dat", "Far foil\n1 0\n0.5 0.05\n0 0\n0.5 -0.02\n1 0\n");
    struct Case {
        std::string typed;
        std::string name;    // the airfoil opened
        std::string folder;  // the dialog's folder after Open
    };
    const Case cases[] = {
        {"naca2412.dat", "naca2412", airfoils.string()},
        {"  naca2412  ", "naca2412", airfoils.string()},  // no extension: the chosen type's
        {(elsewhere / "far.dat").string(), "far", elsewhere.string()},
        {"../" + generated.filename().string() + "/sub/far.dat", "far", elsewhere.string()},
    };
    for (const auto& c : cases) {
        // Each case's Open replaces the airfoil, so the old one is loaded again before every case.
        giveOldAirfoil();
        platform.messages.clear();
        AirfoilSelection d(project, platform, language);
        d.load("Caption");
        d.typeName(c.typed);
        d.pressOpen();
        EXPECT_TRUE(platform.messages.empty()) << c.typed;
        ASSERT_TRUE(d.closed()) << c.typed;
        EXPECT_FALSE(d.cancelled()) << c.typed;
        EXPECT_EQ(project.airfoil.name, c.name) << c.typed;
        EXPECT_EQ(project.lastAirfoilFolder, c.folder) << c.typed;
    }
}

TEST_F(SelectionTest, TypedFolderOrMissingNameKeepsTheDialogOpen) {
    AirfoilSelection d(project, platform, language);
    d.load("Caption");
    d.clickFile("naca2412.dat");
    // A typed folder moves the dialog into it, hides the preview and shows no message.
    d.typeName(generated.string() + "/");
    d.pressOpen();
    EXPECT_FALSE(d.closed());
    EXPECT_EQ(d.folder(), generated.string());  // moved into the folder, as a file dialog does
    EXPECT_FALSE(d.previewShown());
    EXPECT_TRUE(platform.messages.empty());

    d.typeName("nothing-here.dat");
    d.pressOpen();
    EXPECT_FALSE(d.closed());
    ASSERT_EQ(platform.messages.size(), 1u);  // the read's report, not a second message from Open
    EXPECT_EQ(platform.lastMessage().title, text("Erreur", "1") + " Open/FichierLecture");
    d.pressCancel();
    expectRestored(d, "typed");
}

// A 30-character path is kept whole. The longer path keeps its first 12 and last 10 characters,
// joined by "...".
TEST(SelectionPathTest, PathLabel) {
    EXPECT_EQ(AirfoilSelection::shortenPath("/home/user/airfoils"), "/home/user/airfoils");
    const std::string thirty(30, 'a');
    EXPECT_EQ(AirfoilSelection::shortenPath(thirty), thirty);
    EXPECT_EQ(AirfoilSelection::shortenPath("/home/someone/projects/wings/airfoils"), "/home/someon...s/airfoils");
}

TEST_F(SelectionTest, MissingLastFolderStartsAtTheNearestParent) {
    // The dialog climbs to the nearest folder that exists, here two levels up.
    project.lastAirfoilFolder = (airfoils / "gone" / "deeper").string();
    AirfoilSelection d(project, platform, language);
    d.load("Caption");
    EXPECT_EQ(d.folder(), airfoils.string());
}

}  // namespace
}  // namespace morvaine::test
