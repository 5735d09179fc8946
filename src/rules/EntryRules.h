// The rules of the spar and hole entries, and of the form of a length text
// wherever it comes from (a box, an option, a rib components file line).
// An entry is read from its texts as its editor's boxes hold them; a
// refusal names the value and carries the message the editor shows.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "project/RibProject.h"
#include "rules/RuleNotes.h"
#include "units/LengthText.h"

namespace morvaine {

// --- the form of a length text -----------------------------------------------------

// What a box of that kind could never have held: a share of the chord where
// only a length goes, a minus sign in an unsigned length, an inch fraction
// read as millimetres. Blanks are allowed (the inch look writes them).
enum class LengthForm { Fine, Percent, Negative, Fraction };
LengthForm lengthTextForm(std::string_view text, EntryKind kind, Unit unit);
// Plain English for the batch program and the file's refusals.
std::string lengthFormText(LengthForm form, Unit unit);

// --- spars --------------------------------------------------------------------------

struct SparEntryTexts {
    std::string position, width, depth, offset;
    MeasuredFrom fromTE = MeasuredFrom::LeadingEdge;
    SparKind kind = SparKind::FollowingSurface;
    NotchMode upper = NotchMode::None, lower = NotchMode::None;
};

struct SparEntry {
    Spar spar;
    RuleNotes notes;  // malformed inch entries, then the refusal if any
    bool refused() const { return notes.refused(); }
};

// The spar of entry `index` read from its texts over `base` (which keeps
// what the boxes do not hold). Refused when it lies outside the chord, its
// notch reaches past either edge (Frmlongeron/27, after the location typed)
// or its width is not greater than 0 (Frmlongeron/28).
SparEntry readSparEntry(const SparEntryTexts& texts, const Spar& base, Unit unit, float chordMm, int index);
// The same checks on a spar already read (a file's, a wing rib's).
std::optional<RuleNote> sparRefusal(const Spar& s, float chordMm, int index);

// --- holes --------------------------------------------------------------------------

struct HoleEntryTexts {
    std::string position, size1, size2, offset;
    MeasuredFrom fromTE = MeasuredFrom::LeadingEdge;
    HoleShape shape = HoleShape::Circle;
    bool centred = true;
};

struct HoleEntry {
    Hole hole;
    RuleNotes notes;
    bool refused() const { return notes.refused(); }
};

// Refused when its centre lies outside the chord (FrmTrou/22, after the location).
HoleEntry readHoleEntry(const HoleEntryTexts& texts, const Hole& base, Unit unit, float chordMm, int index);
std::optional<RuleNote> holeRefusal(const Hole& h, float chordMm, int index);

// The first spar or hole of the project that its rule refuses. Spars are
// drawn up to the first empty entry (location 0), as the drawing does.
std::optional<RuleNote> featureRefusal(const RibProject& p);

}  // namespace morvaine
