#include "airfoil/AirfoilPreparation.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <limits>

#include "text/Errors.h"

namespace morvaine {

namespace {

constexpr int kMaxDense = 32767;  // the 16-bit count of the densified list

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

int pointCountOf(const Airfoil& a) {
    const int n = a.pointCount;
    const int have = static_cast<int>(std::min(a.x.size(), a.y.size())) - 1;
    return std::max(0, std::min(n, have));
}

CalcFailure failure(int number, const char* description, const char* place) {
    return CalcFailure{number, description, place};
}

// The parameter values of interval k, from P[k] by the 32-bit step
// (P[k+1] - P[k]) / 10 while t has not passed P[k+1]; returns their count.
int parameterRun(double from, double to, std::array<float, kMaxRunSteps>& run) {
    int count = 0;
    const float step = toFloat((to - from) / 10);
    if (step == 0 || std::isnan(step)) return 0;
    float t = toFloat(from);
    while (step > 0 ? static_cast<double>(t) <= to : static_cast<double>(t) >= to) {
        run[count++] = t;
        const float next = t + step;
        if (next == t || count >= kMaxRunSteps) break;
        t = next;
    }
    return count;
}

bool windowHasEqualAbscissae(const std::vector<double>& A, int c) {
    for (int i = c - 2; i <= c + 3; ++i)
        for (int j = i + 1; j <= c + 3; ++j)
            if (A[i] == A[j]) return true;
    return false;
}

}  // namespace

int rawLeadingEdge(const Airfoil& a) {
    const int n = pointCountOf(a);
    int le = 0;
    for (int i = 1; i <= n; ++i)
        if (le == 0 || a.x[i] < a.x[le]) le = i;
    return le;
}

bool leadingEdgeOffCentre(const Airfoil& a) {
    const int n = pointCountOf(a);
    return n >= 2 && std::abs(rawLeadingEdge(a) - (n / 2 + 1)) > 2;
}

std::vector<IntervalPlan> planIntervals(const Airfoil& a, const PrepareOptions& options) {
    const int n = pointCountOf(a);
    std::vector<IntervalPlan> plan(std::max(n, 1));
    if (n < 2) return plan;

    // The near-vertical intervals: eight around the middle of the list, where
    // the leading edge of an evenly spaced file lies; when it lies elsewhere
    // (one surface much denser than the other), eight around it instead.
    int firstY = 0, lastY = -1;
    const int half = n / 2;
    if (half - 4 >= 3) {
        firstY = half - 3;
        lastY = half + 4;
    }
    if (!options.asWritten && leadingEdgeOffCentre(a)) {
        const int le = rawLeadingEdge(a);
        firstY = le - 4;
        lastY = le + 3;
        if (le - 4 < 3 || le + 6 > n) {
            firstY = 0;
            lastY = -1;
        }
    }
    for (int k = 1; k <= n - 1; ++k) {
        IntervalPlan& p = plan[k];
        if (k >= firstY && k <= lastY) {
            p.kind = IntervalKind::Y;
            p.centre = k;
        } else {
            p.kind = IntervalKind::X;
            p.centre = k <= 2 ? 3 : (k <= n - 4 ? k : n - 3);
        }
    }
    return plan;
}

std::optional<double> interpolate6(const std::vector<double>& A, const std::vector<double>& B,
                                   int c, double t) {
    double q[7], p[7];
    for (int j = 1; j <= 6; ++j) {
        q[j] = B[c - 3 + j];
        p[j] = A[c - 3 + j] - t;
    }
    for (int l = 2; l <= 6; ++l) {
        for (int j = l; j <= 6; ++j) {
            const double d = p[l - 1] - p[j];
            if (d == 0) return std::nullopt;
            q[j] = (p[l - 1] * q[j] - p[j] * q[l - 1]) / d;
        }
    }
    return q[6];
}

DensifyResult densify(Airfoil& a, const PrepareOptions& options) {
    DensifyResult result;
    const int n = pointCountOf(a);
    a.denseX.assign(1, 0.0);
    a.denseY.assign(1, 0.0);
    a.denseCount = 0;
    if (n < 1) {
        result.failure = failure(errnum::kSubscriptOutOfRange, "Subscript out of range", " Calcul/Alocate");
        return result;
    }
    auto append = [&](double px, double py) {
        if (static_cast<int>(a.denseX.size()) - 1 >= kMaxDense) {
            result.failure = failure(errnum::kOverflow, "Overflow", " Calcul/Alocate");
            return false;
        }
        a.denseX.push_back(px);
        a.denseY.push_back(py);
        a.denseCount = static_cast<std::int16_t>(a.denseX.size() - 1);
        return true;
    };
    // About ten points per interval; reserving them spares the regrowth.
    const auto expected = static_cast<std::size_t>(std::min(11 * (n - 1) + 2, kMaxDense + 1));
    a.denseX.reserve(expected);
    a.denseY.reserve(expected);
    append(a.x[1], a.y[1]);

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
    result.intervalStart.assign(std::max(n, 1), 0);
    for (int k = 1; k <= n - 1; ++k) {
        result.intervalStart[k] = a.denseCount + 1;
        const bool alongY = plan[k].kind == IntervalKind::Y;
        const int c = plan[k].centre;
        const std::vector<double>& P = alongY ? a.y : a.x;  // the parameter
        const std::vector<double>& Q = alongY ? a.x : a.y;  // the interpolated coordinate
        const int runCount = parameterRun(P[k], P[k + 1], run);

        ts.clear();
        values.clear();
        for (int i = 0; i < runCount; ++i) {
            const double t = run[i];
            // An X interval does not repeat its start point when the 32-bit
            // start is exactly the raw X.
            if (!alongY && t == a.x[k]) continue;
            ts.push_back(t);
        }
        if (ts.empty()) continue;

        bool straight = tooFewForPolynomial || (!options.asWritten && windowHasEqualAbscissae(P, c));
        if (!straight) {
            // The polynomial is sound only while it stays near the window's
            // ordinates; a badly spaced window swings far outside them.
            double lo = Q[c - 2], hi = Q[c - 2];
            for (int i = c - 1; i <= c + 3; ++i) {
                lo = std::min(lo, Q[i]);
                hi = std::max(hi, Q[i]);
            }
            const double margin = (hi - lo) / 10;
            for (double t : ts) {
                const auto v = interpolate6(P, Q, c, t);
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
            const double span = P[k + 1] - P[k];
            for (double t : ts) values.push_back(Q[k] + (Q[k + 1] - Q[k]) * ((t - P[k]) / span));
            result.straightIntervals.push_back(k);
        }
        for (std::size_t i = 0; i < ts.size(); ++i) {
            const bool ok = alongY ? append(values[i], ts[i]) : append(ts[i], values[i]);
            if (!ok) return result;
        }
    }
    if (n > 1) append(a.x[n], a.y[n]);
    return result;
}

std::optional<CalcFailure> findLeadingEdge(Airfoil& a, const PrepareOptions& options) {
    const int dense = std::min<int>(a.denseCount, static_cast<int>(a.denseX.size()) - 1);
    double xMin = 1.0;
    a.leIndex = 1;
    // The first design searched only the first half of the list (plus thirty
    // points); a leading edge further on, as in a file with a dense lower
    // surface, was then missed. The first of equal minima still wins.
    const int h = options.asWritten ? std::min(roundHalfEven((dense + 60) / 2.0), dense) : dense;
    for (int i = 1; i <= h; ++i) {
        if (a.denseX[i] < xMin) {
            xMin = a.denseX[i];
            a.leIndex = static_cast<std::int16_t>(i);
        }
    }

    // The raw points split into the two surfaces at the middle of the list,
    // or at the leading edge when it lies well away from the middle: else
    // points of one surface would count towards the other's extreme.
    const int n = pointCountOf(a);
    int r = roundHalfEven(n / 2.0);
    if (!options.asWritten && leadingEdgeOffCentre(a)) r = rawLeadingEdge(a);
    a.yMax = 0;
    a.yMin = 0;
    for (int i = 1; i <= std::min(r, n); ++i) a.yMax = std::max(a.yMax, a.y[i]);
    for (int i = std::max(r, 1); i <= n; ++i) a.yMin = std::min(a.yMin, a.y[i]);
    if (dense < 1) return failure(errnum::kSubscriptOutOfRange, "Subscript out of range", " Calcul/MiniX");
    return std::nullopt;
}

void buildLowerSurface(Airfoil& a) {
    a.lowerX.assign(1, 0.0);
    a.lowerY.assign(1, 0.0);
    const int dense = std::min<int>(a.denseCount, static_cast<int>(a.denseX.size()) - 1);
    a.lowerX.reserve(std::max(dense - a.leIndex + 2, 1));
    a.lowerY.reserve(std::max(dense - a.leIndex + 2, 1));
    for (int i = dense; i >= a.leIndex && i >= 1; --i) {
        a.lowerX.push_back(a.denseX[i]);
        a.lowerY.push_back(a.denseY[i]);
    }
    a.lowerCount = static_cast<std::int16_t>(a.lowerX.size() - 1);
}

namespace {

// surfaceYAt with the search for the first X[i] <= 1 - s starting at `from`.
// Stations taken in order of decreasing X never need an earlier index: the
// points before the last station's bracket all lie beyond it.
double surfaceYAtFrom(int m, const std::vector<double>& X, const std::vector<double>& Y, double s,
                      int& from) {
    m = std::min(m, static_cast<int>(std::min(X.size(), Y.size())) - 1);
    if (m < 1) return 0;
    const double x = 1 - s;
    int i = std::max(from, 1);
    while (i <= m && !(X[i] <= x)) ++i;
    from = i;
    if (i > m || i == 1) {
        // No bracket: the station lies beyond an end of the list (before a
        // leading edge above X = 0, or behind a list that starts below X = 1).
        return std::abs(X[1] - x) <= std::abs(X[m] - x) ? Y[1] : Y[m];
    }
    const int lo = i - 1, hi = i;
    if (std::abs(x - X[lo]) < 1e-6) return Y[lo];
    if (std::abs(x - X[hi]) < 1e-6) return Y[hi];
    return Y[lo] + (Y[hi] - Y[lo]) / std::abs(X[hi] - X[lo]) * std::abs(x - X[lo]);
}

}  // namespace

double surfaceYAt(int m, const std::vector<double>& X, const std::vector<double>& Y, double s) {
    int from = 1;
    return surfaceYAtFrom(m, X, Y, s, from);
}

void buildStationTables(Airfoil& a) {
    a.upperAt[0] = 0;
    a.lowerAt[0] = 0;
    int upperFrom = 1, lowerFrom = 1;
    for (int i = 1; i < kStationCount; ++i) {
        const double s = i / 400.0;
        a.upperAt[i] = surfaceYAtFrom(a.leIndex, a.denseX, a.denseY, s, upperFrom);
        a.lowerAt[i] = surfaceYAtFrom(a.lowerCount, a.lowerX, a.lowerY, s, lowerFrom);
    }
}

void findMaxThickness(Airfoil& a) {
    a.maxThickness = 0;
    a.maxThicknessStation = -1;
    for (int i = 0; i < kStationCount; ++i) {
        const double t = a.upperAt[i] - a.lowerAt[i];
        if (t > a.maxThickness) {
            a.maxThickness = t;
            a.maxThicknessStation = i;
        }
    }
}

void findMaxCamber(Airfoil& a) {
    a.maxCamber = 0;
    for (int i = 0; i < kStationCount; ++i)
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
