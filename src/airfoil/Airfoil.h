// The loaded airfoil: raw points as read, the densified list, the lower
// surface and the 401-station tables. All values are fractions of the chord.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace morvaine {

inline constexpr int kStationCount = 401;  // stations 0..400, X = 1 - i/400

// A point of an airfoil list, in fractions of the chord.
struct AirfoilPoint {
    double x = 0;
    double y = 0;
    bool operator==(const AirfoilPoint&) const = default;
};

struct Airfoil {
    std::string name;       // file name without folder and extension
    std::string extension;  // "dat" or "cor", without the dot
    std::string title;      // title line, trimmed

    // Each list's size is its count. Users see the file's points numbered from
    // 1: point k of a message or a listing is points[k - 1].
    std::vector<AirfoilPoint> points;  // as read, from the trailing edge round to it again
    std::vector<AirfoilPoint> dense;   // the densified outline, in the same order
    std::size_t leIndex = 0;           // the leading edge: dense[leIndex]
    std::vector<AirfoilPoint> lower;   // dense[leIndex..] reversed: trailing edge to leading edge

    std::array<double, kStationCount> upperAt{};
    std::array<double, kStationCount> lowerAt{};

    double yMax = 0;
    double yMin = 0;
    double maxThickness = 0;
    double maxThicknessStation = -1;
    double maxCamber = 0;
};

}  // namespace morvaine
