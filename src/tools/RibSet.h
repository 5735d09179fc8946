// What the rib-set tools share: the two end airfoils, the station matching
// and surface lookups, the blending of the intermediate ribs, the names and
// title lines of the rib files, the summary message and file, and the
// writing of the set with its failure message. The full set and the set with
// variable spacing differ only in the fractions and chords of their
// intermediate ribs and in their summary file.
#pragma once

#include <string>
#include <vector>

#include "airfoil/Airfoil.h"
#include "units/LengthText.h"

namespace morvaine {

class AtomicFileSet;
class PlatformServices;
class Texts;

// The ribs a set may hold between its two ends.
inline constexpr int kMaxIntermediateRibs = 90;
// The largest chord either end may have, in millimetres.
inline constexpr double kMaxRibSetChordMm = 1999;

// An end airfoil of a set: the points as the reader gave them (from the
// trailing edge at x = 1 round to it again, fractions of the chord).
struct EndAirfoil {
    std::string name;  // file name without folder and extension
    std::vector<AirfoilPoint> points;
    int leIndex = 0;  // users' numbering from 1: points[leIndex - 1] is the leading edge

    bool chosen() const { return !points.empty(); }
    int pointCount() const { return static_cast<int>(points.size()); }
};

// The index (from 1) of the first point with the smallest X.
int leadingEdgeIndex(const std::vector<AirfoilPoint>& points);
EndAirfoil endAirfoilOf(const Airfoil& loaded);

// The Y of the upper or lower surface at abscissa x, between the two
// neighbouring points of that surface.
double upperSurfaceY(const EndAirfoil& a, double x);
double lowerSurfaceY(const EndAirfoil& a, double x);

// The two ends at one column of stations: those of the airfoil with more
// points (the major when the counts are equal), the other re-evaluated there.
struct MatchedStations {
    std::vector<AirfoilPoint> major;
    std::vector<AirfoilPoint> minor;
};
MatchedStations matchStations(const EndAirfoil& major, const EndAirfoil& minor);

// The outline of the rib at fraction f of the way from the major end (0) to
// the minor end (1), on the matched stations.
std::vector<AirfoilPoint> blendedRib(const MatchedStations& stations, double fraction);

// Everything the files of one set are made from.
struct RibSetPlan {
    std::string majorName, minorName;
    Unit unit = Unit::Millimetres;
    std::string ribWord, chordWord;  // txtRib, txtChord
    std::string majorChordText, minorChordText;  // the entries as typed
    float majorChord = 0, minorChord = 0;        // millimetres
    std::vector<double> fractions;  // intermediate rib i (from 1) at fractions[i - 1]
    std::vector<double> chords;     // its chord in millimetres
    std::string folder;             // the output folder, ending with "/"
    double spanMm = 0;              // root rib's centre to the tip rib's; 0 when the set does not say

    int intermediateCount() const { return static_cast<int>(fractions.size()); }
    int ribCount() const { return intermediateCount() + 2; }
};

// A length as the wing tools show it in a label: in millimetres with the
// pattern "# ###.###" (no final point), in inches formatted for display.
std::string displayLength(double mm, Unit unit);

// The folder text with a "/" at its end.
std::string withFolderSeparator(std::string folder);

// Rib k runs 1..n+2 (rib 1 the major end, rib n+2 the minor end).
std::string ribFileName(const RibSetPlan& plan, int k);
std::string summaryFileName(const RibSetPlan& plan);
std::string ribTitle(const RibSetPlan& plan, int k);
// Rib k's chord as the summary message and file list it (no unit).
std::string ribChordListText(const RibSetPlan& plan, int k);
// The rib line of the summary file, up to and with its chord: "Rib #01 Chord :  200.00".
std::string summaryRibLine(const RibSetPlan& plan, int k);

// The rib files of the set in order, each as its name and whole text.
struct RibFileText {
    std::string name, text;
};
std::vector<RibFileText> ribSetFileTexts(const RibSetPlan& plan, const EndAirfoil& major, const EndAirfoil& minor);

// The summary message: the list of every file and chord, or for more than 12
// intermediate ribs only the count (listing false).
std::string ribSetSummaryMessage(const RibSetPlan& plan, const Texts& texts, bool listing);
// The lines of the full set's summary file.
std::vector<std::string> ribSetSummaryLines(const RibSetPlan& plan, const Texts& texts);
// Lines joined with CR LF, each ended by one.
std::string joinedLines(const std::vector<std::string>& lines);

// The text of the write failure: the folder message for a folder that is not
// there, else the standard failure text; titled "Erreur"/"1" " MorvEvol/SaveProfil".
inline constexpr std::string_view kRibSetPlaceTag = " MorvEvol/SaveProfil";

enum class RibSetOutcome {
    Refused,      // a check failed and told why; nothing written
    Written,      // every file and the summary written
    WriteFailed,  // a file could not be written (told); the folder is as it was
};

// Writes the rib files of the plan and the summary file as one set (busy
// pointer meanwhile), then shows the summary message titled caption. A
// failure shows the failure message and replaces nothing: an earlier run of
// the same names stays whole. written receives the path of every file, in
// order. With stage, the files are added to it instead and put in place when
// the caller commits it, with the caller's own files.
RibSetOutcome writeRibSet(const RibSetPlan& plan, const EndAirfoil& major, const EndAirfoil& minor,
                          const std::string& summaryText, const std::string& summaryMessage,
                          const std::string& caption, PlatformServices& platform, const Texts& texts,
                          std::vector<std::string>* written = nullptr, AtomicFileSet* stage = nullptr);

}  // namespace morvaine
