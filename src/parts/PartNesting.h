// Cut parts nested on stock sheets by their real outlines: each part, as it
// is or turned half a turn, is dropped from the top of the sheet onto what is
// already placed, column by column, and kept where it comes to rest lowest.
// A rib's curved lower surface thus settles over the curved top of the one
// below instead of a box over a box. Parts are kept at least the gap apart
// and the margin in from the sheet's edges.
#pragma once

#include <cstddef>
#include <vector>

#include "parts/RibPart.h"

namespace morvaine {

struct NestedPart {
    std::size_t index = 0;  // into the parts nested
    bool turned = false;    // half a turn about the origin, before the move
    double dx = 0, dy = 0;  // the move, mm; RibPart::placed(turned, dx, dy) gives it on the sheet
};

struct NestedPartSheet {
    std::vector<NestedPart> parts;
};

struct PartNesting {
    std::vector<NestedPartSheet> sheets;
    int tooLarge = -1;  // index of a part that fits no sheet; -1 when every part is placed
    bool ok() const { return tooLarge < 0; }
};

// Sheets of widthMm by heightMm (x to the right, y up from the lower left corner).
PartNesting nestParts(const std::vector<RibPart>& parts, double widthMm, double heightMm, double gapMm,
                      double marginMm);

}  // namespace morvaine
