#include "tools/WingPlanJob.h"

#include <cmath>

#include "airfoil/AirfoilLoading.h"
#include "formats/AirfoilFileWriter.h"
#include "formats/RibComponentsFile.h"
#include "text/TextHelpers.h"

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
    std::vector<MatchedStations> stations;
    for (const WingPanelGeometry& g : plan.panels)
        stations.push_back(matchStations(airfoils.byName.at(g.rootAirfoil), airfoils.byName.at(g.tipAirfoil)));
    AirfoilFileLayout layout;
    layout.separator = "   ";
    for (std::size_t k = 0; k < plan.ribs.size(); ++k) {
        const WingPlanRib& r = plan.ribs[k];
        const int number = static_cast<int>(k) + 1;
        const auto& matched = stations[static_cast<std::size_t>(r.panel)];
        files.push_back({ribFileNameOf(plan, words, number),
                         airfoilFileText(ribTitle(set, number), blendedRib(matched, r.blend), layout)});
    }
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
    const Unit unit = rootTemplate.unit();
    for (std::size_t k = 0; k < files.size(); ++k) {
        const WingPlanRib& r = plan.ribs[k];
        WingRibSource source;
        source.number = static_cast<int>(k) + 1;
        source.fraction = r.wingFraction;
        source.chordMm = r.chordMm;
        source.file = std::move(files[k]);
        source.folder = words.folder;
        source.setName = plan.name;
        source.ribWord = words.ribWord;
        source.adjust = [&plan, &r, unit](RibProject& p) {
            if (plan.washoutGiven) {
                p.washout = static_cast<float>(r.washoutDeg);
                p.washoutRadians = r.washoutDeg * std::acos(-1.0) / 180.0;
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
        };
        WingRib rib;
        build.refusal = buildWingRib(std::move(source), rootTemplate, tipTemplate, settings, texts, rib);
        if (!build.ok()) {
            build.ribs.clear();
            return build;
        }
        rib.stationMm = r.stationMm;
        rib.leOffsetMm = r.leOffsetMm;
        rib.blend = r.blend;
        build.ribs.push_back(std::move(rib));
    }
    return build;
}

}  // namespace morvaine
