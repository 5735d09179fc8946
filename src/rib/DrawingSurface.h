// What the drawing routine draws on: the screen's drawing area, a printer
// page, a picture, or the recording surface of the tests. Coordinates are in
// twips (1440 per inch, 56.7 per millimetre), y growing downwards.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace morvaine {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// The standard 16-colour palette; indices outside 0..15 give black.
inline constexpr std::array<Rgb, 16> kPalette16{{
    {0, 0, 0},       {0, 0, 128},     {0, 128, 0},     {0, 128, 128},
    {128, 0, 0},     {128, 0, 128},   {128, 128, 0},   {192, 192, 192},
    {128, 128, 128}, {0, 0, 255},     {0, 255, 0},     {0, 255, 255},
    {255, 0, 0},     {255, 0, 255},   {255, 255, 0},   {255, 255, 255},
}};
constexpr Rgb paletteColour(int index) {
    return index >= 0 && index < 16 ? kPalette16[static_cast<std::size_t>(index)] : Rgb{};
}

// Pen styles: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 invisible, 6 inside solid.
inline constexpr int kPenStyleCount = 7;

class DrawingSurface {
public:
    virtual ~DrawingSurface() = default;

    virtual void setFont(std::string_view name, double sizePoints) = 0;
    virtual void setForeColor(int colour) = 0;  // text colour, palette index
    virtual void setDrawWidth(int pixels) = 0;
    virtual void setDrawStyle(int style) = 0;

    // Lines and circles take a palette index. Each moves the current point to
    // the end (a circle: to its centre).
    virtual void line(double x1, double y1, double x2, double y2, int colour) = 0;
    virtual void lineRelative(double dx, double dy, int colour) = 0;
    virtual void circle(double x, double y, double radius, int colour) = 0;

    virtual double currentX() const = 0;
    virtual double currentY() const = 0;
    virtual void setCurrent(double x, double y) = 0;

    // Top-left corner of the text at the current point.
    virtual void printText(std::string_view text) = 0;

    // The advance of a text in the font in force, in twips, for texts of
    // several colours on one line. Surfaces without font metrics estimate it
    // (an average Arial glyph is about half an em, here of 10 points).
    virtual double textWidth(std::string_view text) const { return static_cast<double>(text.size()) * 100; }
};

// Keeps the current point; the shared part of every surface.
class DrawingSurfaceBase : public DrawingSurface {
public:
    double currentX() const override { return curX_; }
    double currentY() const override { return curY_; }
    void setCurrent(double x, double y) override {
        curX_ = x;
        curY_ = y;
    }

protected:
    double curX_ = 0;
    double curY_ = 0;
};

}  // namespace morvaine
