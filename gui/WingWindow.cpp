/*
 * A modeless dialog that edits a wing description held by a WingTool and shows its plan beside the
 * values. Each rebuild makes one form page of line edits per section (the wing, each panel, each
 * spar) from that section's keys, and records every box with its WingField in boxes_. An edit goes
 * to the tool's editor; refreshCheck then colours the refused box and its tab, and gives
 * WingPlanView the check's drawing, or null when the check fails. WingPlanView fits that drawing
 * into its pixels via twips and maps clicks back to rib numbers. The outputs box mirrors
 * tool_.outputs both ways, and makeRibs lends the tool a progress dialog and PDF printer only for
 * the run.
 */
#include "WingWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "HelpButton.h"
#include "WingJobWidgets.h"
#include "QPainterSurface.h"
#include "QtPlatformServices.h"
#include "QtPrinter.h"
#include "commands/WingCommands.h"
#include "tools/WingPlan.h"
#include "rib/RibLayout.h"
#include "settings/HelpPages.h"
#include "settings/Language.h"
#include "text/Texts.h"

namespace morvaine::gui {
namespace {

// Within this many pixels of a rib's outline a click still picks it.
constexpr double kClickPixels = 4;

// Every caption of this dialog is looked up by key in the FrmWing section of the tool's texts.
QString wingText(const WingTool& tool, const char* key) { return qtext(tool.texts().text("FrmWing", key)); }

}  // namespace

// --- the plan ---------------------------------------------------------------------------------

WingPlanView::WingPlanView(QWidget* parent) : QWidget(parent) {
    setObjectName("wingplan");
    setMinimumSize(420, 300);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setCursor(Qt::PointingHandCursor);
}

void WingPlanView::setDrawing(const WingPlanDrawing* drawing) {
    drawing_ = drawing;
    update();
}

// Pixels become twips through the screen's DPI; for example, at 1440 twips per inch and 96 dpi,
// one pixel is 15 twips.
double WingPlanView::twipsPerPixelX() const { return QPainterSurface::kTwipsPerInch / QPainterSurface::deviceDpiX(*this); }
double WingPlanView::twipsPerPixelY() const { return QPainterSurface::kTwipsPerInch / QPainterSurface::deviceDpiY(*this); }

PlanViewFit WingPlanView::fit() const {
    if (!drawing_) return {};
    // The widget's size is given in twips, so the fit works in the same units as the drawing's
    // surface.
    return fitPlanView(drawing_->extent, width() * twipsPerPixelX(), height() * twipsPerPixelY());
}

int WingPlanView::ribAt(QPointF at) const {
    if (!drawing_) return 0;
    const PlanViewFit f = fit();
    // The negated test also turns away a NaN scale, so a zero-size widget finds no rib.
    if (!(f.scale > 0)) return 0;
    const PlanPoint p = f.planPoint(at.x() * twipsPerPixelX(), at.y() * twipsPerPixelY());
    // The click tolerance goes from pixels to plan millimetres: twips per pixel over twips per
    // millimetre, divided by the fit's scale, so a larger scale gives a smaller tolerance on the
    // plan.
    const double mmPerPixel = twipsPerPixelX() / (kTwipsPerMm * f.scale);
    return wingRibAt(*drawing_, p, kClickPixels * mmPerPixel);
}

QPointF WingPlanView::ribCentre(int number) const {
    if (!drawing_) return {};
    const std::optional<PlanPoint> centre = wingRibCentre(*drawing_, number);
    if (!centre) return {};
    const PlanViewFit::ViewTwips at = fit().viewPoint(*centre);
    // The inverse of ribAt's conversion: view twips back to pixels per axis.
    return {at.x / twipsPerPixelX(), at.y / twipsPerPixelY()};
}

void WingPlanView::paintEvent(QPaintEvent*) {
    if (!drawing_) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterSurface surface(painter);
    const PlanViewFit f = fit();
    // With no usable fit nothing is drawn, but the white background still fills.
    if (f.scale > 0) drawWingPlan(surface, *drawing_, f.xTwips, f.yTwips, f.scale);
}

void WingPlanView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // A click off every rib gives 0, and nothing is emitted.
    if (const int rib = ribAt(event->position())) emit ribClicked(rib);
}

