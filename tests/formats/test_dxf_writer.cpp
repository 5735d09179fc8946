// The DXF line writers and the fixed header and tables.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "units/LengthText.h"
#include "text/Errors.h"
#include "formats/DxfWriter.h"

using namespace morvaine;

namespace {

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> crlfLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start) + "<no CR LF>");
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

struct RealCase {
    double value;
    const char* text;
};

void PrintTo(const RealCase& c, std::ostream* os) { *os << c.text; }

class DxfRealTest : public ::testing::TestWithParam<RealCase> {};

TEST_P(DxfRealTest, WritesThePattern) {
    const auto& c = GetParam();
    EXPECT_EQ(formatDxfReal(c.value), c.text) << c.value;
    EXPECT_EQ(formatNumber(c.value, "##0.0#####"), c.text) << "the general pattern writer disagrees";
}

INSTANTIATE_TEST_SUITE_P(
    Table, DxfRealTest,
    ::testing::Values(RealCase{0, "0.0"}, RealCase{1, "1.0"}, RealCase{-3.175, "-3.175"},
                      RealCase{0.0625, "0.0625"}, RealCase{25.4, "25.4"}, RealCase{1.0 / 3, "0.333333"},
                      RealCase{2.0 / 3, "0.666667"}, RealCase{-2.0 / 3, "-0.666667"},
                      RealCase{254 / 25.4, "10.0"}, RealCase{-0.0000004, "0.0"}, RealCase{0.0000005, "0.000001"},
                      RealCase{9.9999996, "10.0"}, RealCase{0.9999996, "1.0"}, RealCase{-0.9999996, "-1.0"},
                      RealCase{1234567.25, "1234567.25"}, RealCase{1e20, "100000000000000000000.0"},
                      RealCase{200.025, "200.025"}, RealCase{0.1 + 0.2, "0.3"}, RealCase{-0.0, "0.0"},
                      RealCase{123.4567895, "123.45679"}));

TEST(DxfReal, SameTextAsTheGeneralPatternWriter) {
    // The fast writer must never disagree with formatNumber: random values
    // over the magnitudes a drawing holds, and decimal halves at the sixth place.
    std::mt19937_64 rng(12345);
    std::uniform_real_distribution<double> mant(-1.0, 1.0);
    std::uniform_int_distribution<int> expo(-9, 7);
    for (int i = 0; i < 200000; ++i) {
        const double v = mant(rng) * std::pow(10.0, expo(rng));
        ASSERT_EQ(formatDxfReal(v), formatNumber(v, "##0.0#####")) << v;
    }
    std::uniform_int_distribution<long> ints(-99999999, 99999999);
    for (int i = 0; i < 50000; ++i) {
        const double v = static_cast<double>(ints(rng)) / 1e6 + 5e-7;
        ASSERT_EQ(formatDxfReal(v), formatNumber(v, "##0.0#####")) << v;
    }
}

TEST(DxfWriter, IntegersKeepTheSignPositionAndRealsRefuseNonFinite) {
    DxfWriter w;
    w.writeInt(70, 0);
    w.writeInt(70, 70);
    w.writeInt(71, -5);
    w.writeHandle(501);
    w.writeText(1, "");
    EXPECT_EQ(w.content(), "70\r\n 0\r\n70\r\n 70\r\n71\r\n-5\r\n5\r\n 501\r\n1\r\n\r\n");

    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        try {
            w.writeReal(10, bad);
            ADD_FAILURE() << "a non-finite value was written";
        } catch (const MorvaineError& e) {
            EXPECT_EQ(e.number(), errnum::kOverflow);
        }
    }
}

TEST(DxfWriter, PolylineAndCircleRecords) {
    DxfWriter w;
    const DxfPoint v[] = {{0, 0}, {10, -0.5}};
    w.writePolyline(502, "AXIS", v, false);
    w.writePolyline(503, "COFFR", {}, true);
    w.writeCircle(504, "TROU", 50, 2.5, 10);
    const std::vector<std::string> expected = {
        "0", "POLYLINE", "5", " 502", "100", "AcDbEntity", "8", "AXIS", "66", " 1", "100", "AcDb2dPolyline",
        "70", " 0",
        "0", "VERTEX", "100", "AcDbVertex", "100", "AcDb2dVertex", "8", "AXIS", "10", "0.0", "20", "0.0",
        "30", "0.0",
        "0", "VERTEX", "100", "AcDbVertex", "100", "AcDb2dVertex", "8", "AXIS", "10", "10.0", "20", "-0.5",
        "30", "0.0",
        "0", "SEQEND",
        // a polyline without vertices: the head, then SEQEND
        "0", "POLYLINE", "5", " 503", "100", "AcDbEntity", "8", "COFFR", "66", " 1", "100", "AcDb2dPolyline",
        "70", " 1", "0", "SEQEND",
        "0", "CIRCLE", "5", " 504", "100", "AcDbEntity", "8", "TROU", "100", "AcDbCircle", "39", " 0",
        "10", "50.0", "20", "2.5", "30", "0.0", "40", "10.0"};
    EXPECT_EQ(crlfLines(w.content()), expected);
}

TEST(DxfWriter, HeaderAndTablesEqualTheGoldenFile) {
    DxfWriter w;
    writeDxfHeader(w);
    writeDxfTables(w);
    const std::string golden = readFile(std::filesystem::path(MORVAINE_TEST_DATA) / "golden_header_mm.dxf");
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(w.content(), golden);

    // Only the three empty header texts make empty lines; every line ends CR LF.
    const auto lines = crlfLines(w.content());
    std::vector<std::string> beforeEmpty;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].find_first_of("\r\n"), std::string::npos) << "line " << i;
        if (lines[i].empty()) beforeEmpty.push_back(lines[i - 2]);
    }
    EXPECT_EQ(beforeEmpty, (std::vector<std::string>{"$DIMBLK", "$DIMPOST", "$DIMAPOST"}));
}

}  // namespace
