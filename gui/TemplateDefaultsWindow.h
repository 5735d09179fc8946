// The template defaults window (frmdefaut) over the TemplateDefaultsDialog
// logic; shown by View > Template defaults through MainWindowView::showTemplateDefaults.
#pragma once

#include <QDialog>

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace morvaine {
class TemplateDefaultsDialog;
}  // namespace morvaine

namespace morvaine::gui {

class TemplateDefaultsWindow final : public QDialog {
    Q_OBJECT
public:
    // Opens the logic and fills the window.
    explicit TemplateDefaultsWindow(TemplateDefaultsDialog& logic, QWidget* parent = nullptr);

    QLineEdit* field(std::size_t index) const { return fields_.at(index); }

public slots:
    void reject() override;  // Cancel, Escape and the close box

private:
    void refresh();
    void save();

    TemplateDefaultsDialog& logic_;
    std::array<QLineEdit*, 6> fields_{};
    std::array<QLabel*, 6> labels_{};
    std::array<QLabel*, 6> unitLabels_{};
    QGroupBox* unitFrame_ = nullptr;
    QGroupBox* ribFrame_ = nullptr;
    QGroupBox* foamFrame_ = nullptr;
    QGroupBox* airfoilFrame_ = nullptr;
    QGroupBox* ribSetFrame_ = nullptr;
    QRadioButton* metric_ = nullptr;
    QRadioButton* english_ = nullptr;
    QLineEdit* airfoilFolder_ = nullptr;
    QLineEdit* ribSetFolder_ = nullptr;
    QPushButton* browseAirfoil_ = nullptr;
    QPushButton* browseRibSet_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* help_ = nullptr;
};

}  // namespace morvaine::gui
