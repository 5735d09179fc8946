/*
 * Builds the modeless holes editor over HolesEditor, which holds the state: the window passes each
 * typed text, option click and button press to the logic, then calls refresh to redraw every
 * widget from logic_.view(). refresh also takes the field requests from the view, tells the logic
 * they are taken and carries them out on the four fields. Closing goes through closeEvent, where
 * the logic may refuse, unless unload has set unloading_. The dialog deletes itself once closed
 * and emits closed.
 */
#include "HolesEditorWindow.h"

#include <QButtonGroup>
#include <QCheckBox>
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
#include "dialogs/HolesEditor.h"
#include "settings/HelpPages.h"

namespace morvaine::gui {

HolesEditorWindow::HolesEditorWindow(HolesEditor& logic, QWidget* parent) : QDialog(parent), logic_(logic) {
    setObjectName("frmtrou");
    setModal(false);
    // The window object is deleted after it closes, so its owner must drop its pointer when closed
    // is emitted.
    setAttribute(Qt::WA_DeleteOnClose);

    // The entry numbers.
    choiceFrame_ = new QGroupBox(this);
    numbersLabel_ = new QLabel(choiceFrame_);
    numbers_ = new EntryNumberRow(QStringLiteral("LblNbtrou"), choiceFrame_);
    auto* choice = new QHBoxLayout(choiceFrame_);
    choice->addWidget(numbersLabel_);
    choice->addWidget(numbers_, 1);

    // The key filter asks the logic whether a key is allowed in field f, and focus is reported
    // through fieldFocused; f is the field's position in fields_, the same index used for v.fields
    // and setField.
    auto* events = new FieldEvents([this](int f, int key) { return logic_.acceptsKey(f, key); },
                                   [this](int f) { fieldFocused(f); }, this);
    // kHoleOffset is named Text2 and the others Text1(i); the kHole* indices pick them out below
    // for the layouts.
    for (int i = 0; i < 4; ++i) {
        auto* f = new QLineEdit(this);
        f->setObjectName(i == kHoleOffset ? QStringLiteral("Text2") : QStringLiteral("Text1(%1)").arg(i));
        f->setMaximumWidth(110);
        events->watch(f, i);
        fields_[static_cast<std::size_t>(i)] = f;
    }

    // Shape and dimensions.
    holeFrame_ = new QGroupBox(this);
    // optionGroup fills shapeOptions_ with the two radio buttons; the group's idClicked ids go
    // straight to clickShape.
    shapeGroup_ = optionGroup(shapeOptions_, QStringLiteral("OptTrouRec"), holeFrame_, this);
    auto* shape = new QHBoxLayout(holeFrame_);
    shape->addWidget(shapeOptions_[0]);
    shape->addWidget(shapeOptions_[1]);
    shape->addStretch(1);
    dimensionsFrame_ = new QGroupBox(this);
    size1Label_ = new QLabel(dimensionsFrame_);
    size2Label_ = new QLabel(dimensionsFrame_);
    size1Unit_ = new QLabel(dimensionsFrame_);
    size2Unit_ = new QLabel(dimensionsFrame_);
    auto* dimensions = new QGridLayout(dimensionsFrame_);
    dimensions->addWidget(size1Label_, 0, 0);
    dimensions->addWidget(fields_[kHoleSize1], 0, 1);
    dimensions->addWidget(size1Unit_, 0, 2);
    dimensions->addWidget(size2Label_, 1, 0);
    dimensions->addWidget(fields_[kHoleSize2], 1, 1);
    dimensions->addWidget(size2Unit_, 1, 2);
    dimensions->setColumnStretch(3, 1);
    dimensions->setRowStretch(2, 1);
    // Keep the frame's height when the second size is hidden for a circle.
    for (QWidget* w : {static_cast<QWidget*>(size2Label_), static_cast<QWidget*>(fields_[kHoleSize2]),
                       static_cast<QWidget*>(size2Unit_)}) {
        QSizePolicy keep = w->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        w->setSizePolicy(keep);
    }

    // Location along the chord and height.
    locationFrame_ = new QGroupBox(this);
    locationLabel_ = new QLabel(locationFrame_);
    fromGroup_ = optionGroup(fromOptions_, QStringLiteral("OptDistance"), locationFrame_, this);
    centred_ = new QCheckBox(locationFrame_);
    centred_->setObjectName("Chkcentr");
    offsetLabel_ = new QLabel(locationFrame_);
    offsetLabel_->setWordWrap(true);
    auto* location = new QGridLayout(locationFrame_);
    location->addWidget(locationLabel_, 0, 0);
    location->addWidget(fields_[kHoleLocation], 0, 1);
    location->addWidget(fromOptions_[0], 1, 0, 1, 3);
    location->addWidget(fromOptions_[1], 2, 0, 1, 3);
    location->addWidget(centred_, 3, 0, 1, 3);
    location->addWidget(offsetLabel_, 4, 0);
    // Aligned to the top beside its word-wrapped label, which may take several lines.
    location->addWidget(fields_[kHoleOffset], 4, 1, Qt::AlignTop);
    location->setColumnStretch(2, 1);

    auto button = [this](const char* name) {
        auto* b = new QPushButton(this);
        b->setObjectName(name);
        // No auto-default, so a focused button does not take Enter from apply_, the only default
        // button.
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
    connectHelp(help_, kHelpHoles);
    apply_->setDefault(true);   // Enter stores what was typed
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {add_, remove_, modify_}) buttons->addWidget(b);
    buttons->addStretch(1);
    for (QPushButton* b : {apply_, ok_, close_, help_}) buttons->addWidget(b);

    auto* left = new QVBoxLayout;
    left->addWidget(holeFrame_);
    left->addWidget(dimensionsFrame_, 1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addWidget(locationFrame_, 1);
    auto* all = new QVBoxLayout(this);
    all->addWidget(choiceFrame_);
    all->addLayout(columns);
    all->addLayout(buttons);

    // Fixed texts.
    const HolesEditorView& v = logic_.view();
    choiceFrame_->setTitle(qtext(v.choiceFrame));
    holeFrame_->setTitle(qtext(v.holeFrame));
    dimensionsFrame_->setTitle(qtext(v.dimensionsFrame));
    locationFrame_->setTitle(qtext(v.locationFrame));
    numbersLabel_->setText(qtext(v.numbersLabel));
    numbers_->setNumbersTooltip(qtext(v.numbersTooltip));
    locationLabel_->setText(qtext(v.locationLabel));
    fields_[kHoleLocation]->setToolTip(qtext(v.locationTooltip));
    centred_->setText(qtext(v.centredLabel));
    offsetLabel_->setText(qtext(v.offsetLabel));
    for (std::size_t i = 0; i < 2; ++i) {
        shapeOptions_[i]->setText(qtext(v.shapeOptions[i]));
        fromOptions_[i]->setText(qtext(v.fromOptions[i]));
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

    // The first refresh fills the widgets from the logic's view before any handler is connected.
    refresh();

    numbers_->setOnClick([this](int k) {
        logic_.clickNumber(k);
        refresh();
    });
    for (int i = 0; i < 4; ++i)
        connect(fields_[static_cast<std::size_t>(i)], &QLineEdit::textEdited, this, [this, i](const QString& text) {
            // Skipped while refresh writes the widgets, so only what the user typed reaches
            // setField.
            if (!updating_) logic_.setField(i, text.toStdString());
        });
    connect(fromGroup_, &QButtonGroup::idClicked, this, [this](int id) {
        logic_.clickFromTE(id);
        refresh();
    });
    connect(shapeGroup_, &QButtonGroup::idClicked, this, [this](int id) {
        logic_.clickShape(id);
        refresh();
    });
    connect(centred_, &QCheckBox::clicked, this, [this](bool ticked) {
        logic_.clickCentred(ticked);
        refresh();
    });
    // Each of the four buttons calls its HolesEditor operation through the member pointer and then
    // redraws from the view.
    auto onButton = [this](QPushButton* b, void (HolesEditor::*op)()) {
        connect(b, &QPushButton::clicked, this, [this, op] {
            (logic_.*op)();
            refresh();
        });
    };
    onButton(add_, &HolesEditor::add);
    onButton(remove_, &HolesEditor::remove);
    onButton(modify_, &HolesEditor::modify);
    onButton(apply_, &HolesEditor::apply);
    // When the logic accepts OK, unload closes without asking the logic again; otherwise refresh
    // shows what the logic left in its view.
    connect(ok_, &QPushButton::clicked, this, [this] {
        if (logic_.ok())
            unload();
        else
            refresh();
    });
    // Close goes through closeEvent, where the logic decides whether the window may close.
    connect(close_, &QPushButton::clicked, this, &HolesEditorWindow::close);
}

void HolesEditorWindow::fieldFocused(int index) {
    logic_.fieldFocused(index);
    refresh();
}

// Only a field whose text differs is rewritten, because setText resets the cursor in the field
// being typed in.
void HolesEditorWindow::refresh() {
    updating_ = true;
    const HolesEditorView& v = logic_.view();
    setWindowTitle(qtext(v.caption));
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const QString text = qtext(v.fields[i]);
        if (fields_[i]->text() != text) fields_[i]->setText(text);
    }
    size1Label_->setText(qtext(v.size1Label));
    size2Label_->setText(qtext(v.size2Label));
    // Unit texts are trimmed before display.
    size1Unit_->setText(qtext(v.size1Unit).trimmed());
    size2Unit_->setText(qtext(v.size2Unit).trimmed());
    // For a circle these are hidden, and the retained size policy set in the constructor keeps the
    // frame's height.
    for (QWidget* w : {static_cast<QWidget*>(size2Label_), static_cast<QWidget*>(fields_[kHoleSize2]),
                       static_cast<QWidget*>(size2Unit_)})
        w->setVisible(v.size2Visible);
    fields_[kHoleOffset]->setEnabled(v.offsetEnabled);
    checkOption(shapeGroup_, v.shapeOption);
    checkOption(fromGroup_, v.fromTEOption);
    centred_->setChecked(v.centredOption);
    numbers_->showNumbers(v.numbers);
    updating_ = false;

    // The requests are copied and marked taken before they are carried out, so a refresh reached
    // from inside carryOutRequests does not see them again.
    const FieldRequests requests = v.requests;
    logic_.requestsTaken();
    carryOutRequests(requests, {fields_.begin(), fields_.end()});
}

// unloading_ makes closeEvent accept without calling logic_.close().
void HolesEditorWindow::unload() {
    unloading_ = true;
    close();
}

// Escape closes through closeEvent, like the Close button, instead of QDialog's plain hide.
void HolesEditorWindow::reject() { close(); }

void HolesEditorWindow::closeEvent(QCloseEvent* event) {
    // Refused by the logic, the window stays open and shows what the logic reports.
    if (unloading_ || logic_.close()) {
        event->accept();
        emit closed();
    } else {
        event->ignore();
        refresh();
    }
}

}  // namespace morvaine::gui
