// The rib components file as bytes: the written layout, reading it back, the
// earlier layout, and what is refused.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "DxfSupport.h"
#include "FakePlatform.h"
#include "commands/EntryMessages.h"
#include "formats/RibComponentsFile.h"
#include "text/Texts.h"
#include "project/RibProject.h"

#include "SettingsFixture.h"

namespace morvaine {
namespace {

using test::FakePlatform;
using namespace std::string_literals;

std::string fixture(const std::string& name) { return std::string(MORVAINE_TEST_DATA) + "/" + name; }

std::vector<std::string> crlfLines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto end = text.find("\r\n", pos);
        if (end == std::string::npos) {
            out.push_back(text.substr(pos) + "<no CR LF>");
            break;
        }
        out.push_back(text.substr(pos, end - pos));
        pos = end + 2;
    }
    return out;
}

// A project as right after a clear, with an airfoil name.
RibProject clearedProject(const char* unitSuffix = " mm") {
    RibProject p;
    p.lengthUnit = unitFromSuffix(unitSuffix);
    p.airfoil.name = "naca2412";
    p.airfoil.extension = "dat";
    return p;
}

// The refusal a rule gives to a file that reads well, applied to a cleared project.
std::optional<FileValueRefusal> ruleRefusalOf(const std::string& bytes) {
    const ProjectFileParse parsed = parseProjectFile(bytes);
    EXPECT_TRUE(parsed.ok());
    if (!parsed.ok()) return std::nullopt;
    RibProject p = clearedProject();
    EntryErrors errors;
    return applyProjectFile(*parsed.fields, p, errors);
}

// Reads bytes into a cleared project of the given unit.
RibProject readBack(const std::string& bytes, const char* unitSuffix = " mm") {
    RibProject p;
    p.lengthUnit = unitFromSuffix(unitSuffix);
    FakePlatform platform;
    MapTexts texts;
    // Read in the unit the program runs in, as the open command does.
    const ProjectFileParse parsed = parseProjectFile(bytes, p.unit());
    EXPECT_TRUE(parsed.ok()) << parsed.refusal.description;
    if (parsed.ok()) readShowingEntryErrors(platform, texts, [&](EntryErrors& e) { return applyProjectFile(*parsed.fields, p, e); });
    EXPECT_TRUE(platform.messages.empty());
    return p;
}

TEST(MrvWrite, EmptyProjectWritesOneSparAndOneHoleBlockInTheTableLayout) {
    const RibProject p = clearedProject();
    const std::string text = projectFileText(p);
    const std::vector<std::string> lines = crlfLines(text);
    const std::vector<std::string> expected = {
        "MRV V3.0 -02 Caution don't delete this file !!", "naca2412.dat", "naca2412", "", "0", "0", "200",
        "1.5", "0", "0", "0", "0", "0", " 1 ", "", "",
        "Spars", " 0 ", "0", "0", "0", "0", "0", "0", "0", "0", "0",
        "Holes", " 0 ", "0", "0", "0", "0", "0", "0", "0", "0",
        "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "",
        "End of File V 3.0.02 modif 02/10/2002"};
    EXPECT_EQ(lines, expected);
    // Nothing but CR LF ends a line.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), std::count(text.begin(), text.end(), '\r'));

    const RibProject back = readBack(text);
    EXPECT_EQ(back.sparLast, 0);
    EXPECT_EQ(back.holeLast, 0);
    EXPECT_EQ(back.spars[0], Spar{});
    EXPECT_EQ(back.holes[0], Hole{});
    EXPECT_EQ(projectFileText(back), text);
}

