/*
 * Tests the paper table and the print layout through pure functions driven by data tables. Paper
 * names come from a language file, and codes and lengths follow the table's order. A template
 * length is split over sheets given top and bottom margins and overlap. The template's band above
 * and below the chord is checked for the airfoil, foam block and heel. A print position that cuts
 * the template off the sheet is moved to the nearest position on the measuring step that fits.
 */
#include <gtest/gtest.h>

#include "PrintFixture.h"
#include "print/PageLayout.h"
#include "print/Paper.h"
#include "RibFixture.h"
#include "settings/Language.h"
#include "settings/ProgramFolder.h"

#include <filesystem>

namespace morvaine::test {
namespace {

TEST(PaperTable, NamesCodesAndLengthsInSettingsOrder) {
    // The names are the language's: inches are "in" in English, "po" in French.
    const std::filesystem::path saved = programFolder();
    setProgramFolder(std::filesystem::path(MORVAINE_SOURCE_DIR) / "lang");
    const PaperTable t = paperTable(LanguageFile("english"));
    const PaperTable fr = paperTable(LanguageFile("francais"));
    setProgramFolder(saved);
    struct Row {
        const char* name;
        int code;
        double length;
        double height;  // the short side across which the print position runs
    };
    const Row rows[] = {
        {" A4 210 x 297 mm", 9, 297, 210},          {" Letter 8 1/2 x 11 in", 1, 279.4, 215.9},
        {" Fanfold 8 1/2 x 12 in", 40, 304.8, 215.9},  {" Legal 8 1/2 x 14 in", 5, 355.6, 215.9},
        {" Executive 7 1/4 x 10 1/2 in", 7, 266.7, 184.15}, {" B4 257 x 364 mm", 12, 364, 257},
        {" US B 11 x 17 in", 17, 431.8, 279.4},        {" A3 297 x 420 mm", 8, 420, 297},
        {" Paper set in the printer", 256, 0, 0},
    };
    for (std::size_t i = 0; i < kPaperCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(t[i].name, rows[i].name);
        EXPECT_EQ(t[i].code, rows[i].code);
        EXPECT_DOUBLE_EQ(t[i].lengthMm, rows[i].length);
        EXPECT_DOUBLE_EQ(t[i].heightMm, rows[i].height);
        // Only the entry at kPrinterDefinedPaperIndex reports itself printer-defined.
        EXPECT_EQ(isPrinterDefined(t[i]), i == kPrinterDefinedPaperIndex);
        const std::string english(rows[i].name);
        // Unit suffixes are translated: " in" becomes " po" in French, while " mm" stays.
        if (english.ends_with(" in")) {
            EXPECT_TRUE(fr[i].name.ends_with(" po")) << fr[i].name;
        }
        if (english.ends_with(" mm")) {
            EXPECT_TRUE(fr[i].name.ends_with(" mm")) << fr[i].name;
        }
    }
}

TEST(PaperTable, LanguageTextEqualToAnotherNameDoesNotMakeItThePrintersOwn) {
    // The language entry overrides paper 8's name with the A4 text. Printer-defined must still go
    // by index: t[0] stays ordinary and t[8] stays the printer's own.
    const MapTexts texts{{"FrmPrint", "tailleFeuille(8)", " A4 210 x 297 mm"}};
    const PaperTable t = paperTable(texts);
    EXPECT_FALSE(isPrinterDefined(t[0]));
    EXPECT_TRUE(isPrinterDefined(t[8]));
    // Out-of-range indices, 42 and −1, fall back to the first paper.
    EXPECT_EQ(&paperAt(t, 42), &t[0]);
    EXPECT_EQ(&paperAt(t, -1), &t[0]);
}

// The cases a user meets on A4 (297 mm) with the default margins 10 / 15.
TEST(SheetLayout, AcceptedLayoutOnA4) {
    struct Row {
        const char* what;
        double top, bottom, overlap, length;
        double printable;
        int pages;
    };
    // A4 gives 297 − 10 − 15 − 20 = 252 printable per sheet, and 600/252 ≈ 2.38 gives 3 sheets.
    // 504, exactly 2 × 252, still gives 3. A chord equal to the printable length gets 252.5 on 1
    // sheet. 300 mm of margins leave −3, 297 − 25 − 272 leaves 0, and 297 − 280 − 16.9 leaves 0.1;
    // all three give 0 pages.
    const Row rows[] = {
        {"600 mm chord over three sheets", 10, 15, 20, 600, 252, 3},
        {"exactly two printable lengths still takes a third sheet", 10, 15, 20, 504, 252, 3},
        {"chord equal to the printable length gets 0.5 mm", 10, 15, 20, 252, 252.5, 1},
        {"a sheet filled exactly without overlap", 10, 15, 0, 272, 272.5, 1},
        {"margins as long as the paper", 150, 150, 0, 200, -3, 0},
        {"overlap eats the rest", 10, 15, 272, 200, 0, 0},
        {"a sliver of printable length is not a print of thousands of sheets", 140, 140, 16.9, 600, 0.1, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const SheetLayout l = acceptedLayout(297, r.top, r.bottom, r.overlap, r.length);
        EXPECT_NEAR(l.printableLength, r.printable, 1e-9);
        EXPECT_EQ(l.pageCount, r.pages);
    }
}

TEST(SheetLayout, FitTestIncludesBothMargins) {
    // 297 − 10 − 15 = 272 mm is usable: 272 fits, 272.01 does not.
    EXPECT_TRUE(fitsOnOneSheet(297, 10, 15, 200));
    EXPECT_TRUE(fitsOnOneSheet(297, 10, 15, 272));   // exactly the sheet
    EXPECT_FALSE(fitsOnOneSheet(297, 10, 15, 272.01));
}

TEST(SheetLayout, TemplateLengthIsTheFoamTemplatesWhenActive) {
    RibProject p;
    p.chord.set("200", 200);
    p.foam.frontMargin.set("30", 30);
    p.foam.rearMargin.set("25", 25);
    EXPECT_DOUBLE_EQ(templateLength(p), 200);
    p.baseMode = BaseMode::Foam;
    p.foam.length = foamTemplateLength(p);
    // Only the foam mode lengthens the template: 200 + 30 + 25 = 255. The heel keeps the chord's
    // 200.
    EXPECT_DOUBLE_EQ(templateLength(p), 255);
    p.baseMode = BaseMode::Heel;
    EXPECT_DOUBLE_EQ(templateLength(p), 200);
}

// What the template draws across the sheet, for a 200 mm slab rib 12 mm above
// and 8 mm below the chord line.
TEST(TemplateBand, AirfoilFoamTemplateAndHeel) {
    struct Row {
        const char* what;
        BaseMode base;
        bool inverted;
        double above, below;
    };
    // The slab of 0.06 and 0.04 on 200 mm gives 12 above and 8 below. The foam block puts the
    // chord 30 above its base in a 50 mm block, leaving 20 above. The heel reaches 25 below.
    const Row rows[] = {
        {"the airfoil alone", BaseMode::None, false, 12, 8},
        {"the inverted view turns it over", BaseMode::None, true, 8, 12},
        {"a foam block 30 below and 20 above the chord", BaseMode::Foam, false, 20, 30},
        {"the foam block inverted", BaseMode::Foam, true, 30, 20},
        {"a levelling heel 25 below the chord", BaseMode::Heel, false, 12, 25},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        RibProject p = plainProject(slabAirfoil(0.06, 0.04));
        p.baseMode = r.base;
        p.invertAirfoil = r.inverted;
        p.foam.chordHeight.set("30", 30);
        p.foam.totalHeight.set("50", 50);
        p.foam.frontMargin.set("10", 10);
        p.foam.rearMargin.set("10", 10);
        p.heel.height.set("25", 25);
        p.heel.length2.set("20", 20);
        p.heel.length1.set("100", 100);
        p.heel.totalLength = 120;
        const TemplateBand band = templateBand(p);
        EXPECT_NEAR(band.above, r.above, 1e-4);
        EXPECT_NEAR(band.below, r.below, 1e-4);
    }
}

TEST(TemplateBand, PrintPositionAgainstTheSheetHeight) {
    struct Row {
        const char* what;
        double above, below, height, position, step;
        bool fits, possible;
        double fitting;
    };
    // "Top cut": 63.2 above a position of 50 moves up to the next whole mm, 64. "Bottom cut": 190
    // + 30.4 > 210, so the largest whole mm ≤ 210 − 30.4 = 179.6 is 179. Between 63.2 and 63.4 no
    // whole mm exists, so the exact 63.2 is used. In sixteenths of an inch, 63.2 / 1.5875 ≈ 39.8,
    // which rounds up to 40. 150 + 70 > 210 is impossible. Height 0 counts as fitting.
    const Row rows[] = {
        {"inside the sheet", 20, 10, 210, 50, 1, true, true, 0},
        {"chord line exactly at the template's top", 20, 10, 210, 20, 1, true, true, 0},
        {"bottom exactly at the sheet's edge", 20, 10, 210, 200, 1, true, true, 0},
        {"top cut: the next whole millimetre", 63.2, 13, 210, 50, 1, false, true, 64},
        {"bottom cut: the whole millimetre below", 20, 30.4, 210, 190, 1, false, true, 179},
        {"no whole millimetre fits: the exact position", 63.2, 146.6, 210, 50, 1, false, true, 63.2},
        {"in inches: the next sixteenth", 63.2, 13, 215.9, 50.8, 25.4 / 16, false, true, 25.4 / 16 * 40},
        {"taller than the sheet", 150, 70, 210, 50, 1, false, false, 0},
        {"sheet height not known", 150, 70, 0, 50, 1, true, true, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const PositionFit fit = printPositionFit(TemplateBand{r.above, r.below}, r.height, r.position, r.step);
        EXPECT_EQ(fit.fits, r.fits);
        EXPECT_EQ(fit.possible, r.possible);
        // fittingMm is checked only when the position must move and a move can work.
        if (!fit.fits && fit.possible) {
            EXPECT_NEAR(fit.fittingMm, r.fitting, 1e-9);
        }
    }
}

// An 800 mm NACA 2412 reaches 63 mm above the chord: the default 50 mm print
// position on A4 cuts its top.
TEST(TemplateBand, TallRibOnA4NeedsALowerChordLine) {
    RibProject p = plainProject(preparedAirfoil("naca2412.dat"));
    p.chord.set("800", 800);
    const TemplateBand band = templateBand(p);
    EXPECT_NEAR(band.above, 800 * p.airfoil.yMax, 1e-9);
    EXPECT_GT(band.above, 62);
    EXPECT_LT(band.above, 64);
    const PaperTable papers = paperTable(MapTexts{});
    // The first paper is 210 mm across. The rib reaches over 62 mm above the chord, so a position
    // of 50 fails, and 64, the next whole mm, is offered and then fits.
    const PositionFit fit = printPositionFit(p, papers[0], 50);
    EXPECT_FALSE(fit.fits);
    EXPECT_DOUBLE_EQ(fit.fittingMm, 64);
    EXPECT_TRUE(printPositionFit(p, papers[0], 64).fits);
    EXPECT_TRUE(printPositionFit(p, papers[kPrinterDefinedPaperIndex], 50).fits);  // height not known
}

}  // namespace
}  // namespace morvaine::test
