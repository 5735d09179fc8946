/*
 * Builds a set of ribs between two end airfoils and writes it. endAirfoilOf marks each end's
 * leading edge. matchStations brings both ends onto the stations of the one with more points by
 * reading each surface at those X values, and blendedRib moves every Y linearly from the major end
 * to the minor end. The RibSetPlan names each rib and gives its title, its chord text and the
 * summary lines, while ribSetFileTexts builds every file's text in rib order. writeRibSet then
 * stages all the rib files with the summary into one file set, so no file is added until every
 * text is ready.
 */
#include "tools/RibSet.h"

#include <cmath>

#include "commands/ErrorReport.h"
#include "formats/AirfoilFileWriter.h"
#include "platform/PlatformServices.h"
#include "text/Errors.h"
#include "text/TextHelpers.h"
#include "text/Texts.h"

namespace morvaine {
namespace {

// The pattern for millimetre chords in titles, the summary message and the summary file; inch
// chords use displayLength or the typed text instead.
constexpr const char* kChordPattern = "# ###0.00";

// Between points lo and up (users' numbering from 1) of a.
double interpolateAt(const EndAirfoil& a, int lo, int up, double x) {
    // Both indexes count from 1, so each is lowered by one before reading the points.
    const AirfoilPoint& pl = a.points[static_cast<std::size_t>(lo - 1)];
    const AirfoilPoint& pu = a.points[static_cast<std::size_t>(up - 1)];
    // A station within 1e-6 of either point takes that point's Y as it stands, with no
    // interpolation.
    if (std::fabs(x - pl.x) < 1e-6) return pl.y;
    if (std::fabs(x - pu.x) < 1e-6) return pu.y;
    const double dx = std::fabs(pu.x - pl.x);
    // Two points of equal X around a station outside the surface: the nearer
    // one's Y, rather than a division by zero written into every rib.
    if (dx == 0) return pl.y;
    // The distance from pl is unsigned, so the same line serves the upper surface, whose X falls
    // from point to point, and the lower, whose X rises: pl (0.5, 0.06), pu (0.4, 0.07) and x =
    // 0.45 give 0.06 + 0.01 / 0.1 × 0.05 = 0.065.
    return pl.y + (pu.y - pl.y) / dx * std::fabs(x - pl.x);
}

// Pads rib numbers to two digits for file names and summary lines: 5 gives "05", while 12 stays
// "12".
std::string twoDigitNumber(int k) { return (k <= 9 ? "0" : "") + std::to_string(k); }

bool isEnd(const RibSetPlan& plan, int k) { return k == 1 || k == plan.ribCount(); }

// The chord in millimetres of rib k.
double ribChordMm(const RibSetPlan& plan, int k) {
    // The ends take the entered chords; rib k between them takes chords[k - 2], so rib 2 reads
    // chords[0].
    if (k == 1) return plan.majorChord;
    if (k == plan.ribCount()) return plan.minorChord;
    return plan.chords[static_cast<std::size_t>(k - 2)];
}

}  // namespace

int leadingEdgeIndex(const std::vector<AirfoilPoint>& points) {
    // Starting from 1.0 with a strict comparison, the first point of smallest X wins a tie; a list
    // with no X below 1, an empty one included, gives 1.
    double xMin = 1.0;
    int le = 1;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (points[i].x < xMin) {
            xMin = points[i].x;
            le = static_cast<int>(i) + 1;
        }
    }
    return le;
}

EndAirfoil endAirfoilOf(const Airfoil& loaded) {
    EndAirfoil a;
    a.name = loaded.name;
    a.points = loaded.points;
    a.leIndex = leadingEdgeIndex(a.points);
    return a;
}

double upperSurfaceY(const EndAirfoil& a, double x) {
    // The upper surface runs from the trailing edge to the leading edge, and the first point at or
    // below x closes the segment opened by the point before it: with X 1.0, 0.5, 0.0 and x = 0.3,
    // the segment is points 2 and 3.
    for (int j = 1; j <= a.leIndex; ++j) {
        if (x == 1.0 && j == 1) return a.points[0].y;
        if (a.points[static_cast<std::size_t>(j - 1)].x <= x) {
            if (j == 1) return a.points[0].y;  // x beyond the trailing edge: no point before it
            return interpolateAt(a, j - 1, j, x);
        }
    }
    // A station ahead of every upper point falls to the leading edge and the point after it, or
    // takes the leading edge's own Y when that is the last point.
    if (a.leIndex + 1 > a.pointCount()) return a.points[static_cast<std::size_t>(a.leIndex - 1)].y;
    return interpolateAt(a, a.leIndex, a.leIndex + 1, x);
}

