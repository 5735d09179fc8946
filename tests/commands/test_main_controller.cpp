/*
 * Checks the main window's controller through the ControllerTest fixture: start-up texts and
 * folder checks, loading and drawing an airfoil, zoom and scroll in twips, enabling from the
 * command table, the clear, close, save and open questions, printing and the language switch. Most
 * tests call loadWindow, then chooseAirfoil to get a rib. Results are read from the fake view's
 * drawings, panels and flags and from the fake platform's recorded messages and requests. Answers
 * to questions are queued in messageAnswers and saveFileAnswers before the call that asks them.
 * The default chord is 200 mm, and most expected twip values below are worked from it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "ControllerFixture.h"
#include "FakePrinter.h"
#include "SettingsFixture.h"
#include "commands/CommandTable.h"
#include "commands/WingToolHooks.h"
#include "settings/RecentFiles.h"
#include "settings/UserStore.h"

namespace morvaine::test {
namespace {

using ::testing::Test;

// --- start-up -------------------------------------------------------------------------------

TEST_F(ControllerTest, LoadSetsPanelsZoomAndDisablesFileCommands) {
    loadWindow();
    EXPECT_EQ(view.panels[kPanelUnit], "Unit: mm");
    EXPECT_EQ(view.panels[kPanelVersion], versionPanelText());
    EXPECT_EQ(view.panels[kPanelInformation], "");
    ASSERT_EQ(view.zoomItems.size(), 7u);
    // At start the seven-item zoom list selects index 3, the item for a zoom of 1; item 4 is 75 %.
    EXPECT_EQ(view.zoomItems[4], "Zoom  75 %");
    EXPECT_EQ(view.zoomIndex, 3);
    EXPECT_FLOAT_EQ(screen().zoom, 1.0f);
    EXPECT_TRUE(view.checked[Command::ShowSheetingLines]);
    // With no recent file yet, the first recent entry and its separator are hidden.
    EXPECT_FALSE(view.visible[Command::RecentFile1]);
    EXPECT_FALSE(view.visible[Command::RecentFilesSeparator]);
    EXPECT_FALSE(view.visible[Command::PrintPreview]);
    // Main window texts come from the language file.
    const MainElement openAirfoil{ElementPlace::Action, Command::OpenAirfoil};
    const MainElement openButton{ElementPlace::ToolbarButton, Command::OpenProject};
    EXPECT_EQ(view.captions[openAirfoil], text("MenuFile", "3"));
    EXPECT_EQ(view.tooltips[openButton], text("MainTolbar", "2"));
    // No message on a normal start with usable folders.
    EXPECT_TRUE(platform.messages.empty());
    // Nothing to draw without an airfoil.
    EXPECT_EQ(view.drawings, 0);
}

// With a '.' separator nothing is asked. With ',' an error box asks Yes/No, and only Yes makes
// acceptDecimalSeparator return false.
TEST(StartupTest, DecimalSeparatorWarning) {
    MapTexts texts{{"Message", "10", "A"}, {"Message", "15", "F"}, {"Message", "16", "Separator"}};
    FakePlatform platform;
    EXPECT_TRUE(acceptDecimalSeparator('.', platform, texts));
    EXPECT_TRUE(platform.messages.empty());

    platform.messageAnswers = {MessageAnswer::No};
    EXPECT_TRUE(acceptDecimalSeparator(',', platform, texts));
    ASSERT_EQ(platform.messages.size(), 1u);
    // Message 10 and message 15 joined by ten carriage returns.
    EXPECT_EQ(platform.lastMessage().text, "A\r\r\r\r\r\r\r\r\r\rF");
    EXPECT_EQ(platform.lastMessage().title, "Separator");
    EXPECT_EQ(platform.lastMessage().icon, MessageIcon::Error);
    EXPECT_EQ(platform.lastMessage().buttons, MessageButtons::YesNo);

    platform.messageAnswers = {MessageAnswer::Yes};
    EXPECT_FALSE(acceptDecimalSeparator(',', platform, texts));
}

TEST(StartupTest, VersionTexts) {
    // The panel keeps only major and minor, between " V. " and "-F"; the splash keeps all three
    // parts.
    EXPECT_EQ(versionPanelText(parseVersion("2.7.3")), " V. 2.7-F");
    MapTexts texts{{"FrmAbout", "3", "Version"}, {"FrmAbout", "2", "Ribs"}};
    const SplashTexts s = splashTexts(texts, parseVersion("2.7.3"));
    EXPECT_EQ(s.version, "Version  2.7.3-F");
    EXPECT_EQ(s.presentation, "Ribs");
}

TEST_F(ControllerTest, AboutBoxTexts) {
    saveUserSetting("Install", "Name", "Ann Builder");
    // The last argument is the source address. It is empty here, so the description names the
    // source package with text 12.
    const AboutTexts a = aboutTexts(language, "OK", parseVersion("1.2.3"), "");
    EXPECT_EQ(a.caption, text("FrmAbout", "1") + " : Morvaine");
    EXPECT_EQ(a.version, text("FrmAbout", "3") + " : 1.2.3-F");
    EXPECT_EQ(a.name, text("FrmAbout", "4") + " : Ann Builder");
    EXPECT_EQ(a.organisation, "") << "no organisation given: no line for it";
    EXPECT_EQ(a.translator, text("FrmAbout", "7") + "  " + text("FrmAbout", "8") + "   " + text("FrmAbout", "9"));
    // The licence, then where the source is: the build's address, or the source package.
    EXPECT_EQ(a.description, text("FrmAbout", "10") + "\n" + text("FrmAbout", "12") + "\n" + text("FrmAbout", "6"));
    // With an address, text 11 followed by the address takes the place of text 12.
    const AboutTexts withUrl = aboutTexts(language, "OK", parseVersion("1.2.3"), "https://example.org/morvaine");
    EXPECT_EQ(withUrl.description, text("FrmAbout", "10") + "\n" + text("FrmAbout", "11") +
                                       " https://example.org/morvaine\n" + text("FrmAbout", "6"));
    EXPECT_EQ(a.notice, text("FrmAbout", "13"));
    loadWindow();
    // The About command asks the view for its box once.
    EXPECT_TRUE(controller->runCommand(Command::About));
    EXPECT_EQ(view.abouts, 1);
}

// --- checkFolders ------------------------------------------------------------------------------

TEST_F(ControllerTest, CheckFoldersReportsAMissingFolder) {
    // A folder that does not exist gives the error report, carrying number 76, not the alert; busy
    // is off again afterwards.
    project.airfoilFolder = (root / "nowhere").string();
    project.generatedAirfoilFolder = generated.string();
    controller->checkFolders();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastMessage().title, text("Erreur", "1") + " ControlRep");
    EXPECT_NE(platform.lastMessage().text.find("# 76"), std::string::npos);
    EXPECT_FALSE(platform.busy);
}

TEST_F(ControllerTest, CheckFoldersAlerts) {
    // One wording for every case: the folder as named, and where to name another.
    const std::string a1 = text("FrmMainMessage", "1"), a2 = text("FrmMainMessage", "2"),
                      a3 = text("FrmMainMessage", "3") + "\n" + (program / "morvaine.ini").string();
    writeText(root / "plainfile", "x");
    struct Case {
        const char* what;
        std::string airfoil, generatedFolder;
        std::string expected;  // empty: no alert
    };
    // Every alert case has one shape: a1, the offending folder, a2, a blank line, then a3.
    const Case cases[] = {
        {"both usable", airfoils.string(), generated.string(), ""},
        {"airfoil folder is the program folder", program.string(), generated.string(),
         a1 + " " + program.string() + " " + a2 + "\n\n" + a3},
        {"same with a trailing slash", program.string() + "/", generated.string(),
         a1 + " " + program.string() + " " + a2 + "\n\n" + a3},
        {"generated folder is the program folder", airfoils.string(), program.string(),
         a1 + " " + program.string() + " " + a2 + "\n\n" + a3},
        {"airfoil folder is a file", (root / "plainfile").string(), generated.string(),
         a1 + " " + (root / "plainfile").string() + " " + a2 + "\n\n" + a3},
        {"generated folder is a file", airfoils.string(), (root / "plainfile").string(),
         a1 + " " + (root / "plainfile").string() + " " + a2 + "\n\n" + a3},
    };
    // The way out it names must not be a command the window keeps disabled.
    EXPECT_EQ(a3.find(" > "), std::string::npos) << a3;
    for (const auto& c : cases) {
        // Cleared for each case, so each case's message count starts at zero.
        platform.messages.clear();
        project.airfoilFolder = c.airfoil;
        project.generatedAirfoilFolder = c.generatedFolder;
        controller->checkFolders();
        if (c.expected.empty()) {
            EXPECT_TRUE(platform.messages.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(platform.messages.size(), 1u) << c.what;
        EXPECT_EQ(platform.lastMessage().text, c.expected) << c.what;
        EXPECT_EQ(platform.lastMessage().title, "Alert") << c.what;
        EXPECT_EQ(platform.lastMessage().icon, MessageIcon::Error) << c.what;
    }
}

// The folders the first start settles on pass the check of every later start
// and of every clear, even when no airfoil pack came with the program.
TEST_F(ControllerTest, NoFolderAlertAfterAFirstStart) {
    // A settings file holding only the language. The first start settles the folders, and
    // finishStartUp creates the airfoils folder even without a pack.
    writeText(program / "morvaine.ini", "[Language]\nLangue=english\n");
    EXPECT_TRUE(controller->load());
    controller->finishStartUp();
    EXPECT_TRUE(std::filesystem::is_directory(program / "airfoils"));
    platform.messages.clear();  // the airfoil pack's question and its answer
    // A second controller over the same project, settings and platform reads what the first start
    // stored, as a later start would.
    controller = std::make_unique<MainController>(project, settings, language, language, platform, view);
    EXPECT_FALSE(controller->load());
    // The clear runs the folder check too; neither the load nor the clear may report.
    EXPECT_TRUE(controller->runCommand(Command::ClearAll));
    EXPECT_TRUE(platform.messages.empty()) << platform.lastMessage().text;
}

TEST_F(ControllerTest, MissingAirfoilFolderAtStartGivesTheReport) {
    // Install=1 with the airfoil folder naming a missing folder: loading gives the same error
    // report as checkFolders does for a missing folder.
    writeText(program / "morvaine.ini", "[Language]\nLangue=english\n[Repertoires]\nInstall=1\nRepProfil=" +
                                            (root / "gone").string() + "\nRepProfilevol=" + generated.string() + "\n");
    loadWindow();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastMessage().title, text("Erreur", "1") + " ControlRep");
}

// --- loading an airfoil and affiche ----------------------------------------------------------

TEST_F(ControllerTest, ChosenAirfoilIsPreparedAndDrawn) {
    loadWindow();
    chooseAirfoil("naca2412.dat");
    EXPECT_TRUE(project.airfoilLoaded);
    EXPECT_TRUE(project.modified);
    EXPECT_EQ(project.airfoil.name, "naca2412");
    // The project takes the file's name without its extension.
    EXPECT_EQ(project.projectFileName, "naca2412");
    EXPECT_EQ(view.caption, "Morvaine " + text("MainTolbar", "11") + " : naca2412");
    EXPECT_EQ(view.panels[kPanelInformation], text("MainTolbar", "11") + " : naca2412  " + text("MainTolbar", "13") +
                                                  " : 200 mm <> Information : NACA 2412");
    EXPECT_GT(project.airfoil.dense.size(), 100u);
    EXPECT_EQ(view.drawings, 1);
    EXPECT_FALSE(view.surface.strokes.empty());
    // View origin of affiche at zoom 1, scroll 0.
    EXPECT_FLOAT_EQ(screen().originY,
                    850.5f + static_cast<float>(200 * project.airfoil.yMax * 56.7f));
    // At zoom 1 the 200 mm chord spans 200 × 56.7 = 11340 twips.
    EXPECT_FLOAT_EQ(screen().chordTwips, 200 * 56.7f);
    // The folder and the file are stored in the settings, and the file becomes the first recent
    // entry, now shown.
    EXPECT_EQ(setting("Repertoires", "LastOpenProfil"), airfoils.string());
    EXPECT_EQ(setting("LastFiles", "RecentFile1"), (airfoils / "naca2412.dat").string());
    EXPECT_EQ(view.recentTexts[Command::RecentFile1], (airfoils / "naca2412.dat").string());
    EXPECT_TRUE(view.visible[Command::RecentFile1]);
    EXPECT_TRUE(view.visible[Command::RecentFilesSeparator]);
    EXPECT_FALSE(platform.busy);
}

// The two stocks together must fit in the chord. 30 + 180 = 210 mm against 200 mm refuses the
// drawing with a warning.
TEST_F(ControllerTest, AfficheRefusesWhenTheStocksExceedTheChord) {
    loadWindow();
    chooseAirfoil("naca2412.dat");
    const int before = view.drawings;
    project.leStock.set("30", 30);
    project.teStock.set("180", 180);
    controller->affiche();
    EXPECT_EQ(view.drawings, before);
    ASSERT_FALSE(platform.messages.empty());
    EXPECT_EQ(platform.lastMessage().text, text("FrmMainMessage", "13"));
    EXPECT_EQ(platform.lastMessage().title, text("FrmMainMessage", "14"));
    EXPECT_EQ(platform.lastMessage().icon, MessageIcon::Warning);

    project.teStock.set("170", 170);  // 30 + 170 = 200: fits
    platform.messages.clear();
    controller->affiche();
    EXPECT_EQ(view.drawings, before + 1);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(ControllerTest, AfficheDoesNothingWithoutAnAirfoilOrUnderASpecialView) {
    loadWindow();
    controller->affiche();
    EXPECT_EQ(view.drawings, 0);
    chooseAirfoil("naca2412.dat");
    const int before = view.drawings;
    // Each special-view flag is set in turn through a pointer to member and reset before the next.
    // Under any of them affiche draws nothing.
    for (bool RibProject::*mode : {&RibProject::compareMode, &RibProject::thicknessCamberMode,
                                   &RibProject::simplePlotMode}) {
        project.*mode = true;
        controller->affiche();
        project.*mode = false;
    }
    EXPECT_EQ(view.drawings, before);
}

TEST_F(ControllerTest, ChordComesFromTheTitle) {
    loadWindow();
    chooseAirfoil("rib3.dat");
    // The title of rib3.dat carries 185.5 after its colon, which becomes the chord in mm and its
    // text.
    EXPECT_FLOAT_EQ(project.chord.mm, 185.5f);
    EXPECT_EQ(project.chord.text, "185.5");
    // The title of a file without a usable number after the colon keeps the chord.
    // Nor does a chord of 0 or below, which could not be drawn.
    for (const char* title : {"Odd : none", "Zero : 0", "Negative : -120"}) {
        // Each file holds the title under test and a few coordinate pairs.
        writeText(airfoils / "bad.dat", std::string(title) + "\n1 0\n0.5 0.06\n0 0\n0.5 -0.02\n1 0\n");
        chooseAirfoil("bad.dat");
        EXPECT_FLOAT_EQ(project.chord.mm, 185.5f) << title;
        EXPECT_EQ(project.chord.text, "185.5") << title;
    }
}

TEST_F(ControllerTest, ZoomAndScroll) {
    loadWindow();
    chooseAirfoil("naca2412.dat");
    // At zoom 1, scroll 40 moves the origin left of the 283.5 margin by 40 × 200 × 1 / 2 = 4000
    // twips. The scroll is stored as -40.
    controller->scrollCommand(40);
    EXPECT_EQ(screen().scroll, -40);
    EXPECT_FLOAT_EQ(screen().originX, 283.5f - 40 * 200 * 1.0f / 2);
    view.scroll = 40;
    // The zoom factor of each list item, largest first.
    const float expected[] = {3, 2, 1.5f, 1, 0.75f, 0.5f, 0.25f};
    // Every zoom change resets the stored scroll and the view's bar to 0, though the bar was set
    // to 40 just before.
    for (int i = 0; i < 7; ++i) {
        controller->zoomCommand(i);
        EXPECT_FLOAT_EQ(screen().zoom, expected[i]) << i;
        EXPECT_EQ(screen().scroll, 0);
        EXPECT_EQ(view.scroll, 0);
        EXPECT_FLOAT_EQ(screen().chordTwips, 200 * 56.7f * expected[i]);
    }
}

TEST_F(ControllerTest, WheelScrollsAlongTheChordWithinTheScrollBar) {
    loadWindow();
    chooseAirfoil("naca2412.dat");
    struct Step {
        int notches;
        int bar;  // the scroll bar afterwards
    };
    // Each notch moves the bar by 10, clamped to 0..100: 1 → 10, +3 → 40, -1 → 30, +20 → 100, -50
    // → 0.
    const Step steps[] = {{1, 10}, {3, 40}, {-1, 30}, {20, 100}, {-50, 0}};
    for (const auto& s : steps) {
        controller->wheelScroll(s.notches);
        EXPECT_EQ(view.scroll, s.bar) << s.notches;
        EXPECT_EQ(screen().scroll, -s.bar) << s.notches;
        // The origin follows the bar: bar 40 gives 283.5 − 40 × 200 / 2 = −3716.5 twips.
        EXPECT_FLOAT_EQ(screen().originX, 283.5f - static_cast<float>(s.bar) * 200 / 2) << s.notches;
    }
    const int drawings = view.drawings;
    controller->wheelScroll(-1);  // already at the leading edge: no redraw
    EXPECT_EQ(view.drawings, drawings);
}

// The chord position (mm from the leading edge) at x twips on the screen.
double chordAt(const ViewState& v, double x) { return (x - v.originX) / (56.7 * v.zoom); }

// Ctrl+wheel steps along the zoom list and scrolls so the chord point under the cursor stays near
// the cursor, as far as the bar's steps allow.
TEST_F(ControllerTest, CtrlWheelZoomsAboutTheCursor) {
    loadWindow();
    chooseAirfoil("naca2412.dat");
    struct Case {
        int startItem;  // zoom list item before
        int notches;
        double cursorMm;  // cursor at this chord position before
        int item;         // zoom list item after
    };
    // Each case gives the start item, the notches, the cursor's chord position in mm and the item
    // expected after. A positive notch steps toward larger zooms.
    const Case cases[] = {
        {3, 1, 150, 2},   // 100 % -> 150 % about a point near the trailing edge
        {3, 2, 100, 1},   // two notches: 200 %
        {2, -1, 120, 3},  // back out, from a scrolled view
        {4, 1, 10, 3},    // near the leading edge
    };
    for (const auto& c : cases) {
        controller->zoomCommand(c.startItem);
        // The case starting at item 2 scrolls 4 notches first, to zoom from a scrolled view.
        if (c.startItem == 2) controller->wheelScroll(4);
        // The cursor's x in twips for that chord position, at the current zoom and origin.
        const double x = screen().originX + c.cursorMm * 56.7 * screen().zoom;
        controller->wheelZoom(c.notches, x);
        EXPECT_EQ(view.zoomIndex, c.item) << c.cursorMm;
        // The scroll bar moves in steps of half the chord times the zoom in
        // twips: the point stays within half a step of the cursor.
        const double halfStep = 200 * screen().zoom / 4 / (56.7 * screen().zoom);
        EXPECT_NEAR(chordAt(screen(), x), c.cursorMm, halfStep) << c.cursorMm;
        // The bar and the stored scroll stay opposite in sign.
        EXPECT_EQ(view.scroll, -screen().scroll);
    }
    // Past the end of the list nothing changes.
    controller->zoomCommand(0);
    const int drawings = view.drawings;
    // Item 0 is already 300 %, so another notch in keeps zoom 3 and draws nothing.
    controller->wheelZoom(1, 3000);
    EXPECT_FLOAT_EQ(screen().zoom, 3);
    EXPECT_EQ(view.drawings, drawings);
    // The menu's zoom commands step the list too, about the middle of the area.
    view.areaWidthTwips = 20000;
    controller->zoomCommand(3);
    // From item 3 (100 %), ZoomOut gives 75 %; two ZoomIn then give 100 % and 150 %.
    controller->runCommand(Command::ZoomOut);
    EXPECT_FLOAT_EQ(screen().zoom, 0.75f);
    controller->runCommand(Command::ZoomIn);
    controller->runCommand(Command::ZoomIn);
    EXPECT_FLOAT_EQ(screen().zoom, 1.5f);
}

TEST_F(ControllerTest, ZoomKeysKeepTheLeadingEdgeInView) {
    loadWindow();
    chooseAirfoil("naca2412.dat");
    // The origin's x at zero scroll, with the leading edge at the left margin.
    const double margin = 283.5;
    // The 200 mm rib at 100 % ends before the middle of a wide area: zooming
    // in leaves its leading edge where it is, step after step.
    view.areaWidthTwips = 40000;
    // The middle is at 20000 twips. The rib ends at 283.5 + 11340 = 11623.5 at 100 % and at 283.5
    // + 17010 = 17293.5 at 150 %, both short of the middle, so the origin stays at the margin.
    controller->zoomCommand(3);
    for (float zoom : {1.5f, 2.0f}) {
        controller->runCommand(Command::ZoomIn);
        EXPECT_FLOAT_EQ(screen().zoom, zoom);
        EXPECT_NEAR(screen().originX, margin, 1e-3) << zoom;
    }
    // A rib across the middle zooms about the middle: the chord point there stays.
    view.areaWidthTwips = 8000;
    controller->zoomCommand(3);
    const double middleMm = chordAt(screen(), 4000);
    controller->runCommand(Command::ZoomIn);
    EXPECT_FLOAT_EQ(screen().zoom, 1.5f);
    EXPECT_NEAR(chordAt(screen(), 4000), middleMm, 200 / 4.0);  // half a scroll step
}

TEST_F(ControllerTest, ZoomToFitShowsTheWholeRib) {
    loadWindow();
    // With no airfoil, ZoomToFit leaves the zoom text empty.
    controller->runCommand(Command::ZoomToFit);  // no airfoil: nothing to fit
    EXPECT_EQ(view.zoomText, "");
    chooseAirfoil("naca2412.dat");
    struct Case {
        double width, height;  // of the drawing area in twips
        bool byWidth;          // the chord fills the width, else the height limits
    };
    // A square area is limited by the width, a wide flat one by the height, and a huge one by the
    // largest zoom.
    for (const Case& c : {Case{9000, 9000, true}, Case{30000, 2500, false}, Case{200000, 100000, true}}) {
        view.areaWidthTwips = c.width;
        view.areaHeightTwips = c.height;
        // Scrolling first shows that fitting resets the scroll to 0.
        controller->wheelScroll(2);
        controller->runCommand(Command::ZoomToFit);
        const float z = screen().zoom;
        EXPECT_EQ(screen().scroll, 0);
        // The text rounds the fitted factor to a whole percent.
        EXPECT_EQ(view.zoomText, "Zoom " + std::to_string(std::lround(z * 100)) + " %");
        const double chord = 200 * 56.7 * z;
        const double height = 200 * (project.airfoil.yMax - project.airfoil.yMin) * 56.7 * z;
        if (c.width > 100000) {
            EXPECT_FLOAT_EQ(z, 3);  // no more than the largest zoom of the list
        } else if (c.byWidth) {
            // A width fit leaves 567 twips (twice 283.5) beside the chord. A height fit leaves
            // 1701 twips (twice 850.5) around the rib.
            EXPECT_NEAR(chord, c.width - 567, 1);
            EXPECT_LE(height, c.height - 1701);
        } else {
            EXPECT_NEAR(height, c.height - 1701, 1);
            EXPECT_LE(chord, c.width - 567);
        }
    }
    // From the fitted zoom, Ctrl+wheel goes on to the next item of the list.
    view.areaWidthTwips = 9000;
    view.areaHeightTwips = 9000;
    controller->runCommand(Command::ZoomToFit);
    // At 9000 twips wide, 200 × 56.7 × z = 9000 − 567 = 8433 gives z ≈ 0.744, shown as 74 %.
    const float fitted = screen().zoom;
    controller->wheelZoom(1, 2000);
    EXPECT_GT(screen().zoom, fitted);
    EXPECT_EQ(view.zoomIndex, 4);  // 75 % is the next item above the fitted 74 %
}

TEST_F(ControllerTest, VerticalScrollBarWhileTheRibIsTallerThanTheArea) {
    loadWindow();
    view.areaWidthTwips = 20000;
    view.areaHeightTwips = 2200;
    chooseAirfoil("naca2412.dat");
    // 100 %: 2 x 850.5 of margins and 200 mm x (yMax - yMin) of rib.
    const double ribHeight = 200 * 56.7 * (project.airfoil.yMax - project.airfoil.yMin);
    // The bar's maximum is the rib height plus both margins minus the area height, rounded up; the
    // page is the area height.
    EXPECT_EQ(view.verticalMax, static_cast<int>(std::ceil(1701 + ribHeight - 2200)));
    EXPECT_EQ(view.verticalPage, 2200);
    const float top = screen().originY;
    // A vertical scroll of 300 raises the drawing's top by 300 twips.
    controller->verticalScrollCommand(300);
    EXPECT_FLOAT_EQ(screen().originY, top - 300);
    EXPECT_EQ(view.verticalValue, 300);
    controller->verticalScrollCommand(100000);  // no further than the bar goes
    EXPECT_EQ(view.verticalValue, view.verticalMax);
    // At 25 % the rib fits: no bar, the drawing back at its place.
    controller->zoomCommand(6);
    EXPECT_EQ(view.verticalMax, 0);
    EXPECT_EQ(view.verticalValue, 0);
    // Back at 100 % after the zoom reset the bar, the top is where it was before any vertical
    // scroll.
    controller->zoomCommand(3);
    EXPECT_FLOAT_EQ(screen().originY, top);
    // Without an airfoil there is no bar.
    controller->affclear();
    EXPECT_EQ(view.verticalMax, 0);
}

// The choice is off at first. Its command toggles it, applies it to the platform at once and
// stores it per user as "1" or "0".
TEST_F(ControllerTest, NativeFileDialogsAreAChoiceKeptPerUser) {
    loadWindow();
    EXPECT_FALSE(controller->commandChecked(Command::NativeDialogs));
    EXPECT_FALSE(platform.nativeFileDialogs);
    controller->runCommand(Command::NativeDialogs);
    EXPECT_TRUE(controller->commandChecked(Command::NativeDialogs));
    EXPECT_TRUE(view.checked[Command::NativeDialogs]);
    EXPECT_TRUE(platform.nativeFileDialogs);
    EXPECT_EQ(getUserSetting("Options", "NativeFileDialogs"), "1");

    // The next start finds it.
    FakePlatform next;
    // A new platform and view over the same settings and stores stand for the next start.
    FakeMainView nextView;
    MainController again(project, settings, language, language, next, nextView);
    again.load();
    EXPECT_TRUE(next.nativeFileDialogs);
    EXPECT_TRUE(again.commandChecked(Command::NativeDialogs));
    again.runCommand(Command::NativeDialogs);
    EXPECT_FALSE(next.nativeFileDialogs);
    EXPECT_EQ(getUserSetting("Options", "NativeFileDialogs"), "0");
}

TEST_F(ControllerTest, DroppedFilesOpenOrAreRefused) {
    loadWindow();
    writeText(generated / "notes.txt", "text\n");
    const std::string mrv = (std::filesystem::path(MORVAINE_TEST_DATA) / "rib_two_spars.mrv").string();

    // A file that is neither an airfoil nor a project is refused with message 18 and the file name
    // without its folder. Nothing is loaded.
    controller->openDroppedFiles({(generated / "notes.txt").string()});
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastMessage().text, text("FrmMainMessage", "18") + "\nnotes.txt");
    EXPECT_FALSE(project.airfoilLoaded);

    // An airfoil file opens as from the recent files; any letter case of the extension.
    std::filesystem::copy_file(airfoils / "clarky.dat", generated / "CLARKY.DAT");
    // With two files dropped, the expected rib is the first file's airfoil, whose name keeps its
    // upper case.
    controller->openDroppedFiles({(generated / "CLARKY.DAT").string(), mrv});
    EXPECT_TRUE(project.airfoilLoaded);
    EXPECT_EQ(project.airfoil.name, "CLARKY");
    EXPECT_TRUE(project.modified);

    // With unsaved changes a drop asks first, as File > Open does; Cancel keeps the rib.
    changeChord("250");
    platform.messageAnswers = {MessageAnswer::Cancel};
    controller->openDroppedFiles({mrv});
    EXPECT_EQ(platform.lastMessage().text, text("fileopen", "1"));
    EXPECT_EQ(project.airfoil.name, "CLARKY");
    platform.messageAnswers = {MessageAnswer::Discard};
    // Discard opens the project file, and its rib is not modified.
    controller->openDroppedFiles({mrv});
    EXPECT_EQ(project.airfoil.name, "naca2412");
    EXPECT_FALSE(project.modified);

    // A refused airfoil file says why, and the loaded rib stays.
    writeText(generated / "binary.cor", std::string("\x7f" "ELF\x02\x01\0\0", 8));
    // An eight-byte file with an airfoil extension is refused with frmopen 13, then frmopen 54,
    // and the rib in place stays.
    controller->openDroppedFiles({(generated / "binary.cor").string()});
    EXPECT_EQ(platform.lastMessage().text, text("frmopen", "13") + "\n" + text("frmopen", "54"));
    EXPECT_EQ(project.airfoil.name, "naca2412");
}

// --- command states -------------------------------------------------------------------------

TEST_F(ControllerTest, CommandStates) {
    loadWindow();
    // Every wired command shows its wanted state; an unwired one is always disabled.
    auto shown = [&](Command c) { return view.isEnabled(c); };
    // The wanted state must match for each command. The shown state equals the wanted state only
    // for a command with a handler or of kind Menu; otherwise it shows disabled.
    auto check = [&](const char* when, std::initializer_list<Command> names, bool wanted) {
        for (auto n : names) {
            EXPECT_EQ(controller->wantedEnabled(n), wanted) << when << " " << n;
            EXPECT_EQ(shown(n), wanted && (controller->hasHandler(n) || commandInfo(n).kind == CommandKind::Menu))
                << when << " " << n;
        }
    };
    const auto fileCmds = {Command::SaveProject, Command::SaveProjectAs, Command::ExportDxf};
    const auto printCmds = {Command::PageSetup, Command::PrinterSetup, Command::PrintPreview,
                            Command::Print};
    const auto heelText = {Command::LevellingHeel, Command::InsertText};
    const auto ribCmds = {Command::LeadingEdgeButton, Command::InvertAirfoil,
                          Command::ShowLeThickness, Command::ShowSheetingLines,
                          Command::LeadingEdgeMenu, Command::Spars,
                          Command::Holes, Command::TrailingEdgeStock};

    // At start, with no airfoil, the file, print and heel-and-text groups and the foam layout menu
    // are off, while the rib commands are on.
    check("start", fileCmds, false);
    check("start", printCmds, false);
    check("start", heelText, false);
    check("start", {Command::FoamLayoutMenu}, false);
    check("start", ribCmds, true);
    EXPECT_TRUE(shown(Command::ExportDxf) == false && shown(Command::InvertAirfoil));

    chooseAirfoil("naca2412.dat");
    check("loaded", fileCmds, true);
    check("loaded", printCmds, true);
    check("loaded", heelText, true);
    check("loaded", {Command::FoamLayoutMenu}, true);
    check("loaded", ribCmds, true);
    EXPECT_TRUE(shown(Command::ExportDxf));
    EXPECT_TRUE(shown(Command::SaveProjectAs));

    // The special-view switch turns off only the rib commands and the foam layout menu; the
    // coordinates editor stays on.
    controller->disableRibCommands();
    check("special view", fileCmds, true);  // unchanged
    check("special view", printCmds, true);
    check("special view", heelText, true);   // unchanged
    check("special view", {Command::FoamLayoutMenu}, false);
    check("special view", ribCmds, false);
    check("special view", {Command::CoordinatesEditor}, true);

    // The clear turns the groups that need a rib off again and the rib commands back on.
    controller->affclear();
    check("cleared", fileCmds, false);
    check("cleared", printCmds, false);
    check("cleared", heelText, false);
    check("cleared", {Command::FoamLayoutMenu}, false);
    check("cleared", ribCmds, true);

    // A handler registered later replaces the earlier one; the table's state stays.
    int ran = 0;
    // Registering a handler makes InstallAirfoilPack shown and runnable; ran counts its calls.
    controller->registerCommand(Command::InstallAirfoilPack, [&] { ++ran; });
    EXPECT_TRUE(shown(Command::InstallAirfoilPack));
    EXPECT_TRUE(controller->runCommand(Command::InstallAirfoilPack));
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(controller->runCommand(Command::ExportDxf));  // disabled after the clear
}

// The window is built from the table alone: a menu must come before what it
// holds, each toolbar position and button place is taken once, each action
// has its own objectName, and every element of the window gets each of its
// texts once.
TEST(CommandTableTest, MenusToolbarAndButtonsAreComplete) {
    // Holds the commands of kind Menu seen so far, so a command whose menu is not yet in it comes
    // before that menu.
    std::set<Command> menus;
    std::set<std::string_view> names;
    std::set<int> toolbar, buttons;
    for (const auto& c : allCommands()) {
        EXPECT_TRUE(names.insert(c.name).second) << c.name << " names two commands";
        // Looking up by name must return the very table entry.
        EXPECT_EQ(findCommand(c.name), &c);
        if (c.menu) {
            EXPECT_TRUE(menus.count(*c.menu)) << c.name << " comes before its menu " << *c.menu;
        }
        if (c.kind == CommandKind::Menu) menus.insert(c.id);
        if (c.toolbar.index) {
            EXPECT_TRUE(toolbar.insert(c.toolbar.index).second) << c.name;
        }
        if (c.button.index) {
            EXPECT_TRUE(buttons.insert(c.button.index).second) << c.name;
        }
        // An Item needs a place: a menu or a button.
        EXPECT_FALSE(c.kind == CommandKind::Item && !c.menu && !c.button.index) << c.name << " has no place";
    }
    // Toolbar positions 1 to 8 and button places 1 to 6 are each taken once, with none skipped.
    EXPECT_EQ(toolbar, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(buttons, (std::set<int>{1, 2, 3, 4, 5, 6}));
    // Each pair of element and text role may appear only once in the text table.
    std::set<std::pair<MainElement, TextRole>> elements;
    for (const auto& e : mainTextTable())
        EXPECT_TRUE(elements.insert({e.element, e.role}).second) << e.element.command << " " << e.key;
    // Recent-file commands are named mnuFileMRU(0), mnuFileMRU(1) and so on.
    for (int k = 0; k < kRecentFileCount; ++k)
        EXPECT_EQ(commandInfo(recentFileCommand(k)).name, "mnuFileMRU(" + std::to_string(k) + ")");
}

TEST_F(ControllerTest, AHandlerFailureGetsTheStandardReport) {
    loadWindow();
    // The thrown MorvaineError is caught, and runCommand still returns true. One error message
    // follows: the title ends with Main/ and the command's name, and the text carries the thrown
    // number 11.
    controller->registerCommand(Command::CompareAirfoils, [] { throw MorvaineError(11, "Division by zero"); });
    EXPECT_TRUE(controller->runCommand(Command::CompareAirfoils));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastMessage().title, text("Erreur", "1") + " Main/mnu_OutilCompare");
    EXPECT_NE(platform.lastMessage().text.find("# 11"), std::string::npos);
}

TEST_F(ControllerTest, CheckedViewCommands) {
    loadWindow();
    chooseAirfoil("naca2412.dat");
    const int before = view.drawings;
    // Each toggle flips its project flag or draw option, sets the menu check and redraws: three
    // commands, three more drawings.
    EXPECT_TRUE(controller->runCommand(Command::InvertAirfoil));
    EXPECT_TRUE(project.invertAirfoil);
    EXPECT_TRUE(view.checked[Command::InvertAirfoil]);
    EXPECT_TRUE(controller->runCommand(Command::ShowSheetingLines));
    EXPECT_FALSE(project.showSheetingLines);
    EXPECT_FALSE(view.checked[Command::ShowSheetingLines]);
    EXPECT_TRUE(controller->runCommand(Command::ShowChordThickness));
    EXPECT_TRUE(controller->drawOptions().chordThickness);
    EXPECT_EQ(view.drawings, before + 3);
    // The clear turns invert and chord thickness off and sheeting lines back on.
    controller->affclear();
    EXPECT_FALSE(view.checked[Command::InvertAirfoil]);
    EXPECT_FALSE(view.checked[Command::ShowChordThickness]);
    EXPECT_TRUE(view.checked[Command::ShowSheetingLines]);
    EXPECT_FALSE(project.invertAirfoil);
    EXPECT_TRUE(project.showSheetingLines);
}

// --- the later features' hooks --------------------------------------------------------------------

TEST_F(ControllerTest, WingToolHooksAreCalledWhenTheirViewIsShown) {
    // Records each hook call the controller makes, in order.
    struct Recorder final : WingToolHooks {
        std::vector<std::string> calls;
        void redrawCompare() override { calls.push_back("compare"); }
        void redrawThicknessCamber() override { calls.push_back("thicknessCamber"); }
        void redrawSimplePlot() override { calls.push_back("simplePlot"); }
        void resetThicknessCamber() override { calls.push_back("resetThicknessCamber"); }
        void refreshBaseDialogs() override { calls.push_back("baseDialogs"); }
        void closeHelp() override { calls.push_back("closeHelp"); }
    } hooks;
    // The hooks are attached before the window loads, so the first airfoil load is recorded too.
    controller->setToolHooks(hooks);
    using Calls = std::vector<std::string>;
    loadWindow();
    chooseAirfoil("naca2412.dat");
    // An airfoil load resets the thickness/camber tool, then refreshes the base dialogs.
    EXPECT_EQ(hooks.calls, (Calls{"resetThicknessCamber", "baseDialogs"}));

    hooks.calls.clear();
    // A zoom under the comparison view and a scroll under the thickness/camber view each call only
    // that view's redraw.
    project.compareMode = true;
    controller->zoomCommand(1);
    project.compareMode = false;
    project.thicknessCamberMode = true;
    controller->scrollCommand(20);
    project.thicknessCamberMode = false;
    EXPECT_EQ(hooks.calls, (Calls{"compare", "thicknessCamber"}));

    // Inverting under the simple plot redraws the plot, not the rib.
    hooks.calls.clear();
    project.simplePlotMode = true;
    const int drawn = view.drawings;
    controller->runCommand(Command::InvertAirfoil);
    EXPECT_EQ(hooks.calls, (Calls{"simplePlot"}));
    EXPECT_EQ(view.drawings, drawn);
    project.simplePlotMode = false;

    hooks.calls.clear();
    // With firstStart set, finishStartUp and the accepted close together record only closeHelp.
    settings.firstStart = true;
    controller->finishStartUp();
    platform.messageAnswers = {MessageAnswer::Yes};
    EXPECT_TRUE(controller->queryClose());
    EXPECT_EQ(hooks.calls, (Calls{"closeHelp"}));
}

// --- the print commands -------------------------------------------------------------------------------

TEST_F(ControllerTest, PrintCommandsUseTheWindowsPrinterAndPageSetup) {
    FakePrinter printer;
    // The controller is rebuilt with a printer for its print commands to use.
    controller = std::make_unique<MainController>(project, settings, language, language, platform, view, &printer);
    loadWindow();
    // The handlers exist, but stay disabled until a rib is loaded.
    for (auto name : {Command::PageSetup, Command::PrinterSetup, Command::Print}) {
        EXPECT_TRUE(controller->hasHandler(name)) << name;
        EXPECT_FALSE(view.isEnabled(name)) << name << " without a rib";
    }
    chooseAirfoil("naca2412.dat");
    EXPECT_TRUE(controller->runCommand(Command::PrinterSetup));
    EXPECT_EQ(printer.setupCalls, 1);

    // As the window does: the dialog opens, then OK.
    view.pageSetupScript = [](PageSetupDialog& d) {
        d.open();
        return d.ok();
    };
    EXPECT_TRUE(controller->runCommand(Command::PageSetup));
    EXPECT_EQ(view.pageSetups, 1);

    platform.messages.clear();
    // The print asks a question first, and the queued Yes lets it go on.
    platform.messageAnswers = {MessageAnswer::Yes};
    EXPECT_TRUE(controller->runCommand(Command::Print));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastMessage().icon, MessageIcon::Question);
    ASSERT_FALSE(printer.events.empty());
    // The last printer event is "end", after the rib's strokes.
    EXPECT_EQ(printer.events.back(), "end");
    EXPECT_FALSE(printer.surface.strokes.empty()) << "the rib is drawn on the sheet";
    // The print state remains after printing, with at least one page.
    ASSERT_NE(controller->printState(), nullptr);
    EXPECT_GE(controller->printState()->pageCount, 1);

    // The preview: the same sheets on the preview's printer, without the print's question.
    FakePrinter preview;
    // The preview prints on its own printer. The same stroke count shows it made the same sheets
    // as the print.
    view.previewPrinter = &preview;
    platform.messages.clear();
    EXPECT_TRUE(controller->runCommand(Command::PrintPreview));
    EXPECT_EQ(view.previews, 1);
    EXPECT_TRUE(platform.messages.empty());
    ASSERT_FALSE(preview.events.empty());
    EXPECT_EQ(preview.events.back(), "end");
    EXPECT_EQ(preview.surface.strokes.size(), printer.surface.strokes.size()) << "the sheets the print made";
}

// --- affclear and the clear command ---------------------------------------------------------------

TEST_F(ControllerTest, AffclearReturnsToTheStartState) {
    loadWindow();
    chooseAirfoil("naca2412.dat");
    // An extra spar, a new chord, a larger font, the saved flag, a scroll and a zoom: affclear
    // must undo all of them.
    project.addSpar();
    project.spars[1].position.set("50", 50);
    project.chord.set("300", 300);
    project.text.fontSize = 12;
    project.saved = true;
    controller->scrollCommand(30);
    controller->zoomCommand(0);
    const int features = view.featureCloses;

    controller->affclear();
    EXPECT_FALSE(project.airfoilLoaded);
    EXPECT_FALSE(project.modified);
    EXPECT_FALSE(project.saved);
    // sparLast goes back to 0 and the extra spar's text to "0".
    EXPECT_EQ(project.sparLast, 0);
    EXPECT_EQ(project.spars[1].position.text, "0");
    EXPECT_EQ(project.airfoil.name, "");
    EXPECT_EQ(view.caption, "Morvaine");
    EXPECT_EQ(view.panels[kPanelInformation], "");
    EXPECT_EQ(view.zoomIndex, 3);
    EXPECT_FLOAT_EQ(screen().zoom, 1);
    EXPECT_EQ(screen().scroll, 0);
    EXPECT_EQ(view.scroll, 0);
    // affclear closes the feature windows, so their close count rises.
    EXPECT_GT(view.featureCloses, features);
    // The template defaults come back from the settings file; the text size is 9 again there too.
    EXPECT_EQ(project.chord.text, "200");
    EXPECT_FLOAT_EQ(project.text.fontSize, 9);
    // The font size is also written back to the settings as "9".
    EXPECT_EQ(setting("InsText", "TailleFont"), "9");
    EXPECT_FALSE(platform.busy);
}

TEST_F(ControllerTest, ClearCommandAsksOnlyAboutUnsavedChanges) {
    loadWindow();
    // Without an airfoil nothing happens.
    EXPECT_TRUE(controller->runCommand(Command::ClearAll));
    EXPECT_TRUE(platform.messages.empty());

    // Opening an airfoil is no change: nothing to lose, nothing asked.
    chooseAirfoil("naca2412.dat");
    EXPECT_FALSE(view.modifiedMarker);
    controller->runCommand(Command::ClearAll);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_FALSE(project.airfoilLoaded);

    // A change is asked about: Save, Discard or Cancel, Save the default.
    chooseAirfoil("naca2412.dat");
    // A chord of 250 against the default 200 marks the rib modified.
    changeChord("250");
    EXPECT_TRUE(view.modifiedMarker);
    platform.messageAnswers = {MessageAnswer::Cancel};
    controller->runCommand(Command::ClearAll);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastMessage().text, text("FrmMainMessage", "5"));
    EXPECT_EQ(platform.lastMessage().title, text("FrmMainMessage", "6"));
    EXPECT_EQ(platform.lastMessage().icon, MessageIcon::Question);
    EXPECT_EQ(platform.lastMessage().buttons, MessageButtons::SaveDiscardCancel);
    // Save, button index 0, is the default.
    EXPECT_EQ(platform.lastMessage().defaultButton, 0);
    EXPECT_TRUE(project.airfoilLoaded);

    // A change taken back is none.
    changeChord("200");
    EXPECT_FALSE(view.modifiedMarker);
    platform.messages.clear();
    controller->runCommand(Command::ClearAll);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_FALSE(project.airfoilLoaded);

    // Save: the rib is saved first (here as a new file), then cleared; a
    // cancelled save dialog clears nothing.
    chooseAirfoil("naca2412.dat");
    changeChord("250");
    // No save-file answer is queued, so the save dialog gives no file and nothing is cleared.
    platform.messageAnswers = {MessageAnswer::Save};
    controller->runCommand(Command::ClearAll);
    EXPECT_TRUE(project.airfoilLoaded);
    const std::filesystem::path saved = root / "cleared.mrv";
    platform.messageAnswers = {MessageAnswer::Save};
    platform.saveFileAnswers = {saved.string()};
    controller->runCommand(Command::ClearAll);
    EXPECT_TRUE(std::filesystem::exists(saved));
    EXPECT_FALSE(project.airfoilLoaded);

    // Discard clears without saving.
    chooseAirfoil("naca2412.dat");
    changeChord("260");
    platform.messageAnswers = {MessageAnswer::Discard};
    // The save-request count before the clear, so Discard is seen to open no save dialog.
    const std::size_t requests = platform.saveRequests.size();
    controller->runCommand(Command::ClearAll);
    EXPECT_EQ(platform.saveRequests.size(), requests);
    EXPECT_FALSE(project.airfoilLoaded);
}

TEST_F(ControllerTest, ClosingAsksOnlyAboutUnsavedChanges) {
    loadWindow();
    // Closing asks nothing with no airfoil, or with an airfoil only just opened.
    EXPECT_TRUE(controller->queryClose());
    chooseAirfoil("naca2412.dat");
    EXPECT_TRUE(controller->queryClose());
    EXPECT_TRUE(platform.messages.empty());

    changeChord("250");
    platform.messageAnswers = {MessageAnswer::Cancel};
    // Cancel stops the close. The question is text 4, under the program's name, with Save, Discard
    // and Cancel.
    EXPECT_FALSE(controller->queryClose());
    EXPECT_EQ(platform.lastMessage().text, text("FrmMainMessage", "4"));
    EXPECT_EQ(platform.lastMessage().title, "Morvaine");
    EXPECT_EQ(platform.lastMessage().buttons, MessageButtons::SaveDiscardCancel);
    platform.messageAnswers = {MessageAnswer::Discard};
    EXPECT_TRUE(controller->queryClose());

    // While a comparison is shown there is no rib to lose.
    project.compareMode = true;
    platform.messages.clear();
    EXPECT_TRUE(controller->queryClose());
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(ControllerTest, SaveWritesTheRibFileInPlaceAndTheDialogsProposeItsFolder) {
    loadWindow();
    const std::filesystem::path ribs = root / "ribs";
    std::filesystem::create_directories(ribs);
    const std::filesystem::path file = ribs / "wing.mrv";
    std::filesystem::copy_file(std::filesystem::path(MORVAINE_TEST_DATA) / "rib_two_spars.mrv", file);
    // Opening the copied project file leaves the rib unmodified.
    ASSERT_EQ(controller->openProjectFile(file.string()), OpenOutcome::Opened);
    EXPECT_FALSE(view.modifiedMarker);

    // Save (the question's Save here) writes the opened file, no dialog.
    changeChord("321");
    EXPECT_TRUE(view.modifiedMarker);
    platform.messageAnswers = {MessageAnswer::Save};
    // No save dialog is requested, the file now holds the new chord, and the modified marker is
    // off.
    EXPECT_TRUE(controller->queryClose());
    EXPECT_TRUE(platform.saveRequests.empty());
    EXPECT_NE(readWhole(file).find("321"), std::string::npos);
    EXPECT_FALSE(view.modifiedMarker);

    // Save as and the DXF export start in the rib file's own folder.
    platform.saveFileAnswers = {std::nullopt, std::nullopt};
    // The two empty answers cancel both dialogs; only their requests are checked.
    controller->runCommand(Command::SaveProjectAs);
    controller->runCommand(Command::ExportDxf);
    ASSERT_EQ(platform.saveRequests.size(), 2u);
    // The starting folder ends with a slash, and Save as proposes the file's own name.
    EXPECT_EQ(platform.saveRequests[0].initialFolder, ribs.string() + "/");
    EXPECT_EQ(platform.saveRequests[0].proposedName, "wing.mrv");
    EXPECT_EQ(platform.saveRequests[1].initialFolder, ribs.string() + "/");

    // A rib from an airfoil has no file: Save asks where.
    chooseAirfoil("clarky.dat");
    EXPECT_TRUE(ribFileFolder(project).empty());
}

TEST_F(ControllerTest, RightClickPopsUpTheRibMenu) {
    loadWindow();
    // Only the right button opens the popup menu.
    controller->drawingAreaMouseDown(MainController::MouseButton::Left);
    EXPECT_EQ(view.popups, 0);
    controller->drawingAreaMouseDown(MainController::MouseButton::Right);
    EXPECT_EQ(view.popups, 1);
}

// --- rib components files ------------------------------------------------------------------------

TEST_F(ControllerTest, RibComponentsFileOpensThroughTheWindowHooks) {
    loadWindow();
    const auto outcome =
        controller->openProjectFile((std::filesystem::path(MORVAINE_TEST_DATA) / "rib_two_spars.mrv").string());
    EXPECT_EQ(outcome, OpenOutcome::Opened);
    EXPECT_TRUE(project.airfoilLoaded);
    EXPECT_FALSE(project.modified);
    // The window caption is openedCaption, and the controller reports the same caption.
    EXPECT_EQ(view.caption, openedCaption(project, language));
    EXPECT_EQ(controller->caption(), view.caption);
    EXPECT_TRUE(controller->commandEnabled(Command::ExportDxf));
    EXPECT_GT(view.drawings, 0);
}

TEST_F(ControllerTest, OpenCommandsAskBeforeReplacingAChangedRib) {
    loadWindow();
    chooseAirfoil("naca2412.dat");
    changeChord("250");
    // Cancel on the open question means no open dialog is requested.
    platform.messageAnswers = {MessageAnswer::Cancel};
    controller->runCommand(Command::OpenProject);
    EXPECT_EQ(platform.lastMessage().text, text("fileopen", "1"));
    EXPECT_EQ(platform.lastMessage().title, text("fileopen", "2"));
    EXPECT_TRUE(platform.openRequests.empty());
    platform.messageAnswers = {MessageAnswer::Discard};
    controller->runCommand(Command::OpenProject);  // the file dialog is cancelled: nothing changes
    EXPECT_EQ(platform.openRequests.size(), 1u);
    EXPECT_TRUE(project.airfoilLoaded);

    // Opening another airfoil replaces the rib too: asked the same way.
    platform.messages.clear();
    platform.messageAnswers = {MessageAnswer::Cancel};
    bool shown = false;
    // The script only records whether the airfoil selection was shown.
    view.airfoilScript = [&](AirfoilSelection&) { shown = true; };
    // loadChosenAirfoil asks text 19 first. Cancel keeps the selection unshown and the chord at
    // 250.
    controller->loadChosenAirfoil();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastMessage().text, text("FrmMainMessage", "19"));
    EXPECT_FALSE(shown);
    EXPECT_FLOAT_EQ(project.chord.mm, 250);
}

TEST_F(ControllerTest, DxfExportUsesTheWindowCaptionForItsRefusal) {
    loadWindow();
    chooseAirfoil("naca2412.dat");
    // With the airfoil inverted, the export refuses under the window caption and opens no save
    // dialog.
    controller->runCommand(Command::InvertAirfoil);
    controller->runCommand(Command::ExportDxf);
    EXPECT_EQ(platform.lastMessage().text, text("filedxf", "1"));
    EXPECT_EQ(platform.lastMessage().title, view.caption);
    EXPECT_TRUE(platform.saveRequests.empty());
}

// --- language ---------------------------------------------------------------------------------------

TEST_F(ControllerTest, LanguageCommandReappliesTheTexts) {
    // The French language file is copied beside the program so the dialog can list it.
    std::filesystem::copy_file(std::filesystem::path(MORVAINE_SOURCE_DIR) / "lang" / "francais.lng",
                               program / "francais.lng");
    loadWindow();
    chooseAirfoil("naca2412.dat");
    const int drawn = view.drawings;
    // Plays the dialog: it lists the two languages with english shown, then picks francais and
    // confirms.
    view.languageScript = [](LanguageDialog& d) {
        const auto v = d.open();
        EXPECT_EQ(v.names, (std::vector<std::string>{"english", "francais"}));
        EXPECT_EQ(v.shown, "english");
        d.pick("francais");
        d.ok();
    };
    controller->runCommand(Command::Language);
    // OK stores the language, re-applies the window texts and redraws once.
    EXPECT_EQ(setting("Language", "Langue"), "francais");
    const MainElement openAirfoil{ElementPlace::Action, Command::OpenAirfoil};
    EXPECT_EQ(view.captions[openAirfoil], LanguageFile("francais").text("MenuFile", "3"));
    EXPECT_NE(view.captions[openAirfoil], LanguageFile("english").text("MenuFile", "3"));
    EXPECT_EQ(view.drawings, drawn + 1);
    // The caption, the unit panel and the toolkit's own buttons follow.
    const LanguageFile french("francais");
    EXPECT_EQ(view.caption, "Morvaine " + french.text("MainTolbar", "11") + " : naca2412");
    EXPECT_EQ(view.panels[kPanelUnit], french.text("MainTolbar", "27") + " mm");
    // The toolkit's own buttons switch to the matching two-letter code.
    EXPECT_EQ(platform.toolkitLanguage, "fr");

    // Closing the dialog without OK changes nothing.
    view.languageScript = [](LanguageDialog& d) { d.open(); };
    controller->runCommand(Command::Language);
    // No OK means no redraw.
    EXPECT_EQ(view.drawings, drawn + 1);
}

}  // namespace
}  // namespace morvaine::test