// --- the window -------------------------------------------------------------------------------

WingWindow::WingWindow(WingTool& tool, QWidget* parent) : QDialog(parent), tool_(tool) {
    setObjectName("FrmWing");
    // Modeless: the main window stays usable, which a rib click needs to open its template there.
    setModal(false);
    resize(1320, 880);
    const Texts& texts = tool_.texts();

    // Left: the values.
    auto* wingBox = new QGroupBox(wingText(tool_, "20"), this);
    auto* wingLayout = new QVBoxLayout(wingBox);
    wingPage_ = new QWidget(wingBox);
    wingLayout->addWidget(wingPage_);

    auto* panelsBox = new QGroupBox(wingText(tool_, "21"), this);
    panels_ = new QTabWidget(panelsBox);
    panels_->setObjectName("panels");
    auto* addPanel = new QPushButton(wingText(tool_, "23"), panelsBox);
    addPanel->setObjectName("addpanel");
    removePanel_ = new QPushButton(wingText(tool_, "24"), panelsBox);
    removePanel_->setObjectName("removepanel");
    auto* panelButtons = new QHBoxLayout;
    panelButtons->addWidget(addPanel);
    panelButtons->addWidget(removePanel_);
    panelButtons->addStretch(1);
    auto* panelsLayout = new QVBoxLayout(panelsBox);
    panelsLayout->addWidget(panels_, 1);
    panelsLayout->addLayout(panelButtons);

    auto* sparsBox = new QGroupBox(wingText(tool_, "22"), this);
    spars_ = new QTabWidget(sparsBox);
    spars_->setObjectName("spars");
    auto* addSpar = new QPushButton(wingText(tool_, "25"), sparsBox);
    addSpar->setObjectName("addspar");
    removeSpar_ = new QPushButton(wingText(tool_, "26"), sparsBox);
    removeSpar_->setObjectName("removespar");
    auto* sparButtons = new QHBoxLayout;
    sparButtons->addWidget(addSpar);
    sparButtons->addWidget(removeSpar_);
    sparButtons->addStretch(1);
    // Shown in place of the spar tabs while the wing has no spar.
    noSpars_ = new QLabel(wingText(tool_, "35"), sparsBox);
    noSpars_->setWordWrap(true);
    auto* sparsLayout = new QVBoxLayout(sparsBox);
    sparsLayout->addWidget(spars_, 1);
    sparsLayout->addWidget(noSpars_, 1);
    sparsLayout->addLayout(sparButtons);

    auto* left = new QVBoxLayout;
    left->addWidget(wingBox);
    // The panels and spars boxes share the spare height 3 to 2.
    left->addWidget(panelsBox, 3);
    left->addWidget(sparsBox, 2);

    // Right: the plan, what to do with it, and what the values make.
    plan_ = new WingPlanView(this);
    auto* hint = new QLabel(wingText(tool_, "32"), this);
    status_ = new QLabel(this);
    status_->setObjectName("status");
    status_->setWordWrap(true);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* right = new QVBoxLayout;
    right->addWidget(plan_, 1);
    right->addWidget(hint);
    right->addWidget(status_);
    right->addWidget(makeOutputsBox());

    auto* columns = new QHBoxLayout;
    auto* leftWidget = new QWidget(this);
    leftWidget->setLayout(left);
    leftWidget->setFixedWidth(540);
    columns->addWidget(leftWidget);
    columns->addLayout(right, 1);

    const auto button = [this](const QString& text, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        // With auto-default off, Enter in a value box does not press a button of the dialog, such
        // as Make.
        b->setAutoDefault(false);
        return b;
    };
    QPushButton* newWing = button(wingText(tool_, "27"), "new");
    QPushButton* open = button(wingText(tool_, "28"), "open");
    QPushButton* save = button(wingText(tool_, "29"), "save");
    QPushButton* saveAs = button(wingText(tool_, "30"), "saveas");
    QPushButton* make = button(wingText(tool_, "31"), "make");
    QPushButton* help = button(qtext(texts.text("TextButton", "3")), "help");
    QPushButton* close = button(qtext(texts.text("TextButton", "4")), "close");
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {newWing, open, save, saveAs}) buttons->addWidget(b);
    buttons->addSpacing(24);
    buttons->addWidget(make);
    buttons->addStretch(1);
    buttons->addWidget(help);
    buttons->addWidget(close);

    auto* all = new QVBoxLayout(this);
    all->addLayout(columns, 1);
    all->addLayout(buttons);

    connectHelp(help, kHelpWing);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // The tabs are rebuilt only when the tool reports a new wing or an opened file; a cancelled
    // choice leaves them as they are.
    connect(newWing, &QPushButton::clicked, this, [this] {
        if (tool_.newWing()) reload();
    });
    connect(open, &QPushButton::clicked, this, [this] {
        if (tool_.open()) reload();
    });
    connect(save, &QPushButton::clicked, this, [this] {
        tool_.save();
        // Saving changes no value, so only the title and status are refreshed.
        refreshCheck();
    });
    connect(saveAs, &QPushButton::clicked, this, [this] {
        tool_.saveAs();
        refreshCheck();
    });
    connect(make, &QPushButton::clicked, this, &WingWindow::makeRibs);
    connect(addPanel, &QPushButton::clicked, this, [this] {
        tool_.editor().addPanel();
        rebuildTabs();
        // rebuildTabs first restores the old tab; this then shows the new panel, which is the
        // last.
        panels_->setCurrentIndex(panels_->count() - 1);
    });
    connect(removePanel_, &QPushButton::clicked, this, [this] {
        // The button is enabled only with more than one panel, so a tab is current; a false return
        // from the editor leaves the tabs untouched.
        if (tool_.editor().removePanel(static_cast<std::size_t>(panels_->currentIndex()))) rebuildTabs();
    });
    connect(addSpar, &QPushButton::clicked, this, [this] {
        tool_.editor().addSpar();
        rebuildTabs();
        spars_->setCurrentIndex(spars_->count() - 1);
    });
    connect(removeSpar_, &QPushButton::clicked, this, [this] {
        // The button is enabled only with at least one spar, so a spar tab is current here.
        if (tool_.editor().removeSpar(static_cast<std::size_t>(spars_->currentIndex()))) rebuildTabs();
    });
    connect(plan_, &WingPlanView::ribClicked, this, [this](int rib) { tool_.openRib(rib); });

    // Builds every page and runs the first check, so the plan and status are filled before the
    // window shows.
    reload();
}

