// The Utilities commands of the oblique and inclined ribs, the dihedral
// calculator and the coordinates editor: enabled once their windows are
// there, the rib in the window left as it was by the rib tools.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "ControllerFixture.h"
#include "airfoil/AirfoilReader.h"
#include "commands/AngleToolCommands.h"
#include "text/TextHelpers.h"
#include "tools/RibAngleTools.h"

namespace morvaine::test {
namespace {

struct FakeWindows final : AngleToolWindows {
    std::function<void(ObliqueRibTool&)> oblique;
    std::function<void(InclinedRibTool&)> inclined;
    int obliqueShown = 0, inclinedShown = 0, dihedralShown = 0, coordinatesShown = 0;
    void showObliqueRib(ObliqueRibTool& t) override {
        ++obliqueShown;
        if (oblique) oblique(t);
    }
    void showInclinedRib(InclinedRibTool& t) override {
        ++inclinedShown;
        if (inclined) inclined(t);
    }
    void showDihedral() override { ++dihedralShown; }
    void showCoordinatesEditor() override { ++coordinatesShown; }
};

constexpr Command kCommands[] = {Command::ObliqueRib, Command::InclinedRib, Command::Dihedral, Command::CoordinatesEditor};

class AngleToolCommandsTest : public ControllerTest {};

TEST_F(AngleToolCommandsTest, TheCommandsWorkOnlyWithTheirWindows) {
    loadWindow();
    for (Command c : kCommands) EXPECT_FALSE(view.isEnabled(c)) << c;
    FakeWindows windows;
    AngleToolCommands commands(controller->context(), windows);
    for (Command c : kCommands) {
        EXPECT_TRUE(view.isEnabled(c)) << c;
        EXPECT_TRUE(controller->runCommand(c)) << c;
    }
    EXPECT_EQ(windows.obliqueShown + windows.inclinedShown + windows.dihedralShown + windows.coordinatesShown, 4);
}

TEST_F(AngleToolCommandsTest, TheRibToolsLeaveTheChangedRibAsItWas) {
    loadWindow();
    FakeWindows windows;
    AngleToolCommands commands(controller->context(), windows);
    chooseAirfoil("naca2412.dat");
    ASSERT_TRUE(project.airfoilLoaded);
    // The chord and the modified flag differ from what a newly loaded rib would have, so the
    // checks after each pass show whether a rib tool wrote into the project.
    project.chord.set("180", 180);
    project.modified = true;
    // Cleared here so the later empty-message check sees only messages raised while the rib tools
    // ran.
    platform.messages.clear();

    const std::string out = (generated / "clarky_ 60.dat").string();
    // The inclined tool's script picks clarky in its own airfoil selection, sets a 60° angle and
    // saves to out. The project's naca2412 rib must come through all of it unchanged.
    windows.inclined = [&](InclinedRibTool& tool) {
        view.airfoilScript = [](AirfoilSelection& d) {
            d.clickFile("clarky.dat");
            d.pressOpen();
        };
        EXPECT_TRUE(tool.chooseAirfoil(view));
        EXPECT_EQ(tool.airfoilName(), "clarky");
        tool.angleField = "60";
        // The answer that the save dialog opened by compute() takes; the file is read back after
        // the loop.
        platform.saveFileAnswers.push_back(out);
        EXPECT_EQ(tool.compute(), RibAngleOutcome::Written);
        tool.close();
    };
    // Closed at once, and used to write a file: the rib stays either way.
    for (bool use : {false, true}) {
        // Only the first pass sets this script, which closes the oblique tool at once. The second
        // pass runs the inclined tool with the script set above.
        if (!use) windows.oblique = [](ObliqueRibTool& tool) { tool.close(); };
        controller->runCommand(use ? Command::InclinedRib : Command::ObliqueRib);
        EXPECT_TRUE(platform.messages.empty()) << "nothing is replaced, nothing to ask";
        EXPECT_TRUE(project.airfoilLoaded);
        EXPECT_EQ(project.airfoil.name, "naca2412");
        EXPECT_FLOAT_EQ(project.chord.mm, 180);
        EXPECT_TRUE(project.modified);
        EXPECT_TRUE(view.isEnabled(Command::SaveProjectAs));
    }
    // Only the second pass ran the inclined tool, so one showing means the loop did not open it
    // twice.
    EXPECT_EQ(windows.inclinedShown, 1);
    // The save dialog of the inclined tool opened in the project's generated-airfoil folder.
    EXPECT_EQ(platform.saveRequests.back().initialFolder, project.generatedAirfoilFolder);
    // The written rib parses as an airfoil file, so it was written in full.
    EXPECT_TRUE(readAirfoilFile(out).accepted());
}

TEST_F(AngleToolCommandsTest, AnObliqueRibFileOpensAtTheChordOfItsTitle) {
    loadWindow();
    for (const bool inches : {false, true}) {
        SCOPED_TRACE(inches ? "inches" : "millimetres");
        // The file as the oblique rib tool writes it, both ways round.
        for (const int mode : {ObliqueRibTool::TemplateFromInternal, ObliqueRibTool::InternalFromTemplate}) {
            project.lengthUnit = inches ? Unit::Inches : Unit::Millimetres;
            // The tool works on a copy, so the project changes only through the chooseAirfoil call
            // below.
            RibProject scratch = project;
            ObliqueRibTool tool(scratch, language, platform);
            tool.airfoilChosen(readAirfoilFile((airfoils / "clarky.dat").string()).airfoil);
            tool.chooseMode(mode);
            (mode == ObliqueRibTool::TemplateFromInternal ? tool.internalChordField : tool.templateChordField) =
                inches ? "9" : "230";
            tool.angleField = "60";
            const std::string name = "oblique" + std::to_string(mode) + (inches ? "in" : "mm") + ".dat";
            // The file goes beside the stock airfoils so chooseAirfoil can open it by name.
            platform.saveFileAnswers.push_back((airfoils / name).string());
            ASSERT_EQ(tool.compute(), RibAngleOutcome::Written);
            // With no rib loaded, chooseAirfoil has nothing to replace and opens the written file
            // straight away.
            controller->affclear();  // no rib to replace: the file opens at once
            chooseAirfoil(name);
            ASSERT_TRUE(project.airfoilLoaded);
            SCOPED_TRACE(project.airfoil.title);
            // The title gives the chord to 0.01 mm (1/64 in).
            const double expected = (mode == ObliqueRibTool::TemplateFromInternal ? std::sin(M_PI / 3) : 1 / std::sin(M_PI / 3)) *
                                    (inches ? 9 * 25.4 : 230);
            EXPECT_NEAR(project.chord.mm, expected, inches ? 25.4 / 64 : 0.005);
        }
    }
}

}  // namespace
}  // namespace morvaine::test
