#include "commands/MainController.h"

#include <utility>

#include "commands/EntryMessages.h"
#include "dialogs/LanguageDialog.h"

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <system_error>

#include "settings/RecentFiles.h"
#include "commands/Startup.h"
#include "text/Texts.h"
#include "project/RibProject.h"
#include "units/LengthText.h"
#include "airfoil/AirfoilPreparation.h"
#include "airfoil/AirfoilReader.h"
#include "dialogs/AirfoilSelectionDialog.h"
#include "platform/PlatformServices.h"
#include "settings/ProgramFolder.h"
#include "settings/Language.h"
#include "settings/SettingsFile.h"

namespace morvaine {

namespace {

const std::string kTitle{kProgramTitle};

enum class FolderState { Missing, Usable, Unusable };

// A usable folder is a directory this user can list and enter; anything
// else that exists (a file, a folder without rights) is unusable.
FolderState folderState(const std::string& folder) {
    if (folder.empty()) return FolderState::Missing;
    std::error_code ec;
    const auto st = std::filesystem::status(folder, ec);
    if (ec || !std::filesystem::exists(st)) return FolderState::Missing;
    if (std::filesystem::is_directory(st) && ::access(folder.c_str(), R_OK | X_OK) == 0)
        return FolderState::Usable;
    return FolderState::Unusable;
}

std::string withoutTrailingSlash(std::string f) {
    while (f.size() > 1 && f.back() == '/') f.pop_back();
    return f;
}

bool sameFolder(const std::string& a, const std::string& b) {
    std::error_code ec;
    if (std::filesystem::equivalent(a, b, ec) && !ec) return true;
    return withoutTrailingSlash(a) == withoutTrailingSlash(b);
}

}  // namespace

MainController::MainController(RibProject& project, Settings& settings, LanguageFile& language,
                               const Texts& texts, PlatformServices& platform, MainView& view)
    : project_(project), settings_(settings), language_(language), texts_(texts), platform_(platform),
      view_(view) {
    for (const auto& c : allCommands()) {
        wanted_[std::string(c.name)] = true;
        if (c.kind == CommandKind::Checkable) checked_[std::string(c.name)] = false;
    }

    // The command table: every command built so far. The others stay disabled
    // until their part registers a handler here.
    registerCommand("mnu_fileopen", [this] { openProjectCommand(); });
    registerCommand("mnu_fileprofilopen", [this] { loadChosenAirfoil(); });
    registerCommand("mnu_filesaveas", [this] { saveProjectCommand(); });
    registerCommand("mnu_filedxf", [this] { exportDxf(); });
    registerCommand("mnu_fileexit", [this] { view_.requestClose(); });
    for (auto name : {kCmdInvert, kCmdLeThickness, kCmdTeThickness, kCmdChordThickness, kCmdSheetingLines})
        registerCommand(name, [this, name] { toggleCheck(name); });
    registerCommand("mnu_affclear", [this] { clearAllDataCommand(); });
    registerCommand("mnu_affLang", [this] { languageCommand(); });
    for (int k = 0; k < kRecentFileCount; ++k)
        registerCommand(recentFileCommand(k), [this, k] { openRecentAirfoil(k); });
    registerCommand("mnu_helpAbout", [this] { view_.showAbout(aboutTexts(texts_, project_.txtOk)); });

    for (const auto& c : allCommands()) applyState(c.name);
}

// --- the command table -----------------------------------------------------------------

void MainController::registerCommand(std::string_view name, Handler handler) {
    handlers_[std::string(name)] = std::move(handler);
    applyState(name);
}

bool MainController::hasHandler(std::string_view name) const {
    auto it = handlers_.find(name);
    return it != handlers_.end() && it->second;
}

bool MainController::wantedEnabled(std::string_view name) const {
    auto it = wanted_.find(name);
    return it != wanted_.end() && it->second;
}

bool MainController::commandEnabled(std::string_view name) const {
    const CommandInfo* info = findCommand(name);
    if (!info || info->kind == CommandKind::Separator) return false;
    return wantedEnabled(name) && (info->kind == CommandKind::Menu || hasHandler(name));
}

bool MainController::commandChecked(std::string_view name) const {
    auto it = checked_.find(name);
    return it != checked_.end() && it->second;
}

void MainController::applyState(std::string_view name) {
    const CommandInfo* info = findCommand(name);
    if (!info || info->kind == CommandKind::Separator) return;
    view_.setCommandEnabled(name, commandEnabled(name));
}

void MainController::setEnabled(std::string_view name, bool enabled) {
    auto it = wanted_.find(name);
    if (it == wanted_.end()) return;
    it->second = enabled;
    applyState(name);
}

void MainController::setChecked(std::string_view name, bool checked) {
    auto it = checked_.find(name);
    if (it == checked_.end()) return;
    it->second = checked;
    view_.setCommandChecked(name, checked);
}

bool MainController::runCommand(std::string_view name) {
    if (!commandEnabled(name)) return false;
    auto it = handlers_.find(name);
    if (it == handlers_.end() || !it->second) return false;
    try {
        it->second();
    } catch (const std::exception& e) {
        platform_.setBusy(false);
        reportError(" Main/" + std::string(name), errorInfoOf(e));
    }
    return true;
}

DrawOptions MainController::drawOptions() const {
    return {commandChecked(kCmdLeThickness), commandChecked(kCmdTeThickness), commandChecked(kCmdChordThickness)};
}

// --- start-up ------------------------------------------------------------------------------

bool MainController::load() {
    project_.modified = false;
    project_.showSheetingLines = true;
    platform_.setBusy(false);
    applyMainTexts();

    project_.unitSuffix = " mm";
    EntryErrors entryErrors;
    const bool firstStart = loadSettingsAtStart(project_, settings_, entryErrors);
    showEntryErrors(entryErrors, platform_, texts_);
    if (!firstStart) checkFolders();

    view_.setStatusText(kPanelUnit, "unit :" + project_.unitSuffix);
    view_.setZoomItems(zoomItems());
    selectZoom(3);

    view_.maximise();
    view_.setStatusText(kPanelVersion, versionPanelText());
    view_.setStatusText(kPanelInformation, "");

    for (const auto& c : allCommands())
        if (c.hidden) view_.setCommandVisible(c.name, false);
    for (int k = 0; k < kRecentFileCount; ++k) view_.setCommandVisible(recentFileCommand(k), false);
    view_.setCommandVisible(kRecentFileSeparator, false);
    setChecked(kCmdSheetingLines, true);
    refreshRecentMenu();
    disableFileCommands();
    return firstStart;
}

void MainController::applyMainTexts() {
    ApplyMainTexts(texts_, project_, [this](std::string_view element, TextRole role, const std::string& text) {
        view_.setElementText(element, role, text);
    });
}

void MainController::finishStartUp() {
    if (!settings_.firstStart) return;
    if (installAirfoilPack) installAirfoilPack();
    finishFirstStart(settings_);
}

// --- redraw --------------------------------------------------------------------------------

void MainController::affiche() {
    RibProject& p = project_;
    if (p.compareMode || p.thicknessCamberMode || p.simplePlotMode || !p.airfoilLoaded) return;
    try {
        setScreenView(p);
        if (!ribOutlineFits(p)) {
            platform_.message(texts_.text("FrmMainMessage", "13"), MessageIcon::Warning, MessageButtons::Ok,
                              texts_.text("FrmMainMessage", "14"));
            return;
        }
        view_.clearDrawing();
        struct EndDrawing {
            MainView& v;
            ~EndDrawing() { v.endDrawing(); }
        };
        DrawingSurface& surface = view_.beginDrawing();
        {
            EndDrawing end{view_};
            drawRibReported(p, settings_, texts_, platform_, surface, geometry_, drawOptions());
        }
        refreshStatusPanels();
    } catch (const std::exception& e) {
        reportError(kDrawErrorPlace, errorInfoOf(e));
    }
}

void MainController::refreshStatusPanels() {
    view_.setStatusText(kPanelVersion, versionPanelText());
    const RibProject& p = project_;
    if (!p.airfoilLoaded) {
        view_.setStatusText(kPanelInformation, "");
        return;
    }
    std::string info = p.txtAirfoil + " : " + p.airfoil.name + "  " + p.txtChord + " : " + p.chord.text +
                       p.unitSuffix;
    if (!p.airfoil.title.starts_with('1')) info += " <> Information : " + p.airfoil.title;
    view_.setStatusText(kPanelInformation, info);
}

void MainController::redrawSpecialViews() {
    if (project_.compareMode && redrawCompare) redrawCompare();
    if (project_.thicknessCamberMode && redrawThicknessCamber) redrawThicknessCamber();
    if (project_.simplePlotMode && redrawSimplePlot) redrawSimplePlot();
}

// --- clear -----------------------------------------------------------------------------------

void MainController::affclear() {
    RibProject& p = project_;
    try {
        p.saved = false;
        platform_.setBusy(true);
        view_.closeFeatureDialogs();

        EntryErrors entryErrors;
        clearFeatures(p, entryErrors);
        showEntryErrors(std::exchange(entryErrors, {}), platform_, texts_);
        writeTextSize(p.text.fontSize);
        p.airfoil.maxThickness = 0;
        p.airfoil.maxCamber = 0;
        resetView();
        disableFileCommands();

        for (auto name : commandgroup::ribCommands()) setEnabled(name, true);
        setEnabled(commandgroup::kCoordinatesEditor, true);
        for (auto name : {kCmdInvert, kCmdLeThickness, kCmdTeThickness, kCmdChordThickness})
            setChecked(name, false);
        setChecked(kCmdSheetingLines, true);

        checkFolders();

        p.invertAirfoil = false;
        p.showSheetingLines = true;
        view_.setStatusText(kPanelInformation, "");
        setCaption(kTitle);
        p.airfoil.name.clear();
        p.airfoil.title.clear();
        p.airfoilLoaded = false;
        p.modified = false;
        p.dialogCancelled = false;
        p.loadingProject = false;
        p.simplePlotMode = false;
        p.text.userEdited = false;
        view_.clearDrawing();
        selectZoom(3);

        ReadDefaults(p, entryErrors);
        showEntryErrors(entryErrors, platform_, texts_);
        platform_.setBusy(false);
    } catch (const std::exception& e) {
        platform_.setBusy(false);
        reportError(" Main/AffichClear", errorInfoOf(e));
        forceClearedState();
    }
}

void MainController::forceClearedState() {
    RibProject& p = project_;
    view_.setStatusText(kPanelInformation, "");
    setCaption(kTitle);
    p.airfoil.name.clear();
    p.airfoil.title.clear();
    p.airfoilLoaded = p.modified = p.saved = p.dialogCancelled = p.loadingProject = false;
    p.compareMode = p.thicknessCamberMode = p.simplePlotMode = false;
    p.lastProjectFolder = p.airfoilFolder;
    view_.clearDrawing();
    disableFileCommands();
}

bool MainController::confirmDiscard(const std::string& text, const std::string& title) {
    project_.lastAnswer = AnswerCode::None;
    if (project_.modified && !project_.compareMode) {
        const auto answer = platform_.message(text, MessageIcon::Question, MessageButtons::YesNo, title, 1);
        project_.lastAnswer = static_cast<AnswerCode>(answerCode(answer));
    }
    return project_.lastAnswer != AnswerCode::No;
}

void MainController::checkFolders() {
    const RibProject& p = project_;
    const std::string program = programFolder().string();
    auto alert = [&](const std::string& folder, bool underAirfoils) {
        std::string text = texts_.text("FrmMainMessage", "1") + " " + withoutTrailingSlash(folder);
        text += underAirfoils ? "/airfoils  /...  " : " ";
        text += texts_.text("FrmMainMessage", "2") + "\n\n" + texts_.text("FrmMainMessage", "3");
        platform_.message(text, MessageIcon::Error, MessageButtons::Ok, "Alert");
    };
    auto query = [](const std::string& folder) {
        const FolderState s = folderState(folder);
        if (s == FolderState::Missing)
            throw MorvaineError(errnum::kPathNotFound, "Path not found: " + folder);
        return s;
    };
    try {
        if (query(p.airfoilFolder) != FolderState::Usable) {
            alert(p.airfoilFolder, false);
        } else if (query(p.generatedAirfoilFolder) == FolderState::Usable) {
            if (sameFolder(p.airfoilFolder, program))
                alert(p.airfoilFolder, true);
            else if (sameFolder(p.generatedAirfoilFolder, program))
                alert(p.generatedAirfoilFolder, true);
        } else {
            alert(p.generatedAirfoilFolder, false);
        }
    } catch (const MorvaineError& e) {
        reportError(" ControlRep", e.info());
        platform_.setBusy(false);
    }
}

void MainController::reportError(std::string_view placeTag, const ErrorInfo& error) {
    ::morvaine::reportError(platform_, texts_, error, placeTag);
}

// --- command states ---------------------------------------------------------------------------

void MainController::enableRibCommands() {
    view_.closeFeatureDialogs();
    for (const auto& c : allCommands())
        if (c.kind != CommandKind::Separator) setEnabled(c.name, true);
    rebuildDerivedTexts();
}

void MainController::disableFileCommands() {
    for (auto name : commandgroup::saveAndExport()) setEnabled(name, false);
    for (auto name : commandgroup::printing()) setEnabled(name, false);
    for (auto name : commandgroup::heelAndText()) setEnabled(name, false);
    setEnabled(commandgroup::kFoamLayoutMenu, false);
}

void MainController::disableRibCommands() {
    for (auto name : commandgroup::printing()) setEnabled(name, true);
    setEnabled(commandgroup::kFoamLayoutMenu, false);
    for (auto name : commandgroup::ribCommands()) setEnabled(name, false);
}

void MainController::rebuildDerivedTexts() {
    rebuildTextContent(project_, texts_);
    if (refreshBaseDialogs) refreshBaseDialogs();
}

// --- airfoil load -------------------------------------------------------------------------------

void MainController::resetView() {
    if (resetThicknessCamber) resetThicknessCamber();
    project_.view.scroll = 0;
    view_.setScrollPosition(0);
    project_.thicknessCamberMode = false;
    project_.compareMode = false;
}

void MainController::prepareAndRedraw() {
    PrepareResult r = prepareAirfoil(project_.airfoil);
    for (const auto& f : r.failures) reportError(f.place, {f.number, f.description});
    if (r.clearProject) {
        // Without a leading edge there is no rib to enable commands for.
        affclear();
        return;
    }
    resetView();
    enableRibCommands();
    affiche();
}

void MainController::setCaption(const std::string& caption) {
    caption_ = caption;
    view_.setCaption(caption);
}

void MainController::showAirfoilCaption() {
    setCaption(kTitle + " " + project_.txtAirfoil + " : " + project_.airfoil.name);
}

void MainController::chordFromTitle() {
    RibProject& p = project_;
    const std::string& title = p.airfoil.title;
    const auto colon = title.find(':');
    if (colon == std::string::npos) return;
    std::string text = title.substr(colon + 1);
    if (p.inches()) text = text.size() >= 2 ? text.substr(0, text.size() - 2) : std::string();
    const double mm = parseLengthMm(text, p.unit(), platform_, texts_);
    const auto chordMm = static_cast<float>(mm);
    // A title whose colon is not followed by a usable length keeps the chord:
    // a zero or negative chord cannot be drawn.
    if (!(chordMm > 0) || !std::isfinite(chordMm)) return;
    p.chord.mm = chordMm;
    p.chord.text = p.inches() ? formatLength(chordMm, Unit::Inches) : shortestText(chordMm);
}

void MainController::afterAirfoilChosen() {
    showAirfoilCaption();
    BusyPointer busy(platform_);
    addRecentFile(project_.airfoilPath);
    refreshRecentMenu();
    project_.modified = true;
    project_.projectFileName = project_.airfoil.name;
    chordFromTitle();
    prepareAndRedraw();
}

void MainController::loadChosenAirfoil() {
    project_.keepAirfoil1 = false;
    project_.simplePlotMode = false;
    project_.dialogCancelled = false;
    AirfoilSelection dialog(project_, platform_, texts_);
    dialog.showKeepAirfoil1 = false;
    dialog.load(texts_.text("frmopen", "1"));
    view_.showAirfoilDialog(dialog);
    if (!dialog.closed()) dialog.pressCancel();  // closed by the window frame
    if (dialog.cancelled()) return;
    afterAirfoilChosen();
}

// --- recent files ---------------------------------------------------------------------------------

void MainController::refreshRecentMenu() {
    const auto entries = recentMenuEntries();
    if (entries[0].empty()) return;
    for (int k = 0; k < kRecentFileCount; ++k) {
        const std::string& path = entries[static_cast<std::size_t>(k)];
        if (path.empty()) break;
        recent_[static_cast<std::size_t>(k)] = path;
        view_.setRecentFileText(k, path);
        view_.setCommandVisible(recentFileCommand(k), true);
        view_.setCommandVisible(kRecentFileSeparator, true);
    }
}

void MainController::openRecentAirfoil(int k) {
    if (k < 0 || k >= kRecentFileCount) return;
    RibProject& p = project_;
    try {
        const std::string path = recent_[static_cast<std::size_t>(k)];
        if (path.empty()) return;
        if (!fileExists(path)) {
            reportError(" Main/FileMru", {errnum::kFileNotFound, "File not found: " + path});
            platform_.setBusy(false);
            return;
        }
        p.simplePlotMode = false;
        p.loadingProject = true;
        AirfoilReadResult r = readAirfoilFile(path);
        if (!r.accepted()) {
            p.airfoilReadOk = false;
            p.loadingProject = false;
            if (r.status == AirfoilReadStatus::Refused)
                platform_.message(refusalMessage(r.refusal, texts_), MessageIcon::Information, MessageButtons::Ok,
                                  texts_.text("frmopen", "1"));
            else
                reportError(" Open/FichierLecture", {r.errorNumber, r.errorDescription});
            return;
        }
        p.airfoilPath = path;
        p.airfoil.title = r.airfoil.title;
        p.airfoil.points = std::move(r.airfoil.points);
        p.airfoilReadOk = true;
        p.airfoil.name = airfoilNameOf(path);
        p.airfoil.extension = airfoilExtensionOf(path);
        p.airfoilLoaded = true;
        p.loadingProject = false;
        afterAirfoilChosen();
    } catch (const std::exception& e) {
        reportError(" Main/FileMru", errorInfoOf(e));
        platform_.setBusy(false);
    }
}

// --- view commands ------------------------------------------------------------------------------------

void MainController::toggleCheck(std::string_view name) {
    const bool c = !commandChecked(name);
    setChecked(name, c);
    if (name == kCmdInvert) {
        project_.invertAirfoil = c;
        if (project_.simplePlotMode) {
            if (redrawSimplePlot) redrawSimplePlot();
            return;
        }
    } else if (name == kCmdSheetingLines) {
        project_.showSheetingLines = c;
    }
    affiche();
}

void MainController::clearAllDataCommand() {
    if (!project_.simplePlotMode) {
        if (!project_.airfoilLoaded) return;
        // Asked whenever the rib holds unsaved changes, also after a save
        // followed by new changes.
        if (!confirmDiscard(texts_.text("FrmMainMessage", "5"), texts_.text("FrmMainMessage", "6"))) return;
    }
    affclear();
}

void MainController::languageCommand() {
    view_.closeFeatureDialogs();
    LanguageDialog dialog(language_, project_);
    view_.showLanguageDialog(dialog);
    if (dialog.accepted().empty()) return;
    applyMainTexts();
    if (project_.compareMode && redrawCompare) redrawCompare();
    if (project_.thicknessCamberMode && redrawThicknessCamber) redrawThicknessCamber();
    affiche();
}

// --- files ---------------------------------------------------------------------------------------------

ProjectFileHooks MainController::projectFileHooks() {
    ProjectFileHooks hooks;
    hooks.clearProject = [this] { affclear(); };
    hooks.setCaption = [this](const std::string& c) { setCaption(c); };
    hooks.prepareAndRedraw = [this] { prepareAndRedraw(); };
    return hooks;
}

void MainController::openProjectCommand() {
    if (project_.airfoilLoaded &&
        !confirmDiscard(texts_.text("fileopen", "1"), texts_.text("fileopen", "2")))
        return;
    openProject(project_, platform_, texts_, projectFileHooks());
}

OpenOutcome MainController::openProjectFile(const std::string& path) {
    return openProjectPath(path, project_, platform_, texts_, projectFileHooks());
}

void MainController::saveProjectCommand() { saveProject(project_, platform_, texts_, projectFileHooks()); }

void MainController::exportDxf() {
    exportDxfCommand(project_, settings_, texts_, platform_, caption_, dxfMemory_);
}

// --- window events ------------------------------------------------------------------------------------

const std::vector<std::string>& MainController::zoomItems() {
    static const std::vector<std::string> items{"Zoom 300 %", "Zoom 200 %", "Zoom 150 %", "Zoom 100 %",
                                                "Zoom  75 %", "Zoom  50 %", "Zoom  25 %"};
    return items;
}

void MainController::zoomCommand(int index) {
    const auto& items = zoomItems();
    if (index < 0 || index >= static_cast<int>(items.size())) return;
    const std::string& item = items[static_cast<std::size_t>(index)];
    // The first three of the last five characters: "300", " 75".
    const std::string value = item.substr(item.size() - 5, 3);
    project_.view.zoom = static_cast<float>(numberValue(value) / 100);
    project_.view.scroll = 0;
    view_.setScrollPosition(0);
    redrawSpecialViews();
    affiche();
}

void MainController::selectZoom(int index) {
    view_.showZoomItem(index);
    zoomCommand(index);
}

void MainController::scrollCommand(int value) {
    project_.view.scroll = static_cast<std::int16_t>(-value);
    redrawSpecialViews();
    affiche();
}

void MainController::resized() {
    // The caption keeps what it shows (the airfoil or rib file name).
    redrawSpecialViews();
    affiche();
}

void MainController::drawingAreaMouseDown(MouseButton button) {
    if (button == MouseButton::Right) view_.popupRibMenu();
}

bool MainController::queryClose() {
    project_.dialogCancelled = false;
    const std::string text = project_.modified && !project_.compareMode
                                 ? texts_.text("FrmMainMessage", "4")
                                 : texts_.text("TextButton", "17") + " " + kTitle + " ? ";
    const auto answer = platform_.message(text, MessageIcon::Question, MessageButtons::YesNo, kTitle, 1);
    if (answer != MessageAnswer::Yes) return false;
    if (closeHelp) closeHelp();
    view_.closeFeatureDialogs();
    return true;
}

}  // namespace morvaine
