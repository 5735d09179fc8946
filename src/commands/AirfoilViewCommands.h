// Utilities > the three airfoil views that replace the rib in the drawing
// area: thickness and camber (mnu_outilEpCourb), the comparison of two
// airfoils (mnu_OutilCompare) and the simple plot of a file (mnu_Outilcoupl).
// The main window redraws and prints them through the WingToolHooks this
// class implements.
#pragma once

#include <functional>
#include <string_view>

#include "commands/PrintCommands.h"
#include "commands/WingToolHooks.h"
#include "tools/AirfoilViews.h"

namespace morvaine {

class AirfoilCommands;
class MainContext;

// Draws the view in force (thickness and camber, comparison or simple plot)
// on a sheet at the origins the print driver set; a drawing failure is
// reported under the view's place tag, afterFailure runs (the window clears
// the project) and the drawer answers false. Empty while the rib is shown.
SheetDrawer airfoilViewDrawer(RibProject& project, const Comparison& comparison, const Settings& settings,
                              const Texts& texts, PlatformServices& platform, std::function<void()> afterFailure = {});

class AirfoilViewCommands final : public WingToolHooks {
public:
    // askChord shows the chord dialog and answers whether a chord was entered.
    AirfoilViewCommands(MainContext& context, AirfoilCommands& airfoils, std::function<bool()> askChord);

    void thicknessCamber();
    void compare();
    void simplePlot();

    void redrawCompare() override;
    void redrawThicknessCamber() override;
    void redrawSimplePlot() override;
    void resetThicknessCamber() override;
    SheetDrawer specialViewDrawer() override;

    const Comparison& comparison() const { return comparison_; }

private:
    // Clears the drawing area, sets the view and draws; a failure is
    // reported under place and clears the project.
    void redraw(void (*setView)(const RibProject&, ViewState&), const std::function<void(DrawingSurface&)>& draw,
                std::string_view place);
    // The selection dialog for a wing tool; false when cancelled.
    bool chooseAirfoil(const std::string& caption, bool showKeep, const std::string& label3);

    MainContext& context_;
    AirfoilCommands& airfoils_;
    std::function<bool()> askChord_;
    Comparison comparison_;
};

}  // namespace morvaine
