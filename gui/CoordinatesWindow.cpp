/*
 * Builds a modeless window over a CoordinatesEditor that it owns: text boxes for the file name,
 * title, divisor and point, a fixed-font list of lines, and a column of buttons. Every button goes
 * through run(), which copies the boxes into the editor, calls one editor operation, then rebuilds
 * the whole window from the editor with showEditor(). The list's selection and current row are
 * written back into the editor's selection and cursor, except while showEditor() is refilling the
 * list (showing_ is set). Closing goes through closeEvent(), where the editor can refuse.
 */
#include "CoordinatesWindow.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "HelpButton.h"
#include "KeyFilter.h"
#include "QtPlatformServices.h"
#include "text/Texts.h"
#include "tools/CoordinatesEditor.h"
#include "units/LengthText.h"

namespace morvaine::gui {
namespace {

// PlainLength boxes get no key filter. Every other kind filters keys through acceptsKey in
// millimetres. The filter is parented to the box, so it is deleted along with it.
QLineEdit* lineEdit(QWidget* parent, const char* name, EntryKind keys) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    if (keys != EntryKind::PlainLength)
        e->installEventFilter(
            new KeyFilter([keys](int key) { return acceptsKey(keys, Unit::Millimetres, key); }, e));
    return e;
}

}  // namespace

// editor_ is built in the initializer list, so caption() and the texts can be read while the
// widgets are made.
CoordinatesWindow::CoordinatesWindow(RibProject& project, const Texts& texts, PlatformServices& platform, QWidget* parent)
    : QDialog(parent), editor_(std::make_unique<CoordinatesEditor>(project, texts, platform)) {
    setObjectName("frmCoord");
    // Closing destroys the window, and with it the editor that the unique_ptr owns.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(qtext(editor_->caption()));
    // Looks up a text by section and key and converts it for Qt. It is used only while the
    // constructor runs.
    auto tx = [&texts](const char* section, const char* key) { return qtext(texts.text(section, key)); };

    fileName_ = lineEdit(this, "txt(0)", EntryKind::PlainLength);
    title_ = lineEdit(this, "txt(1)", EntryKind::PlainLength);
    title_->setToolTip(tx("Frmcoord", "3T"));
    divisor_ = lineEdit(this, "txt(2)", EntryKind::Count);
    divisor_->setToolTip(tx("Frmcoord", "4T"));
    divisor_->setMaximumWidth(110);
    x_ = lineEdit(this, "txtinX", EntryKind::Number);
    y_ = lineEdit(this, "txtinY", EntryKind::SignedNumber);
    list_ = new QListWidget(this);
    list_->setObjectName("Liste_Valeurs");
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));  // the columns line up
    list_->setMinimumSize(260, 300);

    auto* fields = new QGridLayout;
    // Puts a named label in column 0 and the widget in column 1. An optional trailing label goes
    // in column 2, for example " .dat" after the file name.
    auto addRow = [&](int row, const QString& label, const char* name, QWidget* w, const QString& after = {}) {
        auto* l = new QLabel(label, this);
        l->setObjectName(name);
        fields->addWidget(l, row, 0);
        fields->addWidget(w, row, 1);
        if (!after.isEmpty()) fields->addWidget(new QLabel(after, this), row, 2);
    };
    addRow(0, tx("Frmcoord", "2"), "Label1", fileName_, QStringLiteral(" .dat"));
    addRow(1, tx("Frmcoord", "3"), "Label5", title_);
    addRow(2, tx("Frmcoord", "4"), "Label6", divisor_);
    auto* point = new QHBoxLayout;
    point->addWidget(new QLabel(QStringLiteral("X"), this));
    point->addWidget(x_);
    point->addWidget(new QLabel(QStringLiteral("Y"), this));
    point->addWidget(y_);

    auto makeButton = [&](const char* name, const char* key, const QString& tip) {
        auto* b = new QPushButton(tx("TextButton", key), this);
        b->setObjectName(name);
        if (!tip.isEmpty()) b->setToolTip(tip);
        return b;
    };
    auto* enter = makeButton("cmdentre", "18", tx("TextButton", "18T"));
    // Return in any box triggers Enter.
    enter->setDefault(true);
    auto* insert = makeButton("cmdajouter", "19", tx("TextButton", "19T"));
    auto* erase = makeButton("cmdeffaceligne", "20", tx("TextButton", "20T"));
    auto* clear = makeButton("cmdeffacetout", "21", tx("TextButton", "21T"));
    auto* save = makeButton("cmdsave", "10", tx("Frmcoord", "20T"));
    auto* open = makeButton("cmdouvrir", "12", tx("Frmcoord", "21T"));
    auto* close = makeButton("cmdfermer", "4", {});
    auto* help = makeButton("cmdaide", "3", {});
    connectHelp(help, kCoordinatesHelpTopic);

    auto* side = new QVBoxLayout;
    side->addLayout(fields);
    side->addLayout(point);
    for (QPushButton* b : {enter, insert, erase, clear}) side->addWidget(b);
    side->addStretch(1);
    for (QPushButton* b : {save, open, close, help}) side->addWidget(b);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(side);

    // The editor decides what the divisor becomes. The box is rewritten with the editor's own
    // text, which may differ from what was typed, and the cursor goes to its end.
    connect(divisor_, &QLineEdit::textEdited, this, [this](const QString& typed) {
        editor_->setDivisor(typed.toStdString());
        divisor_->setText(qtext(editor_->divisor()));
        divisor_->setCursorPosition(static_cast<int>(divisor_->text().size()));
    });
    // While showEditor() refills the list, clear() and setSelected() fire this signal. Without the
    // showing_ guard, the editor's selection would be rebuilt from a half-filled list.
    connect(list_, &QListWidget::itemSelectionChanged, this, [this] {
        if (showing_) return;
        editor_->selection.clear();
        for (const QModelIndex& i : list_->selectionModel()->selectedRows()) editor_->selection.insert(i.row());
    });
    // clear() also reports row -1 here. The guard keeps that from overwriting the editor's cursor.
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!showing_) editor_->cursor = row;
    });
    // The boxes are copied in first, so editLine() works from the text currently shown. The window
    // is then rebuilt to show the line being edited.
    connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        copyIn();
        editor_->editLine(list_->row(item));
        showEditor();
    });
    // Each editor operation is passed as a member-function pointer, so all of them share the
    // copy-in, call, redraw sequence.
    connect(enter, &QPushButton::clicked, this, [this] { run(&CoordinatesEditor::enter); });
    connect(insert, &QPushButton::clicked, this, [this] { run(&CoordinatesEditor::insertLine); });
    connect(erase, &QPushButton::clicked, this, [this] { run(&CoordinatesEditor::deleteSelected); });
    connect(clear, &QPushButton::clicked, this, [this] { run(&CoordinatesEditor::clearAll); });
    connect(save, &QPushButton::clicked, this, [this] { run(&CoordinatesEditor::save); });
    connect(open, &QPushButton::clicked, this, [this] { run(&CoordinatesEditor::open); });
    // Goes through closeEvent(), so the editor can still keep the window open.
    connect(close, &QPushButton::clicked, this, &CoordinatesWindow::close);
    // The first fill, from the editor's initial state.
    showEditor();
}

