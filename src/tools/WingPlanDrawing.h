// The wing's plan at 1:1, the top view the builder pins to the board: the
// leading and trailing edges, every rib as its thickness, the spars as their
// width, the rib numbers and stations, and the centreline at the root rib.
// Each panel is drawn flat, its span along its stations, as it is built on
// the board before the dihedral is set. The plan is kept as paths and texts
// in millimetres, so that the sheets, the DXF and the SVG all come from one
// drawing, and the window can show it on any DrawingSurface.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "rib/DrawingSurface.h"
#include "tools/WingPlan.h"

namespace morvaine {

class Texts;

// u along the span from the root rib's station, v aft from the root rib's
// leading edge, in millimetres.
struct PlanPoint {
    double u = 0, v = 0;
};

enum class PlanElement { Outline, Rib, Spar, Centreline, HalfRib };

struct PlanPath {
    PlanElement element = PlanElement::Outline;
    int number = 0;  // the rib's or the spar's, from 1 (a half rib: the full rib's before it); 0 for the others
    std::vector<PlanPoint> points;
    bool closed = false;
};

enum class PlanLabel { RibNumber, Station, Centreline };

// A text centred on at.u, its top at at.v.
struct PlanText {
    PlanLabel label = PlanLabel::RibNumber;
    PlanPoint at;
    std::string text;
};

struct PlanBox {
    double u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    double width() const { return u1 - u0; }
    double height() const { return v1 - v0; }
    bool contains(PlanPoint p) const { return p.u >= u0 && p.u <= u1 && p.v >= v0 && p.v <= v1; }
};

// The rib numbers and stations: large enough to read on the board, small
// enough to stay beside ribs a few centimetres apart.
inline constexpr double kPlanTextMm = 3;
inline constexpr double kPlanTextPoints = kPlanTextMm / 25.4 * 72 / 0.72;  // capitals of an Arial this size
// Kept free around everything drawn.
inline constexpr double kPlanBorderMm = 5;

struct WingPlanDrawing {
    std::string name;
    Unit unit = Unit::Millimetres;
    double spanMm = 0;
    std::vector<PlanPath> paths;
    std::vector<PlanText> texts;
    PlanBox extent;  // the paths and texts with kPlanBorderMm around them
};

// The drawing of a plan that planWing accepted. texts gives the centreline's word.
WingPlanDrawing wingPlanDrawing(const WingPlan& plan, const Texts& texts);

// The estimated width of a plan text, in mm (the surfaces centre it by their own metrics).
double planTextWidthMm(const std::string& text);

// --- the sheets ---------------------------------------------------------------------

// How the plan is tiled over sheets: a grid of windows onto the plan,
// neighbours overlapping by overlapMm, each window placed on its sheet at
// (leftMm, topMm). The band at the sheet's bottom edge stays free for the
// margin labels.
struct PlanSheetLayout {
    bool landscape = true;
    double paperLengthMm = 0, paperHeightMm = 0;  // across and down the sheet as it is printed
    double leftMm = 0, topMm = 0;
    double windowWidthMm = 0, windowHeightMm = 0;
    double overlapMm = 0;
    int columns = 0, rows = 0;
    PlanBox origin;  // the plan's extent: the first window starts at its corner

    int sheetCount() const { return columns * rows; }
    // The part of the plan sheet (column, row) shows, both from 0.
    PlanBox window(int column, int row) const;
};

enum class PlanSheetsProblem { None, NothingPrintable, TooManySheets, NoOverlap };

struct PlanSheets {
    PlanSheetLayout layout;
    PlanSheetsProblem problem = PlanSheetsProblem::None;
    bool ok() const { return problem == PlanSheetsProblem::None; }
};

// The grid for a plan on a paper (long side, short side), with the page
// setup's margins at the sheet's two ends (left and right as the plan is
// read) and its overlap between sheets: landscape, or portrait when that
// takes fewer sheets.
PlanSheets planSheets(const PlanBox& extent, double paperLengthMm, double paperHeightMm, double leftMarginMm,
                      double rightMarginMm, double overlapMm);

// Draws the part of the plan that sheet (column, row) shows, cut at its
// window's edges, and the crosses that line it up with its neighbours: each
// cross lies in the middle of an overlap, at the same place of the plan on
// both sheets. Coordinates in twips from the sheet's top-left corner.
void drawPlanSheet(DrawingSurface& surface, const WingPlanDrawing& drawing, const PlanSheetLayout& layout,
                   int column, int row);

// The whole plan on a surface, its extent's corner at (xTwips, yTwips),
// scale 1 for 1:1 (the window's view).
void drawWingPlan(DrawingSurface& surface, const WingPlanDrawing& drawing, double xTwips, double yTwips,
                  double scale);

// The line of the margin labels of sheet i of n: name, span, sheet, column and row.
std::string planSheetLabel(const WingPlanDrawing& drawing, const PlanSheetLayout& layout, int column, int row,
                           const Texts& texts);

}  // namespace morvaine
