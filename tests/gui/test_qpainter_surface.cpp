// The QPainter surface: twips to device units on a picture and on a printer,
// pens, palette, text placement and font.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include "QPainterSurface.h"
#include "RibFixture.h"
#include "rib/DrawRib.h"

namespace morvaine {
namespace {

// Twips per pixel of a 96-DPI picture at 56.7 twips per millimetre.
constexpr double kPx = 56.7 * 25.4 / 96;


void ensureApp() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "test_gui";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

// A white picture at 96 DPI, as a screen's logical resolution.
QImage picture(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    img.fill(Qt::white);
    return img;
}

bool isColour(QRgb px, const Rgb& c) { return qRed(px) == c.r && qGreen(px) == c.g && qBlue(px) == c.b; }

int countInRow(const QImage& img, int y, const Rgb& c) {
    int n = 0;
    for (int x = 0; x < img.width(); ++x) n += isColour(img.pixel(x, y), c);
    return n;
}
int countInColumn(const QImage& img, int x, const Rgb& c) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y) n += isColour(img.pixel(x, y), c);
    return n;
}

TEST(QPainterSurface, OneHundredMillimetresAtZoomOneOnA96DpiPicture) {
    ensureApp();
    QImage img = picture(500, 100);
    {
        QPainter painter(&img);
        QPainterSurface s(painter);
        EXPECT_DOUBLE_EQ(s.toDeviceX(56.7 * 25.4), 96);
        s.line(0, 20 * 56.7, 100 * 56.7, 20 * 56.7, 12);
    }
    // 100 mm at 96 DPI: 378 pixels, in light red, at y = 75.6.
    int row = -1;
    for (int y = 70; y < 80; ++y)
        if (countInRow(img, y, kPalette16[12]) > 0) row = y;
    ASSERT_GE(row, 0);
    EXPECT_NEAR(countInRow(img, row, kPalette16[12]), 378, 1);
}

TEST(QPainterSurface, APrinterMapsAtItsOwnResolution) {
    ensureApp();
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("page.pdf"));
    printer.setResolution(600);
    QPainter painter(&printer);
    QPainterSurface s(painter);
    EXPECT_DOUBLE_EQ(QPainterSurface::deviceDpiX(printer), 600);
    // 100 mm drawn at zoom 1 is 100 mm of paper: 2362 device units at 600 DPI.
    EXPECT_NEAR(s.toDeviceX(100 * 56.7), 100 / 25.4 * 600, 1e-9);
    EXPECT_NEAR(s.toDeviceY(100 * 56.7), 100 / 25.4 * 600, 1e-9);
    painter.end();
}

// On paper a notch that follows a sloping surface and a parallel one, drawn
// with the same pen, are lines of the same width: a width counts screen
// pixels, not the printer's own (a pale hairline where a line slants).
TEST(QPainterSurface, NotchesOnPaperAreDrawnAtTheNotchPensWidthWhateverTheirSlope) {
    ensureApp();
    constexpr double dpi = 600;
    EXPECT_DOUBLE_EQ(QPainterSurface::penWidthOnDevice(2, 96), 2);
    EXPECT_DOUBLE_EQ(QPainterSurface::penWidthOnDevice(2, dpi), 12.5);

    // A 100 mm rib whose upper surface falls 20 % of the chord towards the TE.
    RibProject p = test::plainProject(
        test::syntheticAirfoil([](int i) { return 0.02 + 0.0005 * i; }, [](int) { return -0.02; }));
    p.chord = {"100", 100};
    ViewState view;
    view.chordTwips = 100 * kTwipsPerMm;
    view.originX = static_cast<float>(5 * kTwipsPerMm);
    view.originY = static_cast<float>(30 * kTwipsPerMm);
    for (int k = 0; k < 2; ++k) {
        Spar& s = p.spars[static_cast<std::size_t>(k)];
        s.position.set(k == 0 ? "30" : "70", k == 0 ? 30.f : 70.f);
        s.width.set("8", 8);
        s.depth.set("6", 6);
        s.kind = k == 0 ? SparKind::FollowingSurface : SparKind::Parallel;
        s.upperMode = NotchMode::UnderOutline;
    }
    p.sparLast = 1;
    updateFeatureLocations(p);
    const int px = static_cast<int>(110 / 25.4 * dpi), py = static_cast<int>(50 / 25.4 * dpi);
    QImage sheet(px, py, QImage::Format_RGB32);
    sheet.setDotsPerMeterX(static_cast<int>(dpi / 0.0254));
    sheet.setDotsPerMeterY(static_cast<int>(dpi / 0.0254));
    sheet.fill(Qt::white);
    Settings settings;
    const Rgb notch = paletteColour(settings.pen(LineElement::Spars).colour);
    {
        QPainter painter(&sheet);
        QPainterSurface s(painter);
        RibGeometry geometry;
        drawRib(p, view, settings, MapTexts{}, s, geometry);
    }
    // Across each notch half-way down: its two sides, counted in notch ink.
    // The following-surface notch's sides lean by the surface's slope.
    const auto sides = [&](double fromMm, double toMm, double yMm) {
        const int y = static_cast<int>((30 - yMm) / 25.4 * dpi);
        int n = 0;
        for (int x = static_cast<int>((5 + fromMm) / 25.4 * dpi); x < (5 + toMm) / 25.4 * dpi; ++x)
            n += isColour(sheet.pixel(x, y), notch);
        return n;
    };
    const double following = sides(22, 40, (0.02 + 0.0005 * 280) * 100 - 3);
    const double parallel = sides(62, 80, (0.02 + 0.0005 * 120) * 100 - 3);
    EXPECT_GE(parallel, 2 * 6);
    EXPECT_GE(following, 2 * 6);
    EXPECT_NEAR(following / parallel, 1, 0.25);
}

