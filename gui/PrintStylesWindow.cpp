/*
 * Shows the modal print colours-and-styles window over a PrintStylesDialog that it borrows. Each
 * line element gets a grid row with colour and style fields, and some rows also get a width field.
 * Rows 9 and up sit under a comparison heading, and kWidthOfRow maps each row to its width field,
 * with -1 meaning none. Every edit goes straight to logic_.editField. A per-column key filter
 * limits which characters can be typed, and the window's own event filter selects a whole column
 * when one of its fields gets focus. OK and reject close the window only when the logic agrees;
 * otherwise showFocus moves focus to the field the view names.
 */
#include "PrintStylesWindow.h"

#include <algorithm>

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "HelpButton.h"
#include "KeyFilter.h"
#include "QPainterSurface.h"
#include "QtPlatformServices.h"
#include "dialogs/PrintStylesDialog.h"
#include "rib/StyleSamples.h"

namespace morvaine::gui {
namespace {

// The width field of each row (txtEpR index); the comparison rows have none.
constexpr std::array<int, kLineElementCount> kWidthOfRow{0, 1, 8, 2, 3, 4, 5, 6, 7, -1, -1};

// Fields are kept narrow and centred so that the three columns line up under their headings.
QLineEdit* smallField(QWidget* parent, const QString& name) {
    auto* f = new QLineEdit(parent);
    f->setObjectName(name);
    f->setMaximumWidth(44);
    f->setAlignment(Qt::AlignCenter);
    return f;
}

}  // namespace

// The palette and auto-fill give the preview a white background under whatever the logic draws.
StylesPreview::StylesPreview(const PrintStylesDialog& logic, QWidget* parent) : QWidget(parent), logic_(logic) {
    setObjectName("Picture1");
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

// Converts millimetres to pixels through the logical DPI, so that a 50 mm width at 96 dpi gives 50
// × 96 / 25.4 ≈ 188 pixels.
QSize StylesPreview::sizeHint() const {
    return {static_cast<int>(kPreviewWidthMm * logicalDpiX() / 25.4),
            static_cast<int>(kPreviewHeightMm * logicalDpiY() / 25.4)};
}

// The painter is wrapped in a QPainterSurface, so the logic draws without touching Qt types.
void StylesPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPainterSurface surface(painter);
    logic_.drawPreview(surface);
}

PrintStylesWindow::PrintStylesWindow(PrintStylesDialog& logic, QWidget* parent) : QDialog(parent), logic_(logic) {
    setObjectName("frmcoul");
    setModal(true);
    // Must precede view(), since opening fills the values copied into the fields below.
    logic_.open();
    const PrintStylesView& v = logic_.view();

    auto* grid = new QGridLayout;
    // Places a centred heading in grid row 0; column 0 stays free for the row labels.
    auto head = [&](const std::string& text, int column) {
        auto* l = new QLabel(qtext(text), this);
        l->setAlignment(Qt::AlignCenter);
        grid->addWidget(l, 0, column);
    };
    head(v.colourHead, 1);
    head(v.styleHead, 2);
    head(v.widthHead, 3);

    // One filter per column, each shared by every field in that column, asks acceptsKey with that
    // column's kind.
    auto* colourFilter =
        new KeyFilter([](int k) { return PrintStylesDialog::acceptsKey(StyleColumn::Colour, k); }, this);
    auto* styleFilter = new KeyFilter([](int k) { return PrintStylesDialog::acceptsKey(StyleColumn::Style, k); }, this);
    auto* widthFilter = new KeyFilter([](int k) { return PrintStylesDialog::acceptsKey(StyleColumn::Width, k); }, this);

    // Grid rows run ahead of element rows once the heading is inserted: elements 0 to 8 sit on
    // grid rows 1 to 9, the heading takes row 10, and elements 9 and 10 take rows 11 and 12.
    int gridRow = 1;
    for (std::size_t row = 0; row < kLineElementCount; ++row) {
        if (row == 9) {  // the comparison rows under their own heading
            auto* heading = new QLabel(qtext(v.comparisonHeading), this);
            QFont bold = heading->font();
            bold.setBold(true);
            heading->setFont(bold);
            grid->addWidget(heading, gridRow++, 0, 1, 4);
        }
        // Comparison rows index their labels from zero, so element 9 uses comparisonLabels[0].
        const std::string& label = row < 9 ? v.rowLabels[row] : v.comparisonLabels[row - 9];
        grid->addWidget(new QLabel(qtext(label), this), gridRow, 0);
        colours_[row] = smallField(this, QStringLiteral("txtcoul(%1)").arg(row));
        colours_[row]->setText(qtext(v.colours[row]));
        colours_[row]->installEventFilter(colourFilter);
        // The window also filters its own fields, for the column selection done on focus.
        colours_[row]->installEventFilter(this);
        grid->addWidget(colours_[row], gridRow, 1);
        styles_[row] = smallField(this, QStringLiteral("txtline(%1)").arg(row));
        styles_[row]->setText(qtext(v.styles[row]));
        styles_[row]->installEventFilter(styleFilter);
        styles_[row]->installEventFilter(this);
        grid->addWidget(styles_[row], gridRow, 2);
        connect(colours_[row], &QLineEdit::textEdited, this, [this, row](const QString& t) {
            logic_.editField({StyleColumn::Colour, row}, t.toStdString());
        });
        connect(styles_[row], &QLineEdit::textEdited, this, [this, row](const QString& t) {
            logic_.editField({StyleColumn::Style, row}, t.toStdString());
        });
        // widths_ is indexed by width field, not by row: row 2 gets txtEpR(8), while rows 9 and 10
        // get no width field.
        if (const int w = kWidthOfRow[row]; w >= 0) {
            const auto wi = static_cast<std::size_t>(w);
            widths_[wi] = smallField(this, QStringLiteral("txtEpR(%1)").arg(w));
            widths_[wi]->setText(qtext(v.widths[wi]));
            // The enabled state is read once here and is not updated later by the window.
            widths_[wi]->setEnabled(logic_.fieldEnabled({StyleColumn::Width, wi}));
            widths_[wi]->installEventFilter(widthFilter);
            widths_[wi]->installEventFilter(this);
            grid->addWidget(widths_[wi], gridRow, 3);
            connect(widths_[wi], &QLineEdit::textEdited, this, [this, wi](const QString& t) {
                logic_.editField({StyleColumn::Width, wi}, t.toStdString());
            });
        }
        ++gridRow;
    }
    // A stretch below the last row keeps the rows packed at the top.
    grid->setRowStretch(gridRow, 1);

    auto* preview = new StylesPreview(logic_, this);
    auto* previewFrame = new QFrame(this);
    previewFrame->setFrameShape(QFrame::StyledPanel);
    auto* previewBox = new QVBoxLayout(previewFrame);
    previewBox->setContentsMargins(1, 1, 1, 1);
    previewBox->addWidget(preview);

    ok_ = new QPushButton(qtext(v.okButton), this);
    ok_->setObjectName("cmdok");
    ok_->setDefault(true);
    cancel_ = new QPushButton(qtext(v.cancelButton), this);
    cancel_->setObjectName("cmdannuler");
    help_ = new QPushButton(qtext(v.helpButton), this);
    help_->setObjectName("cmdaide");
    connectHelp(help_, PrintStylesDialog::kHelpTopic);
    test_ = new QPushButton(qtext(v.testButton), this);
    test_->setObjectName("cmdtest");
    test_->setToolTip(qtext(v.testTooltip));
    // The test button's availability is checked once, at construction.
    test_->setEnabled(logic_.testPageAvailable());
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(test_);
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    buttons->addWidget(help_);

    auto* columns = new QHBoxLayout;
    columns->addLayout(grid);
    columns->addSpacing(12);
    columns->addWidget(previewFrame, 0, Qt::AlignTop);
    auto* all = new QVBoxLayout(this);
    all->addLayout(columns);
    all->addLayout(buttons);
    setWindowTitle(qtext(v.caption));

    connect(ok_, &QPushButton::clicked, this, [this] {
        if (logic_.ok()) {
            accept();
        } else {
            showFocus();
        }
    });
    connect(cancel_, &QPushButton::clicked, this, &PrintStylesWindow::reject);
    connect(test_, &QPushButton::clicked, this, [this] { logic_.printTestPage(); });
}

// at() throws for a row outside the column's array; the final return is reached only for a value
// outside the three enumerators.
QLineEdit* PrintStylesWindow::fieldAt(StyleColumn column, std::size_t row) const {
    switch (column) {
    case StyleColumn::Colour: return colours_.at(row);
    case StyleColumn::Style: return styles_.at(row);
    case StyleColumn::Width: return widths_.at(row);
    }
    return nullptr;
}

void PrintStylesWindow::showFocus() {
    const auto& focus = logic_.view().focus;
    // Nothing is pending, so the logic is left as it is.
    if (!focus) return;
    if (QLineEdit* f = fieldAt(focus->column, focus->row)) {
        f->setFocus(Qt::OtherFocusReason);
        f->selectAll();
    }
    // Clears the request even when no field matched, so the same focus is not applied twice.
    logic_.focusTaken();
}

// Focus on a field selects the text of every field of its column, so that a
// whole column is retyped quickly.
bool PrintStylesWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        auto selectColumn = [watched](const auto& fields) {
            // Only the column that contains the focused field is affected; the other two calls
            // return here.
            if (std::find(fields.begin(), fields.end(), watched) == fields.end()) return;
            for (QLineEdit* f : fields)
                if (f && f->isEnabled()) f->selectAll();
        };
        selectColumn(colours_);
        selectColumn(styles_);
        selectColumn(widths_);
    }
    // The base result is returned, so the focus event still reaches the field.
    return QDialog::eventFilter(watched, event);
}

void PrintStylesWindow::reject() {
    // The logic can refuse, for example while a field holds a value it rejects; the window then
    // stays open and focus goes to the field it names.
    if (logic_.cancel()) {
        QDialog::reject();
        return;
    }
    showFocus();
}

}  // namespace morvaine::gui
