// What the print drivers ask of a printer: orientation, paper, a drawing
// surface per sheet, new page, end of document. The Qt build drives a CUPS
// printer or writes a PDF file; tests hand in a recording fake.
//
// Coordinates of the surface are twips (1440 per inch, 56.7 per millimetre)
// measured from the top-left corner of the current sheet, y downwards.
// Every failure (no printer, job refused, output file not writable) is thrown
// as MorvaineError, number errnum::kPrinterError unless a more precise one
// applies (disk full, permission denied).
#pragma once

#include <string>

#include "print/Paper.h"

namespace morvaine {

class AtomicFileSet;
class DrawingSurface;

enum class PageOrientation { Portrait, Landscape };


class Printer {
public:
    virtual ~Printer() = default;

    // Shown in the page-setup caption.
    virtual std::string deviceName() const = 0;

    // Settings for the next document, made before it starts.
    virtual void setOrientation(PageOrientation orientation) = 0;
    virtual void setPaperSize(int code) = 0;  // a code above, 256 = the printer's own paper

    // True when the document goes to a file (no printer installed, or a PDF
    // file chosen in the printer setup): the caller then asks the user for
    // the file and hands it to setOutputFile before the document starts.
    virtual bool needsOutputFile() const = 0;
    virtual void setOutputFile(const std::string& path) = 0;
    // A printer that makes a file: the file of the next documents added to
    // stage instead of written, to be put in place with the rest of a job's
    // files; null writes them again. False when it makes no file to stage.
    virtual bool stageInto(AtomicFileSet* stage) {
        (void)stage;
        return false;
    }

    // Starts the document; the returned surface draws on the current sheet
    // and stays valid until endDocument or abortDocument.
    virtual DrawingSurface& beginDocument() = 0;
    // Ends the current sheet; the next drawing goes to a fresh one with the
    // same settings.
    virtual void newPage() = 0;
    // Sends the job (or completes the file).
    virtual void endDocument() = 0;
    // Abandons the document after a failure: nothing is printed, no file is
    // left behind. Never throws.
    virtual void abortDocument() noexcept = 0;

    // False when the system has no printer at all: every document goes to a
    // PDF file and the printer setup has nothing to offer.
    virtual bool printerInstalled() const { return true; }

    // The printer setup: lets the user choose the printer (or a PDF file) and
    // the printer's own paper. Returns whether anything was chosen.
    virtual bool setup() = 0;
};

}  // namespace morvaine
