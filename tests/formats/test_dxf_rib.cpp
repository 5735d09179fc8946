// The rib's DXF file read back by ezdxf: layers, entity sequence, units,
// origin and the DXF forms of the geometry.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "text/Texts.h"
#include "text/Errors.h"
#include "commands/DxfExportCommand.h"
#include "formats/DxfWriter.h"
#include "settings/SettingsFile.h"
#include "DxfSupport.h"

using namespace morvaine;
using namespace morvaine::test;

namespace {

// The six layers that the read-back must list, in this order.
const std::vector<std::string> kLayers = {"BASE", "TALON", "AXIS", "COFFR", "LONG", "TROU"};

class DxfRib : public ::testing::Test {
protected:
    std::filesystem::path dir;
    RibProject p = airfoilProject();
    Settings settings;
    MapTexts texts;

    // Each test writes into its own temporary folder, which is removed afterwards.
    void SetUp() override { dir = makeTempFolder("morvaine-dxf-rib-"); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Exports p to a file and reads it back; the layers are always the six.
    ReadBack exportAndRead(const std::string& name) {
        const auto file = dir / name;
        // The geometry is built from the project, settings and texts, and the file is then written
        // from it.
        writeDxfFile(file, p, exportDrawingPass(p, settings, texts));
        ReadBack rb = readBackWithEzdxf(file);
        std::vector<std::string> names;
        for (const auto& n : rb.layerNames())
            if (n != "0" && n != "Defpoints") names.push_back(n);  // ezdxf adds its own two
        EXPECT_EQ(names, kLayers);
        return rb;
    }

    // The label expected for the outline: layer, entity type and one vertex per dense airfoil
    // point.
    std::string dense() const { return "BASE/POLYLINE/" + std::to_string(p.airfoil.dense.size()); }
};

// A tolerance of 0 is used where a coordinate must come back exact.
void expectPoint(const ReadEntity& e, std::size_t k, double x, double y, double tol = 5.1e-7) {
    ASSERT_LT(k, e.vertexCount());
    EXPECT_NEAR(e.x(k), x, tol) << "vertex " << k;
    EXPECT_NEAR(e.y(k), y, tol) << "vertex " << k;
}

TEST_F(DxfRib, MillimetreRibInItsOrderWithTheOutlineScaledByTheChord) {
    // chord 200, sheeting 1.5, LE stock 5 (station 390), TE stock 10 (station 20):
    // 390 - 20 + 1 = 371 vertices per sheeting line.
    const ReadBack rb = exportAndRead("mm.dxf");
    // Outline, reference line, LE stock cut, TE cut, then the upper and lower sheeting lines.
    EXPECT_EQ(rb.sequence(), (std::vector<std::string>{dense(), "AXIS/POLYLINE/2", "COFFR/POLYLINE/2",
                                                       "COFFR/POLYLINE/2", "COFFR/POLYLINE/371",
                                                       "COFFR/POLYLINE/371"}))
        << "no spars and no holes: the file ends with the sheeting lines";
    ASSERT_EQ(rb.entities.size(), 6u);

    const ReadEntity& outline = rb.entities[0];
    ASSERT_EQ(outline.vertexCount(), p.airfoil.dense.size());
    for (std::size_t k = 0; k < outline.vertexCount(); ++k)
        expectPoint(outline, k, p.airfoil.dense[k].x * 200, p.airfoil.dense[k].y * 200);

    const ReadEntity& reference = rb.entities[1];
    expectPoint(reference, 0, 0, 0, 0);
    expectPoint(reference, 1, 200, 0, 0);

    // The LE stock line at 5 mm, the TE cut at 190 mm, from upper to lower surface.
    const auto& a = p.airfoil;
    expectPoint(rb.entities[2], 0, 5, a.upperAt[390] * 200);
    expectPoint(rb.entities[2], 1, 5, a.lowerAt[390] * 200);
    expectPoint(rb.entities[3], 0, 190, a.upperAt[20] * 200);
    expectPoint(rb.entities[3], 1, 190, a.lowerAt[20] * 200);
    // Sheeting lines from the TE cut to the LE cut, 1.5 mm inside the surfaces.
    const float t = 1.5f / 200.0f;
    expectPoint(rb.entities[4], 0, 190, (a.upperAt[20] - t) * 200);
    // Vertex 370 is the last of the 371 and lies on the LE stock line.
    expectPoint(rb.entities[4], 370, 5, (a.upperAt[390] - t) * 200);
    expectPoint(rb.entities[5], 0, 190, (a.lowerAt[20] + t) * 200);
}

TEST_F(DxfRib, WithoutTrailingEdgeStockAClosingLineEndsTheSheeting) {
    p.teStock.set("0", 0);
    const ReadBack rb = exportAndRead("closing.dxf");
    const auto seq = rb.sequence();
    // A seventh entity is written: the closing line.
    ASSERT_EQ(seq.size(), 7u);
    EXPECT_EQ(seq.back(), "COFFR/POLYLINE/2");
    const double teMidY = (p.airfoil.dense.front().y + p.airfoil.dense.back().y) / 2;
    // The closing line ends at the chord end, midway between the first and last dense points.
    expectPoint(rb.entities.back(), 1, 200, teMidY * 200);
    // The TE cut of a stock 0 shrinks to the point (chord, 0).
    expectPoint(rb.entities[3], 0, 200, 0);
    expectPoint(rb.entities[3], 1, 200, 0);
}

TEST_F(DxfRib, WithoutSheetingTheFileEndsWithTheTrailingEdgeCut) {
    p.sheeting.set("0", 0);
    p.showSheetingLines = false;
    const ReadBack rb = exportAndRead("bare.dxf");
    // Only the reference line and the two cuts are written.
    EXPECT_EQ(rb.sequence(), (std::vector<std::string>{"AXIS/POLYLINE/2", "COFFR/POLYLINE/2", "COFFR/POLYLINE/2"}));
}

TEST_F(DxfRib, InchesDivideEveryLengthAndKeepTheHeader) {
    // The millimetre copy is taken before the switch to inches, so both files can be compared
    // against the same header.
    const RibProject mm = p;
    const std::string mmFile = ribDxfContent(mm, exportDrawingPass(mm, settings, texts));
    p.lengthUnit = Unit::Inches;
    p.chord.set("10", 254);
    // .059 in × 25.4 = 1.4986 mm and .25 in = 6.35 mm.
    p.sheeting.set(".059", 1.4986f);
    p.leStock.set("0", 0);
    p.teStock.set(".25", 6.35f);
    const RibGeometry g = exportDrawingPass(p, settings, texts);
    const std::string inFile = ribDxfContent(p, g);

    const std::string golden = readBytes(std::filesystem::path(MORVAINE_TEST_DATA) / "golden_header_mm.dxf");
    EXPECT_EQ(inFile.substr(0, golden.size()), golden);
    EXPECT_EQ(mmFile.substr(0, golden.size()), golden);

    writeBytes(dir / "in.dxf", inFile);
    const ReadBack rb = readBackWithEzdxf(dir / "in.dxf");
    ASSERT_EQ(rb.entities.size(), 6u);
    expectPoint(rb.entities[1], 0, 0, 0, 0);
    expectPoint(rb.entities[1], 1, 10.0, 0, 0);  // 254 mm is written as 10.0
    const ReadEntity& outline = rb.entities[0];
    // Every 50th outline vertex is checked, scaled by the 10 in chord.
    for (std::size_t k = 0; k < outline.vertexCount(); k += 50)
        expectPoint(outline, k, p.airfoil.dense[k].x * 10, p.airfoil.dense[k].y * 10);
    // The TE cut at 10 - 0.25 in.
    expectPoint(rb.entities[3], 0, 9.75, p.airfoil.upperAt[10] * 10, 1e-6);
}

TEST_F(DxfRib, FoamTemplateSparsAndHolesInTheirOrder) {
    p.baseMode = BaseMode::Foam;
    p.foam.frontMargin.set("20", 20);
    p.foam.rearMargin.set("10", 10);
    p.foam.totalHeight.set("40", 40);
    p.foam.chordHeight.set("15", 15);
    // 20 + 200 + 10 = 230 mm of block.
    p.foam.length = 230;

    Spar& rect = p.spars[0];  // parallel spar, notched under the sheeting above and the outline below
    rect.position.set("30%", 0);
    rect.width.set("6", 6);
    rect.depth.set("4", 4);
    rect.kind = SparKind::Parallel;
    rect.upperMode = NotchMode::UnderSheeting;
    rect.lowerMode = NotchMode::UnderOutline;
    Spar& round = p.spars[1];  // circular spar in the upper surface
    round.position.set("120", 120);
    round.width.set("5", 5);
    round.depth.set("3", 3);
    round.kind = SparKind::Circular;
    round.upperMode = NotchMode::UnderOutline;
    // The index of the last spar entry in use; holeLast works the same way for holes.
    p.sparLast = 1;

    Hole& circle = p.holes[0];  // centred, its centre between two stations
    circle.position.set("80.3", 80.3f);
    circle.size1.set("12", 12);
    circle.centred = 1;
    Hole& box = p.holes[1];
    box.position.set("150", 150);
    box.shape = HoleShape::Rectangle;
    box.size1.set("20", 20);
    box.size2.set("8", 8);
    box.offsetY.set("2", 2);
    p.holeLast = 1;
    // Recomputes where each spar and hole lies from its entries before export.
    updateFeatureLocations(p);

    const ReadBack rb = exportAndRead("features.dxf");
    // Every line ends with CR LF; the only empty lines are the three empty header texts.
    const std::string text = readBytes(dir / "features.dxf");
    std::size_t lines = 0, empty = 0;
    // Each step finds the next CR LF and then checks that the first LF after the line start is the
    // one right after that CR, so an earlier bare LF fails the test.
    for (std::size_t at = 0, end; at < text.size(); at = end + 2, ++lines) {
        end = text.find("\r\n", at);
        ASSERT_NE(end, std::string::npos) << "last line without CR LF";
        ASSERT_EQ(text.find('\n', at), end + 1) << "a bare LF after byte " << at;
        if (end == at) ++empty;
    }
    EXPECT_EQ(empty, 3u);
    // The 371-vertex lines and the dense outline account for most of the lines.
    EXPECT_GT(lines, 10000u);
    EXPECT_EQ(rb.sequence(),
              (std::vector<std::string>{
                  "COFFR/POLYLINE/7", "COFFR/POLYLINE/4", dense(), "AXIS/POLYLINE/2", "COFFR/POLYLINE/2",
                  "COFFR/POLYLINE/2", "COFFR/POLYLINE/371", "COFFR/POLYLINE/371",
                  "AXIS/POLYLINE/2", "LONG/POLYLINE/4c", "LONG/POLYLINE/4c",     // spar 1
                  "AXIS/POLYLINE/2", "AXIS/POLYLINE/2", "LONG/CIRCLE",           // spar 2, circular
                  "TROU/CIRCLE", "AXIS/POLYLINE/2", "AXIS/POLYLINE/2",           // circular hole
                  "TROU/POLYLINE/5c", "AXIS/POLYLINE/2", "AXIS/POLYLINE/2"}));  // rectangular hole
    ASSERT_EQ(rb.entities.size(), 20u);

    // The block starts at x = 0; the rib's LE (and reference line) at the front margin.
    expectPoint(rb.entities[0], 0, 0, 0, 0);
    expectPoint(rb.entities[0], 1, 20, 0, 0);
    // 15 mm of the 40 mm block lies below the chord line and 40 - 15 = 25 mm above it.
    expectPoint(rb.entities[0], 3, 0, -15, 1e-9);
    expectPoint(rb.entities[1], 1, 0, 25, 1e-9);
    expectPoint(rb.entities[3], 0, 20, 0, 0);
    expectPoint(rb.entities[3], 1, 220, 0, 0);
    // The outline is shifted by the 20 mm front margin.
    EXPECT_NEAR(rb.entities[2].x(0), 20 + p.airfoil.dense.front().x * 200, 5.1e-7);

    // The hole centre is taken at the station rounded towards the LE: 400 * 80.3 / 200
    // - 400 = -239.4, floor -240, station 240 (the screen rounds 239.4 to 239).
    const auto& a = p.airfoil;
    const ReadEntity& hole = rb.entities[14];
    EXPECT_NEAR(hole.xy[0], 20 + 80.3, 1e-3);
    EXPECT_NEAR(hole.xy[1], (a.upperAt[240] + a.lowerAt[240]) / 2 * 200, 5.1e-7);
    // The third value is 6, half the 12 mm size.
    EXPECT_NEAR(hole.xy[2], 6, 1e-9);
    // Its vertical mark is the shorter DXF one: size / 4 each side.
    const ReadEntity& mark = rb.entities[16];
    // 12 / 4 = 3 mm each side, 6 mm in all.
    EXPECT_NEAR(mark.y(0) - mark.y(1), 6, 2e-6);
    // The rectangle's mark overshoots: size2 / 1.5 each side.
    const ReadEntity& boxMark = rb.entities[19];
    // 8 / 1.5 = 5.33 mm each side, 10.67 mm in all.
    EXPECT_NEAR(boxMark.y(0) - boxMark.y(1), 2 * 8 / 1.5, 2e-6);
}

TEST_F(DxfRib, HeelComesFirstOnItsLayers) {
    p.baseMode = BaseMode::Heel;
    p.heel.height.set("12", 12);
    p.heel.length2.set("20", 20);
    p.heel.length1.set("100", 100);
    // 100 + 20 = 120 mm, given directly instead of recomputed.
    p.heel.totalLength = 120;
    const ReadBack rb = exportAndRead("heel.dxf");
    const auto seq = rb.sequence();
    ASSERT_EQ(seq.size(), 9u);
    EXPECT_EQ(std::vector<std::string>(seq.begin(), seq.begin() + 4),
              (std::vector<std::string>{"TALON/POLYLINE/2", "BASE/POLYLINE/2", "BASE/POLYLINE/2", dense()}));
    expectPoint(rb.entities[0], 0, 0, -12, 1e-9);  // no washout: H below the reference line
    expectPoint(rb.entities[4], 0, 0, 0, 0);       // the rib's LE stays at the origin
}

TEST_F(DxfRib, AnEmptySparEntryIsLeftOutAndTheNextOneWritten) {
    auto spar = [](const char* pos, float mm) {
        Spar s;
        s.position.set(pos, mm);
        s.width.set("5", 5);
        s.depth.set("5", 5);
        s.kind = SparKind::Parallel;
        s.upperMode = NotchMode::UnderSheeting;
        return s;
    };
    p.spars[0] = spar("40", 40);
    // An entry at 0 mm is skipped, so only the 40 mm and 100 mm spars appear after the six basic
    // entities.
    p.spars[1] = spar("0", 0);
    p.spars[2] = spar("100", 100);
    p.sparLast = 2;
    updateFeatureLocations(p);
    const ReadBack rb = exportAndRead("skip.dxf");
    const auto seq = rb.sequence();
    ASSERT_EQ(seq.size(), 10u);
    // Each spar is an axis line followed by its outline on LONG.
    EXPECT_EQ(seq[6], "AXIS/POLYLINE/2");
    EXPECT_EQ(seq[7], "LONG/POLYLINE/4c");
    EXPECT_NEAR(rb.entities[6].x(0), 40, 1e-4);
    EXPECT_EQ(seq[8], "AXIS/POLYLINE/2");
    EXPECT_EQ(seq[9], "LONG/POLYLINE/4c");
    EXPECT_NEAR(rb.entities[8].x(0), 100, 1e-4);
}

TEST_F(DxfRib, VNotchSquareGoesTopLeftBottomRight) {
    p.leKind = LeadingEdgeKind::VNotchSquare;
    p.leSquare.size.set("10", 10);
    p.leSquare.axisX.set("15", 15);
    p.leSquare.axisY.set("2", 2);
    const ReadBack rb = exportAndRead("square.dxf");
    ASSERT_GE(rb.entities.size(), 3u);
    const ReadEntity& sq = rb.entities[2];
    EXPECT_EQ(rb.sequence()[2], "COFFR/POLYLINE/4c");
    // Half-diagonal of a 10 mm square, with 1.414 for the square root of 2.
    const double h = 10 / 1.414;
    // The square's vertices are visited top, left, bottom, right around the centre (15, 2).
    expectPoint(sq, 0, 15, 2 + h);
    expectPoint(sq, 1, 15 - h, 2);
    expectPoint(sq, 2, 15, 2 - h);
    expectPoint(sq, 3, 15 + h, 2);
}

TEST_F(DxfRib, SimplePlotIsTheRawPointsOnTheLastOrigin) {
    // The origin shifts every x by 20 mm.
    const DxfPoint origin{20, 0};
    writeBytes(dir / "plot.dxf", simplePlotDxfContent(p, origin));
    const ReadBack rb = readBackWithEzdxf(dir / "plot.dxf");
    const std::vector<AirfoilPoint>& points = p.airfoil.points;
    EXPECT_EQ(rb.sequence(), (std::vector<std::string>{"BASE/POLYLINE/" + std::to_string(points.size()),
                                                       "AXIS/POLYLINE/2"}));
    ASSERT_EQ(rb.entities.size(), 2u);
    const std::size_t n = points.size();
    expectPoint(rb.entities[0], 0, 20 + points[0].x * 200, points[0].y * 200);
    expectPoint(rb.entities[0], n / 2, 20 + points[n / 2].x * 200, points[n / 2].y * 200);
    expectPoint(rb.entities[1], 0, 20, 0, 0);
    expectPoint(rb.entities[1], 1, 220, 0, 0);
}

TEST_F(DxfRib, AStationOutsideTheChordIsAnErrorNotAFile) {
    p.spars[0].position.set("2", 2);
    // 2 - 5 = -3 mm, ahead of the LE, so the station falls outside the chord.
    p.spars[0].width.set("10", 10);  // front edge 3 mm ahead of the LE: station 406
    p.spars[0].upperMode = NotchMode::UnderSheeting;
    updateFeatureLocations(p);
    try {
        writeDxfFile(dir / "bad.dxf", p, exportDrawingPass(p, settings, texts));
        ADD_FAILURE() << "exported";
    } catch (const MorvaineError& e) {
        // The export throws MorvaineError carrying the subscript-out-of-range number.
        EXPECT_EQ(e.number(), errnum::kSubscriptOutOfRange);
    }
    // A failed export leaves no file behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "bad.dxf"));
}

}  // namespace
