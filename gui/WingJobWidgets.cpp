/*
 * Binds a WingJob's choices to three check boxes and lends the job a progress dialog and a PDF
 * printer while it computes. The constructor builds the boxes from the job's view texts. copyIn
 * writes the boxes into the job's make flags and, only when the job is wanted, hands it the
 * printer and callbacks that create and drop a window-modal dialog through showJobStep. done
 * withdraws the callbacks and printer and frees both, so copyIn must come before the run and done
 * after it.
 */
#include "WingJobWidgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QProgressDialog>
#include <QVBoxLayout>

#include "QtPlatformServices.h"
#include "QtPrinter.h"
#include "tools/WingJob.h"

namespace morvaine::gui {

// The dialog is created into the caller's pointer at the first step and reused after that. Each
// step sets the maximum and value, so done 3 of total 10 shows 30%. processEvents lets a Cancel
// click be seen between the steps of a job that blocks the event loop.
bool showJobStep(std::unique_ptr<QProgressDialog>& progress, QWidget* parent, const QString& label,
                 const QString& cancel, int done, int total) {
    if (!progress) {
        progress = std::make_unique<QProgressDialog>(label, cancel, 0, total, parent);
        progress->setObjectName("wingprogress");
        progress->setWindowTitle(parent->windowTitle());
        progress->setWindowModality(Qt::WindowModal);
        // With auto close and reset off, reaching the maximum neither hides nor resets the dialog;
        // it lives until its owner resets the pointer.
        progress->setAutoClose(false);
        progress->setAutoReset(false);
        progress->setMinimumDuration(0);
        progress->show();
    }
    // The total is set again at every step, so a job may change its count after the first step.
    progress->setMaximum(total);
    progress->setValue(done);
    QApplication::processEvents();
    return !progress->wasCanceled();
}

WingJobBox::WingJobBox(WingJob* job, QWidget* parent) : QWidget(parent), job_(job) {
    setObjectName("wingjob");
    if (!job_) {
        hide();
        return;
    }
    const WingJobView& v = job_->view();
    option_ = new QCheckBox(qtext(v.option), this);
    option_->setObjectName("chkwing");
    dxf_ = new QCheckBox(qtext(v.dxf), this);
    dxf_->setObjectName("chkwingdxf");
    dxf_->setChecked(true);
    pdf_ = new QCheckBox(qtext(v.pdf), this);
    pdf_->setObjectName("chkwingpdf");
    auto* kinds = new QHBoxLayout;
    kinds->setContentsMargins(24, 0, 0, 0);
    kinds->addWidget(dxf_);
    kinds->addWidget(pdf_);
    kinds->addStretch(1);
    auto* all = new QVBoxLayout(this);
    all->setContentsMargins(0, 0, 0, 0);
    all->addWidget(option_);
    all->addLayout(kinds);
    const bool available = job_->available();
    option_->setEnabled(available);
    // When the job is unavailable, the option stays disabled and its tooltip carries the view's
    // explanation.
    if (!available) option_->setToolTip(qtext(v.unavailable));
    const auto follow = [this] {
        dxf_->setEnabled(option_->isChecked());
        pdf_->setEnabled(option_->isChecked());
    };
    connect(option_, &QCheckBox::toggled, this, follow);
    // Run once so the kind boxes start disabled, matching the option's unchecked start.
    follow();
}

WingJobBox::~WingJobBox() = default;

void WingJobBox::copyIn() {
    if (!job_) return;
    const bool on = option_->isChecked();
    // A kind counts only with the option on; with it off both flags are false even if their boxes
    // are checked.
    job_->makeDxf = on && dxf_->isChecked();
    job_->makePdf = on && pdf_->isChecked();
    // Nothing wanted: no printer or callbacks are lent, and the job keeps whatever it held.
    if (!job_->wanted()) return;
    printer_ = std::make_unique<QtPrinter>(QtPrinter::Target::Pdf);
    job_->pdfPrinter = printer_.get();
    // The progress exists only while files are being made: made at the first
    // step, gone when the job ends it. A dialog made ahead would show itself
    // after its minimum duration over whatever box is open by then.
    job_->progress = [this](int done, int total) {
        return showJobStep(progress_, window(), qtext(job_->view().progressTitle), qtext(job_->view().cancel), done,
                           total);
    };
    job_->progressEnd = [this] { progress_.reset(); };
}

void WingJobBox::done() {
    if (!job_) return;
    // The job's callbacks and printer pointer are cleared before the objects they point at are
    // freed.
    job_->progress = nullptr;
    job_->progressEnd = nullptr;
    job_->pdfPrinter = nullptr;
    progress_.reset();
    printer_.reset();
}

}  // namespace morvaine::gui
