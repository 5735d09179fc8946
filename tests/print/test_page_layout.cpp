#include <gtest/gtest.h>

#include "PrintFixture.h"
#include "print/PageLayout.h"
#include "print/Paper.h"

namespace morvaine::test {
namespace {

TEST(PaperTable, NamesCodesAndLengthsInSettingsOrder) {
    const MapTexts texts = printTexts();
    const PaperTable t = paperTable(texts);
    struct Row {
        const char* name;
        int code;
        double length;
    };
    const Row rows[] = {
        {" A4 210 x 297 mm", 9, 297},          {" Letter 8 1/2 x 11 p", 1, 279.4},
        {" Fanfold 8 1/2 x 12 p", 40, 304.8},  {" Legal 8 1/2 x 14 p", 5, 355.6},
        {" Executive 7 1/4 x 10 1/2 p", 7, 266.7}, {" B4 257 x 364 mm", 12, 364},
        {" US B 11 x 17 p", 17, 431.8},        {" A3 297 x 420 mm", 8, 420},
        {" Paper set in the printer", 256, 0},
    };
    for (std::size_t i = 0; i < kPaperCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(t[i].name, rows[i].name);
        EXPECT_EQ(t[i].code, rows[i].code);
        EXPECT_DOUBLE_EQ(t[i].lengthMm, rows[i].length);
        EXPECT_EQ(isPrinterDefined(t[i]), i == kPrinterDefinedPaperIndex);
    }
}

TEST(PaperTable, LanguageTextEqualToAnotherNameDoesNotMakeItThePrintersOwn) {
    const MapTexts texts{{"FrmPrint", "tailleFeuille(8)", " A4 210 x 297 mm"}};
    const PaperTable t = paperTable(texts);
    EXPECT_FALSE(isPrinterDefined(t[0]));
    EXPECT_TRUE(isPrinterDefined(t[8]));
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
    EXPECT_DOUBLE_EQ(templateLength(p), 255);
    p.baseMode = BaseMode::Heel;
    EXPECT_DOUBLE_EQ(templateLength(p), 200);
}

}  // namespace
}  // namespace morvaine::test
