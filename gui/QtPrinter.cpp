/*
 * Prints through Qt, either to a CUPS printer through QPrinter or to a PDF that is drawn in memory
 * with QPdfWriter and written out whole at the end. A document follows a fixed call order:
 * orientation, paper and output file are set first, beginDocument returns the drawing surface,
 * newPage separates the pages, and endDocument or abortDocument closes the document. The painter,
 * the surface and the PDF buffer exist only between begin and end. beginDocument first discards
 * anything an earlier failure left open. PreviewPrinter draws the same full-page layout on a
 * print-preview QPrinter, using QtPrinter's paper table and sending nothing.
 */
#include "QtPrinter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QBuffer>
#include <QPdfWriter>
#include <cups/cups.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string_view>

#include "QPainterSurface.h"
#include "text/Errors.h"
#include "text/TextHelpers.h"

namespace morvaine::gui {
namespace {

// Each printer failure is reported as a MorvaineError with the printer error number.
[[noreturn]] void fail(const std::string& description) {
    throw MorvaineError(errnum::kPrinterError, description);
}

// The PDF file could not be made: a file error, not a printer to check.
[[noreturn]] void failFile(const QString& path) {
    throw MorvaineError(errnum::kPathFileAccess, "Path/File access error: " + path.toStdString());
}

}  // namespace

QtPrinter::QtPrinter(Target target) : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    // The PDF path is taken when PDF is asked for, or when the system offers no printer at all.
    pdf_ = target == Target::Pdf || QPrinterInfo::availablePrinters().isEmpty();
    if (pdf_) printer_->setOutputFormat(QPrinter::PdfFormat);
    // The default printer's paper becomes "the printer's own"; with no valid size, A4 is used.
    ownPaper_ = printer_->pageLayout().pageSize();
    if (!ownPaper_.isValid()) ownPaper_ = QPageSize(QPageSize::A4);
    printer_->setCreator(QStringLiteral("Morvaine"));
}

QtPrinter::~QtPrinter() { abortDocument(); }

std::string QtPrinter::deviceName() const {
    if (pdf_) return "PDF";
    return printer_->printerName().toStdString();
}

void QtPrinter::setOrientation(PageOrientation orientation) { orientation_ = orientation; }
void QtPrinter::setPaperSize(int code) { paperCode_ = code; }

// The named codes map to fixed Qt sizes; any other code gives ownPaper_.
QPageSize QtPrinter::pageSizeOf(int code) const {
    switch (code) {
    case kPaperA4: return QPageSize(QPageSize::A4);
    case kPaperLetter: return QPageSize(QPageSize::Letter);
    case kPaperFanfold: return QPageSize(QPageSize::FanFoldGerman);       // 8 1/2 x 12 in
    case kPaperLegal: return QPageSize(QPageSize::Legal);
    case kPaperExecutive: return QPageSize(QPageSize::ExecutiveStandard);  // 7 1/4 x 10 1/2 in
    case kPaperB4: return QPageSize(QPageSize::JisB4);                    // 257 x 364 mm
    case kPaperTabloid: return QPageSize(QPageSize::Tabloid);             // 11 x 17 in
    case kPaperA3: return QPageSize(QPageSize::A3);
    default: return ownPaper_;
    }
}

// True only for a PDF target whose file has not yet been named.
bool QtPrinter::needsOutputFile() const { return pdf_ && outputFile_.isEmpty(); }

void QtPrinter::setOutputFile(const std::string& path) { outputFile_ = QString::fromStdString(path); }

QPagedPaintDevice& QtPrinter::device() {
    if (pdfWriter_) return *pdfWriter_;
    return *printer_;
}

