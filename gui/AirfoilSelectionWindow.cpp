/*
 * An airfoil file dialog that is a Qt view over an AirfoilSelection object, which holds the
 * folder, type pattern, chosen file, label texts and the closed and cancelled state. Each widget
 * passes user actions to the logic (changeFolder, chooseType, clickFile, typeName, pressOpen,
 * pressCancel), then the view redraws from it through refreshFiles and refreshLabels. The logic
 * decides when the dialog is done, and finishIfClosed turns that into accept or reject.
 * AirfoilPreview paints the logic's polyline in a fixed twips window scaled to the widget. Signal
 * blockers stop the view's own updates from reaching the logic as user actions.
 */
#include "AirfoilSelectionWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>

#include "HelpButton.h"
#include "QtPlatformServices.h"
#include "dialogs/AirfoilSelectionDialog.h"

namespace morvaine::gui {

namespace {

// The part of the twips plane the preview shows: the whole chord line and
// ordinates from -0.28 to +0.28 of the chord.
constexpr double kLeft = 0, kRight = 6400, kTop = 3600, kBottom = 6400;

// A bold label used as the heading above each field.
QLabel* caption(const std::string& text, QWidget* parent) {
    auto* l = new QLabel(qtext(text), parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

}  // namespace

// The minimum is the size hint, so the preview never shrinks below the twips window at the
// screen's resolution.
AirfoilPreview::AirfoilPreview(AirfoilSelection& logic, QWidget* parent) : QWidget(parent), logic_(logic) {
    setObjectName("Preview");
    setMinimumSize(sizeHint());
}

// Twips to pixels: at 96 DPI the 6400-twip width is 6400 × 96 / 1440 = 426.7, rounded to 427, and
// the 2800-twip height gives 186.7, rounded to 187.
QSize AirfoilPreview::sizeHint() const {
    return {qRound((kRight - kLeft) * logicalDpiX() / 1440.0), qRound((kBottom - kTop) * logicalDpiY() / 1440.0)};
}

// The background is always cleared; the outline appears only when the logic says so. The scale
// stretches the twips window over the widget, and the translation puts kLeft, kTop at the corner.
void AirfoilPreview::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (!logic_.previewShown()) return;
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(width() / (kRight - kLeft), height() / (kBottom - kTop));
    p.translate(-kLeft, -kTop);
    // A zero-width pen draws one pixel wide at any scale.
    QPen chord(Qt::black, 0);
    p.setPen(chord);
    p.drawLine(QPointF(kPreviewChordStart.x, kPreviewChordStart.y), QPointF(kPreviewChordEnd.x, kPreviewChordEnd.y));
    // Being cosmetic, the 1.5 is in pixels, not in scaled twips.
    QPen red(QColor(255, 0, 0), 1.5);
    red.setCosmetic(true);
    p.setPen(red);
    const auto pts = logic_.previewPolyline();
    QPolygonF poly;
    poly.reserve(static_cast<qsizetype>(pts.size()));
    for (const auto& t : pts) poly << QPointF(t.x, t.y);
    p.drawPolyline(poly);
}

AirfoilSelectionWindow::AirfoilSelectionWindow(AirfoilSelection& logic, QWidget* parent) : QDialog(parent), logic_(logic) {
    setObjectName("frmopen");
    const auto& t = logic_.labels();
    setWindowTitle(qtext(t.caption));

    // The places are home, root, then mounted volumes under /media, /mnt or /run/media that are
    // valid and ready. Each item's data is the path to go to, and the display name is shown with
    // the root in parentheses unless the two are the same.
    places_ = new QComboBox(this);
    places_->setObjectName("Drive1");
    places_->addItem(QDir::homePath(), QDir::homePath());
    places_->addItem(QStringLiteral("/"), QStringLiteral("/"));
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        const QString root = v.rootPath();
        if (v.isValid() && v.isReady() &&
            (root.startsWith("/media/") || root.startsWith("/mnt/") || root.startsWith("/run/media/")))
            places_->addItem(v.displayName() == root ? root : v.displayName() + " (" + root + ")", root);
    }

