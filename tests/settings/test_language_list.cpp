#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "FifoSupport.h"
#include "SettingsFixture.h"
#include "formats/IniFile.h"
#include "settings/Language.h"

using namespace morvaine;

namespace {

using LanguageFiles = morvaine::test::TempFolders;

// Only regular files are languages: a FIFO, a folder or a link to nothing
// named "*.lng" is neither listed nor waited on when a text is looked up.
TEST_F(LanguageFiles, OnlyRegularFilesAreListedAndRead) {
    morvaine::test::writeWhole(program / "english.lng", "[s]\nk=Text\n");
    morvaine::test::writeWhole(program / "Zulu.lng", "[s]\nk=Umbhalo\n");
    std::filesystem::create_directory(program / "folder.lng");
    std::filesystem::create_symlink(program / "nowhere", program / "dangling.lng");
    ASSERT_EQ(::mkfifo((program / "pipe.lng").c_str(), 0600), 0);
    EXPECT_EQ(listLanguages(program), (std::vector<std::string>{"english", "Zulu"}));

    int reports = 0;
    setIniFailureHandler([&](int, const std::string&, const std::string&) { ++reports; });
    // A FIFO of its own, for the bounded wait that releases a blocked reader.
    const morvaine::test::TempFifo fifo("pipe.lng");
    ASSERT_TRUE(fifo.made());
    setProgramFolder(fifo.folder());
    const LanguageFile pipe("pipe");
    std::string first, second;
    ASSERT_TRUE(fifo.returnsInTime([&] {
        first = pipe.text("s", "k");
        second = pipe.text("s", "other");
    }));
    EXPECT_EQ(first, "");
    EXPECT_EQ(second, "");
    EXPECT_EQ(reports, 1);

    setProgramFolder(program);
    EXPECT_EQ(LanguageFile("english").text("S", "K"), "Text");
}

}  // namespace
