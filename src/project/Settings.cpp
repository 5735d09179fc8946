/*
 * Builds the default pen of each element: the palette index from the table in LineElement order, a
 * solid style and width 1, except for the axes, which are dash-dot.
 */
#include "project/Settings.h"

namespace morvaine {

std::array<LinePen, kLineElementCount> Settings::defaultPens() {
    constexpr std::array<int, kLineElementCount> colours = {0, 9, 12, 13, 9, 9, 5, 12, 1, 5, 9};
    std::array<LinePen, kLineElementCount> pens{};
    for (std::size_t i = 0; i < kLineElementCount; ++i) pens[i] = LinePen{colours[i], LineStyle::Solid, 1};
    pens[static_cast<std::size_t>(LineElement::Axes)].style = LineStyle::DashDot;
    return pens;
}

}  // namespace morvaine
