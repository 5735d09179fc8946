/*
 * Tests for the page setup dialog, run against the fakes that PrintFixture supplies: project,
 * settings, run state, texts, platform and printer. Each test calls open(), which reads the stored
 * values, and then edits fields or picks a paper; each edit recomputes the printable length per
 * sheet and the page count. ok() checks those results and then writes the settings file, while
 * cancel() puts back the values the dialog opened with. The checks read the view, the settings and
 * their written text, the state, and the messages the fake platform recorded. With the fixture
 * values the tests use, A4 is 297 mm, the margins are 10 and 15, the overlap is 20, the print
 * position is 50 and the chord is 200.
 */
#include <gtest/gtest.h>

#include "PrintFixture.h"
#include "dialogs/PageSetupDialog.h"

namespace morvaine::test {
namespace {

class PageSetup : public PrintFixture {
protected:
    // Each test builds one dialog and reopens it freely; every open() starts again from the stored
    // settings, not from the view that was last shown.
    PageSetupDialog dialog{project, settings, state, texts, platform, &printer};
};

TEST_F(PageSetup, OpeningShowsTheStoredValuesAndTheTexts) {
    texts.set("TextButton", "1", "OK");
    dialog.open();
    const PageSetupView& v = dialog.view();
    // The caption is built from the fake printer's name, its orientation and the scale.
    EXPECT_EQ(v.caption, "Page setup : Fake printer - landscape, scale 1:1");
    EXPECT_EQ(v.papers.size(), kPaperCount);
    EXPECT_EQ(v.paperIndex, 0);
    EXPECT_EQ(v.fields[kFieldPosition], "50");
    EXPECT_EQ(v.fields[kFieldTop], "10");
    EXPECT_EQ(v.fields[kFieldBottom], "15");
    EXPECT_EQ(v.paperLengthLine, "Paper length : 297 mm");
    EXPECT_EQ(v.templateLengthLine, "Rib length : 200 mm");
    EXPECT_EQ(v.airfoilHeightLine, " 20 mm");  // 200 x 0.1 through "# ###.###", point dropped
    EXPECT_EQ(v.okButton, "OK");
    // Printer setup stays off while a listed paper is chosen; it is enabled only for the
    // printer-defined paper.
    EXPECT_FALSE(v.printerSetupEnabled);
}

// The margin labels: on when the settings file does not say, kept only on OK.
TEST_F(PageSetup, MarginLabelsOptionIsKeptInTheSettingsOnOk) {
    dialog.open();
    EXPECT_EQ(dialog.view().marginLabelsCheck, "Margin labels");
    EXPECT_TRUE(dialog.view().marginLabels);
    // Unticking and then cancelling leaves the stored option as it was.
    dialog.setMarginLabels(false);
    dialog.cancel();
    EXPECT_TRUE(settings.marginLabels);

    dialog.open();
    EXPECT_TRUE(dialog.view().marginLabels);
    dialog.setMarginLabels(false);
    ASSERT_TRUE(dialog.ok());
    EXPECT_FALSE(settings.marginLabels);
    // OK writes the option under the key EtiquettesMarge, as 0 for off.
    EXPECT_NE(settingsText().find("EtiquettesMarge=0"), std::string::npos);

    settings.marginLabels = true;  // the file is what the next opening reads
    dialog.open();
    EXPECT_FALSE(dialog.view().marginLabels);
}

// A4, margins 10 / 15, overlap 20: a 200 mm chord fits on one sheet and the
// overlap is forced to 0; a 600 mm chord needs three sheets of 252 mm.
TEST_F(PageSetup, ShortChordFitsOnOneSheetAndDropsTheOverlap) {
    // 297 - 10 - 15 = 272 mm without overlap, which holds the 200 mm chord on one sheet, so the
    // overlap is not needed.
    dialog.open();
    const PageSetupView& v = dialog.view();
    // Only the millimetre value drops to 0; the stored text keeps the user's 20.
    EXPECT_EQ(settings.overlap.mm, 0);
    EXPECT_EQ(v.fields[kFieldOverlap], "0");
    EXPECT_FALSE(v.overlapEnabled);
    EXPECT_TRUE(v.severalPagesSelected);
    EXPECT_FALSE(v.onePageEnabled);
    EXPECT_EQ(v.pagesLine, "Pages to print : 1");
    EXPECT_EQ(state.pageCount, 1);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(settings.overlap.text, "20");  // the text changes only on OK
}

TEST_F(PageSetup, LongChordNeedsThreeSheetsAndAsksForTheOverlap) {
    project.chord.set("600", 600);
    dialog.open();
    const PageSetupView& v = dialog.view();
    // 297 - 10 - 15 - 20 = 252 mm per sheet; 600 / 252 = 2.38, which rounds up to 3 sheets.
    EXPECT_DOUBLE_EQ(state.printableLength, 252);
    EXPECT_EQ(state.pageCount, 3);
    EXPECT_EQ(v.pagesLine, "Pages to print : 3");
    EXPECT_TRUE(v.overlapEnabled);
    EXPECT_TRUE(v.overlapLabelBold);
    EXPECT_TRUE(v.focusOverlap);
    EXPECT_FALSE(v.onePageEnabled);
    EXPECT_TRUE(platform.messages.empty());

    // Once the view reports that the focus was taken, later edits stop asking for the overlap
    // field again, but the label stays bold.
    dialog.focusTaken();
    dialog.editField(kFieldTop, "12");  // typing stays in the field being typed in
    EXPECT_FALSE(dialog.view().focusOverlap);
    EXPECT_TRUE(dialog.view().overlapLabelBold);
    dialog.editField(kFieldTop, "10");
    dialog.editField(kFieldOverlap, "40");  // each sheet advances 20 mm less
    EXPECT_EQ(settings.overlap.mm, 40);
    // 297 - 10 - 15 - 40 = 232; 600 / 232 = 2.59 is still 3 sheets.
    EXPECT_DOUBLE_EQ(state.printableLength, 232);
    EXPECT_EQ(dialog.view().pagesLine, "Pages to print : 3");
    // 297 - 25 - 80 = 192; 600 / 192 = 3.125, which rounds up to 4.
    dialog.editField(kFieldOverlap, "80");
    EXPECT_EQ(dialog.view().pagesLine, "Pages to print : 4");
}

TEST_F(PageSetup, MarginsAsLongAsThePaperLeaveNothingToPrint) {
    project.chord.set("600", 600);
    dialog.open();
    // With a top margin of 150 alone, 297 - 160 - 20 = 117 mm is left; the bottom margin of 150
    // then takes it below zero.
    dialog.editField(kFieldTop, "150");
    dialog.editField(kFieldBottom, "150");
    ASSERT_FALSE(platform.messages.empty());
    EXPECT_EQ(platform.lastMessage().text, " No printable length");
    EXPECT_EQ(platform.lastMessage().title, "Error");
    // Picking the paper again recomputes the layout and asks for focus on the overlap once more.
    dialog.pickPaper(0);
    EXPECT_TRUE(dialog.view().focusOverlap);

    // OK runs the same check, refuses, and leaves the stored file with the opening margin.
    EXPECT_FALSE(dialog.ok());
    EXPECT_EQ(platform.lastMessage().text, " No printable length");
    EXPECT_NE(settingsText().find("MargeHaut=10"), std::string::npos) << "refused values are not written";
}

TEST_F(PageSetup, AChordNeedingMoreThanAThousandSheetsBlamesTheChordNotTheMargins) {
    // 900000 / 252 is about 3571 sheets, over the 1000-sheet limit, so the message names the
    // template length and not the margins.
    project.chord.set("900000", 900000);
    dialog.open();
    ASSERT_FALSE(platform.messages.empty());
    EXPECT_EQ(platform.lastMessage().text.rfind("The template 900", 0), 0u) << platform.lastMessage().text;
    EXPECT_NE(platform.lastMessage().text.find(" mm would need more than 1000 sheets."), std::string::npos)
        << platform.lastMessage().text;
    platform.messages.clear();
    EXPECT_FALSE(dialog.ok());
    ASSERT_FALSE(platform.messages.empty());
    // On OK the sheet limit is reported again, not the no-printable-length error.
    EXPECT_EQ(platform.lastMessage().text.find("No printable length"), std::string::npos);
}

TEST_F(PageSetup, InchMarginsAreReadAsMillimetres) {
    project.lengthUnit = Unit::Inches;
    // The arguments are top, bottom, overlap, paper index and print position, all as inch text:
    // 1/2 in is 12.7 mm, 1 in is 25.4 mm and 2 in is 50.8 mm. Paper 1 is Letter, as the sum below
    // shows.
    writeMargins("1/2", "1/2", "1", 1, "2");
    // 24 in × 25.4 = 609.6 mm.
    project.chord.set("24", 609.6f);
    dialog.open();
    EXPECT_FLOAT_EQ(settings.marginTop.mm, 12.7f);
    EXPECT_FLOAT_EQ(settings.marginBottom.mm, 12.7f);
    EXPECT_FLOAT_EQ(settings.overlap.mm, 25.4f);
    EXPECT_FLOAT_EQ(settings.printPosition.mm, 50.8f);
    EXPECT_EQ(dialog.view().templateLengthLine, "Rib length : 24 in");
    // Letter 279.4 - 12.7 - 12.7 - 25.4 = 228.6 mm per sheet: 609.6 / 228.6 = 2.67
    EXPECT_NEAR(state.printableLength, 228.6, 1e-4);
    EXPECT_EQ(state.pageCount, 3);
}

TEST_F(PageSetup, PrintersOwnPaperPrintsOneSheetWithoutOverlap) {
    project.chord.set("600", 600);
    dialog.open();
    platform.messages.clear();
    // The printer-defined paper has no known length, so the dialog reminds the user once, forces a
    // single page and sets the overlap to 0.
    dialog.pickPaper(kPrinterDefinedPaperIndex);
    const PageSetupView& v = dialog.view();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastMessage().text, "Rib length : 600 mm must fit on the printer's paper ");
    EXPECT_EQ(platform.lastMessage().title, v.caption);
    EXPECT_EQ(v.paperLengthLine, "Paper set in the printer");
    EXPECT_TRUE(v.printerSetupEnabled);
    EXPECT_TRUE(v.onePageSelected);
    EXPECT_FALSE(v.severalPagesEnabled);
    EXPECT_FALSE(v.overlapEnabled);
    EXPECT_EQ(v.fields[kFieldOverlap], "0");
    EXPECT_EQ(settings.overlap.mm, 0);