WingWindow::~WingWindow() = default;

QGroupBox* WingWindow::makeOutputsBox() {
    outputsBox_ = new QGroupBox(wingText(tool_, "40"), this);
    outputsBox_->setObjectName("outputs");
    const auto check = [this](const char* key, const char* name) {
        auto* b = new QCheckBox(wingText(tool_, key), outputsBox_);
        b->setObjectName(name);
        // Any change in the outputs box copies all of its choices back to the tool at once.
        connect(b, &QCheckBox::toggled, this, &WingWindow::copyOutputs);
        return b;
    };
    const auto line = [this](const char* name, int width) {
        auto* b = new QLineEdit(outputsBox_);
        b->setObjectName(name);
        b->setFixedWidth(width);
        // textEdited fires only for the user's typing, not for setText, so filling the box does
        // not write back.
        connect(b, &QLineEdit::textEdited, this, &WingWindow::copyOutputs);
        return b;
    };
    const auto list = [this](const char* name, std::initializer_list<const char*> items) {
        auto* b = new QComboBox(outputsBox_);
        b->setObjectName(name);
        for (const char* item : items) b->addItem(QString::fromLatin1(item));
        connect(b, &QComboBox::currentIndexChanged, this, &WingWindow::copyOutputs);
        return b;
    };
    dxf_ = check("41", "chkdxf");
    pdf_ = check("42", "chkpdf");
    sheets_ = check("43", "chksheets");
    sheetSize_ = line("txtsheet", 110);
    parts_ = check("44", "chkparts");
    // The formats' names are the files' extensions, the same in every language.
    partFormat_ = list("cboparts", {"DXF", "SVG"});
    kerf_ = line("txtkerf", 70);
    marks_ = check("46", "chkmarks");
    planFile_ = check("47", "chkplan");
    // The list order gives the indexes that showOutputs and copyOutputs map: 0 PDF, 1 DXF, 2 SVG.
    planFormat_ = list("cboplan", {"PDF", "DXF", "SVG"});

    auto* grid = new QGridLayout(outputsBox_);
    grid->addWidget(dxf_, 0, 0);
    grid->addWidget(pdf_, 0, 1, 1, 4);
    grid->addWidget(sheets_, 1, 0);
    auto* sheetRow = new QHBoxLayout;
    sheetRow->addWidget(sheetSize_);
    sheetRow->addWidget(new QLabel(wingText(tool_, "56"), outputsBox_));
    sheetRow->addStretch(1);
    grid->addLayout(sheetRow, 1, 1, 1, 4);
    grid->addWidget(parts_, 2, 0);
    grid->addWidget(partFormat_, 2, 1);
    grid->addWidget(new QLabel(wingText(tool_, "45"), outputsBox_), 2, 2, Qt::AlignRight);
    grid->addWidget(kerf_, 2, 3);
    grid->addWidget(marks_, 2, 4);
    grid->addWidget(planFile_, 3, 0);
    grid->addWidget(planFormat_, 3, 1);
    // The empty sixth column takes the spare width, keeping the controls packed to the left.
    grid->setColumnStretch(5, 1);
    showOutputs();
    return outputsBox_;
}