CoordinatesWindow::~CoordinatesWindow() = default;

void CoordinatesWindow::copyIn() {
    editor_->fileName = fileName_->text().toStdString();
    editor_->title = title_->text().toStdString();
    editor_->xField = x_->text().toStdString();
    editor_->yField = y_->text().toStdString();
}

// The order matters. Without copyIn() the operation would act on stale box text, and without
// showEditor() its results would not appear.
void CoordinatesWindow::run(void (CoordinatesEditor::*operation)()) {
    copyIn();
    ((*editor_).*operation)();
    showEditor();
}

// Rebuilds every box and the list from the editor. Selection and cursor indices are applied with
// showing_ set, so the list's signals do not echo them back.
void CoordinatesWindow::showEditor() {
    showing_ = true;
    fileName_->setText(qtext(editor_->fileName));
    title_->setText(qtext(editor_->title));
    divisor_->setText(qtext(editor_->divisor()));
    x_->setText(qtext(editor_->xField));
    y_->setText(qtext(editor_->yField));
    list_->clear();
    for (const std::string& line : editor_->lines()) list_->addItem(qtext(line));
    // Indices past the end of the list are skipped, because item() returns null for them.
    for (int i : editor_->selection)
        if (QListWidgetItem* item = list_->item(i)) item->setSelected(true);
    // NoUpdate moves the current row without touching the selection just restored.
    if (editor_->cursor >= 0 && editor_->cursor < list_->count())
        list_->setCurrentRow(editor_->cursor, QItemSelectionModel::NoUpdate);
    // The list is always scrolled to its last line after a refill.
    if (list_->count() > 0) list_->scrollToItem(list_->item(list_->count() - 1));
    showing_ = false;
    // Only X, FileName and Title move the focus. Any other request leaves the focus where it is.
    QLineEdit* focus = editor_->focus() == CoordinatesField::X          ? x_
                       : editor_->focus() == CoordinatesField::FileName ? fileName_
                       : editor_->focus() == CoordinatesField::Title    ? title_
                                                                        : nullptr;
    if (focus) {
        focus->setFocus();
        focus->selectAll();
    }
    // The request is reported as taken after every refill, whether or not a box took the focus.
    editor_->focusTaken();
}

// The boxes are copied in first, so the editor judges the latest text. If close() returns false
// the event is ignored and the window stays open.
void CoordinatesWindow::closeEvent(QCloseEvent* event) {
    copyIn();
    if (editor_->close()) event->accept();
    else event->ignore();
}

// Escape would otherwise just hide the dialog. Routing it through close() brings it to
// closeEvent() and the editor's question.
void CoordinatesWindow::reject() { close(); }

}  // namespace morvaine::gui
