#include "settings/ProgramFolder.h"

#include "text/Errors.h"
#include "text/TextHelpers.h"
#include "morvaine/Version.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace morvaine {

namespace fs = std::filesystem;

namespace {

fs::path& folderStorage() {
    static fs::path folder;
    return folder;
}

fs::path& shippedStorage() {
    static fs::path folder;
    return folder;
}

fs::path withoutTrailingSlash(fs::path p) {
    std::string s = p.string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return fs::path(s);
}

bool holdsLanguageFile(const fs::path& folder) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) return false;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) return false;
        const auto& p = it->path();
        if (p.extension() == ".lng" && it->is_regular_file(ec)) return true;
    }
    return false;
}

bool writable(const fs::path& folder) { return ::access(folder.c_str(), W_OK | X_OK) == 0; }

// A folder named by the user (--home, MORVAINE_HOME): made when missing.
ProgramFolderResult useNamedFolder(const std::string& text, const char* from, bool readOnly) {
    if (text.empty()) return {{}, std::string(from) + " names no folder"};
    std::error_code ec;
    fs::path folder = fs::absolute(fs::path(text), ec);
    if (ec) return {{}, std::string(from) + " " + text + ": " + ec.message()};
    if (readOnly && !fs::exists(folder, ec)) return {withoutTrailingSlash(folder), {}};
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec))
        return {{}, std::string(from) + " " + text + " is not a usable folder" +
                        (ec ? ": " + ec.message() : std::string())};
    return {withoutTrailingSlash(folder), {}};
}

// The whole content of a file, or nothing with error set.
std::optional<std::string> fileBytes(const fs::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad() || !in.is_open()) {
        error = file.string() + " cannot be read";
        return std::nullopt;
    }
    return bytes;
}

// Copies a shipped file whole or not at all. A file already there is kept,
// unless it is an incomplete copy of the shipped one (empty, or the shipped
// bytes cut short, as a full disk leaves them), which is copied again.
// Returns why it could not be copied, or nothing.
std::string copyShippedFile(const fs::path& src, const fs::path& dst) {
    std::error_code ec;
    const auto dstSize = fs::file_size(dst, ec);
    const bool there = !ec;
    const auto srcSize = fs::file_size(src, ec);
    if (ec) return src.string() + ": " + ec.message();
    if (there && dstSize >= srcSize) return {};
    std::string error;
    const auto bytes = fileBytes(src, error);
    if (!bytes) return error;
    try {
        if (there) {
            const auto kept = fileBytes(dst, error);
            if (!kept || bytes->compare(0, kept->size(), *kept) != 0) return {};  // the user's own
            writeFileAtomically(dst, *bytes);
        } else {
            writeNewFileAtomically(dst, *bytes);
        }
    } catch (const std::exception& e) {
        return errorInfoOf(e).description;  // names the file
    }
    return {};
}

// Copies what is missing in to from from (see copyShippedFile); the first
// failure is kept in error, the rest is still tried.
void copyMissing(const fs::path& from, const fs::path& to, std::string& error) {
    std::error_code ec;
    fs::directory_iterator it(from, ec);
    if (ec) return;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) return;
        const fs::path& src = it->path();
        const fs::path dst = to / src.filename();
        std::error_code e2;
        std::string failed;
        if (it->is_directory(e2)) {
            fs::create_directories(dst, e2);
            if (e2) failed = dst.string() + ": " + e2.message();
            else copyMissing(src, dst, error);
        } else if (it->is_regular_file(e2)) {
            failed = copyShippedFile(src, dst);
        }
        if (error.empty()) error = failed;
    }
}

// Where the files shipped with the program are: the installed share folder,
// else the executable's folder when it holds the language files (a build
// tree run before any install).
fs::path shippedFolder(const ProgramFolderSources& s) {
    if (!s.installedShare.empty() && holdsLanguageFile(s.installedShare)) return s.installedShare;
    if (!s.executableFolder.empty() && holdsLanguageFile(s.executableFolder)) return s.executableFolder;
    return {};
}

// Fills a program folder from the shipped files: at its first start (no
// settings file yet) the language files, the help and the airfoil pack;
// afterwards only missing language files, so that languages added by an
// update appear while the user's own deletions stay. Only those three are
// taken, never the programs beside them in a build tree.
// Returns why a file could not be put there (a full disk), or nothing: a
// folder filled in part is refused, and filled again at the next start.
std::string fillProgramFolder(const fs::path& folder, const fs::path& shipped) {
    std::error_code ec;
    if (shipped.empty() || fs::equivalent(folder, shipped, ec)) return {};
    const bool firstStart = !fs::exists(folder / "morvaine.ini", ec);
    fs::directory_iterator it(shipped, ec);
    if (ec) return {};
    std::string error;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        const fs::path& src = it->path();
        const fs::path dst = folder / src.filename();
        std::error_code e2;
        std::string failed;
        if (it->is_regular_file(e2) && src.extension() == ".lng") {
            failed = copyShippedFile(src, dst);
        } else if (firstStart && it->is_directory(e2) && (src.filename() == "help" || src.filename() == "airfoils")) {
            fs::create_directories(dst, e2);
            if (e2) failed = dst.string() + ": " + e2.message();
            else copyMissing(src, dst, failed);
        }
        if (error.empty()) error = failed;
    }
    if (error.empty()) return {};
    return "The program folder " + folder.string() + " could not be filled: " + error;
}

}  // namespace

