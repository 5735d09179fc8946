#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ControllerFixture.h"
#include "PrintFixture.h"
#include "airfoil/AirfoilPreparation.h"
#include "airfoil/AirfoilReader.h"
#include "commands/PrintCommands.h"
#include "rib/RibLayout.h"

namespace morvaine::test {
namespace {

constexpr double kTw = kTwipsPerMm;

class Drivers : public PrintFixture {
protected:
    struct Sheet {
        double originXmm, originYmm, chordTwips;
        float zoom;
    };
    std::vector<Sheet> sheets;
    int setupCalls = 0;
    bool setupAnswer = true;
    std::function<void()> onSetup;

    PrintJob job{project, settings, state, texts, platform, printer,
                 [this](DrawingSurface&, ViewState& v) {
                     sheets.push_back({v.originX / kTw, v.originY / kTw, v.chordTwips, v.zoom});
                     return true;
                 },
                 [this] {
                     ++setupCalls;
                     if (onSetup) onSetup();
                     return setupAnswer;
                 }};

    void SetUp() override {
        PrintFixture::SetUp();
        setPageValues(10, 15, 20);
        settings.marginLabels = false;  // the sheets' drawing alone; the labels are tested below
    }
};

TEST_F(Drivers, SixHundredMillimetresOverThreeLandscapeA4Sheets) {
    project.chord.set("600", 600);
    EXPECT_EQ(PrintTiled(job), PrintOutcome::Printed);

    EXPECT_EQ(printer.events, (std::vector<std::string>{"landscape", "paper 9", "begin", "newpage", "newpage", "end"}));
    ASSERT_EQ(sheets.size(), 3u);
    const double origins[] = {10, -242, -494};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(sheets[i].originXmm, origins[i], 1e-3);
        EXPECT_NEAR(sheets[i].originYmm, 50, 1e-4);
        EXPECT_EQ(sheets[i].zoom, 1);
        EXPECT_NEAR(sheets[i].chordTwips, 600 * kTw, 1e-2);
    }
    EXPECT_EQ(state.pageCount, 3);
    EXPECT_DOUBLE_EQ(state.printableLength, 252);
    EXPECT_EQ(platform.busyChanges, (std::vector<bool>{true, false}));
}

// The registration crosses: four per sheet when there are several sheets, at
// columns overlap/2 + printable and overlap/2; the right-hand column of one
// sheet falls on the same chord position as the left-hand column of the next.
TEST_F(Drivers, CrossesOfConsecutiveSheetsMarkTheSameChordPosition) {
    project.chord.set("600", 600);
    ASSERT_EQ(PrintTiled(job), PrintOutcome::Printed);
    ASSERT_EQ(printer.sheetCount(), 3u);
    std::vector<std::pair<double, double>> columns;  // chord positions of the two columns, per sheet
    for (std::size_t i = 0; i < 3; ++i) {
        const auto strokes = printer.sheetStrokes(i);
        ASSERT_EQ(strokes.size(), 8u);  // four crosses, two arms each
        std::vector<double> xs;
        for (const auto& s : strokes)
            if (s.x1 == s.x2) xs.push_back(s.x1 / kTw);  // vertical arms
        ASSERT_EQ(xs.size(), 4u);
        EXPECT_NEAR(xs[0], 10 + 252, 1e-3);
        EXPECT_NEAR(xs[2], 10, 1e-3);
        columns.push_back({xs[2] - sheets[i].originXmm, xs[0] - sheets[i].originXmm});
    }
    EXPECT_NEAR(columns[0].second, columns[1].first, 1e-3);
    EXPECT_NEAR(columns[1].second, columns[2].first, 1e-3);
}

TEST_F(Drivers, ATemplateThatFitsPrintsOneSheetWithoutOverlapOrCrosses) {
    EXPECT_EQ(PrintTiled(job), PrintOutcome::Printed);
    EXPECT_EQ(printer.events, (std::vector<std::string>{"landscape", "paper 9", "begin", "end"}));
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_NEAR(sheets[0].originXmm, 10, 1e-4);
    EXPECT_EQ(settings.overlap.mm, 0);
    EXPECT_EQ(state.pageCount, 1);
    EXPECT_TRUE(printer.surface.strokes.empty());
    EXPECT_EQ(setupCalls, 0);
}

TEST_F(Drivers, PaperCodeFollowsTheChosenPaper) {
    const std::pair<int, int> rows[] = {{0, 9}, {1, 1}, {2, 40}, {3, 5}, {4, 7}, {5, 12}, {6, 17}, {7, 8}};
    for (auto [index, code] : rows) {
        settings.paperIndex = index;
        printer.events.clear();
        ASSERT_EQ(PrintTiled(job), PrintOutcome::Printed);
        EXPECT_EQ(printer.paperCode, code) << index;
    }
}

// The page count is worked out when printing: a chord made longer after the
// page setup is never cut short by the count of the earlier evaluation.
TEST_F(Drivers, AChordChangedSinceThePageSetupIsPrintedWhole) {
    state = {252, 3};
    project.chord.set("900", 900);
    EXPECT_EQ(PrintTiled(job), PrintOutcome::Printed);
    EXPECT_EQ(sheets.size(), 4u);
    EXPECT_NEAR(sheets.back().originXmm + 900, 10 - 3 * 252 + 900, 1e-3);
    EXPECT_GT(sheets.back().originXmm + 900, 0) << "the trailing edge lands on the last sheet";
}

TEST_F(Drivers, SeveralSheetsWithoutOverlapShowThePageSetupFirst) {
    project.chord.set("600", 600);
    settings.overlap.mm = 0;

    setupAnswer = false;
    EXPECT_EQ(PrintTiled(job), PrintOutcome::Cancelled);
    EXPECT_EQ(setupCalls, 1);
    EXPECT_TRUE(printer.events.empty());

    setupAnswer = true;
    onSetup = [this] { settings.overlap.mm = 30; };
    EXPECT_EQ(PrintTiled(job), PrintOutcome::Printed);
    EXPECT_EQ(sheets.size(), 3u);  // 600 / 242
    EXPECT_NEAR(sheets[1].originXmm, 10 - 242, 1e-3);

    job.pageSetup = nullptr;
    settings.overlap.mm = 0;
    EXPECT_EQ(PrintTiled(job), PrintOutcome::NeedsSetup);

    settings.overlap.mm = 20;
    settings.marginTop.mm = settings.marginBottom.mm = 150;
    EXPECT_EQ(PrintTiled(job), PrintOutcome::NeedsSetup);
}

TEST_F(Drivers, PageSetupSwitchingToThePrintersPaperPrintsOnIt) {
    project.chord.set("600", 600);
    settings.overlap.mm = 0;
    onSetup = [this] { settings.paperIndex = kPrinterDefinedPaperIndex; };
    EXPECT_EQ(PrintTiled(job), PrintOutcome::Printed);
    EXPECT_EQ(printer.paperCode, kPaperPrinterDefined);
    EXPECT_EQ(sheets.size(), 1u);
}

TEST_F(Drivers, PrintAsksFirstAndTakesThePrintersOwnPaperWhenChosen) {
    platform.messageAnswers = {MessageAnswer::No};
    EXPECT_EQ(PrintTemplate(job), PrintOutcome::Declined);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastMessage().text, "Print naca2412");
    EXPECT_EQ(platform.lastMessage().icon, MessageIcon::Question);
    EXPECT_EQ(platform.lastMessage().buttons, MessageButtons::YesNo);
    EXPECT_EQ(platform.lastMessage().defaultButton, 0);  // Yes: the user asked to print
    EXPECT_TRUE(printer.events.empty());

