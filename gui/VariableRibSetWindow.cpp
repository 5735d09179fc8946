/*
 * Runs the modal variable-spacing rib-set dialog over a VariableRibSetTool, with a MainWindowView
 * passed on when an end airfoil is chosen. It shows two end frames (index 0 is the major end, 1
 * the minor, as box() maps them), a row of clickable gap numbers, a dimensions frame for the
 * selected gap, the total length and a WingJobBox. Every action copies all boxes into the tool's
 * string fields, calls the tool, and then refresh() rewrites the widgets from the view and moves
 * focus where the view asks. The gap labels are created once from intermediateCount(), so their
 * number is fixed while the dialog is open.
 */
#include "VariableRibSetWindow.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "FocusSelect.h"
#include "HelpButton.h"
#include "KeyFilter.h"
#include "QtPlatformServices.h"
#include "WingJobWidgets.h"
#include "settings/HelpPages.h"
#include "tools/VariableRibSetTool.h"

namespace morvaine::gui {

VariableRibSetWindow::VariableRibSetWindow(VariableRibSetTool& logic, MainWindowView& view, QWidget* parent)
    : QDialog(parent), logic_(logic), view_(view) {
    setObjectName("frmMorvevol2");
    setModal(true);
    // A fixed-size dialog frame with only a title and a close button; the layout's SetFixedSize
    // below sets the actual size.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    const VariableRibSetView& v = logic_.view();

    // The logic is asked at each key, so accepted keys follow its current state.
    auto* keys = new KeyFilter([this](int key) { return logic_.acceptsKey(key); }, this);
    // Installed on both chord boxes; its callback selects the text in both of them, not only in
    // the watched one.
    auto* bothChords = new FocusSelect([this](QObject*) {
        for (QLineEdit* c : chords_) c->selectAll();
    }, this);
    // Every length box made here shares the same key filter.
    auto lengthBox = [keys](QWidget* owner, const QString& name) {
        auto* b = new QLineEdit(owner);
        b->setObjectName(name);
        b->setMaximumWidth(90);
        b->installEventFilter(keys);
        return b;
    };

    auto* ends = new QHBoxLayout;
    // The end thickness boxes are named txtEpR(0) and txtEpR(13), unlike the other end widgets,
    // which take the index k.
    const std::array<QString, 2> thicknessNames{QStringLiteral("txtEpR(0)"), QStringLiteral("txtEpR(13)")};
    const std::array<QString, 2> thicknessLabelNames{QStringLiteral("LblEprNervureCMax"),
                                                     QStringLiteral("LblEprNervureCmin")};
    for (std::size_t k = 0; k < 2; ++k) {
        const QString index = QStringLiteral("(%1)").arg(k);
        frames_[k] = new QGroupBox(qtext(v.frameCaptions[k]), this);
        frames_[k]->setObjectName("Frame1" + index);
        auto* airfoilLabel = new QLabel(qtext(v.airfoilLabel), frames_[k]);
        airfoilLabel->setObjectName("Label1" + index);
        names_[k] = new QLineEdit(frames_[k]);
        names_[k]->setObjectName("txtprofil" + index);
        names_[k]->setReadOnly(true);
        names_[k]->setMinimumWidth(160);
        auto* open = new QPushButton(QStringLiteral("..."), frames_[k]);
        open->setObjectName("cmdouvrir" + index);
        open->setToolTip(qtext(v.browseTooltip));
        // With autoDefault off, Enter in a box triggers the default Compute button rather than
        // this one.
        open->setAutoDefault(false);
        auto* chordLabel = new QLabel(qtext(v.chordLabel), frames_[k]);
        chordLabel->setObjectName("Label2" + index);
        chords_[k] = lengthBox(frames_[k], "txtcorde" + index);
        chords_[k]->installEventFilter(bothChords);
        auto* thicknessLabel = new QLabel(qtext(v.thicknessLabel), frames_[k]);
        thicknessLabel->setObjectName(thicknessLabelNames[k]);
        endThickness_[k] = lengthBox(frames_[k], thicknessNames[k]);
        auto* grid = new QGridLayout(frames_[k]);
        grid->addWidget(airfoilLabel, 0, 0);
        grid->addWidget(names_[k], 0, 1, 1, 2);
        grid->addWidget(open, 0, 3);
        grid->addWidget(chordLabel, 1, 0);
        grid->addWidget(chords_[k], 1, 1);
        grid->addWidget(thicknessLabel, 2, 0);
        grid->addWidget(endThickness_[k], 2, 1);
        grid->setColumnStretch(2, 1);
        ends->addWidget(frames_[k]);
        // k is captured by value, so each browse button chooses its own end.
        connect(open, &QPushButton::clicked, this, [this, k] { choose(static_cast<int>(k)); });
    }

    auto* gaps = new QGroupBox(qtext(v.gapsFrame), this);
    gaps->setObjectName("FrameNervInterm");
    auto* hint = new QLabel(qtext(v.gapsHint), gaps);
    hint->setObjectName("Label5");
    hint->setWordWrap(true);
    auto* gapLayout = new QVBoxLayout(gaps);
    auto* gapRow = new QHBoxLayout;
    gapLayout->addWidget(hint);
    gapLayout->addLayout(gapRow);
    // There is one more gap than intermediate ribs: with 3 intermediates the labels run 1 to 4,
    // and only label 4, before the minor rib, is not bold.
    const int gapCount = logic_.intermediateCount() + 1;
    for (int k = 1; k <= gapCount; ++k) {
        auto* label = new QLabel(QString::number(k), gaps);
        label->setObjectName(QStringLiteral("LblNoNervInterm(%1)").arg(k));
        label->setToolTip(qtext(v.gapsHint));
        label->setAlignment(Qt::AlignCenter);
        label->setMinimumWidth(28);
        label->setCursor(Qt::PointingHandCursor);
        QFont f = label->font();
        f.setBold(k != gapCount);  // the gap before the minor rib is not bold
        label->setFont(f);
        // Mouse presses on each gap label reach eventFilter, which turns them into clickGap calls.
        label->installEventFilter(this);
        gapLabels_.push_back(label);
        gapRow->addWidget(label);
    }
    gapRow->addStretch(1);

    dimensions_ = new QGroupBox(qtext(v.dimensionsFrame), this);
    dimensions_->setObjectName("FrameDimensions");
    for (std::size_t i = 0; i < 2; ++i) {
        gapEnds_[i] = new QLabel(dimensions_);
        gapEnds_[i]->setObjectName(QStringLiteral("Label3(%1)").arg(i));
    }
    // The two end labels of the selected gap are shown with an arrow between them.
    auto* arrow = new QLabel(QStringLiteral("\u2192"), dimensions_);
    auto* thicknessLabel = new QLabel(qtext(v.thicknessLabel), dimensions_);
    thicknessLabel->setObjectName("LblEprNervure");
    thickness_ = lengthBox(dimensions_, "TextEprNevure");
    auto* gapLabel = new QLabel(qtext(v.gapLabel), dimensions_);
    gapLabel->setObjectName("lblstep");
    gap_ = lengthBox(dimensions_, "TextEcartNevure");
    auto* applyButton = new QPushButton(qtext(v.applyButton), dimensions_);
    applyButton->setObjectName("CmdApply");
    applyButton->setAutoDefault(false);
    auto* dims = new QGridLayout(dimensions_);
    auto* between = new QHBoxLayout;
    between->addWidget(gapEnds_[0]);
    between->addWidget(arrow);
    between->addWidget(gapEnds_[1]);
    between->addStretch(1);
    dims->addLayout(between, 0, 0, 1, 4);
    dims->addWidget(thicknessLabel, 1, 0);
    dims->addWidget(thickness_, 1, 1);
    dims->addWidget(gapLabel, 2, 0);
    dims->addWidget(gap_, 2, 1);
    dims->addWidget(applyButton, 2, 3);
    dims->setColumnStretch(2, 1);

    auto* totalLabel = new QLabel(qtext(v.totalLabel), this);
    totalLabel->setObjectName("LblLongTot");
    total_ = new QLabel(this);
    total_->setObjectName("LblLongTotAffich");
    total_->setMinimumWidth(100);
    auto* totalRow = new QHBoxLayout;
    totalRow->addWidget(totalLabel);
    totalRow->addWidget(total_);
    totalRow->addStretch(1);

    auto* compute = new QPushButton(qtext(v.computeButton), this);
    compute->setObjectName("cmdcalcul");
    compute->setToolTip(qtext(v.computeTooltip));
    compute->setDefault(true);
    auto* close = new QPushButton(qtext(v.closeButton), this);
    close->setObjectName("cmdfermer");
    close->setAutoDefault(false);
    auto* help = new QPushButton(qtext(v.helpButton), this);
    help->setObjectName("cmdaide");
    connectHelp(help, kHelpVariableRibSet);
    help->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(compute);
    buttons->addWidget(close);
    buttons->addWidget(help);

    auto* all = new QVBoxLayout(this);
    all->addLayout(ends);
    all->addWidget(gaps);
    all->addWidget(dimensions_);
    all->addLayout(totalRow);
    wing_ = new WingJobBox(logic_.wingJob, this);
    all->addWidget(wing_);
    all->addLayout(buttons);
    // SetFixedSize makes the window follow the layout's size hint, so hiding or showing the
    // dimensions frame in refresh resizes the window.
    all->setSizeConstraint(QLayout::SetFixedSize);

    setWindowTitle(qtext(v.caption));
    connect(applyButton, &QPushButton::clicked, this, &VariableRibSetWindow::apply);
    connect(compute, &QPushButton::clicked, this, &VariableRibSetWindow::compute);
    connect(close, &QPushButton::clicked, this, &VariableRibSetWindow::reject);
    // Runs last, once every widget it writes exists.
    refresh();
}

bool VariableRibSetWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        for (std::size_t i = 0; i < gapLabels_.size(); ++i)
            if (watched == gapLabels_[i]) {
                // Label index i is gap number i + 1, and the press is consumed so the label does
                // nothing else with it; other events pass through.
                clickGap(static_cast<int>(i) + 1);
                return true;
            }
    }
    return QDialog::eventFilter(watched, event);
}

