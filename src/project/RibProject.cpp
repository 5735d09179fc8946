/*
 * Grows the spar and hole tables, checks that the edge stocks fit the chord, and resets a
 * project's features. It also turns typed positions (lengths or chord percentages, from either
 * edge) into distances from the leading edge, and builds the default inserted text. The derived
 * positionFromLE fields keep the values from the last updateFeatureLocations call.
 */
#include "project/RibProject.h"

#include "text/Texts.h"

namespace morvaine {

namespace {

// Raises a last index by one; at the twelfth entry the table is full.
bool addSlot(std::uint8_t& last) {
    // A last index at or above 11 is clamped to 11 and refused, so at most 12 of the 13 slots are
    // used.
    if (last >= kMaxFeatureLast) {
        last = kMaxFeatureLast;
        return false;
    }
    ++last;
    return true;
}

// Only a trailing '%' marks a percentage; an empty text counts as a plain length.
bool isPercent(const std::string& t) { return !t.empty() && t.back() == '%'; }

}  // namespace

bool RibValues::addSpar() { return addSlot(sparLast); }
bool RibValues::addHole() { return addSlot(holeLast); }

bool stocksFitChord(const RibProject& p) { return p.leStock.mm + p.teStock.mm <= p.chord.mm; }

void clearFeatures(RibProject& p, EntryErrors& errors) {
    // Resets only slots 0..last, capped at 13 so that a larger last index stays inside the arrays.
    for (std::size_t i = 0; i <= p.sparLast && i < kFeatureSlots; ++i) p.spars[i] = Spar{};
    for (std::size_t i = 0; i <= p.holeLast && i < kFeatureSlots; ++i) p.holes[i] = Hole{};
    p.sparLast = 0;
    p.holeLast = 0;
    p.teStock.clear();
    p.leSquare = LeadingEdgeSquare{};
    p.leKind = LeadingEdgeKind::Stock;
    // The stock keeps its text, but its millimetres are parsed again in the unit in force; a
    // malformed text is counted in errors.
    p.leStock.mm = static_cast<float>(parseLengthMm(p.leStock.text, p.unit(), errors));
    p.stationLineCount = 0;
    p.washout = 0;
    p.washoutRadians = 0;
    p.baseMode = BaseMode::None;
    p.foam.wireCompensation.clear();
    p.foam.totalHeight.clear();
    p.foam.teCutSide = SurfaceSide::Upper;
    p.heel = LevellingHeel{};
    p.text.x.clear();
    p.text.y.clear();
    p.text.content.clear();
    p.text.fontSize = 9;  // the caller writes it to the settings file
    p.structure = StructureValues{};
}

float positionFromLE(const LengthEntry& position, MeasuredFrom fromTE, float chordMm) {
    // Any stored number other than 0 counts as the trailing edge, including numbers that match no
    // enumerator.
    const bool fromTrailingEdge = fromTE != MeasuredFrom::LeadingEdge;
    if (isPercent(position.text)) {
        const double p = numberValue(std::string_view(position.text).substr(0, position.text.size() - 1));
        // Example: "33%" on a 200 mm chord gives 66 mm; measured from the trailing edge it gives
        // 200 - 66 = 134 mm.
        const double fromLE = p * chordMm / 100;
        return static_cast<float>(fromTrailingEdge ? chordMm - fromLE : fromLE);
    }
    // A plain length uses the millimetres already held, not the text.
    return fromTrailingEdge ? chordMm - position.mm : position.mm;
}

void updateFeatureLocations(RibProject& p) {
    for (std::size_t i = 0; i <= p.sparLast && i < kFeatureSlots; ++i)
        p.spars[i].positionFromLE = positionFromLE(p.spars[i].position, p.spars[i].fromTE, p.chord.mm);
    for (std::size_t i = 0; i <= p.holeLast && i < kFeatureSlots; ++i)
        p.holes[i].positionFromLE = positionFromLE(p.holes[i].position, p.holes[i].fromTE, p.chord.mm);
    StructureValues& st = p.structure;
    const auto fromLE = [&](const LengthEntry& e) { return positionFromLE(e, MeasuredFrom::LeadingEdge, p.chord.mm); };
    // Only the first tabCount tabs are refreshed, and never more than 8.
    for (std::size_t i = 0; i < st.tabCount && i < kMaxJigTabs; ++i) st.tabs[i].positionFromLE = fromLE(st.tabs[i].position);
    st.hinge.positionFromLE = fromLE(st.hinge.position);
    st.upperStopFromLE = fromLE(st.upperSheetingTo);
    st.lowerStopFromLE = fromLE(st.lowerSheetingTo);
    st.upperRestartFromLE = fromLE(st.upperSheetingFrom);
    st.lowerRestartFromLE = fromLE(st.lowerSheetingFrom);
    st.halfRibEndFromLE = fromLE(st.halfRibEnd);
}

std::string defaultTextContent(const RibProject& p, std::string_view chordWord, std::string_view washoutWord) {
    std::string out = p.airfoil.name + " ";
    // The washout is written only when it is non-zero and the base mode is anything but None.
    if (p.washout != 0 && p.baseMode != BaseMode::None) {
        out += std::string(washoutWord) + " " + shortestText(p.washout) + "\u00B0 ";
    }
    out += std::string(chordWord) + " : " + p.chord.text;
    return out;
}

bool rebuildTextContent(RibProject& p, const Texts& texts) {
    // An unmodified project, or a text the user typed, leaves the content as it is.
    if (!p.modified || p.text.userEdited) return false;
    p.text.content = defaultTextContent(p, texts.text("FrmInsText", "6"), texts.text("FrmInsText", "7"));
    return true;
}

}  // namespace morvaine
