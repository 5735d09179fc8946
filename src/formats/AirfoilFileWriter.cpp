#include "formats/AirfoilFileWriter.h"

#include "text/TextHelpers.h"
#include "units/LengthText.h"

namespace morvaine {

std::string airfoilFileText(std::string_view title, const std::vector<AirfoilPoint>& points,
                            const AirfoilFileLayout& layout) {
    std::string out;
    out.reserve(32 * (points.size() + 1));
    out.append(title);
    out.append("\r\n");
    for (const AirfoilPoint& p : points) {
        out.append(formatNumber(p.x, layout.xPattern));
        out.append(layout.separator);
        out.append(formatNumber(p.y, layout.yPattern));
        out.append("\r\n");
    }
    return out;
}

void writeAirfoilFile(const std::string& path, std::string_view title, const std::vector<AirfoilPoint>& points,
                      const AirfoilFileLayout& layout) {
    writeFileAtomically(path, airfoilFileText(title, points, layout));
}

}  // namespace morvaine
