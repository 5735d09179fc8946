/*
 * Runs the heel and foam-template dialogs against a RibProject. Each dialog fills its view from
 * the Texts tables when it opens. While change tracking is on, every field edit runs a correction
 * pass. Apply, OK, Cancel and dismiss then write the project's base or put it back. The tracking_
 * flag is lowered whenever the code rewrites fields itself, so its own writes never start another
 * pass. While open, each dialog disables the other's menu command and enables it again when left,
 * and rebuildDerivedTexts refreshes the automatic text and the shown limits of whichever dialogs
 * are open.
 */
#include "dialogs/BaseDialogs.h"

#include <cmath>

#include "commands/EntryMessages.h"
#include "commands/MainContext.h"
#include "dialogs/FeatureDialogs.h"
#include "dialogs/InsertedTextDialog.h"
#include "dialogs/RibValueDialogs.h"
#include "platform/PlatformServices.h"
#include "project/RibProject.h"
#include "rules/ValueRules.h"
#include "text/Texts.h"
#include "settings/Language.h"

namespace morvaine {

namespace {

constexpr const char* kHeel = "FrmTalon";
constexpr const char* kFoam = "FrmBloc";

// The lambdas hold a reference to the context, so the hooks are usable only while that context
// lives; open points at the context's own FeatureDialogs, so later changes to it are seen.
BaseDialogHooks contextHooks(MainContext& context) {
    BaseDialogHooks h;
    h.redraw = [&context] { context.affiche(); };
    h.setCommandEnabled = [&context](Command name, bool on) { context.commands().setEnabled(name, on); };
    h.open = &context.featureDialogs();
    return h;
}

void showTextInDialog(const BaseDialogHooks& hooks) {
    if (hooks.open && hooks.open->text) hooks.open->text->showContent();
}

// The opener's rebuildDerivedTexts, with whatever dialogs are open.
void rebuildAfterOpening(RibProject& p, const Texts& texts, const BaseDialogHooks& hooks) {
    // A static empty set stands in when the hooks carry none, so rebuildDerivedTexts always gets a
    // reference and then refreshes no dialog.
    static const FeatureDialogs kNone;
    rebuildDerivedTexts(p, texts, hooks.open ? *hooks.open : kNone);
}

void enable(const BaseDialogHooks& hooks, Command command, bool on) {
    if (hooks.setCommandEnabled) hooks.setCommandEnabled(command, on);
}

std::string mmText(double mm, Unit unit) { return formatLength(mm, unit); }

// A length in the "# ###.###" look, without the point the pattern leaves after a whole number.
std::string depthText(double mm, Unit unit) {
    // A pattern result ending in a point, such as "12.", becomes "12"; an empty result is returned
    // unchanged.
    std::string t = formatLengthPattern(mm, unit, "# ###.###");
    if (!t.empty() && t.back() == '.') t.pop_back();
    return t;
}

}  // namespace

// --- heel ----------------------------------------------------------------------------------

HeelDialog::HeelDialog(RibProject& project, const Texts& texts, PlatformServices& platform, BaseDialogHooks hooks)
    : project_(project), texts_(texts), platform_(platform), hooks_(std::move(hooks)) {}

HeelDialog::HeelDialog(MainContext& context)
    : HeelDialog(context.project(), context.texts(), context.platform(), contextHooks(context)) {}

// The caption carries the chord text and unit, so chordChanged must rebuild it.
std::string HeelDialog::caption() const {
    return texts_.text(kHeel, "1") + " " + project_.chord.text + project_.unitSuffix();
}

// The mode is reset before open() takes its snapshot, so dismiss restores None unless a heel was
// already drawn.
void HeelDialog::openFromMenu() {
    // A heel already drawn stays drawn while it is edited; a foam template goes.
    if (project_.baseMode != BaseMode::Heel) project_.baseMode = BaseMode::None;
    enable(hooks_, Command::FoamLayoutMenu, false);
    open();
    rebuildAfterOpening(project_, texts_, hooks_);
    refreshLimits();
    if (hooks_.redraw) hooks_.redraw();
}

// Tracking stays lowered while the fields are filled and is raised only at the end, so filling
// triggers no corrections; the snapshot in kept_ is what dismiss returns to.
void HeelDialog::open() {
    tracking_ = false;
    error_ = false;
    RibProject& p = project_;
    auto t = [this](const char* key) { return texts_.text(kHeel, key); };
    view_.caption = caption();
    view_.washoutLabel = t("2");
    view_.angleTooltip = t("2T");
    view_.okButton = okCaption(sharedWord(texts_, SharedWord::Ok));
    view_.helpButton = sharedWord(texts_, SharedWord::Help);
    view_.cancelButton = t("11");
    view_.cancelTooltip = t("11T");
    view_.applyButton = sharedWord(texts_, SharedWord::Apply);
    view_.applyTooltip = texts_.text("TextButton", "5T");
    view_.fieldLabels = {t("6"), t("7"), t("8"), t("2")};
    view_.totalCaption = t("9");
    view_.levelCaption = t("10");
    cancelled_ = false;
    entry_ = openHeelEntry(p);
    kept_ = KeptHeel{p.heel, p.washout, p.baseMode};
    showEntry();
    // openFromMenu overwrites this label right after with the level height from refreshLimits.
    view_.heightLabel = p.heel.height.text;
    tracking_ = true;
}

void HeelDialog::showEntry() {
    view_.fields = {entry_.height, entry_.length1, entry_.length2, entry_.angle};
    view_.totalLabel = mmText(project_.heel.totalLength, project_.unit()) + project_.unitSuffix();
}

// Only the two lengths are Location entries; height and angle both filter keys as PlainLength.
EntryKind HeelDialog::fieldKind(int field) const {
    // The two lengths may be shares of the chord ("30%").
    return field == kHeelLength1 || field == kHeelLength2 ? EntryKind::Location : EntryKind::PlainLength;
}

bool HeelDialog::acceptsKey(int field, int keyCode) const {
    return morvaine::acceptsKey(fieldKind(field), project_.unit(), keyCode);
}

void HeelDialog::setField(int field, const std::string& text) {
    // An index outside 0..3 is ignored; the pointer array follows the kHeel constants in order.
    if (field < kHeelHeight || field > kHeelAngle) return;
    std::string* texts[] = {&entry_.height, &entry_.length1, &entry_.length2, &entry_.angle};
    *texts[field] = text;
    // The builder's own height, kept from now on; an emptied box gives the level one back.
    if (field == kHeelHeight && tracking_) entry_.heightTyped = !text.empty();
    // The view mirrors the text before the correction pass, which may rewrite it through
    // showEntry.
    view_.fields[static_cast<std::size_t>(field)] = text;
    if (tracking_) fieldChanged();
}

// Only the heel angle gets a name from the texts; every other value is passed an empty name.
void HeelDialog::show(const RuleNotes& notes) {
    showRuleNotes(notes, platform_, texts_, view_.caption, [this](RibValue v) {
        return v == RibValue::HeelAngle ? texts_.text(kHeel, "2") : std::string();
    });
}

void HeelDialog::message(const std::string& text, const std::string& title) {
    platform_.message(text, MessageIcon::Information, MessageButtons::Ok, title);
}

// error_ is cleared after each pass, so a refusal from an earlier Apply no longer blocks Cancel
// once a field is edited.
void HeelDialog::fieldChanged() {
    tracking_ = false;  // the corrections below change fields themselves
    const RuleNotes notes = correctHeelEntry(project_, entry_);
    showEntry();
    show(notes);
    error_ = false;
    tracking_ = true;
}

// On refusal kept_ is not updated, so dismiss still returns to the last applied heel; on success
// the height field takes the project's own height text.
void HeelDialog::apply() {
    const RuleNotes notes = applyHeel(project_, entry_, texts_);
    show(notes);
    if (notes.refused()) {
        error_ = true;
        return;
    }
    entry_.height = project_.heel.height.text;
    showEntry();
    kept_ = KeptHeel{project_.heel, project_.washout, project_.baseMode};
    error_ = false;
    // The text dialog is refreshed only when the user has not typed the text and the washout is
    // not zero.
    if (!project_.text.userEdited && project_.washout != 0) showTextInDialog(hooks_);
    if (hooks_.redraw) hooks_.redraw();
}

// error_ is cleared first so only this Apply decides; on false the dialog stays open and the foam
// command stays disabled.
bool HeelDialog::ok() {
    error_ = false;
    apply();
    if (error_) return false;
    enable(hooks_, Command::FoamLayoutMenu, true);
    return true;
}

// While the last Apply was refused, Cancel only shows text "5" and keeps the dialog open.
// Otherwise the base is removed by the mode alone, and the heel values stay in the project.
bool HeelDialog::cancel() {
    if (error_) {
        message(texts_.text(kHeel, "5"), view_.caption);
        return false;
    }
    project_.baseMode = BaseMode::None;
    cancelled_ = true;
    enable(hooks_, Command::FoamLayoutMenu, true);
    if (hooks_.redraw) hooks_.redraw();
    return true;
}

// Unlike cancel, this path has no error check and always leaves.
void HeelDialog::dismiss() {
    // What was typed and not applied goes; the heel stays as last applied.
    project_.heel = kept_.heel;
    project_.washout = kept_.washout;
    project_.baseMode = kept_.baseMode;
    error_ = false;
    cancelled_ = true;
    enable(hooks_, Command::FoamLayoutMenu, true);
    if (hooks_.redraw) hooks_.redraw();
}

// Any lengths typed and not applied are replaced by the project's texts.
void HeelDialog::chordChanged() {
    view_.caption = caption();
    entry_.height = project_.heel.height.text;
    entry_.length1 = project_.heel.length1.text;
    entry_.length2 = project_.heel.length2.text;
    showEntry();
}

// The unit suffix is added only once an airfoil is loaded.
void HeelDialog::refreshLimits() {
    view_.heightLabel = levelHeelHeightText(project_, true);
    if (project_.airfoilLoaded) view_.heightLabel += project_.unitSuffix();
}

// --- foam template -----------------------------------------------------------------------------

FoamTemplateDialog::FoamTemplateDialog(RibProject& project, const Texts& texts, PlatformServices& platform,
                                       BaseDialogHooks hooks)
    : project_(project), texts_(texts), platform_(platform), hooks_(std::move(hooks)) {}

FoamTemplateDialog::FoamTemplateDialog(MainContext& context)
    : FoamTemplateDialog(context.project(), context.texts(), context.platform(), contextHooks(context)) {}

// Unlike the heel, any base is cleared here, whatever the mode was.
void FoamTemplateDialog::openFromMenu() {
    project_.baseMode = BaseMode::None;
    enable(hooks_, Command::LevellingHeel, false);
    open();
    rebuildAfterOpening(project_, texts_, hooks_);
    refreshLimits();
    if (hooks_.redraw) hooks_.redraw();
}

// No snapshot is taken; cancel only clears the mode, and the foam values keep whatever Apply
// wrote.
void FoamTemplateDialog::open() {
    RibProject& p = project_;
    view_.depthsVisible = false;
    tracking_ = false;
    cancelled_ = false;
    auto t = [this](const char* key) { return texts_.text(kFoam, key); };
    view_.caption = t("1") + p.unitSuffix();
    view_.washoutLabel = t("2");
    view_.cutLabel = t("3");
    view_.cutOptions = {t("4"), t("5")};
    view_.cutTooltips = {t("4T"), t("5T")};
    view_.wireLabel = t("6");
    view_.fieldTooltips = {t("10T"), t("13T"), t("14T"), "", t("11T"), t("12T")};
    view_.fieldLabels = {t("17"), t("18"), t("19"), t("6"), t("20"), t("2")};
    view_.lengthCaption = t("21");
    view_.depthCaptions = {t("22"), t("23")};
    view_.okButton = okCaption(sharedWord(texts_, SharedWord::Ok));
    view_.helpButton = sharedWord(texts_, SharedWord::Help);
    view_.cancelButton = sharedWord(texts_, SharedWord::Cancel);
    view_.applyButton = sharedWord(texts_, SharedWord::Apply);
    view_.applyTooltip = texts_.text("TextButton", "5T");
    const FoamTemplate& f = p.foam;
    view_.fields = {f.chordHeight.text,      f.frontMargin.text,     f.rearMargin.text,
                    f.wireCompensation.text, f.totalHeight.text,     shortestText(p.washout)};
    // Example: chord 200 with margins 10 and 15 gives a template length of 225.
    p.foam.length = p.chord.mm + f.frontMargin.mm + f.rearMargin.mm;
    view_.lengthLabel = shortestText(p.foam.length) + p.unitSuffix();
    tracking_ = true;
    // Lower maps to option 1, any other side to option 0.
    view_.cutSide = f.teCutSide == SurfaceSide::Lower ? 1 : 0;
    // Depths stay hidden until an airfoil is loaded; refreshLimits shows them.
    if (p.airfoilLoaded) refreshLimits();
}

bool FoamTemplateDialog::acceptsKey(int field, int keyCode) const {
    // Only the washout box filters keys; every other field accepts any key.
    if (field != kFoamWashout) return true;
    return morvaine::acceptsKey(EntryKind::SignedNumber, project_.unit(), keyCode);
}

void FoamTemplateDialog::setField(int field, const std::string& text) {
    // An index outside 0..5 is ignored.
    if (field < kFoamChordHeight || field > kFoamWashout) return;
    view_.fields[static_cast<std::size_t>(field)] = text;
    if (tracking_) fieldChanged();
}

void FoamTemplateDialog::clickCutSide(int side) {
    // Any side other than 1 means the upper surface, and the project changes at once without
    // Apply.
    view_.cutSide = side == 1 ? 1 : 0;
    project_.foam.teCutSide = side == 1 ? SurfaceSide::Lower : SurfaceSide::Upper;
}

void FoamTemplateDialog::show(const RuleNotes& notes) {
    showRuleNotes(notes, platform_, texts_, view_.caption,
                  [](RibValue v) { return v == RibValue::FoamWashout ? std::string("Washout angle") : std::string(); });
}

// The view's fields are the only store of the typed foam values, so the entry is rebuilt from them
// on each call.
FoamEntry FoamTemplateDialog::entry() const {
    const auto& f = view_.fields;
    return FoamEntry{f[kFoamChordHeight], f[kFoamFront], f[kFoamRear], f[kFoamWire], f[kFoamTotalHeight], f[kFoamWashout]};
}

void FoamTemplateDialog::showEntry(const FoamEntry& e) {
    view_.fields = {e.chordHeight, e.front, e.rear, e.wire, e.total, e.washout};
}

// Tracking is lowered because showEntry writes the corrected values back into the fields.
void FoamTemplateDialog::fieldChanged() {
    RibProject& p = project_;
    tracking_ = false;
    FoamEntry e = entry();
    const RuleNotes notes = correctFoamEntry(p, e);
    showEntry(e);
    view_.lengthLabel = shortestText(p.foam.length) + p.unitSuffix();
    show(notes);
    tracking_ = true;
}

// Refusals are shown but set no error state, so the dialog never blocks on them.
void FoamTemplateDialog::apply() {
    RibProject& p = project_;
    tracking_ = false;
    FoamEntry e = entry();
    // The same corrections whether or not a field was touched.
    const RuleNotes notes = applyFoam(p, e, texts_);
    showEntry(e);
    view_.lengthLabel = shortestText(p.foam.length);
    show(notes);
    tracking_ = true;
    if (!p.text.userEdited && p.washout != 0) showTextInDialog(hooks_);
    if (hooks_.redraw) hooks_.redraw();
}

// The heel command is enabled again whatever Apply reported.
void FoamTemplateDialog::ok() {
    apply();
    enable(hooks_, Command::LevellingHeel, true);
}

void FoamTemplateDialog::cancel() {
    project_.baseMode = BaseMode::None;
    cancelled_ = true;
    enable(hooks_, Command::LevellingHeel, true);
    if (hooks_.redraw) hooks_.redraw();
}

// Only the margins and length follow the chord; the other fields keep what was typed.
void FoamTemplateDialog::chordChanged() {
    view_.fields[kFoamFront] = project_.foam.frontMargin.text;
    view_.fields[kFoamRear] = project_.foam.rearMargin.text;
    view_.lengthLabel = shortestText(project_.foam.length) + project_.unitSuffix();
}

void FoamTemplateDialog::refreshLimits() {
    const RibProject& p = project_;
    if (!p.airfoilLoaded) return;
    const double c = p.chord.mm;
    view_.depthsVisible = true;
    view_.depthBelow = depthText(c * p.airfoil.yMin, p.unit()) + p.unitSuffix();
    view_.depthAbove = depthText(c * p.airfoil.yMax, p.unit()) + p.unitSuffix();
}

// --- rebuildDerivedTexts -----------------------------------------------------------------------

void rebuildDerivedTexts(RibProject& project, const Texts& texts, const FeatureDialogs& open) {
    // Both branches can run, so the heel's limits may be refreshed twice in one call.
    if (project.modified) {
        if (rebuildTextContent(project, texts) && open.text) open.text->showContent();
        if (open.heel) open.heel->refreshLimits();
    }
    if (project.airfoilLoaded) {
        if (open.foam) open.foam->refreshLimits();
        if (open.heel) open.heel->refreshLimits();
    }
}

}  // namespace morvaine
