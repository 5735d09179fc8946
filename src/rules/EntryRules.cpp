#include "rules/EntryRules.h"

#include "rules/ValueRules.h"

namespace morvaine {

namespace {

bool endsWithPercent(std::string_view t) { return !t.empty() && t.back() == '%'; }

// A location text ending in "%" keeps the value the rib components file
// gives it on reading (only the number before "%" counts, a share of the
// chord), so that a saved entry reopens equal.
LengthEntry entryLength(const std::string& text, Unit unit, RibValue value, RuleNotes& notes, int index) {
    if (endsWithPercent(text)) {
        EntryErrors ignored;
        return LengthEntry{text, static_cast<float>(parseLengthMm(text, unit, ignored))};
    }
    return LengthEntry{text, static_cast<float>(typedLengthMm(text, unit, value, notes, index))};
}

// The location checked against the chord: the distance from the trailing
// edge for a percentage measured from there, else the one from the leading edge.
float checkedLocation(const LengthEntry& position, MeasuredFrom fromTE, float positionFromLE, float chordMm) {
    return endsWithPercent(position.text) && fromTE != MeasuredFrom::LeadingEdge ? chordMm - positionFromLE
                                                                                 : positionFromLE;
}

RuleNote refusal(RibValue value, const char* section, const char* key, std::string before, int index) {
    return RuleNote{value, RuleOutcome::Refused, {section, key, std::move(before), {}}, {}, index};
}

}  // namespace

LengthForm lengthTextForm(std::string_view text, EntryKind kind, Unit unit) {
    std::size_t first = text.find_first_not_of(" \t");
    const bool percentAllowed = kind == EntryKind::Location;
    const bool signAllowed = kind == EntryKind::SignedLength || kind == EntryKind::SignedNumber;
    if (!percentAllowed && text.find('%') != std::string_view::npos) return LengthForm::Percent;
    if (!signAllowed && first != std::string_view::npos && text[first] == '-') return LengthForm::Negative;
    if (unit == Unit::Millimetres && text.find('/') != std::string_view::npos) return LengthForm::Fraction;
    return LengthForm::Fine;
}

std::string lengthFormText(LengthForm form, Unit unit) {
    switch (form) {
    case LengthForm::Percent: return "is a share of the chord where a length is needed";
    case LengthForm::Negative: return "is negative where a length of 0 or more is needed";
    case LengthForm::Fraction:
        return unit == Unit::Millimetres ? "is an inch fraction, not a length in millimetres" : "is not a length";
    case LengthForm::Fine: break;
    }
    return {};
}

// --- spars --------------------------------------------------------------------------

std::optional<RuleNote> sparRefusal(const Spar& s, float chordMm, int index) {
    const float fromLE = positionFromLE(s.position, s.fromTE, chordMm);
    const float halfWidth = s.width.mm / 2;
    if (checkedLocation(s.position, s.fromTE, fromLE, chordMm) > chordMm || fromLE + halfWidth > chordMm ||
        fromLE - halfWidth < 0)
        return refusal(RibValue::SparPosition, "Frmlongeron", "27", s.position.text + " ", index);
    // The entry at the leading edge is the empty one that ends the list: it
    // is not drawn. Any other needs a notch of some width (the notch's slope
    // divides by it).
    if (fromLE != 0 && !(s.width.mm > 0)) return refusal(RibValue::SparWidth, "Frmlongeron", "28", {}, index);
    return std::nullopt;
}

SparEntry readSparEntry(const SparEntryTexts& t, const Spar& base, Unit unit, float chordMm, int index) {
    SparEntry e;
    Spar& c = e.spar;
    c = base;
    c.fromTE = t.fromTE;
    c.position = entryLength(t.position, unit, RibValue::SparPosition, e.notes, index);
    c.positionFromLE = positionFromLE(c.position, c.fromTE, chordMm);
    c.width = entryLength(t.width, unit, RibValue::SparWidth, e.notes, index);
    c.depth = entryLength(t.depth, unit, RibValue::SparDepth, e.notes, index);
    c.offset = entryLength(t.offset, unit, RibValue::SparOffset, e.notes, index);
    c.upperMode = t.upper;
    c.lowerMode = t.lower;
    c.kind = t.kind;
    if (auto refused = sparRefusal(c, chordMm, index)) e.notes.add(std::move(*refused));
    return e;
}

// --- holes --------------------------------------------------------------------------

std::optional<RuleNote> holeRefusal(const Hole& h, float chordMm, int index) {
    // A centre ahead of the leading edge (a length from the trailing edge
    // longer than the chord) has no station to sit on: the drawing would fail.
    const float fromLE = positionFromLE(h.position, h.fromTE, chordMm);
    if (checkedLocation(h.position, h.fromTE, fromLE, chordMm) > chordMm || fromLE < 0)
        return refusal(RibValue::HolePosition, "FrmTrou", "22", h.position.text + " ", index);
    return std::nullopt;
}

HoleEntry readHoleEntry(const HoleEntryTexts& t, const Hole& base, Unit unit, float chordMm, int index) {
    HoleEntry e;
    Hole& c = e.hole;
    c = base;
    c.fromTE = t.fromTE;
    c.shape = t.shape;
    c.position = entryLength(t.position, unit, RibValue::HolePosition, e.notes, index);
    c.positionFromLE = positionFromLE(c.position, c.fromTE, chordMm);
    c.size1 = entryLength(t.size1, unit, RibValue::HoleSize1, e.notes, index);
    c.size2 = entryLength(t.size2, unit, RibValue::HoleSize2, e.notes, index);
    c.offsetY = entryLength(t.offset, unit, RibValue::HoleOffset, e.notes, index);
    c.centred = t.centred ? 1.0f : 0.0f;
    if (auto refused = holeRefusal(c, chordMm, index)) e.notes.add(std::move(*refused));
    return e;
}

std::optional<RuleNote> featureRefusal(const RibProject& p) {
    for (int i = 0; i <= p.sparLast && i < static_cast<int>(kFeatureSlots); ++i) {
        const Spar& s = p.spars[static_cast<std::size_t>(i)];
        if (positionFromLE(s.position, s.fromTE, p.chord.mm) == 0) break;
        if (auto r = sparRefusal(s, p.chord.mm, i)) return r;
    }
    for (int i = 0; i <= p.holeLast && i < static_cast<int>(kFeatureSlots); ++i)
        if (auto r = holeRefusal(p.holes[static_cast<std::size_t>(i)], p.chord.mm, i)) return r;
    return std::nullopt;
}

}  // namespace morvaine
