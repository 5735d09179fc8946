// What the two rib-set dialogs add: "also make the templates of every rib
// with the current rib's features", as DXF files and a PDF file. The rib open
// when the dialog was called is the template (the dialog clears the project
// before it opens); the set's checks run first, then every rib is built
// before anything is written, so a refusal writes nothing. The rib table,
// the DXF files and the PDF replace an earlier run's as one set: a cancel
// from the progress or a failure leaves those as they were.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "project/RibProject.h"
#include "project/Settings.h"
#include "tools/WingSet.h"

namespace morvaine {

class PlatformServices;
class Printer;
class Texts;

struct WingJobView {
    std::string option;         // WingJob/1: the check box
    std::string dxf, pdf;       // WingJob/2, 3
    std::string unavailable;    // WingJob/7: the option's tooltip when no rib is open
    std::string progressTitle;  // WingJob/4
    std::string cancel;         // TextButton cancel
};

enum class WingJobOutcome { Written, Cancelled, Failed };

class WingJob {
public:
    // ribTemplate: the project as it was before the dialog cleared it.
    WingJob(RibProject ribTemplate, Settings settings, const Texts& texts, PlatformServices& platform);

    // A rib was open: its features can serve.
    bool available() const { return template_.airfoilLoaded; }
    bool makeDxf = false;
    bool makePdf = false;
    bool wanted() const { return available() && (makeDxf || makePdf); }

    // Told when the files start (0 of total) and after each rib's file or
    // pages (done of total); false cancels.
    WingProgress progress;
    // Told once the making of files is over, before anything is said about
    // it: the progress goes away and never stands over a message.
    std::function<void()> progressEnd;
    // Where the PDF goes (the window's PDF printer); the job names its file.
    Printer* pdfPrinter = nullptr;

    const WingJobView& view() const { return view_; }

    // After the set's checks: builds every rib. A refusal is told (titled
    // caption) and nothing is written.
    bool prepare(const RibSetPlan& plan, const EndAirfoil& major, const EndAirfoil& minor,
                 const std::string& caption);
    // After the set's files: the DXF files, then the PDF; tells what was
    // written, the cancel or the failure.
    WingJobOutcome write(const std::string& caption);

    const std::vector<WingRib>& ribs() const { return ribs_; }
    const std::vector<std::string>& written() const { return written_; }
    std::string pdfPath() const;

private:
    RibProject template_;
    Settings settings_;
    const Texts& texts_;
    PlatformServices& platform_;
    WingJobView view_;
    RibSetPlan plan_;
    std::vector<WingRib> ribs_;
    std::vector<std::string> written_;
};

}  // namespace morvaine
