/*
 * Builds the Qt windows for a one-value input dialog and for five modeless rib dialogs: V-notch
 * square, levelling heel, foam template, inserted text and wing structure. Each window is a thin
 * layer over a logic object. It reads that object's view struct to fill captions and boxes, sends
 * each edited box back through setField, and calls refresh to re-read the view after anything that
 * can change it. ModelessRibWindow holds the shared parts: deletion on close, the updating_ guard
 * around refresh, and closing through closeByUser unless unload has already settled the outcome.
 */
#include "RibDialogWindows.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include "FeatureEditorWidgets.h"
#include "HelpButton.h"
#include "QtPlatformServices.h"
#include "dialogs/BaseDialogs.h"
#include "dialogs/InsertedTextDialog.h"
#include "dialogs/RibValueDialogs.h"
#include "dialogs/StructureDialog.h"
#include "settings/HelpPages.h"

namespace morvaine::gui {

namespace {

// The parent takes ownership of the new line edit. The object name is set so each box can be found
// by name.
QLineEdit* lineEdit(const QString& name, QWidget* parent) {
    auto* f = new QLineEdit(parent);
    f->setObjectName(name);
    f->setMinimumWidth(90);
    return f;
}

// Makes an indexed object name; for example indexed("txt", 2) gives "txt(2)".
QString indexed(const char* name, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i); }

// No help pages yet: the Help buttons are shown but do nothing.
}  // namespace

// --- one-value dialog ------------------------------------------------------------------------

OneValueWindow::OneValueWindow(OneValueDialog& logic, QWidget* parent) : QDialog(parent), logic_(logic) {
    setObjectName("frmInput");
    setModal(true);
    // The view is read once here for the fixed texts. accept reads it again later because logic
    // may rewrite the field text.
    const OneValueDialogView& v = logic_.view();
    setWindowTitle(qtext(v.caption));
    label_ = new QLabel(qtext(v.label), this);
    label_->setObjectName("msgtxt");
    label_->setWordWrap(true);
    field_ = lineEdit("infotxt", this);
    field_->setText(qtext(v.field));
    // The first callback lets logic veto each key. The second one tells logic the box took focus
    // and, only when the view asks for selectAll, passes a request for box 0 to carryOutRequests.
    auto* events = new FieldEvents([this](int, int key) { return logic_.acceptsKey(key); },
                                   [this](int) {
                                       logic_.fieldFocused();
                                       if (logic_.view().selectAll) carryOutRequests({{0}, -1}, {field_});
                                   },
                                   this);
    // Index 0 is the number both callbacks above receive for this box.
    events->watch(field_, 0);

    auto* ok = new QPushButton(qtext(v.okButton), this);
    ok->setObjectName("cmdok");
    ok->setDefault(true);
    auto* cancel = new QPushButton(qtext(v.cancelButton), this);
    cancel->setObjectName("cmdcancel");
    auto* help = new QPushButton(qtext(v.helpButton), this);
    help->setObjectName("cmdaide");
    connectHelp(help, v.helpTopic);
    connect(ok, &QPushButton::clicked, this, &OneValueWindow::accept);
    connect(cancel, &QPushButton::clicked, this, &OneValueWindow::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {ok, cancel, help}) buttons->addWidget(b);
    auto* all = new QVBoxLayout(this);
    all->addWidget(label_);
    all->addWidget(field_);
    all->addLayout(buttons);
    setMinimumWidth(360);
}

// The typed text goes to logic before it is checked. If logic refuses it, the dialog stays open
// and shows logic's own field text with everything selected, ready to be typed over.
void OneValueWindow::accept() {
    logic_.setField(field_->text().toStdString());
    if (logic_.ok()) {
        QDialog::accept();
    } else {
        field_->setText(qtext(logic_.view().field));
        field_->setFocus();
        field_->selectAll();
    }
}

// logic is told about the cancel before the dialog closes; Escape and the close box also come
// through here.
void OneValueWindow::reject() {
    logic_.cancel();
    QDialog::reject();
}

// --- what the modeless ones share --------------------------------------------------------------

ModelessRibWindow::ModelessRibWindow(QWidget* parent) : QDialog(parent) {
    setModal(false);
    // Because of WA_DeleteOnClose, an accepted close event also destroys the window.
    setAttribute(Qt::WA_DeleteOnClose);
}

