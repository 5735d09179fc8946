// The oblique and inclined rib tools: the other chord, the scaled ordinates
// of the written file (read back by the airfoil reader), the proposed names
// and titles, their refusals and a save that fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "DxfSupport.h"
#include "FakePlatform.h"
#include "airfoil/AirfoilLoading.h"
#include "airfoil/AirfoilReader.h"
#include "project/RibProject.h"
#include "text/Texts.h"
#include "tools/RibAngleTools.h"

namespace morvaine {
namespace {

namespace fs = std::filesystem;
using test::FakePlatform;

// Returns the texts the tools look up by form and number, so every message, title, filter and mode
// note the tests expect, such as "Enter chord" or "Save oblique", is one of these entries;
// changing an entry means changing those expectations.
const MapTexts& texts() {
    // A function-local static: built once on the first call, and every later call and tool gets a
    // reference to the same map.
    static const MapTexts t{
        {"MainTolbar", "25", "Rib"},          {"MainTolbar", "13", "Chord"},
        {"FrmAngle", "1", "Oblique rib"},     {"FrmAngle", "4", "Internal chord"},
        {"FrmAngle", "5", "Template chord"},  {"FrmAngle", "6", "Angle"},
        {"FrmAngle", "10", "Enter chord"},    {"FrmAngle", "11", "Enter angle"},
        {"FrmAngle", "12", "At most"},        {"FrmAngle", "13", "Choose airfoil"},
        {"FrmAngle", "14", "Save oblique"},   {"FrmAngle", "15", "Airfoil files"},
        {"FrmAngle", "16", "Takes the oblique section, gives the square rib"},
        {"FrmAngle", "17", "Takes the wing's airfoil, gives the oblique rib"},
        {"FrmAngle", "18", "Square rib"},     {"FrmAngle", "19", "Oblique rib"},
        {"FrmAngle", "20", "square"},         {"FrmAngle", "21", "oblique"},
        {"FrmAngle", "9", "Too large"},       {"FrmAngle", "22", "Longer than"},
        {"FrmAngle", "23", "Shorter than"},
        {"FrmInclinaisonNervure", "9", "Too large"},
        {"FrmInclinaisonNervure", "1", "Inclined rib"}, {"FrmInclinaisonNervure", "6", "Enter dihedral"},
        {"FrmInclinaisonNervure", "2", "Dihedral angle"},
        {"FrmInclinaisonNervure", "7", "At most"},      {"FrmInclinaisonNervure", "8", "Choose airfoil"},
        {"FrmInclinaisonNervure", "14", "Save inclined"}, {"FrmInclinaisonNervure", "15", "Airfoil files"},
        {"Erreur", "1", "Error"}};
    return t;
}

// gtest builds a fresh fixture for each TEST_F: a new temporary folder, a project, a fake platform
// with empty answer and message queues, and clarky read from the test data.
struct RibAngleFixture : ::testing::Test {
    fs::path folder = test::makeTempFolder("morvaine-ribangle-");
    RibProject project;
    FakePlatform platform;
    Airfoil clarky;

