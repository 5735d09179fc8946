// Drops the typed characters a box refuses (its logic class decides);
// editing keys (backspace, arrows, delete, tab) and shortcuts pass.
#pragma once

#include <QEvent>
#include <QKeyEvent>
#include <QObject>

#include <functional>

namespace morvaine::gui {

class KeyFilter final : public QObject {
public:
    KeyFilter(std::function<bool(int key)> accepts, QObject* parent)
        : QObject(parent), accepts_(std::move(accepts)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const QString text = key->text();
            if (text.size() == 1 && text[0].isPrint() && !(key->modifiers() & Qt::ControlModifier) &&
                !accepts_(text[0].unicode()))
                return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool(int)> accepts_;
};

}  // namespace morvaine::gui
