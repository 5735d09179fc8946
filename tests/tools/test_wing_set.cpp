// The whole-wing job: every rib's template at its own chord from one rib
// template (or between a root and a tip template), the DXF files, the ribs
// nested on sheets and the one document with every rib.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "DxfSupport.h"
#include "FakePlatform.h"
#include "FakePrinter.h"
#include "airfoil/AirfoilLoading.h"
#include "formats/DxfWriter.h"
#include "project/RibProject.h"
#include "text/Texts.h"
#include "tools/FullRibSetTool.h"
#include "tools/WingJob.h"
#include "tools/WingPrint.h"
#include "tools/WingSet.h"
#include "tools/WingSheets.h"

namespace morvaine {
namespace {

namespace fs = std::filesystem;
using test::FakePlatform;

// Built once and returned by reference, so it outlives every Panel and tool that is handed it.
const MapTexts& texts() {
    static const MapTexts t{{"FrmMorvevol", "21", "Set of"}, {"FrmMorvevol", "22", "ribs"},
                            {"FrmInsText", "6", "Chord"}, {"FrmPrint", "35", "sheet"}, {"FrmPrint", "36", "of"},
                            {"MainTolbar", "13", "Chord"}, {"MainTolbar", "25", "Rib"}, {"WingJob", "6", "Cancelled"},
                            {"RibFit", "1", "hole"},      {"RibFit", "5", "breaks through the upper surface"},
                            {"WingOutputs", "4", "mm with its label)"}, {"WingOutputs", "5", "does not fit on a sheet of"}};
    return t;
}

// Loads an airfoil from the test data folder. A file that does not open is recorded as a failure,
// and whatever airfoil the result holds is still returned.
Airfoil loaded(const std::string& file) {
    AirfoilLoadResult r = loadAirfoil(std::string(MORVAINE_TEST_DATA) + "/" + file, AirfoilLoadOptions{false, false});
    EXPECT_TRUE(r.opens()) << file;
    return r.airfoil;
}

// A position ending in '%' is kept only as its text, with 0 mm; any other position is parsed as
// millimetres. Width and depth texts come from std::to_string, so 6 becomes "6.000000".
Spar spar(const std::string& position, float width = 6, float depth = 3) {
    Spar s;
    s.position.set(position, position.back() == '%' ? 0.0f : std::stof(position));
    s.width.set(std::to_string(width), width);
    s.depth.set(std::to_string(depth), depth);
    s.upperMode = NotchMode::UnderSheeting;
    return s;
}

// A 12-rib panel, 250 mm at the root (NACA 2412, 161 points) to 150 mm at
// the tip (SD 7003, 62 points), written into a folder of its own.
struct Panel {
    // Each Panel writes into a fresh temporary folder, removed in the destructor. The error_code
    // overload keeps a failed removal from throwing.
    fs::path folder = test::makeTempFolder("wing");
    RibProject settingsProject;
    FakePlatform platform;
    // Declared after settingsProject and platform because it is built from them, and members are
    // built in declaration order.
    FullRibSetTool tool{settingsProject, texts(), platform};
    RibProject root;
    Settings settings;