DrawingSurface& QtPrinter::beginDocument() {
    discard();  // a document left open by an earlier failure
    if (pdf_) {
        // Checked before anything is drawn: a PDF needs a named file.
        if (outputFile_.isEmpty()) fail("no output file");
        // Refused before any drawing: a target that is not a regular file,
        // a folder the file cannot be written in.
        const std::filesystem::path target = fileToReplace(QFile::encodeName(outputFile_).toStdString());
        // A bare file name has no parent path, so the working folder "." is the folder checked.
        const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
        // Creating or replacing a file in a folder needs both write and search permission on the
        // folder; errno becomes the program's own error for that path.
        if (::access(folder.c_str(), W_OK | X_OK) != 0) throw errorFromErrno(errno, outputFile_.toStdString());
        // The PDF is made in memory and written whole by writeFileAtomically
        // at the end, which checks every write and keeps an earlier file on
        // a failure; the PDF engine itself does not report a failed write.
        pdfBytes_ = std::make_unique<QBuffer>();
        pdfBytes_->open(QIODevice::WriteOnly);
        pdfWriter_ = std::make_unique<QPdfWriter>(pdfBytes_.get());
        // Taking the printer's resolution makes the surface map twips to the same device units
        // whether the output is PDF or paper.
        pdfWriter_->setResolution(printer_->resolution());
        pdfWriter_->setCreator(QStringLiteral("Morvaine"));
        // completeBaseName drops the folder and the last suffix, so "/tmp/wing.v2.pdf" gives the
        // title "wing.v2".
        pdfWriter_->setTitle(QFileInfo(outputFile_).completeBaseName());
    }
    printer_->setFullPage(true);  // coordinates from the sheet's corner: margins are the user's
    QPageLayout layout(pageSizeOf(paperCode_),
                       orientation_ == PageOrientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    layout.setMode(QPageLayout::FullPageMode);
    // device() is the PDF writer once one exists, so the layout goes to whatever is actually
    // painted on.
    if (!device().setPageLayout(layout)) {
        // A printer that refuses a zero margin keeps its own; the drawing
        // still starts at the sheet's corner in full-page mode.
        device().setPageSize(layout.pageSize());
        device().setPageOrientation(layout.orientation());
    }
    // The painter is begun only after the layout is set, because beginning it starts the first
    // page with the current layout.
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(&device())) {
        painter_.reset();
        discard();
        // failFile does not return, so fail is reached only for a real printer.
        if (pdf_) failFile(outputFile_);
        fail("the printer refused the document");
    }
    painter_->setRenderHint(QPainter::Antialiasing);
    painter_->setRenderHint(QPainter::TextAntialiasing);
    // The surface takes its DPI from the painter's device, which is either the PDF writer or the
    // printer.
    surface_ = std::make_unique<QPainterSurface>(*painter_);
    return *surface_;
}

void QtPrinter::newPage() {
    if (!painter_) fail("no document");
    if (!device().newPage()) fail("the printer refused a new page");
}

void QtPrinter::finishPainting() {
    // The surface holds a reference to the painter, so it is released before the painter.
    surface_.reset();
    if (painter_ && painter_->isActive()) painter_->end();
    painter_.reset();
}

void QtPrinter::endDocument() {
    if (!painter_) fail("no document");
    surface_.reset();
    // For a printer, ending the painter is what closes the job; a false result leaves nothing
    // worth keeping, so the job is aborted.
    const bool ended = painter_->end();
    painter_.reset();
    if (!ended) {
        abortDocument();
        fail("the document could not be completed");
    }
    // Qt hands the job to CUPS on this thread and drops a refusal (a queue
    // that rejects jobs, a server gone) without a word; libcups keeps it.
    if (!pdf_ && cupsLastError() >= IPP_STATUS_ERROR_BAD_REQUEST)
        fail(printer_->printerName().toStdString() + ": " + cupsLastErrorString());
    if (pdf_) {
        const std::string target = QFile::encodeName(outputFile_).toStdString();
        pdfWriter_.reset();
        const QByteArray bytes = pdfBytes_ ? pdfBytes_->data() : QByteArray();
        pdfBytes_.reset();
        // Clearing the file name makes needsOutputFile true again, so each PDF document needs its
        // own file.
        outputFile_.clear();
        // An empty buffer means no PDF was produced; this is reported as a file error for the
        // target.
        if (bytes.isEmpty()) failFile(QFile::decodeName(target.c_str()));
        const std::string_view content(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        // With a stage set, the bytes join the job's other files and are put in place with them;
        // otherwise they are written now.
        if (stage_)
            stage_->add(target, content);
        else
            writeFileAtomically(target, content);
    }
}

// Also called from destructors, so every exception is swallowed to keep noexcept. abort is called
// only for a real printer with a job open.
void QtPrinter::discard() noexcept {
    try {
        if (painter_ && !pdf_) printer_->abort();
        finishPainting();
        pdfWriter_.reset();
        pdfBytes_.reset();
    } catch (...) {
    }
}

void QtPrinter::abortDocument() noexcept {
    discard();
    // Unlike discard, an abort also forgets the chosen PDF file.
    if (pdf_) outputFile_.clear();
}

bool QtPrinter::printerInstalled() const { return !QPrinterInfo::availablePrinters().isEmpty(); }

std::vector<std::string> QtPrinter::printerNames() {
    std::vector<std::string> names;
    for (const QString& name : QPrinterInfo::availablePrinterNames()) names.push_back(name.toStdString());
    return names;
}

// An unknown name returns false before anything changes. A known name aborts any open document and
// leaves PDF mode.
bool QtPrinter::choosePrinter(const std::string& name) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(name));
    if (info.isNull()) return false;
    abortDocument();
    printer_->setOutputFormat(QPrinter::NativeFormat);
    printer_->setPrinterName(info.printerName());
    pdf_ = false;
    outputFile_.clear();
    // The paper of "the printer's own settings" now follows the chosen printer, falling back to A4
    // when its size is invalid.
    ownPaper_ = info.defaultPageSize();
    if (!ownPaper_.isValid()) ownPaper_ = QPageSize(QPageSize::A4);
    return true;
}

