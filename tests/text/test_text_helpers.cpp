// The shared text decoding, trimming, letter case, file finding and file
// replacing routines.
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>

#include "text/TextHelpers.h"
#include "text/Errors.h"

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

TEST(Trim, EachReaderDropsItsOwnSet) {
    struct Case {
        std::string_view text;
        std::string_view drop;
        std::string_view kept;
    };
    const Case cases[] = {
        {" \tNACA 2412\t ", kBlanks, "NACA 2412"},
        {"\r5\n", kBlanks, "\r5\n"},  // a file line keeps what is no blank or TAB
        {"\v\f key \r", kIniBlanks, "key"},
        {"\nkey\n", kIniBlanks, "\nkey\n"},  // LF ends an INI line before it is trimmed
        {"\r\n 1/2 \t\n", kEntryBlanks, "1/2"},
        {"\f5", kEntryBlanks, "\f5"},
        {" \t ", kBlanks, ""},
        {"", kIniBlanks, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(trimmed(c.text, c.drop), c.kept) << "'" << c.text << "'";
}

TEST(LetterCase, OnlyAsciiLettersFold) {
    EXPECT_TRUE(equalIgnoringCase("True", "tRUE"));
    EXPECT_FALSE(equalIgnoringCase("true", "true "));
    EXPECT_FALSE(equalIgnoringCase("@", "`"));  // one bit apart, but no letters
    EXPECT_FALSE(equalIgnoringCase("\xC3\x89", "\xC3\xA9"));  // É and é stay apart
    EXPECT_EQ(lowerAscii("NACA \xC3\x89 [X]"), "naca \xC3\x89 [x]");
}

TEST(ErrnoNumbers, FamiliarNumbers) {
    EXPECT_EQ(errorNumberOfErrno(ENOSPC), errnum::kDiskFull);
    EXPECT_EQ(errorNumberOfErrno(EROFS), errnum::kPermissionDenied);
    EXPECT_EQ(errorNumberOfErrno(ENOTDIR), errnum::kPathNotFound);
    EXPECT_EQ(errorNumberOfErrno(ENAMETOOLONG), errnum::kBadFileName);
    EXPECT_EQ(errorNumberOfErrno(EISDIR), errnum::kPathFileAccess);
    const MorvaineError e = errorFromErrno(EACCES, "/x/rib.mrv");
    EXPECT_EQ(e.number(), errnum::kPermissionDenied);
    EXPECT_NE(e.description().find("/x/rib.mrv"), std::string::npos) << e.description();
}

class ReplaceFile : public ::testing::Test {
protected:
    std::filesystem::path dir;
    void SetUp() override {
        std::random_device rd;
        dir = std::filesystem::temp_directory_path() / ("morvaine-commun-" + std::to_string(rd()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::size_t entries() const {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir), {}));
    }
    static std::string readFile(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static unsigned modeOf(const std::filesystem::path& p) {
        struct stat st {};
        return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0xFFFFu;
    }
};

TEST_F(ReplaceFile, ReplacesAnExistingFileWhole) {
    const auto target = dir / "rib.dxf";
    { std::ofstream(target, std::ios::binary) << std::string(5000, 'x'); }
    writeFileAtomically(target, "0\r\nEOF\r\n");
    EXPECT_EQ(readFile(target), "0\r\nEOF\r\n");
    EXPECT_EQ(entries(), 1u) << "the temporary file was left behind";
}

// A writer killed outright (SIGKILL) leaves its temporary: the next write in
// that folder removes it once its process is gone, and only then.
TEST_F(ReplaceFile, StaleTemporariesOfGoneWritersAreSweptAtTheNextWrite) {
    const auto stale = dir / ".rib.dxf.morvaine-2147483646-a1B2c3";  // no such process
    const auto live = dir / (".rib.dxf.morvaine-" + std::to_string(::getppid()) + "-a1B2c3");
    const auto other = dir / ".notes.morvaine-x";
    for (const auto& p : {stale, live, other}) std::ofstream(p) << "half";
    writeFileAtomically(dir / "rib.dxf", "0\r\nEOF\r\n");
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(live)) << "its writer still runs";
    EXPECT_TRUE(std::filesystem::exists(other)) << "not one of ours";
    EXPECT_EQ(entries(), 3u) << "the write's own temporary is gone too";
}

// SIGTERM and Ctrl+C remove what the run registered, then end the program as the signal does.
TEST_F(ReplaceFile, TerminationRemovesTheRunsOwnFolder) {
    const auto runtime = dir / "morvaine-runtime-x";
    std::filesystem::create_directories(runtime);
    EXPECT_EXIT(
        {
            cleanUpOnTermination();
            removeOnTermination(runtime);
            std::raise(SIGTERM);
        },
        ::testing::KilledBySignal(SIGTERM), "");
    EXPECT_FALSE(std::filesystem::exists(runtime));
}

// However many files a run is writing (a wing stages hundreds), a
// termination removes every temporary, not only the first few.
TEST_F(ReplaceFile, TerminationRemovesEveryTemporaryOfAStagedSet) {
    EXPECT_EXIT(
        {
            cleanUpOnTermination();
            AtomicFileSet set;
            for (int i = 0; i < 200; ++i) set.add(dir / ("rib" + std::to_string(i) + ".dxf"), "0\r\nEOF\r\n");
            std::raise(SIGTERM);
        },
        ::testing::KilledBySignal(SIGTERM), "");
    EXPECT_EQ(entries(), 0u) << "temporaries left behind";
}

// rename() asks only the folder: a read-only file of another user in a
// folder anyone may write would be replaced, and owned by the writer.
TEST_F(ReplaceFile, AFileTheWriterMayNotWriteIsNotReplaced) {
    if (::geteuid() != 0) GTEST_SKIP() << "making a file of another user needs root";
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody) GTEST_SKIP() << "no user 'nobody' here";
    std::filesystem::permissions(dir, std::filesystem::perms::all);
    const auto locked = dir / "locked.dxf";
    { std::ofstream(locked) << "kept"; }
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                             std::filesystem::perms::others_read);
    for (const bool asSet : {false, true}) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0) ::_exit(3);
            try {
                if (asSet) {
                    AtomicFileSet set;
                    set.add(locked, "replaced");
                    set.commit();
                } else {
                    writeFileAtomically(locked, "replaced");
                }
            } catch (const MorvaineError& e) {
                ::_exit(e.number() == errnum::kPermissionDenied ? 0 : 2);
            }
            ::_exit(1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << (asSet ? "set: " : "") << "1 replaced, 2 another error, 3 no nobody";
        EXPECT_EQ(readFile(locked), "kept");
        struct stat st {};
        ASSERT_EQ(::stat(locked.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, 0u);
        EXPECT_EQ(entries(), 1u) << "a temporary was left behind";
    }
}

