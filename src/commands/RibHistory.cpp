#include "commands/RibHistory.h"

namespace morvaine {

RibValues ribValuesOf(const RibProject& p) {
    return RibValues{p.chord,      p.sheeting,         p.leKind,  p.leStock,        p.leSquare, p.teStock,
                     p.stationLineCount, p.washout,    p.washoutRadians, p.baseMode, p.heel,     p.foam,
                     p.text,       p.spars,            p.sparLast, p.holes,         p.holeLast};
}

void restoreRibValues(RibProject& p, const RibValues& v) {
    p.chord = v.chord;
    p.sheeting = v.sheeting;
    p.leKind = v.leKind;
    p.leStock = v.leStock;
    p.leSquare = v.leSquare;
    p.teStock = v.teStock;
    p.stationLineCount = v.stationLineCount;
    p.washout = v.washout;
    p.washoutRadians = v.washoutRadians;
    p.baseMode = v.baseMode;
    p.heel = v.heel;
    p.foam = v.foam;
    p.text = v.text;
    p.spars = v.spars;
    p.sparLast = v.sparLast;
    p.holes = v.holes;
    p.holeLast = v.holeLast;
}

void RibHistory::reset(const RibProject& p) {
    clear();
    baseline_ = ribValuesOf(p);
}

void RibHistory::clear() {
    baseline_.reset();
    undo_.clear();
    redo_.clear();
}

bool RibHistory::record(const RibProject& p) {
    if (!baseline_) return false;
    RibValues now = ribValuesOf(p);
    if (now == *baseline_) return false;
    undo_.push_back(std::move(*baseline_));
    if (undo_.size() > kMaxSteps) undo_.pop_front();
    redo_.clear();
    baseline_ = std::move(now);
    return true;
}

void RibHistory::settle(const RibProject& p) {
    if (baseline_) baseline_ = ribValuesOf(p);
}

bool RibHistory::undo(RibProject& p) {
    if (undo_.empty()) return false;
    redo_.push_back(ribValuesOf(p));
    baseline_ = std::move(undo_.back());
    undo_.pop_back();
    restoreRibValues(p, *baseline_);
    return true;
}

bool RibHistory::redo(RibProject& p) {
    if (redo_.empty()) return false;
    undo_.push_back(ribValuesOf(p));
    baseline_ = std::move(redo_.back());
    redo_.pop_back();
    restoreRibValues(p, *baseline_);
    return true;
}

}  // namespace morvaine
