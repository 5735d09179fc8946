// The rib-set dialogs' option to make the templates of every rib too: the
// check boxes bound to the WingJob, and the progress dialog (with its
// Cancel) and PDF printer that the job uses while the dialog computes.
#pragma once

#include <QWidget>

#include <memory>

class QCheckBox;
class QProgressDialog;

namespace morvaine {
class WingJob;
}

namespace morvaine::gui {

class QtPrinter;

// One step of a job's progress in a window-modal dialog made at the first
// step (a dialog made ahead would show itself over whatever box is open by
// then); false when its Cancel was pressed.
bool showJobStep(std::unique_ptr<QProgressDialog>& progress, QWidget* parent, const QString& label,
                 const QString& cancel, int done, int total);

class WingJobBox final : public QWidget {
    Q_OBJECT
public:
    // job may be null: nothing is shown.
    WingJobBox(WingJob* job, QWidget* parent);
    ~WingJobBox() override;

    // Copies the boxes into the job and gives it the progress dialog and the
    // printer; call before the tool computes.
    void copyIn();
    // The progress dialog is closed, the printer let go.
    void done();

    QCheckBox* optionBox() const { return option_; }

private:
    WingJob* job_;
    QCheckBox* option_ = nullptr;
    QCheckBox* dxf_ = nullptr;
    QCheckBox* pdf_ = nullptr;
    std::unique_ptr<QProgressDialog> progress_;
    std::unique_ptr<QtPrinter> printer_;
};

}  // namespace morvaine::gui
