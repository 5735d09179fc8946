/*
 * Checks and writes the rib-set outputs: rib table, rib DXF files, parts or nested sheets, the rib
 * PDF and the plan. checkWingOutputs does all building, nesting and page planning, stopping at the
 * first refusal; wingOutputSteps and wingOverallProgress turn its result into one overall count.
 * writeWingOutputs then writes from that check in a fixed order into an AtomicFileSet, committed
 * only when every output succeeds. It must get the ribs, choice and drawing the check saw.
 * ProgressEndingPlatform closes the progress before the first message or prompt.
 */
#include "tools/WingOutputs.h"

#include <cmath>
#include <exception>

#include "platform/Printer.h"
#include "print/PageLayout.h"
#include "print/Paper.h"
#include "text/Errors.h"
#include "text/TextHelpers.h"
#include "text/Texts.h"
#include "tools/WingPrint.h"
#include "units/LengthText.h"

namespace morvaine {

// Problems are tried in order: empty text, a key the length entry would not accept, a parse error
// (InchEntry) or no length (NotALength), then TooLarge when the text fails checkLengthText, the
// value is not finite or exceeds maxMm; TooLarge also resets mm to 0.
JobLength readJobLength(std::string_view text, Unit unit, double maxMm) {
    JobLength out;
    if (text.empty()) {
        out.problem = JobLengthProblem::Empty;
        return out;
    }
    for (unsigned char c : text)
        if (!acceptsKey(EntryKind::PlainLength, unit, c)) {
            out.problem = JobLengthProblem::BadKey;
            return out;
        }
    EntryErrors errors;
    const std::string mmText = parseLength(text, unit, errors);
    if (errors.any() || mmText.empty()) {
        out.problem = errors.any() ? JobLengthProblem::InchEntry : JobLengthProblem::NotALength;
        return out;
    }
    out.mm = numberValue(mmText);
    if (checkLengthText(text, unit) != LengthProblem::None || !std::isfinite(out.mm) || out.mm > maxMm) {
        out.problem = JobLengthProblem::TooLarge;
        out.mm = 0;
    }
    return out;
}

SheetSize readSheetSize(std::string_view text, Unit unit) {
    SheetSize out;
    // The text splits at its first x or X. Example: "300x200" gives 300 by 200 in unit; "300x"
    // fails on the empty second side with Empty as sideProblem; "0x200" reads but ends
    // NotPositive.
    const auto x = text.find_first_of("xX");
    if (x == std::string_view::npos) {
        out.problem = SheetSizeProblem::NotWxH;
        return out;
    }
    double* sides[] = {&out.widthMm, &out.heightMm};
    const std::string_view texts[] = {text.substr(0, x), text.substr(x + 1)};
    for (int i = 0; i < 2; ++i) {
        const JobLength side = readJobLength(texts[i], unit);
        if (!side.ok()) {
            out.problem = SheetSizeProblem::Side;
            out.side = std::string(texts[i]);
            out.sideProblem = side.problem;
            // A failed side leaves both sides at 0, never one side read.
            out.widthMm = out.heightMm = 0;
            return out;
        }
        *sides[i] = side.mm;
    }
    if (!(out.widthMm > 0) || !(out.heightMm > 0)) out.problem = SheetSizeProblem::NotPositive;
    return out;
}

std::string wingPdfPath(const WingOutputPlace& place) { return place.folder + place.name + ".pdf"; }

std::string wingPlanPath(const WingOutputPlace& place, PlanFileFormat format) {
    // Any format other than Pdf or Dxf gets ".svg".
    const char* extension = format == PlanFileFormat::Pdf ? ".pdf" : format == PlanFileFormat::Dxf ? ".dxf" : ".svg";
    return place.folder + place.name + "-plan" + extension;
}

WingPlanSheetsCheck checkWingPlanSheets(const WingPlanDrawing& drawing, const Paper& paper, const Settings& settings,
                                        const Texts& texts) {
    WingPlanSheetsCheck out;
    // A paper defined by the printer is refused before any tiling is tried.
    if (isPrinterDefined(paper)) {
        out.refusal = texts.text("WingOutputs", "1");
        return out;
    }
    out.sheets = planSheets(drawing.extent, paper.lengthMm, paper.heightMm, settings.marginTop.mm,
                            settings.marginBottom.mm, settings.overlap.mm);
    switch (out.sheets.problem) {
    case PlanSheetsProblem::None: break;
    case PlanSheetsProblem::NothingPrintable: out.refusal = texts.text("FrmPrint", "22"); break;
    case PlanSheetsProblem::TooManySheets:
        out.refusal =
            texts.text("WingPlan", "5") + " " + std::to_string(kMaxPageCount) + " " + texts.text("WingPlan", "6");
        break;
    case PlanSheetsProblem::NoOverlap: out.refusal = texts.text("WingPlan", "7"); break;
    }
    return out;
}

WingOutputCheck checkWingOutputs(std::vector<WingRib>& ribs, const WingOutputChoice& choice,
                                 const Settings& settings, const Texts& texts, const WingPlanDrawing* drawing) {
    // The checks run in output order and return at the first refusal, leaving later fields at
    // their defaults. Parts win over plain rib nesting: with parts chosen, sheetMm nests the
    // parts, otherwise it nests the ribs.
    WingOutputCheck out;
    if (choice.parts) {
        out.parts = buildWingParts(ribs, choice.partOptions, texts);
        if (!out.parts.ok()) {
            out.refusal = out.parts.refusal;
            return out;
        }
        if (choice.sheetMm) {
            out.partNesting = nestWingParts(ribs, out.parts, choice.partOptions.kerfMm, choice.sheetMm->first,
                                            choice.sheetMm->second, texts);
            if (!out.partNesting.ok()) {
                out.refusal = out.partNesting.refusal;
                return out;
            }
        }
    } else if (choice.sheetMm) {
        out.nesting = nestWingRibs(ribs, choice.sheetMm->first, choice.sheetMm->second, texts);
        if (!out.nesting.ok()) {
            out.refusal = out.nesting.refusal;
            return out;
        }
    }
    if (choice.pdf) {
        const WingPrintResult pages = planWingPrint(ribs, settings, texts);
        if (pages.outcome != PrintOutcome::Printed) {
            out.refusal = pages.refusal;
            return out;
        }
        out.pdfSheets = pages.sheetCount;
    }
    if (choice.plan) {
        // A plan output needs a drawing; writeWingOutputs relies on this check having refused a
        // null one.
        if (!drawing) {
            out.refusal = texts.text("WingOutputs", "2");
            return out;
        }
        if (*choice.plan == PlanFileFormat::Pdf) {
            const PaperTable papers = paperTable(texts);
            const Paper& paper = paperAt(papers, settings.paperIndex);
            WingPlanSheetsCheck sheets = checkWingPlanSheets(*drawing, paper, settings, texts);
            if (!sheets.ok()) {
                out.refusal = sheets.refusal;
                return out;
            }
            out.planSheets = sheets.sheets;
            out.planPaperCode = paper.code;
            out.planLabels = settings.marginLabels;
        }
    }
    return out;
}

// Turns each kind's own done count into a running overall count: when the kind changes, the last
// count of the previous kind is added to before. Example: three DXF ribs report 1, 2, 3; the PDF's
// first report of 1 becomes 4 of total. This needs each kind to finish on its full count before
// the next starts. With no progress function it always answers continue.
WingOutputProgress wingOverallProgress(const std::function<bool(int done, int total)>& progress, int total) {
    int before = 0, lastDone = 0;
    WingOutputKind current = WingOutputKind::Dxf;
    return [=](WingOutputKind kind, int done, int) mutable {
        if (kind != current) {
            before += lastDone;
            current = kind;
        }
        lastDone = done;
        return !progress || progress(before + done, total);
    };
}

// Must equal the sum of what the writers report, or the overall progress would not end at total.
// Example: 10 ribs with DXF and PDF give 20; parts nested onto 3 sheets add 3 more.
int wingOutputSteps(const std::vector<WingRib>& ribs, const WingOutputCheck& checked, const WingOutputChoice& choice) {
    const int n = static_cast<int>(ribs.size());
    int steps = 0;
    if (choice.dxf) steps += n;
    if (choice.parts)
        steps += choice.sheetMm ? static_cast<int>(checked.partNesting.nesting.sheets.size()) : n;
    else if (choice.sheetMm)
        steps += static_cast<int>(checked.nesting.sheets.size());
    if (choice.pdf) steps += n;
    if (choice.plan) steps += 1;
    return steps;
}

namespace {

// The stage a printer's file goes into for one document, let go on every way out.
class PrinterStage {
public:
    // Puts the printer's output into the stage for one document; the destructor releases it on
    // every return and on exceptions, so the printer never keeps pointing at a dead stage.
    PrinterStage(Printer& printer, AtomicFileSet& stage) : printer_(printer) { staged_ = printer_.stageInto(&stage); }
    ~PrinterStage() { printer_.stageInto(nullptr); }
    PrinterStage(const PrinterStage&) = delete;
    PrinterStage& operator=(const PrinterStage&) = delete;
    bool staged() const { return staged_; }

private:
    Printer& printer_;
    bool staged_ = false;
};

}  // namespace

// checked must come from checkWingOutputs with the same ribs, choice and drawing: parts, nesting,
// plan sheets and a non-null drawing for the plan are taken from it unchecked.
WingOutputResult writeWingOutputs(std::vector<WingRib>& ribs, const WingOutputCheck& checked,
                                  const WingOutputChoice& choice, const WingOutputPlace& place,
                                  const Settings& settings, const Texts& texts, PlatformServices& platform,
                                  Printer* pdfPrinter, const std::function<bool(AtomicFileSet&)>& stageSet,
                                  const WingOutputProgress& progress, const WingPlanDrawing* drawing) {
    WingOutputResult result;
    const auto failed = [&](std::string why) {
        result.outcome = WingOutputOutcome::Failed;
        result.error = std::move(why);
        return result;
    };
    const auto stepsOf = [&](WingOutputKind kind) -> WingProgress {
        if (!progress) return {};
        // Captures progress by reference, which holds because these callbacks are only used inside
        // this call.
        return [&progress, kind](int done, int total) { return progress(kind, done, total); };
    };
    // The outputs write what the checks made: a printer that cannot put its
    // file in the stage would write it outside the set.
    if (choice.wantsPrinter() && !pdfPrinter) return failed(texts.text("WingOutputs", "3"));
    // Every output is added to this stage; each early return below skips the commit.
    AtomicFileSet stage;
    if (stageSet && !stageSet(stage)) {
        result.outcome = WingOutputOutcome::Stopped;
        return result;
    }
    std::vector<std::string> written;
    try {
        // The rib table is always the first file in the set, whatever the choice.
        stage.add(place.folder + kRibTableFileName, ribTableCsv(ribs, place.unit));
        written.push_back(place.folder + kRibTableFileName);
    } catch (const std::exception& e) {
        return failed(errorText(errorInfoOf(e)));
    }
    // Keeps what a writer staged, then returns false on a cancel (no error) or a failure (with its
    // error), either of which stops the outputs.
    const auto took = [&](const WingWriteResult& r) {
        written.insert(written.end(), r.written.begin(), r.written.end());
        if (r.completed) return true;
        if (r.error.empty())
            result.outcome = WingOutputOutcome::Cancelled;
        else
            failed(r.error);
        return false;
    };
    if (choice.dxf) {
        const WingWriteResult r = writeWingRibDxfFiles(ribs, place.folder, stepsOf(WingOutputKind::Dxf), &stage);
        if (!took(r)) return result;
        result.dxfFiles = static_cast<int>(r.written.size());
    }
    if (choice.parts) {
        const WingWriteResult r =
            choice.sheetMm
                ? writeWingPartSheets(checked.parts, checked.partNesting, *choice.parts, place.unit,
                                      choice.sheetMm->first, choice.sheetMm->second, place.folder, place.name,
                                      stepsOf(WingOutputKind::Parts), &stage)
                : writeWingPartFiles(ribs, checked.parts, *choice.parts, place.unit, place.folder,
                                     stepsOf(WingOutputKind::Parts), &stage);
        if (!took(r)) return result;
        result.partFiles = static_cast<int>(r.written.size());
    }
    // Sheets of whole ribs are written only when parts are not chosen, as in the check.
    if (choice.sheetMm && !choice.parts) {
        const WingWriteResult r = writeWingSheetDxfFiles(ribs, checked.nesting, place.folder, place.name,
                                                         stepsOf(WingOutputKind::Sheets), &stage);
        if (!took(r)) return result;
        result.sheetFiles = static_cast<int>(r.written.size());
    }
    if (choice.pdf) {
        PrinterStage staging(*pdfPrinter, stage);
        if (!staging.staged()) return failed(texts.text("WingOutputs", "3"));
        pdfPrinter->setOutputFile(wingPdfPath(place));
        const WingPrintResult r =
            printWingRibs(ribs, settings, texts, platform, *pdfPrinter, stepsOf(WingOutputKind::Pdf));
        // A print cancel is passed on as a cancel, not a failure.
        if (r.outcome == PrintOutcome::Cancelled) {
            result.outcome = WingOutputOutcome::Cancelled;
            return result;
        }
        // The print has already told its failure, so the error stays empty.
        if (r.outcome != PrintOutcome::Printed) return failed({});  // told by the print
        written.push_back(wingPdfPath(place));
        result.pdfPages = r.sheetCount;
    }
    if (choice.plan) {
        const std::string path = wingPlanPath(place, *choice.plan);
        try {
            if (*choice.plan == PlanFileFormat::Pdf) {
                PrinterStage staging(*pdfPrinter, stage);
                if (!staging.staged()) return failed(texts.text("WingOutputs", "3"));
                pdfPrinter->setOutputFile(path);
                printWingPlan(*drawing, checked.planSheets.layout, checked.planPaperCode, checked.planLabels, texts,
                              *pdfPrinter);
            } else {
                stage.add(path, *choice.plan == PlanFileFormat::Svg ? wingPlanSvgContent(*drawing)
                                                                    : wingPlanDxfContent(*drawing));
            }
        } catch (const std::exception& e) {
            return failed(path + ": " + errorText(errorInfoOf(e)));
        }
        written.push_back(path);
        // The plan counts as a single step, reported once it is staged.
        if (progress && !progress(WingOutputKind::Plan, 1, 1)) {
            result.outcome = WingOutputOutcome::Cancelled;
            return result;
        }
    }
    try {
        // Only here do the staged files replace the earlier ones, together; a commit error fails
        // the whole run.
        stage.commit();
    } catch (const std::exception& e) {
        return failed(errorText(errorInfoOf(e)));
    }
    result.outcome = WingOutputOutcome::Written;
    // result.written is filled only on success, though earlier returns have already staged files.
    result.written = std::move(written);
    return result;
}

void ProgressEndingPlatform::endProgress() {
    // Guarded so progressEnd runs at most once however many messages follow.
    if (ended_) return;
    ended_ = true;
    if (end_) end_();
}

MessageAnswer ProgressEndingPlatform::message(const MessageRequest& request) {
    endProgress();
    return inner_.message(request);
}

std::optional<std::string> ProgressEndingPlatform::askInput(const std::string& prompt, const std::string& title,
                                                            const std::string& proposed) {
    // The progress is closed before the prompt too.
    endProgress();
    return inner_.inputBox(prompt, title, proposed);
}

}  // namespace morvaine