void WingWindow::showOutputs() {
    const WingOutputTexts o = tool_.outputs;  // the boxes below tell their changes back
    // Signals are blocked so that filling one box does not run copyOutputs and overwrite the
    // tool's other choices with boxes not yet filled.
    for (QObject* b : outputsBox_->children()) b->blockSignals(true);
    dxf_->setChecked(o.dxf);
    pdf_->setChecked(o.pdf);
    sheets_->setChecked(o.sheets);
    sheetSize_->setText(qtext(o.sheetSize));
    parts_->setChecked(o.parts);
    partFormat_->setCurrentIndex(o.partFormat == PartFileFormat::Svg ? 1 : 0);
    kerf_->setText(qtext(o.kerf));
    marks_->setChecked(o.marks);
    planFile_->setChecked(o.plan);
    // Dxf gives 1 and Svg 2; any other format shows as PDF.
    planFormat_->setCurrentIndex(o.planFormat == PlanFileFormat::Dxf ? 1 : o.planFormat == PlanFileFormat::Svg ? 2 : 0);
    for (QObject* b : outputsBox_->children()) b->blockSignals(false);
    // One copy back after the fill sets the enabled states and turns any choice the boxes cannot
    // show into the one they show.
    copyOutputs();
}

void WingWindow::copyOutputs() {
    WingOutputTexts& o = tool_.outputs;
    o.dxf = dxf_->isChecked();
    o.pdf = pdf_->isChecked();
    o.sheets = sheets_->isChecked();
    o.sheetSize = sheetSize_->text().toStdString();
    o.parts = parts_->isChecked();
    // Index 1 is SVG; every other index, including -1, is DXF.
    o.partFormat = partFormat_->currentIndex() == 1 ? PartFileFormat::Svg : PartFileFormat::Dxf;
    o.kerf = kerf_->text().toStdString();
    o.marks = marks_->isChecked();
    o.plan = planFile_->isChecked();
    o.planFormat = planFormat_->currentIndex() == 1   ? PlanFileFormat::Dxf
                   : planFormat_->currentIndex() == 2 ? PlanFileFormat::Svg
                                                      : PlanFileFormat::Pdf;
    // A box that does not count is shown so.
    sheetSize_->setEnabled(o.sheets);
    // Format, kerf and marks apply only to part files, so they follow the parts box.
    partFormat_->setEnabled(o.parts);
    kerf_->setEnabled(o.parts);
    marks_->setEnabled(o.parts);
    planFormat_->setEnabled(o.plan);
}

