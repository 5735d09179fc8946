// Runs a callback each time a box gains the focus: the boxes of the wing
// tools select their text (or that of their neighbours) on entry. The
// selection waits for the event loop so that the click that gave the focus
// does not undo it.
#pragma once

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

namespace morvaine::gui {

class FocusSelect final : public QObject {
public:
    FocusSelect(std::function<void(QObject* box)> entered, QObject* parent)
        : QObject(parent), entered_(std::move(entered)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            QPointer<QObject> box(watched);
            QTimer::singleShot(0, this, [this, box] {
                if (box) entered_(box);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(QObject*)> entered_;
};

}  // namespace morvaine::gui
