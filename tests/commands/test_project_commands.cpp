// Saving and opening rib components files on disk: the commands, the
// conversion of the earlier layout, refusals that leave files untouched, and
// the search for the airfoil.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>

#include "FakePlatform.h"
#include "commands/EntryMessages.h"
#include "commands/ProjectCommands.h"
#include "text/Texts.h"
#include "project/RibProject.h"
#include "airfoil/AirfoilPreparation.h"
#include "rib/RecordingSurface.h"
#include "rib/DrawRib.h"
#include "settings/SettingsFile.h"

#include "SettingsFixture.h"

namespace morvaine {
namespace {

namespace fs = std::filesystem;
using test::FakePlatform;
using test::readWhole;
using test::writeWhole;

// Fixtures are only read through this path; every test that opens, converts or rewrites a rib
// works on a copy under the temporary root, so the shared test data stays as shipped.
fs::path fixture(const std::string& name) { return fs::path(MORVAINE_TEST_DATA) / name; }

// Section, key and text triples standing in for the language file; captions, dialog filters and
// the not-found message checked below are assembled from these pieces, e.g. the "fileopen" keys 3
// to 7 make up the airfoil-not-found text.
const MapTexts kTexts{
    {"MainTolbar", "26", "Rib components"}, {"MainTolbar", "11", "Airfoil"},
    {"Erreur", "1", "Error"},         {"Erreur", "2", "in"},
    {"fileopen", "2", "Open"},        {"fileopen", "3", "The airfoil file"},
    {"fileopen", "4", "is neither in"}, {"fileopen", "5", "nor in"},
    {"fileopen", "6", "nor beside the rib in"}, {"fileopen", "7", "nor in the last airfoil folder"},
    {"filesaveas", "1", "Save as"},   {"frmopen", "1", "Airfoil"},
    {"frmopen", "13", "Cannot read"}, {"frmopen", "14", "first X must be 1"},
    {"frmopen", "23", "Too few points"}, {"MainTolbar", "28", "Morvaine rib files"},
};

// Each test starts with a fresh temporary root holding the three folders, and a project whose two
// airfoil folders point at them.
class MrvFiles : public test::TempFolders {
protected:
    fs::path airfoils, generated, ribs;
    // The project the commands read and write; the hooks below act on it as the main window would.
    RibProject project;
    Settings settings;
    FakePlatform platform;
    ProjectFileHooks hooks;
    // Counts clearProject calls: one for a good open, two when an open is refused after reading
    // began.
    int clears = 0;
    // Every caption the commands set, in order, so a test can check the last one or the whole
    // list.
    std::vector<std::string> captions;
    // Records the strokes drawRib emits; cleared before each drawing so it only ever holds the
    // latest rib.
    RecordingSurface surface;
    RibGeometry geometry;
    ViewState screen;

