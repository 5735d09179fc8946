// morvaine-cli wing --root FILE --tip FILE --root-chord L --tip-chord L --ribs N -o DIR
//   or  wing --plan WING_FILE -o DIR
//   [--thicknesses ... --gaps ...] [--template ROOT.mrv] [--tip-template TIP.mrv]
//   [rib options] [--dxf] [--pdf] [--sheet WxH] [--parts dxf|svg [--kerf L]]
// Every rib of a panel in one go: the rib set's files, and for every rib its
// template at its own chord as a DXF file, all of them in one PDF, or nested
// on stock sheets. Everything is checked before the first file is written.
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <iostream>
#include <tuple>
#include <optional>
#include <string>
#include <vector>

#include "OutputFolder.h"
#include "QtCommands.h"
#include "RibOptions.h"
#include "RibSetInput.h"
#include "StructureOptions.h"
#include "ToolSettings.h"
#include "commands.h"
#include "commands/PrintCommands.h"
#include "text/Errors.h"
#include "text/TextHelpers.h"
#include "text/Texts.h"
#include "rib/StructureLayout.h"
#include "rules/StructureRules.h"
#include "tools/WingDescription.h"
#include "tools/WingOutputs.h"
#include "tools/WingParts.h"
#include "tools/WingPlanJob.h"
#include "tools/WingPrint.h"
#include "tools/WingSet.h"
#include "tools/WingSheets.h"
#include "settings/Language.h"

