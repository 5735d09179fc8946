// Repairing an airfoil file the reader refused for a near miss: an outline
// whose chord is not 1 (a trailing edge at X = 1.00002, a chord in percent or
// millimetres, a leading edge off X = 0), the two-block layout with its point
// counts line, points listed from the leading edge or over the lower surface
// first, consecutive duplicate points. Whatever else the reader refuses stays
// refused: the repair only rearranges and rescales points that plainly form
// a closed outline, it never invents one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "airfoil/Airfoil.h"

namespace morvaine {

class Texts;

enum class AirfoilRepairKind {
    Scaled,            // from: the chord (trailing edge X minus leading edge X), to 1; shift: the leading edge's X
    EndSnapped,        // an end point's X set to 1: from its X after scaling; count: 1 first point, 2 last point
    TwoBlocks,         // the two-block layout joined; count: the points of the upper block, count2 of the lower
    FromLeadingEdge,   // the list started at the leading edge: turned to start at the trailing edge
    LowerFirst,        // the lower surface came first: the order reversed
    DuplicatesDropped, // count: consecutive duplicate points dropped
};

struct AirfoilRepairChange {
    AirfoilRepairKind kind = AirfoilRepairKind::Scaled;
    double from = 0;
    double shift = 0;
    int count = 0;
    int count2 = 0;
};

struct AirfoilRepairResult {
    bool repaired = false;
    // title (empty when the file has no title line) and points, in the
    // reader's order: the trailing edge at X = 1 first and last.
    Airfoil airfoil;
    std::vector<AirfoilRepairChange> changes;
};

// Tries to repair the bytes of a file the reader refused. repaired is false
// when the bytes are no outline the repair can make sound.
AirfoilRepairResult repairAirfoilBytes(std::string_view bytes);

// Repairs the file at path, read as the reader reads it (regular files only,
// the size limit). Not repaired when the file cannot be read.
AirfoilRepairResult repairAirfoilFile(const std::string& path);

// Each change in plain words, one per line, from section "repair" of the
// language file.
std::vector<std::string> repairChangeTexts(const std::vector<AirfoilRepairChange>& changes, const Texts& texts);

}  // namespace morvaine
