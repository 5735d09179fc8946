/*
 * Turns a planned cut into the text of a G-code program. hotWireGcode writes head comments naming
 * the panel and its placing, sets units and absolute mode, and moves at the safe height over to
 * the start. It then switches the heat on, optionally dwells, and issues one inverse-time G1 per
 * tower station before switching the heat off and rising again. It reads cut.faces and cut.towers
 * side by side at the same index, so they must hold the same stations. It indexes axes[0..3] and
 * divides by the feed unchecked, so checkGcodeOptions must pass first.
 */
#include "tools/HotWireGcode.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "text/TextHelpers.h"

namespace morvaine {

namespace {

// A value with a fixed number of decimals and never "-0.000".
std::string fixed(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string s = buf;
    // A result made only of '-', '0' and '.' is a negative zero after rounding. For example
    // -0.0004 at 3 decimals prints "-0.000" and becomes "0.000".
    if (s.find_first_not_of("-0.") == std::string::npos && s.front() == '-') s.erase(0, 1);
    return s;
}

// An inverse-time feed with five significant digits at least.
std::string feedText(double f) {
    // Decimals are 4 - floor(log10 f), kept within 3..9. So 2.5 gives 4 ("2.5000"), 0.0123 gives 6
    // ("0.012300"), and 1234 would give 1 but is raised to 3.
    const int decimals = std::clamp(4 - static_cast<int>(std::floor(std::log10(f))), 3, 9);
    return fixed(f, decimals);
}

// A text fit for a comment of either controller: printable ASCII without
// the parentheses that would end it.
std::string commentText(std::string_view s) {
    std::string out;
    // Works byte by byte, so each byte of a multi-byte UTF-8 character becomes its own '_'.
    for (unsigned char c : s) out += (c >= 0x20 && c < 0x7f && c != '(' && c != ')') ? static_cast<char>(c) : '_';
    return out;
}

double distance(WirePoint a, WirePoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

const char* partName(WirePart part) {
    switch (part) {
    case WirePart::Start: return "start";
    case WirePart::Entry: return "lead-in";
    case WirePart::TrailingEdge: return "round the trailing edge";
    case WirePart::Upper: return "upper surface";
    case WirePart::Lower: return "lower surface";
    case WirePart::Slot: return "spar slot";
    case WirePart::Exit: return "lead-out";
    }
    // Reached only for a value outside the listed enumerators.
    return "";
}

}  // namespace

HotWireGcodeOptions defaultGcodeOptions(HotWireController controller) {
    HotWireGcodeOptions o;
    o.controller = controller;
    // GRBL keeps the struct's defaults, XYZA and the spindle commands.
    if (controller == HotWireController::LinuxCnc) {
        o.axes = "XYUV";
        o.heat = HotWireHeat::DigitalOutput;
    }
    return o;
}

std::optional<HotWireRefusal> checkGcodeOptions(const HotWireGcodeOptions& o) {
    constexpr std::string_view kLetters = "XYZABCUVW";
    bool lettersOk = o.axes.size() == 4;
    for (std::size_t i = 0; lettersOk && i < 4; ++i)
        lettersOk = kLetters.find(o.axes[i]) != std::string_view::npos && o.axes.find(o.axes[i]) == i;
    if (!lettersOk) return HotWireRefusal{hotwirekey::kBadAxes, o.axes, 0, 0};
    // The negated comparison also refuses NaN, which fails every comparison.
    if (!(o.feed > 0) || !std::isfinite(o.feed)) return HotWireRefusal{hotwirekey::kNotPositive, "feed", o.feed, 0};
    if (!(o.heatPower >= 0) || !std::isfinite(o.heatPower))
        return HotWireRefusal{hotwirekey::kNegative, "heat-power", o.heatPower, 0};
    if (o.heatOutput < 0) return HotWireRefusal{hotwirekey::kNegative, "heat-output", static_cast<double>(o.heatOutput), 0};
    if (!(o.preheatSeconds >= 0) || !std::isfinite(o.preheatSeconds))
        return HotWireRefusal{hotwirekey::kNegative, "preheat", o.preheatSeconds, 0};
    return std::nullopt;
}

std::string hotWireGcode(const HotWirePanel& panel, const HotWireCut& cut, const HotWireGcodeOptions& o) {
    // Only lengths are scaled; the inverse-time F below is unit-free, so inches leave it
    // unchanged.
    const double scale = o.inches ? 1 / 25.4 : 1.0;
    const int decimals = o.inches ? 4 : 3;
    const char* unit = o.inches ? "in" : "mm";
    auto len = [&](double mm) { return fixed(mm * scale, decimals); };
    const char X = o.axes[0], Y = o.axes[1], U = o.axes[2], V = o.axes[3];
    auto move = [&](WirePoint a, WirePoint b) {
        return std::string(1, X) + len(a.x) + " " + Y + len(a.y) + " " + U + len(b.x) + " " + V + len(b.y);
    };

    std::string g;
    auto line = [&g](const std::string& s) { g += s + "\n"; };
    auto comment = [&](const std::string& s) { line("(" + commentText(s) + ")"); };
    comment("Morvaine hot-wire core" + (o.panelName.empty() ? std::string() : ": " + o.panelName));
    comment("root " + panel.root.name + " chord " + len(panel.rootChord) + " " + unit + ", tip " + panel.tip.name +
            " chord " + len(panel.tipChord) + " " + unit);
    comment("span " + len(panel.span) + ", sweep " + len(panel.sweep) + ", washout " + fixed(panel.washoutDeg, 3) +
            " deg about the tip trailing edge");
    comment("kerf root " + len(panel.kerfRoot) + ", tip " + len(panel.kerfTip) + ", cut " +
            (panel.order == HotWireOrder::UpperFirst ? "upper surface first" : "lower surface first"));
    comment("towers " + len(cut.towerWidth) + " apart, block root face " + len(cut.blockOffset) + " from the " + X + Y +
            " tower");
    comment("block " + len(panel.span) + " x " + len(cut.blockDepth) + " x " + len(cut.blockHeight) +
            ": span, depth, height");
    comment(std::string("front lower block edge at ") + X + "=" + U + "=" + len(cut.edgeX) + " " + Y + "=" + V + "=" +
            len(cut.edgeY) + ", trailing edge towards it");
    comment(std::string("travel used ") + X + U + " 0.." + len(cut.extentX) + " " + Y + V + " 0.." +
            len(cut.extentY));
    comment("feed " + len(o.feed) + " " + unit +
            "/min along the longer section, as inverse time");
    // G94 holds while the rapids of the approach run; G93 is set only once cutting begins.
    line(o.inches ? "G20" : "G21");
    line("G90");
    line("G94");

    // Up first, over outside the block, then down to the entry's height: the
    // wire never crosses the foam cold.
    const WireStation& start = cut.towers.front();
    // Both verticals rise to the safe height before any horizontal move, so the cold wire passes
    // over the block, not through it.
    line(std::string("G0 ") + Y + len(cut.safeY) + " " + V + len(cut.safeY));
    line(std::string("G0 ") + X + len(start.root.x) + " " + U + len(start.tip.x));
    line("G0 " + move(start.root, start.tip));
    line(o.heat == HotWireHeat::Spindle ? "M3 S" + fixed(o.heatPower, 0)
                                        : "M64 P" + std::to_string(o.heatOutput));
    if (o.preheatSeconds > 0) line("G4 P" + fixed(o.preheatSeconds, 1));
    // From here every G1 must carry its own F, read as 1 / minutes.
    line("G93");

    WirePart part = WirePart::Start;
    // Each move runs from station i-1 to station i, so station 0 is only the start reached by the
    // rapids.
    for (std::size_t i = 1; i < cut.towers.size(); ++i) {
        const WireStation& f0 = cut.faces[i - 1];
        const WireStation& f1 = cut.faces[i];
        // Its duration comes from the face distances, where the foam melts, not the tower
        // distances, which can be longer.
        const double longer = std::max(distance(f0.root, f1.root), distance(f0.tip, f1.tip));
        // A move in which neither section advances is dropped; this avoids an infinite F, and the
        // negated test also drops NaN.
        if (!(longer > 0)) continue;
        // A part comment appears only when the part changes. The tracker starts at Start, so moves
        // still in the start part get none.
        if (f1.part != part) {
            part = f1.part;
            comment(partName(part));
        }
        // Example: a longer section of 30 mm at 300 mm/min takes 0.1 min, giving F10.000.
        const double minutes = longer / o.feed;
        line("G1 " + move(cut.towers[i].root, cut.towers[i].tip) + " F" + feedText(1 / minutes));
    }
    // Leaves the controller in units-per-minute mode before the final rapid.
    line("G94");
    line(o.heat == HotWireHeat::Spindle ? "M5" : "M65 P" + std::to_string(o.heatOutput));
    line(std::string("G0 ") + Y + len(cut.safeY) + " " + V + len(cut.safeY));
    line("M2");
    return g;
}

void writeHotWireGcode(const std::string& path, const std::string& gcode) { writeFileAtomically(path, gcode); }

}  // namespace morvaine
