// Utilities > the rib-set tools: the rib table of a tapered panel
// (mnu_outilnervinter), the full set of ribs (mnu_outilevolut) and the set
// with variable spacing (mnu_outilevolut2), with what the main window does
// around them.
#pragma once

#include "tools/FullRibSetTool.h"

namespace morvaine {

class MainContext;

class RibSetCommands {
public:
    // Registers the three commands.
    explicit RibSetCommands(MainContext& context);

    // The tapered panel's table leaves the project alone: its window opens
    // beside the rib.
    void taperedPanel();
    // The two sets choose their end airfoils on a copy of the project: the
    // rib in the window, changed or not, is there as it was when they close.
    // It is the template of every rib when the wing option is ticked.
    void fullRibSet();
    // Asks first for the number of intermediate ribs; nothing opens without one.
    void variableRibSet();

private:
    MainContext& context_;
    // The full set's entries, there again at its next opening.
    FullRibSetEntries fullSetEntries_;
};

}  // namespace morvaine
