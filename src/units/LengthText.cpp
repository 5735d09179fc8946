/*
 * Converts between typed text and lengths. numberValue reads a number without regard to locale,
 * and parseLength turns an entry in millimetres or inches into millimetre text. formatLength and
 * formatNumber write millimetres back in a unit or by a digit pattern. Both writers go through
 * sig15, so no output carries more than 15 significant digits. The key and check helpers decide
 * what a length box accepts and refuse words that numberValue would misread.
 */
#include "units/LengthText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "text/TextHelpers.h"
#include "text/Texts.h"

namespace morvaine {

namespace {

// Blanks skipped between a number's characters, so "1 234" reads as 1234.
bool isSkipped(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Decimal exponent of the leading digit of an out-of-range number text
// ("digits[.digits][e[+-]digits]"), saturated; used only to tell an overflow
// from an underflow.
long long leadingExponent(const std::string& buf) {
    const auto ePos = buf.find('e');
    const std::string mant = buf.substr(0, ePos);
    long long exp10 = 0;
    if (ePos != std::string::npos) {
        std::size_t j = ePos + 1;
        bool neg = false;
        if (j < buf.size() && (buf[j] == '+' || buf[j] == '-')) neg = buf[j++] == '-';
        for (; j < buf.size(); ++j) {
            // Saturates so that a very long exponent cannot overflow.
            exp10 = std::min<long long>(exp10 * 10 + (buf[j] - '0'), 1'000'000'000'000LL);
        }
        if (neg) exp10 = -exp10;
    }
    const auto point = mant.find('.');
    const std::size_t intLen = point == std::string::npos ? mant.size() : point;
    const auto firstNonZero = mant.find_first_not_of("0.");
    // An all-zero mantissa returns the lowest value, which counts as an underflow.
    if (firstNonZero == std::string::npos) return std::numeric_limits<long long>::min();
    // A digit before the point counts its place left of the point less one, and a digit after the
    // point counts its distance from the point, negated.
    long long lead = firstNonZero < intLen ? static_cast<long long>(intLen - firstNonZero - 1)
                                           : -static_cast<long long>(firstNonZero - intLen);
    return lead + exp10;
}

// Digits and exponent of |v| rounded to 15 significant digits: v = d.ddd... x 10^exp.
struct Sig15 {
    std::string digits;  // exactly 15 digits, first non-zero
    int exp = 0;
};

// Scientific form with 14 decimals holds 15 digits, and collecting the digits before 'e' drops the
// point. Example: 1234.5 gives digits "123450000000000" and exp 3. Zero has no non-zero digit, so
// every caller handles zero before calling.
Sig15 sig15(double v) {
    std::array<char, 64> buf{};
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(v),
                             std::chars_format::scientific, 14);
    std::string s(buf.data(), res.ptr);
    Sig15 out;
    const auto e = s.find('e');
    for (std::size_t i = 0; i < e; ++i)
        if (isDigit(s[i])) out.digits.push_back(s[i]);
    out.exp = std::atoi(s.c_str() + e + 1);
    return out;
}

std::string nonFiniteText(double v) {
    if (std::isnan(v)) return "nan";
    return v < 0 ? "-inf" : "inf";
}


bool endsWithPercent(std::string_view t) { return !t.empty() && t.back() == '%'; }

}  // namespace

// Only "in", in any case and with blanks trimmed, gives inches. Anything else, the empty text
// included, gives millimetres.
Unit unitFromSuffix(std::string_view unitSuffix) {
    auto t = trimmed(unitSuffix, kEntryBlanks);
    if (equalIgnoringCase(t, "in")) return Unit::Inches;
    return Unit::Millimetres;
}

// Reads an optional sign, then digits with at most one point, and stops at the first other
// character. So "12abc" reads 12, "1.2.3" reads 1.2, "- 5" reads -5, and text with no digit reads
// 0.
double numberValue(std::string_view text) {
    // Gather the characters that form the number, dropping the skipped blanks,
    // then let from_chars (locale-free) convert the clean text.
    std::string buf;
    buf.reserve(32);
    std::size_t i = 0;
    auto skip = [&] {
        while (i < text.size() && isSkipped(text[i])) ++i;
    };
    skip();
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    bool sawDigit = false;
    bool sawPoint = false;
    for (;;) {
        skip();
        if (i >= text.size()) break;
        char c = text[i];
        if (isDigit(c)) {
            buf.push_back(c);
            sawDigit = true;
        } else if (c == '.' && !sawPoint) {
            buf.push_back(c);
            sawPoint = true;
        } else {
            break;
        }
        ++i;
    }
    if (!sawDigit) return 0.0;
    // E, e, D or d start an exponent, which is taken only when digits follow it: "1.5D3" reads
    // 1500, while "1e" reads 1.
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        std::string exp = "e";
        std::size_t j = i + 1;
        auto skipJ = [&] {
            while (j < text.size() && isSkipped(text[j])) ++j;
        };
        skipJ();
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            exp.push_back(text[j]);
            ++j;
        }
        bool expDigit = false;
        for (;;) {
            skipJ();
            if (j >= text.size() || !isDigit(text[j])) break;
            exp.push_back(text[j]);
            expDigit = true;
            ++j;
        }
        if (expDigit) buf += exp;
    }
    double value = 0.0;
    auto [ptr, ec] = std::from_chars(buf.data(), buf.data() + buf.size(), value,
                                     std::chars_format::general);
    (void)ptr;
    // Example: "1e400" reads as infinity and "1e-400" as 0. Any other conversion error gives 0.
    if (ec == std::errc::result_out_of_range) {
        // Overflow or underflow, told by where the leading digit sits (a long
        // run of zeros after the point underflows without any exponent).
        value = leadingExponent(buf) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (ec != std::errc()) {
        value = 0.0;
    }
    return negative ? -value : value;
}

