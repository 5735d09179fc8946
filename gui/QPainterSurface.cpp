#include "QPainterSurface.h"

#include <algorithm>

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QString>

namespace morvaine {

QColor paletteQColor(int index) {
    const Rgb c = paletteColour(index);
    return QColor(c.r, c.g, c.b);
}

QPainterSurface::QPainterSurface(QPainter& painter)
    : QPainterSurface(painter, deviceDpiX(*painter.device()), deviceDpiY(*painter.device())) {}

QPainterSurface::QPainterSurface(QPainter& painter, double dpiX, double dpiY)
    : painter_(painter), dpiX_(dpiX), dpiY_(dpiY) {
    registerFontSubstitutes();
    font_ = QFont(QStringLiteral("Arial"));
    font_.setPointSizeF(9);
}

// A printer reports its resolution as its logical DPI; widgets and images
// report the logical DPI their fonts are laid out with.
double QPainterSurface::deviceDpiX(const QPaintDevice& device) { return device.logicalDpiX(); }
double QPainterSurface::deviceDpiY(const QPaintDevice& device) { return device.logicalDpiY(); }

void QPainterSurface::registerFontSubstitutes() {
    static const bool done = [] {
        const QStringList families = QFontDatabase::families();
        if (!families.contains(QStringLiteral("Arial"), Qt::CaseInsensitive))
            QFont::insertSubstitutions(QStringLiteral("Arial"),
                                       {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")});
        return true;
    }();
    (void)done;
}

Qt::PenStyle QPainterSurface::penStyle(int style) {
    switch (style) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    case 5: return Qt::NoPen;
    default: return Qt::SolidLine;  // 0 solid, 6 inside solid
    }
}

void QPainterSurface::setFont(std::string_view name, double sizePoints) {
    font_ = QFont(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    if (sizePoints > 0) font_.setPointSizeF(sizePoints);
}

void QPainterSurface::setForeColor(int colour) { textColour_ = paletteQColor(colour); }
void QPainterSurface::setDrawWidth(int pixels) { width_ = pixels < 1 ? 1 : pixels; }
void QPainterSurface::setDrawStyle(int style) { style_ = style; }

void QPainterSurface::usePen(int colour) {
    QPen pen(paletteQColor(colour));
    pen.setStyle(penStyle(style_));
    const double width = penWidthOnDevice(width_, dpiX_);
    pen.setWidthF(width);
    // Widths are device units whatever transform the painter carries.
    pen.setCosmetic(true);
    // A pen widened for paper would run past each end of a line by half its
    // width (Qt's square cap): on a 1:1 template the line must end where it is drawn.
    if (width > 1) pen.setCapStyle(Qt::FlatCap);
    painter_.setPen(pen);
}

double QPainterSurface::penWidthOnDevice(int width, double dpi) {
    // A width counts pixels of the screen (1/96 inch). A printer's own pixel
    // is a hairline of a few hundredths of a millimetre: solid where it runs
    // along the paper's edges, pale where it slants, so that on paper a
    // following-surface notch looked fainter than a parallel one drawn with
    // the same pen.
    return width * std::max(1.0, dpi / kScreenDpi);
}

void QPainterSurface::line(double x1, double y1, double x2, double y2, int colour) {
    usePen(colour);
    painter_.drawLine(QPointF(toDeviceX(x1), toDeviceY(y1)), QPointF(toDeviceX(x2), toDeviceY(y2)));
    curX_ = x2;
    curY_ = y2;
}

void QPainterSurface::lineRelative(double dx, double dy, int colour) {
    line(curX_, curY_, curX_ + dx, curY_ + dy, colour);
}

void QPainterSurface::circle(double x, double y, double radius, int colour) {
    curX_ = x;
    curY_ = y;
    if (!(radius > 0)) return;
    usePen(colour);
    painter_.setBrush(Qt::NoBrush);
    painter_.drawEllipse(QPointF(toDeviceX(x), toDeviceY(y)), toDeviceX(radius), toDeviceY(radius));
}

void QPainterSurface::printText(std::string_view text) {
    painter_.setFont(font_);
    painter_.setPen(textColour_);
    const QFontMetricsF metrics(font_, painter_.device());
    painter_.drawText(QPointF(toDeviceX(curX_), toDeviceY(curY_) + metrics.ascent()),
                      QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

double QPainterSurface::textWidth(std::string_view text) const {
    const QFontMetricsF metrics(font_, painter_.device());
    const double device = metrics.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    return device * kTwipsPerInch / dpiX_;
}

}  // namespace morvaine
