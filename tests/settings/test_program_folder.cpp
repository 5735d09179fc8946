#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

#include <string>
#include <vector>

#include "FakePlatform.h"
#include "SettingsFixture.h"
#include "settings/ProgramFolder.h"
#include "commands/ErrorReport.h"
#include "settings/SettingsFile.h"

using namespace morvaine;
using morvaine::test::readWhole;
using morvaine::test::writeWhole;
namespace fs = std::filesystem;

namespace {

class ProgramFolderChoice : public morvaine::test::TempFolders {
protected:
    fs::path exe, share;
    ProgramFolderSources sources;

    void SetUp() override {
        TempFolders::SetUp();
        exe = root / "bin";
        share = root / "share";
        fs::create_directories(exe);
        fs::create_directories(share / "help");
        fs::create_directories(share / "airfoils");
        writeWhole(share / "english.lng", "[TextButton]\n1=OK\n");
        writeWhole(share / "help" / "index.html", "<p>help</p>");
        writeWhole(share / "airfoils" / "naca2412.dat", "NACA 2412\n");
        sources.executableFolder = exe;
        sources.userHome = home;
        sources.installedShare = share;
    }
};

TEST_F(ProgramFolderChoice, HomeOptionThenEnvironmentThenExecutableFolder) {
    writeWhole(exe / "english.lng", "");
    sources.homeOption = (root / "opt" / "new").string();
    sources.homeEnv = (root / "env").string();
    auto r = resolveProgramFolder(sources);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.folder, root / "opt" / "new");
    EXPECT_TRUE(fs::is_directory(r.folder)) << "a named folder is made when missing";

    sources.homeOption.reset();
    EXPECT_EQ(resolveProgramFolder(sources).folder, root / "env");
    sources.homeEnv = "";
    EXPECT_EQ(resolveProgramFolder(sources).folder, exe) << "an empty MORVAINE_HOME counts as unset";
}

// A package puts the programs in /usr/bin and their files in
// /usr/share/morvaine, whatever prefix the build was configured with: a first
// start from that bin/ finds the language files, help and airfoil pack there.
TEST_F(ProgramFolderChoice, ProgramsInAPrefixFindTheShareFolderBesideThem) {
    const fs::path bin = root / "usr" / "bin", installed = root / "usr" / "share" / "morvaine";
    fs::create_directories(bin);
    fs::create_directories(installed / "airfoils");
    fs::create_directories(installed / "help");
    writeWhole(installed / "english.lng", "[TextButton]\n1=OK\n");
    writeWhole(installed / "help" / "index.html", "<p>help</p>");
    writeWhole(installed / "airfoils" / "naca0012.dat", "NACA 0012\n");
    EXPECT_EQ(installedShareFolder(bin, "/configured/share/morvaine"), installed);
    EXPECT_EQ(installedShareFolder(exe, "/configured/share/morvaine"), fs::path("/configured/share/morvaine"))
        << "no share/morvaine with language files beside it";
    EXPECT_EQ(shippedAirfoilPack(installedShareFolder(bin, "/configured"), bin), installed / "airfoils");

    sources.executableFolder = bin;
    sources.installedShare = installedShareFolder(bin, "/configured/share/morvaine");
    const auto r = resolveProgramFolder(sources);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.folder, home / ".local" / "share" / "morvaine");
    EXPECT_TRUE(fs::exists(r.folder / "english.lng"));
    EXPECT_TRUE(fs::exists(r.folder / "help" / "index.html"));
    EXPECT_TRUE(fs::exists(r.folder / "airfoils" / "naca0012.dat"));
}

// The batch commands only read: a --home folder or the user folder that does
// not exist is used as it is (read as empty), never made.
TEST_F(ProgramFolderChoice, AProgramThatOnlyReadsMakesNoFolder) {
    sources.readOnly = true;
    sources.homeOption = (root / "opt" / "typo").string();
    auto r = resolveProgramFolder(sources);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.folder, root / "opt" / "typo");
    EXPECT_FALSE(fs::exists(root / "opt"));
    sources.homeOption.reset();
    r = resolveProgramFolder(sources);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.folder, home / ".local" / "share" / "morvaine");
    EXPECT_FALSE(fs::exists(home / ".local"));
}

