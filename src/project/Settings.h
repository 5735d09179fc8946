// The settings the drawing and printing code read: the pen of every drawn
// element, the page margins, the paper and the print position. The settings
// file (settings/SettingsFile.h) fills them; the template defaults, folders
// and text size live in RibProject.
#pragma once

#include <array>
#include <cstddef>

#include "project/RibProject.h"

namespace morvaine {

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

// Line styles, numbered as stored in the settings file and as the drawing
// surfaces take them (DrawingSurface::setDrawStyle).
enum class LineStyle : int { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4 };

struct LinePen {
    int colour = 0;  // 0..15 of the 16-colour palette
    LineStyle style = LineStyle::Solid;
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
    // Airfoil, chord, sheet number and a 50 mm scale bar in each printed sheet's margin.
    bool marginLabels = true;

    // Raised from the start-up reading of a file without the Install marker
    // until finishFirstStart.
    bool firstStart = false;

    LinePen& pen(LineElement e) { return pens[static_cast<std::size_t>(e)]; }
    const LinePen& pen(LineElement e) const { return pens[static_cast<std::size_t>(e)]; }

    static std::array<LinePen, kLineElementCount> defaultPens();
};

}  // namespace morvaine
