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

std::string WingJob::pdfPath() const { return plan_.folder + plan_.majorName + "&" + plan_.minorName + ".pdf"; }

bool WingJob::prepare(const RibSetPlan& plan, const EndAirfoil& major, const EndAirfoil& minor,
                      const std::string& caption) {
    plan_ = plan;
    written_.clear();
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
        ribs_.clear();
        return false;
    }
    ribs_ = std::move(build.ribs);
    return true;
}

WingJobOutcome WingJob::write(const std::string& caption) {
    const int n = static_cast<int>(ribs_.size());
    const int total = (makeDxf ? n : 0) + (makePdf ? n : 0);
    ProgressEndingPlatform platform(platform_, progressEnd);
    const auto step = [this, total](int before) -> WingProgress {
        return [this, total, before](int done, int) { return !progress || progress(before + done, total); };
    };
    if (progress) progress(0, total);
    const auto cancelled = [&] {
        platform.message(texts_.text("WingJob", "6"), MessageIcon::Information, MessageButtons::Ok, caption);
        return WingJobOutcome::Cancelled;
    };
    // The rib table goes with the set, before the templates a cancel may cut short.
    try {
        writeFileAtomically(plan_.folder + kRibTableFileName, ribTableCsv(ribs_, plan_.unit));
        written_.push_back(plan_.folder + kRibTableFileName);
    } catch (const std::exception& e) {
        platform.message(texts_.text("WingJob", "10") + "\r\n" + plan_.folder + kRibTableFileName + ": " +
                             errorText(errorInfoOf(e)),
                         MessageIcon::Information, MessageButtons::Ok, texts_.text("Erreur", "1"));
        return WingJobOutcome::Failed;
    }
    if (makeDxf) {
        const WingWriteResult r = writeWingRibDxfFiles(ribs_, plan_.folder, step(0));
        written_.insert(written_.end(), r.written.begin(), r.written.end());
        if (!r.completed) {
            if (r.error.empty()) return cancelled();
            platform.message(texts_.text("WingJob", "10") + "\r\n" + r.error, MessageIcon::Information,
                              MessageButtons::Ok, texts_.text("Erreur", "1"));
            return WingJobOutcome::Failed;
        }
    }
    int sheets = 0;
    if (makePdf) {
        pdfPrinter->setOutputFile(pdfPath());
        const WingPrintResult r = printWingRibs(ribs_, settings_, texts_, platform, *pdfPrinter, step(makeDxf ? n : 0));
        if (r.outcome == PrintOutcome::Cancelled) return cancelled();
        if (r.outcome != PrintOutcome::Printed) return WingJobOutcome::Failed;  // told by the print
        written_.push_back(pdfPath());
        sheets = r.sheetCount;
    }
    std::string told = texts_.text("WingJob", "5");
    if (makeDxf) told += "\r\n" + std::to_string(n) + " " + texts_.text("WingJob", "2");
    if (makePdf) told += "\r\n" + pdfPath() + " (" + std::to_string(sheets) + " " + texts_.text("WingJob", "9") + ")";
    platform.message(told, MessageIcon::Information, MessageButtons::Ok, caption);
    return WingJobOutcome::Written;
}

}  // namespace morvaine
