/*
 * Builds the two modal dialogs of the rib-angle tools and opens the tool windows. Each dialog is a
 * view over its tool: the text boxes mirror the tool's string fields, and every button copies the
 * boxes into the tool, calls the tool, then shows its state again. The tool decides which boxes
 * are enabled, which one takes the focus and when the dialog closes. The closing paths call the
 * tool's close before the dialog closes. The sketches are fixed illustrations at 55° and 25°, not
 * the entered values. QtAngleToolWindows opens the rib dialogs modally each time and keeps one
 * dihedral window and one coordinates window that are shown again.
 */
#include "RibAngleWindows.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

#include "CoordinatesWindow.h"
#include "DihedralWindow.h"
#include "HelpButton.h"
#include "KeyFilter.h"
#include "QtPlatformServices.h"
#include "Sketch.h"
#include "project/RibProject.h"
#include "text/Texts.h"
#include "tools/RibAngleTools.h"

namespace morvaine::gui {
namespace {

// Looks up one entry of the program's texts by section and key.
QString t(const Texts& texts, const char* section, const char* key) { return qtext(texts.text(section, key)); }

QPushButton* button(QWidget* parent, const char* name, const QString& text, const QString& tip = {}) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    if (!tip.isEmpty()) b->setToolTip(tip);
    return b;
}

// The three buttons at the foot of both dialogs.
QHBoxLayout* footButtons(QDialog* d, const Texts& texts, const char* section, int helpTopic, QPushButton*& ok,
                         QPushButton*& close) {
    // As the default button, OK is pressed by Enter; its tooltip is key "6T" of the dialog's own
    // section.
    ok = button(d, "cmdok", t(texts, "TextButton", "6"), t(texts, section, "6T"));
    ok->setDefault(true);
    close = button(d, "cmdannuler", t(texts, "TextButton", "4"));
    auto* help = button(d, "cmdaide", t(texts, "TextButton", "3"));
    // The help button opens the help topic given for the dialog.
    connectHelp(help, helpTopic);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(close);
    row->addWidget(help);
    return row;
}

void focusSelected(QLineEdit* box) {
    // box() gives null for no field, so a tool asking for no focus moves nothing.
    if (!box) return;
    box->setFocus();
    box->selectAll();
}

// The leading and trailing edges across the sketch, the square template
// chord between them and the oblique rib at the angle.
void paintOblique(QPainter& p, const QRect& r, const QString& le, const QString& te) {
    // The edges are drawn 30 px inside the top and bottom of the sketch, leaving room for their
    // labels.
    const int top = r.top() + 30, bottom = r.bottom() - 30;
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(r.left() + 10, top, r.right() - 10, top);
    p.drawLine(r.left() + 10, bottom, r.right() - 10, bottom);
    p.drawText(QRect(r.left() + 10, r.top() + 4, r.width() - 20, 22), Qt::AlignLeft | Qt::AlignVCenter, le);
    p.drawText(QRect(r.left() + 10, bottom + 4, r.width() - 20, 22), Qt::AlignLeft | Qt::AlignVCenter, te);
    const int x0 = r.left() + 60;
    p.setPen(QPen(Qt::darkGreen, 2, Qt::DashLine));
    p.drawLine(x0, top, x0, bottom);  // template chord, square to the edges
    const double angle = 55 * M_PI / 180;
    // The rib's run across is the height over tan 55°; for a height of 130 px that is 130 / 1.428,
    // about 91 px.
    const int x1 = x0 + static_cast<int>((bottom - top) / std::tan(angle));
    p.setPen(QPen(Qt::blue, 3));
    p.drawLine(x0, top, x1, bottom);  // the oblique rib
    p.setPen(QPen(Qt::red, 1));
    // Qt arc angles are in sixteenths of a degree, counted from three o'clock; starting at -55°
    // with a span of 55° draws the arc from the rib up to the horizontal.
    p.drawArc(QRect(x0 - 28, top - 28, 56, 56), -55 * 16, 55 * 16);
    p.drawText(x0 + 30, top + 22, QStringLiteral("θ"));
}

// The wing's chord plane, the rib square to it and the rib tilted by the dihedral.
void paintInclined(QPainter& p, const QRect& r) {
    const int base = r.bottom() - 20, x0 = r.center().x();
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(r.left() + 10, base, r.right() - 10, base);
    p.setPen(QPen(Qt::darkGreen, 2, Qt::DashLine));
    p.drawLine(x0, base, x0, r.top() + 15);
    const double angle = 25 * M_PI / 180;
    // The rib leans 25° from the vertical, so its top is h·tan 25° to the right; for h = 115 px
    // that is about 53 px.
    const int h = base - r.top() - 15;
    p.setPen(QPen(Qt::blue, 3));
    p.drawLine(x0, base, x0 + static_cast<int>(h * std::tan(angle)), r.top() + 15);
    p.setPen(QPen(Qt::red, 1));
    // From 65° with a 25° span the arc runs from the tilted rib to the vertical.
    p.drawArc(QRect(x0 - 40, base - 40, 80, 80), 65 * 16, 25 * 16);
}

}  // namespace

