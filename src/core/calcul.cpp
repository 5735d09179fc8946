/*
 * Reads the number at the start of a text into a double, letting blanks, TABs and line feeds stand
 * anywhere inside it and taking E or D as the exponent letter. The sign, digits, point and
 * exponent are gathered into a clean buffer, which from_chars converts, so the result does not
 * depend on the locale.
 */
#include "core/calcul.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace morvaine {

namespace {
// Only space, TAB and line feed are skipped: a carriage return ends the number like any other
// character.
bool isSkipped(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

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
    // The sign is read once, after the leading blanks. Blanks after it are skipped by the loop, so
    // "- 12" reads as -12.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    bool sawDigit = false;
    bool sawPoint = false;
    // Example: "1 2.5 .3" gathers "12.5" and stops at the second point, giving 12.5.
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
    // A text with no digit, such as "-", "." or "", gives 0 without looking for an exponent.
    if (!sawDigit) return 0.0;
    // Example: "1.5 D 3" becomes "1.5e3", which is 1500. An exponent letter without digits, as in
    // "2E", is dropped and gives 2.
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
    // from_chars leaves value unset when out of range. Example: "1e999" gives infinity, "1e-999"
    // gives 0, and the sign applied afterwards makes "-1e999" negative infinity.
    if (ec == std::errc::result_out_of_range) {
        // Tell overflow from underflow by the exponent's sign.
        const auto e = buf.find('e');
        const bool tiny = e != std::string::npos && e + 1 < buf.size() && buf[e + 1] == '-';
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (ec != std::errc()) {
        value = 0.0;
    }
    return negative ? -value : value;
}

}  // namespace morvaine
