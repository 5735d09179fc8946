#include "HelpButton.h"

#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>

namespace morvaine::gui {

namespace {

HelpOpener& opener() {
    static HelpOpener o;
    return o;
}

}  // namespace

void setHelpOpener(HelpOpener o) { opener() = std::move(o); }

bool openHelp(int topic) {
    if (!opener()) return false;
    opener()(topic);
    return true;
}

void connectHelp(QPushButton* button, int topic) {
    button->setEnabled(static_cast<bool>(opener()));
    QObject::connect(button, &QPushButton::clicked, button, [topic] { openHelp(topic); });
    // F1 belongs to the window the button is in, so the main window's F1
    // (the contents) does not answer while this window has the focus.
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), button->window());
    f1->setContext(Qt::WindowShortcut);
    QObject::connect(f1, &QShortcut::activated, button, [topic] { openHelp(topic); });
}

}  // namespace morvaine::gui