    settings.paperIndex = kPrinterDefinedPaperIndex;
    settings.marginTop.mm = 12;
    settings.printPosition.mm = 70;
    project.chord.set("600", 600);  // longer than any sheet: the user was told in the page setup
    platform.messageAnswers = {MessageAnswer::Yes};
    EXPECT_EQ(PrintTemplate(job), PrintOutcome::Printed);
    EXPECT_EQ(printer.events, (std::vector<std::string>{"landscape", "paper 256", "begin", "end"}));
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_NEAR(sheets[0].originXmm, 12, 1e-4);
    EXPECT_NEAR(sheets[0].originYmm, 70, 1e-4);
    EXPECT_EQ(setupCalls, 0);
}

TEST_F(Drivers, PrinterFailureAbandonsTheDocumentAndIsReported) {
    project.chord.set("600", 600);
    printer.failOnNewPage = 1;
    EXPECT_EQ(PrintTiled(job), PrintOutcome::Failed);
    EXPECT_EQ(printer.events.back(), "abort");
    EXPECT_EQ(std::count(printer.events.begin(), printer.events.end(), "end"), 0);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastMessage().text, "Printing failed\r\npaper jam");
    EXPECT_EQ(platform.lastMessage().icon, MessageIcon::Information);
    EXPECT_FALSE(platform.busy);

    printer.failOnBegin = true;
    printer.events.clear();
    EXPECT_EQ(PrintOnPrinterPaper(job), PrintOutcome::Failed);
    EXPECT_EQ(printer.events, (std::vector<std::string>{"landscape", "paper 256", "begin", "abort"}));
}