// --- frmangle -------------------------------------------------------------------------------

ObliqueRibWindow::ObliqueRibWindow(ObliqueRibTool& tool, const Texts& texts, MainWindowView& view, QWidget* parent)
    : QDialog(parent), tool_(tool), view_(view) {
    setObjectName("frmangle");
    setModal(true);
    setWindowTitle(qtext(tool.caption()));
    const QString le = t(texts, "MainTolbar", "15"), te = t(texts, "MainTolbar", "21");
    // The edge labels are captured by value because the sketch paints long after the constructor
    // returns.
    auto* sketch = new Sketch([le, te](QPainter& p, const QRect& r) { paintOblique(p, r, le, te); }, {220, 190}, this);

    const Unit unit = tool.unit();
    // One filter, limited to the keys of a plain length in the tool's unit, serves all three
    // boxes, the angle box included.
    auto* filter = new KeyFilter([unit](int key) { return acceptsKey(EntryKind::PlainLength, unit, key); }, this);
    auto* grid = new QGridLayout;
    // The two modes take grid rows 0 and 1; rows 2 to 4 hold the boxes, row 5 the airfoil and row
    // 6 the mode note.
    for (int k = 0; k < 2; ++k) {
        option_[static_cast<std::size_t>(k)] = new QRadioButton(t(texts, "FrmAngle", k == 0 ? "2" : "3"), this);
        option_[static_cast<std::size_t>(k)]->setObjectName(QStringLiteral("Option1(%1)").arg(k));
        option_[static_cast<std::size_t>(k)]->setToolTip(t(texts, "FrmAngle", k == 0 ? "2T" : "3T"));
        grid->addWidget(option_[static_cast<std::size_t>(k)], k, 0, 1, 3);
    }
    // Which section the mode takes and which rib it writes, under the modes.
    modeNote_ = new QLabel(this);
    modeNote_->setObjectName("lblmode");
    modeNote_->setWordWrap(true);
    modeNote_->setMinimumWidth(360);
    grid->addWidget(modeNote_, 6, 0, 1, 3);
    const char* labelKeys[] = {"4", "5", "6"};
    for (int k = 0; k < 3; ++k) {
        auto* label = new QLabel(t(texts, "FrmAngle", labelKeys[k]) + (k == 2 ? QStringLiteral(" °") : QString()), this);
        label->setObjectName(QStringLiteral("Label1(%1)").arg(k));
        QLineEdit*& box = text_[static_cast<std::size_t>(k)];
        box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("Text1(%1)").arg(k));
        box->setMaximumWidth(100);
        box->installEventFilter(filter);
        grid->addWidget(label, k + 2, 0);
        grid->addWidget(box, k + 2, 1);
        // Only the two chord boxes get a unit suffix; the angle's degree sign is on its label.
        if (k < 2) grid->addWidget(new QLabel(qtext(std::string(unitSuffixOf(unit))), this), k + 2, 2);
    }
    auto* airfoilLabel = new QLabel(t(texts, "FrmAngle", "7"), this);
    airfoilLabel->setObjectName("Label1(3)");
    airfoil_ = new QLineEdit(this);
    airfoil_->setObjectName("txtprofil");
    // The airfoil name can only be changed through the "..." button.
    airfoil_->setReadOnly(true);
    auto* open = button(this, "cmdouvrir", QStringLiteral("..."), t(texts, "FrmAngle", "7T"));
    grid->addWidget(airfoilLabel, 5, 0);
    grid->addWidget(airfoil_, 5, 1);
    grid->addWidget(open, 5, 2);

    auto* top = new QHBoxLayout;
    top->addWidget(sketch);
    top->addLayout(grid, 1);
    QPushButton *ok = nullptr, *close = nullptr;
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(footButtons(this, texts, "FrmAngle", kObliqueRibHelpTopic, ok, close));

    // The dialog opens with the first mode checked.
    option_[0]->setChecked(true);
    for (int k = 0; k < 2; ++k) {
        // Boxes are copied into the tool before it changes mode, so typed values survive the
        // refresh that showTool does.
        connect(option_[static_cast<std::size_t>(k)], &QRadioButton::clicked, this, [this, k] {
            copyIn();
            tool_.chooseMode(k);
            showTool();
        });
    }
    connect(open, &QPushButton::clicked, this, [this] {
        copyIn();
        tool_.chooseAirfoil(view_);
        showTool();
    });
    connect(ok, &QPushButton::clicked, this, [this] {
        copyIn();
        tool_.compute();
        showTool();
        // This calls QDialog::reject directly, not the override, so tool_.close() is not called on
        // this path.
        if (tool_.closeRequested()) QDialog::reject();
    });
    // Closing goes through the override so the tool hears of it.
    connect(close, &QPushButton::clicked, this, &ObliqueRibWindow::reject);
    showTool();
}

