// Airfoil preparation: the densified outline, the leading edge, the lower
// surface, the 401-station tables, thickness and camber. Works on the Airfoil
// alone; resetting the view and redrawing are the caller's.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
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

// How one raw interval k (points[k] to points[k + 1], k = 0..n-2) is
// densified. An X interval runs its parameter along X and interpolates Y; a Y
// interval, near the leading edge where the outline is almost vertical, runs
// along Y.
enum class IntervalKind { X, Y };
struct IntervalPlan {
    IntervalKind kind = IntervalKind::X;
    int centre = 2;  // the six-point window is points[centre-2 .. centre+3]
};

// The index of the first raw point with the smallest X (0 for no points).
int rawLeadingEdge(const Airfoil& a);

// The raw leading edge lies more than 2 places from the middle of the list
// (index floor(n/2)): one surface is much denser than the other.
bool leadingEdgeOffCentre(const Airfoil& a);

// The plan of every raw interval: element k for interval k, n-1 of them.
std::vector<IntervalPlan> planIntervals(const Airfoil& a, const PrepareOptions& options = {});

// Six values of a window, one per point.
using Window6 = std::array<double, 6>;

// Value at t of the degree-5 polynomial through the six points (A[j], B[j]),
// by Aitken's scheme. Empty when two abscissae of the window are equal (the
// scheme would divide by zero).
std::optional<double> interpolate6(const Window6& A, const Window6& B, double t);

struct DensifyResult {
    std::optional<CalcFailure> failure;  // the list stays as far as it was built
    std::vector<int> straightIntervals;  // intervals laid on the straight segment
    // Element k: the dense index at which interval k's points begin.
    std::vector<std::size_t> intervalStart;
};

DensifyResult densify(Airfoil& a, const PrepareOptions& options = {});
std::optional<CalcFailure> findLeadingEdge(Airfoil& a, const PrepareOptions& options = {});
void buildLowerSurface(Airfoil& a);

// Y of a surface list (X decreasing from 1) at X = 1 - s.
double surfaceYAt(std::span<const AirfoilPoint> surface, double s);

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
