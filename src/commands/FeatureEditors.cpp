/*
 * Keeps one open flag per editor beside the two logic objects that live for the whole run, and
 * drives the main window's FeatureEditorWindows from those flags. open sets a flag before its
 * window is shown; closed and closeAll clear it. chordChanged touches only the editors whose flag
 * is set.
 */
#include "commands/FeatureEditors.h"

#include "commands/MainContext.h"

namespace morvaine {

FeatureEditors::FeatureEditors(MainContext& context, FeatureEditorWindows& windows)
    : context_(context), windows_(windows), spars_(context), holes_(context) {
    CommandStates& commands = context_.commands();
    commands.registerHandler(Command::Spars, [this] { open(FeatureEditor::Spars); });
    commands.registerHandler(Command::Holes, [this] { open(FeatureEditor::Holes); });
}

void FeatureEditors::open(FeatureEditor which) {
    bool& isOpenNow = openFlag(which);
    // A second open of the same editor only raises it, so its logic is not opened again and what
    // is typed stays.
    if (isOpenNow) {
        windows_.raiseEditor(which);
    } else {
        if (which == FeatureEditor::Spars) {
            spars_.open();
            isOpenNow = true;
            windows_.showSparsEditor(spars_);
        } else {
            holes_.open();
            isOpenNow = true;
            windows_.showHolesEditor(holes_);
        }
    }
    context_.affiche();
}

bool FeatureEditors::isOpen(FeatureEditor which) const {
    return which == FeatureEditor::Spars ? sparsOpen_ : holesOpen_;
}

void FeatureEditors::closed(FeatureEditor which) { openFlag(which) = false; }

void FeatureEditors::closeAll() {
    for (FeatureEditor which : {FeatureEditor::Spars, FeatureEditor::Holes}) {
        bool& isOpenNow = openFlag(which);
        if (!isOpenNow) continue;
        // The flag is false before the window goes, whatever the unload calls back into this
        // class.
        isOpenNow = false;
        windows_.unloadEditor(which);
    }
}

void FeatureEditors::chordChanged() {
    if (sparsOpen_) {
        spars_.chordChanged();
        windows_.refreshEditor(FeatureEditor::Spars);
    }
    if (holesOpen_) {
        holes_.chordChanged();
        windows_.refreshEditor(FeatureEditor::Holes);
    }
}

}  // namespace morvaine
