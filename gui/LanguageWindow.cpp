/*
 * Builds the language dialog from the single View that the LanguageDialog logic returns on open.
 * Choosing a name passes its text to the logic's pick, and OK calls the logic's ok before
 * accepting, so the logic hears the final choice before the dialog closes.
 */
#include "LanguageWindow.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>

#include "QtPlatformServices.h"
#include "dialogs/LanguageDialog.h"
#include "settings/Language.h"

namespace morvaine::gui {

LanguageWindow::LanguageWindow(LanguageDialog& logic, QWidget* parent)
    : QDialog(parent), logic_(logic) {
    setObjectName("lang");
    const LanguageDialog::View v = logic_.open();
    setWindowTitle(qtext(v.caption));

    combo_ = new QComboBox(this);
    combo_->setObjectName("Combo1");
    combo_->setMinimumContentsLength(16);
    for (const auto& n : v.names) combo_->addItem(qtext(n));
    // If the shown name is not among the items, findText gives -1. The index set below then clears
    // the selection, and the box shows the placeholder, which holds that same name.
    const int current = combo_->findText(qtext(v.shown));
    combo_->setPlaceholderText(qtext(v.shown));
    combo_->setCurrentIndex(current);

    ok_ = new QPushButton(qtext(v.ok), this);
    ok_->setObjectName("ok");
    ok_->setDefault(true);

    auto* row = new QHBoxLayout(this);
    row->addWidget(combo_, 1);
    row->addWidget(ok_);

    // Qt emits activated only for a user's choice, so setting the current index above calls no
    // pick.
    connect(combo_, &QComboBox::activated, this, [this](int index) {
        logic_.pick(combo_->itemText(index).toStdString());
    });
    connect(ok_, &QPushButton::clicked, this, [this] {
        logic_.ok();
        accept();
    });
}

}  // namespace morvaine::gui
