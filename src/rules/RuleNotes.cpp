/*
 * Turns a note's message into text, and answers two questions over a list of notes: its first
 * refusal, and whether any note says more than a warning.
 */
#include "rules/RuleNotes.h"

#include "text/Texts.h"

namespace morvaine {

std::string RuleMessage::text(const Texts& texts) const { return before + texts.text(section, key) + after; }

const RuleNote* RuleNotes::firstRefusal() const {
    for (const RuleNote& n : notes)
        if (n.outcome == RuleOutcome::Refused) return &n;
    return nullptr;
}

// Corrected, Malformed and Refused notes all give true; an empty list gives false.
bool RuleNotes::changedOrRefused() const {
    for (const RuleNote& n : notes)
        if (n.outcome != RuleOutcome::Warned) return true;
    return false;
}

RuleNote malformedEntryNote(RibValue value, int entry) {
    RuleNote n;
    n.value = value;
    n.outcome = RuleOutcome::Malformed;
    n.message = {"Message", "20", "", "\r\nxx.yy/zz ou xx.yy"};
    n.became = "0";
    n.entry = entry;
    return n;
}

}  // namespace morvaine