// to_chars with no format gives the shortest text that rounds back to this float, e.g. "0.1" for
// 0.1f. A zero of either sign writes "0".
std::string shortestText(float value) {
    if (!std::isfinite(value)) return nonFiniteText(value);
    if (value == 0) return "0";
    std::array<char, 64> buf{};
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value);
    return std::string(buf.data(), res.ptr);
}

// Trailing zeros are dropped. Exponent form is used from 10^15 up and below 10^-5, with at least
// two exponent digits: 1.5e20 gives "1.5E+20" and 1e-7 gives "1E-07". Otherwise 1500 gives "1500",
// and 0.00123 gives ".00123", or "0.00123" with leadingZero.
std::string generalText(double value, bool leadingZero) {
    if (!std::isfinite(value)) return nonFiniteText(value);
    if (value == 0) return "0";
    Sig15 s = sig15(value);
    while (s.digits.size() > 1 && s.digits.back() == '0') s.digits.pop_back();
    std::string out = value < 0 ? "-" : "";
    if (s.exp >= 15 || s.exp < -5) {
        out += s.digits[0];
        if (s.digits.size() > 1) out += "." + s.digits.substr(1);
        const int e = std::abs(s.exp);
        out += s.exp < 0 ? "E-" : "E+";
        if (e < 10) out += '0';
        out += std::to_string(e);
    } else if (s.exp >= 0) {
        const std::size_t intLen = static_cast<std::size_t>(s.exp) + 1;
        if (s.digits.size() <= intLen) {
            out += s.digits + std::string(intLen - s.digits.size(), '0');
        } else {
            out += s.digits.substr(0, intLen) + "." + s.digits.substr(intLen);
        }
    } else {
        if (leadingZero) out += '0';
        out += "." + std::string(static_cast<std::size_t>(-s.exp - 1), '0') + s.digits;
    }
    return out;
}

