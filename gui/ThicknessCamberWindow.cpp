/*
 * Runs the modal thickness-and-camber dialog over a ThicknessCamberTool that keeps the new values
 * as public string fields. The original thickness and camber appear read-only beside two editable
 * boxes for the new ones. Apply, Save and OK all follow the same order: copyIn() hands the typed
 * text to the tool, the tool acts, and showTool() writes the tool's possibly rewritten fields back
 * along with the new thickness length. Keystrokes are only filtered and reported as edits; nothing
 * is computed while typing.
 */
#include "ThicknessCamberWindow.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "HelpButton.h"
#include "KeyFilter.h"
#include "QtPlatformServices.h"
#include "tools/ThicknessCamberTool.h"
#include "units/LengthText.h"

namespace morvaine::gui {
namespace {

QLabel* label(QWidget* parent, const char* name, const std::string& text) {
    auto* l = new QLabel(qtext(text), parent);
    l->setObjectName(name);
    return l;
}

// Right-aligned, capped at 90 pixels; a locked box is read-only and shows an original value.
QLineEdit* box(QWidget* parent, const char* name, bool locked) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(name);
    b->setReadOnly(locked);
    b->setMaximumWidth(90);
    b->setAlignment(Qt::AlignRight);
    return b;
}

QPushButton* button(QWidget* parent, const char* name, const std::string& text) {
    auto* b = new QPushButton(qtext(text), parent);
    b->setObjectName(name);
    return b;
}

}  // namespace

ThicknessCamberWindow::ThicknessCamberWindow(ThicknessCamberTool& tool, QWidget* parent) : QDialog(parent), tool_(tool) {
    setObjectName("frmEpCourb");
    setModal(true);
    // The view is copied once here for captions and original values; showTool() asks for a fresh
    // view to get the changing new length.
    const ThicknessCamberTool::View v = tool.view();
    setWindowTitle(qtext(v.caption));

    auto* originalThickness = box(this, "txtEpROr", true);
    originalThickness->setText(qtext(v.originalThickness));
    auto* originalCamber = box(this, "txtCourbureOr", true);
    originalCamber->setText(qtext(v.originalCamber));
    thickness_ = box(this, "txtEpR", false);
    camber_ = box(this, "txtCourbure", false);
    newLength_ = label(this, "Label5", "");

    // Both boxes accept keys as for a number in millimetres, whatever unit the rest of the program
    // uses.
    auto* filter = new KeyFilter([](int key) { return acceptsKey(EntryKind::Number, Unit::Millimetres, key); }, this);
    for (QLineEdit* b : {thickness_, camber_}) {
        b->installEventFilter(filter);
        // The window filters the same boxes itself, so eventFilter sees their focus events.
        b->installEventFilter(this);
        // Every key typed: the new airfoil is no longer the one saved.
        connect(b, &QLineEdit::textEdited, this, [this] { tool_.edited(); });
    }

    auto* grid = new QGridLayout;
    // The thickness heading spans columns 1 and 2, over both the thickness box and its length
    // label.
    grid->addWidget(label(this, "Label1", v.thicknessHead), 0, 1, 1, 2);
    grid->addWidget(label(this, "Label2", v.camberHead), 0, 3);
    grid->addWidget(label(this, "Label3(0)", v.originalHead), 1, 0);
    grid->addWidget(originalThickness, 1, 1);
    grid->addWidget(label(this, "Label4", v.originalThicknessLength), 1, 2);
    grid->addWidget(originalCamber, 1, 3);
    grid->addWidget(label(this, "Label3(1)", v.newHead), 2, 0);
    grid->addWidget(thickness_, 2, 1);
    grid->addWidget(newLength_, 2, 2);
    grid->addWidget(camber_, 2, 3);
    // Column 2 keeps a minimum width so the new-length label does not reflow the grid as its text
    // changes.
    grid->setColumnMinimumWidth(2, 90);

    auto* print = button(this, "cmdprintEC", v.print);
    auto* save = button(this, "cmdsave", v.save);
    save->setToolTip(qtext(v.saveTip));
    auto* apply = button(this, "CmdApply", v.apply);
    auto* ok = button(this, "cmdok", v.ok);
    ok->setDefault(true);
    auto* cancel = button(this, "cmdannuler", v.cancel);
    auto* help = button(this, "cmdaide", v.help);
    connectHelp(help, v.helpTopic);

    auto* row = new QHBoxLayout;
    row->addWidget(print);
    row->addStretch(1);
    for (QPushButton* b : {save, apply, ok, cancel, help}) row->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(row);

    connect(apply, &QPushButton::clicked, this, [this] {
        copyIn();
        tool_.apply();
        showTool();
    });
    connect(save, &QPushButton::clicked, this, [this] {
        copyIn();
        tool_.save();
        showTool();
    });
    connect(ok, &QPushButton::clicked, this, [this] {
        copyIn();
        const ThicknessCamberOutcome outcome = tool_.ok();
        showTool();
        // The dialog closes only when the tool reports itself accepted and the outcome is Done;
        // otherwise it stays open showing the refreshed values.
        if (tool_.accepted() && outcome == ThicknessCamberOutcome::Done) accept();
    });
    // Cancel goes straight to reject without calling the tool.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(print, &QPushButton::clicked, this, [this] { tool_.print(); });
    // Fills the editable boxes and the new length from the tool's current fields.
    showTool();
}

void ThicknessCamberWindow::copyIn() {
    tool_.thicknessField = thickness_->text().toStdString();
    tool_.camberField = camber_->text().toStdString();
}

void ThicknessCamberWindow::showTool() {
    thickness_->setText(qtext(tool_.thicknessField));
    camber_->setText(qtext(tool_.camberField));
    newLength_->setText(qtext(tool_.view().newThicknessLength));
}

bool ThicknessCamberWindow::eventFilter(QObject* watched, QEvent* event) {
    // Entering a box selects its text, for typing over it.
    if (event->type() == QEvent::FocusIn)
        if (auto* b = qobject_cast<QLineEdit*>(watched)) QTimer::singleShot(0, b, &QLineEdit::selectAll);
    // The event is never consumed, so the box still gets its normal focus handling.
    return QDialog::eventFilter(watched, event);
}

}  // namespace morvaine::gui
