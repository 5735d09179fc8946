/*
 * Wires the File menu, language and recent-rib commands to the main context and performs them.
 * Each opening handler first asks confirmDiscard, then calls the project routines with hooks back
 * into this class. A successful open or save adds the rib's path to the recent list. affclear
 * resets project, view and command states, falling back to forceClearedState when a step throws.
 * The context's save hook is saveInPlace, so other closing paths save as the menu does.
 */
#include "commands/FileCommands.h"

#include <utility>

#include "commands/AirfoilCommands.h"
#include "commands/CommandTable.h"
#include "commands/EntryMessages.h"
#include "commands/MainContext.h"
#include "commands/ViewCommands.h"
#include "dialogs/LanguageDialog.h"
#include "commands/MainWindowView.h"
#include "platform/PlatformServices.h"
#include "project/RibProject.h"
#include "settings/RecentFiles.h"
#include "settings/SettingsFile.h"
#include "text/Errors.h"
#include "text/TextHelpers.h"
#include "text/Texts.h"
#include "units/LengthText.h"

namespace morvaine {

namespace {

const std::string kTitle{kProgramTitle};

}  // namespace

FileCommands::FileCommands(MainContext& context, ViewCommands& viewCommands, AirfoilCommands& airfoils)
    : context_(context), viewCommands_(viewCommands), airfoils_(airfoils), project_(context.project()),
      platform_(context.platform()), texts_(context.texts()), view_(context.view()) {
    CommandStates& commands = context_.commands();
    commands.registerHandler(Command::OpenProject, [this] { openProjectCommand(); });
    commands.registerHandler(Command::SaveProject, [this] { saveInPlace(); });
    commands.registerHandler(Command::SaveProjectAs, [this] { saveProjectCommand(); });
    commands.registerHandler(Command::ExportDxf, [this] { exportDxf(); });
    commands.registerHandler(Command::ExportCutParts, [this] { exportCutParts(); });
    commands.registerHandler(Command::ClearAll, [this] { clearAllDataCommand(); });
    commands.registerHandler(Command::Language, [this] { languageCommand(); });
    // Each recent slot gets its own command, and the handler captures k by value, so it opens
    // whatever that slot holds when it is invoked.
    for (int k = 0; k < kRecentFileCount; ++k)
        commands.registerHandler(recentRibCommand(k), [this, k] { openRecentRib(k); });
    context_.setSaveHook([this] { return saveInPlace(); });
}

// --- clear -----------------------------------------------------------------------------------

void FileCommands::affclear() {
    RibProject& p = project_;
    CommandStates& commands = context_.commands();
    try {
        // saved is cleared first, so a clear interrupted by an exception still leaves the rib
        // unsaved.
        p.saved = false;
        platform_.setBusy(true);
        // Feature dialogs and rib history go before the data they refer to are cleared.
        context_.closeFeatureDialogs();
        context_.clearRibHistory();

        EntryErrors entryErrors;
        clearFeatures(p, entryErrors);
        // std::exchange hands the first batch over and empties entryErrors, so the ReadDefaults
        // pass below counts from zero and no box is shown twice.
        showEntryErrors(std::exchange(entryErrors, {}), platform_, texts_);
        writeTextSize(p.text.fontSize);
        p.airfoil.maxThickness = 0;
        p.airfoil.maxCamber = 0;
        viewCommands_.resetView();
        context_.disableFileCommands();

        context_.enableClearedCommands();
        // The inverted and sheeting-line checks match the flags set on p a few steps below.
        for (auto name : {Command::InvertAirfoil, Command::ShowLeThickness, Command::ShowTeThickness, Command::ShowChordThickness})
            commands.setChecked(name, false);
        commands.setChecked(Command::ShowSheetingLines, true);

        context_.checkFolders();

        p.invertAirfoil = false;
        p.showSheetingLines = true;
        view_.setStatusText(kPanelInformation, "");
        context_.setCaption(kTitle);
        p.airfoil.name.clear();
        p.airfoil.title.clear();
        p.projectPath.clear();
        p.airfoilLoaded = false;
        p.modified = false;
        p.loadingProject = false;
        p.simplePlotMode = false;
        p.text.userEdited = false;
        view_.clearDrawing();
        viewCommands_.selectZoom(3);

        // Defaults are read after the view reset, so they fill the emptied project.
        ReadDefaults(p, entryErrors);
        showEntryErrors(entryErrors, platform_, texts_);
        platform_.setBusy(false);
    } catch (const std::exception& e) {
        // The busy pointer is released before the error box is shown.
        platform_.setBusy(false);
        context_.reportError(" Main/AffichClear", errorInfoOf(e));
        // Whichever step threw, the project is forced to a minimal empty state after the report.
        forceClearedState();
    }
}

void FileCommands::forceClearedState() {
    RibProject& p = project_;
    context_.clearRibHistory();
    view_.setStatusText(kPanelInformation, "");
    context_.setCaption(kTitle);
    p.airfoil.name.clear();
    p.airfoil.title.clear();
    p.projectPath.clear();
    // Unlike affclear, this path also turns off compare and thickness/camber modes and resets
    // lastProjectFolder to the airfoil folder. It sets no menu checks and reads no defaults.
    p.airfoilLoaded = p.modified = p.saved = p.loadingProject = false;
    p.compareMode = p.thicknessCamberMode = p.simplePlotMode = false;
    p.lastProjectFolder = p.airfoilFolder;
    view_.clearDrawing();
    context_.disableFileCommands();
}

void FileCommands::clearAllDataCommand() {
    // In simple-plot mode the clear runs without asking. Otherwise nothing happens when no airfoil
    // is loaded, and a loaded one needs confirmation.
    if (!project_.simplePlotMode) {
        if (!project_.airfoilLoaded) return;
        // Asked whenever the rib holds unsaved changes, also after a save
        // followed by new changes.
        if (!context_.confirmDiscard(texts_.text("FrmMainMessage", "5"), texts_.text("FrmMainMessage", "6")))
            return;
    }
    affclear();
}

// --- language ------------------------------------------------------------------------------------

void FileCommands::applyMainTexts() {
    ApplyMainTexts(texts_, [this](MainElement element, TextRole role, const std::string& text) {
        view_.setElementText(element, role, text);
    });
}

void FileCommands::languageCommand() {
    context_.closeFeatureDialogs();
    LanguageDialog dialog(context_.language());
    // The caption names the airfoil and the rib file in the language's own
    // words: whichever of them it shows is said again in the new language.
    using CaptionOf = std::string (*)(const RibProject&, const Texts&);
    const CaptionOf captions[] = {airfoilCaption, openedCaption, savedCaption};
    std::vector<std::string> before;
    // The captions are built in the old language before the dialog, so that afterwards the current
    // caption can be matched against them.
    for (CaptionOf c : captions) before.push_back(c(project_, texts_));
    view_.showLanguageDialog(dialog);
    // An empty accepted language leaves the toolkit, the texts and the caption as they were.
    if (dialog.accepted().empty()) return;
    platform_.setToolkitLanguage(languageCode(dialog.accepted()));
    applyMainTexts();
    view_.setStatusText(kPanelUnit, unitPanelText(project_, texts_));
    // The caption is rebuilt only when an airfoil is loaded and the caption equals one of the
    // three old-language forms; the first match wins. Any other caption, such as the bare program
    // title, is kept.
    for (std::size_t k = 0; k < before.size(); ++k)
        if (project_.airfoilLoaded && context_.caption() == before[k]) {
            context_.setCaption(captions[k](project_, texts_));
            break;
        }
    if (project_.compareMode) context_.toolHooks().redrawCompare();
    if (project_.thicknessCamberMode) context_.toolHooks().redrawThicknessCamber();
    context_.affiche();
}

// --- rib components files and DXF ------------------------------------------------------------------

ProjectFileHooks FileCommands::projectFileHooks() {
    ProjectFileHooks hooks;
    hooks.clearProject = [this] { affclear(); };
    hooks.setCaption = [this](const std::string& c) { context_.setCaption(c); };
    hooks.prepareAndRedraw = [this] { airfoils_.prepareAndRedraw(); };
    return hooks;
}

void FileCommands::openProjectCommand() {
    if (!context_.confirmDiscard(texts_.text("fileopen", "1"), texts_.text("fileopen", "2"))) return;
    // Only a completed open reaches the recent list; a cancelled or failed open leaves it
    // unchanged.
    if (openProject(project_, platform_, texts_, projectFileHooks()) == OpenOutcome::Opened) rememberRibFile();
}

void FileCommands::openDroppedFiles(const std::vector<std::string>& paths) {
    if (paths.empty()) return;
    const std::string& path = paths.front();
    // Searching for either '.' or '/' finds an extension only when the last dot comes after the
    // last slash, so "dir.v2/file" has none. The comparisons below ignore case.
    const auto dot = path.find_last_of("./");
    const std::string ext = dot != std::string::npos && path[dot] == '.' ? path.substr(dot + 1) : std::string();
    const bool airfoil = equalIgnoringCase(ext, "dat") || equalIgnoringCase(ext, "cor");
    const bool ribFile = equalIgnoringCase(ext, "mrv");
    if (!airfoil && !ribFile) {
        const auto slash = path.find_last_of('/');
        // The unsupported-file message shows only the file name, without its folder.
        platform_.message(texts_.text("FrmMainMessage", "18") + "\n" +
                              (slash == std::string::npos ? path : path.substr(slash + 1)),
                          MessageIcon::Information, MessageButtons::Ok, std::string(kProgramTitle));
        return;
    }
    // The same question as File > Open: a drop must not lose unsaved work.
    const bool asked = ribFile ? context_.confirmDiscard(texts_.text("fileopen", "1"), texts_.text("fileopen", "2"))
                               : context_.confirmDiscard(texts_.text("FrmMainMessage", "19"),
                                                         texts_.text("frmopen", "1"));
    if (!asked) return;
    if (ribFile)
        openProjectFile(path);
    else
        airfoils_.openAirfoilFile(path, " Main/Drop");
}

OpenOutcome FileCommands::openProjectFile(const std::string& path) {
    const OpenOutcome outcome = openProjectPath(path, project_, platform_, texts_, projectFileHooks());
    if (outcome == OpenOutcome::Opened) rememberRibFile();
    return outcome;
}

void FileCommands::saveProjectCommand() {
    if (!saveProject(project_, platform_, texts_, projectFileHooks())) return;
    // markSaved and the recent-list update run only when the save returned true.
    context_.markSaved();
    rememberRibFile();
}

bool FileCommands::saveInPlace() {
    if (!saveProjectInPlace(project_, platform_, texts_, projectFileHooks())) return false;
    context_.markSaved();
    rememberRibFile();
    return true;
}

// --- recent rib files -----------------------------------------------------------------------------

void FileCommands::rememberRibFile() {
    // A project without a path, as after a clear, never enters the list.
    if (project_.projectPath.empty()) return;
    addRecentFile(project_.projectPath, RecentList::RibFiles);
    refreshRecentRibMenu();
}

void FileCommands::refreshRecentRibMenu() {
    const auto entries = recentMenuEntries(RecentList::RibFiles);
    for (int k = 0; k < kRecentFileCount; ++k) {
        // Every slot is indexed, so recentMenuEntries must give at least kRecentFileCount entries,
        // with empty strings for unused slots.
        const std::string& path = entries[static_cast<std::size_t>(k)];
        // The copy in recentRibs_ lets openRecentRib open the path shown on the menu.
        recentRibs_[static_cast<std::size_t>(k)] = path;
        if (!path.empty()) view_.setRecentFileText(recentRibCommand(k), path);
        view_.setCommandVisible(recentRibCommand(k), !path.empty());
    }
    // The separators are only ever shown here, never hidden; with an empty list they keep their
    // previous state.
    if (entries[0].empty()) return;
    view_.setCommandVisible(Command::RecentRibsSeparator, true);
    view_.setCommandVisible(Command::RecentFilesSeparator, true);
}

void FileCommands::openRecentRib(int k) {
    if (k < 0 || k >= kRecentFileCount) return;
    // A copy, because openProjectFile rebuilds recentRibs_ through rememberRibFile while this path
    // is still in use.
    const std::string path = recentRibs_[static_cast<std::size_t>(k)];
    if (path.empty()) return;
    // A file gone since is told before anything is asked, and the rib on screen stays.
    if (!fileExists(path)) {
        // The error number and text here are fixed, not taken from the language files.
        context_.reportError(" Main/RibMru", {errnum::kFileNotFound, "File not found: " + path});
        return;
    }
    if (!context_.confirmDiscard(texts_.text("fileopen", "1"), texts_.text("fileopen", "2"))) return;
    openProjectFile(path);
}

void FileCommands::exportCutParts() {
    exportCutPartsCommand(project_, texts_, platform_, context_.caption(), cutPartsMemory_);
}

void FileCommands::exportDxf() {
    // dxfMemory_ carries the last rib origin from one export to the next simple-plot export, for
    // the whole run.
    exportDxfCommand(project_, context_.settings(), texts_, platform_, context_.caption(), dxfMemory_);
}

}  // namespace morvaine