    // The base SetUp runs before root is used to build the three folder paths.
    void SetUp() override {
        TempFolders::SetUp();
        airfoils = root / "airfoils";
        generated = root / "generated";
        ribs = root / "ribs";
        for (const auto& d : {airfoils, generated, ribs}) fs::create_directories(d);
        // The folders are kept with a trailing slash; the expected dialog folders and messages
        // below are built as string() + "/" to match.
        project.airfoilFolder = airfoils.string() + "/";
        project.generatedAirfoilFolder = generated.string() + "/";
        // Distinct pen colours let strokes() tell spar notches (14) from hole circles (10).
        settings.pen(LineElement::Spars).colour = 14;
        settings.pen(LineElement::Holes).colour = 10;

        // What the main window does around opening: clear, caption, prepare and draw.
        hooks.clearProject = [this] {
            // Every clear is counted, including the one after a refusal, which is what the tests
            // compare against.
            ++clears;
            // Errors from clearing go to the platform's messages, so a test expecting no messages
            // also shows that clearing was quiet.
            EntryErrors errors;
            clearFeatures(project, errors);
            showEntryErrors(errors, platform, kTexts);
            project.airfoil = Airfoil{};
            // All three flags drop together, so a refused open cannot leave a half-loaded project
            // marked as loaded or still loading.
            project.airfoilLoaded = project.modified = project.loadingProject = false;
        };
        hooks.setCaption = [this](const std::string& c) { captions.push_back(c); };
        // Prepares the airfoil and draws the rib at zoom 1, 56.7 twips per millimetre, after every
        // successful open.
        hooks.prepareAndRedraw = [this] {
            prepareAirfoil(project.airfoil);
            screen.zoom = 1;
            // The chord in twips, e.g. a 200 mm chord gives 11340.
            screen.chordTwips = project.chord.mm * 56.7f;
            // 283.5 is 5 × 56.7 and 850.5 is 15 × 56.7; the Y origin is pushed further down by the
            // airfoil's highest point, e.g. chord 200 and yMax 0.1 add 1134.
            screen.originX = 283.5f;
            screen.originY = 850.5f + static_cast<float>(project.chord.mm * project.airfoil.yMax * 56.7);
            // Without this clear, a second open in the same test would add its strokes to the
            // first drawing's.
            surface.clear();
            drawRib(project, screen, settings, kTexts, surface, geometry);
        };
    }

    // Overwriting lets a test put a different file under a name already copied, as the search
    // tests do with clarky.dat.
    fs::path copyFixture(const std::string& name, const fs::path& folder, const std::string& as = "") {
        const fs::path to = folder / (as.empty() ? name : as);
        fs::copy_file(fixture(name), to, fs::copy_options::overwrite_existing);
        return to;
    }

    // Goes straight to the path, skipping the open dialog, so no dialog answer needs to be queued.
    OpenOutcome open(const fs::path& path) {
        return openProjectPath(path.string(), project, platform, kTexts, hooks);
    }

