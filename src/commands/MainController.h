// The main window's logic, as the window and the tests see it: the command
// table's handlers and states, start-up and closing, and the window's events.
// The work itself is done by parts that share one MainContext:
//
//     ViewCommands       redraw (affiche), zoom, scroll, resize, mouse, check marks
//     AirfoilCommands    open an airfoil file, recent files
//     FileCommands       rib components files, DXF export, language, clear (affclear)
//     PrintMenuCommands  page setup, printer setup, print (when the window has a printer)
//     DefaultsCommands   template defaults, print colours and the test page
//     RibSetCommands     the tapered panel's ribs, the full set and the set with variable spacing
//     AirfoilViewCommands thickness and camber, the comparison, the simple plot (the tool hooks)
//     WingCommands       the wing window: the wing file, its plan, every rib's files
//
// WIRING A COMMAND
//
// Every command of the window is a row of the command table
// (commands/CommandTable.h). Its handler is registered with its name:
//
//     controller.registerCommand(Command::CompareAirfoils, [&] { ... });
//
// A command without a handler stays disabled in every place it appears,
// whatever the enabling rules want; registering it applies its current state.
// The window calls runCommand(name) from each QAction. A later feature that
// draws in place of the rib implements WingToolHooks and hands it to
// setToolHooks. The spars and holes commands get their handlers once the
// window hands its editor windows to setFeatureEditorWindows, the value,
// heel, foam and text commands once it hands its dialogs to setRibDialogWindows.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "commands/AirfoilCommands.h"
#include "commands/AirfoilViewCommands.h"
#include "commands/AirfoilPackCommands.h"
#include "commands/DefaultsCommands.h"
#include "commands/FileCommands.h"
#include "commands/MainContext.h"
#include "commands/PrintMenuCommands.h"
#include "commands/RibSetCommands.h"
#include "commands/ViewCommands.h"
#include "commands/WingCommands.h"

namespace morvaine {

class FeatureEditors;
class FeatureEditorWindows;
class RibDialogs;
class RibDialogWindows;
class Printer;

class MainController {
public:
    using Handler = CommandStates::Handler;
    using MouseButton = morvaine::MouseButton;

    // texts is where every text is looked up: the language file itself in the
    // program, a small table in tests. Without a printer the print commands
    // stay without handlers.
    MainController(RibProject& project, Settings& settings, LanguageFile& language, const Texts& texts,
                   PlatformServices& platform, MainWindowView& view, Printer* printer = nullptr);
    ~MainController();
    MainController(const MainController&) = delete;
    MainController& operator=(const MainController&) = delete;

    // --- the command table -----------------------------------------------------------
    void registerCommand(Command id, Handler handler);
    bool hasHandler(Command id) const;
    bool runCommand(Command id);
    bool wantedEnabled(Command id) const;
    bool commandEnabled(Command id) const;
    bool commandChecked(Command id) const;

    // --- start-up and end ----------------------------------------------------------------
    // The main window's loading (Form_Load). Returns whether this is the first start.
    bool load();
    // End of start-up: the airfoil-pack installation on a first start, then
    // the first-start marker.
    void finishStartUp();
    // Form_UnLoad: asks; true when the program may end.
    bool queryClose();

    // --- what the dialogs and tools of later features work with -----------------------------
    MainContext& context() { return context_; }
    void setToolHooks(WingToolHooks& hooks) { context_.setToolHooks(hooks); }
    // Registers the spars and holes commands, shown in these windows.
    void setFeatureEditorWindows(FeatureEditorWindows& windows);
    // Null until setFeatureEditorWindows.
    FeatureEditors* featureEditors() { return featureEditors_.get(); }
    // Registers the value, heel, foam and text commands, shown in these windows.
    void setRibDialogWindows(RibDialogWindows& windows);
    // Null until setRibDialogWindows.
    RibDialogs* ribDialogs() { return ribDialogs_.get(); }
    // The airfoil pack's installation (first start, Help menu).
    AirfoilPackCommands& airfoilPack() { return airfoilPack_; }
    void affiche() { context_.affiche(); }
    void affclear() { context_.affclear(); }
    void checkFolders() { context_.checkFolders(); }
    void enableRibCommands() { context_.enableRibCommands(); }
    void disableRibCommands() { context_.disableRibCommands(); }
    DrawOptions drawOptions() const { return context_.drawOptions(); }
    const std::string& caption() const { return context_.caption(); }

    // --- window events ---------------------------------------------------------------------
    void zoomCommand(int index) { viewCommands_.zoomCommand(index); }
    void scrollCommand(int value) { viewCommands_.scrollCommand(value); }
    void resized() { viewCommands_.resized(); }
    void drawingAreaMouseDown(MouseButton button) { viewCommands_.mouseDown(button); }
    void wheelScroll(int steps) { viewCommands_.wheelScroll(steps); }
    void verticalScrollCommand(int value) { viewCommands_.verticalScrollCommand(value); }
    void wheelZoom(int steps, double cursorXTwips) { viewCommands_.wheelZoom(steps, cursorXTwips); }
    void openDroppedFiles(const std::vector<std::string>& paths) { files_.openDroppedFiles(paths); }

    // --- files ---------------------------------------------------------------------------------
    void loadChosenAirfoil() { airfoils_.loadChosenAirfoil(); }
    void refreshRecentMenu() { airfoils_.refreshRecentMenu(); }
    // A rib components file named on the command line.
    OpenOutcome openProjectFile(const std::string& path) { return files_.openProjectFile(path); }
    // The page values of the print commands; null without a printer.
    const PrintState* printState() const { return print_ ? &print_->state() : nullptr; }

private:
    // The context whose redraw and clear are the view and file parts'.
    class Context final : public MainContext {
    public:
        Context(MainController& owner, RibProject& project, Settings& settings, LanguageFile& language,
                const Texts& texts, PlatformServices& platform, MainWindowView& view)
            : MainContext(project, settings, language, texts, platform, view), owner_(owner) {}
        void affiche() override { owner_.viewCommands_.affiche(); }
        void affclear() override { owner_.files_.affclear(); }

    private:
        MainController& owner_;
    };

    Context context_;
    ViewCommands viewCommands_;
    AirfoilCommands airfoils_;
    FileCommands files_;
    std::unique_ptr<PrintMenuCommands> print_;
    DefaultsCommands defaults_;
    std::unique_ptr<FeatureEditors> featureEditors_;
    RibSetCommands ribSets_;
    AirfoilPackCommands airfoilPack_;
    std::unique_ptr<RibDialogs> ribDialogs_;
    std::unique_ptr<AirfoilViewCommands> airfoilViews_;
    WingCommands wing_;
    WingToolHooks noToolHooks_;
};

}  // namespace morvaine
