// The airfoil file reader and the preparation on any bytes: no crash, no hang,
// bounded memory.
//
//   CC=clang CXX=clang++ cmake -S . -B build-fuzz -DMORVAINE_FUZZ=ON
//   cmake --build build-fuzz --target fuzz_airfoil_reader
//   mkdir -p tests/fuzz/corpus-airfoil && cp tests/data/*.dat tests/fuzz/corpus-airfoil/
//   build-fuzz/bin/fuzz_airfoil_reader -max_total_time=60 -rss_limit_mb=1024 tests/fuzz/corpus-airfoil
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "text/Texts.h"
#include "airfoil/AirfoilPreparation.h"
#include "airfoil/AirfoilReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace morvaine;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    AirfoilReadResult r = readAirfoilBytes(bytes);
    if (r.status == AirfoilReadStatus::Refused) {
        const MapTexts texts{{"frmopen", "16", "Point"}, {"frmopen", "17", "equals"}};
        (void)refusalLabel(r.refusal, texts);
        (void)refusalMessage(r.refusal, texts);
        if (!r.airfoil.points.empty()) std::abort();
        return 0;
    }
    if (!r.accepted()) std::abort();
    Airfoil& a = r.airfoil;
    if (a.points.size() < 2 || a.points.size() > static_cast<std::size_t>(kMaxAirfoilPoints) ||
        a.points.front().x != 1.0 || a.points.back().x != 1.0)
        std::abort();

    for (bool asWritten : {false, true}) {
        Airfoil p = a;
        prepareAirfoil(p, PrepareOptions{asWritten});
        if (p.dense.empty() || p.dense.size() > 32767) std::abort();
        if (p.leIndex >= p.dense.size()) std::abort();
        if (p.lower.size() != p.dense.size() - p.leIndex) std::abort();
        if (!asWritten && (p.dense.back().x != 1.0 || p.dense.back().y != a.points.back().y) &&
            p.dense.size() < 32767)
            std::abort();
    }
    return 0;
}