    // Counts strokes of one colour that are, or are not, circles; the comparison adds 1 or 0 per
    // stroke.
    int strokes(int colour, bool circles) const {
        int n = 0;
        for (const auto& s : surface.strokes) n += s.colour == colour && s.circle == circles;
        return n;
    }
};

TEST_F(MrvFiles, HandWrittenFileOpensAndDrawsItsSparsAndHole) {
    copyFixture("naca2412.dat", airfoils);
    const fs::path rib = copyFixture("rib_two_spars.mrv", ribs);
    const std::string before = readWhole(rib);

    // The streamed message shows why an open failed instead of only the outcome.
    ASSERT_EQ(open(rib), OpenOutcome::Opened) << (platform.messages.empty() ? "" : platform.lastMessage().text);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(clears, 1);
    EXPECT_TRUE(project.airfoilLoaded);
    EXPECT_FALSE(project.modified);
    EXPECT_FALSE(project.loadingProject);
    EXPECT_EQ(project.airfoilPath, (airfoils / "naca2412.dat").string());
    EXPECT_EQ(captions, std::vector<std::string>{"Morvaine Rib components : rib_two_spars.mrv Airfoil : naca2412"});
    // The folder of the opened rib is stored in the settings file, with its trailing slash.
    EXPECT_EQ(readIniValue(settingsFile(), "Repertoires", "LastOpenMrv"), ribs.string() + "/");
    EXPECT_EQ(readWhole(rib), before);  // a current-layout file is only read
    // The next open dialog starts in the folder of this file.
    EXPECT_EQ(openProject(project, platform, kTexts, hooks), OpenOutcome::Cancelled);
    EXPECT_EQ(platform.openRequests.at(0).initialFolder, ribs.string() + "/");
    EXPECT_EQ(platform.openRequests.at(0).proposedName, "rib_two_spars.mrv");

    EXPECT_EQ(project.chord.text, "200");
    EXPECT_EQ(project.sparLast, 1);
    EXPECT_EQ(project.spars[1].reserved, "0");  // an empty reserved line
    EXPECT_FLOAT_EQ(project.spars[0].positionFromLE, 50);
    EXPECT_EQ(project.holeLast, 0);
    EXPECT_EQ(project.teStock.text, "8");
    EXPECT_EQ(project.text.content, "naca2412 Chord : 200");

    EXPECT_EQ(geometry.sparCount, 2);
    EXPECT_EQ(geometry.holeCount, 1);
    // Spar 0 notched on both surfaces, spar 1 on the upper one: three four-sided notches.
    EXPECT_EQ(strokes(14, false), 12);
    ASSERT_EQ(strokes(10, true), 1);
    for (const auto& s : surface.strokes)
        if (s.circle && s.colour == 10) {
            // A 5 mm radius at zoom 1 is 5 × 56.7 = 283.5 twips.
            EXPECT_NEAR(s.radius, 5 * 56.7, 0.01);
        }
}

TEST_F(MrvFiles, SaveThenOpenGivesTheSameFileAndState) {
    copyFixture("naca2412.dat", airfoils);
    ASSERT_EQ(open(copyFixture("rib_two_spars.mrv", ribs)), OpenOutcome::Opened);
    // A full copy of the state as first opened, compared with the state after saving and
    // reopening.
    const RibProject opened = project;

    const fs::path saved = ribs / "copy.mrv";
    // The save dialog's answer is queued before the call that asks for it.
    platform.saveFileAnswers.push_back(saved.string());
    // Set by hand so the test shows that a successful save clears it.
    project.modified = true;
    ASSERT_TRUE(saveProject(project, platform, kTexts, hooks));
    EXPECT_TRUE(project.saved);
    EXPECT_FALSE(project.modified);
    EXPECT_EQ(project.projectFileName, "copy.mrv");
    // The caption after a save has two spaces before "Airfoil", unlike the one set on open; the
    // test pins both exactly.
    EXPECT_EQ(captions.back(), "Morvaine Rib components : copy.mrv  Airfoil : naca2412");
    const FileDialogRequest& request = platform.saveRequests.at(0);
    EXPECT_EQ(request.title, "Save as");
    EXPECT_EQ(request.filter, "Morvaine rib files (*.mrv)|*.mrv|");
    EXPECT_EQ(request.defaultExtension, "mrv");
    EXPECT_EQ(request.proposedName, "rib_two_spars.mrv");
    EXPECT_EQ(request.initialFolder, ribs.string() + "/");
    EXPECT_TRUE(request.overwritePrompt);
    // Written field for field: the hand-written fixture comes back byte for
    // byte, but for spar 1's empty reserved line, which is kept as "0".
    std::string expected = readWhole(fixture("rib_two_spars.mrv"));
    // "\r\n\r\nHoles" is 9 characters: the empty reserved line followed by the holes header
    // becomes "0" and the header.
    expected.replace(expected.find("\r\n\r\nHoles"), 9, "\r\n0\r\nHoles");
    EXPECT_EQ(readWhole(saved), expected);

    ASSERT_EQ(open(saved), OpenOutcome::Opened);
    // The reopened state matches both as serialised text and field by field for the spars and
    // holes.
    EXPECT_EQ(projectFileText(project), projectFileText(opened));
    EXPECT_EQ(project.spars, opened.spars);
    EXPECT_EQ(project.holes, opened.holes);
}

// With no answers queued, both dialogs cancel; before any file has been opened, the open dialog
// starts in the airfoil folder.
TEST_F(MrvFiles, CancelledDialogsChangeNothing) {
    project.chord.set("123", 123);
    EXPECT_FALSE(saveProject(project, platform, kTexts, hooks));
    EXPECT_EQ(openProject(project, platform, kTexts, hooks), OpenOutcome::Cancelled);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(clears, 0);
    EXPECT_EQ(project.chord.text, "123");
    EXPECT_EQ(platform.openRequests.at(0).filter, "Morvaine rib files (*.mrv)|*.mrv|");
    EXPECT_EQ(platform.openRequests.at(0).initialFolder, project.airfoilFolder);
}

// A rib already exists under the chosen name, and its bytes must survive a save that fails.
TEST_F(MrvFiles, FailedSaveLeavesTheEarlierFileWhole) {
    const fs::path target = copyFixture("rib_two_spars.mrv", ribs, "keep.mrv");
    const std::string before = readWhole(target);
    // Gives the project an airfoil name and extension to write, without loading any airfoil.
    project.airfoil.name = "naca2412";
    project.airfoil.extension = "dat";
    platform.saveFileAnswers.push_back(target.string());

    // A file-size limit makes the write fail half-way, as a full disk would.
    rlimit old{};
    // The current limit is kept so it can be put back once the save returns.
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default exceeding RLIMIT_FSIZE raises SIGXFSZ and ends the process; ignored, the write
    // just fails.
    auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // 100 bytes, so the write stops part way through the file.
    small.rlim_cur = 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The limit and the handler are put back right after the call, before any expectation runs.
    const bool ok = saveProject(project, platform, kTexts, hooks);
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(ok);
    EXPECT_FALSE(project.saved);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastMessage().title, "Error Main/Mnu_SaveAs");
    // The earlier file is unchanged, so the write did not go into it directly.
    EXPECT_EQ(readWhole(target), before);
    int entries = 0;
    // Counts the folder's entries; only keep.mrv may remain.
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(ribs)) ++entries;
    EXPECT_EQ(entries, 1);  // no temporary file left behind
}

