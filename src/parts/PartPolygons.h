// The polygon operations the parts need, over Clipper's integer polygons
// (10 nm steps): boolean operations, round offsets, open-line clipping and
// the counting of pieces and holes. Kept behind this header so that only the
// parts' own files see the library.
#pragma once

#include <clipper.hpp>

#include <vector>

#include "rib/RibLayout.h"

namespace morvaine::parts {

namespace cl = ClipperLib;

inline constexpr double kScale = 1e5;  // integer steps per millimetre
inline constexpr double kBigMm = 1e4;  // beyond any rib
// A piece or overlap smaller than this (mm^2) is a rounding residue.
inline constexpr double kAreaEpsilon = 1e-4;

cl::IntPoint toInt(RibPoint p);
RibPoint toRib(const cl::IntPoint& p);
cl::Path toPath(const std::vector<RibPoint>& points);
std::vector<RibPoint> toPoints(const cl::Path& path);

// Positive (counter-clockwise) orientation, near-duplicate and collinear points gone.
cl::Path cleaned(cl::Path path);

cl::Paths clip(cl::ClipType type, const cl::Paths& subject, const cl::Paths& clipper);
// Grows (delta > 0) or shrinks the region by delta mm, corners rounded.
cl::Paths offset(const cl::Paths& paths, double deltaMm);
double areaMm2(const cl::Paths& paths);
cl::Path rectangle(double x0, double y0, double x1, double y1);
// A circle as a polygon whose sides stray at most 1 um from it.
std::vector<RibPoint> circlePoints(RibPoint centre, double radius);

struct Topology {
    int pieces = 0;
    int holes = 0;
};
// Counts the pieces and holes of a region, ignoring specks below kAreaEpsilon.
Topology topology(const cl::Paths& region);

struct Piece {
    cl::Path outer;
    cl::Paths holes;
};
// The pieces of a region, largest first.
std::vector<Piece> pieces(const cl::Paths& region);

// The parts of the open line a-b inside the region.
std::vector<RibSegment> clipLine(RibPoint a, RibPoint b, const cl::Paths& region);

}  // namespace morvaine::parts
