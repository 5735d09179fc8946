// The structure dialog: what a built-up wing adds to the rib, on four pages
// -- jig tabs on a board line, sheeting stopped short with capstrips behind
// it, the control-surface cut, the half rib. The boxes hold texts as typed;
// Apply and OK hand them all to the structure rules, which store the whole
// structure or refuse it (a refusal stores nothing and the boxes keep what
// was typed, so nothing is lost). The window over it is gui/StructureWindow.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "project/RibProject.h"
#include "rules/StructureRules.h"
#include "units/LengthText.h"

namespace morvaine {

class PlatformServices;
class Texts;

// The boxes that are not a jig tab's.
enum class StructureField {
    BoardLeDepth,
    BoardTeDepth,
    BoardWashout,
    UpperSheetingTo,
    LowerSheetingTo,
    CapstripWidth,
    CapstripThickness,
    HingePosition,
    HingeGap,
    HingeBevel,
    HalfRibEnd,
    // Added later, after the first ones so that every box keeps its number.
    UpperSheetingFrom,
    LowerSheetingFrom,
    HalfRibSlant,
};
inline constexpr int kStructureFieldCount = 14;

// A jig tab's boxes, the columns of the tab table.
enum class TabColumn { Position, Width, Neck };

struct StructureView {
    std::string caption;
    std::array<std::string, 4> pages;  // jig tabs, sheeting, control surface, half rib
    std::string tabsNote;              // what the tabs are for and how to leave one out
    std::array<std::string, 3> tabColumns;
    std::string boardFrame;
    std::array<std::string, 3> boardModes;  // none, depths, level
    std::array<std::string, kStructureFieldCount> labels;
    std::string sheetingNote, hingeNote, halfRibNote;
    std::string okButton, cancelButton, helpButton, applyButton;
    // What the boxes hold: every tab row (kMaxJigTabs), then the other fields.
    std::array<JigTabTexts, kMaxJigTabs> tabs;
    BoardMode boardMode = BoardMode::None;
    std::array<std::string, kStructureFieldCount> fields;
};

class StructureDialog {
public:
    // changed runs after the structure was stored (one undo step, the redraw).
    StructureDialog(RibProject& project, const Texts& texts, PlatformServices& platform,
                    std::function<void()> changed);

    // Fills the boxes from the rib's structure.
    void open();
    void setTabField(int row, TabColumn column, const std::string& text);
    void setField(StructureField field, const std::string& text);
    void pickBoardMode(BoardMode mode);
    bool acceptsTabKey(TabColumn column, int keyCode) const;
    bool acceptsKey(StructureField field, int keyCode) const;
    // Whether a box can be typed in: the board's boxes follow its mode.
    bool fieldEnabled(StructureField field) const;

    // Stores what the boxes hold; false when a rule refused it (the refusal
    // was shown and nothing changed).
    bool apply();
    // Apply; true when the dialog may close.
    bool ok();
    // Cancel or the window's close box: what was typed and not applied goes.
    void close();
    bool cancelled() const { return cancelled_; }

    const StructureView& view() const { return view_; }
    // The boxes as the rules read them: the tab rows in use, in order.
    StructureTexts typed() const;

private:
    RibProject& project_;
    const Texts& texts_;
    PlatformServices& platform_;
    std::function<void()> changed_;
    StructureView view_;
    bool cancelled_ = false;
};

}  // namespace morvaine