TEST(MrvWrite, EveryFieldSurvivesAWriteAndARead) {
    RibProject p = clearedProject();
    p.text.content = "Rib 3 \xC3\xA9tude";  // UTF-8 stays UTF-8
    p.text.x.set("12", 12);
    p.text.y.set("-4", -4);
    p.chord.set("185.5", 185.5f);
    p.leStock.set("6", 6);
    p.leKind = LeadingEdgeKind::VNotchSquare;
    p.leSquare.size.set("8", 8);
    p.leSquare.axisX.set("5", 5);
    p.leSquare.axisY.set("-1", -1);
    p.foam.wireCompensation.set("0.3", 0.3f);
    ASSERT_TRUE(p.addSpar());
    p.spars[0].position.set("25%", 0);
    p.spars[0].width.set("6", 6);
    p.spars[0].depth.set("4", 4);
    p.spars[0].upperMode = NotchMode::UnderSheeting;
    p.spars[0].lowerMode = NotchMode::UnderOutline;
    p.spars[0].kind = SparKind::ByDistance;
    p.spars[0].offset.set("2", 2);
    p.spars[1].position.set("40", 40);
    p.spars[1].fromTE = MeasuredFrom::TrailingEdge;
    p.spars[1].width.set("5", 5);
    ASSERT_TRUE(p.addHole());
    p.holes[1].position.set("90", 90);
    p.holes[1].size1.set("20", 20);
    p.holes[1].size2.set("8", 8);
    p.holes[1].shape = HoleShape::Rectangle;
    p.holes[1].centred = 1;
    p.holes[1].offsetY.set("-2", -2);
    p.teStock.set("10", 10);
    p.stationLineCount = 7;
    p.washout = -2.5f;
    p.foam.chordHeight.set("15", 15);
    p.foam.totalHeight.set("40", 40);
    p.foam.frontMargin.set("10", 10);
    p.foam.rearMargin.set("12", 12);
    p.baseMode = BaseMode::Foam;
    p.foam.teCutSide = SurfaceSide::Lower;
    p.heel.height.set("22.5", 22.5);
    updateFeatureLocations(p);

    const std::string text = projectFileText(p);
    const std::vector<std::string> lines = crlfLines(text);
    EXPECT_EQ(lines[13], " 0 ");      // leKind, a print line
    EXPECT_EQ(lines[17], " 1 ");      // sparLast
    EXPECT_EQ(lines[21], "1");        // upperMode, a write line
    EXPECT_EQ(lines[lines.size() - 10], "-2.5");  // washout, shortest form

    const RibProject back = readBack(text);
    EXPECT_EQ(projectFileText(back), text);
    EXPECT_EQ(back.text.content, p.text.content);
    EXPECT_EQ(back.chord, p.chord);
    EXPECT_EQ(back.leKind, LeadingEdgeKind::VNotchSquare);
    EXPECT_EQ(back.leSquare.axisY, p.leSquare.axisY);
    EXPECT_EQ(back.foam.wireCompensation, p.foam.wireCompensation);
    EXPECT_EQ(back.sparLast, 1);
    EXPECT_EQ(back.spars[0].position.text, "25%");
    EXPECT_EQ(back.spars[0].kind, SparKind::ByDistance);
    EXPECT_EQ(back.spars[0].offset, p.spars[0].offset);
    EXPECT_FLOAT_EQ(back.spars[0].positionFromLE, 185.5f * 0.25f);  // located on the file's chord
    EXPECT_FLOAT_EQ(back.spars[1].positionFromLE, 145.5f);          // 40 from the trailing edge
    EXPECT_EQ(back.holes[1], p.holes[1]);
    EXPECT_EQ(back.teStock, p.teStock);
    EXPECT_EQ(back.stationLineCount, 7);
    EXPECT_EQ(back.washout, -2.5f);
    EXPECT_EQ(back.baseMode, BaseMode::Foam);
    EXPECT_EQ(back.foam.teCutSide, SurfaceSide::Lower);
    EXPECT_EQ(back.foam.totalHeight, p.foam.totalHeight);
    EXPECT_FLOAT_EQ(back.foam.length, 185.5f + 10 + 12);
    EXPECT_EQ(back.heel.height, p.heel.height);
    EXPECT_EQ(back.airfoil.name, "naca2412");
    EXPECT_EQ(back.airfoil.extension, "dat");
}

