// What the spars and holes editors share: the twelve entry numbers with their
// looks, the requests to select or focus a field and the buttons. The rules
// of an entry are rules/EntryRules.h.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "project/RibProject.h"
#include "text/Texts.h"
#include "settings/Language.h"

namespace morvaine {

inline constexpr int kEntryNumbers = kMaxFeatureLast + 1;  // "1".."12"

// current = black with a border, picked = blue with a border, plain = black
// without one. Apply turns every shown number black and keeps its border.
enum class NumberLook { Plain, Current, Picked };

struct EntryNumber {
    std::string text;  // "1".."12", empty when hidden
    bool blue = false;
    bool border = false;
    NumberLook look() const {
        if (!border) return NumberLook::Plain;
        return blue ? NumberLook::Picked : NumberLook::Current;
    }
};

// The row of entry numbers (LblNblongeron / LblNbtrou).
class EntryNumbers {
public:
    // "1" to last+1 shown plain, the others blank.
    void show(int last);
    void setLook(int k, NumberLook look);
    void allPlain(int last);
    void allBlack(int last);
    void blank(int k);
    void number(int k);  // shows k+1
    const std::array<EntryNumber, kEntryNumbers>& labels() const { return labels_; }

private:
    std::array<EntryNumber, kEntryNumbers> labels_{};
};

// Selection and focus the window carries out and then acknowledges.
struct FieldRequests {
    std::vector<int> select;  // fields whose whole text gets selected
    int focus = -1;           // field to take the focus, -1 none
    void clear() {
        select.clear();
        focus = -1;
    }
};

// The buttons both editors carry: Add, Remove, Modify with the section's
// tooltips, then OK, Close, Help and Apply from the shared texts.
template <class View>
void setEntryListButtons(View& v, const Texts& texts, const char* section) {
    v.addButton = texts.text("TextButton", "24");
    v.removeButton = texts.text("TextButton", "23");
    v.modifyButton = texts.text("TextButton", "22");
    v.addTooltip = texts.text(section, "B1T");
    v.removeTooltip = texts.text(section, "B2T");
    v.modifyTooltip = texts.text(section, "B3T");
    v.okButton = okCaption(sharedWord(texts, SharedWord::Ok));
    v.closeButton = sharedWord(texts, SharedWord::Close);
    v.helpButton = sharedWord(texts, SharedWord::Help);
    v.applyButton = sharedWord(texts, SharedWord::Apply);
    v.applyTooltip = texts.text("TextButton", "5T");
}

// The dialog caption: section/"1", a blank, the chord text and the unit suffix.
std::string featureCaption(const RibProject& project, const Texts& texts, const char* section);

}  // namespace morvaine
