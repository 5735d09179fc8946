// The whole wing in one go: 92 ribs (the largest full set) from two real
// airfoils, each with two spars and two holes, in the three parts of the
// job: the ribs' templates and geometry, one DXF file per rib, and the PDF
// with every rib (with Qt only).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "airfoil/AirfoilLoading.h"
#include "platform/WindowlessPlatform.h"
#include "project/RibProject.h"
#include "text/Texts.h"
#include "tools/FullRibSetTool.h"
#include "tools/WingSet.h"

#ifdef MORVAINE_BENCH_WITH_QT
#include "QtPrinter.h"
#include "tools/WingPrint.h"
#endif

namespace {

namespace fs = std::filesystem;
using namespace morvaine;

// Answers every message request with Ok, so a dialog raised while building or printing never waits
// for an answer inside a timed loop; the using-declaration keeps the base class's other message
// overloads visible beside this override.
class QuietPlatform final : public WindowlessPlatform {
public:
    using PlatformServices::message;
    MessageAnswer message(const MessageRequest&) override { return MessageAnswer::Ok; }
};

// Reads the airfoil from the test data folder with both load options off and keeps only its
// airfoil, dropping the rest of the load result.
Airfoil loadedFile(const char* name) {
    return loadAirfoil(std::string(MORVAINE_TEST_DATA) + "/" + name, AirfoilLoadOptions{false, false}).airfoil;
}

// The members are built in declaration order, so settingsProject, texts and platform exist before
// tool, which is built from references to all three.
struct Wing92 {
    fs::path folder;
    RibProject settingsProject;
    MapTexts texts{{"MainTolbar", "25", "Rib"}, {"MainTolbar", "13", "Chord"}};
    QuietPlatform platform;
    FullRibSetTool tool{settingsProject, texts, platform};
    RibProject root;
    Settings settings;

    // A random number in the folder name gives each fixture its own folder for the generated
    // airfoils; checkPlan runs only after the count and chord fields are set, so the plan reflects
    // them.
    Wing92() {
        std::random_device rd;
        folder = fs::temp_directory_path() / ("morvaine-bench-wing-" + std::to_string(rd()));
        fs::create_directories(folder);
        settingsProject.generatedAirfoilFolder = folder.string();
        tool.setEndAirfoil(0, loadedFile("naca2412.dat"));
        tool.setEndAirfoil(1, loadedFile("SD7003.dat"));
        tool.countField = "90";
        tool.chordFields = {"300", "150"};
        tool.checkPlan();
        // sparLast and holeLast hold the last used index, so 1 means the two entries 0 and 1 that
        // the loop below fills.
        root.sparLast = 1;
        root.spars[0].position.set("25%", 0);
        root.spars[1].position.set("70%", 0);
        root.holeLast = 1;
        root.holes[0].position.set("45%", 0);
        root.holes[1].position.set("55%", 0);
        for (int i = 0; i < 2; ++i) {
            Spar& s = root.spars[static_cast<std::size_t>(i)];
            s.width.set("6", 6);
            s.depth.set("3", 3);
            // Each spar is 6 wide and 3 deep with both notches under the sheeting; each hole is
            // centred with a size of 8.
            s.upperMode = s.lowerMode = NotchMode::UnderSheeting;
            Hole& h = root.holes[static_cast<std::size_t>(i)];
            h.size1.set("8", 8);
            h.centred = 1;
        }
    }
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    ~Wing92() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    WingBuild build() { return buildWingRibs(tool.plan(), tool.end(0), tool.end(1), root, nullptr, settings, texts); }
};

// The fixture is set up outside the loop, so only buildWingRibs is timed; DoNotOptimize on the
// ribs keeps the build from being optimised away.
void BM_Wing_92Ribs_Geometry(benchmark::State& state) {
    Wing92 wing;
    for (auto _ : state) {
        WingBuild b = wing.build();
        if (!b.ok()) state.SkipWithError(b.refusal.c_str());
        benchmark::DoNotOptimize(b.ribs.data());
    }
}
BENCHMARK(BM_Wing_92Ribs_Geometry)->Unit(benchmark::kMillisecond);

// The ribs are built once before the loop, so only the writing is timed; each iteration writes the
// same files again into the fixture's folder.
void BM_Wing_92Ribs_Dxf(benchmark::State& state) {
    Wing92 wing;
    const WingBuild b = wing.build();
    for (auto _ : state) {
        const WingWriteResult r = writeWingRibDxfFiles(b.ribs, wing.folder.string() + "/");
        if (!r.completed) state.SkipWithError(r.error.c_str());
    }
}
BENCHMARK(BM_Wing_92Ribs_Dxf)->Unit(benchmark::kMillisecond);

#ifdef MORVAINE_BENCH_WITH_QT
// A new printer is made in each iteration and writes the same wing.pdf, so each pass times a whole
// print to PDF.
void BM_Wing_92Ribs_Pdf(benchmark::State& state) {
    Wing92 wing;
    WingBuild b = wing.build();
    for (auto _ : state) {
        gui::QtPrinter printer(gui::QtPrinter::Target::Pdf);
        printer.setOutputFile((wing.folder / "wing.pdf").string());
        const WingPrintResult r = printWingRibs(b.ribs, wing.settings, wing.texts, wing.platform, printer);
        if (r.outcome != PrintOutcome::Printed) state.SkipWithError("not printed");
    }
}
BENCHMARK(BM_Wing_92Ribs_Pdf)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