// unload is used after ok or cancel has already been handled by logic. The flag lets closeEvent
// accept the close without calling closeByUser again.
void ModelessRibWindow::unload() {
    unloading_ = true;
    close();
}

// Escape would otherwise only hide the dialog. Routing it through close makes it go through
// closeEvent and closeByUser like the close box does.
void ModelessRibWindow::reject() { close(); }

void ModelessRibWindow::closeEvent(QCloseEvent* event) {
    // If closeByUser refused, the close would be ignored and the window refreshed. Every shown
    // subclass returns true, so in practice the window always closes.
    if (unloading_ || closeByUser()) {
        event->accept();
        emit closed();
    } else {
        event->ignore();
        refresh();
    }
}

QPushButton* ModelessRibWindow::button(const char* name, const std::string& text) {
    auto* b = new QPushButton(qtext(text), this);
    b->setObjectName(name);
    // Only the one button each window marks as default reacts to Enter, not whichever button last
    // had focus.
    b->setAutoDefault(false);
    return b;
}

// Each box's index is its position in fields, and subclasses rely on this order in acceptsKey and
// setField. The focus lambda keeps its own copy of the vector.
void ModelessRibWindow::watchFields(const std::vector<QLineEdit*>& fields, bool selectOnFocus) {
    auto* events = new FieldEvents([this](int f, int key) { return acceptsKey(f, key); },
                                   [fields, selectOnFocus](int f) {
                                       if (selectOnFocus) carryOutRequests({{f}, -1}, fields);
                                   },
                                   this);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const int index = static_cast<int>(i);
        events->watch(fields[i], index);
        // textEdited fires only on user edits. The updating_ check also drops any edit that
        // arrives while refresh is writing the boxes.
        connect(fields[i], &QLineEdit::textEdited, this, [this, index](const QString& text) {
            if (!updating_) setField(index, text);
        });
    }
}

void ModelessRibWindow::showText(QLineEdit* field, const std::string& text) {
    const QString t = qtext(text);
    // Writing only changed text keeps the cursor and selection where they are when refresh runs
    // after each keystroke, because setText would move the cursor.
    if (field->text() != t) field->setText(t);
}

namespace {

QHBoxLayout* buttonRow(std::initializer_list<QPushButton*> buttons) {
    auto* row = new QHBoxLayout;
    // The stretch pushes the buttons to the right-hand end of the row.
    row->addStretch(1);
    for (QPushButton* b : buttons) row->addWidget(b);
    return row;
}

}  // namespace

// --- V-notch square ----------------------------------------------------------------------------

VNotchSquareWindow::VNotchSquareWindow(VNotchSquareDialog& logic, QWidget* parent) : ModelessRibWindow(parent), logic_(logic) {
    setObjectName("frmbacarre");
    const VNotchSquareView& v = logic_.view();
    auto* grid = new QGridLayout;
    const std::array<std::string, 3> labels{v.sideLabel, v.axisXLabel, v.axisYLabel};
    // Boxes 0, 1 and 2 hold the side, the X axis and the Y axis, in that order, matching v.fields.
    for (int i = 0; i < 3; ++i) {
        const auto k = static_cast<std::size_t>(i);
        fields_[k] = lineEdit(indexed("infotxt", i), this);
        grid->addWidget(new QLabel(qtext(labels[k]), this), i, 0);
        grid->addWidget(fields_[k], i, 1);
    }
    watchFields({fields_.begin(), fields_.end()}, true);
    QPushButton* ok = button("cmdok", v.okButton);
    QPushButton* close = button("cmdcancel", v.closeButton);
    QPushButton* help = button("cmdaide", v.helpButton);
    QPushButton* apply = button("CmdApply", v.applyButton);
    connectHelp(help, kHelpRibValues);
    apply->setDefault(true);  // Enter draws what was typed
    auto* all = new QVBoxLayout(this);
    all->addLayout(grid);
    all->addLayout(buttonRow({apply, ok, close, help}));
    // After apply, refresh shows the values logic kept.
    connect(apply, &QPushButton::clicked, this, [this] {
        logic_.apply();
        refresh();
    });
    // unload runs even after logic.ok(), so closeByUser and logic.close are skipped.
    connect(ok, &QPushButton::clicked, this, [this] {
        logic_.ok();
        unload();
    });
    // This path goes close, then closeEvent, then closeByUser, which calls logic.close.
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    refresh();
}