    Panel() {
        settingsProject.generatedAirfoilFolder = folder.string();
        tool.setEndAirfoil(0, loaded("naca2412.dat"));
        tool.setEndAirfoil(1, loaded("SD7003.dat"));
        tool.countField = "10";
        tool.chordFields = {"250", "150"};
        // The plan must pass its checks before plan() is used by build().
        EXPECT_TRUE(tool.checkPlan());
        // The root template: 1.5 mm sheeting, no leading or trailing stock, so the outline runs
        // from 0 to the chord, and spar 1 at 25%.
        root = test::airfoilProject();
        root.sheeting.set("1.5", 1.5f);
        root.leStock.set("0", 0);
        root.teStock.set("0", 0);
        root.spars[0] = spar("25%");
    }
    ~Panel() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    // Given a tip, each rib's values run between the two templates; without one, the root template
    // alone serves every rib.
    WingBuild build(const RibProject* tip = nullptr) {
        return buildWingRibs(tool.plan(), tool.end(0), tool.end(1), root, tip, settings, texts());
    }
};

TEST(WingSet, EveryRibAtItsChordWithAPercentSparAtItsShareOfIt) {
    Panel panel;
    const WingBuild b = panel.build();
    ASSERT_TRUE(b.ok()) << b.refusal;
    ASSERT_EQ(b.ribs.size(), 12u);
    const std::vector<RibFileText> files = ribSetFileTexts(panel.tool.plan(), panel.tool.end(0), panel.tool.end(1));
    for (const WingRib& rib : b.ribs) {
        SCOPED_TRACE(rib.number);
        // Chords fall evenly over 11 steps: rib 1 is 250 mm, rib 6 is 250 - 500/11 = 204.545 mm,
        // rib 12 is 150 mm.
        const double chord = 250 - (rib.number - 1) * 100.0 / 11;
        EXPECT_NEAR(rib.chordMm, chord, 1e-3);
        EXPECT_NEAR(rib.project.chord.mm, chord, 1e-3);
        // A percentage spar scales with the chord: 62.5 mm on rib 1, 37.5 mm on rib 12.
        EXPECT_NEAR(rib.project.spars[0].positionFromLE, 0.25 * chord, 1e-3);
        // Each rib's airfoil text must match the plain set's file for the same number.
        EXPECT_EQ(rib.file.text, files[static_cast<std::size_t>(rib.number - 1)].text) << "exactly the set's file";
        // The drawing spans the chord: no stocks, so the outline runs from 0 to the chord.
        DxfWriter w;
        writeRibEntities(w, rib.project, rib.geometry);
        const DxfBox box = dxfEntityBox(w.content());
        EXPECT_NEAR(box.width(), chord, 0.05);
        // The automatic text names the rib and its chord.
        EXPECT_NE(rib.project.text.content.find("Rib " + std::to_string(rib.number) + " Chord : " +
                                                rib.project.chord.text + " mm"),
                  std::string::npos)
            << rib.project.text.content;
    }
    // Every rib on the stations of the end with more points.
    const std::size_t rootPoints = loaded("naca2412.dat").points.size();
    // NACA 2412 has more points than SD 7003, so the first and last ribs both carry the root's
    // point count.
    EXPECT_GT(rootPoints, loaded("SD7003.dat").points.size());
    EXPECT_EQ(b.ribs.front().project.airfoil.points.size(), rootPoints);
    EXPECT_EQ(b.ribs.back().project.airfoil.points.size(), rootPoints);
}

TEST(WingSet, ATypedTextStaysAsTyped) {
    Panel panel;
    panel.root.text.content = "Wing of Paul";
    // Marked as typed, the text is copied to every rib instead of being replaced by the automatic
    // one.
    panel.root.text.userEdited = true;
    const WingBuild b = panel.build();
    ASSERT_TRUE(b.ok()) << b.refusal;
    for (const WingRib& rib : b.ribs) EXPECT_EQ(rib.project.text.content, "Wing of Paul");
}

TEST(WingSet, ATipTemplateMovesAMillimetreSparLinearly) {
    Panel panel;
    panel.root.spars[0] = spar("60", 8, 4);
    RibProject tip = panel.root;
    tip.spars[0] = spar("30", 4, 2);
    tip.sheeting.set("0.5", 0.5f);
    const WingBuild b = panel.build(&tip);
    ASSERT_TRUE(b.ok()) << b.refusal;
    for (const WingRib& rib : b.ribs) {
        SCOPED_TRACE(rib.number);
        // f runs from 0 at rib 1 to 1 at rib 12. On rib 6, f = 5/11, so the spar sits at 60 -
        // 13.64 = 46.36 mm, is 6.18 mm wide, and the sheeting is 1.05 mm.
        const double f = (rib.number - 1) / 11.0;
        EXPECT_NEAR(rib.fraction, f, 1e-9);
        EXPECT_NEAR(rib.project.spars[0].positionFromLE, 60 - 30 * f, 1e-3);
        EXPECT_NEAR(rib.project.spars[0].width.mm, 8 - 4 * f, 1e-4);
        EXPECT_NEAR(rib.project.sheeting.mm, 1.5 - f, 1e-4);
    }
    // Without a tip template the millimetres stay as typed.
    const WingBuild same = panel.build();
    ASSERT_TRUE(same.ok());
    // A millimetre position is not scaled with the chord, so it stays at 60 on every rib.
    for (const WingRib& rib : same.ribs) EXPECT_NEAR(rib.project.spars[0].positionFromLE, 60, 1e-4);
}

// Half ribs halfway between the full ribs, named after the rib before them
// whatever letter the rib word gives the full ribs ("Nervure": ...N01).
TEST(WingSet, HalfRibsAreNamedAndNumberedAfterTheRibBefore) {
    Panel panel;
    RibSetPlan plan = panel.tool.plan();
    plan.ribWord = "Nervure";
    const WingBuild b = buildWingHalfRibs(plan, panel.tool.end(0), panel.tool.end(1), panel.root, nullptr,
                                          panel.settings, texts(), "40%", 0);
    ASSERT_TRUE(b.ok()) << b.refusal;
    ASSERT_EQ(b.ribs.size(), 11u);
    for (std::size_t k = 0; k < b.ribs.size(); ++k) {
        const WingRib& h = b.ribs[k];
        EXPECT_TRUE(h.half);
        EXPECT_EQ(wingRibNumber(h), "H" + std::to_string(k + 1));
        // Numbers below 10 get a leading zero: k = 0 gives H01, k = 9 gives H10.
        EXPECT_EQ(h.file.name, "naca2412&SD7003H" + std::string(k < 9 ? "0" : "") + std::to_string(k + 1) + ".dat");
        // A half rib's chord lies half a step past the rib before it: k = 0 gives 250 - 4.545 =
        // 245.455 mm.
        EXPECT_NEAR(h.chordMm, 250 - (static_cast<double>(k) + 0.5) * 100.0 / 11, 1e-3);
    }
}

// The structure runs between the templates too: a tab, its board and a
// sheeting stop given in millimetres at each end.
TEST(WingSet, ATipTemplateMovesTheStructureLinearly) {
    Panel panel;
    StructureValues& r = panel.root.structure;
    r.tabCount = 1;
    r.tabs[0].position.set("40", 40);
    r.tabs[0].width.set("10", 10);
    // From root to tip the tab moves 40 to 30 mm, the board's trailing-edge depth goes 20 to 14
    // mm, and the upper sheeting stop goes 60 to 40 mm.
    r.board = BoardLine{BoardMode::Depths, LengthEntry{"20", 20}, LengthEntry{"20", 20}, 0};
    r.upperSheetingTo.set("60", 60);
    RibProject tip = panel.root;
    tip.structure.tabs[0].position.set("30", 30);
    tip.structure.board.teDepth.set("14", 14);
    tip.structure.upperSheetingTo.set("40", 40);
    const WingBuild b = panel.build(&tip);
    ASSERT_TRUE(b.ok()) << b.refusal;
    for (const WingRib& rib : b.ribs) {
        SCOPED_TRACE(rib.number);
        const double f = (rib.number - 1) / 11.0;
        const StructureValues& s = rib.project.structure;
        EXPECT_NEAR(s.tabs[0].positionFromLE, 40 - 10 * f, 1e-3);
        EXPECT_NEAR(s.board.teDepth.mm, 20 - 6 * f, 1e-4);
        EXPECT_NEAR(s.upperStopFromLE, 60 - 20 * f, 1e-3);
    }
    // A feature at one end only cannot run between them.
    tip.structure.tabCount = 0;
    const WingBuild refused = panel.build(&tip);
    EXPECT_NE(refused.refusal.find("jig tabs"), std::string::npos) << refused.refusal;
}

TEST(WingSet, RefusesWhatCannotMakeEveryRib) {
    struct Case {
        const char* name;
        // Changes the root or the tip copy; withTip chooses whether the tip is passed to the build
        // at all.
        std::function<void(RibProject& root, RibProject& tip)> change;
        bool withTip;
        const char* says;
    };
    const Case cases[] = {
        {"another spar count", [](RibProject&, RibProject& t) { t.sparLast = 1; t.spars[1] = spar("40"); }, true,
         "numbers of spars"},
        {"another hole count", [](RibProject&, RibProject& t) { t.holeLast = 1; }, true, "numbers of holes"},
        {"a spar of another kind", [](RibProject&, RibProject& t) { t.spars[0].kind = SparKind::Circular; }, true,
         "spar 1"},
        {"a heel at one end only", [](RibProject&, RibProject& t) { t.baseMode = BaseMode::Heel; }, true, "heel"},
        // Without a notch: one would already break through the thin trailing edge of the ribs before.
        {"a spar beyond the tip chord",
         [](RibProject& r, RibProject&) {
             // 180 mm fits inside the 250 mm root but lies beyond the 150 mm tip chord.
             r.spars[0] = spar("180");
             r.spars[0].upperMode = NotchMode::None;
         },
         false, "spar 1 lies outside the chord"},
        {"a hole that breaks through the thinner ribs",
         [](RibProject& r, RibProject&) {
             r.holes[0].position.set("35%", 0);
             r.holes[0].size1.set("16", 16);
             r.holes[0].centred = 1;
         },
         false, "Hole 1 breaks through the upper surface"},
        {"stocks wider than the tip", [](RibProject& r, RibProject&) {
             // 80 + 80 = 160 mm of stock is more than the 150 mm tip chord.
             r.leStock.set("80", 80);
             r.teStock.set("80", 80);
         }, false, "stocks"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh Panel and folder for each case, so no change carries over and an empty folder
        // shows that nothing was written.
        Panel panel;
        RibProject tip = panel.root;
        c.change(panel.root, tip);
        const WingBuild b = panel.build(c.withTip ? &tip : nullptr);
        EXPECT_FALSE(b.ok());
        EXPECT_TRUE(b.ribs.empty());
        EXPECT_NE(b.refusal.find(c.says), std::string::npos) << b.refusal;
        EXPECT_TRUE(fs::is_empty(panel.folder)) << "nothing written";
    }
}

TEST(WingSet, OneDxfPerRibAndACancelLeavesOnlyCompleteFiles) {
    Panel panel;
    const WingBuild b = panel.build();
    ASSERT_TRUE(b.ok()) << b.refusal;
    const std::string folder = panel.folder.string() + "/";
    const WingWriteResult all = writeWingRibDxfFiles(b.ribs, folder);
    ASSERT_TRUE(all.completed) << all.error;
    ASSERT_EQ(all.written.size(), 12u);
    // File names carry a two-digit rib number: index 2 is rib 3, so R03.
    EXPECT_EQ(fs::path(all.written[2]).filename(), "naca2412&SD7003R03.dxf");
    // Cleared so the cancelled run below starts from an empty folder.
    for (const auto& f : all.written) fs::remove(f);

    // The callback returns false once three files are done; the result is incomplete but has no
    // error.
    const WingWriteResult part = writeWingRibDxfFiles(b.ribs, folder, [](int done, int) { return done < 3; });
    EXPECT_FALSE(part.completed);
    EXPECT_TRUE(part.error.empty());
    ASSERT_EQ(part.written.size(), 3u);
    int files = 0;
    // Only the three finished .dxf files may remain, each containing the EOF marker.
    for (const auto& e : fs::directory_iterator(panel.folder)) {
        ++files;
        EXPECT_EQ(e.path().extension(), ".dxf") << "no temporary left: " << e.path();
        EXPECT_NE(test::readBytes(e.path()).find("EOF"), std::string::npos) << "complete: " << e.path();
    }
    EXPECT_EQ(files, 3);
}

TEST(WingSet, NestedRibsStayInsideTheirSheetAndApart) {
    Panel panel;
    const WingBuild b = panel.build();
    ASSERT_TRUE(b.ok()) << b.refusal;
    // A 600 x 120 mm sheet must take all 12 ribs on exactly two sheets.
    const double w = 600, h = 120;
    const WingNesting nesting = nestWingRibs(b.ribs, w, h, texts());
    ASSERT_TRUE(nesting.ok()) << nesting.refusal;
    EXPECT_EQ(nesting.sheets.size(), 2u);
    std::size_t placed = 0;
    for (const NestedSheet& sheet : nesting.sheets) {
        // Each rib's box from the sheet file's own entities, rib by rib.
        std::vector<DxfBox> boxes;
        for (const NestedRib& r : sheet.ribs) {
            // Each rib is written alone into a sheet, so its own entities give its box.
            NestedSheet one;
            one.ribs.push_back(r);
            const std::string content = wingSheetDxfContent(b.ribs, one);
            const auto from = content.find("ENTITIES\r\n");
            ASSERT_NE(from, std::string::npos);
            // The entities begin right after the 10 characters "ENTITIES\r\n".
            boxes.push_back(dxfEntityBox(std::string_view(content).substr(from + 10)));
        }
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_GE(boxes[i].minX, 0);
            EXPECT_GE(boxes[i].minY, 0);
            EXPECT_LE(boxes[i].maxX, w);
            EXPECT_LE(boxes[i].maxY, h);
            for (std::size_t j = 0; j < i; ++j) {
                // Two ribs count as apart when, along at least one axis, they are at least 2 mm
                // from each other.
                const bool apart = boxes[i].minX >= boxes[j].maxX + 2 - 1e-6 || boxes[j].minX >= boxes[i].maxX + 2 - 1e-6 ||
                                   boxes[i].minY >= boxes[j].maxY + 2 - 1e-6 || boxes[j].minY >= boxes[i].maxY + 2 - 1e-6;
                EXPECT_TRUE(apart) << "ribs " << i << " and " << j;
            }
        }
        placed += sheet.ribs.size();
    }
    EXPECT_EQ(placed, b.ribs.size());

    // A 200 mm square is shorter than the 250 mm root chord, so the nesting is refused.
    const WingNesting tooSmall = nestWingRibs(b.ribs, 200, 200, texts());
    EXPECT_FALSE(tooSmall.ok());
    EXPECT_NE(tooSmall.refusal.find("does not fit"), std::string::npos);
}

TEST(WingSet, OneDocumentRibAfterRibEachSheetNamingItsRib) {
    Panel panel;
    WingBuild b = panel.build();
    ASSERT_TRUE(b.ok()) << b.refusal;
    // The root rib then needs two sheets, so the total exceeds the 12 ribs.
    panel.settings.paperIndex = 0;  // A4: the root rib needs two sheets
    panel.settings.overlap.set("20", 20);
    panel.settings.marginTop.set("10", 10);
    panel.settings.marginBottom.set("10", 10);
    test::FakePrinter printer;
    FakePlatform platform;
    const WingPrintResult r = printWingRibs(b.ribs, panel.settings, texts(), platform, printer);
    ASSERT_EQ(r.outcome, PrintOutcome::Printed);
    EXPECT_GE(r.sheetCount, 12);
    // One document: a single "begin", with every further sheet started by a page break.
    EXPECT_EQ(std::count(printer.events.begin(), printer.events.end(), "begin"), 1);
    EXPECT_EQ(std::count(printer.events.begin(), printer.events.end(), "newpage"), r.sheetCount - 1);
    for (int k : {1, 7, 12}) {
        const std::string label = "Rib " + std::to_string(k) + "   ";
        const bool found = std::any_of(printer.surface.texts.begin(), printer.surface.texts.end(),
                                       [&](const RecordedText& t) { return t.text.rfind(label, 0) == 0; });
        EXPECT_TRUE(found) << label;
    }

    test::FakePrinter cancelled;
    const WingPrintResult c =
        printWingRibs(b.ribs, panel.settings, texts(), platform, cancelled, [](int done, int) { return done < 2; });
    EXPECT_EQ(c.outcome, PrintOutcome::Cancelled);
    EXPECT_EQ(cancelled.events.back(), "abort");
}

// The dialogs' option: the set's checks, then every rib built before the
// first file, then the set's files and the templates.
TEST(WingJob, TheSetWithEveryRibsTemplateOrNothingAtAll) {
    Panel panel;
    panel.root.airfoilLoaded = true;
    test::FakePrinter printer;

    WingJob job(panel.root, panel.settings, texts(), panel.platform);
    job.makeDxf = job.makePdf = true;
    job.pdfPrinter = &printer;
    int told = 0;
    // With DXF and PDF both wanted for this 12-rib panel, the job reports a total of 24 steps and
    // reaches all of them.
    job.progress = [&told](int done, int total) {
        EXPECT_EQ(total, 24);
        told = done;
        return true;
    };
    // The tool runs the attached job as part of compute().
    panel.tool.wingJob = &job;
    ASSERT_EQ(panel.tool.compute(), RibSetOutcome::Written);
    EXPECT_EQ(told, 24);
    int dat = 0, dxf = 0;
    for (const auto& e : fs::directory_iterator(panel.folder)) {
        dat += e.path().extension() == ".dat";
        dxf += e.path().extension() == ".dxf";
    }
    EXPECT_EQ(dat, 12);
    EXPECT_EQ(dxf, 12);
    // Beside the 12 airfoil files and 12 DXF files, a ribs.csv is written, and the PDF goes to the
    // job's own path.
    EXPECT_TRUE(fs::is_regular_file(panel.folder / "ribs.csv"));
    EXPECT_EQ(printer.outputFile, job.pdfPath());
    EXPECT_EQ(printer.events.back(), "end");

    // A spar the tip cannot hold: told, and not even the set is written.
    Panel refused;
    refused.root.airfoilLoaded = true;
    // 200 mm is beyond the tip's 150 mm chord, so compute() refuses, writes not even the airfoil
    // files, and shows the spar message.
    refused.root.spars[0] = spar("200");
    refused.root.spars[0].upperMode = NotchMode::None;
    WingJob tooLong(refused.root, refused.settings, texts(), refused.platform);
    tooLong.makeDxf = true;
    refused.tool.wingJob = &tooLong;
    EXPECT_EQ(refused.tool.compute(), RibSetOutcome::Refused);
    EXPECT_TRUE(fs::is_empty(refused.folder));
    EXPECT_NE(refused.platform.lastMessage().text.find("spar 1 lies outside the chord"), std::string::npos);

    // No rib was open: the option is not offered and the set is made alone.
    Panel alone;
    // A default project has no airfoil loaded, so wanted() is false and only the set is written,
    // without any DXF file.
    WingJob none(RibProject{}, alone.settings, texts(), alone.platform);
    none.makeDxf = true;
    EXPECT_FALSE(none.wanted());
    alone.tool.wingJob = &none;
    EXPECT_EQ(alone.tool.compute(), RibSetOutcome::Written);
    for (const auto& e : fs::directory_iterator(alone.folder)) EXPECT_NE(e.path().extension(), ".dxf");
}

TEST(WingJob, ACancelTellsItAndLeavesTheEarlierFilesAsTheyWere) {
    Panel panel;
    panel.root.airfoilLoaded = true;
    test::FakePrinter printer;
    WingJob job(panel.root, panel.settings, texts(), panel.platform);
    job.makeDxf = job.makePdf = true;
    job.pdfPrinter = &printer;
    panel.tool.wingJob = &job;
    ASSERT_EQ(panel.tool.compute(), RibSetOutcome::Written);
    const fs::path dxf = panel.folder / "naca2412&SD7003R03.dxf";
    // The first run's files are kept byte for byte, to compare after the cancelled run.
    const std::string earlier = test::readBytes(dxf);
    const std::string table = test::readBytes(panel.folder / "ribs.csv");

    // Thinner ribs this time, cancelled during the PDF.
    panel.root.sheeting.set("3", 3);
    WingJob again(panel.root, panel.settings, texts(), panel.platform);
    again.makeDxf = again.makePdf = true;
    again.pdfPrinter = &printer;
    // Stopping once 14 steps are done cancels the PDF print, which ends with "abort".
    again.progress = [](int done, int) { return done < 14; };
    panel.tool.wingJob = &again;
    ASSERT_EQ(panel.tool.compute(), RibSetOutcome::Written);
    EXPECT_EQ(printer.events.back(), "abort");
    // After the cancel, nothing is reported as written, the cancel message is shown, and the
    // earlier DXF and table are untouched.
    EXPECT_TRUE(again.written().empty());
    EXPECT_EQ(panel.platform.lastMessage().text, texts().text("WingJob", "6"));
    EXPECT_EQ(test::readBytes(dxf), earlier);
    EXPECT_EQ(test::readBytes(panel.folder / "ribs.csv"), table);

    // Not cancelled, the same job replaces them.
    again.progress = {};
    ASSERT_EQ(panel.tool.compute(), RibSetOutcome::Written);
    EXPECT_NE(test::readBytes(dxf), earlier);
    EXPECT_EQ(again.written().size(), 14u) << "ribs.csv, 12 DXF files and the PDF";
}

}  // namespace
}  // namespace morvaine
