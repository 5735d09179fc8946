#include "tools/WingPlanJob.h"

#include <cmath>

#include "airfoil/AirfoilLoading.h"
#include "formats/AirfoilFileWriter.h"
#include "formats/RibComponentsFile.h"
#include "rib/StructureLayout.h"
#include "text/TextHelpers.h"
#include "tools/RibAngleTools.h"

namespace morvaine {
namespace {

// The whole wing as one set, for the rib set's title and summary lines.
RibSetPlan setPlanOf(const WingPlan& plan, const WingFileWords& words) {
    RibSetPlan set;
    set.majorName = plan.name;
    set.unit = plan.unit;
    set.ribWord = words.ribWord;
    set.chordWord = words.chordWord;
    set.folder = words.folder;
    set.spanMm = plan.spanMm;
    const WingPlanRib& first = plan.ribs.front();
    const WingPlanRib& last = plan.ribs.back();
    set.majorChord = static_cast<float>(first.chordMm);
    set.minorChord = static_cast<float>(last.chordMm);
    set.majorChordText = displayLength(first.chordMm, plan.unit);
    set.minorChordText = displayLength(last.chordMm, plan.unit);
    for (std::size_t k = 1; k + 1 < plan.ribs.size(); ++k) {
        set.fractions.push_back(plan.ribs[k].wingFraction);
        set.chords.push_back(plan.ribs[k].chordMm);
    }
    return set;
}

std::string ribFileNameOf(const WingPlan& plan, const WingFileWords& words, int k) {
    const std::string letter = words.ribWord.empty() ? std::string() : words.ribWord.substr(0, 1);
    return plan.name + letter + (k <= 9 ? "0" : "") + std::to_string(k) +
           (plan.unit == Unit::Inches ? "in.dat" : ".dat");
}

// The half rib after full rib k: "H" where the full ribs' files take the rib word's letter.
std::string halfRibFileNameOf(const WingPlan& plan, int k) {
    return plan.name + "H" + (k <= 9 ? "0" : "") + std::to_string(k) + (plan.unit == Unit::Inches ? "in.dat" : ".dat");
}

std::string halfRibTitle(const WingPlan& plan, const WingFileWords& words, const WingPlanRib& r) {
    const std::string chord =
        plan.unit == Unit::Inches ? displayLength(r.chordMm, Unit::Inches) : formatNumber(r.chordMm, "0.00");
    return words.ribWord + " H" + std::to_string(r.after) + " " + words.chordWord + " : " + chord +
           (plan.unit == Unit::Inches ? " in" : "");
}

// The rib's section: its panel's airfoils blended at its place. A rib square
// to a swept spar is not as long as the chord in the line of flight (shorter
// where the edges sweep with the spar) but keeps that chord's heights: its
// ordinates are scaled as the oblique rib scales them.
std::vector<AirfoilPoint> ribPoints(const MatchedStations& matched, const WingPlanRib& r) {
    std::vector<AirfoilPoint> points = blendedRib(matched, r.blend);
    if (r.square()) points = scaledOrdinates(std::move(points), r.flightChordMm / r.chordMm);
    return points;
}

std::vector<MatchedStations> panelStations(const WingPlan& plan, const WingAirfoils& airfoils) {
    std::vector<MatchedStations> stations;
    for (const WingPanelGeometry& g : plan.panels)
        stations.push_back(matchStations(airfoils.byName.at(g.rootAirfoil), airfoils.byName.at(g.tipAirfoil)));
    return stations;
}

// What the plan sets on the template of rib r: its washout when the plan
// gives one, its spars where their lines cross it, the end of a half rib.
void applyPlanRib(const WingPlan& plan, const WingPlanRib& r, Unit unit, RibProject& p) {
    if (plan.washoutGiven) {
        // As the dialogs store it: the heel's negated (its trailing edge up), the foam template's as entered.
        const double w = p.baseMode == BaseMode::Heel ? -r.washoutDeg : r.washoutDeg;
        p.washout = static_cast<float>(w);
        p.washoutRadians = w * std::acos(-1.0) / 180.0;
    }
    if (r.after > 0) {
        EntryErrors ignored;
        p.structure.halfRibEnd = LengthEntry{r.halfEndText, static_cast<float>(parseLengthMm(r.halfEndText, unit, ignored))};
        p.structure.halfRibSlant = static_cast<float>(r.halfSlantDeg);
    }
    if (plan.spars.empty()) return;
    for (std::size_t i = 0; i < plan.spars.size(); ++i) {
        const WingSparGeometry& g = plan.spars[i];
        Spar s;
        const double x = r.sparsFromLeMm[i];
        s.position.set(formatNumber(unit == Unit::Inches ? x / 25.4 : x, "0.0###"), static_cast<float>(x));
        const double w = r.sparWidthsMm[i];
        // The width as written when the spar is square to the rib, else the wider cut it needs.
        s.width.set(w == g.widthMm ? g.widthText : formatNumber(unit == Unit::Inches ? w / 25.4 : w, "0.0###"),
                    static_cast<float>(w));
        s.depth.set(g.depthText, static_cast<float>(g.depthMm));
        s.upperMode = g.upper;
        s.lowerMode = g.lower;
        p.spars[i] = s;
    }
    p.sparLast = static_cast<std::uint8_t>(plan.spars.size() - 1);
}

}  // namespace

WingAirfoils loadWingAirfoils(const WingDescription& wing, const std::filesystem::path& folder) {
    WingAirfoils out;
    for (std::size_t i = 0; i < wing.panels.size(); ++i) {
        const WingPanel& p = wing.panels[i];
        for (const auto& named : {std::pair{"root_airfoil", &p.rootAirfoil}, std::pair{"tip_airfoil", &p.tipAirfoil}}) {
            const WingValue* v = named.second;
            if (out.byName.count(v->text)) continue;
            const auto refuse = [&](std::string detail) {
                out.problem = WingProblem{"panel" + std::to_string(i + 1), named.first, v->line,
                                          WingMessage::UnknownAirfoil, std::move(detail)};
                return out;
            };
            if (!isPlainFileName(v->text)) return refuse(v->text);
            const auto found = findFileIgnoringCase(folder, v->text);
            if (!found) return refuse(v->text);
            const AirfoilLoadResult r = loadAirfoil(found->string(), AirfoilLoadOptions{false, false});
            if (!r.opens()) return refuse(v->text);
            out.byName[v->text] = endAirfoilOf(r.airfoil);
            out.paths[v->text] = found->string();
        }
    }
    return out;
}

std::vector<RibFileText> wingPlanAirfoilFiles(const WingPlan& plan, const WingAirfoils& airfoils,
                                              const WingFileWords& words) {
    std::vector<RibFileText> files;
    if (plan.ribs.size() < 2) return files;
    const RibSetPlan set = setPlanOf(plan, words);
    const std::vector<MatchedStations> stations = panelStations(plan, airfoils);
    AirfoilFileLayout layout;
    layout.separator = "   ";
    for (std::size_t k = 0; k < plan.ribs.size(); ++k) {
        const WingPlanRib& r = plan.ribs[k];
        const int number = static_cast<int>(k) + 1;
        files.push_back({ribFileNameOf(plan, words, number),
                         airfoilFileText(ribTitle(set, number), ribPoints(stations[static_cast<std::size_t>(r.panel)], r),
                                         layout)});
    }
    return files;
}

std::vector<RibFileText> wingPlanHalfRibFiles(const WingPlan& plan, const WingAirfoils& airfoils,
                                              const WingFileWords& words) {
    std::vector<RibFileText> files;
    const std::vector<MatchedStations> stations = panelStations(plan, airfoils);
    AirfoilFileLayout layout;
    layout.separator = "   ";
    for (const WingPlanRib& r : plan.halfRibs)
        files.push_back({halfRibFileNameOf(plan, r.after),
                         airfoilFileText(halfRibTitle(plan, words, r),
                                         ribPoints(stations[static_cast<std::size_t>(r.panel)], r), layout)});
    return files;
}

RibFileText wingPlanSummary(const WingPlan& plan, const WingFileWords& words, const Texts& texts) {
    if (plan.ribs.size() < 2) return {plan.name + ".txt", {}};
    return {plan.name + ".txt", joinedLines(ribSetSummaryLines(setPlanOf(plan, words), texts))};
}

WingBuild buildWingPlanRibs(const WingPlan& plan, const WingAirfoils& airfoils, const RibProject& rootTemplate,
                            const RibProject* tipTemplate, const Settings& settings, const Texts& texts,
                            const WingFileWords& words) {
    WingBuild build;
    if (tipTemplate) {
        build.refusal = wingTemplateMismatch(rootTemplate, *tipTemplate);
        if (!build.ok()) return build;
    }
    std::vector<RibFileText> files = wingPlanAirfoilFiles(plan, airfoils, words);
    std::vector<RibFileText> halfFiles = wingPlanHalfRibFiles(plan, airfoils, words);
    const Unit unit = rootTemplate.unit();
    const auto add = [&](const WingPlanRib& r, int number, RibFileText file) {
        WingRibSource source;
        source.number = number;
        source.half = r.after > 0;
        source.fraction = r.wingFraction;
        source.chordMm = r.chordMm;
        source.file = std::move(file);
        source.folder = words.folder;
        source.setName = plan.name;
        source.ribWord = words.ribWord;
        source.adjust = [&plan, &r, unit](RibProject& p) { applyPlanRib(plan, r, unit, p); };
        WingRib rib;
        build.refusal = buildWingRib(std::move(source), rootTemplate, tipTemplate, settings, texts, rib);
        if (!build.ok()) return false;
        rib.stationMm = r.stationMm;
        rib.leOffsetMm = r.leOffsetMm;
        rib.blend = r.blend;
        build.ribs.push_back(std::move(rib));
        return true;
    };
    bool ok = true;
    for (std::size_t k = 0; ok && k < files.size(); ++k)
        ok = add(plan.ribs[k], static_cast<int>(k) + 1, std::move(files[k]));
    for (std::size_t k = 0; ok && k < halfFiles.size(); ++k)
        ok = add(plan.halfRibs[k], plan.halfRibs[k].after, std::move(halfFiles[k]));
    // On a board line the wing builds flat with the plan's twist: each rib's
    // board turned by its own washout, so that its tabs reach the board.
    if (ok && plan.washoutGiven && boardLine(build.ribs.front().project)) {
        std::vector<double> washouts;
        for (const WingPlanRib& r : plan.ribs) washouts.push_back(r.washoutDeg);
        for (const WingPlanRib& r : plan.halfRibs) washouts.push_back(r.washoutDeg);
        build.refusal = twistWingBoards(build.ribs, washouts, texts, words.ribWord);
        ok = build.ok();
    }
    if (!ok) build.ribs.clear();
    return build;
}

}  // namespace morvaine