void VNotchSquareWindow::refresh() {
    updating_ = true;
    const VNotchSquareView& v = logic_.view();
    setWindowTitle(qtext(v.caption));
    for (std::size_t i = 0; i < fields_.size(); ++i) showText(fields_[i], v.fields[i]);
    updating_ = false;
}

bool VNotchSquareWindow::closeByUser() {
    logic_.close();
    return true;
}

bool VNotchSquareWindow::acceptsKey(int field, int key) const { return logic_.acceptsKey(field, key); }

// Unlike the heel and foam windows, no refresh follows the edit here.
void VNotchSquareWindow::setField(int field, const QString& text) { logic_.setField(field, text.toStdString()); }

// --- levelling heel ----------------------------------------------------------------------------

HeelWindow::HeelWindow(HeelDialog& logic, QWidget* parent) : ModelessRibWindow(parent), logic_(logic) {
    setObjectName("frmTalon");
    const HeelDialogView& v = logic_.view();
    auto* grid = new QGridLayout;
    // Four boxes; the box at kHeelAngle gets the washout label instead of its fieldLabels entry.
    for (int i = 0; i < 4; ++i) {
        const auto k = static_cast<std::size_t>(i);
        fields_[k] = lineEdit(indexed("txt", i), this);
        const std::string label = i == kHeelAngle ? v.washoutLabel : v.fieldLabels[k];
        grid->addWidget(new QLabel(qtext(label), this), i, 0);
        grid->addWidget(fields_[k], i, 1);
    }
    fields_[kHeelAngle]->setToolTip(qtext(v.angleTooltip));
    // These two labels only show texts worked out by logic, in rows 4 and 5 below the boxes.
    total_ = new QLabel(this);
    total_->setObjectName("lbltotal");
    level_ = new QLabel(this);
    level_->setObjectName("lblhauteur");
    grid->addWidget(new QLabel(qtext(v.totalCaption), this), 4, 0);
    grid->addWidget(total_, 4, 1);
    grid->addWidget(new QLabel(qtext(v.levelCaption), this), 5, 0);
    grid->addWidget(level_, 5, 1);
    // Without the second argument, focus does not select the box text.
    watchFields({fields_.begin(), fields_.end()});

    QPushButton* ok = button("cmdok", v.okButton);
    QPushButton* help = button("cmdaide", v.helpButton);
    QPushButton* cancel = button("cmdcancel", v.cancelButton);
    cancel->setToolTip(qtext(v.cancelTooltip));
    QPushButton* apply = button("CmdApply", v.applyButton);
    apply->setToolTip(qtext(v.applyTooltip));
    apply->setDefault(true);
    connectHelp(help, kHelpRibValues);
    auto* all = new QVBoxLayout(this);
    all->addLayout(grid);
    all->addLayout(buttonRow({apply, ok, cancel, help}));
    connect(apply, &QPushButton::clicked, this, [this] {
        logic_.apply();
        refresh();
    });
    connect(ok, &QPushButton::clicked, this, [this] {
        // ok returns false when logic keeps the dialog open; refresh then shows what logic
        // changed.
        if (logic_.ok()) unload();
        else refresh();
    });
    // The button removes the heel; Escape and the close box leave it as it was.
    connect(cancel, &QPushButton::clicked, this, [this] {
        if (logic_.cancel()) unload();
        else refresh();
    });
    refresh();
}

void HeelWindow::refresh() {
    updating_ = true;
    const HeelDialogView& v = logic_.view();
    setWindowTitle(qtext(v.caption));
    for (std::size_t i = 0; i < fields_.size(); ++i) showText(fields_[i], v.fields[i]);
    total_->setText(qtext(v.totalLabel));
    level_->setText(qtext(v.heightLabel));
    updating_ = false;
}

bool HeelWindow::closeByUser() {
    // The close box and Escape end up here, and this calls dismiss rather than cancel.
    logic_.dismiss();
    return true;
}

bool HeelWindow::acceptsKey(int field, int key) const { return logic_.acceptsKey(field, key); }

