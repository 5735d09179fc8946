// The hot-wire cut: the G-code read back and played as the controller would,
// the wire brought back to the block's faces, the kerf taken off, and the
// sections found again at their chords, twist and sweep; the matching of the
// two sections, the wire's clearance from the core and the machine's travel;
// the refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <tuple>
#include <unistd.h>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>

#include "GcodeReplay.h"
#include "HotWireCheck.h"
#include "airfoil/AirfoilLoading.h"
#include "airfoil/AirfoilPreparation.h"
#include "airfoil/AirfoilReader.h"
#include "text/Errors.h"
#include "tools/HotWireCut.h"
#include "tools/HotWireGcode.h"

namespace morvaine {
namespace {

using test::FacePoint;

Airfoil loaded(const char* name) {
    const AirfoilLoadResult r = loadAirfoil(std::string(MORVAINE_TEST_DATA) + "/" + name);
    EXPECT_EQ(r.status, AirfoilLoadStatus::Prepared) << name;
    return r.airfoil;
}

// A tapered, swept panel with washout and different root and tip airfoils.
HotWirePanel taperedPanel() {
    HotWirePanel p;
    p.root = loaded("clarky.dat");
    p.tip = loaded("naca2412.dat");
    p.rootChord = 210;
    p.tipChord = 140;
    p.span = 600;
    p.sweep = 45;
    p.washoutDeg = 2.5;
    p.kerfRoot = 0.6;
    p.kerfTip = 0.8;
    return p;
}

HotWireMachine wideMachine() {
    HotWireMachine m;
    m.width = 1000;
    m.blockOffset = 150;
    m.travelX = 500;
    m.travelY = 300;
    return m;
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Played {
    test::GcodeReplay replay;
    std::vector<FacePoint> root, tip;
    double edgeX = 0, edgeY = 0, rootAlong = 0, tipAlong = 0;
    FacePoint atFace(const test::GcodeMove& m, double along) const {
        return {m.x + along * (m.u - m.x) - edgeX, m.y + along * (m.v - m.y) - edgeY, m.part};
    }
};

// Writes the G-code to a file, reads it back and brings the wire to the faces
// from the placing its comments give.
Played play(const HotWirePanel& panel, const HotWireMachine& machine, const HotWireGcodeOptions& options) {
    const HotWirePlan plan = planHotWireCut(panel, machine);
    EXPECT_FALSE(plan.refusal) << (plan.refusal ? plan.refusal->key + " " + plan.refusal->what : "");
    const auto file = std::filesystem::temp_directory_path() / ("morvaine-hotwire-" + std::to_string(::getpid()) + ".nc");
    writeHotWireGcode(file.string(), hotWireGcode(panel, plan.cut, options));
    Played p;
    p.replay = test::replayGcode(readFile(file), options.axes);
    std::filesystem::remove(file);
    EXPECT_TRUE(p.replay.problems.empty()) << p.replay.problems.front();
    const auto edge = p.replay.comment("front lower block edge at ");
    EXPECT_TRUE(edge.has_value());
    const std::string h{options.axes[0], '=', options.axes[2], '='}, v{options.axes[1], '=', options.axes[3], '='};
    const double scale = options.inches ? 25.4 : 1;
    p.edgeX = test::valueAfter(*edge, h) * scale;
    p.edgeY = test::valueAfter(*edge, v) * scale;
    const double width = machine.width > 0 ? machine.width : panel.span;
    const double offset = machine.width > 0 ? machine.blockOffset : 0;
    p.rootAlong = offset / width;
    p.tipAlong = (offset + panel.span) / width;
    p.root = test::facePath(p.replay, p.rootAlong, p.edgeX, p.edgeY);
    p.tip = test::facePath(p.replay, p.tipAlong, p.edgeX, p.edgeY);
    return p;
}

TEST(HotWireGcode, ReadBackGivesTheSectionsAtTheirChordsTwistAndSweep) {
    const HotWirePanel panel = taperedPanel();
    for (const HotWireController controller : {HotWireController::Grbl, HotWireController::LinuxCnc}) {
        for (const bool inches : {false, true}) {
            SCOPED_TRACE(std::string(controller == HotWireController::Grbl ? "grbl" : "linuxcnc") +
                         (inches ? " inches" : " mm"));
            HotWireGcodeOptions options = defaultGcodeOptions(controller);
            options.inches = inches;
            const Played p = play(panel, wideMachine(), options);
            const auto rootFree = test::withoutKerf(p.root, panel.kerfRoot);
            const auto tipFree = test::withoutKerf(p.tip, panel.kerfTip);
            const test::FoundSection root = test::findSection(rootFree), tip = test::findSection(tipFree);
            ASSERT_FALSE(root.upper.empty());
            ASSERT_FALSE(tip.lower.empty());

            const test::FileChord rootFile = test::fileChord(panel.root), tipFile = test::fileChord(panel.tip);
            EXPECT_NEAR(root.chord, rootFile.length * panel.rootChord, 0.05);
            EXPECT_NEAR(tip.chord, tipFile.length * panel.tipChord, 0.05);
            // Nose down: the tip's chord line turned by the washout against the root's.
            const double washout = ((root.angle - rootFile.angle) - (tip.angle - tipFile.angle)) * 180 / std::numbers::pi;
            EXPECT_NEAR(washout, panel.washoutDeg, 0.05);
            // Twisted about its trailing edge, which stays level with the root's.
            EXPECT_NEAR(tip.teY - root.teY, (tipFile.teY * panel.tipChord) - (rootFile.teY * panel.rootChord), 0.05);
            // The tip's leading edge lies the sweep behind the root's before the twist.
            const double w = panel.washoutDeg * std::numbers::pi / 180;
            const double tipLeBehindTe = (tipFile.teX - tipFile.leX) * panel.tipChord * std::cos(w) +
                                         (tipFile.leY - tipFile.teY) * panel.tipChord * std::sin(w);
            const double tipLeX = panel.sweep + tipFile.teX * panel.tipChord - tipLeBehindTe;
            EXPECT_NEAR(tip.leX - root.leX, -(tipLeX - rootFile.leX * panel.rootChord), 0.05);

            for (const auto& [found, free, airfoil, chord] :
                 {std::tuple{root, rootFree, panel.root, panel.rootChord}, std::tuple{tip, tipFree, panel.tip, panel.tipChord}}) {
                std::vector<FacePoint> surface = found.upper;
                surface.insert(surface.end(), found.lower.begin(), found.lower.end());
                EXPECT_LT(test::largestDeparture(test::inFileFrame(found, surface, airfoil, chord), airfoil, chord), 0.05);
            }
        }
    }
}

TEST(HotWireGcode, LongerSideMovesAtTheFeedAndTheStartAndEndAreSafe) {
    const HotWirePanel panel = taperedPanel();
    HotWireGcodeOptions options = defaultGcodeOptions(HotWireController::Grbl);
    options.feed = 250;
    const HotWireMachine machine = wideMachine();
    const Played p = play(panel, machine, options);
    const auto& moves = p.replay.moves;
    ASSERT_GT(moves.size(), 10u);
    // Every cutting move lasts the longer face's length at the feed.
    for (std::size_t i = 1, k = 1; i < moves.size(); ++i) {
        if (!moves[i].heat || moves[i].rapid) continue;
        ASSERT_TRUE(moves[i].inverseTime);
        const double longer = std::max(test::dist(p.root[k - 1].x, p.root[k - 1].y, p.root[k].x, p.root[k].y),
                                       test::dist(p.tip[k - 1].x, p.tip[k - 1].y, p.tip[k].x, p.tip[k].y));
        EXPECT_NEAR(longer * moves[i].feed, options.feed, options.feed * 2e-3 + 0.01 * moves[i].feed) << i;
        ++k;
    }
    // Heat on only after the wire has come down in front of the block; off before it rises.
    EXPECT_TRUE(moves.front().rapid);
    EXPECT_FALSE(moves.front().heat);
    EXPECT_GT(p.replay.dwell, 0);
    EXPECT_TRUE(moves.back().rapid);
    EXPECT_FALSE(moves.back().heat);
    EXPECT_TRUE(p.replay.ended);
    // Cold moves stay in front of the block or above it, at both faces.
    const auto block = p.replay.comment("block ");
    ASSERT_TRUE(block.has_value());
    const double height = std::atof(block->substr(block->rfind(" x ") + 3).c_str());
    for (std::size_t i = 1; i < moves.size(); ++i) {
        if (moves[i].heat && !moves[i].rapid) continue;
        for (const double along : {p.rootAlong, p.tipAlong}) {
            const FacePoint a = p.atFace(moves[i - 1], along), b = p.atFace(moves[i], along);
            EXPECT_TRUE((a.x < 0 && b.x < 0) || (a.y > height && b.y > height)) << "move " << i;
        }
    }
    // Within the travel, all of it, on both towers.
    for (const test::GcodeMove& m : moves) {
        for (double h : {m.x, m.u}) EXPECT_TRUE(h >= 0 && h <= machine.travelX) << h;
        for (double v : {m.y, m.v}) EXPECT_TRUE(v >= 0 && v <= machine.travelY) << v;
    }
}

// The closed outline's distance from the wire: never nearer than the kerf
// (less the written values' rounding), nor inside it.
void expectClearOf(const std::vector<FacePoint>& wire, const std::vector<WirePoint>& outline, double kerf) {
    double nearest = std::numeric_limits<double>::max();
    for (std::size_t i = 0; i + 1 < wire.size(); ++i) {
        for (std::size_t j = 0; j + 1 < outline.size(); ++j) {
            const WirePoint a = outline[j], b = outline[j + 1];
            // Segments a-b and the wire's move: the least of the end-to-segment distances
            // (they do not cross when every one of them is above zero).
            const double d = std::min({test::segmentDistance(wire[i].x, wire[i].y, a.x, a.y, b.x, b.y),
                                       test::segmentDistance(wire[i + 1].x, wire[i + 1].y, a.x, a.y, b.x, b.y),
                                       test::segmentDistance(a.x, a.y, wire[i].x, wire[i].y, wire[i + 1].x, wire[i + 1].y),
                                       test::segmentDistance(b.x, b.y, wire[i].x, wire[i].y, wire[i + 1].x, wire[i + 1].y)});
            nearest = std::min(nearest, d);
        }
    }
    EXPECT_GT(nearest, kerf - 0.01);
}

TEST(HotWireCut, WireNeverComesNearerTheCoreThanTheKerf) {
    for (const HotWireOrder order : {HotWireOrder::UpperFirst, HotWireOrder::LowerFirst}) {
        HotWirePanel panel = taperedPanel();
        panel.order = order;
        const HotWirePlan plan = planHotWireCut(panel, wideMachine());
        ASSERT_FALSE(plan.refusal);
        const Played p = play(panel, wideMachine(), defaultGcodeOptions(HotWireController::LinuxCnc));
        expectClearOf(p.root, plan.cut.rootOutline, panel.kerfRoot);
        expectClearOf(p.tip, plan.cut.tipOutline, panel.kerfTip);
    }
}

TEST(HotWireCut, SurfacesMatchedByFractionOfTheirLength) {
    const HotWirePanel panel = taperedPanel();
    const HotWirePlan plan = planHotWireCut(panel, wideMachine());
    ASSERT_FALSE(plan.refusal);
    for (const WirePart part : {WirePart::Upper, WirePart::Lower}) {
        std::vector<const WireStation*> on;
        for (const WireStation& s : plan.cut.faces)
            if (s.part == part) on.push_back(&s);
        ASSERT_GT(on.size(), 100u);
        for (std::size_t i = 1; i < on.size(); ++i) {
            EXPECT_GT(on[i]->rootFraction, on[i - 1]->rootFraction) << i;
            EXPECT_GT(on[i]->tipFraction, on[i - 1]->tipFraction) << i;
        }
        // Without slots the two sections share their fractions.
        for (const WireStation* s : on) EXPECT_DOUBLE_EQ(s->rootFraction, s->tipFraction);
    }
    // And the fraction is one of length along the section as cut: taken from
    // the read-back points, the tip's i-th upper point lies as far along its
    // surface as the root's i-th does along its own.
    const Played p = play(panel, wideMachine(), defaultGcodeOptions(HotWireController::Grbl));
    auto fractions = [](const std::vector<FacePoint>& pts) {
        std::vector<double> at{0};
        for (std::size_t i = 1; i < pts.size(); ++i)
            at.push_back(at.back() + test::dist(pts[i - 1].x, pts[i - 1].y, pts[i].x, pts[i].y));
        for (double& a : at) a /= at.back();
        return at;
    };
    const auto rootUpper = test::partOf(test::withoutKerf(p.root, panel.kerfRoot), "upper surface");
    const auto tipUpper = test::partOf(test::withoutKerf(p.tip, panel.kerfTip), "upper surface");
    ASSERT_EQ(rootUpper.size(), tipUpper.size());
    const auto fr = fractions(rootUpper), ft = fractions(tipUpper);
    for (std::size_t i = 0; i < fr.size(); ++i) EXPECT_NEAR(fr[i], ft[i], 2e-4) << i;
}

// Y of a surface of the airfoil at chord fraction x, the crossing nearest the trailing edge.
double surfaceY(const Airfoil& a, bool upper, double x) {
    const std::size_t from = upper ? 0 : a.leIndex, to = upper ? a.leIndex : a.dense.size() - 1;
    for (std::size_t k = 0; k < to - from; ++k) {
        const std::size_t i = upper ? from + k : to - 1 - k;
        const AirfoilPoint p = a.dense[i], q = a.dense[i + 1];
        if ((p.x - x) * (q.x - x) <= 0 && p.x != q.x) return p.y + (q.y - p.y) * (x - p.x) / (q.x - p.x);
    }
    return std::nan("");
}

TEST(HotWireCut, SparSlotsAreCutToTheirSizeAtRootAndTip) {
    HotWirePanel panel = taperedPanel();
    panel.spars = {{60, 8, 6, HotWireSurface::Upper}, {70, 6, 4, HotWireSurface::Lower}};
    const Played p = play(panel, wideMachine(), defaultGcodeOptions(HotWireController::Grbl));
    for (const auto& [path, kerf, chord, airfoil] : {std::tuple{p.root, panel.kerfRoot, panel.rootChord, panel.root},
                                                     std::tuple{p.tip, panel.kerfTip, panel.tipChord, panel.tip}}) {
        const auto free = test::withoutKerf(path, kerf);
        const test::FoundSection s = test::findSection(free);
        const auto corners = test::inFileFrame(s, test::partOf(free, "spar slot"), airfoil, chord);
        ASSERT_EQ(corners.size(), 4u);  // the two floor corners of each slot
        for (std::size_t k = 0; k < 2; ++k) {
            const HotWireSpar& spar = panel.spars[k];
            const bool upper = spar.surface == HotWireSurface::Upper;
            // Cut the same way at both ends: the centre at the same fraction of the chord.
            const double centre = spar.location / panel.rootChord * chord;
            const double x0 = std::min(corners[2 * k].x, corners[2 * k + 1].x) * chord;
            const double x1 = std::max(corners[2 * k].x, corners[2 * k + 1].x) * chord;
            EXPECT_NEAR(x0, centre - spar.width / 2, 0.05) << k;
            EXPECT_NEAR(x1, centre + spar.width / 2, 0.05) << k;
            const double floor = corners[2 * k].y * chord;
            const double surface = surfaceY(airfoil, upper, centre / chord) * chord;
            EXPECT_NEAR(upper ? surface - floor : floor - surface, spar.depth, 0.05) << k;
        }
    }
}

TEST(HotWireCut, RefusesWhatCannotBeCut) {
    // An airfoil with one surface: the points run to the leading edge and back along themselves.
    std::string oneSurface = "plate\n";
    for (int i = 10; i >= 0; --i) oneSurface += std::to_string(i / 10.0) + " 0\n";
    for (int i = 1; i <= 10; ++i) oneSurface += std::to_string(i / 10.0) + " 0\n";
    AirfoilReadResult read = readAirfoilBytes(oneSurface);
    ASSERT_TRUE(read.accepted());
    Airfoil plate = read.airfoil;
    prepareAirfoil(plate);

    struct Row {
        const char* name;
        std::function<void(HotWirePanel&, HotWireMachine&)> change;
        const char* key;
        const char* what;
    };
    const Row rows[] = {
        {"tip beyond the tower", [](HotWirePanel& p, HotWireMachine& m) { m.width = 700; m.blockOffset = 150; (void)p; },
         hotwirekey::kTipBeyondTower, "machine-width"},
        {"root kerf over a tenth of the thinnest", [](HotWirePanel& p, HotWireMachine&) { p.kerfRoot = 2; },
         hotwirekey::kKerfTooLarge, "kerf-root"},
        {"thin tip makes the kerf too large", [](HotWirePanel& p, HotWireMachine&) { p.tipChord = 60; },
         hotwirekey::kKerfTooLarge, "kerf-tip"},
        {"root with one surface", [&plate](HotWirePanel& p, HotWireMachine&) { p.root = plate; },
         hotwirekey::kOneSurface, "root"},
        {"tip with one surface", [&plate](HotWirePanel& p, HotWireMachine&) { p.tip = plate; },
         hotwirekey::kOneSurface, "tip"},
        {"travel too short", [](HotWirePanel&, HotWireMachine& m) { m.travelX = 200; }, hotwirekey::kBeyondTravel, "X"},
        {"travel too low", [](HotWirePanel&, HotWireMachine& m) { m.travelY = 20; }, hotwirekey::kBeyondTravel, "Y"},
        {"slot behind the trailing edge",
         [](HotWirePanel& p, HotWireMachine&) { p.spars = {{208, 8, 3, HotWireSurface::Upper}}; },
         hotwirekey::kSparOutside, "spar 1"},
        {"slot narrower than the wire", [](HotWirePanel& p, HotWireMachine&) { p.spars = {{60, 1.5, 3, HotWireSurface::Upper}}; },
         hotwirekey::kSparTooNarrow, "spar 1"},
        {"slot through the section", [](HotWirePanel& p, HotWireMachine&) { p.spars = {{60, 8, 30, HotWireSurface::Upper}}; },
         hotwirekey::kSparTooDeep, "spar 1"},
        {"slots meeting",
         [](HotWirePanel& p, HotWireMachine&) {
             p.spars = {{60, 8, 3, HotWireSurface::Upper}, {66, 8, 3, HotWireSurface::Upper}};
         },
         hotwirekey::kSparsOverlap, "spars"},
        {"span of 0", [](HotWirePanel& p, HotWireMachine&) { p.span = 0; }, hotwirekey::kNotPositive, "span"},
        {"negative kerf", [](HotWirePanel& p, HotWireMachine&) { p.kerfTip = -0.1; }, hotwirekey::kNegative, "kerf-tip"},
        {"washout of 50 degrees", [](HotWirePanel& p, HotWireMachine&) { p.washoutDeg = 50; },
         hotwirekey::kWashoutTooLarge, "washout"},
    };
    for (const Row& row : rows) {
        HotWirePanel panel = taperedPanel();
        HotWireMachine machine = wideMachine();
        row.change(panel, machine);
        const HotWirePlan plan = planHotWireCut(panel, machine);
        ASSERT_TRUE(plan.refusal.has_value()) << row.name;
        EXPECT_EQ(plan.refusal->key, row.key) << row.name;
        EXPECT_EQ(plan.refusal->what, row.what) << row.name;
    }
    // The same panel on a machine just wide enough is cut.
    HotWireMachine snug = wideMachine();
    snug.width = 750;
    EXPECT_FALSE(planHotWireCut(taperedPanel(), snug).refusal);
}

TEST(HotWireGcode, RefusesAxisLettersAndFeedsNoControllerTakes) {
    const struct {
        const char* axes;
        double feed;
        const char* key;
    } rows[] = {
        {"XYZA", 300, nullptr}, {"XYUV", 300, nullptr}, {"XYXA", 300, hotwirekey::kBadAxes},
        {"XYZ", 300, hotwirekey::kBadAxes}, {"XYZQ", 300, hotwirekey::kBadAxes}, {"XYZA", 0, hotwirekey::kNotPositive},
    };
    for (const auto& row : rows) {
        HotWireGcodeOptions o;
        o.axes = row.axes;
        o.feed = row.feed;
        const auto r = checkGcodeOptions(o);
        EXPECT_EQ(r ? r->key : std::string(), row.key ? row.key : "") << row.axes << " " << row.feed;
    }
}

TEST(HotWireGcode, WrittenWholeOrNotAtAll) {
    const auto folder = std::filesystem::temp_directory_path() / ("morvaine-hw-missing-" + std::to_string(::getpid()));
    EXPECT_THROW(writeHotWireGcode((folder / "core.nc").string(), "G21\n"), MorvaineError);
    EXPECT_FALSE(std::filesystem::exists(folder));
}

}  // namespace
}  // namespace morvaine
