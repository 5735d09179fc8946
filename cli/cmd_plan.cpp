// morvaine-cli plan WING_FILE -o PLAN.pdf|PLAN.dxf|PLAN.svg
// The wing's plan at 1:1: the edges, every rib as its thickness, the spars,
// the rib numbers and stations, the centreline. A PDF is tiled over sheets
// with the margin labels and alignment crosses (drawn by morvaine-cli-qt);
// a DXF or SVG holds the whole plan in one drawing.
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "CommandOptions.h"
#include "PageOptions.h"
#include "QtCommands.h"
#include "RibOptions.h"
#include "ToolSettings.h"
#include "commands.h"
#include "print/PageLayout.h"
#include "print/Paper.h"
#include "text/Errors.h"
#include "text/TextHelpers.h"
#include "tools/WingDescription.h"
#include "tools/WingPlan.h"
#include "tools/WingPlanDrawing.h"
#include "tools/WingPlanFiles.h"
#include "tools/WingOutputs.h"
#include "tools/WingPlanJob.h"

namespace morvaine::cli {
namespace {

// The paper names listed here are the ones the help mentions; paperIndexOf decides which names are
// accepted.
constexpr const char* kUsage =
    "plan WING_FILE -o PLAN.pdf|PLAN.dxf|PLAN.svg [--paper A4|Letter|Fanfold|Legal|Executive|B4|USB|A3] "
    "[--top L] [--bottom L] [--overlap L] [--no-labels] [--home DIR]";

constexpr const char* kHelp =
    "The top view of the wing a wing file describes (docs/wing-file.md), at 1:1, to build on:\n"
    "the leading and trailing edges, every rib as its thickness, each spar as its width,\n"
    "the rib numbers ahead of the leading edge and the stations behind the trailing edge,\n"
    "and the centreline at the root rib. Each panel is drawn flat, its span along its\n"
    "stations, as it is pinned to the board before the dihedral is set. The format follows\n"
    "the output's extension:\n"
    "  .pdf  the plan tiled over sheets of the page setup's paper (--paper), landscape, or\n"
    "        portrait when that takes fewer sheets; the page setup's margins at the sheets'\n"
    "        left and right ends (--top, --bottom) and its overlap\n"
    "        between neighbours (--overlap); crosses in the middle of each overlap line\n"
    "        the sheets up, and each sheet's bottom band holds its labels: the wing's name\n"
    "        and span, sheet i of n with its column and row, and a 50 mm scale bar to check\n"
    "        the print with a ruler (--no-labels leaves them out).\n"
    "  .dxf  one drawing in the wing's unit: the outline on layer BASE, the ribs on NERV, the\n"
    "        spars on LONG, the centreline on AXIS, the texts on TEXTE; y forward.\n"
    "  .svg  one drawing that opens at its true size in mm or in.\n"
    "The wing file is checked as wing --plan checks it, its airfoils beside it included.\n"
    "Lengths are read in the wing's unit. The file is written whole or not at all.\n"
    "Exit status: 0 written, 1 the file could not be written, 2 refused (nothing written).\n";

int usage(const std::string& message) {
    std::cerr << "morvaine-cli plan: " << message << "\nUsage: morvaine-cli " << kUsage << "\n";
    return kExitUsage;
}

// The argument, format, output and option checks all run before the hand-over to the Qt program.
// Only a DXF or SVG, or a PDF that is not handed over, reads the wing here.
int runPlan(const std::vector<std::string>& args) {
    std::optional<std::string> output, home, paper, top, bottom, overlap;
    bool noLabels = false;
    OptionReader reader;
    // -o and --output fill the same optional, so the later one wins.
    reader.value("-o", output, "a file").value("--output", output, "a file").value("--home", home, "a folder");
    reader.value("--paper", paper, "a paper name").value("--top", top, "a length").value("--bottom", bottom, "a length");
    reader.value("--overlap", overlap, "a length").flag("--no-labels", noLabels);
    std::vector<std::string> rest;
    std::string error;
    switch (reader.read(args, rest, error)) {
    case OptionReader::Outcome::Help: std::cout << "Usage: morvaine-cli " << kUsage << "\n\n" << kHelp; return kExitOk;
    case OptionReader::Outcome::Bad: return usage(error);
    case OptionReader::Outcome::Read: break;
    }
    std::optional<std::string> wingPath;
    if (!oneArgument(rest, wingPath, error)) return usage(error);
    if (!wingPath || wingPath->empty()) return usage("missing WING_FILE");
    if (!output || output->empty()) return usage("missing -o PLAN.pdf|PLAN.dxf|PLAN.svg");
    const auto format = planFileFormatOf(*output);
    if (!format) return usage("-o " + *output + ": the plan is written as .pdf, .dxf or .svg");
    if (!outputAcceptable(*output, {*wingPath}, error)) return usage(error);
    // The page options only apply to a PDF, so pairing them with .dxf or .svg is refused rather
    // than silently ignored.
    if (*format != PlanFileFormat::Pdf && (paper || top || bottom || overlap || noLabels))
        return usage("--paper, --top, --bottom, --overlap and --no-labels go with a .pdf");
    std::optional<int> paperIndex;
    // paperIndex is assigned inside the condition; an unknown name leaves it empty, and the
    // refusal lists paperNames().
    if (paper && !(paperIndex = paperIndexOf(*paper))) return usage("--paper: '" + *paper + "' is none of " + paperNames());
    if (*format == PlanFileFormat::Pdf)
        if (const auto handedOver = handOverToQt("plan", args)) return *handedOver;

    // The wing is read before the settings so that its unit picks theirs: "in" in any letter case
    // gives inches, and anything else gives mm. A failed read leaves unit empty, yet the settings
    // still load so that the problem can be worded at 402.
    const WingFileRead wingFile = readWingFile(*wingPath);
    std::optional<std::string> unit;
    if (wingFile.ok()) unit = equalIgnoringCase(wingFile.wing.unit.text, "in") ? "in" : "mm";
    ToolSettings s;
    if (!loadToolSettings(home, unit, s, error)) return usage(error);
    const Texts& texts = *s.texts;
    // Every wing problem is worded with the loaded texts and the file's path, and exits with
    // kExitUsage.
    const auto refused = [&](const WingProblem& problem) {
        std::cerr << "morvaine-cli plan: " << terminalText(wingProblemText(problem, texts, *wingPath)) << "\n";
        return kExitUsage;
    };
    if (!wingFile.ok()) return refused(*wingFile.problem);
    const std::filesystem::path file(*wingPath);
    // The file's stem is passed with the wing: for "plans/glider.txt" that is "glider".
    const WingPlan plan = planWing(wingFile.wing, file.stem().string());
    if (!plan.ok()) return refused(*plan.problem);
    // A bare file name has an empty parent path, so "." is used and the airfoils are looked for in
    // the working folder.
    const std::filesystem::path beside = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    // The airfoils are only checked here; the loaded result is not kept.
    if (const WingAirfoils airfoils = loadWingAirfoils(wingFile.wing, beside); !airfoils.ok())
        return refused(*airfoils.problem);
    const WingPlanDrawing drawing = wingPlanDrawing(plan, texts);

    // A DXF or SVG is written in one call, and the counts are printed only after it succeeds.
    if (*format != PlanFileFormat::Pdf) {
        try {
            writeWingPlanFile(*output, *format, drawing);
        } catch (const MorvaineError& e) {
            std::cerr << "morvaine-cli plan: " << *output << " not written: " << e.what() << "\n";
            return kExitFailure;
        }
        std::cout << "ribs: " << plan.ribs.size();
        if (!plan.halfRibs.empty()) std::cout << ", half ribs: " << plan.halfRibs.size();
        std::cout << ", spars: " << plan.spars.size() << "\n";
        return kExitOk;
    }

    Settings& settings = s.settings;
    const Unit u = s.project.unit();
    // Each tuple pairs an option name, its given value and the settings field it replaces. Only
    // the options actually given override the page setup.
    for (const auto& [option, given, into] : {std::tuple{"--top", &top, &settings.marginTop},
                                              std::tuple{"--bottom", &bottom, &settings.marginBottom},
                                              std::tuple{"--overlap", &overlap, &settings.overlap}})
        if (*given && !readLength(option, **given, u, texts, *into, error)) return usage(error);
    const PaperTable papers = paperTable(texts);
    // --paper wins; otherwise the page setup's paperIndex picks the sheet.
    const Paper& sheet = paperAt(papers, paperIndex.value_or(settings.paperIndex));
    // A printer-defined paper is refused here, so the user has to name one with --paper.
    if (isPrinterDefined(sheet)) return usage("the page setup's paper is the printer's own: give --paper");
    // The Wing window's plan goes through the same check.
    const WingPlanSheetsCheck checked = checkWingPlanSheets(drawing, sheet, settings, texts);
    if (!checked.ok()) return refuse("plan", terminalText(checked.refusal));
    const PlanSheets& sheets = checked.sheets;
    // Labels need both the page setup's marginLabels and the absence of --no-labels, so the option
    // can only turn them off.
    const int status = writePlanPdf(drawing, sheets.layout, sheet.code, settings.marginLabels && !noLabels, texts,
                                    *output);
    // The layout summary prints only on success, for example "sheets: 6 (3 x 2, landscape)".
    if (status == kExitOk)
        std::cout << "sheets: " << sheets.layout.sheetCount() << " (" << sheets.layout.columns << " x "
                  << sheets.layout.rows << ", " << (sheets.layout.landscape ? "landscape" : "portrait") << ")\n";
    return status;
}

const CliCommandRegistration registration{
    CliCommand{"plan", "plan WING_FILE -o PLAN.pdf|dxf|svg   the wing's plan at 1:1 (--help)", runPlan}};

}  // namespace
}  // namespace morvaine::cli
