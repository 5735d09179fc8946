// The language dialog (lang): the sorted list of the language files of the
// program folder and an OK button, over the LanguageDialog logic.
#pragma once

#include <QDialog>

#include <string>

class QComboBox;
class QPushButton;

namespace morvaine {
class LanguageDialog;
}

namespace morvaine::gui {

class LanguageWindow final : public QDialog {
    Q_OBJECT
public:
    LanguageWindow(LanguageDialog& logic, QWidget* parent = nullptr);

    QComboBox* list() const { return combo_; }
    QPushButton* okButton() const { return ok_; }

private:
    LanguageDialog& logic_;
    QComboBox* combo_ = nullptr;
    QPushButton* ok_ = nullptr;
};

}  // namespace morvaine::gui
