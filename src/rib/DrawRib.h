// The drawing routine: the whole rib template on one drawing surface, in a
// fixed order, each element with its colour, style and width from the
// settings. The screen, the printer and the picture command all draw through it.
#pragma once

#include <cstdint>
#include <string_view>

#include "project/RibProject.h"
#include "rib/DrawingSurface.h"
#include "rib/RibLayout.h"
#include "project/Settings.h"

namespace morvaine {

class Texts;

// The three thickness labels, shown when their menu command is checked
// (mnu_affhautba, mnu_affhautbf, mnu_affepr).
struct DrawOptions {
    bool leThickness = false;
    bool teThickness = false;
    bool chordThickness = false;
};

inline constexpr std::string_view kDrawErrorPlace = " Main/PrintSubroutine";

// The screen view's margins in twips: the leading edge 5 mm from the left
// edge, the airfoil's top 15 mm below the top edge (the picture command keeps
// the same room on the right and at the bottom).
inline constexpr float kViewMarginLeftTwips = 5 * kTwipsPerMm;
inline constexpr float kViewMarginTopTwips = 15 * kTwipsPerMm;
static_assert(kViewMarginLeftTwips == 283.5f && kViewMarginTopTwips == 850.5f,
              "exact in float and double alike, whichever precision a caller computes in");

// Where a drawing pass puts the rib. The window keeps one for the screen (its
// zoom and scroll); the printer, the exports and the picture command each set
// up their own, so that none of them moves the screen's.
struct ViewState {
    float zoom = 1;             // 3, 2, 1.5, 1, 0.75, 0.5 or 0.25
    std::int16_t scroll = 0;    // minus the scroll bar position 0..100
    float chordTwips = 0;
    float originX = 0;
    float originY = 0;
    float drawScale = 0;        // drawing units per millimetre of the current drawing
};

// Draws the rib with the project's state in the view (the caller sets
// view.zoom, originX, originY and chordTwips). Sets view.drawScale and
// washoutRadians, leaves view.originX shifted by the template's front margin,
// and fills geometry. A drawing error (a station outside 0..400: 9; an
// overflow: 6) throws MorvaineError where it arises; what was drawn stays drawn.
void drawRib(RibProject& p, ViewState& view, const Settings& settings, const Texts& texts, DrawingSurface& surface,
             RibGeometry& geometry, const DrawOptions& options = {});

// The screen's view of the rib at view.zoom and view.scroll: chordTwips,
// originX (the LE kViewMarginLeftTwips from the left, moved by the scroll) and
// originY (the chord line kViewMarginTopTwips below the airfoil's top, lower
// by half the block's height with a foam template). The one place the screen
// origins are computed: the window and the picture command both call it.
void setScreenView(const RibProject& p, ViewState& view);

// The registration crosses of a printout over several sheets (nothing for one
// sheet): at columns overlap / 2 + printableLength and overlap / 2 from the
// sheet's left edge, cross A at the airfoil's top, cross B below it.
void drawPageMarks(const RibProject& p, const ViewState& view, const Settings& settings, DrawingSurface& surface,
                   int pageCount, double pageOverlapMm, double printableLengthMm);

}  // namespace morvaine