double lowerSurfaceY(const EndAirfoil& a, double x) {
    const int n = a.pointCount();
    // After the leading edge X rises, and the first point at or past x ends the segment, which for
    // the first lower point starts at the leading edge itself.
    for (int i = a.leIndex + 1; i <= n; ++i) {
        if (x == 1.0 && i == n) return a.points[static_cast<std::size_t>(n - 1)].y;
        if (a.points[static_cast<std::size_t>(i - 1)].x >= x) return interpolateAt(a, i - 1, i, x);
    }
    // Only a station beyond the last point gets here: that point's Y.
    return a.points.back().y;
}

MatchedStations matchStations(const EndAirfoil& major, const EndAirfoil& minor) {
    auto reevaluated = [](const EndAirfoil& target, const EndAirfoil& stations) {
        std::vector<AirfoilPoint> out;
        out.reserve(stations.points.size());
        for (int i = 1; i <= stations.pointCount(); ++i) {
            const double x = stations.points[static_cast<std::size_t>(i - 1)].x;
            // Each station keeps its X; stations up to the station airfoil's own leading edge read
            // the target's upper surface and the rest its lower, so both lists end up with one
            // point per station.
            out.push_back({x, i <= stations.leIndex ? upperSurfaceY(target, x) : lowerSurfaceY(target, x)});
        }
        return out;
    };
    MatchedStations m;
    // With equal counts, the major's points are kept and the minor is re-evaluated.
    if (major.pointCount() < minor.pointCount()) {
        m.major = reevaluated(major, minor);
        m.minor = minor.points;
    } else {
        m.major = major.points;
        m.minor = reevaluated(minor, major);
    }
    return m;
}

std::vector<AirfoilPoint> blendedRib(const MatchedStations& stations, double fraction) {
    std::vector<AirfoilPoint> out;
    out.reserve(stations.major.size());
    for (std::size_t s = 0; s < stations.major.size(); ++s) {
        const double y1 = stations.major[s].y;
        const double y2 = stations.minor[s].y;
        // Y moves linearly from the major's value to the minor's: y1 = 0.08, y2 = 0.04 and
        // fraction 0.25 give 0.07.
        out.push_back({stations.minor[s].x, y1 - (y1 - y2) * fraction});
    }
    return out;
}

std::string displayLength(double mm, Unit unit) {
    // The entries are kept in single precision: shown at that precision, a
    // length computed from 7.7/8 and 6 inches still reads as a fraction.
    if (unit == Unit::Inches) return formatLength(static_cast<float>(mm), unit);
    std::string t = formatNumber(mm, "# ###.###");
    // A number that comes out with a bare final point loses that point.
    if (!t.empty() && t.back() == '.') t.pop_back();
    if (t.find_first_of("0123456789") == std::string::npos) t += '0';  // zero shows as 0, not as a lone blank
    return t;
}

