/*
 * Builds the modeless spars editor and keeps it in step with its SparsEditor logic. Typed texts,
 * option clicks and button clicks go into the logic. After each of them refresh() reads the
 * logic's view back into the widgets and carries out any focus or selection requests the view
 * holds. Closing goes through closeEvent: a user close asks logic_.close(), while unload() skips
 * that question. On an accepted close the window emits closed() and is deleted.
 */
#include "SparsEditorWindow.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "FeatureEditorWidgets.h"
#include "HelpButton.h"
#include "QtPlatformServices.h"
#include "dialogs/SparsEditor.h"
#include "settings/HelpPages.h"

namespace morvaine::gui {

SparsEditorWindow::SparsEditorWindow(SparsEditor& logic, QWidget* parent) : QDialog(parent), logic_(logic) {
    setObjectName("frmlongeron");
    setModal(false);
    // After an accepted close the window deletes itself, so the closed() signal emitted in
    // closeEvent is the last moment a holder of its pointer can drop it.
    setAttribute(Qt::WA_DeleteOnClose);

    // The entry numbers.
    choiceFrame_ = new QGroupBox(this);
    numbersLabel_ = new QLabel(choiceFrame_);
    numbers_ = new EntryNumberRow(QStringLiteral("LblNblongeron"), choiceFrame_);
    auto* choice = new QHBoxLayout(choiceFrame_);
    choice->addWidget(numbersLabel_);
    choice->addWidget(numbers_, 1);

    // The logic filters the keys of each box by its index, and a box taking the focus goes through
    // fieldFocused, which also refreshes the view.
    auto* events = new FieldEvents([this](int f, int key) { return logic_.acceptsKey(f, key); },
                                   [this](int f) { fieldFocused(f); }, this);
    // The index given to watch() is the same one used for setField and for v.fields in refresh, so
    // the four boxes must keep this order.
    for (int i = 0; i < 4; ++i) {
        auto* f = new QLineEdit(this);
        f->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        f->setMaximumWidth(110);
        events->watch(f, i);
        fields_[static_cast<std::size_t>(i)] = f;
    }

    // Location and dimensions.
    dimensionsFrame_ = new QGroupBox(this);
    locationFrame_ = new QGroupBox(dimensionsFrame_);
    locationLabel_ = new QLabel(locationFrame_);
    // optionGroup fills fromOptions_ here, which is why the radio buttons can be laid out on the
    // next lines.
    fromGroup_ = optionGroup(fromOptions_, QStringLiteral("OptDistance"), locationFrame_, this);
    auto* location = new QGridLayout(locationFrame_);
    location->addWidget(locationLabel_, 0, 0);
    location->addWidget(fields_[kSparLocation], 0, 1);
    location->addWidget(fromOptions_[0], 1, 0, 1, 3);
    location->addWidget(fromOptions_[1], 2, 0, 1, 3);
    location->setColumnStretch(2, 1);
    widthLabel_ = new QLabel(dimensionsFrame_);
    depthLabel_ = new QLabel(dimensionsFrame_);
    widthUnit_ = new QLabel(dimensionsFrame_);
    depthUnit_ = new QLabel(dimensionsFrame_);
    auto* dimensions = new QGridLayout(dimensionsFrame_);
    dimensions->addWidget(locationFrame_, 0, 0, 1, 4);
    dimensions->addWidget(widthLabel_, 1, 0);
    dimensions->addWidget(fields_[kSparWidth], 1, 1);
    dimensions->addWidget(widthUnit_, 1, 2);
    dimensions->addWidget(depthLabel_, 2, 0);
    dimensions->addWidget(fields_[kSparDepth], 2, 1);
    dimensions->addWidget(depthUnit_, 2, 2);
    dimensions->setColumnStretch(3, 1);
    dimensions->setRowStretch(3, 1);

    // Kind of spar.
    sparFrame_ = new QGroupBox(this);
    kindGroup_ = optionGroup(kindOptions_, QStringLiteral("OptLong"), sparFrame_, this);
    offsetLabel_ = new QLabel(sparFrame_);
    auto* kind = new QGridLayout(sparFrame_);
    for (int i = 0; i < 4; ++i) kind->addWidget(kindOptions_[static_cast<std::size_t>(i)], i, 0, 1, 2);
    kind->addWidget(offsetLabel_, 4, 0);
    kind->addWidget(fields_[kSparOffset], 4, 1);
    kind->setRowStretch(5, 1);

    // The two surfaces.
    upperFrame_ = new QGroupBox(this);
    lowerFrame_ = new QGroupBox(this);
    upperGroup_ = optionGroup(upperOptions_, QStringLiteral("Opte"), upperFrame_, this);
    lowerGroup_ = optionGroup(lowerOptions_, QStringLiteral("Opti"), lowerFrame_, this);
    auto* upper = new QVBoxLayout(upperFrame_);
    auto* lower = new QVBoxLayout(lowerFrame_);
    for (std::size_t i = 0; i < 3; ++i) {
        upper->addWidget(upperOptions_[i]);
        lower->addWidget(lowerOptions_[i]);
    }

    auto button = [this](const char* name) {
        auto* b = new QPushButton(this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        return b;
    };
    add_ = button("cmdajouter");
    remove_ = button("cmdsupprimer");
    modify_ = button("cmdmodifier");
    apply_ = button("CmdApply");
    ok_ = button("cmdok");
    close_ = button("cmdfermer");
    help_ = button("cmdaide");
    connectHelp(help_, kHelpSpars);
    apply_->setDefault(true);   // Enter stores what was typed
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {add_, remove_, modify_}) buttons->addWidget(b);
    buttons->addStretch(1);
    for (QPushButton* b : {apply_, ok_, close_, help_}) buttons->addWidget(b);

    auto* grid = new QGridLayout;
    grid->addWidget(dimensionsFrame_, 0, 0);
    grid->addWidget(sparFrame_, 0, 1);
    grid->addWidget(upperFrame_, 1, 0);
    grid->addWidget(lowerFrame_, 1, 1);
    auto* all = new QVBoxLayout(this);
    all->addWidget(choiceFrame_);
    all->addLayout(grid);
    all->addLayout(buttons);

    // Fixed texts.
    const SparsEditorView& v = logic_.view();
    // These texts are set once; refresh() only updates the parts of the view that can change.
    choiceFrame_->setTitle(qtext(v.choiceFrame));
    dimensionsFrame_->setTitle(qtext(v.dimensionsFrame));
    sparFrame_->setTitle(qtext(v.sparFrame));
    locationFrame_->setTitle(qtext(v.locationFrame));
    upperFrame_->setTitle(qtext(v.upperFrame));
    lowerFrame_->setTitle(qtext(v.lowerFrame));
    numbersLabel_->setText(qtext(v.numbersLabel));
    numbers_->setNumbersTooltip(qtext(v.numbersTooltip));
    locationLabel_->setText(qtext(v.locationLabel));
    fields_[kSparLocation]->setToolTip(qtext(v.locationTooltip));
    offsetLabel_->setText(qtext(v.offsetLabel));
    for (std::size_t i = 0; i < 2; ++i) fromOptions_[i]->setText(qtext(v.fromOptions[i]));
    for (std::size_t i = 0; i < 4; ++i) kindOptions_[i]->setText(qtext(v.kindOptions[i]));
    for (std::size_t i = 0; i < 3; ++i) {
        upperOptions_[i]->setText(qtext(v.surfaceOptions[i]));
        lowerOptions_[i]->setText(qtext(v.surfaceOptions[i]));
    }
    add_->setText(qtext(v.addButton));
    remove_->setText(qtext(v.removeButton));
    modify_->setText(qtext(v.modifyButton));
    ok_->setText(qtext(v.okButton));
    close_->setText(qtext(v.closeButton));
    help_->setText(qtext(v.helpButton));
    apply_->setText(qtext(v.applyButton));
    add_->setToolTip(qtext(v.addTooltip));
    remove_->setToolTip(qtext(v.removeTooltip));
    modify_->setToolTip(qtext(v.modifyTooltip));
    apply_->setToolTip(qtext(v.applyTooltip));

    // The handlers below are connected after this first refresh, so showing the initial view
    // reaches none of them.
    refresh();

    numbers_->setOnClick([this](int k) {
        logic_.clickNumber(k);
        refresh();
    });
    for (int i = 0; i < 4; ++i)
        connect(fields_[static_cast<std::size_t>(i)], &QLineEdit::textEdited, this, [this, i](const QString& text) {
            // Only user edits are copied. Texts shown by refresh are skipped, because updating_ is
            // set only inside it.
            if (!updating_) logic_.setField(i, text.toStdString());
        });
    // Each group sends its clicked id to the SparsEditor method passed as a pointer to member,
    // then shows the view that results.
    auto onOption = [this](QButtonGroup* group, void (SparsEditor::*click)(int)) {
        connect(group, &QButtonGroup::idClicked, this, [this, click](int id) {
            (logic_.*click)(id);
            refresh();
        });
    };
    onOption(fromGroup_, &SparsEditor::clickFromTE);
    onOption(kindGroup_, &SparsEditor::clickKind);
    onOption(upperGroup_, &SparsEditor::clickUpper);
    onOption(lowerGroup_, &SparsEditor::clickLower);
    auto onButton = [this](QPushButton* b, void (SparsEditor::*op)()) {
        connect(b, &QPushButton::clicked, this, [this, op] {
            (logic_.*op)();
            refresh();
        });
    };
    onButton(add_, &SparsEditor::add);
    onButton(remove_, &SparsEditor::remove);
    onButton(modify_, &SparsEditor::modify);
    onButton(apply_, &SparsEditor::apply);
    connect(ok_, &QPushButton::clicked, this, [this] {
        // A true result from ok() closes the window without asking the logic again. A false one
        // keeps it open and shows what the logic changed.
        if (logic_.ok())
            unload();
        else
            refresh();
    });
    // Close goes through closeEvent, so the logic's close() still decides.
    connect(close_, &QPushButton::clicked, this, &SparsEditorWindow::close);
}

// The logic hears of the focus first, so the refreshed view can depend on which box is being
// edited.
void SparsEditorWindow::fieldFocused(int index) {
    logic_.fieldFocused(index);
    refresh();
}

void SparsEditorWindow::refresh() {
    updating_ = true;
    const SparsEditorView& v = logic_.view();
    setWindowTitle(qtext(v.caption));
    // A box is written only when its text differs, so setText does not reset the cursor or
    // selection in the box being typed in.
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const QString text = qtext(v.fields[i]);
        if (fields_[i]->text() != text) fields_[i]->setText(text);
    }
    widthLabel_->setText(qtext(v.widthLabel));
    depthLabel_->setText(qtext(v.depthLabel));
    // The font starts from the window font on every refresh, so a label made small earlier returns
    // to normal size when depthLabelSmall turns false.
    QFont small = font();
    if (v.depthLabelSmall) small.setPointSize(8);
    depthLabel_->setFont(small);
    widthUnit_->setText(qtext(v.widthUnit).trimmed());
    depthUnit_->setText(qtext(v.depthUnit).trimmed());
    fields_[kSparDepth]->setVisible(v.depthVisible);
    fields_[kSparOffset]->setEnabled(v.offsetEnabled);
    checkOption(fromGroup_, v.fromTEOption);
    checkOption(kindGroup_, v.kindOption);
    checkOption(upperGroup_, v.upperOption);
    checkOption(lowerGroup_, v.lowerOption);
    numbers_->showNumbers(v.numbers);
    updating_ = false;

    // The requests are copied and then marked taken before they are carried out. If carrying them
    // out leads back here, for example through fieldFocused, the nested refresh finds none left to
    // repeat.
    const FieldRequests requests = v.requests;
    logic_.requestsTaken();
    carryOutRequests(requests, {fields_.begin(), fields_.end()});
}

void SparsEditorWindow::unload() {
    // The flag makes closeEvent accept without calling logic_.close().
    unloading_ = true;
    close();
}

// Escape goes through close() and closeEvent, not through QDialog's own hide, so the logic can
// refuse it.
void SparsEditorWindow::reject() { close(); }

void SparsEditorWindow::closeEvent(QCloseEvent* event) {
    // The short-circuit means logic_.close() is never asked during an unload.
    if (unloading_ || logic_.close()) {
        event->accept();
        emit closed();
    } else {
        event->ignore();
        // A refused close leaves the window open and shows whatever the logic changed while
        // refusing.
        refresh();
    }
}

}  // namespace morvaine::gui
