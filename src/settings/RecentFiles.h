// The recently opened airfoil files and rib components files, kept in the
// settings file's section LastFiles under RecentFile1..RecentFile4 and
// RecentRib1..RecentRib4, most recent first.
#pragma once

#include <array>
#include <string>

namespace morvaine {

inline constexpr int kRecentFileKeys = 4;

// Which list: the airfoil files or the rib components files.
enum class RecentList { Airfoils, RibFiles };

// The four keys as stored (an empty key ends the list for the menu).
std::array<std::string, kRecentFileKeys> readRecentFiles(RecentList list = RecentList::Airfoils);

// Puts path at the head of the list: nothing changes when it is already
// first; when it is further down, the entries above it move one place down
// and those below stay; otherwise every entry moves down (an empty one is not
// moved) and the fourth is lost. All keys are written in one file update.
void addRecentFile(const std::string& path, RecentList list = RecentList::Airfoils);

// The paths the menu shows: the keys from the first up to the first empty one.
std::array<std::string, kRecentFileKeys> recentMenuEntries(RecentList list = RecentList::Airfoils);

// A file that can be opened for reading (a trailing "/" is dropped first).
bool fileExists(const std::string& path);

}  // namespace morvaine
