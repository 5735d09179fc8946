/*
 * Keeps the two recent-file lists in the settings file's LastFiles section, each read as four keys
 * through GetINIFile and written through WriteINIFile, so nothing is stored while no program
 * folder is set. addRecentFile reads the current list first and writes only the keys that change,
 * in one update.
 */
#include "settings/RecentFiles.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "formats/IniFile.h"
#include "settings/ProgramFolder.h"
#include "settings/SettingsFile.h"

namespace morvaine {

namespace {
constexpr const char* kSection = "LastFiles";
std::string keyOf(RecentList list, int k) {
    return (list == RecentList::RibFiles ? "RecentRib" : "RecentFile") + std::to_string(k);
}
}  // namespace

std::array<std::string, kRecentFileKeys> readRecentFiles(RecentList list) {
    std::array<std::string, kRecentFileKeys> r;
    for (int k = 1; k <= kRecentFileKeys; ++k) r[k - 1] = GetINIFile(kSection, keyOf(list, k), kSettingsFile);
    return r;
}

void addRecentFile(const std::string& path, RecentList list) {
    const auto r = readRecentFiles(list);
    if (path == r[0]) return;
    std::vector<IniAssignment> writes;
    int found = 0;
    for (int k = 2; k <= kRecentFileKeys && !found; ++k)
        if (path == r[k - 1]) found = k;
    // Example: with A, B, C, D stored and path C (found = 3), key3 gets B, key2 gets A and then
    // key1 gets C, giving C, A, B, D.
    if (found) {
        for (int j = found - 1; j >= 1; --j) writes.push_back({kSection, keyOf(list, j + 1), r[j - 1]});
    } else {
        for (int j = kRecentFileKeys - 1; j >= 1; --j)
            if (!r[j - 1].empty()) writes.push_back({kSection, keyOf(list, j + 1), r[j - 1]});
    }
    writes.push_back({kSection, keyOf(list, 1), path});
    WriteINIFile(writes, kSettingsFile);
}

std::array<std::string, kRecentFileKeys> recentMenuEntries(RecentList list) {
    auto r = readRecentFiles(list);
    bool ended = false;
    // Once an empty key is met, every later key is cleared too: A, "", C, D gives A, "", "", "".
    for (auto& e : r) {
        if (e.empty()) ended = true;
        if (ended) e.clear();
    }
    return r;
}

bool fileExists(const std::string& path) {
    std::string p = path;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    if (p.empty()) return false;
    std::error_code ec;
    // A folder opens for reading on this system but is no file.
    if (std::filesystem::is_directory(p, ec)) return false;
    std::ifstream in(p, std::ios::binary);
    return in.is_open();
}

}  // namespace morvaine
