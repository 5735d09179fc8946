// The NACA generator: codes, the formulas' known values, and the files it
// writes read back through the airfoil reader and compared with XFOIL's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "airfoil/AirfoilPreparation.h"
#include "airfoil/AirfoilReader.h"
#include "formats/AirfoilFileWriter.h"
#include "tools/NacaGenerator.h"

namespace morvaine {
namespace {

NacaCode code(const char* text) {
    const NacaCodeResult r = parseNacaCode(text);
    EXPECT_TRUE(r.ok()) << text;
    return r.code;
}

TEST(NacaCodes, ReadsTheSeriesAndRefusesWhatCannotBeMade) {
    struct Row {
        const char* text;
        NacaProblem problem;
    };
    const Row rows[] = {
        {"2412", NacaProblem::None},          {" NACA 2412 ", NacaProblem::None},
        {"naca23012", NacaProblem::None},     {"0009", NacaProblem::None},
        {"0512", NacaProblem::None},  // position without camber: symmetric
        {"241", NacaProblem::NotACode},       {"241200", NacaProblem::NotACode},
        {"24a2", NacaProblem::NotACode},      {"", NacaProblem::NotACode},
        {"2400", NacaProblem::NoThickness},   {"2441", NacaProblem::TooThick},
        {"2012", NacaProblem::CamberWithoutPosition},
        {"26012", NacaProblem::UnknownMeanLine}, {"20012", NacaProblem::UnknownMeanLine},
        {"23112", NacaProblem::ReflexMeanLine},
    };
    for (const Row& row : rows) EXPECT_EQ(parseNacaCode(row.text).problem, row.problem) << '"' << row.text << '"';

    const NacaCode c4 = code("4415");
    EXPECT_DOUBLE_EQ(c4.camber, 0.04);
    EXPECT_DOUBLE_EQ(c4.camberPosition, 0.4);
    EXPECT_DOUBLE_EQ(c4.thickness, 0.15);
    const NacaCode c5 = code("23012");
    EXPECT_DOUBLE_EQ(c5.designLift, 0.3);
    EXPECT_EQ(c5.meanLineRow, 3);
    EXPECT_EQ(nacaTitle(c5), "NACA 23012");
    EXPECT_EQ(nacaFileName(c5), "naca23012.dat");
}

TEST(NacaCodes, PointCountsInRangeOnly) {
    int n = 0;
    EXPECT_EQ(parseNacaPointCount(" 120 ", n), NacaProblem::None);
    EXPECT_EQ(n, 120);
    for (const char* bad : {"", "9", "1001", "-50", "80.5", "abc", "99999999"})
        EXPECT_EQ(parseNacaPointCount(bad, n), NacaProblem::PointCount) << bad;
}

TEST(NacaFormulas, KnownValues) {
    // Half thickness of a 12 % section at 30 %: 0.0600 (the 4-digit tables);
    // at the trailing edge 0.00126 open, 0 closed.
    EXPECT_NEAR(nacaHalfThickness(code("0012"), 0.3, false), 0.06002, 2e-5);
    EXPECT_NEAR(nacaHalfThickness(code("0012"), 1.0, false), 0.00126, 1e-8);
    EXPECT_NEAR(nacaHalfThickness(code("0012"), 1.0, true), 0.0, 1e-9);
    // 4-digit mean lines: camber m at p, zero at both ends, smooth at p.
    const NacaCode c = code("4415");
    EXPECT_DOUBLE_EQ(nacaMeanLine(c, 0.4), 0.04);
    EXPECT_DOUBLE_EQ(nacaMeanLine(c, 1.0), 0.0);
    EXPECT_NEAR(nacaMeanLineSlope(c, 0.4 - 1e-12), 0.0, 1e-9);
    // 23012: maximum camber 1.84 % at 15 % of the chord (published), the mean
    // line continuous where its two parts meet.
    const NacaCode f = code("23012");
    double best = 0, at = 0;
    for (int i = 0; i <= 10000; ++i) {
        const double x = i / 10000.0;
        if (nacaMeanLine(f, x) > best) best = nacaMeanLine(f, x), at = x;
    }
    EXPECT_NEAR(best, 0.0184, 2e-4);
    EXPECT_NEAR(at, 0.15, 0.003);
    EXPECT_NEAR(nacaMeanLine(f, 0.2025 - 1e-9), nacaMeanLine(f, 0.2025), 1e-8);
    EXPECT_NEAR(nacaMeanLine(f, 1.0), 0.0, 1e-12);
}

// What the reader makes of the written file, prepared as for a rib.
Airfoil readBack(const NacaCode& c, const NacaOptions& options = {}) {
    const std::string text = airfoilFileText(nacaTitle(c), nacaPoints(c, options));
    AirfoilReadResult r = readAirfoilBytes(text);
    EXPECT_TRUE(r.accepted()) << c.digits << " refused: " << r.refusal.key;
    Airfoil a = r.airfoil;
    if (!r.accepted()) return a;
    const PrepareResult p = prepareAirfoil(a);
    EXPECT_TRUE(p.failures.empty()) << c.digits;
    return a;
}

TEST(NacaFiles, ReadBackWithTheirNominalThicknessAndCamber) {
    struct Row {
        const char* code;
        double thickness;
        double camber;  // < 0: not checked (5-digit)
    };
    for (const Row& row : {Row{"0012", 0.12, 0.0}, Row{"2412", 0.12, 0.02}, Row{"4415", 0.15, 0.04},
                           Row{"23012", 0.12, -1}}) {
        const Airfoil a = readBack(code(row.code));
        EXPECT_EQ(a.title, std::string("NACA ") + row.code);
        EXPECT_EQ(a.points.size(), 2u * kNacaDefaultPoints - 1) << row.code;
        EXPECT_NEAR(a.maxThickness, row.thickness, 0.001) << row.code;
        if (row.camber >= 0) {
            EXPECT_NEAR(a.maxCamber, row.camber, 0.001) << row.code;
        }
    }
}

TEST(NacaFiles, EveryCountAndTrailingEdgeGivesAFileTheReaderTakes) {
    // Many points on a cambered section with an open trailing edge put upper
    // points past X = 1: they must be left out, never written as an early end.
    for (const char* c : {"0009", "2412", "4418", "6409", "23015", "25012", "0040"})
        for (int n : {kNacaMinPoints, 81, 400, kNacaMaxPoints})
            for (bool closed : {false, true}) {
                const std::vector<AirfoilPoint> pts = nacaPoints(code(c), {n, closed});
                const AirfoilReadResult r = readAirfoilBytes(airfoilFileText("NACA", pts));
                ASSERT_TRUE(r.accepted()) << c << " n=" << n << " closed=" << closed << ": " << r.refusal.key;
                EXPECT_EQ(r.airfoil.points.size(), pts.size());
                EXPECT_GE(static_cast<int>(pts.size()), 2 * n - 1 - 40) << c << " n=" << n;
                const AirfoilPoint te = pts.front(), teLow = pts.back();
                EXPECT_EQ(te.x, 1.0);
                EXPECT_NEAR(te.y - teLow.y, closed ? 0.0 : 2 * nacaHalfThickness(code(c), 1, false), 1e-12);
            }
}

// XFOIL's own files (tests/data/xfoil/README). Its surface at x, interpolated
// linearly between its points: upper from the trailing edge to the leading
// edge, lower after it.
double surfaceAt(const std::vector<AirfoilPoint>& pts, bool upper, double x) {
    const auto le = std::min_element(pts.begin(), pts.end(), [](auto& a, auto& b) { return a.x < b.x; });
    std::vector<AirfoilPoint> s = upper ? std::vector<AirfoilPoint>(pts.begin(), le + 1)
                                        : std::vector<AirfoilPoint>(le, pts.end());
    if (upper) std::reverse(s.begin(), s.end());
    for (std::size_t k = 1; k < s.size(); ++k)
        if (s[k].x >= x) {
            const double t = (x - s[k - 1].x) / (s[k].x - s[k - 1].x);
            return s[k - 1].y + t * (s[k].y - s[k - 1].y);
        }
    return s.back().y;
}

std::vector<AirfoilPoint> xfoilPoints(const std::string& digits) {
    const std::string path = std::string(MORVAINE_TEST_DATA) + "/xfoil/xfoil-naca" + digits + ".dat";
    const AirfoilReadResult r = readAirfoilFile(path);
    EXPECT_TRUE(r.accepted()) << path;
    return r.airfoil.points;
}

TEST(NacaFiles, LieOnXfoilsAirfoilsFrom5To95PercentOfTheChord) {
    // XFOIL lays the thickness across the chord, we lay it normal to the mean
    // line: the two agree on a symmetric section and part by up to a few
    // thousandths where a cambered mean line slopes most, near the nose.
    struct Row {
        const char* code;
        double tolerance;
    };
    for (const auto& [c, tolerance] : {Row{"0012", 0.0002}, Row{"2412", 0.002}, Row{"4415", 0.004},
                                       Row{"23012", 0.003}}) {
        const std::vector<AirfoilPoint> ours = readBack(code(c)).points;
        const std::vector<AirfoilPoint> theirs = xfoilPoints(c);
        ASSERT_FALSE(theirs.empty());
        double worst = 0;
        for (int i = 0; i <= 90; ++i) {
            const double x = 0.05 + i / 100.0;
            for (bool upper : {true, false})
                worst = std::max(worst, std::abs(surfaceAt(ours, upper, x) - surfaceAt(theirs, upper, x)));
        }
        EXPECT_LT(worst, tolerance) << c;
        RecordProperty(std::string("worst_") + c, std::to_string(worst));
    }
}

}  // namespace
}  // namespace morvaine
