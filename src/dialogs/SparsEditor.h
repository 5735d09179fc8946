// The spars editor frmlongeron: up to 12 spar notches, each placed along the
// chord and notched into the upper and lower surfaces. It edits the project's
// spar list directly and redraws the rib after every accepted change. The
// window copies typed texts in with setField, calls the operations and shows
// view(); morvaine-cli drives the same operations for its --spar option.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "dialogs/FeatureEntries.h"
#include "units/LengthText.h"

namespace morvaine {

class MainContext;
class PlatformServices;
class Texts;
struct RibProject;

// Text1(0..3)
inline constexpr int kSparLocation = 0;
inline constexpr int kSparWidth = 1;
inline constexpr int kSparDepth = 2;
inline constexpr int kSparOffset = 3;

struct SparsEditorView {
    std::string caption;
    // frames
    std::string choiceFrame, dimensionsFrame, sparFrame, locationFrame, upperFrame, lowerFrame;
    std::string numbersLabel, numbersTooltip;  // "Spar :" before the numbers, their tooltip
    std::string locationLabel, locationTooltip;
    std::string widthLabel, depthLabel;
    bool depthLabelSmall = false;  // drawn at 8 points (the circular spar's empty depth label)
    std::string widthUnit, depthUnit;
    std::string offsetLabel;
    std::array<std::string, 2> fromOptions;   // OptDistance(0..1)
    std::array<std::string, 4> kindOptions;   // OptLong(0..3)
    std::array<std::string, 3> surfaceOptions;  // Opte(0..2) and Opti(0..2): none, sheeting, airfoil
    std::string addButton, removeButton, modifyButton, okButton, closeButton, helpButton, applyButton;
    std::string addTooltip, removeTooltip, modifyTooltip, applyTooltip;

    std::array<std::string, 4> fields;  // Text1(0..3)
    bool depthVisible = true;
    bool offsetEnabled = false;
    int fromTEOption = 0, kindOption = 0, upperOption = 0, lowerOption = 0;
    std::array<EntryNumber, kEntryNumbers> numbers;

    FieldRequests requests;
};

class SparsEditor {
public:
    // redraw is the main window's redraw (affiche).
    SparsEditor(RibProject& project, const Texts& texts, PlatformServices& platform, std::function<void()> redraw);
    explicit SparsEditor(MainContext& context);

    void open();

    // The window's events.
    void setField(int field, const std::string& text);
    void fieldFocused(int field);
    bool acceptsKey(int field, int keyCode) const;
    EntryKind fieldKind(int field) const;
    void clickNumber(int k);
    void clickFromTE(int option);
    void clickKind(int kind);
    void clickUpper(int mode);
    void clickLower(int mode);
    // The chord changed while the editor is open: caption and locations follow.
    void chordChanged();

    void apply();
    void modify();
    void add();
    void remove();
    // True when the dialog closes.
    bool ok();
    bool close();

    bool entryError() const { return entryError_; }
    const SparsEditorView& view() const { return view_; }
    void requestsTaken() { view_.requests.clear(); }

    // The dialog's own operations, public for the batch and the tests.
    bool storeEntry(int i);
    void showEntry(int i);
    void clearEntry(int i);

private:
    void setTexts();
    void applySteps();
    void plainKindLayout();
    void kindLayout(int kind);
    void reportEntryError();
    int last() const;

    RibProject& project_;
    const Texts& texts_;
    PlatformServices& platform_;
    std::function<void()> redraw_;
    SparsEditorView view_;
    EntryNumbers numbers_;
    int selectedIndex_ = 0;
    bool selectionActive_ = false;
    bool entryError_ = false;
    bool fieldHadFocus_ = false;
};

}  // namespace morvaine
