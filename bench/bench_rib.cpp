// One drawing pass of a busy rib: a 160-point airfoil with 12 spars, 12
// holes, a foam template and 20 station lines, on the recording surface and
// on a 1920 x 1080 picture at zoom 3.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "text/Texts.h"
#include "airfoil/AirfoilPreparation.h"
#include "airfoil/AirfoilReader.h"
#include "rib/RecordingSurface.h"
#include "rib/DrawRib.h"

#if MORVAINE_BENCH_WITH_QT
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "QPainterSurface.h"
#endif

namespace morvaine {
namespace {

// %g drops trailing zeros, so 1.5 gives "1.5" and 200 gives "200"; the entry then gets that text
// and the number together.
void length(LengthEntry& e, float mm) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(mm));
    e.set(buf, mm);
}

RibProject busyRib() {
    RibProject p;
    AirfoilReadResult r = readAirfoilFile(std::string(MORVAINE_TEST_DATA) + "/naca2412.dat");
    // A file that is not accepted throws, which ends the benchmark before any timing.
    if (!r.accepted()) throw std::runtime_error("naca2412.dat not read");
    p.airfoil = std::move(r.airfoil);
    p.airfoil.name = "naca2412";
    prepareAirfoil(p.airfoil);
    p.airfoilLoaded = true;
    length(p.chord, 200);
    length(p.sheeting, 1.5f);
    length(p.leStock, 5);
    length(p.teStock, 0);  // the sheeting lines with their overlap test and closing line
    p.stationLineCount = 20;
    p.baseMode = BaseMode::Foam;
    p.washout = 2;
    length(p.foam.frontMargin, 10);
    length(p.foam.rearMargin, 10);
    length(p.foam.totalHeight, 40);
    length(p.foam.chordHeight, 15);
    length(p.foam.wireCompensation, 0.5f);
    p.text.content = "naca2412 Chord : 200";
    length(p.text.x, 20);
    length(p.text.y, -25);
    // The spars sit at 20 + 13i mm (20, 33, …, 163) and the holes at 26 + 13i mm (26, …, 169), so
    // each hole is 6 mm behind its spar. The spar kinds cycle through 0 to 3; an even i gives
    // upper mode 1 and lower mode 2, an odd i gives 2 and 1.
    for (int i = 0; i < 12; ++i) {
        Spar& s = p.spars[static_cast<std::size_t>(i)];
        length(s.position, 20.0f + 13.0f * static_cast<float>(i));
        length(s.width, 3);
        length(s.depth, 3);
        s.kind = static_cast<SparKind>(i % 4);
        s.upperMode = static_cast<NotchMode>(1 + i % 2);
        s.lowerMode = static_cast<NotchMode>(2 - i % 2);
        Hole& h = p.holes[static_cast<std::size_t>(i)];
        length(h.position, 26.0f + 13.0f * static_cast<float>(i));
        length(h.size1, 4);
        length(h.size2, 2);
        h.shape = static_cast<HoleShape>(i % 2);
        h.centred = 1;
    }
    // Index 11 is the last of the twelve spars and of the twelve holes set above.
    p.sparLast = 11;
    p.holeLast = 11;
    return p;
}

// The zoom is set before setScreenView, so the screen view is worked out for that zoom.
ViewState screenViewAt(const RibProject& p, float zoom) {
    ViewState v;
    v.zoom = zoom;
    setScreenView(p, v);
    return v;
}

const DrawOptions kAllLabels{true, true, true};

void BM_DrawRibRecording(benchmark::State& state) {
    RibProject p = busyRib();
    ViewState view = screenViewAt(p, 1);
    const Settings settings;
    const MapTexts texts;
    RecordingSurface surface;
    RibGeometry geometry;
    // The starting originX is kept and set again before each pass, so every pass draws from the
    // same origin.
    const float originX = view.originX;
    for (auto _ : state) {
        // The recording is emptied each time, so the stroke count reported at the end covers a
        // single pass.
        surface.clear();
        view.originX = originX;
        drawRib(p, view, settings, texts, surface, geometry, kAllLabels);
        benchmark::DoNotOptimize(surface.strokes.data());
    }
    state.counters["strokes"] = static_cast<double>(surface.strokes.size());
}
BENCHMARK(BM_DrawRibRecording)->Unit(benchmark::kMicrosecond);

#if MORVAINE_BENCH_WITH_QT
void BM_DrawRibImageZoom3(benchmark::State& state) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "morvaine-bench";
    static char* argv[] = {name, nullptr};
    // Made only when no application exists yet, and kept static, so it is created once across all
    // runs; the offscreen platform is used unless one was already chosen.
    static QGuiApplication* app = QCoreApplication::instance() ? nullptr : new QGuiApplication(argc, argv);
    (void)app;
    RibProject p = busyRib();
    ViewState view = screenViewAt(p, 3);
    const Settings settings;
    const MapTexts texts;
    RibGeometry geometry;
    QImage image(1920, 1080, QImage::Format_RGB32);
    // 3780 dots per metre is about 96 dots per inch (3780 × 0.0254 ≈ 96.01).
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    const float originX = view.originX;
    for (auto _ : state) {
        // Each pass clears the image and makes and ends its own painter, so painter set-up and the
        // final flush are timed too.
        image.fill(QColor(255, 255, 239));
        QPainter painter(&image);
        // Arg(1) gives the antialiased run and Arg(0) the plain one.
        painter.setRenderHint(QPainter::Antialiasing, state.range(0) != 0);
        QPainterSurface surface(painter);
        view.originX = originX;
        drawRib(p, view, settings, texts, surface, geometry, kAllLabels);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_DrawRibImageZoom3)->Arg(1)->Arg(0)->ArgName("antialiased")->Unit(benchmark::kMillisecond);
#endif

}  // namespace
}  // namespace morvaine