TEST_F(ReplaceFile, AFailedWriteLeavesNothingBehindAndReportsTheError) {
    // The folder is a regular file: the temporary file cannot be made there.
    const auto notAFolder = dir / "plain";
    { std::ofstream(notAFolder) << "keep"; }
    try {
        writeFileAtomically(notAFolder / "rib.dxf", "0\r\nEOF\r\n");
        ADD_FAILURE() << "the write was reported as done";
    } catch (const MorvaineError& e) {
        EXPECT_EQ(e.number(), errnum::kPathNotFound);
        EXPECT_NE(e.description().find("rib.dxf"), std::string::npos) << e.description();
    }
    EXPECT_EQ(readFile(notAFolder), "keep");

    // The target is a folder: the rename fails and the temporary file goes.
    const auto folderTarget = dir / "sub.dxf";
    std::filesystem::create_directories(folderTarget / "inside");
    EXPECT_THROW(writeFileAtomically(folderTarget, "data"), MorvaineError);
    EXPECT_TRUE(std::filesystem::is_directory(folderTarget / "inside"));
    EXPECT_EQ(entries(), 2u) << "the temporary file was left behind";
}

TEST_F(ReplaceFile, WhatIsNotARegularFileIsRefusedAndKept) {
    // The rename would put a file in place of a FIFO, an empty folder or a
    // device (not made here: that needs root).
    const auto fifo = dir / "pipe.dxf";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto emptyFolder = dir / "empty.dxf";
    std::filesystem::create_directory(emptyFolder);
    // A link to the FIFO, never to a real device: a writer following the
    // link would replace the device itself.
    const auto toFifo = dir / "to-pipe.dxf";
    std::filesystem::create_symlink("pipe.dxf", toFifo);
    for (const auto& target : {fifo, emptyFolder, toFifo}) {
        try {
            writeFileAtomically(target, "0\r\nEOF\r\n");
            ADD_FAILURE() << target << " was replaced";
        } catch (const MorvaineError& e) {
            EXPECT_EQ(e.number(), errnum::kPathFileAccess) << target;
            EXPECT_NE(e.description().find(target.filename().string()), std::string::npos) << e.description();
        }
    }
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    EXPECT_TRUE(std::filesystem::is_empty(emptyFolder));
    EXPECT_EQ(std::filesystem::read_symlink(toFifo), "pipe.dxf");
    EXPECT_EQ(entries(), 3u) << "a temporary file was left behind";
}

