// morvaine-cli hotwire: the file the command writes, played as the controller
// would, brings back the root and tip sections at their chords and the
// washout; a refusal leaves status 2 and nothing written, not even the preview.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "DxfSupport.h"
#include "GcodeReplay.h"
#include "HotWireCheck.h"
#include "airfoil/AirfoilLoading.h"

namespace morvaine::test {
namespace {

namespace fs = std::filesystem;

class HotwireCommand : public ::testing::Test {
protected:
    fs::path dir;

    void SetUp() override {
        // Each test gets its own fresh folder. The home subfolder must exist before it is passed
        // to the command as --home.
        dir = makeTempFolder("morvaine-hotwire-");
        fs::create_directories(dir / "home");
    }
    void TearDown() override {
        // The error_code overload of remove_all keeps a failed removal from throwing out of
        // TearDown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // This is POSIX single-quote escaping. Each embedded quote closes the quoting, adds an escaped
    // quote and reopens it, so it's becomes 'it'\''s'. Every argument then reaches the command
    // unchanged, even an empty one such as the missing chord row.
    static std::string quoted(const std::string& s) {
        std::string q = "'";
        for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return q + "'";
    }
    int run(const std::vector<std::string>& args, std::string& err) {
        // QT_QPA_PLATFORM=offscreen lets the Qt part of the binary run with no display. Standard
        // output is thrown away and only standard error is kept in the err file.
        std::string cmd = "QT_QPA_PLATFORM=offscreen " + quoted(std::string(MORVAINE_BIN_DIR) + "/morvaine-cli") +
                          " hotwire --home " + quoted((dir / "home").string());
        for (const auto& a : args) cmd += " " + quoted(a);
        cmd += " >/dev/null 2>" + quoted((dir / "err").string());
        // std::system returns a wait status, not an exit code. WEXITSTATUS gives the code only if
        // the process exited normally, and a run killed by a signal reports -1.
        const int status = std::system(cmd.c_str());
        err = readBytes(dir / "err");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    static std::string data(const char* name) { return std::string(MORVAINE_TEST_DATA) + "/" + name; }
    // A tapered, swept panel with washout between two towers.
    std::vector<std::string> panel(std::vector<std::string> extra) const {
        // The root face sits at the 150 mm block offset, and the 600 mm span puts the tip face at
        // 750 mm on a 1000 mm machine. That is why a 700 mm machine width puts the tip beyond the
        // tower.
        std::vector<std::string> a{"--root", data("clarky.dat"), "--tip", data("naca2412.dat"), "--root-chord", "210",
                                   "--tip-chord", "140", "--span", "600", "--sweep", "45", "--washout", "2.5",
                                   "--kerf-root", "0.6", "--kerf-tip", "0.8", "--machine-width", "1000",
                                   "--block-offset", "150"};
        // Extras go after the panel's own options. A row that repeats one of them, such as
        // --machine-width 700 or an empty --root-chord, relies on the later value being the one
        // taken.
        a.insert(a.end(), extra.begin(), extra.end());
        return a;
    }
};

TEST_F(HotwireCommand, WrittenFileGivesTheSectionsBackAtTheirChordsAndWashout) {
    std::string err;
    ASSERT_EQ(run(panel({"--controller", "linuxcnc", "--inch-gcode", "-o", (dir / "core.ngc").string()}), err), 0) << err;
    // The file is replayed on the four axes XYUV, and any move the replay could not play lands in
    // problems.
    const GcodeReplay r = replayGcode(readBytes(dir / "core.ngc"), "XYUV");
    // gtest streams the message only on failure, so front() is never reached while problems is
    // empty.
    ASSERT_TRUE(r.problems.empty()) << r.problems.front();
    EXPECT_TRUE(r.inches);
    const auto edge = r.comment("front lower block edge at ");
    ASSERT_TRUE(edge);
    // The file states the block edge in inches because of --inch-gcode. Multiplying by 25.4 brings
    // it back to millimetres, the units of the chords and the kerf.
    const double edgeX = valueAfter(*edge, "X=U=") * 25.4, edgeY = valueAfter(*edge, "Y=V=") * 25.4;
    // Each face path is taken at its fraction of the machine width between the towers: 150/1000
    // gives the root face and 750/1000 the tip face.
    const auto root = facePath(r, 150.0 / 1000, edgeX, edgeY), tip = facePath(r, 750.0 / 1000, edgeX, edgeY);
    // Each face's own kerf is removed first, 0.6 mm at the root and 0.8 mm at the tip, so that the
    // found chord is the section's chord and not the wire's path.
    const FoundSection rs = findSection(withoutKerf(root, 0.6)), ts = findSection(withoutKerf(tip, 0.8));
    const Airfoil clarky = loadAirfoil(data("clarky.dat")).airfoil, naca = loadAirfoil(data("naca2412.dat")).airfoil;
    // fileChord gives the airfoil file's own chord length and angle. Multiplying by 210 or 140
    // gives the expected chord in millimetres.
    const FileChord rc = fileChord(clarky), tc = fileChord(naca);
    EXPECT_NEAR(rs.chord, rc.length * 210, 0.05);
    EXPECT_NEAR(ts.chord, tc.length * 140, 0.05);
    // Each section's angle is taken relative to its file's own chord angle, so only the twist
    // added by the command remains. The root twist minus the tip twist, converted from radians,
    // must come to the 2.5 degree washout.
    EXPECT_NEAR(((rs.angle - rc.angle) - (ts.angle - tc.angle)) * 180 / std::numbers::pi, 2.5, 0.05);
}

TEST_F(HotwireCommand, RefusalWritesNothing) {
    // An outline that runs to the leading edge and back along itself: one surface.
    std::string plate = "plate\n";
    // The outline runs from x=1.0 down to 0 and back up from 0.1 to 1.0, all at y=0. The return
    // pass lies exactly on the outward one.
    for (int i = 10; i >= 0; --i) plate += std::to_string(i / 10.0) + " 0\n";
    for (int i = 1; i <= 10; ++i) plate += std::to_string(i / 10.0) + " 0\n";
    writeBytes(dir / "plate.dat", plate);
    const struct {
        const char* name;
        std::vector<std::string> args;
        const char* told;
    } rows[] = {
        {"tip beyond the tower", {"--machine-width", "700"}, "beyond the tip-side tower"},
        {"kerf over a tenth", {"--kerf-root", "2"}, "over a tenth of the thinnest section"},
        {"one surface", {"--tip", (dir / "plate.dat").string()}, "one surface only"},
        {"travel", {"--travel", "150,300"}, "leave the machine's travel"},
        {"slot too deep", {"--spar", "60,8,40"}, "reaches the other surface"},
        {"axis letters", {"--axes", "XYXV"}, "four different ones"},
        {"missing chord", {"--root-chord", ""}, "missing --root-chord"},
    };
    for (const auto& row : rows) {
        // Each refusal is run twice. The run with --preview shows that a refusal stops the preview
        // as well as the G-code.
        for (const bool withPreview : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (withPreview ? " with preview" : ""));
            // The output is pre-filled so the check can tell that a refusal leaves an existing
            // file as it was, not truncated or replaced.
            writeBytes(dir / "core.nc", "earlier\n");
            std::vector<std::string> extra = row.args;
            extra.insert(extra.end(), {"-o", (dir / "core.nc").string()});
            if (withPreview) extra.insert(extra.end(), {"--preview", (dir / "core.png").string()});
            std::string err;
            EXPECT_EQ(run(panel(extra), err), 2);
            EXPECT_NE(err.find(row.told), std::string::npos) << err;
            EXPECT_EQ(readBytes(dir / "core.nc"), "earlier\n");
            EXPECT_FALSE(fs::exists(dir / "core.png"));
        }
    }
}

TEST_F(HotwireCommand, PreviewWrittenWithTheGcode) {
    // Both preview formats are checked. The type follows the file's extension, as read back from
    // its magic bytes.
    for (const char* preview : {"core.png", "core.pdf"}) {
        std::string err;
        ASSERT_EQ(run(panel({"--spar", "60,8,6", "-o", (dir / "core.nc").string(), "--preview", (dir / preview).string()}),
                      err),
                  0)
            << err;
        const std::string bytes = readBytes(dir / preview);
        EXPECT_EQ(bytes.substr(0, 4), std::string(preview).ends_with("png") ? "\x89PNG" : "%PDF") << preview;
        // The spar option has to reach the G-code as well, marked by its comment.
        EXPECT_NE(readBytes(dir / "core.nc").find("(spar slot)"), std::string::npos);
    }
}

}  // namespace
}  // namespace morvaine::test