TEST(QPainterSurface, PenStylesWidthsAndPalette) {
    const Qt::PenStyle want[kPenStyleCount] = {Qt::SolidLine,      Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                               Qt::DashDotDotLine, Qt::NoPen,    Qt::SolidLine};
    for (int i = 0; i < kPenStyleCount; ++i) EXPECT_EQ(QPainterSurface::penStyle(i), want[i]) << i;
    for (int i = 0; i < 16; ++i) {
        const QColor c = paletteQColor(i);
        EXPECT_EQ(c.red(), kPalette16[static_cast<std::size_t>(i)].r) << i;
        EXPECT_EQ(c.green(), kPalette16[static_cast<std::size_t>(i)].g) << i;
        EXPECT_EQ(c.blue(), kPalette16[static_cast<std::size_t>(i)].b) << i;
    }
    EXPECT_EQ(paletteQColor(16), QColor(0, 0, 0));

    ensureApp();
    QImage img = picture(200, 100);
    {
        QPainter painter(&img);
        QPainterSurface s(painter);
        s.setDrawWidth(3);
        s.line(kPx * 96, kPx * 30, kPx * 96, kPx * 90, 9);  // vertical, 3 device pixels wide
        s.setDrawWidth(1);
        s.setDrawStyle(5);  // invisible
        s.line(0, kPx * 10, kPx * 200, kPx * 10, 4);
        s.setDrawStyle(2);  // dotted: gaps along the line
        s.line(kPx * 110, kPx * 50, kPx * 190, kPx * 50, 2);
    }
    int wide = 0;
    for (int x = 90; x < 102; ++x) wide += countInColumn(img, x, kPalette16[9]) > 0;
    EXPECT_EQ(wide, 3);
    EXPECT_EQ(countInRow(img, 10, kPalette16[4]), 0);
    const int dotted = countInRow(img, 50, kPalette16[2]);
    EXPECT_GT(dotted, 10);
    EXPECT_LT(dotted, 70);
}

TEST(QPainterSurface, TextHangsFromTheCurrentPointInArialOrItsTwin) {
    ensureApp();
    QPainterSurface::registerFontSubstitutes();
    const QString family = QFontInfo(QFont(QStringLiteral("Arial"))).family();
    EXPECT_TRUE(family == QStringLiteral("Arial") || family == QStringLiteral("Liberation Sans"))
        << family.toStdString();

    QImage img = picture(300, 200);
    {
        QPainter painter(&img);
        QPainterSurface s(painter);
        s.setFont("Arial", 18);
        s.setForeColor(0);
        s.setCurrent(kPx * 96, kPx * 96);  // 96, 96 px
        s.printText("MH");
    }
    int top = img.height(), left = img.width(), bottom = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 128) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
            }
    ASSERT_GE(bottom, 0) << "no text drawn";
    EXPECT_GE(top, 96);
    EXPECT_LT(top, 96 + 12);  // below the top of the line only by the font's internal leading
    EXPECT_NEAR(left, 96, 4);
    EXPECT_NEAR(bottom - top, 18.0 / 72 * 96 * 0.72, 3);  // capital height of an 18 pt font at 96 DPI
}

TEST(QPainterSurface, CirclesAndRelativeLinesFollowTheCurrentPoint) {
    ensureApp();
    QImage img = picture(200, 200);
    {
        QPainter painter(&img);
        QPainterSurface s(painter);
        s.circle(kPx * 100, kPx * 100, kPx * 40, 1);  // radius 40 px
        EXPECT_DOUBLE_EQ(s.currentX(), kPx * 100);
        s.lineRelative(kPx * 50, 0, 12);  // from the centre to the right
        EXPECT_DOUBLE_EQ(s.currentX(), kPx * 150);
        s.circle(kPx * 20, kPx * 20, 0, 12);  // a zero circle draws nothing
    }
    EXPECT_TRUE(isColour(img.pixel(100, 60), kPalette16[1]) || isColour(img.pixel(100, 59), kPalette16[1]));
    EXPECT_TRUE(isColour(img.pixel(145, 100), kPalette16[12]));
    EXPECT_FALSE(isColour(img.pixel(20, 20), kPalette16[12]));
}

}  // namespace
}  // namespace morvaine
