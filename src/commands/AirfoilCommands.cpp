/*
 * Opens an airfoil through the selection dialog or from a recent-files item, then runs one shared
 * finishing sequence, afterAirfoilChosen. That sequence sets the caption, records the path in the
 * recent list, marks the project modified with no rib file, takes the chord from the title, and
 * prepares and redraws. The constructor binds the open command and one handler per recent-files
 * slot, each capturing its own index. openAirfoilFile reads without preparing and copies the
 * points into the project, so file opens and dialog opens reach the same prepareAndRedraw. recent_
 * holds the paths refreshRecentMenu last showed, and openRecentAirfoil opens only from it.
 */
#include "commands/AirfoilCommands.h"

#include <cmath>
#include <utility>

#include "airfoil/AirfoilPreparation.h"
#include "airfoil/AirfoilLoading.h"
#include "commands/EntryMessages.h"
#include "commands/MainContext.h"
#include "commands/ProjectCommands.h"
#include "commands/ViewCommands.h"
#include "dialogs/AirfoilRepairOffer.h"
#include "dialogs/AirfoilSelectionDialog.h"
#include "commands/MainWindowView.h"
#include "platform/PlatformServices.h"
#include "project/RibProject.h"
#include "settings/RecentFiles.h"
#include "text/Texts.h"
#include "tools/AirfoilViews.h"
#include "units/LengthText.h"

