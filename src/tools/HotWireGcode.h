// The G-code of a hot-wire cut for a four-axis controller (GRBL with four
// axes, LinuxCNC in XYUV): one plain text file, written whole or not at all.
//
// The feed is the speed of the wire along the longer of the two sections at
// the block's faces, where the foam melts. Both controllers take the feed of
// a four-axis move over a length of their own choosing (GRBL over all axes,
// LinuxCNC over X/Y alone), so every cutting move is given its duration
// instead, in inverse-time mode (G93: F = 1 / minutes): the longer side then
// moves at the feed asked for on any of them, and the shorter one keeps pace.
#pragma once

#include <optional>
#include <string>

#include "tools/HotWireCut.h"

namespace morvaine {

enum class HotWireController { Grbl, LinuxCnc };
enum class HotWireHeat { Spindle, DigitalOutput };  // M3 S / M5, or M64 P / M65 P

struct HotWireGcodeOptions {
    HotWireController controller = HotWireController::Grbl;
    // The letters of the root tower's horizontal and vertical axes, then the
    // tip tower's: GRBL's four-axis builds name them X Y Z A, LinuxCNC X Y U V.
    std::string axes = "XYZA";
    bool inches = false;     // G20 and inch values instead of G21 and millimetres
    double feed = 300;       // mm per minute
    HotWireHeat heat = HotWireHeat::Spindle;
    double heatPower = 1000;     // S of M3
    int heatOutput = 0;          // P of M64 and M65
    double preheatSeconds = 2;   // the dwell once the heat is on, before the wire moves
    std::string panelName;       // in the comments at the head
};

// The usual options of a controller: its axis letters and heat command.
HotWireGcodeOptions defaultGcodeOptions(HotWireController controller);

// A refusal (section "HotWire") for axis letters that are not four different
// ones of X Y Z A B C U V W, a feed of 0 or less, a negative power, output or
// dwell.
std::optional<HotWireRefusal> checkGcodeOptions(const HotWireGcodeOptions& options);

// What the file holds: the comments naming the panel and its placing on the
// machine, the safe start (up to the safe height, over to the start, down),
// the heat on, the cut, the heat off and the safe end.
std::string hotWireGcode(const HotWirePanel& panel, const HotWireCut& cut, const HotWireGcodeOptions& options);

// Writes it to path through a temporary file renamed into place. Throws
// MorvaineError (text/TextHelpers.h, writeFileAtomically).
void writeHotWireGcode(const std::string& path, const std::string& gcode);

}  // namespace morvaine
