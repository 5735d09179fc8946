/*
 * Shows the modal page-setup window over a PageSetupDialog that it borrows by reference. The
 * constructor opens the logic, builds four frames plus a checkbox and buttons, sets the fixed
 * texts once, and then calls refresh, which copies the changing state (paper choice, four length
 * fields, page options, enabled flags and pending focus) into the widgets. Each user action is
 * forwarded to the logic and followed by another refresh. updating_ is true throughout refresh, so
 * that signals raised by its own setText or setChecked calls are not sent back to the logic as
 * edits. OK closes the window only when the logic accepts; Cancel, Escape and the close box go
 * through reject.
 */
#include "PageSetupWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "HelpButton.h"
#include "QtPlatformServices.h"
#include "project/RibProject.h"
#include "units/LengthText.h"
#include "dialogs/PageSetupDialog.h"
#include "settings/HelpPages.h"

namespace morvaine::gui {
namespace {

// The keys a length box takes: a typed character outside the set is
// dropped; editing keys (backspace, arrows, delete, tab) pass.
class LengthKeyFilter final : public QObject {
public:
    // Keeps the unit so that each key can be checked against that unit's accepted characters.
    LengthKeyFilter(Unit unit, QObject* parent) : QObject(parent), unit_(unit) {}

protected:
    // Returning true swallows the key press, so the field never sees the character.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const QString text = key->text();
            // Only a single printable character typed without Ctrl is checked, so shortcuts such
            // as Ctrl+C and editing keys always get through.
            if (text.size() == 1 && text[0].isPrint() && !(key->modifiers() & Qt::ControlModifier) &&
                !acceptsKey(EntryKind::PlainLength, unit_, text[0].unicode()))
                return true;
        }
        // Every other event goes on to the field unchanged.
        return QObject::eventFilter(watched, event);
    }

private:
    Unit unit_;
};

}  // namespace

