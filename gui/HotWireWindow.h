// Utilities > Hot-wire cut: the panel's airfoils and values, the machine,
// the controller, a preview of the block and the towers' paths, and Save,
// over the dialog's logic (dialogs/HotWireDialog).
#pragma once

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace morvaine {
class HotWireCutDialog;
class PlatformServices;
class Texts;
struct RibProject;
}  // namespace morvaine

namespace morvaine::gui {

class HotWireWindow final : public QDialog {
public:
    HotWireWindow(const RibProject& project, const Texts& texts, PlatformServices& platform, QWidget* parent);
    ~HotWireWindow() override;

    HotWireCutDialog& logic() { return *dialog_; }

private:
    void copyIn();
    void showView();

    std::unique_ptr<HotWireCutDialog> dialog_;
    QLineEdit *root_ = nullptr, *tip_ = nullptr, *rootChord_ = nullptr, *tipChord_ = nullptr, *span_ = nullptr,
              *sweep_ = nullptr, *washout_ = nullptr, *kerfRoot_ = nullptr, *kerfTip_ = nullptr, *width_ = nullptr,
              *offset_ = nullptr, *travelX_ = nullptr, *travelY_ = nullptr, *feed_ = nullptr, *margin_ = nullptr,
              *points_ = nullptr, *axes_ = nullptr, *heatPower_ = nullptr, *heatOutput_ = nullptr, *name_ = nullptr;
    QComboBox *controller_ = nullptr, *heat_ = nullptr;
    QCheckBox *lowerFirst_ = nullptr, *inches_ = nullptr;
    QPlainTextEdit* spars_ = nullptr;
    QWidget* preview_ = nullptr;
    QLabel* message_ = nullptr;
    QPushButton* save_ = nullptr;
};

}  // namespace morvaine::gui
