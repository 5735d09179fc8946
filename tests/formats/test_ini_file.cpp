/*
 * Exercises the settings file support at three levels: the text functions iniLookup, iniSetValue,
 * iniEntries, iniHasKey and iniHasSection that work on content in memory; readIniValue and
 * writeIniValue on a given path; and GetINIFile and WriteINIFile, which resolve a name inside the
 * program folder set through setProgramFolder. The file readers keep an index of what they read
 * and must notice when the file is rewritten, replaced or removed. Failures go to the handler
 * installed by setIniFailureHandler, and a batch of IniAssignment values written at once must give
 * the same bytes as writing them one by one. The TempFolders fixture supplies the program folder
 * and settingsFile().
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "SettingsFixture.h"
#include "text/Errors.h"
#include "formats/IniFile.h"
#include "settings/ProgramFolder.h"

using namespace morvaine;
using morvaine::test::readWhole;
using morvaine::test::TempFolders;
using morvaine::test::writeWhole;
using namespace std::string_literals;

namespace {

// The name also names the generated test and the temporary file, so it may hold only letters and
// digits.
struct LookupCase {
    const char* name;
    std::string content;
    const char* section;
    const char* key;
    std::string expected;
};

// Prints only the case name, which keeps failure output readable when content holds control or
// non-ASCII bytes.
void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.name; }

class IniLookup : public ::testing::TestWithParam<LookupCase> {};

// A file written an hour ago, so that the reader keeps what it read of it.
void writeSettled(const std::filesystem::path& file, std::string_view content) {
    writeWhole(file, content);
    std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
}

// The first readIniValue reads and indexes the file; the second is answered from what was kept.
// Both must agree with iniLookup on the same text.
TEST_P(IniLookup, ReadsTheValue) {
    const auto& c = GetParam();
    EXPECT_EQ(iniLookup(c.content, c.section, c.key), c.expected);
    // The file reader, which indexes a file once, gives the same answer, read
    // fresh and from what it kept.
    const auto file = std::filesystem::temp_directory_path() /
                      ("morvaine-lookup-" + std::to_string(::getpid()) + "-" + c.name + ".ini");
    // The process id and the case name keep the files of different runs and cases apart.
    writeSettled(file, c.content);
    EXPECT_EQ(readIniValue(file, c.section, c.key), c.expected);
    EXPECT_EQ(readIniValue(file, c.section, c.key), c.expected);
    std::filesystem::remove(file);
}

// Longer than the 199 characters a read value is cut to.
const std::string k250(250, 'x');

// In NulEndsTheValue the ""s literal keeps the embedded NUL and the bytes after it; a plain
// literal would stop at the NUL. In Windows1252ValueConverted, bytes that are not valid UTF-8 are
// read as Windows-1252, each becoming two or three UTF-8 bytes, while valid UTF-8 in Utf8ValueKept
// passes unchanged.
INSTANTIATE_TEST_SUITE_P(
    Rules, IniLookup,
    ::testing::Values(
        LookupCase{"NamesIgnoreCase", "[Defaut]\nUnit=in\n", "DEFAUT", "unit", "in"},
        LookupCase{"BlanksAroundDropped", "[s]\n  k  =   v v \t \n", "s", "k", "v v"},
        LookupCase{"QuotesKeepInnerBlanks", "[s]\nk= \"  a b  \" \n", "s", "k", "  a b  "},
        LookupCase{"OnlyOnePairOfQuotesDropped", "[s]\nk=\"\"x\"\"\n", "s", "k", "\"x\""},
        LookupCase{"LoneQuoteKept", "[s]\nk=\"\n", "s", "k", "\""},
        LookupCase{"MissingSection", "[s]\nk=v\n", "t", "k", ""},
        LookupCase{"MissingKey", "[s]\nk=v\n", "s", "j", ""},
        LookupCase{"KeyOfAnotherSection", "[a]\nk=1\n[b]\nj=2\n", "b", "k", ""},
        LookupCase{"EmptyContent", "", "s", "k", ""},
        LookupCase{"CrLfLineEnds", "[s]\r\nk=v\r\n", "s", "k", "v"},
        LookupCase{"NoFinalLineEnd", "[s]\nk=v", "s", "k", "v"},
        LookupCase{"SectionNamedTwiceCountsAsOne", "[s]\na=1\n[t]\nb=2\n[S]\nb=3\n", "s", "b", "3"},
        LookupCase{"FirstOfDuplicateKeysWins", "[s]\nk=1\nK=2\n[s]\nk=3\n", "s", "k", "1"},
        LookupCase{"CommentIsNotAKey", "[s]\n;k=1\n  ; k=1\nk=2\n", "s", "k", "2"},
        LookupCase{"KeyBeforeAnySectionIgnored", "k=0\n[s]\nk=1", "s", "k", "1"},
        LookupCase{"ByteOrderMarkIgnored", "\xEF\xBB\xBF[s]\nk=v\n", "s", "k", "v"},
        LookupCase{"EqualsInsideValueKept", "[s]\nk=a=b\n", "s", "k", "a=b"},
        LookupCase{"BlanksInsideBracketsIgnored", "[ s ]\nk=v\n", "s", "k", "v"},
        LookupCase{"Utf8ValueKept", "[s]\nk=caf\xC3\xA9\n", "s", "k", "caf\xC3\xA9"},
        LookupCase{"Windows1252ValueConverted", "[s]\nk=caf\xE9 \x80\n", "s", "k",
                   "caf\xC3\xA9 \xE2\x82\xAC"},
        LookupCase{"NulEndsTheValue", "[s]\nk=ab\0cd\n"s, "s", "k", "ab"},
        LookupCase{"LongValueCutTo199", "[s]\nk=" + k250 + "\n", "s", "k", std::string(199, 'x')},
        LookupCase{"CutCountsCharactersNotBytes", "[s]\nk=" + [] {
                       // 250 copies of one two-byte UTF-8 character, 500 bytes in all.
                       std::string s;
                       for (int i = 0; i < 250; ++i) s += "\xC3\xA9";
                       return s;
                   }(),
                   "s", "k",
                   [] {
                       // The cut keeps 199 characters, that is 398 bytes, and never splits a
                       // character.
                       std::string s;
                       for (int i = 0; i < 199; ++i) s += "\xC3\xA9";
                       return s;
                   }()}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// Every byte value from 0 to 255, a 1 MiB line, unclosed brackets, bare CR line ends and long runs
// of '[' or '='. The bound allows kIniValueMaxChars characters of at most four UTF-8 bytes each.
TEST(IniLookupMalformed, AnyBytesGiveATextAndNeverCrash) {
    std::string all;
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
    const std::string longLine(1 << 20, 'k');
    const std::vector<std::string> inputs = {
        all,
        "[s]\n" + all + "\nk=" + all,
        "[s\nk=v\n[",
        "[s]\n" + longLine + "=1\nk=" + longLine,
        "\r\r\r[s]\r k=v",
        std::string(1000, '['),
        std::string(1000, '='),
    };
    for (const auto& in : inputs) {
        const std::string v = iniLookup(in, "s", "k");
        EXPECT_LE(v.size(), 4 * kIniValueMaxChars);
    }
    // The long key line does not match "k", so the value comes from the last line, cut to
    // kIniValueMaxChars characters.
    EXPECT_EQ(iniLookup("[s]\n" + longLine + "=1\nk=" + longLine, "s", "k"),
              std::string(kIniValueMaxChars, 'k'));
}

// A file as a person might edit it: comments, blank lines, odd spacing,
// keys the program does not know, CR LF on one line.
const std::string kHandWritten =
    "; Morvaine settings, edited by hand\n"
    "\n"
    "[Defaut]\n"
    "unit= mm\n"
    "   cordeAfich   =   180   \n"
    "EpCoffrageAfich=1.5\r\n"
    "MyOwnNote=keep me\n"
    "\n"
    "; colours below\n"
    "[Couleurs]\n"
    "coulprofil=0\n"
    "[Marges]\n"
    "MargeHaut=10";

// Section and key are matched ignoring case. Only "180   ", the value with its trailing blanks,
// becomes "250"; the blanks before the key and around '=' stay as they were.
TEST(IniSetValue, ReplacesOnlyTheValueOfThatLine) {
    auto out = iniSetValue(kHandWritten, "defaut", "CORDEAFICH", "250");
    ASSERT_TRUE(out);
    std::string expected = kHandWritten;
    // The first "180   " in the text is the value on the cordeAfich line.
    expected.replace(expected.find("180   "), 6, "250");
    EXPECT_EQ(*out, expected);
    EXPECT_EQ(iniLookup(*out, "Defaut", "cordeAfich"), "250");
}

TEST(IniSetValue, AValueWithItsOwnLeadingBlankDoesNotGrowAtEachWrite) {
    // The unit is written as " mm": rewriting it must give the same line again.
    std::string content = "[Defaut]\nunit= mm\n";
    // Three rewrites of " mm" leave the line as it was: the value's own leading blank is written
    // after '=', and no further blank is added.
    for (int i = 0; i < 3; ++i) content = *iniSetValue(content, "Defaut", "unit", " mm");
    EXPECT_EQ(content, "[Defaut]\nunit= mm\n");
    // A value without blanks keeps the blanks the file had before it.
    EXPECT_EQ(*iniSetValue("[a]\nk =  x\n", "a", "k", "y"), "[a]\nk =  y\n");
}

TEST(IniSetValue, KeepsTheCrLfOfTheReplacedLine) {
    auto out = iniSetValue(kHandWritten, "Defaut", "EpCoffrageAfich", "2");
    ASSERT_TRUE(out);
    EXPECT_NE(out->find("EpCoffrageAfich=2\r\nMyOwnNote"), std::string::npos);
    // "1.5" becomes "2", so the content is 2 bytes shorter, and the CR LF of that line stays.
    EXPECT_EQ(out->size(), kHandWritten.size() - 2);
}

// The new key goes right after MyOwnNote, the last key of [Defaut], ahead of the blank line and
// the comment that precede [Couleurs]. An empty value still writes "key=".
TEST(IniSetValue, NewKeyGoesAfterTheLastKeyOfItsSection) {
    auto out = iniSetValue(kHandWritten, "Defaut", "HTblocAfich", "");
    ASSERT_TRUE(out);
    std::string expected = kHandWritten;
    const std::string anchor = "MyOwnNote=keep me\n";
    expected.insert(expected.find(anchor) + anchor.size(), "HTblocAfich=\n");
    EXPECT_EQ(*out, expected);
}

TEST(IniSetValue, NewKeyInLastSectionWithoutFinalLineEnd) {
    auto out = iniSetValue(kHandWritten, "Marges", "MargeBas", "15");
    ASSERT_TRUE(out);
    // The last line, "MargeHaut=10", has no line end, so a "\n" is added before the new line,
    // which then ends with "\n" itself.
    EXPECT_EQ(*out, kHandWritten + "\nMargeBas=15\n");
}

TEST(IniSetValue, NewSectionGoesAtTheEnd) {
    auto out = iniSetValue(kHandWritten, "Language", "Langue", "francais");
    ASSERT_TRUE(out);
    EXPECT_EQ(*out, kHandWritten + "\n[Language]\nLangue=francais\n");
    // On empty content no line end is put before the new section.
    EXPECT_EQ(*iniSetValue("", "s", "k", "v"), "[s]\nk=v\n");
}

TEST(IniSetValue, NewLinesFollowACrLfFile) {
    auto out = iniSetValue("[a]\r\nx=1\r\n", "a", "y", "2");
    ASSERT_TRUE(out);
    EXPECT_EQ(*out, "[a]\r\nx=1\r\ny=2\r\n");
    // New lines take CR LF from the file, both for a key and for a new section.
    EXPECT_EQ(*iniSetValue(*out, "b", "z", "3"), "[a]\r\nx=1\r\ny=2\r\n[b]\r\nz=3\r\n");
}

TEST(IniSetValue, WritesIntoTheFirstOccurrence) {
    const std::string dup = "[s]\na=1\n[t]\nk=2\n[s]\nk=3\nk=4\n";
    // The key exists only in the second [s] block, and its first line there, k=3, is the one
    // rewritten; k=4 stays.
    EXPECT_EQ(*iniSetValue(dup, "s", "k", "9"), "[s]\na=1\n[t]\nk=2\n[s]\nk=9\nk=4\n");
    // A new key goes after the last key of the first [s] block, not of the later one.
    EXPECT_EQ(*iniSetValue(dup, "s", "b", "9"), "[s]\na=1\nb=9\n[t]\nk=2\n[s]\nk=3\nk=4\n");
}

// Each case returns an empty optional: a line break in the value, ']' in a section, '=' or a
// leading ';' or blank in a key, or an empty section name. Each of these would be read back as
// different lines or a different key.
TEST(IniSetValue, RefusesWhatWouldChangeOtherLines) {
    EXPECT_FALSE(iniSetValue("", "s", "k", "a\nb"));
    EXPECT_FALSE(iniSetValue("", "s", "k", "a\rb"));
    EXPECT_FALSE(iniSetValue("", "s]", "k", "v"));
    EXPECT_FALSE(iniSetValue("", "s", "k=", "v"));
    EXPECT_FALSE(iniSetValue("", "s", ";k", "v"));
    EXPECT_FALSE(iniSetValue("", "", "k", "v"));
    EXPECT_FALSE(iniSetValue("", "s", " k", "v"));
}

using IniFileAccess = TempFolders;

// Reading a missing file creates nothing; writing creates it. A name with or without a leading '/'
// reaches the same file.
TEST_F(IniFileAccess, MissingFileReadsEmptyAndWritingCreatesIt) {
    EXPECT_EQ(GetINIFile("Defaut", "unit", "/morvaine.ini"), "");
    EXPECT_FALSE(std::filesystem::exists(settingsFile()));
    EXPECT_TRUE(WriteINIFile("Defaut", "unit", " mm", "/morvaine.ini"));
    EXPECT_EQ(readWhole(settingsFile()), "[Defaut]\nunit= mm\n");
    EXPECT_EQ(GetINIFile("defaut", "UNIT", "morvaine.ini"), "mm");
}

// The current folder is moved to the program folder so that a lookup by relative path would find
// the file. With no program folder set, nothing is read or written all the same; the current
// folder is restored at the end.
TEST_F(IniFileAccess, NothingIsReadOrWrittenBeforeTheProgramFolderIsSet) {
    writeWhole(settingsFile(), "[s]\nk=v\n");
    std::filesystem::current_path(program);
    setProgramFolder({});
    EXPECT_EQ(GetINIFile("s", "k", "/morvaine.ini"), "");
    EXPECT_FALSE(WriteINIFile("s", "k", "w", "/morvaine.ini"));
    EXPECT_EQ(readWhole(settingsFile()), "[s]\nk=v\n");
    std::filesystem::current_path(root.parent_path());
}

TEST_F(IniFileAccess, WritingOneKeyOfAHandWrittenFileChangesThatLineOnly) {
    writeWhole(settingsFile(), kHandWritten);
    ASSERT_TRUE(WriteINIFile("Defaut", "cordeAfich", "250", "/morvaine.ini"));
    std::string expected = kHandWritten;
    expected.replace(expected.find("180   "), 6, "250");
    EXPECT_EQ(readWhole(settingsFile()), expected);
}

// The whole 250 characters reach the file, but a read returns only the first 199.
TEST_F(IniFileAccess, LongValueIsWrittenWholeAndReadAsItsFirst199Characters) {
    const std::string value(250, 'a');
    ASSERT_TRUE(WriteINIFile("InsText", "Long", value, "/morvaine.ini"));
    EXPECT_NE(readWhole(settingsFile()).find(value), std::string::npos);
    EXPECT_EQ(GetINIFile("InsText", "Long", "/morvaine.ini"), value.substr(0, 199));
}

// The report text starts with the error number and ends with a line break and the operation name;
// "\nWriteINIFile" is 13 characters. Two failed writes into the same missing folder give one
// report.
TEST_F(IniFileAccess, FailedWriteLeavesTheFileAndNoTemporaryAndIsReportedOnce) {
    std::vector<std::string> reports;
    setIniFailureHandler([&](int number, const std::string& description, const std::string& op) {
        reports.push_back(iniFailureText(number, description, op));
    });
    const auto missing = program / "no-such-folder" / "morvaine.ini";
    EXPECT_FALSE(writeIniValue(missing, "s", "k", "v"));
    EXPECT_FALSE(writeIniValue(missing, "s", "k2", "v"));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].rfind(std::to_string(errnum::kPathNotFound), 0), 0u) << reports[0];
    EXPECT_EQ(reports[0].substr(reports[0].size() - 13), "\nWriteINIFile");

    // A refused value: the file keeps its bytes and no temporary file is left.
    writeWhole(settingsFile(), kHandWritten);
    // A value with line breaks is refused: this counts as a second report, the file keeps its
    // bytes, and the folder still holds only morvaine.ini, so no temporary file was left beside
    // it.
    EXPECT_FALSE(WriteINIFile("Defaut", "unit", "in\n[Defaut]\nunit=mm", "/morvaine.ini"));
    EXPECT_EQ(readWhole(settingsFile()), kHandWritten);
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(program)) ++entries;
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(reports.size(), 2u);
}

// A folder named like the file reads as empty, the write fails and leaves the folder, and each
// operation is reported once under its own name.
TEST_F(IniFileAccess, ReadingAFolderInsteadOfAFileIsReportedAndReadsEmpty) {
    std::vector<int> numbers;
    std::vector<std::string> ops;
    setIniFailureHandler([&](int n, const std::string&, const std::string& op) {
        numbers.push_back(n);
        ops.push_back(op);
    });
    std::filesystem::create_directory(program / "morvaine.ini");
    EXPECT_EQ(GetINIFile("s", "k", "/morvaine.ini"), "");
    EXPECT_FALSE(WriteINIFile("s", "k", "v", "/morvaine.ini"));
    EXPECT_TRUE(std::filesystem::is_directory(program / "morvaine.ini"));
    EXPECT_EQ(ops, (std::vector<std::string>{"GetINIFile", "WriteINIFile"}));
}

// Opening a FIFO for reading would block until a writer opens it. The two reads must see that it
// is not a regular file at once and give one report, and the write a second one.
TEST_F(IniFileAccess, APipeNamedLikeTheFileReadsAsMissingAtOnceAndIsReportedOnce) {
    std::vector<std::string> reports;
    setIniFailureHandler([&](int number, const std::string& description, const std::string& op) {
        reports.push_back(iniFailureText(number, description, op));
    });
    ASSERT_EQ(::mkfifo(settingsFile().c_str(), 0600), 0);
    auto readThenWrite = [&] {
        EXPECT_EQ(GetINIFile("s", "k", "/morvaine.ini"), "");
        EXPECT_EQ(GetINIFile("s", "k2", "/morvaine.ini"), "");
        EXPECT_FALSE(WriteINIFile("s", "k", "v", "/morvaine.ini"));
    };
    // Run on another thread so that a blocked read can be detected instead of hanging the test.
    auto done = std::async(std::launch::async, readThenWrite);
    if (done.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        // Release the blocked reader before failing, so the test ends.
        for (int k = 0; k < 100 && done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready; ++k) {
            const int fd = ::open(settingsFile().c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
        }
        FAIL() << "reading a FIFO waited for a writer";
    }
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].rfind(std::to_string(errnum::kPathFileAccess), 0), 0u) << reports[0];
    EXPECT_NE(reports[0].find("GetINIFile"), std::string::npos);
    EXPECT_NE(reports[1].find("WriteINIFile"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_fifo(settingsFile()));
}

TEST_F(IniFileAccess, AFileEditedWhileKeptIsReadAgain) {
    // The hour-old time lets the reader keep its index of this file.
    writeSettled(settingsFile(), "[s]\nk=one\n");
    EXPECT_EQ(GetINIFile("s", "k", "/morvaine.ini"), "one");
    // Rewritten in place with the same size: its new time tells it apart.
    writeWhole(settingsFile(), "[s]\nk=two\n");
    // "one" and "two" have the same size, so only the new write time shows the change.
    EXPECT_EQ(GetINIFile("s", "k", "/morvaine.ini"), "two");
    // Replaced by another file, even one given the old time and size.
    const auto other = program / "other.ini";
    writeSettled(other, "[s]\nk=six\n");
    // "six" also has the same size and an hour-old time; only the replacement of the file itself
    // marks the kept index as stale.
    std::filesystem::rename(other, settingsFile());
    EXPECT_EQ(GetINIFile("s", "k", "/morvaine.ini"), "six");
    EXPECT_TRUE(WriteINIFile("s", "k", "ten", "/morvaine.ini"));
    EXPECT_EQ(GetINIFile("s", "k", "/morvaine.ini"), "ten");
    std::filesystem::remove(settingsFile());
    EXPECT_EQ(GetINIFile("s", "k", "/morvaine.ini"), "");
}

// At about 16 bytes a line the file holds over a million keys, so key0 to key299000 are all
// present.
TEST_F(IniFileAccess, AHugeFileIsReadOnceForManyLookups) {
    // 20 MB of keys: read whole for every key, 300 lookups took minutes.
    std::string content = "[s]\n";
    content.reserve(21u << 20);
    for (int i = 0; content.size() < (20u << 20); ++i) content += "key" + std::to_string(i) + "=value\n";
    writeSettled(settingsFile(), content);
    // Processor time of this process, not wall time: other programs on a busy
    // machine must not decide the result.
    const std::clock_t start = std::clock();
    for (int i = 0; i < 300; ++i) {
        EXPECT_EQ(GetINIFile("s", "key" + std::to_string(i * 1000), "/morvaine.ini"), "value");
        EXPECT_EQ(GetINIFile("s", "absent" + std::to_string(i), "/morvaine.ini"), "");
    }
    const double took = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    // One read and one index of the file (well under a second); read for every
    // key it took over half a minute.
    EXPECT_LT(took, 5.0) << took << " s";
}

// The batch holds a value with a leading blank, a new key in an existing section, a new section,
// and a new key in [Defaut]. Written at once, it must give the same bytes as four writes in that
// order.
TEST_F(IniFileAccess, SeveralValuesInOneWriteEqualWritingThemOneByOne) {
    writeWhole(settingsFile(), kHandWritten);
    const std::vector<IniAssignment> values = {
        {"Defaut", "unit", " in"}, {"Marges", "MargeBas", "1/2"}, {"New", "a", "1"}, {"Defaut", "x", "y"}};
    ASSERT_TRUE(WriteINIFile(values, "/morvaine.ini"));
    const std::string batched = readWhole(settingsFile());
    writeWhole(settingsFile(), kHandWritten);
    for (const auto& v : values) ASSERT_TRUE(WriteINIFile(v.section, v.key, v.value, "/morvaine.ini"));
    EXPECT_EQ(readWhole(settingsFile()), batched);
}

// The key before any section and the commented line are not listed; " z " is trimmed; the section
// keeps the case the file gives it. iniHasKey counts a key with an empty value, and both checks
// ignore case.
TEST(IniEntries, ListsEveryKeyOfEverySectionInFileOrder) {
    const auto entries = iniEntries("k=0\n[a]\nx=1\n;y=2\n[B]\n z = 3\n");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].section + "/" + entries[0].key, "a/x");
    EXPECT_EQ(entries[1].section + "/" + entries[1].key, "B/z");
    EXPECT_TRUE(iniHasKey("[a]\nx=\n", "A", "X"));
    EXPECT_FALSE(iniHasKey("[a]\nx=\n", "a", "y"));
    EXPECT_TRUE(iniHasSection("[a]\n", "A"));
}

}  // namespace
