/*
 * Runs the holes dialog's entry list over project_.holes: the window copies typed texts into
 * view_, and the editor validates them, stores them into a hole and refills view_ for the window
 * to show. The typing normally goes into the last entry (holeLast). A click on a number sets a
 * pick that is remembered twice: pickForApply_ makes Apply store the picked entry first, and
 * pickForEdit_ is what Modify and Remove require. Focus and selection are left in view_.requests
 * for the window to carry out and clear with requestsTaken. After every accepted Apply the redraw
 * callback runs.
 */
#include "dialogs/HolesEditor.h"

#include <exception>
#include <utility>

#include "commands/MainContext.h"
#include "platform/PlatformServices.h"
#include "commands/EntryMessages.h"
#include "project/RibProject.h"
#include "rules/EntryRules.h"
#include "text/Texts.h"

namespace morvaine {

namespace {
constexpr const char* kSection = "FrmTrou";
}  // namespace

HolesEditor::HolesEditor(RibProject& project, const Texts& texts, PlatformServices& platform,
                         std::function<void()> redraw)
    : project_(project), texts_(texts), platform_(platform), redraw_(std::move(redraw)) {}

HolesEditor::HolesEditor(MainContext& context)
    : HolesEditor(context.project(), context.texts(), context.platform(), [&context] {
          // An accepted entry is one step of the rib's undo history.
          context.recordRibChange();
          context.affiche();
      }) {}

int HolesEditor::last() const { return project_.holeLast; }

void HolesEditor::setTexts() {
    auto t = [this](const char* key) { return texts_.text(kSection, key); };
    HolesEditorView& v = view_;
    v.caption = featureCaption(project_, texts_, kSection);
    v.choiceFrame = t("2");
    v.numbersLabel = t("3") + " :";
    v.numbersTooltip = t("3T");
    v.shapeOptions = {t("4"), t("5")};
    v.dimensionsFrame = t("6");
    v.locationLabel = t("7") + project_.unitSuffix();
    v.locationTooltip = t("7T");
    v.fromOptions = {t("11"), t("12")};
    v.size1Unit = project_.unitSuffix();
    v.size2Unit = project_.unitSuffix();
    v.holeFrame = t("13");
    v.locationFrame = t("14");
    v.centredLabel = t("15");
    v.offsetLabel = t("16");
    setEntryListButtons(v, texts_, kSection);
}

// All flags are reset so that a pick or error from an earlier session does not carry over.
// updateFeatureLocations runs before the last entry is shown, so the fields reflect its result.
void HolesEditor::open() {
    entryError_ = false;
    fieldHadFocus_ = false;
    pickForApply_ = false;
    pickForEdit_ = false;
    selectedIndex_ = 0;
    view_.requests.clear();
    updateFeatureLocations(project_);
    setTexts();
    showEntry(last());
    numbers_.show(last());
    // Only the last entry gets a border at opening, because that is where typing goes until a
    // number is clicked.
    numbers_.setLook(last(), NumberLook::Current);
    view_.numbers = numbers_.labels();
}

void HolesEditor::chordChanged() {
    updateFeatureLocations(project_);
    view_.caption = featureCaption(project_, texts_, kSection);
}

void HolesEditor::setField(int field, const std::string& text) {
    // Indices 0..3 (location, size 1, size 2, offset) are kept. Anything else is dropped.
    if (field < 0 || field > kHoleOffset) return;
    view_.fields[static_cast<std::size_t>(field)] = text;
}

void HolesEditor::fieldFocused(int field) {
    // Focusing the offset selects only its own text and does not set fieldHadFocus_. Focusing any
    // other field selects all three and sets the flag, so later errors also ask for the focus back
    // on the location.
    if (field == kHoleOffset) {
        view_.requests.select = {kHoleOffset};
        return;
    }
    view_.requests.select = {kHoleLocation, kHoleSize1, kHoleSize2};
    fieldHadFocus_ = true;
}

EntryKind HolesEditor::fieldKind(int field) const {
    // The location has its own key rules, the offset may be negative, and both sizes are plain
    // lengths.
    if (field == kHoleLocation) return EntryKind::Location;
    if (field == kHoleOffset) return EntryKind::SignedLength;
    return EntryKind::PlainLength;
}

bool HolesEditor::acceptsKey(int field, int keyCode) const {
    return morvaine::acceptsKey(fieldKind(field), project_.unit(), keyCode);
}

void HolesEditor::clickNumber(int k) {
    // Numbers above last() are not shown, so clicks on them are ignored. A valid click clears
    // every border, sets both pick flags and shows the picked entry in blue.
    if (k < 0 || k > last()) return;
    numbers_.allPlain(last());
    pickForApply_ = true;
    pickForEdit_ = true;
    selectedIndex_ = k;
    numbers_.setLook(k, NumberLook::Picked);
    showEntry(k);
    view_.requests.select = {kHoleLocation};
    view_.numbers = numbers_.labels();
}

// Any option other than 0 counts as the trailing edge (1).
void HolesEditor::clickFromTE(int option) { view_.fromTEOption = option == 0 ? 0 : 1; }

void HolesEditor::shapeLayout(int shape) {
    view_.shapeOption = shape;
    // The option index is compared with the stored number of HoleShape::Rectangle. A rectangle
    // labels its first size with key "8" and shows the second size, while a circle uses key "10"
    // and hides it.
    const bool rectangle = shape == static_cast<int>(storedNumber(HoleShape::Rectangle));
    view_.size1Label = texts_.text(kSection, rectangle ? "8" : "10");
    view_.size2Label = texts_.text(kSection, "9");
    view_.size2Visible = rectangle;
}

void HolesEditor::clickShape(int shape) {
    if (shape < 0 || shape > 1) return;
    shapeLayout(shape);
    view_.requests.select = {kHoleLocation};
}

void HolesEditor::centredLayout(bool ticked) {
    view_.centredOption = ticked;
    view_.offsetEnabled = !ticked;
    // Unticking re-enables the offset but leaves the "0" in the field.
    if (ticked) view_.fields[kHoleOffset] = "0";
}

void HolesEditor::clickCentred(bool ticked) { centredLayout(ticked); }

// i must be a valid index into project_.holes. Every field, option and layout is taken from the
// stored hole, which overwrites anything typed.
void HolesEditor::showEntry(int i) {
    const Hole& h = project_.holes[static_cast<std::size_t>(i)];
    view_.fields = {h.position.text, h.size1.text, h.size2.text, h.offsetY.text};
    view_.fromTEOption = h.fromTE == MeasuredFrom::LeadingEdge ? 0 : 1;
    centredLayout(h.centred == 1);
    // A circle maps to option 0 and any other shape to option 1, matching the mapping in
    // storeEntry.
    shapeLayout(h.shape == HoleShape::Circle ? 0 : 1);
}

void HolesEditor::clearEntry(int i) { project_.holes[static_cast<std::size_t>(i)] = Hole{}; }

void HolesEditor::message(const char* key) {
    platform_.message(texts_.text(kSection, key), MessageIcon::Information, MessageButtons::Ok, view_.caption);
}

void HolesEditor::reportEntryError() {
    // The message begins with the typed location text. The focus is only requested if the user has
    // focused a field in this session.
    platform_.message(view_.fields[kHoleLocation] + " " + texts_.text(kSection, "22"), MessageIcon::Information,
                      MessageButtons::Ok, view_.caption);
    view_.requests.select = {kHoleLocation};
    if (fieldHadFocus_) view_.requests.focus = kHoleLocation;
}

// readHoleEntry receives the stored hole, the unit, the chord in mm and the index along with the
// typed texts. Its notes are shown even when the entry is accepted. On refusal the stored hole
// stays as it was and entryError_ is set, which makes ok() and close() keep the dialog open.
bool HolesEditor::storeEntry(int i) {
    entryError_ = false;
    const HoleEntryTexts typed{view_.fields[kHoleLocation],
                               view_.fields[kHoleSize1],
                               view_.fields[kHoleSize2],
                               view_.fields[kHoleOffset],
                               view_.fromTEOption == 0 ? MeasuredFrom::LeadingEdge : MeasuredFrom::TrailingEdge,
                               view_.shapeOption == 0 ? HoleShape::Circle : HoleShape::Rectangle,
                               view_.centredOption};
    HoleEntry entry = readHoleEntry(typed, project_.holes[static_cast<std::size_t>(i)], project_.unit(),
                                    project_.chord.mm, i);
    showRuleNotes(entry.notes, platform_, texts_, view_.caption);
    if (entry.refused()) {
        view_.requests.select = {kHoleLocation};
        if (fieldHadFocus_) view_.requests.focus = kHoleLocation;
        entryError_ = true;
        return false;
    }
    project_.holes[static_cast<std::size_t>(i)] = std::move(entry.hole);
    return true;
}

void HolesEditor::forceCentred(int i) {
    // With the Centred box ticked, the stored offset becomes 0 whatever was typed.
    if (!view_.centredOption) return;
    Hole& h = project_.holes[static_cast<std::size_t>(i)];
    h.offsetY.mm = 0;
    h.centred = 1;
}

void HolesEditor::apply() {
    // Any std::exception from the steps is reported like a refused location, so the dialog stays
    // open with entryError_ set.
    try {
        applySteps();
    } catch (const std::exception&) {
        reportEntryError();
        entryError_ = true;
    }
}

void HolesEditor::applySteps() {
    project_.modified = true;
    // A pick on an earlier entry is stored first through modify(). That call clears pickForApply_
    // before it calls apply() again, so this branch does not repeat. A pick on the last entry
    // needs no extra step because the store below covers it.
    if (pickForApply_ && selectedIndex_ != last()) {
        modify();
        if (entryError_) return;
    }
    if (!storeEntry(last())) return;
    forceCentred(last());
    showEntry(last());
    numbers_.allBlack(last());
    view_.numbers = numbers_.labels();
    if (redraw_) redraw_();
}

// The picked entry is stored and its number turns plain. The fields are then refilled from the
// last entry, which is marked current, so the apply() at the end stores the last entry's stored
// values again and runs the redraw.
void HolesEditor::modify() {
    project_.modified = true;
    if (!pickForEdit_) {
        message("21");
        return;
    }
    if (!storeEntry(selectedIndex_)) return;
    forceCentred(selectedIndex_);
    numbers_.setLook(selectedIndex_, NumberLook::Plain);
    pickForApply_ = false;
    showEntry(last());
    numbers_.setLook(last(), NumberLook::Current);
    pickForEdit_ = false;
    view_.numbers = numbers_.labels();
    apply();
}

void HolesEditor::add() {
    project_.modified = true;
    pickForApply_ = false;
    numbers_.allPlain(last());
    view_.numbers = numbers_.labels();
    // The typing goes into the last entry; with a pick pending the fields
    // show the picked entry, which is not copied.
    if (!pickForEdit_) {
        if (!storeEntry(last())) return;
        showEntry(last());
    }
    pickForEdit_ = false;
    // Once addHole succeeds, the old last entry stays as stored. A failed addHole shows message
    // "20" and returns before any clearing or numbering.
    selectedIndex_ = last();
    if (!project_.addHole()) {
        message("20");
        return;
    }
    // The new last entry starts as a default Hole, gets its number and border, and takes the
    // focus.
    clearEntry(last());
    numbers_.number(last());
    numbers_.setLook(last(), NumberLook::Current);
    view_.numbers = numbers_.labels();
    showEntry(last());
    view_.requests.focus = kHoleLocation;
}

void HolesEditor::remove() {
    project_.modified = true;
    if (!pickForEdit_) {
        message("21");
        return;
    }
    // Entries above the pick shift down by one. Example: with last = 3 and entry 1 picked, entry 1
    // takes entry 2, entry 2 takes entry 3, entry 3 is cleared, holeLast becomes 2, "4" is blanked
    // and "3" becomes current.
    if (last() > 0) {
        numbers_.setLook(selectedIndex_, NumberLook::Plain);
        for (int k = selectedIndex_; k < last(); ++k)
            project_.holes[static_cast<std::size_t>(k)] = project_.holes[static_cast<std::size_t>(k + 1)];
        clearEntry(last());
        --project_.holeLast;
        numbers_.blank(last() + 1);
        numbers_.number(last());
        numbers_.setLook(last(), NumberLook::Current);
        showEntry(last());
        view_.requests.focus = kHoleLocation;
        pickForApply_ = false;
        pickForEdit_ = false;
        view_.numbers = numbers_.labels();
        apply();
        return;
    }
    // With a single entry nothing shifts: entry 0 is cleared in place and the count stays at one.
    clearEntry(0);
    numbers_.setLook(0, NumberLook::Current);
    showEntry(0);
    pickForApply_ = false;
    view_.numbers = numbers_.labels();
    apply();
    view_.requests.focus = kHoleLocation;
    pickForEdit_ = false;
}

bool HolesEditor::ok() {
    // Returns false when the apply left an error, so the window stays open.
    apply();
    return !entryError_;
}

bool HolesEditor::close() {
    // While an entry is refused, closing repeats the message and is refused as well.
    if (entryError_) {
        reportEntryError();
        return false;
    }
    return true;
}

}  // namespace morvaine