PageSetupWindow::PageSetupWindow(PageSetupDialog& logic, QWidget* parent) : QDialog(parent), logic_(logic) {
    setObjectName("frmPrint");
    setModal(true);
    // Must run before view() is read, because opening the logic is what fills the view this
    // constructor copies.
    logic_.open();
    const PageSetupView& v = logic_.view();

    paperFrame_ = new QGroupBox(this);
    papers_ = new QComboBox(paperFrame_);
    papers_->setObjectName("Combo1");
    paperLength_ = new QLabel(paperFrame_);
    paperLength_->setObjectName("Label3");
    printerSetup_ = new QPushButton(paperFrame_);
    printerSetup_->setObjectName("cmdconfigImprim");
    auto* paperBox = new QGridLayout(paperFrame_);
    paperBox->addWidget(papers_, 0, 0);
    paperBox->addWidget(printerSetup_, 0, 1);
    paperBox->addWidget(paperLength_, 1, 0, 1, 2);
    paperBox->setColumnStretch(0, 1);

    // One filter, owned by the window, is shared by all four length fields; its unit is taken
    // once, from the suffix shown at opening.
    auto* filter = new LengthKeyFilter(unitFromSuffix(v.unitSuffix), this);
    // The fields are created first and placed later: indices 1 to 3 go into the margins grid, and
    // kFieldPosition goes into the position frame.
    for (int i = 0; i < 4; ++i) {
        auto* f = new QLineEdit(this);
        f->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        f->setMaximumWidth(90);
        f->installEventFilter(filter);
        fields_[static_cast<std::size_t>(i)] = f;
        auto* u = new QLabel(this);
        unitLabels_[static_cast<std::size_t>(i)] = u;
    }

    marginsFrame_ = new QGroupBox(this);
    topLabel_ = new QLabel(marginsFrame_);
    bottomLabel_ = new QLabel(marginsFrame_);
    overlapLabel_ = new QLabel(marginsFrame_);
    overlapLabel_->setObjectName("LblOverlap");
    auto* margins = new QGridLayout(marginsFrame_);
    const std::array<QLabel*, 3> marginLabels{topLabel_, bottomLabel_, overlapLabel_};
    for (int row = 0; row < 3; ++row) {
        // Margin row 0 holds field 1, row 1 holds field 2 and row 2 holds field 3, each with its
        // label on the left and its unit on the right.
        const std::size_t field = static_cast<std::size_t>(row + 1);
        margins->addWidget(marginLabels[static_cast<std::size_t>(row)], row, 0);
        margins->addWidget(fields_[field], row, 1);
        margins->addWidget(unitLabels_[field], row, 2);
    }
    margins->setColumnStretch(3, 1);

    positionFrame_ = new QGroupBox(this);
    airfoilHeight_ = new QLabel(positionFrame_);
    airfoilHeight_->setObjectName("Label11");
    auto* position = new QHBoxLayout(positionFrame_);
    position->addWidget(fields_[kFieldPosition]);
    position->addWidget(unitLabels_[kFieldPosition]);
    position->addSpacing(24);
    position->addWidget(new QLabel(QStringLiteral("\u2195"), positionFrame_));
    position->addWidget(airfoilHeight_);
    position->addStretch(1);

    pagesFrame_ = new QGroupBox(this);
    onePage_ = new QRadioButton(pagesFrame_);
    onePage_->setObjectName("Option1");
    severalPages_ = new QRadioButton(pagesFrame_);
    severalPages_->setObjectName("Option2");
    templateLength_ = new QLabel(pagesFrame_);
    templateLength_->setObjectName("Label9");
    pages_ = new QLabel(pagesFrame_);
    pages_->setObjectName("Label10");
    // The page-count line alone is shown in bold.
    QFont bold = pages_->font();
    bold.setBold(true);
    pages_->setFont(bold);
    auto* pagesBox = new QVBoxLayout(pagesFrame_);
    pagesBox->addWidget(onePage_);
    pagesBox->addWidget(severalPages_);
    pagesBox->addWidget(templateLength_);
    pagesBox->addWidget(pages_);

    marginLabels_ = new QCheckBox(this);
    marginLabels_->setObjectName("chkEtiquettes");

    ok_ = new QPushButton(this);
    ok_->setObjectName("cmdok");
    ok_->setDefault(true);
    cancel_ = new QPushButton(this);
    cancel_->setObjectName("cmdannuler");
    help_ = new QPushButton(this);
    help_->setObjectName("cmdaide");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    buttons->addWidget(help_);

    auto* left = new QVBoxLayout;
    left->addWidget(paperFrame_);
    left->addWidget(marginsFrame_);
    left->addWidget(positionFrame_);
    left->addWidget(marginLabels_);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 3);
    columns->addWidget(pagesFrame_, 2, Qt::AlignTop);
    auto* all = new QVBoxLayout(this);
    all->addLayout(columns);
    all->addLayout(buttons);

    // Fixed texts.
    setWindowTitle(qtext(v.caption));
    paperFrame_->setTitle(qtext(v.paperFrame));
    positionFrame_->setTitle(qtext(v.positionFrame));
    pagesFrame_->setTitle(qtext(v.pagesFrame));
    marginsFrame_->setTitle(qtext(v.marginsFrame));
    onePage_->setText(qtext(v.onePageOption));
    severalPages_->setText(qtext(v.severalPagesOption));
    topLabel_->setText(qtext(v.topLabel));
    bottomLabel_->setText(qtext(v.bottomLabel));
    overlapLabel_->setText(qtext(v.overlapLabel));
    printerSetup_->setText(qtext(v.printerSetupButton));
    ok_->setText(qtext(v.okButton));
    cancel_->setText(qtext(v.cancelButton));
    help_->setText(qtext(v.helpButton));
    marginLabels_->setText(qtext(v.marginLabelsCheck));
    // Every length field shows the same unit, with the suffix's surrounding spaces trimmed off.
    for (QLabel* u : unitLabels_) u->setText(qtext(v.unitSuffix).trimmed());
    // The combo is filled in the view's order, so a combo index matches both pickPaper's argument
    // and v.paperIndex.
    for (const std::string& name : v.papers) papers_->addItem(qtext(name));
    airfoilHeight_->setText(qtext(v.airfoilHeightLine));

    // The first fill happens before any signal is connected, so nothing raised during it reaches
    // the logic.
    refresh();

    // activated fires only on a user pick, so the setCurrentIndex call in refresh does not trigger
    // this handler.
    connect(papers_, &QComboBox::activated, this, [this](int index) {
        logic_.pickPaper(index);
        refresh();
    });
    // toggled also fires when refresh calls setChecked; the updating_ check stops that echo from
    // reaching setMarginLabels.
    connect(marginLabels_, &QCheckBox::toggled, this, [this](bool on) {
        if (!updating_) logic_.setMarginLabels(on);
    });
    for (int i = 0; i < 4; ++i) {
        // i is captured by value, so each field reports its own index.
        connect(fields_[static_cast<std::size_t>(i)], &QLineEdit::textEdited, this, [this, i] { fieldEdited(i); });
    }
    connect(ok_, &QPushButton::clicked, this, [this] {
        // When the logic refuses, refresh shows what it set, for example a request to focus the
        // overlap field.
        if (logic_.ok()) {
            accept();
        } else {
            refresh();
        }
    });
    connect(cancel_, &QPushButton::clicked, this, &PageSetupWindow::reject);
    connectHelp(help_, kHelpPageSetup);
    // After printer setup, only the caption is read back from the view.
    connect(printerSetup_, &QPushButton::clicked, this, [this] {
        logic_.printerSetup();
        setWindowTitle(qtext(logic_.view().caption));
    });
}

