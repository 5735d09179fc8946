// The view of the main window: the redraw (affiche) and its status panels,
// the zoom list, the scroll bar, resizing, the mouse on the drawing area and
// the check marks of the view menu.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/CommandId.h"
#include "rib/FeatureFit.h"

namespace morvaine {

class MainContext;
class MainWindowView;
class PlatformServices;
class Texts;
struct RibProject;
struct ViewState;

enum class MouseButton { Left, Right, Middle };

class ViewCommands {
public:
    // Registers the check-mark commands of the view menu.
    explicit ViewCommands(MainContext& context);

    // Draws the rib when an airfoil is loaded and no special view is shown.
    void affiche();
    // The drawings of the special views in force.
    void redrawToolViews();
    // Back to the rib seen from the start: scroll 0, no special view.
    void resetView();

    static const std::vector<std::string>& zoomItems();
    void zoomCommand(int index);    // Combo1_click
    void selectZoom(int index);     // selects the item and runs the zoom command
    void scrollCommand(int value);  // Hsbpic_Change
    // Vsbpic: the drawing moved up by value twips, when the rib is taller
    // than the drawing area.
    void verticalScrollCommand(int value);
    int verticalScroll() const { return scrollDown_; }
    void resized();                 // Form_Resize
    void mouseDown(MouseButton button);  // Pic_MouseDown

    // The mouse wheel: steps along the chord (positive towards the trailing
    // edge), one scroll-bar step each, as far as the scroll bar goes.
    void wheelScroll(int steps);
    // Ctrl+wheel: steps through the zoom list (positive zooms in) keeping
    // the chord point under the cursor (x in twips from the drawing area's
    // left edge) where it is, as far as the scroll bar allows.
    void wheelZoom(int steps, double cursorXTwips);
    // Zoom in / out by one list item about the middle of the drawing area.
    void zoomStep(int steps);
    // The zoom that shows the whole rib in the drawing area (at most 300 %).
    void zoomToFit();
    void toggleCheck(Command id);

    // The file dialogs' kind as the per-user store keeps it, checked in the
    // View menu and handed to the platform; the command switches and keeps it.
    void applyStoredDialogChoice();
    void toggleNativeDialogs();

private:
    void refreshStatusPanels(const std::vector<FeatureMisfit>& misfits);
    // A warning when holes or notches stop fitting the rib; told once for
    // each new misfit, not again at every redraw.
    void warnOfMisfits(const std::vector<FeatureMisfit>& misfits);
    void zoomAbout(float zoom, double cursorXTwips);
    // Sets the vertical scroll bar from the rib's height and the area's.
    void updateVerticalScroll(bool ribShown);

    MainContext& context_;
    RibProject& project_;
    PlatformServices& platform_;
    const Texts& texts_;
    MainWindowView& view_;
    ViewState& screen_;  // the drawing area's zoom, scroll and origins
    int scrollDown_ = 0;
    std::vector<FeatureMisfit> toldMisfits_;
};

}  // namespace morvaine
