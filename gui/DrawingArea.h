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
    std::function<void()> onResized;

signals:
    void firstPainted();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void makeImage();

    QImage image_;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<morvaine::QPainterSurface> surface_;
    bool painted_ = false;
};

}  // namespace morvaine::gui
