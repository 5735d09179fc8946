/*
 * Two dialogs that edit single rib values held in RibProject. OneValueDialog opens for one
 * OneValueKind, takes its label and caption keys from kKinds and seeds its field from the project;
 * ok hands the text to that value's set rule, shows the rule notes and, after an accepted chord,
 * refreshes the open feature dialogs. VNotchSquareDialog keeps three fields for the leading-edge
 * square; apply, which ok also calls, sends them together to setVNotchSquare, shows the notes and
 * redraws. Cancel and close only raise a flag.
 */
#include "dialogs/RibValueDialogs.h"

#include <cmath>

#include "commands/EntryMessages.h"
#include "commands/MainContext.h"
#include "dialogs/BaseDialogs.h"
#include "dialogs/FeatureDialogs.h"
#include "dialogs/HolesEditor.h"
#include "dialogs/SparsEditor.h"
#include "platform/PlatformServices.h"
#include "project/RibProject.h"
#include "rules/ValueRules.h"
#include "text/Texts.h"
#include "settings/Language.h"

namespace morvaine {

namespace {

constexpr const char* kInput = "FrmInput";
constexpr const char* kSquare = "FrmBacarre";

// The label and caption keys of each value, in OneValueKind's order.
struct KindTexts {
    const char* label;
    const char* caption;
};
// The five entries must stay in OneValueKind's order, since open indexes by the enum's integer;
// StationLines, the fifth, uses "9" and "10".
constexpr KindTexts kKinds[] = {{"1", "2"}, {"3", "4"}, {"5", "6"}, {"7", "8"}, {"9", "10"}};

}  // namespace

// --- one-value dialog --------------------------------------------------------------------------

OneValueDialog::OneValueDialog(RibProject& project, const Texts& texts, PlatformServices& platform,
                               const FeatureDialogs* open)
    : project_(project), texts_(texts), platform_(platform), open_(open) {}

OneValueDialog::OneValueDialog(MainContext& context)
    : OneValueDialog(context.project(), context.texts(), context.platform(), &context.featureDialogs()) {}

// Each open starts from an empty view and clears an earlier cancel.
void OneValueDialog::open(OneValueKind kind) {
    cancelled_ = false;
    kind_ = kind;
    const KindTexts& k = kKinds[static_cast<std::size_t>(kind)];
    view_ = OneValueDialogView{};
    view_.label = texts_.text(kInput, k.label);
    view_.caption = texts_.text(kInput, k.caption);
    // The station line count is a plain number, so only the lengths get the unit suffix.
    if (kind != OneValueKind::StationLines) view_.caption += project_.unitSuffix();  // the suffix brings its blank
    view_.okButton = okCaption(sharedWord(texts_, SharedWord::Ok));
    view_.cancelButton = sharedWord(texts_, SharedWord::Cancel);
    view_.helpButton = sharedWord(texts_, SharedWord::Help);
    // Station lines get help topic 50; the four lengths share 40.
    view_.helpTopic = kind == OneValueKind::StationLines ? 50 : 40;
    switch (kind) {
        case OneValueKind::Chord: view_.field = project_.chord.text; break;
        case OneValueKind::Sheeting: view_.field = project_.sheeting.text; break;
        case OneValueKind::LeStock: view_.field = project_.leStock.text; break;
        case OneValueKind::TeStock: view_.field = project_.teStock.text; break;
        // The lengths reopen with their stored text; the count is rebuilt from its integer.
        case OneValueKind::StationLines: view_.field = std::to_string(project_.stationLineCount); break;
    }
}

// Every kind, the station line count included, uses the plain length key filter for the project's
// unit.
bool OneValueDialog::acceptsKey(int keyCode) const {
    return morvaine::acceptsKey(EntryKind::PlainLength, project_.unit(), keyCode);
}

void OneValueDialog::show(const RuleNotes& notes) { showRuleNotes(notes, platform_, texts_, view_.caption); }

void OneValueDialog::chordChanged() {
    // Without a list nothing is refreshed; each editor or dialog pointer is checked on its own.
    if (!open_) return;
    if (open_->spars) open_->spars->chordChanged();
    if (open_->holes) open_->holes->chordChanged();
    if (open_->heel) open_->heel->chordChanged();
    if (open_->foam) open_->foam->chordChanged();
}

bool OneValueDialog::ok() {
    RibProject& p = project_;
    RuleNotes notes;
    switch (kind_) {
        case OneValueKind::Chord: notes = setChord(p, view_.field); break;
        case OneValueKind::Sheeting: notes = setSheeting(p, view_.field); break;
        case OneValueKind::LeStock: notes = setLeStock(p, view_.field); break;
        case OneValueKind::TeStock: notes = setTeStock(p, view_.field); break;
        case OneValueKind::StationLines: notes = setStationLineCount(p, view_.field); break;
    }
    // Only a corrected station line count is copied back into the field, so the field shows the
    // value actually kept.
    for (const RuleNote& n : notes.notes)
        if (n.value == RibValue::StationLines && !n.became.empty()) view_.field = n.became;
    // The notes are shown before the refusal test, so a refused chord is told as well.
    show(notes);
    // Only a chord of 0 keeps the dialog open: nothing could be drawn or divided by it.
    if (notes.refused()) return false;
    // The feature dialogs follow the chord only once it has been accepted.
    if (kind_ == OneValueKind::Chord) chordChanged();
    return true;
}

// Only the flag changes; nothing stored by an earlier ok is undone.
void OneValueDialog::cancel() { cancelled_ = true; }

// --- V-notch square ----------------------------------------------------------------------------

VNotchSquareDialog::VNotchSquareDialog(RibProject& project, const Texts& texts, PlatformServices& platform,
                                       std::function<void()> redraw)
    : project_(project), texts_(texts), platform_(platform), redraw_(std::move(redraw)) {}

// The redraw captures the context by reference, so the context must outlive this dialog.
VNotchSquareDialog::VNotchSquareDialog(MainContext& context)
    : VNotchSquareDialog(context.project(), context.texts(), context.platform(), [&context] { context.affiche(); }) {}

void VNotchSquareDialog::open() {
    cancelled_ = false;
    auto t = [this](const char* key) { return texts_.text(kSquare, key); };
    view_ = VNotchSquareView{};
    view_.caption = t("1") + project_.unitSuffix();
    view_.sideLabel = t("2");
    view_.axisXLabel = t("3");
    view_.axisYLabel = t("4");
    view_.okButton = okCaption(sharedWord(texts_, SharedWord::Ok));
    view_.closeButton = sharedWord(texts_, SharedWord::Cancel);
    view_.helpButton = sharedWord(texts_, SharedWord::Help);
    view_.applyButton = sharedWord(texts_, SharedWord::Apply);
    const LeadingEdgeSquare& s = project_.leSquare;
    // The fields hold side, x and y in the order of kSquareSide, kSquareAxisX and kSquareAxisY.
    view_.fields = {s.size.text, s.axisX.text, s.axisY.text};
}

void VNotchSquareDialog::setField(int field, const std::string& text) {
    // Indexes outside 0..2 are ignored.
    if (field >= kSquareSide && field <= kSquareAxisY) view_.fields[static_cast<std::size_t>(field)] = text;
}

EntryKind VNotchSquareDialog::fieldKind(int field) const {
    // Only the y axis may be negative; side and x take plain lengths.
    return field == kSquareAxisY ? EntryKind::SignedLength : EntryKind::PlainLength;
}

bool VNotchSquareDialog::acceptsKey(int field, int keyCode) const {
    return morvaine::acceptsKey(fieldKind(field), project_.unit(), keyCode);
}

void VNotchSquareDialog::apply() {
    // All three values go to the rule together, and only a corrected side is copied back into its
    // field.
    const RuleNotes notes =
        setVNotchSquare(project_, {view_.fields[kSquareSide], view_.fields[kSquareAxisX], view_.fields[kSquareAxisY]});
    for (const RuleNote& n : notes.notes)
        if (n.value == RibValue::SquareSide && !n.became.empty()) view_.fields[kSquareSide] = n.became;
    showRuleNotes(notes, platform_, texts_, view_.caption);
    // The redraw runs whatever the notes say, and ok has no result, so a refusal cannot keep this
    // dialog open.
    if (redraw_) redraw_();
}

void VNotchSquareDialog::close() { cancelled_ = true; }

}  // namespace morvaine