// Millimetre text is returned untouched. An inch entry is trimmed; one containing "./" or starting
// with '/' counts an error and returns empty, while a blank one returns empty without an error.
std::string parseLength(std::string_view text, Unit unit, EntryErrors& errors) {
    if (text == "0") return "0";
    if (unit == Unit::Millimetres) return std::string(text);

    const std::string_view t = trimmed(text, kEntryBlanks);
    if (t.find("./") != std::string_view::npos || (!t.empty() && t.front() == '/')) {
        ++errors.count;
        return {};
    }
    if (t.empty()) return {};

    double value = 0;
    const auto slash = t.find('/');
    if (slash != std::string_view::npos) {
        // W.N/D: W whole inches plus the fraction N/D. A leading minus makes
        // the whole value negative, so the parts are read without it.
        const bool negative = t.front() == '-';
        const std::string_view body = negative ? t.substr(1) : t;
        const auto s = body.find('/');
        const std::string_view denText = body.substr(s + 1);
        // Example: "7/" and "7/0" both count an error.
        const double d = numberValue(denText);
        if (trimmed(denText, kEntryBlanks).empty() || d == 0) {
            // "7/" or "7/0" has no fraction to take: an entry error rather
            // than a value silently read in the wrong unit or divided by zero.
            ++errors.count;
            return {};
        }
        // Example: "1.3/4": w is 1, n reads "3/" as 3, d is 4, giving 1.75 inches. With no point,
        // "3/8" gives 0.375 inches.
        const auto p = body.find('.');
        double w = 0;
        double n = 0;
        if (p == std::string_view::npos) {
            n = numberValue(body.substr(0, s));
        } else {
            if (p >= 1) w = numberValue(body.substr(0, p));
            if (p < s && p + 1 < body.size()) n = numberValue(body.substr(p + 1, s - p));
        }
        value = (w + n / d) * kMmPerInch;
        if (negative) value = -value;
    } else {
        std::string_view whole = t;
        // A trailing point is dropped, so "2." reads as 2 inches.
        if (whole.back() == '.') whole.remove_suffix(1);
        value = numberValue(whole) * kMmPerInch;
    }
    std::string out = generalText(value, false);
    // An inch value under 1 gets its leading zero here: ".5" becomes "0.5".
    if (!out.empty() && out.front() == '.') out.insert(out.begin(), '0');
    return out;
}

double parseLengthMm(std::string_view text, Unit unit, EntryErrors& errors) {
    return numberValue(parseLength(text, unit, errors));
}

// The text " 0" gives "0" in either unit, and millimetre text is returned unchanged.
std::string formatLength(std::string_view mmText, Unit unit) {
    if (mmText == " 0") return "0";
    if (unit == Unit::Millimetres) return std::string(mmText);

    const double v = numberValue(mmText) / kMmPerInch;
    if (v == 0) return "0";  // the pattern alone would leave a lone blank
    const std::string t = generalText(v, false);
    // Non-finite values and exponent forms are returned as generalText wrote them.
    if (!std::isfinite(v) || t.find('E') != std::string::npos) return t;

    const auto point = t.find('.');
    if (point != std::string::npos) {
        double f = numberValue(std::string_view(t).substr(point));
        // Doubles the fraction up to six times to find a binary fraction, down to 64ths. Example:
        // 1.75 gives 1.5, then 3 at k=2, so "1.3/4". ".375" becomes whole at k=3, and the leading
        // point is erased, giving "3/8".
        for (int k = 1; k <= 6; ++k) {
            f *= 2;
            if (f == std::floor(f)) {
                std::string out = t.substr(0, point + 1) + std::to_string(static_cast<long long>(f)) + "/" +
                                  std::to_string(1 << k);
                if (out.front() == '.') out.erase(0, 1);
                return out;
            }
        }
    }
    // A fraction that is not a binary one is written with at most three decimals, without a
    // trailing point.
    std::string out = formatNumber(numberValue(t), "# ###.###");
    if (!out.empty() && out.back() == '.') out.pop_back();
    return out;
}

// A float goes through its shortest text, so 0.1f is written as 0.1 and not with the float's extra
// digits.
std::string formatLength(float mm, Unit unit) { return formatLength(shortestText(mm), unit); }
std::string formatLength(double mm, Unit unit) { return formatLength(generalText(mm), unit); }

// Inches ignore the pattern.
std::string formatLengthPattern(double mm, Unit unit, std::string_view pattern) {
    if (unit == Unit::Inches) return formatLength(mm, unit);
    return formatNumber(mm, pattern);
}

// A trailing '%' takes that share of the chord, e.g. "25%" at chord 200 gives 50. The percentage
// is never unit-converted and never counts an entry error.
float lengthOrPercent(std::string_view text, Unit unit, float chordMm, EntryErrors& errors) {
    if (endsWithPercent(text)) {
        const double p = numberValue(text.substr(0, text.size() - 1));
        return static_cast<float>(p * chordMm / 100);
    }
    return static_cast<float>(numberValue(parseLength(text, unit, errors)));
}

