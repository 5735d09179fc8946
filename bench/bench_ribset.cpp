// The whole full set of ribs in process, from two 200-point airfoils: the 92
// rib files and the summary made in memory (the program's own work), and
// the same written to a temporary folder, where flushing 93 files to disk
// takes most of the time.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <random>

#include "airfoil/Airfoil.h"
#include "platform/WindowlessPlatform.h"
#include "project/RibProject.h"
#include "text/Texts.h"
#include "tools/FullRibSetTool.h"

namespace {

// Answers every message with Ok, so compute never waits for a user.
class QuietPlatform final : public morvaine::WindowlessPlatform {
public:
    using PlatformServices::message;
    morvaine::MessageAnswer message(const morvaine::MessageRequest&) override { return morvaine::MessageAnswer::Ok; }
};

// 100 points from the trailing edge to the leading edge, 100 back.
morvaine::Airfoil airfoil200(const char* name, double thickness) {
    // The upper surface runs from the trailing edge at x = 1 to the leading edge at x = 0, and the
    // lower surface runs back. half(x) is the half thickness scaled by 5 × thickness, and 0.02x(1
    // − x) adds the same camber to both surfaces.
    morvaine::Airfoil a;
    a.name = name;
    auto half = [thickness](double x) {
        return 5 * thickness * (0.2969 * std::sqrt(x) - 0.126 * x - 0.3516 * x * x + 0.2843 * x * x * x - 0.1036 * x * x * x * x);
    };
    for (int i = 0; i < 100; ++i) {
        // For i = 0 to 99, (1 + cos(πi/99))/2 falls from 1 to 0; at i = 99, cos π = −1 gives x =
        // 0. The cosine spacing packs points near both edges, and i = 0 is set to exactly 1.0.
        const double x = i == 0 ? 1.0 : (1 + std::cos(M_PI * i / 99)) / 2;
        a.points.push_back({x, half(x) + 0.02 * x * (1 - x)});
    }
    for (int j = 1; j <= 100; ++j) {
        // For j = 1 to 100, (j − 0.5)/99.5 runs from about 0.005 to 1, so the leading-edge point
        // is not repeated; j = 100 is set to exactly 1.0, which closes the trailing edge.
        const double x = j == 100 ? 1.0 : (1 - std::cos(M_PI * (j - 0.5) / 99.5)) / 2;
        a.points.push_back({x, -half(x) + 0.02 * x * (1 - x)});
    }
    return a;
}

void BM_FullRibSet_92Ribs_Written(benchmark::State& state) {
    namespace fs = std::filesystem;
    std::random_device rd;
    const fs::path folder = fs::temp_directory_path() / ("morvaine-bench-ribset-" + std::to_string(rd()));
    fs::create_directories(folder);
    morvaine::RibProject project;
    project.generatedAirfoilFolder = folder.string();
    const morvaine::MapTexts texts{{"MainTolbar", "25", "Rib"}, {"MainTolbar", "13", "Chord"}};
    QuietPlatform platform;
    const morvaine::Airfoil root = airfoil200("root", 0.12), tip = airfoil200("tip", 0.09);
    for (auto _ : state) {
        // A new tool in each iteration keeps state from one run out of the next; any outcome other
        // than Written stops the benchmark.
        morvaine::FullRibSetTool tool(project, texts, platform);
        tool.setEndAirfoil(0, root);
        tool.setEndAirfoil(1, tip);
        tool.countField = "90";
        tool.chordFields = {"300", "150"};
        if (tool.compute() != morvaine::RibSetOutcome::Written) {
            state.SkipWithError("the set was not written");
            break;
        }
    }
    fs::remove_all(folder);
}
// Real time is measured because flushing the files to disk is mostly waiting, not CPU time.
BENCHMARK(BM_FullRibSet_92Ribs_Written)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FullRibSet_92Ribs_InMemory(benchmark::State& state) {
    const morvaine::MapTexts texts;
    const morvaine::EndAirfoil root = morvaine::endAirfoilOf(airfoil200("root", 0.12));
    const morvaine::EndAirfoil tip = morvaine::endAirfoilOf(airfoil200("tip", 0.09));
    morvaine::RibSetPlan plan;
    plan.majorName = "root";
    plan.minorName = "tip";
    plan.ribWord = "Rib";
    plan.chordWord = "Chord";
    plan.majorChord = 300;
    plan.minorChord = 150;
    // The fractions are i/91 for i = 1 to 90, and the chords fall linearly: i = 1 gives 300 −
    // 150/91 ≈ 298.35 and i = 90 gives ≈ 151.65. The end chords are not in the lists.
    for (int i = 1; i <= 90; ++i) {
        plan.fractions.push_back(i / 91.0);
        plan.chords.push_back(300 - 150.0 * i / 91.0);
    }
    for (auto _ : state) {
        // Only the rib file texts and the joined summary are made, in memory, so nothing here
        // touches the disk.
        auto files = morvaine::ribSetFileTexts(plan, root, tip);
        auto summary = morvaine::joinedLines(morvaine::ribSetSummaryLines(plan, texts));
        benchmark::DoNotOptimize(files.data());
        benchmark::DoNotOptimize(summary.data());
    }
}
BENCHMARK(BM_FullRibSet_92Ribs_InMemory)->Unit(benchmark::kMillisecond);

}  // namespace
