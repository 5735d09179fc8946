/*
 * Builds a modal, fixed-size dialog over a FullRibSetTool. It has two end frames (airfoil name and
 * chord), a rib count box and a WingJobBox. The chord and count boxes start from the logic's saved
 * fields, and copyIn() writes them back on every compute and in done(), so each way out of the
 * dialog keeps them. refresh() shows the end airfoil names and applies the logic's focus request,
 * then calls focusTaken(). Choosing an end airfoil goes through the logic together with the main
 * window's view.
 */
#include "FullRibSetWindow.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include "FocusSelect.h"
#include "HelpButton.h"
#include "KeyFilter.h"
#include "QtPlatformServices.h"
#include "WingJobWidgets.h"
#include "settings/HelpPages.h"
#include "tools/FullRibSetTool.h"

namespace morvaine::gui {

FullRibSetWindow::FullRibSetWindow(FullRibSetTool& logic, MainWindowView& view, QWidget* parent)
    : QDialog(parent), logic_(logic), view_(view) {
    setObjectName("frmMorvevol");
    setModal(true);
    // The fixed-size hint and the title and close flags leave the window with no minimise or
    // maximise buttons.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    const FullRibSetView& v = logic_.view();

    // Both chord boxes share one filter, and it checks every key as a MajorChord entry.
    auto* chordKeys = new KeyFilter([this](int key) { return logic_.acceptsKey(FullRibSetField::MajorChord, key); }, this);
    // Entering either chord box selects the text of both.
    auto* bothChords = new FocusSelect([this](QObject*) {
        for (QLineEdit* c : chords_) c->selectAll();
    }, this);
    auto* ends = new QHBoxLayout;
    // k is 0 or 1, one end each, and every widget in the frame is named with the suffix (k).
    for (std::size_t k = 0; k < 2; ++k) {
        const QString index = QStringLiteral("(%1)").arg(k);
        frames_[k] = new QGroupBox(qtext(v.frameCaptions[k]), this);
        frames_[k]->setObjectName("Frame1" + index);
        auto* airfoilLabel = new QLabel(qtext(v.airfoilLabel), frames_[k]);
        airfoilLabel->setObjectName("Label1" + index);
        names_[k] = new QLineEdit(frames_[k]);
        names_[k]->setObjectName("txtprofil" + index);
        names_[k]->setReadOnly(true);
        // Chosen with "...", never typed: the box looks like the label it is.
        names_[k]->setFocusPolicy(Qt::NoFocus);
        {
            QPalette p = names_[k]->palette();
            // The base takes the window colour, so the read-only box blends into the frame.
            p.setColor(QPalette::Base, p.color(QPalette::Window));
            names_[k]->setPalette(p);
        }
        names_[k]->setMinimumWidth(160);
        auto* open = new QPushButton(QStringLiteral("..."), frames_[k]);
        open->setObjectName("cmdouvrir" + index);
        open->setToolTip(qtext(v.browseTooltip));
        // Keeps Return on Compute even while "..." has the focus.
        open->setAutoDefault(false);
        auto* chordLabel = new QLabel(qtext(v.chordLabel), frames_[k]);
        chordLabel->setObjectName("Label2" + index);
        chords_[k] = new QLineEdit(frames_[k]);
        chords_[k]->setObjectName("txtcorde" + index);
        chords_[k]->setMaximumWidth(100);
        chords_[k]->installEventFilter(chordKeys);
        chords_[k]->installEventFilter(bothChords);
        units_[k] = new QLabel(qtext(v.unitSuffix).trimmed(), frames_[k]);
        units_[k]->setObjectName("Label4" + index);
        auto* grid = new QGridLayout(frames_[k]);
        grid->addWidget(airfoilLabel, 0, 0);
        grid->addWidget(names_[k], 0, 1, 1, 2);
        grid->addWidget(open, 0, 3);
        grid->addWidget(chordLabel, 1, 0);
        grid->addWidget(chords_[k], 1, 1);
        grid->addWidget(units_[k], 1, 2);
        grid->setColumnStretch(2, 1);
        ends->addWidget(frames_[k]);
        // k is captured by value, so each "..." chooses its own end.
        connect(open, &QPushButton::clicked, this, [this, k] { choose(static_cast<int>(k)); });
    }

    auto* ribs = new QGroupBox(qtext(v.ribsFrame), this);
    ribs->setObjectName("Frame3");
    auto* countLabel = new QLabel(qtext(v.countLabel), ribs);
    countLabel->setObjectName("Label3");
    count_ = new QLineEdit(ribs);
    count_->setObjectName("txtnervI");
    count_->setMaximumWidth(60);
    count_->installEventFilter(
        new KeyFilter([this](int key) { return logic_.acceptsKey(FullRibSetField::Count, key); }, this));
    count_->installEventFilter(new FocusSelect([this](QObject*) { count_->selectAll(); }, this));
    auto* countRow = new QHBoxLayout(ribs);
    countRow->addWidget(countLabel);
    countRow->addWidget(count_);
    countRow->addStretch(1);

    auto* compute = new QPushButton(qtext(v.computeButton), this);
    compute->setObjectName("cmdcalcul");
    compute->setDefault(true);
    auto* close = new QPushButton(qtext(v.closeButton), this);
    close->setObjectName("cmdfermer");
    close->setAutoDefault(false);
    auto* help = new QPushButton(qtext(v.helpButton), this);
    help->setObjectName("cmdaide");
    connectHelp(help, kHelpFullRibSet);
    help->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(compute);
    buttons->addWidget(close);
    buttons->addWidget(help);

    auto* all = new QVBoxLayout(this);
    all->addLayout(ends);
    all->addWidget(ribs);
    wing_ = new WingJobBox(logic_.wingJob, this);
    all->addWidget(wing_);
    all->addLayout(buttons);
    // The dialog always takes its layout's size hint and cannot be resized by the user.
    all->setSizeConstraint(QLayout::SetFixedSize);

    setWindowTitle(qtext(v.caption));
    connect(compute, &QPushButton::clicked, this, &FullRibSetWindow::compute);
    // Close goes to reject() and so to done(), which saves the entries.
    connect(close, &QPushButton::clicked, this, &FullRibSetWindow::reject);
    // The entries of the last opening.
    for (std::size_t k = 0; k < 2; ++k) chords_[k]->setText(qtext(logic_.chordFields[k]));
    count_->setText(qtext(logic_.countField));
    // Shows the end names and applies any focus request the logic already holds.
    refresh();
}

// accept(), reject() and Escape all end here, so the typed entries are written back to the logic
// however the dialog is left.
void FullRibSetWindow::done(int result) {
    copyIn();
    QDialog::done(result);
}

void FullRibSetWindow::copyIn() {
    for (std::size_t k = 0; k < 2; ++k) logic_.chordFields[k] = chords_[k]->text().toStdString();
    logic_.countField = count_->text().toStdString();
}

// None, or any field without a box, gives null, and refresh() then leaves the focus where it is.
QLineEdit* FullRibSetWindow::box(FullRibSetField field) const {
    switch (field) {
        case FullRibSetField::Count: return count_;
        case FullRibSetField::MajorChord: return chords_[0];
        case FullRibSetField::MinorChord: return chords_[1];
        case FullRibSetField::None: break;
    }
    return nullptr;
}

void FullRibSetWindow::refresh() {
    const FullRibSetView& v = logic_.view();
    for (std::size_t k = 0; k < 2; ++k) names_[k]->setText(qtext(v.airfoilNames[k]));
    if (QLineEdit* b = box(v.focus)) {
        b->setFocus();
        b->selectAll();
    }
    logic_.focusTaken();
}

// The logic is given the main window's view for choosing an airfoil. The names are shown again
// afterwards, since the choice may change them.
void FullRibSetWindow::choose(int k) {
    logic_.chooseEndAirfoil(k, view_);
    refresh();
}

// Both the dialog's boxes and the wing job's boxes are copied in before compute(), so it sees
// every current entry. If the logic then asks to close, reject() passes through done() and copies
// the entries in once more.
void FullRibSetWindow::compute() {
    copyIn();
    wing_->copyIn();
    logic_.compute();
    wing_->done();
    refresh();
    if (logic_.view().closeRequested) reject();
}

}  // namespace morvaine::gui
