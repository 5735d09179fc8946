// Where the margin labels may go: what a sheet's drawing covers across it, and
// the band beside it that holds the labels' block.
#include <gtest/gtest.h>

#include "print/SheetLabels.h"
#include "rib/RecordingSurface.h"
#include "rib/RibLayout.h"

namespace morvaine {
namespace {

constexpr double kTw = kTwipsPerMm;

TEST(SheetExtent, CountsWhatLandsOnTheSheetAndPassesEverythingOn) {
    RecordingSurface sheet;
    SheetExtent extent(sheet, 297 * kTw);
    EXPECT_TRUE(extent.empty());
    extent.line(10 * kTw, 40 * kTw, 100 * kTw, 60 * kTw, 0);
    // The rest of a tiled template, beside the sheet: not on this sheet.
    extent.line(-200 * kTw, 5 * kTw, -1 * kTw, 5 * kTw, 0);
    extent.line(300 * kTw, 200 * kTw, 400 * kTw, 205 * kTw, 0);
    extent.circle(50 * kTw, 70 * kTw, 5 * kTw, 0);  // reaches 75 mm
    extent.setFont("Arial", 10);
    extent.setCurrent(20 * kTw, 30 * kTw);
    extent.printText("text");  // from 30 mm down by its line height
    extent.lineRelative(0, -2 * kTw, 0);
    EXPECT_NEAR(extent.top() / kTw, 28, 1e-9);
    EXPECT_NEAR(extent.bottom() / kTw, 75, 1e-9);
    EXPECT_EQ(sheet.strokes.size(), 5u);
    EXPECT_EQ(sheet.texts.size(), 1u);
}

TEST(SheetLabelTop, BelowTheDrawingAboveItOrNowhere) {
    struct Row {
        const char* what;
        double top, bottom;  // what the drawing covers, mm
        double sheetHeight;
        std::optional<double> expected;
    };
    const Row rows[] = {
        {"room below: at the bottom edge", 20, 100, 210, 210 - 6 - 10},
        {"just enough below", 20, 210 - 6 - 10 - 3, 210, 210 - 6 - 10},
        {"too little below, room above", 19, 192, 210, 6},
        {"neither", 18, 192, 210, std::nullopt},
        {"sheet height not known: above only", 30, 60, 0, 6},
        {"sheet height not known, nothing above", 10, 60, 0, std::nullopt},
    };
    for (const Row& row : rows) {
        RecordingSurface sheet;
        SheetExtent extent(sheet, 0);
        extent.line(0, row.top * kTw, 0, row.bottom * kTw, 0);
        const auto top = sheetLabelTop(extent, row.sheetHeight);
        ASSERT_EQ(top.has_value(), row.expected.has_value()) << row.what;
        if (top) {
            EXPECT_NEAR(*top, *row.expected, 1e-9) << row.what;
        }
    }
}

}  // namespace
}  // namespace morvaine
