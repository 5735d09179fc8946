#include "print/SheetLabels.h"

#include <algorithm>

#include "rib/RibLayout.h"
#include "units/LengthText.h"

namespace morvaine {

namespace {

constexpr double kTwips = kTwipsPerMm;
// A text line's height for its font size: 20 twips a point, and the line's leading.
constexpr double kLineFactor = 20 * 1.25;

}  // namespace

SheetExtent::SheetExtent(DrawingSurface& sheet, double sheetLengthTwips) : sheet_(sheet), length_(sheetLengthTwips) {}

void SheetExtent::setFont(std::string_view name, double sizePoints) {
    fontPoints_ = sizePoints;
    sheet_.setFont(name, sizePoints);
}

void SheetExtent::take(double xLeft, double xRight, double yTop, double yBottom) {
    if (length_ > 0 && (xRight < 0 || xLeft > length_)) return;
    top_ = top_ ? std::min(*top_, yTop) : yTop;
    bottom_ = bottom_ ? std::max(*bottom_, yBottom) : yBottom;
}

void SheetExtent::line(double x1, double y1, double x2, double y2, int colour) {
    take(std::min(x1, x2), std::max(x1, x2), std::min(y1, y2), std::max(y1, y2));
    sheet_.line(x1, y1, x2, y2, colour);
}

void SheetExtent::lineRelative(double dx, double dy, int colour) {
    const double x = sheet_.currentX(), y = sheet_.currentY();
    take(std::min(x, x + dx), std::max(x, x + dx), std::min(y, y + dy), std::max(y, y + dy));
    sheet_.lineRelative(dx, dy, colour);
}

void SheetExtent::circle(double x, double y, double radius, int colour) {
    take(x - radius, x + radius, y - radius, y + radius);
    sheet_.circle(x, y, radius, colour);
}

void SheetExtent::printText(std::string_view text) {
    const double x = sheet_.currentX(), y = sheet_.currentY();
    const double height = fontPoints_ * kLineFactor;
    // The width is the surface's to know: a generous guess keeps the test
    // for a text beside the sheet on the safe side.
    take(x, x + static_cast<double>(text.size()) * height, y, y + height);
    sheet_.printText(text);
}

std::optional<double> sheetLabelTop(const SheetExtent& extent, double sheetHeightMm) {
    const double edge = kSheetLabelEdgeMm, gap = kSheetLabelClearanceMm, h = kSheetLabelHeightMm;
    if (extent.empty()) return edge;
    const double drawnTop = extent.top() / kTwips, drawnBottom = extent.bottom() / kTwips;
    if (sheetHeightMm > 0) {
        // At the bottom edge, as far from the template as the sheet allows.
        const double y = sheetHeightMm - edge - h;
        if (y >= drawnBottom + gap) return y;
    }
    if (edge + h <= drawnTop - gap) return edge;
    return std::nullopt;
}

void drawSheetLabels(DrawingSurface& surface, double xMm, double yMm, std::string_view text, int colour) {
    const double x = xMm * kTwips, y = yMm * kTwips;
    surface.setFont("Arial", kSheetLabelPoints);
    surface.setForeColor(colour);
    surface.setDrawStyle(0);
    surface.setDrawWidth(1);
    surface.setCurrent(x, y);
    surface.printText(text);

    // The bar: its two ends are what a ruler is laid against, marked by
    // ticks across it; shorter ticks every 10 mm.
    const double barY = y + 7 * kTwips;
    const double bar = kScaleBarMm * kTwips;
    surface.line(x, barY, x + bar, barY, colour);
    for (int mm = 0; mm <= static_cast<int>(kScaleBarMm); mm += 10) {
        const double tick = (mm == 0 || mm == static_cast<int>(kScaleBarMm) ? 1.5 : 0.8) * kTwips;
        const double tx = x + mm * kTwips;
        surface.line(tx, barY - tick, tx, barY + tick, colour);
    }
    surface.setCurrent(x + bar + 2 * kTwips, barY - kSheetLabelPoints * 10);
    surface.printText(formatNumber(kScaleBarMm, "0") + " mm");
}

}  // namespace morvaine
