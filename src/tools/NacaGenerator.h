// NACA 4- and 5-digit airfoils from their published formulas: the thickness
// distribution laid normal to the mean line, points on a cosine spacing, in
// the order the airfoil reader takes (trailing edge, upper surface, leading
// edge, lower surface, trailing edge).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "airfoil/Airfoil.h"

namespace morvaine {

// Why a code or a point count cannot be made.
enum class NacaProblem {
    None,
    NotACode,          // not 4 or 5 digits (an optional "NACA" before them)
    NoThickness,       // thickness digits 00
    TooThick,          // above kNacaMaxThicknessPercent
    CamberWithoutPosition,  // 4-digit: camber given, its position 0
    UnknownMeanLine,   // 5-digit: position digit outside 1..5
    ReflexMeanLine,    // 5-digit: third digit 1 (reflexed mean lines are not made)
    PointCount,        // points per surface outside kNacaMinPoints..kNacaMaxPoints
};

inline constexpr int kNacaMaxThicknessPercent = 40;
inline constexpr int kNacaMinPoints = 10;
inline constexpr int kNacaMaxPoints = 1000;
inline constexpr int kNacaDefaultPoints = 81;

struct NacaCode {
    std::string digits;     // "2412", "23012"
    // 4-digit: maximum camber and its position, fractions of the chord.
    double camber = 0;
    double camberPosition = 0;
    // 5-digit: design lift coefficient (0.15 per unit of the first digit) and
    // the mean line's row (second digit 1..5: maximum camber at 5 % .. 25 %).
    double designLift = 0;
    int meanLineRow = 0;
    double thickness = 0;   // fraction of the chord
    bool fiveDigit() const { return digits.size() == 5; }
};

struct NacaCodeResult {
    NacaCode code;
    NacaProblem problem = NacaProblem::None;
    bool ok() const { return problem == NacaProblem::None; }
};

// Reads "2412", "NACA 2412", "naca23012" (blanks around ignored).
NacaCodeResult parseNacaCode(std::string_view text);

struct NacaOptions {
    int pointsPerSurface = kNacaDefaultPoints;  // trailing edge to leading edge, both included
    bool closedTrailingEdge = false;            // thickness coefficient -0.1036 instead of -0.1015
};

// The half thickness and the mean line with its slope at x (0..1).
double nacaHalfThickness(const NacaCode& code, double x, bool closedTrailingEdge);
double nacaMeanLine(const NacaCode& code, double x);
double nacaMeanLineSlope(const NacaCode& code, double x);

// The points of the airfoil file: 2 * pointsPerSurface - 1 of them, fewer when
// a surface point would lie at or past the trailing edge's X (an open
// trailing edge on a cambered mean line leans the upper surface back beyond
// X = 1 over its last tenths of a thousandth; those points are left out so
// that the file's only X = 1 points are its two ends). The trailing-edge
// points sit at X = 1 with the thickness laid across the chord there.
std::vector<AirfoilPoint> nacaPoints(const NacaCode& code, const NacaOptions& options = {});

// "NACA 2412"; the file name "naca2412.dat".
std::string nacaTitle(const NacaCode& code);
std::string nacaFileName(const NacaCode& code);

// A point count as typed: NacaProblem::PointCount unless a whole number in range.
NacaProblem parseNacaPointCount(std::string_view text, int& count);

}  // namespace morvaine
