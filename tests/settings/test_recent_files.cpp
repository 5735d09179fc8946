/*
 * Checks the two recent-file lists: the airfoil list under LastFiles in the settings file, and the
 * separate list of rib files that are saved or opened. Each test seeds the airfoil slots with seed
 * and drives the controller of ControllerTest. It then compares the stored list, the menu texts
 * and visibility that FakeMainView recorded, and the messages of the fake platform. The cases
 * cover reordering on add, a gap in the list, opening an entry, entries that are missing or
 * refused, and fileExists on empty, absent, directory and file paths.
 */
#include <gtest/gtest.h>

#include "ControllerFixture.h"
#include "settings/RecentFiles.h"

namespace morvaine::test {
namespace {

using List = std::array<std::string, kRecentFileKeys>;

// Writes every slot, empty ones too, as RecentFile1, RecentFile2 and so on, so each call replaces
// the whole list an earlier case left; the keys count from 1 while the array counts from 0.
void seed(const List& l) {
    for (int k = 0; k < kRecentFileKeys; ++k)
        WriteINIFile("LastFiles", "RecentFile" + std::to_string(k + 1), l[static_cast<std::size_t>(k)], kSettingsFile);
}

TEST_F(ControllerTest, AddRecentFile) {
    struct Case {
        const char* what;
        List before;
        std::string added;
        List after;
    };
    // Each case adds one path to a seeded list. The added path goes first and the entries before
    // its old place shift down one: adding c to a, b, c, d gives c, a, b, d. A path not yet listed
    // pushes the last slot off, so e drops d, and in a list with blanks it is the last blank that
    // drops.
    const Case cases[] = {
        {"first entry again changes nothing", {"a", "b", "c", "d"}, "a", {"a", "b", "c", "d"}},
        {"the third moves first, the first two shift", {"a", "b", "c", "d"}, "c", {"c", "a", "b", "d"}},
        {"the fourth moves first", {"a", "b", "c", "d"}, "d", {"d", "a", "b", "c"}},
        {"a fifth drops the oldest", {"a", "b", "c", "d"}, "e", {"e", "a", "b", "c"}},
        {"into an empty list", {"", "", "", ""}, "a", {"a", "", "", ""}},
        {"into a short list", {"a", "b", "", ""}, "c", {"c", "a", "b", ""}},
    };
    for (const auto& c : cases) {
        seed(c.before);
        addRecentFile(c.added);
        // The case text names the failing row, since all rows share one test and one fixture.
        EXPECT_EQ(readRecentFiles(), c.after) << c.what;
    }
}

TEST_F(ControllerTest, RecentMenuShowsTheListUpToTheFirstGap) {
    // The third slot is blank, so the fourth path, though stored, lies past the gap.
    seed({"/x/a.dat", "/x/b.dat", "", "/x/d.dat"});
    controller->load();
    EXPECT_EQ(view.recentTexts[Command::RecentFile1], "/x/a.dat");
    EXPECT_EQ(view.recentTexts[Command::RecentFile2], "/x/b.dat");
    // count is used because operator[] on the map would insert an empty text and hide whether one
    // was ever set.
    EXPECT_EQ(view.recentTexts.count(Command::RecentFile3), 0u);
    EXPECT_TRUE(view.visible[Command::RecentFile1]);
    EXPECT_TRUE(view.visible[Command::RecentFile2]);
    // Items from the gap on are hidden, the stored fourth path included.
    EXPECT_FALSE(view.visible[Command::RecentFile3]);
    EXPECT_FALSE(view.visible[Command::RecentFile4]);
    // The separator shows because at least one item does.
    EXPECT_TRUE(view.visible[Command::RecentFilesSeparator]);
}

TEST_F(ControllerTest, OpeningARecentAirfoil) {
    const std::string naca = (airfoils / "naca2412.dat").string();
    const std::string clarky = (airfoils / "clarky.dat").string();
    seed({naca, clarky, "", ""});
    controller->load();
    // The command is expected to report true for a file that opens.
    EXPECT_TRUE(controller->runCommand(Command::RecentFile2));
    EXPECT_TRUE(project.airfoilLoaded);
    EXPECT_EQ(project.airfoil.name, "clarky");
    EXPECT_EQ(project.airfoil.extension, "dat");
    EXPECT_EQ(project.airfoilPath, clarky);
    // The caption joins the program name, a text of the language file and the airfoil's name.
    EXPECT_EQ(view.caption, "Morvaine " + text("MainTolbar", "11") + " : clarky");
    // Opening an entry moves it first, as an add does: naca, clarky becomes clarky, naca.
    EXPECT_EQ(readRecentFiles(), (List{clarky, naca, "", ""}));
    EXPECT_EQ(view.recentTexts[Command::RecentFile1], clarky);
    // At least one drawing pass showed the new airfoil.
    EXPECT_GT(view.drawings, 0);
}

TEST_F(ControllerTest, RecentAirfoilThatIsGoneOrRefused) {
    const std::string gone = (airfoils / "gone.dat").string();
    const std::string four = (airfoils / "naca2412.dat").string();
    // A title and two points only, a file the open refuses.
    writeText(airfoils / "bad.dat", "Bad\n0 0\n1 0\n");
    seed({gone, (airfoils / "bad.dat").string(), four, ""});
    controller->load();
    // Opening item 3 both loads a rib to compare against and reorders the list, which is why gone
    // is item 2 and bad is item 3 below.
    controller->runCommand(Command::RecentFile3);  // a good rib to keep
    ASSERT_TRUE(project.airfoilLoaded);
    const auto points = project.airfoil.points;

    // The list is now naca2412, gone, bad.
    ASSERT_EQ(view.recentTexts[Command::RecentFile2], gone);
    // Cleared so that the size check counts only the message of the next command.
    platform.messages.clear();
    controller->runCommand(Command::RecentFile2);
    ASSERT_EQ(platform.messages.size(), 1u);
    // The title pairs an error text with the place it comes from, and the body names the missing
    // path.
    EXPECT_EQ(platform.lastMessage().title, text("Erreur", "1") + " Main/FileMru");
    EXPECT_NE(platform.lastMessage().text.find(gone), std::string::npos);

    platform.messages.clear();
    controller->runCommand(Command::RecentFile3);
    ASSERT_EQ(platform.messages.size(), 1u);
    // A file that exists but is refused gets two language texts on two lines instead, with no
    // path.
    EXPECT_EQ(platform.lastMessage().text, text("frmopen", "13") + "\n" + text("frmopen", "14"));
    // The rib on screen is untouched by either failure.
    EXPECT_TRUE(project.airfoilLoaded);
    EXPECT_EQ(project.airfoil.name, "naca2412");
    EXPECT_EQ(project.airfoil.points, points);
}

TEST_F(ControllerTest, RibFilesSavedOrOpenedAreRecentApartFromTheAirfoils) {
    loadWindow();
    // Before any rib file is saved or opened, the rib list and its separator stay hidden.
    for (Command c : {Command::RecentRib1, Command::RecentRibsSeparator}) EXPECT_FALSE(view.visible[c]);
    chooseAirfoil("naca2412.dat");
    // Kept to show that saving rib files leaves the airfoil list as it was.
    const List airfoilsBefore = readRecentFiles();
    const std::string a = (root / "a.mrv").string();
    const std::string b = (root / "b.mrv").string();

    // Save as, then a second file: newest first, the airfoil list untouched.
    platform.saveFileAnswers = {a};
    // The saved path comes from the scripted answer of the save dialog.
    controller->runCommand(Command::SaveProjectAs);
    // The chord changes between the saves, so a holds the start chord 200 and b holds 250.
    changeChord("250");
    platform.saveFileAnswers = {b};
    controller->runCommand(Command::SaveProjectAs);
    EXPECT_EQ(readRecentFiles(RecentList::RibFiles), (List{b, a, "", ""}));
    EXPECT_EQ(readRecentFiles(), airfoilsBefore);
    EXPECT_EQ(view.recentTexts[Command::RecentRib1], b);
    EXPECT_EQ(view.recentTexts[Command::RecentRib2], a);
    for (Command c : {Command::RecentRib1, Command::RecentRib2, Command::RecentRibsSeparator}) EXPECT_TRUE(view.visible[c]);
    EXPECT_FALSE(view.visible[Command::RecentRib3]);

    // The item opens its file (nothing changed: nothing asked) and moves it first.
    platform.messages.clear();
    // Item 2 is a. Nothing changed since b was saved, so it opens without a question, brings back
    // the chord 200 stored in a and moves a first.
    ASSERT_TRUE(controller->runCommand(Command::RecentRib2));
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(project.projectPath, a);
    EXPECT_FLOAT_EQ(project.chord.mm, 200);
    EXPECT_EQ(readRecentFiles(RecentList::RibFiles), (List{a, b, "", ""}));

    // A changed rib is asked about first; Cancel keeps it.
    changeChord("260");
    // Item 2 is now b. The change to 260 makes the open ask first, and the scripted Cancel stops
    // it, so path and chord stay.
    platform.messageAnswers = {MessageAnswer::Cancel};
    controller->runCommand(Command::RecentRib2);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastMessage().text, text("fileopen", "1"));
    EXPECT_EQ(project.projectPath, a);
    EXPECT_FLOAT_EQ(project.chord.mm, 260);

