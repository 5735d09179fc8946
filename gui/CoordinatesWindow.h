// The coordinates editor's window (frmCoord), modeless: file name, title,
// divisor, the point being typed, the list of lines and its buttons, over
// the editor's logic (tools/CoordinatesEditor.h).
#pragma once

#include <QDialog>

#include <memory>

class QLineEdit;
class QListWidget;

namespace morvaine {
class CoordinatesEditor;
class PlatformServices;
class Texts;
struct RibProject;
}  // namespace morvaine

namespace morvaine::gui {

class CoordinatesWindow final : public QDialog {
public:
    CoordinatesWindow(RibProject& project, const Texts& texts, PlatformServices& platform, QWidget* parent);
    ~CoordinatesWindow() override;

    CoordinatesEditor& editor() { return *editor_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;  // Escape and Close go through the close question

private:
    void copyIn();
    void showEditor();
    void run(void (CoordinatesEditor::*operation)());

    std::unique_ptr<CoordinatesEditor> editor_;
    QLineEdit *fileName_ = nullptr, *title_ = nullptr, *divisor_ = nullptr, *x_ = nullptr, *y_ = nullptr;
    QListWidget* list_ = nullptr;
    bool showing_ = false;
};

}  // namespace morvaine::gui