    // Folders only, so the tree never shows files; the file list is filled separately from the
    // logic's pattern.
    model_ = new QFileSystemModel(this);
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    model_->setRootPath(QStringLiteral("/"));
    tree_ = new QTreeView(this);
    tree_->setObjectName("Dir1");
    tree_->setModel(model_);
    tree_->setHeaderHidden(true);
    // Hides every column after the name (size, type, date).
    for (int c = 1; c < model_->columnCount(); ++c) tree_->hideColumn(c);
    tree_->setMinimumSize(220, 220);

    files_ = new QListWidget(this);
    files_->setObjectName("File1");
    files_->setMinimumSize(180, 220);

    types_ = new QComboBox(this);
    types_->setObjectName("Combo1");
    for (const auto& e : AirfoilSelection::typeEntries()) types_->addItem(qtext(e));

    name_ = new QLineEdit(this);
    name_->setObjectName("nomfile1");
    name_->setClearButtonEnabled(true);

    label1_ = new QLabel(this);
    label1_->setObjectName("Label1");
    label1_->setWordWrap(true);
    label2_ = new QLabel(this);
    label2_->setObjectName("Label2");
    path_ = new QLabel(this);
    path_->setObjectName("Lbchemin");

    keep_ = new QCheckBox(this);
    keep_->setObjectName("memP1");
    keepLabel_ = new QLabel(qtext(t.keepAirfoil1), this);
    keepLabel_->setObjectName("LbMem");
    label3_ = new QLabel(this);
    label3_->setObjectName("Label3");
    // The keep checkbox and its label appear only when the logic asks for them; label3 also
    // appears when it has text.
    for (QWidget* w : {static_cast<QWidget*>(keep_), static_cast<QWidget*>(keepLabel_)})
        w->setVisible(logic_.showKeepAirfoil1);
    label3_->setText(qtext(logic_.label3));
    label3_->setVisible(logic_.showKeepAirfoil1 || !logic_.label3.empty());

    preview_ = new AirfoilPreview(logic_, this);

    auto* open = new QPushButton(qtext(t.open), this);
    open->setObjectName("cmdouvrir");
    open->setToolTip(qtext(t.openTip));
    open->setDefault(true);
    auto* cancel = new QPushButton(qtext(t.cancel), this);
    cancel->setObjectName("cmdannuler");
    auto* help = new QPushButton(qtext(t.help), this);
    help->setObjectName("cmdaide");
    connectHelp(help, kAirfoilHelpTopic);

    auto* grid = new QGridLayout;
    grid->addWidget(caption(t.drive, this), 0, 0);
    grid->addWidget(places_, 1, 0);
    grid->addWidget(caption(t.folders, this), 2, 0);
    grid->addWidget(tree_, 3, 0);
    grid->addWidget(caption(t.files, this), 0, 1);
    grid->addWidget(files_, 1, 1, 3, 1);
    grid->addWidget(caption(t.type, this), 4, 1);
    grid->addWidget(types_, 5, 1);
    grid->addWidget(caption(t.path, this), 4, 0);
    grid->addWidget(path_, 5, 0);

    auto* right = new QVBoxLayout;
    right->addWidget(caption(t.fileName, this));
    right->addWidget(name_);
    right->addWidget(preview_);
    right->addWidget(label1_);
    right->addWidget(label2_);
    auto* keepRow = new QHBoxLayout;
    keepRow->addWidget(keep_);
    keepRow->addWidget(keepLabel_, 1);
    keepRow->addWidget(label3_);
    right->addLayout(keepRow);
    right->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(open);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    right->addLayout(buttons);

    auto* top = new QHBoxLayout(this);
    top->addLayout(grid);
    top->addLayout(right, 1);

