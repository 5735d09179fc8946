#include "dialogs/FeatureEntries.h"

#include "commands/EntryMessages.h"
#include "text/Texts.h"

namespace morvaine {

namespace {
bool endsWithPercent(const std::string& t) { return !t.empty() && t.back() == '%'; }
}  // namespace

void EntryNumbers::show(int last) {
    for (int k = 0; k < kEntryNumbers; ++k) {
        labels_[static_cast<std::size_t>(k)] = EntryNumber{};
        if (k <= last) number(k);
    }
}

void EntryNumbers::setLook(int k, NumberLook look) {
    if (k < 0 || k >= kEntryNumbers) return;
    EntryNumber& n = labels_[static_cast<std::size_t>(k)];
    n.blue = look == NumberLook::Picked;
    n.border = look != NumberLook::Plain;
}

void EntryNumbers::allPlain(int last) {
    for (int k = 0; k <= last && k < kEntryNumbers; ++k) setLook(k, NumberLook::Plain);
}

void EntryNumbers::allBlack(int last) {
    for (int k = 0; k <= last && k < kEntryNumbers; ++k) labels_[static_cast<std::size_t>(k)].blue = false;
}

void EntryNumbers::blank(int k) {
    if (k >= 0 && k < kEntryNumbers) labels_[static_cast<std::size_t>(k)] = EntryNumber{};
}

void EntryNumbers::number(int k) {
    if (k >= 0 && k < kEntryNumbers) labels_[static_cast<std::size_t>(k)].text = std::to_string(k + 1);
}

EntryLocation entryLocation(const LengthEntry& position, MeasuredFrom fromTE, float chordMm) {
    EntryLocation l;
    l.positionFromLE = positionFromLE(position, fromTE, chordMm);
    const bool fromTrailingEdge = fromTE != MeasuredFrom::LeadingEdge;
    l.checkValue = endsWithPercent(position.text) && fromTrailingEdge ? chordMm - l.positionFromLE
                                                                      : l.positionFromLE;
    return l;
}

LengthEntry typedLength(const std::string& text, Unit unit, PlatformServices& platform, const Texts& texts) {
    if (endsWithPercent(text)) {
        // Only the number before "%" counts (a share of the chord); the
        // millimetres are those the file reader computes for the same text.
        EntryErrors ignored;
        return LengthEntry{text, static_cast<float>(parseLengthMm(text, unit, ignored))};
    }
    return LengthEntry{text, static_cast<float>(parseLengthMm(text, unit, platform, texts))};
}

std::string featureCaption(const RibProject& project, const Texts& texts, const char* section) {
    return texts.text(section, "1") + " " + project.chord.text + project.unitSuffix;
}

}  // namespace morvaine
