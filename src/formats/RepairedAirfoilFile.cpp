/*
 * Builds the repaired copy of an airfoil file: a path beside the original, a title the reader
 * accepts, and the point list written with ten decimals. repairedCopyText writes the text and
 * reads it straight back with readAirfoilBytes. It returns empty when the reader refuses the text
 * or counts a different number of points. writeRepairedCopy turns that empty result into an error,
 * so no file is written from text that would not read back the same.
 */
#include "formats/RepairedAirfoilFile.h"

#include <algorithm>

#include "airfoil/AirfoilReader.h"
#include "formats/AirfoilFileWriter.h"
#include "text/Errors.h"
#include "text/TextHelpers.h"

namespace morvaine {

namespace {

// Only the 52 ASCII letters count; digits, punctuation and bytes of non-ASCII letters do not.
bool hasAsciiLetter(const std::string& s) {
    return std::any_of(s.begin(), s.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

// Ten decimals keep a repaired point within 1e-10 of the chord, far below
// what a knife follows, and apart from its neighbours.
AirfoilFileLayout repairedLayout() { return AirfoilFileLayout{"0.0000000000", "0.0000000000", "  "}; }

}  // namespace

// Only '/' separates folders. For "/a/b/naca.dat" the folder is "/a/b/" and the stem "naca",
// giving "/a/b/naca-repaired.dat". A name whose only dot is its first character, such as ".dat",
// keeps it whole: ".dat-repaired.dat".
std::string repairedCopyPath(const std::string& original) {
    const auto slash = original.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : original.substr(0, slash + 1);
    const std::string file = slash == std::string::npos ? original : original.substr(slash + 1);
    const auto dot = file.find_last_of('.');
    const std::string stem = dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
    return folder + stem + "-repaired.dat";
}

std::string repairedCopyTitle(const Airfoil& repaired, const std::string& original) {
    if (hasAsciiLetter(repaired.title)) return repaired.title;
    const std::string name = airfoilNameOf(original);
    // A name without any letter, such as "2412", becomes "Airfoil 2412".
    return hasAsciiLetter(name) ? name : "Airfoil " + name;
}

std::string repairedCopyText(const Airfoil& repaired, const std::string& original) {
    const std::string text = airfoilFileText(repairedCopyTitle(repaired, original), repaired.points, repairedLayout());
    const AirfoilReadResult back = readAirfoilBytes(text);
    // Comparing the point counts catches points that merged or were dropped once rounded to ten
    // decimals.
    if (!back.accepted() || back.airfoil.points.size() != repaired.points.size()) return {};
    return text;
}

void writeRepairedCopy(const std::string& path, const Airfoil& repaired, const std::string& original) {
    const std::string text = repairedCopyText(repaired, original);
    if (text.empty()) throw MorvaineError(errnum::kPathFileAccess, "Path/File access error");
    writeFileAtomically(path, text);
}

}  // namespace morvaine
