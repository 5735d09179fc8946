// Telling the user about malformed length entries. The length readers below
// the commands only count them (units/LengthText.h); these overloads read a
// length and show the entry-error message for each one at once, as every
// dialog and command does.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "rules/RuleNotes.h"

#include "units/LengthText.h"
#include "settings/SettingsFile.h"

namespace morvaine {

class PlatformServices;
class Texts;

// Each note of a rule in its own box: a malformed inch entry as the
// entry-error message, the others with the information icon, titled title
// or, where titleOf gives one, that value's own title.
void showRuleNotes(const RuleNotes& notes, PlatformServices& platform, const Texts& texts, const std::string& title,
                   const std::function<std::string(RibValue)>& titleOf = {});

// One entry-error message (no icon, OK, titled "Enter error") per error counted.
void showEntryErrors(const EntryErrors& errors, PlatformServices& platform, const Texts& texts);

// The settings values the readers replaced by their built-in ones, one per
// line after "Message"/"21": nothing when there are none.
std::string unusableSettingsText(const UnusableSettings& unusable, const Texts& texts);
// That text in one warning message titled with the program's name.
void showUnusableSettings(const UnusableSettings& unusable, PlatformServices& platform, const Texts& texts);

// Runs read(EntryErrors&), a reader that counts malformed entries, then shows them.
template <typename Read>
auto readShowingEntryErrors(PlatformServices& platform, const Texts& texts, Read read) {
    EntryErrors errors;
    if constexpr (std::is_void_v<decltype(read(errors))>) {
        read(errors);
        showEntryErrors(errors, platform, texts);
    } else {
        auto value = read(errors);
        showEntryErrors(errors, platform, texts);
        return value;
    }
}

std::string parseLength(std::string_view text, Unit unit, PlatformServices& platform, const Texts& texts);
double parseLengthMm(std::string_view text, Unit unit, PlatformServices& platform, const Texts& texts);
float lengthOrPercent(std::string_view text, Unit unit, float chordMm, PlatformServices& platform,
                      const Texts& texts);
float lengthFromTrailingEdge(std::string_view text, Unit unit, float chordMm, PlatformServices& platform,
                             const Texts& texts);

}  // namespace morvaine
