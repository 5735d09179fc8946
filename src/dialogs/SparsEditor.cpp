/*
 * Edits the rib's spar list project_.spars, indexed 0..sparLast, where the last entry is the one
 * the fields type into. Clicking a number loads that entry and marks it picked; modify stores the
 * fields into the picked entry, add stores the last entry and appends a blank one, and remove
 * shifts later entries down. Every store goes through readSparEntry and shows its notes; a refusal
 * sets entryError_ and asks the window to select the faulty field, which makes ok return false and
 * blocks close. numbers_ keeps each number label's look and is copied into view_.numbers after
 * each change. Accepted applies call redraw, which in the MainContext version also records an undo
 * step.
 */
#include "dialogs/SparsEditor.h"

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
constexpr const char* kSection = "Frmlongeron";

// Radio option indexes and the codes' stored numbers are converted straight into each other, so
// each option list must follow its code's stored numbering.
template <typename Code>
Code codeOf(int option) {
    return static_cast<Code>(static_cast<std::uint8_t>(option));
}
template <typename Code>
int optionOf(Code c) {
    return static_cast<int>(storedNumber(c));
}
}  // namespace

SparsEditor::SparsEditor(RibProject& project, const Texts& texts, PlatformServices& platform,
                         std::function<void()> redraw)
    : project_(project), texts_(texts), platform_(platform), redraw_(std::move(redraw)) {}

SparsEditor::SparsEditor(MainContext& context)
    : SparsEditor(context.project(), context.texts(), context.platform(), [&context] {
          // An accepted entry is one step of the rib's undo history.
          context.recordRibChange();
          context.affiche();
      }) {}

// An index, not a count: a sparLast of 0 means one spar.
int SparsEditor::last() const { return project_.sparLast; }

void SparsEditor::setTexts() {
    auto t = [this](const char* key) { return texts_.text(kSection, key); };
    SparsEditorView& v = view_;
    v.caption = featureCaption(project_, texts_, kSection);
    v.choiceFrame = t("2");
    v.dimensionsFrame = t("4");
    v.sparFrame = t("11");
    v.locationFrame = t("12");
    v.upperFrame = t("18");
    v.lowerFrame = t("22");
    v.numbersLabel = t("3") + " :";
    v.numbersTooltip = t("3T");
    v.locationLabel = t("5") + project_.unitSuffix();
    v.locationTooltip = t("5T");
    v.fromOptions = {t("9"), t("10")};
    v.kindOptions = {t("13"), t("14"), t("15"), t("16")};
    v.offsetLabel = t("17");
    v.surfaceOptions = {t("21"), t("20"), t("19")};
    setEntryListButtons(v, texts_, kSection);
}

// Feature locations are refreshed from the project before the last entry is shown with the current
// look.
void SparsEditor::open() {
    entryError_ = false;
    fieldHadFocus_ = false;
    selectionActive_ = false;
    selectedIndex_ = 0;
    view_.requests.clear();
    updateFeatureLocations(project_);
    setTexts();
    showEntry(last());
    numbers_.show(last());
    numbers_.setLook(last(), NumberLook::Current);
    view_.numbers = numbers_.labels();
}

// Only locations and caption follow the chord; the fields keep what was typed.
void SparsEditor::chordChanged() {
    updateFeatureLocations(project_);
    view_.caption = featureCaption(project_, texts_, kSection);
}

void SparsEditor::setField(int field, const std::string& text) {
    // Indexes outside 0..kSparOffset are ignored.
    if (field < 0 || field > kSparOffset) return;
    view_.fields[static_cast<std::size_t>(field)] = text;
}

// Focus on any field asks for all four to be selected; fieldHadFocus_ lets later errors move focus
// too.
void SparsEditor::fieldFocused(int) {
    view_.requests.select = {kSparLocation, kSparWidth, kSparDepth, kSparOffset};
    fieldHadFocus_ = true;
}

EntryKind SparsEditor::fieldKind(int field) const {
    return field == kSparLocation ? EntryKind::Location : EntryKind::PlainLength;
}

bool SparsEditor::acceptsKey(int field, int keyCode) const {
    return morvaine::acceptsKey(fieldKind(field), project_.unit(), keyCode);
}

void SparsEditor::clickNumber(int k) {
    // Numbers outside 0..last() are ignored; other labels are set plain before this one is marked
    // picked.
    if (k < 0 || k > last()) return;
    numbers_.allPlain(last());
    selectionActive_ = true;
    selectedIndex_ = k;
    numbers_.setLook(k, NumberLook::Picked);
    showEntry(k);
    view_.requests.select = {kSparLocation};
    view_.numbers = numbers_.labels();
}

