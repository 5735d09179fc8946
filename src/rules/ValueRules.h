// The rules of the rib's own values: the chord, the sheeting, the two stocks,
// the station lines, the V-notch square, the levelling heel, the foam
// template and the inserted text. Each takes the texts as typed (in a box,
// on the command line, or by a wing job), stores what the rule allows into
// the project and returns what it corrected or refused as notes. Nothing
// here shows anything: the window, the batch program and the wing job each
// tell the notes their own way.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "project/RibProject.h"
#include "rules/RuleNotes.h"
#include "units/LengthText.h"

namespace morvaine {

class Texts;

// The millimetres of a typed length; a malformed inch entry adds its note
// and reads as 0.
double typedLengthMm(std::string_view text, Unit unit, RibValue value, RuleNotes& notes, int entry = -1);
// The same for a length that may be a share of the chord ("30%").
float typedLengthOrPercent(std::string_view text, Unit unit, float chordMm, RibValue value, RuleNotes& notes);

// Heel height that sets the rib level: the airfoil's depth below the chord
// line (less the sheeting when subtractSheeting), as the "# ###.00" length text.
std::string levelHeelHeightText(const RibProject& project, bool subtractSheeting);

// The chord: refused (FrmInput/14) unless longer than 0. Then what follows
// it: foam margins beyond the new chord cleared, the heel's level height
// (unless typed) and lengths at the new chord, heel legs beyond it set to 0;
// a sheeting that leaves no rib is warned of (FrmInput/15).
RuleNotes setChord(RibProject& p, const std::string& typed);
RuleNotes setSheeting(RibProject& p, const std::string& typed);
// A stock wider than the chord is set to 0, its text kept (FrmInput/11, 12).
RuleNotes setLeStock(RibProject& p, const std::string& typed);
RuleNotes setTeStock(RibProject& p, const std::string& typed);
// At most 255 lines (FrmInput/13, the text becomes "255").
RuleNotes setStationLineCount(RibProject& p, const std::string& typed);

struct SquareEntry {
    std::string side, axisX, axisY;
};
// The side at most 50 mm (2 inches), the axes within a chord of the leading
// edge and of the reference line (FrmBacarre/5, 6). The rib takes the square.
RuleNotes setVNotchSquare(RibProject& p, const SquareEntry& typed);

// --- levelling heel ---------------------------------------------------------------

inline constexpr float kMaxWashout = 20;

struct HeelEntry {
    std::string height, length1, length2, angle;  // the angle shown positive
    // The height is the builder's: no chord or sheeting change replaces it.
    bool heightTyped = false;
};

// The heel's fields as the dialog opens: the level height proposed while the
// builder has typed none and the washout is 0; a positive washout made negative.
HeelEntry openHeelEntry(RibProject& p);
// The angle at most 20 degrees (FrmTalon/4, the text becomes "20").
RuleNotes limitHeelAngle(HeelEntry& e);
// What a change of any field corrects at once: a leg beyond the chord is
// set to 0 (FrmTalon/5), the angle limited; the total beyond the chord is
// warned of. The lengths and the washout go into the project.
RuleNotes correctHeelEntry(RibProject& p, HeelEntry& e);
// The heel drawn from the fields, refused (FrmTalon/5, nothing drawn) when a
// leg or the two together exceed the chord. An empty height is the level
// height, not a typed one. The automatic text is rebuilt with the washout.
// Refused (Structure/7) while the rib has jig tabs.
RuleNotes applyHeel(RibProject& p, const HeelEntry& e, const Texts& texts);
// After a rib components file is opened: the height of a drawn heel that is
// neither level height counts as typed (the file does not say).
void markTypedHeelHeight(RibProject& p);

// --- foam template ------------------------------------------------------------------

struct FoamEntry {
    std::string chordHeight, front, rear, wire, total, washout;
};

// A margin beyond a chord either way is cleared (FrmBloc/16 front, 15 rear),
// the washout kept within -20..20 (FrmBloc/8, 9).
RuleNotes correctFoamEntry(RibProject& p, FoamEntry& e);
// The template drawn from the fields, after the corrections above; refused
// (Structure/7) while the rib has jig tabs.
RuleNotes applyFoam(RibProject& p, FoamEntry& e, const Texts& texts);

// --- inserted text ------------------------------------------------------------------

// The typed text becomes text.content. A text that begins like the automatic
// one (up to the blank before its first ":") is rebuilt for the current
// chord and followed again; an empty one gives the automatic text back; any
// other text is the builder's and stays through chord and base changes.
void recogniseText(RibProject& p, const Texts& texts, const std::string& typed);

struct TextEntry {
    std::string content, x, y;
};
RuleNotes setInsertedText(RibProject& p, const TextEntry& e, const Texts& texts);

// The text's sizes in points, as the size list shows them.
inline constexpr std::array<const char*, 6> kTextSizes{"10", " 9", " 8", " 7", " 6", " 5"};
// The index in kTextSizes of a size typed without its padding ("9"), or -1.
int textSizeIndex(std::string_view typed);
// Sets text.fontSize to size index (0..5); false, nothing changed, otherwise.
bool setTextSize(RibProject& p, int index);

}  // namespace morvaine
