// The shared text decoding routines.
#include <gtest/gtest.h>

#include <string>

#include "core/commun.h"

using namespace morvaine;

namespace {

TEST(Utf8, ValidityAtTheEdgesOfEachForm) {
    struct Case {
        const char* what;
        std::string bytes;
        bool valid;
    };
    const Case cases[] = {
        {"empty", "", true},
        {"ASCII", "NACA 2412", true},
        {"two bytes, smallest", "\xC2\x80", true},
        {"two bytes, overlong lead C0", "\xC0\xAF", false},
        {"two bytes, overlong lead C1", "\xC1\xBF", false},
        {"three bytes, smallest", "\xE0\xA0\x80", true},
        {"three bytes, overlong", "\xE0\x9F\xBF", false},
        {"surrogate", "\xED\xA0\x80", false},
        {"last before the surrogates", "\xED\x9F\xBF", true},
        {"four bytes, smallest", "\xF0\x90\x80\x80", true},
        {"four bytes, overlong", "\xF0\x8F\xBF\xBF", false},
        {"U+10FFFF", "\xF4\x8F\xBF\xBF", true},
        {"past U+10FFFF", "\xF4\x90\x80\x80", false},
        {"lead F5", "\xF5\x80\x80\x80", false},
        {"cut short at the end", "ab\xE2\x82", false},
        {"lone continuation byte", "a\x80", false},
        {"Windows-1252 e acute", "caf\xE9", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isValidUtf8(c.bytes), c.valid) << c.what;
}

TEST(Utf8, FileTextIsKeptOrReadAsWindows1252) {
    EXPECT_EQ(fileTextToUtf8("caf\xC3\xA9"), "caf\xC3\xA9");
    EXPECT_EQ(fileTextToUtf8("caf\xE9"), "caf\xC3\xA9");
    // 0x80 is the euro sign; 0x81 is unassigned and keeps its C1 code point.
    EXPECT_EQ(windows1252ToUtf8("\x80\x81\x9F"), "\xE2\x82\xAC\xC2\x81\xC5\xB8");
    EXPECT_EQ(codePointCount("\xC2\xA7X\xE2\x82\xAC"), 3u);

    std::string four;
    appendUtf8(four, 0x1F600);
    EXPECT_EQ(four, "\xF0\x9F\x98\x80");
    EXPECT_TRUE(isValidUtf8(four));
}

}  // namespace
