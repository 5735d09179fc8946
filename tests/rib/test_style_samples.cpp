// The test page's geometry as drawn, in twips from the sheet's corner: what a
// builder measures on paper must be what the page claims.
#include <gtest/gtest.h>

#include "rib/RecordingSurface.h"
#include "rib/StyleSamples.h"

namespace morvaine {
namespace {

constexpr double kTw = 56.7;

TEST(TestPage, ColourRowsSplitSeventyFiveMillimetresIntoTheThreeWidths) {
    RecordingSurface s;
    drawTestPage(s, {"title", "Styles"});
    ASSERT_EQ(s.strokes.size(), 15u * 3 + 5);
    for (int c = 0; c < 15; ++c) {
        const double y = (35 + 4 * c + 2) * kTw;
        struct Part {
            int width;
            double from, to;
        };
        const Part parts[] = {{1, 0, 25}, {2, 26, 50}, {3, 51, 75}};
        for (int k = 0; k < 3; ++k) {
            const RecordedStroke& st = s.strokes[static_cast<std::size_t>(c * 3 + k)];
            EXPECT_EQ(st.colour, c);
            EXPECT_EQ(st.width, parts[k].width);
            EXPECT_EQ(st.style, 0);
            EXPECT_NEAR(st.x1, (30 + parts[k].from) * kTw, 1e-6);
            EXPECT_NEAR(st.x2, (30 + parts[k].to) * kTw, 1e-6);
            EXPECT_NEAR(st.y1, y, 1e-6);
            EXPECT_NEAR(st.y2, y, 1e-6);
        }
    }
}

TEST(TestPage, StyleLinesAreSeventyFiveMillimetresBlackBelowTheColours) {
    RecordingSurface s;
    drawTestPage(s, {"title", "Styles"});
    for (int st = 0; st < 5; ++st) {
        const RecordedStroke& line = s.strokes[45 + static_cast<std::size_t>(st)];
        EXPECT_EQ(line.style, st);
        EXPECT_EQ(line.colour, 0);
        EXPECT_EQ(line.width, 1);
        EXPECT_NEAR(line.x2 - line.x1, 75 * kTw, 1e-6);
        EXPECT_NEAR(line.x1, 30 * kTw, 1e-6);
        EXPECT_NEAR(line.y1, (99 + 4 * (st + 1) + 2) * kTw, 1e-6);  // heading 4 mm after the 15 colour rows
    }
    // Texts: title at 20/20 mm, width heads at 30/30 mm, colour numbers 5 mm left of the origin.
    EXPECT_EQ(s.texts.front().text, "title");
    EXPECT_NEAR(s.texts.front().x, 20 * kTw, 1e-6);
    EXPECT_NEAR(s.texts[1].y, 30 * kTw, 1e-6);
    EXPECT_EQ(s.texts[2].text, "0");
    EXPECT_NEAR(s.texts[2].x, 25 * kTw, 1e-6);
    EXPECT_EQ(s.texts.back().text, "Taille 5 = Corde 200 mm or 8 in");
    EXPECT_DOUBLE_EQ(s.texts.back().size, 5);
    // The printer is left as the next print expects it.
    EXPECT_EQ(s.width(), 1);
}

TEST(TestPage, VersionLine) { EXPECT_EQ(testPageVersionLine(0, 1, 0), " - Test - Morvaine - Version  0.1.0-F"); }

}  // namespace
}  // namespace morvaine
