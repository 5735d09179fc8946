// A white area that a dialog's logic draws on, through a surface the size of
// the widget in twips: the NACA and hot-wire previews.
#pragma once

#include <QPainter>
#include <QWidget>

#include <functional>

#include "QPainterSurface.h"

namespace morvaine::gui {

class SurfacePreview final : public QWidget {
public:
    using Draw = std::function<void(DrawingSurface& surface, double widthTwips, double heightTwips)>;
    SurfacePreview(Draw draw, QSize minimum, QWidget* parent) : QWidget(parent), draw_(std::move(draw)) {
        setObjectName("Picture1");
        setMinimumSize(minimum);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), Qt::white);
        QPainterSurface surface(p);
        const double perPixelX = QPainterSurface::kTwipsPerInch / QPainterSurface::deviceDpiX(*this);
        const double perPixelY = QPainterSurface::kTwipsPerInch / QPainterSurface::deviceDpiY(*this);
        draw_(surface, width() * perPixelX, height() * perPixelY);
    }

private:
    Draw draw_;
};

}  // namespace morvaine::gui
