#include "rules/StructureRules.h"

#include <cmath>
#include <tuple>

#include "rib/StructureLayout.h"
#include "rules/ValueRules.h"
#include "units/LengthText.h"

namespace morvaine {
namespace {

bool isShare(const std::string& t) { return !t.empty() && t.back() == '%'; }

RuleNote refusal(RibValue value, const char* key, int entry = -1) {
    return RuleNote{value, RuleOutcome::Refused, {"Structure", key, {}, {}}, {}, entry};
}

// A location keeps the number before its "%" as its millimetres, as the spar
// entries do, so that a saved one reopens equal; positionFromLE reads it.
LengthEntry location(const std::string& text, Unit unit, RibValue value, RuleNotes& notes, int entry = -1) {
    if (isShare(text)) {
        EntryErrors ignored;
        return LengthEntry{text, static_cast<float>(parseLengthMm(text, unit, ignored))};
    }
    return LengthEntry{text, static_cast<float>(typedLengthMm(text, unit, value, notes, entry))};
}

LengthEntry length(const std::string& text, Unit unit, RibValue value, RuleNotes& notes, int entry = -1) {
    return LengthEntry{text, static_cast<float>(typedLengthMm(text, unit, value, notes, entry))};
}

bool off(const LengthEntry& e) { return e.mm == 0 && !isShare(e.text); }

// Inside the chord, ends excluded: a feature at either edge has no rib to stand on.
bool withinChord(double x, double c) { return x > 0 && x < c && std::isfinite(x); }

}  // namespace

StructureTexts structureTexts(const RibProject& p) {
    const StructureValues& s = p.structure;
    StructureTexts t;
    for (std::size_t i = 0; i < s.tabCount && i < kMaxJigTabs; ++i)
        t.tabs.push_back({s.tabs[i].position.text, s.tabs[i].width.text, s.tabs[i].neck.text});
    t.board = {s.board.mode, s.board.leDepth.text, s.board.teDepth.text, shortestText(s.board.washout)};
    t.upperSheetingTo = s.upperSheetingTo.text;
    t.lowerSheetingTo = s.lowerSheetingTo.text;
    t.upperSheetingFrom = s.upperSheetingFrom.text;
    t.lowerSheetingFrom = s.lowerSheetingFrom.text;
    t.capstripWidth = s.capstripWidth.text;
    t.capstripThickness = s.capstripThickness.text;
    t.hinge = {s.hinge.position.text, s.hinge.gap.text, shortestText(s.hinge.bevel)};
    t.halfRibEnd = s.halfRibEnd.text;
    t.halfRibSlant = shortestText(s.halfRibSlant);
    return t;
}

RuleNotes applyStructure(RibProject& p, const StructureTexts& typed) {
    RuleNotes notes;
    if (typed.tabs.size() > kMaxJigTabs) {
        notes.add(refusal(RibValue::TabPosition, "4", static_cast<int>(kMaxJigTabs)));
        return notes;
    }
    const Unit u = p.unit();
    StructureValues s;
    for (std::size_t i = 0; i < typed.tabs.size(); ++i) {
        const int n = static_cast<int>(i);
        const JigTabTexts& t = typed.tabs[i];
        s.tabs[i].position = location(t.position, u, RibValue::TabPosition, notes, n);
        s.tabs[i].width = length(t.width, u, RibValue::TabWidth, notes, n);
        s.tabs[i].neck = length(t.neck, u, RibValue::TabNeck, notes, n);
    }
    s.tabCount = static_cast<std::uint8_t>(typed.tabs.size());
    s.board.mode = typed.board.mode;
    if (typed.board.mode == BoardMode::Depths) {
        s.board.leDepth = length(typed.board.leDepth, u, RibValue::BoardLeDepth, notes);
        s.board.teDepth = length(typed.board.teDepth, u, RibValue::BoardTeDepth, notes);
    } else if (typed.board.mode == BoardMode::Level) {
        float w = static_cast<float>(numberValue(typed.board.washout));
        if (!std::isfinite(w) || std::fabs(w) > kMaxBoardWashout) {
            w = std::isfinite(w) && w < 0 ? -kMaxBoardWashout : kMaxBoardWashout;
            notes.add(RuleNote{RibValue::BoardWashout, RuleOutcome::Corrected, {"Structure", "8", {}, {}},
                               shortestText(w), -1});
        }
        s.board.washout = w;
    }
    s.upperSheetingTo = location(typed.upperSheetingTo, u, RibValue::UpperSheetingTo, notes);
    s.lowerSheetingTo = location(typed.lowerSheetingTo, u, RibValue::LowerSheetingTo, notes);
    s.upperSheetingFrom = location(typed.upperSheetingFrom, u, RibValue::UpperSheetingFrom, notes);
    s.lowerSheetingFrom = location(typed.lowerSheetingFrom, u, RibValue::LowerSheetingFrom, notes);
    s.capstripWidth = length(typed.capstripWidth, u, RibValue::CapstripWidth, notes);
    s.capstripThickness = length(typed.capstripThickness, u, RibValue::CapstripThickness, notes);
    s.hinge.position = location(typed.hinge.position, u, RibValue::HingePosition, notes);
    s.hinge.gap = length(typed.hinge.gap, u, RibValue::HingeGap, notes);
    s.hinge.bevel = static_cast<float>(numberValue(typed.hinge.bevel));
    s.halfRibEnd = location(typed.halfRibEnd, u, RibValue::HalfRibEnd, notes);
    // A full rib has no end to lean: its slant goes with the end.
    if (!off(s.halfRibEnd)) s.halfRibSlant = static_cast<float>(numberValue(typed.halfRibSlant));
    if (notes.refused()) return notes;

    RibProject trial = p;
    trial.structure = s;
    updateFeatureLocations(trial);
    if (auto refused = structureRefusal(trial)) {
        notes.add(std::move(*refused));
        return notes;
    }
    p.structure = trial.structure;
    p.modified = true;
    return notes;
}

std::optional<RuleNote> structureRefusal(const RibProject& p) {
    const StructureValues& s = p.structure;
    const double c = p.chord.mm;
    if (s.tabCount > kMaxJigTabs) return refusal(RibValue::TabPosition, "4", static_cast<int>(kMaxJigTabs));
    if (s.tabCount > 0 && p.baseMode != BaseMode::None) return refusal(RibValue::TabPosition, "7");
    if (s.tabCount > 0 && s.board.mode == BoardMode::None) return refusal(RibValue::TabPosition, "6");
    for (std::size_t i = 0; i < s.tabCount; ++i) {
        const JigTab& t = s.tabs[i];
        const int n = static_cast<int>(i);
        if (!(t.width.mm > 0)) return refusal(RibValue::TabWidth, "2", n);
        const double half = static_cast<double>(t.width.mm) / 2;
        if (!(t.positionFromLE - half >= 0) || !(t.positionFromLE + half <= c))
            return refusal(RibValue::TabPosition, "1", n);
        if (t.neck.mm < 0 || t.neck.mm >= t.width.mm) return refusal(RibValue::TabNeck, "3", n);
    }
    if (s.board.mode == BoardMode::Depths && (s.board.leDepth.mm < 0 || s.board.teDepth.mm < 0))
        return refusal(RibValue::BoardLeDepth, "5");
    if (!(std::fabs(s.board.washout) <= kMaxBoardWashout)) return refusal(RibValue::BoardWashout, "8");
    // The board must pass under the whole rib, or the rib would stand in it.
    if (s.board.mode != BoardMode::None && p.airfoilLoaded && !p.airfoil.dense.empty()) {
        // Touching is standing: a rib without sheeting rests on the board at its lowest point.
        if (const auto b = boardLine(p); b && !(boardClearance(p, *b, 0, c) > -1e-6))
            return refusal(RibValue::BoardLeDepth, "5");
    }
    for (const auto& [entry, value, x] : {std::tuple{&s.upperSheetingTo, RibValue::UpperSheetingTo, s.upperStopFromLE},
                                          std::tuple{&s.lowerSheetingTo, RibValue::LowerSheetingTo, s.lowerStopFromLE}}) {
        if (!off(*entry) && !withinChord(x, c)) return refusal(value, "9");
    }
    // The second run starts behind its surface's stop and before the trailing
    // edge (on the trailing-edge stock it is allowed: that surface then carries
    // capstrips up to the rib's end).
    for (const auto& [from, to, value, restart, stop] :
         {std::tuple{&s.upperSheetingFrom, &s.upperSheetingTo, RibValue::UpperSheetingFrom, s.upperRestartFromLE,
                     s.upperStopFromLE},
          std::tuple{&s.lowerSheetingFrom, &s.lowerSheetingTo, RibValue::LowerSheetingFrom, s.lowerRestartFromLE,
                     s.lowerStopFromLE}}) {
        if (off(*from)) continue;
        if (off(*to)) return refusal(value, "17");
        if (!withinChord(restart, c)) return refusal(value, "19");
        if (!(restart > stop)) return refusal(value, "18");
    }
    if (s.capstripWidth.mm < 0) return refusal(RibValue::CapstripWidth, "10");
    // The capstrip is taken off both surfaces like sheeting: it must leave a rib.
    if (p.airfoilLoaded && p.airfoil.maxThickness > 0 &&
        !(2.0 * static_cast<double>(s.capstripThickness.mm) < p.airfoil.maxThickness * c))
        return refusal(RibValue::CapstripThickness, "10");
    if (!off(s.hinge.position)) {
        const double x = s.hinge.positionFromLE;
        if (!withinChord(x, c)) return refusal(RibValue::HingePosition, "11");
        if (s.hinge.gap.mm < 0 || !(x - s.hinge.gap.mm / 2 > 0) || !(x + s.hinge.gap.mm / 2 < c))
            return refusal(RibValue::HingeGap, "13");
        if (!(s.hinge.bevel >= 0 && s.hinge.bevel <= kMaxHingeBevel)) return refusal(RibValue::HingeBevel, "14");
        // A cut through a notch would leave the spar resting on nothing on one side.
        for (std::size_t i = 0; i <= p.sparLast && i < kFeatureSlots; ++i) {
            const Spar& sp = p.spars[i];
            if (sp.positionFromLE == 0) break;
            if (sp.upperMode == NotchMode::None && sp.lowerMode == NotchMode::None) continue;
            const double reach = static_cast<double>(sp.width.mm) / 2 + static_cast<double>(s.hinge.gap.mm) / 2;
            if (std::fabs(x - static_cast<double>(sp.positionFromLE)) < reach)
                return refusal(RibValue::HingePosition, "12", static_cast<int>(i));
        }
    }
    if (!off(s.halfRibEnd)) {
        const double end = s.halfRibEndFromLE;
        if (!withinChord(end, c)) return refusal(RibValue::HalfRibEnd, "15");
        if (!(std::fabs(s.halfRibSlant) <= kMaxHalfRibSlant)) return refusal(RibValue::HalfRibSlant, "20");
        // A slanted end must meet the lower surface inside the chord too.
        double bottom = end;
        if (p.airfoilLoaded && !p.airfoil.dense.empty()) {
            const auto e = halfRibEnd(p);
            if (!e || !withinChord(e->b.x, c)) return refusal(RibValue::HalfRibSlant, "20");
            bottom = e->b.x;
        }
        // What lies behind the end is not on the rib any more: the hinge ahead
        // of the whole end, each tab (under the rib) ahead of its bottom.
        if (!off(s.hinge.position) && !(s.hinge.positionFromLE + s.hinge.gap.mm / 2 < std::min(end, bottom)))
            return refusal(RibValue::HingePosition, "11");
        for (std::size_t i = 0; i < s.tabCount; ++i)
            if (!(s.tabs[i].positionFromLE + s.tabs[i].width.mm / 2 <= bottom))
                return refusal(RibValue::TabPosition, "1", static_cast<int>(i));
    }
    return std::nullopt;
}

}  // namespace morvaine
