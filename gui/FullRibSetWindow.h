// The full set of ribs (frmMorvevol) over the FullRibSetTool logic: the two
// end airfoils chosen through the selection dialog, their chords and the rib
// count. Shown modally by Utilities > Full set of ribs.
#pragma once

#include <QDialog>

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace morvaine {
class FullRibSetTool;
class MainWindowView;
enum class FullRibSetField;
}  // namespace morvaine

namespace morvaine::gui {

class WingJobBox;

class FullRibSetWindow final : public QDialog {
    Q_OBJECT
public:
    // view shows the selection dialog for the "..." buttons.
    FullRibSetWindow(FullRibSetTool& logic, MainWindowView& view, QWidget* parent = nullptr);

    QLineEdit* chordBox(int k) const { return chords_.at(static_cast<std::size_t>(k)); }
    QLineEdit* countBox() const { return count_; }

protected:
    // However the dialog is left, what was typed goes back to the logic.
    void done(int result) override;

private:
    void copyIn();
    void refresh();
    void compute();
    void choose(int k);
    QLineEdit* box(FullRibSetField field) const;

    FullRibSetTool& logic_;
    MainWindowView& view_;
    WingJobBox* wing_ = nullptr;
    std::array<QGroupBox*, 2> frames_{};
    std::array<QLineEdit*, 2> names_{};
    std::array<QLineEdit*, 2> chords_{};
    std::array<QLabel*, 2> units_{};
    QLineEdit* count_ = nullptr;
};

}  // namespace morvaine::gui
