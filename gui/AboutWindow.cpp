/*
 * Builds the about box: a vertical column of word-wrapped labels, one per text, with a bold title
 * enlarged 1.4 times, and a default OK button at the right that accepts the dialog.
 */
#include "AboutWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "QtPlatformServices.h"
#include "commands/Startup.h"

namespace morvaine::gui {

AboutWindow::AboutWindow(const AboutTexts& t, QWidget* parent) : QDialog(parent) {
    setObjectName("frmAbout");
    setWindowTitle(qtext(t.caption));
    auto* box = new QVBoxLayout(this);
    // Each call adds one label to the column in call order, so the order of the calls below is the
    // order on screen.
    auto label = [&](const char* name, const std::string& text, bool bold = false) {
        auto* l = new QLabel(qtext(text), this);
        l->setObjectName(name);
        l->setWordWrap(true);
        // An empty line would show as a gap in the box.
        l->setVisible(!text.empty());
        if (bold) {
            QFont f = l->font();
            f.setBold(true);
            // E.g. a 10-point font becomes 14 points.
            f.setPointSizeF(f.pointSizeF() * 1.4);
            l->setFont(f);
        }
        box->addWidget(l);
    };
    label("lblTitle", t.title, true);
    label("lblVersion", t.version);
    label("lblName", t.name);
    label("lblOrganisation", t.organisation);
    label("lblDescription", t.description);
    label("lblNotice", t.notice);
    label("lblTranslator", t.translator);
    auto* ok = new QPushButton(qtext(t.ok), this);
    ok->setObjectName("cmdok");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    box->addWidget(ok, 0, Qt::AlignRight);
    // A minimum width of 420 pixels keeps the wrapped lines from growing narrow and tall.
    setMinimumWidth(420);
}

}  // namespace morvaine::gui