TEST_F(Drivers, ADrawingErrorStopsTheDocumentWithoutAPrinterMessage) {
    job.drawSheet = [](DrawingSurface&, ViewState&) { return false; };
    EXPECT_EQ(PrintTiled(job), PrintOutcome::Failed);
    EXPECT_EQ(printer.events.back(), "abort");
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(Drivers, PrintingToAFileAsksForItsName) {
    printer.toFile = true;
    project.lastProjectFolder = "/tmp/ribs/";
    EXPECT_EQ(PrintTiled(job), PrintOutcome::Cancelled);  // save dialog cancelled: nothing, no message
    EXPECT_TRUE(printer.events.empty());
    EXPECT_TRUE(platform.messages.empty());
    ASSERT_EQ(platform.saveRequests.size(), 1u);
    const FileDialogRequest& r = platform.saveRequests[0];
    EXPECT_EQ(r.proposedName, "naca2412.pdf");
    EXPECT_EQ(r.defaultExtension, "pdf");
    EXPECT_EQ(r.filter, "(*.pdf)|*.pdf|");
    EXPECT_EQ(r.initialFolder, "/tmp/ribs/");
    EXPECT_TRUE(r.overwritePrompt);

    platform.saveFileAnswers = {std::string("/tmp/ribs/x.pdf")};
    EXPECT_EQ(PrintTiled(job), PrintOutcome::Printed);
    EXPECT_EQ(printer.outputFile, "/tmp/ribs/x.pdf");
}

// A PDF that cannot be written is a file to tell about, with where; the
// printer's own failures keep the printer text.
TEST_F(Drivers, AFileThatCannotBeWrittenIsToldAsSuch) {
    printer.failOnEnd = ErrorInfo{errnum::kPathNotFound, "No such file or directory: /gone/rib.pdf"};
    EXPECT_EQ(PrintTiled(job), PrintOutcome::Failed);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastMessage().text, "The PDF file could not be written:\r\nNo such file or directory: /gone/rib.pdf");
    EXPECT_EQ(printer.events.back(), "abort");
}

