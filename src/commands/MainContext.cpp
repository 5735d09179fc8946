/*
 * Holds what every command part of the main window shares, and the operations they call in common.
 * Unsaved changes are judged by comparing the rib's current values with a snapshot taken by
 * markSaved, falling back to the modified flag when there is no snapshot. runCommand dispatches an
 * enabled handler, reports any escaping exception and always refreshes the modified marker. Undo
 * and redo go through RibHistory, which keeps the Undo and Redo enabled states in step. The
 * enabling rules switch whole command groups on or off; enableRibCommands resets the history
 * before it takes the snapshot.
 */
#include "commands/MainContext.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "commands/ErrorReport.h"
#include "commands/FeatureEditors.h"
#include "commands/RibDialogs.h"
#include "commands/MainWindowView.h"
#include "platform/PlatformServices.h"
#include "project/RibProject.h"
#include "settings/ProgramFolder.h"
#include "settings/SettingsFile.h"
#include "text/Texts.h"

namespace morvaine {

namespace {

// Missing makes checkFolders throw and report "path not found". Unusable only raises an alert.
enum class FolderState { Missing, Usable, Unusable };

// A usable folder is a directory this user can list and enter; anything
// else that exists (a file, a folder without rights) is unusable.
FolderState folderState(const std::string& folder) {
    // An empty name is treated like a folder that is not there.
    if (folder.empty()) return FolderState::Missing;
    std::error_code ec;
    const auto st = std::filesystem::status(folder, ec);
    // A status error and a path that does not exist both count as missing.
    if (ec || !std::filesystem::exists(st)) return FolderState::Missing;
    if (std::filesystem::is_directory(st) && ::access(folder.c_str(), R_OK | X_OK) == 0)
        return FolderState::Usable;
    return FolderState::Unusable;
}

// Trims trailing slashes but keeps a lone root slash. For example, "/a/b//" becomes "/a/b", and
// "/" stays "/".
std::string withoutTrailingSlash(std::string f) {
    while (f.size() > 1 && f.back() == '/') f.pop_back();
    return f;
}

bool sameFolder(const std::string& a, const std::string& b) {
    std::error_code ec;
    // equivalent sets ec when a path does not exist. The text comparison then still matches "/x/"
    // with "/x".
    if (std::filesystem::equivalent(a, b, ec) && !ec) return true;
    return withoutTrailingSlash(a) == withoutTrailingSlash(b);
}

}  // namespace

MainContext::MainContext(RibProject& project, Settings& settings, LanguageFile& language, const Texts& texts,
                         PlatformServices& platform, MainWindowView& view)
    : project_(project), settings_(settings), language_(language), texts_(texts), platform_(platform),
      view_(view), commands_(view), caption_(kProgramTitle) {}

bool MainContext::confirmDiscard(const std::string& text, const std::string& title) {
    if (!unsavedChanges()) return true;
    // No question is asked when nothing is unsaved. Discard goes on; Save goes on only if a save
    // hook is set and returns true; any other answer stops the caller.
    const auto answer = platform_.message(text, MessageIcon::Question, MessageButtons::SaveDiscardCancel, title, 0);
    bool goOn = answer == MessageAnswer::Discard;
    if (answer == MessageAnswer::Save) goOn = saveHook_ && saveHook_();
    return goOn;
}

bool MainContext::unsavedChanges() const {
    // Without a loaded airfoil, and in the comparison or simple plot modes, nothing counts as
    // unsaved.
    if (!project_.airfoilLoaded || project_.compareMode || project_.simplePlotMode) return false;
    // With no snapshot (after clearRibHistory), the modified flag decides.
    if (!savedValues_) return project_.modified;
    // The check compares what is shown with the snapshot, so a change that was taken back counts
    // as unsaved no more.
    return !sameOnScreen(project_.values(), *savedValues_);
}

void MainContext::markSaved() {
    savedValues_ = project_.values();
    showModified();
}

void MainContext::showModified() { view_.setDocumentModified(unsavedChanges()); }

void MainContext::reportError(std::string_view placeTag, const ErrorInfo& error) {
    ::morvaine::reportError(platform_, texts_, error, placeTag);
}

void MainContext::checkFolders() {
    const RibProject& p = project_;
    const std::string program = programFolder().string();
    // The folders can only be named in the settings file for now: the
    // message says which file and which keys.
    auto alert = [&](const std::string& folder) {
        // The message is built as: text 1, the folder, text 2, a blank line, text 3, then the
        // settings file's path on its own line.
        const std::string text = texts_.text("FrmMainMessage", "1") + " " + withoutTrailingSlash(folder) + " " +
                                 texts_.text("FrmMainMessage", "2") + "\n\n" + texts_.text("FrmMainMessage", "3") +
                                 "\n" + programFile(kSettingsFile).string();
        platform_.message(text, MessageIcon::Error, MessageButtons::Ok, "Alert");
    };
    auto query = [](const std::string& folder) {
        const FolderState s = folderState(folder);
        if (s == FolderState::Missing)
            throw MorvaineError(errnum::kPathNotFound, "Path not found: " + folder);
        return s;
    };
    try {
        // At most one alert is raised per call. An unusable airfoil folder wins. Only when both
        // folders are usable is either checked against the program folder, the airfoil folder
        // first. Otherwise the generated folder is the one named.
        if (query(p.airfoilFolder) != FolderState::Usable) {
            alert(p.airfoilFolder);
        } else if (query(p.generatedAirfoilFolder) == FolderState::Usable) {
            if (sameFolder(p.airfoilFolder, program))
                alert(p.airfoilFolder);
            else if (sameFolder(p.generatedAirfoilFolder, program))
                alert(p.generatedAirfoilFolder);
        } else {
            alert(p.generatedAirfoilFolder);
        }
    } catch (const MorvaineError& e) {
        reportError(" ControlRep", e.info());
        // Clears the busy state so that a missing folder does not leave the window busy.
        platform_.setBusy(false);
    }
}

bool MainContext::runCommand(Command id) {
    const CommandStates::Handler* handler = commands_.enabledHandler(id);
    // Null means the command has no handler or is disabled; nothing runs and the result is false.
    if (!handler) return false;
    try {
        (*handler)();
    } catch (const std::exception& e) {
        // The handler may have set the busy state before failing, so it is cleared before the
        // error message appears.
        platform_.setBusy(false);
        reportError(" Main/" + std::string(commandInfo(id).name), errorInfoOf(e));
    }
    // Runs after a failure too, since the handler may have changed the project before throwing.
    showModified();
    return true;
}

void MainContext::rebuildDerivedTexts() {
    morvaine::rebuildDerivedTexts(project_, texts_, featureDialogs_);
    toolHooks().refreshBaseDialogs();
    if (featureEditors_) featureEditors_->chordChanged();
    if (ribDialogs_) ribDialogs_->refreshOpen();
}

void MainContext::closeFeatureDialogs() {
    if (featureEditors_) featureEditors_->closeAll();
    if (ribDialogs_) ribDialogs_->closeAll();
    view_.closeFeatureDialogs();
}

RibProject MainContext::toolProject() const {
    // Returns a copy, so the tools never alter the rib in the window.
    return project_;
}

void MainContext::keepToolFolders(const RibProject& toolProject) {
    project_.lastAirfoilFolder = toolProject.lastAirfoilFolder;
    project_.generatedAirfoilFolder = toolProject.generatedAirfoilFolder;
}

void MainContext::setCaption(const std::string& caption) {
    caption_ = caption;
    view_.setCaption(caption);
    showModified();
}

DrawOptions MainContext::drawOptions() const {
    return {commands_.checked(Command::ShowLeThickness), commands_.checked(Command::ShowTeThickness),
            commands_.checked(Command::ShowChordThickness)};
}

// --- undo and redo of the rib ------------------------------------------------------------------

void MainContext::recordRibChange() {
    // The project is marked modified even when the history records no new step. Undo and Redo
    // states are refreshed only when a step was added.
    project_.modified = true;
    if (history_.record(project_)) showUndoStates();
    showModified();
}

bool MainContext::recordRibChangeIfAny() {
    // Unchanged values leave both the modified flag and the history as they were.
    if (!history_.record(project_)) return false;
    project_.modified = true;
    showUndoStates();
    showModified();
    return true;
}

void MainContext::undoRibChange() {
    if (!history_.canUndo()) return;
    closeFeatureDialogs();
    history_.undo(project_);
    project_.modified = true;
    // Feature locations are recomputed from the restored values before affiche draws them.
    updateFeatureLocations(project_);
    showUndoStates();
    affiche();
    showModified();
}

void MainContext::redoRibChange() {
    if (!history_.canRedo()) return;
    closeFeatureDialogs();
    history_.redo(project_);
    project_.modified = true;
    updateFeatureLocations(project_);
    showUndoStates();
    affiche();
    showModified();
}

void MainContext::resetRibHistory() {
    history_.reset(project_);
    showUndoStates();
}

void MainContext::clearRibHistory() {
    history_.clear();
    // Without the snapshot, unsavedChanges relies on the modified flag alone.
    savedValues_.reset();
    showUndoStates();
    showModified();
}

void MainContext::showUndoStates() {
    commands_.setEnabled(Command::Undo, history_.canUndo());
    commands_.setEnabled(Command::Redo, history_.canRedo());
}

// --- the enabling rules ----------------------------------------------------------------------

void MainContext::enableRibCommands() {
    closeFeatureDialogs();
    // Dialogs are closed before every command is enabled, so none stays open over the new rib.
    commands_.enableAll();
    rebuildDerivedTexts();
    // A new rib: its first state is the one undo comes back to, and the one
    // on disk (an airfoil file, or the rib file just opened).
    resetRibHistory();
    // Taken after the reset, so the snapshot equals the first undo step and unsavedChanges starts
    // false.
    markSaved();
}

void MainContext::disableFileCommands() {
    commands_.setGroupEnabled(
        CommandGroup::SaveAndExport | CommandGroup::Printing | CommandGroup::HeelAndText | CommandGroup::FoamLayout,
        false);
}

void MainContext::disableRibCommands() {
    // Printing is switched back on while the rib and foam layout groups go off.
    commands_.setGroupEnabled(CommandGroup::Printing, true);
    commands_.setGroupEnabled(CommandGroup::FoamLayout | CommandGroup::Rib, false);
}

void MainContext::enableClearedCommands() {
    commands_.setGroupEnabled(CommandGroup::Rib | CommandGroup::CoordinatesEditor, true);
}

}  // namespace morvaine
