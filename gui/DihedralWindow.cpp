/*
 * Builds a modeless window over a DihedralCalculator that it owns: three boxes (the angle, L and
 * H) beside a sketch of the raised panel, plus Compute, Close and Help. Typing in box k tells the
 * calculator which box was typed in. Before each computation all three box texts are copied into
 * calc_->fields, and afterwards all three are copied back. A double click on a box computes that
 * box, and Compute calls computeGiven().
 */
#include "DihedralWindow.h"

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
#include "Sketch.h"
#include "text/Texts.h"
#include "tools/DihedralCalculator.h"

namespace morvaine::gui {
namespace {

// The panel raised from its root: the horizontal length, the height at the tip, the angle.
void paintDihedral(QPainter& p, const QRect& r) {
    // The root is at the bottom left and the foot at the bottom right, with the tip straight above
    // the foot. This gives a right triangle with L along the bottom and H up the right side, inset
    // 20 or 30 px from the sides and 25 px from the top and bottom.
    const QPoint root(r.left() + 20, r.bottom() - 25), foot(r.right() - 30, r.bottom() - 25),
        tip(r.right() - 30, r.top() + 25);
    p.setPen(QPen(Qt::darkGray, 1, Qt::DashLine));
    p.drawLine(root, foot);
    p.drawLine(foot, tip);
    p.setPen(QPen(Qt::blue, 4));
    p.drawLine(root, tip);
    p.setPen(QPen(Qt::red, 1));
    // Qt angles are in sixteenths of a degree, so this arc runs 22 degrees anticlockwise from the
    // horizontal. The 90 by 90 box is centred on the root, giving a radius of 45 px, which marks
    // the angle A.
    p.drawArc(QRect(root.x() - 45, root.y() - 45, 90, 90), 0, 22 * 16);
    p.setPen(Qt::black);
    p.drawText(QRect(root.x(), foot.y() + 4, foot.x() - root.x(), 18), Qt::AlignCenter, QStringLiteral("L"));
    p.drawText(QRect(foot.x() + 6, tip.y(), 20, foot.y() - tip.y()), Qt::AlignVCenter, QStringLiteral("H"));
    p.drawText(root.x() + 50, root.y() - 6, QStringLiteral("A"));
}

}  // namespace

DihedralWindow::DihedralWindow(Unit unit, const Texts& texts, PlatformServices& platform, QWidget* parent)
    : QDialog(parent), calc_(std::make_unique<DihedralCalculator>(unit, texts, platform)) {
    setObjectName("frmdiedre");
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(qtext(calc_->caption()));
    // One key filter serves all three boxes, in the window's unit and as PlainLength entries.
    auto* filter = new KeyFilter([unit](int key) { return acceptsKey(EntryKind::PlainLength, unit, key); }, this);
    const QString tip = qtext(texts.text("FrmDiedre", "2T"));
    // Box 0 takes its label from the texts; boxes 1 and 2 are labelled L and H.
    const QString labels[3] = {qtext(texts.text("FrmDiedre", "2")), QStringLiteral("L"), QStringLiteral("H")};
    auto* grid = new QGridLayout;
    for (int k = 0; k < 3; ++k) {
        // A reference into txt_, so the assignment below fills the array.
        QLineEdit*& box = txt_[static_cast<std::size_t>(k)];
        box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txt(%1)").arg(k));
        box->setToolTip(tip);
        box->setMaximumWidth(110);
        box->installEventFilter(filter);
        // The window also watches each box, to catch double clicks and focus entry in
        // eventFilter().
        box->installEventFilter(this);
        // textEdited fires only for user edits, not for setText(). The results written back after
        // a computation therefore never count as typed.
        connect(box, &QLineEdit::textEdited, this, [this, k] { calc_->typed(k); });
        auto* label = new QLabel(labels[k], this);
        if (k == 0) label->setObjectName("Label1");
        grid->addWidget(label, k, 0);
        grid->addWidget(box, k, 1);
        // Only L and H show the unit suffix; the angle box has none.
        if (k > 0) grid->addWidget(new QLabel(qtext(std::string(unitSuffixOf(unit))), this), k, 2);
    }
    // The empty fourth row takes the spare height, keeping the boxes at the top.
    grid->setRowStretch(3, 1);
    auto* top = new QHBoxLayout;
    top->addWidget(new Sketch(paintDihedral, {220, 140}, this));
    top->addLayout(grid, 1);

    auto* compute = new QPushButton(qtext(texts.text("TextButton", "6")), this);
    compute->setObjectName("cmdcalc");
    // Return computes rather than closing the calculator.
    compute->setDefault(true);
    auto* close = new QPushButton(qtext(texts.text("TextButton", "4")), this);
    close->setObjectName("cmdok");
    // Without this, Close would take Return whenever it had the focus.
    close->setAutoDefault(false);
    auto* help = new QPushButton(qtext(texts.text("TextButton", "3")), this);
    help->setObjectName("cmdaide");
    connectHelp(help, kDihedralHelpTopic);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(compute);
    row->addWidget(close);
    row->addWidget(help);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(row);
    // Because of WA_DeleteOnClose, closing also deletes the window and its calculator.
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    connect(compute, &QPushButton::clicked, this, &DihedralWindow::computeGiven);
}

DihedralWindow::~DihedralWindow() = default;

// All three boxes are copied back, since the calculator may rewrite any of them, not only the one
// computed.
void DihedralWindow::computeBox(int box) {
    for (std::size_t k = 0; k < 3; ++k) calc_->fields[k] = txt_[k]->text().toStdString();
    calc_->compute(box);
    for (std::size_t k = 0; k < 3; ++k) txt_[k]->setText(qtext(calc_->fields[k]));
}

void DihedralWindow::computeGiven() {
    for (std::size_t k = 0; k < 3; ++k) calc_->fields[k] = txt_[k]->text().toStdString();
    calc_->computeGiven();
    for (std::size_t k = 0; k < 3; ++k) txt_[k]->setText(qtext(calc_->fields[k]));
}

// A double click is consumed by returning true, so the box's own word selection does not run. The
// focus-in selection is queued with the box as context, so it is dropped if the box is deleted
// first. Events for other objects pass to the base class.
bool DihedralWindow::eventFilter(QObject* watched, QEvent* event) {
    for (int k = 0; k < 3; ++k) {
        QLineEdit* box = txt_[static_cast<std::size_t>(k)];
        if (watched != box) continue;
        if (event->type() == QEvent::MouseButtonDblClick) {
            computeBox(k);
            return true;
        }
        // Entering a box selects its text, ready to be typed over.
        if (event->type() == QEvent::FocusIn) QTimer::singleShot(0, box, &QLineEdit::selectAll);
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace morvaine::gui
