// Several files put in place together: nothing of them before commit, all
// of them after, no temporary left behind either way.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "text/Errors.h"
#include "text/TextHelpers.h"

namespace morvaine {
namespace {

namespace fs = std::filesystem;

struct AtomicFileSetTest : ::testing::Test {
    fs::path folder;
    AtomicFileSetTest() {
        std::random_device rd;
        folder = fs::temp_directory_path() / ("morvaine-fileset-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(folder);
    }
    ~AtomicFileSetTest() override { fs::remove_all(folder); }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    std::string text(const char* name) const {
        std::ifstream in(folder / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

TEST_F(AtomicFileSetTest, FilesAppearOnlyOnCommit) {
    {
        std::ofstream(folder / "b.dat") << "earlier";
        AtomicFileSet set;
        set.add(folder / "a.dat", "one");
        set.add(folder / "b.dat", "two");
        EXPECT_EQ(text("b.dat"), "earlier");
        set.commit();
    }
    EXPECT_EQ(names(), (std::vector<std::string>{"a.dat", "b.dat"}));
    EXPECT_EQ(text("a.dat"), "one");
    EXPECT_EQ(text("b.dat"), "two");
}

TEST_F(AtomicFileSetTest, AFailedAddLeavesTheOthersPendingAndNothingBehind) {
    fs::create_directory(folder / "c.dat");
    {
        AtomicFileSet set;
        set.add(folder / "a.dat", "one");
        EXPECT_THROW(set.add(folder / "c.dat", "two"), MorvaineError);
        EXPECT_THROW(set.add(folder / "missing" / "d.dat", "three"), MorvaineError);
        EXPECT_FALSE(fs::exists(folder / "a.dat"));
    }  // not committed: the pending file goes
    EXPECT_EQ(names(), (std::vector<std::string>{"c.dat"}));
}

// A rename that fails half-way (here the last target turned into a folder
// after its file was staged) takes back the files put in place before it:
// the folder holds the earlier files, never half of each set.
TEST_F(AtomicFileSetTest, ARenameFailingHalfWayPutsTheEarlierFilesBack) {
    std::ofstream(folder / "b.dat") << "earlier b";
    {
        AtomicFileSet set;
        set.add(folder / "a.dat", "new a");
        set.add(folder / "b.dat", "new b");
        set.add(folder / "c.dat", "new c");
        fs::create_directories(folder / "c.dat" / "inside");
        EXPECT_THROW(set.commit(), MorvaineError);
    }
    EXPECT_EQ(names(), (std::vector<std::string>{"b.dat", "c.dat"}));
    EXPECT_EQ(text("b.dat"), "earlier b");
}

}  // namespace
}  // namespace morvaine