namespace morvaine::cli {
namespace {

// Builds every rib of a wing panel, or of a whole wing described by a wing file, and writes the
// rib set with the outputs asked for. runWing reads and cross-checks the options, settles the
// unit, sheet size, kerf and washout, and loads the root and tip templates through one loader. It
// then either prepares a RibSetTool and builds its ribs, or passes everything to runWingPlan. Both
// paths end in finishWing, which gets the ribs and two callbacks: one adds the set's files to the
// shared AtomicFileSet, the other reports what the set wrote. finishWing runs every output check
// before it makes the folder, so a refusal writes nothing.
constexpr const char* kUsage =
    "wing --root FILE --tip FILE --root-chord L --tip-chord L --ribs N -o DIR\n"
    "  or  wing --plan WING_FILE -o DIR\n"
    "       [--thicknesses T0,...,TN+1 --gaps G1,...,GN+1] [--template ROOT.mrv] [--tip-template TIP.mrv]\n"
    "       [--dxf] [--pdf] [--print [QUEUE]] [--sheet WxH] [--parts dxf|svg [--kerf L] [--vertical-sheeting]\n"
    "       [--no-marks]] [--repair] [--unit mm|in] [--home DIR]\n"
    "       [--sheeting L] [--le L] [--te L] [--stations N] [--no-sheeting-lines] [--spar ...]... [--hole ...]...\n"
    "       [--le-square ...] [--heel ...] [--foam ...] [--text ...] [--text-at X,Y] [--text-size PT]\n"
    "       [--tab LOC,W[,neck=N]]... [--board LE_DEPTH,TE_DEPTH | --board auto[,washout=DEG]] [--tip-washout DEG]\n"
    "       [--upper-sheeting-to LOC] [--lower-sheeting-to LOC] [--capstrip W[,T]] [--hinge LOC[,gap=G][,bevel=DEG]]\n"
    "       [--half-rib LOC [--half-ribs]]";

constexpr const char* kHelp =
    "Writes into DIR the rib set of a panel (one airfoil file per rib, root to tip, and the\n"
    "summary, as the ribset command writes them) and, for every rib, its template at its own\n"
    "chord: --dxf one DXF file per rib (the default when no output is asked for), --pdf one\n"
    "PDF file with every rib at 1:1, tiled as the page setup says, each sheet labelled with\n"
    "the rib's number, --sheet WxH every rib nested on stock sheets of W by H, 2 mm apart and\n"
    "labelled, one DXF file per sheet (NAME-sheet01.dxf, ...), --print [QUEUE] the pages of\n"
    "--pdf sent to the CUPS queue QUEUE (the default printer when none is named) as one job.\n"
    "--parts dxf|svg every rib as the part a laser or CNC cuts, as the parts command makes\n"
    "it (--kerf, --vertical-sheeting, --no-marks as there), one file per rib (NAME-part.dxf\n"
    "or .svg); with --sheet the parts instead of the templates go on the sheets, nested by\n"
    "their real outlines at least the kerf and 2 mm apart (NAME-sheet01.dxf or .svg, ...).\n"
    "The template is the rib components file --template (its airfoil is not used) and the\n"
    "rib options, as in the dxf command. Locations and sizes typed as percentages follow\n"
    "each chord; lengths stay as typed. With --tip-template every value runs linearly from\n"
    "the root template to the tip one; both must have the same spars and holes.\n"
    "--plan WING_FILE takes the whole wing from a wing file (docs/wing-file.md): one or\n"
    "more panels from the root outward, each with its span, root and tip airfoils (files\n"
    "beside the wing file), chord law (taper, elliptic, a table of station:chord, or on from\n"
    "the previous panel's tip), sweep, dihedral, washout and rib positions (a count, a list\n"
    "of stations, or rib thicknesses and gaps), and spars running spanwise, at a percentage\n"
    "of the chord or straight from a root to a tip position. Every rib gets its chord, its\n"
    "panel's airfoils blended at its place, the spar notches where the spar lines cross it\n"
    "and its washout; the files are NAMEkk.dat, NAME.txt and the outputs asked for, NAME\n"
    "the wing's name. A value the wing file cannot have is refused with its line and key.\n"
    "--tab and --board give every rib jig tabs down to a building board (as in the dxf\n"
    "command); --tip-washout DEG builds the wing on one flat board with its twist: the root\n"
    "stands on its board line, every rib's leading edge at the root's height above the board\n"
    "and the rib turned by DEG times its place from root to tip (positive lifting the\n"
    "trailing edge), so that its tabs reach the board. --half-ribs adds one half rib between\n"
    "every two full ribs, at the place halfway between them and ending at --half-rib LOC (the\n"
    "full ribs stay whole): NAMEH01.dxf ... beside the full ribs' files; with --plan in every\n"
    "panel (the wing file's half_ribs key does it panel by panel). With --plan and washout in\n"
    "the wing file, a template with a board line has each rib's board turned by its washout.\n"
    "Every job also writes DIR/ribs.csv: rib,station,le_offset,chord,blend,spar1,... in the\n"
    "wing's unit (station and le_offset blank when the job has no planform); a half rib's\n"
    "number is H and that of the full rib before it (H3 after rib 3).\n"
    "DIR is made when missing. All the files replace those of an earlier run as one set:\n"
    "when one cannot be written (a full disk) or the run is stopped, none of them is.\n"
    "Exit status: 0 written, 1 a file could not be written, 2 refused (nothing written).\n";

// Prints the message and the usage line on stderr and returns the refusal status.
int usage(const std::string& message) {
    std::cerr << "morvaine-cli wing: " << message << "\nUsage: morvaine-cli " << kUsage << "\n";
    return kExitUsage;
}

// The shared rib-set arguments plus the wing's own. Each optional stays empty when its option is
// absent.
struct WingArgs : RibSetArgs {
    std::optional<std::string> plan;
    std::optional<std::string> output, rootTemplate, tipTemplate, sheet, parts, kerf;
    bool dxf = false, pdf = false;
    bool verticalSheeting = false, noMarks = false;
    std::optional<std::string> print;  // the queue; empty for the default printer
    std::optional<std::string> tipWashout;
    // Filled from the texts once the settings are loaded, and used to name ribs in the board-twist
    // refusals.
    std::string ribWord;
    bool halfRibs = false;
    std::optional<std::string> halfRibEnd;  // with halfRibs: where they end
};

// "WxH" as two lengths of the unit, read by the Wing window's rule; false with error.
bool readSheetOption(const std::string& text, Unit unit, const Texts& texts, double& w, double& h,
                     std::string& error) {
    // readSheetSize reports one problem. For Side it also carries the offending side's text and
    // that side's own length problem, which picks the wording.
    const SheetSize size = readSheetSize(text, unit);
    const std::string side = "'" + size.side + "'";
    switch (size.problem) {
    case SheetSizeProblem::None: break;
    case SheetSizeProblem::NotWxH: error = "--sheet: '" + text + "' is not WxH (for example 600x300)"; return false;
    case SheetSizeProblem::NotPositive: error = "--sheet: both sides must be longer than 0"; return false;
    case SheetSizeProblem::Side:
        switch (size.sideProblem) {
        // None under a Side problem is worded as an empty length too.
        case JobLengthProblem::None:
        case JobLengthProblem::Empty: error = "--sheet: empty length"; break;
        case JobLengthProblem::BadKey:
            error = "--sheet: " + side + " is not a length in " + (unit == Unit::Inches ? "inches" : "millimetres");
            break;
        case JobLengthProblem::InchEntry: error = "--sheet: " + side + ": " + inchEntryErrorText(texts); break;
        case JobLengthProblem::NotALength: error = "--sheet: " + side + ": not a length"; break;
        case JobLengthProblem::TooLarge: error = "--sheet: " + side + " is too large"; break;
        }
        return false;
    }
    // The sizes come back in millimetres whatever the unit. w and h are left untouched on every
    // refusal.
    w = size.widthMm;
    h = size.heightMm;
    return true;
}

// Progress on stderr, on one line, when a person is watching.
WingProgress terminalProgress(const std::string& what) {
    // When stderr is not a terminal, an empty function is returned, and the caller treats that as
    // no progress to show.
    if (!::isatty(STDERR_FILENO)) return {};
    // Each call rewrites the same line after a carriage return and ends it only when done reaches
    // total. The function always returns true.
    return [what](int done, int total) {
        std::cerr << "\rmorvaine-cli wing: " << what << " " << done << "/" << total << (done == total ? "\n" : "")
                  << std::flush;
        return true;
    };
}

// What the outputs of a wing job are made with.
struct JobOutputs {
    // A reference, so the WingArgs must outlive this struct.
    const WingArgs& a;
    const Texts& texts;
    const Settings& settings;
    Unit unit;
    std::optional<PartFileFormat> partFormat;
    PartOptions partOptions;
    // Millimetres from readSheetOption. They are put into the output choice only when --sheet was
    // given.
    double sheetW, sheetH;
    // name prefixes the output files: ROOT&TIP for a rib set, or the wing's name for a plan.
    std::string folder, name;
};
using TemplateLoader =
    std::function<bool(const std::string&, const std::string&, const std::optional<std::string>&, LoadedRib&)>;

// Declared ahead of runWing, which calls both.
int finishWing(const JobOutputs& o, WingBuild& build, const std::function<int(AtomicFileSet&)>& stageSet,
               const std::function<int()>& tellSet);
int runWingPlan(const WingArgs& a, RibProject& p, const Texts& texts,
                const TemplateLoader& loadTemplate, LoadedRib& root, LoadedRib& tip, const WingFileRead& wingFile,
                const PartOptions& partOptions, const std::optional<PartFileFormat>& partFormat, double sheetW,
                double sheetH, std::string& error);

int runWing(const std::vector<std::string>& args) {
    WingArgs a;
    RibOptions rib;
    OptionReader reader;
    // The shared rib-set options fill the base part of a.
    addRibSetOptions(reader, a);
    reader.value("--plan", a.plan, "a file");
    reader.value("--template", a.rootTemplate, "a file").value("--tip-template", a.tipTemplate, "a file");
    reader.value("--sheet", a.sheet, "a size WxH");
    reader.value("-o", a.output, "a folder").value("--output", a.output, "a folder");
    reader.flag("--dxf", a.dxf).flag("--pdf", a.pdf).optionalValue("--print", a.print);
    reader.value("--parts", a.parts).value("--kerf", a.kerf, "a length");
    reader.flag("--vertical-sheeting", a.verticalSheeting).flag("--no-marks", a.noMarks);
    reader.value("--tip-washout", a.tipWashout, "degrees").flag("--half-ribs", a.halfRibs);
    // The rib options of the dxf command make the template.
    addRibOptions(reader, rib);
    std::vector<std::string> rest;
    std::string error;
    switch (reader.read(args, rest, error)) {
    case OptionReader::Outcome::Help: std::cout << "Usage: morvaine-cli " << kUsage << "\n\n" << kHelp; return kExitOk;
    case OptionReader::Outcome::Bad: return usage(error);
    case OptionReader::Outcome::Read: break;
    }
    // takeRibFile may take a rib file from the leftover words, and nothingLeft refuses any other
    // word. A rib file given this way is then refused, because the template comes only from
    // --template.
    if (!takeRibFile(rest, rib, error) || !nothingLeft(rest, error)) return usage(error);
    if (!rib.ribFile.empty()) return usage(rib.ribFile + ": give the rib components file as --template FILE");
    // The rib options that set an airfoil, a chord or airfoil folders are refused, since each
    // rib's airfoil and chord come from the set.
    if (!rib.airfoilPath.empty()) return usage("--airfoil: the airfoils are --root and --tip");
    if (rib.chord) return usage("--chord: the chords come from --root-chord and --tip-chord");
    if (!rib.airfoilFolders.empty()) return usage("--airfoils: the template's own airfoil is not used");
    // --repair given among the rib options counts for the set too.
    if (rib.repair) a.repair = true;
    // The wing file says what the set's options would; its own refusals wait for the language.
    WingFileRead wingFile;
    if (a.plan) {
        // The wing file replaces the set's own options, so giving any of them with --plan is
        // refused.
        if (a.root || a.tip || a.rootChord || a.tipChord || a.ribs || a.thicknesses || a.gaps)
            return usage("--plan: the wing file gives the airfoils, chords and ribs");
        wingFile = readWingFile(*a.plan);
        // A file that failed to read only skips the unit and template checks here; runWingPlan
        // reports its problem.
        if (wingFile.ok()) {
            // "in" in any letter case means inches and anything else means millimetres. A --unit
            // that disagrees is refused, and an absent one is set to match the file.
            const std::string fileUnit = equalIgnoringCase(wingFile.wing.unit.text, "in") ? "in" : "mm";
            if (rib.unit && !equalIgnoringCase(*rib.unit, fileUnit))
                return usage("--unit: the wing file is in " + fileUnit);
            rib.unit = fileUnit;
            if (wingFile.wing.templateFile.given() && a.rootTemplate)
                return usage("--template: the wing file names its template");
        }
    } else if (const std::string missing = missingRibSetArgument(a); !missing.empty()) {
        return usage(missing);
    }
    if (!a.output || a.output->empty()) return usage("missing -o DIR");
    if (a.tipTemplate && !a.rootTemplate) return usage("--tip-template goes with --template");
    // With no output asked for, DXF files are written.
    if (!a.dxf && !a.pdf && !a.sheet && !a.print && !a.parts) a.dxf = true;
    std::optional<PartFileFormat> partFormat;
    if (a.parts) {
        // partFileFormatOf judges a file name, so the word becomes the extension of one. For
        // example, "svg" is judged as x.svg.
        partFormat = partFileFormatOf("x." + *a.parts);
        if (!partFormat) return usage("--parts: '" + *a.parts + "' is not dxf or svg");
    } else if (a.kerf || a.verticalSheeting || a.noMarks) {
        return usage("--kerf, --vertical-sheeting and --no-marks go with --parts");
    }
    if (a.tipWashout) {
        const std::string& t = *a.tipWashout;
        // Only digits, points and minus signs pass, and a value that is not finite is refused too.
        // The range is checked after the settings load, because its message comes from the texts.
        if (t.empty() || t.find_first_not_of("0123456789.-") != std::string::npos || !std::isfinite(numberValue(t)))
            return usage("--tip-washout: '" + t + "' is not a number of degrees");
        // A twist needs a board line, which --board, a template or a wing file can give.
        if (!rib.board && !a.rootTemplate && !a.plan)
            return usage("--tip-washout goes with --board (or a template with a board line)");
    }
    // With --half-ribs, --half-rib says where the half ribs end; the full ribs stay whole.
    if (a.halfRibs) {
        if (!rib.halfRib) return usage("--half-ribs needs --half-rib LOC: where the half ribs end");
        // The value moves out of the rib options into halfRibEnd, so the templates loaded below
        // are drawn without it.
        a.halfRibEnd = rib.halfRib;
        rib.halfRib.reset();
    }
    // Washout from the wing file and --tip-washout cannot both twist the ribs, so washout on any
    // panel refuses the option.
    if (a.plan && wingFile.ok() && a.tipWashout)
        for (const WingPanel& panel : wingFile.wing.panels)
            if (panel.washout.given()) return usage("--tip-washout: the wing file gives the washout (washout =)");
    // A PDF or a print may be handed to the Qt program. When it takes the job, its status ends
    // this run.
    if (a.pdf || a.print)
        if (const auto handedOver = handOverToQt("wing", args)) return *handedOver;

    ToolSettings s;
    if (!loadToolSettings(rib.home, rib.unit, s, error)) return usage(error);
    RibProject& p = s.project;
    const Texts& texts = *s.texts;
    p.generatedAirfoilFolder = *a.output;
    a.ribWord = sharedWord(texts, SharedWord::Rib);
    // kMaxBoardWashout bounds the twist in either direction, and the refusal uses the texts'
    // Structure message "8".
    if (a.tipWashout && std::fabs(numberValue(*a.tipWashout)) > kMaxBoardWashout)
        return usage("--tip-washout: " + texts.text("Structure", "8"));
    double sheetW = 0, sheetH = 0;
    if (a.sheet && !readSheetOption(*a.sheet, p.unit(), texts, sheetW, sheetH, error)) return usage(error);
    PartOptions partOptions;
    partOptions.verticalSheeting = a.verticalSheeting;
    // --no-marks turns off all four marks on the parts.
    if (a.noMarks) partOptions.markNumber = partOptions.markName = partOptions.markSpars = partOptions.markChord = false;
    if (a.kerf) {
        // A minus sign is no key of the length boxes; the part's own rule says why it is refused.
        const bool negative = !a.kerf->empty() && (*a.kerf)[0] == '-';
        LengthEntry kerf;
        // The sign is stripped before readLength and put back afterwards, so a negative kerf
        // reaches the part options. For example, "-0.2" is read as 0.2 and stored as -0.2 in
        // millimetres.
        if (!readLength("--kerf", negative ? a.kerf->substr(1) : *a.kerf, p.unit(), texts, kerf, error))
            return usage(error);
        partOptions.kerfMm = negative ? -static_cast<double>(kerf.mm) : static_cast<double>(kerf.mm);
    }

    // The templates: each drawn once on its own end, so that what the
    // editors refuse there is refused before anything is made.
    rib.home.reset();  // the program folder is set up already
    // The set's repair choice, which either option list may have set, goes to every template load.
    rib.repair = a.repair;
    // Loads a template as the dxf command would, with the end's airfoil and chord put into a copy
    // of the rib options. With no template file, the file is empty text.
    const auto loadTemplate = [&](const std::string& airfoil, const std::string& chord,
                                  const std::optional<std::string>& file, LoadedRib& out) {
        RibOptions o = rib;
        o.airfoilPath = airfoil;
        o.chord = chord;
        o.templateFile = file.value_or("");
        if (loadRib(o, out, error)) {
            return true;
        }
        // On failure, error is prefixed with the template and airfoil names, for example "the
        // template on root.dat: ...".
        error = std::string(file ? *file : "the template") + " on " + airfoil + ": " + error;
        return false;
    };
    LoadedRib root, tip;
    // A wing file takes its own path from here, with the loader and both LoadedRib slots.
    if (a.plan)
        return runWingPlan(a, p, texts, loadTemplate, root, tip, wingFile, partOptions, partFormat, sheetW,
                           sheetH, error);
    // The root template is always loaded, at the root airfoil and chord. The tip one is loaded
    // only with --tip-template.
    if (!loadTemplate(*a.root, *a.rootChord, a.rootTemplate, root)) return usage(error);
    if (a.tipTemplate && !loadTemplate(*a.tip, *a.tipChord, a.tipTemplate, tip)) return usage(error);

    RecordingPlatform platform;
    RibSetTool tool;
    switch (setUpRibSet(a, p, texts, platform, tool, error)) {
    case RibSetSetUp::Ready: break;
    case RibSetSetUp::Usage: return usage(error);
    case RibSetSetUp::Told:
        std::cerr << "morvaine-cli wing: " << error << "\n";
        return kExitUsage;
    case RibSetSetUp::Refused: return toldRibSet("wing", platform, RibSetOutcome::Refused);
    }
    // checkPlan can refuse before any rib is built, and toldRibSet prints its recorded messages.
    if (!tool.checkPlan()) return toldRibSet("wing", platform, RibSetOutcome::Refused);

    const RibSetPlan& plan = tool.plan();
    // A null tip project is passed when --tip-template is absent.
    WingBuild build = buildWingRibs(plan, tool.end(0), tool.end(1), root.project,
                                    a.tipTemplate ? &tip.project : nullptr, root.settings, texts);
    // Half ribs are built only when the full ribs succeeded. halfRibTexts splits the option into
    // an end location and a slant. The halves are appended after the full ribs, and their refusal,
    // if any, replaces build's.
    if (build.ok() && a.halfRibEnd) {
        std::string end, slant;
        if (!halfRibTexts(*a.halfRibEnd, root.project.unit(), end, slant, error)) return usage(error);
        WingBuild halves =
            buildWingHalfRibs(plan, tool.end(0), tool.end(1), root.project, a.tipTemplate ? &tip.project : nullptr,
                              root.settings, texts, end, static_cast<float>(numberValue(slant)));
        if (!halves.ok()) build.refusal = halves.refusal;
        for (WingRib& h : halves.ribs) build.ribs.push_back(std::move(h));
    }
    // The output name joins the two end names with &, as in the set's summary file name
    // ROOT&TIP.txt.
    const JobOutputs outputs{a, texts, root.settings, p.unit(), partFormat, partOptions, sheetW, sheetH, plan.folder,
                             plan.majorName + "&" + plan.minorName};
    // written starts as Refused and is set by the staging callback. The reporting callback reads
    // it, so it must run after staging.
    RibSetOutcome written = RibSetOutcome::Refused;
    return finishWing(
        outputs, build,
        [&](AtomicFileSet& stage) {
            // The set's files go into the same stage as the outputs, so the set is written
            // together with them or not at all.
            written = tool.writeFiles(&stage);
            return written == RibSetOutcome::Written ? kExitOk : toldRibSet("wing", platform, written);
        },
        [&] { return toldRibSet("wing", platform, written); });
}

int runWingPlan(const WingArgs& a, RibProject& p, const Texts& texts,
                const TemplateLoader& loadTemplate, LoadedRib& root, LoadedRib& tip, const WingFileRead& wingFile,
                const PartOptions& partOptions, const std::optional<PartFileFormat>& partFormat, double sheetW,
                double sheetH, std::string& error) {
    const std::filesystem::path file(*a.plan);
    // Prints the wing file's problem, worded with the texts and the file's name, without the usage
    // line, and returns the refusal status.
    const auto refused = [&](const WingProblem& problem) {
        std::cerr << "morvaine-cli wing: " << terminalText(wingProblemText(problem, texts, *a.plan)) << "\n";
        return kExitUsage;
    };
    if (!wingFile.ok()) return refused(*wingFile.problem);
    WingDescription wing = wingFile.wing;
    // --half-ribs puts half ribs in every panel, ending where --half-rib says.
    if (a.halfRibEnd) {
        std::string end, slant;
        if (!halfRibTexts(*a.halfRibEnd, p.unit(), end, slant, error)) return usage(error);
        for (WingPanel& panel : wing.panels) {
            // A slant of "0" is stored as empty text, so such panels get no slant value.
            panel.halfRibs = WingValue{end, 0};
            panel.halfRibSlant = WingValue{slant == "0" ? std::string() : slant, 0};
        }
    }
    const WingPlan plan = planWing(wing, file.stem().string());
    // The plan is checked before any airfoil is loaded, so a bad plan is refused first.
    if (!plan.ok()) return refused(*plan.problem);
    // A wing file named without a folder has an empty parent, and the current folder is used
    // instead.
    const std::filesystem::path beside = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    const WingAirfoils airfoils = loadWingAirfoils(wing, beside);
    if (!airfoils.ok()) return refused(*airfoils.problem);

    // The templates named by the wing file lie beside it, as its airfoils do.
    std::optional<std::string> rootTemplate = a.rootTemplate, tipTemplate = a.tipTemplate;
    // Each template key is looked up beside the wing file, ignoring letter case. A file that is
    // found replaces the option's value, and a missing one is refused with the key and its line.
    for (const auto& [key, v, out] : {std::tuple{"template", &wing.templateFile, &rootTemplate},
                                      std::tuple{"tip_template", &wing.tipTemplate, &tipTemplate}}) {
        if (!v->given()) continue;
        const auto found = findFileIgnoringCase(beside, v->text);
        if (!found) return refused(WingProblem{"wing", key, v->line, WingMessage::TemplateFile, v->text});
        *out = found->string();
    }
    // The plan gives chords in millimetres, but loadTemplate takes them as typed in the unit. For
    // example, 254 mm becomes 10 in inches.
    const auto chordText = [&](double mm) {
        return formatNumber(p.unit() == Unit::Inches ? mm / 25.4 : mm, "0.0###");
    };
    const WingPlanRib& first = plan.ribs.front();
    const WingPlanRib& last = plan.ribs.back();
    // The root template is drawn on the first panel's root airfoil at the first rib's chord. The
    // tip template is drawn on the last panel's tip airfoil at the last rib's chord.
    const std::string& rootAirfoil = airfoils.paths.at(plan.panels.front().rootAirfoil);
    const std::string& tipAirfoil = airfoils.paths.at(plan.panels.back().tipAirfoil);
    if (!loadTemplate(rootAirfoil, chordText(first.chordMm), rootTemplate, root)) return usage(error);
    if (tipTemplate && !loadTemplate(tipAirfoil, chordText(last.chordMm), tipTemplate, tip)) return usage(error);

    // The output folder ends with a separator, so each file name can simply be appended to it.
    const WingFileWords words{sharedWord(texts, SharedWord::Rib), sharedWord(texts, SharedWord::Chord),
                               withFolderSeparator(*a.output)};
    WingBuild build = buildWingPlanRibs(plan, airfoils, root.project, tipTemplate ? &tip.project : nullptr,
                                        root.settings, texts, words);
    const JobOutputs outputs{a, texts, root.settings, p.unit(), partFormat, partOptions, sheetW, sheetH, words.folder,
                             plan.name};
    return finishWing(
        outputs, build,
        [&](AtomicFileSet& stage) {
            // Staging only adds each rib's text and the summary. Nothing here can fail, so it
            // returns kExitOk.
            for (const WingRib& r : build.ribs) stage.add(words.folder + r.file.name, r.file.text);
            const RibFileText summary = wingPlanSummary(plan, words, texts);
            stage.add(words.folder + summary.name, summary.text);
            return kExitOk;
        },
        [&] {
            // Reports the rib count and the name patterns of the files written.
            std::cout << "ribs: " << build.ribs.size() << " (" << words.folder << plan.name << "*.dat, " << plan.name
                      << ".txt, " << kRibTableFileName << ")\n";
            return kExitOk;
        });
}

// What a wing job writes besides its set, once every rib is built: the
// checks and the files of tools/WingOutputs.h (the Wing window's too), the
// queue checked between them, the pages printed once the files are in place.
int finishWing(const JobOutputs& o, WingBuild& build, const std::function<int(AtomicFileSet&)>& stageSet,
               const std::function<int()>& tellSet) {
    const WingArgs& a = o.a;
    const Texts& texts = o.texts;
    // The twist is applied only to a build that succeeded, after every rib exists. It needs the
    // root rib's board line, because each rib's place on the board is taken from the root's.
    if (build.ok() && a.tipWashout) {
        if (build.ribs.empty() || !boardLine(build.ribs.front().project))
            build.refusal = "--tip-washout: the root rib has no board line (give --board)";
        else
            build.refusal = twistWingBoards(build.ribs, numberValue(*a.tipWashout), texts, a.ribWord);
    }
    if (!build.ok()) {
        std::cerr << "morvaine-cli wing: " << terminalText(build.refusal) << "\n";
        return kExitUsage;
    }
    // The same choice feeds both the check and the writer. The sheet size is put in only when
    // --sheet was given.
    WingOutputChoice choice;
    choice.dxf = a.dxf;
    choice.pdf = a.pdf;
    if (a.sheet) choice.sheetMm = std::pair{o.sheetW, o.sheetH};
    choice.parts = o.partFormat;
    choice.partOptions = o.partOptions;
    const WingOutputCheck checked = checkWingOutputs(build.ribs, choice, o.settings, texts);
    if (!checked.ok()) {
        std::cerr << "morvaine-cli wing: " << terminalText(checked.refusal) << "\n";
        return kExitUsage;
    }
    // Printing without --pdf still lays out its pages now, so a print that cannot be laid out is
    // refused before any file is written.
    if (a.print && !a.pdf) {
        const WingPrintResult pages = planWingPrint(build.ribs, o.settings, texts);
        if (pages.outcome != PrintOutcome::Printed) {
            std::cerr << "morvaine-cli wing: " << pages.refusal << "\n";
            return kExitUsage;
        }
    }

    // The queue is checked after the outputs, and its refusal is shown with the usage line.
    if (a.print)
        if (const std::string refusal = wingQueueRefusal(*a.print); !refusal.empty()) return usage(refusal);

    // Everything is checked: the files, staged as one set that replaces an
    // earlier run's files whole or not at all (a full disk, a signal).
    OutputFolder folder;
    std::string error;
    // The folder is made only after every check has passed.
    if (!folder.make(o.folder, error)) {
        std::cerr << "morvaine-cli wing: not written: " << error << "\n";
        return kExitFailure;
    }
    const WingOutputPlace place{o.folder, o.name, o.unit};
    // setStatus keeps the staging callback's status, so a Stopped outcome returns the set's own
    // exit status.
    int setStatus = kExitOk;
    WingOutputResult r;
    {
        // The block limits the PDF printer and the platform to the writing, so both are destroyed
        // before the results are reported.
        const std::unique_ptr<JobPdfPrinter> pdf = a.pdf ? makeJobPdfPrinter() : nullptr;
        StderrPlatform platform("wing");
        // The array is indexed by WingOutputKind values, so its order must follow that enum's
        // order.
        const WingProgress steps[] = {terminalProgress("DXF"), terminalProgress("parts"), terminalProgress("sheets"),
                                      terminalProgress("PDF"), terminalProgress("plan")};
        const WingOutputProgress progress = [&steps](WingOutputKind kind, int done, int total) {
            const WingProgress& step = steps[static_cast<int>(kind)];
            // An empty progress function, as when stderr is not a terminal, counts as going on.
            return !step || step(done, total);
        };
        r = writeWingOutputs(
            build.ribs, checked, choice, place, o.settings, texts, platform, pdf ? &pdf->printer() : nullptr,
            [&](AtomicFileSet& stage) { return (setStatus = stageSet(stage)) == kExitOk; }, progress);
    }
    switch (r.outcome) {
    case WingOutputOutcome::Written: break;
    case WingOutputOutcome::Stopped: return setStatus;
    case WingOutputOutcome::Cancelled: return kExitFailure;
    case WingOutputOutcome::Failed:
        // An empty reason: the print told it.
        if (!r.error.empty()) std::cerr << "morvaine-cli wing: not written: " << terminalText(r.error) << "\n";
        return kExitFailure;
    }
    // keep runs only after Written, so an early return leaves the folder not kept.
    folder.keep();
    if (a.parts) std::cout << (a.sheet ? "part sheets: " : "parts: ") << r.partFiles << "\n";
    // tellSet reports the set between the part count and the other counts. A non-zero status from
    // it ends the report.
    if (const int status = tellSet(); status != kExitOk) return status;
    if (a.dxf) std::cout << "dxf: " << r.dxfFiles << " files\n";
    if (a.sheet && !a.parts) std::cout << "sheets: " << r.sheetFiles << "\n";
    if (a.pdf) std::cout << "pdf: " << wingPdfPath(place) << " (" << r.pdfPages << " pages)\n";
    if (a.print) {
        int sheets = 0;
        // Printing comes last, once the files are in place. printWing fills in the number of
        // sheets printed.
        if (printWing(build.ribs, o.settings, texts, *a.print, terminalProgress("print"), sheets) != kExitOk) return kExitFailure;
        std::cout << "printed: " << sheets << " pages\n";
    }
    return kExitOk;
}

// Registers the command under the name wing. The second text is its line in the command list.
const CliCommandRegistration registration{
    CliCommand{"wing",
               "wing --root FILE --tip FILE --root-chord L --tip-chord L --ribs N -o DIR   every rib's template of a "
               "panel as DXF, PDF or nested sheets (--help)",
               runWing}};

}  // namespace
}  // namespace morvaine::cli