TEST(MrvWrite, InchChordKeepsItsFractionText) {
    RibProject p = clearedProject(" in");
    p.chord.set("7.7/8", 200.025f);
    p.sheeting.set("1/16", 1.5875f);
    const RibProject back = readBack(projectFileText(p), " in");
    EXPECT_EQ(back.chord.text, "7.7/8");
    EXPECT_FLOAT_EQ(back.chord.mm, 200.025f);
    EXPECT_EQ(back.sheeting.text, "1/16");
    EXPECT_FLOAT_EQ(back.sheeting.mm, 1.5875f);
}

TEST(MrvWrite, HeelPercentageIsTakenOnTheFilesChord) {
    RibProject p = clearedProject();
    p.chord.set("150", 150);
    p.heel.length1.set("30%", 45);
    p.heel.length2.set("20", 20);
    p.baseMode = BaseMode::Heel;
    const RibProject back = readBack(projectFileText(p));
    EXPECT_EQ(back.heel.length1.text, "30%");
    EXPECT_DOUBLE_EQ(back.heel.length1.mm, 45.0);
    EXPECT_DOUBLE_EQ(back.heel.length2.mm, 20.0);
    EXPECT_DOUBLE_EQ(back.heel.totalLength, 65.0);
}

TEST(MrvWrite, ALineBreakInsideATextCannotShiftTheLines) {
    RibProject p = clearedProject();
    p.text.content = "two\r\nlines";
    const RibProject back = readBack(projectFileText(p));
    EXPECT_EQ(back.text.content, "two  lines");
    EXPECT_EQ(back.chord.text, "200");
}

TEST(MrvRead, EmptyHeelLengthsAndPrintFormsReadAlike) {
    RibProject p = clearedProject();
    std::string text = projectFileText(p);
    std::vector<std::string> lines = crlfLines(text);
    const std::size_t heel1 = 37;  // first line after the hole block
    ASSERT_EQ(lines[heel1 - 1], "0");
    lines[heel1] = "";
    lines[heel1 + 1] = "";
    lines[heel1 + 3] = " 4 ";  // station lines in the print form
    std::string edited;
    for (const auto& l : lines) edited += l + "\r\n";
    const RibProject back = readBack(edited);
    EXPECT_EQ(back.heel.length1.text, "0");
    EXPECT_EQ(back.heel.length2.text, "0");
    EXPECT_EQ(back.stationLineCount, 4);
}

TEST(MrvRead, CodesOutsideTheNamedValuesAreKeptAsRead) {
    std::vector<std::string> lines = crlfLines(projectFileText(clearedProject()));
    struct Code {
        std::size_t line;
        const char* value;
    };
    // leKind (a print line), a spar's notch modes, kind and side, a hole's
    // side and shape, the base code and the cut side.
    for (const Code& c : {Code{13, " 7 "}, Code{21, "3"}, Code{22, "200"}, Code{23, "9"}, Code{25, "4"},
                          Code{34, "2"}, Code{35, "5"}, Code{46, "2"}, Code{47, "255"}})
        lines[c.line] = c.value;
    std::string edited;
    for (const auto& l : lines) edited += l + "\r\n";
    const RibProject back = readBack(edited);
    EXPECT_EQ(storedNumber(back.baseMode), 2);
    EXPECT_EQ(storedNumber(back.spars[0].kind), 9);
    EXPECT_EQ(projectFileText(back), edited);
}