// A linear search over the boxes of the current pages; the wing's version key, for one, has no
// box.
QLineEdit* WingWindow::box(const WingField& field) const {
    for (const auto& [f, b] : boxes_)
        if (f == field) return b;
    return nullptr;
}

QWidget* WingWindow::fieldsPage(WingSectionKind kind, std::size_t index) {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    for (const std::string& key : wingSectionKeys(kind)) {
        // The version is the file's, not the wing's.
        if (kind == WingSectionKind::Wing && key == "version") continue;
        const WingField field{kind, index, key};
        const QString label = qtext(tool_.texts().text("FrmWing", "k_" + key));
        QLineEdit* b = nullptr;
        // A key with a word list gets an editable combo box instead of a plain line edit.
        if (const std::vector<std::string> words = wingKeyWords(kind, key); !words.empty()) {
            // A key that takes words: picked from a list, or typed (empty: not given).
            auto* list = new QComboBox(page);
            list->setEditable(true);
            // NoInsert keeps typed text out of the list, which holds only the key's words.
            list->setInsertPolicy(QComboBox::NoInsert);
            // The empty first item lets a pick clear the value.
            list->addItem(QString());
            for (const std::string& w : words) list->addItem(qtext(w));
            list->setObjectName(QString::fromStdString(key) + "_list");
            // The combo's own line edit is what is recorded, so box() and the refused colouring
            // treat both kinds alike.
            b = list->lineEdit();
            b->setText(qtext(tool_.editor().value(field)));
            // A pick from the list does not emit the line edit's textEdited, so it is forwarded
            // here.
            connect(list, &QComboBox::textActivated, this, [this, field](const QString& text) { edited(field, text); });
            form->addRow(label, list);
        } else {
            b = new QLineEdit(qtext(tool_.editor().value(field)), page);
            form->addRow(label, b);
        }
        // The line edit is named by its key, and a combo holding it by the key plus "_list".
        b->setObjectName(QString::fromStdString(key));
        connect(b, &QLineEdit::textEdited, this, [this, field](const QString& text) { edited(field, text); });
        boxes_.emplace_back(field, b);
    }
    return page;
}

