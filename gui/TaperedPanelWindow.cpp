/*
 * Runs the tapered panel tool. The window owns a TaperedPanelTool and edits seven boxes. Compute
 * copies their texts into the tool's fields, runs the tool, and refresh() shows the resulting
 * view. The rib table is drawn by the tool itself into a widget scrolled by a separate bar.
 * Closing the dialog deletes the window and, with it, the tool.
 */
#include "TaperedPanelWindow.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "FocusSelect.h"
#include "HelpButton.h"
#include "KeyFilter.h"
#include "QPainterSurface.h"
#include "QtPlatformServices.h"
#include "settings/HelpPages.h"
#include "tools/TaperedPanelTool.h"

namespace morvaine::gui {
namespace {

// A tapered panel seen from above: the major chord at the left, the minor
// chord at the right, the leading edge along the top.
class PanelSketch final : public QWidget {
public:
    explicit PanelSketch(QWidget* parent) : QWidget(parent) { setMinimumSize(220, 110); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double w = width() - 10, h = height() - 10;
        // The left edge spans the whole height. The right edge runs from 8% to 70% of the height,
        // so the minor chord is drawn at 62% of the major one.
        const QPointF outline[] = {{5, 5}, {5 + w, 5 + h * 0.08}, {5 + w, 5 + h * 0.7}, {5, 5 + h}};
        p.setPen(QPen(Qt::darkGray, 1.5));
        p.setBrush(QColor(255, 248, 220));
        p.drawPolygon(outline, 4);
        // The spar line from one end to the other.
        p.setPen(QPen(Qt::darkGray, 1, Qt::DashLine));
        p.drawLine(QPointF(5, 5 + h * 0.3), QPointF(5 + w, 5 + h * 0.28));
    }
};

// The table box: the tool draws the rows, scrolled by the bar beside it.
class RibTable final : public QWidget {
public:
    // The table only reads the tool and the bar; both belong to the window that creates the table.
    RibTable(const TaperedPanelTool& logic, const QScrollBar& bar, QWidget* parent)
        : QWidget(parent), logic_(logic), bar_(bar) {
        setObjectName("PicNervures");
        setMinimumSize(300, 180);
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::Base);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QPainterSurface surface(p);
        // The tool turns the bar's value into the table top in millimetres and draws the rows from
        // there.
        logic_.drawTable(surface, logic_.screenTableTopMm(bar_.value()));
    }

private:
    const TaperedPanelTool& logic_;
    const QScrollBar& bar_;
};

// There are 25.4 mm to the inch, and the result is truncated: 45 mm at 96 dpi gives 170 pixels.
int mmToPixels(const QWidget& w, double mm) { return static_cast<int>(mm * w.logicalDpiX() / 25.4); }

}  // namespace

