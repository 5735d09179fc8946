// The settings file morvaine.ini in the program folder: its groups of keys,
// the built-in defaults of a first start and the start-up sequence.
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
#include <string>
#include <string_view>

#include "core/Variable.h"

namespace morvaine {

class PlatformServices;
class Texts;

inline constexpr std::string_view kSettingsFile = "/morvaine.ini";

// The drawn elements that have a colour and a line style, in the order of
// the settings file's keys.
enum class LineElement : std::size_t {
    Airfoil,          // coulprofil / lineprofil / profil
    Sheeting,         // coulcoffrage / linecoffrage / eplinecoffrage
    Axes,             // coulaxe / lineaxe (always width 1)
    Spars,            // coulong / linelong / eplinelong
    LeadingEdge,      // coulba / lineba / eplineba
    TrailingEdge,     // coulbf / linebf / eplinebf
    Holes,            // coultrou / linetrou / eplinetrou
    StationLines,     // coulrep / linerep / eplinerep
    FoamTemplate,     // coulbloc / linebloc / eplinebloc
    CompareAirfoil1,  // coulprofil1 / lineprofil1 (no width key: width 1)
    CompareAirfoil2,  // coulprofil2 / lineprofil2 (no width key: width 1)
};
inline constexpr std::size_t kLineElementCount = 11;

// Line styles as stored: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot.
enum LineStyle : int { kSolid = 0, kDash = 1, kDot = 2, kDashDot = 3, kDashDotDot = 4 };

struct LinePen {
    int colour = 0;  // 0..15 of the 16-colour palette
    int style = 0;   // LineStyle
    int width = 1;   // device pixels, 1..3
    bool operator==(const LinePen&) const = default;
};

struct Settings {
    std::array<LinePen, kLineElementCount> pens = defaultPens();

    // page setup (section Marges)
    LengthEntry marginTop{"10", 10.0f};
    LengthEntry marginBottom{"15", 15.0f};
    LengthEntry overlap{"20", 20.0f};
    int paperIndex = 0;  // 0..8 of the paper table, 0 = A4
    LengthEntry printPosition{"50", 50.0f};

    // Raised from the start-up reading of a file without the Install marker
    // until finishFirstStart.
    bool firstStart = false;

    LinePen& pen(LineElement e) { return pens[static_cast<std::size_t>(e)]; }
    const LinePen& pen(LineElement e) const { return pens[static_cast<std::size_t>(e)]; }

    static std::array<LinePen, kLineElementCount> defaultPens();
};

// --- the groups ------------------------------------------------------------------

// Built-in defaults into memory (nothing is written): the tables' values, unit
// " mm", the foam height empty, leading edge of stock, trailing-edge stock
// "0", first spar and first hole at "0".
void SetDefaultSettings(RibProject& project, Settings& settings);

// First start: RepProfil from the per-user store's RepAirfoil, RepProfilevol
// from RepEvol, each the program folder when the store has nothing; both are
// written to the file at once. LastOpenProfil starts as RepProfil.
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
// millimetres in that unit. A malformed inch text shows the entry-error message.
void ReadDefaults(RibProject& project, PlatformServices& platform, const Texts& texts);
void ReadFolders(RibProject& project);
// The four lengths are read in the unit of the project.
void ReadMargins(Settings& settings, const RibProject& project, PlatformServices& platform,
                 const Texts& texts);
void ReadAllSettings(RibProject& project, Settings& settings, PlatformServices& platform,
                     const Texts& texts);

// --- start-up ----------------------------------------------------------------------

// The settings part of the main window's loading, after the language is
// settled: unit " mm"; then, without the Install marker, the first start
// (defaults, InitFolders, WriteAllSettings, firstStart raised), else
// defaults and ReadAllSettings; then the print position of the unit in force
// (the file's value comes back when the page setup reads the margins), and
// the rib components folder from LastOpenMrv or the airfoil folder.
// Returns settings.firstStart; on a normal start the caller checks the two
// airfoil folders next.
bool loadSettingsAtStart(RibProject& project, Settings& settings, PlatformServices& platform,
                         const Texts& texts);

// End of start-up: when firstStart is raised, writes Install = "1" and lowers it.
void finishFirstStart(Settings& settings);

// The print position in memory right after start: "50" (50 mm), or "2" (50.8 mm) in inches.
void setStartPrintPosition(Settings& settings, const RibProject& project);

// Shows every failure of the settings, language and per-user files in a
// message box with the error icon: the number, its description, a line break
// and the operation. Set once at start.
void showIniFailuresWith(PlatformServices& platform);

// --- keys read or written one by one ------------------------------------------------

std::string readInstallMarker();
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

}  // namespace morvaine