    // Typing does not repeat the reminder; only picking the paper does.
    dialog.editField(kFieldTop, "12");
    // Still the single reminder from picking the paper.
    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(dialog.ok());
    EXPECT_EQ(settings.paperIndex, kPrinterDefinedPaperIndex);
    // kPrinterDefinedPaperIndex is stored as NumIndex=8.
    EXPECT_NE(settingsText().find("NumIndex=8"), std::string::npos);

    // The fake printer reports another name after its setup call, and the caption is rebuilt from
    // it.
    dialog.printerSetup();
    EXPECT_EQ(printer.setupCalls, 1);
    EXPECT_EQ(dialog.view().caption, "Page setup : Other printer - landscape, scale 1:1");
}

TEST_F(PageSetup, FoamTemplateWithoutOverlapIsToldHowManySheets) {
    // The overlap in the file is 0, so a template that needs several sheets has nothing to glue
    // them with.
    writeMargins("10", "15", "0", 0, "50");
    project.baseMode = BaseMode::Foam;
    project.chord.set("500", 500);
    project.foam.frontMargin.set("20", 20);
    project.foam.rearMargin.set("20", 20);
    dialog.open();
    // 500 + 20 + 20 = 540 mm; 297 - 25 = 272 per sheet, and 540 / 272 = 1.99 gives 2 sheets.
    EXPECT_FLOAT_EQ(project.foam.length, 540);
    EXPECT_EQ(dialog.view().templateLengthLine, "Foam template length : 540 mm");
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastMessage().text,
              "Enter an overlap: the template needs 2 sheets, glued where they overlap.");
    EXPECT_TRUE(dialog.view().overlapLabelBold);
    // Here the overlap label turns bold and a message is shown, but focus is not requested.
    EXPECT_FALSE(dialog.view().focusOverlap);
}

