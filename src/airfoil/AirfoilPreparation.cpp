#include "airfoil/AirfoilPreparation.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <limits>
#include <span>

#include "text/Errors.h"

namespace morvaine {

namespace {

// The longest densified list (the count the first design kept in 16 bits).
constexpr std::size_t kMaxDense = 32767;

// A parameter run advances about ten times; the cap only stops a run whose
// 32-bit steps are lost in rounding from going on for ever.
constexpr int kMaxRunSteps = 64;

// Narrowing to 32 bits, overflowing to infinity instead of undefined behaviour.
float toFloat(double v) {
    if (v > static_cast<double>(FLT_MAX)) return std::numeric_limits<float>::infinity();
    if (v < -static_cast<double>(FLT_MAX)) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(v);
}

// Nearest integer, halves to even, as the counts in this module are rounded.
int roundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }

int pointCountOf(const Airfoil& a) { return static_cast<int>(a.points.size()); }

const AirfoilPoint& pointAt(const Airfoil& a, int i) { return a.points[static_cast<std::size_t>(i)]; }

CalcFailure failure(int number, std::string description, const char* place) {
    return CalcFailure{number, std::move(description), place};
}

// The parameter values of interval k, from P[k] by the 32-bit step
// (P[k+1] - P[k]) / 10 while t has not passed P[k+1]; returns their count.
int parameterRun(double from, double to, std::array<float, kMaxRunSteps>& run) {
    int count = 0;
    const float step = toFloat((to - from) / 10);
    if (step == 0 || std::isnan(step)) return 0;
    float t = toFloat(from);
    while (step > 0 ? static_cast<double>(t) <= to : static_cast<double>(t) >= to) {
        run[static_cast<std::size_t>(count++)] = t;
        const float next = t + step;
        if (next == t || count >= kMaxRunSteps) break;
        t = next;
    }
    return count;
}

bool hasEqualValues(const Window6& w) {
    for (std::size_t i = 0; i < w.size(); ++i)
        for (std::size_t j = i + 1; j < w.size(); ++j)
            if (w[i] == w[j]) return true;
    return false;
}

}  // namespace

int rawLeadingEdge(const Airfoil& a) {
    const int n = pointCountOf(a);
    int le = 0;
    for (int i = 1; i < n; ++i)
        if (pointAt(a, i).x < pointAt(a, le).x) le = i;
    return le;
}

bool leadingEdgeOffCentre(const Airfoil& a) {
    const int n = pointCountOf(a);
    return n >= 2 && std::abs(rawLeadingEdge(a) - n / 2) > 2;
}

std::vector<IntervalPlan> planIntervals(const Airfoil& a, const PrepareOptions& options) {
    const int n = pointCountOf(a);
    if (n < 2) return {};
    std::vector<IntervalPlan> plan(static_cast<std::size_t>(n - 1));

    // The near-vertical intervals: eight around the middle of the list, where
    // the leading edge of an evenly spaced file lies; when it lies elsewhere
    // (one surface much denser than the other), eight around it instead.
    // Every window k-2..k+3 of the eight stays inside the list.
    int firstY = 0, lastY = -1;
    const int half = n / 2;
    if (half - 4 >= 3) {
        firstY = half - 4;
        lastY = half + 3;
    }
    if (!options.asWritten && leadingEdgeOffCentre(a)) {
        const int le = rawLeadingEdge(a);
        firstY = le - 4;
        lastY = le + 3;
        if (le < 6 || le + 7 > n) {
            firstY = 0;
            lastY = -1;
        }
    }
    for (int k = 0; k <= n - 2; ++k) {
        IntervalPlan& p = plan[static_cast<std::size_t>(k)];
        if (k >= firstY && k <= lastY) {
            p.kind = IntervalKind::Y;
            p.centre = k;
        } else {
            // The window nearest the interval that fits in the list.
            p.kind = IntervalKind::X;
            p.centre = k <= 1 ? 2 : (k <= n - 5 ? k : n - 4);
        }
    }
    return plan;
}

std::optional<double> interpolate6(const Window6& A, const Window6& B, double t) {
    Window6 q, p;
    for (std::size_t j = 0; j < 6; ++j) {
        q[j] = B[j];
        p[j] = A[j] - t;
    }
    for (std::size_t l = 1; l < 6; ++l) {
        for (std::size_t j = l; j < 6; ++j) {
            const double d = p[l - 1] - p[j];
            if (d == 0) return std::nullopt;
            q[j] = (p[l - 1] * q[j] - p[j] * q[l - 1]) / d;
        }
    }
    return q[5];
}

