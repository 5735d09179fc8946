// What the main window's logic needs from the window itself: captions,
// status panels, command states, the zoom list and scroll bar, the drawing
// area. The dialogs the window shows are the commands' side of it
// (commands/MainWindowView.h). The Qt window implements both; tests hand the
// controller a recording fake.
#pragma once

#include <compare>
#include <string>
#include <string_view>
#include <vector>

#include "platform/CommandId.h"
#include "settings/Language.h"

namespace morvaine {

class DrawingSurface;

// Where a text of the window goes: a command's action (menu item, its
// caption and tooltip), its toolbar button's tooltip, its command button beside
// the zoom list, or the zoom list itself (command unused).
enum class ElementPlace { Action, ToolbarButton, CommandButton, ZoomList };
struct MainElement {
    ElementPlace place = ElementPlace::Action;
    Command command = Command::FileMenu;
    friend auto operator<=>(const MainElement&, const MainElement&) = default;
};

// Status bar panels.
inline constexpr int kPanelVersion = 1;
inline constexpr int kPanelInformation = 2;
inline constexpr int kPanelUnit = 3;

class MainView {
public:
    virtual ~MainView() = default;

    virtual void setCaption(const std::string& caption) = 0;
    // The caption's marker of a rib with unsaved changes.
    virtual void setDocumentModified(bool modified) { (void)modified; }
    virtual void setStatusText(int panel, const std::string& text) = 0;

    // A command shown in several places (menu, toolbar, button, pop-up) changes in all.
    virtual void setCommandEnabled(Command command, bool enabled) = 0;
    virtual void setCommandChecked(Command command, bool checked) = 0;
    virtual void setCommandVisible(Command command, bool visible) = 0;
    // A recent-files item (RecentFile1.., RecentRib1..) shows this path.
    virtual void setRecentFileText(Command item, const std::string& path) = 0;

    // A text of the language table (ApplyMainTexts).
    virtual void setElementText(MainElement element, TextRole role, const std::string& text) = 0;

    // The zoom list's items, and the selected item; neither runs the zoom command.
    virtual void setZoomItems(const std::vector<std::string>& items) = 0;
    virtual void showZoomItem(int index) = 0;
    // Scroll bar position 0..100, without running the scroll command.
    virtual void setScrollPosition(int value) = 0;
    // A zoom that is no item of the list (the zoom that fits the rib), shown
    // as the list's text with no item selected.
    virtual void showZoomText(const std::string& text) { (void)text; }
    // The drawing area's width and height in twips; 0 before it is laid out.
    virtual double drawingAreaWidthTwips() const { return 0; }
    virtual double drawingAreaHeightTwips() const { return 0; }
    // The vertical scroll bar, in twips: hidden when maximum is 0 (the rib
    // fits the area's height), page the area's height; runs no command.
    virtual void setVerticalScroll(int maximum, int page, int value) { (void)maximum, (void)page, (void)value; }
    virtual void maximise() = 0;

    // The drawing area: cleared to its background, then drawn on between
    // beginDrawing and endDrawing.
    virtual void clearDrawing() = 0;
    virtual DrawingSurface& beginDrawing() = 0;
    virtual void endDrawing() = 0;
    virtual void popupRibMenu() = 0;

    // Unloads the modeless feature dialogs (spars, holes, heel, ...).
    virtual void closeFeatureDialogs() = 0;
    // Asks the window to close; the window then asks the controller (queryClose).
    virtual void requestClose() = 0;
};

}  // namespace morvaine