TEST_F(ProgramFolderChoice, WithoutLanguageFilesBesideTheProgramTheUserFolderIsFilledFromTheShare) {
    auto r = resolveProgramFolder(sources);
    ASSERT_TRUE(r.ok()) << r.error;
    const fs::path user = home / ".local" / "share" / "morvaine";
    EXPECT_EQ(r.folder, user);
    EXPECT_EQ(readWhole(user / "english.lng"), "[TextButton]\n1=OK\n");
    EXPECT_TRUE(fs::exists(user / "help" / "index.html"));
    EXPECT_TRUE(fs::exists(user / "airfoils" / "naca2412.dat"));

    // After the first start only new language files come over; the user's
    // own copies and deletions stay.
    writeWhole(user / "morvaine.ini", "[Repertoires]\nInstall=1\n");
    writeWhole(user / "english.lng", "[TextButton]\n1=Okay\n");
    fs::remove(user / "airfoils" / "naca2412.dat");
    writeWhole(share / "francais.lng", "[TextButton]\n1=D'accord\n");
    r = resolveProgramFolder(sources);
    EXPECT_EQ(readWhole(user / "english.lng"), "[TextButton]\n1=Okay\n");
    EXPECT_TRUE(fs::exists(user / "francais.lng"));
    EXPECT_FALSE(fs::exists(user / "airfoils" / "naca2412.dat"));
}

// A folder named with --home or MORVAINE_HOME starts as the default one:
// filled from the installed share, else from a build tree's program folder
// (its language files, help and airfoils, never its programs).
TEST_F(ProgramFolderChoice, ANamedEmptyFolderIsFilledLikeTheDefaultOne) {
    writeWhole(exe / "english.lng", "[TextButton]\n1=Build\n");
    writeWhole(exe / "morvaine-cli", "program");
    fs::create_directories(exe / "airfoils");
    writeWhole(exe / "airfoils" / "clarky.dat", "CLARK Y\n");
    const ProgramFolderSources installed = sources;
    ProgramFolderSources buildTree = sources;
    buildTree.installedShare = root / "not-installed";
    struct Case {
        const char* what;
        ProgramFolderSources sources;
        bool byEnvironment;
        const char* english;
        const char* airfoil;
    };
    const Case cases[] = {
        {"--home, installed", installed, false, "[TextButton]\n1=OK\n", "naca2412.dat"},
        {"MORVAINE_HOME, installed", installed, true, "[TextButton]\n1=OK\n", "naca2412.dat"},
        {"--home, build tree", buildTree, false, "[TextButton]\n1=Build\n", "clarky.dat"},
    };
    int n = 0;
    for (Case c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path named = root / ("named" + std::to_string(n++));
        (c.byEnvironment ? c.sources.homeEnv : c.sources.homeOption) = named.string();
        const auto r = resolveProgramFolder(c.sources);
        ASSERT_TRUE(r.ok()) << r.error;
        EXPECT_EQ(r.folder, named);
        EXPECT_EQ(readWhole(named / "english.lng"), c.english);
        EXPECT_TRUE(fs::exists(named / "airfoils" / c.airfoil));
        EXPECT_FALSE(fs::exists(named / "morvaine-cli"));
    }

    // After its first start only new language files come over.
    const fs::path named = root / "named0";
    writeWhole(named / "morvaine.ini", "[Repertoires]\nInstall=1\n");
    fs::remove_all(named / "airfoils");
    writeWhole(share / "francais.lng", "[TextButton]\n1=D'accord\n");
    sources.homeOption = named.string();
    ASSERT_TRUE(resolveProgramFolder(sources).ok());
    EXPECT_TRUE(fs::exists(named / "francais.lng"));
    EXPECT_FALSE(fs::exists(named / "airfoils"));

    // The build tree's own folder named: nothing to copy into itself.
    buildTree.homeOption = exe.string();
    ASSERT_TRUE(resolveProgramFolder(buildTree).ok());
    EXPECT_FALSE(fs::exists(exe / "help"));
}

