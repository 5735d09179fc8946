/*
 * Keeps a per-user INI file under the home folder, located afresh on each call. With no home
 * folder the path is empty: reads then give empty text and saves return false. Saving creates the
 * parent folders first and ignores any error from that step.
 */
#include "settings/UserStore.h"

#include "settings/ProgramFolder.h"
#include "formats/IniFile.h"

#include <system_error>

namespace morvaine {

std::filesystem::path userStoreFile() {
    const std::filesystem::path home = userHomeFolder();
    if (home.empty()) return {};
    return home / ".config" / "iMorvaine" / "iMorvaine.ini";
}

std::string getUserSetting(std::string_view section, std::string_view key) {
    const auto file = userStoreFile();
    if (file.empty()) return {};
    return readIniValue(file, section, key);
}

bool saveUserSetting(std::string_view section, std::string_view key, std::string_view value) {
    const auto file = userStoreFile();
    if (file.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    return writeIniValue(file, section, key, value);
}

}  // namespace morvaine
