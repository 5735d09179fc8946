// Airfoil preparation: the densified outline, the leading edge, the lower
// surface, the 401-station tables, thickness and camber. Works on the Airfoil
// alone; resetting the view and redrawing are the caller's.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "airfoil/Airfoil.h"

namespace morvaine {

struct PrepareOptions {
    // The first design of the preparation, without the guards against badly
    // spaced points: six-point polynomials everywhere, the near-vertical
    // intervals always in the middle of the list, a division by zero ending
    // the list, the leading edge searched in the first half only. Kept so that
    // tests can show the guards leave well-behaved airfoils untouched.
    bool asWritten = false;
};

// A failure a step reports, as the standard error report shows it.
struct CalcFailure {
    int number = 0;            // 6 overflow, 9 subscript out of range, 11 division by zero
    std::string description;
    std::string place;         // " Calcul/Alocate", " Calcul/MiniX"
};

// How one raw interval (point k to point k+1) is densified. An X interval runs
// its parameter along X and interpolates Y; a Y interval, near the leading
// edge where the outline is almost vertical, runs along Y.
enum class IntervalKind { X, Y };
struct IntervalPlan {
    IntervalKind kind = IntervalKind::X;
    int centre = 3;  // the six-point window is centre-2 .. centre+3
};

// The first raw point with the smallest X (1-based; 0 for no points).
int rawLeadingEdge(const Airfoil& a);

// The raw leading edge lies more than 2 places from the middle of the list
// (floor(n/2) + 1): one surface is much denser than the other.
bool leadingEdgeOffCentre(const Airfoil& a);

// The plan of every raw interval: element k for k = 1..n-1, element 0 unused.
std::vector<IntervalPlan> planIntervals(const Airfoil& a, const PrepareOptions& options = {});

// Value at t of the degree-5 polynomial through (A[c-2], B[c-2]) .. (A[c+3],
// B[c+3]), by Aitken's scheme; A and B are 1-based. Empty when two abscissae
// of the window are equal (the scheme would divide by zero).
std::optional<double> interpolate6(const std::vector<double>& A, const std::vector<double>& B,
                                   int c, double t);

struct DensifyResult {
    std::optional<CalcFailure> failure;  // the list stays as far as it was built
    std::vector<int> straightIntervals;  // intervals laid on the straight segment
    // Element k: the dense index at which interval k's points begin (element 0 unused).
    std::vector<int> intervalStart;
};

DensifyResult densify(Airfoil& a, const PrepareOptions& options = {});
std::optional<CalcFailure> findLeadingEdge(Airfoil& a, const PrepareOptions& options = {});
void buildLowerSurface(Airfoil& a);

// Y of a surface list (X decreasing from 1, 1-based, m points) at X = 1 - s.
double surfaceYAt(int m, const std::vector<double>& X, const std::vector<double>& Y, double s);

void buildStationTables(Airfoil& a);
void findMaxThickness(Airfoil& a);
void findMaxCamber(Airfoil& a);

struct PrepareResult {
    std::vector<CalcFailure> failures;   // in the order the steps reported them
    std::vector<int> straightIntervals;  // from densify
    bool clearProject = false;           // the leading-edge search failed
};

// Runs every step in order; each step runs even when an earlier one failed.
PrepareResult prepareAirfoil(Airfoil& a, const PrepareOptions& options = {});

}  // namespace morvaine
