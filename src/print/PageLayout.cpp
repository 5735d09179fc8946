#include "print/PageLayout.h"

#include <cmath>

namespace morvaine {

float foamTemplateLength(const RibProject& p) {
    return p.chord.mm + p.foam.frontMargin.mm + p.foam.rearMargin.mm;
}

double templateLength(const RibProject& p) {
    return p.baseMode == BaseMode::Foam ? static_cast<double>(p.foam.length) : static_cast<double>(p.chord.mm);
}

bool fitsOnOneSheet(double paperLengthMm, double topMm, double bottomMm, double templateMm) {
    return topMm + templateMm + bottomMm <= paperLengthMm;
}

double printableLengthOf(double paperLengthMm, double topMm, double bottomMm, double overlapMm) {
    return paperLengthMm - topMm - bottomMm - overlapMm;
}

int pageCountOf(double templateMm, double printableMm) {
    if (!(printableMm > 0) || !std::isfinite(templateMm)) return 0;
    const double sheets = std::floor(templateMm / printableMm) + 1;
    if (!(sheets <= kMaxPageCount)) return 0;
    return sheets < 1 ? 1 : static_cast<int>(sheets);
}

SheetLayout acceptedLayout(double paperLengthMm, double topMm, double bottomMm, double overlapMm,
                           double templateMm) {
    SheetLayout layout;
    layout.printableLength = printableLengthOf(paperLengthMm, topMm, bottomMm, overlapMm);
    if (layout.printableLength == templateMm) layout.printableLength += 0.5;
    layout.pageCount = pageCountOf(templateMm, layout.printableLength);
    return layout;
}

}  // namespace morvaine