namespace morvaine {

AirfoilCommands::AirfoilCommands(MainContext& context, ViewCommands& viewCommands)
    : context_(context), viewCommands_(viewCommands), project_(context.project()),
      platform_(context.platform()), texts_(context.texts()), view_(context.view()) {
    CommandStates& commands = context_.commands();
    // The handlers capture this, so this object must outlive every call of them.
    commands.registerHandler(Command::OpenAirfoil, [this] { loadChosenAirfoil(); });
    // There is one handler per slot, 0 to kRecentFileCount-1, and k is captured by value so each
    // item opens its own slot.
    for (int k = 0; k < kRecentFileCount; ++k)
        commands.registerHandler(recentFileCommand(k), [this, k] { openRecentAirfoil(k); });
}

void AirfoilCommands::affiche() { context_.affiche(); }
void AirfoilCommands::affclear() { context_.affclear(); }
void AirfoilCommands::resetView() { viewCommands_.resetView(); }
void AirfoilCommands::enableRibCommands() { context_.enableRibCommands(); }
void AirfoilCommands::setCaption(const std::string& caption) { context_.setCaption(caption); }
void AirfoilCommands::reportError(std::string_view placeTag, const ErrorInfo& error) {
    context_.reportError(placeTag, error);
}

// --- airfoil load -------------------------------------------------------------------------------

void AirfoilCommands::prepareAndRedraw() {
    // Every preparation failure is reported under its own place tag, even when clearProject is
    // false and the rib is drawn anyway.
    PrepareResult r = prepareAirfoil(project_.airfoil);
    for (const auto& f : r.failures) reportError(f.place, {f.number, f.description});
    if (r.clearProject) {
        // Without a leading edge there is no rib to enable commands for.
        affclear();
        return;
    }
    // The view is reset before the rib commands and affiche, so the redraw starts from the reset
    // view.
    resetView();
    enableRibCommands();
    affiche();
}

void AirfoilCommands::showAirfoilCaption() {
    setCaption(airfoilCaption(project_, texts_));
}

// The free function is qualified with the namespace so it is not this member of the same name; an
// empty optional leaves project_.chord as it was.
void AirfoilCommands::chordFromTitle() {
    // A title without a usable length ("Chord : nan", ": 1e30", 0) keeps the
    // chord in force: it is no chord to draw at.
    if (const auto chord = morvaine::chordFromTitle(project_.airfoil.title, project_.unit())) project_.chord = *chord;
}

// The order matters: chordFromTitle runs before prepareAndRedraw, so the new chord is set before
// preparation and redraw.
void AirfoilCommands::afterAirfoilChosen() {
    showAirfoilCaption();
    // The busy pointer is held for the rest of the function, through the recent-list update,
    // preparation and redraw.
    BusyPointer busy(platform_);
    addRecentFile(project_.airfoilPath);
    refreshRecentMenu();
    project_.modified = true;
    // A new rib from an airfoil: no rib file yet, Save asks for one.
    project_.projectPath.clear();
    // Until the user saves, the rib's file name is the airfoil's name.
    project_.projectFileName = project_.airfoil.name;
    chordFromTitle();
    prepareAndRedraw();
}

bool AirfoilCommands::askBeforeReplacing() {
    return context_.confirmDiscard(texts_.text("FrmMainMessage", "19"), texts_.text("frmopen", "1"));
}

bool AirfoilCommands::loadChosenAirfoil() {
    // The question comes before any project flag changes, so declining leaves the current rib as
    // it was.
    if (!askBeforeReplacing()) return false;
    // A plain open neither keeps a compared first airfoil nor stays in the simple plot, and the
    // dialog hides its keep option.
    project_.keepAirfoil1 = false;
    project_.simplePlotMode = false;
    AirfoilSelection dialog(project_, platform_, texts_);
    dialog.showKeepAirfoil1 = false;
    dialog.load(texts_.text("frmopen", "1"));
    view_.showAirfoilDialog(dialog);
    if (!dialog.closed()) dialog.pressCancel();  // closed by the window frame
    // A cancel returns false after keepAirfoil1 and simplePlotMode were already cleared.
    if (dialog.cancelled()) return false;
    afterAirfoilChosen();
    return true;
}

// --- recent files ---------------------------------------------------------------------------------

void AirfoilCommands::refreshRecentMenu() {
    const auto entries = recentMenuEntries();
    // An empty first entry means an empty list, and the menu items and separator are left as they
    // were.
    if (entries[0].empty()) return;
    for (int k = 0; k < kRecentFileCount; ++k) {
        const std::string& path = entries[static_cast<std::size_t>(k)];
        // Entries stop at the first empty path, and slots past it keep the path recent_ held
        // before and their menu state.
        if (path.empty()) break;
        recent_[static_cast<std::size_t>(k)] = path;
        view_.setRecentFileText(recentFileCommand(k), path);
        view_.setCommandVisible(recentFileCommand(k), true);
        view_.setCommandVisible(Command::RecentFilesSeparator, true);
    }
}

void AirfoilCommands::openRecentAirfoil(int k) {
    if (k < 0 || k >= kRecentFileCount) return;
    // The path is copied rather than referenced, because opening the file calls refreshRecentMenu,
    // which rewrites recent_.
    const std::string path = recent_[static_cast<std::size_t>(k)];
    if (path.empty()) return;
    // The replace question comes after the empty-slot check, so an unused item asks nothing.
    if (!askBeforeReplacing()) return;
    openAirfoilFile(path, " Main/FileMru");
}

void AirfoilCommands::openAirfoilFile(const std::string& path, std::string_view placeTag) {
    RibProject& p = project_;
    try {
        // A missing file is reported under the caller's tag, and busy is cleared before returning,
        // as in the catch below.
        if (!fileExists(path)) {
            reportError(placeTag, {errnum::kFileNotFound, "File not found: " + path});
            platform_.setBusy(false);
            return;
        }
        p.simplePlotMode = false;
        // loadingProject is true while the file is read, and both outcomes below clear it.
        p.loadingProject = true;
        // Prepared by afterAirfoilChosen, with the window's reports. A file the
        // reader accepts opens from this list however few its points.
        const AirfoilLoadResult load = loadAirfoil(path, {.prepare = false});
        if (!load.readAccepted()) {
            p.airfoilReadOk = false;
            p.loadingProject = false;
            // Only a refusal leads to a repair offer; any other read failure is reported under the
            // reader's own tag, not placeTag.
            if (load.status == AirfoilLoadStatus::Refused) {
                const std::string caption = texts_.text("frmopen", "1");
                const RepairOffer offer =
                    offerAirfoilRepair(path, load.refusal, p.generatedAirfoilFolder, platform_, texts_, caption);
                if (offer.outcome == RepairOffer::Outcome::NotRepairable)
                    platform_.message(refusalMessage(load.refusal, texts_), MessageIcon::Information,
                                      MessageButtons::Ok, caption);
                if (offer.outcome == RepairOffer::Outcome::Written) {
                    // The written copy is opened recursively with the same tag, and it is
                    // announced only if it really became the project's airfoil.
                    openAirfoilFile(offer.copyPath, placeTag);
                    if (p.airfoilPath == offer.copyPath) tellRepairedCopy(offer, platform_, texts_, caption);
                }
            } else
                reportError(" Open/FichierLecture", load.error);
            return;
        }
        // From here the read was accepted: path, points, name and extension are set before
        // afterAirfoilChosen uses them for the caption, recent list and file name.
        p.airfoilPath = path;
        copyReadPoints(p.airfoil, load.airfoil);
        p.airfoilReadOk = true;
        p.airfoil.name = load.airfoil.name;
        p.airfoil.extension = load.airfoil.extension;
        p.airfoilLoaded = true;
        p.loadingProject = false;
        afterAirfoilChosen();
    } catch (const std::exception& e) {
        reportError(placeTag, errorInfoOf(e));
        platform_.setBusy(false);
    }
}

}  // namespace morvaine
