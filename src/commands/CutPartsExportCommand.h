// File > Export cut parts: the rib as the part a laser or CNC router cuts,
// as a DXF or SVG file. The kerf and whether to engrave the marks are asked
// at the first export of a run, proposed from what the settings remember,
// and remembered again; the later exports of the run use them as they are.
#pragma once

#include <string>
#include <string_view>

#include "parts/RibPart.h"
#include "project/RibProject.h"

namespace morvaine {

class PlatformServices;
class Texts;

inline constexpr std::string_view kCutPartsErrorPlace = " Main/Mnu_CutParts";

// What the export keeps for the rest of the run.
struct CutPartsMemory {
    bool asked = false;
    PartOptions options;
};

enum class CutPartsOutcome {
    Written,    // the file is complete
    Refused,    // told why (no airfoil, a kerf not typed as a length, the part's refusal); nothing written
    Cancelled,  // a question or the save dialog was cancelled: nothing shown
    Failed,     // error reported with kCutPartsErrorPlace; an earlier file of that name is untouched
};

struct CutPartsResult {
    CutPartsOutcome outcome = CutPartsOutcome::Cancelled;
    std::string path;
};

// The choices the settings remember (per-user store, section CutParts):
// defaults a kerf of 0 and every mark.
PartOptions rememberedCutPartOptions();
void rememberCutPartOptions(const PartOptions& options);

CutPartsResult exportCutPartsCommand(const RibProject& p, const Texts& texts, PlatformServices& platform,
                                     std::string_view mainCaption, CutPartsMemory& memory);

}  // namespace morvaine
