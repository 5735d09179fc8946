// The Utilities commands of the oblique and inclined ribs, the dihedral
// calculator and the coordinates editor: enabled once their windows are
// there, a changed rib asked about first, the project cleared after a rib
// tool has loaded its airfoil through it.
#include <gtest/gtest.h>

#include <filesystem>

#include "ControllerFixture.h"
#include "airfoil/AirfoilReader.h"
#include "commands/AngleToolCommands.h"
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

TEST_F(AngleToolCommandsTest, AChangedRibIsAskedAboutAndTheProjectClearedAfterTheTool) {
    loadWindow();
    FakeWindows windows;
    AngleToolCommands commands(controller->context(), windows);
    chooseAirfoil("naca2412.dat");
    ASSERT_TRUE(project.airfoilLoaded);
    project.modified = true;

    platform.messageAnswers.push_back(MessageAnswer::No);
    controller->runCommand(Command::InclinedRib);
    EXPECT_EQ(windows.inclinedShown, 0) << "the rib is kept";
    EXPECT_TRUE(project.airfoilLoaded);

    const std::string out = (generated / "clarky_ 60.dat").string();
    windows.inclined = [&](InclinedRibTool& tool) {
        view.airfoilScript = [](AirfoilSelection& d) {
            d.clickFile("clarky.dat");
            d.pressOpen();
        };
        EXPECT_TRUE(tool.chooseAirfoil(view));
        EXPECT_EQ(tool.airfoilName(), "clarky");
        tool.angleField = "60";
        platform.saveFileAnswers.push_back(out);
        EXPECT_EQ(tool.compute(), RibAngleOutcome::Written);
        tool.close();
    };
    platform.messageAnswers.push_back(MessageAnswer::Yes);
    controller->runCommand(Command::InclinedRib);
    EXPECT_EQ(windows.inclinedShown, 1);
    EXPECT_EQ(platform.saveRequests.back().initialFolder, project.generatedAirfoilFolder);
    EXPECT_TRUE(readAirfoilFile(out).accepted());
    // The selection loaded clarky into the project without preparing it: no rib to work on.
    EXPECT_FALSE(project.airfoilLoaded);
    EXPECT_FALSE(view.isEnabled(Command::SaveProjectAs));
}

}  // namespace
}  // namespace morvaine::test
