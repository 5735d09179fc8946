#include "dialogs/BaseDialogs.h"

#include <cmath>

#include "commands/EntryMessages.h"
#include "commands/MainContext.h"
#include "dialogs/FeatureDialogs.h"
#include "dialogs/InsertedTextDialog.h"
#include "dialogs/RibValueDialogs.h"
#include "platform/PlatformServices.h"
#include "project/RibProject.h"
#include "text/Texts.h"

namespace morvaine {

namespace {

constexpr const char* kHeel = "FrmTalon";
constexpr const char* kFoam = "FrmBloc";
constexpr float kMaxWashout = 20;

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
    static const FeatureDialogs kNone;
    rebuildDerivedTexts(p, texts, hooks.open ? *hooks.open : kNone);
}

void enable(const BaseDialogHooks& hooks, Command command, bool on) {
    if (hooks.setCommandEnabled) hooks.setCommandEnabled(command, on);
}

std::string mmText(double mm, Unit unit) { return formatLength(mm, unit); }

// A length in the "# ###.###" look, without the point the pattern leaves after a whole number.
std::string depthText(double mm, Unit unit) {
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

std::string HeelDialog::caption() const {
    return texts_.text(kHeel, "1") + " " + project_.chord.text + project_.unitSuffix;
}

void HeelDialog::openFromMenu() {
    project_.baseMode = BaseMode::None;
    enable(hooks_, Command::FoamLayoutMenu, false);
    open();
    rebuildAfterOpening(project_, texts_, hooks_);
    refreshLimits();
    if (hooks_.redraw) hooks_.redraw();
}

void HeelDialog::open() {
    tracking_ = false;
    error_ = false;
    RibProject& p = project_;
    auto t = [this](const char* key) { return texts_.text(kHeel, key); };
    view_.caption = caption();
    view_.washoutLabel = t("2");
    view_.angleTooltip = t("2T");
    view_.okButton = okCaption(p.txtOk);
    view_.helpButton = p.txtHelp;
    view_.cancelButton = p.txtClose;
    view_.applyButton = p.txtApply;
    view_.applyTooltip = texts_.text("TextButton", "5T");
    view_.fieldLabels = {t("6"), t("7"), t("8"), t("2")};
    view_.totalCaption = t("9");
    view_.levelCaption = t("10");
    p.dialogCancelled = false;
    const Unit unit = p.unit();
    EntryErrors ignored;
    if (p.washout == 0) p.heel.height.text = levelHeelHeightText(p, true);
    p.heel.height.mm = parseLengthMm(p.heel.height.text, unit, ignored);
    if (p.washout > 0) p.washout = -p.washout;
    view_.fields = {p.heel.height.text, p.heel.length1.text, p.heel.length2.text, shortestText(-p.washout)};
    view_.totalLabel = mmText(p.heel.totalLength, unit) + p.unitSuffix;
    view_.heightLabel = p.heel.height.text;
    tracking_ = true;
}

EntryKind HeelDialog::fieldKind(int field) const {
    // The two lengths may be shares of the chord ("30%").
    return field == kHeelLength1 || field == kHeelLength2 ? EntryKind::Location : EntryKind::PlainLength;
}

bool HeelDialog::acceptsKey(int field, int keyCode) const {
    return morvaine::acceptsKey(fieldKind(field), project_.unit(), keyCode);
}

void HeelDialog::setField(int field, const std::string& text) {
    if (field < kHeelHeight || field > kHeelAngle) return;
    view_.fields[static_cast<std::size_t>(field)] = text;
    if (tracking_) fieldChanged();
}

void HeelDialog::message(const std::string& text, const std::string& title) {
    platform_.message(text, MessageIcon::Information, MessageButtons::Ok, title);
}

// A length above the chord is told and set to 0; false when it was.
bool HeelDialog::correctLength(int field) {
    RibProject& p = project_;
    std::string& text = view_.fields[static_cast<std::size_t>(field)];
    if (text.empty()) text = "0";
    LengthEntry64& entry = field == kHeelLength1 ? p.heel.length1 : p.heel.length2;
    const double mm = lengthOrPercent(text, p.unit(), p.chord.mm, platform_, texts_);
    entry.set(text, mm);
    if (mm > p.chord.mm || !std::isfinite(mm)) {
        message(texts_.text(kHeel, "5"), view_.caption);
        entry.set("0", 0);
        text = "0";
        return false;
    }
    return true;
}

void HeelDialog::fieldChanged() {
    RibProject& p = project_;
    tracking_ = false;  // the corrections below change fields themselves
    correctLength(kHeelLength1);
    correctLength(kHeelLength2);
    float angle = static_cast<float>(numberValue(view_.fields[kHeelAngle]));
    if (angle > kMaxWashout) {
        message(texts_.text(kHeel, "4") + " 20\u00B0", texts_.text(kHeel, "2"));
        angle = kMaxWashout;
        view_.fields[kHeelAngle] = "20";
    }
    p.washout = -angle;
    p.heel.totalLength = p.heel.length1.mm + p.heel.length2.mm;
    view_.totalLabel = mmText(p.heel.totalLength, p.unit()) + p.unitSuffix;
    if (p.heel.totalLength > p.chord.mm) message(texts_.text(kHeel, "5"), view_.caption);
    error_ = false;
    tracking_ = true;
}

void HeelDialog::apply() {
    RibProject& p = project_;
    const Unit unit = p.unit();
    p.modified = true;
    const std::string& height = view_.fields[kHeelHeight];
    p.heel.height.set(height, parseLengthMm(height, unit, platform_, texts_));
    auto length = [&](int field, LengthEntry64& entry) {
        std::string text = view_.fields[static_cast<std::size_t>(field)];
        if (text.empty()) text = "0";
        entry.set(text, lengthOrPercent(text, unit, p.chord.mm, platform_, texts_));
    };
    length(kHeelLength1, p.heel.length1);
    length(kHeelLength2, p.heel.length2);
    p.heel.totalLength = p.heel.length1.mm + p.heel.length2.mm;
    const double c = p.chord.mm;
    const bool fits = p.heel.length1.mm <= c && p.heel.length2.mm <= c && p.heel.totalLength <= c &&
                      std::isfinite(p.heel.totalLength);
    if (!fits) {
        message(texts_.text(kHeel, "5"), view_.caption);
        error_ = true;
        return;
    }
    view_.totalLabel = mmText(p.heel.totalLength, unit) + p.unitSuffix;
    p.baseMode = BaseMode::Heel;
    const float angle = static_cast<float>(numberValue(view_.fields[kHeelAngle]));
    p.washout = -std::fmin(angle, kMaxWashout);
    error_ = false;
    if (!p.text.userEdited && p.washout != 0) {
        p.text.content = defaultTextContent(p, texts_.text(kHeel, "3"), texts_.text("FrmInsText", "7"));
        showTextInDialog(hooks_);
    }
    if (hooks_.redraw) hooks_.redraw();
}

bool HeelDialog::ok() {
    error_ = false;
    apply();
    if (error_) return false;
    enable(hooks_, Command::FoamLayoutMenu, true);
    return true;
}

bool HeelDialog::cancel() {
    if (error_) {
        message(texts_.text(kHeel, "5"), view_.caption);
        return false;
    }
    project_.baseMode = BaseMode::None;
    project_.dialogCancelled = true;
    enable(hooks_, Command::FoamLayoutMenu, true);
    if (hooks_.redraw) hooks_.redraw();
    return true;
}

void HeelDialog::chordChanged() {
    view_.caption = caption();
    view_.fields[kHeelHeight] = project_.heel.height.text;
    view_.fields[kHeelLength1] = project_.heel.length1.text;
    view_.fields[kHeelLength2] = project_.heel.length2.text;
    view_.totalLabel = mmText(project_.heel.totalLength, project_.unit()) + project_.unitSuffix;
}

void HeelDialog::refreshLimits() {
    view_.heightLabel = levelHeelHeightText(project_, true);
    if (project_.airfoilLoaded) view_.heightLabel += project_.unitSuffix;
}

// --- foam template -----------------------------------------------------------------------------

FoamTemplateDialog::FoamTemplateDialog(RibProject& project, const Texts& texts, PlatformServices& platform,
                                       BaseDialogHooks hooks)
    : project_(project), texts_(texts), platform_(platform), hooks_(std::move(hooks)) {}

FoamTemplateDialog::FoamTemplateDialog(MainContext& context)
    : FoamTemplateDialog(context.project(), context.texts(), context.platform(), contextHooks(context)) {}

void FoamTemplateDialog::openFromMenu() {
    project_.baseMode = BaseMode::None;
    enable(hooks_, Command::LevellingHeel, false);
    open();
    rebuildAfterOpening(project_, texts_, hooks_);
    refreshLimits();
    if (hooks_.redraw) hooks_.redraw();
}

void FoamTemplateDialog::open() {
    RibProject& p = project_;
    view_.depthsVisible = false;
    tracking_ = false;
    p.dialogCancelled = false;
    auto t = [this](const char* key) { return texts_.text(kFoam, key); };
    view_.caption = t("1") + p.unitSuffix;
    view_.washoutLabel = t("2");
    view_.cutLabel = t("3");
    view_.cutOptions = {t("4"), t("5")};
    view_.cutTooltips = {t("4T"), t("5T")};
    view_.wireLabel = t("6");
    view_.fieldTooltips = {t("10T"), t("13T"), t("14T"), "", t("11T"), t("12T")};
    view_.fieldLabels = {t("17"), t("18"), t("19"), t("6"), t("20"), t("2")};
    view_.lengthCaption = t("21");
    view_.depthCaptions = {t("22"), t("23")};
    view_.okButton = okCaption(p.txtOk);
    view_.helpButton = p.txtHelp;
    view_.cancelButton = p.txtCancel;
    view_.applyButton = p.txtApply;
    view_.applyTooltip = texts_.text("TextButton", "5T");
    const FoamTemplate& f = p.foam;
    view_.fields = {f.chordHeight.text,      f.frontMargin.text,     f.rearMargin.text,
                    f.wireCompensation.text, f.totalHeight.text,     shortestText(p.washout)};
    p.foam.length = p.chord.mm + f.frontMargin.mm + f.rearMargin.mm;
    view_.lengthLabel = shortestText(p.foam.length) + p.unitSuffix;
    tracking_ = true;
    view_.cutSide = f.teCutSide == SurfaceSide::Lower ? 1 : 0;
    if (p.airfoilLoaded) refreshLimits();
}

bool FoamTemplateDialog::acceptsKey(int field, int keyCode) const {
    if (field != kFoamWashout) return true;
    return morvaine::acceptsKey(EntryKind::SignedNumber, project_.unit(), keyCode);
}

void FoamTemplateDialog::setField(int field, const std::string& text) {
    if (field < kFoamChordHeight || field > kFoamWashout) return;
    view_.fields[static_cast<std::size_t>(field)] = text;
    if (tracking_) fieldChanged();
}

void FoamTemplateDialog::clickCutSide(int side) {
    view_.cutSide = side == 1 ? 1 : 0;
    project_.foam.teCutSide = side == 1 ? SurfaceSide::Lower : SurfaceSide::Upper;
}

void FoamTemplateDialog::message(const std::string& text, const std::string& title) {
    platform_.message(text, MessageIcon::Information, MessageButtons::Ok, title);
}

// A margin longer than the chord (or not a number) would put the block's
// rear corner past the last station, or the rib far off it: told and set to 0.
void FoamTemplateDialog::correctMargin(int field, const char* key) {
    RibProject& p = project_;
    std::string& text = view_.fields[static_cast<std::size_t>(field)];
    if (text.empty()) text = "0";
    LengthEntry& entry = field == kFoamFront ? p.foam.frontMargin : p.foam.rearMargin;
    entry.set(text, static_cast<float>(parseLengthMm(text, p.unit(), platform_, texts_)));
    if (entry.mm > p.chord.mm || entry.mm < -p.chord.mm || !std::isfinite(entry.mm)) {
        message(texts_.text(kFoam, key), view_.caption);
        entry.clear();
        text = "0";
    }
}

void FoamTemplateDialog::fieldChanged() {
    RibProject& p = project_;
    tracking_ = false;
    correctMargin(kFoamFront, "16");
    correctMargin(kFoamRear, "15");
    p.foam.length = p.chord.mm + p.foam.frontMargin.mm + p.foam.rearMargin.mm;
    view_.lengthLabel = shortestText(p.foam.length) + p.unitSuffix;
    float angle = static_cast<float>(numberValue(view_.fields[kFoamWashout]));
    if (angle > kMaxWashout) {
        message(texts_.text(kFoam, "8") + " 20\u00B0", "Washout angle");
        angle = kMaxWashout;
        view_.fields[kFoamWashout] = "20";
    } else if (angle < -kMaxWashout) {
        message(texts_.text(kFoam, "9") + " -20\u00B0", "Washout angle");
        angle = -kMaxWashout;
        view_.fields[kFoamWashout] = "-20";
    }
    p.washout = angle;
    tracking_ = true;
}

void FoamTemplateDialog::apply() {
    RibProject& p = project_;
    const Unit unit = p.unit();
    p.modified = true;
    fieldChanged();  // the same corrections whether or not a field was touched
    auto store = [&](int field, LengthEntry& entry) {
        const std::string& text = view_.fields[static_cast<std::size_t>(field)];
        entry.set(text, static_cast<float>(parseLengthMm(text, unit, platform_, texts_)));
    };
    store(kFoamChordHeight, p.foam.chordHeight);
    store(kFoamWire, p.foam.wireCompensation);
    store(kFoamTotalHeight, p.foam.totalHeight);
    p.foam.length = p.chord.mm + p.foam.frontMargin.mm + p.foam.rearMargin.mm;
    view_.lengthLabel = shortestText(p.foam.length);
    p.baseMode = BaseMode::Foam;
    view_.fields[kFoamWashout] = shortestText(p.washout);
    if (!p.text.userEdited && p.washout != 0) {
        p.text.content = defaultTextContent(p, texts_.text("FrmInsText", "6"), texts_.text("FrmInsText", "7"));
        showTextInDialog(hooks_);
    }
    if (hooks_.redraw) hooks_.redraw();
}

void FoamTemplateDialog::ok() {
    apply();
    enable(hooks_, Command::LevellingHeel, true);
}

void FoamTemplateDialog::cancel() {
    project_.baseMode = BaseMode::None;
    project_.dialogCancelled = true;
    enable(hooks_, Command::LevellingHeel, true);
    if (hooks_.redraw) hooks_.redraw();
}

void FoamTemplateDialog::chordChanged() {
    view_.fields[kFoamFront] = project_.foam.frontMargin.text;
    view_.fields[kFoamRear] = project_.foam.rearMargin.text;
    view_.lengthLabel = shortestText(project_.foam.length) + project_.unitSuffix;
}

void FoamTemplateDialog::refreshLimits() {
    const RibProject& p = project_;
    if (!p.airfoilLoaded) return;
    const double c = p.chord.mm;
    view_.depthsVisible = true;
    view_.depthBelow = depthText(c * p.airfoil.yMin, p.unit()) + p.unitSuffix;
    view_.depthAbove = depthText(c * p.airfoil.yMax, p.unit()) + p.unitSuffix;
}

// --- rebuildDerivedTexts -----------------------------------------------------------------------

void rebuildDerivedTexts(RibProject& project, const Texts& texts, const FeatureDialogs& open) {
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
