// The oblique rib (frmangle) and inclined rib (frminclinaison) dialogs'
// widgets over their logic (tools/RibAngleTools.h), and the window program's
// AngleToolWindows: these two modal, the dihedral calculator and the
// coordinates editor modeless.
#pragma once

#include <QDialog>
#include <QPointer>

#include <array>

#include "commands/AngleToolCommands.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace morvaine {
class InclinedRibTool;
class MainWindowView;
class ObliqueRibTool;
class PlatformServices;
class RibAngleToolBase;
class Texts;
struct RibProject;
enum class RibAngleField;
}  // namespace morvaine

namespace morvaine::gui {

// Modal dialog for the oblique rib tool. Edits go to tool_, and view_ is kept alongside it.
class ObliqueRibWindow final : public QDialog {
public:
    ObliqueRibWindow(ObliqueRibTool& tool, const Texts& texts, MainWindowView& view, QWidget* parent);

protected:
    void reject() override;  // Close, Escape and the window frame

private:
    void copyIn();
    void showTool();
    QLineEdit* box(RibAngleField field) const;

    // tool_, view_ and the Texts passed in are held by reference, so they must outlive the window.
    ObliqueRibTool& tool_;
    MainWindowView& view_;
    // Two radio options and three text boxes. The field-to-box mapping is done through box().
    std::array<QRadioButton*, 2> option_{};
    std::array<QLineEdit*, 3> text_{};
    QLineEdit* airfoil_ = nullptr;
    QLabel* modeNote_ = nullptr;
};

class InclinedRibWindow final : public QDialog {
public:
    InclinedRibWindow(InclinedRibTool& tool, const Texts& texts, MainWindowView& view, QWidget* parent);

protected:
    void reject() override;

private:
    InclinedRibTool& tool_;
    MainWindowView& view_;
    QLineEdit* angle_ = nullptr;
    QLineEdit* airfoil_ = nullptr;
};

// Opens the four angle tool windows over shared project, texts and platform objects. All of them
// are held by reference, so they must outlive this object.
class QtAngleToolWindows final : public AngleToolWindows {
public:
    QtAngleToolWindows(RibProject& project, const Texts& texts, PlatformServices& platform, MainWindowView& view,
                       QWidget* parent)
        : project_(project), texts_(texts), platform_(platform), view_(view), parent_(parent) {}

    void showObliqueRib(ObliqueRibTool& tool) override;
    void showInclinedRib(InclinedRibTool& tool) override;
    void showDihedral() override;
    void showCoordinatesEditor() override;

    QWidget* dihedralWindow() const { return dihedral_; }
    QWidget* coordinatesWindow() const { return coordinates_; }

private:
    RibProject& project_;
    const Texts& texts_;
    PlatformServices& platform_;
    MainWindowView& view_;
    // The parent given to every window opened here.
    QWidget* parent_;
    // A QPointer becomes null once its window is destroyed, so the two accessors return null after
    // the window has closed and been deleted.
    QPointer<QWidget> dihedral_, coordinates_;
};

}  // namespace morvaine::gui
