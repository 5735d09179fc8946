// morvaine-cli ribset --root FILE --tip FILE --root-chord L --tip-chord L --ribs N -o DIR
// One airfoil file per rib between a root and a tip airfoil and the summary,
// as the full set of ribs writes them; with --thicknesses and --gaps the set
// with variable spacing. The checks, files and messages are the tools'.
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "RibOptions.h"
#include "ToolSettings.h"
#include "commands.h"
#include "airfoil/AirfoilLoading.h"
#include "tools/FullRibSetTool.h"
#include "tools/VariableRibSetTool.h"

namespace morvaine::cli {
namespace {

constexpr const char* kUsage =
    "ribset --root FILE --tip FILE --root-chord L --tip-chord L --ribs N [--repair] [--unit mm|in] [--home DIR] -o DIR\n"
    "       [--thicknesses T0,T1,...,TN+1 --gaps G1,...,GN+1]   (variable spacing, N <= 12)";

constexpr const char* kHelp =
    "Writes into DIR one airfoil file per rib, from the root airfoil (rib 1) to the tip\n"
    "airfoil (rib N+2), the N intermediate ribs blended between them, and the summary\n"
    "file ROOT&TIP.txt; prints the summary. Chords are typed as in the program's boxes\n"
    "(7.7/8 in inches). With --thicknesses (every rib, root to tip) and --gaps (between\n"
    "neighbouring ribs) each rib takes its shape and chord from its centre position.\n"
    "With --repair a root or tip airfoil file refused for a near miss is repaired in memory.\n"
    "Exit status: 0 written, 1 a file could not be written, 2 refused (nothing written).\n";

int usage(const std::string& message) {
    std::cerr << "morvaine-cli ribset: " << message << "\nUsage: morvaine-cli " << kUsage << "\n";
    return kExitUsage;
}

struct RibsetArgs {
    std::optional<std::string> root, tip, rootChord, tipChord, ribs, unit, home, output, thicknesses, gaps;
    bool repair = false;
};

std::vector<std::string> splitList(const std::string& text) {
    std::vector<std::string> items;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        items.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) return items;
        start = comma + 1;
    }
}

// Tells what the tool showed: the summary on stdout, anything else on stderr.
int told(const RecordingPlatform& platform, RibSetOutcome outcome) {
    for (const MessageRequest& m : platform.messages) {
        const bool summary = outcome == RibSetOutcome::Written && &m == &platform.messages.back();
        (summary ? std::cout : std::cerr) << (summary ? "" : "morvaine-cli ribset: " + m.title + ": ")
                                          << terminalText(m.text) << "\n";
    }
    switch (outcome) {
    case RibSetOutcome::Written: return kExitOk;
    case RibSetOutcome::WriteFailed: return kExitFailure;
    case RibSetOutcome::Refused: break;
    }
    return kExitUsage;
}

bool loadEnd(const char* option, const std::string& path, bool repair, const Texts& texts, Airfoil& out,
             std::string& error) {
    AirfoilLoadResult r = loadAirfoil(path, AirfoilLoadOptions{false, repair});
    if (!r.opens()) {
        const std::string problem = loadProblemText(r, texts);
        error = std::string(option) + " " + path + ": " + (problem.empty() ? "cannot be opened" : problem);
        return false;
    }
    tellRepairedInMemory(path, r.repairs, texts);
    out = std::move(r.airfoil);
    return true;
}

