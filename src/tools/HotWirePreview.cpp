/*
 * Draws a cut in twips onto a DrawingSurface: four lines of text at the top (title, block size,
 * travel, legend), then the drawing below them. The drawing shows the block, the face outlines and
 * both tower paths, scaled alike on both axes with the machine's y pointing up.
 * hotWirePreviewHeight uses the same padding, text band and spans as the drawing, so an area of
 * that height at a given width is filled exactly.
 */
#include "tools/HotWirePreview.h"

#include <algorithm>
#include <cmath>

#include "text/Texts.h"
#include "units/LengthText.h"

namespace morvaine {

namespace {

constexpr int kBlockColour = 8;  // grey
constexpr int kSectionColour = 7;
constexpr int kRootColour = 9;   // blue
constexpr int kTipColour = 12;   // red
constexpr double kTextLine = 260;  // twips between lines of text

// Rounds to 0.1 mm or 0.001 in; for example 123.456 mm shows as 123.5.
std::string shown(double mm, const std::string& unitSuffix) {
    const bool inches = unitFromSuffix(unitSuffix) == Unit::Inches;
    const double v = inches ? mm / kMmPerInch : mm;
    return generalText(std::round(v * (inches ? 1000 : 10)) / (inches ? 1000 : 10));
}

// The span covers both the travel used and the block's far corner, and is at least 1 so the scale
// never divides by zero.
double spanXOf(const HotWireCut& cut) { return std::max({cut.extentX, cut.edgeX + cut.blockDepth, 1.0}); }
double spanYOf(const HotWireCut& cut) { return std::max({cut.extentY, cut.edgeY + cut.blockHeight, 1.0}); }
constexpr double kPad = 200;
constexpr double kTextHeight = 4 * kTextLine;

}  // namespace

double hotWirePreviewHeight(const HotWireCut& cut, double width) {
    // Example: width 6000 and spans 500 by 250 give 1040 + 400 + 5600 * 0.5 = 4240.
    return kTextHeight + 2 * kPad + (width - 2 * kPad) * spanYOf(cut) / spanXOf(cut);
}

void drawHotWirePreview(DrawingSurface& s, const HotWireCut& cut, const HotWirePreviewArea& area,
                        const std::string& title, const std::string& unitSuffix, const Texts& texts) {
    // Texts above, the drawing right below them, y up on the machine.
    const double textHeight = kTextHeight;
    const double pad = kPad;
    const double spanX = spanXOf(cut), spanY = spanYOf(cut);
    // The smaller of the two fits keeps the aspect. If the area is smaller than the padding and
    // text, the scale is held at 0 instead of going negative.
    const double scale = std::max(0.0, std::min((area.width - 2 * pad) / spanX, (area.height - textHeight - 2 * pad) / spanY));
    // y0 is the drawing's bottom edge on the surface; Y subtracts from it, turning machine y
    // upwards.
    const double x0 = area.left + pad, y0 = area.top + textHeight + pad + spanY * scale;
    auto X = [&](double x) { return x0 + x * scale; };
    auto Y = [&](double y) { return y0 - y * scale; };

    s.setFont("Arial", 9);
    s.setForeColor(0);
    // The text lines begin half a pad below the top and step down by kTextLine.
    s.setCurrent(area.left + pad, area.top + pad / 2);
    s.printText(title);
    const std::string block = texts.text(hotwirekey::kSection, "51") + ": " + shown(cut.blockDepth, unitSuffix) +
                              " x " + shown(cut.blockHeight, unitSuffix) + unitSuffix;
    s.setCurrent(area.left + pad, area.top + pad / 2 + kTextLine);
    s.printText(block);
    const std::string travel = texts.text(hotwirekey::kSection, "52") + ": " + shown(cut.extentX, unitSuffix) +
                               " x " + shown(cut.extentY, unitSuffix) + unitSuffix;
    s.setCurrent(area.left + pad, area.top + pad / 2 + 2 * kTextLine);
    s.printText(travel);
    // The legend: a short stroke of each colour before its name.
    double lx = area.left + pad;
    const double ly = area.top + pad / 2 + 3 * kTextLine;
    // The root and tip strokes use width 2, matching the paths they name.
    for (const auto& [colour, key] : {std::pair{kRootColour, "27"}, std::pair{kTipColour, "28"}, std::pair{kBlockColour, "29"}, std::pair{kSectionColour, "53"}}) {
        s.setDrawWidth(colour == kRootColour || colour == kTipColour ? 2 : 1);
        s.line(lx, ly + 100, lx + 300, ly + 100, colour);
        s.setDrawWidth(1);
        const std::string name = texts.text(hotwirekey::kSection, key);
        s.setCurrent(lx + 380, ly);
        s.printText(name);
        // Next entry: a 300 stroke, an 80 gap, the name, then 400 of space.
        lx += 380 + s.textWidth(name) + 400;
    }

    // The block, and the sections at its faces.
    const double bx0 = cut.edgeX, by0 = cut.edgeY, bx1 = bx0 + cut.blockDepth, by1 = by0 + cut.blockHeight;
    s.setDrawStyle(0);
    s.setDrawWidth(1);
    // The block's lower front corner is edgeX/edgeY on the towers, so the rectangle is in the
    // machine frame.
    s.line(X(bx0), Y(by0), X(bx1), Y(by0), kBlockColour);
    s.line(X(bx1), Y(by0), X(bx1), Y(by1), kBlockColour);
    s.line(X(bx1), Y(by1), X(bx0), Y(by1), kBlockColour);
    s.line(X(bx0), Y(by1), X(bx0), Y(by0), kBlockColour);
    // Outlines are kept in face coordinates (d, h) from the block's front lower edge; adding
    // edgeX/edgeY places them on the machine.
    for (const auto* outline : {&cut.rootOutline, &cut.tipOutline})
        for (std::size_t i = 1; i < outline->size(); ++i)
            s.line(X((*outline)[i - 1].x + cut.edgeX), Y((*outline)[i - 1].y + cut.edgeY),
                   X((*outline)[i].x + cut.edgeX), Y((*outline)[i].y + cut.edgeY), kSectionColour);
    // The towers' paths.
    s.setDrawWidth(2);
    // Tower stations are already in the machine frame, so they are drawn unshifted.
    for (std::size_t i = 1; i < cut.towers.size(); ++i) {
        const WireStation& a = cut.towers[i - 1];
        const WireStation& b = cut.towers[i];
        s.line(X(a.root.x), Y(a.root.y), X(b.root.x), Y(b.root.y), kRootColour);
        s.line(X(a.tip.x), Y(a.tip.y), X(b.tip.x), Y(b.tip.y), kTipColour);
    }
    s.setDrawWidth(1);
}

}  // namespace morvaine
