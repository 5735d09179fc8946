// The main window's drawing area (Pic): a picture kept in memory that the
// rib is drawn on and that the widget shows, so that a repaint of the window
// never reruns the drawing routine.
#pragma once

#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>

class QPainter;

namespace morvaine {
class QPainterSurface;
}

namespace morvaine::gui {

inline const QColor kDrawingBackground{255, 255, 239};

class DrawingArea final : public QWidget {
    Q_OBJECT
public:
    explicit DrawingArea(QWidget* parent = nullptr);
    ~DrawingArea() override;

    void clear();
    // A surface over the picture, valid until end().
    morvaine::QPainterSurface& begin();
    void end();
    const QImage& picture() const { return image_; }

    std::function<void(Qt::MouseButton)> onMouseDown;
    // Whole wheel notches (120 eighths of a degree; a touchpad's smaller
    // deltas add up): positive away from the user. With Ctrl held the notches
    // zoom, the cursor's x given in twips; otherwise they scroll.
    std::function<void(int notches)> onWheelScroll;
    std::function<void(int notches, double cursorXTwips)> onWheelZoom;
    // Pixels to the twips the drawing is made in.
    double toTwipsX(double px) const;
    double toTwipsY(double px) const;
    std::function<void()> onResized;

signals:
    void firstPainted();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void makeImage();

    QImage image_;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<morvaine::QPainterSurface> surface_;
    bool painted_ = false;
    int wheelRest_ = 0;
};

}  // namespace morvaine::gui
