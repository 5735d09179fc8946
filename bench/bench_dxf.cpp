// DXF export: one rib with every feature built in memory (its drawing pass
// and the file's text), and the whole `morvaine-cli dxf` process.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "text/Texts.h"
#include "airfoil/AirfoilPreparation.h"
#include "airfoil/AirfoilReader.h"
#include "commands/DxfExportCommand.h"
#include "formats/DxfWriter.h"

namespace {

using namespace morvaine;

// naca2412 on a 200 mm chord: foam template, sheeting, both stocks, four
// spars of the different kinds and four holes.
RibProject fullRib() {
    // The airfoil bytes are read and prepared first; then each length entry gets its shown text
    // and its number together, and the stocks, foam template, washout, spars and holes are filled
    // in.
    RibProject p;
    std::ifstream in(std::string(MORVAINE_TEST_DATA) + "/naca2412.dat", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    AirfoilReadResult r = readAirfoilBytes(bytes);
    p.airfoil = std::move(r.airfoil);
    p.airfoil.name = "naca2412";
    prepareAirfoil(p.airfoil);
    p.airfoilLoaded = true;
    p.leStock.set("5", 5);
    p.teStock.set("10", 10);
    p.baseMode = BaseMode::Foam;
    p.foam.frontMargin.set("20", 20);
    p.foam.rearMargin.set("10", 10);
    p.foam.totalHeight.set("40", 40);
    p.foam.chordHeight.set("15", 15);
    p.foam.wireCompensation.set("0.5", 0.5f);
    p.washout = 2;
    const float sparAt[] = {30, 60, 100, 140};
    // The spars take the SparKind values 0 to 3 in turn, which gives one of each kind, at 30, 60,
    // 100 and 140 mm.
    for (std::uint8_t i = 0; i < 4; ++i) {
        Spar& s = p.spars[i];
        s.position.set(std::to_string(sparAt[i]), sparAt[i]);
        s.width.set("5", 5);
        s.depth.set("4", 4);
        s.kind = static_cast<SparKind>(i);
        s.upperMode = NotchMode::UnderSheeting;
        s.lowerMode = NotchMode::UnderOutline;
    }
    // sparLast is the index of the last spar set here, so 3 means four spars; holeLast below
    // follows the same rule.
    p.sparLast = 3;
    const float holeAt[] = {45, 80, 120, 160};
    for (std::uint8_t i = 0; i < 4; ++i) {
        Hole& h = p.holes[i];
        h.position.set(std::to_string(holeAt[i]), holeAt[i]);
        // i % 2 alternates between the first two HoleShape values: 0, 1, 0, 1.
        h.shape = static_cast<HoleShape>(i % 2);
        h.size1.set("8", 8);
        h.size2.set("5", 5);
        h.centred = 1;
    }
    p.holeLast = 3;
    // Runs once all spars and holes have their positions, so the locations match the finished
    // project before it is returned.
    updateFeatureLocations(p);
    return p;
}

void BM_DxfExport_FullRib_InMemory(benchmark::State& state) {
    // The rib is built once, outside the loop; each iteration times one drawing pass with default
    // settings and empty texts, plus the DXF text made from it.
    const RibProject p = fullRib();
    const Settings settings;
    const MapTexts texts;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string content = ribDxfContent(p, exportDrawingPass(p, settings, texts));
        bytes = content.size();
        benchmark::DoNotOptimize(content.data());
    }
    // The size of the last file is reported next to the timing, so a change in output size shows
    // up with it.
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_DxfExport_FullRib_InMemory)->Unit(benchmark::kMicrosecond);

// The text alone, from the layout values of one drawing pass.
void BM_DxfWrite_FullRib_TextOnly(benchmark::State& state) {
    const RibProject p = fullRib();
    // The drawing pass is done once here, so the loop times only ribDxfContent turning the layout
    // values into text.
    const RibGeometry g = exportDrawingPass(p, Settings{}, MapTexts{});
    for (auto _ : state) {
        const std::string content = ribDxfContent(p, g);
        benchmark::DoNotOptimize(content.data());
    }
}
BENCHMARK(BM_DxfWrite_FullRib_TextOnly)->Unit(benchmark::kMicrosecond);

// The whole process: start, read the settings and the airfoil, prepare it,
// draw, write the file through a temporary file, exit.
void BM_CliDxf_Naca2412(benchmark::State& state) {
    const std::string cli = std::string(MORVAINE_BIN_DIR) + "/morvaine-cli";
    const std::string file = std::string(MORVAINE_TEST_DATA) + "/naca2412.dat";
    // The process id in the folder name keeps runs that happen at the same time apart; the home
    // folder and the output file both live in it and are removed after the loop.
    const auto dir = std::filesystem::temp_directory_path() / ("morvaine-bench-dxf-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string home = (dir / "home").string();
    const std::string out = (dir / "rib.dxf").string();
    for (auto _ : state) {
        const pid_t pid = fork();
        if (pid == 0) {
            // Unlike the info run, standard output is not redirected; --home points the child at
            // the temporary folder, and 127 marks a failed exec.
            execl(cli.c_str(), cli.c_str(), "dxf", "--home", home.c_str(), "--airfoil", file.c_str(), "--unit", "mm",
                  "--chord", "200", "--sheeting", "1.5", "--le", "5", "--te", "10", "-o", out.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        // A signal or a nonzero exit stops the benchmark; the temporary folder is still removed
        // after the break.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("morvaine-cli dxf failed");
            break;
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_CliDxf_Naca2412)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
