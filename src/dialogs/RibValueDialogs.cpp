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

double heelMm(const std::string& text, const RibProject& p) {
    EntryErrors ignored;  // the texts were checked when typed
    return lengthOrPercent(text, p.unit(), p.chord.mm, ignored);
}

}  // namespace

std::string levelHeelHeightText(const RibProject& project, bool subtractSheeting) {
    double h = -static_cast<double>(project.chord.mm) * project.airfoil.yMin;
    if (subtractSheeting) h -= static_cast<double>(project.sheeting.mm);
    return formatLengthPattern(h, project.unit(), "# ###.00");
}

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

void OneValueDialog::message(const std::string& text) {
    platform_.message(text, MessageIcon::Information, MessageButtons::Ok, view_.caption);
}

void OneValueDialog::chordChanged() {
    RibProject& p = project_;
    const Unit unit = p.unit();
    if (p.baseMode == BaseMode::Foam) {
        // The rear margin indexes a station from the trailing edge: longer
        // than the new chord it would stop the drawing.
        if (p.foam.rearMargin.mm > p.chord.mm) {
            message(texts_.text("FrmBloc", "15"));
            p.foam.rearMargin.clear();
        }
        if (p.foam.frontMargin.mm > p.chord.mm) {
            message(texts_.text("FrmBloc", "16"));
            p.foam.frontMargin.clear();
        }
    }
    if (p.washout == 0) p.heel.height.text = levelHeelHeightText(p, false);
    EntryErrors ignored;
    p.heel.height.mm = parseLengthMm(p.heel.height.text, unit, ignored);
    p.heel.length1.mm = heelMm(p.heel.length1.text, p);
    p.heel.length2.mm = heelMm(p.heel.length2.text, p);
    if (p.baseMode == BaseMode::Heel) {
        // As in the heel dialog: no leg may stand ahead of the leading edge.
        const double c = p.chord.mm;
        const bool tooLong = p.heel.length2.mm > c || p.heel.length1.mm > c || p.heel.length1.mm + p.heel.length2.mm > c;
        if (p.heel.length2.mm > c) p.heel.length2.set("0", 0);
        if (p.heel.length1.mm > c || p.heel.length1.mm + p.heel.length2.mm > c) p.heel.length1.set("0", 0);
        if (tooLong) message(texts_.text("FrmTalon", "5"));
    }
    p.heel.totalLength = p.heel.length1.mm + p.heel.length2.mm;
    p.foam.length = p.chord.mm + p.foam.frontMargin.mm + p.foam.rearMargin.mm;
    if (open_) {
        if (open_->spars) open_->spars->chordChanged();
        if (open_->holes) open_->holes->chordChanged();
        if (open_->heel) open_->heel->chordChanged();
        if (open_->foam) open_->foam->chordChanged();
    }
    p.modified = !p.compareMode;
}

bool OneValueDialog::storeChord() {
    const LengthEntry chord{view_.field,
                            static_cast<float>(parseLengthMm(view_.field, project_.unit(), platform_, texts_))};
    // Every station and share of the chord divides by it.
    if (!(chord.mm > 0) || !std::isfinite(chord.mm)) {
        message(texts_.text(kInput, "14"));
        return false;
    }
    project_.chord = chord;
    chordChanged();
    return true;
}

// Kept as typed (the builder may be about to change the chord or the
// airfoil), but said: such a rib has no wood left between its sheeting lines.
void OneValueDialog::warnIfSheetingTooThick() {
    if (!sheetingLeavesRib(project_)) message(texts_.text(kInput, "15"));
}

bool OneValueDialog::ok() {
    RibProject& p = project_;
    const std::string kind = p.inputKind;
    const Unit unit = p.unit();
    if (kind == "corde") {
        if (!storeChord()) return false;
        warnIfSheetingTooThick();
    } else if (kind == "epcof") {
        p.sheeting.set(view_.field, static_cast<float>(parseLengthMm(view_.field, unit, platform_, texts_)));
        if (p.washout == 0) {
            p.heel.height.text = levelHeelHeightText(p, true);
            EntryErrors ignored;
            p.heel.height.mm = parseLengthMm(p.heel.height.text, unit, ignored);
        }
        p.modified = true;
        warnIfSheetingTooThick();
    } else if (kind == "ba") {
        p.leStock.set(view_.field, static_cast<float>(parseLengthMm(view_.field, unit, platform_, texts_)));
        if (p.leStock.mm > p.chord.mm) {
            message(texts_.text(kInput, "11"));
            p.leStock.mm = 0;
        }
        p.modified = true;
        p.leKind = LeadingEdgeKind::Stock;
    } else if (kind == "bf") {
        p.teStock.set(view_.field, static_cast<float>(parseLengthMm(view_.field, unit, platform_, texts_)));
        if (p.teStock.mm > p.chord.mm) {
            message(texts_.text(kInput, "12"));
            p.teStock.mm = 0;
        }
        p.modified = true;
    } else if (kind == "rep") {
        double n = numberValue(view_.field);
        if (n > 255) {
            message(texts_.text(kInput, "13"));
            view_.field = "255";
            n = 255;
        }
        if (!(n > 0)) n = 0;
        p.stationLineCount = static_cast<std::uint8_t>(std::nearbyint(n));
        p.modified = true;
    }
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

void VNotchSquareDialog::message(const std::string& text) {
    platform_.message(text, MessageIcon::Information, MessageButtons::Ok, view_.caption);
}

void VNotchSquareDialog::apply() {
    RibProject& p = project_;
    const Unit unit = p.unit();
    auto typed = [&](int field) {
        const std::string& text = view_.fields[static_cast<std::size_t>(field)];
        return LengthEntry{text, static_cast<float>(parseLengthMm(text, unit, platform_, texts_))};
    };
    LeadingEdgeSquare& s = p.leSquare;
    s.size = typed(kSquareSide);
    const bool inches = unit == Unit::Inches;
    const float maxSide = inches ? 50.8f : 50.0f;
    if (s.size.mm > maxSide) {
        message(texts_.text(kSquare, "5") + (inches ? " 2 inches" : " 50 mm"));
        // The text follows the value, so a saved rib reopens with the side drawn.
        s.size.set(inches ? "2" : "50", maxSide);
        view_.fields[kSquareSide] = s.size.text;
    }
    s.axisX = typed(kSquareAxisX);
    if (s.axisX.mm > p.chord.mm) {
        message(texts_.text(kSquare, "6"));
        s.axisX.mm = 0;
    }
    s.axisY = typed(kSquareAxisY);
    // An axis further from the reference line than a chord puts the notch
    // nowhere near the rib: told and set to 0 as for the axis along it.
    if (std::fabs(s.axisY.mm) > p.chord.mm) {
        message(texts_.text(kSquare, "6"));
        s.axisY.mm = 0;
    }
    p.modified = true;
    p.leKind = LeadingEdgeKind::VNotchSquare;
    EntryErrors ignored;
    p.leStock.mm = static_cast<float>(parseLengthMm(p.leStock.text, unit, ignored));
    if (redraw_) redraw_();
}

void VNotchSquareDialog::close() { project_.dialogCancelled = true; }

}  // namespace morvaine
