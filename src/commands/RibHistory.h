// Undo and redo of the rib: snapshots of the rib's values (parameters,
// spars, holes, base, inserted text), never of the airfoil points or the view.
//
// The history keeps the values as they were last recorded or drawn (the
// baseline). record() turns a difference from the baseline into one step;
// settle() folds changes made after a record (the derived texts a command
// rebuilds before its redraw) into that step, so that undoing the next step
// does not bring back a stale text.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

#include "project/RibProject.h"

namespace morvaine {

// What of the values the rib shows and the builder set: the heel and the foam
// template only while drawn, the V-notch square only on its leading edge, the
// entries in use, the text's place only with a text; derived values (the
// washout in radians, the features' places from the leading edge, lengths
// refreshed from the chord) left out. Two ribs alike on screen compare equal.
RibValues shownRibValues(const RibValues& values);
bool sameOnScreen(const RibValues& a, const RibValues& b);

class RibHistory {
public:
    // Steps kept back; the oldest is dropped beyond it.
    static constexpr std::size_t kMaxSteps = 100;

    // A new rib (an airfoil loaded): no steps, the baseline is its values.
    void reset(const RibProject& p);
    // No rib at all (the data cleared): nothing to record against.
    void clear();

    // Records the project's values as one step when the rib they show differs
    // from the baseline's; the redo steps are dropped. True when a step was
    // added. A change nothing shows (a heel length while no heel is drawn)
    // is no step of its own: it joins the current state.
    bool record(const RibProject& p);
    // Takes the project's values as the baseline without a step of its own.
    void settle(const RibProject& p);

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    std::size_t undoCount() const { return undo_.size(); }

    // Puts the values before the last step back into the project (and keeps
    // the current ones for redo). False when there is nothing to undo.
    bool undo(RibProject& p);
    bool redo(RibProject& p);

private:
    std::optional<RibValues> baseline_;
    std::deque<RibValues> undo_;
    std::deque<RibValues> redo_;
};

}  // namespace morvaine
