/*
 * Checks a project's spar notches and holes against the material left to cut, and words any
 * misfits as sentences taken from Texts. RibBody models that material. Its ends come from the LE
 * and TE stock, and its top and bottom are the sheeting lines, sampled at the 401 stations and
 * interpolated linearly between them. Holes are sampled at 65 points across their width, once at
 * the screen layout and once at the DXF layout. Notches become convex polygons, with circles
 * approximated by 64 points; each is tested for reaching the opposite surface and, pair by pair,
 * for overlap with a separating-axis test. add keeps the list free of duplicates, and a geometry
 * call that throws skips a notch but reports a hole as outside the rib.
 */
#include "rib/FeatureFit.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <optional>
#include <utility>

#include "rib/RibLayout.h"
#include "text/Texts.h"

namespace morvaine {
namespace {

// Touching is not crossing: a hole or notch may reach this far past a line
// (mm), well under any knife's or laser's cut; two neighbouring notches that
// follow a curved surface meet by a few hundredths at their bottoms.
constexpr double kTolerance = 0.05;
// Points taken along a hole's length and round a circle.
constexpr int kSamples = 64;
// Points taken along each side of a notch.
constexpr int kSideSamples = 16;

// Used only to place the 64 points around a circular notch.
constexpr double kPi = 3.14159265358979323846;

// What is left to cut: its top and bottom at x, its ends.
class RibBody {
public:
    explicit RibBody(const RibProject& p) : p_(p), rib_(computeRibLayout(p)), c_(p.chord.mm) {
        // Leading-edge stock removes material only for a stock leading edge; the trailing-edge
        // stock is always taken off the rear.
        front_ = p.leKind == LeadingEdgeKind::Stock ? static_cast<double>(p.leStock.mm) : 0.0;
        rear_ = c_ - static_cast<double>(p.teStock.mm);
        // Records the largest top-to-bottom height over the stations inside the ends; thickest
        // stays 0 when no station lies inside them.
        for (int i = 0; i <= 400; ++i) {
            const double x = stationX(i, c_);
            if (x < front_ - kTolerance || x > rear_ + kTolerance) continue;
            thickest_ = std::max(thickest_, upperSheetingY(p_, rib_, i) - lowerSheetingY(p_, rib_, i));
        }
    }

    double front() const { return front_; }
    double rear() const { return rear_; }
    double length() const { return rear_ - front_; }
    double thickest() const { return thickest_; }
    bool within(double x) const { return x >= front_ - kTolerance && x <= rear_ + kTolerance; }

    // Top and bottom at x, straight between the stations.
    std::pair<double, double> at(double x) const {
        // Station 400 is x = 0; example: chord 200 and x = 50.25 give s = 299.5, so i0 is 299 and
        // the result lies halfway to station 300.
        const double s = std::clamp(400.0 - 400.0 * x / c_, 0.0, 400.0);
        // Capping at 399 keeps i0 + 1 within 400; s = 400 gives f = 1, which is exactly station
        // 400's value.
        const int i0 = std::min(static_cast<int>(std::floor(s)), 399);
        const double f = s - i0;
        const auto mix = [f](double a, double b) { return a + (b - a) * f; };
        return {mix(upperSheetingY(p_, rib_, i0), upperSheetingY(p_, rib_, i0 + 1)),
                mix(lowerSheetingY(p_, rib_, i0), lowerSheetingY(p_, rib_, i0 + 1))};
    }

