/*
 * Builds the modal template-defaults dialog as a thin Qt view over a TemplateDefaultsDialog, which
 * holds all the state. The constructor opens the logic, lays out the unit radio buttons, six size
 * fields split between two group boxes, two read-only folder rows and the button row, then takes
 * every caption from the logic's view. Each user action goes to the logic first (editField,
 * clickMetric, clickEnglish, the two browse calls, save, cancel). refresh() then copies the view
 * back into the widgets. Typed text reaches the logic at every keystroke, so saving never has to
 * read the boxes back.
 */
#include "TemplateDefaultsWindow.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "HelpButton.h"
#include "KeyFilter.h"
#include "QtPlatformServices.h"
#include "dialogs/TemplateDefaultsDialog.h"

namespace morvaine::gui {

TemplateDefaultsWindow::TemplateDefaultsWindow(TemplateDefaultsDialog& logic, QWidget* parent) : QDialog(parent), logic_(logic) {
    setObjectName("frmdefaut");
    setModal(true);
    // The view is read only after open(), so the captions and the first refresh show whatever
    // open() has set up.
    logic_.open();
    const TemplateDefaultsView& v = logic_.view();

    unitFrame_ = new QGroupBox(this);
    metric_ = new QRadioButton(unitFrame_);
    metric_->setObjectName("mm");
    english_ = new QRadioButton(unitFrame_);
    english_->setObjectName("inches");
    auto* units = new QHBoxLayout(unitFrame_);
    units->addWidget(metric_);
    units->addWidget(english_);
    units->addStretch(1);

    // The filter asks the logic at each key: the unit may change while the dialog is open.
    auto* filter = new KeyFilter([this](int key) { return logic_.acceptsKey(key); }, this);
    ribFrame_ = new QGroupBox(this);
    foamFrame_ = new QGroupBox(this);
    auto* ribGrid = new QGridLayout(ribFrame_);
    auto* foamGrid = new QGridLayout(foamFrame_);
    // Fields 0 to 2 go in the rib frame and 3 to 5 in the foam frame; i % 3 gives the row inside
    // each, so field 4 lands in row 1 of the foam grid.
    for (std::size_t i = 0; i < kDefaultFieldCount; ++i) {
        QGroupBox* frame = i < 3 ? ribFrame_ : foamFrame_;
        QGridLayout* grid = i < 3 ? ribGrid : foamGrid;
        const int row = static_cast<int>(i % 3);
        labels_[i] = new QLabel(frame);
        fields_[i] = new QLineEdit(frame);
        fields_[i]->setObjectName(QStringLiteral("txtdef(%1)").arg(i));
        fields_[i]->setMaximumWidth(90);
        fields_[i]->installEventFilter(filter);
        unitLabels_[i] = new QLabel(frame);
        grid->addWidget(labels_[i], row, 0);
        grid->addWidget(fields_[i], row, 1);
        grid->addWidget(unitLabels_[i], row, 2);
        // textEdited fires only for user edits, not for setText, so refresh() writing a field does
        // not echo back into the logic; each edit sends field i's whole text.
        connect(fields_[i], &QLineEdit::textEdited, this, [this, i](const QString& t) {
            logic_.editField(i, t.toStdString());
        });
    }
    // Column 3 is empty and takes all the stretch, so the label, box and unit columns keep their
    // natural widths and extra width goes to the right.
    ribGrid->setColumnStretch(3, 1);
    foamGrid->setColumnStretch(3, 1);

    // Builds one titled folder row and stores its widgets through the reference parameters. The
    // path box is read-only, so a folder changes only through its browse button and the logic.
    auto folderFrame = [this](QGroupBox*& frame, QLineEdit*& edit, QPushButton*& browse, const char* name,
                              const char* button) {
        frame = new QGroupBox(this);
        edit = new QLineEdit(frame);
        edit->setObjectName(name);
        edit->setReadOnly(true);
        edit->setMinimumWidth(320);
        browse = new QPushButton(QStringLiteral("..."), frame);
        browse->setObjectName(button);
        auto* row = new QHBoxLayout(frame);
        row->addWidget(edit, 1);
        row->addWidget(browse);
    };
    folderFrame(airfoilFrame_, airfoilFolder_, browseAirfoil_, "txtdefprof", "cmdprof");
    folderFrame(ribSetFrame_, ribSetFolder_, browseRibSet_, "txtdefprofevol", "cmdprofevol");

    save_ = new QPushButton(this);
    save_->setObjectName("cmdok");
    save_->setDefault(true);
    cancel_ = new QPushButton(this);
    cancel_->setObjectName("cmdannuler");
    help_ = new QPushButton(this);
    help_->setObjectName("cmdaide");
    connectHelp(help_, TemplateDefaultsDialog::kHelpTopic);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(save_);
    buttons->addWidget(cancel_);
    buttons->addWidget(help_);

    auto* sizes = new QHBoxLayout;
    sizes->addWidget(ribFrame_);
    sizes->addWidget(foamFrame_);
    auto* all = new QVBoxLayout(this);
    all->addWidget(unitFrame_);
    all->addLayout(sizes);
    all->addWidget(airfoilFrame_);
    all->addWidget(ribSetFrame_);
    all->addLayout(buttons);

    setWindowTitle(qtext(v.caption));
    unitFrame_->setTitle(qtext(v.unitFrame));
    metric_->setText(qtext(v.metricOption));
    english_->setText(qtext(v.englishOption));
    ribFrame_->setTitle(qtext(v.ribFrame));
    foamFrame_->setTitle(qtext(v.foamFrame));
    // Texts in field order, three rib labels then three foam labels; this order must match the
    // field indices used in the loop above.
    const std::array<const std::string*, 6> labelTexts{&v.chordLabel,      &v.sheetingLabel,  &v.leStockLabel,
                                                       &v.foamHeightLabel, &v.foamFrontLabel, &v.foamRearLabel};
    for (std::size_t i = 0; i < kDefaultFieldCount; ++i) labels_[i]->setText(qtext(*labelTexts[i]));
    airfoilFrame_->setTitle(qtext(v.airfoilFolderFrame));
    ribSetFrame_->setTitle(qtext(v.ribSetFolderFrame));
    browseAirfoil_->setToolTip(qtext(v.browseTooltip));
    browseRibSet_->setToolTip(qtext(v.browseTooltip));
    save_->setText(qtext(v.saveButton));
    save_->setToolTip(qtext(v.saveTooltip));
    cancel_->setText(qtext(v.cancelButton));
    help_->setText(qtext(v.helpButton));
    // The first refresh runs before the signals are connected, so filling the widgets triggers no
    // logic calls.
    refresh();

    connect(metric_, &QRadioButton::clicked, this, [this] {
        logic_.clickMetric();
        refresh();
    });
    connect(english_, &QRadioButton::clicked, this, [this] {
        logic_.clickEnglish();
        refresh();
    });
    connect(browseAirfoil_, &QPushButton::clicked, this, [this] {
        logic_.browseAirfoilFolder();
        refresh();
    });
    connect(browseRibSet_, &QPushButton::clicked, this, [this] {
        logic_.browseRibSetFolder();
        refresh();
    });
    connect(save_, &QPushButton::clicked, this, &TemplateDefaultsWindow::save);
    connect(cancel_, &QPushButton::clicked, this, &TemplateDefaultsWindow::reject);
}

// Writes the view into the widgets; both radio buttons are set explicitly from the one metric
// flag.
void TemplateDefaultsWindow::refresh() {
    const TemplateDefaultsView& v = logic_.view();
    metric_->setChecked(v.metric);
    english_->setChecked(!v.metric);
    for (std::size_t i = 0; i < kDefaultFieldCount; ++i) {
        // A field is rewritten only when its text differs, because setText puts the cursor at the
        // end and would disturb a box the user is typing in.
        if (fields_[i]->text().toStdString() != v.fields[i]) fields_[i]->setText(qtext(v.fields[i]));
        // Every field shows the same unit suffix, with surrounding spaces dropped.
        unitLabels_[i]->setText(qtext(v.unitSuffix).trimmed());
    }
    airfoilFolder_->setText(qtext(v.airfoilFolder));
    ribSetFolder_->setText(qtext(v.ribSetFolder));
}

void TemplateDefaultsWindow::save() {
    // Any result other than NotSaved closes the dialog as accepted; on NotSaved it stays open and
    // refresh shows whatever the logic changed.
    if (logic_.save() != DefaultsSaved::NotSaved) {
        accept();
        return;
    }
    refresh();
}

void TemplateDefaultsWindow::reject() {
    // Cancel, Escape and the close box all end here, so the logic is always told before the dialog
    // closes.
    logic_.cancel();
    QDialog::reject();
}

}  // namespace morvaine::gui
