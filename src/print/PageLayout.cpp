/*
 * Works out how a rib template spreads over printed sheets and where across a sheet it can sit.
 * The length helpers feed fitsOnOneSheet, printableLengthOf and pageCountOf, which acceptedLayout
 * chains into one SheetLayout. templateBand measures how far the drawing reaches above and below
 * the chord line. printPositionFit checks a typed print position against that band and the sheet's
 * height, and offers the nearest fitting position when it misses.
 */
#include "print/PageLayout.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "rib/RibLayout.h"
#include "text/Errors.h"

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
    // The negated test also turns a NaN printable length into 0 sheets.
    if (!(printableMm > 0) || !std::isfinite(templateMm)) return 0;
    const double sheets = std::floor(templateMm / printableMm) + 1;
    // Counts above kMaxPageCount return 0 before the cast, so a huge quotient never reaches int.
    if (!(sheets <= kMaxPageCount)) return 0;
    // A negative template length can make sheets less than 1; one sheet is returned then.
    return sheets < 1 ? 1 : static_cast<int>(sheets);
}

SheetLayout acceptedLayout(double paperLengthMm, double topMm, double bottomMm, double overlapMm,
                           double templateMm) {
    SheetLayout layout;
    layout.printableLength = printableLengthOf(paperLengthMm, topMm, bottomMm, overlapMm);
    // Example: a 200 mm printable length for a 200 mm template becomes 200.5, and floor(0.998)+1
    // gives 1 sheet instead of floor(1)+1 = 2.
    if (layout.printableLength == templateMm) layout.printableLength += 0.5;
    layout.pageCount = pageCountOf(templateMm, layout.printableLength);
    return layout;
}

TemplateBand templateBand(const RibProject& p) {
    const double c = p.chord.mm;
    // The airfoil's reach is clamped so that above and below never come out negative.
    double top = std::max(0.0, p.airfoil.yMax * c);
    double bottom = std::min(0.0, p.airfoil.yMin * c);
    auto take = [&](std::initializer_list<RibPoint> points) {
        for (const RibPoint& q : points) {
            top = std::max(top, q.y);
            bottom = std::min(bottom, q.y);
        }
    };
    try {
        // Only foam and heel bases widen the band; any other mode keeps the airfoil alone.
        if (p.baseMode == BaseMode::Foam) {
            const RibLayout rib = computeRibLayout(p);
            const FoamTemplatePoints f = foamTemplatePoints(p, rib, computeBaseLayout(p, rib));
            take({f.T, f.LE, f.B0, f.A0, f.B1, f.A1, f.R, f.E});
        } else if (p.baseMode == BaseMode::Heel) {
            const RibLayout rib = computeRibLayout(p);
            const HeelGeometry g = heelGeometry(p, rib, computeBaseLayout(p, rib));
            take({g.base.a, g.base.b, g.rearLeg.a, g.rearLeg.b, g.frontLeg.a, g.frontLeg.b});
        }
    } catch (const MorvaineError&) {
        // A base the drawing cannot place either: the drawing reports it, the
        // airfoil alone is what can be told here.
    }
    // Inverted, the lowest point reaches towards the top edge, so the two reaches swap.
    if (p.invertAirfoil) return TemplateBand{-bottom, top};
    return TemplateBand{top, -bottom};
}

PositionFit printPositionFit(const TemplateBand& band, double sheetHeightMm, double positionMm, double stepMm) {
    PositionFit fit;
    if (!(sheetHeightMm > 0)) return fit;
    // A thousandth of a millimetre: the rounding of typed values, not a gap on paper.
    constexpr double kSlack = 1e-3;
    const double lowest = band.above;                    // smallest position that fits
    const double highest = sheetHeightMm - band.below;  // largest
    if (positionMm >= lowest - kSlack && positionMm <= highest + kSlack) return fit;
    fit.fits = false;
    // The band is taller than the sheet, so no position works and fittingMm stays 0.
    if (lowest > highest + kSlack) {
        fit.possible = false;
        return fit;
    }
    const double step = stepMm > 0 ? stepMm : 1;
    if (positionMm < lowest) {
        // Example: lowest 12.3 mm with step 1 gives ceil(12.299) = 13. If that overshoots the
        // band, the unrounded bound is used.
        const double rounded = std::ceil(lowest / step - kSlack) * step;
        fit.fittingMm = rounded <= highest + kSlack ? rounded : lowest;
    } else {
        // Example: highest 187.6 mm with step 1 gives floor(187.601) = 187.
        const double rounded = std::floor(highest / step + kSlack) * step;
        fit.fittingMm = rounded >= lowest - kSlack ? rounded : highest;
    }
    return fit;
}

PositionFit printPositionFit(const RibProject& p, const Paper& paper, double positionMm) {
    // Inch projects step by a sixteenth of an inch, 1.5875 mm.
    const double step = p.inches() ? 25.4 / 16 : 1.0;
    return printPositionFit(templateBand(p), paper.heightMm, positionMm, step);
}

}  // namespace morvaine