TEST_F(MrvFiles, EarlierLayoutIsBackedUpThenConverted) {
    copyFixture("naca2412.dat", airfoils);
    const fs::path rib = copyFixture("rib_earlier.mrv", ribs, "old.mrv");
    const std::string original = readWhole(rib);

    ASSERT_EQ(open(rib), OpenOutcome::Opened) << (platform.messages.empty() ? "" : platform.lastMessage().text);
    // The backup holds the bytes as they were before conversion.
    EXPECT_EQ(readWhole(ribs / "old.mrv.bak"), original);
    const std::string converted = readWhole(rib);
    // The converted file's first line, up to the first CRLF, is the current header.
    EXPECT_EQ(converted.substr(0, converted.find("\r\n")), kMrvHeader);
    EXPECT_EQ(converted, projectFileText(project));
    EXPECT_EQ(project.chord.text, "180");
    EXPECT_EQ(project.text.content, "naca2412 Chord : 180");
    EXPECT_EQ(project.sparLast, 1);
    EXPECT_EQ(geometry.sparCount, 2);
    EXPECT_EQ(geometry.holeCount, 1);

    // The converted file now opens as the current layout, with the same state.
    const std::string state = projectFileText(project);
    // A second open reads the converted file as current; the backup is neither remade nor
    // overwritten.
    ASSERT_EQ(open(rib), OpenOutcome::Opened);
    EXPECT_EQ(projectFileText(project), state);
    EXPECT_EQ(readWhole(ribs / "old.mrv.bak"), original);
}

TEST_F(MrvFiles, EarlierLayoutKeepsEveryEarlierBackup) {
    copyFixture("naca2412.dat", airfoils);
    const fs::path rib = copyFixture("rib_earlier.mrv", ribs, "old.mrv");
    const std::string original = readWhole(rib);
    // A backup of an earlier conversion, a folder and a link where the next names are.
    writeWhole(ribs / "old.mrv.bak", "older backup");
    fs::create_directories(ribs / "old.mrv.bak1" / "in the way");
    fs::create_symlink("nowhere", ribs / "old.mrv.bak2");

    ASSERT_EQ(open(rib), OpenOutcome::Opened) << (platform.messages.empty() ? "" : platform.lastMessage().text);
    EXPECT_EQ(readWhole(ribs / "old.mrv.bak"), "older backup");
    EXPECT_TRUE(fs::is_directory(ribs / "old.mrv.bak1" / "in the way"));
    EXPECT_TRUE(fs::is_symlink(ribs / "old.mrv.bak2"));
    // Nothing was written through the link, since its target still does not exist.
    EXPECT_FALSE(fs::exists(ribs / "nowhere"));
    // The backup goes to the first free name, .bak3, leaving the three in the way as they were.
    EXPECT_EQ(readWhole(ribs / "old.mrv.bak3"), original);
    EXPECT_EQ(readWhole(rib), projectFileText(project));
}

