/*
 * Builds every rib of a wing from a rib set's plan. buildWingRibs and buildWingHalfRibs make a
 * source for each rib and pass it through addSetRib to buildWingRib. That function reads the set's
 * own airfoil file text back and copies the root template into the rib. It blends that copy toward
 * a tip template by the rib's fraction, sets the chord, runs the chord, feature and structure
 * checks, then exports the rib's geometry. The first rib refused stops the build, empties its ribs
 * and leaves its refusal text. The built ribs then feed a CSV table, DXF writing and
 * twistWingBoards, which sets each rib's board depths from a washout.
 */
#include "tools/WingSet.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "airfoil/AirfoilLoading.h"
#include "airfoil/AirfoilPreparation.h"
#include "airfoil/AirfoilReader.h"
#include "commands/DxfExportCommand.h"
#include "formats/DxfWriter.h"
#include "rib/FeatureFit.h"
#include "rib/StructureLayout.h"
#include "rules/EntryRules.h"
#include "rules/StructureRules.h"
#include "rules/ValueRules.h"
#include "text/Errors.h"
#include "text/TextHelpers.h"
#include "text/Texts.h"
#include "units/LengthText.h"

namespace morvaine {
namespace {

bool isPercent(const std::string& t) { return !t.empty() && t.back() == '%'; }

// A structure value left at "0": the feature is off.
bool isOff(const LengthEntry& e) { return e.mm == 0 && !isPercent(e.text); }

// A value of either template at this rib's chord: a percentage of it, or the length typed.
double valueAt(const std::string& text, double mm, Unit unit, float chordMm) {
    // A plain length keeps its stored mm whatever the chord is. A percentage is resolved against
    // this rib's chord with entry errors ignored, so "25%" at a 200 mm chord gives 50 mm.
    if (!isPercent(text)) return mm;
    EntryErrors ignored;
    return lengthOrPercent(text, unit, chordMm, ignored);
}

// The value between the root's and the tip's at fraction f. Equal texts stay
// as typed (a percentage then follows the chord by itself).
template <typename Mm>
void blend(BasicLengthEntry<Mm>& out, const BasicLengthEntry<Mm>& root, const BasicLengthEntry<Mm>& tip, double f,
           Unit unit, float chordMm) {
    // Equal texts leave out untouched. out is the rib's copy of the root template, so it keeps the
    // root's entry, and a shared percentage keeps scaling with each rib's chord.
    if (root.text == tip.text) return;
    const double a = valueAt(root.text, static_cast<double>(root.mm), unit, chordMm);
    const double b = valueAt(tip.text, static_cast<double>(tip.mm), unit, chordMm);
    // Linear between the ends: a root of 10 mm and a tip of 6 mm at f = 0.25 give 9 mm. That value
    // is stored as text in the template's unit and as mm.
    const double v = a + (b - a) * f;
    out.set(formatLength(v, unit), static_cast<Mm>(v));
}

float blendNumber(float a, float b, double f) { return static_cast<float>(a + (b - a) * f); }

// The templates differ in something that cannot be interpolated.
std::string templateMismatch(const RibProject& r, const RibProject& t) {
    // The checks run in this order, and the first difference found is returned as text. An empty
    // string means the templates can be blended. sparLast and holeLast are last indexes, so the
    // loops below include them.
    if (r.sparLast != t.sparLast) return "the root and tip templates have different numbers of spars";
    if (r.holeLast != t.holeLast) return "the root and tip templates have different numbers of holes";
    for (std::size_t i = 0; i <= r.sparLast; ++i) {
        const Spar& a = r.spars[i];
        const Spar& b = t.spars[i];
        if (a.fromTE != b.fromTE || a.upperMode != b.upperMode || a.lowerMode != b.lowerMode || a.kind != b.kind)
            return "spar " + std::to_string(i + 1) + " is not of the same kind in the root and tip templates";
    }
    for (std::size_t i = 0; i <= r.holeLast; ++i) {
        const Hole& a = r.holes[i];
        const Hole& b = t.holes[i];
        if (a.fromTE != b.fromTE || a.shape != b.shape || a.centred != b.centred)
            return "hole " + std::to_string(i + 1) + " is not of the same kind in the root and tip templates";
    }
    if (r.baseMode != t.baseMode) return "the root and tip templates do not have the same heel or foam template";
    if (r.leKind != t.leKind) return "the root and tip templates do not have the same leading edge";
    if (r.foam.teCutSide != t.foam.teCutSide)
        return "the root and tip foam templates do not cut the trailing edge from the same side";
    const StructureValues& a = r.structure;
    const StructureValues& b = t.structure;
    if (a.tabCount != b.tabCount) return "the root and tip templates have different numbers of jig tabs";
    if (a.board.mode != b.board.mode) return "the root and tip templates do not have the same board line";
    // A feature one end has and the other has not cannot run between them.
    const auto both = [](const LengthEntry& x, const LengthEntry& y) { return isOff(x) == isOff(y); };
    if (!both(a.upperSheetingTo, b.upperSheetingTo) || !both(a.lowerSheetingTo, b.lowerSheetingTo))
        return "the root and tip templates do not stop the same sheeting";
    if (!both(a.capstripThickness, b.capstripThickness))
        return "the root and tip templates do not both give the capstrips' thickness";
    if (!both(a.hinge.position, b.hinge.position))
        return "the root and tip templates do not have the same control-surface cut";
    if (!both(a.halfRibEnd, b.halfRibEnd)) return "the root and tip templates are not both half ribs";
    return {};
}

// The structure's values between the root's and the tip's.
void blendStructure(StructureValues& p, const StructureValues& r, const StructureValues& t, double f, Unit u,
                    float chordMm) {
    // Tab slots are limited to both the root's tab count and kMaxJigTabs. The tab counts were
    // already checked to be equal.
    for (std::size_t i = 0; i < r.tabCount && i < kMaxJigTabs; ++i) {
        blend(p.tabs[i].position, r.tabs[i].position, t.tabs[i].position, f, u, chordMm);
        blend(p.tabs[i].width, r.tabs[i].width, t.tabs[i].width, f, u, chordMm);
        blend(p.tabs[i].neck, r.tabs[i].neck, t.tabs[i].neck, f, u, chordMm);
    }
    blend(p.board.leDepth, r.board.leDepth, t.board.leDepth, f, u, chordMm);
    blend(p.board.teDepth, r.board.teDepth, t.board.teDepth, f, u, chordMm);
    // Angles are plain numbers with no text, so they are blended directly.
    p.board.washout = blendNumber(r.board.washout, t.board.washout, f);
    blend(p.upperSheetingTo, r.upperSheetingTo, t.upperSheetingTo, f, u, chordMm);
    blend(p.lowerSheetingTo, r.lowerSheetingTo, t.lowerSheetingTo, f, u, chordMm);
    blend(p.capstripWidth, r.capstripWidth, t.capstripWidth, f, u, chordMm);
    blend(p.capstripThickness, r.capstripThickness, t.capstripThickness, f, u, chordMm);
    blend(p.hinge.position, r.hinge.position, t.hinge.position, f, u, chordMm);
    blend(p.hinge.gap, r.hinge.gap, t.hinge.gap, f, u, chordMm);
    p.hinge.bevel = blendNumber(r.hinge.bevel, t.hinge.bevel, f);
    blend(p.halfRibEnd, r.halfRibEnd, t.halfRibEnd, f, u, chordMm);
}

// p is already a copy of the root template, so every entry blend skips for equal texts keeps the
// root's value.
void blendTemplates(RibProject& p, const RibProject& r, const RibProject& t, double f, float chordMm) {
    const Unit u = p.unit();
    blend(p.sheeting, r.sheeting, t.sheeting, f, u, chordMm);
    blend(p.leStock, r.leStock, t.leStock, f, u, chordMm);
    blend(p.teStock, r.teStock, t.teStock, f, u, chordMm);
    blend(p.leSquare.size, r.leSquare.size, t.leSquare.size, f, u, chordMm);
    blend(p.leSquare.axisX, r.leSquare.axisX, t.leSquare.axisX, f, u, chordMm);
    blend(p.leSquare.axisY, r.leSquare.axisY, t.leSquare.axisY, f, u, chordMm);
    blend(p.heel.height, r.heel.height, t.heel.height, f, u, chordMm);
    blend(p.heel.length1, r.heel.length1, t.heel.length1, f, u, chordMm);
    blend(p.heel.length2, r.heel.length2, t.heel.length2, f, u, chordMm);
    blend(p.foam.chordHeight, r.foam.chordHeight, t.foam.chordHeight, f, u, chordMm);
    blend(p.foam.totalHeight, r.foam.totalHeight, t.foam.totalHeight, f, u, chordMm);
    blend(p.foam.frontMargin, r.foam.frontMargin, t.foam.frontMargin, f, u, chordMm);
    blend(p.foam.rearMargin, r.foam.rearMargin, t.foam.rearMargin, f, u, chordMm);
    blend(p.foam.wireCompensation, r.foam.wireCompensation, t.foam.wireCompensation, f, u, chordMm);
    blend(p.text.x, r.text.x, t.text.x, f, u, chordMm);
    blend(p.text.y, r.text.y, t.text.y, f, u, chordMm);
    p.text.fontSize = blendNumber(r.text.fontSize, t.text.fontSize, f);
    p.washout = blendNumber(r.washout, t.washout, f);
    // The radian value is recomputed so it agrees with the blended degrees, for example 2° gives
    // about 0.0349 rad.
    p.washoutRadians = static_cast<double>(p.washout) * std::acos(-1.0) / 180.0;
    // Indexing the tip's spars and holes by the root's last indexes is valid only because
    // templateMismatch has already confirmed the counts match.
    for (std::size_t i = 0; i <= r.sparLast; ++i) {
        Spar& s = p.spars[i];
        blend(s.position, r.spars[i].position, t.spars[i].position, f, u, chordMm);
        blend(s.width, r.spars[i].width, t.spars[i].width, f, u, chordMm);
        blend(s.depth, r.spars[i].depth, t.spars[i].depth, f, u, chordMm);
        blend(s.offset, r.spars[i].offset, t.spars[i].offset, f, u, chordMm);
    }
    for (std::size_t i = 0; i <= r.holeLast; ++i) {
        Hole& h = p.holes[i];
        blend(h.position, r.holes[i].position, t.holes[i].position, f, u, chordMm);
        blend(h.size1, r.holes[i].size1, t.holes[i].size1, f, u, chordMm);
        blend(h.size2, r.holes[i].size2, t.holes[i].size2, f, u, chordMm);
        blend(h.offsetY, r.holes[i].offsetY, t.holes[i].offsetY, f, u, chordMm);
    }
    blendStructure(p.structure, r.structure, t.structure, f, u, chordMm);
}

// A chord as the rib's chord box would hold it.
std::string chordText(double mm, Unit unit) {
    // The text has the precision the chord box holds: 254 mm in inches gives "10.000", and in mm
    // it gives "254.00".
    return unit == Unit::Inches ? formatNumber(mm / 25.4, "0.000") : formatNumber(mm, "0.00");
}

// A spar or hole that lies outside the chord of this rib.
std::string featureOutsideChord(const RibProject& p) {
    // positionFromLE comes from updateFeatureLocations, so this check must run after it. A slot at
    // 0 with no percent is empty and is skipped.
    const float c = p.chord.mm;
    for (std::size_t i = 0; i <= p.sparLast; ++i) {
        const Spar& s = p.spars[i];
        if (s.position.mm == 0 && !isPercent(s.position.text)) continue;
        if (s.positionFromLE < 0 || s.positionFromLE > c) return "spar " + std::to_string(i + 1) + " lies outside the chord";
    }
    for (std::size_t i = 0; i <= p.holeLast; ++i) {
        const Hole& h = p.holes[i];
        if (h.position.mm == 0 && !isPercent(h.position.text)) continue;
        if (h.positionFromLE < 0 || h.positionFromLE > c) return "hole " + std::to_string(i + 1) + " lies outside the chord";
    }
    return {};
}

}  // namespace

// Rib 1 is the root at 0 and the last rib is the tip at 1. Rib k between them reads fractions[k -
// 2], so with five ribs rib 3 takes fractions[1].
double wingRibFraction(const RibSetPlan& plan, int k) {
    if (k <= 1) return 0;
    if (k >= plan.ribCount()) return 1;
    return plan.fractions[static_cast<std::size_t>(k - 2)];
}

std::string wingRibNumber(const WingRib& rib) {
    return (rib.half ? "H" : "") + std::to_string(rib.number);
}

std::string wingRibBaseName(const WingRib& rib) {
    const std::string& n = rib.file.name;
    // Only the last extension is cut off, so "A&BR01in.dat" becomes "A&BR01in". A name with no dot
    // is kept whole.
    const auto dot = n.rfind('.');
    return dot == std::string::npos ? n : n.substr(0, dot);
}

std::string wingTemplateMismatch(const RibProject& rootTemplate, const RibProject& tipTemplate) {
    return templateMismatch(rootTemplate, tipTemplate);
}

std::string buildWingRib(WingRibSource source, const RibProject& rootTemplate, const RibProject* tipTemplate,
                         const Settings& settings, const Texts& texts, WingRib& rib) {
    const Unit unit = rootTemplate.unit();
    rib = WingRib{};
    rib.number = source.number;
    rib.half = source.half;
    rib.fraction = source.fraction;
    // blend starts equal to the fraction the rib was placed at.
    rib.blend = source.fraction;
    rib.chordMm = source.chordMm;
    rib.file = std::move(source.file);
    rib.ribWord = source.ribWord;
    const std::string ribName = source.ribWord + " " + wingRibNumber(rib);
    const auto refuse = [&](const std::string& why) { return ribName + " (" + rib.file.name + "): " + why; };

    RibProject& p = rib.project;
    p = rootTemplate;
    // The airfoil exactly as the set's file holds it, read back and prepared.
    AirfoilReadResult read = readAirfoilBytes(rib.file.text);
    // The airfoil is read from the exact text the set writes, so the template matches that file.
    // Four points or fewer are refused.
    if (!read.accepted() || read.airfoil.points.size() <= 4) return refuse("its airfoil file cannot be read back");
    const std::string path = source.folder + rib.file.name;
    p.airfoil = std::move(read.airfoil);
    p.airfoil.name = airfoilNameOf(path);
    p.airfoil.extension = airfoilExtensionOf(path);
    const PrepareResult prepared = prepareAirfoil(p.airfoil);
    // Only the first preparation failure is reported.
    if (!prepared.failures.empty()) return refuse(failureText(prepared.failures.front()));
    p.airfoilPath = path;
    p.airfoilLoaded = true;
    p.airfoilReadOk = true;
    // Viewing modes and inversion copied from the root template are switched off, so each rib
    // draws its plain airfoil.
    p.invertAirfoil = false;
    p.compareMode = p.thicknessCamberMode = p.simplePlotMode = false;

    const auto chordMm = static_cast<float>(rib.chordMm);
    // Blending comes before adjust, so a half rib's end and slant replace whatever the blend gave.
    if (tipTemplate) blendTemplates(p, rootTemplate, *tipTemplate, rib.fraction, chordMm);
    if (source.adjust) source.adjust(p);

    // The chord goes in as the chord box takes it, under the chord's rule:
    // a value it would correct for this rib refuses the build (a warning
    // that the sheeting leaves no rib does not).
    const RuleNotes chordNotes = setChord(p, chordText(rib.chordMm, unit));
    // setChord refuses only a chord it cannot take at all, so that case is reported as a zero
    // chord.
    if (chordNotes.refused()) return refuse("its chord is 0");
    // The chord text was rounded by chordText, so the exact chord replaces the mm value parsed
    // from it.
    p.chord.mm = chordMm;
    // Any note other than a warning means the rule would have corrected the value, so the rib is
    // refused with that note's text.
    for (const RuleNote& n : chordNotes.notes)
        if (n.outcome != RuleOutcome::Warned) return refuse(n.text(texts));
    if (!stocksFitChord(p)) return refuse("the two stocks together are wider than its chord");
    // Feature places must be computed from the final chord before the outside-chord, feature,
    // misfit and structure checks below read them.
    updateFeatureLocations(p);
    if (const std::string outside = featureOutsideChord(p); !outside.empty()) return refuse(outside);
    // Entries at or past HolePosition belong to holes and the others to spars. The entry index is
    // shown counting from 1.
    if (const auto entry = featureRefusal(p))
        return refuse(std::string(entry->value >= RibValue::HolePosition ? "hole " : "spar ") +
                      std::to_string(entry->entry + 1) + ": " + entry->text(texts));
    // A hole or notch that fits the root may break through a thinner rib.
    if (const auto misfits = featureMisfits(p); !misfits.empty()) return refuse(misfitsText(misfits, texts, "; "));
    if (const auto structure = structureRefusal(p)) return refuse(structure->text(texts));
    // Text the user edited stays as the template had it. Otherwise the label names the set, the
    // rib and its chord with the unit suffix.
    if (!p.text.userEdited)
        p.text.content = source.setName + " " + ribName + " " + texts.text("FrmInsText", "6") + " : " + p.chord.text +
                         p.unitSuffix();
    p.modified = false;
    try {
        // An export failure becomes this rib's refusal, not an exception that escapes the build.
        rib.geometry = exportDrawingPass(p, settings, texts);
    } catch (const std::exception& e) {
        return refuse(errorText(errorInfoOf(e)));
    }
    return {};
}

namespace {

// Builds rib source of a rib set's plan into build: false, build emptied and
// its refusal set, when the rib cannot be made.
bool addSetRib(WingRibSource source, const RibSetPlan& plan, const RibProject& rootTemplate,
               const RibProject* tipTemplate, const Settings& settings, const Texts& texts, WingBuild& build) {
    // Every rib of the set shares the plan's folder, rib word and the set name "<major>&<minor>".
    source.folder = plan.folder;
    source.setName = plan.majorName + "&" + plan.minorName;
    source.ribWord = plan.ribWord;
    WingRib rib;
    build.refusal = buildWingRib(std::move(source), rootTemplate, tipTemplate, settings, texts, rib);
    // A failed build holds no ribs, only the refusal, so callers never see a partial wing.
    if (!build.ok()) {
        build.ribs.clear();
        return false;
    }
    // A station is set only when the plan gives a span. Otherwise it stays unset, and the CSV
    // leaves it blank.
    if (plan.spanMm > 0) rib.stationMm = rib.fraction * plan.spanMm;
    build.ribs.push_back(std::move(rib));
    return true;
}

}  // namespace

WingBuild buildWingRibs(const RibSetPlan& plan, const EndAirfoil& major, const EndAirfoil& minor,
                        const RibProject& rootTemplate, const RibProject* tipTemplate, const Settings& settings,
                        const Texts& texts) {
    WingBuild build;
    // Templates that cannot be blended refuse the build before any rib is read.
    if (tipTemplate) {
        build.refusal = templateMismatch(rootTemplate, *tipTemplate);
        if (!build.ok()) return build;
    }
    // There is one file per rib in order, so rib k takes files[k - 1]. Each file is moved into its
    // source and is not reused.
    std::vector<RibFileText> files = ribSetFileTexts(plan, major, minor);
    build.ribs.reserve(files.size());
    for (int k = 1; k <= plan.ribCount(); ++k) {
        WingRibSource source;
        source.number = k;
        source.fraction = wingRibFraction(plan, k);
        // The end ribs take the plan's end chords, and inner rib k takes chords[k - 2] as with the
        // fractions.
        source.chordMm = k == 1 ? plan.majorChord : k == plan.ribCount() ? plan.minorChord
                                                                         : plan.chords[static_cast<std::size_t>(k - 2)];
        source.file = std::move(files[static_cast<std::size_t>(k - 1)]);
        if (!addSetRib(std::move(source), plan, rootTemplate, tipTemplate, settings, texts, build)) return build;
    }
    return build;
}

WingBuild buildWingHalfRibs(const RibSetPlan& plan, const EndAirfoil& major, const EndAirfoil& minor,
                            const RibProject& rootTemplate, const RibProject* tipTemplate, const Settings& settings,
                            const Texts& texts, const std::string& endText, float slantDeg) {
    // The plan of the places halfway between each two full ribs: its ribs
    // between the root and the tip are the half ribs.
    RibSetPlan mid = plan;
    // The midpoints of each pair of neighbouring ribs, root and tip included, become the inner
    // ribs of a new plan. With inner fractions {0.5}, f is {0, 0.5, 1} and the half ribs sit at
    // 0.25 and 0.75. Chords are averaged the same way.
    mid.fractions.clear();
    mid.chords.clear();
    std::vector<double> f{0}, c{plan.majorChord};
    f.insert(f.end(), plan.fractions.begin(), plan.fractions.end());
    c.insert(c.end(), plan.chords.begin(), plan.chords.end());
    f.push_back(1);
    c.push_back(plan.minorChord);
    for (std::size_t i = 0; i + 1 < f.size(); ++i) {
        mid.fractions.push_back((f[i] + f[i + 1]) / 2);
        mid.chords.push_back((c[i] + c[i + 1]) / 2);
    }
    WingBuild build;
    std::vector<RibFileText> files = ribSetFileTexts(mid, major, minor);
    EntryErrors ignored;
    // The half-rib end is parsed once, with errors ignored, and every half rib shares it.
    const LengthEntry end{endText, static_cast<float>(parseLengthMm(endText, rootTemplate.unit(), ignored))};
    // The new plan's first and last ribs lie at the root and tip, not between two full ribs, so
    // they are skipped.
    for (int k = 2; k < mid.ribCount(); ++k) {
        WingRibSource source;
        source.number = k - 1;  // after full rib k - 1
        source.half = true;
        source.fraction = mid.fractions[static_cast<std::size_t>(k - 2)];
        source.chordMm = mid.chords[static_cast<std::size_t>(k - 2)];
        source.file = std::move(files[static_cast<std::size_t>(k - 1)]);
        // Its files are named apart from the full ribs' and after the one before it: ...H01 after ...R01
        // (whatever letter the rib word gives the full ribs).
        source.file.name = plan.majorName + "&" + plan.minorName + "H" + (k - 1 <= 9 ? "0" : "") +
                           std::to_string(k - 1) + (plan.unit == Unit::Inches ? "in.dat" : ".dat");
        // adjust captures end by reference. It runs inside buildWingRib during this same call,
        // while end still exists.
        source.adjust = [&end, slantDeg](RibProject& p) {
            p.structure.halfRibEnd = end;
            p.structure.halfRibSlant = slantDeg;
        };
        if (!addSetRib(std::move(source), plan, rootTemplate, tipTemplate, settings, texts, build)) return build;
    }
    return build;
}

// Writes one row per rib: number, station, leading-edge offset, chord, blend and each spar's
// distance from the leading edge. Lengths use the unit's precision, and unset optional values are
// left blank.
std::string ribTableCsv(const std::vector<WingRib>& ribs, Unit unit) {
    const auto length = [unit](double mm) {
        return unit == Unit::Inches ? formatNumber(mm / 25.4, "0.0000") : formatNumber(mm, "0.000");
    };
    // A spar at 0 is an empty slot (the first always exists), as the chord check has it.
    const auto inUse = [](const Spar& s) { return !(s.position.mm == 0 && !isPercent(s.position.text)); };
    // There is one spar column for each slot up to the highest slot any rib uses. A rib lacking
    // that slot, or leaving it empty, gets an empty cell.
    std::size_t spars = 0;
    for (const WingRib& r : ribs)
        for (std::size_t i = 0; i <= r.project.sparLast; ++i)
            if (inUse(r.project.spars[i])) spars = std::max(spars, i + 1);
    std::string out = "rib,station,le_offset,chord,blend";
    for (std::size_t i = 1; i <= spars; ++i) out += ",spar" + std::to_string(i);
    out += "\n";
    for (const WingRib& r : ribs) {
        out += wingRibNumber(r) + "," + (r.stationMm ? length(*r.stationMm) : "") + "," +
               (r.leOffsetMm ? length(*r.leOffsetMm) : "") + "," + length(r.chordMm) + "," +
               formatNumber(r.blend, "0.00000");
        for (std::size_t i = 0; i < spars; ++i)
            out += "," + (i <= r.project.sparLast && inUse(r.project.spars[i]) ? length(r.project.spars[i].positionFromLE)
                                                                                : std::string());
        out += "\n";
    }
    return out;
}

// With stage given, the file contents are handed to it and no file is written directly. The first
// failure stops with the path and error text. written lists the paths done so far, and completed
// stays false after a cancel or failure.
WingWriteResult writeWingRibDxfFiles(const std::vector<WingRib>& ribs, const std::string& folder,
                                     const WingProgress& progress, AtomicFileSet* stage) {
    WingWriteResult result;
    const int total = static_cast<int>(ribs.size());
    for (int i = 0; i < total; ++i) {
        const WingRib& rib = ribs[static_cast<std::size_t>(i)];
        const std::string path = folder + wingRibBaseName(rib) + ".dxf";
        try {
            if (stage)
                stage->add(path, ribDxfContent(rib.project, rib.geometry));
            else
                writeDxfFile(path, rib.project, rib.geometry);
        } catch (const std::exception& e) {
            result.error = path + ": " + errorText(errorInfoOf(e));
            return result;
        }
        result.written.push_back(path);
        if (progress && !progress(i + 1, total)) return result;
    }
    result.completed = true;
    return result;
}

std::string twistWingBoards(std::vector<WingRib>& ribs, double tipWashoutDeg, const Texts& texts,
                            std::string_view ribWord) {
    double span = 0;
    // The span is the furthest station among the ribs, and 0 when no rib has a station.
    for (const WingRib& rib : ribs) span = std::max(span, rib.stationMm.value_or(0));
    std::vector<double> washouts;
    for (const WingRib& rib : ribs)
        washouts.push_back(tipWashoutDeg * (span > 0 && rib.stationMm ? *rib.stationMm / span : rib.fraction));
    return twistWingBoards(ribs, washouts, texts, ribWord);
}

std::string twistWingBoards(std::vector<WingRib>& ribs, const std::vector<double>& washoutsDeg, const Texts& texts,
                            std::string_view ribWord) {
    // An empty wing, or a washout count different from the rib count, changes nothing and refuses
    // nothing.
    if (ribs.empty() || washoutsDeg.size() != ribs.size()) return {};
    const RibProject& root = ribs.front().project;
    const auto rootBoard = boardLine(root);
    // Without a board line on the root, there is nothing to measure the other ribs from, so
    // nothing changes.
    if (!rootBoard) return {};
    const double deg = std::acos(-1.0) / 180.0;
    // The root's place on the board: its leading edge's height and its pitch.
    const double phi0 = std::atan2(rootBoard->yLE - rootBoard->yTE, rootBoard->chord);
    const double h = -rootBoard->yLE * std::cos(phi0);
    for (std::size_t k = 0; k < ribs.size(); ++k) {
        WingRib& rib = ribs[k];
        RibProject& p = rib.project;
        const double phi = phi0 + washoutsDeg[k] * deg;
        const double c = p.chord.mm;
        // At phi = 0 both depths equal h, which is a flat rib. With h = 10, c = 200 and phi = 0.01
        // rad, le is about 10.0005 and te is about 12.0.
        const double le = h / std::cos(phi);
        const double te = (h + c * std::sin(phi)) / std::cos(phi);
        BoardLine& b = p.structure.board;
        // The board switches to explicit depths with its own washout cleared, so the twist is not
        // applied a second time.
        b.mode = BoardMode::Depths;
        b.washout = 0;
        b.leDepth.set(formatLength(le, p.unit()), static_cast<float>(le));
        b.teDepth.set(formatLength(te, p.unit()), static_cast<float>(te));
        // The first rib whose new board breaks a structure rule stops the loop. Ribs before it
        // keep their new depths.
        if (const auto refused = structureRefusal(p))
            return std::string(ribWord) + " " + wingRibNumber(rib) + " (" + rib.file.name +
                   "): " + refused->text(texts);
    }
    return {};
}

}  // namespace morvaine