    RibAngleFixture() {
        // The trailing "/" is part of the folder string, and the save dialog's initial folder is
        // compared with this exact string.
        project.generatedAirfoilFolder = folder.string() + "/";
        AirfoilLoadResult r = loadAirfoil(std::string(MORVAINE_TEST_DATA) + "/clarky.dat", AirfoilLoadOptions{false});
        // Only asks that the file opens, a weaker check than the Prepared status used for hot-wire
        // panels.
        EXPECT_TRUE(r.opens());
        clarky = r.airfoil;
    }
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    ~RibAngleFixture() override {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    // The written file read back: same count and X as the chosen airfoil,
    // every Y the chosen one times factor; its title.
    std::string expectScaled(const std::string& path, double factor) {
        // Reads the written file through the same reader users go through, so the check covers the
        // file format as well as the numbers.
        const AirfoilReadResult r = readAirfoilFile(path);
        EXPECT_TRUE(r.accepted()) << path;
        EXPECT_EQ(r.airfoil.points.size(), clarky.points.size());
        // Loops over the shorter of the two lists so a wrong count, already reported above, cannot
        // index past either end.
        for (std::size_t k = 0; k < std::min(r.airfoil.points.size(), clarky.points.size()); ++k) {
            EXPECT_NEAR(r.airfoil.points[k].x, clarky.points[k].x, 5e-9) << "point " << k + 1;
            // Each Y is the chosen airfoil's Y times the factor, within 5e-9; X is unchanged.
            EXPECT_NEAR(r.airfoil.points[k].y, clarky.points[k].y * factor, 5e-9) << "point " << k + 1;
        }
        return r.airfoil.title;
    }
};

TEST_F(RibAngleFixture, ObliqueRibComputesTheOtherChordAndScalesTheOrdinates) {
    // mode 0 takes the internal chord and gives the template chord, mode 1 the reverse; yFactor is
    // the chord taken over the chord given, e.g. 200 over 400 is 0.5.
    struct Case {
        int mode;
        std::string chord, angle;
        std::string shown;  // the other chord's box
        double yFactor;
        std::string name, title;
    };
    const Case cases[] = {
        {1, "200", "30", " 400", 0.5, "clarky_oblique_I 400.00mm_A  30.dat",
         "Oblique rib Chord :  400.00mm Angle  30.00°"},
        {0, "400", "30", " 200", 2.0, "clarky_square_T 200.00mm_A  30.dat",
         "Square rib Chord :  200.00mm Angle  30.00°"},
        {1, "150", "90", " 150", 1.0, "clarky_oblique_I 150.00mm_A  90.dat",
         "Oblique rib Chord :  150.00mm Angle  90.00°"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ObliqueRibTool tool(project, texts(), platform);
        tool.airfoilChosen(clarky);
        tool.chooseMode(c.mode);
        // Each mode says which section it takes and which rib it gives.
        EXPECT_EQ(tool.modeNote(), c.mode == 0 ? "Takes the oblique section, gives the square rib"
                                               : "Takes the wing's airfoil, gives the oblique rib");
        (c.mode == 0 ? tool.internalChordField : tool.templateChordField) = c.chord;
        tool.angleField = c.angle;
        const std::string path = (folder / c.name).string();
        // The fake dialog hands out queued answers, so the path has to be queued before compute
        // asks for a file.
        platform.saveFileAnswers.push_back(path);
        ASSERT_EQ(tool.compute(), RibAngleOutcome::Written);
        // The computed chord is written back into the other box, with a leading space.
        EXPECT_EQ(c.mode == 0 ? tool.templateChordField : tool.internalChordField, c.shown);
        const FileDialogRequest& save = platform.saveRequests.back();
        EXPECT_EQ(save.proposedName, c.name);
        EXPECT_EQ(save.title, "Save oblique");
        EXPECT_EQ(save.filter, "Airfoil files *.dat|*.dat|");
        EXPECT_EQ(save.initialFolder, project.generatedAirfoilFolder);
        EXPECT_TRUE(save.overwritePrompt);
        EXPECT_EQ(expectScaled(path, c.yFactor), c.title);
    }
    EXPECT_TRUE(platform.messages.empty());
}

// 3 15/16 in is 3.9375 in; divided by sin 30° it gives 7.875, shown as "7.7/8". In the name the
// "/" becomes "-", so the fraction cannot be taken for a folder separator.
TEST_F(RibAngleFixture, ObliqueRibInInchesShowsTheFractionAndKeepsItOutOfTheFolderPart) {
    project.lengthUnit = Unit::Inches;
    ObliqueRibTool tool(project, texts(), platform);
    tool.airfoilChosen(clarky);
    tool.chooseMode(ObliqueRibTool::InternalFromTemplate);
    tool.templateChordField = "3.15/16";
    tool.angleField = "30";
    // A cancelled dialog still leaves the computed chord in its box and the name and title ready.
    platform.saveFileAnswers.push_back(std::nullopt);
    EXPECT_EQ(tool.compute(), RibAngleOutcome::Cancelled);
    EXPECT_EQ(tool.internalChordField, "7.7/8");
    EXPECT_EQ(tool.proposedName(), "clarky_oblique_I7.7-8in_A  30.dat");
    EXPECT_EQ(tool.titleLine(), "Oblique rib Chord : 7.7/8in Angle  30.00°");
}

TEST_F(RibAngleFixture, ObliqueRibRefusals) {
    struct Case {
        int mode;
        std::string chord, angle;
        bool withAirfoil;
        std::string message;
        RibAngleField focus;
    };
    // Mode 0 allows at most 89°, mode 1 up to 90°. A chord of "0" is refused like an empty one. At
    // 5° in mode 1, 200 / sin 5° is about 2295 mm, over 1999; at 0.28° in mode 0, 200 × sin 0.28°
    // is about 0.98 mm, under 1. Without an airfoil the other fields are valid and no box takes
    // the focus.
    const Case cases[] = {
        {0, "", "30", true, "Enter chord", RibAngleField::InternalChord},
        {1, "0", "30", true, "Enter chord", RibAngleField::TemplateChord},
        {0, "400", "", true, "Enter angle", RibAngleField::Angle},
        {0, "400", "0", true, "Enter angle", RibAngleField::Angle},
        {0, "400", "90", true, "At most 89° !", RibAngleField::Angle},
        {0, "400", "89.5", true, "At most 89° !", RibAngleField::Angle},
        // Near 0° the oblique rib would run along the edge: a chord of kilometres.
        {1, "200", "0.000000001", true, "Longer than 1999 mm !", RibAngleField::Angle},
        {1, "200", "5", true, "Longer than 1999 mm !", RibAngleField::Angle},
        {1, "200", "90.5", true, "At most 90° !", RibAngleField::Angle},
        // From the internal chord the rib shrinks to nothing and its heights grow without end.
        {0, "200", "0.000000001", true, "Shorter than 1 mm !", RibAngleField::Angle},
        {0, "200", "0.28", true, "Shorter than 1 mm !", RibAngleField::Angle},
        {0, "400", "30", false, "Choose airfoil", RibAngleField::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message + " " + c.angle);
        ObliqueRibTool tool(project, texts(), platform);
        if (c.withAirfoil) tool.airfoilChosen(clarky);
        tool.chooseMode(c.mode);
        // Each mode says which section it takes and which rib it gives.
        EXPECT_EQ(tool.modeNote(), c.mode == 0 ? "Takes the oblique section, gives the square rib"
                                               : "Takes the wing's airfoil, gives the oblique rib");
        (c.mode == 0 ? tool.internalChordField : tool.templateChordField) = c.chord;
        tool.angleField = c.angle;
        EXPECT_EQ(tool.compute(), RibAngleOutcome::Refused);
        EXPECT_EQ(platform.lastMessage().text, c.message);
        // The message box's title is the same for every refusal in this test.
        EXPECT_EQ(platform.lastMessage().title, "Oblique rib  mm");
        EXPECT_EQ(tool.focus(), c.focus);
    }
    // Every refusal comes before the save dialog, so nothing was asked and nothing written.
    EXPECT_TRUE(platform.saveRequests.empty());
    EXPECT_TRUE(fs::is_empty(folder));
}

// A 60° dihedral doubles every height: 1 / cos 60° = 2.
TEST_F(RibAngleFixture, InclinedRibStretchesTheOrdinatesByTheDihedral) {
    InclinedRibTool tool(project, texts(), platform);
    tool.airfoilChosen(clarky);
    tool.angleField = "60";
    const std::string path = (folder / "clarky_ 60.dat").string();
    platform.saveFileAnswers.push_back(path);
    ASSERT_EQ(tool.compute(), RibAngleOutcome::Written);
    EXPECT_EQ(platform.saveRequests.back().proposedName, "clarky_ 60.dat");
    // The title says what the file is in the user's language.
    EXPECT_EQ(expectScaled(path, 2.0), "Dihedral angle  60.00°");
}

TEST_F(RibAngleFixture, InclinedRibRefusals) {
    // Empty and 0 both ask for the dihedral; anything above 89, even 89.9999, is refused; a valid
    // angle without an airfoil asks for one.
    const std::tuple<std::string, bool, std::string> cases[] = {
        {"", true, "Enter dihedral"}, {"0", true, "Enter dihedral"},
        {"90", true, "At most 89° !"}, {"89.9999", true, "At most 89° !"}, {"45", false, "Choose airfoil"}};
    for (const auto& [angle, withAirfoil, message] : cases) {
        InclinedRibTool tool(project, texts(), platform);
        if (withAirfoil) tool.airfoilChosen(clarky);
        tool.angleField = angle;
        EXPECT_EQ(tool.compute(), RibAngleOutcome::Refused) << angle;
        EXPECT_EQ(platform.lastMessage().text, message) << angle;
    }
    EXPECT_TRUE(platform.saveRequests.empty());
}

// A height the scaling takes past the largest number would be written "inf".
TEST_F(RibAngleFixture, HeightsScaledPastWhatANumberHoldsAreRefusedBeforeAFileIsAsked) {
    Airfoil tall = clarky;
    // 1e308 doubled exceeds the largest double and becomes infinity, which both tools must refuse
    // before opening the save dialog.
    tall.points[3].y = 1e308;
    ObliqueRibTool oblique(project, texts(), platform);
    oblique.airfoilChosen(tall);
    oblique.chooseMode(ObliqueRibTool::TemplateFromInternal);
    oblique.internalChordField = "400";
    // Mode TemplateFromInternal at 30° takes 400 to 200, so the heights double as in the first
    // test's second case.
    oblique.angleField = "30";  // heights doubled
    EXPECT_EQ(oblique.compute(), RibAngleOutcome::Refused);
    EXPECT_EQ(platform.lastMessage().text, "Too large");
    InclinedRibTool incline(project, texts(), platform);
    incline.airfoilChosen(tall);
    incline.angleField = "60";
    EXPECT_EQ(incline.compute(), RibAngleOutcome::Refused);
    EXPECT_EQ(platform.lastMessage().text, "Too large");
    EXPECT_TRUE(platform.saveRequests.empty());
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(RibAngleFixture, AFailedSaveIsToldLeavesNoFileAndClosesTheDialog) {
    // The chosen name is a folder already: nothing can be written there.
    fs::create_directory(folder / "taken.dat");
    // One target's parent folder does not exist, the other names the folder made above; neither
    // can be written.
    const std::string targets[] = {(folder / "missing" / "x.dat").string(), (folder / "taken.dat").string()};
    for (const std::string& target : targets) {
        InclinedRibTool tool(project, texts(), platform);
        tool.airfoilChosen(clarky);
        tool.angleField = "10";
        platform.saveFileAnswers.push_back(target);
        EXPECT_EQ(tool.compute(), RibAngleOutcome::WriteFailed) << target;
        // After a failed write the tool asks for its dialog to close, shows an error with the
        // numbered "Error # " text, and is no longer busy.
        EXPECT_TRUE(tool.closeRequested());
        EXPECT_EQ(platform.lastMessage().title, "Error Angle/OK");
        EXPECT_EQ(platform.lastMessage().text.rfind("Error # ", 0), 0u) << platform.lastMessage().text;
        EXPECT_NE(platform.lastMessage().text.find(" From  Morvaine\r"), std::string::npos);
        EXPECT_FALSE(platform.busy);
    }
    // Only the folder that was there before: no partial file, no temporary.
    std::vector<std::string> names;
    // Listing the folder afterwards shows that the failures left neither a partial file nor a
    // temporary one beside the folder made earlier.
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"taken.dat"});
}

TEST_F(RibAngleFixture, CloseLeavesNoLoadedAirfoil) {
    // Close clears the project's loaded-airfoil flag even when no airfoil was ever chosen in the
    // tool.
    project.airfoilLoaded = true;
    ObliqueRibTool tool(project, texts(), platform);
    tool.close();
    EXPECT_FALSE(project.airfoilLoaded);
}

}  // namespace
}  // namespace morvaine