    const RibLayout& layout() const { return rib_; }

private:
    const RibProject& p_;
    RibLayout rib_;
    double c_;
    double front_ = 0, rear_ = 0, thickest_ = 0;
};

void add(std::vector<FeatureMisfit>& out, const FeatureMisfit& m) {
    // A linear search on FeatureMisfit equality, so the same misfit found by both hole passes is
    // listed once.
    if (std::find(out.begin(), out.end(), m) == out.end()) out.push_back(m);
}

// --- holes ---------------------------------------------------------------------------

void checkHole(const Hole& h, const HoleGeometry& g, const RibBody& body, int index,
               std::vector<FeatureMisfit>& out) {
    // Holes fill the side field with Upper; featureName ignores the side whenever hole is set.
    const FitFeature feature{true, index, SurfaceSide::Upper};
    const double yc = g.centre.y;
    double x0 = 0, x1 = 0, height = 0;
    // A rectangle's width is taken from outline points 1 and 2 and its height from size2; a circle
    // uses its diameter both ways.
    if (g.rectangle) {
        x0 = std::min(g.outline[1].x, g.outline[2].x);
        x1 = std::max(g.outline[1].x, g.outline[2].x);
        height = h.size2.mm;
    } else {
        x0 = g.centre.x - g.radius;
        x1 = g.centre.x + g.radius;
        height = 2 * g.radius;
    }
    const auto halfAt = [&](double x) {
        if (g.rectangle) return height / 2;
        const double dx = x - g.centre.x;
        // Clamped at 0 so samples at the rim never take the square root of a negative rounding
        // error.
        return std::sqrt(std::max(0.0, g.radius * g.radius - dx * dx));
    };
    bool inside = false, beyondEnds = false, upper = false, lower = false;
    for (int k = 0; k <= kSamples; ++k) {
        const double x = x0 + (x1 - x0) * k / kSamples;
        // Any sample past either end of the body marks the hole as beyond the ends, and that
        // sample is skipped.
        if (!body.within(x)) {
            beyondEnds = true;
            continue;
        }
        const auto [top, bottom] = body.at(x);
        const double half = halfAt(x);
        if (yc + half > top + kTolerance) upper = true;
        if (yc - half < bottom - kTolerance) lower = true;
        // Inside means the hole's vertical span overlaps the body at at least one sample.
        if (yc - half < top - kTolerance && yc + half > bottom + kTolerance) inside = true;
    }
    // An outside hole is reported on its own; the other checks are skipped for it.
    if (!inside || beyondEnds) {
        add(out, {Misfit::HoleOutsideRib, feature, {}});
        return;
    }
    if (upper) add(out, {Misfit::HoleThroughUpper, feature, {}});
    if (lower) add(out, {Misfit::HoleThroughLower, feature, {}});
    // Compared with the body's largest height and its length between the ends, each with the
    // tolerance.
    if (height > body.thickest() + kTolerance || x1 - x0 > body.length() + kTolerance)
        add(out, {Misfit::HoleLargerThanRib, feature, {}});
}

// --- notches -------------------------------------------------------------------------

struct Notch {
    FitFeature feature;
    std::vector<RibPoint> corners;  // convex, in order round it
};

std::vector<RibPoint> cornersOf(const SparNotch& n) {
    std::vector<RibPoint> pts;
    if (n.circular) {
        // A circle becomes 64 points around it; any other notch copies its four polygon corners.
        pts.reserve(kSamples);
        for (int k = 0; k < kSamples; ++k) {
            const double a = 2 * kPi * k / kSamples;
            pts.push_back({n.centre.x + n.radius * std::cos(a), n.centre.y + n.radius * std::sin(a)});
        }
    } else {
        pts.assign(n.polygon.begin(), n.polygon.end());
    }
    return pts;
}

// A notch cut from one surface reaches the other one somewhere along its sides.
bool reachesOtherSurface(const Notch& n, const RibBody& body) {
    const auto& q = n.corners;
    for (std::size_t i = 0; i < q.size(); ++i) {
        const RibPoint a = q[i], b = q[(i + 1) % q.size()];
        // Each side is sampled at 17 points, both corners included; samples past the body's ends
        // are ignored.
        for (int k = 0; k <= kSideSamples; ++k) {
            const double f = static_cast<double>(k) / kSideSamples;
            const RibPoint pt{a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f};
            if (!body.within(pt.x)) continue;
            const auto [top, bottom] = body.at(pt.x);
            // An upper notch fails once a point comes within the tolerance of the bottom, and a
            // lower notch once a point comes within it of the top.
            if (n.feature.side == SurfaceSide::Upper ? pt.y < bottom + kTolerance : pt.y > top - kTolerance)
                return true;
        }
    }
    return false;
}

// Two convex outlines share more than a line: no side of either separates them.
bool overlap(const std::vector<RibPoint>& a, const std::vector<RibPoint>& b) {
    // Projects both outlines onto the normal of every side of each; this is valid only for convex
    // outlines.
    for (const auto* poly : {&a, &b}) {
        const auto& q = *poly;
        for (std::size_t i = 0; i < q.size(); ++i) {
            const RibPoint p0 = q[i], p1 = q[(i + 1) % q.size()];
            double nx = p0.y - p1.y, ny = p1.x - p0.x;
            const double len = std::hypot(nx, ny);
            // A zero-length side gives no axis and is skipped.
            if (!(len > 0)) continue;
            nx /= len;
            ny /= len;
            const auto span = [&](const std::vector<RibPoint>& r) {
                double lo = std::numeric_limits<double>::infinity(), hi = -lo;
                for (const RibPoint& pt : r) {
                    const double v = pt.x * nx + pt.y * ny;
                    lo = std::min(lo, v);
                    hi = std::max(hi, v);
                }
                return std::pair{lo, hi};
            };
            const auto [aLo, aHi] = span(a);
            const auto [bLo, bHi] = span(b);
            // An overlap of at most the tolerance on any axis separates them; example: two squares
            // sharing an edge overlap by 0, so they do not overlap.
            if (std::min(aHi, bHi) - std::max(aLo, bLo) <= kTolerance) return false;
        }
    }
    return true;
}

std::vector<Notch> notchesOf(const RibProject& p, const RibBody& body) {
    std::vector<Notch> notches;
    for (int i = 0; i <= p.sparLast && i < static_cast<int>(kFeatureSlots); ++i) {
        const Spar& s = p.spars[static_cast<std::size_t>(i)];
        // Empty spars and spars without a positive width have no notch to check.
        if (sparIsEmpty(s, p) || !(s.width.mm > 0)) continue;
        std::optional<SparGeometry> g;
        try {
            // layoutSpar feeds sparGeometry with the body's own layout, the same one its sheeting
            // lines come from.
            g = sparGeometry(s, layoutSpar(s, p), p, body.layout());
        } catch (const std::exception&) {
            // Outside the chord: the editors refuse it and the drawing reports it.
            continue;
        }
        if (g->upper) notches.push_back({{false, i, SurfaceSide::Upper}, cornersOf(*g->upper)});
        if (g->lower) notches.push_back({{false, i, SurfaceSide::Lower}, cornersOf(*g->lower)});
    }
    return notches;
}

}  // namespace

std::vector<FeatureMisfit> featureMisfits(const RibProject& p) {
    std::vector<FeatureMisfit> out;
    // Without a loaded airfoil, 401 stations on each surface and a positive chord, the list is
    // empty.
    if (!p.airfoilLoaded || p.airfoil.upperAt.size() < 401 || p.airfoil.lowerAt.size() < 401 ||
        !(p.chord.mm > 0))
        return out;
    const RibBody body(p);

    const std::vector<Notch> notches = notchesOf(p, body);
    for (std::size_t i = 0; i < notches.size(); ++i) {
        // Each pair is compared once, j > i, and an overlap names both notches.
        if (reachesOtherSurface(notches[i], body)) add(out, {Misfit::NotchDeeperThanRib, notches[i].feature, {}});
        for (std::size_t j = i + 1; j < notches.size(); ++j)
            if (overlap(notches[i].corners, notches[j].corners))
                add(out, {Misfit::NotchesOverlap, notches[i].feature, notches[j].feature});
    }

    for (int i = 0; i <= p.holeLast && i < static_cast<int>(kFeatureSlots); ++i) {
        const Hole& h = p.holes[static_cast<std::size_t>(i)];
        // A hole needs a positive size1, and a rectangle also needs a positive size2; anything
        // else is skipped.
        if (!(h.size1.mm > 0) || (h.shape == HoleShape::Rectangle && !(h.size2.mm > 0))) continue;
        try {
            // Where the drawing puts it and where the DXF file does (they may differ by a station).
            checkHole(h, holeGeometry(h, layoutHole(h, p), p, MarkForm::Screen), body, i, out);
            // Both layouts are checked because they may put the hole a station apart; add merges
            // their identical misfits.
            checkHole(h, holeGeometry(h, layoutHoleDxf(h, p), p, MarkForm::Dxf), body, i, out);
        } catch (const std::exception&) {
            // Any geometry exception reports the hole as outside the rib.
            add(out, {Misfit::HoleOutsideRib, {true, i, SurfaceSide::Upper}, {}});
        }
    }
    return out;
}

namespace {

std::string featureName(const FitFeature& f, const Texts& texts) {
    // Features are numbered from 1 in the text; a hole uses key 1, and a notch key 3 or 4 by its
    // side.
    const std::string number = std::to_string(f.index + 1);
    if (f.hole) return texts.text("RibFit", "1") + " " + number;
    return texts.text("RibFit", f.side == SurfaceSide::Upper ? "3" : "4") + " " + number;
}

const char* problemKey(Misfit m) {
    switch (m) {
        case Misfit::HoleThroughUpper: return "5";
        case Misfit::HoleThroughLower: return "6";
        case Misfit::HoleOutsideRib: return "7";
        case Misfit::HoleLargerThanRib: return "8";
        case Misfit::NotchDeeperThanRib: return "9";
        case Misfit::NotchesOverlap: return "10";
    }
    // Reached only for a value outside the listed cases, which then reads as outside the rib.
    return "7";
}

}  // namespace

std::string misfitText(const FeatureMisfit& m, const Texts& texts) {
    std::string t = featureName(m.feature, texts) + " " + texts.text("RibFit", problemKey(m.misfit));
    if (m.misfit == Misfit::NotchesOverlap) t += " " + featureName(m.other, texts);
    // The feature's name opens the sentence.
    if (!t.empty() && t[0] >= 'a' && t[0] <= 'z') t[0] = static_cast<char>(t[0] - 'a' + 'A');
    return t;
}

// The separator goes only between sentences; no misfits give an empty string.
std::string misfitsText(const std::vector<FeatureMisfit>& misfits, const Texts& texts,
                        const std::string& separator) {
    std::string t;
    for (const FeatureMisfit& m : misfits) {
        if (!t.empty()) t += separator;
        t += misfitText(m, texts);
    }
    return t;
}

}  // namespace morvaine
