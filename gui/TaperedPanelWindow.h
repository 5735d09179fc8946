// The rib table of a tapered panel (frmnervure) over the TaperedPanelTool
// logic: the seven boxes around a sketch of the panel, the rib spacing, the
// scrollable table and its printed sheet. Modeless: it opens beside the rib
// and owns its tool until it is closed.
#pragma once

#include <QDialog>

#include <array>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace morvaine {
class Printer;
class TaperedPanelTool;
}  // namespace morvaine

namespace morvaine::gui {

class TaperedPanelWindow final : public QDialog {
    Q_OBJECT
public:
    // Without a printer the Print button stays disabled.
    TaperedPanelWindow(std::unique_ptr<TaperedPanelTool> logic, Printer* printer, QWidget* parent = nullptr);
    ~TaperedPanelWindow() override;

    TaperedPanelTool& logic() { return *logic_; }
    QLineEdit* box(int index) const { return boxes_.at(static_cast<std::size_t>(index)); }
    QWidget* table() const { return table_; }
    QScrollBar* scrollBar() const { return vbar_; }

private:
    void refresh();
    void compute();
    void print();

    std::unique_ptr<TaperedPanelTool> logic_;
    Printer* printer_;
    std::array<QLineEdit*, 7> boxes_{};
    QLabel* spacing_ = nullptr;
    QLabel* sparHead_ = nullptr;
    QWidget* table_ = nullptr;
    QScrollBar* vbar_ = nullptr;
    QPushButton* print_ = nullptr;
};

}  // namespace morvaine::gui
