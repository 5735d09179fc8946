// The printer of the window program and of morvaine-cli pdf: the system's
// default CUPS printer through Qt print support, or a PDF file when no printer
// is installed or when the printer setup chose one. The printer chosen in the
// printer setup, and its own paper, are kept until the program ends.
#pragma once

#include <QPageSize>
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "platform/Printer.h"

class QBuffer;
class QPagedPaintDevice;
class QPainter;
class QPdfWriter;
class QPrinter;
class QWidget;

namespace morvaine {
class AtomicFileSet;
class QPainterSurface;
}

namespace morvaine::gui {

class QtPrinter final : public Printer {
public:
    enum class Target { DefaultPrinter, Pdf };

    // DefaultPrinter falls back to a PDF file when no printer is installed.
    explicit QtPrinter(Target target = Target::DefaultPrinter);
    ~QtPrinter() override;

    // Parent of the printer setup dialog.
    void setDialogParent(QWidget* parent) { parent_ = parent; }

    bool toPdf() const { return pdf_; }
    // The PDF file of the next documents is added to stage rather than
    // written: it is put in place with the rest of a job's files.
    bool stageInto(AtomicFileSet* stage) override {
        if (stage && !pdf_) return false;
        stage_ = stage;
        return true;
    }

    std::string deviceName() const override;
    void setOrientation(PageOrientation orientation) override;
    void setPaperSize(int code) override;
    bool needsOutputFile() const override;
    void setOutputFile(const std::string& path) override;
    DrawingSurface& beginDocument() override;
    void newPage() override;
    void endDocument() override;
    void abortDocument() noexcept override;
    bool printerInstalled() const override;
    // Without an installed printer nothing is shown and false is returned:
    // the system's dialog would only offer a file name it does not use.
    bool setup() override;

    // The printers the system offers (its CUPS queues), by name.
    static std::vector<std::string> printerNames();
    // Sends the next documents to the printer of that name instead of a PDF
    // file or the default printer; false, and nothing changed, when the
    // system has no printer of that name.
    bool choosePrinter(const std::string& name);

    // The Qt page size of a paper code; the printer's own paper for 256.
    QPageSize pageSizeOf(int code) const;

private:
    void finishPainting();
    // Ends painting and drops the PDF made so far; the output file stays chosen.
    void discard() noexcept;
    // What is painted on: the PDF writer of an open PDF document, else the printer.
    QPagedPaintDevice& device();

    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<QPainterSurface> surface_;
    QWidget* parent_ = nullptr;
    bool pdf_ = false;
    PageOrientation orientation_ = PageOrientation::Landscape;
    int paperCode_ = kPaperA4;
    QPageSize ownPaper_;      // the paper of "the printer's own settings"
    QString outputFile_;      // the PDF asked for, until the document ends
    std::unique_ptr<QBuffer> pdfBytes_;     // the PDF while the document is open
    std::unique_ptr<QPdfWriter> pdfWriter_;
    AtomicFileSet* stage_ = nullptr;
};

// The print preview's printer: the sheets the print makes, drawn on the
// QPrinter a QPrintPreviewDialog hands over, with the papers of the
// window's printer. Nothing is sent anywhere.
class PreviewPrinter final : public Printer {
public:
    PreviewPrinter(QPrinter& preview, const QtPrinter& papers);
    ~PreviewPrinter() override;

    std::string deviceName() const override;
    void setOrientation(PageOrientation orientation) override { orientation_ = orientation; }
    void setPaperSize(int code) override { paperCode_ = code; }
    bool needsOutputFile() const override { return false; }
    void setOutputFile(const std::string&) override {}
    DrawingSurface& beginDocument() override;
    void newPage() override;
    void endDocument() override;
    void abortDocument() noexcept override;
    bool setup() override { return false; }

private:
    QPrinter& preview_;
    const QtPrinter& papers_;
    PageOrientation orientation_ = PageOrientation::Landscape;
    int paperCode_ = kPaperA4;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<QPainterSurface> surface_;
};

}  // namespace morvaine::gui
