/*
 * Logic of the airfoil selection dialog, driven by a view that calls its methods for the user's
 * actions. It works directly on the RibProject it is given, so each click changes the project's
 * airfoil path, name, title and extension. load snapshots those fields and clears the path.
 * clickFile reads and previews a file into load_. pressOpen and doubleClickFile then accept it,
 * offer a repair, or tell why it cannot open; closeAccepted copies the points and remembers the
 * folder. pressCancel puts the snapshot back. chooseEndAirfoil runs the dialog once through the
 * view, without the keep-airfoil-1 box, and reports whether it ended in Cancel.
 */
#include "dialogs/AirfoilSelectionDialog.h"

#include "dialogs/AirfoilRepairOffer.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "text/Texts.h"
#include "project/RibProject.h"
#include "commands/ErrorReport.h"
#include "text/Errors.h"
#include "text/TextHelpers.h"
#include "platform/PlatformServices.h"
#include "commands/MainWindowView.h"
#include "settings/ProgramFolder.h"
#include "settings/SettingsFile.h"
#include "settings/Language.h"

namespace morvaine {

namespace {

// Literal texts of the dialog (not in the language files).
constexpr std::string_view kNotAnAirfoil = "This file is NOT an Airfoil file....";
constexpr std::string_view kUninstallFile = "Caution Uninstall file....";

// The size guard keeps a lone "/" so the root is not emptied. Example: "/a/b//" becomes "/a/b".
std::string withoutTrailingSlash(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

// The folder itself when it exists, else its nearest existing parent, else
// the home folder: the folder list cannot show a missing folder.
std::string existingFolder(const std::string& wanted) {
    // Errors are swallowed in ec, so a path that cannot be inspected counts as not a folder and
    // its parent is tried.
    std::error_code ec;
    std::filesystem::path p = withoutTrailingSlash(wanted);
    while (!p.empty()) {
        if (std::filesystem::is_directory(p, ec)) return p.string();
        // At the root, parent_path returns the path itself, and this break ends the climb. For a
        // relative path the parent finally becomes empty and the loop ends. Example:
        // "/home/u/gone/x" gives "/home/u" when that exists.
        if (p == p.parent_path()) break;
        p = p.parent_path();
    }
    return userHomeFolder().string();
}

}  // namespace

AirfoilSelection::AirfoilSelection(RibProject& project, PlatformServices& platform, const Texts& texts)
    : project_(project), platform_(platform), texts_(texts) {}

const std::array<std::string, 2>& AirfoilSelection::typeEntries() {
    // chooseType indexes into this array. It also cuts the file pattern at a fixed place from each
    // entry's end, so entries must end in "(*.xxx)".
    static const std::array<std::string, 2> entries{"Selig Files (*.dat)", "Coordinates Files (*.cor)"};
    return entries;
}

void AirfoilSelection::load(std::string caption) {
    // The snapshot is taken before clearing, so Cancel can put the fields back. The cleared path
    // makes Open with nothing chosen stop at the empty-path message in pressOpen.
    saved_ = {project_.airfoilPath, project_.airfoil.name, project_.airfoil.title, project_.airfoil.extension,
              project_.airfoilLoaded};
    project_.airfoilPath.clear();
    project_.airfoilLoaded = false;
    closed_ = false;

    labels_.caption = std::move(caption);
    labels_.keepAirfoil1 = texts_.text("frmopen", "2");
    labels_.drive = texts_.text("frmopen", "3");
    labels_.files = texts_.text("frmopen", "4");
    labels_.folders = texts_.text("frmopen", "5");
    labels_.path = texts_.text("frmopen", "6");
    labels_.type = texts_.text("frmopen", "7");
    labels_.fileName = texts_.text("frmopen", "8");
    labels_.open = texts_.text("TextButton", "12");
    labels_.openTip = texts_.text("frmopen", "8T");
    labels_.cancel = sharedWord(texts_, SharedWord::Cancel);
    labels_.help = sharedWord(texts_, SharedWord::Help);

    folder_ = existingFolder(project_.lastAirfoilFolder);
    chooseType(0);
}

void AirfoilSelection::setKeepAirfoil1(bool ticked) { project_.keepAirfoil1 = ticked; }

void AirfoilSelection::clearPreview() {
    previewShown_ = false;
    label1_.clear();
}

void AirfoilSelection::chooseType(int index) {
    const auto& entries = typeEntries();
    if (index < 0 || index >= static_cast<int>(entries.size())) return;
    typeIndex_ = index;
    clearPreview();
    // The five characters before the closing parenthesis.
    const std::string& e = entries[static_cast<std::size_t>(index)];
    // Example: "Selig Files (*.dat)" has 19 characters, and substr(13, 5) gives "*.dat".
    pattern_ = e.substr(e.size() - 6, 5);
}

void AirfoilSelection::changeFolder(std::string folder) {
    folder_ = withoutTrailingSlash(std::move(folder));
    fileNameShown_.clear();
    typed_.clear();
    label2_.clear();
    clearPreview();
}

std::string AirfoilSelection::shortenPath(const std::string& folder) {
    if (folder.size() <= 30) return folder;
    // Example: a 40-character folder becomes its first 12 characters, "...", and its last 10,
    // which is 25 in all.
    return folder.substr(0, 12) + "..." + folder.substr(folder.size() - 10);
}

std::string AirfoilSelection::pathLabel() const { return shortenPath(folder_); }

void AirfoilSelection::clickFile(const std::string& fileName) {
    BusyPointer busy(platform_);
    // The slash test avoids "//" when the folder is the root "/".
    project_.airfoilPath = folder_ + (folder_.ends_with('/') ? "" : "/") + fileName;
    fileNameShown_ = fileName;
    typed_ = fileName;

    // Read and checked only: Open hands the points to the window, which
    // prepares them. A file of 4 points or fewer is previewed and refused at Open.
    load_ = loadAirfoil(project_.airfoilPath, {.prepare = false});
    project_.airfoil.name = load_.airfoil.name;
    project_.airfoil.extension = load_.airfoil.extension;
    // Name and extension are copied even for a refused or unreadable file, so the extension and
    // name checks below always see this file's values.
    project_.airfoilReadOk = load_.readAccepted();
    clearPreview();
    label2_.clear();
    if (load_.readAccepted()) {
        project_.airfoil.title = load_.airfoil.title;
        previewShown_ = true;
        // A title starting with '1' is not shown; the file name labels the preview instead.
        label1_ = project_.airfoil.title.starts_with('1') ? project_.airfoil.name : project_.airfoil.title;
        label2_ = std::to_string(load_.airfoil.points.size()) + " " + texts_.text("frmopen", "24");
    } else if (load_.status == AirfoilLoadStatus::Refused) {
        project_.airfoil.title = load_.airfoil.title;
        label1_ = refusalLabel(load_.refusal, texts_);
        // A refusal is told at once on the click. The repair is offered only later, by Open or a
        // double click.
        platform_.message(refusalMessage(load_.refusal, texts_), MessageIcon::Information, MessageButtons::Ok,
                          labels_.caption);
    } else {
        reportError(platform_, texts_, load_.error, " Open/FichierLecture");
    }

    const std::string& ext = project_.airfoil.extension;
    // These checks only replace the preview and label. load_ and airfoilPath are kept as read.
    if (ext == "mrv" || ext == "MRV" || ext == "txt" || ext == "TXT") {
        clearPreview();
        label1_ = kNotAnAirfoil;
    }
    const std::string& name = project_.airfoil.name;
    if (name == "UNINSTAL" || name == "Uninstal") {
        clearPreview();
        label1_ = kUninstallFile;
    }
}

void AirfoilSelection::doubleClickFile(const std::string& fileName) {
    // The first click of a double click in the list has read the file already.
    if (fileName != fileNameShown_ || project_.airfoilPath.empty()) clickFile(fileName);
    // A refused or unreadable file has just been told by the click; one the
    // repair can make sound is offered for repair as Open would.
    if (load_.readAccepted()) pressOpen();
    else if (load_.status == AirfoilLoadStatus::Refused) offerRepair();
}

void AirfoilSelection::typeName(std::string text) { typed_ = std::move(text); }

AirfoilSelection::TypedName AirfoilSelection::readTypedName() {
    namespace fs = std::filesystem;
    // A trimmed name starting with "/" is absolute, "~" is taken from the home folder, and
    // anything else is relative to the current folder. Example: "~/foils" gives the home folder's
    // "foils".
    const std::string typed(trimmed(typed_));
    fs::path path;
    if (typed.starts_with('/'))
        path = typed;
    else if (typed == "~" || typed.starts_with("~/"))
        path = userHomeFolder() / typed.substr(std::min<std::size_t>(typed.size(), 2));
    else
        path = fs::path(folder_) / typed;
    path = path.lexically_normal();
    std::error_code ec;
    // A folder name changes the listed folder and reads nothing. Open then leaves the dialog up.
    if (fs::is_directory(path, ec)) {
        changeFolder(withoutTrailingSlash(path.string()));
        return TypedName::Folder;
    }
    // As file dialogs do: "naca2412" finds naca2412.dat in the *.dat view.
    if (!path.has_extension() && !fs::exists(path, ec)) path += pattern_.substr(1);
    const fs::path parent = path.parent_path();
    // When the typed path lies in another existing folder, that folder becomes current, so
    // clickFile joins the name to it. changeFolder also clears typed_.
    if (!parent.empty() && fs::is_directory(parent, ec) && withoutTrailingSlash(parent.string()) != folder_)
        changeFolder(withoutTrailingSlash(parent.string()));
    clickFile(path.filename().string());
    return TypedName::Read;
}

void AirfoilSelection::restoreSaved() {
    project_.airfoilPath = saved_.airfoilPath;
    project_.airfoil.name = saved_.name;
    project_.airfoil.title = saved_.title;
    project_.airfoil.extension = saved_.extension;
    project_.airfoilLoaded = saved_.airfoilLoaded;
}

void AirfoilSelection::closeAccepted() {
    // The read points move from load_ into the project only here. The folder is kept in the
    // project and passed to writeLastOpenProfil.
    copyReadPoints(project_.airfoil, load_.airfoil);
    project_.airfoilReadOk = true;
    project_.airfoilLoaded = true;
    project_.lastAirfoilFolder = folder_;
    writeLastOpenProfil(folder_);
    closed_ = true;
}

void AirfoilSelection::tellWhyNotOpened() {
    switch (load_.status) {
        case AirfoilLoadStatus::Refused:
            // offerRepair returns false only when nothing was offered. Otherwise its question
            // already carried the refusal, so the message is not shown twice.
            if (!offerRepair())
                platform_.message(refusalMessage(load_.refusal, texts_), MessageIcon::Information,
                                  MessageButtons::Ok, labels_.caption);
            break;
        case AirfoilLoadStatus::Unreadable:
            reportError(platform_, texts_, load_.error, " Open/FichierLecture");
            break;
        default:  // read, but 4 points or fewer
            platform_.message(texts_.text("frmopen", "23"), MessageIcon::Information, MessageButtons::Ok,
                              labels_.caption);
    }
}

bool AirfoilSelection::offerRepair() {
    const std::string original = project_.airfoilPath;
    const RepairOffer offer = offerAirfoilRepair(original, load_.refusal, project_.generatedAirfoilFolder,
                                                 platform_, texts_, labels_.caption);
    // NotRepairable returns false, so the caller tells the refusal. Declined returns true because
    // the user has already seen the offer. Written opens the copy.
    if (offer.outcome == RepairOffer::Outcome::NotRepairable) return false;
    if (offer.outcome != RepairOffer::Outcome::Written) return true;
    // The copy is opened as if it had been clicked in its own folder.
    const std::filesystem::path copy(offer.copyPath);
    const std::string folder = withoutTrailingSlash(copy.parent_path().string());
    // The comparison drops trailing slashes on both sides, so the list changes only for a
    // different folder.
    if (!folder.empty() && folder != withoutTrailingSlash(folder_)) changeFolder(folder);
    clickFile(copy.filename().string());
    // If the copy does not open, the click has told why, and the dialog stays open.
    if (!load_.opens()) return true;  // told by the click
    closeAccepted();
    tellRepairedCopy(offer, platform_, texts_, labels_.caption);
    return true;
}

void AirfoilSelection::pressOpen() {
    // A typed name that differs from the shown file is read first. Example: a typed folder changes
    // the list and returns, with the dialog still open.
    if (!trimmed(typed_).empty() && typed_ != fileNameShown_) {
        if (readTypedName() == TypedName::Folder) return;
        // A typed name is read as a click reads it, refusal told: a file the
        // repair can make sound is offered for repair as a clicked one is.
        if (!load_.readAccepted()) {
            if (load_.status == AirfoilLoadStatus::Refused) offerRepair();
            return;
        }
    }
    // Nothing was clicked or typed since load cleared the path.
    if (project_.airfoilPath.empty()) {
        platform_.message(texts_.text("frmopen", "22"), MessageIcon::Information, MessageButtons::Ok,
                          labels_.caption);
        return;
    }
    if (load_.opens()) {
        closeAccepted();
        return;
    }
    tellWhyNotOpened();
}

// The snapshot is restored and closed_ set, so the view can end the dialog and the caller sees
// cancelled().
void AirfoilSelection::pressCancel() {
    cancelled_ = true;
    restoreSaved();
    closed_ = true;
}

// The list is empty unless a preview is shown. Each airfoil point is mapped through previewPoint.
std::vector<TwipPoint> AirfoilSelection::previewPolyline() const {
    std::vector<TwipPoint> pts;
    if (!previewShown_) return pts;
    pts.reserve(load_.airfoil.points.size());
    for (const AirfoilPoint& q : load_.airfoil.points) pts.push_back(previewPoint(q.x, q.y));
    return pts;
}

bool chooseEndAirfoil(RibProject& project, PlatformServices& platform, const Texts& texts, MainWindowView& view,
                      const std::string& prompt) {
    // airfoilLoaded is put back after an accept, since closeAccepted sets it true. The chosen
    // points stay in project.airfoil.
    const bool wasLoaded = project.airfoilLoaded;
    project.keepAirfoil1 = false;
    AirfoilSelection dialog(project, platform, texts);
    dialog.showKeepAirfoil1 = false;
    dialog.load(prompt);
    view.showAirfoilDialog(dialog);
    // Closing through the window frame leaves closed() false, and it is treated as Cancel so the
    // snapshot is restored.
    if (!dialog.closed()) dialog.pressCancel();  // closed by the window frame
    if (dialog.cancelled()) return false;
    project.airfoilLoaded = wasLoaded;
    return true;
}

}  // namespace morvaine
