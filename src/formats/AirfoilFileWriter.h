// The airfoil coordinate files the wing tools write: a title line, then one
// point per line from the trailing edge round to it again, CR LF line ends.
// The reader (airfoil/AirfoilReader.h) opens them unchanged.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "airfoil/Airfoil.h"

namespace morvaine {

struct AirfoilFileLayout {
    std::string xPattern = "0.0000000";  // number pattern of X (units/LengthText.h formatNumber)
    std::string yPattern = "0.0000000";
    std::string separator = "  ";        // between X and Y
};

// The whole file text. The title should hold a letter, so that the reader
// takes the first line as title and not as a point.
std::string airfoilFileText(std::string_view title, const std::vector<AirfoilPoint>& points,
                            const AirfoilFileLayout& layout = {});

// Writes the file whole or not at all (text/TextHelpers.h writeFileAtomically);
// throws MorvaineError as that does.
void writeAirfoilFile(const std::string& path, std::string_view title, const std::vector<AirfoilPoint>& points,
                      const AirfoilFileLayout& layout = {});

}  // namespace morvaine
