// The cut parts of a whole wing: 92 ribs (the largest full set) from two real
// airfoils, each with two spars and two holes, made parts and written as one
// DXF and one SVG file per rib.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "airfoil/AirfoilLoading.h"
#include "formats/PartFiles.h"
#include "parts/RibPart.h"
#include "platform/WindowlessPlatform.h"
#include "project/RibProject.h"
#include "text/TextHelpers.h"
#include "text/Texts.h"
#include "tools/FullRibSetTool.h"
#include "tools/WingSet.h"

namespace {

namespace fs = std::filesystem;
using namespace morvaine;

// Answers every message with Ok without showing anything, so the tool and the rib building never
// wait for an answer.
class QuietPlatform final : public WindowlessPlatform {
public:
    using PlatformServices::message;
    MessageAnswer message(const MessageRequest&) override { return MessageAnswer::Ok; }
};

// Builds one wing for a benchmark: it plans a set between two airfoils, fills in the root rib's
// spars and holes, and turns them into one project per rib; the destructor removes the temporary
// folder.
struct PartsWing {
    fs::path folder;
    RibProject settingsProject;
    MapTexts texts{{"MainTolbar", "25", "Rib"}, {"MainTolbar", "13", "Chord"}};
    QuietPlatform platform;
    FullRibSetTool tool{settingsProject, texts, platform};
    RibProject root;
    Settings settings;
    WingBuild wing;

    PartsWing() {
        std::random_device rd;
        // A random number in the name keeps the folders of separate runs apart.
        folder = fs::temp_directory_path() / ("morvaine-bench-parts-" + std::to_string(rd()));
        fs::create_directories(folder);
        // The tool's generated airfoil folder is pointed at the temporary folder, which is removed
        // afterwards.
        settingsProject.generatedAirfoilFolder = folder.string();
        auto load = [](const char* name) {
            return loadAirfoil(std::string(MORVAINE_TEST_DATA) + "/" + name, AirfoilLoadOptions{false, false}).airfoil;
        };
        tool.setEndAirfoil(0, load("naca2412.dat"));
        tool.setEndAirfoil(1, load("SD7003.dat"));
        // A count of 90 with chords of 300 and 150 mm; together with the two end ribs this gives
        // the 92 ribs of the title.
        tool.countField = "90";
        tool.chordFields = {"300", "150"};
        // The plan is checked once its fields are filled, and before tool.plan() is passed to
        // buildWingRibs.
        tool.checkPlan();
        root.sheeting.set("1.5", 1.5f);
        root.leStock.set("4", 4);
        root.teStock.set("10", 10);
        root.sparLast = 1;
        root.spars[0].position.set("25%", 0);
        root.spars[1].position.set("60%", 0);
        root.spars[1].kind = SparKind::Parallel;
        root.holeLast = 1;
        root.holes[0].position.set("40%", 0);
        root.holes[1].position.set("50%", 0);
        for (int i = 0; i < 2; ++i) {
            Spar& s = root.spars[static_cast<std::size_t>(i)];
            s.width.set("5", 5);
            s.depth.set("3", 3);
            s.upperMode = s.lowerMode = NotchMode::UnderSheeting;
            Hole& h = root.holes[static_cast<std::size_t>(i)];
            h.size1.set("6", 6);
            h.centred = 1;
        }
        root.spars[1].upperMode = NotchMode::None;  // the second spar only under the rib
        wing = buildWingRibs(tool.plan(), tool.end(0), tool.end(1), root, nullptr, settings, texts);
    }
    ~PartsWing() {
        // The error_code overload is used, so a failed removal in the destructor does not throw.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

void BM_Parts_92Ribs_DxfAndSvg(benchmark::State& state) {
    PartsWing w;
    // If the wing is refused, its refusal text becomes the error and nothing is timed.
    if (!w.wing.ok()) {
        state.SkipWithError(w.wing.refusal.c_str());
        return;
    }
    PartOptions options;
    options.kerfMm = 0.2;
    for (auto _ : state) {
        // As the wing job writes a set: one flush to disk for all the files.
        AtomicFileSet files;
        // Every rib is turned into a part with a 0.2 mm kerf; the first rib refused reports its
        // number and refusal key and ends the benchmark.
        for (const WingRib& rib : w.wing.ribs) {
            const PartResult r = buildRibPart(rib.project, options, rib.number, "rib");
            if (!r.ok()) {
                state.SkipWithError(("rib " + std::to_string(rib.number) + " refused, key " + r.refusal->key).c_str());
                return;
            }
            // The writers take a list of parts, so each part is wrapped alone to give one DXF and
            // one SVG per rib, named rib plus its number.
            const std::vector<RibPart> one{*r.part};
            const std::string stem = (w.folder / ("rib" + std::to_string(rib.number))).string();
            files.add(stem + ".dxf", partsDxfContent(one, Unit::Millimetres));
            files.add(stem + ".svg", partsSvgContent(one, Unit::Millimetres));
        }
        // All the files added in this iteration are written at once; a new set is made in each
        // iteration.
        files.commit();
    }
}
BENCHMARK(BM_Parts_92Ribs_DxfAndSvg)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {
// Times only building the parts for every rib, with nothing written to disk.
void BM_Parts_92Ribs_GeometryOnly(benchmark::State& state) {
    PartsWing w;
    PartOptions options;
    options.kerfMm = 0.2;
    for (auto _ : state)
        for (const WingRib& rib : w.wing.ribs) benchmark::DoNotOptimize(buildRibPart(rib.project, options, rib.number, "rib"));
}
BENCHMARK(BM_Parts_92Ribs_GeometryOnly)->Unit(benchmark::kMillisecond);
}  // namespace
