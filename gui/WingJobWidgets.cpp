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
    if (!available) option_->setToolTip(qtext(v.unavailable));
    const auto follow = [this] {
        dxf_->setEnabled(option_->isChecked());
        pdf_->setEnabled(option_->isChecked());
    };
    connect(option_, &QCheckBox::toggled, this, follow);
    follow();
}

WingJobBox::~WingJobBox() = default;

void WingJobBox::copyIn() {
    if (!job_) return;
    const bool on = option_->isChecked();
    job_->makeDxf = on && dxf_->isChecked();
    job_->makePdf = on && pdf_->isChecked();
    if (!job_->wanted()) return;
    printer_ = std::make_unique<QtPrinter>(QtPrinter::Target::Pdf);
    job_->pdfPrinter = printer_.get();
    progress_ = std::make_unique<QProgressDialog>(qtext(job_->view().progressTitle), qtext(job_->view().cancel), 0, 1,
                                                  window());
    progress_->setObjectName("wingprogress");
    progress_->setWindowTitle(window()->windowTitle());
    progress_->setWindowModality(Qt::WindowModal);
    progress_->setMinimumDuration(0);
    progress_->setAutoClose(false);
    progress_->setAutoReset(false);
    QProgressDialog* dialog = progress_.get();
    job_->progress = [dialog](int done, int total) {
        dialog->setMaximum(total);
        dialog->setValue(done);
        QApplication::processEvents();
        return !dialog->wasCanceled();
    };
}

void WingJobBox::done() {
    if (!job_) return;
    job_->progress = nullptr;
    job_->pdfPrinter = nullptr;
    progress_.reset();
    printer_.reset();
}

}  // namespace morvaine::gui
