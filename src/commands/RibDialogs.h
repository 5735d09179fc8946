// The Rib menu's value dialogs and the base and text dialogs: the one-value
// dialog frmInput (chord, sheeting, stocks, station lines; modal), the
// V-notch square frmbacarre, the levelling heel frmTalon, the foam template
// frmbloc, the inserted text frmInstxt and the structure of a built-up wing
// (modeless). This holds which of the
// modeless ones is open, opening one (or bringing it to the front), closing
// them all with the spars and holes editors, the heel and foam commands
// excluding each other, and the undo step and redraw after an accepted change.
// The windows belong to the main window, which implements RibDialogWindows.
#pragma once

#include "dialogs/BaseDialogs.h"
#include "dialogs/InsertedTextDialog.h"
#include "dialogs/RibValueDialogs.h"
#include "dialogs/StructureDialog.h"
#include "project/RibProject.h"

namespace morvaine {

class MainContext;
class ViewCommands;

enum class RibDialog { Square, Heel, Foam, Text, Structure };

class RibDialogWindows {
public:
    virtual ~RibDialogWindows() = default;
    // Shows the one-value dialog modally; returns when it is closed.
    virtual void showOneValueDialog(OneValueDialog& dialog) = 0;
    // Make and show the modeless window over the logic just opened.
    virtual void showSquareDialog(VNotchSquareDialog& dialog) = 0;
    virtual void showHeelDialog(HeelDialog& dialog) = 0;
    virtual void showFoamDialog(FoamTemplateDialog& dialog) = 0;
    virtual void showTextDialog(InsertedTextDialog& dialog) = 0;
    virtual void showStructureDialog(StructureDialog& dialog) = 0;
    virtual void raiseDialog(RibDialog which) = 0;
    // Shows the logic's view again (another dialog or command changed it).
    virtual void refreshDialog(RibDialog which) = 0;
    // Closes the window without asking its logic: an unload, not its Cancel button.
    virtual void unloadDialog(RibDialog which) = 0;
};

class RibDialogs {
public:
    // Registers the handlers of the chord, sheeting, stock, V-notch square,
    // trailing-edge, heel, station-line, foam-template and insert-text commands.
    RibDialogs(MainContext& context, ViewCommands& view, RibDialogWindows& windows);
    RibDialogs(const RibDialogs&) = delete;
    RibDialogs& operator=(const RibDialogs&) = delete;

    // The one-value dialog for the chord, sheeting, a stock or the station lines.
    // False when the dialog was cancelled.
    bool oneValue(OneValueKind kind);
    // Opens the modeless dialog, or brings the open one to the front.
    void open(RibDialog which);
    bool isOpen(RibDialog which) const;
    // The window closed itself, as its logic allowed (OK, Cancel, close box).
    void closed(RibDialog which);
    // Unloads every open dialog.
    void closeAll();
    // Shows every open dialog's view again.
    void refreshOpen();

    OneValueDialog& oneValueDialog() { return oneValue_; }
    VNotchSquareDialog& square() { return square_; }
    HeelDialog& heel() { return heel_; }
    FoamTemplateDialog& foam() { return foam_; }
    InsertedTextDialog& text() { return text_; }
    StructureDialog& structure() { return structure_; }

private:
    BaseDialogHooks baseHooks();
    // A modeless dialog applied (or took its base away): one undo step when
    // the rib's values changed, the redraw, and the other dialogs shown again.
    void changed();
    bool& openFlag(RibDialog which);
    void setOpenPointer(RibDialog which, bool open);

    MainContext& context_;
    ViewCommands& viewCommands_;
    RibDialogWindows& windows_;
    // One logic object each for the whole run: a window still being deleted
    // never points at a freed one.
    OneValueDialog oneValue_;
    VNotchSquareDialog square_;
    HeelDialog heel_;
    FoamTemplateDialog foam_;
    InsertedTextDialog text_;
    StructureDialog structure_;
    bool squareOpen_ = false;
    bool heelOpen_ = false;
    bool foamOpen_ = false;
    bool textOpen_ = false;
    bool structureOpen_ = false;
    // While the heel or foam dialog opens: the base it takes away, if any.
    bool opening_ = false;
    BaseMode openedOver_ = BaseMode::None;
};

}  // namespace morvaine
