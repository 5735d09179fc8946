/*
 * Builds the main window's command parts around one Context, whose affiche and affclear hand on to
 * ViewCommands and FileCommands. The constructor registers the exit, about, help, undo and redo
 * handlers and makes AirfoilViewCommands the context's tool hooks. It then clears the history and
 * applies every command state. The window is expected to call load first, then finishStartUp, and
 * queryClose before ending. The dialog and editor windows are attached later; each attachment
 * replaces the previous logic object and repoints the context at it.
 */
#include "commands/MainController.h"

#include "commands/EntryMessages.h"
#include "commands/FeatureEditors.h"
#include "commands/HelpCommands.h"
#include "commands/RibDialogs.h"
#include "commands/Startup.h"
#include "commands/MainWindowView.h"
#include "platform/PlatformServices.h"
#include "project/RibProject.h"
#include "settings/HelpPages.h"
#include "settings/ProgramFolder.h"
#include "settings/SettingsFile.h"
#include "text/Texts.h"
#include "settings/Language.h"

namespace morvaine {

namespace {

const std::string kTitle{kProgramTitle};

}  // namespace

MainController::MainController(RibProject& project, Settings& settings, LanguageFile& language, const Texts& texts,
                               PlatformServices& platform, MainWindowView& view, Printer* printer)
    : context_(*this, project, settings, language, texts, platform, view), viewCommands_(context_),
      airfoils_(context_, viewCommands_), files_(context_, viewCommands_, airfoils_),
      defaults_(context_, printer), ribSets_(context_), airfoilPack_(context_, shippedAirfoilPack()),
      wing_(context_, [this] { airfoils_.prepareAndRedraw(); }) {
    // Each part registers the commands it handles; the others stay disabled
    // until their feature registers a handler here.
    if (printer) print_ = std::make_unique<PrintMenuCommands>(context_, *printer);
    CommandStates& commands = context_.commands();
    commands.registerHandler(Command::Exit, [this] { context_.view().requestClose(); });
    commands.registerHandler(Command::About,
                             [this] { context_.view().showAbout(aboutTexts(context_.texts(), sharedWord(context_.texts(), SharedWord::Ok))); });
    // F1 in the main window and Help > Contents: the contents page.
    commands.registerHandler(Command::HelpContents, [this] {
        ShowHelpTopic(kHelpContents, context_.language().name(), context_.texts(), context_.platform());
    });
    commands.registerHandler(Command::Undo, [this] { context_.undoRibChange(); });
    commands.registerHandler(Command::Redo, [this] { context_.redoRibChange(); });
    airfoilViews_ = std::make_unique<AirfoilViewCommands>(context_, airfoils_, [this] {
        // This check is false until setRibDialogWindows has created ribDialogs_.
        return ribDialogs_ && ribDialogs_->oneValue(OneValueKind::Chord);
    });
    context_.setToolHooks(*airfoilViews_);
    // Cleared here so that Undo and Redo start disabled and there is no saved snapshot.
    context_.clearRibHistory();  // nothing to undo before a rib is loaded
    // Runs after all registrations, so the window shows each command's state as it stands once its
    // handler is known.
    commands.applyAll();
}

MainController::~MainController() {
    // Points the context away from airfoilViews_, which is destroyed before context_.
    context_.setToolHooks(noToolHooks_);
    // The editors' logic refers to the context: forget them first.
    context_.setFeatureEditors(nullptr);
    context_.setRibDialogs(nullptr);
}

void MainController::setRibDialogWindows(RibDialogWindows& windows) {
    // The context is cleared before the old object is destroyed by the assignment, so it never
    // points at a destroyed object.
    context_.setRibDialogs(nullptr);
    ribDialogs_ = std::make_unique<RibDialogs>(context_, viewCommands_, windows);
    context_.setRibDialogs(ribDialogs_.get());
}

void MainController::setFeatureEditorWindows(FeatureEditorWindows& windows) {
    context_.setFeatureEditors(nullptr);
    featureEditors_ = std::make_unique<FeatureEditors>(context_, windows);
    context_.setFeatureEditors(featureEditors_.get());
}

// --- the command table -----------------------------------------------------------------

void MainController::registerCommand(Command name, Handler handler) {
    context_.commands().registerHandler(name, std::move(handler));
}

bool MainController::hasHandler(Command name) const { return context_.commands().hasHandler(name); }

bool MainController::runCommand(Command name) { return context_.runCommand(name); }

bool MainController::wantedEnabled(Command name) const { return context_.commands().wantedEnabled(name); }

bool MainController::commandEnabled(Command name) const { return context_.commands().enabled(name); }

bool MainController::commandChecked(Command name) const { return context_.commands().checked(name); }

// --- start-up and end ------------------------------------------------------------------------

bool MainController::load() {
    RibProject& project = context_.project();
    PlatformServices& platform = context_.platform();
    MainWindowView& view = context_.view();
    // Start-up values are set before the settings are read.
    project.modified = false;
    project.showSheetingLines = true;
    platform.setBusy(false);
    files_.applyMainTexts();

    project.lengthUnit = Unit::Millimetres;
    EntryErrors entryErrors;
    UnusableSettings unusable;
    // Entry errors found while reading are shown once, right after the read.
    const bool firstStart = loadSettingsAtStart(project, context_.settings(), entryErrors, &unusable);
    showEntryErrors(entryErrors, platform, context_.texts());
    // Told once, at the start; later readings fall back to the same values.
    showUnusableSettings(unusable, platform, context_.texts());
    // On a first start the folder check is skipped.
    if (!firstStart) context_.checkFolders();

    view.setStatusText(kPanelUnit, unitPanelText(project, context_.texts()));
    view.setZoomItems(ViewCommands::zoomItems());
    viewCommands_.selectZoom(3);

    view.maximise();
    view.setStatusText(kPanelVersion, versionPanelText());
    view.setStatusText(kPanelInformation, "");

    // The hidden items, and the recent files until the list has some.
    for (const auto& c : allCommands())
        if (c.hidden || hasAnyGroup(c.groups, CommandGroup::RecentFiles)) view.setCommandVisible(c.id, false);
    context_.commands().setChecked(Command::ShowSheetingLines, true);
    viewCommands_.applyStoredDialogChoice();
    airfoils_.refreshRecentMenu();
    files_.refreshRecentRibMenu();
    // No rib is loaded yet, so saving, exporting, printing, foam layout, heel and text stay
    // disabled.
    context_.disableFileCommands();
    return firstStart;
}

void MainController::finishStartUp() {
    Settings& settings = context_.settings();
    // Only a first start, as the settings record it, installs the airfoil pack, and it does so
    // before the first-start marker is finished.
    if (!settings.firstStart) return;
    airfoilPack_.installAirfoilPack(true);
    finishFirstStart(settings);
}

bool MainController::queryClose() {
    const Texts& texts = context_.texts();
    // Asked only when something would be lost: Save, Discard or Cancel.
    if (!context_.confirmDiscard(texts.text("FrmMainMessage", "4"), kTitle)) return false;
    if (!wing_.queryClose()) return false;
    context_.toolHooks().closeHelp();
    context_.platform().closeHelp();
    context_.closeFeatureDialogs();
    return true;
}

}  // namespace morvaine
