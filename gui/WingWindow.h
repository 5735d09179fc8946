// Utilities > Wing: the wing description's values (the wing, a tab per
// panel, a tab per spar) beside its live plan, over the WingTool logic.
// Modeless; the tool outlives it, so the wing is there again at the next
// opening. A click on a rib of the plan opens its template in the main window.
#pragma once

#include <QDialog>
#include <QWidget>

#include <memory>
#include <utility>
#include <vector>

#include "tools/WingEditor.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressDialog;
class QPushButton;
class QTabWidget;

namespace morvaine {
class WingTool;
}

namespace morvaine::gui {

class QtPrinter;

// The plan fitted into the widget; a left click on a rib tells its number.
class WingPlanView final : public QWidget {
    Q_OBJECT
public:
    explicit WingPlanView(QWidget* parent = nullptr);
    void setDrawing(const WingPlanDrawing* drawing);
    // The rib under a place of the widget (pixels), 0 for none.
    int ribAt(QPointF at) const;
    // Where rib k's outline has its middle, in the widget's pixels (for tests and tools).
    QPointF ribCentre(int number) const;

signals:
    void ribClicked(int number);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    PlanViewFit fit() const;
    double twipsPerPixelX() const;
    double twipsPerPixelY() const;

    const WingPlanDrawing* drawing_ = nullptr;
};

class WingWindow final : public QDialog {
    Q_OBJECT
public:
    WingWindow(WingTool& tool, QWidget* parent = nullptr);
    ~WingWindow() override;

    WingTool& tool() { return tool_; }
    // The box of a value; null when the window shows none for it.
    QLineEdit* box(const WingField& field) const;
    WingPlanView* planView() const { return plan_; }
    QTabWidget* panelTabs() const { return panels_; }
    QTabWidget* sparTabs() const { return spars_; }
    QLabel* status() const { return status_; }
    QGroupBox* outputsBox() const { return outputsBox_; }

    // The whole window from the tool again (after an opening or a new wing).
    void reload();

protected:
    void closeEvent(QCloseEvent* event) override;
    // Escape closes as the window frame does: asking first over a change.
    void reject() override { close(); }

private:
    QWidget* fieldsPage(WingSectionKind kind, std::size_t index);
    void rebuildTabs();
    void refreshCheck();
    void edited(const WingField& field, const QString& text);
    void makeRibs();
    QGroupBox* makeOutputsBox();
    // The output boxes from the tool's choices, and back.
    void showOutputs();
    void copyOutputs();

    WingTool& tool_;
    std::vector<std::pair<WingField, QLineEdit*>> boxes_;
    QWidget* wingPage_ = nullptr;
    QTabWidget* panels_ = nullptr;
    QTabWidget* spars_ = nullptr;
    QPushButton* removePanel_ = nullptr;
    QPushButton* removeSpar_ = nullptr;
    QLabel* noSpars_ = nullptr;
    WingPlanView* plan_ = nullptr;
    QLabel* status_ = nullptr;
    std::unique_ptr<QProgressDialog> progress_;
    QGroupBox* outputsBox_ = nullptr;
    QCheckBox *dxf_ = nullptr, *pdf_ = nullptr, *sheets_ = nullptr, *parts_ = nullptr, *marks_ = nullptr,
              *planFile_ = nullptr;
    QLineEdit *sheetSize_ = nullptr, *kerf_ = nullptr;
    QComboBox *partFormat_ = nullptr, *planFormat_ = nullptr;
    std::unique_ptr<QtPrinter> printer_;
};

}  // namespace morvaine::gui
