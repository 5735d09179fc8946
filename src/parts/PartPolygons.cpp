/*
 * Converts rib points in millimetres to Clipper's integer points and back, and wraps the library's
 * boolean, offset, area and tree calls that the parts use. Points go in through toInt or toPath,
 * are worked on as cl::Path, and come back through toPoints. cleaned thins a ring with a
 * Douglas-Peucker pass split at the point farthest from the first, then lets Clipper remove
 * residue and turns the ring counter-clockwise. topology and pieces both read the PolyTree of a
 * union and skip specks under kAreaEpsilon.
 */
#include "parts/PartPolygons.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace morvaine::parts {

// Rounds to the nearest 10 nm step, so 12.345678 mm becomes 1234568.
cl::IntPoint toInt(RibPoint p) {
    return {static_cast<cl::cInt>(std::llround(p.x * kScale)), static_cast<cl::cInt>(std::llround(p.y * kScale))};
}

RibPoint toRib(const cl::IntPoint& p) {
    return {static_cast<double>(p.X) / kScale, static_cast<double>(p.Y) / kScale};
}

// Consecutive points that round to the same step are dropped, and so are trailing points equal to
// the first, so a closed ring is stored open. An empty input gives an empty path.
cl::Path toPath(const std::vector<RibPoint>& points) {
    cl::Path path;
    path.reserve(points.size());
    for (const RibPoint& p : points) {
        const cl::IntPoint q = toInt(p);
        if (path.empty() || !(path.back() == q)) path.push_back(q);
    }
    while (path.size() > 1 && path.front() == path.back()) path.pop_back();
    return path;
}

std::vector<RibPoint> toPoints(const cl::Path& path) {
    std::vector<RibPoint> out;
    out.reserve(path.size());
    for (const cl::IntPoint& p : path) out.push_back(toRib(p));
    return out;
}

namespace {

// Distance from p to the closed segment a-b. The projection parameter t is clamped to 0..1, and a
// zero-length segment measures to a.
double distanceToSegment(const cl::IntPoint& p, const cl::IntPoint& a, const cl::IntPoint& b) {
    const double dx = static_cast<double>(b.X - a.X), dy = static_cast<double>(b.Y - a.Y);
    const double px = static_cast<double>(p.X - a.X), py = static_cast<double>(p.Y - a.Y);
    const double len2 = dx * dx + dy * dy;
    const double t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(px - t * dx, py - t * dy);
}

// Douglas-Peucker on path[first..last]: keeps the points that stray more
// than tolerance from the chord, so no point of the original is farther than
// that from the result.
void keepStraying(const cl::Path& path, std::size_t first, std::size_t last, double tolerance,
                  std::vector<bool>& keep) {
    // Works from a stack of index ranges instead of recursing. Only the point that strays farthest
    // in each range is marked, and its two halves are then handled in turn.
    std::vector<std::pair<std::size_t, std::size_t>> todo{{first, last}};
    while (!todo.empty()) {
        auto [a, b] = todo.back();
        todo.pop_back();
        if (b <= a + 1) continue;
        double worst = -1;
        std::size_t at = a;
        for (std::size_t i = a + 1; i < b; ++i) {
            const double d = distanceToSegment(path[i], path[a], path[b]);
            if (d > worst) worst = d, at = i;
        }
        if (worst <= tolerance) continue;
        keep[at] = true;
        todo.push_back({a, at});
        todo.push_back({at, b});
    }
}

}  // namespace

cl::Path cleaned(cl::Path path) {
    // A point within 1 um of the line through its neighbours adds nothing a
    // cutter can follow, and every point costs in the operations after.
    const double tolerance = 0.001 * kScale;
    const std::size_t n = path.size();
    // Paths of three or fewer points are not thinned.
    if (n > 3) {
        // A closed ring has no chord of its own, so it is split at the point farthest from the
        // first into two chains with long chords.
        std::size_t far = 0;
        double farthest = -1;
        for (std::size_t i = 1; i < n; ++i) {
            const double d = std::hypot(static_cast<double>(path[i].X - path[0].X), static_cast<double>(path[i].Y - path[0].Y));
            if (d > farthest) farthest = d, far = i;
        }
        // ring repeats the first point at index n so the second chain closes back onto it. keep
        // has n + 1 slots for that, but only indices below n are copied out.
        std::vector<bool> keep(n + 1, false);
        keep[0] = keep[far] = keep[n] = true;
        cl::Path ring = path;
        ring.push_back(path[0]);
        keepStraying(ring, 0, far, tolerance, keep);
        keepStraying(ring, far, n, tolerance, keep);
        cl::Path out;
        out.reserve(n);
        for (std::size_t i = 0; i < n; ++i)
            if (keep[i]) out.push_back(path[i]);
        // If thinning would leave fewer than three points, the path stays as it was.
        if (out.size() >= 3) path = std::move(out);
    }
    // Repeated points and spikes left by the operations.
    cl::CleanPolygon(path, 1.5);
    // CleanPolygon has dropped points within 1.5 steps (15 nm). Orientation true means positive
    // area, which is counter-clockwise with y up.
    if (!cl::Orientation(path)) cl::ReversePath(path);
    return path;
}

