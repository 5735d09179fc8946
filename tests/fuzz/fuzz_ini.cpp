// Arbitrary bytes as a settings or language file: reading never crashes and
// gives at most 199 characters of valid UTF-8; writing one key makes that key
// read back as written and leaves every other key reading as before.
//
//   CC=clang CXX=clang++ cmake -S . -B build-fuzz -DMORVAINE_FUZZ=ON
//   cmake --build build-fuzz --target fuzz_ini
//   build-fuzz/bin/fuzz_ini -max_total_time=60 -max_len=4096
//
// Input layout: byte 0 and 1 give the lengths of the section and key names,
// the next bytes spell them (mapped to letters and digits), the rest is the
// file's content.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "formats/IniFile.h"

namespace {

using namespace morvaine;

bool validUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
        if (len == 0 || i + len > s.size()) return false;
        for (std::size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += len;
    }
    return true;
}

std::size_t charCount(std::string_view s) {
    std::size_t n = 0;
    for (char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

void check(bool ok) {
    if (!ok) std::abort();
}

// A name of letters and digits, so that writing it is never refused.
std::string name(const std::uint8_t*& p, const std::uint8_t* end, std::size_t len) {
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string out;
    for (std::size_t i = 0; i < len && p < end; ++i, ++p) out.push_back(kAlphabet[*p % 62]);
    if (out.empty()) out = "k";
    return out;
}

bool sameNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if ((a[i] | 0x20) != (b[i] | 0x20)) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::uint8_t* p = data + 2;
    const std::uint8_t* end = data + size;
    const std::string section = name(p, end, 1 + data[0] % 6);
    const std::string key = name(p, end, 1 + data[1] % 6);
    const std::string_view content(reinterpret_cast<const char*>(p), static_cast<std::size_t>(end - p));

    for (const auto& [s, k] : {std::pair{section, key}, std::pair{std::string("Defaut"), std::string("unit")}}) {
        const std::string v = iniLookup(content, s, k);
        check(validUtf8(v));
        check(charCount(v) <= kIniValueMaxChars);
    }
    (void)iniEntries(content);

    const std::string other = key + "x";  // another key of the same section
    const std::string otherSection = section + "x";
    const std::string beforeOther = iniLookup(content, section, other);
    const std::string beforeOtherSection = iniLookup(content, otherSection, key);

    const std::string value = "v" + key;
    const auto written = iniSetValue(content, section, key, value);
    check(written.has_value());
    check(iniLookup(*written, section, key) == value);
    if (!sameNoCase(other, key)) check(iniLookup(*written, section, other) == beforeOther);
    check(iniLookup(*written, otherSection, key) == beforeOtherSection);

    // Writing the same value again changes nothing.
    const auto again = iniSetValue(*written, section, key, value);
    check(again.has_value() && *again == *written);
    return 0;
}
