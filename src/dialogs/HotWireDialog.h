// Utilities > Hot-wire cut: the values as typed (the window's boxes, or the
// batch command's options), read in the unit in force, the two airfoil files
// opened, the cut planned and every refusal worded from the language file.
// The window and morvaine-cli hotwire both go through prepareHotWireJob.
#pragma once

#include <string>

#include "tools/HotWireCut.h"
#include "tools/HotWireGcode.h"
#include "units/LengthText.h"

namespace morvaine {

class Texts;

struct HotWireEntries {
    std::string rootFile, tipFile;
    std::string rootChord, tipChord, span;
    std::string sweep = "0", washout = "0";  // sweep in the unit, washout in degrees
    std::string kerfRoot = "0", kerfTip = "0";
    std::string machineWidth, blockOffset;   // empty: the block's faces on the towers
    std::string travelX, travelY;            // empty: not checked
    std::string feed = "300";                // per minute, in the unit
    std::string margin = "10";
    std::string points = "200";              // per surface
    // The spar slots, one a line (or separated by ';'): LOC,W,D[,top|bottom].
    std::string spars;
    HotWireController controller = HotWireController::Grbl;
    std::string axes;   // empty: the controller's letters
    int heat = -1;      // -1 the controller's command, else a HotWireHeat
    std::string heatPower = "1000", heatOutput = "0";
    bool inches = false;      // G-code in inches (G20)
    bool lowerFirst = false;  // the lower surface cut first
    std::string name;         // the panel's name in the G-code's comments
};

struct HotWireJob {
    // Why nothing can be cut, worded for the user; empty when the job is ready.
    std::string message;
    HotWirePanel panel;
    HotWireMachine machine;
    HotWireGcodeOptions gcode;
    HotWireCut cut;  // the path, also when it leaves the travel (for the preview)
    bool hasPath = false;

    bool ready() const { return message.empty(); }
};

HotWireJob prepareHotWireJob(const HotWireEntries& entries, Unit unit, const Texts& texts);

// "Kerf at the root: the kerf (2 mm) is over ...": a refusal as the user reads it.
std::string hotWireRefusalText(const HotWireRefusal& refusal, Unit unit, const Texts& texts);

}  // namespace morvaine
