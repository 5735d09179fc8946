// The airfoil pack: asked about, copied into the airfoil folder without
// replacing anything, a folder asked for only when the shipped pack is
// missing, and the first start offering it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "ControllerFixture.h"
#include "commands/AirfoilPackCommands.h"
#include "settings/ProgramFolder.h"

namespace morvaine::test {
namespace {

namespace fs = std::filesystem;

// The whole file is read as raw bytes. A file that cannot be opened gives an empty string.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class AirfoilPackTest : public ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        pack = root / "pack";
        fs::create_directories(pack);
        fs::copy_file(fs::path(MORVAINE_TEST_DATA) / "naca2412.dat", pack / "naca2412.dat");
        fs::copy_file(fs::path(MORVAINE_TEST_DATA) / "SD7003.dat", pack / "SD7003.dat");
        fs::copy_file(fs::path(MORVAINE_TEST_DATA) / "naca0012.dat", pack / "NACA0012.COR");
        writeText(pack / "readme.txt", "not an airfoil\n");
        writeText(pack / "three.dat", std::string(kFourPoints).substr(0, 6) + "0 0\n");  // refused by the reader
        fs::create_directories(pack / "sub");
        fs::copy_file(fs::path(MORVAINE_TEST_DATA) / "clarky.dat", pack / "sub" / "deep.dat");
        loadWindow();
        // The command is pointed at this pack, not the shipped one. Messages from loading the
        // window are cleared so that counts start with the command's own.
        controller->airfoilPack().setPackFolder(pack);
        platform.messages.clear();
    }
    bool has(const char* name) const { return fs::exists(airfoils / name); }
    fs::path pack;
};

TEST_F(AirfoilPackTest, OnlyTheAirfoilFilesTheReaderTakesArePartOfAPack) {
    std::vector<std::string> names;
    for (const auto& f : airfoilPackFiles(pack)) names.push_back(f.filename().string());
    // The names come back sorted by bytes, so upper case sorts first. A missing folder and an
    // empty path both give no files.
    EXPECT_EQ(names, (std::vector<std::string>{"NACA0012.COR", "SD7003.dat", "naca2412.dat"}));
    EXPECT_TRUE(airfoilPackFiles(root / "none").empty());
    EXPECT_TRUE(airfoilPackFiles({}).empty());
}

TEST_F(AirfoilPackTest, YesCopiesTheShippedPackKeepsSameNamesAndTellsTheCount) {
    // The fixture's airfoil folder already has its own naca2412.dat.
    writeText(airfoils / "naca2412.dat", "mine\n");
    platform.messageAnswers = {MessageAnswer::Yes};
    EXPECT_TRUE(controller->runCommand(Command::InstallAirfoilPack));
    // Exactly two messages are expected: the question and the closing report.
    ASSERT_EQ(platform.messages.size(), 2u);
    const MessageRequest& q = platform.messages[0];
    EXPECT_EQ(q.icon, MessageIcon::Question);
    EXPECT_EQ(q.buttons, MessageButtons::YesNo);
    EXPECT_EQ(q.title, text("FrmConfig", "1"));
    EXPECT_EQ(q.text, text("FrmConfig", "2") + " \"Morvaine airfoils\" " + text("FrmConfig", "3") + "\n" +
                          project.airfoilFolder);
    EXPECT_TRUE(text("FrmConfig", "3").ends_with("?")) << "a question";
    EXPECT_TRUE(platform.folderCaptions.empty()) << "no folder asked for while the pack is shipped";
    // Of the three airfoils, two are copied and one is kept because the folder already has a file
    // of that name; the report gives both counts.
    EXPECT_EQ(platform.lastMessage().text, text("FrmConfig", "14") + " 2\n" + text("FrmConfig", "15") + " 1\n" +
                                               project.airfoilFolder);
    EXPECT_EQ(platform.lastMessage().icon, MessageIcon::Information);
    EXPECT_TRUE(has("SD7003.dat") && has("NACA0012.COR"));
    EXPECT_FALSE(has("readme.txt") || has("three.dat") || has("deep.dat"));
    EXPECT_EQ(slurp(airfoils / "naca2412.dat"), "mine\n");
    EXPECT_EQ(slurp(airfoils / "SD7003.dat"), slurp(pack / "SD7003.dat"));

    // A second time there is nothing to offer: the folder holds the pack.
    platform.messages.clear();
    controller->runCommand(Command::InstallAirfoilPack);
    // With nothing left to copy there is no question, only the one report.
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastMessage().text, text("FrmConfig", "16") + "\n" + project.airfoilFolder);
    EXPECT_EQ(platform.lastMessage().icon, MessageIcon::Information);
}

