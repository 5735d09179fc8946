// The whole wing in one go: from a rib set's plan and a rib template (and
// optionally a tip template), every rib's airfoil file, its complete template
// at its own chord and the geometry of its drawing; then the rib set's files
// and one DXF file per rib. Everything is checked and built before the first
// file is written, so a refusal writes nothing. The PDF of every rib and the
// progress dialog sit above this (commands/WingPrint.h, the windows).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "project/RibProject.h"
#include "project/Settings.h"
#include "rib/RibLayout.h"
#include "tools/RibSet.h"

namespace morvaine {

class Texts;

struct WingRib {
    int number = 0;         // 1 the root (major chord) .. ribCount() the tip; a half rib: the full rib before it
    bool half = false;      // a half rib, numbered apart: "H3" after rib 3
    double fraction = 0;    // of the way from the root template to the tip one
    double chordMm = 0;
    RibFileText file;       // the rib set's airfoil file of this rib
    RibProject project;     // the complete template at this rib's chord
    std::string ribWord;    // "Rib" in the language in force, for labels and refusals
    RibGeometry geometry;   // the values of a drawing pass at zoom 1, for the DXF
    // For the rib table: where the rib lies in the planform, when the job knows it.
    std::optional<double> stationMm;   // from the root along the span
    std::optional<double> leOffsetMm;  // its leading edge behind the root's
    double blend = 0;                  // of the way from its panel's root airfoil to the tip one
};

struct WingBuild {
    std::vector<WingRib> ribs;
    std::string refusal;  // why nothing can be made; empty when ribs holds every rib
    bool ok() const { return refusal.empty(); }
};

// The fraction of the way from the root to the tip of rib k (1..ribCount()).
double wingRibFraction(const RibSetPlan& plan, int k);

// Every rib of the plan. The root template's values serve every rib: a
// location or size typed as a percentage follows each chord, a length stays
// as typed. With a tip template every value is interpolated linearly between
// the two by the rib's fraction; both must have the same spars and holes
// (count and kinds), the same leading edge and base kinds, the same jig tab
// count, board kind and structure features switched on, or the build is
// refused. An inserted text the user did not type names the rib and its
// chord. A value that does not fit a rib (a stock, a spar or hole outside its
// chord, a base the chord change refuses) refuses the build, naming the rib.
WingBuild buildWingRibs(const RibSetPlan& plan, const EndAirfoil& major, const EndAirfoil& minor,
                        const RibProject& rootTemplate, const RibProject* tipTemplate, const Settings& settings,
                        const Texts& texts);

// One rib as the job makes it: its number, its fraction between the root and
// tip templates, its chord, its airfoil file and the folder it goes in; the
// name of the set that an inserted text the user did not type repeats; and,
// when given, what the caller sets on the template before the rib's chord and
// features are checked (the spars of a wing plan).
struct WingRibSource {
    int number = 0;
    bool half = false;
    double fraction = 0;
    double chordMm = 0;
    RibFileText file;
    std::string folder;
    std::string setName;
    std::string ribWord;
    std::function<void(RibProject&)> adjust;
};
// Builds rib from source as buildWingRibs does for each; the refusal (naming
// the rib) when it cannot be made, empty when rib holds it.
std::string buildWingRib(WingRibSource source, const RibProject& rootTemplate, const RibProject* tipTemplate,
                         const Settings& settings, const Texts& texts, WingRib& rib);
// The refusal when the root and tip templates cannot be blended; empty when they can.
std::string wingTemplateMismatch(const RibProject& rootTemplate, const RibProject& tipTemplate);

// One half rib between every two full ribs of the plan, each made as
// buildWingRibs makes a rib at the place halfway between them (its airfoil
// blended there, its chord halfway) and ending at endText, a location typed as
// the half rib's box takes it, its end leaning by slantDeg. Numbered after
// the full rib before it; its file names take "H" where the full ribs' take "R".
WingBuild buildWingHalfRibs(const RibSetPlan& plan, const EndAirfoil& major, const EndAirfoil& minor,
                            const RibProject& rootTemplate, const RibProject* tipTemplate, const Settings& settings,
                            const Texts& texts, const std::string& endText, float slantDeg = 0);

// Every rib's building board when the wing builds on one flat board with
// its leading edge held at the root's height: the root's board as its
// structure gives it, each rib turned from it by tipWashoutDeg times its
// place from the root (its station over the tip's, or its fraction when
// the job has no planform), positive lifting the trailing edge. Nothing when
// the root has no board. The first rib the board then does not pass under
// (or whose tabs no longer fit) is refused, named with ribWord.
std::string twistWingBoards(std::vector<WingRib>& ribs, double tipWashoutDeg, const Texts& texts,
                            std::string_view ribWord);
// The same with each rib's own washout from the root (washoutsDeg, one per rib).
std::string twistWingBoards(std::vector<WingRib>& ribs, const std::vector<double>& washoutsDeg, const Texts& texts,
                            std::string_view ribWord);

// The rib table of a job, DIR/ribs.csv: one line per rib, lengths in unit
// with "." as the decimal point, a blank field where the job does not know
// the value; one sparN column per spar of the rib with the most.
std::string ribTableCsv(const std::vector<WingRib>& ribs, Unit unit);
inline constexpr const char* kRibTableFileName = "ribs.csv";

// The rib's number as labels and the rib table give it: "3", or "H3" for the half rib after rib 3.
std::string wingRibNumber(const WingRib& rib);

// The name of rib k's files without extension: its set file's name without ".dat".
std::string wingRibBaseName(const WingRib& rib);

// Told after each file; false stops the job (a cancel): the files written
// before stay, each complete (staged ones go with the stage).
using WingProgress = std::function<bool(int done, int total)>;

struct WingWriteResult {
    bool completed = false;  // false: cancelled, or failed with error set
    std::string error;
    std::vector<std::string> written;  // the paths written, in order
};

// One DXF file per rib in folder (ending with "/"), named by wingRibBaseName.
// With stage the files are added to it (and put in place when the caller
// commits it, with the rest of its job) instead of written one by one.
WingWriteResult writeWingRibDxfFiles(const std::vector<WingRib>& ribs, const std::string& folder,
                                     const WingProgress& progress = {}, AtomicFileSet* stage = nullptr);

}  // namespace morvaine