// An 800 mm rib 63.2 mm above the chord on A4 at the default 50 mm: the print
// offers 64 mm before the sheets come out; kept or taken, it prints.
TEST_F(Drivers, PrintOffersThePositionThatFitsBeforePrinting) {
    project.chord.set("800", 800);
    project.airfoil.yMax = 0.079;
    struct Row {
        MessageAnswer take;
        double position;
    };
    for (const Row& r : {Row{MessageAnswer::Yes, 64}, Row{MessageAnswer::No, 50}}) {
        SCOPED_TRACE(r.position);
        settings.printPosition.set("50", 50);
        platform.messages.clear();
        sheets.clear();
        platform.messageAnswers = {MessageAnswer::Yes, r.take};
        EXPECT_EQ(PrintTemplate(job), PrintOutcome::Printed);
        ASSERT_EQ(platform.messages.size(), 2u);
        EXPECT_NE(platform.lastMessage().text.find("Position that fits : 64 mm"), std::string::npos);
        ASSERT_FALSE(sheets.empty());
        EXPECT_NEAR(sheets[0].originYmm, r.position, 1e-4);
    }
    settings.printPosition.set("70", 70);  // fits: nothing more is asked
    platform.messages.clear();
    platform.messageAnswers = {MessageAnswer::Yes};
    EXPECT_EQ(PrintTemplate(job), PrintOutcome::Printed);
    EXPECT_EQ(platform.messages.size(), 1u);
}

