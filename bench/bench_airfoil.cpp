// Reading and preparing an airfoil, in memory (no file access in the loop), and
// the whole `morvaine-cli info` process.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "airfoil/AirfoilPreparation.h"
#include "airfoil/AirfoilReader.h"

namespace {

// The file is opened in binary mode, so its bytes reach the reader unchanged; a file that cannot
// be opened gives an empty string.
std::string fileBytes(const char* name) {
    std::ifstream in(std::string(MORVAINE_TEST_DATA) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The file is read once before the loop, so each iteration times only reading and preparing from
// memory; the first refused read reports an error and ends the loop.
void readAndPrepare(benchmark::State& state, const char* name) {
    const std::string bytes = fileBytes(name);
    for (auto _ : state) {
        auto r = morvaine::readAirfoilBytes(bytes);
        if (!r.accepted()) {
            state.SkipWithError("file refused");
            break;
        }
        morvaine::prepareAirfoil(r.airfoil);
        // Marks the prepared thickness as used, so the compiler cannot drop the preparation whose
        // result is otherwise never read.
        benchmark::DoNotOptimize(r.airfoil.maxThickness);
    }
}

void BM_ReadPrepare_SD7003(benchmark::State& state) { readAndPrepare(state, "SD7003.dat"); }
void BM_ReadPrepare_PW51(benchmark::State& state) { readAndPrepare(state, "PW51.dat"); }
BENCHMARK(BM_ReadPrepare_SD7003)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadPrepare_PW51)->Unit(benchmark::kMicrosecond);

// The whole process: start, read, prepare, print the JSON, exit.
void BM_CliInfo_Naca2412(benchmark::State& state) {
    const std::string cli = std::string(MORVAINE_BIN_DIR) + "/morvaine-cli";
    const std::string file = std::string(MORVAINE_TEST_DATA) + "/naca2412.dat";
    for (auto _ : state) {
        // The child replaces itself with morvaine-cli while the parent waits, so each iteration
        // spans a whole process from start to exit.
        const pid_t pid = fork();
        if (pid == 0) {
            // The JSON goes to /dev/null so that printing to a terminal is not timed; status 127
            // marks a failed redirect or exec.
            if (!std::freopen("/dev/null", "w", stdout)) _exit(127);
            execl(cli.c_str(), cli.c_str(), "info", file.c_str(), "--json", static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        // A child ended by a signal or with any nonzero status, 127 included, stops the benchmark
        // with an error.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("morvaine-cli info failed");
            break;
        }
    }
}
// Real time is measured because the work runs in the child and does not count in the parent's CPU
// time.
BENCHMARK(BM_CliInfo_Naca2412)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
