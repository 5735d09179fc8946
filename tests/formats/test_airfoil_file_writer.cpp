// The airfoil files the wing tools write: CR LF lines, numbers exactly as
// the number patterns give them, and read back unchanged by the reader.
#include <gtest/gtest.h>

#include <random>

#include "airfoil/AirfoilReader.h"
#include "formats/AirfoilFileWriter.h"
#include "units/LengthText.h"

namespace morvaine {
namespace {

TEST(AirfoilFileWriter, NumbersAreThoseOfTheNumberPattern) {
    // The writer's own fast path against formatNumber, on halves that round
    // away from zero, carries through the point and values beyond 1.
    std::vector<double> values{0,       1,          -1,         0.5,        0.00000005, -0.00000005,
                               0.99999995, -0.99999995, 0.12345675, 9.99999999, 1234.5678901, 1e-20,
                               -1e-9,   0.1 + 0.2,  12345678901.25, 2.5e-8};
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> unit(-1.5, 1.5);
    for (int i = 0; i < 20000; ++i) values.push_back(unit(rng));
    std::vector<AirfoilPoint> points;
    for (double v : values) points.push_back({v, -v});
    for (const char* pattern : {"0.0000000", "0.00", "0.000000000000"}) {
        AirfoilFileLayout layout;
        layout.xPattern = layout.yPattern = pattern;
        layout.separator = " ";
        std::string expected = "Rib\r\n";
        for (double v : values) expected += formatNumber(v, pattern) + " " + formatNumber(-v, pattern) + "\r\n";
        EXPECT_EQ(airfoilFileText("Rib", points, layout), expected) << pattern;
    }
}

TEST(AirfoilFileWriter, TheReaderTakesTheFileBack) {
    const std::vector<AirfoilPoint> points{{1, 0.0012}, {0.5, 0.06}, {0, 0}, {0.5, -0.04}, {1, -0.0012}};
    const std::string text = airfoilFileText("Rib 3 Chord :  160.00", points);
    EXPECT_EQ(text.substr(0, 45), "Rib 3 Chord :  160.00\r\n1.0000000  0.0012000\r\n");
    const AirfoilReadResult r = readAirfoilBytes(text);
    ASSERT_TRUE(r.accepted());
    EXPECT_EQ(r.airfoil.title, "Rib 3 Chord :  160.00");
    EXPECT_EQ(r.airfoil.points, points);
}

}  // namespace
}  // namespace morvaine
