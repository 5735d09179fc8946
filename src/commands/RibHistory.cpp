/*
 * Keeps the rib's undo history as value snapshots: a baseline plus an undo and a redo deque.
 * record compares the project's values with the baseline through shownRibValues, and only a
 * visible difference pushes the old baseline as a step. undo and redo move the current values onto
 * one deque and restore the top of the other, which also becomes the baseline.
 */
#include "commands/RibHistory.h"

namespace morvaine {

// Derived values are zeroed in every case, and a feature is reset to its defaults when the mode or
// kind that draws it is off. For example, with baseMode Foam the heel becomes {} and the foam
// keeps everything but length.
RibValues shownRibValues(const RibValues& v) {
    RibValues s = v;
    s.washoutRadians = 0;
    if (s.baseMode != BaseMode::Heel) s.heel = {};
    s.heel.totalLength = 0;
    if (s.baseMode != BaseMode::Foam) s.foam = {};
    s.foam.length = 0;
    if (s.baseMode == BaseMode::None) s.washout = 0;
    if (s.leKind != LeadingEdgeKind::VNotchSquare) s.leSquare = {};
    if (s.text.content.empty()) s.text = {};
    s.text.userEdited = false;
    // Entries after index sparLast are unused and reset, so with sparLast 1 only the first two
    // count.
    for (std::size_t i = 0; i < s.spars.size(); ++i) {
        if (i > s.sparLast) s.spars[i] = {};
        s.spars[i].positionFromLE = 0;
    }
    for (std::size_t i = 0; i < s.holes.size(); ++i) {
        if (i > s.holeLast) s.holes[i] = {};
        s.holes[i].positionFromLE = 0;
    }
    return s;
}

bool sameOnScreen(const RibValues& a, const RibValues& b) { return shownRibValues(a) == shownRibValues(b); }

void RibHistory::reset(const RibProject& p) {
    clear();
    baseline_ = p.values();
}

void RibHistory::clear() {
    baseline_.reset();
    undo_.clear();
    redo_.clear();
}

bool RibHistory::record(const RibProject& p) {
    // Without a baseline, after clear or before any reset, nothing is recorded.
    if (!baseline_) return false;
    RibValues now = p.values();
    // An unseen change still moves the baseline, so it joins the current state and undoing a later
    // step keeps it.
    if (sameOnScreen(now, *baseline_)) {
        baseline_ = std::move(now);
        return false;
    }
    undo_.push_back(std::move(*baseline_));
    // The deque never holds more than kMaxSteps: the 101st push drops the oldest step.
    if (undo_.size() > kMaxSteps) undo_.pop_front();
    redo_.clear();
    baseline_ = std::move(now);
    return true;
}

void RibHistory::settle(const RibProject& p) {
    if (baseline_) baseline_ = p.values();
}

bool RibHistory::undo(RibProject& p) {
    if (undo_.empty()) return false;
    // The project's current values go to redo, not the baseline, so changes made after the last
    // record come back on redo.
    redo_.push_back(p.values());
    baseline_ = std::move(undo_.back());
    undo_.pop_back();
    p.values() = *baseline_;
    return true;
}

bool RibHistory::redo(RibProject& p) {
    if (redo_.empty()) return false;
    undo_.push_back(p.values());
    baseline_ = std::move(redo_.back());
    redo_.pop_back();
    p.values() = *baseline_;
    return true;
}

}  // namespace morvaine
