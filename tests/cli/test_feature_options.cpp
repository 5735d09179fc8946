// morvaine-cli's --spar and --hole against the editors: a rib edited through
// the editors' logic and saved reopens with the same lists, and its DXF is the
// DXF of the same rib given as batch options; refused entries write nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "DxfSupport.h"
#include "FakePlatform.h"
#include "RibFixture.h"
#include "dialogs/HolesEditor.h"
#include "dialogs/SparsEditor.h"
#include "formats/RibComponentsFile.h"

namespace morvaine::test {
namespace {

namespace fs = std::filesystem;

// The same rib that editAndSave enters, given as batch options: two spars and two holes in the
// command's comma form.
const std::vector<std::string> kBatchFeatures = {
    "--spar", "33%,6,6",
    "--spar", "25%,10,3,kind=parallel,lower=none,from=te",
    "--hole", "55%,12",
    "--hole", "120,30,8,shape=rect,y=3",
};

class FeatureOptions : public ::testing::Test {
protected:
    fs::path dir;

    void SetUp() override {
        std::random_device rd;
        // Two random_device values make the folder name unlikely to clash with another run.
        dir = fs::temp_directory_path() / ("morvaine-features-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(dir / "airfoils");
        fs::create_directories(dir / "home");
        // One copy of naca2412.dat serves both --airfoil, by its path, and --airfoils, by its
        // folder.
        fs::copy_file(fs::path(MORVAINE_TEST_DATA) / "naca2412.dat", dir / "airfoils" / "naca2412.dat");
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload keeps a failed cleanup from throwing in TearDown.
        fs::remove_all(dir, ec);
    }

    // Wraps a value in single quotes for the shell; each quote inside becomes '\'' (close, escaped
    // quote, reopen), so it's becomes 'it'\''s'.
    static std::string quoted(const std::string& s) {
        std::string q = "'";
        for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return q + "'";
    }
    // morvaine-cli dxf with args; its status, stderr in err.
    int dxf(const std::vector<std::string>& args, std::string& err) {
        // --home points at the test's own folder.
        std::string cmd = quoted(std::string(MORVAINE_BIN_DIR) + "/morvaine-cli") + " dxf --home " +
                          quoted((dir / "home").string());
        for (const auto& a : args) cmd += " " + quoted(a);
        // stderr goes to a file, which is then read into err.
        cmd += " 2>" + quoted((dir / "err").string());
        const int status = std::system(cmd.c_str());
        err = readBytes(dir / "err");
        // A run ended by a signal gives -1, which can match neither 0 nor 2.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::vector<std::string> airfoilRib(std::vector<std::string> features, const std::string& out) {
        // Chord 200, sheeting 1.5, LE stock 5 and TE stock 10 are the values editAndSave types in,
        // so the two routes can give equal DXFs.
        std::vector<std::string> args{"--airfoil", (dir / "airfoils" / "naca2412.dat").string(),
                                      "--chord", "200", "--sheeting", "1.5", "--le", "5", "--te", "10"};
        args.insert(args.end(), features.begin(), features.end());
        args.insert(args.end(), {"-o", (dir / out).string()});
        return args;
    }
    std::vector<std::string> savedRib(std::vector<std::string> features, const std::string& out) {
        // The saved rib names its airfoil, which the run looks for in the --airfoils folder.
        std::vector<std::string> args{(dir / "rib.mrv").string(), "--airfoils", (dir / "airfoils").string()};
        args.insert(args.end(), features.begin(), features.end());
        args.insert(args.end(), {"-o", (dir / out).string()});
        return args;
    }

    // The rib of kBatchFeatures, entered as a user enters it in the two editors, then saved.
    RibProject editAndSave() {
        RibProject p = plainProject(preparedAirfoil("naca2412.dat"));
        p.airfoil.extension = "dat";
        // Each entry holds the typed text and its value.
        p.chord = {"200", 200};
        p.sheeting = {"1.5", 1.5f};
        p.leStock = {"5", 5};
        p.teStock = {"10", 10};
        FakePlatform platform;
        const MapTexts texts;
        SparsEditor spars(p, texts, platform, {});
        spars.open();
        spars.setField(kSparLocation, "33%");
        spars.setField(kSparWidth, "6");
        spars.setField(kSparDepth, "6");
        spars.clickUpper(1);
        spars.clickLower(1);
        spars.apply();
        // The fields typed after add() must give the second batch spar,
        // 25%,10,3,kind=parallel,lower=none,from=te; the DXF comparison checks this.
        spars.add();
        spars.clickKind(1);
        spars.clickFromTE(1);
        spars.clickUpper(1);
        spars.setField(kSparLocation, "25%");
        spars.setField(kSparWidth, "10");
        spars.setField(kSparDepth, "3");
        // ok() must accept what was typed; the hole editor then edits the same project p.
        EXPECT_TRUE(spars.ok());

        HolesEditor holes(p, texts, platform, {});
        holes.open();
        holes.clickCentred(true);
        holes.setField(kHoleLocation, "55%");
        holes.setField(kHoleSize1, "12");
        holes.add();  // the typing goes into the first hole
        // The fields after add() must give the batch hole 120,30,8,shape=rect,y=3.
        holes.clickShape(1);
        holes.setField(kHoleLocation, "120");
        holes.setField(kHoleSize1, "30");
        holes.setField(kHoleSize2, "8");
        holes.setField(kHoleOffset, "3");
        EXPECT_TRUE(holes.ok());
        // The fake platform took no messages, so neither editor complained.
        EXPECT_TRUE(platform.messages.empty());

        // The path must be set before writing, since savedRib reads rib.mrv from this folder.
        p.projectPath = (dir / "rib.mrv").string();
        writeProjectFile(p);
        return p;
    }
};

TEST_F(FeatureOptions, SavedRibReopensEqualAndDrawsAsTheBatchOptions) {
    const RibProject edited = editAndSave();
    // sparLast and holeLast of 1 go with the two spars and two holes compared below.
    ASSERT_EQ(edited.sparLast, 1);
    ASSERT_EQ(edited.holeLast, 1);

    RibProject reopened;
    reopened.projectPath = edited.projectPath;
    EntryErrors errors;
    readProjectFile(reopened, errors);
    // Locations are updated after reading and before the lists are compared.
    updateFeatureLocations(reopened);
    EXPECT_FALSE(errors.any());
    EXPECT_EQ(reopened.sparLast, edited.sparLast);
    EXPECT_EQ(reopened.holeLast, edited.holeLast);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(reopened.spars[i], edited.spars[i]) << "spar " << i;
        EXPECT_EQ(reopened.holes[i], edited.holes[i]) << "hole " << i;
    }

