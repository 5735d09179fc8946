// Utilities > Rib oblique (mnu_outilAngle), Inclined rib
// (mnu_outilInclinaison), Compute the dihedral (mnu_OutlilDiedre) and Create
// new coordinates (mnu_Outilcoord): what the main window does around the four
// tools' windows. The commands are registered only by a program that has the
// windows; elsewhere they stay disabled.
#pragma once

namespace morvaine {

class MainContext;
class ObliqueRibTool;
class InclinedRibTool;

// The four windows, as the window program shows them.
class AngleToolWindows {
public:
    virtual ~AngleToolWindows() = default;
    // Modal: return when the dialog is closed.
    virtual void showObliqueRib(ObliqueRibTool& tool) = 0;
    virtual void showInclinedRib(InclinedRibTool& tool) = 0;
    // Modeless: opened, or brought to the front when already open.
    virtual void showDihedral() = 0;
    virtual void showCoordinatesEditor() = 0;
};

class AngleToolCommands {
public:
    // Registers the four commands.
    AngleToolCommands(MainContext& context, AngleToolWindows& windows);

    void obliqueRib();
    void inclinedRib();

private:
    // The two rib tools load their airfoil through the project's: a rib on
    // screen is given up first (asked when changed); false when the user keeps it.
    bool releaseProject();
    // After the dialog: an airfoil chosen there replaced the project's
    // without preparing it, and a failed save clears the project.
    void afterRibTool(bool airfoilChosen, bool closeRequested);

    MainContext& context_;
    AngleToolWindows& windows_;
};

}  // namespace morvaine
