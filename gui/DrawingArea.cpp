/*
 * Keeps the drawing in a QImage the size of the widget in device pixels. begin() opens a painter
 * and a QPainterSurface on that image, end() closes them and schedules a repaint, and paintEvent()
 * only copies the exposed part of the image to the screen. A resize replaces the image with a
 * blank one and calls onResized so the owner can draw again. Wheel deltas are gathered into whole
 * notches, and mouse presses are forwarded to callbacks.
 */
#include "DrawingArea.h"

#include <QMouseEvent>
#include <QWheelEvent>
#include <QPainter>

#include "QPainterSurface.h"

namespace morvaine::gui {

DrawingArea::DrawingArea(QWidget* parent) : QWidget(parent) {
    setObjectName("Pic");
    // The image covers every pixel, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(200, 120);
    makeImage();
}

DrawingArea::~DrawingArea() = default;

// Any open painter is ended first, because it would still point at the image being replaced. The
// size is held to at least 1 by 1, so a zero-size widget still gets a valid image. It is then
// scaled by the device ratio: a 400 by 300 widget at ratio 2 gets an 800 by 600 image that still
// reports a logical size of 400 by 300.
void DrawingArea::makeImage() {
    end();
    const qreal ratio = devicePixelRatioF();
    const QSize size = this->size().expandedTo(QSize(1, 1)) * ratio;
    image_ = QImage(size, QImage::Format_RGB32);
    image_.setDevicePixelRatio(ratio);
    // The surface converts twips at the picture's resolution: the screen's.
    const int dpm = qRound(logicalDpiX() / 0.0254);
    image_.setDotsPerMeterX(dpm);
    image_.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
    image_.fill(kDrawingBackground);
}

void DrawingArea::clear() {
    end();
    image_.fill(kDrawingBackground);
    update();
}

// Only one painter is open on the image at a time; any earlier one is ended here.
morvaine::QPainterSurface& DrawingArea::begin() {
    end();
    painter_ = std::make_unique<QPainter>(&image_);
    painter_->setRenderHint(QPainter::Antialiasing, true);
    painter_->setRenderHint(QPainter::TextAntialiasing, true);
    surface_ = std::make_unique<morvaine::QPainterSurface>(*painter_);
    return *surface_;
}

void DrawingArea::end() {
    if (!painter_) return;
    // The surface is released before the painter it draws through.
    surface_.reset();
    painter_->end();
    painter_.reset();
    update();
}

// The event rectangle is in logical pixels and the image in device pixels, so the source rectangle
// is scaled by the image's ratio.
void DrawingArea::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.drawImage(event->rect(), image_, QRectF(QPointF(event->rect().topLeft()) * image_.devicePixelRatio(),
                                              QSizeF(event->rect().size()) * image_.devicePixelRatio()));
    // firstPainted is emitted once only, on the first paint.
    if (!painted_) {
        painted_ = true;
        emit firstPainted();
    }
}

// The new image is blank, so the old drawing is lost unless onResized redraws it.
void DrawingArea::resizeEvent(QResizeEvent*) {
    makeImage();
    if (onResized) onResized();
    update();
}

// There are 1440 twips to the inch, so at 96 dpi one pixel is 15 twips.
double DrawingArea::toTwipsX(double px) const { return px * 1440.0 / logicalDpiX(); }
double DrawingArea::toTwipsY(double px) const { return px * 1440.0 / logicalDpiY(); }

void DrawingArea::wheelEvent(QWheelEvent* event) {
    const QPoint d = event->angleDelta();
    // A horizontal wheel (or Shift with some mice) moves along the chord too.
    const int delta = d.y() != 0 ? d.y() : d.x();
    // The remainder is kept between events. For example, touchpad deltas of 40, 40 and 50 give
    // 130, which is one notch with 10 left over; -130 gives -1 with -10 left over.
    wheelRest_ += delta;
    const int notches = wheelRest_ / 120;
    wheelRest_ -= notches * 120;
    // The event is accepted even with no whole notch, so it does not pass on to the parent.
    event->accept();
    if (notches == 0) return;
    if (event->modifiers() & Qt::ControlModifier) {
        if (onWheelZoom) onWheelZoom(notches, toTwipsX(event->position().x()));
    } else if (onWheelScroll) {
        onWheelScroll(notches);
    }
}

void DrawingArea::mousePressEvent(QMouseEvent* event) {
    if (onMouseDown) onMouseDown(event->button());
}

}  // namespace morvaine::gui
