// Small projects for the rib drawing tests: a synthetic airfoil whose station
// tables are chosen by the test, or a real one read and prepared, and a view
// whose origin is (0, 0) so recorded twips map straight back to millimetres.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "text/Texts.h"
#include "airfoil/AirfoilPreparation.h"
#include "airfoil/AirfoilReader.h"
#include "rib/RecordingSurface.h"
#include "rib/DrawRib.h"

namespace morvaine::test {

using StationFn = std::function<double(int station)>;

// Station tables from two functions (fractions of the chord; station 0 is the
// TE, where both tables hold 0), and a densified outline through the same
// heights: TE, upper surface, LE, lower surface, TE.
inline Airfoil syntheticAirfoil(const StationFn& upper, const StationFn& lower, double teUpper = 0,
                                double teLower = 0) {
    Airfoil a;
    a.name = "synthetic";
    for (int i = 1; i <= 400; ++i) {
        a.upperAt[static_cast<std::size_t>(i)] = upper(i);
        a.lowerAt[static_cast<std::size_t>(i)] = lower(i);
    }
    for (int i = 0; i <= 400; i += 10) a.dense.push_back({1 - i / 400.0, i == 0 ? teUpper : upper(i)});
    a.leIndex = a.dense.size() - 1;  // X = 0
    for (int i = 390; i >= 0; i -= 10) a.dense.push_back({1 - i / 400.0, i == 0 ? teLower : lower(i)});
    double yMax = 0, yMin = 0, tMax = 0, tAt = -1;
    for (int i = 0; i <= 400; ++i) {
        yMax = std::max(yMax, a.upperAt[static_cast<std::size_t>(i)]);
        yMin = std::min(yMin, a.lowerAt[static_cast<std::size_t>(i)]);
        const double t = a.upperAt[static_cast<std::size_t>(i)] - a.lowerAt[static_cast<std::size_t>(i)];
        if (t > tMax) {
            tMax = t;
            tAt = i;
        }
    }
    a.yMax = yMax;
    a.yMin = yMin;
    a.maxThickness = tMax;
    a.maxThicknessStation = tAt;
    return a;
}

// Flat surfaces: the upper at +u, the lower at -l (fractions of the chord).
inline Airfoil slabAirfoil(double u = 0.06, double l = 0.04) {
    return syntheticAirfoil([u](int) { return u; }, [l](int) { return -l; });
}

inline Airfoil preparedAirfoil(const std::string& file) {
    AirfoilReadResult r = readAirfoilFile(std::string(MORVAINE_TEST_DATA) + "/" + file);
    EXPECT_TRUE(r.accepted()) << file;
    Airfoil a = std::move(r.airfoil);
    a.name = airfoilNameOf(file);
    prepareAirfoil(a);
    return a;
}

// A 200 mm rib with no sheeting and no stock (drawn in plainView()).
inline RibProject plainProject(Airfoil a) {
    RibProject p;
    p.airfoil = std::move(a);
    p.airfoilLoaded = true;
    p.chord = {"200", 200};
    p.sheeting = {"0", 0};
    p.leStock = {"0", 0};
    p.teStock = {"0", 0};
    return p;
}

// The view of a 200 mm chord: origin (0, 0) at zoom 1.
inline ViewState plainView() {
    ViewState v;
    v.zoom = 1;
    v.chordTwips = 200 * kTwipsPerMm;
    return v;
}

inline void setLength(LengthEntry& e, float mm) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(mm));
    e.set(buf, mm);
}

// Twips of a zoom-1 drawing with origin (0, 0) back to rib millimetres.
inline double mmX(double twips) { return twips / kTwipsPerMm; }
inline double mmY(double twips) { return -twips / kTwipsPerMm; }

struct Drawn {
    RecordingSurface surface;
    RibGeometry geometry;
};

inline Drawn draw(RibProject& p, ViewState& v, const Settings& s = {}, const DrawOptions& o = {},
                  const Texts& t = MapTexts{}) {
    Drawn d;
    drawRib(p, v, s, t, d.surface, d.geometry, o);
    return d;
}

// Drawn in a fresh plainView().
inline Drawn draw(RibProject& p, const Settings& s = {}, const DrawOptions& o = {}, const Texts& t = MapTexts{}) {
    ViewState v = plainView();
    return draw(p, v, s, o, t);
}

// Settings whose elements each have a colour of their own, so a stroke's
// colour says which element drew it.
inline Settings distinctPens() {
    Settings s;
    int colour = 1;
    for (auto& pen : s.pens) {
        pen.colour = colour++;
        pen.style = LineStyle::Solid;
        pen.width = 1;
    }
    return s;
}

inline std::vector<RecordedStroke> strokesOf(const RecordingSurface& s, int colour) {
    std::vector<RecordedStroke> out;
    for (const auto& k : s.strokes)
        if (k.colour == colour) out.push_back(k);
    return out;
}

}  // namespace morvaine::test