DensifyResult densify(Airfoil& a, const PrepareOptions& options) {
    DensifyResult result;
    const int n = pointCountOf(a);
    a.dense.clear();
    if (n < 1) {
        result.failure = failure(errnum::kSubscriptOutOfRange, "Subscript out of range", " Calcul/Alocate");
        return result;
    }
    auto append = [&](double px, double py) {
        if (a.dense.size() >= kMaxDense) {
            // "Overflow" alone told nothing: say what is too many.
            result.failure = failure(errnum::kOverflow,
                                     "Overflow: this airfoil has more points than the program handles (the "
                                     "preparation adds about ten per interval, up to " +
                                         std::to_string(kMaxDense) + "; files of a few thousand points at most)",
                                     " Calcul/Alocate");
            return false;
        }
        a.dense.push_back({px, py});
        return true;
    };
    // About ten points per interval; reserving them spares the regrowth.
    a.dense.reserve(std::min(static_cast<std::size_t>(11 * (n - 1) + 1), kMaxDense));
    append(a.points.front().x, a.points.front().y);

    const auto plan = planIntervals(a, options);
    // Fewer than six points cannot carry the six-point polynomial.
    const bool tooFewForPolynomial = n < 6;
    if (tooFewForPolynomial && options.asWritten && n > 1) {
        result.failure = failure(errnum::kSubscriptOutOfRange, "Subscript out of range", " Calcul/Alocate");
        return result;
    }

    std::array<float, kMaxRunSteps> run;
    std::vector<double> ts, values;
    ts.reserve(kMaxRunSteps);
    values.reserve(kMaxRunSteps);
    result.intervalStart.assign(static_cast<std::size_t>(n - 1), 0);
    for (int k = 0; k <= n - 2; ++k) {
        result.intervalStart[static_cast<std::size_t>(k)] = a.dense.size();
        const IntervalPlan& interval = plan[static_cast<std::size_t>(k)];
        const bool alongY = interval.kind == IntervalKind::Y;
        // The parameter and the interpolated coordinate of a point.
        auto param = [alongY](const AirfoilPoint& q) { return alongY ? q.y : q.x; };
        auto value = [alongY](const AirfoilPoint& q) { return alongY ? q.x : q.y; };
        const AirfoilPoint& from = pointAt(a, k);
        const AirfoilPoint& to = pointAt(a, k + 1);
        const int runCount = parameterRun(param(from), param(to), run);

        ts.clear();
        values.clear();
        for (int i = 0; i < runCount; ++i) {
            const double t = run[static_cast<std::size_t>(i)];
            // An X interval does not repeat its start point when the 32-bit
            // start is exactly the raw X.
            if (!alongY && t == from.x) continue;
            ts.push_back(t);
        }
        if (ts.empty()) continue;

        bool straight = tooFewForPolynomial;
        Window6 P{}, Q{};
        if (!straight) {
            for (int j = 0; j < 6; ++j) {
                const AirfoilPoint& w = pointAt(a, interval.centre - 2 + j);
                P[static_cast<std::size_t>(j)] = param(w);
                Q[static_cast<std::size_t>(j)] = value(w);
            }
            straight = !options.asWritten && hasEqualValues(P);
        }
        if (!straight) {
            // The polynomial is sound only while it stays near the window's
            // ordinates; a badly spaced window swings far outside them.
            double lo = Q[0], hi = Q[0];
            for (std::size_t i = 1; i < Q.size(); ++i) {
                lo = std::min(lo, Q[i]);
                hi = std::max(hi, Q[i]);
            }
            const double margin = (hi - lo) / 10;
            for (double t : ts) {
                const auto v = interpolate6(P, Q, t);
                if (!v && options.asWritten) {
                    // The first design ends the list at the division by zero,
                    // keeping the points this interval made before it.
                    for (std::size_t i = 0; i < values.size(); ++i)
                        if (!(alongY ? append(values[i], ts[i]) : append(ts[i], values[i])))
                            return result;
                    result.failure = failure(errnum::kDivisionByZero, "Division by zero", " Calcul/Alocate");
                    return result;
                }
                if (!v || (!options.asWritten && !(*v >= lo - margin && *v <= hi + margin))) {
                    straight = true;
                    break;
                }
                values.push_back(*v);
            }
        }
        if (straight) {
            values.clear();
            const double span = param(to) - param(from);
            for (double t : ts) values.push_back(value(from) + (value(to) - value(from)) * ((t - param(from)) / span));
            result.straightIntervals.push_back(k);
        }
        for (std::size_t i = 0; i < ts.size(); ++i) {
            const bool ok = alongY ? append(values[i], ts[i]) : append(ts[i], values[i]);
            if (!ok) return result;
        }
    }
    if (n > 1) append(a.points.back().x, a.points.back().y);
    return result;
}

