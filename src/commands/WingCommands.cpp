/*
 * Runs the wing window and its link to the main window. WingTool holds an editor of the wing
 * description and handles its file commands, asking before unsaved entries are lost. It builds
 * ribs from the checked plan, with templates made from copies of the main project. It writes rib
 * files and the chosen outputs to a picked folder, or writes one rib and hands it to the main
 * window through the openInMain callback. WingCommands creates a single WingTool at the first Wing
 * command and keeps it, so the entries are there again when the window reopens.
 */
#include "commands/WingCommands.h"

#include <filesystem>
#include <tuple>

#include "airfoil/AirfoilLoading.h"
#include "airfoil/AirfoilReader.h"
#include "commands/MainContext.h"
#include "commands/MainWindowView.h"
#include "commands/ProjectCommands.h"
#include "platform/PlatformServices.h"
#include "project/RibProject.h"
#include "settings/Language.h"
#include "project/Settings.h"
#include "text/Errors.h"
#include "text/TextHelpers.h"
#include "text/Texts.h"
#include "tools/RibSet.h"
#include "tools/WingOutputs.h"
#include "units/LengthText.h"

namespace morvaine {
namespace {

constexpr const char* kSection = "FrmWing";

std::string fileFilter(const Texts& texts) { return texts.text(kSection, "2") + " (*.wing)|*.wing|"; }

}  // namespace

WingTool::WingTool(const RibProject& project, const Settings& settings, const Texts& texts,
                   PlatformServices& platform)
    : project_(project), settings_(settings), texts_(texts), platform_(platform),
      editor_(texts, project.airfoilFolder) {}

std::string WingTool::caption() const { return texts_.text(kSection, "1"); }

std::string WingTool::title() const {
    // A trailing " *" marks unsaved entries.
    return caption() + " - " + editor_.fileName() + (editor_.modified() ? " *" : "");
}

std::string WingTool::summary() const {
    const WingCheck& check = editor_.check();
    if (!check.ok()) return check.problemText;
    std::string span = displayLength(check.plan.spanMm, check.plan.unit);
    // Leading blanks from displayLength are dropped from the span text.
    span.erase(0, span.find_first_not_of(' '));
    std::string ribs = std::to_string(check.plan.ribs.size()) + " " + texts_.text(kSection, "14");
    if (!check.plan.halfRibs.empty())
        ribs += " + " + std::to_string(check.plan.halfRibs.size()) + " " + texts_.text(kSection, "60");
    // The result has the form "<n> FrmWing/14 [+ <m> FrmWing/60], FrmWing/15 <span><unit suffix>".
    return ribs + ", " + texts_.text(kSection, "15") + " " + span + std::string(unitSuffixOf(check.plan.unit));
}

void WingTool::tell(const std::string& text) const {
    platform_.message(text, MessageIcon::Information, MessageButtons::Ok, caption());
}

bool WingTool::confirmClose() {
    // Unmodified entries close without a question.
    if (!editor_.modified()) return true;
    const auto answer =
        platform_.message(texts_.text(kSection, "4"), MessageIcon::Question, MessageButtons::SaveDiscardCancel,
                          caption(), 0);
    // Save closes only when writing succeeds; a cancelled Save As keeps the window open.
    if (answer == MessageAnswer::Save) return save();
    // Cancel, or any answer other than Discard, keeps the window and its entries.
    if (answer != MessageAnswer::Discard) return false;
    // Discarded: the wing as it was saved, so that the next opening shows no stale entries.
    const WingFileRead read = editor_.file().empty() ? WingFileRead{} : readWingFile(editor_.file());
    if (!editor_.file().empty() && read.ok()) editor_.take(read.wing, editor_.file());
    else editor_.startNew();
    return true;
}

bool WingTool::newWing() {
    if (!confirmClose()) return false;
    editor_.startNew();
    return true;
}

bool WingTool::open() {
    if (!confirmClose()) return false;
    FileDialogRequest request;
    request.title = texts_.text(kSection, "5");
    request.filter = fileFilter(texts_);
    request.initialFolder = editor_.folder().string();
    const auto path = platform_.openFile(request);
    if (!path) return false;
    return openPath(*path);
}

bool WingTool::openPath(const std::string& path) {
    const WingFileRead read = readWingFile(path);
    if (!read.ok()) {
        // The entries in the window stay as they were.
        tell(texts_.text(kSection, "13") + "\r\n" +
             wingProblemText(*read.problem, texts_, std::filesystem::path(path).filename().string()));
        return false;
    }
    editor_.take(read.wing, path);
    return true;
}

bool WingTool::writeTo(const std::string& path) {
    try {
        // markSaved runs only after a successful write, so a failed write keeps the entries marked
        // as modified.
        writeFileAtomically(path, editor_.fileText());
    } catch (const std::exception& e) {
        tell(texts_.text(kSection, "12") + "\r\n" + path + ": " + errorText(errorInfoOf(e)));
        return false;
    }
    editor_.markSaved(path);
    return true;
}

bool WingTool::save() {
    // A wing never saved goes through Save As to get a name.
    if (editor_.file().empty()) return saveAs();
    return writeTo(editor_.file().string());
}

bool WingTool::saveAs() {
    FileDialogRequest request;
    request.title = texts_.text(kSection, "6");
    request.filter = fileFilter(texts_);
    request.initialFolder = editor_.folder().string();
    request.proposedName = editor_.fileName();
    request.defaultExtension = "wing";
    request.overwritePrompt = true;
    const auto path = platform_.saveFile(request);
    if (!path) return false;
    return writeTo(*path);
}

// Returns an empty text on success, else the problem text. root always starts as a copy of the
// main project marked unmodified; tip is made only when tip_template is given. Template files are
// searched in the wing file's folder ignoring case, the main template first, so a failing main
// template stops before the tip is read.
std::string WingTool::templates(RibProject& root, RibProject& tip, bool& withTip) const {
    root = project_;
    root.modified = false;
    withTip = false;
    const WingDescription& wing = editor_.check().read;
    // key is the wing-file key named in the problem text when the file is not found.
    for (const auto& [key, value, out] : {std::tuple{"template", &wing.templateFile, &root},
                                          std::tuple{"tip_template", &wing.tipTemplate, &tip}}) {
        if (!value->given()) continue;
        const auto found = findFileIgnoringCase(editor_.folder(), value->text);
        if (!found)
            return wingProblemText(WingProblem{"wing", key, value->line, WingMessage::TemplateFile, value->text},
                                   texts_, editor_.fileName());
        if (out == &tip) {
            tip = project_;
            withTip = true;
        }
        std::string error;
        if (!applyRibTemplateFile(found->string(), *out, texts_, error)) return error;
    }
    return {};
}

WingBuild WingTool::build(const std::string& folder) const {
    WingBuild b;
    const WingCheck& check = editor_.check();
    if (!check.ok()) {
        b.refusal = check.problemText;
        return b;
    }
    // The template's lengths are texts of the program's unit, and the plan's
    // spar texts are the wing's: the two must agree.
    if (check.plan.unit != project_.unit()) {
        b.refusal = texts_.text(kSection, "16") + std::string(unitSuffixOf(check.plan.unit));
        return b;
    }
    RibProject root, tip;
    bool withTip = false;
    b.refusal = templates(root, tip, withTip);
    if (!b.ok()) return b;
    const WingFileWords words{sharedWord(texts_, SharedWord::Rib), sharedWord(texts_, SharedWord::Chord),
                              withFolderSeparator(folder)};
    // The tip template is passed only when tip_template was given; otherwise a null pointer is
    // passed.
    return buildWingPlanRibs(check.plan, check.airfoils, root, withTip ? &tip : nullptr, settings_, texts_, words);
}

std::string WingTool::outputChoice(WingOutputChoice& choice) const {
    const WingOutputTexts& o = outputs;
    const Unit unit = project_.unit();
    // The choice is reset so values from an earlier call do not carry over when a refusal returns
    // early.
    choice = WingOutputChoice{};
    choice.dxf = o.dxf;
    choice.pdf = o.pdf;
    if (o.sheets) {
        const SheetSize size = readSheetSize(o.sheetSize, unit);
        switch (size.problem) {
        case SheetSizeProblem::None: break;
        case SheetSizeProblem::NotWxH: return texts_.text(kSection, "48") + " " + o.sheetSize;
        case SheetSizeProblem::Side:
            return texts_.text(kSection, "49") + " " + size.side +
                   (size.sideProblem == JobLengthProblem::InchEntry ? "\r\n" + inchEntryErrorText(texts_) : "");
        case SheetSizeProblem::NotPositive: return texts_.text(kSection, "50") + " " + o.sheetSize;
        }
        // The sheet size is kept only when it read without a problem.
        choice.sheetMm = std::pair{size.widthMm, size.heightMm};
    }
    if (o.parts) {
        choice.parts = o.partFormat;
        // A minus sign is no key of the length boxes; the part's own rule says why it is refused.
        const bool negative = !o.kerf.empty() && o.kerf[0] == '-';
        // For example "-0.2" reads "0.2" and is stored as -0.2; the part rules then judge the
        // negative kerf.
        const JobLength kerf = readJobLength(std::string_view(o.kerf).substr(negative ? 1 : 0), unit);
        if (!kerf.ok())
            return texts_.text(kSection, "51") + " " + o.kerf +
                   (kerf.problem == JobLengthProblem::InchEntry ? "\r\n" + inchEntryErrorText(texts_) : "");
        choice.partOptions.kerfMm = negative ? -kerf.mm : kerf.mm;
        // One marks checkbox sets all four part markings.
        choice.partOptions.markNumber = choice.partOptions.markName = choice.partOptions.markSpars =
            choice.partOptions.markChord = o.marks;
    }
    if (o.plan) choice.plan = o.planFormat;
    // PDF or plan outputs need a PDF printer; without one the choice is refused.
    if (choice.wantsPrinter() && !pdfPrinter) return texts_.text("WingOutputs", "3");
    return {};
}

// The order of steps is: check the plan, judge the outputs, ask for the folder, build the ribs,
// check the outputs against the ribs, start progress, create the folder, then write. Each refusal
// is reported with FrmWing/8 in front of it.
bool WingTool::makeRibs() {
    const WingCheck& check = editor_.check();
    if (!check.ok()) {
        tell(texts_.text(kSection, "8") + "\r\n" + check.problemText);
        return false;
    }
    // The typed outputs are judged before a folder is asked for.
    WingOutputChoice choice;
    if (const std::string refusal = outputChoice(choice); !refusal.empty()) {
        tell(texts_.text(kSection, "8") + "\r\n" + refusal);
        return false;
    }
    const auto picked = platform_.pickFolder(texts_.text(kSection, "7"));
    if (!picked) return false;
    // The separator lets file names be appended directly to the folder.
    const std::string folder = withFolderSeparator(*picked);
    // The build needs the folder because the rib files' words include its path.
    WingBuild built = build(folder);
    if (!built.ok()) {
        tell(texts_.text(kSection, "8") + "\r\n" + built.refusal);
        return false;
    }
    const WingOutputCheck checked = checkWingOutputs(built.ribs, choice, settings_, texts_, &check.drawing);
    if (!checked.ok()) {
        tell(texts_.text(kSection, "8") + "\r\n" + checked.refusal);
        return false;
    }
    const WingPlan& plan = check.plan;
    const WingFileWords words{sharedWord(texts_, SharedWord::Rib), sharedWord(texts_, SharedWord::Chord), folder};
    const WingOutputPlace place{folder, plan.name, plan.unit};
    const int n = static_cast<int>(built.ribs.size());
    const int total = wingOutputSteps(built.ribs, checked, choice);
    const WingOutputProgress steps = wingOverallProgress(progress, total);
    // Messages end the progress first; the object ends it at the latest when it goes.
    ProgressEndingPlatform platform(platform_, progressEnd);
    // A progress callback that refuses step 0 counts as a cancel before anything is written.
    if (progress && !progress(0, total)) {
        platform.message(texts_.text(kSection, "11"), MessageIcon::Information, MessageButtons::Ok, caption());
        return false;
    }
    try {
        // The picked folder may not exist yet.
        std::filesystem::create_directories(folder);
    } catch (const std::exception& e) {
        platform.message(texts_.text(kSection, "12") + "\r\n" + folder + ": " + errorText(errorInfoOf(e)),
                         MessageIcon::Information, MessageButtons::Ok, caption());
        return false;
    }
    const WingOutputResult r = writeWingOutputs(
        built.ribs, checked, choice, place, settings_, texts_, platform, pdfPrinter,
        [&](AtomicFileSet& stage) {
            for (const WingRib& rib : built.ribs) stage.add(folder + rib.file.name, rib.file.text);
            const RibFileText summary = wingPlanSummary(plan, words, texts_);
            stage.add(folder + summary.name, summary.text);
            return true;
        },
        steps, &check.drawing);
    switch (r.outcome) {
    case WingOutputOutcome::Written: break;
    case WingOutputOutcome::Cancelled:
        platform.message(texts_.text(kSection, "11"), MessageIcon::Information, MessageButtons::Ok, caption());
        return false;
    case WingOutputOutcome::Stopped:
    case WingOutputOutcome::Failed:
        // An empty reason: the print has told it.
        if (!r.error.empty())
            platform.message(texts_.text(kSection, "12") + "\r\n" + r.error, MessageIcon::Information,
                             MessageButtons::Ok, caption());
        return false;
    }
    // The message lists the folder, the rib count, the .dat pattern, the plan's .txt, the rib
    // table and, when chosen, the DXF files.
    std::string told = texts_.text(kSection, "10") + "\r\n" + folder + "\r\n" + std::to_string(n) + " " +
                       texts_.text(kSection, "14") + ": " + plan.name + "*.dat, " + plan.name + ".txt, " +
                       kRibTableFileName + (choice.dxf ? ", *.dxf" : "");
    const char* partExtension = choice.parts == PartFileFormat::Svg ? ".svg" : ".dxf";
    // With sheets, parts are counted as sheet files; parts alone are counted as part files; sheets
    // without parts give DXF sheet files.
    if (choice.parts && choice.sheetMm)
        told += "\r\n" + std::to_string(r.partFiles) + " " + texts_.text(kSection, "53") + ": " + plan.name +
                "-sheet*" + partExtension;
    else if (choice.parts)
        told += "\r\n" + std::to_string(r.partFiles) + " " + texts_.text(kSection, "54") + ": *-part" + partExtension;
    else if (choice.sheetMm)
        told += "\r\n" + std::to_string(r.sheetFiles) + " " + texts_.text(kSection, "53") + ": " + plan.name +
                "-sheet*.dxf";
    if (choice.pdf)
        told += "\r\n" + std::filesystem::path(wingPdfPath(place)).filename().string() + " (" +
                std::to_string(r.pdfPages) + " " + texts_.text(kSection, "52") + ")";
    if (choice.plan)
        told += "\r\n" + texts_.text(kSection, "55") + ": " +
                std::filesystem::path(wingPlanPath(place, *choice.plan)).filename().string();
    platform.message(told, MessageIcon::Information, MessageButtons::Ok, caption());
    return true;
}

bool WingTool::openRib(int number) {
    const WingCheck& check = editor_.check();
    // number counts from 1; an unchecked plan or a number out of range returns false without a
    // message.
    if (!check.ok() || number < 1 || number > static_cast<int>(check.plan.ribs.size())) return false;
    // The rib goes where generated airfoils go, or into the wing file's folder when that setting
    // is empty.
    const std::string folder = withFolderSeparator(project_.generatedAirfoilFolder.empty()
                                                       ? editor_.folder().string()
                                                       : project_.generatedAirfoilFolder);
    // Every rib is built even though only one is used.
    WingBuild built = build(folder);
    if (!built.ok()) {
        tell(texts_.text(kSection, "8") + "\r\n" + built.refusal);
        return false;
    }
    const WingRib& rib = built.ribs[static_cast<std::size_t>(number - 1)];
    // The main window's rib names its airfoil file: it is written where the
    // generated airfoils go, so that the rib saved from there opens again.
    try {
        writeFileAtomically(folder + rib.file.name, rib.file.text);
    } catch (const std::exception& e) {
        tell(texts_.text(kSection, "12") + "\r\n" + folder + rib.file.name + ": " + errorText(errorInfoOf(e)));
        return false;
    }
    // Without an openInMain callback the rib file is still written but false is returned.
    return openInMain && openInMain(rib);
}

// --- the command --------------------------------------------------------------------------

WingCommands::WingCommands(MainContext& context, std::function<void()> prepareAndRedraw)
    : context_(context), prepareAndRedraw_(std::move(prepareAndRedraw)) {
    context_.commands().registerHandler(Command::Wing, [this] { showWing(); });
}

void WingCommands::showWing() {
    // The tool keeps references to the context's project, settings, texts and platform.
    if (!tool_) {
        tool_ = std::make_unique<WingTool>(context_.project(), context_.settings(), context_.texts(),
                                           context_.platform());
        tool_->openInMain = [this](const WingRib& rib) { return openInMain(rib); };
    }
    context_.view().showWingWindow(*tool_);
}

bool WingCommands::openInMain(const WingRib& rib) {
    const Texts& texts = context_.texts();
    // The main window's current work is confirmed first; refusing leaves everything as it was.
    if (!context_.confirmDiscard(texts.text("FrmMainMessage", "9"), texts.text(kSection, "1"))) return false;
    // The airfoil as its file holds it: the main window prepares it as any airfoil it opens.
    AirfoilReadResult read = readAirfoilBytes(rib.file.text);
    // Bytes the reader does not accept return false without a message.
    if (!read.accepted()) return false;
    RibProject& p = context_.project();
    // The rib's values come first, then the airfoil parsed from the file text, with its name and
    // extension taken from the rib's airfoil path.
    p.values() = rib.project.values();
    p.airfoil = std::move(read.airfoil);
    p.airfoilPath = rib.project.airfoilPath;
    p.airfoil.name = airfoilNameOf(p.airfoilPath);
    p.airfoil.extension = airfoilExtensionOf(p.airfoilPath);
    p.airfoilLoaded = true;
    p.airfoilReadOk = true;
    p.invertAirfoil = false;
    // Special views are cleared so the main window shows the rib.
    p.compareMode = p.thicknessCamberMode = p.simplePlotMode = false;
    p.projectPath.clear();
    p.projectFileName.clear();
    // The project gets no file and is marked modified, so a later close asks before discarding it.
    p.modified = true;
    context_.setCaption(airfoilCaption(p, context_.texts()));
    if (prepareAndRedraw_) prepareAndRedraw_();
    return true;
}

// Without a tool there are no entries to lose, so the main window closes freely.
bool WingCommands::queryClose() { return !tool_ || tool_->confirmClose(); }

}  // namespace morvaine
