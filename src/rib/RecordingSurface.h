// A drawing surface that keeps every call, for tests and for measuring the
// drawing routine without a window. Lines, circles and texts are also kept
// resolved: absolute end points and the pen and font in force when drawn.
#pragma once

#include <string>
#include <vector>

#include "rib/DrawingSurface.h"

namespace morvaine {

enum class DrawOp { Font, ForeColor, DrawWidth, DrawStyle, Line, LineRelative, Circle, SetCurrent, Text };

struct DrawCall {
    DrawOp op{};
    double a = 0, b = 0, c = 0, d = 0;  // Line: x1 y1 x2 y2; LineRelative: dx dy; Circle: x y r; SetCurrent: x y; Font: size
    int value = 0;                      // colour of a line or circle, ForeColor, DrawWidth, DrawStyle
    std::string text;                   // Text, font name
};

// One stroke as it lands on the surface: a line (relative steps resolved) or a circle.
struct RecordedStroke {
    bool circle = false;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // circle: centre x1 y1
    double radius = 0;
    int colour = 0, style = 0, width = 1;
    std::size_t callIndex = 0;  // position in calls
};

struct RecordedText {
    std::string text;
    double x = 0, y = 0;
    int colour = 0;
    std::string font;
    double size = 0;
    std::size_t callIndex = 0;
};

class RecordingSurface final : public DrawingSurfaceBase {
public:
    std::vector<DrawCall> calls;
    std::vector<RecordedStroke> strokes;
    std::vector<RecordedText> texts;

    // Keeps only the resolved strokes and texts (no call list): for measuring.
    bool keepCalls = true;

    void clear();

    void setFont(std::string_view name, double sizePoints) override;
    void setForeColor(int colour) override;
    void setDrawWidth(int pixels) override;
    void setDrawStyle(int style) override;
    void line(double x1, double y1, double x2, double y2, int colour) override;
    void lineRelative(double dx, double dy, int colour) override;
    void circle(double x, double y, double radius, int colour) override;
    void setCurrent(double x, double y) override;
    void printText(std::string_view text) override;
    // Half an em per character of the font in force.
    double textWidth(std::string_view text) const override {
        return static_cast<double>(text.size()) * fontSize_ * 10;
    }

    int style() const { return style_; }
    int width() const { return width_; }
    int foreColor() const { return foreColor_; }

private:
    void record(DrawCall call);
    int style_ = 0;
    int width_ = 1;
    int foreColor_ = 0;
    std::string font_;
    double fontSize_ = 0;
};

}  // namespace morvaine
