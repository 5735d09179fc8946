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
        if (r.airfoil.pointCount != 0) std::abort();
        return 0;
    }
    if (!r.accepted()) std::abort();
    Airfoil& a = r.airfoil;
    if (a.pointCount < 2 || a.x[1] != 1.0 || a.x[a.pointCount] != 1.0) std::abort();

    for (bool asWritten : {false, true}) {
        Airfoil p = a;
        prepareAirfoil(p, PrepareOptions{asWritten});
        if (p.denseCount < 1 || p.denseCount > 32767) std::abort();
        if (p.leIndex < 1 || p.leIndex > p.denseCount) std::abort();
        if (p.lowerCount != p.denseCount - p.leIndex + 1) std::abort();
        if (!asWritten && (p.denseX[p.denseCount] != 1.0 || p.denseY[p.denseCount] != a.y[a.pointCount]) &&
            p.denseCount < 32767)
            std::abort();
    }
    return 0;
}
