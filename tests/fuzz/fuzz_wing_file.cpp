// Arbitrary bytes as a wing file: reading and planning never crash, a
// refusal names a line of the file, and a description read is written as a
// text that reads back to the same description (the writer's text is its
// own fixed point).
//
//   CC=clang CXX=clang++ cmake -S . -B build-fuzz -DMORVAINE_FUZZ=ON
//   cmake --build build-fuzz --target fuzz_wing_file
//   build-fuzz/bin/fuzz_wing_file -max_total_time=60 -max_len=4096
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tools/WingDescription.h"
#include "tools/WingPlan.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace morvaine;
    const std::string_view content(reinterpret_cast<const char*>(data), size);
    const WingFileRead read = parseWingFile(content);
    const int lines = static_cast<int>(std::count(content.begin(), content.end(), '\n')) + 1;
    if (!read.ok()) {
        if (read.problem->line < 0 || read.problem->line > lines) std::abort();
        return 0;
    }
    const WingPlan plan = planWing(read.wing, "w");
    if (!plan.ok() && (plan.problem->line < 0 || plan.problem->line > lines || !plan.ribs.empty())) std::abort();
    if (plan.ok() && (plan.ribs.size() < 2 || plan.ribs.size() > static_cast<std::size_t>(kMaxWingRibs))) std::abort();

    const std::string text = wingFileText(read.wing);
    const WingFileRead again = parseWingFile(text);
    if (!again.ok() || wingFileText(again.wing) != text) std::abort();
    return 0;
}
