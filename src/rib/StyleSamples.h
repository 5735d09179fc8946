// The pens on paper and on screen: the print colours dialog's preview and the
// printed test page on which a builder checks colours, widths, styles, text
// sizes and the printer's scale (its 75 mm lines). Both draw on any
// DrawingSurface in twips.
#pragma once

#include <string>

namespace morvaine {

class DrawingSurface;

// --- the test page, in millimetres from the sheet's top-left corner --------------------------
inline constexpr double kTestPageOriginXMm = 30;  // the sample lines start here
inline constexpr double kTestPageOriginYMm = 35;  // top of the first colour row
inline constexpr double kTestPageRowMm = 4;       // rows of colours and of styles
inline constexpr double kTestPageLineDropMm = 2;  // a row's line below its top
inline constexpr double kTestPageLineMm = 75;     // the full length a builder measures
inline constexpr int kSampleColours = 15;         // 0..14: white does not print
inline constexpr int kSampleStyles = 5;           // 0..4

// Top of the style row s (0..4): the colour rows, 4 mm more, the heading, then the rows.
constexpr double testPageStyleRowMm(int s) {
    return kTestPageOriginYMm + (kSampleColours + 1) * kTestPageRowMm + (s + 1) * kTestPageRowMm;
}

struct TestPageTexts {
    std::string versionLine;    // " - Test - Morvaine - Version  0.1.0-F"
    std::string stylesHeading;  // FrmLines/18
};

// The test page's title for a version "major.minor.revision".
std::string testPageVersionLine(int major, int minor, int revision);

// One portrait page: title, width heads, a row per colour with its three
// widths (0-25, 26-50, 51-75 mm from the origin), a 75 mm line per style,
// then the inserted-text sizes 10 down to 5. Leaves the surface at Arial 10
// and width 1, as the printing after it expects.
void drawTestPage(DrawingSurface& surface, const TestPageTexts& texts);

// The colours dialog's preview, from the surface's top-left corner: heading
// colours, one row per colour 0..14 with short lines of widths 1, 2 and 3,
// heading styles, a black line per style 0..4. About 75 x 100 mm (the headings are long in some languages).
inline constexpr double kPreviewWidthMm = 75;
inline constexpr double kPreviewHeightMm = 100;
void drawStylesPreview(DrawingSurface& surface, const std::string& coloursHeading,
                       const std::string& stylesHeading);

}  // namespace morvaine
