// The loaded airfoil: raw points as read, the densified list, the lower
// surface and the 401-station tables. All values are fractions of the chord.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace morvaine {

inline constexpr int kStationCount = 401;  // stations 0..400, X = 1 - i/400

struct Airfoil {
    std::string name;       // file name without folder and extension
    std::string extension;  // "dat" or "cor", without the dot
    std::string title;      // title line, trimmed

    // The point lists are 1-based like the file's own numbering: element 0 is
    // unused and kept at 0, so x[1..pointCount] are the points.
    std::int16_t pointCount = 0;
    std::vector<double> x, y;

    std::int16_t denseCount = 0;
    std::vector<double> denseX, denseY;
    std::int16_t leIndex = 0;

    std::int16_t lowerCount = 0;
    std::vector<double> lowerX, lowerY;

    std::array<double, kStationCount> upperAt{};
    std::array<double, kStationCount> lowerAt{};

    double yMax = 0;
    double yMin = 0;
    double maxThickness = 0;
    double maxThicknessStation = -1;
    double maxCamber = 0;
};

}  // namespace morvaine
