// morvaine-cli's value, base and text options against the dialogs: a rib
// edited through the dialogs' logic and saved draws the DXF of the same rib
// given as batch options, with the base on its layers; a value out of range
// is told and drawn corrected; what a dialog refuses writes nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "DxfSupport.h"
#include "FakePlatform.h"
#include "RibFixture.h"
#include "dialogs/BaseDialogs.h"
#include "dialogs/InsertedTextDialog.h"
#include "dialogs/RibValueDialogs.h"
#include "formats/RibComponentsFile.h"

namespace morvaine::test {
namespace {

namespace fs = std::filesystem;

// The dialogs edit a RibProject in memory through the fake platform, while the built binary draws
// DXF files. Both read the same copy of the airfoil.
class ValueOptions : public ::testing::Test {
protected:
    fs::path dir;
    FakePlatform platform;
    const MapTexts texts;

    void SetUp() override {
        dir = makeTempFolder("morvaine-values-");
        fs::create_directories(dir / "airfoils");
        fs::create_directories(dir / "home");
        fs::copy_file(fs::path(MORVAINE_TEST_DATA) / "naca2412.dat", dir / "airfoils" / "naca2412.dat");
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    static std::string quoted(const std::string& s) {
        std::string q = "'";
        for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return q + "'";
    }
    // Unlike the hotwire runs, standard output is left alone; only standard error is captured for
    // the checks.
    int dxf(const std::vector<std::string>& args, std::string& err) {
        std::string cmd = quoted(std::string(MORVAINE_BIN_DIR) + "/morvaine-cli") + " dxf --home " +
                          quoted((dir / "home").string());
        for (const auto& a : args) cmd += " " + quoted(a);
        cmd += " 2>" + quoted((dir / "err").string());
        const int status = std::system(cmd.c_str());
        err = readBytes(dir / "err");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // The output option is appended after the extras, so it always comes last.
    std::vector<std::string> airfoilRib(const std::vector<std::string>& extra, const std::string& out) {
        std::vector<std::string> args{"--airfoil", (dir / "airfoils" / "naca2412.dat").string(),
                                      "--chord", "200", "--sheeting", "1.5", "--te", "10"};
        args.insert(args.end(), extra.begin(), extra.end());
        args.insert(args.end(), {"-o", (dir / out).string()});
        return args;
    }
    // This rib carries the same sheeting and trailing edge stock as airfoilRib. Its leading edge
    // stock of 5 is matched on the batch side by the --le 5 that expectSavedDrawsAsBatch adds.
    RibProject ribToEdit() {
        RibProject p = plainProject(preparedAirfoil("naca2412.dat"));
        p.airfoil.extension = "dat";
        p.sheeting = {"1.5", 1.5f};
        p.leStock = {"5", 5};
        p.teStock = {"10", 10};
        return p;
    }
    // The saved rib's DXF and the batch options' DXF are the same file.
    void expectSavedDrawsAsBatch(RibProject& p, const std::vector<std::string>& batch, const char* name) {
        // The project is saved next to the outputs under the test's name. The saved run and the
        // batch run write to separate files so the two can be compared.
        p.projectPath = (dir / (std::string(name) + ".mrv")).string();
        writeProjectFile(p);
        std::string err;
        ASSERT_EQ(dxf({p.projectPath, "--airfoils", (dir / "airfoils").string(), "-o",
                       (dir / (std::string(name) + "-saved.dxf")).string()},
                      err),
                  0)
            << err;
        std::vector<std::string> args = batch;
        // The leading edge stock goes in front of the test's own batch options, matching leStock
        // in ribToEdit.
        args.insert(args.begin(), {"--le", "5"});
        ASSERT_EQ(dxf(airfoilRib(args, std::string(name) + "-batch.dxf"), err), 0) << err;
        // The comparison is byte for byte, so every entity, layer and number of the saved rib must
        // come out the same as from the options.
        EXPECT_EQ(readBytes(dir / (std::string(name) + "-saved.dxf")),
                  readBytes(dir / (std::string(name) + "-batch.dxf")));
    }
};

TEST_F(ValueOptions, HeelSquareAndTextDrawAsTheSavedRibOnTheirLayers) {
    RibProject p = ribToEdit();
    VNotchSquareDialog square(p, texts, platform, {});
    square.open();
    square.setField(kSquareSide, "6");
    square.setField(kSquareAxisX, "4");
    square.setField(kSquareAxisY, "0");
    square.ok();
    HeelDialog heel(p, texts, platform, {});
    heel.openFromMenu();  // the height it proposes sets the rib level
    heel.setField(kHeelAngle, "2");
    heel.setField(kHeelLength1, "30%");
    heel.setField(kHeelLength2, "20");
    ASSERT_TRUE(heel.ok());
    InsertedTextDialog text(p, texts, platform, {}, {});
    text.open();
    text.setField(kTextX, "60");
    text.setField(kTextY, "-8");
    text.pickSize(2);
    text.ok();
    // No message from any dialog means none of the values above was refused or corrected.
    ASSERT_TRUE(platform.messages.empty());
    // Each dialog field has its batch counterpart here. The heel angle of 2 becomes washout=2, and
    // the text size picked as 2 becomes --text-size 8; the byte comparison below holds the two
    // together.
    const std::vector<std::string> batch{"--le-square", "6,4,0", "--heel", "auto,30%,20,washout=2",
                                         "--text", "auto", "--text-at", "60,-8", "--text-size", "8"};
    expectSavedDrawsAsBatch(p, batch, "heel");

    // The batch file is read back with ezdxf. sequence lists its entities as the layer/type
    // strings compared below.
    const ReadBack rb = readBackWithEzdxf(dir / "heel-batch.dxf");
    const std::vector<std::string> seq = rb.sequence();
    ASSERT_GE(seq.size(), 4u) << rb.output;
    // The heel comes first on TALON, followed by the base's two polylines on BASE.
    EXPECT_EQ(std::vector<std::string>(seq.begin(), seq.begin() + 3),
              (std::vector<std::string>{"TALON/POLYLINE/2", "BASE/POLYLINE/2", "BASE/POLYLINE/2"}));
    EXPECT_NE(std::find(seq.begin(), seq.end(), "COFFR/POLYLINE/4c"), seq.end());  // the square
    // The rear leg meets the rib 20 mm ahead of the trailing edge; the front
    // leg, square to the base tilted by -2 degrees, meets it 60 mm further on.
    EXPECT_NEAR(rb.entities[1].x(1), 180.0, 1e-3);
    const double a = -2 * M_PI / 180;
    // The front leg lies 60 mm further forward, at 120, shifted along x by y times tan(-2 degrees)
    // because it stands square to the tilted base.
    EXPECT_NEAR(rb.entities[2].x(1), 120.0 - rb.entities[2].y(1) * std::tan(a), 1e-3);
}

TEST_F(ValueOptions, FoamTemplateDrawsAsTheSavedRibOnItsLayer) {
    RibProject p = ribToEdit();
    FoamTemplateDialog foam(p, texts, platform, {});
    foam.openFromMenu();
    const char* fields[] = {"20", "15", "10", "0.5", "50", "-3"};
    // fields[f] uses the field constant itself as the index. The six values line up only while
    // kFoamChordHeight is 0 and the constants run in order up to kFoamWashout.
    for (int f = kFoamChordHeight; f <= kFoamWashout; ++f) foam.setField(f, fields[f]);
    // The cut side picked here is given on the batch side as cut=lower.
    foam.clickCutSide(1);
    foam.ok();
    ASSERT_TRUE(platform.messages.empty());
    expectSavedDrawsAsBatch(p, {"--foam", "20,15,10,0.5,50,washout=-3,cut=lower"}, "foam");

    const ReadBack rb = readBackWithEzdxf(dir / "foam-batch.dxf");
    const std::vector<std::string> seq = rb.sequence();
    ASSERT_GE(seq.size(), 2u) << rb.output;
    EXPECT_EQ(std::vector<std::string>(seq.begin(), seq.begin() + 2),
              (std::vector<std::string>{"COFFR/POLYLINE/7", "COFFR/POLYLINE/4"}));
}

struct CorrectedCase {
    const char* name;
    // given holds the value out of range, same holds the value it is corrected to, and told is the
    // text expected on standard error.
    std::vector<std::string> given, same;  // same: the corrected value given plainly
    const char* told;
};

// For example, 300 station lines are told and drawn as 255, and an inch square side of 2.5 is
// drawn as 2.
TEST_F(ValueOptions, OutOfRangeValuesAreToldAndDrawnCorrected) {
    const CorrectedCase cases[] = {
        {"stock wider than the chord", {"--le", "250"}, {"--le", "0"}, "wider than the chord; it is set to 0"},
        {"square side", {"--le-square", "60,4,0"}, {"--le-square", "50,4,0"}, "limited to 50 mm"},
        {"square axis beyond the chord", {"--le-square", "6,250,0"}, {"--le-square", "6,0,0"}, "beyond the chord"},
        {"inch square side", {"--unit", "in", "--le-square", "2.5,1,0"}, {"--unit", "in", "--le-square", "2,1,0"},
         "limited to 2 inches"},
        {"heel washout", {"--heel", "auto,10,10,washout=25"}, {"--heel", "auto,10,10,washout=20"}, "limited to 20"},
        {"foam washout", {"--foam", "20,15,10,0,50,washout=-25"}, {"--foam", "20,15,10,0,50,washout=-20"},
         "limited to -20"},
        {"foam rear margin", {"--foam", "20,15,300,0,50"}, {"--foam", "20,15,0,0,50"}, "behind the trailing edge"},
        {"station lines", {"--stations", "300"}, {"--stations", "255"}, "set to 255"},
    };
    for (const CorrectedCase& c : cases) {
        std::string err, plainErr;
        // An out-of-range value is corrected, not refused, so the run still succeeds with status
        // 0.
        ASSERT_EQ(dxf(airfoilRib(c.given, "given.dxf"), err), 0) << c.name << ": " << err;
        EXPECT_NE(err.find(c.told), std::string::npos) << c.name << ": " << err;
        ASSERT_EQ(dxf(airfoilRib(c.same, "same.dxf"), plainErr), 0) << c.name << ": " << plainErr;
        // The value as corrected draws without a word; a note that the DXF holds no station
        // lines is about the format, not the value.
        std::string told;
        std::istringstream lines(plainErr);
        // Lines carrying ": note: " are dropped, so that only a correction or a refusal would
        // leave text behind.
        for (std::string line; std::getline(lines, line);)
            if (line.find(": note: ") == std::string::npos) told += line + "\n";
        EXPECT_EQ(told, "") << c.name;
        // The corrected drawing must be the same bytes as the one drawn from the corrected value
        // given plainly.
        EXPECT_EQ(readBytes(dir / "given.dxf"), readBytes(dir / "same.dxf")) << c.name;
    }
}

TEST_F(ValueOptions, RefusalsWriteNothing) {
    // Each case pairs the extra options with the text its refusal must contain. Every case has to
    // end with status 2 and no output file at all.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--heel", "auto,10,10", "--foam", "20,15,10,0,50"}, "not both"},
        {{"--heel", "auto,60%,50%"}, "exceed the chord"},
        // A leg beyond the chord is refused, not drawn as 0 after saying so.
        {{"--heel", "auto,300,20"}, "exceed the chord"},
        {{"--heel", "5,250,20"}, "exceed the chord"},
        {{"--chord", "0"}, "longer than 0"},
        {{"--text-size", "11"}, "sizes 5 to 10"},
        {{"--heel", "auto,10,10,washout=-5"}, "washout= '-5' takes only"},
        {{"--foam", "20,15,10,50"}, "give CHORDHEIGHT,FRONT,REAR,WIRE,TOTAL"},
        {{"--le-square", "6,4"}, "give SIDE,AXISX,AXISY"},
        {{"--text-at", "60"}, "give X,Y"},
    };
    for (const auto& [args, told] : cases) {
        std::string err;
        EXPECT_EQ(dxf(airfoilRib(args, "refused.dxf"), err), 2) << told;
        EXPECT_NE(err.find(told), std::string::npos) << told << ": " << err;
        EXPECT_FALSE(fs::exists(dir / "refused.dxf")) << told;
    }
}

}  // namespace
}  // namespace morvaine::test