void HeelWindow::setField(int field, const QString& text) {
    logic_.setField(field, text.toStdString());
    refresh();  // the corrections of a too long leg or too large angle
}

// --- foam template -----------------------------------------------------------------------------

FoamTemplateWindow::FoamTemplateWindow(FoamTemplateDialog& logic, QWidget* parent) : ModelessRibWindow(parent), logic_(logic) {
    setObjectName("frmbloc");
    const FoamTemplateView& v = logic_.view();
    auto* grid = new QGridLayout;
    // The washout goes last, beside the cut side it shares the tilt with.
    constexpr std::array<int, 6> order{kFoamChordHeight, kFoamTotalHeight, kFoamFront,
                                       kFoamRear,        kFoamWire,        kFoamWashout};
    // The boxes are created in index order, so box i is named "txt(i)". The order array only sets
    // which row each one goes in; for example the kFoamWashout box is always in the last row of
    // the six, whatever its index.
    for (int i = 0; i < 6; ++i) fields_[static_cast<std::size_t>(i)] = lineEdit(indexed("txt", i), this);
    int row = 0;
    for (int i : order) {
        const auto k = static_cast<std::size_t>(i);
        fields_[k]->setToolTip(qtext(v.fieldTooltips[k]));
        grid->addWidget(new QLabel(qtext(v.fieldLabels[k]), this), row, 0);
        grid->addWidget(fields_[k], row++, 1);
    }
    length_ = new QLabel(this);
    length_->setObjectName("lbllongueur");
    grid->addWidget(new QLabel(qtext(v.lengthCaption), this), row, 0);
    grid->addWidget(length_, row++, 1);
    // The two depth rows are hidden or shown together by refresh, following depthsVisible.
    for (std::size_t i = 0; i < 2; ++i) {
        depthCaptions_[i] = new QLabel(qtext(v.depthCaptions[i]), this);
        depths_[i] = new QLabel(this);
        depths_[i]->setObjectName(indexed("lblprofondeur", static_cast<int>(i)));
        grid->addWidget(depthCaptions_[i], row, 0);
        grid->addWidget(depths_[i], row++, 1);
    }
    auto* cutRow = new QHBoxLayout;
    cutRow->addWidget(new QLabel(qtext(v.cutLabel), this));
    cutGroup_ = new QButtonGroup(this);
    for (std::size_t i = 0; i < 2; ++i) {
        cutOptions_[i] = new QRadioButton(qtext(v.cutOptions[i]), this);
        cutOptions_[i]->setObjectName(indexed("Option1", static_cast<int>(i)));
        cutOptions_[i]->setToolTip(qtext(v.cutTooltips[i]));
        // The button id is the option's index, and that id is what clickCutSide receives.
        cutGroup_->addButton(cutOptions_[i], static_cast<int>(i));
        cutRow->addWidget(cutOptions_[i]);
    }
    cutRow->addStretch(1);
    watchFields({fields_.begin(), fields_.end()});

    QPushButton* ok = button("cmdok", v.okButton);
    QPushButton* help = button("cmdaide", v.helpButton);
    QPushButton* cancel = button("cmdcancel", v.cancelButton);
    QPushButton* apply = button("CmdApply", v.applyButton);
    apply->setToolTip(qtext(v.applyTooltip));
    apply->setDefault(true);
    connectHelp(help, kHelpStationsFoam);
    auto* all = new QVBoxLayout(this);
    all->addLayout(grid);
    all->addLayout(cutRow);
    all->addLayout(buttonRow({apply, ok, cancel, help}));
    // After a cut side is picked, refresh re-reads which side logic kept and redraws the boxes
    // that depend on it.
    connect(cutGroup_, &QButtonGroup::idClicked, this, [this](int id) {
        logic_.clickCutSide(id);
        refresh();
    });
    connect(apply, &QPushButton::clicked, this, [this] {
        logic_.apply();
        refresh();
    });
    connect(ok, &QPushButton::clicked, this, [this] {
        logic_.ok();
        unload();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
    refresh();
}

void FoamTemplateWindow::refresh() {
    updating_ = true;
    const FoamTemplateView& v = logic_.view();
    setWindowTitle(qtext(v.caption));
    for (std::size_t i = 0; i < fields_.size(); ++i) showText(fields_[i], v.fields[i]);
    length_->setText(qtext(v.lengthLabel));
    for (std::size_t i = 0; i < 2; ++i) {
        depthCaptions_[i]->setVisible(v.depthsVisible);
        depths_[i]->setVisible(v.depthsVisible);
    }
    depths_[0]->setText(qtext(v.depthBelow));
    depths_[1]->setText(qtext(v.depthAbove));
    {
        // The group stays silent while its check is set from the view, so nothing feeds back into
        // logic.
        const QSignalBlocker block(cutGroup_);
        // A cutSide of 1 checks the second option; any other value checks the first.
        cutOptions_[v.cutSide == 1 ? 1 : 0]->setChecked(true);
    }
    updating_ = false;
}

bool FoamTemplateWindow::closeByUser() {
    logic_.cancel();
    return true;
}

bool FoamTemplateWindow::acceptsKey(int field, int key) const { return logic_.acceptsKey(field, key); }

void FoamTemplateWindow::setField(int field, const QString& text) {
    logic_.setField(field, text.toStdString());
    refresh();
}

// --- inserted text -----------------------------------------------------------------------------

InsertedTextWindow::InsertedTextWindow(InsertedTextDialog& logic, QWidget* parent) : ModelessRibWindow(parent), logic_(logic) {
    setObjectName("frmInstxt");
    const InsertedTextView& v = logic_.view();
    auto* grid = new QGridLayout;
    const std::array<std::string, 3> labels{v.textLabel, v.xLabel, v.yLabel};
    for (int i = 0; i < 3; ++i) {
        const auto k = static_cast<std::size_t>(i);
        fields_[k] = lineEdit(indexed("infotxt", i), this);
        grid->addWidget(new QLabel(qtext(labels[k]), this), i, 0);
        // The text box spans two columns; column 2 gets the stretch so that box can widen.
        grid->addWidget(fields_[k], i, 1, 1, i == kTextContent ? 2 : 1);
    }
    fields_[kTextContent]->setMinimumWidth(320);
    sizes_ = new QComboBox(this);
    sizes_->setObjectName("Combo1");
    sizes_->setToolTip(qtext(v.sizeTooltip));
    // The entries follow v.sizes, so a combo index is the same index pickSize expects and
    // sizeIndex restores.
    for (const std::string& s : v.sizes) sizes_->addItem(qtext(s));
    grid->addWidget(new QLabel(qtext(v.sizeLabel), this), 3, 0);
    grid->addWidget(sizes_, 3, 1);
    grid->setColumnStretch(2, 1);
    watchFields({fields_.begin(), fields_.end()});

    QPushButton* ok = button("cmdok", v.okButton);
    QPushButton* help = button("cmdaide", v.helpButton);
    QPushButton* close = button("cmdcancel", v.closeButton);
    QPushButton* apply = button("CmdApply", v.applyButton);
    apply->setDefault(true);
    connectHelp(help, kHelpDefaultsStyles);
    auto* all = new QVBoxLayout(this);
    all->addLayout(grid);
    all->addLayout(buttonRow({apply, ok, close, help}));
    // activated fires only on a user choice, and no refresh follows pickSize.
    connect(sizes_, &QComboBox::activated, this, [this](int index) { logic_.pickSize(index); });
    connect(apply, &QPushButton::clicked, this, [this] {
        logic_.apply();
        refresh();
    });
    connect(ok, &QPushButton::clicked, this, [this] {
        logic_.ok();
        unload();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    refresh();
}

void InsertedTextWindow::refresh() {
    updating_ = true;
    const InsertedTextView& v = logic_.view();
    setWindowTitle(qtext(v.caption));
    for (std::size_t i = 0; i < fields_.size(); ++i) showText(fields_[i], v.fields[i]);
    {
        const QSignalBlocker block(sizes_);
        sizes_->setCurrentIndex(v.sizeIndex);
    }
    updating_ = false;
}

bool InsertedTextWindow::closeByUser() {
    logic_.close();
    return true;
}

bool InsertedTextWindow::acceptsKey(int field, int key) const { return logic_.acceptsKey(field, key); }

void InsertedTextWindow::setField(int field, const QString& text) { logic_.setField(field, text.toStdString()); }

// --- structure of a built-up wing ------------------------------------------------------------

namespace {

// Each jig tab has three boxes: position, width and neck, in column order. These come first in
// fields_, so tab r, column c is box r * 3 + c.
constexpr int kTabBoxes = static_cast<int>(kMaxJigTabs) * 3;

QLabel* note(const std::string& text, QWidget* parent) {
    auto* l = new QLabel(qtext(text), parent);
    l->setWordWrap(true);
    return l;
}

}  // namespace

StructureWindow::StructureWindow(StructureDialog& logic, QWidget* parent) : ModelessRibWindow(parent), logic_(logic) {
    setObjectName("frmStructure");
    const StructureView& v = logic_.view();
    // After the tab boxes come the kStructureFieldCount other boxes, and StructureField f sits at
    // kTabBoxes + f.
    fields_.resize(static_cast<std::size_t>(kTabBoxes + kStructureFieldCount));
    for (std::size_t i = 0; i < fields_.size(); ++i) fields_[i] = lineEdit(indexed("infotxt", static_cast<int>(i)), this);
    // other and label turn a StructureField into its box and its caption. The pages below place
    // boxes through them, so the grid order can differ from the index order.
    auto other = [this](StructureField f) { return fields_[static_cast<std::size_t>(kTabBoxes + static_cast<int>(f))]; };
    auto label = [&v, this](StructureField f) {
        return new QLabel(qtext(v.labels[static_cast<std::size_t>(f)]), this);
    };
    pages_ = new QTabWidget(this);
    pages_->setObjectName("pages");

    // Jig tabs and the board line.
    auto* tabsPage = new QWidget(pages_);
    auto* tabsLayout = new QVBoxLayout(tabsPage);
    tabsLayout->addWidget(note(v.tabsNote, tabsPage));
    auto* table = new QGridLayout;
    table->addWidget(new QLabel("#", tabsPage), 0, 0);
    for (int c = 0; c < 3; ++c) table->addWidget(new QLabel(qtext(v.tabColumns[static_cast<std::size_t>(c)]), tabsPage), 0, c + 1);
    // Row 0 holds the headers, so tab r goes in grid row r + 1 and is numbered r + 1 for the user.
    for (int r = 0; r < static_cast<int>(kMaxJigTabs); ++r) {
        table->addWidget(new QLabel(QString::number(r + 1), tabsPage), r + 1, 0);
        for (int c = 0; c < 3; ++c) {
            QLineEdit* f = fields_[static_cast<std::size_t>(r * 3 + c)];
            f->setMinimumWidth(80);
            table->addWidget(f, r + 1, c + 1);
        }
    }
    tabsLayout->addLayout(table);
    auto* board = new QGridLayout;
    board->addWidget(new QLabel(qtext(v.boardFrame), tabsPage), 0, 0, 1, 3);
    boardGroup_ = new QButtonGroup(this);
    // Radio ids 0 to 2 are cast to BoardMode when one is clicked, and refresh indexes boardModes_
    // by the same number.
    for (int m = 0; m < 3; ++m) {
        auto* b = new QRadioButton(qtext(v.boardModes[static_cast<std::size_t>(m)]), tabsPage);
        b->setObjectName(indexed("optBoard", m));
        boardModes_[static_cast<std::size_t>(m)] = b;
        boardGroup_->addButton(b, m);
        board->addWidget(b, 1, m);
    }
    // Rows 0 and 1 of this grid hold the frame caption and the radio buttons.
    int row = 2;
    for (StructureField f : {StructureField::BoardLeDepth, StructureField::BoardTeDepth, StructureField::BoardWashout}) {
        board->addWidget(label(f), row, 0);
        board->addWidget(other(f), row, 1);
        ++row;
    }
    tabsLayout->addLayout(board);
    tabsLayout->addStretch(1);
    pages_->addTab(tabsPage, qtext(v.pages[0]));

    // Each of the other pages: a note, then its boxes.
    auto page = [&](const std::string& title, const std::string& text, std::initializer_list<StructureField> boxes) {
        auto* w = new QWidget(pages_);
        auto* layout = new QVBoxLayout(w);
        layout->addWidget(note(text, w));
        auto* grid = new QGridLayout;
        int r = 0;
        for (StructureField f : boxes) {
            grid->addWidget(label(f), r, 0);
            grid->addWidget(other(f), r, 1);
            ++r;
        }
        grid->setColumnStretch(2, 1);
        layout->addLayout(grid);
        layout->addStretch(1);
        pages_->addTab(w, qtext(title));
    };
    page(v.pages[1], v.sheetingNote,
         {StructureField::UpperSheetingTo, StructureField::UpperSheetingFrom, StructureField::LowerSheetingTo,
          StructureField::LowerSheetingFrom, StructureField::CapstripWidth, StructureField::CapstripThickness});
    page(v.pages[2], v.hingeNote, {StructureField::HingePosition, StructureField::HingeGap, StructureField::HingeBevel});
    page(v.pages[3], v.halfRibNote, {StructureField::HalfRibEnd, StructureField::HalfRibSlant});

    // A single watch covers every box, so a box's field index is its position in fields_, as laid
    // out above.
    watchFields(fields_, true);
    connect(boardGroup_, &QButtonGroup::idClicked, this, [this](int m) {
        logic_.pickBoardMode(static_cast<BoardMode>(m));
        refresh();
    });

    QPushButton* ok = button("cmdok", v.okButton);
    QPushButton* cancel = button("cmdcancel", v.cancelButton);
    QPushButton* help = button("cmdaide", v.helpButton);
    QPushButton* apply = button("CmdApply", v.applyButton);
    apply->setDefault(true);  // Enter draws what was typed
    connectHelp(help, kHelpStructure);
    auto* all = new QVBoxLayout(this);
    all->addWidget(pages_);
    all->addLayout(buttonRow({apply, ok, cancel, help}));
    connect(apply, &QPushButton::clicked, this, [this] {
        logic_.apply();
        refresh();
    });
    connect(ok, &QPushButton::clicked, this, [this] {
        // If logic refuses the ok, the window stays open and shows logic's values.
        if (logic_.ok()) unload();
        else refresh();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
    refresh();
}

void StructureWindow::refresh() {
    updating_ = true;
    const StructureView& v = logic_.view();
    setWindowTitle(qtext(v.caption));
    for (int r = 0; r < static_cast<int>(kMaxJigTabs); ++r) {
        const JigTabTexts& t = v.tabs[static_cast<std::size_t>(r)];
        showText(fields_[static_cast<std::size_t>(r * 3)], t.position);
        showText(fields_[static_cast<std::size_t>(r * 3 + 1)], t.width);
        showText(fields_[static_cast<std::size_t>(r * 3 + 2)], t.neck);
    }
    for (int f = 0; f < kStructureFieldCount; ++f) {
        QLineEdit* box = fields_[static_cast<std::size_t>(kTabBoxes + f)];
        showText(box, v.fields[static_cast<std::size_t>(f)]);
        // Which boxes are enabled is decided by logic field by field, so it follows the board mode
        // after each refresh.
        box->setEnabled(logic_.fieldEnabled(static_cast<StructureField>(f)));
    }
    {
        const QSignalBlocker block(boardGroup_);
        // at checks boardMode against the three buttons, and the null test skips a slot that has
        // no button.
        if (QRadioButton* b = boardModes_.at(static_cast<std::size_t>(v.boardMode))) b->setChecked(true);
    }
    updating_ = false;
}

bool StructureWindow::closeByUser() {
    logic_.close();
    return true;
}

bool StructureWindow::acceptsKey(int field, int key) const {
    // For a tab box, field % 3 gives the column.
    if (field < kTabBoxes) return logic_.acceptsTabKey(static_cast<TabColumn>(field % 3), key);
    return logic_.acceptsKey(static_cast<StructureField>(field - kTabBoxes), key);
}

void StructureWindow::setField(int field, const QString& text) {
    // For example, box 7 (when there are at least three tabs) is tab 7 / 3 = 2, column 7 % 3 = 1,
    // which is the width. Box kTabBoxes + f is StructureField f.
    if (field < kTabBoxes) logic_.setTabField(field / 3, static_cast<TabColumn>(field % 3), text.toStdString());
    else logic_.setField(static_cast<StructureField>(field - kTabBoxes), text.toStdString());
}

}  // namespace morvaine::gui
