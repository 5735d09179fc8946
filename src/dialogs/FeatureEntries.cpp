/*
 * Keeps the row of numbered entry labels that the holes and spars editors show, setting each
 * slot's text, colour and border by index and ignoring any index outside 0..kEntryNumbers-1. It
 * also builds the dialogs' caption from the section's text and the chord.
 */
#include "dialogs/FeatureEntries.h"

#include "text/Texts.h"

namespace morvaine {

void EntryNumbers::show(int last) {
    for (int k = 0; k < kEntryNumbers; ++k) {
        // Every slot is reset first, so slots past last lose their text and border. With last = 2,
        // "1", "2" and "3" show plain and the rest are empty.
        labels_[static_cast<std::size_t>(k)] = EntryNumber{};
        if (k <= last) number(k);
    }
}

void EntryNumbers::setLook(int k, NumberLook look) {
    if (k < 0 || k >= kEntryNumbers) return;
    EntryNumber& n = labels_[static_cast<std::size_t>(k)];
    // Picked sets blue and border, Current sets the border only, and Plain clears both, so
    // EntryNumber::look() reads back the look that was set.
    n.blue = look == NumberLook::Picked;
    n.border = look != NumberLook::Plain;
}

void EntryNumbers::allPlain(int last) {
    for (int k = 0; k <= last && k < kEntryNumbers; ++k) setLook(k, NumberLook::Plain);
}

void EntryNumbers::allBlack(int last) {
    // Only the colour changes here. Borders stay, so a picked number becomes a black bordered one,
    // which reads back as Current.
    for (int k = 0; k <= last && k < kEntryNumbers; ++k) labels_[static_cast<std::size_t>(k)].blue = false;
}

void EntryNumbers::blank(int k) {
    if (k >= 0 && k < kEntryNumbers) labels_[static_cast<std::size_t>(k)] = EntryNumber{};
}

void EntryNumbers::number(int k) {
    if (k >= 0 && k < kEntryNumbers) labels_[static_cast<std::size_t>(k)].text = std::to_string(k + 1);
}

std::string featureCaption(const RibProject& project, const Texts& texts, const char* section) {
    return texts.text(section, "1") + " " + project.chord.text + project.unitSuffix();
}

}  // namespace morvaine
