// The page-setup window (frmPrint) over the PageSetupDialog logic. The logic
// is handed in with everything it works on (project, settings, texts,
// platform, printer); the print commands (commands/PrintMenuCommands.h) show
// the window through MainWindowView::showPageSetup.
#pragma once

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace morvaine {
class PageSetupDialog;
}  // namespace morvaine

namespace morvaine::gui {

class PageSetupWindow final : public QDialog {
    Q_OBJECT
public:
    // Opens the logic (settings read, pages evaluated) and fills the window.
    PageSetupWindow(PageSetupDialog& logic, QWidget* parent = nullptr);

    QLineEdit* field(int index) const { return fields_.at(static_cast<std::size_t>(index)); }
    QCheckBox* marginLabels() const { return marginLabels_; }

public slots:
    void reject() override;  // Cancel, Escape and the window's close box

private:
    void refresh();
    void fieldEdited(int index);

    PageSetupDialog& logic_;
    QComboBox* papers_ = nullptr;
    std::array<QLineEdit*, 4> fields_{};
    std::array<QLabel*, 4> unitLabels_{};
    QGroupBox* paperFrame_ = nullptr;
    QGroupBox* positionFrame_ = nullptr;
    QGroupBox* pagesFrame_ = nullptr;
    QGroupBox* marginsFrame_ = nullptr;
    QLabel* topLabel_ = nullptr;
    QLabel* bottomLabel_ = nullptr;
    QLabel* overlapLabel_ = nullptr;
    QLabel* paperLength_ = nullptr;     // Label3
    QLabel* templateLength_ = nullptr;  // Label9
    QLabel* pages_ = nullptr;           // Label10
    QLabel* airfoilHeight_ = nullptr;   // Label11
    QRadioButton* onePage_ = nullptr;   // Option1
    QRadioButton* severalPages_ = nullptr;  // Option2
    QCheckBox* marginLabels_ = nullptr;  // chkEtiquettes
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* help_ = nullptr;
    QPushButton* printerSetup_ = nullptr;
    bool updating_ = false;
};

}  // namespace morvaine::gui
