/*
 * Records each pen, font and drawing call of the surface in two forms: as a DrawCall in calls,
 * kept only while keepCalls is set, and, for lines, circles and texts, as a resolved stroke or
 * text that carries the pen and font in force. Each setter stores its value before recording, so
 * any stroke or text drawn after it picks up the new style, width, colour or font. callIndex is
 * calls.size() read before the call is pushed, so it is the index that call gets when calls are
 * kept.
 */
#include "rib/RecordingSurface.h"

namespace morvaine {

// Puts the pen back to the member defaults (style 0, width 1, colour 0, no font) and the current
// point to the origin; keepCalls is not touched.
void RecordingSurface::clear() {
    calls.clear();
    strokes.clear();
    texts.clear();
    style_ = 0;
    width_ = 1;
    foreColor_ = 0;
    font_.clear();
    fontSize_ = 0;
    curX_ = curY_ = 0;
}

void RecordingSurface::record(DrawCall call) {
    if (keepCalls) calls.push_back(std::move(call));
}

void RecordingSurface::setFont(std::string_view name, double sizePoints) {
    font_ = std::string(name);
    fontSize_ = sizePoints;
    record({DrawOp::Font, sizePoints, 0, 0, 0, 0, std::string(name)});
}

void RecordingSurface::setForeColor(int colour) {
    foreColor_ = colour;
    record({DrawOp::ForeColor, 0, 0, 0, 0, colour, {}});
}

void RecordingSurface::setDrawWidth(int pixels) {
    width_ = pixels;
    record({DrawOp::DrawWidth, 0, 0, 0, 0, pixels, {}});
}

void RecordingSurface::setDrawStyle(int style) {
    style_ = style;
    record({DrawOp::DrawStyle, 0, 0, 0, 0, style, {}});
}

void RecordingSurface::line(double x1, double y1, double x2, double y2, int colour) {
    // The stroke keeps the style and width in force, but its colour comes from the argument, not
    // from the foreground colour.
    strokes.push_back({false, x1, y1, x2, y2, 0, colour, style_, width_, calls.size()});
    record({DrawOp::Line, x1, y1, x2, y2, colour, {}});
    curX_ = x2;
    curY_ = y2;
}

void RecordingSurface::lineRelative(double dx, double dy, int colour) {
    // The step is resolved from the current point: from (10, 5) a step of (3, -2) gives the stroke
    // (10, 5)-(13, 3), and (13, 3) becomes the current point.
    strokes.push_back({false, curX_, curY_, curX_ + dx, curY_ + dy, 0, colour, style_, width_, calls.size()});
    record({DrawOp::LineRelative, dx, dy, 0, 0, colour, {}});
    curX_ += dx;
    curY_ += dy;
}

void RecordingSurface::circle(double x, double y, double radius, int colour) {
    strokes.push_back({true, x, y, x, y, radius, colour, style_, width_, calls.size()});
    record({DrawOp::Circle, x, y, radius, 0, colour, {}});
    // Drawing a circle leaves its centre as the current point.
    curX_ = x;
    curY_ = y;
}

void RecordingSurface::setCurrent(double x, double y) {
    record({DrawOp::SetCurrent, x, y, 0, 0, 0, {}});
    // The call is recorded here, but moving the current point is left to the base class.
    DrawingSurfaceBase::setCurrent(x, y);
}

void RecordingSurface::printText(std::string_view text) {
    // A text is placed at the current point in the foreground colour and the font in force;
    // printing it does not move the current point.
    texts.push_back({std::string(text), curX_, curY_, foreColor_, font_, fontSize_, calls.size()});
    record({DrawOp::Text, curX_, curY_, 0, 0, foreColor_, std::string(text)});
}

}  // namespace morvaine
