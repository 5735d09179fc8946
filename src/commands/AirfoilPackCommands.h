// The airfoil pack (InstallAirfoilPack): offered at the end of the first
// start and by Help > airfoil pack (mnu_helpConfig). The pack ships with the
// program (share/morvaine/airfoils, or the build tree's airfoils/); its files
// are copied into the airfoil folder RepProfil, never over a file of the same
// name. Only when the shipped pack is missing is the user asked where a pack
// is, and that folder's airfoil files are copied the same way: nothing found
// in a folder the user picks is ever run.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace morvaine {

class MainContext;

// The name the question gives the pack.
inline constexpr const char* kAirfoilPackName = "Morvaine airfoils";

// The airfoil files of a folder (not its subfolders), by name: regular files
// ending in .dat or .cor (any case) that the airfoil reader accepts.
std::vector<std::filesystem::path> airfoilPackFiles(const std::filesystem::path& folder);

struct AirfoilPackCopy {
    int copied = 0;
    int kept = 0;  // a file of that name was there already
};

// Copies the files into folder (made when missing), each complete or not at
// all, none over an existing name. Throws MorvaineError on the first failure;
// the files copied before it stay.
AirfoilPackCopy copyAirfoilPack(const std::vector<std::filesystem::path>& files, const std::filesystem::path& folder);

class AirfoilPackCommands {
public:
    // Registers mnu_helpConfig. packFolder is the shipped pack (may be empty
    // or missing).
    AirfoilPackCommands(MainContext& context, std::filesystem::path packFolder);

    void setPackFolder(std::filesystem::path folder) { packFolder_ = std::move(folder); }
    const std::filesystem::path& packFolder() const { return packFolder_; }

    // The whole installation: the question, the copy, what was copied. When
    // the airfoil folder already holds every file of the shipped pack there
    // is nothing to offer: the first start (atFirstStart) says nothing, the
    // Help command says so.
    void installAirfoilPack(bool atFirstStart = false);
    // Every file of the shipped pack is in the airfoil folder under its name.
    bool packAlreadyThere() const;

private:
    // The pack's files, from the shipped pack or a folder the user picks;
    // empty when the user gave up.
    std::vector<std::filesystem::path> locatePack();
    void notInstalled();

    MainContext& context_;
    std::filesystem::path packFolder_;
};

}  // namespace morvaine