// Any option other than 0 means measured from the trailing edge.
void SparsEditor::clickFromTE(int option) { view_.fromTEOption = option == 0 ? 0 : 1; }
void SparsEditor::clickUpper(int mode) {
    if (mode >= 0 && mode <= 2) view_.upperOption = mode;
}
void SparsEditor::clickLower(int mode) {
    if (mode >= 0 && mode <= 2) view_.lowerOption = mode;
}

// The layout each kind starts from: offset disabled and depth shown with its unit.
void SparsEditor::plainKindLayout() {
    view_.offsetEnabled = false;
    view_.depthVisible = true;
    view_.depthUnit = project_.unitSuffix();
    view_.widthUnit = project_.unitSuffix();
    view_.widthLabel = texts_.text(kSection, "6");
    view_.depthLabel = texts_.text(kSection, "7");
    view_.depthLabelSmall = false;
}

void SparsEditor::kindLayout(int kind) {
    plainKindLayout();
    view_.kindOption = kind;
    // Only circular and by-distance spars enable the offset; the other two kinds keep it disabled.
    if (kind == optionOf(SparKind::Circular)) {
        // A round spar is given by its diameter: no depth of its own.
        view_.widthLabel = texts_.text(kSection, "8");
        view_.depthLabel.clear();
        view_.depthLabelSmall = true;
        view_.depthVisible = false;
        // Whatever depth was typed is replaced by "0" for a round spar.
        view_.fields[kSparDepth] = "0";
        view_.depthUnit.clear();
        view_.offsetEnabled = true;
    } else if (kind == optionOf(SparKind::ByDistance)) {
        view_.offsetEnabled = true;
    }
}

void SparsEditor::clickKind(int kind) {
    // Only the four kind options 0..3 are accepted.
    if (kind < 0 || kind > 3) return;
    kindLayout(kind);
    if (kind == optionOf(SparKind::Circular)) view_.requests.select = {kSparWidth};
    else if (kind == optionOf(SparKind::ByDistance)) view_.requests.select = {kSparOffset};
}

void SparsEditor::showEntry(int i) {
    // i is not bound-checked here; callers pass last(), 0 or a picked index.
    const Spar& s = project_.spars[static_cast<std::size_t>(i)];
    view_.fields = {s.position.text, s.width.text, s.depth.text, s.offset.text};
    view_.fromTEOption = s.fromTE == MeasuredFrom::LeadingEdge ? 0 : 1;
    view_.upperOption = optionOf(s.upperMode);
    view_.lowerOption = optionOf(s.lowerMode);
    kindLayout(optionOf(s.kind));
}

void SparsEditor::clearEntry(int i) { project_.spars[static_cast<std::size_t>(i)] = Spar{}; }

void SparsEditor::reportEntryError() {
    // The typed location text leads the message.
    platform_.message(view_.fields[kSparLocation] + " " + texts_.text(kSection, "27"), MessageIcon::Information,
                      MessageButtons::Ok, view_.caption);
    view_.requests.select = {kSparLocation};
    if (fieldHadFocus_) view_.requests.focus = kSparLocation;
}

bool SparsEditor::storeEntry(int i) {
    entryError_ = false;
    const SparEntryTexts typed{view_.fields[kSparLocation],
                               view_.fields[kSparWidth],
                               view_.fields[kSparDepth],
                               view_.fields[kSparOffset],
                               view_.fromTEOption == 0 ? MeasuredFrom::LeadingEdge : MeasuredFrom::TrailingEdge,
                               codeOf<SparKind>(view_.kindOption),
                               codeOf<NotchMode>(view_.upperOption),
                               codeOf<NotchMode>(view_.lowerOption)};
    // The rule also gets the entry's previous value, the unit, the chord in millimetres and the
    // index.
    SparEntry entry = readSparEntry(typed, project_.spars[static_cast<std::size_t>(i)], project_.unit(),
                                    project_.chord.mm, i);
    showRuleNotes(entry.notes, platform_, texts_, view_.caption);
    if (entry.refused()) {
        // A width refusal selects the width field; any other refusal selects the location.
        view_.requests.select = {entry.notes.firstRefusal()->value == RibValue::SparWidth ? kSparWidth : kSparLocation};
        if (fieldHadFocus_) view_.requests.focus = view_.requests.select.front();
        entryError_ = true;
        return false;
    }
    // The entry changes only once the rule has accepted it.
    project_.spars[static_cast<std::size_t>(i)] = std::move(entry.spar);
    return true;
}

