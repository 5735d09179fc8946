// The margin labels of a printed sheet: the airfoil, the chord, "sheet i of
// n" and a 50 mm scale bar, so that the builder can check the scale with a
// ruler before cutting. They go into the band across the sheet that the
// drawing leaves free, never over the template: the sheet is drawn first
// through a SheetExtent, which learns how far the drawing reaches across it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "rib/DrawingSurface.h"

namespace morvaine {

inline constexpr double kScaleBarMm = 50;
inline constexpr double kSheetLabelPoints = 8;
// Printers leave a few millimetres at the sheet's edges unprinted.
inline constexpr double kSheetLabelEdgeMm = 6;
// Kept free between the drawing and the labels.
inline constexpr double kSheetLabelClearanceMm = 3;
// The text line above the scale bar and its ticks.
inline constexpr double kSheetLabelHeightMm = 10;

// Passes every call on to the sheet's surface and keeps the top and bottom
// (in twips from the sheet's top edge) of what was drawn on the sheet. Lines
// wholly left or right of the sheet (the rest of a tiled template) do not
// count; texts count with the height of their font.
class SheetExtent final : public DrawingSurface {
public:
    // sheetLengthTwips: the sheet's length along the chord; 0 when not known
    // (everything counts).
    SheetExtent(DrawingSurface& sheet, double sheetLengthTwips);

    bool empty() const { return !top_; }
    double top() const { return top_.value_or(0); }
    double bottom() const { return bottom_.value_or(0); }

    void setFont(std::string_view name, double sizePoints) override;
    void setForeColor(int colour) override { sheet_.setForeColor(colour); }
    void setDrawWidth(int pixels) override { sheet_.setDrawWidth(pixels); }
    void setDrawStyle(int style) override { sheet_.setDrawStyle(style); }
    void line(double x1, double y1, double x2, double y2, int colour) override;
    void lineRelative(double dx, double dy, int colour) override;
    void circle(double x, double y, double radius, int colour) override;
    double currentX() const override { return sheet_.currentX(); }
    double currentY() const override { return sheet_.currentY(); }
    void setCurrent(double x, double y) override { sheet_.setCurrent(x, y); }
    void printText(std::string_view text) override;
    double textWidth(std::string_view text) const override { return sheet_.textWidth(text); }

private:
    void take(double xLeft, double xRight, double yTop, double yBottom);

    DrawingSurface& sheet_;
    double length_;
    double fontPoints_ = 10;
    std::optional<double> top_, bottom_;
};

// Where the labels' block starts across the sheet (mm from its top edge):
// below the drawing when there is room there, else above it; nothing when
// neither band holds it. sheetHeightMm 0: the height is not known, only the
// band above the drawing is used.
std::optional<double> sheetLabelTop(const SheetExtent& extent, double sheetHeightMm);

// Draws the block with its top-left corner at (xMm, yMm) from the sheet's
// corner: the text line, and below it the scale bar with its length written
// after it ("50 mm").
void drawSheetLabels(DrawingSurface& surface, double xMm, double yMm, std::string_view text, int colour);

}  // namespace morvaine
