#include "formats/AirfoilFileWriter.h"

#include <array>
#include <charconv>
#include <cmath>

#include "text/TextHelpers.h"
#include "units/LengthText.h"

namespace morvaine {
namespace {

// The number of decimals of a pattern "0.000..." (one digit always shown
// before the point, only "0" after it), or -1 for any other pattern.
int plainFixedDecimals(std::string_view pattern) {
    if (pattern.size() < 2 || pattern[0] != '0' || pattern[1] != '.') return -1;
    for (char c : pattern.substr(2))
        if (c != '0') return -1;
    return static_cast<int>(pattern.size()) - 2;
}

// formatNumber(value, "0.000...") without its allocations: a set of ribs
// writes some hundred thousand numbers. Same digits: the value's 15
// significant digits rounded to the decimals, halves away from zero.
void appendFixed(std::string& out, double value, int decimals) {
    if (!std::isfinite(value) || std::fabs(value) >= 1e15 || decimals > 20) {
        std::string pattern = "0.";
        pattern.append(static_cast<std::size_t>(decimals), '0');
        out += formatNumber(value, pattern);
        return;
    }
    // digits[0..] of |value| at 15 significant digits, and the position of
    // the point after digit pointAt (may be <= 0 or beyond the digits).
    std::array<char, 64> buf{};
    std::array<char, 16> digits{};
    int digitCount = 0;
    int pointAt = 1;
    if (value != 0) {
        const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(value),
                                       std::chars_format::scientific, 14);
        const char* p = buf.data();
        for (; p < res.ptr && *p != 'e'; ++p)
            if (*p >= '0' && *p <= '9') digits[static_cast<std::size_t>(digitCount++)] = *p;
        int exp = 0;
        std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), res.ptr, exp);
        pointAt = exp + 1;
    }
    // The shown digits: integer part (at least one) and the decimals, one
    // more digit deciding the rounding.
    std::array<char, 64> shown{};
    const int intLen = pointAt > 1 ? pointAt : 1;
    const int total = intLen + decimals;
    auto digitAt = [&](int i) {  // i-th digit counted from the first integer place
        const int k = i - (intLen - pointAt);
        return k >= 0 && k < digitCount ? digits[static_cast<std::size_t>(k)] : '0';
    };
    for (int i = 0; i < total; ++i) shown[static_cast<std::size_t>(i + 1)] = digitAt(i);
    shown[0] = '0';
    if (digitAt(total) >= '5') {
        int i = total;
        for (; shown[static_cast<std::size_t>(i)] == '9'; --i) shown[static_cast<std::size_t>(i)] = '0';
        ++shown[static_cast<std::size_t>(i)];
    }
    int first = shown[0] == '0' ? 1 : 0;
    while (first < intLen && shown[static_cast<std::size_t>(first)] == '0') ++first;  // keep one integer digit
    bool anyNonZero = false;
    for (int i = first; i <= total; ++i) anyNonZero = anyNonZero || shown[static_cast<std::size_t>(i)] != '0';
    if (value < 0 && anyNonZero) out += '-';
    out.append(shown.data() + first, static_cast<std::size_t>(intLen + 1 - first));
    if (decimals > 0) {
        out += '.';
        out.append(shown.data() + intLen + 1, static_cast<std::size_t>(decimals));
    }
}

void appendNumber(std::string& out, double value, std::string_view pattern, int fixedDecimals) {
    if (fixedDecimals >= 0) appendFixed(out, value, fixedDecimals);
    else out += formatNumber(value, pattern);
}

}  // namespace

std::string airfoilFileText(std::string_view title, const std::vector<AirfoilPoint>& points,
                            const AirfoilFileLayout& layout) {
    std::string out;
    out.reserve(32 * (points.size() + 1));
    out.append(title);
    out.append("\r\n");
    const int xDecimals = plainFixedDecimals(layout.xPattern);
    const int yDecimals = plainFixedDecimals(layout.yPattern);
    for (const AirfoilPoint& p : points) {
        appendNumber(out, p.x, layout.xPattern, xDecimals);
        out.append(layout.separator);
        appendNumber(out, p.y, layout.yPattern, yDecimals);
        out.append("\r\n");
    }
    return out;
}

void writeAirfoilFile(const std::string& path, std::string_view title, const std::vector<AirfoilPoint>& points,
                      const AirfoilFileLayout& layout) {
    writeFileAtomically(path, airfoilFileText(title, points, layout));
}

}  // namespace morvaine