bool QtPrinter::setup() {
    // Any open document is aborted before the dialog can change the printer underneath it.
    abortDocument();
    if (!printerInstalled()) return false;
    QPrintDialog dialog(printer_.get(), parent_);
    // Printing to a file is offered, while selection, page range and current page are turned off
    // because a print is always the whole document.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (dialog.exec() != QDialog::Accepted) return false;
    // The dialog may have switched to file output, and printers may have gone away since, so PDF
    // mode is decided again from the dialog's result.
    pdf_ = printer_->outputFormat() == QPrinter::PdfFormat || QPrinterInfo::availablePrinters().isEmpty();
    if (pdf_) printer_->setOutputFormat(QPrinter::PdfFormat);
    ownPaper_ = printer_->pageLayout().pageSize();
    if (!ownPaper_.isValid()) ownPaper_ = QPageSize(QPageSize::A4);
    return true;
}

// --- the print preview's printer ------------------------------------------------------------

PreviewPrinter::PreviewPrinter(QPrinter& preview, const QtPrinter& papers) : preview_(preview), papers_(papers) {}

// Ends any painting still open when the preview is closed.
PreviewPrinter::~PreviewPrinter() { abortDocument(); }

std::string PreviewPrinter::deviceName() const { return papers_.deviceName(); }

DrawingSurface& PreviewPrinter::beginDocument() {
    // Clears painting left from an earlier pass, because a preview dialog can ask for the sheets
    // more than once.
    abortDocument();
    preview_.setFullPage(true);  // as printed: coordinates from the sheet's corner
    // The paper comes from the window's printer, so the preview uses the same sheet size as the
    // print for the same code.
    QPageLayout layout(papers_.pageSizeOf(paperCode_),
                       orientation_ == PageOrientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    layout.setMode(QPageLayout::FullPageMode);
    preview_.setPageLayout(layout);
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(&preview_)) {
        painter_.reset();
        fail("the preview could not be drawn");
    }
    painter_->setRenderHint(QPainter::Antialiasing);
    painter_->setRenderHint(QPainter::TextAntialiasing);
    surface_ = std::make_unique<QPainterSurface>(*painter_);
    return *surface_;
}

void PreviewPrinter::newPage() {
    // Fails both with no document begun and when the preview device refuses another page.
    if (!painter_ || !preview_.newPage()) fail("no page");
}

void PreviewPrinter::endDocument() {
    surface_.reset();
    // Unlike QtPrinter, a preview has nothing to report, so the result of end is not checked.
    if (painter_) painter_->end();
    painter_.reset();
}

void PreviewPrinter::abortDocument() noexcept {
    surface_.reset();
    if (painter_ && painter_->isActive()) painter_->end();
    painter_.reset();
}

}  // namespace morvaine::gui
