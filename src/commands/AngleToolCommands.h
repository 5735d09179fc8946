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

    // The two rib tools load their airfoil into a copy of the project: the
    // rib in the window stays, whatever the tool does.
    void obliqueRib();
    void inclinedRib();

private:
    MainContext& context_;
    AngleToolWindows& windows_;
};

}  // namespace morvaine
