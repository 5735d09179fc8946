// The two modeless entry editors of the Rib menu, spars (frmlongeron) and
// holes (frmtrou): which of them is open, opening one (or bringing it to the
// front), closing them all when an airfoil is loaded, the data are cleared,
// the language dialog opens or the program ends, and their captions following
// a chord change. The windows themselves belong to the main window, which
// implements FeatureEditorWindows.
#pragma once

#include "dialogs/HolesEditor.h"
#include "dialogs/SparsEditor.h"

namespace morvaine {

class MainContext;

enum class FeatureEditor { Spars, Holes };

class FeatureEditorWindows {
public:
    virtual ~FeatureEditorWindows() = default;
    // Makes and shows the modeless window over the logic just opened.
    virtual void showSparsEditor(SparsEditor& editor) = 0;
    virtual void showHolesEditor(HolesEditor& editor) = 0;
    // Brings the open window to the front.
    virtual void raiseEditor(FeatureEditor which) = 0;
    // Shows the logic's view again (its caption changed).
    virtual void refreshEditor(FeatureEditor which) = 0;
    // Closes the window without asking its logic: an unload, not its Close button.
    virtual void unloadEditor(FeatureEditor which) = 0;
};

class FeatureEditors {
public:
    // Registers the handlers of mnu_profillongeron and mnu_profiltrou.
    FeatureEditors(MainContext& context, FeatureEditorWindows& windows);
    FeatureEditors(const FeatureEditors&) = delete;
    FeatureEditors& operator=(const FeatureEditors&) = delete;

    // The Rib menu command: opens the editor, or brings the open one to the
    // front keeping what is typed in it; the rib is redrawn either way.
    void open(FeatureEditor which);
    bool isOpen(FeatureEditor which) const;
    // The window closed itself, as its logic allowed (OK, Close, close box).
    void closed(FeatureEditor which);
    // Unloads every open editor.
    void closeAll();
    // The chord changed: the open editors' captions and locations follow.
    void chordChanged();

    SparsEditor& spars() { return spars_; }
    HolesEditor& holes() { return holes_; }

private:
    bool& openFlag(FeatureEditor which) { return which == FeatureEditor::Spars ? sparsOpen_ : holesOpen_; }

    MainContext& context_;
    FeatureEditorWindows& windows_;
    // One logic object each for the whole run: a window still being deleted
    // never points at a freed one.
    SparsEditor spars_;
    HolesEditor holes_;
    bool sparsOpen_ = false;
    bool holesOpen_ = false;
};

}  // namespace morvaine
