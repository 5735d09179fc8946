// What a wing description makes: every panel's chord and leading edge along
// its span, every rib (station, leading edge, chord, airfoil blend, washout,
// where each spar crosses it) and the spar lines. Stations run from the
// root rib along the span of each panel; x runs aft from the root rib's
// leading edge. Each value is judged here, and a refusal names its key and
// line (tools/WingDescription.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "project/RibProject.h"
#include "tools/WingDescription.h"
#include "units/LengthText.h"

namespace morvaine {

// More would be no wing to build by hand, and a table nobody reads.
inline constexpr int kMaxWingRibs = 200;

enum class ChordLaw { Taper, Elliptic, Table, Previous };

struct WingPanelGeometry {
    double rootStationMm = 0;  // where the panel starts along the wing's span
    double spanMm = 0;
    ChordLaw law = ChordLaw::Taper;
    double rootChordMm = 0, tipChordMm = 0;           // Taper, Previous; Elliptic: rootChordMm
    std::vector<std::pair<double, double>> table;     // Table: (station in the panel, chord)
    // The line at lineFraction of the chord runs from lineRootXMm at the
    // panel's root, lineShift aft per millimetre of span.
    double lineFraction = 0, lineRootXMm = 0, lineShift = 0;
    double rootWashoutDeg = 0, tipWashoutDeg = 0, dihedralDeg = 0;
    std::string rootAirfoil, tipAirfoil;  // file names beside the wing file
    int squareTo = -1;       // the spar (from 0) its inner ribs stand square to; -1: the line of flight
    bool halfRibs = false;   // a half rib between each two of its ribs, ending at:
    bool halfEndPercent = false;
    double halfEnd = 0;      // mm from the leading edge, or the share of the chord
    std::string halfEndText; // as written, in the wing's unit
    double halfSlantDeg = 0; // the half ribs' end: its bottom this far aft of its top
};

struct WingSparGeometry {
    bool byPercent = false;
    double fraction = 0;             // byPercent: of each rib's chord
    double rootXMm = 0, tipXMm = 0;  // else: its x at the wing's root and tip
    double widthMm = 0, depthMm = 0;
    std::string widthText, depthText;  // as written, in the wing's unit
    NotchMode upper = NotchMode::UnderSheeting, lower = NotchMode::None;
};

struct WingPlanRib {
    int panel = 0;  // from 0
    // Where it stands along the span (where it crosses its spar, for a rib
    // square to one), where its leading edge lies, its length from the
    // leading to the trailing edge.
    double stationMm = 0, leOffsetMm = 0, chordMm = 0;
    // A rib square to a swept spar stands at an angle to the line of flight:
    // its direction from the leading to the trailing edge (x aft, station
    // outward; (1, 0) in the line of flight), the stations of its two ends,
    // and the chord in the line of flight where it crosses its spar, whose
    // heights its section keeps.
    double dirX = 1, dirStation = 0;
    double leStationMm = 0, teStationMm = 0;
    double flightChordMm = 0;
    bool square() const { return dirStation != 0; }
    double thicknessMm = 0;  // centred on the station
    double blend = 0;         // from the panel's root airfoil (0) to its tip airfoil (1)
    double wingFraction = 0;  // station over the wing's span: from the root template to the tip one
    double washoutDeg = 0;
    std::vector<double> sparsFromLeMm;
    // Each spar's notch along this rib: its width over the cosine of the
    // angle its line makes with the span, since a spar not square to the rib
    // crosses it on a longer cut.
    std::vector<double> sparWidthsMm;
    // A half rib: the full rib before it (from 1), where it ends from its leading edge.
    int after = 0;
    double halfEndMm = 0;
    std::string halfEndText;
    double halfSlantDeg = 0;
};

struct WingPlan {
    Unit unit = Unit::Millimetres;
    std::string name;
    double spanMm = 0;
    std::vector<WingPanelGeometry> panels;
    std::vector<WingSparGeometry> spars;
    std::vector<WingPlanRib> ribs;
    std::vector<WingPlanRib> halfRibs;  // root to tip, each between two full ribs
    bool washoutGiven = false;  // else each rib keeps its template's washout
    std::optional<WingProblem> problem;
    bool ok() const { return !problem; }
};

// The plan of a description; name is the wing's name when it gives none
// (the wing file's name without its extension).
WingPlan planWing(const WingDescription& wing, const std::string& name);

// The words a key takes (the wing's unit, a panel's chord law and tip_rib, a
// spar's upper and lower notch), as the refusals list them; none for a key
// that takes a number, a length or a name.
std::vector<std::string> wingKeyWords(WingSectionKind kind, std::string_view key);

// Along a panel, s from its root (0..spanMm).
double panelChordAt(const WingPanelGeometry& panel, double s);
double panelLeadingEdgeAt(const WingPanelGeometry& panel, double s);

// Where the line through (x, s) of a panel, running (dx, ds) per unit of its
// length, meets the panel's leading and trailing edges: the distances along
// it, the leading edge's first; none when it does not cross both.
std::optional<std::pair<double, double>> panelEdgeCrossings(const WingPanelGeometry& panel, double x, double s,
                                                            double dx, double ds);

}  // namespace morvaine
