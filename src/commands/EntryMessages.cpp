#include "commands/EntryMessages.h"

#include "platform/PlatformServices.h"
#include "text/Texts.h"

namespace morvaine {

void showEntryErrors(const EntryErrors& errors, PlatformServices& platform, const Texts& texts) {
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

}  // namespace morvaine
