/*
 * Prints the colours dialog's test page as one portrait document. When the printer writes files,
 * the user first picks the PDF file, and cancelling that dialog ends everything before the page is
 * drawn. Printing runs under the busy pointer; an exception abandons the document and reports
 * through the Print command's failure text. The optional closing message names the file when one
 * was written.
 */
#include "commands/TestPage.h"

#include <exception>

#include "commands/PrintCommands.h"
#include "commands/Startup.h"
#include "platform/PlatformServices.h"
#include "platform/Printer.h"
#include "rib/StyleSamples.h"
#include "text/Errors.h"
#include "text/Texts.h"

namespace morvaine {

TestPageOutcome printTestPage(const TestPageJob& job) {
    std::string file;
    if (job.printer.needsOutputFile()) {
        FileDialogRequest request;
        request.title = job.texts.text("TextButton", "13");
        request.filter = "(*.pdf)|*.pdf|";
        request.initialFolder = job.initialFolder;
        request.proposedName = "testpage.pdf";
        request.defaultExtension = "pdf";
        request.overwritePrompt = true;
        const auto chosen = job.platform.saveFile(request);
        if (!chosen) return TestPageOutcome::Cancelled;
        file = *chosen;
        // The output file must be set before beginDocument so the page goes into the chosen file.
        job.printer.setOutputFile(file);
    }

    const ProgramVersion v = programVersion();
    const TestPageTexts texts{testPageVersionLine(v.major, v.minor, v.revision),
                              job.texts.text("FrmLines", "18")};
    {
        BusyPointer busy(job.platform);
        try {
            job.printer.setOrientation(PageOrientation::Portrait);
            job.printer.setPaperSize(job.paperCode);
            drawTestPage(job.printer.beginDocument(), texts);
            job.printer.endDocument();
        } catch (const std::exception& e) {
            // Aborting drops the partly drawn document, so nothing half-finished is left open on
            // the printer.
            job.printer.abortDocument();
            job.platform.message(printFailureText(job.texts, errorInfoOf(e)), MessageIcon::Information,
                                 MessageButtons::Ok, job.title);
            return TestPageOutcome::Failed;
        }
    }
    if (job.announce) {
        // An empty file means a real printer, which gets FrmLines/23; a file printer gets
        // FrmLines/24 followed by the path on a new line.
        const std::string text =
            file.empty() ? job.texts.text("FrmLines", "23") : job.texts.text("FrmLines", "24") + "\r\n" + file;
        job.platform.message(text, MessageIcon::Information, MessageButtons::Ok, job.title);
    }
    return TestPageOutcome::Printed;
}

}  // namespace morvaine
