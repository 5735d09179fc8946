// The rib table of a tapered panel: spacing, chords and spar locations, and
// the entries it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "FakePlatform.h"
#include "FakePrinter.h"
#include "text/Texts.h"
#include "tools/TaperedPanelTool.h"

namespace morvaine {
namespace {

using test::FakePlatform;

// Built once on first call and shared by every test. The refusal cases expect these texts with
// more added, such as "The major chord cannot be 0" from entry 14. The caption "Ribs of a tapered
// panel  mm" is made from entry 1 followed by the unit.
const MapTexts& texts() {
    static const MapTexts t{{"FrmNervure", "1", "Ribs of a tapered panel"},
                            {"FrmNervure", "14", "The major chord cannot be"},
                            {"FrmNervure", "15", "The minor chord cannot be"},
                            {"FrmNervure", "16", "Minor larger"},
                            {"FrmNervure", "17", "Enter the count"},
                            {"FrmNervure", "3", "Rib spacing"},
                            {"FrmNervure", "4", "Major chord"},
                            {"FrmNervure", "5", "Minor chord"},
                            {"FrmNervure", "6", "Panel length"},
                            {"FrmNervure", "7", "Intermediate ribs"},
                            {"FrmNervure", "8", "Rib thickness"},
                            {"FrmNervure", "10", "Chord"},
                            {"FrmNervure", "11", "Spar"},
                            {"FrmNervure", "18", "Name?"},
                            {"FrmNervure", "19", "Wing panel"},
                            {"FrmNervure", "20", "No room between the ribs"},
                            {"Erreur", "3", "Printing failed"},
                            {"Erreur", "4", "PDF not written"}};
    return t;
}

// Reads one string member, chosen by pointer to member, from every row in table order, so a whole
// column can be compared in one check.
std::vector<std::string> column(const TaperedPanelView& v, std::string TaperedRibRow::*field) {
    std::vector<std::string> out;
    for (const auto& r : v.rows) out.push_back(r.*field);
    return out;
}

TEST(TaperedPanel, SpacingChordsAndSparsOfEveryRib) {
    FakePlatform platform;
    TaperedPanelTool tool(Unit::Millimetres, texts(), platform);
    // Fields in order: major chord, minor chord, intermediate ribs, panel length, spar at the
    // major and at the minor chord, rib thickness. Four intermediate ribs make six in all, so the
    // spacing is (600 - 6 × 2) / 5 = 117.6. The chord falls by (200 - 100) / 5 = 20 per rib and
    // the spar by (50 - 30) / 5 = 4.
    tool.fields = {"200", "100", "4", "600", "50", "30", "2"};
    // An accepted set of entries shows no message at all.
    ASSERT_TRUE(tool.compute());
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(tool.view().spacing, " 117.6");
    // Rib numbers are padded with a leading space.
    EXPECT_EQ(column(tool.view(), &TaperedRibRow::number),
              (std::vector<std::string>{" 1", " 2", " 3", " 4", " 5", " 6"}));
    // The end rows repeat the entries as typed, the others go through the pattern.
    EXPECT_EQ(column(tool.view(), &TaperedRibRow::chord),
              (std::vector<std::string>{"200 ", " 180", " 160", " 140", " 120", "100 "}));
    EXPECT_EQ(column(tool.view(), &TaperedRibRow::spar),
              (std::vector<std::string>{"50 ", " 46", " 42", " 38", " 34", "30 "}));
    // Both spar entries are non-zero, so the spar column shows; an accepted table also enables
    // printing.
    EXPECT_TRUE(tool.view().sparColumnShown);
    EXPECT_TRUE(tool.view().printEnabled);
}

TEST(TaperedPanel, CountIsTheWholePartAndSpacingNeverNegativeWithoutPanel) {
    FakePlatform platform;
    TaperedPanelTool tool(Unit::Millimetres, texts(), platform);
    // The count 4.9 is cut to 4 and written back into its field. With no panel length the raw
    // spacing, (0 - 6 × 2) / 5, is below zero, yet it shows 0. The chord steps by (200 - 150) / 5
    // = 10, so the second rib has 190.
    tool.fields = {"200", "150", "4.9", "", "", "", "2"};
    ASSERT_TRUE(tool.compute());
    EXPECT_EQ(tool.intermediateCount(), 4);
    EXPECT_EQ(tool.fields[kTaperRibCount], "4");
    EXPECT_EQ(tool.view().rows.size(), 6u);
    EXPECT_EQ(tool.view().spacing, " 0");
    EXPECT_EQ(tool.view().rows[1].chord, " 190");
}

TEST(TaperedPanel, SparColumnOnlyWhenASparIsGiven) {
    struct Case {
        std::string major, minor;
        bool shown;
    };
    // An empty spar entry and "0" both count as no spar. One non-zero entry of the two is enough
    // to show the column.
    for (const Case& c : {Case{"", "", false}, Case{"0", "0", false}, Case{"0", "", false}, Case{"40", "", true},
                          Case{"", "10", true}}) {
        FakePlatform platform;
        TaperedPanelTool tool(Unit::Millimetres, texts(), platform);
        // One intermediate rib gives three rows, so rows[1] is the middle one, whose spar is
        // worked out from the two entries.
        tool.fields = {"200", "100", "1", "300", c.major, c.minor, "2"};
        ASSERT_TRUE(tool.compute());
        EXPECT_EQ(tool.view().sparColumnShown, c.shown) << "'" << c.major << "' '" << c.minor << "'";
        // When the column is hidden, the intermediate rows carry no spar text.
        EXPECT_EQ(tool.view().rows[1].spar.empty(), !c.shown);
    }
}

TEST(TaperedPanel, InchRowsShowFractions) {
    FakePlatform platform;
    TaperedPanelTool tool(Unit::Inches, texts(), platform);
    // Inch entries accept a fraction such as 1/8. With one intermediate rib the chord steps by (8
    // - 7) / 2 = 1/2, shown as 7.1/2.
    tool.fields = {"8", "7", "1", "20", "", "", "1/8"};
    ASSERT_TRUE(tool.compute());
    EXPECT_EQ(tool.view().rows[1].chord, "7.1/2");
    // (20 - 3/8) / 2 inches
    EXPECT_EQ(tool.view().spacing, "9.13/16");
}

TEST(TaperedPanel, RefusalsNameTheBoxAndLeaveNoTable) {
    struct Case {
        std::array<std::string, 7> fields;
        std::string message;
        int focus;
    };
    // An empty major chord is refused as 0. A minor chord above the major sends focus to the major
    // chord box. An empty count, a lone point and a count too large all get the same request for
    // the count.
    const Case cases[] = {
        {{"", "100", "4", "", "", "", ""}, "The major chord cannot be 0", kTaperMajorChord},
        {{"200", "0", "4", "", "", "", ""}, "The minor chord cannot be 0", kTaperMinorChord},
        {{"200", "201", "4", "", "", "", ""}, "Minor larger", kTaperMajorChord},
        {{"200", "100", "", "", "", "", ""}, "Enter the count", kTaperRibCount},
        {{"200", "100", ".", "", "", "", ""}, "Enter the count", kTaperRibCount},
        {{"200", "100", "99999999", "", "", "", ""}, "Enter the count", kTaperRibCount},
        // 6 ribs of 200 mm in a 600 mm panel: a spacing of -120 mm.
        {{"200", "100", "4", "600", "", "", "200"}, "No room between the ribs", kTaperPanelLength},
    };
    // Each case runs on a fresh platform, so exactly one message is counted. A refusal must leave
    // no rows and printing disabled.
    for (const Case& c : cases) {
        FakePlatform platform;
        TaperedPanelTool tool(Unit::Millimetres, texts(), platform);
        tool.fields = c.fields;
        EXPECT_FALSE(tool.compute()) << c.message;
        ASSERT_EQ(platform.messages.size(), 1u) << c.message;
        EXPECT_EQ(platform.lastMessage().text, c.message);
        EXPECT_EQ(platform.lastMessage().title, "Ribs of a tapered panel  mm");
        EXPECT_EQ(tool.view().focus, c.focus);
        EXPECT_TRUE(tool.view().rows.empty());
        EXPECT_FALSE(tool.view().printEnabled);
    }
    // Equal chords are accepted: only a minor chord strictly larger than the major is refused.
    FakePlatform platform;
    TaperedPanelTool equal(Unit::Millimetres, texts(), platform);
    equal.fields = {"150", "150", "2", "", "", "", ""};
    EXPECT_TRUE(equal.compute());
}

// The text printed at (x, y) mm, or "" when there is none.
std::string textAt(const RecordingSurface& s, double xMm, double yMm) {
    // Positions are converted at 56.7 twips per mm and matched within half a twip; the first text
    // found at that place is returned.
    for (const auto& t : s.texts)
        if (std::abs(t.x - xMm * 56.7) < 0.5 && std::abs(t.y - yMm * 56.7) < 0.5) return t.text;
    return {};
}

TEST(TaperedPanel, PrintedSheetCarriesNameSketchValuesAndTable) {
    FakePlatform platform;
    test::FakePrinter printer;
    TaperedPanelTool tool(Unit::Millimetres, texts(), platform);
    tool.fields = {"200", "100", "4", "600", "50", "30", "2"};
    ASSERT_TRUE(tool.compute());
    // The name prompt takes its answer from this queue; the name it proposes is "NoName".
    platform.inputAnswers = {std::optional<std::string>("Left wing")};
    ASSERT_EQ(tool.print(printer), TaperPrintOutcome::Printed);
    ASSERT_EQ(platform.inputRequests.size(), 1u);
    EXPECT_EQ(platform.inputRequests[0].prompt, "Name?");
    EXPECT_EQ(platform.inputRequests[0].proposed, "NoName");
    // A successful print sets portrait, then begins and ends the job, in that order.
    EXPECT_EQ(printer.events, (std::vector<std::string>{"portrait", "begin", "end"}));

    const RecordingSurface& s = printer.surface;
    EXPECT_EQ(textAt(s, 5, 20), "Wing panel :  Left wing");  // the name at the next 14-column zone
    EXPECT_EQ(textAt(s, 5, 40), "Major chord = 200");
    EXPECT_EQ(textAt(s, 50, 60), "Panel length = 600");
    EXPECT_EQ(textAt(s, 50, 70), "Intermediate ribs =  4");  // the pattern "# ###0" keeps its space
    EXPECT_EQ(textAt(s, 50, 80), "Rib thickness = 2");
    EXPECT_EQ(textAt(s, 40, 100), "Spar");
    // The sketch: four sides closing on its start.
    ASSERT_EQ(s.strokes.size(), 4u);
    // The first side starts at x 50 mm and ends at y 27 mm; the last side ends at (50, 25) mm.
    EXPECT_NEAR(s.strokes[0].x1, 50 * 56.7, 1e-6);
    EXPECT_NEAR(s.strokes[0].y2, 27 * 56.7, 1e-6);
    EXPECT_NEAR(s.strokes[3].x2, 50 * 56.7, 1e-6);
    EXPECT_NEAR(s.strokes[3].y2, 25 * 56.7, 1e-6);
    // The table from 110 mm, one 240-twip line per rib, whatever the screen's scroll.
    EXPECT_EQ(textAt(s, 20, 110), "200 ");
    // Row six is five lines below the first, so 5 × kTaperTableLineTwips / 56.7 mm past 110 mm.
    // The chord column sits at x 20 mm and the spar column at 45 mm.
    const double lastRowMm = 110 + 5 * kTaperTableLineTwips / 56.7;
    EXPECT_EQ(textAt(s, 20, lastRowMm), "100 ");
    EXPECT_EQ(textAt(s, 45, lastRowMm), "30 ");
}

TEST(TaperedPanel, PrintStopsOnAnEmptyNameAndTellsAFailure) {
    FakePlatform platform;
    TaperedPanelTool tool(Unit::Millimetres, texts(), platform);
    tool.fields = {"200", "100", "4", "", "", "", ""};
    ASSERT_TRUE(tool.compute());
    {
        test::FakePrinter printer;
        platform.inputAnswers = {std::nullopt};  // Cancel, or an empty answer
        // Cancelling the name stops before the printer is touched.
        EXPECT_EQ(tool.print(printer), TaperPrintOutcome::Cancelled);
        EXPECT_TRUE(printer.events.empty());
    }
    {
        test::FakePrinter printer;
        // A printer that fails at begin makes print abort the job. The failure text and the
        // printer's reason appear under the caption, and the busy state is cleared.
        printer.failOnBegin = true;
        platform.inputAnswers = {std::optional<std::string>("x")};
        EXPECT_EQ(tool.print(printer), TaperPrintOutcome::Failed);
        EXPECT_EQ(printer.events.back(), "abort");
        EXPECT_EQ(platform.lastMessage().text, "Printing failed\r\nno printer");
        EXPECT_EQ(platform.lastMessage().title, tool.view().caption);
        EXPECT_FALSE(platform.busy);
    }
    {
        // Without a printer the sheet goes to the PDF file the user names.
        test::FakePrinter printer;
        // The proposed file name is the panel name plus .pdf. Cancelling that dialog cancels the
        // print with no printer events.
        printer.toFile = true;
        platform.inputAnswers = {std::optional<std::string>("Tip")};
        platform.saveFileAnswers = {std::nullopt};
        EXPECT_EQ(tool.print(printer), TaperPrintOutcome::Cancelled);
        EXPECT_EQ(platform.saveRequests.back().proposedName, "Tip.pdf");
        EXPECT_TRUE(printer.events.empty());
    }
    // No spar given: no spar head on the sheet.
    test::FakePrinter printer;
    // The same tool prints again after a cancelled and a failed print.
    platform.inputAnswers = {std::optional<std::string>("x")};
    ASSERT_EQ(tool.print(printer), TaperPrintOutcome::Printed);
    EXPECT_EQ(textAt(printer.surface, 40, 100), "");
    EXPECT_EQ(textAt(printer.surface, 50, 60), "");  // nor a panel length of 0
}

}  // namespace
}  // namespace morvaine
