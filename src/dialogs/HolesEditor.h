// The holes editor frmtrou: up to 12 lightening holes, circles or rectangles,
// placed along the chord and centred in the thickness or at a height from the
// reference line. Same entry list as the spars editor, with its own rules:
// Add keeps the typing into the last entry, and a pick is remembered twice
// (for Apply, and for Modify and Remove). The window copies typed texts in
// with setField and shows view(); morvaine-cli drives the same operations for
// its --hole option.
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

// Text1(0..2), then Text2
inline constexpr int kHoleLocation = 0;
inline constexpr int kHoleSize1 = 1;
inline constexpr int kHoleSize2 = 2;
inline constexpr int kHoleOffset = 3;

struct HolesEditorView {
    std::string caption;
    std::string choiceFrame, dimensionsFrame, holeFrame, locationFrame;
    std::string numbersLabel, numbersTooltip;
    std::string locationLabel, locationTooltip;
    std::array<std::string, 2> shapeOptions;  // OptTrouRec(0..1)
    std::array<std::string, 2> fromOptions;   // OptDistance(0..1)
    std::string size1Label, size2Label;
    std::string size1Unit, size2Unit;
    std::string centredLabel, offsetLabel;
    std::string addButton, removeButton, modifyButton, okButton, closeButton, helpButton, applyButton;
    std::string addTooltip, removeTooltip, modifyTooltip, applyTooltip;

    std::array<std::string, 4> fields;  // Text1(0..2), Text2
    bool size2Visible = false;          // Text1(2), its label and unit label
    bool offsetEnabled = true;          // Text2
    int fromTEOption = 0, shapeOption = 0;
    bool centredOption = false;         // Chkcentr
    std::array<EntryNumber, kEntryNumbers> numbers;

    FieldRequests requests;
};

class HolesEditor {
public:
    HolesEditor(RibProject& project, const Texts& texts, PlatformServices& platform, std::function<void()> redraw);
    explicit HolesEditor(MainContext& context);

    void open();

    void setField(int field, const std::string& text);
    void fieldFocused(int field);
    bool acceptsKey(int field, int keyCode) const;
    EntryKind fieldKind(int field) const;
    void clickNumber(int k);
    void clickFromTE(int option);
    void clickShape(int shape);
    void clickCentred(bool ticked);
    void chordChanged();

    void apply();
    void modify();
    void add();
    void remove();
    bool ok();
    bool close();

    bool entryError() const { return entryError_; }
    const HolesEditorView& view() const { return view_; }
    void requestsTaken() { view_.requests.clear(); }

    bool storeEntry(int i);
    void showEntry(int i);
    void clearEntry(int i);

private:
    void setTexts();
    void applySteps();
    void shapeLayout(int shape);
    void centredLayout(bool ticked);
    void forceCentred(int i);
    void reportEntryError();
    void message(const char* key);
    int last() const;

    RibProject& project_;
    const Texts& texts_;
    PlatformServices& platform_;
    std::function<void()> redraw_;
    HolesEditorView view_;
    EntryNumbers numbers_;
    int selectedIndex_ = 0;
    bool pickForApply_ = false;
    bool pickForEdit_ = false;
    bool entryError_ = false;
    bool fieldHadFocus_ = false;
};

}  // namespace morvaine
