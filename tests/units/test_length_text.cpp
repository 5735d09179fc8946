/*
 * Tests the conversions between typed length text and millimetre values. The cases cover reading a
 * leading number, printing numbers, turning inch entries such as "7.7/8" into millimetre text and
 * back, percentages of a chord, numeric format patterns, keystroke filters, unit suffixes and
 * length validation. Entries are parsed into millimetre text or a double, and formatLength maps
 * millimetres back to the inch text the user typed. A fresh FakePlatform in each test collects the
 * error messages parsing would show, so a message count reflects only that test's calls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "FakePlatform.h"
#include "commands/EntryMessages.h"
#include "text/Texts.h"
#include "units/LengthText.h"

using namespace morvaine;
using morvaine::test::FakePlatform;

namespace {

// Message table passed to every parse call; the malformed-entry test expects the shown text to
// begin with this table's "Invalid entry" string.
const MapTexts kTexts{{"Message", "20", "Invalid entry"}};

struct NumberCase {
    const char* text;
    double expected;
};

class NumberValueTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberValueTest, ReadsTheLeadingNumber) {
    const auto& c = GetParam();
    EXPECT_DOUBLE_EQ(numberValue(c.text), c.expected) << '"' << c.text << '"';
}

// The rows show how loose the reader is: spaces and tabs are skipped even inside digits ("\t1\n2"
// is 12, "1 e 2" is 100), D works like E, and reading stops at the first other character ("12,5"
// is 12, "1.2.3" is 1.2). An incomplete exponent or a lone sign or point gives what was read so
// far or 0, and an underflow like "1e-400" gives 0.
INSTANTIATE_TEST_SUITE_P(
    Table, NumberValueTest,
    ::testing::Values(NumberCase{"1 234.5", 1234.5}, NumberCase{"1.5E+2", 150}, NumberCase{"2D-3", 0.002},
                      NumberCase{"-", 0}, NumberCase{".", 0}, NumberCase{"", 0}, NumberCase{"abc", 0},
                      NumberCase{"1.2.3", 1.2}, NumberCase{"  -0.5x", -0.5}, NumberCase{"\t1\n2", 12},
                      NumberCase{"- 5", -5}, NumberCase{"+7", 7}, NumberCase{"1E", 1}, NumberCase{"1e+", 1},
                      NumberCase{"1 e 2", 100}, NumberCase{".5", 0.5}, NumberCase{"5.", 5},
                      NumberCase{"12,5", 12}, NumberCase{"1/2", 1}, NumberCase{"1e-400", 0}));

TEST(NumberValue, OutOfRangeMagnitudes) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(numberValue("1e400"), inf);
    EXPECT_EQ(numberValue("-1D400"), -inf);
    // One followed by 400 zeros is 1e400, beyond the largest double, so the digits alone overflow
    // to infinity.
    EXPECT_EQ(numberValue("1" + std::string(400, '0')), inf);
    // A long run of zeros after the point is tiny, not huge.
    EXPECT_EQ(numberValue("0." + std::string(400, '0') + "1"), 0.0);
    // This is 1e-401 scaled by 1e30, about 1e-371, still below the smallest subnormal double, so
    // the result is 0.
    EXPECT_EQ(numberValue("0." + std::string(400, '0') + "1e30"), 0.0);
    // The exponent alone is far beyond any double range, so the small mantissa cannot bring the
    // result back to a finite value.
    EXPECT_EQ(numberValue("0.0001e99999999999999999999"), inf);
}

// Up to 15 significant digits with trailing zeros dropped: 123456789012345 stays plain, but 1e15
// needs a 16th digit and switches to "1E+15", and small exponents use two digits. Passing false
// drops the leading zero before the point, and negative zero prints as "0".
TEST(GeneralText, FifteenDigitsNoTrailingZeros) {
    EXPECT_EQ(generalText(0.875, false), ".875");
    EXPECT_EQ(generalText(0.875), "0.875");
    EXPECT_EQ(generalText(-0.5, false), "-.5");
    EXPECT_EQ(generalText(7.875), "7.875");
    EXPECT_EQ(generalText(200.025), "200.025");
    EXPECT_EQ(generalText(0.1 + 0.2), "0.3");
    EXPECT_EQ(generalText(123456789012345.0), "123456789012345");
    EXPECT_EQ(generalText(1e15), "1E+15");
    EXPECT_EQ(generalText(1.5e-6), "1.5E-06");
    EXPECT_EQ(generalText(0.00001), "0.00001");
    EXPECT_EQ(generalText(-0.0), "0");
    EXPECT_EQ(generalText(1200), "1200");
}

// A float is printed with the fewest digits that read back as the same float, so 200.025f gives
// "200.025" rather than its exact stored value.
TEST(ShortestText, FloatValues) {
    EXPECT_EQ(shortestText(200.025f), "200.025");
    EXPECT_EQ(shortestText(0.1f), "0.1");
    EXPECT_EQ(shortestText(-2.5f), "-2.5");
    EXPECT_EQ(shortestText(-0.0f), "0");
}

// --- parseLength -----------------------------------------------------------

struct ParseCase {
    const char* text;
    const char* expectedText;
};

class ParseInchesTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseInchesTest, GivesMillimetreText) {
    FakePlatform platform;
    const auto& c = GetParam();
    EXPECT_EQ(parseLength(c.text, Unit::Inches, platform, kTexts), c.expectedText) << c.text;
    // A well-formed inch entry must not raise any message.
    EXPECT_TRUE(platform.messages.empty()) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ParseInchesTest,
    ::testing::Values(ParseCase{"8", "203.2"}, ParseCase{"1/16", "1.5875"}, ParseCase{"7.7/8", "200.025"},
                      ParseCase{"0.5", "12.7"}, ParseCase{"1.5/8", "41.275"}, ParseCase{"-1.7/8", "-47.625"},
                      ParseCase{"-7/8", "-22.225"}, ParseCase{"7/8", "22.225"}, ParseCase{".7/8", "22.225"},
                      ParseCase{"8.", "203.2"}, ParseCase{".01", "0.254"}, ParseCase{"0", "0"},
                      ParseCase{"", ""}, ParseCase{" 8", "203.2"}, ParseCase{" .394", "10.0076"},
                      ParseCase{"1 235", "31369"}));

// In millimetres the text comes back unchanged, even when it is not a number or contains a slash.
TEST(ParseLength, MillimetresKeepTheText) {
    FakePlatform platform;
    for (const char* t : {"0", "12.5", "1/2", "abc", ""}) {
        EXPECT_EQ(parseLength(t, Unit::Millimetres, platform, kTexts), t);
    }
    EXPECT_DOUBLE_EQ(parseLengthMm("12.5", Unit::Millimetres, platform, kTexts), 12.5);
    EXPECT_TRUE(platform.messages.empty());
}

// The overload taking EntryErrors shows nothing and only counts: "7/0" and "./" add one each,
// while the valid "7/8" adds none.
TEST(ParseLength, TheReaderCountsMalformedEntriesWithoutShowingThem) {
    EntryErrors errors;
    EXPECT_EQ(parseLength("7/0", Unit::Inches, errors), "");
    EXPECT_EQ(parseLength("7/8", Unit::Inches, errors), "22.225");
    EXPECT_EQ(lengthOrPercent("./", Unit::Inches, 200, errors), 0.0f);
    EXPECT_EQ(errors.count, 2);
}

TEST(ParseLength, MalformedInchEntryShowsTheMessageAndCountsAsZero) {
    // "7/" and "7/0" have no usable denominator: refused like "./" rather than
    // read as millimetres or divided by zero.
    for (const char* t : {"7./8", "/2", "7/", "7/0", "1.5/abc"}) {
        FakePlatform platform;
        EXPECT_EQ(parseLength(t, Unit::Inches, platform, kTexts), "") << t;
        EXPECT_EQ(parseLengthMm(t, Unit::Inches, platform, kTexts), 0.0) << t;
        // Two messages are expected because parseLength and parseLengthMm each report the bad
        // entry once on the same platform.
        ASSERT_EQ(platform.messages.size(), 2u) << t;
        const auto& m = platform.messages.front();
        EXPECT_EQ(m.text, "Invalid entry\r\nxx.yy/zz ou xx.yy");
        EXPECT_EQ(m.title, "Enter error");
        EXPECT_EQ(m.buttons, MessageButtons::Ok);
    }
}

// --- formatLength ----------------------------------------------------------

struct FormatCase {
    const char* mmText;
    const char* expected;
};

class FormatInchesTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatInchesTest, ShowsInches) {
    const auto& c = GetParam();
    EXPECT_EQ(formatLength(std::string_view(c.mmText), Unit::Inches), c.expected) << c.mmText;
}

// Whole fractions down to 1/64 are shown as "a.b/c"; a value that is no such fraction, like 10 mm
// (0.3937 in), becomes a decimal with a leading space and three decimals. 0.198437 mm is about
// 1/128 in, finer than 1/64, so it shows as " .008".
INSTANTIATE_TEST_SUITE_P(
    Table, FormatInchesTest,
    ::testing::Values(FormatCase{"200.025", "7.7/8"}, FormatCase{"22.225", "7/8"}, FormatCase{"38.1", "1.1/2"},
                      FormatCase{"203.2", " 8"}, FormatCase{"7.62", " .3"}, FormatCase{"10", " .394"},
                      FormatCase{"31369", "1 235"}, FormatCase{"1.5875", "1/16"}, FormatCase{"0.396875", "1/64"},
                      FormatCase{"-47.625", "-1.7/8"}, FormatCase{"25400.396875", "1000.1/64"},
                      FormatCase{"0.198437", " .008"}, FormatCase{" 0", "0"}, FormatCase{"0", "0"},
                      FormatCase{"-203.2", "- 8"}));

TEST(FormatLength, MillimetresKeepTheText) {
    EXPECT_EQ(formatLength(std::string_view("12.5"), Unit::Millimetres), "12.5");
    EXPECT_EQ(formatLength(std::string_view(" 0"), Unit::Millimetres), "0");
    EXPECT_EQ(formatLength(200.025f, Unit::Millimetres), "200.025");
    EXPECT_EQ(formatLength(200.025f, Unit::Inches), "7.7/8");
    // In millimetres the pattern applies: 12.5 with "# ###.00" pads to " 12.50".
    EXPECT_EQ(formatLengthPattern(12.5, Unit::Millimetres, "# ###.00"), " 12.50");
    // In inches the pattern is not used; 22.225 mm still becomes the fraction "7/8".
    EXPECT_EQ(formatLengthPattern(22.225, Unit::Inches, "# ###.00"), "7/8");
}

// Parsing to millimetres, narrowing to float and formatting back must give the exact typed inch
// text, so float rounding may not move a value off its fraction.
TEST(FormatLength, InchTextsRoundTripThroughFloatMillimetres) {
    FakePlatform platform;
    for (const char* t : {"7.7/8", "1/16", "1.1/2", " 8", " .394", "-1.7/8", "7/8", "1 235"}) {
        const float mm = static_cast<float>(parseLengthMm(t, Unit::Inches, platform, kTexts));
        EXPECT_EQ(formatLength(mm, Unit::Inches), t) << t << " -> " << mm;
    }
    EXPECT_TRUE(platform.messages.empty());
}

// --- percentages -----------------------------------------------------------

TEST(LengthOrPercent, PercentOfChordOrLength) {
    FakePlatform platform;
    // 33% of a 150 chord is 49.5; measured from the trailing edge it is 150 - 49.5 = 100.5.
    // Likewise 25% of 200 from the trailing edge is 150.
    EXPECT_FLOAT_EQ(lengthOrPercent("33%", Unit::Millimetres, 150, platform, kTexts), 49.5f);
    EXPECT_FLOAT_EQ(lengthFromTrailingEdge("33%", Unit::Millimetres, 150, platform, kTexts), 100.5f);
    EXPECT_FLOAT_EQ(lengthFromTrailingEdge("25%", Unit::Inches, 200, platform, kTexts), 150.0f);
    // the percentage is a plain number in inches too, never read as a fraction
    EXPECT_FLOAT_EQ(lengthOrPercent("50%", Unit::Inches, 200, platform, kTexts), 100.0f);
    // Without a percent sign the entry is an inch length: "1/2" is 12.7 mm, and from the trailing
    // edge 200 - 12.7 = 187.3.
    EXPECT_FLOAT_EQ(lengthOrPercent("1/2", Unit::Inches, 200, platform, kTexts), 12.7f);
    EXPECT_FLOAT_EQ(lengthFromTrailingEdge("1/2", Unit::Inches, 200, platform, kTexts), 187.3f);
    EXPECT_FLOAT_EQ(lengthOrPercent("40", Unit::Millimetres, 200, platform, kTexts), 40.0f);
    EXPECT_FLOAT_EQ(lengthOrPercent("%", Unit::Millimetres, 200, platform, kTexts), 0.0f);
    EXPECT_TRUE(platform.messages.empty());
}

// --- number patterns -------------------------------------------------------

struct PatternCase {
    const char* pattern;
    double value;
    const char* expected;
};

class FormatNumberTest : public ::testing::TestWithParam<PatternCase> {};

TEST_P(FormatNumberTest, Pattern) {
    const auto& c = GetParam();
    EXPECT_EQ(formatNumber(c.value, c.pattern), c.expected) << '"' << c.pattern << "\" " << c.value;
}

// "#" is an optional digit and "0" a forced one; spaces group the integer digits only where digits
// reach them. A point is always printed, even with no decimals left (8 gives " 8."). Halves round
// away from zero even where the stored double lies just below the half (2.675 gives 2.68),
// rounding can carry (9.9996 gives 10.000), and a result that rounds to zero loses its minus sign.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatNumberTest,
    ::testing::Values(
        PatternCase{"# ###.###", 8, " 8."}, PatternCase{"# ###.###", 0.3, " .3"},
        PatternCase{"# ###.###", 0.39370, " .394"}, PatternCase{"# ###.###", 1234.5, "1 234.5"},
        PatternCase{"# ###.###", 0.9996, " 1."}, PatternCase{"# ###.###", 123456, "123 456."},
        PatternCase{"# ###.00", 12.5, " 12.50"}, PatternCase{"# ###.00", 0.5, " .50"},
        PatternCase{"# ###.00", 1234.567, "1 234.57"}, PatternCase{"# ###.00", -12.5, "- 12.50"},
        PatternCase{"# ###0.00", 185.5, " 185.50"}, PatternCase{"# ###0.00", 12345.6, "1 2345.60"},
        PatternCase{"# ###0.00", 0, " 0.00"}, PatternCase{"# ###0", 1234.4, " 1234"},
        PatternCase{"# ###0", 12345.5, "1 2346"}, PatternCase{"# ###0", 0.4, " 0"},
        PatternCase{"# ####.##", 12345.678, "1 2345.68"}, PatternCase{"# ####.##", 2.5, " 2.5"},
        PatternCase{"# ### ###", 1234567, "1 234 567"}, PatternCase{"# ### ###", 1234, " 1 234"},
        PatternCase{"#0.00", 0.5, "0.50"}, PatternCase{"#0.00", 0.125, "0.13"},
        PatternCase{"#0.00", -0.125, "-0.13"}, PatternCase{"#0.00", 2.675, "2.68"},
        PatternCase{"#0.00", -0.001, "0.00"}, PatternCase{"#0.00", 1e20, "100000000000000000000.00"},
        PatternCase{"0.000", 1.0005, "1.001"}, PatternCase{"0.000", 9.9996, "10.000"},
        PatternCase{"0.000", 0, "0.000"}, PatternCase{"0.000000", 0.1234565, "0.123457"},
        PatternCase{"0.0000000", 1.0 / 3, "0.3333333"}, PatternCase{"0.00000000", 2.0 / 3, "0.66666667"},
        PatternCase{"##0.0#####", 12.5, "12.5"}, PatternCase{"##0.0#####", 0, "0.0"},
        PatternCase{"##0.0#####", 100, "100.0"}, PatternCase{"##0.0#####", -3.14159265358979, "-3.141593"},
        PatternCase{"##0.0#####", 1234.000001, "1234.000001"},
        PatternCase{"##0.0#####", 0.0000004, "0.0"}, PatternCase{"##0.0#####", 200.025f, "200.024994"}));

TEST(FormatNumber, NonFiniteValuesAreNamed) {
    // Non-finite values ignore the pattern and are printed as lowercase names.
    EXPECT_EQ(formatNumber(std::numeric_limits<double>::infinity(), "#0.00"), "inf");
    EXPECT_EQ(formatNumber(std::nan(""), "#0.00"), "nan");
}

// --- keystroke filters -----------------------------------------------------

struct KeyCase {
    EntryKind kind;
    Unit unit;
    int key;
    bool accepted;
};

class KeyFilterTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyFilterTest, Accepts) {
    const auto& c = GetParam();
    EXPECT_EQ(acceptsKey(c.kind, c.unit, c.key), c.accepted)
        << static_cast<int>(c.kind) << " inches=" << (c.unit == Unit::Inches) << " key=" << c.key;
}

constexpr Unit MM = Unit::Millimetres;
constexpr Unit IN = Unit::Inches;

// Digits, point and backspace pass for length kinds. "/" passes only in inches and never for plain
// numbers, "-" only for the signed kinds, and "%" only for Location. Count refuses the point. Key
// values outside the character range, including 0, negative and above 255, are always refused.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyFilterTest,
    ::testing::Values(KeyCase{EntryKind::PlainLength, MM, '7', true}, KeyCase{EntryKind::PlainLength, MM, '.', true},
                      KeyCase{EntryKind::PlainLength, MM, '/', false}, KeyCase{EntryKind::PlainLength, IN, '/', true},
                      KeyCase{EntryKind::PlainLength, MM, '-', false}, KeyCase{EntryKind::PlainLength, MM, 'a', false},
                      KeyCase{EntryKind::PlainLength, IN, ',', false}, KeyCase{EntryKind::PlainLength, MM, ' ', false},
                      KeyCase{EntryKind::PlainLength, MM, kBackspace, true},
                      KeyCase{EntryKind::SignedLength, MM, '-', true}, KeyCase{EntryKind::SignedLength, MM, '/', false},
                      KeyCase{EntryKind::SignedLength, IN, '/', true}, KeyCase{EntryKind::SignedLength, IN, '%', false},
                      KeyCase{EntryKind::Location, MM, '%', true}, KeyCase{EntryKind::Location, IN, '/', true},
                      KeyCase{EntryKind::Location, MM, '-', false}, KeyCase{EntryKind::Count, IN, '.', false},
                      KeyCase{EntryKind::Count, MM, '0', true}, KeyCase{EntryKind::Count, IN, kBackspace, true},
                      KeyCase{EntryKind::Number, IN, '/', false}, KeyCase{EntryKind::Number, MM, '.', true},
                      KeyCase{EntryKind::SignedNumber, IN, '-', true}, KeyCase{EntryKind::SignedNumber, IN, '/', false},
                      KeyCase{EntryKind::PlainLength, MM, 0, false}, KeyCase{EntryKind::PlainLength, MM, -1, false},
                      KeyCase{EntryKind::PlainLength, MM, 0x2E + 256, false}));

// Matching ignores case and a leading space, and an empty suffix means millimetres.
TEST(Unit, FromSuffix) {
    EXPECT_EQ(unitFromSuffix(" in"), Unit::Inches);
    EXPECT_EQ(unitFromSuffix("IN"), Unit::Inches);
    EXPECT_EQ(unitFromSuffix(" mm"), Unit::Millimetres);
    EXPECT_EQ(unitFromSuffix(""), Unit::Millimetres);
    EXPECT_TRUE(inchesInForce(" in"));
    EXPECT_FALSE(inchesInForce(" mm"));
}

}  // namespace

// The one check every path a length enters by uses (.mrv, settings, options,
// the title's chord): number words numberValue would read as 0 or 1, values
// beyond the limit in the unit given, and a chord of 0.
TEST(CheckLengthText, TellsWhatIsWrongWithALength) {
    struct Case {
        const char* text;
        Unit unit;
        bool positive;
        LengthProblem expected;
    };
    // The limit is 1000000 mm, so "1000001" is too large. Magnitude counts, not sign, so "-1e30"
    // is too large too. Inputs such as "1e" and "E5" are refused as not numbers, although
    // numberValue would read them as 1 and 0. With positive set, empty text and "0/8" count as
    // zero and are refused.
    const Case cases[] = {
        {"200", Unit::Millimetres, true, LengthProblem::None},
        {"7.7/8", Unit::Inches, true, LengthProblem::None},
        {"1.5E+02", Unit::Millimetres, true, LengthProblem::None},
        {"5D-1", Unit::Millimetres, true, LengthProblem::None},
        {"30%", Unit::Millimetres, false, LengthProblem::None},
        {"-5", Unit::Millimetres, false, LengthProblem::None},
        {"", Unit::Millimetres, false, LengthProblem::None},
        {"1000000", Unit::Millimetres, true, LengthProblem::None},
        {"nan", Unit::Millimetres, false, LengthProblem::NotANumber},
        {"-inf", Unit::Millimetres, false, LengthProblem::NotANumber},
        {"1.#QNAN", Unit::Millimetres, false, LengthProblem::NotANumber},
        {"0x1p3", Unit::Millimetres, false, LengthProblem::NotANumber},
        {"1e", Unit::Millimetres, false, LengthProblem::NotANumber},
        {"E5", Unit::Millimetres, false, LengthProblem::NotANumber},
        {"1000001", Unit::Millimetres, false, LengthProblem::TooLarge},
        {"-1e30", Unit::Millimetres, false, LengthProblem::TooLarge},
        {"1e400", Unit::Millimetres, false, LengthProblem::TooLarge},
        {"40000", Unit::Inches, false, LengthProblem::TooLarge},
        {"39000", Unit::Inches, false, LengthProblem::None},
        {"0", Unit::Millimetres, true, LengthProblem::NotPositive},
        {"", Unit::Millimetres, true, LengthProblem::NotPositive},
        {"-200", Unit::Millimetres, true, LengthProblem::NotPositive},
        {"0/8", Unit::Inches, true, LengthProblem::NotPositive},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(checkLengthText(c.text, c.unit, c.positive), c.expected)
            << '"' << c.text << '"' << (c.unit == Unit::Inches ? " in" : " mm");
    }
}
