// The drawing routine: the whole rib template on one drawing surface, in a
// fixed order, each element with its colour, style and width from the
// settings. The screen, the printer and the picture command all draw through it.
#pragma once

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

// Draws the rib with the project's state and view (the caller sets
// view.zoom, originX, originY and chordTwips). Sets view.drawScale and
// washoutRadians, leaves view.originX shifted by the template's front margin,
// and fills geometry. A drawing error (a station outside 0..400: 9; an
// overflow: 6) throws MorvaineError where it arises; what was drawn stays drawn.
void drawRib(RibProject& p, const Settings& settings, const Texts& texts, DrawingSurface& surface,
             RibGeometry& geometry, const DrawOptions& options = {});

// The screen's view of the rib at view.zoom and view.scroll: chordTwips,
// originX (the LE kViewMarginLeftTwips from the left, moved by the scroll) and
// originY (the chord line kViewMarginTopTwips below the airfoil's top, lower
// by half the block's height with a foam template). The one place the screen
// origins are computed: the window and the picture command both call it.
void setScreenView(RibProject& p);

// The registration crosses of a printout over several sheets (nothing for one
// sheet): at columns overlap / 2 + printableLength and overlap / 2 from the
// sheet's left edge, cross A at the airfoil's top, cross B below it.
void drawPageMarks(const RibProject& p, const Settings& settings, DrawingSurface& surface, int pageCount,
                   double pageOverlapMm, double printableLengthMm);

}  // namespace morvaine