std::string withFolderSeparator(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

std::string ribFileName(const RibSetPlan& plan, int k) {
    // The letter is the first byte of ribWord, or none when it is empty: with names root and tip
    // and the word Rib, rib 3 is "root&tipR03.dat", or "root&tipR03in.dat" in inches.
    const std::string letter = plan.ribWord.empty() ? std::string() : plan.ribWord.substr(0, 1);
    return plan.majorName + "&" + plan.minorName + letter + twoDigitNumber(k) +
           (plan.unit == Unit::Inches ? "in.dat" : ".dat");
}

// The summary shares the rib files' name stem, without letter or number: "root&tip.txt".
std::string summaryFileName(const RibSetPlan& plan) { return plan.majorName + "&" + plan.minorName + ".txt"; }

std::string ribChordListText(const RibSetPlan& plan, int k) {
    // In inches the end ribs repeat the entries as typed, while the ribs between them are
    // formatted from their millimetre chords.
    if (plan.unit == Unit::Inches) {
        if (k == 1) return plan.majorChordText;
        if (k == plan.ribCount()) return plan.minorChordText;
        return displayLength(ribChordMm(plan, k), Unit::Inches);
    }
    return formatNumber(ribChordMm(plan, k), kChordPattern);
}

std::string ribTitle(const RibSetPlan& plan, int k) {
    return plan.ribWord + " " + std::to_string(k) + " " + plan.chordWord + " : " + ribChordListText(plan, k) +
           (plan.unit == Unit::Inches ? " in" : "");
}

std::string summaryRibLine(const RibSetPlan& plan, int k) {
    std::string line = plan.ribWord + " #" + twoDigitNumber(k) + " " + plan.chordWord;
    // The end ribs repeat the inch entries as typed, set off by one more blank.
    line += plan.unit == Unit::Inches && isEnd(plan, k) ? " :  " : " : ";
    return line + ribChordListText(plan, k);
}

std::string ribSetSummaryMessage(const RibSetPlan& plan, const Texts& texts, bool listing) {
    const std::string t21 = texts.text("FrmMorvevol", "21");
    const std::string t22 = texts.text("FrmMorvevol", "22");
    const std::string t23 = texts.text("FrmMorvevol", "23");
    const int last = plan.ribCount();
    // Without the listing, only the rib count and the summary file name are given.
    if (!listing) return t21 + " " + std::to_string(last) + " " + t22 + "\n\n" + t23 + " " + summaryFileName(plan);
    std::string text = t21 + " " + t22 + "\n\r\r";
    // Each rib line ends with a newline and a carriage return; the last ends with two newlines
    // before the summary file's name.
    for (int k = 1; k <= last; ++k) {
        text += ribFileName(plan, k) + " " + plan.ribWord + " " + std::to_string(k) + " " + plan.chordWord + " : " +
                ribChordListText(plan, k) + (k == last ? "\n\n" : "\n\r");
    }
    return text + t23 + " " + summaryFileName(plan);
}

std::vector<std::string> ribSetSummaryLines(const RibSetPlan& plan, const Texts& texts) {
    std::vector<std::string> lines;
    // "Set of 5 ribs (mm)": how many, and the unit the chords below are in.
    std::string unit(unitSuffixOf(plan.unit));
    while (!unit.empty() && unit.front() == ' ') unit.erase(0, 1);
    lines.push_back(texts.text("FrmMorvevol", "21") + " " + std::to_string(plan.ribCount()) + " " +
                    texts.text("FrmMorvevol", "22") + " (" + unit + ")");
    lines.emplace_back();
    for (int k = 1; k <= plan.ribCount(); ++k) lines.push_back(summaryRibLine(plan, k));
    return lines;
}

std::string joinedLines(const std::vector<std::string>& lines) {
    std::string out;
    // Every line, the last included, ends in CR LF; an empty list gives an empty text.
    for (const std::string& l : lines) out += l + "\r\n";
    return out;
}

std::vector<RibFileText> ribSetFileTexts(const RibSetPlan& plan, const EndAirfoil& major, const EndAirfoil& minor) {
    const MatchedStations stations = matchStations(major, minor);
    const int last = plan.ribCount();
    AirfoilFileLayout ends;
    ends.separator = "  ";
    AirfoilFileLayout intermediate;
    intermediate.separator = "   ";
    std::vector<RibFileText> files;
    files.reserve(static_cast<std::size_t>(last));
    // Rib 1 takes the major station list and the last rib the minor, both with two blanks between
    // columns; each rib between takes fractions[k - 2] and three blanks, and the fractions set the
    // count, so every index is in range.
    for (int k = 1; k <= last; ++k) {
        const std::string title = ribTitle(plan, k);
        std::string text = k == 1      ? airfoilFileText(title, stations.major, ends)
                           : k == last ? airfoilFileText(title, stations.minor, ends)
                                       : airfoilFileText(title, blendedRib(stations, plan.fractions[static_cast<std::size_t>(k - 2)]),
                                                         intermediate);
        files.push_back({ribFileName(plan, k), std::move(text)});
    }
    return files;
}

RibSetOutcome writeRibSet(const RibSetPlan& plan, const EndAirfoil& major, const EndAirfoil& minor,
                          const std::string& summaryText, const std::string& summaryMessage,
                          const std::string& caption, PlatformServices& platform, const Texts& texts,
                          std::vector<std::string>* written, AtomicFileSet* stage) {
    auto failed = [&](const ErrorInfo& error) {
        std::string text;
        // A missing folder gets the folder message instead of the standard failure report.
        if (error.number == errnum::kPathNotFound) {
            text = texts.text("FrmDefaut", "15") + " " + texts.text("Message", "2") + "\n" + texts.text("Message", "3");
        } else {
            text = errorReportText(texts, error, kRibSetPlaceTag).text;
        }
        platform.message(text, MessageIcon::Information, MessageButtons::Ok,
                         texts.text("Erreur", "1") + std::string(kRibSetPlaceTag));
        return RibSetOutcome::WriteFailed;
    };
    auto record = [&](const std::string& path) {
        if (written) written->push_back(path);
    };

    try {
        BusyPointer busy(platform);
        // The rib files and the summary replace an earlier run's as one set
        // (one flush to disk): a failure leaves that run whole, never half of
        // each. Staged into the caller's set when given, put in place with it.
        AtomicFileSet own;
        // With a caller's stage, the files join it and are left for the caller to commit;
        // otherwise the local set holds them and is committed here.
        AtomicFileSet& files = stage ? *stage : own;
        std::vector<std::string> paths;
        for (const RibFileText& f : ribSetFileTexts(plan, major, minor)) {
            files.add(plan.folder + f.name, f.text);
            paths.push_back(plan.folder + f.name);
        }
        paths.push_back(plan.folder + summaryFileName(plan));
        files.add(paths.back(), summaryText);
        if (!stage) files.commit();
        // Paths are recorded only after every file is added (and committed when there is no
        // stage), so a failure adds nothing to written.
        for (const auto& p : paths) record(p);
    } catch (const std::exception& e) {
        return failed(errorInfoOf(e));
    }

    // The summary message shows only when no exception left the try block.
    platform.message(summaryMessage, MessageIcon::Information, MessageButtons::Ok, caption);
    return RibSetOutcome::Written;
}

}  // namespace morvaine