TEST_F(MrvFiles, EarlierLayoutIsConvertedOnlyWhenItOpens) {
    const fs::path rib = copyFixture("rib_earlier.mrv", ribs, "old.mrv");
    const std::string original = readWhole(rib);
    // No airfoil, then one the selection dialog would refuse (4 points).
    EXPECT_EQ(open(rib), OpenOutcome::AirfoilMissing);
    // Four points with a first X of 1; by the comment above, the selection dialog refuses it.
    writeWhole(airfoils / "naca2412.dat", "four\n1 0\n0.5 0.1\n0 0\n0.5 -0.1\n");
    EXPECT_EQ(open(rib), OpenOutcome::AirfoilRefused);
    EXPECT_EQ(readWhole(rib), original);
    // Only old.mrv is in the folder, so no backup was made for an open that did not succeed.
    EXPECT_EQ(std::distance(fs::directory_iterator(ribs), fs::directory_iterator()), 1) << "a backup was made";

    // A conversion that cannot be written (a file-size limit, as a full disk)
    // refuses the open and leaves the original as it was.
    copyFixture("naca2412.dat", airfoils);
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const OpenOutcome outcome = open(rib);
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(outcome, OpenOutcome::Refused);
    ASSERT_FALSE(platform.messages.empty());
    // The refusal message names the backup file.
    EXPECT_NE(platform.lastMessage().text.find("old.mrv.bak"), std::string::npos) << platform.lastMessage().text;
    EXPECT_EQ(readWhole(rib), original);
    // Neither a backup nor a partial file is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(ribs), fs::directory_iterator()), 1) << "a file was left behind";
}

TEST_F(MrvFiles, EarlierLayoutKeepsItsAirfoilFileName) {
    // Line 2 names the file, line 3 the airfoil: they need not agree.
    copyFixture("naca2412.dat", airfoils, "my 2412.DAT");
    std::string bytes = readWhole(fixture("rib_earlier.mrv"));
    // find replaces only the first occurrence; 12 is the length of "naca2412.dat".
    bytes.replace(bytes.find("naca2412.dat"), 12, "my 2412.DAT");
    const fs::path rib = ribs / "old.mrv";
    writeWhole(rib, bytes);

    ASSERT_EQ(open(rib), OpenOutcome::Opened) << (platform.messages.empty() ? "" : platform.lastMessage().text);
    const std::string converted = readWhole(rib);
    // Start of the second line, just past the first CRLF.
    const auto line2 = converted.find("\r\n") + 2;
    EXPECT_EQ(converted.substr(line2, converted.find("\r\n", line2) - line2), "my 2412.DAT");
    // The converted file must still find the airfoil under its mixed-case name.
    EXPECT_EQ(open(rib), OpenOutcome::Opened) << "the converted file lost its airfoil";
}

