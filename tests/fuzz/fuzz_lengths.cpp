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
#include "platform/WindowlessPlatform.h"

namespace {

using namespace morvaine;

class CountingPlatform : public WindowlessPlatform {
public:
    int messages = 0;
    MessageAnswer message(const MessageRequest&) override {
        ++messages;
        return MessageAnswer::Ok;
    }
    using PlatformServices::message;
};

constexpr const char* kPatterns[] = {"# ###.###", "# ###.00", "# ###0.00", "# ###0", "# ####.##", "# ### ###",
                                     "#0.00",     "0.000",    "0.000000",  "0.0000000", "0.00000000",
                                     "##0.0#####"};

void checkRoundTrip(double mm, CountingPlatform& platform, const Texts& texts) {
    if (!std::isfinite(mm) || std::fabs(mm) > 1e12) return;
    const std::string shown = formatLength(mm, Unit::Inches);
    const int before = platform.messages;
    const double back = parseLengthMm(shown, Unit::Inches, platform, texts);
    if (platform.messages != before) std::abort();  // we showed a text we refuse
    if (std::fabs(back - mm) > 0.0005 * kMmPerInch + 1e-9 * std::fabs(mm)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const MapTexts texts{{"Message", "20", "Invalid entry"}};
    CountingPlatform platform;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const double v = numberValue(text);
    for (const char* pattern : kPatterns) (void)formatNumber(v, pattern);
    (void)formatNumber(v, text.substr(0, 24));  // any pattern text

    const std::string mm = parseLength(text, Unit::Millimetres, platform, texts);
    const std::string in = parseLength(text, Unit::Inches, platform, texts);
    (void)lengthOrPercent(text, Unit::Inches, 200.0f, platform, texts);
    (void)lengthFromTrailingEdge(text, Unit::Inches, 200.0f, platform, texts);
    (void)formatLength(text, Unit::Millimetres);
    (void)formatLength(text, Unit::Inches);
    (void)formatLength(in, Unit::Inches);
    checkRoundTrip(numberValue(in), platform, texts);
    checkRoundTrip(v, platform, texts);
    checkRoundTrip(static_cast<double>(static_cast<float>(v)), platform, texts);

    // The raw bytes as a 64-bit value too, to reach NaN, infinities and subnormals.
    if (size >= sizeof(double)) {
        double raw;
        std::memcpy(&raw, data, sizeof raw);
        for (const char* pattern : kPatterns) (void)formatNumber(raw, pattern);
        (void)generalText(raw, false);
        (void)shortestText(static_cast<float>(raw));
        checkRoundTrip(raw, platform, texts);
    }
    return 0;
}
