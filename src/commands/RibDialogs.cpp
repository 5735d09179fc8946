/*
 * Wires the Rib menu's value commands to their dialogs and keeps track of which modeless dialog is
 * open. The constructor registers one handler per command: each either runs the modal one-value
 * dialog through oneValue or calls open, which shows the window through RibDialogWindows. Each
 * modeless dialog reports back through changed when it applies and through closed when its window
 * goes away. changed records the undo step, redraws and refreshes the open dialogs. The open flags
 * and the feature-dialog pointers kept by setOpenPointer move together, so closed runs for every
 * window that goes away, including those unloaded by closeAll or by the heel–foam exclusion.
 */
#include "commands/RibDialogs.h"

#include "commands/MainContext.h"
#include "commands/ViewCommands.h"
#include "project/RibProject.h"
#include "settings/SettingsFile.h"

namespace morvaine {

namespace {
constexpr Command kFoamMenu = Command::FoamLayoutMenu;
constexpr Command kHeelCommand = Command::LevellingHeel;
}  // namespace

// The square, text and structure dialogs get a plain redraw callback. The heel and foam dialogs
// get baseHooks, which also lets them enable commands and reach the feature dialogs. The lambdas
// capture this, which the deleted copy operations keep valid.
RibDialogs::RibDialogs(MainContext& context, ViewCommands& view, RibDialogWindows& windows)
    : context_(context),
      viewCommands_(view),
      windows_(windows),
      oneValue_(context),
      square_(context.project(), context.texts(), context.platform(), [this] { changed(); }),
      heel_(context.project(), context.texts(), context.platform(), baseHooks()),
      foam_(context.project(), context.texts(), context.platform(), baseHooks()),
      text_(context.project(), context.texts(), context.platform(), [this] { changed(); },
            [](float size) { writeTextSize(size); }),
      structure_(context.project(), context.texts(), context.platform(), [this] { changed(); }) {
    CommandStates& commands = context_.commands();
    commands.registerHandler(Command::Chord, [this] { oneValue(OneValueKind::Chord); });
    commands.registerHandler(Command::Sheeting, [this] { oneValue(OneValueKind::Sheeting); });
    commands.registerHandler(Command::LeadingEdgeStock, [this] { oneValue(OneValueKind::LeStock); });
    commands.registerHandler(Command::TrailingEdgeStock, [this] { oneValue(OneValueKind::TeStock); });
    commands.registerHandler(Command::StationLines, [this] { oneValue(OneValueKind::StationLines); });
    commands.registerHandler(Command::LeadingEdgeSquare, [this] { open(RibDialog::Square); });
    // The leading-edge button edits whichever leading edge the rib has.
    commands.registerHandler(Command::LeadingEdgeButton, [this] {
        // Every leading-edge kind other than Stock goes to the square dialog.
        if (context_.project().leKind == LeadingEdgeKind::Stock) oneValue(OneValueKind::LeStock);
        else open(RibDialog::Square);
    });
    commands.registerHandler(kHeelCommand, [this] { open(RibDialog::Heel); });
    commands.registerHandler(Command::FoamTemplate, [this] { open(RibDialog::Foam); });
    commands.registerHandler(Command::InsertText, [this] { open(RibDialog::Text); });
    commands.registerHandler(Command::Structure, [this] { open(RibDialog::Structure); });
}

// Hooks for the heel and foam dialogs: redraw runs changed, setCommandEnabled reaches the command
// states, and open points at the feature dialogs whose heel, foam and text pointers setOpenPointer
// keeps.
BaseDialogHooks RibDialogs::baseHooks() {
    BaseDialogHooks h;
    h.redraw = [this] { changed(); };
    h.setCommandEnabled = [this](Command name, bool on) { context_.commands().setEnabled(name, on); };
    h.open = &context_.featureDialogs();
    return h;
}

void RibDialogs::changed() {
    // Opening the heel or foam dialog refreshes the heel's level height, a
    // derived value and no change of the user's; a base it takes away is one.
    if (!opening_ || openedOver_ != BaseMode::None) context_.recordRibChangeIfAny();
    // The simple plot has its own redraw, which runs before the main one.
    if (context_.project().simplePlotMode) context_.toolHooks().redrawSimplePlot();
    context_.affiche();
    // Every open dialog is refreshed, including the one that applied, so each shows values another
    // dialog changed.
    refreshOpen();
}

bool RibDialogs::oneValue(OneValueKind kind) {
    RibProject& p = context_.project();
    oneValue_.open(kind);
    windows_.showOneValueDialog(oneValue_);
    if (oneValue_.cancelled()) return false;
    // The dialog decided whether the project counts as modified (a chord
    // changed under the comparison view does not); the undo step keeps that.
    const bool modified = p.modified;
    context_.recordRibChange();
    p.modified = modified;
    // Only a chord change redraws the tool views and rebuilds the derived texts; the other values
    // need only the main redraw.
    if (kind == OneValueKind::Chord) {
        viewCommands_.redrawToolViews();
        context_.rebuildDerivedTexts();
    }
    context_.affiche();
    refreshOpen();
    return true;
}

// Returns a reference so that open and closed set the flag in place; Structure, and any value past
// the listed cases, falls to structureOpen_.
bool& RibDialogs::openFlag(RibDialog which) {
    switch (which) {
        case RibDialog::Square: return squareOpen_;
        case RibDialog::Heel: return heelOpen_;
        case RibDialog::Foam: return foamOpen_;
        case RibDialog::Text: return textOpen_;
        case RibDialog::Structure: break;
    }
    return structureOpen_;
}

// The const_cast only reuses openFlag to read the flag; nothing is written through it.
bool RibDialogs::isOpen(RibDialog which) const { return const_cast<RibDialogs*>(this)->openFlag(which); }

// Only the heel, foam and text dialogs have a pointer in the feature dialogs; for square and
// structure this call does nothing.
void RibDialogs::setOpenPointer(RibDialog which, bool open) {
    FeatureDialogs& d = context_.featureDialogs();
    if (which == RibDialog::Heel) d.heel = open ? &heel_ : nullptr;
    if (which == RibDialog::Foam) d.foam = open ? &foam_ : nullptr;
    if (which == RibDialog::Text) d.text = open ? &text_ : nullptr;
}

void RibDialogs::open(RibDialog which) {
    bool& isOpenNow = openFlag(which);
    // An open dialog is only raised and redrawn; its logic's open is not called again.
    if (isOpenNow) {
        windows_.raiseDialog(which);
        context_.affiche();
        return;
    }
    // The heel and the foam template exclude each other: opening one unloads the other.
    if (which == RibDialog::Heel && foamOpen_) {
        // closed runs first, clearing the flag and pointer and re-enabling the heel command; any
        // later closed for the foam dialog then returns early.
        closed(RibDialog::Foam);
        windows_.unloadDialog(RibDialog::Foam);
    }
    if (which == RibDialog::Foam && heelOpen_) {
        closed(RibDialog::Heel);
        windows_.unloadDialog(RibDialog::Heel);
    }
    // The flag and pointer are set before the logic opens, so a redraw it triggers through changed
    // already refreshes this dialog.
    isOpenNow = true;
    setOpenPointer(which, true);
    switch (which) {
        case RibDialog::Square:
            square_.open();
            windows_.showSquareDialog(square_);
            context_.affiche();
            break;
        case RibDialog::Heel:
        case RibDialog::Foam:
            // opening_ and openedOver_ let changed tell the refresh made during openFromMenu apart
            // from a user's change. If baseMode was None at opening, that redraw records no step;
            // if a heel or foam base was drawn, taking it away is recorded.
            opening_ = true;
            openedOver_ = context_.project().baseMode;
            // Takes the base away until Apply, and redraws.
            if (which == RibDialog::Heel) heel_.openFromMenu();
            else foam_.openFromMenu();
            // Cleared before the window shows, so every later apply records its change.
            opening_ = false;
            if (which == RibDialog::Heel) windows_.showHeelDialog(heel_);
            else windows_.showFoamDialog(foam_);
            break;
        case RibDialog::Text:
            text_.open();
            windows_.showTextDialog(text_);
            context_.affiche();
            break;
        case RibDialog::Structure:
            structure_.open();
            windows_.showStructureDialog(structure_);
            break;
    }
}

// Returns at once for a dialog that is not open, so a second call, or a call after closeAll,
// changes nothing.
void RibDialogs::closed(RibDialog which) {
    bool& isOpenNow = openFlag(which);
    if (!isOpenNow) return;
    isOpenNow = false;
    setOpenPointer(which, false);
    // A heel or foam dialog unloaded without its OK or Cancel gives the other
    // command back, as those buttons do; the rules still hold without a rib
    // or under a view that replaces it.
    const RibProject& p = context_.project();
    if (which == RibDialog::Heel && p.airfoilLoaded && !p.compareMode && !p.simplePlotMode)
        context_.commands().setEnabled(kFoamMenu, true);
    if (which == RibDialog::Foam && p.airfoilLoaded) context_.commands().setEnabled(kHeelCommand, true);
}

// Each open dialog is marked closed before its window is unloaded, the same order open uses for
// the excluded dialog; this also gives back the heel or foam command.
void RibDialogs::closeAll() {
    for (RibDialog which : {RibDialog::Square, RibDialog::Heel, RibDialog::Foam, RibDialog::Text, RibDialog::Structure}) {
        if (!openFlag(which)) continue;
        closed(which);
        windows_.unloadDialog(which);
    }
}

void RibDialogs::refreshOpen() {
    for (RibDialog which : {RibDialog::Square, RibDialog::Heel, RibDialog::Foam, RibDialog::Text, RibDialog::Structure})
        if (openFlag(which)) windows_.refreshDialog(which);
}

}  // namespace morvaine