TEST_F(MrvFiles, RefusedFilesAreReportedAndLeftUntouched) {
    copyFixture("naca2412.dat", airfoils);
    const std::string current = readWhole(fixture("rib_two_spars.mrv"));
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"text.mrv", readWhole(fixture("naca2412.dat"))},
        {"binary.mrv", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01\0", 20) + std::string(200, '\xff')},
        {"truncated.mrv", current.substr(0, current.size() / 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = ribs / c.name;
        writeWhole(path, c.bytes);
        // Messages, clears and the chord are reset for each case, so each case's counts stand
        // alone.
        platform.messages.clear();
        clears = 0;
        project.chord.set("123", 123);

        EXPECT_EQ(open(path), OpenOutcome::Refused);
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.lastMessage().title, "Error LireEcrire/newMrv");
        EXPECT_NE(platform.lastMessage().text.find("Morvaine\r"), std::string::npos);
        EXPECT_EQ(clears, 2);  // before reading, and after the refusal
        EXPECT_FALSE(project.airfoilLoaded);
        // The busy state set while reading is cleared again on refusal.
        EXPECT_FALSE(platform.busy);
        EXPECT_EQ(readWhole(path), c.bytes);
        // A refused file is never backed up.
        EXPECT_FALSE(fs::exists(path.string() + ".bak"));
    }
}

TEST_F(MrvFiles, MissingFileIsReported) {
    EXPECT_EQ(open(ribs / "none.mrv"), OpenOutcome::Refused);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_NE(platform.lastMessage().text.find("# 53"), std::string::npos);
}

// Returns the current fixture with its first airfoil name replaced by any text, including an empty
// one.
std::string withAirfoilName(const std::string& name) {
    std::string bytes = readWhole(fixture("rib_two_spars.mrv"));
    bytes.replace(bytes.find("naca2412.dat"), 12, name);
    return bytes;
}

TEST_F(MrvFiles, AZeroChordRefusesTheFileBeforeAnythingIsDrawn) {
    copyFixture("naca2412.dat", airfoils);
    std::string bytes = readWhole(fixture("rib_two_spars.mrv"));
    // "\r\n200\r\n" is 7 characters; the chord line becomes 0.
    bytes.replace(bytes.find("\r\n200\r\n"), 7, "\r\n0\r\n");
    const fs::path rib = ribs / "zero.mrv";
    writeWhole(rib, bytes);
    EXPECT_EQ(open(rib), OpenOutcome::Refused);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_NE(platform.lastMessage().text.find("# 321"), std::string::npos);
    EXPECT_NE(platform.lastMessage().text.find("line 7: the chord"), std::string::npos) << platform.lastMessage().text;
    // The refusal comes before any drawing, so no strokes were recorded.
    EXPECT_TRUE(surface.strokes.empty());
    EXPECT_FALSE(project.airfoilLoaded);
    EXPECT_EQ(readWhole(rib), bytes);
}

TEST_F(MrvFiles, AirfoilNamesThatArePathsAreRefusedAsNotFound) {
    // A file one folder up that "../x.dat" would reach.
    fs::copy_file(fixture("naca2412.dat"), root / "x.dat");
    // A parent-relative name, an absolute one, an absolute path to a file that exists, "..", and
    // an empty name; each must be reported as missing.
    for (const std::string& name : std::vector<std::string>{"../x.dat", "/etc/passwd", (root / "x.dat").string(), "..", ""}) {
        SCOPED_TRACE(name);
        const fs::path path = ribs / "paths.mrv";
        writeWhole(path, withAirfoilName(name));
        platform.messages.clear();
        EXPECT_EQ(open(path), OpenOutcome::AirfoilMissing);
        ASSERT_EQ(platform.messages.size(), 1u);
        // The message lists all four places searched; this test never sets lastAirfoilFolder, so
        // it ends with whatever the fresh project holds.
        EXPECT_EQ(platform.lastMessage().text, "The airfoil file " + name + "\n is neither in \n" +
                                                   project.airfoilFolder + " nor in " +
                                                   project.generatedAirfoilFolder + "\nnor beside the rib in " +
                                                   ribs.string() + "/\nnor in the last airfoil folder " +
                                                   project.lastAirfoilFolder);
        // Nothing from the refused name is loaded or kept.
        EXPECT_TRUE(project.airfoil.points.empty());
        EXPECT_TRUE(project.airfoilPath.empty());
        EXPECT_FALSE(project.airfoilLoaded);
    }
}

