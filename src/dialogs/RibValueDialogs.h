// The rib's single values: the one-value dialog frmInput (chord, sheeting,
// leading- and trailing-edge stock, number of station lines, chosen by the
// value asked when it opens) and the leading-edge V-notch square dialog frmbacarre.
// The window copies the typed text in with setField, calls ok / cancel /
// apply and shows view(); morvaine-cli types its --chord, --sheeting, --le,
// --te, --stations and --le-square options into the same operations.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "rules/RuleNotes.h"
#include "units/LengthText.h"

namespace morvaine {

class MainContext;
class PlatformServices;
class Texts;
struct FeatureDialogs;
struct RibProject;

struct OneValueDialogView {
    std::string caption, label;
    std::string field;  // infotxt
    std::string okButton, cancelButton, helpButton;
    int helpTopic = 40;
    bool selectAll = false;  // the window selects the whole text when set (focus)
};

// The values the one-value dialog asks for.
enum class OneValueKind { Chord, Sheeting, LeStock, TeStock, StationLines };

class OneValueDialog {
public:
    // open lists the modeless dialogs a chord change refreshes (may be null).
    OneValueDialog(RibProject& project, const Texts& texts, PlatformServices& platform,
                   const FeatureDialogs* open = nullptr);
    explicit OneValueDialog(MainContext& context);

    // Fills the dialog for the value asked.
    void open(OneValueKind kind);
    OneValueKind kind() const { return kind_; }
    void setField(const std::string& text) { view_.field = text; }
    void fieldFocused() { view_.selectAll = true; }
    bool acceptsKey(int keyCode) const;
    // Stores the value with the corrections its rule makes, telling them.
    // False (the dialog stays open) when the rule refuses it: a chord of 0.
    bool ok();
    void cancel();

    const OneValueDialogView& view() const { return view_; }

    // Left by Cancel (or the window's close box): nothing the dialog owns was applied.
    bool cancelled() const { return cancelled_; }

private:
    void show(const RuleNotes& notes);
    // The open editors and heel and foam dialogs follow the new chord.
    void chordChanged();

    RibProject& project_;
    const Texts& texts_;
    PlatformServices& platform_;
    const FeatureDialogs* open_;
    OneValueDialogView view_;
    OneValueKind kind_ = OneValueKind::Chord;
    bool cancelled_ = false;
};

inline constexpr int kSquareSide = 0;
inline constexpr int kSquareAxisX = 1;
inline constexpr int kSquareAxisY = 2;

struct VNotchSquareView {
    std::string caption, sideLabel, axisXLabel, axisYLabel;
    std::array<std::string, 3> fields;  // infotxt(0..2)
    std::string okButton, closeButton, helpButton, applyButton;
    bool selectAll = false;
};

class VNotchSquareDialog {
public:
    VNotchSquareDialog(RibProject& project, const Texts& texts, PlatformServices& platform,
                       std::function<void()> redraw);
    explicit VNotchSquareDialog(MainContext& context);

    void open();
    void setField(int field, const std::string& text);
    void fieldFocused() { view_.selectAll = true; }
    bool acceptsKey(int field, int keyCode) const;
    EntryKind fieldKind(int field) const;
    void apply();
    void ok() { apply(); }
    void close();

    const VNotchSquareView& view() const { return view_; }

    // Left by Cancel (or the window's close box): nothing the dialog owns was applied.
    bool cancelled() const { return cancelled_; }

private:
    RibProject& project_;
    const Texts& texts_;
    PlatformServices& platform_;
    std::function<void()> redraw_;
    VNotchSquareView view_;
    bool cancelled_ = false;
};

}  // namespace morvaine
