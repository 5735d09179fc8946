// Geometry of a built-up wing's structure in rib coordinates (millimetres, x
// from the leading edge, y up from the chord line): the building board's
// line, the jig tabs reaching down to it, and how much each surface loses to
// its sheeting or capstrip at a place along the chord.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "project/RibProject.h"
#include "rib/RibLayout.h"

namespace morvaine {

// The building board under the rib: y at the leading and trailing edges.
struct BoardGeometry {
    double chord = 0;
    double yLE = 0;
    double yTE = 0;
    double yAt(double x) const { return yLE + (yTE - yLE) * x / chord; }
};

// The board line of the project; none when no board is set (or, for the
// level board, no airfoil is loaded). The level board lies at the depth of
// the airfoil's lowest point (the skin touches the board), turned about the
// leading edge by its washout: a point (x, y) of the rib stands
// h + x sin(w) + y cos(w) above the board.
std::optional<BoardGeometry> boardLine(const RibProject& p);

// What the surface loses at x: the sheeting ahead of its stop (or all along
// without one), the capstrip's thickness (the sheeting's when none is
// given) behind it.
double upperTakenOff(const RibProject& p, double x);
double lowerTakenOff(const RibProject& p, double x);
// What a capstrip takes off: its thickness, or the sheeting's when it has none.
double capstripTakenOff(const RibProject& p);
// Either surface's sheeting stops short of the trailing edge.
bool sheetingStops(const RibProject& p);
// Whether x lies in a surface's capstrip zone: behind its stop and, with a
// second run, ahead of where that run starts.
bool underCapstrip(double stop, double restart, double x);
bool upperUnderCapstrip(const RibProject& p, double x);
bool lowerUnderCapstrip(const RibProject& p, double x);

// Where the sheeting ends and the capstrip begins, the inner line steps: one
// vertical segment per surface with a stop, and one more where a second run
// starts (none where both are as thick).
std::vector<RibSegment> sheetingSteps(const RibProject& p);

// The rib's cut lower edge at x (the surface less what it loses there), on
// the station grid.
double lowerCutY(const RibProject& p, double x);

// The depth the board leaves under the rib at its tightest: the smallest of
// (cut lower edge - board) over the stations between from and to.
double boardClearance(const RibProject& p, const BoardGeometry& b, double fromX, double toX);

// A jig tab: its outline from the rib's lower edge down to the board and
// back up (open: the rib closes it), front to rear; the two corners on the
// board; with a neck, its two sides meet the rib at the neck's width.
struct JigTabGeometry {
    std::vector<RibPoint> outline;
    RibPoint bottomFront, bottomRear;
    double frontX = 0, rearX = 0;  // the tab's sides
};
// The neck is as long as it is wide, at most half the room between the rib
// and the board.
JigTabGeometry jigTabGeometry(const RibProject& p, const JigTab& tab, const BoardGeometry& b);

// The tab closed through the rib, for the cut part: its outline carried up
// to the rib's mid-height so that it joins the rib whatever the lower surface.
std::vector<RibPoint> jigTabPolygon(const RibProject& p, const JigTabGeometry& g);

// The control-surface cut: the wing rib ends in a vertical face at the gap's
// front; the control surface's front is a V pointing forward, its apex on the
// rib's mid-height at the gap's rear, each side leaning back by the bevel.
struct HingeGeometry {
    double hingeX = 0;
    double wingX = 0;      // the wing rib's rear face
    double surfaceX = 0;   // the control surface's front, at its apex
    double apexY = 0;
    double slope = 0;      // tan(bevel): how far back each side leans per mm of height
    RibSegment wingFace;                  // upper to lower surface
    std::array<RibPoint, 3> surfaceFront; // upper surface, apex, lower surface
    // The side of the cut each part keeps, as a polygon far beyond the rib.
    std::vector<RibPoint> wingSide(double reach) const;
    std::vector<RibPoint> surfaceSide(double reach) const;
};
// None when the rib has no hinge line.
std::optional<HingeGeometry> hingeGeometry(const RibProject& p);

// The end of a half rib, upper to lower surface: its top at the end's
// location, vertical or leaning by its slant (the bottom aft for a positive
// slant). None for a full rib, or when the slanted end leaves the chord
// before it meets the lower surface.
std::optional<RibSegment> halfRibEnd(const RibProject& p);

}  // namespace morvaine
