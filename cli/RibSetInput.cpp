/*
 * Turns the ribset and wing commands' arguments into one rib-set tool. The arguments' characters
 * are checked against the box keys, and the root and tip airfoils are loaded. Then either the full
 * set tool's boxes are filled, or, when thicknesses are given, the variable set tool is fed one
 * gap at a time. setUpRibSet dereferences every required optional, so missingRibSetArgument must
 * have returned empty first. toldRibSet then prints what the recording platform collected and
 * turns the outcome into an exit status.
 */
#include "RibSetInput.h"

#include <iostream>

#include "RibOptions.h"
#include "commands.h"
#include "airfoil/AirfoilLoading.h"

namespace morvaine::cli {
namespace {

// The error names the option and path and gives the load's own problem text, or "cannot be opened"
// when that text is empty. Load notes are told only for a file that opens.
bool loadEnd(const char* option, const std::string& path, bool repair, const Texts& texts, Airfoil& out,
             std::string& error) {
    AirfoilLoadResult r = loadAirfoil(path, AirfoilLoadOptions{false, repair});
    if (!r.opens()) {
        const std::string problem = loadProblemText(r, texts);
        error = std::string(option) + " " + path + ": " + (problem.empty() ? "cannot be opened" : problem);
        return false;
    }
    tellLoadNotes(path, r, texts);
    out = std::move(r.airfoil);
    return true;
}

}  // namespace

std::string missingRibSetArgument(const RibSetArgs& a) {
    // The pairs are checked in this order, so only the first missing one of root, tip, root chord,
    // tip chord and count is reported.
    for (const auto& [given, option] : {std::pair{&a.root, "--root FILE"}, std::pair{&a.tip, "--tip FILE"},
                                        std::pair{&a.rootChord, "--root-chord L"},
                                        std::pair{&a.tipChord, "--tip-chord L"}, std::pair{&a.ribs, "--ribs N"}}) {
        if (!*given) return std::string("missing ") + option;
    }
    // Thicknesses and gaps are optional, but both or neither.
    if (a.thicknesses.has_value() != a.gaps.has_value())
        return "--thicknesses and --gaps go together (variable spacing)";
    return {};
}

// Empty items are kept: "1,,2" gives "1", "", "2", a trailing comma adds an empty last item, and
// empty text gives one empty item. When no comma is left, substr from start with length npos -
// start takes the rest.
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

RibSetSetUp setUpRibSet(const RibSetArgs& a, RibProject& p, const Texts& texts, RecordingPlatform& platform,
                        RibSetTool& out, std::string& error) {
    const Unit unit = p.unit();
    // Keys are checked before either airfoil file is opened, so a mistyped value is reported as
    // usage without touching the files.
    if (!boxAccepts("--ribs", *a.ribs, EntryKind::Count, unit, error) ||
        !boxAccepts("--root-chord", *a.rootChord, EntryKind::PlainLength, unit, error) ||
        !boxAccepts("--tip-chord", *a.tipChord, EntryKind::PlainLength, unit, error))
        return RibSetSetUp::Usage;
    Airfoil root, tip;
    if (!loadEnd("--root", *a.root, a.repair, texts, root, error) ||
        !loadEnd("--tip", *a.tip, a.repair, texts, tip, error))
        return RibSetSetUp::Usage;

    // Without variable spacing, the count and chord texts go into the full set tool as typed.
    if (!a.thicknesses) {
        out.full = std::make_unique<FullRibSetTool>(p, texts, platform);
        out.full->setEndAirfoil(0, root);
        out.full->setEndAirfoil(1, tip);
        out.full->countField = *a.ribs;
        out.full->chordFields = {*a.rootChord, *a.tipChord};
        return RibSetSetUp::Ready;
    }

    // The count is the answer to the window's question for it.
    const IntermediateCountAnswer count = readIntermediateCount(*a.ribs, texts);
    // With no count, the error is the tool's question when it would ask again, else the fixed
    // window text; Told means no usage line follows.
    if (!count.count) {
        error = terminalText(count.askAgain ? count.prompt : texts.text("FrmMorvevol2", "16"));
        return RibSetSetUp::Told;
    }
    const int m = *count.count;
    const std::vector<std::string> thicknesses = splitList(*a.thicknesses);
    const std::vector<std::string> gaps = splitList(*a.gaps);
    // m intermediate ribs mean m+2 rib thicknesses and m+1 gaps: with m = 3, five thicknesses and
    // four gaps.
    if (thicknesses.size() != static_cast<std::size_t>(m + 2)) {
        error = "--thicknesses: give " + std::to_string(m + 2) + " rib thicknesses, root to tip";
        return RibSetSetUp::Usage;
    }
    if (gaps.size() != static_cast<std::size_t>(m + 1)) {
        error = "--gaps: give " + std::to_string(m + 1) + " gaps, root to tip";
        return RibSetSetUp::Usage;
    }
    // boxAccepts checks only characters, so an empty item from splitList passes here.
    for (const auto& t : thicknesses)
        if (!boxAccepts("--thicknesses", t, EntryKind::PlainLength, unit, error)) return RibSetSetUp::Usage;
    for (const auto& g : gaps)
        if (!boxAccepts("--gaps", g, EntryKind::PlainLength, unit, error)) return RibSetSetUp::Usage;

    out.variable = std::make_unique<VariableRibSetTool>(p, texts, platform, m);
    VariableRibSetTool& tool = *out.variable;
    tool.setEndAirfoil(0, root);
    tool.setEndAirfoil(1, tip);
    tool.chordFields = {*a.rootChord, *a.tipChord};
    tool.endThicknessFields = {thicknesses.front(), thicknesses.back()};
    // Gaps are selected in order 1..m+1. Gap k gets gaps[k-1], and from k = 2 on it also gets
    // thicknesses[k-1], the rib before it. Gap 1's first rib is the root, whose thickness is
    // already in the end fields. For m = 1: gap 1 gets g0, and gap 2 gets t1 and g1. A refused
    // selection stops with the tool's messages in the platform.
    for (int k = 1; k <= m + 1; ++k) {
        if (!tool.selectGap(k)) return RibSetSetUp::Refused;
        if (k > 1) tool.thicknessField = thicknesses[static_cast<std::size_t>(k - 1)];
        tool.gapField = gaps[static_cast<std::size_t>(k - 1)];
        tool.apply();
    }
    return RibSetSetUp::Ready;
}

int toldRibSet(const char* command, const RecordingPlatform& platform, RibSetOutcome outcome) {
    for (const MessageRequest& m : platform.messages) {
        // Only after a written set is the last message the summary, printed bare on stdout; every
        // other message goes to stderr with the command and title.
        const bool summary = outcome == RibSetOutcome::Written && &m == &platform.messages.back();
        (summary ? std::cout : std::cerr) << (summary ? "" : "morvaine-cli " + std::string(command) + ": " + m.title + ": ")
                                          << terminalText(m.text) << "\n";
    }
    switch (outcome) {
    case RibSetOutcome::Written: return kExitOk;
    case RibSetOutcome::WriteFailed: return kExitFailure;
    case RibSetOutcome::Refused: break;
    }
    // Refused, and any value outside the switch, ends as a usage exit.
    return kExitUsage;
}

}  // namespace morvaine::cli
