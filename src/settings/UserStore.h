// The per-user application store of application "iMorvaine": an INI file
// ~/.config/iMorvaine/iMorvaine.ini read and written by the same code as the
// settings file. Section "Install" holds RepAirfoil, RepEvol (read at the
// first start, written when the template defaults are saved) and Name,
// Organisation (read by the about box).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace morvaine {

inline constexpr std::string_view kUserStoreSection = "Install";

// $HOME/.config/iMorvaine/iMorvaine.ini, looked up at each call so that tests
// can point HOME elsewhere.
std::filesystem::path userStoreFile();

// A missing store, section or key reads as the empty text.
std::string getUserSetting(std::string_view section, std::string_view key);
// Creates the folder and the file when missing.
bool saveUserSetting(std::string_view section, std::string_view key, std::string_view value);

}  // namespace morvaine
