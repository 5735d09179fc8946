// Utilities > NACA airfoil: the code, the points per surface, the trailing
// edge, a preview and Save, over the dialog's logic (dialogs/NacaAirfoilDialog).
#pragma once

#include <QDialog>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace morvaine {
class NacaAirfoilDialog;
class PlatformServices;
class Texts;
struct RibProject;
}  // namespace morvaine

namespace morvaine::gui {

class NacaWindow final : public QDialog {
public:
    NacaWindow(const RibProject& project, const Texts& texts, PlatformServices& platform, QWidget* parent);
    ~NacaWindow() override;

    NacaAirfoilDialog& logic() { return *dialog_; }

private:
    void showView();

    std::unique_ptr<NacaAirfoilDialog> dialog_;
    QLineEdit* code_ = nullptr;
    QLineEdit* points_ = nullptr;
    QCheckBox* closed_ = nullptr;
    QWidget* preview_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* count_ = nullptr;
    QLabel* saved_ = nullptr;
    QPushButton* save_ = nullptr;
};

}  // namespace morvaine::gui
