// The set of ribs with variable spacing (frmMorvevol2) over the
// VariableRibSetTool logic: the two ends with their chords and rib
// thicknesses, the row of gap numbers, the selected gap's dimensions and the
// total panel length. Shown modally by Utilities once the rib count is known.
#pragma once

#include <QDialog>

#include <array>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace morvaine {
class MainWindowView;
class VariableRibSetTool;
enum class VariableRibSetField;
}  // namespace morvaine

namespace morvaine::gui {

class WingJobBox;

class VariableRibSetWindow final : public QDialog {
    Q_OBJECT
public:
    VariableRibSetWindow(VariableRibSetTool& logic, MainWindowView& view, QWidget* parent = nullptr);

    QLineEdit* chordBox(int k) const { return chords_.at(static_cast<std::size_t>(k)); }
    QLineEdit* endThicknessBox(int k) const { return endThickness_.at(static_cast<std::size_t>(k)); }
    QLineEdit* thicknessBox() const { return thickness_; }
    QLineEdit* gapBox() const { return gap_; }
    // LblNoNervInterm(k), k = 1..m+1.
    QLabel* gapLabel(int k) const { return gapLabels_.at(static_cast<std::size_t>(k - 1)); }
    // As a click on gap label k.
    void clickGap(int k);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void copyIn();
    void refresh();
    void choose(int k);
    void apply();
    void compute();
    QLineEdit* box(VariableRibSetField field) const;

    VariableRibSetTool& logic_;
    MainWindowView& view_;
    WingJobBox* wing_ = nullptr;
    std::array<QGroupBox*, 2> frames_{};
    std::array<QLineEdit*, 2> names_{};
    std::array<QLineEdit*, 2> chords_{};
    std::array<QLineEdit*, 2> endThickness_{};
    std::vector<QLabel*> gapLabels_;
    QGroupBox* dimensions_ = nullptr;
    std::array<QLabel*, 2> gapEnds_{};
    QLineEdit* thickness_ = nullptr;
    QLineEdit* gap_ = nullptr;
    QLabel* total_ = nullptr;
};

}  // namespace morvaine::gui