TEST_F(PageSetup, OkWithSeveralSheetsAndNoOverlapStaysOpen) {
    project.chord.set("600", 600);
    dialog.open();
    dialog.editField(kFieldOverlap, "0");
    // With no overlap, 272 mm per sheet gives 600 / 272 = 2.2, that is 3 sheets. OK refuses and
    // writes nothing, so the file keeps recouvrement=20.
    EXPECT_FALSE(dialog.ok());
    EXPECT_EQ(platform.lastMessage().text,
              "Enter an overlap: the template needs 3 sheets, glued where they overlap.");
    EXPECT_TRUE(dialog.view().overlapLabelBold);
    EXPECT_NE(settingsText().find("recouvrement=20"), std::string::npos);

    dialog.editField(kFieldOverlap, "25");
    // 297 - 25 - 25 = 247; 600 / 247 = 2.43, which rounds up to 3 sheets.
    EXPECT_TRUE(dialog.ok());
    EXPECT_EQ(settings.overlap.text, "25");
    EXPECT_DOUBLE_EQ(state.printableLength, 247);
    EXPECT_EQ(state.pageCount, 3);
    EXPECT_NE(settingsText().find("recouvrement=25"), std::string::npos);
}

TEST_F(PageSetup, OkWithAChordEqualToThePrintableLengthNeedsOneSheet) {
    // Overlap 0 and a 272 mm chord fill A4 exactly (10 + 272 + 15 = 297).
    writeMargins("10", "15", "0", 0, "50");
    project.chord.set("272", 272);
    dialog.open();
    // This is the boundary case: the chord is no longer than the printable length, so it takes one
    // sheet.
    EXPECT_TRUE(dialog.ok());
    EXPECT_DOUBLE_EQ(state.printableLength, 272.5);
    EXPECT_EQ(state.pageCount, 1);
}

