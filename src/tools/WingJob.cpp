/*
 * Runs the templates option of the rib-set dialogs in two steps. prepare builds every rib from the
 * stored template, and when a PDF is wanted also requires a PDF printer and a page plan, telling
 * any refusal and keeping no ribs. write then checks the chosen outputs, reports overall progress
 * and hands the ribs to writeWingOutputs. It tells the result through a platform that first closes
 * the progress. plan_ and ribs_ carry prepare's result to write.
 */
#include "tools/WingJob.h"

#include "platform/PlatformServices.h"
#include "platform/Printer.h"
#include "text/Errors.h"
#include "text/TextHelpers.h"
#include "text/Texts.h"
#include "tools/WingOutputs.h"
#include "tools/WingPrint.h"

namespace morvaine {

WingJob::WingJob(RibProject ribTemplate, Settings settings, const Texts& texts, PlatformServices& platform)
    : template_(std::move(ribTemplate)), settings_(std::move(settings)), texts_(texts), platform_(platform) {
    view_.option = texts_.text("WingJob", "1");
    view_.dxf = texts_.text("WingJob", "2");
    view_.pdf = texts_.text("WingJob", "3");
    view_.progressTitle = texts_.text("WingJob", "4");
    view_.unavailable = texts_.text("WingJob", "7");
    view_.cancel = texts_.text("TextButton", "2");
    template_.modified = false;
}

// Matches wingPdfPath for the place write builds, which is named major&minor in plan_.folder.
std::string WingJob::pdfPath() const { return plan_.folder + plan_.majorName + "&" + plan_.minorName + ".pdf"; }

bool WingJob::prepare(const RibSetPlan& plan, const EndAirfoil& major, const EndAirfoil& minor,
                      const std::string& caption) {
    plan_ = plan;
    written_.clear();
    // Nothing is written here, so a refusal at any point leaves the disk untouched.
    WingBuild build = buildWingRibs(plan, major, minor, template_, nullptr, settings_, texts_);
    std::string refusal = build.refusal;
    if (build.ok() && makePdf) {
        if (!pdfPrinter) refusal = texts_.text("WingJob", "10");
        else if (const WingPrintResult pages = planWingPrint(build.ribs, settings_, texts_);
                 pages.outcome != PrintOutcome::Printed)
            refusal = pages.refusal;
    }
    if (!refusal.empty()) {
        platform_.message(texts_.text("WingJob", "8") + "\r\n" + refusal, MessageIcon::Warning, MessageButtons::Ok,
                          caption);
        // Clearing ribs_ keeps the ribs of an earlier successful prepare from being written.
        ribs_.clear();
        return false;
    }
    ribs_ = std::move(build.ribs);
    return true;
}

WingJobOutcome WingJob::write(const std::string& caption) {
    // The first message or input prompt through this wrapper calls progressEnd once, so the
    // progress never stands over a message.
    ProgressEndingPlatform platform(platform_, progressEnd);
    const auto failed = [&](const std::string& why) {
        platform.message(texts_.text("WingJob", "10") + "\r\n" + why, MessageIcon::Information, MessageButtons::Ok,
                         texts_.text("Erreur", "1"));
        return WingJobOutcome::Failed;
    };
    const auto cancelled = [&] {
        platform.message(texts_.text("WingJob", "6"), MessageIcon::Information, MessageButtons::Ok, caption);
        return WingJobOutcome::Cancelled;
    };
    WingOutputChoice choice;
    choice.dxf = makeDxf;
    choice.pdf = makePdf;
    const WingOutputCheck checked = checkWingOutputs(ribs_, choice, settings_, texts_);
    if (!checked.ok()) return failed(checked.refusal);
    const int total = wingOutputSteps(ribs_, checked, choice);
    const WingOutputProgress steps = wingOverallProgress(progress, total);
    // Telling 0 of total first lets the user cancel before any file is staged.
    if (progress && !progress(0, total)) return cancelled();
    // The rib table and the templates replace an earlier run's as one set:
    // a cancel or a failure leaves those as they were.
    const WingOutputPlace place{plan_.folder, plan_.majorName + "&" + plan_.minorName, plan_.unit};
    const WingOutputResult r = writeWingOutputs(ribs_, checked, choice, place, settings_, texts_, platform, pdfPrinter,
                                                [](AtomicFileSet&) { return true; }, steps);
    switch (r.outcome) {
    case WingOutputOutcome::Written: break;
    case WingOutputOutcome::Cancelled: return cancelled();
    case WingOutputOutcome::Stopped:
    case WingOutputOutcome::Failed:
        // An empty error means the print already showed its own message, so a second one would
        // repeat it.
        if (r.error.empty()) return WingJobOutcome::Failed;  // told by the print
        return failed(r.error);
    }
    // written_ is set only on success; after a cancel or failure it stays as prepare cleared it.
    written_ = r.written;
    std::string told = texts_.text("WingJob", "5");
    if (makeDxf) told += "\r\n" + std::to_string(r.dxfFiles) + " " + texts_.text("WingJob", "2");
    if (makePdf)
        told += "\r\n" + pdfPath() + " (" + std::to_string(r.pdfPages) + " " + texts_.text("WingJob", "9") + ")";
    platform.message(told, MessageIcon::Information, MessageButtons::Ok, caption);
    return WingJobOutcome::Written;
}

}  // namespace morvaine
