// The colours dialog's test page on the printer, or in a PDF file when the
// printer service writes files: the same page the batch program's testpage
// command writes.
#pragma once

#include <string>

namespace morvaine {

class PlatformServices;
class Printer;
class Texts;

enum class TestPageOutcome { Printed, Cancelled, Failed };

struct TestPageJob {
    Printer& printer;
    PlatformServices& platform;
    const Texts& texts;
    int paperCode;              // the page setup's paper; 256 = the printer's own
    std::string title;          // the main window's caption, for the messages
    std::string initialFolder;  // where the PDF file dialog starts
    bool announce = true;       // tell the user once the page is out
};

// One portrait page (drawTestPage) with the busy pointer. A printer that
// writes files asks for the file first (Cancel prints nothing). A failure
// abandons the page and is told as the Print command tells it.
TestPageOutcome printTestPage(const TestPageJob& job);

}  // namespace morvaine