void VariableRibSetWindow::copyIn() {
    for (std::size_t k = 0; k < 2; ++k) {
        logic_.chordFields[k] = chords_[k]->text().toStdString();
        logic_.endThicknessFields[k] = endThickness_[k]->text().toStdString();
    }
    logic_.thicknessField = thickness_->text().toStdString();
    logic_.gapField = gap_->text().toStdString();
}

// Maps the view's focus request to a box; None, or any other field, gives nullptr, so refresh
// moves no focus.
QLineEdit* VariableRibSetWindow::box(VariableRibSetField field) const {
    switch (field) {
        case VariableRibSetField::MajorChord: return chords_[0];
        case VariableRibSetField::MinorChord: return chords_[1];
        case VariableRibSetField::MajorThickness: return endThickness_[0];
        case VariableRibSetField::MinorThickness: return endThickness_[1];
        case VariableRibSetField::None: break;
    }
    return nullptr;
}

void VariableRibSetWindow::refresh() {
    const VariableRibSetView& v = logic_.view();
    for (std::size_t k = 0; k < 2; ++k) names_[k]->setText(qtext(v.airfoilNames[k]));
    for (std::size_t i = 0; i < gapLabels_.size(); ++i) {
        const int k = static_cast<int>(i) + 1;
        QString style;
        // Styles build up: a gap that is both blue and entered gets "color: blue;border: 1px solid
        // black;", and a gap with neither gets an empty sheet.
        if (v.gapBlue(k)) style += QStringLiteral("color: blue;");
        // gapEntered is indexed by gap number, so a number past its end simply gets no border.
        if (static_cast<std::size_t>(k) < v.gapEntered.size() && v.gapEntered[static_cast<std::size_t>(k)])
            style += QStringLiteral("border: 1px solid black;");
        gapLabels_[i]->setStyleSheet(style);
    }
    dimensions_->setVisible(v.dimensionsVisible);
    for (std::size_t i = 0; i < 2; ++i) gapEnds_[i]->setText(qtext(v.gapEnds[i]));
    thickness_->setEnabled(v.thicknessEnabled);
    // These two boxes are written from the logic's fields rather than the view, so any value the
    // logic rewrote replaces what was typed.
    thickness_->setText(qtext(logic_.thicknessField));
    gap_->setText(qtext(logic_.gapField));
    total_->setText(qtext(v.totalLength));
    if (QLineEdit* b = box(v.focus)) {
        b->setFocus();
        b->selectAll();
    }
    // The logic is told after every refresh, whether or not a box took focus.
    logic_.focusTaken();
}

void VariableRibSetWindow::choose(int k) {
    copyIn();
    logic_.chooseEndAirfoil(k, view_);
    refresh();
}

void VariableRibSetWindow::clickGap(int k) {
    copyIn();
    if (logic_.selectGap(k)) {
        refresh();
        (logic_.view().thicknessEnabled ? thickness_ : gap_)->setFocus();
        return;
    }
    refresh();
}

void VariableRibSetWindow::apply() {
    copyIn();
    logic_.apply();
    refresh();
}

void VariableRibSetWindow::compute() {
    copyIn();
    // The wing job box is copied in as well before computing, and done() runs on it after; if the
    // view then asks to close, the dialog closes through reject.
    wing_->copyIn();
    logic_.compute();
    wing_->done();
    refresh();
    if (logic_.view().closeRequested) reject();
}

}  // namespace morvaine::gui