TEST_F(MrvFiles, AirfoilSearch) {
    const fs::path rib = copyFixture("rib_two_spars.mrv", ribs);
    // Not found anywhere.
    EXPECT_EQ(open(rib), OpenOutcome::AirfoilMissing);
    // Two clears: one before reading and one after the airfoil was not found.
    EXPECT_EQ(clears, 2);

    // Only in the generated-airfoil folder.
    copyFixture("naca2412.dat", generated);
    ASSERT_EQ(open(rib), OpenOutcome::Opened);
    EXPECT_EQ(project.airfoilPath, (generated / "naca2412.dat").string());

    // In the airfoil folder under another letter case: found there first.
    copyFixture("naca2412.dat", airfoils, "NACA2412.DAT");
    ASSERT_EQ(open(rib), OpenOutcome::Opened);
    EXPECT_EQ(project.airfoilPath, (airfoils / "NACA2412.DAT").string());

    // The exact name wins over the other case in the same folder.
    copyFixture("clarky.dat", airfoils, "naca2412.dat");
    ASSERT_EQ(open(rib), OpenOutcome::Opened);
    EXPECT_EQ(project.airfoilPath, (airfoils / "naca2412.dat").string());

    // A copy in a sub-folder replaces the one above it; the last sub-folder wins.
    fs::create_directories(airfoils / "a");
    fs::create_directories(airfoils / "b" / "deep");
    copyFixture("naca2412.dat", airfoils / "a");
    copyFixture("naca2412.dat", airfoils / "b" / "deep");
    // Copies in both sub-folders; the deeper one under b is the one chosen.
    ASSERT_EQ(open(rib), OpenOutcome::Opened);
    EXPECT_EQ(project.airfoilPath, (airfoils / "b" / "deep" / "naca2412.dat").string());
}

TEST_F(MrvFiles, AirfoilOutsideTheAirfoilFoldersIsFoundBesideTheRibThenInTheLastAirfoilFolder) {
    const fs::path lastUsed = root / "downloads";
    fs::create_directories(lastUsed / "sub");
    fs::create_directories(ribs / "sub");
    // The last airfoil folder with its trailing slash, as the message below expects.
    project.lastAirfoilFolder = lastUsed.string() + "/";
    const fs::path rib = copyFixture("rib_two_spars.mrv", ribs);

    // Sub-folders of those two are not searched: the message names all four places.
    copyFixture("naca2412.dat", ribs / "sub");
    copyFixture("naca2412.dat", lastUsed / "sub");
    // The copies in the sub-folders beside the rib and in the last folder are not found.
    EXPECT_EQ(open(rib), OpenOutcome::AirfoilMissing);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastMessage().text, "The airfoil file naca2412.dat\n is neither in \n" + airfoils.string() +
                                               "/ nor in " + generated.string() + "/\nnor beside the rib in " +
                                               ribs.string() + "/\nnor in the last airfoil folder " +
                                               lastUsed.string() + "/");

    // The order: airfoil folder, generated airfoils, beside the rib, last airfoil folder.
    copyFixture("naca2412.dat", lastUsed, "NACA2412.DAT");
    ASSERT_EQ(open(rib), OpenOutcome::Opened);
    EXPECT_EQ(project.airfoilPath, (lastUsed / "NACA2412.DAT").string());
    EXPECT_EQ(project.airfoil.title, "NACA 2412");
    // A copy beside the rib then outranks the last folder, and the generated folder's copy
    // outranks both.
    copyFixture("naca2412.dat", ribs);
    ASSERT_EQ(open(rib), OpenOutcome::Opened);
    EXPECT_EQ(project.airfoilPath, (ribs / "naca2412.dat").string());
    copyFixture("naca2412.dat", generated);
    ASSERT_EQ(open(rib), OpenOutcome::Opened);
    EXPECT_EQ(project.airfoilPath, (generated / "naca2412.dat").string());
}

