/*
 * Tests reading and writing the settings file at start-up and later. The SettingsFile fixture runs
 * loadSettingsAtStart through readShowingEntryErrors, and the tests expect start() to give true
 * just when the file lacks the Install marker; finishFirstStart writes that marker afterwards. The
 * cases cover the keys a first start writes, keeping a user's values, files whose encoding or line
 * ends are left unwritten, inch lengths, and fallbacks for unusable numbers and lengths. They also
 * cover a round trip of all groups and the folders taken from the per-user store.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakePlatform.h"
#include "commands/EntryMessages.h"
#include "SettingsFixture.h"
#include "text/Texts.h"
#include "settings/UserStore.h"
#include "formats/IniFile.h"
#include "settings/ProgramFolder.h"
#include "settings/SettingsFile.h"

using namespace morvaine;
using morvaine::test::FakePlatform;
using morvaine::test::readWhole;
using morvaine::test::writeWhole;

namespace {

// The only language text readShowingEntryErrors is given in these tests.
const MapTexts kTexts{{"Message", "20", "Invalid entry"}};

// Temporary folders underneath, with a fresh project and settings for each test to load into.
class SettingsFile : public morvaine::test::TempFolders {
protected:
    FakePlatform platform;
    RibProject project;
    Settings settings;

    // Reads one raw key back from the settings file, to see what the code wrote.
    std::string get(std::string_view section, std::string_view key) {
        return GetINIFile(section, key, kSettingsFile);
    }
    // Loads as a program start does, with entry errors going to the fake platform, and returns
    // what readShowingEntryErrors returns for that load.
    bool start() { return readShowingEntryErrors(platform, kTexts, [&](EntryErrors& e) { return loadSettingsAtStart(project, settings, e); }); }
};

TEST_F(SettingsFile, FirstStartWritesEveryGroupWithTheBuiltInDefaults) {
    // No settings file exists yet, so this is a first start.
    ASSERT_TRUE(start());
    EXPECT_TRUE(settings.firstStart);
    const std::string folder = (program / "airfoils").string();
    // Every key with its raw text, in file order: the two folders come first
    // (written as soon as they are known), LastOpenProfil joins their section.
    const std::vector<std::vector<std::string>> expected = {
        {"Repertoires", "RepProfil", folder},  {"Repertoires", "RepProfilevol", (program / "generated").string()},
        {"Repertoires", "LastOpenProfil", folder},
        {"Couleurs", "coulprofil", "0"},       {"Couleurs", "coulcoffrage", "9"},
        {"Couleurs", "coulaxe", "12"},         {"Couleurs", "coulong", "13"},
        {"Couleurs", "coulba", "9"},           {"Couleurs", "coulbf", "9"},
        {"Couleurs", "coultrou", "5"},         {"Couleurs", "coulrep", "12"},
        {"Couleurs", "coulbloc", "1"},         {"Couleurs", "coulprofil1", "5"},
        {"Couleurs", "coulprofil2", "9"},      {"StyleLignes", "lineprofil", "0"},
        {"StyleLignes", "linecoffrage", "0"},  {"StyleLignes", "lineaxe", "3"},
        {"StyleLignes", "linelong", "0"},      {"StyleLignes", "lineba", "0"},
        {"StyleLignes", "linebf", "0"},        {"StyleLignes", "linetrou", "0"},
        {"StyleLignes", "linerep", "0"},       {"StyleLignes", "linebloc", "0"},
        {"StyleLignes", "lineprofil1", "0"},   {"StyleLignes", "lineprofil2", "0"},
        {"Eprlines", "profil", "1"},           {"Eprlines", "eplinecoffrage", "1"},
        {"Eprlines", "eplinelong", "1"},       {"Eprlines", "eplineba", "1"},
        {"Eprlines", "eplinebf", "1"},         {"Eprlines", "eplinetrou", "1"},
        {"Eprlines", "eplinerep", "1"},        {"Eprlines", "eplinebloc", "1"},
        {"InsText", "TailleFont", "9"},        {"Defaut", "unit", "mm"},
        {"Defaut", "cordeAfich", "200"},       {"Defaut", "EpCoffrageAfich", "1.5"},
        {"Defaut", "EpBAAfich", "0"},          {"Defaut", "HTblocAfich", ""},
        {"Defaut", "BAblocAfich", "0"},        {"Defaut", "BFblocAfich", "0"},
        {"Marges", "MargeHaut", "10"},         {"Marges", "MargeBas", "15"},
        {"Marges", "recouvrement", "20"},      {"Marges", "NumIndex", "0"},
        {"Marges", "Ydprint", "50"},
        {"Marges", "EtiquettesMarge", "1"},
    };
    // Both the order of the keys and each value are compared; on a count mismatch the whole file
    // text is printed.
    const std::string content = readWhole(settingsFile());
    const auto entries = iniEntries(content);
    ASSERT_EQ(entries.size(), expected.size()) << content;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& e = expected[i];
        EXPECT_EQ(entries[i].section + "/" + entries[i].key, e[0] + "/" + e[1]);
        // iniLookup gives unit as mm although the line in the file is unit= mm, as the check after
        // the loop shows.
        EXPECT_EQ(iniLookup(content, e[0], e[1]), e[2]) << e[0] << "/" << e[1];
    }
    EXPECT_NE(content.find("unit= mm\n"), std::string::npos) << "unit keeps its blank in the file";

    // Install stays empty until start-up ends, then holds "1".
    EXPECT_EQ(get("Repertoires", "Install"), "");
    finishFirstStart(settings);
    EXPECT_FALSE(settings.firstStart);
    // finishFirstStart writes the marker and clears firstStart, so the next load is a normal
    // start.
    EXPECT_EQ(get("Repertoires", "Install"), "1");

    // The next start reads the file back; unit gets its blank again.
    RibProject again;
    Settings againSettings;
    // With the marker set, the same load now reports false.
    EXPECT_FALSE(readShowingEntryErrors(platform, kTexts, [&](EntryErrors& e) { return loadSettingsAtStart(again, againSettings, e); }));
    EXPECT_EQ(again.unitSuffix(), " mm");
    EXPECT_EQ(again.chord, (LengthEntry{"200", 200.0f}));
    // HTblocAfich was written empty and reads back as an empty text of 0 mm.
    EXPECT_EQ(again.foam.totalHeight, (LengthEntry{"", 0.0f}));
    EXPECT_EQ(againSettings.pens, Settings::defaultPens());
    EXPECT_EQ(again.airfoilFolder, folder);
    EXPECT_EQ(again.lastProjectFolder, folder) << "no LastOpenMrv: the airfoil folder";
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(SettingsFile, WithoutTheInstallMarkerAFirstStartFillsOnlyWhatIsMissing) {
    // A file whose marker was lost keeps the user's values; the keys it lacks get the defaults.
    const std::string folder = (root / "mine").string();
    // There is no Install key, so start() treats this as a first start, yet these four values are
    // kept.
    writeWhole(settingsFile(), "[Defaut]\nunit=in\ncordeAfich=8\n[Couleurs]\ncoulprofil=4\n"
                               "[Repertoires]\nRepProfil=" + folder + "\n");
    ASSERT_TRUE(start());
    EXPECT_EQ(project.unitSuffix(), " in");
    EXPECT_EQ(project.chord.text, "8");
    // cordeAfich=8 in inches is 8 × 25.4 = 203.2 mm, while the text stays 8.
    EXPECT_NEAR(project.chord.mm, 203.2f, 1e-4);
    EXPECT_EQ(settings.pen(LineElement::Airfoil).colour, 4);
    EXPECT_EQ(project.airfoilFolder, folder);
    EXPECT_EQ(get("Defaut", "cordeAfich"), "8");
    EXPECT_EQ(get("Defaut", "unit"), "in");
    EXPECT_EQ(get("Repertoires", "RepProfil"), folder);
    // coulcoffrage was absent and gets the built-in 9 written.
    EXPECT_EQ(get("Couleurs", "coulcoffrage"), "9") << "a missing key is filled";
    EXPECT_EQ(get("Defaut", "EpCoffrageAfich"), "1.5");
}

TEST_F(SettingsFile, AFileThatCannotBeReadFaithfullyIsReportedAndLeftByteForByte) {
    std::vector<std::string> reports;
    // A handler that collects the text of each failure the ini code reports.
    setIniFailureHandler([&](int n, const std::string& d, const std::string& op) { reports.push_back(iniFailureText(n, d, op)); });
    const std::string utf8 = "[Repertoires]\nInstall=1\n[Defaut]\ncordeAfich=350\n";
    std::string utf16 = "\xFF\xFE";
    // Each character byte gets one zero byte after it, after the two-byte mark, as its case name
    // UTF-16 says.
    for (char c : utf8) utf16 += std::string{c, '\0'};
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    std::string utf32 = "\xFF\xFE" + std::string(2, '\0');
    // The same with three zero bytes per character after a four-byte mark.
    for (char c : utf8) utf32 += c + std::string(3, '\0');
    for (const Case& c : {Case{"UTF-16", utf16, "UTF-16"}, Case{"UTF-32", utf32, "UTF-32"},
                          Case{"CR only", "[Repertoires]\rInstall=1\r[Defaut]\rcordeAfich=350\r", "lone CR"},
                          Case{"LF CR", "[Repertoires]\n\rInstall=1\n\r[Defaut]\n\rcordeAfich=350\n\r", "LF CR"}}) {
        // Each case starts with no reports and only its own bytes in the file.
        reports.clear();
        setIniFailureHandler([&](int n, const std::string& d, const std::string& op) { reports.push_back(iniFailureText(n, d, op)); });
        writeWhole(settingsFile(), c.bytes);
        RibProject p;
        Settings st;
        EntryErrors e;
        // Loads, then tries two writes: the Install marker through finishFirstStart and the text
        // size through writeTextSize. The file must still hold exactly the bytes put in.
        loadSettingsAtStart(p, st, e);
        finishFirstStart(st);
        writeTextSize(7.0f);
        EXPECT_EQ(readWhole(settingsFile()), c.bytes) << c.name;
        // The bytes hold cordeAfich=350, yet the chord is the built-in 200, so nothing from such a
        // file is used.
        EXPECT_EQ(p.chord, (LengthEntry{"200", 200.0f})) << c.name << ": the built-in values serve this run";
        ASSERT_FALSE(reports.empty()) << c.name;
        // Only the first report is searched for the reason the case names.
        EXPECT_NE(reports.front().find(c.reason), std::string::npos) << reports.front();
    }
}

TEST_F(SettingsFile, InchUnitReadsEveryLengthInInches) {
    writeWhole(settingsFile(),
               "[Repertoires]\nInstall=1\n[Defaut]\nunit=in\ncordeAfich=8\nEpCoffrageAfich=1/16\n"
               "[Marges]\nMargeHaut=1/2\nYdprint=3\n");
    // Install=1 is present, so this is not a first start.
    EXPECT_FALSE(start());
    EXPECT_EQ(project.unitSuffix(), " in");
    EXPECT_EQ(project.chord.text, "8");
    EXPECT_NEAR(project.chord.mm, 203.2f, 1e-4);
    // EpCoffrageAfich=1/16 in is 25.4 / 16 = 1.5875 mm.
    EXPECT_NEAR(project.sheeting.mm, 1.5875f, 1e-6);
    // MargeHaut=1/2 in is 12.7 mm.
    EXPECT_NEAR(settings.marginTop.mm, 12.7f, 1e-5);
    // Right after start the print position is 2 in, whatever the file says.
    EXPECT_EQ(settings.printPosition, (LengthEntry{"2", 50.8f}));
}

TEST_F(SettingsFile, PrintPositionIs50AfterStartAndTheFileValueComesBackWithTheMargins) {
    writeWhole(settingsFile(), "[Repertoires]\nInstall=1\n[Marges]\nYdprint=80\n");
    start();
    // Right after start the print position is 50 mm, and Ydprint=80 is not applied yet.
    EXPECT_EQ(settings.printPosition, (LengthEntry{"50", 50.0f}));
    // ReadMargins reads the Marges group, Ydprint included.
    readShowingEntryErrors(platform, kTexts, [&](EntryErrors& e) { return ReadMargins(settings, project, e); });
    EXPECT_EQ(settings.printPosition, (LengthEntry{"80", 80.0f}));
}

// At position 0 the template's upper half would be off the sheet: a missing
// or empty Ydprint is the built-in 50 mm, as an unusable one is.
TEST_F(SettingsFile, AMissingPrintPositionIsTheBuiltInOne) {
    // Three files: Ydprint missing from Marges, Ydprint empty, and no Marges section at all.
    for (const char* marges : {"[Marges]\nMargeHaut=10\n", "[Marges]\nYdprint=\n", ""}) {
        writeWhole(settingsFile(), std::string("[Repertoires]\nInstall=1\n") + marges);
        start();
        readShowingEntryErrors(platform, kTexts, [&](EntryErrors& e) { return ReadMargins(settings, project, e); });
        EXPECT_EQ(settings.printPosition, (LengthEntry{"50", 50.0f})) << marges;
    }
}

TEST_F(SettingsFile, UnusableNumbersReadAsTheirDefaults) {
    writeWhole(settingsFile(),
               "[Repertoires]\nInstall=1\n"
               "[Couleurs]\ncoulprofil=abc\ncoulcoffrage=99\ncoulaxe= 7 \ncoulong=-1\ncoulba=2.0\n"
               "coulbf=3x\ncoultrou=15\n"
               "[StyleLignes]\nlineaxe=\nlineprofil=4\nlinelong=5\n"
               "[Eprlines]\nprofil=2\neplinelong=1.5\neplineba=0\n"
               "[InsText]\nTailleFont=9.75\n"
               "[Marges]\nNumIndex=12\n");
    start();
    // The built-in pens, against which the rejected values are compared.
    const auto& d = Settings::defaultPens();
    auto colour = [&](LineElement e) { return settings.pen(e).colour; };
    // abc is no number, so the built-in colour stays.
    EXPECT_EQ(colour(LineElement::Airfoil), d[0].colour);
    // 99 is refused and gives the built-in 9 of coulcoffrage, while 15 for coultrou below is kept.
    EXPECT_EQ(colour(LineElement::Sheeting), 9);
    // Blanks around a number are accepted: " 7 " reads as 7.
    EXPECT_EQ(colour(LineElement::Axes), 7);
    // -1 falls back to the built-in 13, 2.0 reads as 2, and 3x falls back to 9.
    EXPECT_EQ(colour(LineElement::Spars), 13);
    EXPECT_EQ(colour(LineElement::LeadingEdge), 2);
    EXPECT_EQ(colour(LineElement::TrailingEdge), 9);
    EXPECT_EQ(colour(LineElement::Holes), 15);
    EXPECT_EQ(colour(LineElement::StationLines), 12) << "missing key";
    // The empty lineaxe keeps its built-in 3, DashDot; style 4 is kept, and 5 falls back to Solid.
    EXPECT_EQ(settings.pen(LineElement::Axes).style, LineStyle::DashDot);
    EXPECT_EQ(settings.pen(LineElement::Airfoil).style, LineStyle::DashDotDot);
    EXPECT_EQ(settings.pen(LineElement::Spars).style, LineStyle::Solid);
    // Width 2 is kept, while 1.5 and 0 both end at the built-in width 1.
    EXPECT_EQ(settings.pen(LineElement::Airfoil).width, 2);
    EXPECT_EQ(settings.pen(LineElement::Spars).width, 1);
    EXPECT_EQ(settings.pen(LineElement::LeadingEdge).width, 1);
    // The font size keeps its fraction, 9.75.
    EXPECT_FLOAT_EQ(project.text.fontSize, 9.75f);
    // Paper index 12 falls back to 0; the second file shows that 3 is kept and that TailleFont=x
    // gives 9.
    EXPECT_EQ(settings.paperIndex, 0);

    writeWhole(settingsFile(), "[Repertoires]\nInstall=1\n[InsText]\nTailleFont=x\n[Marges]\nNumIndex=3\n");
    start();
    EXPECT_FLOAT_EQ(project.text.fontSize, 9.0f);
    EXPECT_EQ(settings.paperIndex, 3);
}

// A chord of 0 would reach every drawing's scale, and nan or 1e30 the DXF:
// such a length goes back to its built-in value and the caller is told.
TEST_F(SettingsFile, UnusableLengthsReadAsTheirBuiltInValueAndAreTold) {
    // Each length here is unusable in its own way, except BAblocAfich=-3 and MargeBas=12.
    writeWhole(settingsFile(), "[Repertoires]\nInstall=1\n[Defaut]\ncordeAfich=0\nEpCoffrageAfich=1.#QNAN\n"
                               "EpBAAfich=1e30\nBAblocAfich=-3\n[Marges]\nMargeHaut=inf\nMargeBas=12\n");
    UnusableSettings unusable;
    EntryErrors e;
    // Passing unusable makes the load list each rejected length together with the value used in
    // its place.
    loadSettingsAtStart(project, settings, e, &unusable);
    EXPECT_EQ(project.chord, (LengthEntry{"200", 200.0f}));
    EXPECT_EQ(project.sheeting, (LengthEntry{"1.5", 1.5f}));
    // 1e30 is over the limit and gives the built-in 0 of EpBAAfich.
    EXPECT_EQ(project.leStock, (LengthEntry{"0", 0.0f}));
    EXPECT_EQ(project.foam.frontMargin, (LengthEntry{"-3", -3.0f})) << "a negative margin is a number";
    // ReadMargins appends to the same list as the load before it.
    ReadMargins(settings, project, e, &unusable);
    EXPECT_EQ(settings.marginTop, (LengthEntry{"10", 10.0f}));
    EXPECT_EQ(settings.marginBottom, (LengthEntry{"12", 12.0f}));
    std::vector<std::string> told;
    // Each entry is turned into key=value:problem>used so the whole list compares as one.
    for (const auto& u : unusable) told.push_back(u.key + "=" + u.value + ":" + lengthProblemText(u.problem) + ">" + u.used);
    EXPECT_EQ(told, (std::vector<std::string>{"cordeAfich=0:is not greater than 0>200",
                                              "EpCoffrageAfich=1.#QNAN:is not a number>1.5",
                                              "EpBAAfich=1e30:is larger than 1000000 mm>0", "MargeHaut=inf:is not a number>10",
                                              "MargeHaut=inf:is not a number>10"}));
    // In inches the built-in chord is shown in inches.
    writeWhole(settingsFile(), "[Repertoires]\nInstall=1\n[Defaut]\nunit=in\ncordeAfich=0\n");
    loadSettingsAtStart(project, settings, e);
    // The built-in chord of 200 mm shows in inches as 200 / 25.4 ≈ 7.874.
    EXPECT_EQ(project.chord.text, "7.874");
    EXPECT_NEAR(project.chord.mm, 200.0f, 1e-3);
}

TEST_F(SettingsFile, AnUnknownUnitIsMillimetres) {
    // An unknown unit reads as mm, so cordeAfich=8 is 8 mm.
    writeWhole(settingsFile(), "[Repertoires]\nInstall=1\n[Defaut]\nunit=furlong\ncordeAfich=8\n");
    start();
    EXPECT_EQ(project.unitSuffix(), " mm");
    EXPECT_FLOAT_EQ(project.chord.mm, 8.0f);
}

TEST_F(SettingsFile, WrittenGroupsReadBackTheSame) {
    // Starts from the built-in values and changes values across the groups before writing them
    // all.
    SetDefaultSettings(project, settings);
    project.lengthUnit = Unit::Inches;
    // 7.7/8 is 7 and 7/8 in: 7.875 × 25.4 = 200.025 mm. Likewise 1.1/2 is 1.5 in, or 38.1 mm.
    project.chord = {"7.7/8", 200.025f};
    project.foam.totalHeight = {"1.1/2", 38.1f};
    project.text.fontSize = 7.5f;
    project.airfoilFolder = "/data/airfoils";
    project.generatedAirfoilFolder = "/data/ribs";
    project.lastAirfoilFolder = "/data/airfoils/naca";
    settings.pen(LineElement::Holes) = {14, LineStyle::Dot, 3};
    settings.marginTop = {"1/2", 12.7f};
    settings.paperIndex = 8;
    WriteAllSettings(project, settings);

    RibProject back;
    Settings backSettings;
    // The read also starts from built-in values, so every changed value must come from the file.
    SetDefaultSettings(back, backSettings);
    readShowingEntryErrors(platform, kTexts, [&](EntryErrors& e) { return ReadAllSettings(back, backSettings, e); });
    EXPECT_EQ(back.unitSuffix(), " in");
    // The text reads back as written, not rebuilt from the millimetres.
    EXPECT_EQ(back.chord.text, "7.7/8");
    EXPECT_NEAR(back.chord.mm, 200.025f, 1e-4);
    EXPECT_NEAR(back.foam.totalHeight.mm, 38.1f, 1e-4);
    EXPECT_FLOAT_EQ(back.text.fontSize, 7.5f);
    // The float size is written as 7.5.
    EXPECT_EQ(get("InsText", "TailleFont"), "7.5");
    EXPECT_EQ(back.airfoilFolder, "/data/airfoils");
    EXPECT_EQ(back.generatedAirfoilFolder, "/data/ribs");
    EXPECT_EQ(back.lastAirfoilFolder, "/data/airfoils/naca");
    EXPECT_EQ(backSettings.pens, settings.pens);
    EXPECT_EQ(backSettings.marginTop.text, "1/2");
    EXPECT_NEAR(backSettings.marginTop.mm, 12.7f, 1e-5);
    EXPECT_EQ(backSettings.paperIndex, 8);
}

TEST_F(SettingsFile, FirstStartTakesTheFoldersOfThePerUserStore) {
    namespace fs = std::filesystem;
    const std::string named = (root / "opt" / "airfoils").string();
    // The per-user store is an ini file under home/.config, as the next check shows.
    ASSERT_TRUE(saveUserSetting("Install", "RepAirfoil", named));
    EXPECT_EQ(readWhole(home / ".config" / "iMorvaine" / "iMorvaine.ini"), "[Install]\nRepAirfoil=" + named + "\n");
    fs::create_directories(program / "airfoils");
    // A shipped pack of one airfoil in the program folder.
    writeWhole(program / "airfoils" / "naca2412.dat", "NACA 2412\n");
    start();
    EXPECT_EQ(project.airfoilFolder, named);
    // RepEvol is not set in the store, so the generated folder is the one under the program
    // folder.
    EXPECT_EQ(project.generatedAirfoilFolder, (program / "generated").string()) << "RepEvol empty";
    EXPECT_EQ(project.lastAirfoilFolder, named);
    EXPECT_EQ(get("Repertoires", "RepProfil"), named);
    // The folder the store names did not exist: made, with the shipped pack in it.
    EXPECT_EQ(readWhole(root / "opt" / "airfoils" / "naca2412.dat"), "NACA 2412\n");

    // Writing the project's folders back stores generatedAirfoilFolder as RepEvol.
    project.generatedAirfoilFolder = "/opt/ribs";
    writeUserStoreFolders(project);
    // The key is found though section and key are written in other case.
    EXPECT_EQ(getUserSetting("install", "repevol"), "/opt/ribs");
    EXPECT_EQ(getUserSetting("Install", "RepAirfoil"), named);
}

// Without a pack the airfoil folder is still one of its own, made at once, so
// that the folder check of the next starts does not warn about the program
// folder; an existing folder the store names is left as it is.
TEST_F(SettingsFile, FirstStartMakesTheFoldersItNames) {
    namespace fs = std::filesystem;
    // RepEvol names a folder that already exists.
    fs::create_directories(root / "mine");
    ASSERT_TRUE(saveUserSetting("Install", "RepEvol", (root / "mine").string()));
    // With no pack and no RepAirfoil, the airfoil folder is program/airfoils, made during start.
    start();
    EXPECT_EQ(project.airfoilFolder, (program / "airfoils").string());
    EXPECT_TRUE(fs::is_directory(program / "airfoils"));
    EXPECT_EQ(project.generatedAirfoilFolder, (root / "mine").string());
    // Nothing is copied or made in the existing folder.
    EXPECT_TRUE(fs::is_empty(root / "mine"));
}

TEST_F(SettingsFile, FirstStartUsesTheShippedAirfoilPackRatherThanTheProgramFolder) {
    // With program/airfoils present, both folders end under the program folder, and the generated
    // one is made.
    std::filesystem::create_directories(program / "airfoils");
    start();
    EXPECT_EQ(project.airfoilFolder, (program / "airfoils").string());
    EXPECT_EQ(project.generatedAirfoilFolder, (program / "generated").string());
    EXPECT_TRUE(std::filesystem::is_directory(program / "generated"));
    EXPECT_EQ(get("Repertoires", "RepProfil"), (program / "airfoils").string());
    EXPECT_EQ(get("Repertoires", "RepProfilevol"), (program / "generated").string());
}

TEST_F(SettingsFile, SingleKeysAndTheRibComponentsFolder) {
    writeWhole(settingsFile(), "[Repertoires]\nInstall=1\nRepProfil=/a\n");
    start();
    // There is no LastOpenMrv in the file, so the last project folder is RepProfil.
    EXPECT_EQ(project.lastProjectFolder, "/a");
    // RepDxf is absent and reads as empty.
    EXPECT_EQ(readRepDxf(), "");
    writeLastOpenMrv("/b/");
    writeRepDxf("/c/");
    writeLanguageName("francais");
    writeTextSize(9.0f);
    EXPECT_EQ(readLastOpenMrv(), "/b/");
    EXPECT_EQ(readRepDxf(), "/c/");
    EXPECT_EQ(readLanguageName(), "francais");
    // 9.0f is written as 9, with no decimals.
    EXPECT_EQ(get("InsText", "TailleFont"), "9");
    // A second start now finds LastOpenMrv and takes it.
    start();
    EXPECT_EQ(project.lastProjectFolder, "/b/");
}

}  // namespace
