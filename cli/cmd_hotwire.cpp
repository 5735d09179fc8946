// morvaine-cli hotwire: the G-code that cuts a foam wing core on a four-axis
// hot-wire machine, from the root and tip airfoils, through the same values
// and refusals as Utilities > Hot-wire cut; with --preview also the drawing
// of the block and the towers' paths (drawn by morvaine-cli-qt).
#include <cmath>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "CommandOptions.h"
#include "QtCommands.h"
#include "RibOptions.h"
#include "ToolSettings.h"
#include "commands.h"
#include "dialogs/HotWireDialog.h"
#include "text/Errors.h"
#include "text/TextHelpers.h"
#include "units/LengthText.h"

namespace morvaine::cli {
namespace {

// Printed after every usage error and before the help text.
constexpr const char* kUsage =
    "hotwire --root FILE --tip FILE --root-chord L --tip-chord L --span L [--sweep L] [--washout DEG]\n"
    "        [--kerf-root L --kerf-tip L] [--machine-width L --block-offset L] [--travel X,Y] [--feed F]\n"
    "        [--controller grbl|linuxcnc] [--axes LETTERS] [--heat m3|m64] [--heat-power S] [--heat-output N]\n"
    "        [--spar LOC,W,D[,top|bottom]]... [--lower-first] [--inch-gcode] [--margin L] [--points N]\n"
    "        [--name TEXT] [--unit mm|in] [--home DIR] -o CORE.nc [--preview CORE.png|CORE.pdf]";

constexpr const char* kHelp =
    "Writes the G-code that cuts a wing core between the root and tip airfoils on a\n"
    "four-axis hot-wire machine (X/Y the root-side tower, U/V the tip-side one).\n"
    "Each airfoil is scaled to its chord; the tip's leading edge lies --sweep behind\n"
    "the root's and the tip is turned nose down by --washout degrees about its\n"
    "trailing edge. The two sections are matched point for point by fraction of each\n"
    "surface's length, so the wire stays straight, and offset outward by their kerf\n"
    "(wire radius plus melt, each side its own: the slower side melts more). The\n"
    "block lies with the trailing edge towards its front face: the wire comes in\n"
    "level with the trailing edge, cuts the upper surface to the leading edge and\n"
    "the lower one back (--lower-first: the other way) and leaves as it came. A\n"
    "--spar slot of width W is cut D deep at LOC behind the root's leading edge (at\n"
    "the same fraction of the chord at the tip), on the top surface or the bottom.\n"
    "--machine-width is the distance between the towers and --block-offset that of\n"
    "the block's root face from the X/Y tower; the path is projected along the wire\n"
    "onto the towers (without them the block's faces lie on the towers). --travel\n"
    "refuses a path that leaves the machine's horizontal and vertical travel.\n"
    "The G-code: G21 (G20 with --inch-gcode), G90, feed F per minute along the\n"
    "longer section given as inverse time (G93), the heat by M3 S/M5 (GRBL's\n"
    "default, axes X Y Z A) or M64 P/M65 P (LinuxCNC's default, axes X Y U V), up to\n"
    "a safe height before and after; its comments name the panel and where the\n"
    "block's front lower edge goes. Lengths are typed as in the program's boxes, in\n"
    "--unit (by default the settings' unit).\n"
    "Exit status: 0 written, 1 a file could not be written, 2 refused (nothing written).\n";

int usage(const std::string& message) {
    std::cerr << "morvaine-cli hotwire: " << message << "\nUsage: morvaine-cli " << kUsage << "\n";
    return kExitUsage;
}

// Returns the lowercase extension with its dot, or "" when the last dot lies in a directory name;
// "out/a.b/core" gives "" and "core.PNG" gives ".png".
std::string extensionOf(const std::string& path) {
    const auto dot = path.rfind('.');
    const auto slash = path.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    return lowerAscii(path.substr(dot));
}

int runHotwire(const std::vector<std::string>& args) {
    HotWireEntries e;
    std::optional<std::string> root, tip, rootChord, tipChord, span, sweep, washout, kerfRoot, kerfTip, width, offset,
        travel, feed, controller, axes, heat, heatPower, heatOutput, margin, points, name, unit, home, output, preview;
    // Both -o and --output fill the same output value.
    const std::pair<const char*, std::optional<std::string>*> options[] = {
        {"--root", &root},           {"--tip", &tip},           {"--root-chord", &rootChord},
        {"--tip-chord", &tipChord},  {"--span", &span},         {"--sweep", &sweep},
        {"--washout", &washout},     {"--kerf-root", &kerfRoot}, {"--kerf-tip", &kerfTip},
        {"--machine-width", &width}, {"--block-offset", &offset}, {"--travel", &travel},
        {"--feed", &feed},           {"--controller", &controller}, {"--axes", &axes},
        {"--heat", &heat},           {"--heat-power", &heatPower}, {"--heat-output", &heatOutput},
        {"--margin", &margin},       {"--points", &points},     {"--name", &name},
        {"--unit", &unit},           {"--home", &home},         {"-o", &output},
        {"--output", &output},       {"--preview", &preview},
    };
    OptionReader reader;
    for (const auto& [n, into] : options) reader.value(n, *into);
    std::vector<std::string> spars, rest;
    // --spar may repeat, and each occurrence is kept in order; the two flags write straight into
    // the entries.
    reader.list("--spar", spars).flag("--lower-first", e.lowerFirst).flag("--inch-gcode", e.inches);
    std::string readError;
    switch (reader.read(args, rest, readError)) {
    case OptionReader::Outcome::Help: std::cout << "Usage: morvaine-cli " << kUsage << "\n\n" << kHelp; return kExitOk;
    case OptionReader::Outcome::Bad: return usage(readError);
    case OptionReader::Outcome::Read: break;
    }
    if (!nothingLeft(rest, readError)) return usage(readError);
    // A required option given as an empty string counts as missing.
    for (const auto& [given, option] : {std::pair{&root, "--root FILE"}, std::pair{&tip, "--tip FILE"},
                                        std::pair{&rootChord, "--root-chord L"}, std::pair{&tipChord, "--tip-chord L"},
                                        std::pair{&span, "--span L"}, std::pair{&output, "-o CORE.nc"}}) {
        if (!*given || (*given)->empty()) return usage(std::string("missing ") + option);
    }
    // Each pair of options is accepted only with both given or neither.
    if (kerfRoot.has_value() != kerfTip.has_value()) return usage("--kerf-root and --kerf-tip go together");
    if (width.has_value() != offset.has_value()) return usage("--machine-width and --block-offset go together");
    if (controller && *controller != "grbl" && *controller != "linuxcnc")
        return usage("--controller: '" + *controller + "' is neither grbl nor linuxcnc");
    if (heat && *heat != "m3" && *heat != "m64") return usage("--heat: '" + *heat + "' is neither m3 nor m64");
    // Split at the first comma: "600,300" gives X "600" and Y "300"; the texts are checked later
    // with the other entries.
    if (travel) {
        const auto comma = travel->find(',');
        if (comma == std::string::npos) return usage("--travel: give the horizontal and vertical travel as X,Y");
        e.travelX = travel->substr(0, comma);
        e.travelY = travel->substr(comma + 1);
    }
    std::string error;
    // The G-code file is checked against both airfoil files before anything is read or written.
    if (!outputAcceptable(*output, {*root, *tip}, error)) return usage(error);
    if (preview) {
        const std::string ext = extensionOf(*preview);
        if (ext != ".png" && ext != ".pdf") return usage("--preview: the file must end in .png or .pdf");
        if (!outputAcceptable(*preview, {*root, *tip}, error)) return usage(error);
        // The error from this check is replaced by a message naming the clash between the two
        // outputs.
        if (!outputAcceptable(*preview, {*output}, error)) return usage("--preview and -o name the same file");
        // When the hand-over yields an exit status, that status ends this run; otherwise this
        // process continues and writes the files itself.
        if (const auto handedOver = handOverToQt("hotwire", args)) return *handedOver;
    }

    // Settings are loaded only after every argument check, so a malformed command is refused
    // before the program folder is read.
    ToolSettings s;
    if (!loadToolSettings(home, unit, s, error)) return usage(error);
    e.rootFile = *root;
    e.tipFile = *tip;
    e.rootChord = *rootChord;
    e.tipChord = *tipChord;
    e.span = *span;
    // Optional values overwrite their entry only when given; the others keep what HotWireEntries
    // holds by default.
    for (const auto& [given, into] : {std::pair{&sweep, &e.sweep}, std::pair{&washout, &e.washout},
                                      std::pair{&kerfRoot, &e.kerfRoot}, std::pair{&kerfTip, &e.kerfTip},
                                      std::pair{&width, &e.machineWidth}, std::pair{&offset, &e.blockOffset},
                                      std::pair{&feed, &e.feed}, std::pair{&axes, &e.axes},
                                      std::pair{&heatPower, &e.heatPower}, std::pair{&heatOutput, &e.heatOutput},
                                      std::pair{&margin, &e.margin}, std::pair{&points, &e.points},
                                      std::pair{&name, &e.name}}) {
        if (*given) *into = **given;
    }
    // Spars are joined one per line, each ending in a newline: two --spar options give "A\nB\n".
    for (const std::string& item : spars) e.spars += item + "\n";
    // An absent --controller compares unequal to "linuxcnc", so GRBL is used by default.
    e.controller = controller == "linuxcnc" ? HotWireController::LinuxCnc : HotWireController::Grbl;
    // Without --heat the entry's own heat setting is left unchanged.
    if (heat) e.heat = static_cast<int>(*heat == "m3" ? HotWireHeat::Spindle : HotWireHeat::DigitalOutput);
    const Unit u = s.project.unit();
    // Every length and number entry is read and checked here; a job that is not ready carries the
    // message that explains why.
    const HotWireJob job = prepareHotWireJob(e, u, *s.texts);
    // Refusal exits with status 2 before any file is written.
    if (!job.ready()) {
        std::cerr << "morvaine-cli hotwire: " << terminalText(job.message) << "\n";
        return kExitUsage;
    }
    // The G-code is built once and used for both the file and the line count.
    const std::string gcode = hotWireGcode(job.panel, job.cut, job.gcode);
    if (preview) {
        // Both the G-code and the drawing are written by this call, and a non-zero status is
        // passed on as it is.
        const int written = writeHotWireWithPreview(job, gcode, *output, *preview, s.project.unitSuffix(), *s.texts);
        if (written != kExitOk) return written;
    } else {
        try {
            writeHotWireGcode(*output, gcode);
        } catch (const MorvaineError& err) {
            std::cerr << "morvaine-cli hotwire: " << *output << " not written: " << errorText(err.info()) << "\n";
            return kExitFailure;
        }
    }
    std::size_t lines = 0;
    for (char c : gcode) lines += c == '\n';
    // The job's lengths are in millimetres; k converts them to inches when the settings' unit is
    // inches.
    const double k = u == Unit::Inches ? 1 / kMmPerInch : 1;
    // Values except the span are rounded to three decimals, so a depth of 123.45678 is printed as
    // 123.457.
    std::cout << "block: " << generalText(job.panel.span * k) << " x " << generalText(std::round(job.cut.blockDepth * k * 1000) / 1000)
              << " x " << generalText(std::round(job.cut.blockHeight * k * 1000) / 1000) << s.project.unitSuffix()
              << " (span x depth x height)\n"
              << "front lower block edge: " << generalText(std::round(job.cut.edgeX * k * 1000) / 1000) << ", "
              << generalText(std::round(job.cut.edgeY * k * 1000) / 1000) << s.project.unitSuffix() << "\n"
              << "travel used: " << generalText(std::round(job.cut.extentX * k * 1000) / 1000) << " x "
              << generalText(std::round(job.cut.extentY * k * 1000) / 1000) << s.project.unitSuffix() << "\n"
              << "lines: " << lines << "\n";
    return kExitOk;
}

const CliCommandRegistration registration{
    CliCommand{"hotwire",
               "hotwire --root FILE --tip FILE --root-chord L --tip-chord L --span L ... -o CORE.nc   "
               "G-code of a foam core for a four-axis hot-wire machine (--help)",
               runHotwire}};

}  // namespace
}  // namespace morvaine::cli
