// The rib as the part a laser or CNC router cuts: one closed outline with its
// inner contours (lightening holes, closed spar pockets), kerf-compensated,
// and the marks that are engraved rather than cut. Built from the same
// template geometry the drawing uses (rib/RibLayout.h), with the offsets and
// boolean operations of a polygon library, so that every contour is closed
// and simple. Millimetres, rib coordinates: x from the leading edge along the
// chord, y up from the reference line.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "project/RibProject.h"
#include "rib/RibLayout.h"
#include "text/Texts.h"
#include "units/LengthText.h"

namespace morvaine {

struct PartOptions {
    double kerfMm = 0;            // beam or bit width: outer contours grow, inner ones shrink by half of it
    bool verticalSheeting = false;  // take the sheeting off vertically, as the template draws it
    // Engraved marks, each may be left out.
    bool markNumber = true;       // the rib's number
    bool markName = true;         // the rib's name
    bool markSpars = true;        // a short tick at each spar's centre, at both surfaces
    bool markChord = true;        // two ticks on the chord line, at the leading and trailing edges
    bool anyMark() const { return markNumber || markName || markSpars || markChord; }
};

struct PartCircle {
    RibPoint centre;
    double radius = 0;
};

// A closed contour: the last point joins the first and is not repeated. A
// circle keeps its true centre and radius for the files; points then hold
// the polygon the checks and the nesting use.
struct PartContour {
    std::vector<RibPoint> points;
    std::optional<PartCircle> circle;
};

struct PartText {
    std::string text;
    RibPoint at;        // left end of the baseline
    double height = 0;  // capital height, mm
    double width = 0;   // the room it was given along the baseline, mm
};

struct PartBox {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    double width() const { return maxX - minX; }
    double height() const { return maxY - minY; }
};

struct RibPart {
    int number = 0;
    std::string name;
    PartContour outline;
    std::vector<PartContour> inner;  // cut before the outline
    std::vector<RibSegment> engraveLines;
    std::vector<PartText> engraveTexts;

    PartBox box() const;  // of the outline
    // Rotated by half a turn about the origin when turned, then moved by (dx, dy).
    RibPart placed(bool turned, double dx, double dy) const;
};

// Why a rib cannot be made a part. Each carries its message key (section
// "CutParts" of the language files), the spar or hole concerned (0-based, -1
// for none) and the value at fault in millimetres.
enum class PartRefusalKind {
    NoAirfoil,       // nothing loaded
    NothingLeft,     // the sheeting or the stocks leave no rib
    RibInPieces,     // the stocks or the V-notch square cut the rib apart
    NotchTooDeep,    // a spar notch cuts the rib in two
    HoleOutside,     // a hole is not wholly inside the rib
    HolesOverlap,    // two holes overlap
    KerfNegative,
    KerfTooWide,     // wider than the thinnest wall: a wall would burn away
    OutsideChord,    // a stock, spar, hole or heel reaches beyond the chord
};
struct PartRefusal {
    PartRefusalKind kind = PartRefusalKind::NoAirfoil;
    int item = -1;
    double value = 0;
    const char* key = "";
};

// The shapes the part was made of, for a check that rebuilds it independently:
// the airfoil at the chord, the sheeting taken off, the kept band of x, the
// shapes cut away and the heel added.
struct PartRecipe {
    std::vector<RibPoint> airfoil;
    double sheetingMm = 0;
    bool verticalSheeting = false;
    std::vector<RibPoint> sheetedVertical;  // vertical sheeting: the rib between the two sheeting lines
    double keepFromX = 0, keepToX = 0;      // stocks: the rib lies between these x
    std::vector<std::vector<RibPoint>> added;   // the heel
    std::vector<std::vector<RibPoint>> cutAway; // V-notch square and spar notches open to a surface
    std::vector<PartContour> inner;             // holes and closed pockets, before the kerf
};

struct PartResult {
    std::optional<RibPart> part;
    // Cut at a hinge line: part is the wing rib ahead of the cut, this the
    // control surface's rib behind it, each closed.
    std::optional<RibPart> controlSurface;
    std::vector<RibPart> parts() const;  // the one or two parts
    std::optional<PartRefusal> refusal;
    PartRecipe recipe;
    bool ok() const { return part.has_value(); }
};

// The part of the rib of p (airfoil prepared, features located). number and
// name are what the marks engrave.
PartResult buildRibPart(const RibProject& p, const PartOptions& options, int number, const std::string& name);

// The message key of a refusal kind.
const char* partRefusalKey(PartRefusalKind kind);

// The refusal in words: its message, then which spar or hole (numbered from 1
// as the editors number them) or the kerf in the unit of the rib.
std::string partRefusalText(const PartRefusal& refusal, const Texts& texts, Unit unit);

}  // namespace morvaine
