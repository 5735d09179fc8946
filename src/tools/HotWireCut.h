// The wire's path for cutting a foam wing core on a four-axis hot-wire
// machine: the root and tip sections as matched point sequences (the wire
// stays straight between them, so the core is a ruled surface), offset by the
// kerf, with the entry from the block's front, optional spar slots, and the
// path projected along the wire onto the two towers. No messages here: a
// refusal is data (which value, its limit, the language key).
//
// Frames. A section is laid with its trailing edge towards the block's front
// face, the face the wire enters by, level with the trailing edge; the wire
// cuts the upper surface from the trailing edge to the leading edge and the
// lower one back (or the reverse), then leaves the way it came. At a block
// face, d is the depth behind the front face and h the height above the
// block's bottom. On the machine, X/Y is the root-side tower and U/V the
// tip-side one (whatever letters the controller gives them); the path is
// placed so that its smallest horizontal and vertical values are 0.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "airfoil/Airfoil.h"

namespace morvaine {

// Keys of the refusals in the language section "HotWire".
namespace hotwirekey {
inline constexpr const char* kSection = "HotWire";
inline constexpr const char* kNotPositive = "30";       // a chord, span or machine width of 0 or less
inline constexpr const char* kNegative = "31";          // a kerf, sweep margin or offset below 0
inline constexpr const char* kOneSurface = "32";        // an airfoil with one surface
inline constexpr const char* kTipBeyondTower = "33";    // the block's tip face beyond the tip-side tower
inline constexpr const char* kKerfTooLarge = "34";      // kerf over a tenth of the thinnest section
inline constexpr const char* kSparOutside = "35";       // a slot not wholly between LE and TE
inline constexpr const char* kSparTooNarrow = "36";     // a slot the wire cannot enter (width <= 2 kerf)
inline constexpr const char* kSparTooDeep = "37";       // a slot reaching the other surface
inline constexpr const char* kSparsOverlap = "38";      // two slots of one surface meeting
inline constexpr const char* kBeyondTravel = "39";      // the wire leaves the machine's travel
inline constexpr const char* kWashoutTooLarge = "40";   // a twist of 45 degrees or more
inline constexpr const char* kBadAxes = "41";           // axis letters that are not four different ones
}  // namespace hotwirekey

enum class HotWireOrder { UpperFirst, LowerFirst };
enum class HotWireSurface { Upper, Lower };

struct HotWireSpar {
    // The slot's centre, in mm behind the root's leading edge; at the tip it
    // lies at the same fraction of the chord, so the spar runs straight.
    double location = 0;
    double width = 0;  // mm, the same at root and tip (a spar of constant section)
    double depth = 0;  // mm below the surface at the slot's centre
    HotWireSurface surface = HotWireSurface::Upper;
};

struct HotWirePanel {
    Airfoil root, tip;  // prepared (airfoil/AirfoilPreparation.h)
    double rootChord = 0, tipChord = 0, span = 0;  // mm
    double sweep = 0;       // mm the tip's leading edge lies behind the root's (before the twist)
    double washoutDeg = 0;  // the tip's nose-down twist, about the tip's trailing edge
    double kerfRoot = 0, kerfTip = 0;  // mm: wire radius plus melt, each side its own
    std::vector<HotWireSpar> spars;
    HotWireOrder order = HotWireOrder::UpperFirst;
    int pointsPerSurface = 200;
    double margin = 10;     // mm of foam beyond the cut on every side of the block
    double clearance = 5;   // mm: the wire's start before the front face, its safe height above the top
};

struct HotWireMachine {
    double width = 0;        // between the towers; 0: the block's faces lie on the towers
    double blockOffset = 0;  // the root-side tower to the block's root face
    double travelX = 0;      // the horizontal and vertical travel; 0: not checked
    double travelY = 0;
};

struct HotWireRefusal {
    std::string key;     // hotwirekey
    std::string what;    // the value refused: "root", "tip", "kerf-root", "spar 2", "X", ...
    double value = 0;    // what it is, in mm or degrees
    double limit = 0;    // what it may be at most (or at least)
};

// Where a point of the path belongs, for the G-code's comments and the preview.
enum class WirePart { Start, Entry, TrailingEdge, Upper, Lower, Slot, Exit };

struct WirePoint {
    double x = 0, y = 0;
};

struct WireStation {
    WirePoint root, tip;
    WirePart part = WirePart::Start;
    // On a surface: the fraction of the surface's length from its trailing
    // edge (upper) or leading edge (lower), for each section; -1 elsewhere.
    double rootFraction = -1, tipFraction = -1;
};

struct HotWireCut {
    // The wire at the block's faces (d, h) and on the towers (X/Y, U/V);
    // the same stations in both, the first and last in front of the block.
    std::vector<WireStation> faces;
    std::vector<WireStation> towers;
    // The sections' outlines at the faces (d, h), closed, without the slots.
    std::vector<WirePoint> rootOutline, tipOutline;
    double blockDepth = 0, blockHeight = 0;
    // The block's front lower edge on the towers (the same on both), and the
    // height the wire travels at outside the cut.
    double edgeX = 0, edgeY = 0;
    double safeY = 0;
    double extentX = 0, extentY = 0;  // the largest horizontal and vertical values of the job
    double towerWidth = 0, blockOffset = 0;  // as used (the faces on the towers when none given)
};

struct HotWirePlan {
    std::optional<HotWireRefusal> refusal;
    HotWireCut cut;  // complete without a refusal; the wire's path also when it leaves the travel
};

HotWirePlan planHotWireCut(const HotWirePanel& panel, const HotWireMachine& machine);

}  // namespace morvaine
