// The rules of a built-up wing's structure: jig tabs on a board line,
// sheeting stopped short with capstrips behind it, the control-surface cut
// and the half rib. The texts come as typed (a dialog's boxes, the batch
// options, a wing job); what is read is checked against the rib as a whole,
// and a refusal stores nothing. Refusals and corrections are notes
// (section "Structure") that each face shows its own way.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "project/RibProject.h"
#include "rules/RuleNotes.h"

namespace morvaine {

struct JigTabTexts {
    std::string position = "0", width = "0", neck = "0";
};

struct BoardTexts {
    BoardMode mode = BoardMode::None;
    std::string leDepth = "0", teDepth = "0";
    std::string washout = "0";  // Level: degrees, positive lifts the trailing edge
};

struct HingeTexts {
    std::string position = "0", gap = "0", bevel = "0";
};

// Every structure value as its box holds it. A location is a length or a
// "%" of the chord from the leading edge; "0" leaves the feature off.
struct StructureTexts {
    std::vector<JigTabTexts> tabs;
    BoardTexts board;
    std::string upperSheetingTo = "0", lowerSheetingTo = "0";
    std::string upperSheetingFrom = "0", lowerSheetingFrom = "0";  // the second run, behind the stop
    std::string capstripWidth = "0", capstripThickness = "0";
    HingeTexts hinge;
    std::string halfRibEnd = "0";
    std::string halfRibSlant = "0";  // degrees, the end's bottom aft of its top
};

// The texts of the project's structure, as a dialog opens with them.
StructureTexts structureTexts(const RibProject& p);

// Reads every text in the project's unit, corrects what the rules correct
// (a board washout beyond 20 degrees), and stores the whole structure unless
// a rule refuses it; then the project is modified. A refusal stores nothing.
RuleNotes applyStructure(RibProject& p, const StructureTexts& typed);

// The first refusal of the structure held by the project (read from a file,
// blended for a wing rib): the same checks applyStructure makes.
std::optional<RuleNote> structureRefusal(const RibProject& p);

// The largest board washout in degrees.
inline constexpr float kMaxBoardWashout = 20;
// The largest bevel of the control surface's front, in degrees.
inline constexpr float kMaxHingeBevel = 45;
// The largest slant of a half rib's end either way, in degrees.
inline constexpr float kMaxHalfRibSlant = 60;

}  // namespace morvaine