const fs::path& programFolder() { return folderStorage(); }

void setProgramFolder(fs::path folder) { folderStorage() = withoutTrailingSlash(std::move(folder)); }

const fs::path& shippedFilesFolder() { return shippedStorage(); }

ProgramFolderResult resolveProgramFolder(const ProgramFolderSources& s) {
    // A folder named by the user starts as the default one does.
    const bool named = s.homeOption || (s.homeEnv && !s.homeEnv->empty());
    if (named) {
        ProgramFolderResult r = s.homeOption ? useNamedFolder(*s.homeOption, "--home", s.readOnly)
                                             : useNamedFolder(*s.homeEnv, "MORVAINE_HOME", s.readOnly);
        std::error_code ec;
        if (r.ok() && fs::is_directory(r.folder, ec))
            if (std::string error = fillProgramFolder(r.folder, shippedFolder(s)); !error.empty())
                return {{}, std::move(error)};
        return r;
    }

    if (!s.executableFolder.empty() && holdsLanguageFile(s.executableFolder) &&
        writable(s.executableFolder))
        return {withoutTrailingSlash(s.executableFolder), {}};

    if (s.userHome.empty())
        return {{}, "No home folder is known (HOME is not set), so no program folder can be made"};
    const fs::path folder = s.userHome / ".local" / "share" / "morvaine";
    std::error_code ec;
    if (s.readOnly && !fs::exists(folder, ec)) return {folder, {}};
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec))
        return {{}, "Cannot make the program folder " + folder.string() +
                        (ec ? ": " + ec.message() : std::string())};
    if (std::string error = fillProgramFolder(folder, shippedFolder(s)); !error.empty()) return {{}, std::move(error)};
    return {folder, {}};
}

std::optional<std::string> takeHomeOption(std::vector<std::string>& args) {
    std::optional<std::string> home;
    for (std::size_t i = 0; i < args.size();) {
        if (args[i] == "--home") {
            home = i + 1 < args.size() ? args[i + 1] : std::string();
            args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                       args.begin() + static_cast<std::ptrdiff_t>(std::min(i + 2, args.size())));
        } else if (args[i].rfind("--home=", 0) == 0) {
            home = args[i].substr(7);
            args.erase(args.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    return home;
}

fs::path executableFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return exe.parent_path();
}

fs::path installedShareFolder(const fs::path& executableFolder, const fs::path& configured) {
    if (!executableFolder.empty()) {
        const fs::path beside = executableFolder.parent_path() / "share" / "morvaine";
        if (holdsLanguageFile(beside)) return beside;
    }
    return configured;
}

fs::path shippedAirfoilPack(const fs::path& installedShare, const fs::path& executableFolder) {
    std::error_code ec;
    for (const fs::path& folder : {installedShare, executableFolder})
        if (!folder.empty() && fs::is_directory(folder / "airfoils", ec)) return folder / "airfoils";
    return {};
}

fs::path shippedAirfoilPack() {
    const fs::path exe = executableFolder();
    return shippedAirfoilPack(installedShareFolder(exe, MORVAINE_SHARE_DIR), exe);
}

fs::path userHomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home);
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return fs::path(pw->pw_dir);
    return {};
}

bool initProgramFolder(std::vector<std::string>& args, std::string& error, ProgramFolderUse use) {
    ProgramFolderSources s;
    s.readOnly = use == ProgramFolderUse::ReadOnly;
    s.homeOption = takeHomeOption(args);
    if (const char* env = std::getenv("MORVAINE_HOME")) s.homeEnv = std::string(env);
    s.executableFolder = executableFolder();
    s.userHome = userHomeFolder();
    s.installedShare = installedShareFolder(s.executableFolder, MORVAINE_SHARE_DIR);
    shippedStorage() = shippedFolder(s);
    ProgramFolderResult r = resolveProgramFolder(s);
    if (!r.ok()) {
        error = r.error;
        return false;
    }
    setProgramFolder(r.folder);
    return true;
}

std::filesystem::path programFile(std::string_view fileName) {
    while (!fileName.empty() && fileName.front() == '/') fileName.remove_prefix(1);
    return programFolder() / std::string(fileName);
}

// Until the program folder is chosen there is no settings file: nothing is
// read, and nothing is written into whatever the current folder happens to be.
std::string GetINIFile(std::string_view section, std::string_view key, std::string_view fileName) {
    if (programFolder().empty()) return {};
    return readIniValue(programFile(fileName), section, key);
}

bool WriteINIFile(std::string_view section, std::string_view key, std::string_view value,
                  std::string_view fileName) {
    return WriteINIFile({IniAssignment{std::string(section), std::string(key), std::string(value)}}, fileName);
}

bool WriteINIFile(const std::vector<IniAssignment>& values, std::string_view fileName) {
    if (programFolder().empty()) {
        reportIniFailure(std::string(fileName), errnum::kPathNotFound, "No program folder is set", "WriteINIFile");
        return false;
    }
    return writeIniValues(programFile(fileName), values);
}

}  // namespace morvaine
