/*
 * Turns what the length readers and rule checks collect into message boxes. Each overload here
 * wraps a counting reader in readShowingEntryErrors, so its value comes back only after one
 * entry-error box has been shown per malformed entry. Rule notes and replaced settings values get
 * their own boxes.
 */
#include "commands/EntryMessages.h"

#include "platform/PlatformServices.h"
#include "text/Errors.h"
#include "text/Texts.h"

namespace morvaine {

void showRuleNotes(const RuleNotes& notes, PlatformServices& platform, const Texts& texts, const std::string& title,
                   const std::function<std::string(RibValue)>& titleOf) {
    for (const RuleNote& n : notes.notes) {
        // A malformed entry keeps the entry-error title and no icon, whatever titleOf would give,
        // so it looks the same as the boxes from showEntryErrors.
        if (n.outcome == RuleOutcome::Malformed) {
            platform.message(n.text(texts), MessageIcon::None, MessageButtons::Ok, std::string(kInchEntryErrorTitle));
            continue;
        }
        // An empty titleOf and an empty result both fall back to the shared title.
        std::string own = titleOf ? titleOf(n.value) : std::string();
        platform.message(n.text(texts), MessageIcon::Information, MessageButtons::Ok, own.empty() ? title : own);
    }
}

void showEntryErrors(const EntryErrors& errors, PlatformServices& platform, const Texts& texts) {
    // A count of zero shows nothing; a count of 3 shows three identical boxes, one after another.
    for (int k = 0; k < errors.count; ++k)
        platform.message(inchEntryErrorText(texts), MessageIcon::None, MessageButtons::Ok,
                         std::string(kInchEntryErrorTitle));
}

std::string parseLength(std::string_view text, Unit unit, PlatformServices& platform, const Texts& texts) {
    return readShowingEntryErrors(platform, texts, [&](EntryErrors& e) { return parseLength(text, unit, e); });
}

double parseLengthMm(std::string_view text, Unit unit, PlatformServices& platform, const Texts& texts) {
    return readShowingEntryErrors(platform, texts, [&](EntryErrors& e) { return parseLengthMm(text, unit, e); });
}

float lengthOrPercent(std::string_view text, Unit unit, float chordMm, PlatformServices& platform,
                      const Texts& texts) {
    return readShowingEntryErrors(platform, texts, [&](EntryErrors& e) { return lengthOrPercent(text, unit, chordMm, e); });
}

float lengthFromTrailingEdge(std::string_view text, Unit unit, float chordMm, PlatformServices& platform,
                             const Texts& texts) {
    return readShowingEntryErrors(platform, texts,
                     [&](EntryErrors& e) { return lengthFromTrailingEdge(text, unit, chordMm, e); });
}

std::string unusableSettingsText(const UnusableSettings& unusable, const Texts& texts) {
    // The Message/21 header is not built at all when every setting was usable.
    if (unusable.empty()) return {};
    std::string out = texts.text("Message", "21");
    for (const auto& u : unusable) {
        std::string why;
        switch (u.problem) {
        case LengthProblem::NotANumber: why = texts.text("Message", "22"); break;
        case LengthProblem::TooLarge: why = texts.text("Message", "23"); break;
        case LengthProblem::NotPositive: why = texts.text("Message", "24"); break;
        // None leaves the reason blank, but the line is still written.
        case LengthProblem::None: break;
        }
        // For example, section Sizes, key Chord, value abc, NotANumber and used 200 give the line
        // "[Sizes] Chord = abc : " followed by the Message/22 text and " -> 200".
        out += "\n[" + u.section + "] " + u.key + " = " + u.value + " : " + why + " -> " + u.used;
    }
    return out;
}

void showUnusableSettings(const UnusableSettings& unusable, PlatformServices& platform, const Texts& texts) {
    if (unusable.empty()) return;
    platform.message(unusableSettingsText(unusable, texts), MessageIcon::Warning, MessageButtons::Ok,
                     std::string(kProgramTitle));
}

}  // namespace morvaine
