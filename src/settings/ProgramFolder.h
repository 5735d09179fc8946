// The program folder: where the settings file morvaine.ini and the language
// files *.lng live, and the folder every "program folder" fallback means.
//
// Chosen once at start, first match wins:
//   1. --home DIR on the command line,
//   2. the environment variable MORVAINE_HOME,
//   3. the executable's folder when it holds a *.lng file and is writable
//      (a build tree or a portable copy),
//   4. ~/.local/share/morvaine.
// Folders of 1, 2 and 4 are created when missing and filled from the shipped
// files (the installed share folder MORVAINE_SHARE_DIR, else the executable's
// folder when it holds the language files, as a build tree does): the
// language files, help/ and airfoils/ while the folder holds no morvaine.ini
// yet (first start), afterwards only missing *.lng files so that languages
// added by an update appear. Each file is copied whole or not at all; one
// left incomplete by an earlier run (empty, or cut short) is copied again;
// one that cannot be copied (a full disk) makes the folder unusable: the
// program says why rather than start with empty texts.
#pragma once

#include "formats/IniFile.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace morvaine {

// The folder chosen at start (empty until set). Stored without a trailing "/".
const std::filesystem::path& programFolder();
void setProgramFolder(std::filesystem::path folder);
// Where the files shipped with the program are (the installed share folder,
// or a build tree's bin), found at start; empty when there are none. A batch
// command whose program folder does not exist yet reads its texts there.
const std::filesystem::path& shippedFilesFolder();

struct ProgramFolderSources {
    std::optional<std::string> homeOption;  // --home DIR
    std::optional<std::string> homeEnv;     // MORVAINE_HOME
    std::filesystem::path executableFolder;
    std::filesystem::path userHome;         // $HOME
    std::filesystem::path installedShare;   // the installed share/morvaine
    // A program that only reads its folder (the batch commands) makes none:
    // a folder that does not exist reads as empty, the built-in values serve.
    bool readOnly = false;
};

struct ProgramFolderResult {
    std::filesystem::path folder;  // empty on failure
    std::string error;             // why no folder could be used
    bool ok() const { return !folder.empty(); }
};

// Applies the rules above (creating and filling folders as they say).
ProgramFolderResult resolveProgramFolder(const ProgramFolderSources& sources);

// Removes "--home DIR" or "--home=DIR" from args and returns DIR. A "--home"
// without a folder is returned as an empty text so the caller can refuse it.
std::optional<std::string> takeHomeOption(std::vector<std::string>& args);

// The folder of the running executable (from /proc/self/exe).
std::filesystem::path executableFolder();

// The installed share folder of the running program: share/morvaine beside
// the executable's bin/ (a package installs into /usr, a cmake --install into
// any prefix) when it holds the language files, else the folder the build
// was configured to install into (configured).
std::filesystem::path installedShareFolder(const std::filesystem::path& executableFolder,
                                           const std::filesystem::path& configured);

// The airfoil pack shipped with the program: airfoils/ of the installed
// share folder, else of the executable's folder (a build tree); empty when
// neither holds one.
std::filesystem::path shippedAirfoilPack(const std::filesystem::path& installedShare,
                                         const std::filesystem::path& executableFolder);
std::filesystem::path shippedAirfoilPack();

// The home folder: $HOME, else the password database entry.
std::filesystem::path userHomeFolder();

// For main(): takes --home out of args, resolves with the process's own
// environment and sets the program folder. False with a message in error
// when no folder can be used; the program should then end.
enum class ProgramFolderUse { ReadWrite, ReadOnly };
bool initProgramFolder(std::vector<std::string>& args, std::string& error,
                       ProgramFolderUse use = ProgramFolderUse::ReadWrite);

// --- the program's two access operations, relative to the program folder

// fileName is "/morvaine.ini" or "/<language>.lng" (a leading "/" is optional);
// the file is the program folder followed by it.
std::string GetINIFile(std::string_view section, std::string_view key, std::string_view fileName);
bool WriteINIFile(std::string_view section, std::string_view key, std::string_view value,
                  std::string_view fileName);
bool WriteINIFile(const std::vector<IniAssignment>& values, std::string_view fileName);

// The full path GetINIFile and WriteINIFile use for fileName.
std::filesystem::path programFile(std::string_view fileName);

}  // namespace morvaine