TaperedPanelWindow::TaperedPanelWindow(std::unique_ptr<TaperedPanelTool> logic, Printer* printer, QWidget* parent)
    : QDialog(parent), logic_(std::move(logic)), printer_(printer) {
    setObjectName("frmnervure");
    setModal(false);
    const TaperedPanelView& v = logic_->view();

    // One filter serves all seven boxes, and the tool decides from the key alone, not from which
    // box has it.
    auto* keys = new KeyFilter([this](int key) { return logic_->acceptsKey(key); }, this);
    // Entering any box selects the text of all seven.
    auto* selectAll = new FocusSelect([this](QObject*) {
        for (QLineEdit* b : boxes_) b->selectAll();
    }, this);
    // Label names follow the box indexes 0 to 6, so labels[i] captions boxes_[i].
    const std::array<const char*, 7> labelNames{"Label2", "Label3", "Label1", "Label6", "Label4(0)", "Label4(1)", "Label7"};
    std::array<QLabel*, 7> labels{};
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        boxes_[i] = new QLineEdit(this);
        boxes_[i]->setObjectName(QStringLiteral("txtnerv(%1)").arg(i));
        boxes_[i]->setMaximumWidth(80);
        boxes_[i]->installEventFilter(keys);
        boxes_[i]->installEventFilter(selectAll);
        labels[i] = new QLabel(qtext(v.boxLabels[i]), this);
        labels[i]->setObjectName(labelNames[i]);
        // The buddy lets the label's shortcut move the focus into its box.
        labels[i]->setBuddy(boxes_[i]);
    }
    auto labelled = [&](int i) {
        auto* column = new QVBoxLayout;
        column->addWidget(labels[static_cast<std::size_t>(i)]);
        column->addWidget(boxes_[static_cast<std::size_t>(i)]);
        return column;
    };
    spacing_ = new QLabel(this);
    spacing_->setObjectName("Lblecart");
    spacing_->setMinimumWidth(80);
    spacing_->setFrameShape(QFrame::StyledPanel);
    auto* spacingLabel = new QLabel(qtext(v.spacingLabel), this);
    spacingLabel->setObjectName("Label5");

    // The boxes sit where their values lie on the panel.
    auto* panel = new QGridLayout;
    panel->addLayout(labelled(kTaperSparMajor), 0, 0);
    panel->addLayout(labelled(kTaperSparMinor), 0, 2);
    panel->addLayout(labelled(kTaperMajorChord), 1, 0, Qt::AlignVCenter);
    panel->addWidget(new PanelSketch(this), 1, 1);
    panel->addLayout(labelled(kTaperMinorChord), 1, 2, Qt::AlignVCenter);
    panel->addLayout(labelled(kTaperPanelLength), 2, 1, Qt::AlignHCenter);
    auto* ribs = new QHBoxLayout;
    ribs->addLayout(labelled(kTaperRibCount));
    ribs->addLayout(labelled(kTaperRibThickness));
    auto* spacingColumn = new QVBoxLayout;
    spacingColumn->addWidget(spacingLabel);
    spacingColumn->addWidget(spacing_);
    ribs->addLayout(spacingColumn);
    ribs->addStretch(1);

    // Column heads over the table's columns at 5, 20 and 45 mm.
    auto* heads = new QWidget(this);
    heads->setMinimumHeight(fontMetrics().height() + 4);
    const std::array<const char*, 3> headNames{"Label10", "Label11", "Label12"};
    const std::array<double, 3> headMm{5, 20, 45};
    for (std::size_t i = 0; i < 3; ++i) {
        auto* head = new QLabel(qtext(v.columnHeads[i]), heads);
        head->setObjectName(headNames[i]);
        // The heads are placed by hand at millimetre offsets, outside any layout, so they line up
        // with the columns the tool draws. The third is kept so refresh can hide it.
        head->move(mmToPixels(*this, headMm[i]), 0);
        if (i == 2) sparHead_ = head;
    }
    vbar_ = new QScrollBar(Qt::Vertical, this);
    vbar_->setObjectName("Vbar");
    vbar_->setRange(0, kTaperScrollMax);
    table_ = new RibTable(*logic_, *vbar_, this);
    auto* tableRow = new QHBoxLayout;
    tableRow->setSpacing(0);
    tableRow->addWidget(table_, 1);
    tableRow->addWidget(vbar_);
    // The table repaints whenever the bar moves. qOverload picks the update() that takes no
    // argument.
    connect(vbar_, &QScrollBar::valueChanged, table_, qOverload<>(&QWidget::update));

    auto* compute = new QPushButton(qtext(v.computeButton), this);
    compute->setObjectName("cmdcalcul");
    // Enter computes. The other buttons drop auto-default so a focused one does not take Enter
    // away from Compute.
    compute->setDefault(true);
    print_ = new QPushButton(qtext(v.printButton), this);
    print_->setObjectName("cmdprintnerv");
    print_->setAutoDefault(false);
    auto* close = new QPushButton(qtext(v.closeButton), this);
    close->setObjectName("cmdfermer");
    close->setAutoDefault(false);
    auto* help = new QPushButton(qtext(v.helpButton), this);
    help->setObjectName("cmdaide");
    connectHelp(help, kHelpPanelTools);
    help->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(compute);
    buttons->addWidget(print_);
    buttons->addWidget(close);
    buttons->addWidget(help);

    auto* all = new QVBoxLayout(this);
    all->addLayout(panel);
    all->addLayout(ribs);
    all->addWidget(heads);
    all->addLayout(tableRow, 1);
    all->addLayout(buttons);

    setWindowTitle(qtext(v.caption));
    connect(compute, &QPushButton::clicked, this, &TaperedPanelWindow::compute);
    connect(print_, &QPushButton::clicked, this, &TaperedPanelWindow::print);
    connect(close, &QPushButton::clicked, this, &TaperedPanelWindow::close);
    // Closing unloads the dialog: the next opening starts from empty boxes.
    connect(this, &QDialog::finished, this, &QObject::deleteLater);
    refresh();
}

TaperedPanelWindow::~TaperedPanelWindow() = default;

void TaperedPanelWindow::refresh() {
    const TaperedPanelView& v = logic_->view();
    // Only boxes whose text differs from the tool's field are rewritten, which keeps the cursor in
    // the others.
    for (std::size_t i = 0; i < boxes_.size(); ++i)
        if (boxes_[i]->text().toStdString() != logic_->fields[i]) boxes_[i]->setText(qtext(logic_->fields[i]));
    spacing_->setText(qtext(v.spacing));
    sparHead_->setVisible(v.sparColumnShown);
    // Printing is offered only when a printer was given and the view allows it.
    print_->setEnabled(v.printEnabled && printer_ != nullptr);
    table_->update();
    // A focus request is honoured once: focusTaken clears it so the next refresh does not pull the
    // focus back. The index must lie in 0..6 or at() throws.
    if (v.focus >= 0) {
        QLineEdit* b = boxes_.at(static_cast<std::size_t>(v.focus));
        b->setFocus();
        b->selectAll();
        logic_->focusTaken();
    }
}

void TaperedPanelWindow::compute() {
    // The tool sees the boxes only here. Typed texts reach its fields all seven at a time, just
    // before it computes.
    for (std::size_t i = 0; i < boxes_.size(); ++i) logic_->fields[i] = boxes_[i]->text().toStdString();
    logic_->compute();
    refresh();
}

void TaperedPanelWindow::print() {
    // Without a printer nothing happens, matching the disabled Print button.
    if (printer_) logic_->print(*printer_);
}

}  // namespace morvaine::gui
