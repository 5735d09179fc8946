/*
 * Splits an option's text into leading values and name=value items. Callers then take the named
 * items out one by one with choice and takeNamed, so noOtherNames can report whatever is left.
 * boxTakes checks a value character by character as its entry box would. told turns a rule's notes
 * into either an error or lines on stderr.
 */
#include "OptionTyping.h"

#include <iostream>

#include "text/Texts.h"

namespace morvaine::cli {

// "25%,10,3,kind=parallel" gives values {"25%","10","3"} and named {kind: parallel}. Empty items
// are kept ("33%,,6" has an empty middle value, refused later by boxTakes), and a key ends at its
// first '=', so "y=a=b" gives y the value "a=b".
bool parseOption(const char* option, const std::string& text, ParsedOption& out, std::string& error) {
    out.prefix = std::string(option) + " " + text + ": ";
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        const std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (const std::size_t eq = item.find('='); eq != std::string::npos) {
            const std::string key = item.substr(0, eq);
            if (!out.named.emplace(key, item.substr(eq + 1)).second) {
                error = out.prefix + key + "= is given twice";
                return false;
            }
        } else if (!out.named.empty()) {
            error = out.prefix + "'" + item + "' comes after a name=value item; the lengths come first";
            return false;
        } else {
            out.values.push_back(item);
        }
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return true;
}

// out holds fallback unless the key matches; a match is erased from named, so noOtherNames will
// not flag it. The comparison is exact and case-sensitive; a bad value stays in named, and the
// error lists the choices joined by '|'.
bool choice(ParsedOption& o, const std::string& key, const std::vector<std::string>& choices, int fallback, int& out,
            std::string& error) {
    out = fallback;
    auto it = o.named.find(key);
    if (it == o.named.end()) return true;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (it->second == choices[i]) {
            out = static_cast<int>(i);
            o.named.erase(it);
            return true;
        }
    }
    std::string list;
    for (const auto& c : choices) list += (list.empty() ? "" : "|") + c;
    error = o.prefix + key + "='" + it->second + "' is not one of " + list;
    return false;
}

bool takeNamed(ParsedOption& o, const std::string& key, std::string& out) {
    auto it = o.named.find(key);
    if (it == o.named.end()) return false;
    out = it->second;
    o.named.erase(it);
    return true;
}

// The leftover reported is the first in the map's key order.
bool noOtherNames(const ParsedOption& o, std::string& error) {
    if (o.named.empty()) return true;
    error = o.prefix + "unknown item '" + o.named.begin()->first + "='";
    return false;
}

// Each byte must be a key the box accepts for this kind and unit; the message lists those keys and
// names the unit.
bool boxTakes(const ParsedOption& o, EntryKind kind, const std::string& text, const char* what, Unit unit,
              std::string& error) {
    if (text.empty()) {
        error = o.prefix + what + " is empty";
        return false;
    }
    for (unsigned char c : text) {
        if (!acceptsKey(kind, unit, c)) {
            error = o.prefix + what + " '" + text + "' takes only the characters " +
                    std::string(acceptedKeys(kind, unit)) + (unit == Unit::Inches ? " (inches)" : " (millimetres)");
            return false;
        }
    }
    return true;
}

// A refusal builds error from prefix and the messages joined by "; ", leaving out warnings and a
// text equal to the one kept just before it. Line breaks in a message become spaces, so each
// report stays on one line.
bool told(const std::string& prefix, const RuleNotes& notes, const Texts& texts, std::string& error) {
    auto oneLine = [&](const RuleNote& n) {
        std::string text = n.text(texts);
        for (char& c : text)
            if (c == '\r' || c == '\n') c = ' ';
        return text;
    };
    if (notes.refused()) {
        // The messages up to the refusal: a malformed entry may be why.
        error = prefix;
        std::string last;
        for (const RuleNote& n : notes.notes) {
            const std::string text = oneLine(n);
            if (n.outcome == RuleOutcome::Warned || text == last) continue;
            error += (last.empty() ? "" : "; ") + text;
            last = text;
        }
        return false;
    }
    // When nothing is refused, every note, including corrections and warnings, goes to stderr
    // after the program name and prefix.
    for (const RuleNote& n : notes.notes) std::cerr << "morvaine-cli: " << prefix << oneLine(n) << "\n";
    return true;
}

}  // namespace morvaine::cli