TEST_F(PageSetup, OkKeepsEveryFieldAndWritesTheMarginsGroup) {
    dialog.open();
    dialog.editField(kFieldPosition, "60");
    dialog.editField(kFieldTop, "12.5");
    dialog.pickPaper(7);
    EXPECT_TRUE(dialog.ok());
    EXPECT_EQ(settings.printPosition.text, "60");
    EXPECT_EQ(settings.printPosition.mm, 60);
    EXPECT_EQ(settings.marginTop.text, "12.5");
    EXPECT_EQ(settings.paperIndex, 7);
    const std::string ini = settingsText();
    // The keys in the settings file: the two margins, the overlap, the paper index and the print
    // position.
    for (const char* line : {"MargeHaut=12.5", "MargeBas=15", "recouvrement=20", "NumIndex=7", "Ydprint=60"})
        EXPECT_NE(ini.find(line), std::string::npos) << line;
}

// A one-sheet rib prints without overlap, but the user's overlap stays in the
// settings for the next rib that needs several sheets to be glued.
TEST_F(PageSetup, OneSheetKeepsTheUsersOverlapForTheNextLongRib) {
    // Both a listed paper and the printer-defined one give a single sheet for a 200 mm rib.
    for (const int paper : {0, kPrinterDefinedPaperIndex}) {
        SCOPED_TRACE(paper);
        project.chord.set("200", 200);
        dialog.open();
        dialog.pickPaper(paper);
        EXPECT_EQ(dialog.view().fields[kFieldOverlap], "0");
        ASSERT_TRUE(dialog.ok());
        // The field showed 0, yet OK stores the user's 20 and not the forced value.
        EXPECT_EQ(settings.overlap, (LengthEntry{"20", 20}));
        EXPECT_NE(settingsText().find("recouvrement=20"), std::string::npos);

        project.chord.set("600", 600);
        dialog.open();
        dialog.pickPaper(0);
        EXPECT_EQ(dialog.view().fields[kFieldOverlap], "20");
        // The 600 mm rib brings the stored 20 back into the field, with 3 sheets.
        EXPECT_EQ(state.pageCount, 3);
        EXPECT_TRUE(dialog.ok());
    }
    // Within one opening: a paper long enough for one sheet, then a shorter one.
    project.chord.set("280", 280);
    dialog.open();
    dialog.editField(kFieldOverlap, "30");
    dialog.pickPaper(7);
    // Returning to A4, where 280 mm needs two sheets, brings back the overlap typed earlier in
    // this opening.
    dialog.pickPaper(0);
    EXPECT_TRUE(dialog.view().overlapEnabled);
    EXPECT_EQ(dialog.view().fields[kFieldOverlap], "30");
    EXPECT_EQ(settings.overlap.mm, 30);
}

