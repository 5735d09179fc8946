/*
 * Applies one typed value, or one dialog's entries, to a RibProject in the project's unit,
 * collecting what each rule says as notes rather than stopping at the first problem. Length texts
 * go through typedLengthMm or typedLengthOrPercent, which add one Malformed note per malformed
 * inch entry. A chord change runs followChord, which re-derives the heel lengths, foam margins and
 * foam length from the stored texts. The heel and foam dialogs first correct their entries
 * (correctHeelEntry, correctFoamEntry), then apply them. Inserted text is judged automatic or the
 * builder's, and only automatic text is rebuilt after a heel or foam change.
 */
#include "rules/ValueRules.h"

#include <cmath>

#include "rib/RibLayout.h"
#include "text/Texts.h"

namespace morvaine {

namespace {

// Entry stays -1 because only spar and hole values carry an entry index.
RuleNote corrected(RibValue value, RuleMessage message, std::string became = {}) {
    return RuleNote{value, RuleOutcome::Corrected, std::move(message), std::move(became), -1};
}

// What depends on the chord, brought to the new one.
void followChord(RibProject& p, RuleNotes& notes) {
    // Runs after p.chord already holds the new value, so every comparison below is with the new
    // chord.
    const Unit unit = p.unit();
    if (p.baseMode == BaseMode::Foam) {
        // The rear margin indexes a station from the trailing edge: longer
        // than the new chord it would stop the drawing.
        if (p.foam.rearMargin.mm > p.chord.mm) {
            notes.add(corrected(RibValue::FoamRear, {"FrmBloc", "15", {}, {}}, "0"));
            p.foam.rearMargin.clear();
        }
        if (p.foam.frontMargin.mm > p.chord.mm) {
            notes.add(corrected(RibValue::FoamFront, {"FrmBloc", "16", {}, {}}, "0"));
            p.foam.frontMargin.clear();
        }
    }
    // Only a level rib whose height was never typed gets its height recomputed, here without
    // subtracting the sheeting; a typed height keeps its text.
    if (p.washout == 0 && !p.heel.heightTyped) p.heel.height.text = levelHeelHeightText(p, false);
    EntryErrors ignored;  // the texts were checked when typed
    // Re-read from the stored texts because a length given as a share of the chord must follow the
    // new chord.
    p.heel.height.mm = parseLengthMm(p.heel.height.text, unit, ignored);
    p.heel.length1.mm = lengthOrPercent(p.heel.length1.text, unit, p.chord.mm, ignored);
    p.heel.length2.mm = lengthOrPercent(p.heel.length2.text, unit, p.chord.mm, ignored);
    if (p.baseMode == BaseMode::Heel) {
        // As in the heel dialog: no leg may stand ahead of the leading edge.
        const double c = p.chord.mm;
        // Taken before the corrections, which change the sum. With a chord of 100, length1 30 and
        // length2 120: length2 becomes 0, then 30 + 0 fits so length1 is kept, and one note is
        // still added.
        const bool tooLong =
            p.heel.length2.mm > c || p.heel.length1.mm > c || p.heel.length1.mm + p.heel.length2.mm > c;
        if (p.heel.length2.mm > c) p.heel.length2.set("0", 0);
        if (p.heel.length1.mm > c || p.heel.length1.mm + p.heel.length2.mm > c) p.heel.length1.set("0", 0);
        if (tooLong) notes.add(corrected(RibValue::HeelTotal, {"FrmTalon", "5", {}, {}}));
    }
    // Derived totals are recomputed last so that they include the corrections above.
    p.heel.totalLength = p.heel.length1.mm + p.heel.length2.mm;
    p.foam.length = p.chord.mm + p.foam.frontMargin.mm + p.foam.rearMargin.mm;
    // In compare mode a chord change does not mark the project modified.
    p.modified = !p.compareMode;
}

// Kept as typed (the builder may be about to change the chord or the
// airfoil), but said: such a rib has no wood left between its sheeting lines.
void warnIfSheetingTooThick(const RibProject& p, RuleNotes& notes) {
    // Only a warning: the sheeting stays as typed.
    if (!sheetingLeavesRib(p))
        notes.add(RuleNote{RibValue::Sheeting, RuleOutcome::Warned, {"FrmInput", "15", {}, {}}, {}, -1});
}

// Leaves heightTyped as it is; callers decide whether the height is the builder's.
void setLevelHeight(RibProject& p, bool subtractSheeting) {
    p.heel.height.text = levelHeelHeightText(p, subtractSheeting);
    EntryErrors ignored;
    p.heel.height.mm = parseLengthMm(p.heel.height.text, p.unit(), ignored);
}

// With a chord of 200 and "250" typed, the text "250" is kept, the millimetres become 0, and the
// note has no became text because only the millimetres changed.
RuleNotes setStock(RibProject& p, LengthEntry& stock, RibValue value, const char* key, const std::string& typed) {
    RuleNotes notes;
    stock.set(typed, static_cast<float>(typedLengthMm(typed, p.unit(), value, notes)));
    if (stock.mm > p.chord.mm) {
        notes.add(corrected(value, {"FrmInput", key, {}, {}}));
        stock.mm = 0;
    }
    // The project is marked modified even when the value was corrected.
    p.modified = true;
    return notes;
}

// Rebuilt only when the builder has not edited the text and the rib has washout; chordWord is the
// caller's word (the heel and foam pass different keys).
void rebuildAutomaticText(RibProject& p, std::string_view chordWord, const Texts& texts) {
    if (!p.text.userEdited && p.washout != 0)
        p.text.content = defaultTextContent(p, chordWord, texts.text("FrmInsText", "7"));
}

}  // namespace

// Malformed input still returns whatever parseLengthMm read, with one note for each error it
// counted.
double typedLengthMm(std::string_view text, Unit unit, RibValue value, RuleNotes& notes, int entry) {
    EntryErrors errors;
    const double mm = parseLengthMm(text, unit, errors);
    for (int k = 0; k < errors.count; ++k) notes.add(malformedEntryNote(value, entry));
    return mm;
}

// Same as typedLengthMm but for texts that may be a share of chordMm; its notes carry no entry
// index.
float typedLengthOrPercent(std::string_view text, Unit unit, float chordMm, RibValue value, RuleNotes& notes) {
    EntryErrors errors;
    const float mm = lengthOrPercent(text, unit, chordMm, errors);
    for (int k = 0; k < errors.count; ++k) notes.add(malformedEntryNote(value));
    return mm;
}

// The chord times the airfoil's yMin, negated: a chord of 200 and yMin of -0.05 give 10, and
// subtracting 1.5 of sheeting gives 8.5.
std::string levelHeelHeightText(const RibProject& project, bool subtractSheeting) {
    double h = -static_cast<double>(project.chord.mm) * project.airfoil.yMin;
    if (subtractSheeting) h -= static_cast<double>(project.sheeting.mm);
    return formatLengthPattern(h, project.unit(), "# ###.00");
}

// --- one value ----------------------------------------------------------------------

RuleNotes setChord(RibProject& p, const std::string& typed) {
    RuleNotes notes;
    // The negated test also refuses a NaN; "0" and "-5" are refused too, and p.chord is then left
    // unchanged.
    const LengthEntry chord{typed, static_cast<float>(typedLengthMm(typed, p.unit(), RibValue::Chord, notes))};
    // Every station and share of the chord divides by it.
    if (!(chord.mm > 0) || !std::isfinite(chord.mm)) {
        notes.add(RuleNote{RibValue::Chord, RuleOutcome::Refused, {"FrmInput", "14", {}, {}}, {}, -1});
        return notes;
    }
    // The chord is stored before followChord and the sheeting check, since both read p.chord.
    p.chord = chord;
    followChord(p, notes);
    warnIfSheetingTooThick(p, notes);
    return notes;
}

RuleNotes setSheeting(RibProject& p, const std::string& typed) {
    RuleNotes notes;
    p.sheeting.set(typed, static_cast<float>(typedLengthMm(typed, p.unit(), RibValue::Sheeting, notes)));
    // Sheeting lowers an untyped level heel height, so it is recomputed with the sheeting
    // subtracted.
    if (p.washout == 0 && !p.heel.heightTyped) setLevelHeight(p, true);
    p.modified = true;
    warnIfSheetingTooThick(p, notes);
    return notes;
}

RuleNotes setLeStock(RibProject& p, const std::string& typed) {
    RuleNotes notes = setStock(p, p.leStock, RibValue::LeStock, "11", typed);
    // The leading edge becomes stock even when setStock corrected the value to 0.
    p.leKind = LeadingEdgeKind::Stock;
    return notes;
}

RuleNotes setTeStock(RibProject& p, const std::string& typed) {
    return setStock(p, p.teStock, RibValue::TeStock, "12", typed);
}

RuleNotes setStationLineCount(RibProject& p, const std::string& typed) {
    RuleNotes notes;
    double n = numberValue(typed);
    // Above 255 the count is clamped with a note; zero, negative and NaN counts become 0 silently,
    // since NaN fails n > 0.
    if (n > 255) {
        notes.add(corrected(RibValue::StationLines, {"FrmInput", "13", {}, {}}, "255"));
        n = 255;
    }
    if (!(n > 0)) n = 0;
    // Rounded to nearest, so "3.6" gives 4.
    p.stationLineCount = static_cast<std::uint8_t>(std::nearbyint(n));
    p.modified = true;
    return notes;
}

RuleNotes setVNotchSquare(RibProject& p, const SquareEntry& typed) {
    RuleNotes notes;
    const Unit unit = p.unit();
    auto length = [&](const std::string& text, RibValue value) {
        return LengthEntry{text, static_cast<float>(typedLengthMm(text, unit, value, notes))};
    };
    LeadingEdgeSquare& s = p.leSquare;
    s.size = length(typed.side, RibValue::SquareSide);
    const bool inches = unit == Unit::Inches;
    // 50.8 mm is 2 inches, so both units share one limit and the replacement text is "2" or "50"
    // in the box's unit.
    const float maxSide = inches ? 50.8f : 50.0f;
    if (s.size.mm > maxSide) {
        // The text follows the value, so a saved rib reopens with the side drawn.
        s.size.set(inches ? "2" : "50", maxSide);
        notes.add(corrected(RibValue::SquareSide, {"FrmBacarre", "5", {}, inches ? " 2 inches" : " 50 mm"},
                            s.size.text));
    }
    s.axisX = length(typed.axisX, RibValue::SquareAxisX);
    // Too long an axis keeps its text but its millimetres become 0, so the note carries no became
    // text.
    if (s.axisX.mm > p.chord.mm) {
        notes.add(corrected(RibValue::SquareAxisX, {"FrmBacarre", "6", {}, {}}));
        s.axisX.mm = 0;
    }
    s.axisY = length(typed.axisY, RibValue::SquareAxisY);
    // An axis further from the reference line than a chord puts the notch
    // nowhere near the rib: told and set to 0 as for the axis along it.
    if (std::fabs(s.axisY.mm) > p.chord.mm) {
        notes.add(corrected(RibValue::SquareAxisY, {"FrmBacarre", "6", {}, {}}));
        s.axisY.mm = 0;
    }
    p.modified = true;
    p.leKind = LeadingEdgeKind::VNotchSquare;
    EntryErrors ignored;
    // leStock's millimetres are re-read from its text, so a value setStock had set to 0 for
    // exceeding the chord is read back from the text here.
    p.leStock.mm = static_cast<float>(parseLengthMm(p.leStock.text, unit, ignored));
    return notes;
}

// --- heel ---------------------------------------------------------------------------

HeelEntry openHeelEntry(RibProject& p) {
    // An untyped level height is refreshed with the sheeting subtracted before the dialog shows
    // it.
    if (p.washout == 0 && !p.heel.heightTyped) p.heel.height.text = levelHeelHeightText(p, true);
    EntryErrors ignored;
    p.heel.height.mm = parseLengthMm(p.heel.height.text, p.unit(), ignored);
    // Heel washout is stored negative: a stored 3 becomes -3 and the dialog shows "3".
    if (p.washout > 0) p.washout = -p.washout;
    return HeelEntry{p.heel.height.text, p.heel.length1.text, p.heel.length2.text, shortestText(-p.washout),
                     p.heel.heightTyped};
}

RuleNotes limitHeelAngle(HeelEntry& e) {
    RuleNotes notes;
    // Only the upper bound is checked here; a negative angle passes unchanged.
    if (numberValue(e.angle) > kMaxWashout) {
        e.angle = "20";
        notes.add(corrected(RibValue::HeelAngle, {"FrmTalon", "4", {}, " 20\u00B0"}, e.angle));
    }
    return notes;
}

RuleNotes correctHeelEntry(RibProject& p, HeelEntry& e) {
    RuleNotes notes;
    auto correctLength = [&](std::string& text, LengthEntry64& entry, RibValue value) {
        // An empty box is taken as "0", and a length longer than the chord or not finite is reset
        // to "0" with a note.
        if (text.empty()) text = "0";
        const double mm = typedLengthOrPercent(text, p.unit(), p.chord.mm, value, notes);
        entry.set(text, mm);
        if (mm > p.chord.mm || !std::isfinite(mm)) {
            entry.set("0", 0);
            text = "0";
            notes.add(corrected(value, {"FrmTalon", "5", {}, {}}, text));
        }
    };
    correctLength(e.length1, p.heel.length1, RibValue::HeelLength1);
    correctLength(e.length2, p.heel.length2, RibValue::HeelLength2);
    notes.append(limitHeelAngle(e));
    // The stored washout is the negated angle, matching openHeelEntry.
    p.washout = -static_cast<float>(numberValue(e.angle));
    p.heel.totalLength = p.heel.length1.mm + p.heel.length2.mm;
    // Each leg may fit while their sum does not (chord 100, legs 60 and 50): that is only warned
    // here, while applyHeel refuses it.
    if (p.heel.totalLength > p.chord.mm)
        notes.add(RuleNote{RibValue::HeelTotal, RuleOutcome::Warned, {"FrmTalon", "5", {}, {}}, {}, -1});
    return notes;
}

RuleNotes applyHeel(RibProject& p, const HeelEntry& e, const Texts& texts) {
    RuleNotes notes;
    // The rib stands on its jig tabs or on its heel, not both.
    if (p.structure.tabCount > 0) {
        notes.add(RuleNote{RibValue::HeelHeight, RuleOutcome::Refused, {"Structure", "7", {}, {}}, {}, -1});
        return notes;
    }
    const Unit unit = p.unit();
    p.modified = true;
    // An empty height is recomputed as level; a height shown but not typed is stored yet left
    // untyped, so later chord and sheeting changes still recompute it.
    if (e.height.empty() || !e.heightTyped) {
        p.heel.heightTyped = false;
        if (e.height.empty()) setLevelHeight(p, true);
        else p.heel.height.set(e.height, typedLengthMm(e.height, unit, RibValue::HeelHeight, notes));
    } else {
        p.heel.heightTyped = true;
        p.heel.height.set(e.height, typedLengthMm(e.height, unit, RibValue::HeelHeight, notes));
    }
    auto length = [&](const std::string& typed, LengthEntry64& entry, RibValue value) {
        const std::string text = typed.empty() ? "0" : typed;
        entry.set(text, typedLengthOrPercent(text, unit, p.chord.mm, value, notes));
    };
    length(e.length1, p.heel.length1, RibValue::HeelLength1);
    length(e.length2, p.heel.length2, RibValue::HeelLength2);
    p.heel.totalLength = p.heel.length1.mm + p.heel.length2.mm;
    const double c = p.chord.mm;
    // The test also fails on a non-finite total. By this point the height and both lengths are
    // already stored; a refusal leaves baseMode, washout and text as they were.
    const bool fits = p.heel.length1.mm <= c && p.heel.length2.mm <= c && p.heel.totalLength <= c &&
                      std::isfinite(p.heel.totalLength);
    if (!fits) {
        // Names the first offending value: with a chord of 100, length1 40 and length2 70, the
        // total is named.
        const RibValue value = p.heel.length1.mm > c   ? RibValue::HeelLength1
                               : p.heel.length2.mm > c ? RibValue::HeelLength2
                                                       : RibValue::HeelTotal;
        notes.add(RuleNote{value, RuleOutcome::Refused, {"FrmTalon", "5", {}, {}}, {}, -1});
        return notes;
    }
    p.baseMode = BaseMode::Heel;
    // The typed angle is limited to kMaxWashout and stored negated.
    p.washout = -std::fmin(static_cast<float>(numberValue(e.angle)), kMaxWashout);
    rebuildAutomaticText(p, texts.text("FrmTalon", "3"), texts);
    return notes;
}

void markTypedHeelHeight(RibProject& p) {
    // True only for a drawn heel whose height text is non-empty, not zero, and equal to neither
    // level height, with or without sheeting.
    const std::string& h = p.heel.height.text;
    // A file without a heel keeps whatever its height line held ("0" when
    // never set): only a drawn heel's height can be the builder's.
    p.heel.heightTyped = p.baseMode == BaseMode::Heel && !h.empty() && !(p.heel.height.mm == 0) &&
                         h != levelHeelHeightText(p, true) && h != levelHeelHeightText(p, false);
}

// --- foam template ----------------------------------------------------------------------

RuleNotes correctFoamEntry(RibProject& p, FoamEntry& e) {
    RuleNotes notes;
    // A margin longer than the chord (or not a number) would put the block's
    // rear corner past the last station, or the rib far off it: told and cleared.
    auto margin = [&](std::string& text, LengthEntry& entry, RibValue value, const char* key) {
        // Margins may be negative down to minus the chord: with a chord of 200, "-50" is kept and
        // "250" is cleared with a note.
        if (text.empty()) text = "0";
        entry.set(text, static_cast<float>(typedLengthMm(text, p.unit(), value, notes)));
        if (entry.mm > p.chord.mm || entry.mm < -p.chord.mm || !std::isfinite(entry.mm)) {
            entry.clear();
            text = "0";
            notes.add(corrected(value, {"FrmBloc", key, {}, {}}, text));
        }
    };
    margin(e.front, p.foam.frontMargin, RibValue::FoamFront, "16");
    margin(e.rear, p.foam.rearMargin, RibValue::FoamRear, "15");
    // With a chord of 200, a front margin of -50 and a rear margin of 10, the block is 160 long.
    p.foam.length = p.chord.mm + p.foam.frontMargin.mm + p.foam.rearMargin.mm;
    float angle = static_cast<float>(numberValue(e.washout));
    // Foam washout keeps its sign, unlike the heel's; each bound sets the box text and has its own
    // message key.
    if (angle > kMaxWashout) {
        angle = kMaxWashout;
        e.washout = "20";
        notes.add(corrected(RibValue::FoamWashout, {"FrmBloc", "8", {}, " 20\u00B0"}, e.washout));
    } else if (angle < -kMaxWashout) {
        angle = -kMaxWashout;
        e.washout = "-20";
        notes.add(corrected(RibValue::FoamWashout, {"FrmBloc", "9", {}, " -20\u00B0"}, e.washout));
    }
    // Correcting alone already stores the margins and the washout in the project.
    p.washout = angle;
    return notes;
}

RuleNotes applyFoam(RibProject& p, FoamEntry& e, const Texts& texts) {
    // Tabs refuse the foam block, and nothing is changed.
    if (p.structure.tabCount > 0) {
        RuleNotes refused;
        refused.add(RuleNote{RibValue::FoamChordHeight, RuleOutcome::Refused, {"Structure", "7", {}, {}}, {}, -1});
        return refused;
    }
    p.modified = true;
    // Corrections run first, so margins are stored before the heights.
    RuleNotes notes = correctFoamEntry(p, e);
    const Unit unit = p.unit();
    auto store = [&](const std::string& text, LengthEntry& entry, RibValue value) {
        entry.set(text, static_cast<float>(typedLengthMm(text, unit, value, notes)));
    };
    store(e.chordHeight, p.foam.chordHeight, RibValue::FoamChordHeight);
    store(e.wire, p.foam.wireCompensation, RibValue::FoamWire);
    store(e.total, p.foam.totalHeight, RibValue::FoamTotalHeight);
    p.foam.length = p.chord.mm + p.foam.frontMargin.mm + p.foam.rearMargin.mm;
    p.baseMode = BaseMode::Foam;
    // The stored washout is written back into the entry so that the dialog shows what was kept.
    e.washout = shortestText(p.washout);
    rebuildAutomaticText(p, texts.text("FrmInsText", "6"), texts);
    return notes;
}

// --- inserted text ----------------------------------------------------------------------

void recogniseText(RibProject& p, const Texts& texts, const std::string& typed) {
    // Regenerates the default text from the current project and marks it as not edited.
    auto automatic = [&] {
        p.text.content = defaultTextContent(p, texts.text("FrmInsText", "6"), texts.text("FrmInsText", "7"));
        p.text.userEdited = false;
    };
    p.text.content = typed;
    const std::size_t colon = typed.find(':');
    if (colon != std::string::npos) {
        // The part before the blank that precedes the first ":".
        const std::string before = typed.substr(0, colon == 0 ? 0 : colon - 1);
        // Rebuilt as the automatic text begins: the airfoil name, then the washout word and angle
        // when there is washout on a drawn base, then the chord word.
        std::string prefix = p.airfoil.name + " ";
        if (p.washout != 0 && p.baseMode != BaseMode::None)
            prefix += texts.text("FrmInsText", "7") + " " + shortestText(p.washout) + "\u00B0 ";
        prefix += texts.text("FrmInsText", "6");
        if (before == prefix) automatic();
        else p.text.userEdited = true;
        return;
    }
    // The automatic text always holds a ":": a text without one can only
    // be the builder's, and a chord or heel change must not replace it.
    if (typed.empty()) automatic();
    else p.text.userEdited = true;
}

RuleNotes setInsertedText(RibProject& p, const TextEntry& e, const Texts& texts) {
    RuleNotes notes;
    recogniseText(p, texts, e.content);
    const Unit unit = p.unit();
    // The position follows the text in every case, and both lengths may add Malformed notes.
    p.text.x.set(e.x, static_cast<float>(typedLengthMm(e.x, unit, RibValue::TextX, notes)));
    p.text.y.set(e.y, static_cast<float>(typedLengthMm(e.y, unit, RibValue::TextY, notes)));
    p.modified = true;
    return notes;
}

int textSizeIndex(std::string_view typed) {
    for (std::size_t i = 0; i < kTextSizes.size(); ++i) {
        std::string_view entry = kTextSizes[i];
        // Entries may start with one blank, which is dropped before the exact comparison; no match
        // gives -1.
        if (entry.front() == ' ') entry.remove_prefix(1);
        if (entry == typed) return static_cast<int>(i);
    }
    return -1;
}

bool setTextSize(RibProject& p, int index) {
    // An index out of range leaves the font size unchanged and returns false.
    if (index < 0 || index >= static_cast<int>(kTextSizes.size())) return false;
    p.text.fontSize = static_cast<float>(numberValue(kTextSizes[static_cast<std::size_t>(index)]));
    return true;
}

}  // namespace morvaine