// Measured back from the trailing edge: "25%" at chord 200 gives 150, and "30" in millimetres
// gives 170.
float lengthFromTrailingEdge(std::string_view text, Unit unit, float chordMm, EntryErrors& errors) {
    if (endsWithPercent(text)) {
        const double p = numberValue(text.substr(0, text.size() - 1));
        return static_cast<float>(chordMm - p * chordMm / 100);
    }
    return static_cast<float>(chordMm - numberValue(parseLength(text, unit, errors)));
}

// '#' and '0' are digit places, the first '.' splits the integer part from the decimals, and every
// other character is a literal.
std::string formatNumber(double value, std::string_view pattern) {
    if (!std::isfinite(value)) return nonFiniteText(value);

    const auto pointPos = pattern.find('.');
    const std::string_view intPat = pattern.substr(0, pointPos);
    const std::string_view decPat =
        pointPos == std::string_view::npos ? std::string_view() : pattern.substr(pointPos + 1);
    auto isPlaceholder = [](char c) { return c == '#' || c == '0'; };
    const std::size_t decimals =
        static_cast<std::size_t>(std::count_if(decPat.begin(), decPat.end(), isPlaceholder));

    // Integer and fraction digits of |value| at 15 significant digits, then
    // rounded to the pattern's decimals, halves away from zero.
    std::string intDigits;
    std::string frac;
    if (value != 0) {
        const Sig15 s = sig15(value);
        if (s.exp >= 0) {
            const std::size_t intLen = static_cast<std::size_t>(s.exp) + 1;
            if (intLen >= s.digits.size()) {
                intDigits = s.digits + std::string(intLen - s.digits.size(), '0');
            } else {
                intDigits = s.digits.substr(0, intLen);
                frac = s.digits.substr(intLen);
            }
        } else {
            frac = std::string(static_cast<std::size_t>(-s.exp - 1), '0') + s.digits;
        }
    }
    // Rounding looks only at the first dropped digit. Example: 999.96 with "0.0" carries through
    // every 9 and gives "1000.0".
    const bool roundUp = frac.size() > decimals && frac[decimals] >= '5';
    frac.resize(decimals, '0');
    if (roundUp) {
        std::string all = intDigits + frac;
        int i = static_cast<int>(all.size()) - 1;
        for (; i >= 0 && all[static_cast<std::size_t>(i)] == '9'; --i) all[static_cast<std::size_t>(i)] = '0';
        if (i >= 0) {
            ++all[static_cast<std::size_t>(i)];
        } else {
            all.insert(all.begin(), '1');
        }
        intDigits = all.substr(0, all.size() - decimals);
        frac = all.substr(all.size() - decimals);
    }
    // Leading zeros are stripped so a '#' place shows nothing for them: 0.5 gives ".5" with "#.#"
    // and "0.5" with "0.#".
    const auto firstNonZero = intDigits.find_first_not_of('0');
    intDigits = firstNonZero == std::string::npos ? std::string() : intDigits.substr(firstNonZero);

    // Integer part: digits right-aligned on the placeholders, literals in place.
    std::string intOut;
    std::size_t used = 0;
    // A literal stands even where no digit reaches it, so "# ###" writes 12 as " 12".
    for (auto it = intPat.rbegin(); it != intPat.rend(); ++it) {
        if (!isPlaceholder(*it)) {
            intOut.push_back(*it);
            continue;
        }
        if (used < intDigits.size()) {
            intOut.push_back(intDigits[intDigits.size() - 1 - used]);
        } else if (*it == '0') {
            intOut.push_back('0');
        }
        ++used;
    }
    std::reverse(intOut.begin(), intOut.end());
    // Digits beyond the placeholders go in front: 12345 with "0" gives "12345".
    if (intDigits.size() > used) intOut.insert(0, intDigits.substr(0, intDigits.size() - used));

    std::string out = intOut;
    if (pointPos != std::string_view::npos) {
        // Decimal part: trailing "#" places that hold a 0 are left out.
        std::string placeholders;
        for (char c : decPat)
            if (isPlaceholder(c)) placeholders.push_back(c);
        // Trailing '#' places that hold 0 are dropped, but '0' places are kept. So 1.5 gives
        // "1.50" with "0.00" and "1.5" with "0.##", while 2 with "0.#" gives "2." with its point
        // kept.
        std::size_t keep = decimals;
        while (keep > 0 && placeholders[keep - 1] == '#' && frac[keep - 1] == '0') --keep;
        std::string decOut;
        std::size_t k = 0;
        for (char c : decPat) {
            if (k >= keep) break;
            decOut.push_back(isPlaceholder(c) ? frac[k++] : c);
        }
        out += "." + decOut;
    }
    // The minus appears only when a non-zero digit shows, so -0.004 with "0.00" gives "0.00".
    const bool anyNonZero = std::any_of(out.begin(), out.end(), [](char c) { return c >= '1' && c <= '9'; });
    if (value < 0 && anyNonZero) out.insert(out.begin(), '-');
    return out;
}

