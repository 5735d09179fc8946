// The airfoil file reader, the repair and the preparation on any bytes: no
// crash, no hang, bounded memory; a repaired outline is one the reader takes.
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
#include "airfoil/AirfoilRepair.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace morvaine;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    AirfoilReadResult r = readAirfoilBytes(bytes);
    if (r.status == AirfoilReadStatus::Refused) {
        const MapTexts texts{{"frmopen", "16", "Point"}, {"frmopen", "17", "equals"}};
        (void)refusalLabel(r.refusal, texts);
        (void)refusalMessage(r.refusal, texts);
        if (!r.airfoil.points.empty()) std::abort();
        const AirfoilRepairResult repair = repairAirfoilBytes(bytes);
        if (!repair.repaired) return 0;
        (void)repairChangeTexts(repair.changes, texts);
        const auto& pts = repair.airfoil.points;
        if (repair.changes.empty() || pts.size() < 5 || pts.size() > static_cast<std::size_t>(kMaxAirfoilPoints) ||
            pts.front().x != 1.0 || pts.back().x != 1.0)
            std::abort();
        for (std::size_t i = 1; i < pts.size(); ++i) {
            if (pts[i] == pts[i - 1] || !std::isfinite(pts[i].y)) std::abort();
            if (i + 1 < pts.size() && !(pts[i].x < 1.0)) std::abort();
        }
        Airfoil p = repair.airfoil;
        prepareAirfoil(p);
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
