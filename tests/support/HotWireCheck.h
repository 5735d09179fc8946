// What the hot-wire tests recover from a replayed G-code file: the wire at
// the block's faces (the towers' moves brought back along the wire), the
// kerf taken off again, and the section's chord, twist and outline found
// from those points alone.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "GcodeReplay.h"
#include "airfoil/Airfoil.h"

namespace morvaine::test {

struct FacePoint {
    double x = 0, y = 0;
    std::string part;
};

inline double dist(double ax, double ay, double bx, double by) { return std::hypot(ax - bx, ay - by); }

// Distance from p to the segment a-b.
inline double segmentDistance(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay, l2 = dx * dx + dy * dy;
    const double t = l2 > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / l2, 0.0, 1.0) : 0.0;
    return dist(px, py, ax + t * dx, ay + t * dy);
}

// The cutting moves (heat on, G1) at one face, the face lying at fraction
// along the wire from the X/Y tower to the U/V one, with the block's front
// lower edge at (edgeX, edgeY) on both.
inline std::vector<FacePoint> facePath(const GcodeReplay& r, double along, double edgeX, double edgeY) {
    std::vector<FacePoint> out;
    for (std::size_t i = 0; i < r.moves.size(); ++i) {
        const GcodeMove& m = r.moves[i];
        if (!m.heat || m.rapid) continue;
        if (out.empty() && i > 0) {
            const GcodeMove& s = r.moves[i - 1];
            out.push_back({s.x + along * (s.u - s.x) - edgeX, s.y + along * (s.v - s.y) - edgeY, "start"});
        }
        out.push_back({m.x + along * (m.u - m.x) - edgeX, m.y + along * (m.v - m.y) - edgeY, m.part});
    }
    return out;
}

// The closed cut (lead-in and lead-out left off) moved back by kerf towards
// the inside: each segment parallel to its own, as the generator offsets it.
inline std::vector<FacePoint> withoutKerf(const std::vector<FacePoint>& path, double kerf) {
    std::vector<FacePoint> q(path.begin() + 1, path.end() - 1);
    const std::size_t n = q.size();
    double area = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const FacePoint &a = q[i], &b = q[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    // Outward is to the right of an anticlockwise run, to the left otherwise.
    const double side = area > 0 ? 1 : -1;
    std::vector<double> dx(n - 1), dy(n - 1);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const double l = dist(q[i].x, q[i].y, q[i + 1].x, q[i + 1].y);
        dx[i] = l > 1e-9 ? (q[i + 1].x - q[i].x) / l : 0;
        dy[i] = l > 1e-9 ? (q[i + 1].y - q[i].y) / l : 0;
    }
    for (std::size_t i = 1; i + 1 < n; ++i)
        if (dx[i] == 0 && dy[i] == 0) dx[i] = dx[i - 1], dy[i] = dy[i - 1];
    for (std::size_t i = n - 1; i-- > 1;)
        if (dx[i - 1] == 0 && dy[i - 1] == 0) dx[i - 1] = dx[i], dy[i - 1] = dy[i];
    std::vector<FacePoint> out = q;
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const double n1x = side * dy[i - 1], n1y = -side * dx[i - 1];
        const double n2x = side * dy[i], n2y = -side * dx[i];
        const double denom = std::max(1 + n1x * n2x + n1y * n2y, 0.15);
        out[i].x -= kerf * (n1x + n2x) / denom;
        out[i].y -= kerf * (n1y + n2y) / denom;
    }
    return out;
}

inline std::vector<FacePoint> partOf(const std::vector<FacePoint>& points, const std::string& part) {
    std::vector<FacePoint> out;
    for (const FacePoint& p : points)
        if (p.part == part) out.push_back(p);
    return out;
}

// A section found from the kerf-free points of the upper and lower surface
// (the upper run from the trailing edge to the leading edge).
struct FoundSection {
    double teX = 0, teY = 0, leX = 0, leY = 0;
    double chord = 0;
    double angle = 0;  // of the line trailing edge to leading edge, radians
    std::vector<FacePoint> upper, lower;
};

inline FoundSection findSection(const std::vector<FacePoint>& kerfFree) {
    FoundSection s;
    s.upper = partOf(kerfFree, "upper surface");
    s.lower = partOf(kerfFree, "lower surface");
    if (s.upper.empty() || s.lower.empty()) return s;
    s.teX = (s.upper.front().x + s.lower.back().x) / 2;
    s.teY = (s.upper.front().y + s.lower.back().y) / 2;
    s.leX = s.upper.back().x;
    s.leY = s.upper.back().y;
    s.chord = dist(s.teX, s.teY, s.leX, s.leY);
    s.angle = std::atan2(s.leY - s.teY, s.leX - s.teX);
    return s;
}

// The airfoil file's own chord line: from the middle of its trailing edge to
// its leading edge, as fractions, and its slope (the face frame runs from
// the trailing edge forward, so the slope is taken that way).
struct FileChord {
    double teX, teY, leX, leY, length, angle;
};
inline FileChord fileChord(const Airfoil& a) {
    FileChord c{};
    c.teX = (a.dense.front().x + a.dense.back().x) / 2;
    c.teY = (a.dense.front().y + a.dense.back().y) / 2;
    c.leX = a.dense[a.leIndex].x;
    c.leY = a.dense[a.leIndex].y;
    c.length = dist(c.teX, c.teY, c.leX, c.leY);
    c.angle = std::atan2(c.leY - c.teY, c.teX - c.leX);
    return c;
}

// Points of a found section taken back to the file's frame (fractions of the
// chord) through its leading edge, twist and the chord asked for.
inline std::vector<AirfoilPoint> inFileFrame(const FoundSection& s, const std::vector<FacePoint>& points,
                                             const Airfoil& a, double chord) {
    const FileChord c = fileChord(a);
    const double turn = -(s.angle - c.angle);
    std::vector<AirfoilPoint> out;
    for (const FacePoint& p : points) {
        const double qx = p.x - s.leX, qy = p.y - s.leY;
        const double rx = qx * std::cos(turn) - qy * std::sin(turn), ry = qx * std::sin(turn) + qy * std::cos(turn);
        // The face frame runs from the front (trailing edge) back: x mirrored.
        out.push_back({c.leX - rx / chord, c.leY + ry / chord});
    }
    return out;
}

// The largest distance, in mm at the chord, from the points to the airfoil's outline.
inline double largestDeparture(const std::vector<AirfoilPoint>& points, const Airfoil& a, double chord) {
    double worst = 0;
    for (const AirfoilPoint& p : points) {
        double best = std::numeric_limits<double>::max();
        for (std::size_t i = 0; i + 1 < a.dense.size(); ++i)
            best = std::min(best, segmentDistance(p.x, p.y, a.dense[i].x, a.dense[i].y, a.dense[i + 1].x,
                                                  a.dense[i + 1].y));
        worst = std::max(worst, best * chord);
    }
    return worst;
}

}  // namespace morvaine::test
