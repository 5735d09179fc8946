/*
 * Saves and opens rib project files, builds the main window's captions, and loads a project
 * without a window for batch use. Opening runs in a fixed order: the path is set and recorded as
 * the last-open folder, the project is cleared through the hooks, the file is read, parsed and
 * applied, the airfoil file is searched for by name, and the airfoil is loaded. Any failure along
 * the way is reported and the project cleared again. The window functions talk through
 * PlatformServices message boxes and the ProjectFileHooks callbacks, each of which may be absent.
 * The batch functions return an error string instead. Saving and opening share the project's path,
 * file name, last folder and modified and saved flags.
 */
#include "commands/ProjectCommands.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "airfoil/AirfoilLoading.h"
#include "commands/EntryMessages.h"
#include "commands/ErrorReport.h"
#include "platform/PlatformServices.h"
#include "rules/ValueRules.h"
#include "settings/SettingsFile.h"
#include "text/Texts.h"
#include "settings/Language.h"

namespace morvaine {

namespace fs = std::filesystem;

std::string severalAirfoilsText(const std::string& used, const std::vector<std::string>& others,
                                const Texts& texts) {
    // The file that was used comes first, then each other candidate on its own line.
    std::string out = texts.text("fileopen", "8") + "\n" + used + "\n" + texts.text("fileopen", "9");
    for (const auto& o : others) out += "\n" + o;
    return out;
}

namespace {

// Every place the airfoil was looked for, in the order of the search.
std::string messageNotFound(const RibProject& p, const Texts& texts, const std::string& name) {
    // The folders are listed in the order the search uses them: the two airfoil folders, then the
    // last project folder, then the last airfoil folder.
    return texts.text("fileopen", "3") + " " + name + "\n " + texts.text("fileopen", "4") + " \n" +
           p.airfoilFolder + " " + texts.text("fileopen", "5") + " " + p.generatedAirfoilFolder + "\n" +
           texts.text("fileopen", "6") + " " + p.lastProjectFolder + "\n" + texts.text("fileopen", "7") + " " +
           p.lastAirfoilFolder;
}

// The folders whose search stopped at its limits, said after the rest.
std::string searchCutShortText(const AirfoilFileSearch& search, const Texts& texts) {
    std::string out;
    for (const std::string& folder : search.cutShort)
        out += "\n" + texts.text("fileopen", "10") + " " + folder + " " + texts.text("fileopen", "11");
    return out;
}

// The folder of a path up to and including its last "/", and the part after it.
std::string folderOf(const std::string& path) {
    // Only '/' is treated as a separator. For example, "a/b/c.mrv" gives the folder "a/b/" and the
    // name "c.mrv", and a path without a slash gives an empty folder and the whole path as its
    // name.
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
std::string fileNameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::optional<std::string> browseForFolder(PlatformServices& platform, const std::string& prompt) {
    auto folder = platform.pickFolder(prompt);
    if (!folder) return std::nullopt;
    std::string s = *folder;
    // The folder is cut at the first NUL, so anything the platform left after it is dropped.
    if (const auto nul = s.find('\0'); nul != std::string::npos) s.resize(nul);
    return s;
}

// ---------------------------------------------------------------------------------
// Window commands

std::string airfoilCaption(const RibProject& p, const Texts& texts) {
    // Caption used while only an airfoil is shown, with no rib file.
    return std::string(kProgramTitle) + " " + sharedWord(texts, SharedWord::Airfoil) + " : " + p.airfoil.name;
}

std::string savedCaption(const RibProject& p, const Texts& texts) {
    // Caption after a save. It differs from openedCaption only in the spacing before the airfoil
    // word.
    return std::string(kProgramTitle) + " " + sharedWord(texts, SharedWord::RibComponents) + " : " + p.projectFileName + "  " +
           sharedWord(texts, SharedWord::Airfoil) + " : " + p.airfoil.name;
}

std::string openedCaption(const RibProject& p, const Texts& texts) {
    return std::string(kProgramTitle) + " " + sharedWord(texts, SharedWord::RibComponents) + " : " + p.projectFileName + " " +
           sharedWord(texts, SharedWord::Airfoil) + " : " + p.airfoil.name;
}

// This is empty when the rib has no file yet, and saveProject then falls back to other folders.
std::string ribFileFolder(const RibProject& p) { return p.projectPath.empty() ? std::string() : folderOf(p.projectPath); }

namespace {

// Writes the rib to path and makes it the current rib file.
bool writeProjectAt(const std::string& path, RibProject& project, PlatformServices& platform, const Texts& texts,
                    const ProjectFileHooks& hooks) {
    try {
        // writeProjectFile is given only the project, so the new path is set on it first. If the
        // write throws, the old path is put back and the error is passed on to the outer handler.
        const std::string previous = project.projectPath;
        project.projectPath = path;
        try {
            writeProjectFile(project);
        } catch (...) {
            project.projectPath = previous;
            throw;
        }
        // The folder, the file name and the flags change only after the write succeeded.
        project.lastProjectFolder = folderOf(path);
        writeLastOpenMrv(project.lastProjectFolder);
        project.projectFileName = fileNameOf(path);
        project.modified = false;
        project.saved = true;
        if (hooks.setCaption) hooks.setCaption(savedCaption(project, texts));
        return true;
    } catch (const std::exception& e) {
        // A failed write marks the project as not saved.
        project.saved = false;
        reportError(platform, texts, errorInfoOf(e), kSavePlace);
        return false;
    }
}

}  // namespace

bool saveProject(RibProject& project, PlatformServices& platform, const Texts& texts, const ProjectFileHooks& hooks) {
    std::optional<std::string> chosen;
    try {
        // The rib's own file's folder first: a rib is saved beside itself.
        project.lastProjectFolder = ribFileFolder(project);
        if (project.lastProjectFolder.empty()) project.lastProjectFolder = readLastOpenMrv();
        if (project.lastProjectFolder.empty()) project.lastProjectFolder = project.airfoilFolder;

        FileDialogRequest request;
        request.title = texts.text("filesaveas", "1");
        request.filter = texts.text("MainTolbar", "28") + " (*.mrv)|*.mrv|";
        request.defaultExtension = "mrv";
        request.initialFolder = project.lastProjectFolder;
        request.proposedName = project.projectFileName;
        request.overwritePrompt = true;
        chosen = platform.saveFile(request);
    } catch (const std::exception& e) {
        reportError(platform, texts, errorInfoOf(e), kSavePlace);
        return false;
    }
    // A cancelled dialog returns false without writing anything; only the initial folder has
    // changed.
    if (!chosen) return false;
    return writeProjectAt(*chosen, project, platform, texts, hooks);
}

bool saveProjectInPlace(RibProject& project, PlatformServices& platform, const Texts& texts,
                        const ProjectFileHooks& hooks) {
    // A rib with no file yet goes through Save As.
    if (project.projectPath.empty()) return saveProject(project, platform, texts, hooks);
    return writeProjectAt(project.projectPath, project, platform, texts, hooks);
}

OpenOutcome openProject(RibProject& project, PlatformServices& platform, const Texts& texts,
                        const ProjectFileHooks& hooks) {
    std::optional<std::string> chosen;
    try {
        // Unlike Save, Open starts in the last-open folder, not the rib's own folder.
        project.lastProjectFolder = readLastOpenMrv();
        if (project.lastProjectFolder.empty()) project.lastProjectFolder = project.airfoilFolder;
        FileDialogRequest request;
        request.title = texts.text("fileopen", "2");
        request.filter = texts.text("MainTolbar", "28") + " (*.mrv)|*.mrv|";
        request.initialFolder = project.lastProjectFolder;
        request.proposedName = project.projectFileName;
        chosen = platform.openFile(request);
    } catch (const std::exception& e) {
        reportError(platform, texts, errorInfoOf(e), kOpenPlace);
        return OpenOutcome::Refused;
    }
    // A dialog that threw counts as Refused, and one that was cancelled counts as Cancelled.
    if (!chosen) return OpenOutcome::Cancelled;
    return openProjectPath(*chosen, project, platform, texts, hooks);
}

OpenOutcome openProjectPath(const std::string& path, RibProject& project, PlatformServices& platform,
                            const Texts& texts, const ProjectFileHooks& hooks) {
    auto clear = [&] {
        if (hooks.clearProject) hooks.clearProject();
    };
    EntryErrors entryErrors;  // malformed inch texts of the file, told before anything else
    try {
        std::error_code ec;
        // The path is made absolute and normalized: "ribs/../w.mrv" opened from /work becomes
        // "/work/w.mrv". If that fails, the path is kept as given.
        const fs::path absolute = fs::absolute(fs::path(path), ec);
        project.projectPath = ec ? path : absolute.lexically_normal().string();
        project.lastProjectFolder = folderOf(project.projectPath);
        // The folder is recorded as the last one opened before the file is even read, so it is
        // kept even when the open fails.
        writeLastOpenMrv(project.lastProjectFolder);
        project.projectFileName = fileNameOf(project.projectPath);

        const std::string opening = project.projectPath;
        // The clear runs before anything is read, so a failed open leaves an empty project and not
        // a mix of old and new values.
        clear();
        project.projectPath = opening;  // the clear forgets the rib file it leaves
        BusyPointer busy(platform);
        // The flag stays set until the load has succeeded.
        project.loadingProject = true;

        // The file name of line 2, before the file is read into the project.
        const std::string bytes = readProjectBytes(project.projectPath);
        ProjectFileParse parsed = parseProjectFile(bytes, project.unit());
        // A file that does not parse is turned into an exception, so it goes through the same
        // report-and-clear path as a read error.
        if (!parsed.ok()) throw MorvaineError(parsed.refusal.number, parsed.refusal.description);
        const ProjectFileFields& fields = *parsed.fields;
        const auto refused = applyProjectFile(fields, project, entryErrors);
        // The entry errors are shown as soon as the file is applied, and the exchange empties them
        // so the catch below does not show them a second time.
        showEntryErrors(std::exchange(entryErrors, {}), platform, texts);
        if (refused) {
            const ErrorInfo info = fileValueRefusalInfo(*refused, texts);
            throw MorvaineError(info.number, info.description);
        }

        // The previous airfoil path is dropped, so a failed search cannot leave the old airfoil in
        // place.
        project.airfoilPath.clear();
        // A rib kept with its airfoil beside it, or drawn from an airfoil
        // outside the two folders, still opens; those two folders are
        // searched without their sub-folders.
        const AirfoilFileSearch search =
            searchAirfoilFile({{project.airfoilFolder},
                               {project.generatedAirfoilFolder},
                               {project.lastProjectFolder, FolderSearch::ThisFolderOnly},
                               {project.lastAirfoilFolder, FolderSearch::ThisFolderOnly}},
                              fields.airfoilFileName);
        // search.used is the first match in search order; others holds the other candidates with
        // the same name.
        const std::optional<std::string>& found = search.used;
        if (!found) {
            platform.message(messageNotFound(project, texts, fields.airfoilFileName) + searchCutShortText(search, texts),
                             MessageIcon::Information,
                             MessageButtons::Ok, std::string(kProgramTitle));
            clear();
            return OpenOutcome::AirfoilMissing;
        }
        project.airfoilPath = *found;

        // The window prepares the airfoil itself, with its reports; without it
        // the load prepares it and a failed step is not told.
        const AirfoilLoadResult load = FichierLecture(project, {.prepare = !hooks.prepareAndRedraw});
        if (load.status == AirfoilLoadStatus::Unreadable) {
            reportError(platform, texts, load.error, kAirfoilReadPlace);
            clear();
            return OpenOutcome::AirfoilRefused;
        }
        // The selection dialog opens no file of 4 points or fewer; neither does this.
        if (load.refused()) {
            platform.message(refusalMessage(load.refusal, texts), MessageIcon::Information, MessageButtons::Ok,
                             texts.text("frmopen", "1"));
            clear();
            return OpenOutcome::AirfoilRefused;
        }

        // An earlier-layout file is converted only once it has opened whole.
        if (fields.layout == ProjectLayout::Earlier) convertEarlierProjectFile(fields, bytes, project);

        project.airfoilLoaded = true;
        project.modified = false;
        project.loadingProject = false;
        if (hooks.setCaption) hooks.setCaption(openedCaption(project, texts));
        // Without the hook, the feature locations are updated here instead, so they still match
        // the airfoil just loaded.
        if (hooks.prepareAndRedraw)
            hooks.prepareAndRedraw();
        else
            updateFeatureLocations(project);
        markTypedHeelHeight(project);
        // The first match by the search's rule stands; the user learns which
        // file that was when others of the same name could have been meant.
        if (!search.others.empty())
            platform.message(severalAirfoilsText(*found, search.others, texts), MessageIcon::Information,
                             MessageButtons::Ok, std::string(kProgramTitle));
        return OpenOutcome::Opened;
    } catch (const std::exception& e) {
        // Only entry errors not already shown before the throw are left to show here.
        showEntryErrors(entryErrors, platform, texts);
        reportError(platform, texts, errorInfoOf(e), kOpenPlace);
        // Every failure leaves the project cleared, whether the exception came from the read, the
        // parse, the applied values or the load.
        clear();
        return OpenOutcome::Refused;
    }
}

// ---------------------------------------------------------------------------------
// Batch use

bool loadProjectForBatch(const std::string& path, const std::vector<std::string>& folders, RibProject& project,
                         const Texts& texts, std::string& error, std::vector<std::string>* warnings) {
    try {
        const std::string bytes = readProjectBytes(path);
        ProjectFileParse parsed = parseProjectFile(bytes, project.unit());
        if (!parsed.ok()) {
            error = path + ": " + errorText(parsed.refusal);
            return false;
        }
        const ProjectFileFields& fields = *parsed.fields;
        EntryErrors entryErrors;
        // The features are cleared first, so values from a previous project cannot carry over into
        // this one.
        clearFeatures(project, entryErrors);
        const auto refused = applyProjectFile(fields, project, entryErrors);
        // A length the file holds in a form the boxes refuse is reported, not drawn as 0.
        if (entryErrors.any()) {
            error = path + ": " + inchEntryErrorText(texts);
            return false;
        }
        if (refused) {
            error = path + ": " + errorText(fileValueRefusalInfo(*refused, texts));
            return false;
        }
        // The path and file name are set only after the file's values have been accepted.
        project.projectPath = path;
        project.projectFileName = fileNameOf(path);

        // The folders in turn, then beside the rib file, as the window does.
        std::error_code ec;
        const fs::path absolute = fs::absolute(fs::path(path), ec);
        // The rib's own folder ends with "/", matching the folders folderOf returns. It is
        // searched last and without its sub-folders.
        const std::string ownFolder = ec ? folderOf(path) : absolute.parent_path().string() + "/";
        std::vector<AirfoilSearchStep> steps;
        for (const auto& folder : folders) steps.push_back({folder});
        steps.push_back({ownFolder, FolderSearch::ThisFolderOnly});
        const AirfoilFileSearch search = searchAirfoilFile(steps, fields.airfoilFileName);
        const std::optional<std::string>& found = search.used;
        // Warnings are collected only when a vector was handed in.
        if (!search.others.empty() && warnings) warnings->push_back(severalAirfoilsText(*found, search.others, texts));
        if (!found) {
            std::string where;
            // The error names every folder that was searched, joined with ", ", the rib's own
            // folder last.
            for (const auto& folder : folders) where += (where.empty() ? "" : ", ") + folder;
            where += (where.empty() ? "" : ", ") + ownFolder;
            error = path + ": the airfoil file \"" + fields.airfoilFileName + "\" was found in none of the folders " +
                    where + searchCutShortText(search, texts);
            return false;
        }
        if (!search.cutShort.empty() && warnings) warnings->push_back(searchCutShortText(search, texts).substr(1));
        project.airfoilPath = *found;
        const AirfoilLoadResult load = FichierLecture(project);
        // A batch load must reach Prepared; a file that was only read counts as a failure.
        if (load.status != AirfoilLoadStatus::Prepared) {
            error = *found + ": " + loadProblemText(load, texts);
            return false;
        }
        project.airfoilLoaded = true;
        project.airfoilReadOk = true;
        project.loadingProject = false;
        project.modified = false;
        updateFeatureLocations(project);
        markTypedHeelHeight(project);
        return true;
    } catch (const std::exception& e) {
        error = path + ": " + errorText(errorInfoOf(e));
        return false;
    }
}

bool applyRibTemplateFile(const std::string& path, RibProject& p, const Texts& texts, std::string& error) {
    try {
        const std::string bytes = readProjectBytes(path);
        const ProjectFileParse parsed = parseProjectFile(bytes, p.unit());
        if (!parsed.ok()) {
            error = path + ": " + errorText(parsed.refusal);
            return false;
        }
        // The current airfoil's name and extension are saved here and put back after the file is
        // applied, so the template's values go onto the airfoil already loaded.
        const std::string name = p.airfoil.name;
        const std::string extension = p.airfoil.extension;
        EntryErrors entryErrors;
        clearFeatures(p, entryErrors);
        if (const auto refused = applyProjectFile(*parsed.fields, p, entryErrors)) {
            error = path + ": " + errorText(fileValueRefusalInfo(*refused, texts));
            return false;
        }
        p.airfoil.name = name;
        p.airfoil.extension = extension;
        if (entryErrors.any()) {
            error = path + ": a length is not one the program's boxes take";
            return false;
        }
        // No airfoil is searched for or loaded; only the feature locations are worked out again
        // for the current airfoil.
        updateFeatureLocations(p);
        return true;
    } catch (const std::exception& e) {
        error = path + ": " + errorText(errorInfoOf(e));
        return false;
    }
}

}  // namespace morvaine