// A first start on a full disk (here: files may hold no more than 8 bytes)
// must not leave empty language files and help pages behind, to be read as
// raw keys by every later run; the folder is refused, and the next start
// fills what is missing or cut short, keeping the user's own files.
TEST_F(ProgramFolderChoice, AFolderThatCannotBeFilledIsRefusedAndFilledAgainLater) {
    const fs::path named = root / "named";
    sources.homeOption = named.string();
    {
        struct rlimit before {};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
        struct rlimit small = before;
        small.rlim_cur = 8;
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        const auto r = resolveProgramFolder(sources);
        ::setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, oldHandler);
        EXPECT_FALSE(r.ok());
        EXPECT_NE(r.error.find("could not be filled"), std::string::npos) << r.error;
        EXPECT_NE(r.error.find("File too large"), std::string::npos) << r.error;
    }
    for (const fs::path& f : {named / "english.lng", named / "help" / "index.html"}) {
        std::error_code ec;
        EXPECT_FALSE(fs::exists(f, ec)) << f << " left incomplete";
    }

    // Left incomplete by an older program: empty, cut short; a file of the
    // user's own is kept.
    writeWhole(named / "english.lng", "");
    writeWhole(named / "help" / "index.html", "<p>he");
    writeWhole(share / "francais.lng", "[TextButton]\n1=D'accord\n");
    writeWhole(named / "francais.lng", "[Mine]\n");
    const auto r = resolveProgramFolder(sources);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(readWhole(named / "english.lng"), "[TextButton]\n1=OK\n");
    EXPECT_EQ(readWhole(named / "help" / "index.html"), "<p>help</p>");
    EXPECT_EQ(readWhole(named / "airfoils" / "naca2412.dat"), "NACA 2412\n");
    EXPECT_EQ(readWhole(named / "francais.lng"), "[Mine]\n");
}

TEST_F(ProgramFolderChoice, RefusalsSayWhy) {
    sources.userHome.clear();
    auto r = resolveProgramFolder(sources);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find("HOME"), std::string::npos);

    writeWhole(root / "file", "");
    sources.homeOption = (root / "file").string();
    r = resolveProgramFolder(sources);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find("--home"), std::string::npos);
    sources.homeOption = "";
    EXPECT_FALSE(resolveProgramFolder(sources).ok());
}

TEST(TakeHomeOption, RemovesTheOptionFromTheArguments) {
    struct Case {
        std::vector<std::string> args;
        std::optional<std::string> home;
        std::vector<std::string> rest;
    };
    const Case cases[] = {
        {{"info", "--home", "/h", "a.dat"}, "/h", {"info", "a.dat"}},
        {{"--home=/h", "info"}, "/h", {"info"}},
        {{"info", "a.dat"}, std::nullopt, {"info", "a.dat"}},
        {{"info", "--home"}, "", {"info"}},
    };
    for (const auto& c : cases) {
        auto args = c.args;
        EXPECT_EQ(takeHomeOption(args), c.home);
        EXPECT_EQ(args, c.rest);
    }
}

TEST_F(ProgramFolderChoice, FailuresOfTheSettingsFileReachTheUserAsAnErrorMessage) {
    morvaine::test::FakePlatform platform;
    showIniFailuresWith(platform);
    fs::create_directory(program / "morvaine.ini");
    writeLanguageName("english");
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].icon, MessageIcon::Error);
    const std::string& text = platform.messages[0].text;
    EXPECT_EQ(text.substr(text.size() - 13), "\nWriteINIFile") << text;
}

}  // namespace
