// Arbitrary texts through the number and length conversions: no crash, no
// hang, and an inch text we show must read back as about the same length.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "text/Texts.h"
#include "units/LengthText.h"

namespace {

using namespace morvaine;

constexpr const char* kPatterns[] = {"# ###.###", "# ###.00", "# ###0.00", "# ###0", "# ####.##", "# ### ###",
                                     "#0.00",     "0.000",    "0.000000",  "0.0000000", "0.00000000",
                                     "##0.0#####"};

void checkRoundTrip(double mm) {
    if (!std::isfinite(mm) || std::fabs(mm) > 1e12) return;
    const std::string shown = formatLength(mm, Unit::Inches);
    EntryErrors errors;
    const double back = parseLengthMm(shown, Unit::Inches, errors);
    if (errors.any()) std::abort();  // we showed a text we refuse
    if (std::fabs(back - mm) > 0.0005 * kMmPerInch + 1e-9 * std::fabs(mm)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const MapTexts texts{{"Message", "20", "Invalid entry"}};
    EntryErrors errors;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const double v = numberValue(text);
    for (const char* pattern : kPatterns) (void)formatNumber(v, pattern);
    (void)formatNumber(v, text.substr(0, 24));  // any pattern text

    const std::string mm = parseLength(text, Unit::Millimetres, errors);
    const std::string in = parseLength(text, Unit::Inches, errors);
    (void)lengthOrPercent(text, Unit::Inches, 200.0f, errors);
    (void)lengthFromTrailingEdge(text, Unit::Inches, 200.0f, errors);
    (void)formatLength(text, Unit::Millimetres);
    (void)formatLength(text, Unit::Inches);
    (void)formatLength(in, Unit::Inches);
    if (errors.count > 4) std::abort();  // at most one per reading above
    // A length the check lets through is a finite value within the limit in
    // either unit, and one it lets through as positive is above 0.
    for (const Unit unit : {Unit::Millimetres, Unit::Inches}) {
        EntryErrors ignored;
        const double value = parseLengthMm(text, unit, ignored);
        if (checkLengthText(text, unit) == LengthProblem::None &&
            (!std::isfinite(value) || std::fabs(value) > kMaxLengthMm))
            std::abort();
        if (checkLengthText(text, unit, true) == LengthProblem::None && !(value > 0)) std::abort();
    }
    (void)inchEntryErrorText(texts);
    checkRoundTrip(numberValue(in));
    checkRoundTrip(v);
    checkRoundTrip(static_cast<double>(static_cast<float>(v)));

    // The raw bytes as a 64-bit value too, to reach NaN, infinities and subnormals.
    if (size >= sizeof(double)) {
        double raw;
        std::memcpy(&raw, data, sizeof raw);
        for (const char* pattern : kPatterns) (void)formatNumber(raw, pattern);
        (void)generalText(raw, false);
        (void)shortestText(static_cast<float>(raw));
        checkRoundTrip(raw);
    }
    return 0;
}