void SparsEditor::apply() {
    // Any standard exception thrown on the way ends as the location error message with entryError_
    // set.
    try {
        applySteps();
    } catch (const std::exception&) {
        // Anything that goes wrong on the way is told as a refused entry.
        reportEntryError();
        entryError_ = true;
    }
}

void SparsEditor::applySteps() {
    project_.modified = true;
    // A pick on an earlier entry goes through modify first, which itself ends by calling apply for
    // the last entry.
    if (selectionActive_ && selectedIndex_ != last()) {
        modify();
        // A refused pick is not stored into the last entry as well.
        if (entryError_) return;
    }
    // A refused last entry stops here, leaving labels unchanged and no redraw.
    if (!storeEntry(last())) return;
    showEntry(last());
    numbers_.allBlack(last());
    view_.numbers = numbers_.labels();
    if (redraw_) redraw_();
}

void SparsEditor::modify() {
    project_.modified = true;
    // Without a pick, message "26" is shown and nothing is stored.
    if (!selectionActive_) {
        platform_.message(texts_.text(kSection, "26"), MessageIcon::Information, MessageButtons::Ok, view_.caption);
        return;
    }
    if (!storeEntry(selectedIndex_)) return;
    numbers_.setLook(selectedIndex_, NumberLook::Plain);
    selectionActive_ = false;
    showEntry(last());
    numbers_.setLook(last(), NumberLook::Current);
    view_.numbers = numbers_.labels();
    apply();
}

void SparsEditor::add() {
    project_.modified = true;
    // The pick is read before being cleared, since it decides whether the fields are stored.
    const bool picked = selectionActive_;
    selectionActive_ = false;
    numbers_.allPlain(last());
    view_.numbers = numbers_.labels();
    // What was typed goes into the last entry, as in the holes editor; with a
    // pick pending the fields show the picked entry, which is not copied.
    if (!picked) {
        if (!storeEntry(last())) return;
        showEntry(last());
    }
    // When addSpar fails, message "25" is shown and the last entry keeps its data.
    if (!project_.addSpar()) {
        platform_.message(texts_.text(kSection, "25"), MessageIcon::Information, MessageButtons::Ok, view_.caption);
        return;
    }
    // The new last entry starts as a default Spar, numbered and marked current.
    clearEntry(last());
    numbers_.number(last());
    numbers_.setLook(last(), NumberLook::Current);
    view_.numbers = numbers_.labels();
    showEntry(last());
    view_.requests.focus = kSparLocation;
}

void SparsEditor::remove() {
    project_.modified = true;
    if (!selectionActive_) {
        platform_.message(texts_.text(kSection, "26"), MessageIcon::Information, MessageButtons::Ok, view_.caption);
        return;
    }
    // With last 3 and entry 1 picked, entries 2 and 3 move to 1 and 2, entry 3 is cleared, last
    // becomes 2 and label 3 is blanked.
    if (last() > 0) {
        numbers_.setLook(selectedIndex_, NumberLook::Plain);
        for (int k = selectedIndex_; k < last(); ++k)
            project_.spars[static_cast<std::size_t>(k)] = project_.spars[static_cast<std::size_t>(k + 1)];
        clearEntry(last());
        --project_.sparLast;
        numbers_.blank(last() + 1);
        numbers_.number(last());
        numbers_.setLook(last(), NumberLook::Current);
        showEntry(last());
        view_.requests.focus = kSparLocation;
        selectionActive_ = false;
        view_.numbers = numbers_.labels();
        apply();
        return;
    }
    // With one entry left it is cleared, not removed, so the list always keeps one entry.
    clearEntry(0);
    showEntry(0);
    numbers_.setLook(0, NumberLook::Current);
    selectionActive_ = false;
    view_.numbers = numbers_.labels();
    apply();
    view_.requests.focus = kSparLocation;
}

// True only when the apply just run left no refused entry.
bool SparsEditor::ok() {
    apply();
    return !entryError_;
}

bool SparsEditor::close() {
    // While a refusal stands the message is repeated and the editor stays open.
    if (entryError_) {
        reportEntryError();
        return false;
    }
    return true;
}

}  // namespace morvaine