std::optional<CalcFailure> findLeadingEdge(Airfoil& a, const PrepareOptions& options) {
    const int dense = static_cast<int>(a.dense.size());
    double xMin = 1.0;
    a.leIndex = 0;
    // The first design searched only the first half of the list (plus thirty
    // points); a leading edge further on, as in a file with a dense lower
    // surface, was then missed. The first of equal minima still wins.
    const int h = options.asWritten ? std::min(roundHalfEven((dense + 60) / 2.0), dense) : dense;
    for (int i = 0; i < h; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (a.dense[k].x < xMin) {
            xMin = a.dense[k].x;
            a.leIndex = k;
        }
    }

    // The raw points split into the two surfaces at the middle of the list,
    // or at the leading edge when it lies well away from the middle: else
    // points of one surface would count towards the other's extreme. The
    // split point, the r-th point, belongs to both.
    const int n = pointCountOf(a);
    int r = roundHalfEven(n / 2.0);
    if (!options.asWritten && leadingEdgeOffCentre(a)) r = rawLeadingEdge(a) + 1;
    a.yMax = 0;
    a.yMin = 0;
    for (int i = 0; i < std::min(r, n); ++i) a.yMax = std::max(a.yMax, pointAt(a, i).y);
    for (int i = std::max(r, 1) - 1; i < n; ++i) a.yMin = std::min(a.yMin, pointAt(a, i).y);
    if (dense < 1) return failure(errnum::kSubscriptOutOfRange, "Subscript out of range", " Calcul/MiniX");
    return std::nullopt;
}

void buildLowerSurface(Airfoil& a) {
    a.lower.clear();
    if (a.leIndex >= a.dense.size()) return;
    a.lower.assign(a.dense.rbegin(), a.dense.rend() - static_cast<std::ptrdiff_t>(a.leIndex));
}

namespace {

// surfaceYAt with the search for the first point with x <= 1 - s starting at
// `from`. Stations taken in order of decreasing X never need an earlier
// index: the points before the last station's bracket all lie beyond it.
double surfaceYAtFrom(std::span<const AirfoilPoint> surface, double s, std::size_t& from) {
    if (surface.empty()) return 0;
    const std::size_t m = surface.size();
    const double x = 1 - s;
    std::size_t i = from;
    while (i < m && !(surface[i].x <= x)) ++i;
    from = i;
    if (i == m || i == 0) {
        // No bracket: the station lies beyond an end of the list (before a
        // leading edge above X = 0, or behind a list that starts below X = 1).
        const AirfoilPoint& first = surface.front();
        const AirfoilPoint& last = surface.back();
        return std::abs(first.x - x) <= std::abs(last.x - x) ? first.y : last.y;
    }
    const AirfoilPoint& lo = surface[i - 1];
    const AirfoilPoint& hi = surface[i];
    if (std::abs(x - lo.x) < 1e-6) return lo.y;
    if (std::abs(x - hi.x) < 1e-6) return hi.y;
    return lo.y + (hi.y - lo.y) / std::abs(hi.x - lo.x) * std::abs(x - lo.x);
}

}  // namespace

double surfaceYAt(std::span<const AirfoilPoint> surface, double s) {
    std::size_t from = 0;
    return surfaceYAtFrom(surface, s, from);
}

namespace {

// The upper surface: the dense list from the trailing edge to the leading edge.
std::span<const AirfoilPoint> upperSurface(const Airfoil& a) {
    return std::span<const AirfoilPoint>(a.dense).first(std::min(a.leIndex + 1, a.dense.size()));
}

}  // namespace

void buildStationTables(Airfoil& a) {
    a.upperAt[0] = 0;
    a.lowerAt[0] = 0;
    const auto upper = upperSurface(a);
    std::size_t upperFrom = 0, lowerFrom = 0;
    for (std::size_t i = 1; i < static_cast<std::size_t>(kStationCount); ++i) {
        const double s = static_cast<double>(i) / 400.0;
        a.upperAt[i] = surfaceYAtFrom(upper, s, upperFrom);
        a.lowerAt[i] = surfaceYAtFrom(a.lower, s, lowerFrom);
    }
}

void findMaxThickness(Airfoil& a) {
    a.maxThickness = 0;
    a.maxThicknessStation = -1;
    for (std::size_t i = 0; i < static_cast<std::size_t>(kStationCount); ++i) {
        const double t = a.upperAt[i] - a.lowerAt[i];
        if (t > a.maxThickness) {
            a.maxThickness = t;
            a.maxThicknessStation = static_cast<double>(i);
        }
    }
}

void findMaxCamber(Airfoil& a) {
    a.maxCamber = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(kStationCount); ++i)
        a.maxCamber = std::max(a.maxCamber, (a.upperAt[i] + a.lowerAt[i]) / 2);
}

PrepareResult prepareAirfoil(Airfoil& a, const PrepareOptions& options) {
    PrepareResult result;
    DensifyResult d = densify(a, options);
    result.straightIntervals = std::move(d.straightIntervals);
    if (d.failure) result.failures.push_back(*d.failure);
    if (auto f = findLeadingEdge(a, options)) {
        result.failures.push_back(*f);
        result.clearProject = true;
    }
    buildLowerSurface(a);
    buildStationTables(a);
    findMaxThickness(a);
    findMaxCamber(a);
    return result;
}

}  // namespace morvaine
