// morvaine-cli wing --root FILE --tip FILE --root-chord L --tip-chord L --ribs N -o DIR
//   [--thicknesses ... --gaps ...] [--template ROOT.mrv] [--tip-template TIP.mrv]
//   [rib options] [--dxf] [--pdf] [--sheet WxH] [--parts dxf|svg [--kerf L]]
// Every rib of a panel in one go: the rib set's files, and for every rib its
// template at its own chord as a DXF file, all of them in one PDF, or nested
// on stock sheets. Everything is checked before the first file is written.
#include <unistd.h>

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "QtCommands.h"
#include "RibOptions.h"
#include "RibSetInput.h"
#include "ToolSettings.h"
#include "commands.h"
#include "commands/PrintCommands.h"
#include "text/Texts.h"
#include "tools/WingParts.h"
#include "tools/WingPrint.h"
#include "tools/WingSet.h"
#include "tools/WingSheets.h"

namespace morvaine::cli {
namespace {

constexpr const char* kUsage =
    "wing --root FILE --tip FILE --root-chord L --tip-chord L --ribs N -o DIR\n"
    "       [--thicknesses T0,...,TN+1 --gaps G1,...,GN+1] [--template ROOT.mrv] [--tip-template TIP.mrv]\n"
    "       [--dxf] [--pdf] [--print [QUEUE]] [--sheet WxH] [--parts dxf|svg [--kerf L] [--vertical-sheeting]\n"
    "       [--no-marks]] [--repair] [--unit mm|in] [--home DIR]\n"
    "       [--sheeting L] [--le L] [--te L] [--stations N] [--no-sheeting-lines] [--spar ...]... [--hole ...]...\n"
    "       [--le-square ...] [--heel ...] [--foam ...] [--text ...] [--text-at X,Y] [--text-size PT]";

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
    "Exit status: 0 written, 1 a file could not be written, 2 refused (nothing written).\n";

int usage(const std::string& message) {
    std::cerr << "morvaine-cli wing: " << message << "\nUsage: morvaine-cli " << kUsage << "\n";
    return kExitUsage;
}

struct WingArgs : RibSetArgs {
    std::optional<std::string> output, rootTemplate, tipTemplate, sheet, parts, kerf;
    bool dxf = false, pdf = false;
    bool verticalSheeting = false, noMarks = false;
    std::optional<std::string> print;  // the queue; empty for the default printer
};

// "WxH" as two lengths of the unit; false with error.
bool readSheetSize(const std::string& text, Unit unit, const Texts& texts, double& w, double& h,
                   std::string& error) {
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos) {
        error = "--sheet: '" + text + "' is not WxH (for example 600x300)";
        return false;
    }
    LengthEntry width, height;
    if (!readLength("--sheet", text.substr(0, x), unit, texts, width, error) ||
        !readLength("--sheet", text.substr(x + 1), unit, texts, height, error))
        return false;
    if (!(width.mm > 0) || !(height.mm > 0)) {
        error = "--sheet: both sides must be longer than 0";
        return false;
    }
    w = width.mm;
    h = height.mm;
    return true;
}

// Progress on stderr, on one line, when a person is watching.
WingProgress terminalProgress(const std::string& what) {
    if (!::isatty(STDERR_FILENO)) return {};
    return [what](int done, int total) {
        std::cerr << "\rmorvaine-cli wing: " << what << " " << done << "/" << total << (done == total ? "\n" : "")
                  << std::flush;
        return true;
    };
}

int runWing(const std::vector<std::string>& args) {
    WingArgs a;
    const std::pair<const char*, std::optional<std::string> WingArgs::*> options[] = {
        {"--root", &WingArgs::root},
        {"--tip", &WingArgs::tip},
        {"--root-chord", &WingArgs::rootChord},
        {"--tip-chord", &WingArgs::tipChord},
        {"--ribs", &WingArgs::ribs},
        {"--thicknesses", &WingArgs::thicknesses},
        {"--gaps", &WingArgs::gaps},
        {"--template", &WingArgs::rootTemplate},
        {"--tip-template", &WingArgs::tipTemplate},
        {"--sheet", &WingArgs::sheet},
        {"--parts", &WingArgs::parts},
        {"--kerf", &WingArgs::kerf},
        {"-o", &WingArgs::output},
        {"--output", &WingArgs::output},
    };
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--help" || args[i] == "-h") {
            std::cout << "Usage: morvaine-cli " << kUsage << "\n\n" << kHelp;
            return kExitOk;
        }
        if (args[i] == "--repair" || args[i] == "--dxf" || args[i] == "--pdf") {
            (args[i] == "--repair" ? a.repair : args[i] == "--dxf" ? a.dxf : a.pdf) = true;
            continue;
        }
        if (args[i] == "--vertical-sheeting" || args[i] == "--no-marks") {
            (args[i] == "--no-marks" ? a.noMarks : a.verticalSheeting) = true;
            continue;
        }
        if (args[i] == "--print" || args[i].rfind("--print=", 0) == 0) {
            if (args[i] != "--print")
                a.print = args[i].substr(8);
            else if (i + 1 < args.size() && !args[i + 1].empty() && args[i + 1][0] != '-')
                a.print = args[++i];
            else
                a.print = std::string();
            continue;
        }
        std::string name, error;
        switch (takeValueOption(args, i, fieldOf(options, a), name, error)) {
        case OptionTaken::Taken: break;
        case OptionTaken::Bad: return usage(error);
        case OptionTaken::NotMine: rest.push_back(args[i]); break;
        }
    }
    // The rest are the rib options of the dxf command.
    RibOptions rib;
    std::string error;
    if (!takeRibOptions(rest, rib, error)) return usage(error);
    if (!rest.empty())
        return usage(rest.front().size() > 1 && rest.front()[0] == '-' ? "unknown option '" + rest.front() + "'"
                                                                       : "unexpected argument '" + rest.front() + "'");
    if (!rib.ribFile.empty()) return usage(rib.ribFile + ": give the rib components file as --template FILE");
    if (!rib.airfoilPath.empty()) return usage("--airfoil: the airfoils are --root and --tip");
    if (rib.chord) return usage("--chord: the chords come from --root-chord and --tip-chord");
    if (!rib.airfoilFolders.empty()) return usage("--airfoils: the template's own airfoil is not used");
    if (rib.repair) a.repair = true;
    if (const std::string missing = missingRibSetArgument(a); !missing.empty()) return usage(missing);
    if (!a.output || a.output->empty()) return usage("missing -o DIR");
    if (a.tipTemplate && !a.rootTemplate) return usage("--tip-template goes with --template");
    if (!a.dxf && !a.pdf && !a.sheet && !a.print && !a.parts) a.dxf = true;
    std::optional<PartFileFormat> partFormat;
    if (a.parts) {
        partFormat = partFileFormatOf("x." + *a.parts);
        if (!partFormat) return usage("--parts: '" + *a.parts + "' is not dxf or svg");
    } else if (a.kerf || a.verticalSheeting || a.noMarks) {
        return usage("--kerf, --vertical-sheeting and --no-marks go with --parts");
    }
    if (a.pdf || a.print)
        if (const auto handedOver = handOverToQt("wing", args)) return *handedOver;

    ToolSettings s;
    if (!loadToolSettings(rib.home, rib.unit, s, error)) return usage(error);
    RibProject& p = s.project;
    const Texts& texts = *s.texts;
    p.generatedAirfoilFolder = *a.output;
    double sheetW = 0, sheetH = 0;
    if (a.sheet && !readSheetSize(*a.sheet, p.unit(), texts, sheetW, sheetH, error)) return usage(error);
    PartOptions partOptions;
    partOptions.verticalSheeting = a.verticalSheeting;
    if (a.noMarks) partOptions.markNumber = partOptions.markName = partOptions.markSpars = partOptions.markChord = false;
    if (a.kerf) {
        // A minus sign is no key of the length boxes; the part's own rule says why it is refused.
        const bool negative = !a.kerf->empty() && (*a.kerf)[0] == '-';
        LengthEntry kerf;
        if (!readLength("--kerf", negative ? a.kerf->substr(1) : *a.kerf, p.unit(), texts, kerf, error))
            return usage(error);
        partOptions.kerfMm = negative ? -static_cast<double>(kerf.mm) : static_cast<double>(kerf.mm);
    }

    // The templates: each drawn once on its own end, so that what the
    // editors refuse there is refused before anything is made.
    rib.home.reset();  // the program folder is set up already
    rib.repair = a.repair;
    const auto loadTemplate = [&](const std::string& airfoil, const std::string& chord,
                                  const std::optional<std::string>& file, LoadedRib& out) {
        RibOptions o = rib;
        o.airfoilPath = airfoil;
        o.chord = chord;
        o.templateFile = file.value_or("");
        if (loadRib(o, out, error)) {
            out.project.txtRib = p.txtRib;
            out.project.txtChord = p.txtChord;
            return true;
        }
        error = std::string(file ? *file : "the template") + " on " + airfoil + ": " + error;
        return false;
    };
    LoadedRib root, tip;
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
    if (!tool.checkPlan()) return toldRibSet("wing", platform, RibSetOutcome::Refused);

    const RibSetPlan& plan = tool.plan();
    WingBuild build = buildWingRibs(plan, tool.end(0), tool.end(1), root.project,
                                    a.tipTemplate ? &tip.project : nullptr, root.settings, texts);
    if (!build.ok()) {
        std::cerr << "morvaine-cli wing: " << terminalText(build.refusal) << "\n";
        return kExitUsage;
    }
    WingParts parts;
    WingPartNesting partNesting;
    if (a.parts) {
        parts = buildWingParts(build.ribs, partOptions, texts);
        if (!parts.ok()) {
            std::cerr << "morvaine-cli wing: " << terminalText(parts.refusal) << "\n";
            return kExitUsage;
        }
        if (a.sheet) {
            partNesting = nestWingParts(build.ribs, parts, partOptions.kerfMm, sheetW, sheetH, texts);
            if (!partNesting.ok()) {
                std::cerr << "morvaine-cli wing: " << terminalText(partNesting.refusal) << "\n";
                return kExitUsage;
            }
        }
    }
    WingNesting nesting;
    if (a.sheet && !a.parts) {
        nesting = nestWingRibs(build.ribs, sheetW, sheetH);
        if (!nesting.ok()) {
            std::cerr << "morvaine-cli wing: " << nesting.refusal << "\n";
            return kExitUsage;
        }
    }
    if (a.pdf || a.print) {
        const WingPrintResult pages = planWingPrint(build.ribs, root.settings, texts);
        if (pages.outcome != PrintOutcome::Printed) {
            std::cerr << "morvaine-cli wing: " << pages.refusal << "\n";
            return kExitUsage;
        }
    }

    if (a.print)
        if (const std::string refusal = wingQueueRefusal(*a.print); !refusal.empty()) return usage(refusal);

    // Everything is checked: the files.
    const RibSetOutcome written = tool.writeFiles();
    if (const int status = toldRibSet("wing", platform, written); status != kExitOk) return status;
    const std::string name = plan.majorName + "&" + plan.minorName;
    if (a.dxf) {
        const WingWriteResult r = writeWingRibDxfFiles(build.ribs, plan.folder, terminalProgress("DXF"));
        if (!r.completed) {
            std::cerr << "morvaine-cli wing: not written: " << r.error << "\n";
            return kExitFailure;
        }
        std::cout << "dxf: " << r.written.size() << " files\n";
    }
    if (a.parts) {
        const WingWriteResult r =
            a.sheet ? writeWingPartSheets(parts, partNesting, *partFormat, p.unit(), sheetW, sheetH, plan.folder, name,
                                          terminalProgress("sheets"))
                    : writeWingPartFiles(build.ribs, parts, *partFormat, p.unit(), plan.folder,
                                         terminalProgress("parts"));
        if (!r.completed) {
            std::cerr << "morvaine-cli wing: not written: " << r.error << "\n";
            return kExitFailure;
        }
        std::cout << (a.sheet ? "part sheets: " : "parts: ") << r.written.size() << "\n";
    }
    if (a.sheet && !a.parts) {
        const WingWriteResult r = writeWingSheetDxfFiles(build.ribs, nesting, plan.folder, name,
                                                         terminalProgress("sheets"));
        if (!r.completed) {
            std::cerr << "morvaine-cli wing: not written: " << r.error << "\n";
            return kExitFailure;
        }
        std::cout << "sheets: " << r.written.size() << "\n";
    }
    if (a.pdf) {
        int sheets = 0;
        const std::string pdf = plan.folder + name + ".pdf";
        if (writeWingPdf(build.ribs, root.settings, texts, pdf, terminalProgress("PDF"), sheets) != kExitOk)
            return kExitFailure;
        std::cout << "pdf: " << pdf << " (" << sheets << " pages)\n";
    }
    if (a.print) {
        int sheets = 0;
        if (printWing(build.ribs, root.settings, texts, *a.print, terminalProgress("print"), sheets) != kExitOk)
            return kExitFailure;
        std::cout << "printed: " << sheets << " pages\n";
    }
    return kExitOk;
}

const CliCommandRegistration registration{
    CliCommand{"wing",
               "wing --root FILE --tip FILE --root-chord L --tip-chord L --ribs N -o DIR   every rib's template of a "
               "panel as DXF, PDF or nested sheets (--help)",
               runWing}};

}  // namespace
}  // namespace morvaine::cli
