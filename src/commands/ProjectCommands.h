// The open and save commands of the rib components file, and its loading for
// the batch program: they talk to the user through PlatformServices and to
// the main window through ProjectFileHooks.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/RibComponentsFile.h"

namespace morvaine {

class PlatformServices;
class Texts;

// Place tags of the error reports.
inline constexpr std::string_view kOpenPlace = " LireEcrire/newMrv";
inline constexpr std::string_view kSavePlace = " Main/Mnu_SaveAs";
inline constexpr std::string_view kAirfoilReadPlace = " Open/FichierLecture";

// The folder picker titled with prompt; nothing when cancelled.
std::optional<std::string> browseForFolder(PlatformServices& platform, const std::string& prompt);

// --- the window commands ------------------------------------------------------------

// What opening and saving ask of the main window.
struct ProjectFileHooks {
    // affclear: clear the project (keeps the settings' values, reads the
    // template defaults again, caption = program title).
    std::function<void()> clearProject;
    std::function<void(const std::string&)> setCaption;
    // The opened file's airfoil is read into project.airfoil: run the
    // preparation with its reports, reset the view, enable the rib commands,
    // rebuild the derived texts and redraw. When not set, the airfoil is
    // prepared without reports and nothing is drawn.
    std::function<void()> prepareAndRedraw;
};

// Window captions after an airfoil load, after saving (two blanks after the
// file name) and after opening a rib components file (one).
std::string airfoilCaption(const RibProject& project, const Texts& texts);
std::string savedCaption(const RibProject& project, const Texts& texts);
std::string openedCaption(const RibProject& project, const Texts& texts);

// The folder of the current rib components file (the one opened or saved
// last since the airfoil was loaded), ending with "/"; empty without one.
std::string ribFileFolder(const RibProject& project);

// The save-as command (mnu_filesaveas): the file dialog proposes the current
// rib file's folder and name. True when the file was written.
bool saveProject(RibProject& project, PlatformServices& platform, const Texts& texts,
                 const ProjectFileHooks& hooks);
// Save: writes the current rib components file in place; without one, as
// save-as. True when the file was written.
bool saveProjectInPlace(RibProject& project, PlatformServices& platform, const Texts& texts,
                        const ProjectFileHooks& hooks);

enum class OpenOutcome {
    Cancelled,       // the file dialog was cancelled: nothing changed
    Opened,          // read, airfoil found, read and prepared
    Refused,         // the file was refused or could not be read: project cleared
    AirfoilMissing,  // the airfoil is in neither folder (or its name is a path): project cleared
    AirfoilRefused,  // the airfoil file was refused or unreadable: project cleared
};

// The open command (mnu_fileopen), after the main window's confirmation.
OpenOutcome openProject(RibProject& project, PlatformServices& platform, const Texts& texts,
                        const ProjectFileHooks& hooks);

// Opens the file at path as the open command does after its file dialog:
// used by the open command and for a file named on the command line.
OpenOutcome openProjectPath(const std::string& path, RibProject& project, PlatformServices& platform,
                            const Texts& texts, const ProjectFileHooks& hooks);

// --- batch use ------------------------------------------------------------------------

// For morvaine-cli: reads a rib components file into project (which holds the
// settings' values), finds its airfoil in each folder of `folders` in turn
// (the first folder with a match wins), reads and prepares it. The file is
// never written, whatever its layout. False with a message in error. When
// other files have the airfoil's name, a warning saying which one was used
// goes to warnings.
bool loadProjectForBatch(const std::string& path, const std::vector<std::string>& folders,
                         RibProject& project, const Texts& texts,
                         std::string& error, std::vector<std::string>* warnings = nullptr);

// The values of a rib components file over the airfoil already in project
// (the wing jobs' template): the file's own airfoil is not looked for. False
// with a message in error.
bool applyRibTemplateFile(const std::string& path, RibProject& project, const Texts& texts, std::string& error);

// The message when several airfoil files have the name a rib components file
// gives: "fileopen"/"8", the file used, "fileopen"/"9" and the others.
std::string severalAirfoilsText(const std::string& used, const std::vector<std::string>& others,
                                const Texts& texts);

}  // namespace morvaine
