// What the parts of the main window's logic (view, airfoil, file and print
// commands, and the dialogs and tools of later features) share: the project,
// settings and texts they work on, the platform and the window, the layout of
// the last drawing pass, the command states, and the few operations every
// part calls. The redraw and the clear belong to the view and file parts; the
// controller hands them on.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "commands/CommandStates.h"
#include "commands/DrawCommands.h"
#include "commands/RibHistory.h"
#include "commands/WingToolHooks.h"
#include "dialogs/FeatureDialogs.h"
#include "rib/RibLayout.h"
#include "text/Errors.h"

namespace morvaine {

class FeatureEditors;
class RibDialogs;
class LanguageFile;
class MainWindowView;
class PlatformServices;
class Texts;
struct RibProject;
struct Settings;

class MainContext {
public:
    // texts is where every text is looked up: the language file itself in the
    // program, a small table in tests.
    MainContext(RibProject& project, Settings& settings, LanguageFile& language, const Texts& texts,
                PlatformServices& platform, MainWindowView& view);
    virtual ~MainContext() = default;
    MainContext(const MainContext&) = delete;
    MainContext& operator=(const MainContext&) = delete;

    RibProject& project() const { return project_; }
    Settings& settings() const { return settings_; }
    LanguageFile& language() const { return language_; }
    const Texts& texts() const { return texts_; }
    PlatformServices& platform() const { return platform_; }
    MainWindowView& view() const { return view_; }
    // The drawing area's zoom, scroll and origins (window state: never saved, never undone).
    ViewState& screenView() { return screenView_; }
    const ViewState& screenView() const { return screenView_; }
    // The layout values the last drawing pass left (reused by the DXF export and the print).
    RibGeometry& geometry() { return geometry_; }
    CommandStates& commands() { return commands_; }
    const CommandStates& commands() const { return commands_; }
    WingToolHooks& toolHooks() const { return *toolHooks_; }
    void setToolHooks(WingToolHooks& hooks) { toolHooks_ = &hooks; }
    // The modeless feature dialogs the window has open.
    FeatureDialogs& featureDialogs() { return featureDialogs_; }

    // --- the shared operations ----------------------------------------------------------------
    virtual void affiche() = 0;   // redraws the rib
    virtual void affclear() = 0;  // back to the state of the start, no airfoil
    // Before the rib is replaced or the program ends: when it holds unsaved
    // changes, asks Save / Discard / Cancel (Save saves it first, in place or
    // as a new file). True when the caller may go on.
    bool confirmDiscard(const std::string& text, const std::string& title);
    // The rib shows something its file (or the airfoil it came from) does
    // not: a change since the load, the opening or the last save. Opening an
    // airfoil is no change, nor is a change taken back.
    bool unsavedChanges() const;
    // The rib as it is now is the one on disk (after a load, an opening or a save).
    void markSaved();
    // The window's modified marker follows unsavedChanges().
    void showModified();
    // How confirmDiscard's Save saves: true when written (FileCommands sets it).
    void setSaveHook(std::function<bool()> save) { saveHook_ = std::move(save); }
    void reportError(std::string_view placeTag, const ErrorInfo& error = {});
    // Alerts when the airfoil folders are missing, unusable or the program folder.
    void checkFolders();
    // Runs the command's handler when it has one and is enabled; a failure
    // that escapes a handler gets the standard error report. False when nothing ran.
    bool runCommand(Command id);
    // rebuildDerivedTexts: the inserted text by its default rule, the heel
    // and foam dialogs' limits and the open spars and holes editors' captions
    // (the chord command ends with it).
    void rebuildDerivedTexts();
    // Unloads the modeless feature dialogs: the spars and holes editors, then
    // those the window keeps (heel, foam template, ...).
    void closeFeatureDialogs();
    // The spars and holes editors, once the window can show them.
    void setFeatureEditors(FeatureEditors* editors) { featureEditors_ = editors; }
    // The value, base and text dialogs, once the window can show them.
    void setRibDialogs(RibDialogs* dialogs) { ribDialogs_ = dialogs; }

    // The tools that choose airfoils through the selection dialog (the rib
    // sets, the oblique and inclined ribs) work on a copy of the project, so
    // that the rib in the window stays as it is while and after they run;
    // what outlives them is the folders they browsed.
    RibProject toolProject() const;
    void keepToolFolders(const RibProject& toolProject);

    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& caption);
    // The thickness marks the view menu has checked.
    DrawOptions drawOptions() const;

    // --- undo and redo of the rib -----------------------------------------------------------------
    // THE call of every command or dialog that changes the rib (chord,
    // sheeting, stocks, spars, holes, heel, foam, text, ...): once its Apply
    // or OK has put the new values into the project, call recordRibChange(),
    // then redraw as usual. It marks the project modified and makes the
    // change one step of Edit > Undo. Derived texts rebuilt before the redraw
    // join the same step.
    void recordRibChange();
    // For a modeless dialog whose redraw also follows an opening or a Close
    // that may change nothing: one step, and the project marked modified,
    // only when the rib's values differ from the last step. True when recorded.
    bool recordRibChangeIfAny();
    // Edit > Undo and Redo: the rib's values of the step before (after),
    // redrawn; the project stays modified. The feature dialogs are closed
    // first, so that none applies the values it still shows over the undone ones.
    void undoRibChange();
    void redoRibChange();
    const RibHistory& ribHistory() const { return history_; }
    // After an airfoil load (enableRibCommands does it) and after the clear.
    void resetRibHistory();
    void clearRibHistory();
    // Called by the redraw: what the rib shows is the latest step's state.
    void settleRibHistory() { history_.settle(project_); }

    // --- the enabling rules ---------------------------------------------------------------------
    // An airfoil is loaded: every command, after the feature dialogs are closed.
    void enableRibCommands();
    // No rib: nothing to save, export, print, lay out on foam or add a heel or text to.
    void disableFileCommands();
    // A special view replaces the rib: printing stays, the rib commands go.
    void disableRibCommands();
    // The clear gives the rib commands and the coordinates editor back.
    void enableClearedCommands();

private:
    void showUndoStates();

    RibProject& project_;
    Settings& settings_;
    LanguageFile& language_;
    const Texts& texts_;
    PlatformServices& platform_;
    MainWindowView& view_;
    ViewState screenView_;
    RibGeometry geometry_;
    CommandStates commands_;
    WingToolHooks noToolHooks_;
    WingToolHooks* toolHooks_ = &noToolHooks_;
    FeatureEditors* featureEditors_ = nullptr;
    RibDialogs* ribDialogs_ = nullptr;
    FeatureDialogs featureDialogs_;
    std::string caption_;
    RibHistory history_;
    std::optional<RibValues> savedValues_;  // the rib as on disk; none without a rib
    std::function<bool()> saveHook_;
};

}  // namespace morvaine
