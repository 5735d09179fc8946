// How a template of length L is laid out over sheets of a paper: whether it
// fits on one sheet, the chord length each sheet advances and the number of
// sheets. Shared by the page setup, the print drivers and the batch command.
#pragma once

#include "project/RibProject.h"
#include "print/Paper.h"
#include "project/Settings.h"

namespace morvaine {

// The page values derived by the last evaluation (page setup or print).
struct PrintState {
    double printableLength = 0;  // chord length each sheet advances, mm
    int pageCount = 0;           // sheets to print; 0 until evaluated
};

// Beyond this many sheets the margins and overlap leave (practically)
// nothing of the sheet: treated like no printable length at all, so that a
// tiny remainder cannot start a print of countless sheets.
inline constexpr int kMaxPageCount = 1000;

// The length printed along the sheet: the foam template's length when the
// template is active, otherwise the chord.
double templateLength(const RibProject& p);
// Chord plus the template's front and rear margins (FoamTemplate::length).
float foamTemplateLength(const RibProject& p);

// top + L + bottom does not exceed the paper's length.
bool fitsOnOneSheet(double paperLengthMm, double topMm, double bottomMm, double templateMm);

// paper - top - bottom - overlap.
double printableLengthOf(double paperLengthMm, double topMm, double bottomMm, double overlapMm);

// Integer part of L / printable, plus 1; 0 when the printable length is not
// above 0 or the count would exceed kMaxPageCount (nothing sensible to print).
int pageCountOf(double templateMm, double printableMm);

// The layout chosen when the page setup is accepted: a printable length
// equal to the template's gets 0.5 mm more, so that a template that fills the
// sheet exactly needs one sheet rather than two.
struct SheetLayout {
    double printableLength = 0;
    int pageCount = 0;  // 0: no printable length
};
SheetLayout acceptedLayout(double paperLengthMm, double topMm, double bottomMm, double overlapMm,
                           double templateMm);

// How far the drawn template reaches across the sheet from the chord line,
// in mm, both 0 or more: towards the top edge (the airfoil's highest point,
// the foam template's top) and towards the bottom edge (the lowest point,
// the foam block's base or the levelling heel). The inverted view swaps them.
struct TemplateBand {
    double above = 0;
    double below = 0;
};
TemplateBand templateBand(const RibProject& p);

// The print position (chord line from the sheet's top edge) against the
// sheet's height: the template fits when above <= position and
// position + below <= height.
struct PositionFit {
    bool fits = true;
    bool possible = true;  // some position fits: the band is no higher than the sheet
    double fittingMm = 0;  // when it does not fit but could: the nearest position that fits
};
// stepMm rounds the fitting position to a value the user can type (a whole
// millimetre, a sixteenth of an inch), towards the inside of the band of
// fitting positions. A sheet height of 0 or less (not known) always fits.
PositionFit printPositionFit(const TemplateBand& band, double sheetHeightMm, double positionMm, double stepMm);

// The same for a project on a paper of the table, with the step of the
// project's unit.
PositionFit printPositionFit(const RibProject& p, const Paper& paper, double positionMm);

}  // namespace morvaine