cl::Paths clip(cl::ClipType type, const cl::Paths& subject, const cl::Paths& clipper) {
    cl::Clipper c;
    c.AddPaths(subject, cl::ptSubject, true);
    c.AddPaths(clipper, cl::ptClip, true);
    cl::Paths out;
    c.Execute(type, out, cl::pftNonZero, cl::pftNonZero);
    return out;
}

cl::Paths offset(const cl::Paths& paths, double deltaMm) {
    // Arcs within 1 um of the true round corner.
    cl::ClipperOffset o(2.0, 0.001 * kScale);
    o.AddPaths(paths, cl::jtRound, cl::etClosedPolygon);
    cl::Paths out;
    // The delta is converted to steps: 0.1 mm grows by 10000.
    o.Execute(out, deltaMm * kScale);
    return out;
}

// The signed areas add up, so a clockwise hole subtracts from its counter-clockwise outline. A 1
// mm square is 1e10 square steps, which gives 1 mm^2.
double areaMm2(const cl::Paths& paths) {
    double a = 0;
    for (const cl::Path& p : paths) a += cl::Area(p);
    return a / (kScale * kScale);
}

// Counter-clockwise when x0 < x1 and y0 < y1.
cl::Path rectangle(double x0, double y0, double x1, double y1) {
    return toPath({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

std::vector<RibPoint> circlePoints(RibPoint centre, double radius) {
    const double tolerance = 0.001;
    int n = 16;
    if (radius > tolerance) {
        // A chord spanning angle a lies r(1 - cos(a/2)) inside the arc, and setting that to 1 um
        // gives the step. For r = 10: acos(0.9999) = 0.014142, the step is 0.028284, and 2*pi/step
        // = 222.1, so 223 points. The count never drops below 16 points, which is also the count
        // at a radius of 1 um or less.
        const double step = 2 * std::acos(1 - tolerance / radius);
        n = std::max(16, static_cast<int>(std::ceil(2 * std::numbers::pi / step)));
    }
    std::vector<RibPoint> pts;
    pts.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double a = 2 * std::numbers::pi * i / n;
        pts.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    return pts;
}

namespace {

// A contour whose absolute area is under kAreaEpsilon mm^2 counts as a speck.
bool speck(const cl::Path& p) { return std::fabs(cl::Area(p)) / (kScale * kScale) < kAreaEpsilon; }

// A union into a PolyTree nests each hole under its outline and each island under its hole.
cl::PolyTree treeOf(const cl::Paths& region) {
    cl::Clipper c;
    c.AddPaths(region, cl::ptSubject, true);
    cl::PolyTree tree;
    c.Execute(cl::ctUnion, tree, cl::pftNonZero, cl::pftNonZero);
    return tree;
}

}  // namespace

// GetNext walks every node depth-first, so an island inside a hole counts as a further piece.
Topology topology(const cl::Paths& region) {
    cl::PolyTree tree = treeOf(region);
    Topology t;
    for (cl::PolyNode* n = tree.GetFirst(); n; n = n->GetNext()) {
        if (speck(n->Contour)) continue;
        if (n->IsHole()) ++t.holes;
        else ++t.pieces;
    }
    return t;
}

// Each outer node, an island in a hole included, becomes a piece together with its non-speck child
// holes. Sorting by absolute outline area puts the largest first.
std::vector<Piece> pieces(const cl::Paths& region) {
    cl::PolyTree tree = treeOf(region);
    std::vector<Piece> out;
    for (cl::PolyNode* n = tree.GetFirst(); n; n = n->GetNext()) {
        if (n->IsHole() || speck(n->Contour)) continue;
        Piece p;
        p.outer = n->Contour;
        for (cl::PolyNode* h : n->Childs)
            if (!speck(h->Contour)) p.holes.push_back(h->Contour);
        out.push_back(std::move(p));
    }
    std::sort(out.begin(), out.end(), [](const Piece& a, const Piece& b) {
        return std::fabs(cl::Area(a.outer)) > std::fabs(cl::Area(b.outer));
    });
    return out;
}

// The segment goes in as an open subject, and OpenPathsFromPolyTree collects the clipped runs.
// Each run of two or more points becomes a segment from its first to its last point, and a line
// that misses the region gives no segments.
std::vector<RibSegment> clipLine(RibPoint a, RibPoint b, const cl::Paths& region) {
    cl::Clipper c;
    c.AddPath({toInt(a), toInt(b)}, cl::ptSubject, false);
    c.AddPaths(region, cl::ptClip, true);
    cl::PolyTree tree;
    c.Execute(cl::ctIntersection, tree, cl::pftNonZero, cl::pftNonZero);
    cl::Paths open;
    cl::OpenPathsFromPolyTree(tree, open);
    std::vector<RibSegment> out;
    for (const cl::Path& p : open)
        if (p.size() >= 2) out.push_back({toRib(p.front()), toRib(p.back())});
    return out;
}

}  // namespace morvaine::parts
