/*
 * Draws the printed test page and the colours dialog's preview, placing every text and line in
 * millimetres and turning them into twips only in the surface calls made by textAt and lineMm.
 * Each drawing sets the font, colour, style and width it needs before it starts. After each run of
 * widened or styled lines it puts the width back to 1 and the style back to 0.
 */
#include "rib/StyleSamples.h"

#include "rib/DrawingSurface.h"

namespace morvaine {
namespace {

// Twips per millimetre: 1440 per inch over 25.4 mm, rounded to 56.7.
constexpr double kTwipsMm = 56.7;

double tw(double mm) { return mm * kTwipsMm; }

// The surface prints at its current point, so that point is set first.
void textAt(DrawingSurface& s, double xMm, double yMm, const std::string& text) {
    s.setCurrent(tw(xMm), tw(yMm));
    s.printText(text);
}

void lineMm(DrawingSurface& s, double x1, double y1, double x2, double y2, int colour) {
    s.line(tw(x1), tw(y1), tw(x2), tw(y2), colour);
}

}  // namespace

std::string testPageVersionLine(int major, int minor, int revision) {
    // For example (2, 3, 14) gives " - Test - Morvaine - Version  2.3.14-F", with two blanks
    // before the numbers.
    return " - Test - Morvaine - Version  " + std::to_string(major) + "." + std::to_string(minor) + "." +
           std::to_string(revision) + "-F";
}

void drawTestPage(DrawingSurface& s, const TestPageTexts& texts) {
    const double ox = kTestPageOriginXMm;
    s.setFont("Arial", 10);
    s.setForeColor(0);
    s.setDrawStyle(0);
    s.setDrawWidth(1);
    textAt(s, 20, 20, texts.versionLine);
    textAt(s, 30, 30, "Epaisseur = 1     Epaisseur = 2   Epaisseur = 3");

    // Each width gets its third of the 75 mm with a 1 mm gap, so that a
    // builder sees where one width ends and the next begins.
    struct Part {
        int width;
        double from, to;
    };
    constexpr Part kParts[] = {{1, 0, 25}, {2, 26, 50}, {3, 51, 75}};
    // Row c is drawn in colour c, 4 mm below the row before it, which puts colour 14 at 35 + 56 =
    // 91 mm. The width goes back to 1 after each row.
    for (int c = 0; c < kSampleColours; ++c) {
        const double top = kTestPageOriginYMm + c * kTestPageRowMm;
        textAt(s, ox - 5, top, std::to_string(c));
        for (const Part& p : kParts) {
            s.setDrawWidth(p.width);
            lineMm(s, ox + p.from, top + kTestPageLineDropMm, ox + p.to, top + kTestPageLineDropMm, c);
        }
        s.setDrawWidth(1);
    }

    // The heading takes style row -1, at 35 + 64 = 99 mm, one row above style 0.
    textAt(s, ox, testPageStyleRowMm(-1), texts.stylesHeading);
    for (int st = 0; st < kSampleStyles; ++st) {
        const double top = testPageStyleRowMm(st);
        textAt(s, ox - 5, top, std::to_string(st));
        s.setDrawStyle(st);
        lineMm(s, ox, top + kTestPageLineDropMm, ox + kTestPageLineMm, top + kTestPageLineDropMm, 0);
    }
    s.setDrawStyle(0);

    // The sizes start one row below the last style row's slot, at 35 + 64 + 24 + 4 = 127 mm, and
    // each line drops a further 6 mm.
    double y = testPageStyleRowMm(kSampleStyles) + kTestPageRowMm;
    textAt(s, ox, y, "Text size on View / Insert Text");
    static const char* const kSizes[] = {
        "Taille 10 = Corde 200 mm or 8 in ", "Taille 9 = Corde 200 or 8 in", "Taille 8 = Corde 200 mm or 8 in",
        "Taille 7 = Corde 200 mm or 8 in",   "Taille 6 = Corde 200 or 8 in", "Taille 5 = Corde 200 mm or 8 in",
    };
    int size = 10;
    for (const char* line : kSizes) {
        y += 6;
        // The post-decrement prints the first line in size 10 and the last in size 5.
        s.setFont("Arial", size--);
        textAt(s, ox, y, line);
    }
    s.setFont("Arial", 10);
    s.setDrawWidth(1);
}

void drawStylesPreview(DrawingSurface& s, const std::string& coloursHeading, const std::string& stylesHeading) {
    s.setFont("Arial", 8);
    s.setForeColor(0);
    s.setDrawStyle(0);
    s.setDrawWidth(1);
    textAt(s, 2, 2, coloursHeading);
    for (int c = 0; c < kSampleColours; ++c) {
        // Rows 4 mm apart from 8 mm put colour 14 at 64 mm, clear of the styles heading at 70. The
        // three widths' 13 mm lines start at 9, 24 and 39 mm.
        const double top = 8 + c * 4.0;
        textAt(s, 2, top, std::to_string(c));
        for (int w = 1; w <= 3; ++w) {
            const double x = 9 + (w - 1) * 15.0;
            s.setDrawWidth(w);
            lineMm(s, x, top + 2, x + 13, top + 2, c);
        }
        s.setDrawWidth(1);
    }
    textAt(s, 2, 70, stylesHeading);
    for (int st = 0; st < kSampleStyles; ++st) {
        // Style rows run from 76 to 92 mm, each a black line from 9 to 52 mm.
        const double top = 76 + st * 4.0;
        textAt(s, 2, top, std::to_string(st));
        s.setDrawStyle(st);
        lineMm(s, 9, top + 2, 52, top + 2, 0);
    }
    s.setDrawStyle(0);
}

}  // namespace morvaine
