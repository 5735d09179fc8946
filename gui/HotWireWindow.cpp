/*
 * Builds the hot-wire cut dialog over a HotWireCutDialog it owns. Every edit, tick or combo change
 * calls copyIn, which copies all widgets into dialog_->entries, asks the logic to compute and
 * calls showView. showView shows the saved line when the job is ready and the job's message
 * otherwise, enables Save only for a ready job and repaints the preview, which draws through
 * dialog_->drawPreview. Labels come from the texts' HotWire section by number; the Close and Help
 * labels come from the TextButton section.
 */
#include "HotWireWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "HelpButton.h"
#include "QtPlatformServices.h"
#include "SurfacePreview.h"
#include "dialogs/HotWireDialog.h"
#include "project/RibProject.h"
#include "text/Texts.h"

namespace morvaine::gui {
namespace {

constexpr const char* kSection = "HotWire";

}  // namespace

HotWireWindow::HotWireWindow(const RibProject& project, const Texts& texts, PlatformServices& platform, QWidget* parent)
    : QDialog(parent), dialog_(std::make_unique<HotWireCutDialog>(project, texts, platform)) {
    setObjectName("frmhotwire");
    auto t = [&texts](const char* key) { return qtext(texts.text(kSection, key)); };
    setWindowTitle(t("1"));
    HotWireEntries& e = dialog_->entries;
    // Both airfoil boxes start with the project's airfoil, but only when one is loaded and has a
    // path.
    if (project.airfoilLoaded && !project.airfoilPath.empty()) e.rootFile = e.tipFile = project.airfoilPath;

    auto* grid = new QGridLayout;
    int row = 0;
    // A field at column 0 fills columns 0–1 and keeps the row; one at column 2 fills 2–3 and moves
    // to the next row. So rootChord_ and tipChord_ share row r, and span_ starts row r+1.
    auto field = [&](const char* key, const char* name, const std::string& value, int column = 0) {
        auto* box = new QLineEdit(qtext(value), this);
        box->setObjectName(name);
        grid->addWidget(new QLabel(t(key), this), row, column);
        grid->addWidget(box, row, column + 1);
        if (column == 2) ++row;
        return box;
    };
    // A file row spans columns 1–2 with its button in 3 and always ends the row; when browse
    // returns false nothing changes, otherwise the chosen file is written back into its box and
    // copied in.
    auto file = [&](const char* key, const char* name, const std::string& value, bool root) {
        auto* box = new QLineEdit(qtext(value), this);
        box->setObjectName(name);
        auto* browse = new QPushButton(t("25"), this);
        browse->setObjectName(root ? "cmdroot" : "cmdtip");
        grid->addWidget(new QLabel(t(key), this), row, 0);
        grid->addWidget(box, row, 1, 1, 2);
        grid->addWidget(browse, row, 3);
        ++row;
        connect(browse, &QPushButton::clicked, this, [this, root] {
            if (dialog_->browse(root)) {
                (root ? root_ : tip_)->setText(qtext(root ? dialog_->entries.rootFile : dialog_->entries.tipFile));
                copyIn();
            }
        });
        return box;
    };
    root_ = file("2", "txtroot", e.rootFile, true);
    tip_ = file("3", "txttip", e.tipFile, false);
    // Boxes given literal texts instead of entry values pass them into the entries at the last
    // copyIn of the constructor; for example e.rootChord becomes "200".
    rootChord_ = field("4", "txtrootchord", "200");
    tipChord_ = field("5", "txttipchord", "150", 2);
    span_ = field("6", "txtspan", "600");
    sweep_ = field("7", "txtsweep", e.sweep, 2);
    washout_ = field("8", "txtwashout", e.washout);
    name_ = field("26", "txtname", e.name, 2);
    kerfRoot_ = field("9", "txtkerfroot", "0.5");
    kerfTip_ = field("10", "txtkerftip", "0.6", 2);
    width_ = field("11", "txtwidth", "");
    offset_ = field("12", "txtoffset", "", 2);
    travelX_ = field("13", "txttravelx", "");
    travelY_ = field("14", "txttravely", "", 2);
    feed_ = field("15", "txtfeed", e.feed);
    margin_ = field("43", "txtmargin", e.margin, 2);
    // The controller combo takes columns 0–1, and axes_ at column 2 ends that row; heat_ and
    // points_ share a row the same way.
    controller_ = new QComboBox(this);
    controller_->setObjectName("Combo1");
    controller_->addItems({t("54"), t("55")});
    grid->addWidget(new QLabel(t("16"), this), row, 0);
    grid->addWidget(controller_, row, 1);
    axes_ = field("17", "txtaxes", "XYZA", 2);
    heat_ = new QComboBox(this);
    heat_->setObjectName("Combo2");
    heat_->addItems({t("56"), t("57")});
    grid->addWidget(new QLabel(t("18"), this), row, 0);
    grid->addWidget(heat_, row, 1);
    points_ = field("44", "txtpoints", e.points, 2);
    heatPower_ = field("19", "txtpower", e.heatPower);
    heatOutput_ = field("20", "txtoutput", e.heatOutput, 2);
    lowerFirst_ = new QCheckBox(t("22"), this);
    lowerFirst_->setObjectName("Check1");
    inches_ = new QCheckBox(t("23"), this);
    inches_->setObjectName("Check2");
    grid->addWidget(lowerFirst_, row, 0, 1, 2);
    grid->addWidget(inches_, row, 2, 1, 2);
    ++row;
    spars_ = new QPlainTextEdit(this);
    spars_->setObjectName("txtspars");
    spars_->setFixedHeight(54);
    // The label and the spars box each take a full row, with row advanced inside the call.
    grid->addWidget(new QLabel(t("45"), this), row++, 0, 1, 4);
    grid->addWidget(spars_, row++, 0, 1, 4);

    preview_ = new SurfacePreview([this](DrawingSurface& s, double w, double h) { dialog_->drawPreview(s, w, h); },
                                  QSize(560, 300), this);
    message_ = new QLabel(this);
    message_->setObjectName("Label1");
    message_->setWordWrap(true);
    message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    save_ = new QPushButton(t("24"), this);
    save_->setObjectName("cmdsave");
    auto* close = new QPushButton(qtext(texts.text("TextButton", "4")), this);
    close->setObjectName("cmdok");
    auto* help = new QPushButton(qtext(texts.text("TextButton", "3")), this);
    help->setObjectName("cmdaide");
    connectHelp(help, dialog_->helpTopic());
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(message_, 1);
    buttons->addWidget(save_);
    buttons->addWidget(close);
    buttons->addWidget(help);

    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(preview_, 1);
    layout->addLayout(buttons);
    resize(1100, 900);

    // All line edits exist by now; textEdited fires only for user edits, so setText in the browse
    // and controller handlers does not trigger it, and those handlers call copyIn themselves.
    for (QLineEdit* box : findChildren<QLineEdit*>())
        connect(box, &QLineEdit::textEdited, this, [this] { copyIn(); });
    connect(spars_, &QPlainTextEdit::textChanged, this, [this] { copyIn(); });
    connect(lowerFirst_, &QCheckBox::toggled, this, [this] { copyIn(); });
    connect(inches_, &QCheckBox::toggled, this, [this] { copyIn(); });
    connect(heat_, &QComboBox::currentIndexChanged, this, [this] { copyIn(); });
    connect(controller_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // A controller brings its own axis letters and heat command.
        const HotWireGcodeOptions o =
            defaultGcodeOptions(index == 1 ? HotWireController::LinuxCnc : HotWireController::Grbl);
        axes_->setText(qtext(o.axes));
        // The heat value's enum order is used as the combo index, so it must match the order of
        // the two heat items added above.
        heat_->setCurrentIndex(static_cast<int>(o.heat));
        copyIn();
    });
    connect(save_, &QPushButton::clicked, this, [this] {
        // showView afterwards shows the saved line or the job's message.
        dialog_->save();
        showView();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // Puts the literal defaults into the entries and computes the first job and message.
    copyIn();
}

// Defined here, where HotWireCutDialog is a complete type, for the unique_ptr to delete it.
HotWireWindow::~HotWireWindow() = default;

void HotWireWindow::copyIn() {
    HotWireEntries& e = dialog_->entries;
    // Each box is paired with the entries string it fills; a new text field must be added here to
    // reach the logic.
    const std::pair<QLineEdit*, std::string*> boxes[] = {
        {root_, &e.rootFile},   {tip_, &e.tipFile},         {rootChord_, &e.rootChord}, {tipChord_, &e.tipChord},
        {span_, &e.span},       {sweep_, &e.sweep},         {washout_, &e.washout},     {kerfRoot_, &e.kerfRoot},
        {kerfTip_, &e.kerfTip}, {width_, &e.machineWidth},  {offset_, &e.blockOffset},  {travelX_, &e.travelX},
        {travelY_, &e.travelY}, {feed_, &e.feed},           {margin_, &e.margin},       {points_, &e.points},
        {axes_, &e.axes},       {heatPower_, &e.heatPower}, {heatOutput_, &e.heatOutput}, {name_, &e.name},
    };
    for (const auto& [box, into] : boxes) *into = box->text().toStdString();
    e.spars = spars_->toPlainText().toStdString();
    e.controller = controller_->currentIndex() == 1 ? HotWireController::LinuxCnc : HotWireController::Grbl;
    // The heat index is stored as the raw combo index.
    e.heat = heat_->currentIndex();
    e.lowerFirst = lowerFirst_->isChecked();
    e.inches = inches_->isChecked();
    dialog_->compute();
    showView();
}

void HotWireWindow::showView() {
    const HotWireJob& job = dialog_->job();
    // A job that is not ready shows its message, and Save stays disabled.
    message_->setText(qtext(job.ready() ? dialog_->savedLine() : job.message));
    save_->setEnabled(job.ready());
    preview_->update();
}

}  // namespace morvaine::gui