    std::string err;
    ASSERT_EQ(dxf(savedRib({}, "saved.dxf"), err), 0) << err;
    ASSERT_EQ(dxf(airfoilRib(kBatchFeatures, "batch.dxf"), err), 0) << err;
    ASSERT_EQ(dxf(airfoilRib({}, "bare.dxf"), err), 0) << err;
    const std::string saved = readBytes(dir / "saved.dxf");
    EXPECT_EQ(saved, readBytes(dir / "batch.dxf"));
    // Checks that the features reach the output, so the equality above is not just two bare ribs.
    EXPECT_NE(saved, readBytes(dir / "bare.dxf"));  // the features are in it

    // Options given with the file replace its list; the other list stays the file's.
    std::vector<std::string> holesOnly(kBatchFeatures.begin() + 4, kBatchFeatures.end());
    std::vector<std::string> oneSpar{"--spar", "50%,8,0,kind=round,offset=2"};
    // Expected: the single spar replaces both saved spars, and the saved holes stay.
    std::vector<std::string> expected = oneSpar;
    expected.insert(expected.end(), holesOnly.begin(), holesOnly.end());
    ASSERT_EQ(dxf(savedRib(oneSpar, "replaced.dxf"), err), 0) << err;
    ASSERT_EQ(dxf(airfoilRib(expected, "expected.dxf"), err), 0) << err;
    EXPECT_EQ(readBytes(dir / "replaced.dxf"), readBytes(dir / "expected.dxf"));
    EXPECT_NE(readBytes(dir / "replaced.dxf"), saved);
}

struct RefusedCase {
    const char* name;
    std::vector<std::string> features;
    const char* told;  // part of what stderr says
};

TEST_F(FeatureOptions, RefusedEntriesWriteNothing) {
    std::vector<std::string> thirteenSpars, thirteenHoles;
    // Thirteen entries, one more than the limit of 12, placed at 10 to 130 on the 200 chord.
    for (int i = 1; i <= 13; ++i) {
        thirteenSpars.insert(thirteenSpars.end(), {"--spar", std::to_string(10 * i) + ",4,4"});
        thirteenHoles.insert(thirteenHoles.end(), {"--hole", std::to_string(10 * i) + ",4"});
    }
    const RefusedCase cases[] = {
        {"notch past the trailing edge", {"--spar", "198,10,5"}, "--spar 198,10,5: 198 is out of range: the spar"},
        {"notch ahead of the leading edge", {"--spar", "3,10,5"}, "3 is out of range"},
        {"spar 250 from the trailing edge", {"--spar", "250,10,5,from=te"}, "250 is out of range"},
        {"hole 250 from the trailing edge", {"--hole", "250,10,from=te"}, "250 is out of range: the hole"},
        {"second spar refused", {"--spar", "50,4,4", "--spar", "199,4,4"}, "199 is out of range"},
        {"thirteenth spar", thirteenSpars, "12 spars at most"},
        {"thirteenth hole", thirteenHoles, "12 holes at most"},
        {"unknown kind", {"--spar", "33%,6,6,kind=roud"}, "kind='roud' is not one of"},
        {"depth of a round spar", {"--spar", "33%,6,6,kind=round"}, "a round spar has no depth"},
        {"distance of a surface spar", {"--spar", "33%,6,6,offset=2"}, "only kind=round and kind=offset"},
        {"second size of a circle", {"--hole", "50%,20,10"}, "a circle has one size"},
        {"letter in a length", {"--hole", "50%,2o"}, "SIZE1 '2o' takes only the characters"},
        {"minus in a location", {"--spar", "-5,4,4"}, "LOC '-5' takes only"},
        {"missing depth", {"--spar", "50,4"}, "give LOC,WIDTH,DEPTH"},
        {"unknown item", {"--hole", "50,4,colour=red"}, "unknown item 'colour='"},
    };
    for (const RefusedCase& c : cases) {
        std::string err;
        // Status 2 marks a refusal, and stderr must hold the case's fragment.
        EXPECT_EQ(dxf(airfoilRib(c.features, "refused.dxf"), err), 2) << c.name;
        EXPECT_NE(err.find(c.told), std::string::npos) << c.name << ": " << err;
        // Every case uses the same output name, so this only holds if no refused run ever creates
        // it.
        EXPECT_FALSE(fs::exists(dir / "refused.dxf")) << c.name;
    }
}

// Values that would stop the drawing (a division by zero, a station outside
// the rib) or draw another length than written are refused with status 2,
// naming the option or the file's line, and nothing is written.
TEST_F(FeatureOptions, ValuesTheDrawingCannotTakeAreRefusedByName) {
    std::string err;
    EXPECT_EQ(dxf(airfoilRib({"--spar", "33%,0,6"}, "width0.dxf"), err), 2) << err;
    EXPECT_NE(err.find("--spar 33%,0,6: The width of a spar"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(dir / "width0.dxf"));

    struct FileCase {
        int line;  // of tests/data/rib_two_spars.mrv, replaced by text
        const char* text;
    };
    const FileCase cases[] = {
        {7, "33%"},   // the chord as a share of itself
        {7, "1/0"},   // an inch fraction in a millimetre file
        {8, "1/0"},   // the sheeting so, drawn as 1 mm before
        {9, "-1"},    // the leading-edge stock
        {19, "-1"},   // the first spar's position
        {20, "0"},    // its width
        {20, ""},
    };
    const std::string original = readBytes(fs::path(MORVAINE_TEST_DATA) / "rib_two_spars.mrv");
    for (const FileCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.line) + ": '" + c.text + "'");
        std::string bytes;
        std::size_t start = 0;
        for (int line = 1; line < c.line; ++line) start = original.find("\r\n", start) + 2;
        const std::size_t end = original.find("\r\n", start);
        bytes = original.substr(0, start) + c.text + original.substr(end);
        const fs::path mrv = dir / "bad.mrv";
        {
            std::ofstream out(mrv, std::ios::binary);
            out << bytes;
        }
        // Removes the previous case's output, so the check below only sees this run.
        fs::remove(dir / "bad.dxf");
        EXPECT_EQ(dxf({mrv.string(), "--airfoils", (dir / "airfoils").string(), "-o", (dir / "bad.dxf").string()},
                      err),
                  2)
            << err;
        // The message must name the edited line as "line N:".
        EXPECT_NE(err.find("line " + std::to_string(c.line) + ":"), std::string::npos) << err;
        EXPECT_FALSE(fs::exists(dir / "bad.dxf"));
    }
}

TEST_F(FeatureOptions, InchesAndTwelveEntriesAreTaken) {
    std::vector<std::string> twelve;
    // Twelve spars at 12 to 144, exactly the limit, must be taken.
    for (int i = 1; i <= 12; ++i) twelve.insert(twelve.end(), {"--spar", std::to_string(i * 12) + ",4,4"});
    std::string err;
    EXPECT_EQ(dxf(airfoilRib(twelve, "twelve.dxf"), err), 0) << err;
    // In inch units, fraction forms such as 1/4 and a negative y of -1/32 are accepted.
    EXPECT_EQ(dxf({"--airfoil", (dir / "airfoils" / "naca2412.dat").string(), "--unit", "in", "--chord", "8",
                   "--spar", "3.1/2,1/4,1/4", "--hole", "50%,1/4,y=-1/32", "-o", (dir / "in.dxf").string()},
                  err),
              0)
        << err;
}

}  // namespace
}  // namespace morvaine::test
