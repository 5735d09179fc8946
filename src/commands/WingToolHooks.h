// What the later wing tools add to the main window's commands: their own
// drawings in place of the rib (the airfoil comparison, the thickness and
// camber view, the simple plot), the two values of the thickness/camber tool,
// the displayed limits of the heel and foam dialogs and the help window
// closed at the end. Each
// does nothing until a tool overrides it.
#pragma once

#include <functional>

namespace morvaine {

class DrawingSurface;
struct ViewState;

class WingToolHooks {
public:
    virtual ~WingToolHooks() = default;

    virtual void redrawCompare() {}
    virtual void redrawThicknessCamber() {}
    virtual void redrawSimplePlot() {}
    virtual void resetThicknessCamber() {}
    // What a printed sheet draws while a tool's view replaces the rib; empty
    // for the rib itself. False from it: the drawing failed and was reported.
    virtual std::function<bool(DrawingSurface&, ViewState&)> specialViewDrawer() { return {}; }
    virtual void refreshBaseDialogs() {}
    virtual void closeHelp() {}
};

}  // namespace morvaine
