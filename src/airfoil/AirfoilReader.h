// The airfoil coordinate file reader: the reading rules and refusals of
// FichierLecture, returning the points or what to tell the user. Opening a
// file (the read, the check and the preparation) is loadAirfoil's, in
// AirfoilLoading.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "airfoil/Airfoil.h"

namespace morvaine {

class Texts;

// The most points a file may hold (the count the first design kept in 16 bits).
inline constexpr int kMaxAirfoilPoints = 32767;

// The largest file the reader takes. A full file of kMaxAirfoilPoints points
// written with generous precision stays near 1 MB; anything far larger is no
// airfoil and is refused before it is read.
inline constexpr std::uintmax_t kMaxAirfoilFileBytes = 8u * 1024u * 1024u;

// Keys of the refusals in the language section "frmopen". The case is named by
// the key its Label1 text comes from ("11" has no label, only the message).
namespace airfoilkey {
inline constexpr const char* kSection = "frmopen";
inline constexpr const char* kEmptyTitle = "11";      // empty first line or empty file
inline constexpr const char* kFirstXNotOne = "12";    // label; message "13" LF "14"
inline constexpr const char* kCannotRead = "13";      // first line of the read-refusal messages
inline constexpr const char* kFirstXHint = "14";
inline constexpr const char* kMissingValue = "15";    // label; message "13" LF "15"
inline constexpr const char* kDuplicate = "16";       // label "16" = X[n] "17" = X[n-1]
inline constexpr const char* kDuplicatePrevious = "17";
inline constexpr const char* kNoEndPoint = "18";      // label; message "19" LF "18"
inline constexpr const char* kNoEndPointHead = "19";
inline constexpr const char* kTooFewPoints = "23";    // Open with 4 points or fewer
// Refusals the point limit and the number reader need; the language files
// carry them next to the others.
inline constexpr const char* kTooManyPoints = "50";   // label; message "13" LF "50"
inline constexpr const char* kNumberOutOfRange = "51";  // label; message "13" LF "51"
// A value that is no decimal number (nan, inf, 1.#QNAN, 0x1p3): label "52" and
// the line's number; message "13" LF the label.
inline constexpr const char* kNotANumber = "52";
inline constexpr const char* kFileTooLarge = "53";     // label; message "13" LF "53"
// A title or point line holding control characters: binary data, no text file.
inline constexpr const char* kNotText = "54";          // label; message "13" LF "54"
// The first line was taken for a title only for the E of its exponent, and the
// next line is no trailing-edge point: a file without title line written with
// exponents. Told as such rather than as a first point off the trailing edge.
inline constexpr const char* kExponentTitle = "55";    // label; message "13" LF "55"
// A point line with a third number, which numberValue would join onto Y:
// label "57" and the line's number; message "13" LF the label.
inline constexpr const char* kThirdNumber = "57";
// Encodings and line ends the reader cannot take, said as such rather than
// as a first point not at X = 1: label; message "13" LF the label.
inline constexpr const char* kUtf16 = "58";
inline constexpr const char* kLfCr = "59";
inline constexpr const char* kUtf32 = "60";
// A number written with a decimal comma (0,95): label "61" and the line's
// number; message "13" LF the label.
inline constexpr const char* kDecimalComma = "61";
}  // namespace airfoilkey

struct AirfoilRefusal {
    std::string key;                       // names the case, see airfoilkey
    std::vector<std::string> labelKeys;    // empty: Label1 stays empty
    std::vector<std::string> messageKeys;  // texts joined by LF make the message
    // The duplicate point's two abscissae, written into its label and message.
    double x = 0;
    double previousX = 0;
    // The line (from 1) holding the value that is no number.
    int line = 0;
};

enum class AirfoilReadStatus {
    Accepted,  // the airfoil's title and points are filled
    Refused,   // a reading rule refused the file; title may be filled, points is empty
    Failed,    // the file could not be read at all (missing, unreadable)
};

struct AirfoilReadResult {
    AirfoilReadStatus status = AirfoilReadStatus::Failed;
    Airfoil airfoil;         // only title and points are set by the reader
    AirfoilRefusal refusal;  // when Refused
    int errorNumber = 0;     // when Failed: 53 file not found, 75 access error, 7 out of memory
    std::string errorDescription;
    // When Accepted and text follows the last point (a second point list,
    // notes): the last point's line and the first line not read; 0 otherwise.
    int endPointLine = 0;
    int unreadFromLine = 0;

    bool accepted() const { return status == AirfoilReadStatus::Accepted; }
};

// Label1 and the message box text of a refusal, from section "frmopen".
std::string refusalLabel(const AirfoilRefusal& refusal, const Texts& texts);
std::string refusalMessage(const AirfoilRefusal& refusal, const Texts& texts);

// Reads an airfoil from the file's bytes.
AirfoilReadResult readAirfoilBytes(std::string_view bytes);

// Reads the file at path; only a regular file is read (anything else fails
// with 75 at once, so a pipe never blocks), and one above
// kMaxAirfoilFileBytes is refused unread. When no file has that exact name, a file of the same
// folder whose name differs only in letter case is taken.
AirfoilReadResult readAirfoilFile(const std::string& path);

// The file's bytes as readAirfoilFile reads them, with its failures and its
// size refusal; Accepted when bytes holds the whole file.
AirfoilReadResult readAirfoilFileBytes(const std::string& path, std::string& bytes);

// The file name without folder and extension, and the extension without the
// dot, as the dialog sets them around a read.
std::string airfoilNameOf(const std::string& path);
std::string airfoilExtensionOf(const std::string& path);

// Shortest decimal text that reads back as the same double ("0.5", "1e-05").
std::string shortestDecimal(double value);

}  // namespace morvaine
