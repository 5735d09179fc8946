// The rib table of a tapered panel: spacing, chords and spar locations, and
// the entries it refuses.
#include <gtest/gtest.h>

#include "FakePlatform.h"
#include "text/Texts.h"
#include "tools/TaperedPanelTool.h"

namespace morvaine {
namespace {

using test::FakePlatform;

const MapTexts& texts() {
    static const MapTexts t{{"FrmNervure", "1", "Ribs of a tapered panel"},
                            {"FrmNervure", "14", "The major chord cannot be"},
                            {"FrmNervure", "15", "The minor chord cannot be"},
                            {"FrmNervure", "16", "Minor larger"},
                            {"FrmNervure", "17", "Enter the count"}};
    return t;
}

std::vector<std::string> column(const TaperedPanelView& v, std::string TaperedRibRow::*field) {
    std::vector<std::string> out;
    for (const auto& r : v.rows) out.push_back(r.*field);
    return out;
}

TEST(TaperedPanel, SpacingChordsAndSparsOfEveryRib) {
    FakePlatform platform;
    TaperedPanelTool tool(Unit::Millimetres, texts(), platform);
    tool.fields = {"200", "100", "4", "600", "50", "30", "2"};
    ASSERT_TRUE(tool.compute());
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(tool.view().spacing, " 117.6");
    EXPECT_EQ(column(tool.view(), &TaperedRibRow::number),
              (std::vector<std::string>{" 1", " 2", " 3", " 4", " 5", " 6"}));
    // The end rows repeat the entries as typed, the others go through the pattern.
    EXPECT_EQ(column(tool.view(), &TaperedRibRow::chord),
              (std::vector<std::string>{"200 ", " 180", " 160", " 140", " 120", "100 "}));
    EXPECT_EQ(column(tool.view(), &TaperedRibRow::spar),
              (std::vector<std::string>{"50 ", " 46", " 42", " 38", " 34", "30 "}));
    EXPECT_TRUE(tool.view().sparColumnShown);
    EXPECT_TRUE(tool.view().printEnabled);
}

TEST(TaperedPanel, CountIsTheWholePartAndSpacingNeverNegativeWithoutPanel) {
    FakePlatform platform;
    TaperedPanelTool tool(Unit::Millimetres, texts(), platform);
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
    for (const Case& c : {Case{"", "", false}, Case{"0", "0", false}, Case{"0", "", false}, Case{"40", "", true},
                          Case{"", "10", true}}) {
        FakePlatform platform;
        TaperedPanelTool tool(Unit::Millimetres, texts(), platform);
        tool.fields = {"200", "100", "1", "300", c.major, c.minor, "2"};
        ASSERT_TRUE(tool.compute());
        EXPECT_EQ(tool.view().sparColumnShown, c.shown) << "'" << c.major << "' '" << c.minor << "'";
        EXPECT_EQ(tool.view().rows[1].spar.empty(), !c.shown);
    }
}

TEST(TaperedPanel, InchRowsShowFractions) {
    FakePlatform platform;
    TaperedPanelTool tool(Unit::Inches, texts(), platform);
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
    const Case cases[] = {
        {{"", "100", "4", "", "", "", ""}, "The major chord cannot be 0", kTaperMajorChord},
        {{"200", "0", "4", "", "", "", ""}, "The minor chord cannot be 0", kTaperMinorChord},
        {{"200", "201", "4", "", "", "", ""}, "Minor larger", kTaperMajorChord},
        {{"200", "100", "", "", "", "", ""}, "Enter the count", kTaperRibCount},
        {{"200", "100", ".", "", "", "", ""}, "Enter the count", kTaperRibCount},
        {{"200", "100", "99999999", "", "", "", ""}, "Enter the count", kTaperRibCount},
    };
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
    FakePlatform platform;
    TaperedPanelTool equal(Unit::Millimetres, texts(), platform);
    equal.fields = {"150", "150", "2", "", "", "", ""};
    EXPECT_TRUE(equal.compute());
}

}  // namespace
}  // namespace morvaine
