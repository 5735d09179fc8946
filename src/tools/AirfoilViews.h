// The three airfoil views that take the rib's place in the drawing area: the
// thickness and camber view (original and new airfoil), the comparison of two
// airfoils and the simple plot of an airfoil file. Each has its screen view
// (the origins at the view's zoom and scroll), its drawing on any surface
// (screen, printer, recording) and its status-bar text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "airfoil/Airfoil.h"
#include "project/RibProject.h"
#include "rib/DrawRib.h"

namespace morvaine {

class DrawingSurface;
class Texts;
struct Settings;

inline constexpr std::string_view kThicknessCamberDrawPlace = " Main/PrintRoutineEpcourb";
inline constexpr std::string_view kComparisonDrawPlace = " Main/PrintRoutine2";
inline constexpr std::string_view kSimplePlotDrawPlace = " Main/PrintRoutineCouple";

// --- thickness and camber -------------------------------------------------------------------

// view.chordTwips and the origins; the chord line sits low enough for the
// higher of the two airfoils at a quarter of the chord.
void setThicknessCamberView(const RibProject& p, ViewState& view);
void drawThicknessCamber(const RibProject& p, const ViewState& view, const Settings& settings, const Texts& texts,
                         DrawingSurface& s);
std::string thicknessCamberStatus(const RibProject& p, const Texts& texts);

// --- comparison ---------------------------------------------------------------------------

// One compared airfoil: its densified outline in file order.
struct ComparedAirfoil {
    std::string name;
    std::vector<AirfoilPoint> dense;
    double yMax = 0;
    bool empty() const { return dense.empty(); }
};

// The two airfoils of the comparison, kept between comparisons so that
// airfoil #1 can be used again.
struct Comparison {
    ComparedAirfoil first, second;
};

// Densifies and measures an airfoil read from a file (raw points); empty
// with failure set when its outline cannot be built.
struct ComparedAirfoilResult {
    ComparedAirfoil airfoil;
    std::string failure;
};
ComparedAirfoilResult comparedAirfoil(const Airfoil& read);

void setComparisonView(const RibProject& p, ViewState& view);
void drawComparison(const ViewState& view, const Comparison& c, const Settings& settings, const Texts& texts,
                    DrawingSurface& s);
std::string comparisonCaption(const Comparison& c, const Texts& texts);
std::string comparisonStatus(const RibProject& p, const Comparison& c, const Texts& texts);

// --- simple plot ---------------------------------------------------------------------------

// The chord written in an airfoil title after its first ":": the length
// that follows it, with its unit when written ("187.50", "7.3/8in",
// "199.19mm Angle 60.00°" of an oblique rib), in the unit in force when not;
// shown in the unit in force. Empty when there is none or it is no usable chord.
std::optional<LengthEntry> chordFromTitle(std::string_view title, Unit unit);
// Takes the title's chord (when it has one) and the raw points' extremes.
void prepareSimplePlot(RibProject& p);

void setSimplePlotView(const RibProject& p, ViewState& view);
void drawSimplePlot(const RibProject& p, const ViewState& view, const Settings& settings, DrawingSurface& s);
std::string simplePlotStatus(const RibProject& p, const Texts& texts);

}  // namespace morvaine
