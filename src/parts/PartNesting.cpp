/*
 * Packs rib parts onto sheets of widthMm by heightMm, placing the widest first, each at the lowest
 * spot it fits, in 1 mm columns. Each part becomes two Shapes, as placed and turned. Each Shape
 * has a body profile that rests on the sheet and a clearance profile, grown by the gap, that
 * raises the sheet's per-column floor once the part is placed. nestParts tries the existing sheets
 * in order, then one new sheet, asking bestDrop for each orientation and keeping the lower one.
 * Each placement is recorded as the part's index, a turned flag and an x, y offset.
 */
#include "parts/PartNesting.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "parts/PartPolygons.h"

namespace morvaine {
namespace {

constexpr double kColumn = 1.0;  // mm: the width of a column of the drop
// Marks a column the polygon never reaches; every merge and lookup tests it with isnan before
// comparing.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// The lowest and highest y of a polygon in each column, column j covering
// [anchor + j, anchor + j + 1) with j from first. Every side's extremes in a
// column lie at the column's borders or its ends, so the bounds are exact.
struct Profile {
    int first = 0;
    std::vector<double> low, high;
    int last() const { return first + static_cast<int>(low.size()) - 1; }
};

// Columns are counted from anchor, so with anchor at the polygon's minX the first column is 0.
// Each side is clipped to every column it crosses, and the y at both clipped ends is recorded. For
// example, with anchor 0 the side (0.5, 0) to (2.5, 4) gives column 0 the y values 0 and 1, column
// 1 the values 1 and 3, and column 2 the values 3 and 4.
Profile profileOf(const std::vector<RibPoint>& pts, double anchor) {
    Profile p;
    double minX = std::numeric_limits<double>::max(), maxX = std::numeric_limits<double>::lowest();
    for (const RibPoint& q : pts) minX = std::min(minX, q.x), maxX = std::max(maxX, q.x);
    p.first = static_cast<int>(std::floor((minX - anchor) / kColumn));
    const int last = static_cast<int>(std::floor((maxX - anchor) / kColumn));
    p.low.assign(static_cast<std::size_t>(last - p.first + 1), kNone);
    p.high.assign(p.low.size(), kNone);
    auto put = [&](int j, double y) {
        auto& lo = p.low[static_cast<std::size_t>(j - p.first)];
        auto& hi = p.high[static_cast<std::size_t>(j - p.first)];
        if (std::isnan(lo) || y < lo) lo = y;
        if (std::isnan(hi) || y > hi) hi = y;
    };
    const std::size_t n = pts.size();
    for (std::size_t i = 0; i < n; ++i) {
        RibPoint a = pts[i], b = pts[(i + 1) % n];
        // Ordering the ends by x lets one loop, from the left column to the right one, serve sides
        // drawn either way.
        if (b.x < a.x) std::swap(a, b);
        const int j0 = static_cast<int>(std::floor((a.x - anchor) / kColumn));
        const int j1 = static_cast<int>(std::floor((b.x - anchor) / kColumn));
        for (int j = j0; j <= j1; ++j) {
            const double x0 = std::max(a.x, anchor + j * kColumn), x1 = std::min(b.x, anchor + (j + 1) * kColumn);
            const double dx = b.x - a.x;
            // A vertical side (dx 0) lies in a single column and gives it both end y values
            // unchanged.
            const double y0 = dx > 0 ? a.y + (x0 - a.x) / dx * (b.y - a.y) : a.y;
            const double y1 = dx > 0 ? a.y + (x1 - a.x) / dx * (b.y - a.y) : b.y;
            put(j, y0);
            put(j, y1);
        }
    }
    return p;
}

// A part in one orientation: its outline's profile for resting on others and
// its profile grown by the gap for the others to rest on.
struct Shape {
    // Bounds of the outline placed at 0, 0; the placement's dx later moves minX onto the chosen
    // column.
    double minX = 0, minY = 0, maxY = 0, width = 0;
    Profile body, clearance;
};

Shape shapeOf(const RibPart& part, bool turned, double gap) {
    std::vector<RibPoint> pts = part.placed(turned, 0, 0).outline.points;
    Shape s;
    s.minX = std::numeric_limits<double>::max();
    s.minY = std::numeric_limits<double>::max();
    s.maxY = std::numeric_limits<double>::lowest();
    double maxX = std::numeric_limits<double>::lowest();
    for (const RibPoint& q : pts) {
        s.minX = std::min(s.minX, q.x);
        maxX = std::max(maxX, q.x);
        s.minY = std::min(s.minY, q.y);
        s.maxY = std::max(s.maxY, q.y);
    }
    s.width = maxX - s.minX;
    s.body = profileOf(pts, s.minX);
    // Anchored at the outline's minX, so the grown profile's columns line up with the body's and
    // may start at a negative column.
    const parts::cl::Paths grown = parts::offset({parts::toPath(pts)}, gap);
    // Each grown contour joins its own sides only; the profile needs every side.
    s.clearance = Profile{};
    for (const auto& path : grown) {
        const Profile one = profileOf(parts::toPoints(path), s.minX);
        if (s.clearance.low.empty()) {
            s.clearance = one;
            continue;
        }
        // The merged profile spans both ranges, taking the lower low and the higher high in each
        // column the two share.
        const int first = std::min(s.clearance.first, one.first), last = std::max(s.clearance.last(), one.last());
        Profile merged;
        merged.first = first;
        merged.low.assign(static_cast<std::size_t>(last - first + 1), kNone);
        merged.high = merged.low;
        for (const Profile* p : {static_cast<const Profile*>(&s.clearance), &one})
            for (std::size_t j = 0; j < p->low.size(); ++j) {
                const auto k = static_cast<std::size_t>(p->first - first) + j;
                if (!std::isnan(p->low[j]) && (std::isnan(merged.low[k]) || p->low[j] < merged.low[k])) merged.low[k] = p->low[j];
                if (!std::isnan(p->high[j]) && (std::isnan(merged.high[k]) || p->high[j] > merged.high[k])) merged.high[k] = p->high[j];
            }
        s.clearance = std::move(merged);
    }
    return s;
}

struct Sheet {
    // Starts at the margin on a new sheet and only rises as parts are placed.
    std::vector<double> top;  // per column: the lowest y a part may reach there
    NestedPartSheet placed;
};

struct Drop {
    bool found = false;
    double dy = 0;
    int column = 0;
};

// Where the shape comes to rest lowest on the sheet, its left end at column k.
Drop bestDrop(const Sheet& sheet, const Shape& s, double widthMm, double heightMm, double margin) {
    // For each start column k, dy is the largest of top minus the body's low over the columns the
    // body covers. The body then touches the floor in at least one column and stays at or above it
    // in all. For example, top 10 over a column where the body's low is 2 needs dy 8.
    Drop best;
    const int columns = static_cast<int>(sheet.top.size());
    // Start columns begin at the first whole column past the left margin and stop where the
    // shape's right end would cross the right margin.
    const int firstK = static_cast<int>(std::ceil(margin / kColumn));
    for (int k = firstK; (k * kColumn) + s.width <= widthMm - margin; ++k) {
        double dy = std::numeric_limits<double>::lowest();
        bool fits = true;
        for (std::size_t j = 0; j < s.body.low.size(); ++j) {
            const int c = k + s.body.first + static_cast<int>(j);
            // A body column beyond the sheet's table rules that start column out rather than being
            // clipped.
            if (c < 0 || c >= columns) {
                fits = false;
                break;
            }
            if (!std::isnan(s.body.low[j])) dy = std::max(dy, sheet.top[static_cast<std::size_t>(c)] - s.body.low[j]);
        }
        if (!fits) continue;
        // Even on an empty floor, the part's lowest point stays at least the margin above y 0.
        dy = std::max(dy, margin - s.minY);
        if (dy + s.maxY > heightMm - margin) continue;
        // Ties within 1e-9 keep the leftmost column, so equal drops pack toward the left.
        if (!best.found || dy < best.dy - 1e-9) best = {true, dy, k};
    }
    return best;
}

}  // namespace

PartNesting nestParts(const std::vector<RibPart>& parts, double widthMm, double heightMm, double gapMm,
                      double marginMm) {
    PartNesting out;
    std::vector<std::size_t> order(parts.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Widest first: the long ribs lay the ground the short ones settle on.
    std::vector<double> widths(parts.size());
    for (std::size_t i = 0; i < parts.size(); ++i) widths[i] = parts[i].box().width();
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return widths[a] > widths[b]; });

