/*
 * Builds the NACA airfoil window as a thin Qt shell over a NacaAirfoilDialog that it creates and
 * owns. Fixed texts are read from the logic's view once, at construction. Afterwards, each user
 * edit of the code or points box, each toggle of the trailing-edge box and each Save click is
 * passed to the logic, and showView then copies the changing lines, Save's enabled state and a
 * repaint into the widgets. The preview paints by calling back into the same logic object.
 */
#include "NacaWindow.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "HelpButton.h"
#include "QtPlatformServices.h"
#include "SurfacePreview.h"
#include "dialogs/NacaAirfoilDialog.h"
#include "text/Texts.h"

namespace morvaine::gui {

NacaWindow::NacaWindow(const RibProject& project, const Texts& texts, PlatformServices& platform, QWidget* parent)
    : QDialog(parent), dialog_(std::make_unique<NacaAirfoilDialog>(project, texts, platform)) {
    setObjectName("frmnaca");
    const NacaDialogView& v = dialog_->view();
    setWindowTitle(qtext(v.caption));

    code_ = new QLineEdit(qtext(v.code), this);
    code_->setObjectName("txtcode");
    // Typed input is capped here, so setCode never receives more than 12 characters from this box;
    // the points box below is capped at 6.
    code_->setMaxLength(12);
    points_ = new QLineEdit(qtext(v.points), this);
    points_->setObjectName("txtpoints");
    points_->setMaxLength(6);
    closed_ = new QCheckBox(qtext(v.closedCheck), this);
    closed_->setObjectName("Check1");
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(qtext(v.codeLabel), this), 0, 0);
    grid->addWidget(code_, 0, 1);
    grid->addWidget(new QLabel(qtext(v.pointsLabel), this), 1, 0);
    grid->addWidget(points_, 1, 1);
    grid->addWidget(closed_, 2, 0, 1, 2);
    grid->setColumnStretch(2, 1);

    // The callback draws through dialog_ at whatever surface and size the preview passes in; 480
    // by 160 is only the starting size.
    preview_ = new SurfacePreview([this](DrawingSurface& s, double w, double h) { dialog_->drawPreview(s, w, h); },
                                  QSize(480, 160), this);
    title_ = new QLabel(this);
    title_->setObjectName("Label1");
    title_->setWordWrap(true);
    count_ = new QLabel(this);
    count_->setObjectName("Label2");
    saved_ = new QLabel(this);
    saved_->setObjectName("Label3");
    saved_->setWordWrap(true);
    saved_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    save_ = new QPushButton(qtext(v.saveButton), this);
    save_->setObjectName("cmdsave");
    auto* close = new QPushButton(qtext(v.closeButton), this);
    close->setObjectName("cmdok");
    auto* help = new QPushButton(qtext(v.helpButton), this);
    help->setObjectName("cmdaide");
    connectHelp(help, v.helpTopic);
    auto* row = new QHBoxLayout;
    row->addWidget(saved_, 1);
    row->addWidget(save_);
    row->addWidget(close);
    row->addWidget(help);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(preview_, 1);
    auto* labels = new QHBoxLayout;
    labels->addWidget(title_, 1);
    labels->addWidget(count_);
    layout->addLayout(labels);
    layout->addLayout(row);
    resize(620, 420);

    // textEdited fires for user typing only, not for programmatic setText, so refreshing the view
    // cannot feed a value back into the logic.
    connect(code_, &QLineEdit::textEdited, this, [this](const QString& t) {
        dialog_->setCode(t.toStdString());
        showView();
    });
    connect(points_, &QLineEdit::textEdited, this, [this](const QString& t) {
        dialog_->setPoints(t.toStdString());
        showView();
    });
    connect(closed_, &QCheckBox::toggled, this, [this](bool on) {
        dialog_->setClosedTrailingEdge(on);
        showView();
    });
    connect(save_, &QPushButton::clicked, this, [this] {
        dialog_->save();
        showView();
    });
    // Close only accepts the dialog; nothing is sent to the logic, so anything not saved is not
    // written.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // Fills the title, point count and saved lines before the window first appears.
    showView();
}

// Defined here rather than in the header because the header only forward-declares
// NacaAirfoilDialog, and unique_ptr needs the complete type to delete it.
NacaWindow::~NacaWindow() = default;

// Re-reads the whole view after every change, so the labels never need to track which input
// changed.
void NacaWindow::showView() {
    const NacaDialogView& v = dialog_->view();
    title_->setText(qtext(v.titleLine));
    count_->setText(qtext(v.pointsLine));
    saved_->setText(qtext(v.savedLine));
    save_->setEnabled(v.saveEnabled);
    preview_->update();
}

}  // namespace morvaine::gui
