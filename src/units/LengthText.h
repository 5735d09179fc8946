// Number and length texts: reading numbers from text, lengths in the unit in
// force, number patterns, keystroke filters. Pure functions of their arguments:
// a malformed entry is counted in an EntryErrors, and the command that read it
// tells the user (commands/EntryMessages.h).
#pragma once

#include <string>
#include <string_view>

namespace morvaine {

class Texts;

inline constexpr double kMmPerInch = 25.4;

enum class Unit { Millimetres, Inches };

// Malformed length entries met while reading texts: each one is an entry-error
// message the caller that talks to the user shows.
struct EntryErrors {
    int count = 0;
    bool any() const { return count > 0; }
};

// The unit named by a suffix such as " mm" or " in" (blanks ignored, case-insensitive);
// anything but inches is millimetres.
Unit unitFromSuffix(std::string_view unitSuffix);
inline bool inchesInForce(std::string_view unitSuffix) { return unitFromSuffix(unitSuffix) == Unit::Inches; }
inline std::string_view unitSuffixOf(Unit unit) { return unit == Unit::Inches ? " in" : " mm"; }

// The number at the start of a text. Blanks, TABs and line feeds are skipped
// wherever they occur; then an optional sign, digits with at most one ".", and
// an optional exponent (E or D, optional sign, digits). Reading stops at the
// first character that cannot continue the number; no number gives 0.
// A magnitude beyond the 64-bit range gives +/-infinity, below it 0.
double numberValue(std::string_view text);

// Shortest text that reads back as the same 32-bit value ("200.025", "0.5", "-3").
std::string shortestText(float value);

// Up to 15 significant digits, no trailing zeros, no leading blank, "E" form
// outside 1E-05..1E+15. With leadingZero false a value below 1 in magnitude
// loses the zero before its point (".875", "-.5").
std::string generalText(double value, bool leadingZero = true);

// Millimetre value of a length typed in the unit in force, as a number text
// for numberValue: "0" for the text "0", the text itself in millimetres, the
// converted value in inches (decimal 1.5 or fractional W.N/D, 7/8, -1.7/8).
// A malformed inch entry ("./", a leading "/", a zero denominator) counts one
// entry error and gives the empty text (which reads as 0).
std::string parseLength(std::string_view text, Unit unit, EntryErrors& errors);
// numberValue(parseLength(...)).
double parseLengthMm(std::string_view text, Unit unit, EntryErrors& errors);
// What the user is told for each entry error: "Message"/"20", CR LF, the two forms.
std::string inchEntryErrorText(const Texts& texts);
inline constexpr std::string_view kInchEntryErrorTitle = "Enter error";

// The text to show for a millimetre value in the unit in force: unchanged in
// millimetres; in inches a fraction of up to 1/64 ("7.7/8", "7/8") or the
// value with the pattern "# ###.###" (" 8", " .394", "1 235").
std::string formatLength(std::string_view mmText, Unit unit);
std::string formatLength(float mm, Unit unit);   // the value given as its shortest text
std::string formatLength(double mm, Unit unit);  // the value given as its 15-digit text
// A length with a fixed look: the pattern in millimetres, formatLength in inches.
std::string formatLengthPattern(double mm, Unit unit, std::string_view pattern);

// The largest length the program takes, 1 km: a rib is drawn, printed and
// exported in float millimetres, and far beyond this the numbers stop
// meaning anything (pages by the million, coordinates of 1e30).
inline constexpr double kMaxLengthMm = 1e6;

// What is wrong with a length text as a file, the settings or an option
// gives it. Every path a length enters by checks it with checkLengthText, so
// that a value refused in one place is refused in all.
enum class LengthProblem {
    None,
    NotANumber,   // a word that is no decimal number: nan, inf, 1.#QNAN, 0x1p3
    TooLarge,     // beyond kMaxLengthMm either way, or beyond the number range
    NotPositive,  // 0 or less where a length greater than 0 is needed (the chord)
};
// A malformed inch entry is not judged here (parseLength counts it). An
// empty text reads as 0, which only a positive length refuses.
LengthProblem checkLengthText(std::string_view text, Unit unit, bool mustBePositive = false);
// Plain English for a problem, for logs and the batch program ("is not a
// number", "is larger than 1000000 mm", "is not greater than 0").
std::string lengthProblemText(LengthProblem problem);

// Millimetres of a length, or of a percentage of the chord when the text ends in "%".
float lengthOrPercent(std::string_view text, Unit unit, float chordMm, EntryErrors& errors);
// chordMm minus lengthOrPercent: a location measured from the trailing edge.
float lengthFromTrailingEdge(std::string_view text, Unit unit, float chordMm, EntryErrors& errors);

// A number with a pattern such as "# ###.###", "# ###.00", "#0.00", "0.000",
// "##0.0#####": "#" a digit shown only when the number has one there, "0" a
// digit always shown, "." the point, a blank a literal always written. Halves
// are rounded away from zero on the value's 15-significant-digit decimal
// text; integer digits beyond the placeholders go in front; a minus sign goes
// first and is dropped when every shown digit is 0.
std::string formatNumber(double value, std::string_view pattern);

// Keystroke filters of the entry boxes.
enum class EntryKind {
    PlainLength,   // "1234567890." / inches "1234567890./"
    SignedLength,  // "1234567890.-" / "1234567890./-"
    Location,      // "1234567890.%" / "1234567890./%"
    Count,         // "1234567890"
    Number,        // "1234567890."
    SignedNumber,  // "1234567890.-"
};
inline constexpr int kBackspace = 8;
// The characters a box of this kind accepts besides backspace.
std::string_view acceptedKeys(EntryKind kind, Unit unit);
bool acceptsKey(EntryKind kind, Unit unit, int keyCode);

}  // namespace morvaine