TEST(MrvRead, EarlierLayoutFixture) {
    const std::string bytes = test::readWhole(fixture("rib_earlier.mrv"));
    const ProjectFileParse parsed = parseProjectFile(bytes);
    ASSERT_TRUE(parsed.ok()) << parsed.refusal.description;
    const ProjectFileFields& f = *parsed.fields;
    EXPECT_EQ(f.layout, ProjectLayout::Earlier);
    EXPECT_EQ(f.airfoilFileName, "naca2412.dat");
    EXPECT_EQ(f.textContent, "naca2412 Chord : 180");
    EXPECT_EQ(f.textX, "12");
    EXPECT_EQ(f.textY, "-3");
    ASSERT_EQ(f.spars.size(), 2u);
    EXPECT_EQ(f.spars[1].kind, SparKind::Parallel);
    ASSERT_EQ(f.holes.size(), 1u);
    EXPECT_EQ(f.holes[0].centred, 1.0f);
    EXPECT_EQ(f.foamTotalHeight, "40");

    RibProject p;
    p.foam.totalHeight.set("55", 55);  // a settings value the file replaces
    FakePlatform platform;
    MapTexts texts;
    readShowingEntryErrors(platform, texts, [&](EntryErrors& e) { return applyProjectFile(f, p, e); });
    EXPECT_EQ(p.chord.text, "180");
    EXPECT_EQ(p.leKind, LeadingEdgeKind::Stock);
    EXPECT_EQ(p.foam.wireCompensation.text, "0");
    EXPECT_FLOAT_EQ(p.foam.wireCompensation.mm, 0.5f);
    EXPECT_EQ(p.sparLast, 1);
    EXPECT_EQ(p.spars[1].offset.text, "0");  // not in the earlier layout: as cleared
    EXPECT_EQ(p.teStock.text, "6");
    EXPECT_EQ(p.stationLineCount, 3);
    EXPECT_FLOAT_EQ(p.foam.totalHeight.mm, 40);
    EXPECT_EQ(p.foam.rearMargin.text, "12");
    EXPECT_EQ(p.baseMode, BaseMode::None);
    EXPECT_EQ(p.foam.teCutSide, SurfaceSide::Lower);
}

TEST(MrvRead, EarlierLayoutWithoutTextOrHashes) {
    std::string bytes = test::readWhole(fixture("rib_earlier.mrv"));
    auto replaceLine = [&](const std::string& from, const std::string& to) {
        const auto at = bytes.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        bytes.replace(at, from.size(), to);
    };
    replaceLine("naca2412 Chord : 180\xA7X12\xA7Y-3\r\n", "\xA7X\xA7\r\n");  // 3 characters: no text
    replaceLine("0#40\r\n", "5\r\n");
    replaceLine("0#1\r\n", "11\r\n");
    const ProjectFileParse parsed = parseProjectFile(bytes);
    ASSERT_TRUE(parsed.ok()) << parsed.refusal.description;
    EXPECT_EQ(parsed.fields->textContent, "");
    EXPECT_EQ(parsed.fields->textX, "0");
    EXPECT_EQ(parsed.fields->foamChordHeight, "5");
    EXPECT_FALSE(parsed.fields->foamTotalHeight.has_value());
    EXPECT_EQ(parsed.fields->baseMode, BaseMode::Heel);
    EXPECT_EQ(parsed.fields->teCutSide, SurfaceSide::Upper);
}

struct RefusalCase {
    const char* name;
    std::string bytes;
    int number;
};

std::string currentText() { return projectFileText(clearedProject()); }

std::string withLine(std::string text, std::size_t index, const std::string& line) {
    std::vector<std::string> lines = crlfLines(text);
    lines.at(index) = line;
    std::string out;
    for (const auto& l : lines) out += l + "\r\n";
    return out;
}

std::string earlierFixture() { return test::readWhole(fixture("rib_earlier.mrv")); }

class MrvRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(MrvRefusal, IsRefusedWithANumberAndADescription) {
    const RefusalCase& c = GetParam();
    const ProjectFileParse parsed = parseProjectFile(c.bytes);
    ASSERT_FALSE(parsed.ok());
    EXPECT_EQ(parsed.refusal.number, c.number);
    EXPECT_FALSE(parsed.refusal.description.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MrvRefusal,
    ::testing::Values(
        RefusalCase{"Empty", "", 321},
        RefusalCase{"AirfoilFile", test::readWhole(fixture("naca2412.dat")), 321},
        RefusalCase{"Binary", "\x7f" "ELF\x02\x01\x01\0\0\0\r\n\xff\xfe\0\x01"s + std::string(300, '\0'), 321},
        RefusalCase{"CurrentTruncatedInsideSpars", currentText().substr(0, 120), 62},
        RefusalCase{"CurrentWithoutItsEndLine", currentText().substr(0, currentText().rfind("End of File")), 62},
        RefusalCase{"CurrentEndLineReplaced", withLine(currentText(), 50, "something else"), 321},
        RefusalCase{"CurrentSparCountNotANumber", withLine(currentText(), 17, "two"), 321},
        RefusalCase{"CurrentSparCountTooLarge", withLine(currentText(), 17, " 12 "), 321},
        RefusalCase{"CurrentCodeTooLarge", withLine(currentText(), 21, "256"), 321},
        RefusalCase{"CurrentWashoutBeyondFloat", withLine(currentText(), 41, "1e39"), 321},
        RefusalCase{"EarlierSparCountOneTooMany", [] {
                        std::string b = earlierFixture();
                        b.replace(b.find("True\r\n1\r\n"), 9, "True\r\n2\r\n");
                        return b;
                    }(), 321},
        RefusalCase{"EarlierSparCountOneTooFew", [] {
                        std::string b = earlierFixture();
                        b.replace(b.find("True\r\n1\r\n"), 9, "True\r\n0\r\n");
                        return b;
                    }(), 321},
        RefusalCase{"EarlierKindNotTrueOrFalse", [] {
                        std::string b = earlierFixture();
                        b.replace(b.find("True"), 4, "Yes!");
                        return b;
                    }(), 321},
        RefusalCase{"EarlierTruncated", earlierFixture().substr(0, earlierFixture().size() - 12), 321},
        RefusalCase{"TooLarge", std::string(kMrvMaxFileBytes + 1, 'a'), 321}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// A chord that is not a positive length would overflow every drawing: the file
// is refused, naming the chord's line, whichever layout and unit it is read in.
TEST(MrvRead, AChordThatIsNotPositiveIsRefusedOnItsLine) {
    for (const char* chord : {"0", "-200", "0/8", "-7/8", "7/0", "./5", "abc", "", "1e39"}) {
        SCOPED_TRACE(chord);
        for (const auto& [bytes, line] : {std::pair{withLine(currentText(), 6, chord), "line 7"},
                                          std::pair{[&] {
                                                        std::string b = earlierFixture();
                                                        b.replace(b.find("\r\n180\r\n"), 7, "\r\n" + std::string(chord) + "\r\n");
                                                        return b;
                                                    }(),
                                                    "line 5"}}) {
            const ProjectFileParse parsed = parseProjectFile(bytes);
            ASSERT_FALSE(parsed.ok());
            EXPECT_EQ(parsed.refusal.number, 321);
            EXPECT_NE(parsed.refusal.description.find(std::string(line) + ": the chord"), std::string::npos)
                << parsed.refusal.description;
        }
    }
    for (const char* chord : {"185.5", " 200 "}) {
        SCOPED_TRACE(chord);
        EXPECT_TRUE(parseProjectFile(withLine(currentText(), 6, chord)).ok());
    }
    // An inch fraction is a length in inches only: read as millimetres it
    // would be drawn as its whole number (7/8 as 7 mm).
    for (const char* chord : {"7/8", "7.7/8"}) {
        SCOPED_TRACE(chord);
        EXPECT_TRUE(parseProjectFile(withLine(currentText(), 6, chord), Unit::Inches).ok());
        const ProjectFileParse mm = parseProjectFile(withLine(currentText(), 6, chord));
        ASSERT_FALSE(mm.ok());
        EXPECT_NE(mm.refusal.description.find("line 7: the chord"), std::string::npos) << mm.refusal.description;
    }
}

// numberValue reads "1.#QNAN" as 1 and "nan" as 0, and 1e30 would reach the
// DXF as it is: every length line is checked as --chord is, naming its line.
TEST(MrvRead, ALengthThatIsNoNumberOrTooLargeIsRefusedOnItsLine) {
    struct Case {
        std::size_t index;  // from 0
        const char* text;
        const char* why;
    };
    for (const Case& c : {Case{6, "1.#QNAN", "is not a number"}, Case{7, "nan", "is not a number"},
                          Case{7, "inf", "is not a number"}, Case{8, "0x1p3", "is not a number"},
                          Case{7, "1e30", "is larger than 1000000 mm"}, Case{6, "2000000", "is larger than"},
                          Case{4, "-1.#IND", "is not a number"}}) {
        SCOPED_TRACE(c.text);
        const ProjectFileParse parsed = parseProjectFile(withLine(currentText(), c.index, c.text));
        ASSERT_FALSE(parsed.ok());
        EXPECT_EQ(parsed.refusal.number, 321);
        const std::string& d = parsed.refusal.description;
        EXPECT_NE(d.find("line " + std::to_string(c.index + 1) + ": "), std::string::npos) << d;
        EXPECT_NE(d.find(c.why), std::string::npos) << d;
    }
    // The limit is on millimetres: 39000 in (990.6 m) passes, 40000 in does not.
    EXPECT_TRUE(parseProjectFile(withLine(currentText(), 7, "39000"), Unit::Inches).ok());
    EXPECT_FALSE(parseProjectFile(withLine(currentText(), 7, "40000"), Unit::Inches).ok());
    // Exponents and percentages are numbers.
    EXPECT_TRUE(parseProjectFile(withLine(currentText(), 7, "1.5E+00")).ok());
}

// --- the structure block ------------------------------------------------------------

TEST(MrvStructure, AFileWithEveryStructureValueRoundTripsByteForByte) {
    const std::string bytes = readProjectBytes(fixture("rib_structure.mrv"));
    for (const char* unit : {" mm", " in"}) {
        SCOPED_TRACE(unit);
        const RibProject p = readBack(bytes, unit);
        const StructureValues& s = p.structure;
        ASSERT_EQ(s.tabCount, 2);
        EXPECT_EQ(s.tabs[0].position.text, "15%");
        EXPECT_EQ(s.tabs[1].neck.text, "0");
        EXPECT_EQ(s.board.mode, BoardMode::Depths);
        EXPECT_EQ(s.hinge.bevel, 30.f);
        EXPECT_EQ(s.upperSheetingTo.text, "30%");
        EXPECT_EQ(projectFileText(p), bytes);
    }
    // In millimetres the lengths are read as such, the shares on the file's chord.
    const RibProject p = readBack(bytes);
    EXPECT_FLOAT_EQ(p.structure.tabs[0].positionFromLE, 30);
    EXPECT_FLOAT_EQ(p.structure.board.teDepth.mm, 20);
    EXPECT_FLOAT_EQ(p.structure.hinge.positionFromLE, 150);
    EXPECT_FLOAT_EQ(p.structure.lowerStopFromLE, 55);

    // Every other value of the block, the level board and the half rib among them, comes back too.
    RibProject q = readBack(bytes);
    q.structure.board = {BoardMode::Level, {"0", 0}, {"0", 0}, 1.25f};
    q.structure.halfRibEnd = {"33%", 33};
    q.structure.hinge = {};
    updateFeatureLocations(q);
    const std::string written = projectFileText(q);
    const RibProject r = readBack(written);
    EXPECT_EQ(r.structure, q.structure);
    EXPECT_EQ(projectFileText(r), written);
}

// The second sheeting runs and the slanted end are three lines before the
// block's end line, only in a file that has them.
TEST(MrvStructure, SecondRunsAndASlantedEndRoundTripByteForByte) {
    const std::string bytes = readProjectBytes(fixture("rib_structure_runs.mrv"));
    for (const char* unit : {" mm", " in"}) {
        SCOPED_TRACE(unit);
        const RibProject p = readBack(bytes, unit);
        EXPECT_EQ(p.structure.upperSheetingFrom.text, "50%");
        EXPECT_EQ(p.structure.lowerSheetingFrom.text, "120");
        EXPECT_EQ(p.structure.halfRibSlant, 12.5f);
        EXPECT_EQ(projectFileText(p), bytes);
    }
    const RibProject p = readBack(bytes);
    EXPECT_FLOAT_EQ(p.structure.upperRestartFromLE, 100);
    EXPECT_FLOAT_EQ(p.structure.lowerRestartFromLE, 120);
    // Without them the block is the one written before they existed.
    RibProject q = p;
    q.structure.upperSheetingFrom = q.structure.lowerSheetingFrom = {};
    q.structure.halfRibSlant = 0;
    const std::string plain = projectFileText(q);
    EXPECT_EQ(std::count(plain.begin(), plain.end(), '\n') + 3, std::count(bytes.begin(), bytes.end(), '\n'));
    EXPECT_EQ(readBack(plain).structure.halfRibEnd.text, "70%");

    // A damaged line among them is refused on its own line.
    const auto lineOf = [&](std::size_t pos) { return 1 + std::count(bytes.begin(), bytes.begin() + pos, '\n'); };
    const std::size_t restart = bytes.find("50%\r\n", bytes.find("Structure\r\n"));
    struct Case {
        std::string from, to;
        long line;
        const char* says;
    };
    const Case cases[] = {
        {"50%\r\n", "5O%\r\n", lineOf(restart), "the upper sheeting's second start"},
        {"12.5\r\n", "slant\r\n", lineOf(restart) + 2, "should hold the half rib end's slant"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        std::string damaged = bytes;
        damaged.replace(damaged.find(c.from, restart), c.from.size(), c.to);
        const ProjectFileParse parsed = parseProjectFile(damaged);
        ASSERT_FALSE(parsed.ok());
        const std::string& d = parsed.refusal.description;
        EXPECT_NE(d.find("line " + std::to_string(c.line)), std::string::npos) << d;
        EXPECT_NE(d.find(c.says), std::string::npos) << d;
    }
    // One that reads well but breaks a rule is refused as the rule says, on the block's line.
    std::string behind = bytes;
    behind.replace(restart, 3, "20%");
    const auto refused = ruleRefusalOf(behind);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->note.value, RibValue::UpperSheetingFrom);
    EXPECT_EQ(refused->note.message.key, "18");
}

TEST(MrvStructure, TheBlockFollowsTheEndLineWhereTheEarlierReaderStops) {
    // Up to its end line the file is, byte for byte, the file of the same rib
    // without its structure: a reader that stops at the end line (as the one
    // before the block did, reading nothing after it) opens that rib.
    const std::string withBlock = readProjectBytes(fixture("rib_structure.mrv"));
    const std::string end = std::string(kMrvTrailer) + "\r\n";
    const std::string upToEnd = withBlock.substr(0, withBlock.find(end) + end.size());
    RibProject p = readBack(withBlock);
    p.structure = StructureValues{};
    EXPECT_EQ(projectFileText(p), upToEnd);
    RibProject q = readBack(upToEnd);
    EXPECT_EQ(q.values(), p.values());
    // A rib without any structure writes no block, so files from before write back as they were.
    const std::string before = readProjectBytes(fixture("rib_two_spars.mrv"));
    EXPECT_EQ(projectFileText(readBack(before)).find(kMrvStructureHeader), std::string::npos);
    // Lines after the end line that are not the block are still left alone.
    EXPECT_EQ(readBack(upToEnd + "notes of the builder\r\n").values(), q.values());
}

TEST(MrvStructure, ABrokenOrRefusedBlockIsRefusedOnItsLine) {
    const std::string bytes = readProjectBytes(fixture("rib_structure.mrv"));
    const std::size_t at = bytes.find("Structure\r\n");
    const auto lineOf = [&](std::size_t pos) { return 1 + std::count(bytes.begin(), bytes.begin() + pos, '\n'); };
    const std::size_t header = static_cast<std::size_t>(lineOf(at));
    struct Case {
        const char* name;
        std::string bytes;
        const char* says;
    };
    std::string nineTabs = bytes;
    nineTabs.replace(at + 11, 1, "9");
    std::string outside = bytes;
    outside.replace(outside.find("130\r\n", at), 3, "199");
    const Case cases[] = {
        {"nine tabs", nineTabs, "the number of jig tabs (0 to 8) must lie between 0 and 8"},
        {"cut short", bytes.substr(0, bytes.size() - 18), "ends after line"},
        {"no end line", bytes.substr(0, bytes.size() - 18) + "End\r\n", "should be \"End of Structure\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProjectFileParse parsed = parseProjectFile(c.bytes);
        ASSERT_FALSE(parsed.ok());
        EXPECT_NE(parsed.refusal.description.find(c.says), std::string::npos) << parsed.refusal.description;
    }
    // A tab that reads well but lies outside the chord is refused as its rule says, on the block's line.
    const auto refused = ruleRefusalOf(outside);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->line, header);
    MapTexts texts;
    texts.set("Structure", "1", "A jig tab must lie within the chord.");
    EXPECT_EQ(fileValueRefusalInfo(*refused, texts).description,
              "Damaged rib components file: line " + std::to_string(header) +
                  ": structure: A jig tab must lie within the chord.");
}

TEST(MrvNames, OnlyPlainFileNamesAreLookedFor) {
    for (const char* ok : {"naca2412.dat", "NACA 2412.DAT", "x..dat", "e387"}) EXPECT_TRUE(isPlainFileName(ok)) << ok;
    for (const char* bad : {"", ".", "..", "../x.dat", "/etc/passwd", "sub/x.dat", "..\\x.dat", "C:\\x.dat",
                            "x\x01.dat"})
        EXPECT_FALSE(isPlainFileName(bad)) << bad;
}

// A folder as wide as the whole disk is read only up to limits, and the
// search says where it stopped instead of running for seconds without a word.
TEST(MrvAirfoilSearch, StopsAtItsLimitsAndSaysWhere) {
    namespace fs = std::filesystem;
    const fs::path top = test::makeTempFolder("morvaine-search-");
    fs::create_directories(top / "a" / "b" / "c");
    for (const char* s : {"s1", "s2", "s3", "s4", "s5"}) fs::create_directories(top / "w" / s);
    test::writeWhole(top / "a" / "b" / "c" / "deep.dat", "x");
    test::writeWhole(top / "w" / "s5" / "wide.dat", "x");
    using namespace std::chrono_literals;
    struct Case {
        const char* name;
        FolderSearchLimits limits;
        bool found;
    };
    const Case cases[] = {
        {"deep.dat", {}, true},
        {"deep.dat", {2, 1000, 2000ms}, false},      // three levels down
        {"wide.dat", {16, 6, 2000ms}, false},        // the fifth of five sub-folders, after top, a, b, c, w
        {"wide.dat", {16, 1000, -1ms}, false},       // out of time at once
        {"wide.dat", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " depth " + std::to_string(c.limits.depth) + " folders " +
                     std::to_string(c.limits.folders));
        const AirfoilFileSearch r = searchAirfoilFile({{top.string() + "/"}}, c.name, c.limits);
        EXPECT_EQ(r.used.has_value(), c.found);
        EXPECT_EQ(r.cutShort, c.found ? std::vector<std::string>{} : std::vector<std::string>{top.string() + "/"});
    }
    fs::remove_all(top);
}

}  // namespace
}  // namespace morvaine
