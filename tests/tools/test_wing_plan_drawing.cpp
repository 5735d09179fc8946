// The wing plan over sheets: the grid a plan needs on a paper, and every
// line of the plan found, at 1:1, on the sheets that print it, with the
// alignment crosses at the same plan point on both neighbours. Where the
// ribs and spars lie in the plan is read back from its DXF by
// tests/scripts/plan_files.sh.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "FakePrinter.h"
#include "print/SheetLabels.h"
#include "rib/RecordingSurface.h"
#include "rib/RibLayout.h"
#include "text/Texts.h"
#include "tools/WingDescription.h"
#include "tools/WingPlanDrawing.h"
#include "tools/WingPlanFiles.h"

namespace morvaine {
namespace {

namespace fs = std::filesystem;

// Texts looked up by section and key, giving the drawing and the sheet labels their words; the
// label test below expects "Span", "Sheet", "of", "column" and "row" from here.
const MapTexts kTexts{{"WingPlan", "1", "Span"}, {"WingPlan", "2", "column"}, {"WingPlan", "3", "row"},
                      {"WingPlan", "4", "CL"},   {"FrmPrint", "35", "Sheet"}, {"FrmPrint", "36", "of"}};

// Reads an example wing from the source tree's docs/examples folder, plans it under the name "w"
// and turns the plan into a drawing; a failed read or plan is recorded as a test failure, but a
// drawing is still returned.
WingPlanDrawing exampleDrawing(const char* file) {
    const WingFileRead read = readWingFile(fs::path(MORVAINE_SOURCE_DIR) / "docs" / "examples" / file);
    EXPECT_TRUE(read.ok());
    const WingPlan plan = planWing(read.wing, "w");
    EXPECT_TRUE(plan.ok());
    return wingPlanDrawing(plan, kTexts);
}

// One planSheets case: the plan's size, the overlap between neighbouring sheets, the grid and
// orientation expected, and the problem expected when no grid is possible.
struct GridRow {
    const char* what;
    double width, height, overlap;
    int columns, rows;
    bool landscape;
    PlanSheetsProblem problem;
};

TEST(WingPlanSheets, GridForThePlanOnAPaper) {
    // A4, margins 10 and 15: windows of 272 x 185 mm landscape, 185 x 272 portrait.
    const GridRow rows[] = {
        {"fits one sheet", 272, 185, 20, 1, 1, true, PlanSheetsProblem::None},
        {"one mm longer takes a second column", 273, 100, 20, 2, 1, true, PlanSheetsProblem::None},
        {"two windows less their overlap", 272 + 252, 100, 20, 2, 1, true, PlanSheetsProblem::None},
        {"and a third past that", 272 + 252 + 1, 100, 20, 3, 1, true, PlanSheetsProblem::None},
        {"a deep plan: portrait takes two sheets where landscape takes three", 100, 185 + 165 + 1, 20, 1, 2, false,
         PlanSheetsProblem::None},
        {"one sheet needs no overlap", 200, 100, 0, 1, 1, true, PlanSheetsProblem::None},
        {"several sheets do", 600, 100, 0, 0, 0, true, PlanSheetsProblem::NoOverlap},
        {"an overlap as long as the window", 600, 100, 272, 0, 0, true, PlanSheetsProblem::NothingPrintable},
        {"more sheets than a print holds", 300000, 185, 20, 0, 0, true, PlanSheetsProblem::TooManySheets},
    };
    // A4 with margins 10 and 15 gives 297 - 25 = 272 by 210 - 25 = 185 mm; each further column
    // adds 272 - 20 = 252 mm. In the deep case portrait reaches 272 + 252 = 524 >= 351 in two
    // rows, while landscape reaches only 185 + 165 = 350 in two and needs three.
    for (const GridRow& row : rows) {
        // The plan box starts at (-5, -10) rather than at zero, so the windows have to start from
        // the plan's own corner.
        const PlanSheets s = planSheets({-5, -10, row.width - 5, row.height - 10}, 297, 210, 10, 15, row.overlap);
        EXPECT_EQ(s.problem, row.problem) << row.what;
        // Only a successful result carries a layout worth checking.
        if (!s.ok()) continue;
        EXPECT_EQ(s.layout.columns, row.columns) << row.what;
        EXPECT_EQ(s.layout.rows, row.rows) << row.what;
        EXPECT_EQ(s.layout.landscape, row.landscape) << row.what;
        // The expected paperLengthMm is 297 in landscape and 210 in portrait.
        EXPECT_EQ(s.layout.paperLengthMm, row.landscape ? 297.0 : 210.0) << row.what;
        // The bottom-right window must reach the plan box's far corner, or the end of the plan
        // would go unprinted.
        const PlanBox last = s.layout.window(s.layout.columns - 1, s.layout.rows - 1);
        EXPECT_GE(last.u1, row.width - 5) << row.what << ": the last window reaches the plan's end";
        EXPECT_GE(last.v1, row.height - 10) << row.what;
    }
}

// A sheet's stroke taken back into the plan's millimetres.
struct PlanStroke {
    PlanPoint a, b;
};

// Projects p onto the line through a and b and clamps the parameter t to [0, 1], so the nearest
// point stays on the segment. For a = (0,0), b = (10,0), p = (15,3): t = 150/100 = 1.5, clamped to
// 1, distance hypot(5, 3) = 5.83. A zero-length segment gives the distance to a.
double distanceToSegment(PlanPoint p, const PlanStroke& s) {
    const double du = s.b.u - s.a.u, dv = s.b.v - s.a.v, len2 = du * du + dv * dv;
    const double t = len2 > 0 ? std::clamp(((p.u - s.a.u) * du + (p.v - s.a.v) * dv) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(p.u - s.a.u - t * du, p.v - s.a.v - t * dv);
}

TEST(WingPlanSheets, EveryLineOfThePlanOnItsSheetsAtOneToOne) {
    const WingPlanDrawing d = exampleDrawing("two-panel.wing");
    // A5: the 600 mm plan needs sheets both ways.
    const PlanSheets sheets = planSheets(d.extent, 210, 148, 10, 15, 20);
    ASSERT_TRUE(sheets.ok());
    const PlanSheetLayout& l = sheets.layout;
    ASSERT_GT(l.columns, 1);
    ASSERT_GT(l.rows, 1) << "the test wants crosses both ways";
    test::FakePrinter printer;
    printWingPlan(d, l, 9, true, kTexts, printer);
    // One recorded sheet per cell of the grid.
    ASSERT_EQ(printer.sheetCount(), static_cast<std::size_t>(l.sheetCount()));
    EXPECT_EQ(printer.events.front(), l.landscape ? "landscape" : "portrait");
    EXPECT_EQ(printer.events.back(), "end");

    // Printer coordinates are in twips; dividing by k turns them back into millimetres on the
    // paper.
    const double k = kTwipsPerMm;
    // Distance from the paper's top to the label band at its foot; strokes whose upper end lies in
    // that band are not plan lines.
    const double labelBand = l.paperHeightMm - kSheetLabelEdgeMm - kSheetLabelHeightMm;
    std::vector<PlanStroke> onSheets;
    std::map<std::pair<long, long>, int> crossSheets;  // a cross's plan point (0.01 mm) -> sheets showing it
    for (int i = 0; i < l.sheetCount(); ++i) {
        // Sheets run row by row: with 3 columns, i = 4 is column 1, row 1.
        const int column = i % l.columns, row = i / l.columns;
        const PlanBox w = l.window(column, row);
        std::vector<PlanStroke> mine;
        for (const RecordedStroke& s : printer.sheetStrokes(static_cast<std::size_t>(i))) {
            const double y = std::min(s.y1, s.y2) / k;
            if (y >= labelBand - 1e-6) continue;  // the scale bar and its ticks
            // Taking away the printable area's left and top offsets gives the position inside the
            // window, and adding the window's origin gives plan millimetres.
            const PlanStroke p{{s.x1 / k - l.leftMm + w.u0, s.y1 / k - l.topMm + w.v0},
                               {s.x2 / k - l.leftMm + w.u0, s.y2 / k - l.topMm + w.v0}};
            // Each stroke end must lie within its sheet's window, to a 1e-6 mm tolerance.
            for (PlanPoint q : {p.a, p.b})
                EXPECT_TRUE(q.u >= w.u0 - 1e-6 && q.u <= w.u1 + 1e-6 && q.v >= w.v0 - 1e-6 && q.v <= w.v1 + 1e-6)
                    << "sheet " << i + 1 << " draws outside its window at " << q.u << ", " << q.v;
            mine.push_back(p);
        }
        // A cross: a 10 mm level stroke and a 10 mm upright one sharing their middle.
        for (const PlanStroke& h : mine) {
            // A level stroke exactly 10 mm long may be a cross's arm; its middle is the cross's
            // centre.
            if (std::fabs(h.a.v - h.b.v) > 1e-6 || std::fabs(std::fabs(h.b.u - h.a.u) - 10) > 1e-6) continue;
            const PlanPoint c{(h.a.u + h.b.u) / 2, h.a.v};
            // The cross is confirmed by an upright 10 mm stroke at the same u with its middle at
            // that centre.
            for (const PlanStroke& v : mine)
                if (std::fabs(v.a.u - c.u) < 1e-6 && std::fabs(v.b.u - c.u) < 1e-6 &&
                    std::fabs(std::fabs(v.b.v - v.a.v) - 10) < 1e-6 && std::fabs((v.a.v + v.b.v) / 2 - c.v) < 1e-6)
                    ++crossSheets[{std::lround(c.u * 100), std::lround(c.v * 100)}];
        }
        // Strokes from every sheet are pooled for the coverage check below.
        onSheets.insert(onSheets.end(), mine.begin(), mine.end());
    }

    // Each segment of each path must have both ends and its midpoint within 0.001 mm of some
    // printed stroke, whichever sheet printed it.
    for (const PlanPath& path : d.paths) {
        const std::size_t n = path.points.size();
        // An open path of n points has n - 1 segments; a closed one has n, the last wrapping
        // through % n back to point 0.
        for (std::size_t j = 0; j + 1 < n + (path.closed ? 1 : 0); ++j) {
            const PlanPoint a = path.points[j], b = path.points[(j + 1) % n];
            // Zero-length segments are skipped.
            if (std::hypot(b.u - a.u, b.v - a.v) < 1e-9) continue;
            for (PlanPoint m : {a, b, PlanPoint{(a.u + b.u) / 2, (a.v + b.v) / 2}}) {
                bool found = false;
                for (const PlanStroke& s : onSheets) found = found || distanceToSegment(m, s) < 1e-3;
                EXPECT_TRUE(found) << "element " << static_cast<int>(path.element) << " number " << path.number
                                   << ": no sheet prints " << m.u << ", " << m.v;
            }
        }
    }

    // One cross per edge shared by two neighbouring sheets: (columns - 1) * rows upright edges
    // plus columns * (rows - 1) level ones, 4 for a 2 x 2 grid.
    const int boundaries = (l.columns - 1) * l.rows + l.columns * (l.rows - 1);
    EXPECT_EQ(static_cast<int>(crossSheets.size()), boundaries);
    // Each cross must appear on exactly the two sheets that share its edge.
    for (const auto& [at, count] : crossSheets)
        EXPECT_EQ(count, 2) << "the cross at " << static_cast<double>(at.first) / 100 << ", " << static_cast<double>(at.second) / 100;
}

TEST(WingPlanSheets, PrinterFailureAbandonsTheDocument) {
    const WingPlanDrawing d = exampleDrawing("elliptic.wing");
    const PlanSheets sheets = planSheets(d.extent, 297, 210, 10, 15, 20);
    ASSERT_TRUE(sheets.ok());
    // The plan needs more than one sheet, so the print reaches a new page, where the fake printer
    // is set to fail.
    ASSERT_GT(sheets.layout.sheetCount(), 1);
    test::FakePrinter printer;
    printer.failOnNewPage = 0;
    EXPECT_THROW(printWingPlan(d, sheets.layout, 9, true, kTexts, printer), MorvaineError);
    // After the throw, the document ends with "abort" rather than "end".
    EXPECT_EQ(printer.events.back(), "abort");
}

TEST(WingPlanDrawing, WholePlanAtTheViewsScaleAndPlace) {
    // What the window will show: the plan's lines at the zoom, from the corner given.
    const WingPlanDrawing d = exampleDrawing("elliptic.wing");
    // The box starts inside out, so the first point sets all four sides.
    PlanBox lines{1e9, 1e9, -1e9, -1e9};
    for (const PlanPath& p : d.paths)
        for (const PlanPoint& q : p.points) {
            lines.u0 = std::min(lines.u0, q.u);
            lines.u1 = std::max(lines.u1, q.u);
            lines.v0 = std::min(lines.v0, q.v);
            lines.v1 = std::max(lines.v1, q.v);
        }
    RecordingSurface surface;
    const double k = kTwipsPerMm, scale = 0.5, x0 = 300, y0 = 700;
    drawWingPlan(surface, d, x0, y0, scale);
    ASSERT_FALSE(surface.strokes.empty());
    double xMin = 1e9, xMax = -1e9, yMin = 1e9, yMax = -1e9;
    for (const RecordedStroke& s : surface.strokes) {
        xMin = std::min({xMin, s.x1, s.x2});
        xMax = std::max({xMax, s.x1, s.x2});
        yMin = std::min({yMin, s.y1, s.y2});
        yMax = std::max({yMax, s.y1, s.y2});
    }
    EXPECT_NEAR(xMin, x0 + (lines.u0 - d.extent.u0) * k * scale, 1e-6);
    EXPECT_NEAR(xMax, x0 + (lines.u1 - d.extent.u0) * k * scale, 1e-6);
    EXPECT_NEAR(yMin, y0 + (lines.v0 - d.extent.v0) * k * scale, 1e-6);
    EXPECT_NEAR(yMax, y0 + (lines.v1 - d.extent.v0) * k * scale, 1e-6);
    // One drawn text for each text in the drawing.
    EXPECT_EQ(surface.texts.size(), d.texts.size()) << "every number and station shown";
}

TEST(WingPlanSheets, LabelNamesSheetColumnAndRow) {
    const WingPlanDrawing d = exampleDrawing("two-panel.wing");
    // Only the grid's size matters here: sheet (1, 1) of a 3 x 2 grid is number 1 * 3 + 1 + 1 = 5
    // of 6, shown as column 2, row 2 counting from one.
    PlanSheetLayout l;
    l.columns = 3;
    l.rows = 2;
    EXPECT_EQ(planSheetLabel(d, l, 1, 1, kTexts), "two-panel   Span : 600 mm   Sheet 5 of 6   (column 2, row 2)");
}

}  // namespace
}  // namespace morvaine