    // One column per started millimetre of width, plus one, so the table reaches the right edge.
    const auto columns = static_cast<std::size_t>(std::ceil(widthMm / kColumn)) + 1;
    std::vector<Sheet> sheets;
    for (std::size_t i : order) {
        const Shape shapes[2] = {shapeOf(parts[i], false, gapMm), shapeOf(parts[i], true, gapMm)};
        bool placed = false;
        for (int attempt = 0; attempt < 2 && !placed; ++attempt) {
            // The second attempt adds a fresh sheet, its floor at the margin everywhere, and tries
            // only that sheet.
            if (attempt == 1) sheets.push_back({std::vector<double>(columns, marginMm), {}});
            for (std::size_t si = attempt == 1 ? sheets.size() - 1 : 0; si < sheets.size() && !placed; ++si) {
                Sheet& sheet = sheets[si];
                Drop drops[2] = {bestDrop(sheet, shapes[0], widthMm, heightMm, marginMm),
                                 bestDrop(sheet, shapes[1], widthMm, heightMm, marginMm)};
                // An orientation that does not fit loses; when both fit, the turned one is taken
                // only if it rests lower by more than 1e-9.
                const int pick = !drops[0].found ? 1 : !drops[1].found ? 0 : (drops[1].dy < drops[0].dy - 1e-9 ? 1 : 0);
                const Drop& d = drops[pick];
                if (!d.found) continue;
                const Shape& s = shapes[pick];
                // Moves the shape's minX onto the chosen column's left edge.
                const double dx = d.column * kColumn - s.minX;
                for (std::size_t j = 0; j < s.clearance.high.size(); ++j) {
                    const int c = d.column + s.clearance.first + static_cast<int>(j);
                    if (c < 0 || c >= static_cast<int>(columns) || std::isnan(s.clearance.high[j])) continue;
                    double& top = sheet.top[static_cast<std::size_t>(c)];
                    // Raising each column to the top of the grown outline keeps later parts at
                    // least the gap away from this one.
                    top = std::max(top, d.dy + s.clearance.high[j]);
                }
                sheet.placed.parts.push_back({i, pick == 1, dx, d.dy});
                placed = true;
            }
        }
        // A part that fits on no sheet, not even a new empty one, ends the nesting: out is
        // returned at once, holding that part's index in tooLarge.
        if (!placed) {
            out.tooLarge = static_cast<int>(i);
            return out;
        }
    }
    for (Sheet& s : sheets) out.sheets.push_back(std::move(s.placed));
    return out;
}

}  // namespace morvaine
