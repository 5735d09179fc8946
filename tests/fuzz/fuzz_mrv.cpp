// Both rib components file readers (current and earlier layout) on any bytes:
// no crash, no hang, bounded memory. An accepted file, applied in either unit
// and written again, must read back, and a second round must write the same
// text as the first. Line 2 is left out of that comparison: it is written as
// name "." extension, and an extension is the last 3 characters of line 2,
// so a file name shorter than that settles only after a few rounds.
//
//   CC=clang CXX=clang++ cmake -S . -B build-fuzz -DMORVAINE_FUZZ=ON
//   cmake --build build-fuzz --target fuzz_mrv
//   mkdir -p tests/fuzz/corpus-mrv && cp tests/data/*.mrv tests/fuzz/corpus-mrv/
//   build-fuzz/bin/fuzz_mrv -max_total_time=60 -rss_limit_mb=1024 tests/fuzz/corpus-mrv
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "formats/RibComponentsFile.h"
#include "text/Texts.h"
#include "project/RibProject.h"

namespace {

using namespace morvaine;

std::string roundTrip(const ProjectFileFields& fields, const char* unit) {
    RibProject p;
    p.lengthUnit = unitFromSuffix(unit);
    EntryErrors errors;
    applyProjectFile(fields, p, errors);
    if (p.sparLast > kMaxFeatureLast || p.holeLast > kMaxFeatureLast) std::abort();
    return projectFileText(p);
}

// The text without its second line.
std::string withoutLine2(const std::string& text) {
    const auto first = text.find("\r\n");
    const auto second = first == std::string::npos ? first : text.find("\r\n", first + 2);
    if (second == std::string::npos) std::abort();
    return text.substr(0, first) + text.substr(second);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const ProjectFileParse parsed = parseProjectFile(bytes);
    if (!parsed.ok()) {
        if (parsed.refusal.number == 0 || parsed.refusal.description.empty()) std::abort();
        return 0;
    }
    const ProjectFileFields& f = *parsed.fields;
    if (f.spars.empty() || f.spars.size() > 12 || f.holes.empty() || f.holes.size() > 12) std::abort();
    (void)isPlainFileName(f.airfoilFileName);

    for (const char* unit : {" mm", " in"}) {
        const std::string first = roundTrip(f, unit);
        const ProjectFileParse again = parseProjectFile(first);
        if (!again.ok() || again.fields->layout != ProjectLayout::Current) std::abort();
        if (again.fields->spars.size() != f.spars.size() || again.fields->holes.size() != f.holes.size())
            std::abort();
        const std::string second = roundTrip(*again.fields, unit);
        const ProjectFileParse third = parseProjectFile(second);
        if (!third.ok() || withoutLine2(roundTrip(*third.fields, unit)) != withoutLine2(second)) std::abort();
    }
    return 0;
}
