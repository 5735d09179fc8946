// What is drawn under the rib: the levelling heel frmTalon and the foam-
// cutting template frmbloc. They exclude each other through baseMode and
// share the washout angle. Both are modeless: every field change is checked
// at once (change tracking), Apply draws the base, Cancel removes it.
// morvaine-cli types its --heel and --foam options into the same operations.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "platform/CommandId.h"
#include "project/RibProject.h"
#include "rules/ValueRules.h"
#include "units/LengthText.h"

namespace morvaine {

class MainContext;
class PlatformServices;
class Texts;
struct FeatureDialogs;
struct RibProject;

// What the base dialogs ask of the main window besides the redraw.
struct BaseDialogHooks {
    std::function<void()> redraw;
    // Enables or disables a main-window command (mnu_param, mnu_profilTalon).
    std::function<void(Command, bool)> setCommandEnabled;
    // The inserted-text dialog, when open, shows the rebuilt automatic text.
    const FeatureDialogs* open = nullptr;
};

// txt(0..3)
inline constexpr int kHeelHeight = 0;
inline constexpr int kHeelLength1 = 1;
inline constexpr int kHeelLength2 = 2;
inline constexpr int kHeelAngle = 3;

struct HeelDialogView {
    std::string caption, washoutLabel, angleTooltip;
    std::string okButton, helpButton, applyButton, applyTooltip;
    std::string cancelButton, cancelTooltip;  // the button that removes the heel
    std::array<std::string, 4> fields;
    std::string totalLabel;   // heel.totalLength with the unit suffix
    std::string heightLabel;  // the height that sets the rib level
    // What the window writes beside the fields, the total and the level height.
    std::array<std::string, 4> fieldLabels;
    std::string totalCaption, levelCaption;
};

class HeelDialog {
public:
    HeelDialog(RibProject& project, const Texts& texts, PlatformServices& platform, BaseDialogHooks hooks);
    explicit HeelDialog(MainContext& context);

    // The Rib menu's heel command: no base until Apply, the foam layout
    // command off, the dialog filled, the limits shown, the rib redrawn.
    void openFromMenu();
    void open();
    void setField(int field, const std::string& text);
    bool acceptsKey(int field, int keyCode) const;
    EntryKind fieldKind(int field) const;
    void apply();
    // True when the dialog closes.
    bool ok();
    // The button that removes the heel; true when the dialog closes.
    bool cancel();
    // Escape or the window's close box: the heel stays as it was when the
    // dialog opened or was last applied; what was typed since goes.
    void dismiss();

    // The chord changed: caption, height field and total follow.
    void chordChanged();
    // rebuildDerivedTexts: the level height label.
    void refreshLimits();

    bool error() const { return error_; }
    const HeelDialogView& view() const { return view_; }

    // Left by Cancel (or the window's close box): nothing the dialog owns was applied.
    bool cancelled() const { return cancelled_; }

private:
    struct KeptHeel {
        LevellingHeel heel;
        float washout = 0;
        BaseMode baseMode = BaseMode::None;
    };

    void fieldChanged();
    void showEntry();
    void show(const RuleNotes& notes);
    void message(const std::string& text, const std::string& title);
    std::string caption() const;

    RibProject& project_;
    const Texts& texts_;
    PlatformServices& platform_;
    BaseDialogHooks hooks_;
    HeelDialogView view_;
    HeelEntry entry_;
    KeptHeel kept_;
    bool tracking_ = false;
    bool error_ = false;
    bool cancelled_ = false;
};

// txt(0..5)
inline constexpr int kFoamChordHeight = 0;
inline constexpr int kFoamFront = 1;
inline constexpr int kFoamRear = 2;
inline constexpr int kFoamWire = 3;
inline constexpr int kFoamTotalHeight = 4;
inline constexpr int kFoamWashout = 5;

struct FoamTemplateView {
    std::string caption, washoutLabel, cutLabel, wireLabel;
    std::array<std::string, 2> cutOptions, cutTooltips;
    std::array<std::string, 6> fieldTooltips;
    std::string okButton, helpButton, cancelButton, applyButton, applyTooltip;
    std::array<std::string, 6> fields;
    std::string lengthLabel;
    bool depthsVisible = false;
    std::string depthBelow, depthAbove;  // the airfoil's depth under and height over the chord line
    int cutSide = 0;
    // What the window writes beside the fields, the length and the two depths.
    std::array<std::string, 6> fieldLabels;
    std::string lengthCaption;
    std::array<std::string, 2> depthCaptions;
};

class FoamTemplateDialog {
public:
    FoamTemplateDialog(RibProject& project, const Texts& texts, PlatformServices& platform, BaseDialogHooks hooks);
    explicit FoamTemplateDialog(MainContext& context);

    // The Layout menu's template command: no base until Apply, the heel
    // command off, the dialog filled, the limits shown, the rib redrawn.
    void openFromMenu();
    void open();
    void setField(int field, const std::string& text);
    bool acceptsKey(int field, int keyCode) const;
    // Only the washout box filters keys; the others take any (a text with no number reads as 0).
    EntryKind fieldKind(int field) const {
        return field == kFoamWashout ? EntryKind::SignedNumber : EntryKind::SignedLength;
    }
    void clickCutSide(int side);
    void apply();
    void ok();
    void cancel();

    void chordChanged();
    void refreshLimits();
    const FoamTemplateView& view() const { return view_; }

    // Left by Cancel (or the window's close box): nothing the dialog owns was applied.
    bool cancelled() const { return cancelled_; }

private:
    void fieldChanged();
    FoamEntry entry() const;
    void showEntry(const FoamEntry& e);
    void show(const RuleNotes& notes);

    RibProject& project_;
    const Texts& texts_;
    PlatformServices& platform_;
    BaseDialogHooks hooks_;
    FoamTemplateView view_;
    bool tracking_ = false;
    bool cancelled_ = false;
};

}  // namespace morvaine
