// What the batch options that type into a dialog's logic share: splitting
// "A,B,name=value" items, typing a text into a field as its box takes keys,
// and telling the messages the dialog showed.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/WindowlessPlatform.h"
#include "units/LengthText.h"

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

// Types text into a field of the dialog as its box would take it: only the
// keys the box accepts, and only into a box the dialog shows enabled
// (unavailable says why not).
template <typename Dialog>
bool typeField(Dialog& dialog, const ParsedOption& o, int field, const std::string& text, const char* what,
               const char* unavailable, Unit unit, std::string& error) {
    if (unavailable) {
        error = o.prefix + what + ": " + unavailable;
        return false;
    }
    if (text.empty()) {
        error = o.prefix + what + " is empty";
        return false;
    }
    for (unsigned char c : text) {
        if (!dialog.acceptsKey(field, c)) {
            error = o.prefix + what + " '" + text + "' takes only the characters " +
                    std::string(acceptedKeys(dialog.fieldKind(field), unit)) +
                    (unit == Unit::Inches ? " (inches)" : " (millimetres)");
            return false;
        }
    }
    dialog.setField(field, text);
    return true;
}

// Keeps every message a dialog shows, with its title.
class NotingPlatform final : public WindowlessPlatform {
public:
    std::vector<MessageRequest> shown;
    using PlatformServices::message;
    MessageAnswer message(const MessageRequest& request) override;

    // "prefix" followed by the messages shown so far, "; " between them.
    std::string joined(const std::string& prefix) const;
    // Each message shown so far on stderr as "morvaine-cli: title: text"
    // (the corrections the dialog made), then forgets them.
    void tellCorrections();
};

}  // namespace morvaine::cli
