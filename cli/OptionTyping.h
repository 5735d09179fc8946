// What the batch options of the rib's values share: splitting "A,B,name=value"
// items, taking a value as its box would, and telling what the value's rule
// corrected or refused.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "rules/RuleNotes.h"
#include "units/LengthText.h"

namespace morvaine {
class Texts;
}

namespace morvaine::cli {

struct ParsedOption {
    std::string prefix;  // "--spar 33%,10,5: " as the messages name it
    std::vector<std::string> values;
    std::map<std::string, std::string> named;
};

// The values first, then the name=value items; a name given twice or a value
// after a named item is refused.
bool parseOption(const char* option, const std::string& text, ParsedOption& out, std::string& error);

// A name=value item whose value is one of choices (its index); absent: fallback.
bool choice(ParsedOption& o, const std::string& key, const std::vector<std::string>& choices, int fallback, int& out,
            std::string& error);
// A name=value item taken out of o when present.
bool takeNamed(ParsedOption& o, const std::string& key, std::string& out);
bool noOtherNames(const ParsedOption& o, std::string& error);

// A value as its box takes it: not empty, and only the keys a box of that
// kind accepts. False with a message naming what in error.
bool boxTakes(const ParsedOption& o, EntryKind kind, const std::string& text, const char* what, Unit unit,
              std::string& error);

// What a rule said of the values an option gave: a refusal ends the option
// (false, error holds prefix and the messages); corrections and warnings
// are told on stderr after prefix, and the option stands.
bool told(const std::string& prefix, const RuleNotes& notes, const Texts& texts, std::string& error);

}  // namespace morvaine::cli
