// The dihedral calculator's window (frmdiedre), modeless: three boxes over
// a sketch of the raised panel; a double click on a box computes it, Compute
// (the default button: Return) computes the box the user did not give.
#pragma once

#include <QDialog>

#include <array>
#include <memory>

#include "units/LengthText.h"

class QLineEdit;

namespace morvaine {
class DihedralCalculator;
class PlatformServices;
class Texts;
}  // namespace morvaine

namespace morvaine::gui {

class DihedralWindow final : public QDialog {
public:
    DihedralWindow(Unit unit, const Texts& texts, PlatformServices& platform, QWidget* parent);
    ~DihedralWindow() override;

    // A double click on txt(box).
    void computeBox(int box);
    // Compute, and Return in any box.
    void computeGiven();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<DihedralCalculator> calc_;
    std::array<QLineEdit*, 3> txt_{};
};

}  // namespace morvaine::gui