TEST_F(AirfoilPackTest, NoNamesTheFrameWhereTheFolderIsSetAndCopiesNothing) {
    platform.messageAnswers = {MessageAnswer::No};
    controller->runCommand(Command::InstallAirfoilPack);
    ASSERT_EQ(platform.messages.size(), 2u);
    const std::string frame = "'" + text("FrmDefaut", "14") + "'";
    EXPECT_EQ(platform.lastMessage().text, text("FrmConfig", "4") + " " + frame + "\n" + text("FrmConfig", "41") + " " + frame);
    EXPECT_EQ(platform.lastMessage().icon, MessageIcon::Information);  // a choice, not a failure
    EXPECT_FALSE(has("SD7003.dat"));
}

TEST_F(AirfoilPackTest, WithoutTheShippedPackTheUserSaysWhereItIs) {
    controller->airfoilPack().setPackFolder(root / "not-installed");
    fs::create_directories(root / "empty");
    // An empty folder, Yes to try again, then the pack.
    platform.messageAnswers = {MessageAnswer::Yes, MessageAnswer::Yes};
    platform.folderAnswers = {(root / "empty").string(), pack.string()};
    controller->runCommand(Command::InstallAirfoilPack);
    ASSERT_EQ(platform.folderCaptions.size(), 2u);
    EXPECT_EQ(platform.folderCaptions[0], text("FrmConfig", "5") + " " + text("FrmConfig", "12"));
    // The three messages are the install question, the empty-folder question and the closing
    // report.
    ASSERT_EQ(platform.messages.size(), 3u);
    EXPECT_EQ(platform.messages[1].text, text("FrmConfig", "7") + " " + (root / "empty").string() + " " +
                                             text("FrmConfig", "8") + " " + text("FrmConfig", "13") + " !\n" +
                                             text("FrmConfig", "11"));
    EXPECT_EQ(platform.messages[1].icon, MessageIcon::Question);
    EXPECT_TRUE(has("SD7003.dat"));

    // Giving up (a cancelled picker, or No after a folder without airfoils) says nothing was installed.
    for (bool cancel : {true, false}) {
        platform.messages.clear();
        platform.messageAnswers = {MessageAnswer::Yes, MessageAnswer::No};
        // A nullopt answer stands for a cancelled folder picker. The other pass picks the empty
        // folder and then answers No to trying again.
        platform.folderAnswers = {cancel ? std::nullopt : std::optional<std::string>((root / "empty").string())};
        controller->runCommand(Command::InstallAirfoilPack);
        EXPECT_EQ(platform.lastMessage().text, text("FrmConfig", "9") + " : " + project.airfoilFolder) << cancel;
        EXPECT_EQ(platform.lastMessage().icon, MessageIcon::Error);
    }
}

TEST_F(AirfoilPackTest, AnAirfoilFolderThatCannotBeMadeGetsTheErrorReport) {
    // A regular file stands where a parent folder is needed, so the airfoil folder cannot be
    // created under it.
    writeText(root / "file", "x");
    project.airfoilFolder = (root / "file" / "airfoils").string();
    platform.messageAnswers = {MessageAnswer::Yes};
    controller->runCommand(Command::InstallAirfoilPack);
    EXPECT_EQ(platform.lastMessage().title, text("Erreur", "1") + " Config/InstallAirfoilPack");
}

TEST_F(AirfoilPackTest, TheFirstStartOffersThePack) {
    settings.firstStart = true;
    platform.messageAnswers = {MessageAnswer::Yes};
    // With firstStart set, finishing start-up puts the install question, and the queued Yes
    // installs the pack.
    controller->finishStartUp();
    EXPECT_TRUE(has("SD7003.dat"));
    EXPECT_FALSE(settings.firstStart);
    EXPECT_EQ(setting("Repertoires", "Install"), "1");

    // A first start over an airfoil folder that holds the pack offers nothing.
    platform.messages.clear();
    settings.firstStart = true;
    // The folder now holds the pack, so the second first start asks nothing but still clears the
    // flag.
    controller->finishStartUp();
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_FALSE(settings.firstStart);
}

TEST(ShippedAirfoilPack, TheInstalledShareFirstThenTheBuildTree) {
    // The process id keeps the folder apart from that of any other run of the tests.
    const fs::path root = fs::temp_directory_path() / ("morvaine-pack-" + std::to_string(::getpid()));
    fs::create_directories(root / "share" / "airfoils");
    fs::create_directories(root / "bin" / "airfoils");
    // The share folder's airfoils come first, then the binary folder's. When neither exists the
    // result is an empty path.
    EXPECT_EQ(shippedAirfoilPack(root / "share", root / "bin"), root / "share" / "airfoils");
    EXPECT_EQ(shippedAirfoilPack(root / "missing", root / "bin"), root / "bin" / "airfoils");
    EXPECT_EQ(shippedAirfoilPack(root / "missing", root / "gone"), fs::path());
    fs::remove_all(root);
}

}  // namespace
}  // namespace morvaine::test
