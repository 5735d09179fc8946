// Geometry of the rib template in rib coordinates: millimetres, x from the
// leading edge along the chord, y up from the reference line. Everything here
// is a pure function of the project state; the drawing routine turns it into
// drawing units and the DXF writer into file units.
//
// The inner lines are built on the 401-station grid: station i lies at
// x = (400 - i) / 400 * chord (station 0 the trailing edge, 400 the leading
// edge). A station that indexes the airfoil's tables is rounded half to even;
// a rounded station outside 0..400 is error 9 (MorvaineError), a value that
// cannot be rounded at all (infinite, not a number) error 6.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "project/RibProject.h"

namespace morvaine {

// Drawing units (twips) per millimetre at zoom 1. 56.7, not 1440 / 25.4.
inline constexpr float kTwipsPerMm = 56.7f;

struct RibPoint {
    double x = 0;
    double y = 0;
    bool operator==(const RibPoint&) const = default;
};

struct RibSegment {
    RibPoint a;
    RibPoint b;
};

// --- stations ----------------------------------------------------------------------

// |400 - 400 * d / chord|: a length measured from the leading edge as a station.
float stationFromLE(double d, double chordMm);
// |400 * d / chord|: a length measured from the trailing edge as a station.
float stationFromTE(double d, double chordMm);
// Nearest integer, halves to even; error 9 outside 0..400, error 6 when not finite.
int stationIndex(double station);
// x (mm from the LE) of a station value, unrounded.
inline double stationX(double station, double chordMm) { return (400.0 - station) / 400.0 * chordMm; }

// --- values derived at the start of every drawing pass ------------------------------

struct RibLayout {
    float sheetingRatio = 0;         // sheeting / chord (t)
    float wireRatio = 0;             // wire compensation / chord in template mode, else 0 (w)
    float leCutStation = 400;        // stationFromLE(leStock) with a stock LE, else 400
    float teCutStation = 0;          // stationFromTE(teStock)
    std::int16_t teClosureCount = 0; // stations where the two sheeting lines overlap (counted by the drawing)
    double teMidY = 0;               // middle of the airfoil's TE, fraction of the chord
};

// Fills every field but teClosureCount (left 0).
RibLayout computeRibLayout(const RibProject& p);

// The two stocks fit in the chord (compared as 32-bit floats).
bool ribOutlineFits(const RibProject& p);

// Something of the rib is left once the sheeting is taken off both surfaces:
// twice the sheeting is less than the airfoil's greatest thickness at this
// chord. True when no airfoil is prepared (nothing to compare with).
bool sheetingLeavesRib(const RibProject& p);

// Per spar slot, as the last drawing pass left them.
struct SparLayout {
    float positionFromLE = 0;
    double rearEdge = 0;   // positionFromLE + width / 2
    double frontEdge = 0;  // positionFromLE - width / 2
    float centreStation = 0, rearStation = 0, frontStation = 0;
    double upperRear = 0, lowerRear = 0;
    double upperFront = 0, lowerFront = 0;
    double upperCentre = 0, lowerCentre = 0;
};

// Per hole slot, as the last drawing pass left them.
struct HoleLayout {
    float positionFromLE = 0;
    double rearEdge = 0;   // positionFromLE + size1 / 2
    double frontEdge = 0;  // positionFromLE - size1 / 2
    float centreStation = 0, rearStation = 0, frontStation = 0;
    double reference = 0;  // centred: half the thickness at the centre station; else upperAt there
    int centreIndex = 0;   // the station reference and the centre height are taken at
};

// Part of the values the foam template and the heel need.
struct BaseLayout {
    double washoutRadians = 0;  // pi / 180 * washout, pi = 4 atan(1)
    double frontMargin = 0;     // 0 without a template
    double H1 = 0;              // template base below the reference line (0 without a template)
    double H2 = 0;              // template top above the reference line
    double L = 0;               // template length
    double rearCutHeight = 0;   // fraction of the chord at the rear margin's station
    double wireExcess = 0;      // (w - t) * chord when t < w, else 0
};

// Everything one drawing pass derives and the DXF export reuses.
struct RibGeometry {
    RibLayout rib;
    BaseLayout base;
    std::array<SparLayout, kFeatureSlots> spars{};
    std::array<HoleLayout, kFeatureSlots> holes{};
    int sparCount = 0;  // slots up to the last spar processed (empty ones among them are left out)
    int holeCount = 0;  // holes processed
};

// Template values for BaseMode::Foam; the zero layout otherwise (rearCutHeight may
// raise error 9 when the rear margin exceeds the chord).
BaseLayout computeBaseLayout(const RibProject& p, const RibLayout& rib);

// --- outline --------------------------------------------------------------------------

// The densified airfoil scaled by the chord, in list order.
std::vector<RibPoint> outerOutline(const RibProject& p);

// Leading-edge stock line from the upper to the lower surface at leCutStation.
RibSegment leStockLine(const RibProject& p, const RibLayout& rib);
// The V-notch square standing on a corner: top, right, bottom, left (screen
// order; the DXF writes top, left, bottom, right). Half-diagonal size / 1.414.
std::array<RibPoint, 4> vNotchSquare(const RibProject& p);
// Trailing-edge cut from the upper to the lower surface at teCutStation.
RibSegment teCutLine(const RibProject& p, const RibLayout& rib);

// Upper and lower sheeting heights (mm) at a station index.
double upperSheetingY(const RibProject& p, const RibLayout& rib, int station);
double lowerSheetingY(const RibProject& p, const RibLayout& rib, int station);

// Screen form of the sheeting lines: the segments in drawing order (upper then
// lower per station) and, with no trailing-edge stock, the closing line.
// Counts rib.teClosureCount.
struct SheetingSegments {
    std::vector<RibSegment> segments;
    std::optional<RibSegment> closing;
};
SheetingSegments sheetingSegments(const RibProject& p, RibLayout& rib);

// DXF form: two polylines (either may be empty) and, with no trailing-edge
// stock, the closing line from the upper point of station rib.teClosureCount
// as the last drawing left it.
struct SheetingPolylines {
    std::vector<RibPoint> upper;
    std::vector<RibPoint> lower;
    std::optional<RibSegment> closing;
};
SheetingPolylines sheetingPolylinesDxf(const RibProject& p, const RibLayout& rib);

// --- spars and holes ------------------------------------------------------------------

// An entry at location 0 from the leading edge: the editors' empty entry. It
// is neither drawn nor written, and the spars after it still are.
bool sparIsEmpty(const Spar& s, const RibProject& p);

SparLayout layoutSpar(const Spar& s, const RibProject& p);

struct SparNotch {
    bool circular = false;
    std::array<RibPoint, 4> polygon{};  // P1..P4 (every kind but Circular)
    RibPoint centre;                    // Circular
    double radius = 0;                  // Circular
    RibSegment centreLine;              // Circular: horizontal line through the centre
};
struct SparGeometry {
    RibSegment centreLine;  // vertical, upper to lower surface at the spar centre
    std::optional<SparNotch> upper;
    std::optional<SparNotch> lower;
};
SparGeometry sparGeometry(const Spar& s, const SparLayout& l, const RibProject& p, const RibLayout& rib);

// Screen form: the centre station rounded half to even.
HoleLayout layoutHole(const Hole& h, const RibProject& p);
// DXF form: reference taken at |floor(400 x / c - 400)|, the centre station
// rounded towards the leading edge.
HoleLayout layoutHoleDxf(const Hole& h, const RibProject& p);

struct HoleGeometry {
    bool rectangle = false;
    RibPoint centre;                     // circle centre; y_c for both shapes
    double radius = 0;                   // circle
    std::array<RibPoint, 5> outline{};   // rectangle: (xF,yc), top front, top rear, bottom rear, bottom front
    RibSegment horizontalMark;
    RibSegment verticalMark;
};
enum class MarkForm { Screen, Dxf };  // circle's vertical mark: half-length size1/2 or size1/4
HoleGeometry holeGeometry(const Hole& h, const HoleLayout& l, const RibProject& p, MarkForm form);

// --- base, station lines, text -------------------------------------------------------

// Foam template points relative to the block's front end T on the reference line.
struct FoamTemplatePoints {
    RibPoint T, LE, B0, A0, B1, A1, R, E;
};
FoamTemplatePoints foamTemplatePoints(const RibProject& p, const RibLayout& rib, const BaseLayout& base);

// Levelling heel, relative to the rib's LE.
struct HeelGeometry {
    RibSegment base;
    RibSegment rearLeg;
    RibSegment frontLeg;
};
HeelGeometry heelGeometry(const RibProject& p, const RibLayout& rib, const BaseLayout& base);

struct StationLine {
    int number = 0;
    double x = 0;       // mm from the LE
    double yTop = 0;    // upper surface
    double yBottom = 0; // block base (template with a chord height) or 0.015 chord below the lower surface
    bool toBlockBase = false;
};
std::vector<StationLine> stationLines(const RibProject& p, const BaseLayout& base);

// The inserted text's top-left corner in mm: (text.x, text.y + 3), x from the
// rib's LE, y measured upwards but never mirrored. Empty when x = y = 0.
std::optional<RibPoint> insertedTextAnchor(const RibProject& p);

}  // namespace morvaine
