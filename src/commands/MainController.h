// The main window's logic: start-up loading, the redraw (affiche), the
// project clear (affclear), the confirmation before unsaved work is lost,
// the folder check, the command states, zoom and scroll, closing, and one
// handler per command.
//
// WIRING A COMMAND
//
// Every command of the window is a name (controller/Commands.h). Its handler
// is registered in one place, the command table:
//
//     controller.registerCommand("mnu_filepage", [&] { ... });
//
// A command without a handler stays disabled in every place it appears,
// whatever the state table says; registering it applies its current state.
// The window calls runCommand(name) from each QAction.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "commands/CommandTable.h"
#include "platform/MainView.h"
#include "commands/ProjectCommands.h"
#include "commands/ErrorReport.h"
#include "text/Errors.h"
#include "commands/DxfExportCommand.h"
#include "rib/RibLayout.h"
#include "commands/DrawCommands.h"

namespace morvaine {

class PlatformServices;
class Texts;
class LanguageFile;
struct RibProject;
struct Settings;

class MainController {
public:
    using Handler = std::function<void()>;

    // texts is where every text is looked up: the language file itself in the
    // program, a small table in tests.
    MainController(RibProject& project, Settings& settings, LanguageFile& language, const Texts& texts,
                   PlatformServices& platform, MainView& view);

    // --- the command table -----------------------------------------------------------
    void registerCommand(std::string_view name, Handler handler);
    bool hasHandler(std::string_view name) const;
    // Runs the command's handler when it has one and is enabled; a failure
    // that escapes a handler gets the standard error report. False when nothing ran.
    bool runCommand(std::string_view name);
    // The state the table wants (before the handler rule) and the state shown.
    bool wantedEnabled(std::string_view name) const;
    bool commandEnabled(std::string_view name) const;
    bool commandChecked(std::string_view name) const;

    // --- start-up ------------------------------------------------------------------------
    // The main window's loading (Form_Load). Returns whether this is the first start.
    bool load();
    // ApplyMainTexts on the window.
    void applyMainTexts();
    // End of start-up: the airfoil-pack installation on a first start (when
    // wired), then the first-start marker.
    void finishStartUp();

    // --- operations used by every dialog and tool ---------------------------------------
    void affiche();
    void affclear();
    // Asks the question when the rib is modified (and no comparison is shown);
    // keeps the answer in lastAnswer. False when the answer is No.
    bool confirmDiscard(const std::string& text, const std::string& title);
    void checkFolders();
    void redrawSpecialViews();
    void enableRibCommands();
    void disableFileCommands();
    void disableRibCommands();
    void reportError(std::string_view placeTag, const ErrorInfo& error = {});
    // rebuildDerivedTexts: the inserted text by its default rule (and the
    // heel and foam dialogs' limits, when those dialogs are wired).
    void rebuildDerivedTexts();
    // After an airfoil load: preparation, view reset, rib commands, redraw.
    void prepareAndRedraw();
    void resetView();

    // --- window events ----------------------------------------------------------------------
    static const std::vector<std::string>& zoomItems();
    void zoomCommand(int index);    // Combo1_click
    void selectZoom(int index);     // selects the item and runs the zoom command
    void scrollCommand(int value);  // Hsbpic_Change
    void resized();                 // Form_Resize
    enum class MouseButton { Left, Right, Middle };
    void drawingAreaMouseDown(MouseButton button);  // Pic_MouseDown
    // Form_UnLoad: asks; true when the program may end.
    bool queryClose();

    // --- handlers -------------------------------------------------------------------------------
    void loadChosenAirfoil();
    void openRecentAirfoil(int k);
    void refreshRecentMenu();
    void toggleCheck(std::string_view name);
    void clearAllDataCommand();
    void languageCommand();
    void openProjectCommand();   // mnu_fileopen, toolbar 2
    void saveProjectCommand();   // mnu_filesaveas, toolbar 3
    void exportDxf();            // mnu_filedxf
    // A rib components file named on the command line.
    OpenOutcome openProjectFile(const std::string& path);
    ProjectFileHooks projectFileHooks();
    const std::string& caption() const { return caption_; }

    // --- hooks the later parts fill --------------------------------------------------------------
    Handler redrawCompare;          // airfoil comparison view
    Handler redrawThicknessCamber;  // thickness and camber view
    Handler redrawSimplePlot;       // simple plot view
    Handler resetThicknessCamber;   // the two values of the thickness/camber tool
    Handler refreshBaseDialogs;     // heel and foam dialogs' displayed limits
    Handler installAirfoilPack;     // first start
    Handler closeHelp;              // end of the program

    // The layout values the last drawing pass left (reused by the DXF export).
    RibGeometry& geometry() { return geometry_; }
    DrawOptions drawOptions() const;

    RibProject& project() { return project_; }
    Settings& settings() { return settings_; }
    const Texts& texts() const { return texts_; }
    LanguageFile& language() { return language_; }
    PlatformServices& platform() { return platform_; }
    MainView& view() { return view_; }

    // The paths the recent-files items show.
    const std::array<std::string, kRecentFileCount>& recentItems() const { return recent_; }

private:
    void applyState(std::string_view name);
    void setEnabled(std::string_view name, bool enabled);
    void setChecked(std::string_view name, bool checked);
    void showAirfoilCaption();
    void setCaption(const std::string& caption);
    void refreshStatusPanels();
    void chordFromTitle();
    void afterAirfoilChosen();
    void forceClearedState();

    RibProject& project_;
    Settings& settings_;
    LanguageFile& language_;
    const Texts& texts_;
    PlatformServices& platform_;
    MainView& view_;
    RibGeometry geometry_;

    std::map<std::string, Handler, std::less<>> handlers_;
    std::map<std::string, bool, std::less<>> wanted_;
    std::map<std::string, bool, std::less<>> checked_;
    std::array<std::string, kRecentFileCount> recent_;
    std::string caption_{kProgramTitle};
    DxfExportMemory dxfMemory_;
};

}  // namespace morvaine