TEST_F(PageSetup, CancelPutsBackWhatTheDialogOpenedWith) {
    project.chord.set("600", 600);
    dialog.open();
    dialog.editField(kFieldTop, "30");
    dialog.editField(kFieldOverlap, "0");
    dialog.pickPaper(7);
    // Cancel undoes the margin, the overlap and the paper edits at once.
    dialog.cancel();
    EXPECT_TRUE(dialog.cancelled());
    EXPECT_EQ(settings.marginTop.mm, 10);
    EXPECT_EQ(settings.marginTop.text, "10");
    EXPECT_EQ(settings.overlap.mm, 20);
    EXPECT_EQ(settings.paperIndex, 0);
    // The paper picked before cancelling never reaches the file.
    EXPECT_NE(settingsText().find("NumIndex=0"), std::string::npos);
}

// An 800 mm rib 63.2 mm high above the chord on A4 at the default 50 mm: OK
// offers 64 mm; the user takes it or keeps 50, and the dialog closes either way.
TEST_F(PageSetup, OkOffersThePrintPositionThatFitsTheTemplate) {
    // One row for each answer to the position question, with the position text and millimetres
    // expected after OK.
    struct Row {
        MessageAnswer answer;
        const char* text;
        float mm;
    };
    for (const Row& r : {Row{MessageAnswer::Yes, "64", 64}, Row{MessageAnswer::No, "50", 50}}) {
        SCOPED_TRACE(r.text);
        platform.messages.clear();
        project.chord.set("800", 800);
        // 0.079 × 800 = 63.2 mm above the chord and 0.02 × 800 = 16.0 mm below, more than the 50
        // mm position allows for.
        project.airfoil.yMax = 0.079;
        project.airfoil.yMin = -0.02;
        // The fake platform gives this answer to the next message.
        platform.messageAnswers = {r.answer};
        dialog.open();
        // An overlap of 20 keeps 800 mm printable on A4: 252 mm per sheet, 4 sheets.
        dialog.editField(kFieldOverlap, "20");
        ASSERT_TRUE(dialog.ok());
        ASSERT_EQ(platform.messages.size(), 1u);
        const MessageRequest& m = platform.messages[0];
        EXPECT_EQ(m.buttons, MessageButtons::YesNo);
        EXPECT_EQ(m.text,
                  "The template leaves the sheet\r\nAbove the chord : 63.2 mm, below : 16.0 mm\r\n"
                  "Position that fits : 64 mm\r\nTake it?");
        EXPECT_EQ(settings.printPosition.text, r.text);
        EXPECT_FLOAT_EQ(settings.printPosition.mm, r.mm);
        EXPECT_NE(settingsText().find(std::string("Ydprint=") + r.text), std::string::npos);
        // Puts back the stored margins and position 50, so the next row starts from the same file.
        writeMargins("10", "15", "20", 0, "50");
    }
}

TEST_F(PageSetup, TemplateHigherThanTheSheetIsToldWithoutAPosition) {
    project.chord.set("2500", 2500);  // 250 mm above the chord, A4 is 210 mm high
    dialog.open();
    ASSERT_TRUE(dialog.ok());
    ASSERT_EQ(platform.messages.size(), 1u);
    // A template that cannot fit gets only an OK message, and the position stays at 50.
    EXPECT_EQ(platform.messages[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(platform.messages[0].text.rfind("The template is higher than the sheet\r\n", 0), 0u);
    EXPECT_EQ(settings.printPosition.text, "50");
}

}  // namespace
}  // namespace morvaine::test