// Maps a tool field to its box; the order is internal chord, template chord, angle, and None gives
// null.
QLineEdit* ObliqueRibWindow::box(RibAngleField field) const {
    switch (field) {
    case RibAngleField::InternalChord: return text_[0];
    case RibAngleField::TemplateChord: return text_[1];
    case RibAngleField::Angle: return text_[2];
    case RibAngleField::None: break;
    }
    return nullptr;
}

void ObliqueRibWindow::copyIn() {
    // The tool's fields are plain strings, so the boxes are copied as typed and the tool parses
    // them.
    tool_.internalChordField = text_[0]->text().toStdString();
    tool_.templateChordField = text_[1]->text().toStdString();
    tool_.angleField = text_[2]->text().toStdString();
}

void ObliqueRibWindow::showTool() {
    text_[0]->setText(qtext(tool_.internalChordField));
    text_[1]->setText(qtext(tool_.templateChordField));
    text_[2]->setText(qtext(tool_.angleField));
    // The output chord is the tool's to fill.
    box(tool_.outputField())->setEnabled(false);
    box(tool_.inputField())->setEnabled(true);
    airfoil_->setText(qtext(tool_.airfoilName()));
    modeNote_->setText(qtext(tool_.modeNote()));
    focusSelected(box(tool_.focus()));
    // Tells the tool its focus request has been carried out, so a later refresh does not move the
    // focus again.
    tool_.focusTaken();
}

// Escape and the window's close button also come here, through QDialog's virtual reject.
void ObliqueRibWindow::reject() {
    tool_.close();
    QDialog::reject();
}

// --- frminclinaison -------------------------------------------------------------------------

