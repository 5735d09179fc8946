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

namespace morvaine {

namespace {

constexpr const char* kInput = "FrmInput";
constexpr const char* kSquare = "FrmBacarre";

struct KindTexts {
    const char* kind;
    const char* label;
    const char* caption;
};
constexpr KindTexts kKinds[] = {{"corde", "1", "2"}, {"epcof", "3", "4"}, {"ba", "5", "6"},
                                {"bf", "7", "8"},    {"rep", "9", "10"}};

const KindTexts* kindTexts(const std::string& kind) {
    for (const KindTexts& k : kKinds)
        if (kind == k.kind) return &k;
    return nullptr;
}

}  // namespace

// --- one-value dialog --------------------------------------------------------------------------

OneValueDialog::OneValueDialog(RibProject& project, const Texts& texts, PlatformServices& platform,
                               const FeatureDialogs* open)
    : project_(project), texts_(texts), platform_(platform), open_(open) {}

OneValueDialog::OneValueDialog(MainContext& context)
    : OneValueDialog(context.project(), context.texts(), context.platform(), &context.featureDialogs()) {}

void OneValueDialog::open() {
    project_.dialogCancelled = false;
    const KindTexts* k = kindTexts(project_.inputKind);
    view_ = OneValueDialogView{};
    if (!k) return;
    const std::string kind = k->kind;
    view_.label = texts_.text(kInput, k->label);
    view_.caption = texts_.text(kInput, k->caption);
    if (kind != "rep") view_.caption += project_.unitSuffix;  // the suffix brings its blank
    view_.okButton = okCaption(project_.txtOk);
    view_.cancelButton = project_.txtCancel;
    view_.helpButton = project_.txtHelp;
    view_.helpTopic = kind == "rep" ? 50 : 40;
    if (kind == "corde") view_.field = project_.chord.text;
    else if (kind == "epcof") view_.field = project_.sheeting.text;
    else if (kind == "ba") view_.field = project_.leStock.text;
    else if (kind == "bf") view_.field = project_.teStock.text;
    else view_.field = std::to_string(project_.stationLineCount);
}

bool OneValueDialog::acceptsKey(int keyCode) const {
    return morvaine::acceptsKey(EntryKind::PlainLength, project_.unit(), keyCode);
}

void OneValueDialog::show(const RuleNotes& notes) { showRuleNotes(notes, platform_, texts_, view_.caption); }

void OneValueDialog::chordChanged() {
    if (!open_) return;
    if (open_->spars) open_->spars->chordChanged();
    if (open_->holes) open_->holes->chordChanged();
    if (open_->heel) open_->heel->chordChanged();
    if (open_->foam) open_->foam->chordChanged();
}

bool OneValueDialog::ok() {
    RibProject& p = project_;
    const std::string kind = p.inputKind;
    RuleNotes notes;
    if (kind == "corde") notes = setChord(p, view_.field);
    else if (kind == "epcof") notes = setSheeting(p, view_.field);
    else if (kind == "ba") notes = setLeStock(p, view_.field);
    else if (kind == "bf") notes = setTeStock(p, view_.field);
    else if (kind == "rep") notes = setStationLineCount(p, view_.field);
    for (const RuleNote& n : notes.notes)
        if (n.value == RibValue::StationLines && !n.became.empty()) view_.field = n.became;
    show(notes);
    // Only a chord of 0 keeps the dialog open: nothing could be drawn or divided by it.
    if (notes.refused()) return false;
    if (kind == "corde") chordChanged();
    return true;
}

void OneValueDialog::cancel() { project_.dialogCancelled = true; }

// --- V-notch square ----------------------------------------------------------------------------

VNotchSquareDialog::VNotchSquareDialog(RibProject& project, const Texts& texts, PlatformServices& platform,
                                       std::function<void()> redraw)
    : project_(project), texts_(texts), platform_(platform), redraw_(std::move(redraw)) {}

VNotchSquareDialog::VNotchSquareDialog(MainContext& context)
    : VNotchSquareDialog(context.project(), context.texts(), context.platform(), [&context] { context.affiche(); }) {}

void VNotchSquareDialog::open() {
    project_.dialogCancelled = false;
    auto t = [this](const char* key) { return texts_.text(kSquare, key); };
    view_ = VNotchSquareView{};
    view_.caption = t("1") + project_.unitSuffix;
    view_.sideLabel = t("2");
    view_.axisXLabel = t("3");
    view_.axisYLabel = t("4");
    view_.okButton = okCaption(project_.txtOk);
    view_.closeButton = project_.txtCancel;
    view_.helpButton = project_.txtHelp;
    view_.applyButton = project_.txtApply;
    const LeadingEdgeSquare& s = project_.leSquare;
    view_.fields = {s.size.text, s.axisX.text, s.axisY.text};
}

void VNotchSquareDialog::setField(int field, const std::string& text) {
    if (field >= kSquareSide && field <= kSquareAxisY) view_.fields[static_cast<std::size_t>(field)] = text;
}

EntryKind VNotchSquareDialog::fieldKind(int field) const {
    return field == kSquareAxisY ? EntryKind::SignedLength : EntryKind::PlainLength;
}

bool VNotchSquareDialog::acceptsKey(int field, int keyCode) const {
    return morvaine::acceptsKey(fieldKind(field), project_.unit(), keyCode);
}

void VNotchSquareDialog::apply() {
    const RuleNotes notes =
        setVNotchSquare(project_, {view_.fields[kSquareSide], view_.fields[kSquareAxisX], view_.fields[kSquareAxisY]});
    for (const RuleNote& n : notes.notes)
        if (n.value == RibValue::SquareSide && !n.became.empty()) view_.fields[kSquareSide] = n.became;
    showRuleNotes(notes, platform_, texts_, view_.caption);
    if (redraw_) redraw_();
}

void VNotchSquareDialog::close() { project_.dialogCancelled = true; }

}  // namespace morvaine
