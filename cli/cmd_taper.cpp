// morvaine-cli taper --root-chord L --tip-chord L --ribs N [--panel L] [--rib-thickness L]
//                    [--spar-root L --spar-tip L] [--pdf FILE [--name TEXT]]
// The table of the ribs of a tapered panel: the clear spacing between ribs,
// and every rib's chord and spar location, as the tool's window shows them;
// with --pdf also the sheet its Print button prints (drawn by morvaine-cli-qt).
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "QtCommands.h"
#include "RibOptions.h"
#include "ToolSettings.h"
#include "commands.h"
#include "text/TextHelpers.h"
#include "tools/TaperedPanelTool.h"

namespace morvaine::cli {
namespace {

// Prints the rib table of a straight-tapered panel. It fills a TaperedPanelTool's seven boxes from
// the options, runs compute, and formats the tool's view as aligned text columns. One table maps
// each box option to its box index and serves both the option reader and the copy into
// tool.fields. With --pdf the arguments are first offered to handOverToQt. When that does not take
// them, the table is printed here and writeTaperPdf draws the sheet, with the platform's input
// prompt answered by the panel name. The tool's messages go to stderr after compute and again
// after the PDF.
constexpr const char* kUsage =
    "taper --root-chord L --tip-chord L --ribs N [--panel L] [--rib-thickness L] [--spar-root L --spar-tip L]\n"
    "      [--pdf FILE [--name TEXT]] [--unit mm|in] [--home DIR]";

constexpr const char* kHelp =
    "Prints the clear spacing between the ribs of a straight-tapered panel and the table\n"
    "of its N+2 ribs (root to tip) with their chords and, when a spar location is given,\n"
    "the spar location of each. The panel length runs from the outer face of the root\n"
    "rib to the outer face of the tip rib. Lengths are typed as in the program's boxes.\n"
    "--pdf FILE also writes the sheet the window's Print button prints (portrait): the\n"
    "panel's name (--name, \"NoName\" by default), a sketch of the panel with its values and\n"
    "the table.\n"
    "Exit status: 0 printed, 1 the PDF file could not be written, 2 refused.\n";

// Prints the message and the usage line on stderr and returns the refusal status.
int usage(const std::string& message) {
    std::cerr << "morvaine-cli taper: " << message << "\nUsage: morvaine-cli " << kUsage << "\n";
    return kExitUsage;
}

// Pads a cell to width characters, so the columns line up.
std::string cell(std::string text, std::size_t width) {
    text = std::string(trimmed(text));
    const std::size_t n = codePointCount(text);
    // Code points are counted rather than bytes, so accented headings still line up. A text at or
    // past the width still gets one space, so cells never touch. For example, "12" at width 6 gets
    // four spaces, and "1234567" gets one.
    return text + std::string(n < width ? width - n : 1, ' ');
}

int runTaper(const std::vector<std::string>& args) {
    std::optional<std::string> unit, home, pdf, panelName;
    // Indexed by the kTaper constants, so a box has the same slot here and in tool.fields.
    std::array<std::optional<std::string>, 7> boxes;
    const std::pair<const char*, int> boxOptions[] = {
        {"--root-chord", kTaperMajorChord}, {"--tip-chord", kTaperMinorChord},     {"--ribs", kTaperRibCount},
        {"--panel", kTaperPanelLength},     {"--spar-root", kTaperSparMajor},      {"--spar-tip", kTaperSparMinor},
        {"--rib-thickness", kTaperRibThickness},
    };
    OptionReader reader;
    reader.value("--unit", unit, "mm or in").value("--home", home, "a folder");
    reader.value("--pdf", pdf, "a file").value("--name", panelName, "a text");
    for (const auto& [option, index] : boxOptions) reader.value(option, boxes[static_cast<std::size_t>(index)]);
    std::vector<std::string> rest;
    std::string readError;
    switch (reader.read(args, rest, readError)) {
    case OptionReader::Outcome::Help: std::cout << "Usage: morvaine-cli " << kUsage << "\n\n" << kHelp; return kExitOk;
    case OptionReader::Outcome::Bad: return usage(readError);
    case OptionReader::Outcome::Read: break;
    }
    if (!nothingLeft(rest, readError)) return usage(readError);
    // Only the two chords and the rib count are required. The panel length, the rib thickness and
    // the spars may stay empty.
    for (const auto& [option, index] : {std::pair{"--root-chord L", kTaperMajorChord},
                                        std::pair{"--tip-chord L", kTaperMinorChord},
                                        std::pair{"--ribs N", kTaperRibCount}}) {
        if (!boxes[static_cast<std::size_t>(index)]) return usage(std::string("missing ") + option);
    }
    // The spar column needs both ends, so giving only one of them is refused.
    if (boxes[kTaperSparMajor].has_value() != boxes[kTaperSparMinor].has_value())
        return usage("--spar-root and --spar-tip go together");
    if (panelName && !pdf) return usage("--name goes with --pdf");
    // The PDF checks run before handOverToQt, so a bad file or name is refused here whoever draws
    // the sheet.
    if (pdf) {
        std::string refused;
        if (pdf->empty()) return usage("--pdf needs a file");
        if (!outputAcceptable(*pdf, {}, refused)) return usage(refused);
        // An empty name prints nothing in the window either.
        if (panelName && panelName->empty()) return usage("--name needs a text");
        // When handOverToQt returns a status, the run ends with it. Otherwise this process goes on
        // and writes the PDF itself at the end.
        if (const auto handedOver = handOverToQt("taper", args)) return *handedOver;
    }

    ToolSettings s;
    std::string error;
    if (!loadToolSettings(home, unit, s, error)) return usage(error);
    const Unit u = s.project.unit();
    RecordingPlatform platform;
    TaperedPanelTool tool(u, *s.texts, platform);
    // An absent box is given empty text, so compute sees it as an empty box of the window.
    for (const auto& [option, index] : boxOptions) {
        const auto& given = boxes[static_cast<std::size_t>(index)];
        // Every box of the window takes the keys of a length, the count box too.
        if (given && !boxAccepts(option, *given, EntryKind::PlainLength, u, error)) return usage(error);
        tool.fields[static_cast<std::size_t>(index)] = given.value_or("");
    }
    // The messages are printed before the result is judged, so a refusal still shows its reason.
    const bool computed = tool.compute();
    for (const MessageRequest& m : platform.messages)
        std::cerr << "morvaine-cli taper: " << m.title << ": " << terminalText(m.text) << "\n";
    if (!computed) return kExitUsage;

    const TaperedPanelView& v = tool.view();
    const Texts& texts = *s.texts;
    // The labels come from the FrmNervure texts keyed "7" and "3". The spacing is trimmed and
    // followed by the project's unit suffix.
    std::cout << v.caption << "\n"
              << texts.text("FrmNervure", "7") << " = " << tool.intermediateCount() << "\n"
              << texts.text("FrmNervure", "3") << " = " << std::string(trimmed(v.spacing)) << s.project.unitSuffix()
              << "\n\n"
              << cell(v.columnHeads[0], 6) << cell(v.columnHeads[1], 12)
              << (v.sparColumnShown ? v.columnHeads[2] : std::string()) << "\n";
    for (const TaperedRibRow& r : v.rows) {
        // The number column is 6 wide. The chord column is padded to 12 only when the spar column
        // follows it; otherwise it is the last column and is only trimmed.
        std::string line = cell(r.number, 6) + (v.sparColumnShown ? cell(r.chord, 12) + std::string(trimmed(r.spar))
                                                                  : std::string(trimmed(r.chord)));
        std::cout << line << "\n";
    }
    if (!pdf) return kExitOk;
    // The messages of compute were already printed, so they are cleared and only the PDF's are
    // shown next.
    platform.messages.clear();
    // When the tool asks for input while printing, the platform answers with the --name text, or
    // NoName when no name was given.
    platform.inputAnswer = panelName.value_or("NoName");
    const int written = writeTaperPdf(tool, *pdf);
    for (const MessageRequest& m : platform.messages)
        std::cerr << "morvaine-cli taper: " << m.title << ": " << terminalText(m.text) << "\n";
    // The result of writeTaperPdf is the exit status.
    return written;
}

const CliCommandRegistration registration{
    CliCommand{"taper",
               "taper --root-chord L --tip-chord L --ribs N [--panel L] ...   the rib table of a tapered panel (--help)",
               runTaper}};

}  // namespace
}  // namespace morvaine::cli