// The real drawing routine on each sheet: the reference line starts at the
// sheet's origin, so the chord is cut at the printable length.
TEST_F(Drivers, RibDrawingOnEachSheetStartsAtTheSheetsOrigin) {
    AirfoilReadResult read = readAirfoilFile(std::string(MORVAINE_TEST_DATA) + "/naca2412.dat");
    ASSERT_TRUE(read.accepted());
    project.airfoil = std::move(read.airfoil);
    project.airfoil.name = "naca2412";
    ASSERT_TRUE(prepareAirfoil(project.airfoil).failures.empty());
    project.airfoilLoaded = true;
    project.chord.set("600", 600);
    RibGeometry geometry;
    job.drawSheet = ribSheetDrawer(project, settings, texts, platform, geometry);
    ASSERT_EQ(PrintTiled(job), PrintOutcome::Printed);
    ASSERT_EQ(printer.sheetCount(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto strokes = printer.sheetStrokes(i);
        // The reference line is the last stroke before the crosses.
        const RecordedStroke& ref = strokes[strokes.size() - 9];
        EXPECT_NEAR(ref.y1, 50 * kTw, 1e-3);
        EXPECT_NEAR(ref.x1, (10 - 252.0 * static_cast<double>(i)) * kTw - 1, 1e-2);
        EXPECT_NEAR(ref.x2 - ref.x1, 600 * kTw + 2, 1e-2);
    }
    EXPECT_TRUE(platform.messages.empty());
}

// The margin labels go into the band across the sheet that the drawing
// leaves free: below it when there is room, else above it, else nowhere
// (and the user is told once). The drawer stands for a template reaching
// `above` and `below` mm from the chord line.
class SheetLabelsTest : public PrintFixture {
protected:
    double above = 40, below = 20;
    PrintJob job{project, settings, state, texts, platform, printer,
                 [this](DrawingSurface& s, ViewState& v) {
                     const double y = v.originY;
                     s.line(0, y - above * kTw, 297 * kTw, y + below * kTw, 0);
                     return true;
                 },
                 nullptr};

    void SetUp() override {
        PrintFixture::SetUp();
        setPageValues(10, 15, 20);
        project.chord.set("600", 600);
        project.airfoil.yMax = 0.03;  // the crosses 18 mm above and below the chord line
    }
    // What was drawn on sheet i after the template's line.
    std::vector<RecordedStroke> labelStrokes(std::size_t i) const {
        auto strokes = printer.sheetStrokes(i);
        std::erase_if(strokes, [](const RecordedStroke& r) { return r.x1 == 0 && r.x2 == 297 * kTw; });
        return strokes;
    }
    std::vector<std::string> labelTexts() const {
        std::vector<std::string> t;
        for (const auto& r : printer.surface.texts) t.push_back(r.text);
        return t;
    }
};

TEST_F(SheetLabelsTest, EachSheetGetsItsLabelsAndA50MillimetreBarBesideTheTemplate) {
    struct Row {
        const char* what;
        double above, below;
        double blockTop;  // mm from the sheet's top edge
    };
    const Row rows[] = {
        {"room below: at the bottom edge", 40, 20, 210 - 6 - 10},
        {"the template reaches the bottom edge: above it", 20, 150, 6},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        above = row.above;
        below = row.below;
        printer = FakePrinter{};
        ASSERT_EQ(PrintTiled(job), PrintOutcome::Printed);
        ASSERT_EQ(printer.sheetCount(), 3u);
        EXPECT_EQ(labelTexts(), (std::vector<std::string>{"naca2412   Chord : 600 mm   Sheet 1 of 3", "50 mm",
                                                          "naca2412   Chord : 600 mm   Sheet 2 of 3", "50 mm",
                                                          "naca2412   Chord : 600 mm   Sheet 3 of 3", "50 mm"}));
        for (std::size_t i = 0; i < 3; ++i) {
            // Every stroke besides the template is a registration cross (at
            // the chord line's band) or one of the block's: the bar and its six ticks.
            int inBlock = 0, bars = 0;
            for (const auto& r : labelStrokes(i)) {
                const double top = std::min(r.y1, r.y2) / kTw, bottom = std::max(r.y1, r.y2) / kTw;
                if (top >= row.blockTop - 1e-6 && bottom <= row.blockTop + 10 + 1e-6) {
                    ++inBlock;
                    if (r.y1 == r.y2) {
                        EXPECT_NEAR(std::abs(r.x2 - r.x1) / kTw, 50, 1e-9);
                        ++bars;
                    }
                } else {
                    EXPECT_GE(top, 50 - 18 - 5 - 1e-6);
                    EXPECT_LE(bottom, 50 + 18 + 10 + 1e-6);
                }
            }
            EXPECT_EQ(inBlock, 7) << "sheet " << i;
            EXPECT_EQ(bars, 1) << "sheet " << i;
        }
        for (const auto& t : printer.surface.texts) {
            EXPECT_GE(t.y / kTw, row.blockTop - 1e-6);
            EXPECT_LE(t.y / kTw, row.blockTop + 10);
        }
        EXPECT_TRUE(platform.messages.empty());
    }
}

TEST_F(SheetLabelsTest, NoRoomBesideTheTemplateLeavesThemOutAndSaysSo) {
    above = 45;
    below = 150;  // 5 mm free at the top, 15 at the bottom: neither holds the labels clear of the rib
    ASSERT_EQ(PrintTiled(job), PrintOutcome::Printed);
    EXPECT_TRUE(printer.surface.texts.empty());
    EXPECT_EQ(printer.events.back(), "end");
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastMessage().text, "No room for the margin labels\r\nMove the print position");

    // Switched off in the page setup: nothing drawn, nothing said.
    settings.marginLabels = false;
    above = 20;
    below = 20;
    printer = FakePrinter{};
    platform.messages.clear();
    ASSERT_EQ(PrintTiled(job), PrintOutcome::Printed);
    EXPECT_TRUE(printer.surface.texts.empty());
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(ControllerTest, PrinterSetupWithoutAPrinterSaysPrintingGoesToAPdfFile) {
    FakePrinter printer;
    printer.installed = false;
    controller = std::make_unique<MainController>(project, settings, language, language, platform, view, &printer);
    loadWindow();
    chooseAirfoil("naca2412.dat");
    platform.messages.clear();
    EXPECT_TRUE(controller->runCommand(Command::PrinterSetup));
    EXPECT_EQ(printer.setupCalls, 0);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastMessage().text, language.text("FrmPrint", "34"));
    EXPECT_NE(platform.lastMessage().text.find("PDF"), std::string::npos);

    printer.installed = true;
    EXPECT_TRUE(controller->runCommand(Command::PrinterSetup));
    EXPECT_EQ(printer.setupCalls, 1);
}

}  // namespace
}  // namespace morvaine::test
