// The thickness and camber dialog (frmEpCourb): its widgets over the tool's
// logic (tools/ThicknessCamberTool.h). Modal; the new airfoil is drawn in the
// main window's drawing area behind it.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

namespace morvaine {
class ThicknessCamberTool;
}

namespace morvaine::gui {

class ThicknessCamberWindow final : public QDialog {
public:
    ThicknessCamberWindow(ThicknessCamberTool& tool, QWidget* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void copyIn();
    void showTool();

    ThicknessCamberTool& tool_;
    QLineEdit* thickness_ = nullptr;  // txtEpR
    QLineEdit* camber_ = nullptr;     // txtCourbure
    QLabel* newLength_ = nullptr;     // Label5
};

}  // namespace morvaine::gui
