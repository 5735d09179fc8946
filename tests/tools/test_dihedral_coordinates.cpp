// The dihedral calculator (the third side of the triangle, the 89° limit,
// the refused divisions by zero) and the coordinates editor (its line
// format, insert, delete, open and save, the unsaved questions).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "DxfSupport.h"
#include "FakePlatform.h"
#include "airfoil/AirfoilReader.h"
#include "project/RibProject.h"
#include "text/Texts.h"
#include "tools/CoordinatesEditor.h"
#include "tools/DihedralCalculator.h"

namespace morvaine {
namespace {

namespace fs = std::filesystem;
using test::FakePlatform;

// Strings looked up by section and number. The expected messages, captions, dialog filters and
// error titles are built from them; for example, the open filter "Airfoils *.dat|*.dat|Airfoils
// *.cor|*.cor|" repeats MainTolbar 30.
const MapTexts& texts() {
    static const MapTexts t{
        {"FrmDiedre", "1", "Dihedral, lengths in"}, {"FrmDiedre", "3", "Limited to"},
        {"FrmDiedre", "4", "Length is 0"},          {"FrmDiedre", "5", "Angle is 0"},
        {"FrmDiedre", "6", "Fill in two boxes"},
        {"Frmcoord", "1", "Coordinates"},           {"Frmcoord", "10", "File name?"},
        {"Frmcoord", "11", "Title?"},               {"Frmcoord", "13", "Open anyway?"},
        {"Frmcoord", "16", "Clear all?"},           {"Frmcoord", "17", "Close anyway?"},
        {"Frmcoord", "20T", "Save list"},           {"Frmcoord", "21T", "Open file"},
        {"MainTolbar", "30", "Airfoils"},           {"Erreur", "1", "Error"},
        {"Erreur", "2", "in"}};
    return t;
}

// --- dihedral -----------------------------------------------------------------------------------

TEST(Dihedral, TheThirdSideFromTheOtherTwo) {
    // Each case leaves one box to compute from the other two; the fields are angle, length and
    // height. atan(50 / 500) = 5.71°, tan 5° × 500 = 43.744, and 43.744 / tan 5° = 499.996 from
    // the rounded height. At 45° the length equals the height, kept as the inch fraction 7.7/8.
    // Decimal results carry a leading space.
    struct Case {
        Unit unit;
        std::string angle, length, height;
        int box;
        std::string result;
    };
    const Case cases[] = {
        {Unit::Millimetres, "", "500", "50", DihedralCalculator::Angle, " 5.71"},
        {Unit::Millimetres, "5", "500", "", DihedralCalculator::Height, " 43.744"},
        {Unit::Millimetres, "5", "", "43.744", DihedralCalculator::Length, " 499.996"},
        {Unit::Inches, "45", "", "7.7/8", DihedralCalculator::Length, "7.7/8"},
    };
    for (const Case& c : cases) {
        FakePlatform platform;
        DihedralCalculator calc(c.unit, texts(), platform);
        calc.fields = {c.angle, c.length, c.height};
        // A successful compute returns true and shows no message.
        EXPECT_TRUE(calc.compute(c.box));
        EXPECT_EQ(calc.fields[static_cast<std::size_t>(c.box)], c.result) << c.angle << "/" << c.length << "/" << c.height;
        EXPECT_TRUE(platform.messages.empty());
    }
}

// boxToCompute picks the box from the boxes' contents and the order typed() reported them in.
// computeGiven then fills that box, or refuses with one message and leaves every box unchanged.
TEST(Dihedral, ComputeWorksOutTheBoxTheUserDidNotGive) {
    using D = DihedralCalculator;
    struct Case {
        const char* what;
        std::array<std::string, 3> fields;
        std::vector<int> typed;  // boxes typed in, in order
        int box;                 // the box Compute fills; -1: refused
    };
    // A single empty box is the one computed whatever was typed. With all three filled, the least
    // recently typed box is chosen; with only the length typed, the angle is chosen. Two empty
    // boxes are refused.
    const Case cases[] = {
        {"the one empty box", {"", "500", "50"}, {D::Length, D::Height}, D::Angle},
        {"the one empty box whatever was typed", {"5", "500", ""}, {D::Height, D::Angle, D::Length}, D::Height},
        {"all filled: the box typed least recently", {"5", "500", "43"}, {D::Height, D::Angle, D::Length}, D::Height},
        {"all filled, one retyped after a compute", {"5", "500", "43"}, {D::Length}, D::Angle},
        {"two empty boxes", {"5", "", ""}, {D::Angle}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakePlatform platform;
        D calc(Unit::Millimetres, texts(), platform);
        calc.fields = c.fields;
        for (int k : c.typed) calc.typed(k);
        EXPECT_EQ(calc.boxToCompute(), c.box);
        EXPECT_EQ(calc.computeGiven(), c.box >= 0);
        if (c.box < 0) {
            ASSERT_EQ(platform.messages.size(), 1u);
            EXPECT_EQ(platform.lastMessage().text, "Fill in two boxes");
            EXPECT_EQ(calc.fields, c.fields);
        } else {
            EXPECT_NE(calc.fields[static_cast<std::size_t>(c.box)], c.fields[static_cast<std::size_t>(c.box)]);
        }
    }
    // A computed box is no longer a given one: retyping the angle then
    // computes the height again, not the length.
    FakePlatform platform;
    // 5° and 500 give a height of 43.744. After the angle is retyped as 10, the given boxes are
    // angle and length, so the height becomes tan 10° × 500 = 88.163 and the length stays "500".
    D calc(Unit::Millimetres, texts(), platform);
    calc.fields = {"5", "500", ""};
    calc.typed(D::Angle);
    calc.typed(D::Length);
    ASSERT_TRUE(calc.computeGiven());
    EXPECT_EQ(calc.fields[D::Height], " 43.744");
    calc.fields[D::Angle] = "10";
    calc.typed(D::Angle);
    ASSERT_TRUE(calc.computeGiven());
    EXPECT_EQ(calc.fields[D::Length], "500");
    EXPECT_EQ(calc.fields[D::Height], " 88.163");
}

// The caption adds the unit, "mm". An angle of 95° gives one message, the angle box set to "89",
// and a height worked from 89°: tan 89° × 10 ≈ 572.9.
TEST(Dihedral, AnAngleAbove89IsToldAndSetTo89) {
    FakePlatform platform;
    DihedralCalculator calc(Unit::Millimetres, texts(), platform);
    EXPECT_EQ(calc.caption(), "Dihedral, lengths in mm");
    calc.fields = {"95", "10", ""};
    EXPECT_TRUE(calc.computeHeight());
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastMessage().text, "Limited to   89°");
    EXPECT_EQ(calc.fields[0], "89");
    EXPECT_NEAR(numberValue(calc.fields[2]), std::tan(89 * M_PI / 180) * 10, 0.001);
}

// Triangles with no answer return false and leave every box as it was. All boxes empty, or angle
// and height both 0, pass silently. A length of 0 when solving for the angle, or an angle of 0
// when solving for the length, is refused with one message.
TEST(Dihedral, NothingOrARefusalWhereTheTriangleHasNoAnswer) {
    struct Case {
        std::string angle, length, height;
        int box;
        std::string message;  // empty: nothing happens silently
    };
    const Case cases[] = {
        {"", "", "", DihedralCalculator::Angle, ""},
        {"0", "100", "0", DihedralCalculator::Length, ""},
        {"", "0", "50", DihedralCalculator::Angle, "Length is 0"},
        {"0", "", "50", DihedralCalculator::Length, "Angle is 0"},
    };
    for (const Case& c : cases) {
        FakePlatform platform;
        DihedralCalculator calc(Unit::Millimetres, texts(), platform);
        calc.fields = {c.angle, c.length, c.height};
        const auto before = calc.fields;
        EXPECT_FALSE(calc.compute(c.box));
        EXPECT_EQ(calc.fields, before) << "the boxes stay as they were";
        if (c.message.empty()) {
            EXPECT_TRUE(platform.messages.empty());
        } else {
            ASSERT_EQ(platform.messages.size(), 1u);
            EXPECT_EQ(platform.lastMessage().text, c.message);
        }
    }
}

// --- coordinates editor ----------------------------------------------------------------------

std::string fileText(const fs::path& p) {
    // Reads the whole file in binary so line endings are compared byte for byte.
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Members are built in declaration order, so project and platform exist before the editor that is
// given them. Each test works in its own temporary airfoil folder, whose path ends in "/".
struct CoordinatesFixture : ::testing::Test {
    fs::path folder = test::makeTempFolder("morvaine-coord-");
    RibProject project;
    FakePlatform platform;
    CoordinatesEditor editor{project, texts(), platform};

    CoordinatesFixture() { project.airfoilFolder = folder.string() + "/"; }
    ~CoordinatesFixture() override {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    // Fills the x and y boxes as typed text and enters the point.
    void enter(const std::string& x, const std::string& y) {
        editor.xField = x;
        editor.yField = y;
        editor.enter();
    }
};

// Each value is divided by the divisor and written with six decimals. y is right-aligned, so a
// minus sign takes one column of padding: -12.5 / 1000 gives "   -0.012500" where 12.5 gives "
// 0.012500". A divisor of 0 or an empty one reads as 1.
TEST_F(CoordinatesFixture, EnteredPointsAreDividedAndLinedUp) {
    struct Case {
        std::string divisor, x, y, line;
    };
    const Case cases[] = {
        {"1000", "1000", "-12.5", "1.000000   -0.012500"},
        {"1000", "1000", "12.5", "1.000000    0.012500"},
        {"1000", "250", "0", "0.250000    0.000000"},
        {"0", "0.5", "-0.03", "0.500000   -0.030000"},  // a divisor of 0 becomes 1
        {"", "0.5", "0.03", "0.500000    0.030000"},
    };
    for (const Case& c : cases) {
        editor.setDivisor(c.divisor);
        enter(c.x, c.y);
        EXPECT_EQ(editor.lines().back(), c.line) << c.divisor << " " << c.x << " " << c.y;
    }
    // The last, empty divisor leaves "1". Five points are counted, the list is unsaved, and focus
    // is back in the x box.
    EXPECT_EQ(editor.divisor(), "1");
    EXPECT_EQ(editor.coordLineCount(), 5);
    EXPECT_FALSE(editor.coordSaved());
    EXPECT_EQ(editor.focus(), CoordinatesField::X);
    enter("", "3");  // half a point is no point
    EXPECT_EQ(editor.lines().size(), 5u);
    // Displayed divisors group thousands with spaces.
    editor.setDivisor("1234567");
    EXPECT_EQ(editor.divisor(), "1 234 567");
}

// One answer is asked for, offering the line at the cursor (index 2), and it is inserted in front
// of each selected line. The selection moves with the original lines, from {0, 2, 4} to {1, 4, 7}.
TEST_F(CoordinatesFixture, InsertGoesInFrontOfEachSelectedLine) {
    for (const char* x : {"1", "2", "3", "4", "5"}) enter(x, "0");
    editor.selection = {0, 2, 4};
    editor.cursor = 2;
    platform.inputAnswers.push_back("0.5    0.1");
    editor.insertLine();
    ASSERT_EQ(editor.lines().size(), 8u);
    const std::vector<std::string> expected{"0.5    0.1", "1.000000    0.000000", "2.000000    0.000000",
                                            "0.5    0.1", "3.000000    0.000000", "4.000000    0.000000",
                                            "0.5    0.1", "5.000000    0.000000"};
    EXPECT_EQ(editor.lines(), expected);
    EXPECT_EQ(platform.inputRequests.back().proposed, "3.000000    0.000000");
    EXPECT_EQ(editor.selection, (std::set<int>{1, 4, 7})) << "the selected lines stay selected";

    editor.deleteSelected();  // the three original lines
    EXPECT_EQ(editor.lines(), (std::vector<std::string>{"0.5    0.1", "2.000000    0.000000", "0.5    0.1",
                                                        "4.000000    0.000000", "0.5    0.1"}));
    platform.inputAnswers.push_back("0.9    0.2");
    // editLine shows the current line in its prompt and replaces it with the answer; an empty
    // answer leaves it unchanged.
    editor.editLine(1);
    EXPECT_EQ(platform.inputRequests.back().prompt, "Modify the data 2.000000    0.000000 ?");
    EXPECT_EQ(editor.lines()[1], "0.9    0.2");
    platform.inputAnswers.push_back(std::string());  // an empty answer changes nothing
    editor.editLine(1);
    EXPECT_EQ(editor.lines()[1], "0.9    0.2");
}

// Opening reads the title and the point lines, names the list after the file's stem, and counts it
// as saved. Saving offers that name with ".dat" in the project's airfoil folder.
TEST_F(CoordinatesFixture, AFileOpenedAndSavedUnchangedKeepsItsLines) {
    const fs::path source = fs::path(MORVAINE_TEST_DATA) / "SD7003.dat";
    platform.openFileAnswers.push_back(source.string());
    editor.open();
    EXPECT_EQ(editor.title, "SD 7003");
    EXPECT_EQ(editor.lines().size(), 61u);
    EXPECT_EQ(editor.fileName, "SD7003");
    EXPECT_EQ(editor.coordLineCount(), 61);
    EXPECT_TRUE(editor.coordSaved());
    EXPECT_EQ(platform.openRequests.back().filter, "Airfoils *.dat|*.dat|Airfoils *.cor|*.cor|");

    const fs::path target = folder / "copy.dat";
    platform.saveFileAnswers.push_back(target.string());
    editor.save();
    EXPECT_EQ(platform.saveRequests.back().proposedName, "SD7003.dat");
    EXPECT_EQ(platform.saveRequests.back().initialFolder, project.airfoilFolder);
    std::string original = fileText(source);
    std::string expected;
    // Builds the expected copy: each piece between '\n' characters gets "\r\n", so the saved file
    // has the same lines with CRLF endings. A final '\n' adds no empty line.
    for (std::size_t start = 0; start < original.size();) {
        const std::size_t end = std::min(original.find('\n', start), original.size());
        expected += original.substr(start, end - start) + "\r\n";
        start = end + 1;
    }
    EXPECT_EQ(fileText(target), expected);
    // After saving, the name follows the chosen file's stem.
    EXPECT_EQ(editor.fileName, "copy");
    EXPECT_EQ(readAirfoilFile(target.string()).airfoil.points.size(),
              readAirfoilFile(source.string()).airfoil.points.size());
}

// Save checks the file name first, moving focus to its box, then the title. With either missing,
// no save dialog opens.
TEST_F(CoordinatesFixture, SaveNeedsANameAndATitle) {
    enter("1", "0");
    editor.save();
    EXPECT_EQ(platform.lastMessage().text, "File name?");
    EXPECT_EQ(editor.focus(), CoordinatesField::FileName);
    editor.fileName = "mine";
    editor.save();
    EXPECT_EQ(platform.lastMessage().text, "Title?");
    EXPECT_TRUE(platform.saveRequests.empty());
}

// The dialog answers with a path in a missing folder. The error title joins Erreur 1 and "
// Coord/Save", the list stays unsaved, and nothing is written.
TEST_F(CoordinatesFixture, AFailedSaveIsReportedAndLeavesTheListUnsaved) {
    enter("1", "0");
    editor.fileName = "mine";
    editor.title = "Mine";
    platform.saveFileAnswers.push_back((folder / "no" / "mine.dat").string());
    editor.save();
    EXPECT_EQ(platform.lastMessage().title, "Error Coord/Save");
    EXPECT_FALSE(editor.coordSaved());
    EXPECT_TRUE(fs::is_empty(folder));
}

// Unsaved points make close and open ask first, with No as the default button (1). Answering No
// keeps the list and opens no dialog.
TEST_F(CoordinatesFixture, UnsavedPointsAreAskedAboutBeforeClosingOrOpening) {
    EXPECT_TRUE(editor.close()) << "nothing typed: closes at once";
    enter("1", "0");
    enter("0", "0");
    platform.messageAnswers.push_back(MessageAnswer::No);
    EXPECT_FALSE(editor.close());
    EXPECT_EQ(platform.lastMessage().text, "Close anyway?");
    EXPECT_EQ(platform.lastMessage().defaultButton, 1) << "No preselected";

    platform.messageAnswers.push_back(MessageAnswer::No);
    editor.open();
    EXPECT_EQ(platform.lastMessage().text, "Open anyway?");
    EXPECT_TRUE(platform.openRequests.empty());

    // An unreadable file leaves the list as it was.
    platform.messageAnswers.push_back(MessageAnswer::Yes);
    platform.openFileAnswers.push_back((folder / "none.dat").string());
    editor.open();
    // The unreadable file is reported under "Error Coord/Open" and the two points remain.
    EXPECT_EQ(platform.lastMessage().title, "Error Coord/Open");
    EXPECT_EQ(editor.lines().size(), 2u);

    editor.fileName = "mine";
    editor.title = "Mine";
    platform.saveFileAnswers.push_back((folder / "mine.dat").string());
    editor.save();
    EXPECT_TRUE(editor.coordSaved());
    // The message count before closing shows that a saved list closes without asking.
    const std::size_t asked = platform.messages.size();
    EXPECT_TRUE(editor.close());
    EXPECT_EQ(platform.messages.size(), asked) << "after a save it closes at once";

    // Clear all asks first; on Yes the lines, file name, title and count are all emptied.
    platform.messageAnswers.push_back(MessageAnswer::Yes);
    editor.clearAll();
    EXPECT_TRUE(editor.lines().empty());
    EXPECT_TRUE(editor.fileName.empty() && editor.title.empty());
    EXPECT_EQ(editor.coordLineCount(), 0);
}

}  // namespace
}  // namespace morvaine