TEST_F(MrvFiles, SubFolderCopyLoads) {
    const fs::path rib = copyFixture("rib_two_spars.mrv", ribs);
    // The top folder holds clarky.dat under the NACA name, so the title shows which copy was
    // loaded.
    copyFixture("clarky.dat", airfoils, "naca2412.dat");
    fs::create_directories(airfoils / "naca");
    copyFixture("naca2412.dat", airfoils / "naca");
    ASSERT_EQ(open(rib), OpenOutcome::Opened);
    EXPECT_EQ(project.airfoilPath, (airfoils / "naca" / "naca2412.dat").string());
    EXPECT_EQ(project.airfoil.title, "NACA 2412");
    // The rule stands, but the user is told which file was used and which
    // others have the name, the generated folder's copy included.
    copyFixture("naca2412.dat", generated);
    platform.messages.clear();
    ASSERT_EQ(open(rib), OpenOutcome::Opened);
    EXPECT_EQ(project.airfoilPath, (airfoils / "naca" / "naca2412.dat").string());
    ASSERT_EQ(platform.messages.size(), 1u);
    const std::string& told = platform.lastMessage().text;
    // The expected message names the file used, then the others found: the top folder's copy
    // first, then the generated folder's.
    EXPECT_EQ(told, severalAirfoilsText((airfoils / "naca" / "naca2412.dat").string(),
                                        {(airfoils / "naca2412.dat").string(), (generated / "naca2412.dat").string()},
                                        kTexts));
    EXPECT_NE(told.find((generated / "naca2412.dat").string()), std::string::npos) << told;

    // One file, found once: nothing to tell.
    fs::remove(airfoils / "naca2412.dat");
    fs::remove(generated / "naca2412.dat");
    platform.messages.clear();
    ASSERT_EQ(open(rib), OpenOutcome::Opened);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(MrvFiles, FolderLoopsEndTheSearch) {
    copyFixture("naca2412.dat", airfoils);
    fs::create_directories(airfoils / "sub");
    // A link back to the airfoil folder makes a loop; the search must still end and return the top
    // folder's file.
    fs::create_directory_symlink(airfoils, airfoils / "sub" / "loop");
    const auto found = findAirfoilFile(project.airfoilFolder, "naca2412.dat");
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found, (airfoils / "naca2412.dat").string());
    // An empty folder finds nothing.
    EXPECT_FALSE(findAirfoilFile("", "naca2412.dat").has_value());
}

TEST_F(MrvFiles, AirfoilRefusedByItsReader) {
    // The first point's X is 0, so the airfoil reader refuses the file before the rib is drawn.
    writeWhole(airfoils / "naca2412.dat", "Bad airfoil\n0 0\n0.5 0.1\n1 0\n");
    EXPECT_EQ(open(copyFixture("rib_two_spars.mrv", ribs)), OpenOutcome::AirfoilRefused);
    ASSERT_EQ(platform.messages.size(), 1u);
    // The text joins "frmopen" 13 and 14 with a newline; the title is "frmopen" 1.
    EXPECT_EQ(platform.lastMessage().text, "Cannot read\nfirst X must be 1");
    EXPECT_EQ(platform.lastMessage().title, "Airfoil");
    EXPECT_EQ(clears, 2);
    EXPECT_FALSE(project.airfoilLoaded);
}

TEST_F(MrvFiles, FolderPicker) {
    // The first answer carries a zero byte and trailing junk; the length 11 keeps both in the
    // string.
    platform.folderAnswers.push_back(std::string("/tmp/x\0junk", 11));
    platform.folderAnswers.push_back(std::nullopt);
    // Only the part before the zero byte is returned; the second, empty answer stands for a
    // cancelled picker.
    EXPECT_EQ(browseForFolder(platform, "Pick"), "/tmp/x");
    EXPECT_EQ(platform.folderCaptions.at(0), "Pick");
    EXPECT_FALSE(browseForFolder(platform, "Pick").has_value());
}

}  // namespace
}  // namespace morvaine
