// The settings file morvaine.ini in the program folder: its groups of keys,
// the built-in defaults of a first start and the start-up sequence. The
// values themselves are held in project/Settings.h and RibProject.
//
// The values live in memory in two places: the template defaults (unit,
// chord, sheeting, leading-edge stock, foam sizes), the folders and the text
// size in RibProject; the pens, the page margins, the paper and the print
// position in Settings below, which the drawing and printing code read.
//
// Reading is forgiving: a missing length text reads as 0, a missing or
// unusable number (not a number, or outside the range the program can draw
// with: colour 0..15, style 0..4, width 1..3, paper 0..8, text size 5..10)
// reads as its built-in default.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "project/RibProject.h"
#include "project/Settings.h"
#include "settings/ProgramFolder.h"
#include "units/LengthText.h"

namespace morvaine {


inline constexpr std::string_view kSettingsFile = "/morvaine.ini";

// A length the settings file holds that the program cannot use (no number,
// beyond the length limit, a chord not above 0): the built-in value is used
// instead and the reader tells the caller, who tells the user.
struct UnusableSetting {
    std::string section, key, value;
    LengthProblem problem = LengthProblem::None;
    std::string used;  // the text in force instead
};
using UnusableSettings = std::vector<UnusableSetting>;

// --- the groups ------------------------------------------------------------------

// Built-in defaults into memory (nothing is written): the tables' values, unit
// " mm", the foam height empty, leading edge of stock, trailing-edge stock
// "0", first spar and first hole at "0".
void SetDefaultSettings(RibProject& project, Settings& settings);

// First start: RepProfil from the per-user store's RepAirfoil, RepProfilevol
// from RepEvol; when the store has nothing, the program folder's airfoils/
// (the shipped pack) and generated/. Each is made when missing, a new
// airfoil folder with the pack's files in it; both are written to the file
// at once. LastOpenProfil starts as RepProfil.
void InitFolders(RibProject& project);

void WriteColours(const Settings& settings);
void WriteLineStyles(const Settings& settings);
void WriteLineWidths(const Settings& settings, const RibProject& project);  // + TailleFont
void WriteDefaults(const RibProject& project);
void WriteFolders(const RibProject& project);
void WriteMargins(const Settings& settings);
void WriteAllSettings(const RibProject& project, const Settings& settings);

void ReadColours(Settings& settings);
void ReadLineStyles(Settings& settings);
void ReadLineWidths(Settings& settings, RibProject& project);  // + TailleFont
// Unit first (" mm" unless the file says "in"), then the six texts, then their
// millimetres in that unit. A malformed inch text counts in errors.
void ReadDefaults(RibProject& project, EntryErrors& errors, UnusableSettings* unusable = nullptr);
void ReadFolders(RibProject& project);
// The four lengths are read in the unit of the project.
void ReadMargins(Settings& settings, const RibProject& project, EntryErrors& errors,
                 UnusableSettings* unusable = nullptr);
void ReadAllSettings(RibProject& project, Settings& settings, EntryErrors& errors,
                     UnusableSettings* unusable = nullptr);

// --- start-up ----------------------------------------------------------------------

// The settings part of the main window's loading, after the language is
// settled: unit " mm"; then, without the Install marker, the first start
// (defaults, InitFolders, the keys the file lacks written, the values it
// holds read; an unreadable file is left alone; firstStart raised), else
// defaults and ReadAllSettings; then the print position of the unit in force
// (the file's value comes back when the page setup reads the margins), and
// the rib components folder from LastOpenMrv or the airfoil folder.
// Returns settings.firstStart; on a normal start the caller checks the two
// airfoil folders next.
bool loadSettingsAtStart(RibProject& project, Settings& settings, EntryErrors& errors,
                         UnusableSettings* unusable = nullptr);

// End of start-up: when firstStart is raised, writes Install = "1" and lowers it.
void finishFirstStart(Settings& settings);

// The print position in memory right after start: "50" (50 mm), or "2" (50.8 mm) in inches.
void setStartPrintPosition(Settings& settings, const RibProject& project);

// --- keys read or written one by one ------------------------------------------------

std::string readInstallMarker();
// The settings file exists in a form the INI rules cannot read faithfully
// (UTF-16, odd line ends): it is reported and never rewritten.
bool settingsFileUnreadable();
// Why the settings file of the program folder cannot be used (iniFileProblem),
// or nothing when it is missing or fine.
std::optional<std::string> settingsFileProblem();
std::string readLanguageName();
void writeLanguageName(std::string_view name);
std::string readLastOpenMrv();              // folder ending with "/", or empty
void writeLastOpenMrv(std::string_view folder);
std::string readRepDxf();                   // folder ending with "/", or empty
void writeRepDxf(std::string_view folder);
void writeLastOpenProfil(std::string_view folder);
void writeTextSize(float fontSize);         // InsText/TailleFont
// The two folders kept in the per-user store (Install/RepAirfoil, RepEvol).
void writeUserStoreFolders(const RibProject& project);
// The six Defaut length texts as the file holds them (chord, sheeting,
// leading-edge stock, foam height, the two ramps), memory left alone.
std::array<std::string, 6> readDefaultTexts();
// RepProfil and RepProfilevol alone: the template defaults' Save leaves
// LastOpenProfil to the selection dialog.
void writeAirfoilFolders(const RibProject& project);

}  // namespace morvaine