int runRibset(const std::vector<std::string>& args) {
    RibsetArgs a;
    const std::pair<const char*, std::optional<std::string> RibsetArgs::*> options[] = {
        {"--root", &RibsetArgs::root},           {"--tip", &RibsetArgs::tip},
        {"--root-chord", &RibsetArgs::rootChord}, {"--tip-chord", &RibsetArgs::tipChord},
        {"--ribs", &RibsetArgs::ribs},           {"--unit", &RibsetArgs::unit},
        {"--home", &RibsetArgs::home},           {"-o", &RibsetArgs::output},
        {"--output", &RibsetArgs::output},       {"--thicknesses", &RibsetArgs::thicknesses},
        {"--gaps", &RibsetArgs::gaps},
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--help" || args[i] == "-h") {
            std::cout << "Usage: morvaine-cli " << kUsage << "\n\n" << kHelp;
            return kExitOk;
        }
        if (args[i] == "--repair") {
            a.repair = true;
            continue;
        }
        std::string name = args[i];
        std::optional<std::string> value;
        if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        bool known = false;
        for (const auto& [option, field] : options) {
            if (name != option) continue;
            known = true;
            if (!value) {
                if (i + 1 >= args.size()) return usage(name + " needs a value");
                value = args[++i];
            }
            a.*field = *value;
        }
        if (!known) return usage(name.size() > 1 && name[0] == '-' ? "unknown option '" + name + "'"
                                                                    : "unexpected argument '" + name + "'");
    }
    for (const auto& [given, option] : {std::pair{&a.root, "--root FILE"}, std::pair{&a.tip, "--tip FILE"},
                                        std::pair{&a.rootChord, "--root-chord L"},
                                        std::pair{&a.tipChord, "--tip-chord L"}, std::pair{&a.ribs, "--ribs N"},
                                        std::pair{&a.output, "-o DIR"}}) {
        if (!*given) return usage(std::string("missing ") + option);
    }
    if (a.output->empty()) return usage("-o needs a folder");
    if (a.thicknesses.has_value() != a.gaps.has_value())
        return usage("--thicknesses and --gaps go together (variable spacing)");

    ToolSettings s;
    std::string error;
    if (!loadToolSettings(a.home, a.unit, s, error)) return usage(error);
    RibProject& p = s.project;
    const Texts& texts = *s.texts;
    const Unit unit = p.unit();
    if (!boxAccepts("--ribs", *a.ribs, EntryKind::Count, unit, error) ||
        !boxAccepts("--root-chord", *a.rootChord, EntryKind::PlainLength, unit, error) ||
        !boxAccepts("--tip-chord", *a.tipChord, EntryKind::PlainLength, unit, error))
        return usage(error);
    Airfoil root, tip;
    if (!loadEnd("--root", *a.root, a.repair, texts, root, error) ||
        !loadEnd("--tip", *a.tip, a.repair, texts, tip, error))
        return usage(error);
    p.generatedAirfoilFolder = *a.output;

    RecordingPlatform platform;
    if (!a.thicknesses) {
        FullRibSetTool tool(p, texts, platform);
        tool.setEndAirfoil(0, root);
        tool.setEndAirfoil(1, tip);
        tool.countField = *a.ribs;
        tool.chordFields = {*a.rootChord, *a.tipChord};
        return told(platform, tool.compute());
    }

    // The count is the answer to the window's question for it.
    const IntermediateCountAnswer count = readIntermediateCount(*a.ribs, texts);
    if (!count.count) {
        std::cerr << "morvaine-cli ribset: " << terminalText(count.askAgain ? count.prompt : texts.text("FrmMorvevol2", "16"))
                  << "\n";
        return kExitUsage;
    }
    const int m = *count.count;
    const std::vector<std::string> thicknesses = splitList(*a.thicknesses);
    const std::vector<std::string> gaps = splitList(*a.gaps);
    if (thicknesses.size() != static_cast<std::size_t>(m + 2))
        return usage("--thicknesses: give " + std::to_string(m + 2) + " rib thicknesses, root to tip");
    if (gaps.size() != static_cast<std::size_t>(m + 1))
        return usage("--gaps: give " + std::to_string(m + 1) + " gaps, root to tip");
    for (const auto& t : thicknesses)
        if (!boxAccepts("--thicknesses", t, EntryKind::PlainLength, unit, error)) return usage(error);
    for (const auto& g : gaps)
        if (!boxAccepts("--gaps", g, EntryKind::PlainLength, unit, error)) return usage(error);

    VariableRibSetTool tool(p, texts, platform, m);
    tool.setEndAirfoil(0, root);
    tool.setEndAirfoil(1, tip);
    tool.chordFields = {*a.rootChord, *a.tipChord};
    tool.endThicknessFields = {thicknesses.front(), thicknesses.back()};
    for (int k = 1; k <= m + 1; ++k) {
        if (!tool.selectGap(k)) return told(platform, RibSetOutcome::Refused);
        if (k > 1) tool.thicknessField = thicknesses[static_cast<std::size_t>(k - 1)];
        tool.gapField = gaps[static_cast<std::size_t>(k - 1)];
        tool.apply();
    }
    return told(platform, tool.compute());
}

const CliCommandRegistration registration{
    CliCommand{"ribset",
               "ribset --root FILE --tip FILE --root-chord L --tip-chord L --ribs N -o DIR   one airfoil file per "
               "rib of a tapered panel (--help)",
               runRibset}};

}  // namespace
}  // namespace morvaine::cli
