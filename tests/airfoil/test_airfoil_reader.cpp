#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "FifoSupport.h"

#include "text/Texts.h"
#include "airfoil/AirfoilReader.h"

namespace morvaine {
namespace {

std::string fixture(const std::string& name) { return std::string(MORVAINE_TEST_DATA) + "/" + name; }

struct ReadCase {
    const char* name;
    std::string bytes;
    const char* refusalKey;  // nullptr: accepted
    int points;              // when accepted
    const char* title;
};

class AirfoilReadRules : public ::testing::TestWithParam<ReadCase> {};

TEST_P(AirfoilReadRules, GivesItsOutcome) {
    const ReadCase& c = GetParam();
    const AirfoilReadResult r = readAirfoilBytes(c.bytes);
    if (c.refusalKey) {
        ASSERT_EQ(r.status, AirfoilReadStatus::Refused);
        EXPECT_EQ(r.refusal.key, c.refusalKey);
        EXPECT_TRUE(r.airfoil.points.empty());
    } else {
        ASSERT_EQ(r.status, AirfoilReadStatus::Accepted) << "refused with " << r.refusal.key;
        ASSERT_EQ(r.airfoil.points.size(), static_cast<std::size_t>(c.points));
        EXPECT_EQ(r.airfoil.points.front().x, 1.0);
        EXPECT_EQ(r.airfoil.points.back().x, 1.0);
    }
    if (c.title) {
        EXPECT_EQ(r.airfoil.title, c.title);
    }
}

const std::string kFive = "1 0.001\n0.5 0.05\n0 0\n0.5 -0.04\n1 -0.001\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, AirfoilReadRules,
    ::testing::Values(
        ReadCase{"TitleThenPoints", "  My foil 1  \n" + kFive, nullptr, 5, "My foil 1"},
        ReadCase{"CrLfAndCrLineEnds", "T\r\n1 0.001\r0.5 0.05\r\n0 0\r0.5 -0.04\n1 -0.001", nullptr, 5, "T"},
        ReadCase{"NoTitleLine", kFive, nullptr, 5, "1 0.001"},
        ReadCase{"TabsSeparateLikeBlanks", "T\n1\t0.001\n\t0.5\t0.05\n0 0\n0.5 -0.04\n1 -0.001\n", nullptr, 5,
                 nullptr},
        ReadCase{"ExponentLineIsATitle", "1.0E+00 0.0\n" + kFive, nullptr, 5, "1.0E+00 0.0"},
        ReadCase{"ExponentTitleThenNotOne", "1.0E+00 0.0\n0.99 0.001\n" + kFive, "55", 0, nullptr},
        ReadCase{"LetterTitleThenNotOne", "Foil 1 0\n0.99 0.001\n" + kFive, "12", 0, nullptr},
        ReadCase{"BinaryTitleLine", std::string("PK\x03\x04\0\0\x14\0", 8), "54", 0, nullptr},
        ReadCase{"BinaryTitleThenNoPoint", std::string("\xff\xd8\xff\xe0\0\x10JFIF", 10) + "\n0 0\n", "54", 0,
                 nullptr},
        ReadCase{"ControlCharsInATitleOfGoodPoints", std::string("T\x1b[2J\0x", 7) + "\n" + kFive, nullptr, 5,
                 nullptr},
        ReadCase{"BinaryAfterTextTitle", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR", "54", 0, nullptr},
        ReadCase{"ControlCharInPointLine", "T\n1 0\n0.5\x7f 0.05\n0 0\n1 0\n", "54", 0, nullptr},
        ReadCase{"StartsAtLeadingEdge", "T\n0 0\n0.5 0.05\n1 0\n", "12", 0, nullptr},
        ReadCase{"FirstXAlmostOne", "T\n1.000020 0\n0.5 0.05\n1 0\n", "12", 0, nullptr},
        ReadCase{"PointCountsOnSecondLine", "T\n61 61\n1 0\n0.5 0.05\n1 0\n", "12", 0, nullptr},
        ReadCase{"LinesAfterEndIgnored", "T\n" + kFive + "0.3 0.3\n\nrubbish\n\x01\xff", nullptr, 5, nullptr},
        ReadCase{"OneEmptyLineAtEnd", "T\n" + kFive + "\n", nullptr, 5, nullptr},
        ReadCase{"EmptyFile", "", "11", 0, nullptr},
        ReadCase{"EmptyFirstLine", "\n" + kFive, "11", 0, nullptr},
        ReadCase{"BlankFirstLine", " \t \n" + kFive, "11", 0, nullptr},
        ReadCase{"OneValueLine", "T\n1 0\n0.5\n1 0\n", "15", 0, nullptr},
        ReadCase{"EmptyLineInsidePoints", "T\n1 0\n0.5 0.05\n\n0 0\n1 0\n", "15", 0, nullptr},
        ReadCase{"DuplicatePoint", "T\n1 0\n0.5 0.05\n0.5 0.05\n1 0\n", "16", 0, nullptr},
        ReadCase{"EndsAt0999", "T\n1 0\n0.5 0.05\n0 0\n0.999 0\n", "18", 0, nullptr},
        ReadCase{"EndsPastOne", "T\n1 0\n0.5 0.05\n0 0\n1.0001 0\n1 0\n", "18", 0, nullptr},
        ReadCase{"TitleOnly", "Title", "18", 0, nullptr},
        ReadCase{"NumberBeyondDoubleRange", "T\n1 0\n0.5 1e999\n1 0\n", "51", 0, nullptr}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(AirfoilReader, ReadsTheXAndYOfEveryPoint) {
    const auto r = readAirfoilBytes("T\n1 0.00047\n  0.5  -2.5E-02 trailing words\n0 0\n1 -1D-3\n");
    ASSERT_TRUE(r.accepted());
    ASSERT_EQ(r.airfoil.points.size(), 4u);
    EXPECT_EQ(r.airfoil.points[0].y, 0.00047);
    EXPECT_EQ(r.airfoil.points[1].x, 0.5);
    EXPECT_EQ(r.airfoil.points[1].y, -0.025);
    EXPECT_EQ(r.airfoil.points[3].y, -0.001);
}

TEST(AirfoilReader, TitleEncodings) {
    // A byte-order mark is dropped; a title that is not UTF-8 is Windows-1252.
    EXPECT_EQ(readAirfoilBytes("\xEF\xBB\xBFRL1PY1\n" + kFive).airfoil.title, "RL1PY1");
    EXPECT_EQ(readAirfoilBytes("Brett au\xDF" "en\n" + kFive).airfoil.title, "Brett au\xC3\x9F" "en");
    EXPECT_EQ(readAirfoilBytes("Brett au\xC3\x9F" "en\n" + kFive).airfoil.title, "Brett au\xC3\x9F" "en");
    EXPECT_EQ(readAirfoilBytes("Foil \x80\n" + kFive).airfoil.title, "Foil \xE2\x82\xAC");
    // Accented letters are not ASCII letters: such a line is no title.
    EXPECT_EQ(readAirfoilBytes("\xC3\xA9\n" + kFive).refusal.key, "12");
}

TEST(AirfoilReader, RefusalTextsComeFromTheLanguage) {
    const MapTexts texts{{"frmopen", "12", "Not an airfoil file"},
                         {"frmopen", "13", "Cannot read"},
                         {"frmopen", "14", "First X must be 1"},
                         {"frmopen", "16", "Point"},
                         {"frmopen", "17", "equals"},
                         {"frmopen", "11", "Empty file"}};
    const auto first = readAirfoilBytes("T\n0 0\n1 0\n");
    EXPECT_EQ(refusalLabel(first.refusal, texts), "Not an airfoil file");
    EXPECT_EQ(refusalMessage(first.refusal, texts), "Cannot read\nFirst X must be 1");

    const auto dup = readAirfoilBytes("T\n1 0\n0.25 0.05\n0.25 0.05\n1 0\n");
    EXPECT_EQ(refusalLabel(dup.refusal, texts), "Point = 0.25 equals= 0.25");
    EXPECT_EQ(refusalMessage(dup.refusal, texts), "Point = 0.25 equals= 0.25");

    const auto empty = readAirfoilBytes("");
    EXPECT_EQ(refusalLabel(empty.refusal, texts), "");
    EXPECT_EQ(refusalMessage(empty.refusal, texts), "Empty file");
}

// Texts that only begin like a number (or not at all) once read as far as they
// looked numeric: "1.#QNAN" gave 1, "nan" 0. Each is refused, naming its line,
// whether it stands for X or for Y; the forms real files use still read.
TEST(AirfoilReader, ValuesThatAreNoDecimalNumberAreRefusedWithTheirLine) {
    const MapTexts texts{{"frmopen", "13", "Cannot read"}, {"frmopen", "52", "Not a number on line"}};
    for (const char* bad : {"1.#QNAN", "-1.#IND", "1.#INF", "nan", "NaN", "inf", "-inf", "+Infinity", "0x1p3",
                            "0X10", "1e", "1.5e+", "0.5.1", "#", "-", ".", "0.5abc"}) {
        SCOPED_TRACE(bad);
        for (const bool asX : {true, false}) {
            const std::string line = asX ? std::string(bad) + " 0.05" : "0.5 " + std::string(bad);
            const auto r = readAirfoilBytes("T\n1 0\n0.7 0.02\n" + line + "\n0 0\n1 0\n");
            ASSERT_EQ(r.status, AirfoilReadStatus::Refused);
            EXPECT_EQ(r.refusal.key, airfoilkey::kNotANumber);
            EXPECT_EQ(r.refusal.line, 4);
            EXPECT_EQ(refusalLabel(r.refusal, texts), "Not a number on line 4");
            EXPECT_EQ(refusalMessage(r.refusal, texts), "Cannot read\nNot a number on line 4");
        }
    }
    // Lines count from the file's first line, a point when it has no letter.
    EXPECT_EQ(readAirfoilBytes("1 0\n0.5 1.#QNAN\n0 0\n1 0\n").refusal.line, 2);
    for (const char* good : {"0.5", "+.5", "-2.5E-02", "5.D-1", "0.5,", "0.5;"}) {
        SCOPED_TRACE(good);
        EXPECT_TRUE(readAirfoilBytes("T\n1 0\n" + std::string(good) + " 0.01\n0 0\n1 0\n").accepted());
        EXPECT_TRUE(readAirfoilBytes("T\n1 0\n0.5 " + std::string(good) + "\n0 0\n1 0\n").accepted());
    }
}

// numberValue skips blanks inside a number, so a third column joined onto Y
// ("0.5 0.01 7" read Y as 0.017): such a line is refused with its number,
// while text after Y that starts no number is still ignored as before.
TEST(AirfoilReader, AThirdNumberOnAPointLineIsRefusedWithItsLine) {
    const MapTexts texts{{"frmopen", "13", "Cannot read"}, {"frmopen", "57", "More than two numbers: line"}};
    for (const char* third : {"7", "-0.2", ".5", "+1", "0"}) {
        SCOPED_TRACE(third);
        const auto r = readAirfoilBytes("T\n1 0\n0.5 0.01 " + std::string(third) + "\n0 0\n1 0\n");
        ASSERT_EQ(r.status, AirfoilReadStatus::Refused);
        EXPECT_EQ(r.refusal.key, airfoilkey::kThirdNumber);
        EXPECT_EQ(refusalMessage(r.refusal, texts), "Cannot read\nMore than two numbers: line 3");
    }
    for (const char* tail : {"", "   ", "\t", " ; upper", " , x", " # c"}) {
        SCOPED_TRACE(tail);
        const auto r = readAirfoilBytes("T\n1 0\n0.5 0.01" + std::string(tail) + "\n0 0\n1 0\n");
        ASSERT_TRUE(r.accepted());
        EXPECT_EQ(r.airfoil.points[1].y, 0.01);
    }
}

// A file in an encoding or with line ends the reader cannot take is told so,
// not "the first X must be 1".
TEST(AirfoilReader, Utf16AndLfCrFilesAreToldWhatTheyAre) {
    std::string utf16 = "\xFF\xFE";
    for (char c : std::string("NACA\r\n1 0\r\n0 0\r\n1 0\r\n")) utf16 += std::string{c, '\0'};
    std::string utf16NoBom;
    for (char c : std::string("NACA\n1 0\n")) utf16NoBom += std::string{c, '\0'};
    struct Case {
        std::string bytes;
        const char* key;
    };
    std::string utf32 = "\xFF\xFE";
    utf32 += std::string(2, '\0');
    for (char c : std::string("NACA\n1 0\n")) utf32 += c + std::string(3, '\0');
    std::string utf32NoBom;
    for (char c : std::string("NACA\n1 0\n")) utf32NoBom += c + std::string(3, '\0');
    for (const Case& c : {Case{utf16, airfoilkey::kUtf16}, Case{utf16NoBom, airfoilkey::kUtf16},
                          Case{utf32, airfoilkey::kUtf32}, Case{utf32NoBom, airfoilkey::kUtf32},
                          Case{"NACA\n1,0 0,0013\n0,5 0,05\n0 0\n", airfoilkey::kDecimalComma},
                          Case{"NACA\n1 0\n0.5 0,05\n0 0\n", airfoilkey::kDecimalComma},
                          Case{"NACA\n\r1 0\n\r0.5 0.05\n\r0 0\n\r0.5 -0.05\n\r1 0\n\r", airfoilkey::kLfCr}}) {
        const auto r = readAirfoilBytes(c.bytes);
        ASSERT_EQ(r.status, AirfoilReadStatus::Refused);
        EXPECT_EQ(r.refusal.key, c.key);
    }
    // The decimal comma's refusal names the line.
    EXPECT_EQ(readAirfoilBytes("NACA\n1 0\n0.5 0,05\n0 0\n").refusal.line, 3);
    // Blank lines of a CR LF file are no LF CR line ends.
    EXPECT_EQ(readAirfoilBytes("T\r\n1 0\r\n0.5 0.05\r\n0 0\r\n0.5 -0.05\r\n1 0\r\n\r\n\r\n").status,
              AirfoilReadStatus::Accepted);
}

// What follows the last point is not read, and said: a second point list or
// stray text is found by its lines; blank lines are no text.
TEST(AirfoilReader, TextAfterTheLastPointIsFound) {
    const std::string outline = "T\n1 0\n0.5 0.05\n0 0\n0.5 -0.05\n1 0\n";
    struct Case {
        const char* name;
        std::string bytes;
        int endLine, unreadLine;
    };
    for (const Case& c : {Case{"clean", outline, 0, 0}, Case{"blank lines after", outline + "\n  \n", 0, 0},
                          Case{"list twice", outline + outline.substr(2), 6, 7},
                          Case{"notes after a blank line", outline + "\nfrom the 1975 plans\n", 6, 8}}) {
        const auto r = readAirfoilBytes(c.bytes);
        ASSERT_TRUE(r.accepted()) << c.name;
        EXPECT_EQ(r.airfoil.points.size(), 5u) << c.name;
        EXPECT_EQ(r.endPointLine, c.endLine) << c.name;
        EXPECT_EQ(r.unreadFromLine, c.unreadLine) << c.name;
    }
}

std::string pointsFile(int pointLines) {
    // pointLines points from X = 1 to the leading edge and back, the last at X = 1.
    std::string s = "Many\n1 0\n";
    for (int i = 2; i < pointLines; ++i) s += "0.5 " + std::to_string(i) + "\n";
    return s + "1 0\n";
}

TEST(AirfoilReader, SixteenBitPointCounterIsRefusedNotWrapped) {
    const auto full = readAirfoilBytes(pointsFile(kMaxAirfoilPoints));
    ASSERT_TRUE(full.accepted());
    EXPECT_EQ(full.airfoil.points.size(), static_cast<std::size_t>(kMaxAirfoilPoints));

    const auto over = readAirfoilBytes(pointsFile(kMaxAirfoilPoints + 1));
    ASSERT_EQ(over.status, AirfoilReadStatus::Refused);
    EXPECT_EQ(over.refusal.key, airfoilkey::kTooManyPoints);
}

TEST(AirfoilReader, ReadsFilesByPath) {
    const auto sd = readAirfoilFile(fixture("SD7003.dat"));
    ASSERT_TRUE(sd.accepted());
    EXPECT_EQ(sd.airfoil.title, "SD 7003");
    EXPECT_EQ(sd.airfoil.points.size(), 61u);

    EXPECT_TRUE(readAirfoilFile(fixture("MH 30.dat")).accepted());
    // A name that differs only in case finds the file, as on the other system.
    EXPECT_TRUE(readAirfoilFile(fixture("sd7003.DAT")).accepted());

    const auto missing = readAirfoilFile(fixture("no-such-airfoil.dat"));
    EXPECT_EQ(missing.status, AirfoilReadStatus::Failed);
    EXPECT_EQ(missing.errorNumber, 53);
    EXPECT_EQ(readAirfoilFile(MORVAINE_TEST_DATA).errorNumber, 75);  // a folder
    EXPECT_EQ(readAirfoilFile("").errorNumber, 52);
}

TEST(AirfoilReader, OfTwoNamesDifferingOnlyInCaseTheFirstInNameOrderIsRead) {
    const auto dir = std::filesystem::temp_directory_path() / ("morvaine-case-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Written in the reverse of name order, so that creation order cannot pass for name order.
    for (const char* title : {"naca", "Naca", "NACA"})
        std::ofstream(dir / (std::string(title) + ".dat")) << title << "\n" << kFive;
    const auto read = readAirfoilFile((dir / "NaCa.dat").string());
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(read.accepted());
    EXPECT_EQ(read.airfoil.title, "NACA");
}

TEST(AirfoilReader, APipeIsNoFileAndIsNotWaitedOn) {
    const test::TempFifo fifo("pipe.dat");
    ASSERT_TRUE(fifo.made());
    AirfoilReadResult read;
    ASSERT_TRUE(fifo.returnsInTime([&] { read = readAirfoilFile(fifo.path().string()); }));
    EXPECT_EQ(read.status, AirfoilReadStatus::Failed);
    EXPECT_EQ(read.errorNumber, 75);
}

TEST(AirfoilReader, AFileFarLargerThanAnyAirfoilIsRefusedUnread) {
    const auto dir = std::filesystem::temp_directory_path() / ("morvaine-large-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "huge.dat";
    std::ofstream(file) << "Huge\n" << kFive;
    // A sparse file: its size costs no disk, and a reader that read it whole
    // would still spend the time and memory the limit exists to spare.
    std::filesystem::resize_file(file, 64u * 1024u * 1024u);
    const auto huge = readAirfoilFile(file.string());
    std::filesystem::resize_file(file, kMaxAirfoilFileBytes);
    const auto atLimit = readAirfoilFile(file.string());
    std::filesystem::remove_all(dir);

    ASSERT_EQ(huge.status, AirfoilReadStatus::Refused);
    EXPECT_EQ(huge.refusal.key, airfoilkey::kFileTooLarge);
    const MapTexts texts{{"frmopen", "13", "Cannot read"}, {"frmopen", "53", "Too large"}};
    EXPECT_EQ(refusalMessage(huge.refusal, texts), "Cannot read\nToo large");
    // At the limit the file is read: the points end before the zero bytes.
    EXPECT_TRUE(atLimit.accepted());
}

TEST(AirfoilReader, NameAndExtensionAsTheDialogSetsThem) {
    EXPECT_EQ(airfoilNameOf("/a/b/MH 30.dat"), "MH 30");
    EXPECT_EQ(airfoilExtensionOf("/a/b/MH 30.dat"), "dat");
    EXPECT_EQ(airfoilNameOf("naca2412.cor"), "naca2412");
    EXPECT_EQ(airfoilExtensionOf("naca2412.cor"), "cor");
}

}  // namespace
}  // namespace morvaine