InclinedRibWindow::InclinedRibWindow(InclinedRibTool& tool, const Texts& texts, MainWindowView& view, QWidget* parent)
    : QDialog(parent), tool_(tool), view_(view) {
    setObjectName("frminclinaison");
    setModal(true);
    setWindowTitle(qtext(tool.caption()));
    auto* sketch = new Sketch(paintInclined, {200, 150}, this);
    auto* label2 = new QLabel(t(texts, "FrmInclinaisonNervure", "3"), this);
    label2->setObjectName("Label2");
    // The label colours match the sketch pens: dark green for the square rib, blue for the tilted
    // one.
    label2->setStyleSheet("color: darkgreen");
    auto* label3 = new QLabel(t(texts, "FrmInclinaisonNervure", "4"), this);
    label3->setObjectName("Label3");
    label3->setStyleSheet("color: blue");
    auto* sketchBox = new QVBoxLayout;
    sketchBox->addWidget(sketch);
    sketchBox->addWidget(label2);
    sketchBox->addWidget(label3);

    auto* grid = new QGridLayout;
    auto* label1 = new QLabel(t(texts, "FrmInclinaisonNervure", "2") + QStringLiteral(" °"), this);
    angle_ = new QLineEdit(this);
    angle_->setObjectName("Text1");
    angle_->setMaximumWidth(100);
    // A plain number; the millimetre unit only satisfies the filter's signature, since an angle
    // has no length unit.
    angle_->installEventFilter(
        new KeyFilter([](int key) { return acceptsKey(EntryKind::Number, Unit::Millimetres, key); }, this));
    auto* label4 = new QLabel(t(texts, "FrmInclinaisonNervure", "5"), this);
    label4->setObjectName("Label4");
    airfoil_ = new QLineEdit(this);
    airfoil_->setObjectName("txtprofil");
    airfoil_->setReadOnly(true);
    auto* open = button(this, "cmdouvrir", QStringLiteral("..."), t(texts, "FrmInclinaisonNervure", "5T"));
    grid->addWidget(label1, 0, 0);
    grid->addWidget(angle_, 0, 1);
    grid->addWidget(label4, 1, 0);
    grid->addWidget(airfoil_, 1, 1);
    grid->addWidget(open, 1, 2);
    grid->setRowStretch(2, 1);

    auto* top = new QHBoxLayout;
    top->addLayout(sketchBox);
    top->addLayout(grid, 1);
    QPushButton *ok = nullptr, *close = nullptr;
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(footButtons(this, texts, "FrmInclinaisonNervure", kInclinedRibHelpTopic, ok, close));

    connect(open, &QPushButton::clicked, this, [this] {
        // The box changes only when the tool reports that an airfoil was chosen.
        if (tool_.chooseAirfoil(view_)) airfoil_->setText(qtext(tool_.airfoilName()));
    });
    connect(ok, &QPushButton::clicked, this, [this] {
        // Only the angle is an input here; the airfoil is already in the tool.
        tool_.angleField = angle_->text().toStdString();
        tool_.compute();
        // Focus returns to the angle only when the tool asks for it, for instance after a rejected
        // value.
        if (tool_.focus() == RibAngleField::Angle) focusSelected(angle_);
        tool_.focusTaken();
        if (tool_.closeRequested()) QDialog::reject();
    });
    connect(close, &QPushButton::clicked, this, &InclinedRibWindow::reject);
    airfoil_->setText(qtext(tool_.airfoilName()));
}

void InclinedRibWindow::reject() {
    tool_.close();
    QDialog::reject();
}

// --- the four windows -------------------------------------------------------------------------

void QtAngleToolWindows::showObliqueRib(ObliqueRibTool& tool) {
    // Runs modally; the dialog lives on the stack and is gone once exec returns.
    ObliqueRibWindow d(tool, texts_, view_, parent_);
    d.exec();
}

void QtAngleToolWindows::showInclinedRib(InclinedRibTool& tool) {
    InclinedRibWindow d(tool, texts_, view_, parent_);
    d.exec();
}

void QtAngleToolWindows::showDihedral() {
    // Built only while dihedral_ is null; later calls show the same window again and bring it to
    // the front.
    if (!dihedral_) dihedral_ = new DihedralWindow(project_.unit(), texts_, platform_, parent_);
    dihedral_->show();
    dihedral_->raise();
    dihedral_->activateWindow();
}

void QtAngleToolWindows::showCoordinatesEditor() {
    // Like the dihedral window, it is built once and then shown, raised and activated on each
    // call.
    if (!coordinates_) coordinates_ = new CoordinatesWindow(project_, texts_, platform_, parent_);
    coordinates_->show();
    coordinates_->raise();
    coordinates_->activateWindow();
}

}  // namespace morvaine::gui