    // A file gone since is told at once, before any question, and the changed rib stays.
    std::filesystem::remove(b);
    // With no scripted answer left, a question would show up as a second message, so the single
    // error shows that the missing file is reported before any asking.
    platform.messages.clear();
    platform.messageAnswers.clear();
    controller->runCommand(Command::RecentRib2);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastMessage().title, text("Erreur", "1") + " Main/RibMru");
    EXPECT_NE(platform.lastMessage().text.find(b), std::string::npos);
    EXPECT_TRUE(project.airfoilLoaded);
    // The rib stays marked as changed, since the failed open did not replace it.
    EXPECT_TRUE(project.modified);
    EXPECT_FLOAT_EQ(project.chord.mm, 260);

    // A new start shows the list as saved.
    view.recentTexts.clear();
    loadWindow();
    // recentTexts was cleared, so these texts come from the stored list; b stays listed after its
    // failed open, which is why item 2 still shows.
    EXPECT_EQ(view.recentTexts[Command::RecentRib1], a);
    EXPECT_TRUE(view.visible[Command::RecentRib2]);
}

TEST(FileExistsTest, Cases) {
    const auto dir = std::filesystem::temp_directory_path();
    // An empty path, an absent file and a directory all give false; a regular file gives true, and
    // so does its name with a trailing slash.
    EXPECT_FALSE(fileExists(""));
    EXPECT_FALSE(fileExists((dir / "surely-not-here-4711.dat").string()));
    EXPECT_FALSE(fileExists(dir.string()));
    EXPECT_TRUE(fileExists(std::string(MORVAINE_TEST_DATA) + "/naca2412.dat"));
    EXPECT_TRUE(fileExists(std::string(MORVAINE_TEST_DATA) + "/naca2412.dat/"));
}

}  // namespace
}  // namespace morvaine::test