// Sends the field's full text, not just the typed key, so the logic can re-evaluate pages from the
// whole value.
void PageSetupWindow::fieldEdited(int index) {
    if (updating_) return;
    logic_.editField(index, fields_[static_cast<std::size_t>(index)]->text().toStdString());
    refresh();
}

void PageSetupWindow::refresh() {
    // Set first and cleared last, so every signal raised while widgets are filled is treated as an
    // echo.
    updating_ = true;
    const PageSetupView& v = logic_.view();
    papers_->setCurrentIndex(v.paperIndex);
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const QString text = qtext(v.fields[i]);
        // A field is written only when its text differs, because setText moves the cursor to the
        // end and would disturb a field the user is typing in.
        if (fields_[i]->text() != text) fields_[i]->setText(text);
    }
    paperLength_->setText(qtext(v.paperLengthLine));
    templateLength_->setText(qtext(v.templateLengthLine));
    pages_->setText(qtext(v.pagesLine));
    // The overlap field and its label are enabled or disabled together.
    fields_[kFieldOverlap]->setEnabled(v.overlapEnabled);
    overlapLabel_->setEnabled(v.overlapEnabled);
    QFont f = overlapLabel_->font();
    f.setBold(v.overlapLabelBold);
    overlapLabel_->setFont(f);
    onePage_->setEnabled(v.onePageEnabled);
    severalPages_->setEnabled(v.severalPagesEnabled);
    onePage_->setChecked(v.onePageSelected);
    severalPages_->setChecked(v.severalPagesSelected);
    printerSetup_->setEnabled(v.printerSetupEnabled);
    marginLabels_->setChecked(v.marginLabels);
    if (v.focusOverlap) {
        // Clears the request in the logic, so the next refresh does not move focus again.
        logic_.focusTaken();
        QLineEdit* overlap = fields_[kFieldOverlap];
        // After the window is shown, or the focus would be taken back.
        QTimer::singleShot(0, overlap, [overlap] {
            overlap->setFocus(Qt::OtherFocusReason);
            // Selecting the text lets the next keystroke replace the overlap value.
            overlap->selectAll();
        });
    }
    updating_ = false;
}

void PageSetupWindow::reject() {
    // The logic is told about the cancel before the window closes.
    logic_.cancel();
    QDialog::reject();
}

}  // namespace morvaine::gui