// Throws away every page and builds them again from the editor's wing, since panels and spars may
// have been added or removed. The shown tab of each widget is kept where it still exists.
void WingWindow::rebuildTabs() {
    const int panel = panels_->currentIndex(), spar = spars_->currentIndex();
    // Cleared first, so no recorded box outlives the widgets deleted below.
    boxes_.clear();
    // The old layout goes first, because a widget that already has a layout does not take a new
    // one.
    delete wingPage_->layout();
    // Direct children only: the old wing page, whose boxes go with it.
    qDeleteAll(wingPage_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    auto* wingLayout = new QVBoxLayout(wingPage_);
    wingLayout->setContentsMargins(0, 0, 0, 0);
    wingLayout->addWidget(fieldsPage(WingSectionKind::Wing, 0));
    for (QTabWidget* tabs : {panels_, spars_}) {
        while (tabs->count() > 0) {
            QWidget* w = tabs->widget(0);
            // removeTab does not delete its page, so each page is deleted after it is taken out.
            tabs->removeTab(0);
            delete w;
        }
    }
    const WingDescription& wing = tool_.editor().wing();
    const auto scrolled = [](QWidget* page) {
        auto* area = new QScrollArea;
        area->setWidgetResizable(true);
        area->setFrameShape(QFrame::NoFrame);
        area->setWidget(page);
        return area;
    };
    for (std::size_t i = 0; i < wing.panels.size(); ++i)
        panels_->addTab(scrolled(fieldsPage(WingSectionKind::Panel, i)),
                        wingText(tool_, "33") + " " + QString::number(i + 1));
    for (std::size_t i = 0; i < wing.spars.size(); ++i)
        spars_->addTab(scrolled(fieldsPage(WingSectionKind::Spar, i)),
                       wingText(tool_, "34") + " " + QString::number(i + 1));
    spars_->setVisible(!wing.spars.empty());
    noSpars_->setVisible(wing.spars.empty());
    // The old index is clamped to the new count: showing panel 3 of 3 and removing one gives
    // min(2, 1) = 1, the new last tab. With no spars the index becomes -1.
    panels_->setCurrentIndex(std::min(panel, panels_->count() - 1));
    spars_->setCurrentIndex(std::min(spar, spars_->count() - 1));
    // At least one panel must remain, so removal needs two or more.
    removePanel_->setEnabled(wing.panels.size() > 1);
    removeSpar_->setEnabled(!wing.spars.empty());
    refreshCheck();
}

void WingWindow::reload() { rebuildTabs(); }

void WingWindow::edited(const WingField& field, const QString& text) {
    tool_.editor().setValue(field, text.toStdString());
    refreshCheck();
}

// At most one field is refused at a time; its box turns pink and every other box loses any earlier
// colour.
void WingWindow::refreshCheck() {
    const WingCheck& check = tool_.editor().check();
    setWindowTitle(qtext(tool_.title()));
    for (const auto& [f, b] : boxes_)
        b->setStyleSheet(check.field && *check.field == f ? QStringLiteral("QLineEdit { background: #ffd0d0; }")
                                                            : QString());
    // The tab that holds the refused box says so, whichever tab is shown.
    for (const auto& [tabs, kind] : {std::pair{panels_, WingSectionKind::Panel}, std::pair{spars_, WingSectionKind::Spar}})
        for (int i = 0; i < tabs->count(); ++i) {
            // A tab is marked when the refused field is of its kind and its index equals the
            // tab's.
            const bool refused = check.field && check.field->kind == kind && check.field->index == static_cast<std::size_t>(i);
            // Every other tab is set back to the normal text colour, so a corrected value clears
            // its tab's mark.
            tabs->tabBar()->setTabTextColor(i, refused ? QColor(0xb0, 0, 0) : palette().color(QPalette::WindowText));
        }
    if (check.ok()) {
        plan_->setDrawing(&check.drawing);
        status_->setStyleSheet(QString());
    } else {
        // A failing check blanks the plan, so no outdated outline is shown and clicks find no rib.
        plan_->setDrawing(nullptr);
        status_->setStyleSheet(QStringLiteral("color: #b00000;"));
    }
    status_->setText(qtext(tool_.summary()));
}

// Lends the tool a progress dialog, a PDF printer and callbacks around one blocking makeRibs call,
// then withdraws and frees them all.
void WingWindow::makeRibs() {
    tool_.progress = [this](int done, int total) {
        return showJobStep(progress_, this, wingText(tool_, "9"), qtext(sharedWord(tool_.texts(), SharedWord::Cancel)), done,
                           total);
    };
    tool_.progressEnd = [this] { progress_.reset(); };
    // The choices are copied once more, so the tool runs with what the boxes show.
    copyOutputs();
    printer_ = std::make_unique<QtPrinter>(QtPrinter::Target::Pdf);
    tool_.pdfPrinter = printer_.get();
    tool_.makeRibs();
    // The tool's pointers are cleared before the objects they point at are freed.
    tool_.pdfPrinter = nullptr;
    tool_.progress = nullptr;
    tool_.progressEnd = nullptr;
    // The dialog is also reset here in case the run ended without calling progressEnd.
    progress_.reset();
    printer_.reset();
}

void WingWindow::closeEvent(QCloseEvent* event) {
    // When the tool's confirmation refuses, ignoring the event keeps the dialog open.
    if (!tool_.confirmClose()) {
        event->ignore();
        return;
    }
    refreshCheck();
    event->accept();
}

}  // namespace morvaine::gui
