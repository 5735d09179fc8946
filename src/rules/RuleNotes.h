// What a rule of the rib's values tells: for each value it corrected or
// refused, which value, what it became and the language file's message
// (section, key, and the words around it). The window shows a note in a
// box, the batch program on stderr or as its refusal, the rib components
// file as a refused line; none of them compares message texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace morvaine {

class Texts;

enum class RibValue : std::uint8_t {
    Chord,
    Sheeting,
    LeStock,
    TeStock,
    StationLines,
    SquareSide,
    SquareAxisX,
    SquareAxisY,
    HeelHeight,
    HeelLength1,
    HeelLength2,
    HeelTotal,
    HeelAngle,
    FoamChordHeight,
    FoamFront,
    FoamRear,
    FoamWire,
    FoamTotalHeight,
    FoamWashout,
    TextContent,
    TextX,
    TextY,
    SparPosition,
    SparWidth,
    SparDepth,
    SparOffset,
    HolePosition,
    HoleSize1,
    HoleSize2,
    HoleOffset,
    TabPosition,
    TabWidth,
    TabNeck,
    BoardLeDepth,
    BoardTeDepth,
    BoardWashout,
    UpperSheetingTo,
    LowerSheetingTo,
    CapstripWidth,
    CapstripThickness,
    HingePosition,
    HingeGap,
    HingeBevel,
    HalfRibEnd,
    UpperSheetingFrom,
    LowerSheetingFrom,
    HalfRibSlant,
};

enum class RuleOutcome : std::uint8_t {
    Corrected,  // stored as `became`, and said
    Malformed,  // a malformed inch entry, read as 0 ("Message"/"20")
    Warned,     // stored as given, but said
    Refused,    // not stored: the entry must be mended
};

// The text of a language file's key with the words the rule puts around it.
struct RuleMessage {
    std::string_view section, key;
    std::string before, after;

    std::string text(const Texts& texts) const;
};

struct RuleNote {
    RibValue value = RibValue::Chord;
    RuleOutcome outcome = RuleOutcome::Corrected;
    RuleMessage message;
    std::string became;  // Corrected: the text the value holds now ("" when only its millimetres changed)
    int entry = -1;      // the spar or hole (from 0) for their values

    std::string text(const Texts& texts) const { return message.text(texts); }
};

struct RuleNotes {
    std::vector<RuleNote> notes;

    void add(RuleNote note) { notes.push_back(std::move(note)); }
    void append(const RuleNotes& more) { notes.insert(notes.end(), more.notes.begin(), more.notes.end()); }
    bool empty() const { return notes.empty(); }
    bool refused() const { return firstRefusal() != nullptr; }
    const RuleNote* firstRefusal() const;
    // Whether any note is something other than a warning.
    bool changedOrRefused() const;
};

// The note a malformed inch entry gives: "Message"/"20" and the two forms.
RuleNote malformedEntryNote(RibValue value, int entry = -1);

}  // namespace morvaine