    // Choosing a place goes to the path stored in the item's data, not its display text.
    connect(places_, &QComboBox::activated, this, [this](int i) { goToFolder(places_->itemData(i).toString()); });
    // A new tree selection moves the logic's folder, then reloads the list and labels; an invalid
    // index is ignored.
    connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (!current.isValid()) return;
                logic_.changeFolder(stdPath(model_->filePath(current)));
                refreshFiles();
                refreshLabels();
            });
    connect(types_, &QComboBox::activated, this, [this](int i) {
        logic_.chooseType(i);
        refreshFiles();
        refreshLabels();
    });
    // Row -1 comes from a cleared or unselected list and is not a click.
    connect(files_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0) return;
        logic_.clickFile(stdPath(files_->item(row)->text()));
        refreshLabels();
    });
    // A double-click may close the dialog through the logic, so it ends in finishIfClosed.
    connect(files_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        logic_.doubleClickFile(stdPath(item->text()));
        finishIfClosed();
    });
    // Enter in the box presses the default button, Open.
    connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) { logic_.typeName(stdPath(text)); });
    connect(keep_, &QCheckBox::toggled, this, [this](bool on) { logic_.setKeepAirfoil1(on); });
    connect(open, &QPushButton::clicked, this, [this] {
        logic_.pressOpen();
        finishIfClosed();
    });
    // Cancel goes through the reject override, so the logic hears pressCancel.
    connect(cancel, &QPushButton::clicked, this, &AirfoilSelectionWindow::reject);

    // Opens on the logic's starting folder, which also fills the list and labels.
    goToFolder(qpath(logic_.folder()));
}

// A folder the model cannot index leaves the tree as it is but still reaches the logic.
void AirfoilSelectionWindow::goToFolder(const QString& folder) {
    const QModelIndex index = model_->index(folder);
    if (index.isValid()) {
        tree_->setCurrentIndex(index);
        tree_->expand(index);
        tree_->scrollTo(index, QAbstractItemView::PositionAtCenter);
    }
    // Also when the tree already stood there: the list and labels follow.
    logic_.changeFolder(stdPath(folder));
    refreshFiles();
    refreshLabels();
}

void AirfoilSelectionWindow::refreshFiles() {
    // With list signals blocked, clearing and refilling send no currentRowChanged, so clickFile
    // does not run for rows the user never chose.
    const QSignalBlocker block(files_);
    files_->clear();
    const QDir dir(qpath(logic_.folder()));
    // Lists the files matching the logic's pattern, hidden ones included, sorted by name without
    // regard to case; afterwards no row is selected.
    files_->addItems(dir.entryList({qtext(logic_.pattern())}, QDir::Files | QDir::Hidden,
                                   QDir::Name | QDir::IgnoreCase));
    files_->setCurrentRow(-1);
}

// Takes every text from the logic and schedules a preview repaint, so it must follow any change to
// the logic.
void AirfoilSelectionWindow::refreshLabels() {
    label1_->setText(qtext(logic_.label1()));
    label2_->setText(qtext(logic_.label2()));
    name_->setText(qpath(logic_.fileNameShown()));
    path_->setText(qpath(logic_.pathLabel()));
    path_->setToolTip(qpath(logic_.folder()));
    preview_->update();
}

// Brings the tree and list in line with a folder and file the logic chose itself. Signals are
// blocked so the tree does not call changeFolder again and the list does not call clickFile.
void AirfoilSelectionWindow::followLogicFolder() {
    const QString folder = qpath(logic_.folder());
    const QModelIndex index = model_->index(folder);
    if (index.isValid() && tree_->currentIndex() != index) {
        const QSignalBlocker block(tree_->selectionModel());
        tree_->setCurrentIndex(index);
        tree_->expand(index);
        tree_->scrollTo(index, QAbstractItemView::PositionAtCenter);
    }
    refreshFiles();
    const QString shown = qpath(logic_.fileNameShown());
    const auto found = files_->findItems(shown, Qt::MatchExactly);
    // The shown name is selected only when it is not empty and matches an item exactly.
    if (!shown.isEmpty() && !found.isEmpty()) {
        const QSignalBlocker block(files_);
        files_->setCurrentItem(found.front());
    }
}

// Runs after Open or a double-click; while the dialog stays open it follows the logic's folder
// first, and the labels are refreshed either way.
void AirfoilSelectionWindow::finishIfClosed() {
    // A typed name may have moved the dialog to another folder.
    if (!logic_.closed()) followLogicFolder();
    refreshLabels();
    if (!logic_.closed()) return;
    // Rejected when the logic says cancelled, Accepted otherwise.
    done(logic_.cancelled() ? QDialog::Rejected : QDialog::Accepted);
}

// Escape, closing the window and Cancel all end here; pressCancel is skipped when the logic has
// already closed.
void AirfoilSelectionWindow::reject() {
    if (!logic_.closed()) logic_.pressCancel();
    QDialog::reject();
}

}  // namespace morvaine::gui
