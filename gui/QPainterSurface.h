// The drawing surface on a QPainter: the main window's drawing area, a
// picture or a printer page. Twips become device units at the device's own
// resolution (a widget or image at its logical DPI, a printer at its
// resolution), so that 1 mm drawn at zoom 1 (56.7 twips) is 1 mm on paper.
#pragma once

#include <QColor>
#include <QFont>
#include <QPen>

#include "rib/DrawingSurface.h"

class QPainter;
class QPaintDevice;

namespace morvaine {

class QPainterSurface final : public DrawingSurfaceBase {
public:
    // Device units per inch taken from the painter's device.
    explicit QPainterSurface(QPainter& painter);
    QPainterSurface(QPainter& painter, double dpiX, double dpiY);

    // The resolution a surface on this device uses.
    static double deviceDpiX(const QPaintDevice& device);
    static double deviceDpiY(const QPaintDevice& device);

    // Arial, or its metric twin where Arial is not installed.
    static void registerFontSubstitutes();

    void setFont(std::string_view name, double sizePoints) override;
    void setForeColor(int colour) override;
    void setDrawWidth(int pixels) override;
    void setDrawStyle(int style) override;
    void line(double x1, double y1, double x2, double y2, int colour) override;
    void lineRelative(double dx, double dy, int colour) override;
    void circle(double x, double y, double radius, int colour) override;
    void printText(std::string_view text) override;
    double textWidth(std::string_view text) const override;

    // The drawing works at 56.7 twips per millimetre, a hair more than
    // 1440 per inch; mapping by the millimetre keeps the paper true to scale.
    static constexpr double kTwipsPerInch = 56.7 * 25.4;
    double toDeviceX(double twips) const { return twips * dpiX_ / kTwipsPerInch; }
    double toDeviceY(double twips) const { return twips * dpiY_ / kTwipsPerInch; }

    // The Qt pen style of a stored style 0..6 (5 draws nothing).
    static Qt::PenStyle penStyle(int style);
    // Device units of a pen width given in screen pixels: the same on every
    // screen of 96 DPI or less, the same size on paper as on such a screen.
    static constexpr double kScreenDpi = 96;
    static double penWidthOnDevice(int width, double dpi);

private:
    void usePen(int colour);

    QPainter& painter_;
    double dpiX_;
    double dpiY_;
    int width_ = 1;
    int style_ = 0;
    QColor textColour_{Qt::black};
    QFont font_;
};

QColor paletteQColor(int index);

}  // namespace morvaine
