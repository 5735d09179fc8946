// Utilities > the rib-set tools: the rib table of a tapered panel
// (mnu_outilnervinter), the full set of ribs (mnu_outilevolut) and the set
// with variable spacing (mnu_outilevolut2), with what the main window does
// around them.
#pragma once

namespace morvaine {

class MainContext;

class RibSetCommands {
public:
    // Registers the three commands.
    explicit RibSetCommands(MainContext& context);

    // The tapered panel's table leaves the project alone: its window opens
    // beside the rib.
    void taperedPanel();
    // The two sets choose their end airfoils through the project's airfoil:
    // an unsaved rib is asked about and the project cleared before they
    // open, and cleared again when they close (also after a failed write).
    void fullRibSet();
    // Asks first for the number of intermediate ribs; nothing opens without one.
    void variableRibSet();

private:
    bool clearBeforeOpening();

    MainContext& context_;
};

}  // namespace morvaine