// Inch kinds also accept '/' for fractions, Location accepts '%', and the signed kinds accept '-'.
// Count accepts digits only.
std::string_view acceptedKeys(EntryKind kind, Unit unit) {
    const bool in = unit == Unit::Inches;
    switch (kind) {
        case EntryKind::PlainLength: return in ? "1234567890./" : "1234567890.";
        case EntryKind::SignedLength: return in ? "1234567890./-" : "1234567890.-";
        case EntryKind::Location: return in ? "1234567890./%" : "1234567890.%";
        case EntryKind::Count: return "1234567890";
        case EntryKind::Number: return "1234567890.";
        case EntryKind::SignedNumber: return "1234567890.-";
    }
    return {};
}

bool acceptsKey(EntryKind kind, Unit unit, int keyCode) {
    if (keyCode == kBackspace) return true;
    // Codes outside 1..127 are refused before the cast to char.
    if (keyCode <= 0 || keyCode > 127) return false;
    return acceptedKeys(kind, unit).find(static_cast<char>(keyCode)) != std::string_view::npos;
}

}  // namespace morvaine

namespace morvaine {

std::string inchEntryErrorText(const Texts& texts) {
    return texts.text("Message", "20") + "\r\n" + "xx.yy/zz ou xx.yy";
}

namespace {

bool asciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool asciiDigit(char c) { return c >= '0' && c <= '9'; }

// numberValue reads "1.#QNAN" as 1 and "nan", "inf" or "0x1p3" as 0: such a
// word must be refused before it is read. A letter is allowed only as the
// exponent of a number (1.5E+02, 1D3).
bool holdsNoNumberWord(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '#') return true;
        if (!asciiLetter(c)) continue;
        const bool exponentLetter = c == 'e' || c == 'E' || c == 'd' || c == 'D';
        const bool afterMantissa = i > 0 && (asciiDigit(text[i - 1]) || text[i - 1] == '.');
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        const bool beforeDigits = j < text.size() && asciiDigit(text[j]);
        if (!(exponentLetter && afterMantissa && beforeDigits)) return true;
    }
    return false;
}

}  // namespace

// A malformed inch entry reads 0 here, so it passes unless mustBePositive is set. "1e400" reads as
// infinity and counts as TooLarge.
LengthProblem checkLengthText(std::string_view text, Unit unit, bool mustBePositive) {
    if (holdsNoNumberWord(text)) return LengthProblem::NotANumber;
    EntryErrors ignored;  // a malformed inch entry is the caller's to count
    const double mm = parseLengthMm(text, unit, ignored);
    if (!std::isfinite(mm) || std::fabs(mm) > kMaxLengthMm) return LengthProblem::TooLarge;
    if (mustBePositive && !(mm > 0)) return LengthProblem::NotPositive;
    return LengthProblem::None;
}

// Returns an English phrase for each problem and empty for None. The TooLarge phrase states the
// limit through generalText.
std::string lengthProblemText(LengthProblem problem) {
    switch (problem) {
    case LengthProblem::None: return {};
    case LengthProblem::NotANumber: return "is not a number";
    case LengthProblem::TooLarge: return "is larger than " + generalText(kMaxLengthMm) + " mm";
    case LengthProblem::NotPositive: return "is not greater than 0";
    }
    return {};
}

}  // namespace morvaine