TEST_F(ReplaceFile, ASymbolicLinkStaysAndTheFileItNamesIsReplaced) {
    const auto real = dir / "real";
    std::filesystem::create_directory(real);
    const auto file = real / "rib.mrv";
    { std::ofstream(file) << "old"; }
    const auto link = dir / "link.mrv";
    std::filesystem::create_symlink("real/rib.mrv", link);
    const auto linkToLink = dir / "again.mrv";
    std::filesystem::create_symlink("link.mrv", linkToLink);
    writeFileAtomically(link, "one");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(readFile(file), "one");
    writeFileAtomically(linkToLink, "two");
    EXPECT_TRUE(std::filesystem::is_symlink(linkToLink));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(readFile(file), "two");
    EXPECT_EQ(entries(), 3u);
    EXPECT_EQ(static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(real), {})), 1u);

    // A link to a file not yet there: the file is made where the link points.
    const auto dangling = dir / "new.mrv";
    std::filesystem::create_symlink("real/made.mrv", dangling);
    writeFileAtomically(dangling, "three");
    EXPECT_TRUE(std::filesystem::is_symlink(dangling));
    EXPECT_EQ(readFile(real / "made.mrv"), "three");
}

TEST_F(ReplaceFile, AReplacedFileKeepsItsPermissions) {
    const auto target = dir / "rib.mrv";
    { std::ofstream(target) << "old"; }
    std::filesystem::permissions(target, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    writeFileAtomically(target, "new");
    EXPECT_EQ(modeOf(target), 0600u);

    const mode_t mask = ::umask(0);
    ::umask(mask);
    const auto fresh = dir / "fresh.mrv";
    writeFileAtomically(fresh, "new");
    EXPECT_EQ(modeOf(fresh), 0666u & ~static_cast<unsigned>(mask)) << "a new file has the usual permissions";
}

TEST_F(ReplaceFile, NoFileNameIsABadFileName) {
    for (const std::filesystem::path& p : {std::filesystem::path(), dir / ""}) {
        try {
            writeFileAtomically(p, "x");
            ADD_FAILURE() << "'" << p << "' was written";
        } catch (const MorvaineError& e) {
            EXPECT_EQ(e.number(), errnum::kBadFileName) << p;
        }
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir));
}

using FindFile = ReplaceFile;

TEST_F(FindFile, ExactNameFirstThenTheFirstInNameOrderThatDiffersOnlyInCase) {
    std::filesystem::create_directories(dir / "FOIL.dat");  // a folder is never the answer
    for (const char* name : {"foil.dat", "Foil.DAT", "fOIL.Dat"}) std::ofstream(dir / name) << name;

    EXPECT_EQ(findFileIgnoringCase(dir, "foil.dat"), dir / "foil.dat");
    EXPECT_EQ(findFileIgnoringCase(dir, "fOIL.Dat"), dir / "fOIL.Dat");
    // No exact match: "FOIL.dat" is a folder, "Foil.DAT" sorts before the others.
    EXPECT_EQ(findFileIgnoringCase(dir, "FOIL.DAT"), dir / "Foil.DAT");
    EXPECT_EQ(findFileIgnoringCase(dir, "FOIL.dat"), dir / "Foil.DAT");

    EXPECT_EQ(findFileIgnoringCase(dir, "other.dat"), std::nullopt);
    EXPECT_EQ(findFileIgnoringCase(dir / "missing", "foil.dat"), std::nullopt);
}

}  // namespace

namespace morvaine {
namespace {

// Titles come from files: printed, their control characters must not act on
// the terminal, and the escaped forms must not be forgeable by the text itself.
TEST(TerminalAndJsonText, ControlsAreEscapedAndTheRestIsKept) {
    struct Case {
        std::string text;
        const char* plain;
        const char* json;
    };
    const Case cases[] = {
        {"NACA 2412", "NACA 2412", "\"NACA 2412\""},
        {"\x1b[2J\x07", "\\x1b[2J\\x07", "\"\\u001b[2J\\u0007\""},
        {std::string("a\0b", 3), "a\\x00b", "\"a\\u0000b\""},
        {"tab\tcr\rlf\n", "tab\\x09cr\\x0dlf\\x0a", "\"tab\\tcr\\rlf\\n\""},
        {"del\x7f", "del\\x7f", "\"del\\u007f\""},
        // C1 controls (CSI U+009B, the Windows-1252 holes kept as U+0081...) and
        // printable text beyond ASCII.
        {"\xC2\x9B" "31m \xC2\x81 au\xC3\x9F" "en \xC2\xA0\xE2\x82\xAC", "\\u009b31m \\u0081 au\xC3\x9F" "en \xC2\xA0\xE2\x82\xAC",
         "\"\\u009b31m \\u0081 au\xC3\x9F" "en \xC2\xA0\xE2\x82\xAC\""},
        {"back\\x1b \"q\"", "back\\\\x1b \"q\"", "\"back\\\\x1b \\\"q\\\"\""},
        {"", "", "\"\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plain);
        EXPECT_EQ(escapedForTerminal(c.text), c.plain);
        EXPECT_EQ(jsonQuoted(c.text), c.json);
    }
}

}  // namespace
}  // namespace morvaine
