// A small drawing on a dialog (the sketches of the wing tools), painted by
// a function of the painter and the widget's rectangle.
#pragma once

#include <QPainter>
#include <QWidget>

#include <functional>

namespace morvaine::gui {

class Sketch final : public QWidget {
public:
    using Paint = std::function<void(QPainter&, const QRect&)>;
    Sketch(Paint paint, QSize size, QWidget* parent) : QWidget(parent), paint_(std::move(paint)) {
        setFixedSize(size);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), palette().base());
        p.setPen(palette().mid().color());
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        paint_(p, rect());
    }

private:
    Paint paint_;
};

}  // namespace morvaine::gui
