// What a whole-wing job makes besides its set's own files (every rib's
// airfoil file and the summary): ribs.csv always, and as chosen one DXF file
// per rib, one PDF of every rib, the ribs nested on stock sheets, the ribs
// as cut parts (one file each, or nested on the sheets) and the wing's
// full-size plan. The batch program and the Wing window both go through
// here: everything is checked first (the parts, the nesting, the pages),
// then every file is staged and the whole set put in place at once, so that
// a refusal, a cancel or a failure leaves an earlier run's files as they were.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/PartFiles.h"
#include "parts/RibPart.h"
#include "platform/PlatformServices.h"
#include "print/Paper.h"
#include "project/Settings.h"
#include "tools/WingParts.h"
#include "tools/WingPlanDrawing.h"
#include "tools/WingPlanFiles.h"
#include "tools/WingSheets.h"

namespace morvaine {

class Printer;
class Texts;

// --- the values typed for a job ----------------------------------------------------------

// A length typed for a job (a sheet's side, the kerf), read as the length
// boxes read it: only their keys, not empty, for inches a well-formed
// fraction, at most maxMm.
enum class JobLengthProblem { None, Empty, BadKey, InchEntry, NotALength, TooLarge };
struct JobLength {
    JobLengthProblem problem = JobLengthProblem::None;
    double mm = 0;
    bool ok() const { return problem == JobLengthProblem::None; }
};
JobLength readJobLength(std::string_view text, Unit unit, double maxMm = kMaxLengthMm);

// A stock sheet typed "WxH" (or "W X H"): two lengths, both above 0.
enum class SheetSizeProblem { None, NotWxH, Side, NotPositive };
struct SheetSize {
    SheetSizeProblem problem = SheetSizeProblem::None;
    std::string side;                                   // Side: the side's text
    JobLengthProblem sideProblem = JobLengthProblem::None;  // Side: what is wrong with it
    double widthMm = 0, heightMm = 0;
    bool ok() const { return problem == SheetSizeProblem::None; }
};
SheetSize readSheetSize(std::string_view text, Unit unit);

// --- the outputs -------------------------------------------------------------------------

struct WingOutputChoice {
    bool dxf = false;  // one DXF file per rib
    bool pdf = false;  // every rib in one PDF file, tiled at 1:1 as the page setup says
    // Stock sheets: the templates nested on them, or with parts the parts.
    std::optional<std::pair<double, double>> sheetMm;
    std::optional<PartFileFormat> parts;  // every rib as a cut part
    PartOptions partOptions;
    std::optional<PlanFileFormat> plan;  // the wing's full-size plan (needs the plan's drawing)
    bool wantsPrinter() const { return pdf || plan == PlanFileFormat::Pdf; }
};

// Where the files go and what they are called: folder ends with "/"; name
// the set's (NAME-sheet01.dxf, NAME.pdf, NAME-plan.pdf).
struct WingOutputPlace {
    std::string folder, name;
    Unit unit = Unit::Millimetres;
};
std::string wingPdfPath(const WingOutputPlace& place);
std::string wingPlanPath(const WingOutputPlace& place, PlanFileFormat format);

// What the checks made, ready to be written.
struct WingOutputCheck {
    std::string refusal;  // why nothing can be made; empty when everything can
    WingParts parts;
    WingPartNesting partNesting;
    WingNesting nesting;
    int pdfSheets = 0;
    PlanSheets planSheets;
    int planPaperCode = 0;
    bool planLabels = true;
    bool ok() const { return refusal.empty(); }
};

// The plan's sheets on the page setup's paper, margins and overlap, or the
// refusal (in the language) when they cannot be had; `plan` checks them so.
struct WingPlanSheetsCheck {
    PlanSheets sheets;
    std::string refusal;
    bool ok() const { return refusal.empty(); }
};
WingPlanSheetsCheck checkWingPlanSheets(const WingPlanDrawing& drawing, const Paper& paper, const Settings& settings,
                                        const Texts& texts);

// Every check before a file is written, in the order the files are made:
// the parts (a rib that cannot be cut), their nesting or the templates'
// (a rib larger than the sheet), the PDF's pages (a rib the page setup
// cannot tile), the plan's sheets (drawing: the plan, when one is asked for).
WingOutputCheck checkWingOutputs(std::vector<WingRib>& ribs, const WingOutputChoice& choice,
                                 const Settings& settings, const Texts& texts,
                                 const WingPlanDrawing* drawing = nullptr);

// The steps of the files' progress, one per file (a PDF one per rib, the plan one).
enum class WingOutputKind { Dxf, Parts, Sheets, Pdf, Plan };
using WingOutputProgress = std::function<bool(WingOutputKind kind, int done, int total)>;
int wingOutputSteps(const std::vector<WingRib>& ribs, const WingOutputCheck& checked, const WingOutputChoice& choice);
// One bar over every file of a job: each output's steps told to progress as
// (done, total), the steps of the outputs made before counting as done.
WingOutputProgress wingOverallProgress(const std::function<bool(int done, int total)>& progress, int total);

enum class WingOutputOutcome {
    Written,     // every file in place
    Stopped,     // the set's own files were not staged (the caller knows why)
    Cancelled,   // the progress said stop: nothing written
    Failed,      // nothing written; error says why (empty: the printer told it through the platform)
};
struct WingOutputResult {
    WingOutputOutcome outcome = WingOutputOutcome::Failed;
    std::string error;  // a path and why, as the file helpers word it
    int dxfFiles = 0, sheetFiles = 0, partFiles = 0, pdfPages = 0;
    std::vector<std::string> written;  // every path put in place, in order
};

// Stages the set's own files (stageSet, false to stop), ribs.csv, then the
// chosen outputs as checked, and commits them as one set. The PDF and the
// plan's PDF go through pdfPrinter, which must stage its file (Printer::
// stageInto); a print failure is told through platform as the Print command
// tells it.
WingOutputResult writeWingOutputs(std::vector<WingRib>& ribs, const WingOutputCheck& checked,
                                  const WingOutputChoice& choice, const WingOutputPlace& place,
                                  const Settings& settings, const Texts& texts, PlatformServices& platform,
                                  Printer* pdfPrinter, const std::function<bool(AtomicFileSet&)>& stageSet,
                                  const WingOutputProgress& progress = {}, const WingPlanDrawing* drawing = nullptr);

// A job's messages go through this: the first one ends the progress, so that
// a message (the summary, a cancel, a failure the print tells) never stands
// under the progress dialog.
class ProgressEndingPlatform final : public PlatformServices {
public:
    ProgressEndingPlatform(PlatformServices& inner, const std::function<void()>& end) : inner_(inner), end_(end) {}
    ~ProgressEndingPlatform() override { endProgress(); }
    ProgressEndingPlatform(const ProgressEndingPlatform&) = delete;
    ProgressEndingPlatform& operator=(const ProgressEndingPlatform&) = delete;

    void endProgress();
    MessageAnswer message(const MessageRequest& request) override;
    using PlatformServices::message;
    std::optional<std::string> openFile(const FileDialogRequest& r) override { return inner_.openFile(r); }
    std::optional<std::string> saveFile(const FileDialogRequest& r) override { return inner_.saveFile(r); }
    std::optional<std::string> pickFolder(const std::string& caption) override { return inner_.pickFolder(caption); }
    void setBusy(bool busy) override { inner_.setBusy(busy); }

protected:
    std::optional<std::string> askInput(const std::string& prompt, const std::string& title,
                                        const std::string& proposed) override;

private:
    PlatformServices& inner_;
    const std::function<void()>& end_;
    bool ended_ = false;
};

}  // namespace morvaine
