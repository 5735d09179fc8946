// The paper table of the page setup: the nine papers the template can be
// printed on, in the order of the settings' NumIndex.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace morvaine {

class Texts;

// Standard printer paper-size codes used by the paper table; 256 is the size
// set in the printer's own settings.
inline constexpr int kPaperLetter = 1;
inline constexpr int kPaperLegal = 5;
inline constexpr int kPaperExecutive = 7;
inline constexpr int kPaperA3 = 8;
inline constexpr int kPaperA4 = 9;
inline constexpr int kPaperB4 = 12;
inline constexpr int kPaperTabloid = 17;  // US B, 11 x 17 in
inline constexpr int kPaperFanfold = 40;  // German legal fanfold, 8 1/2 x 12 in
inline constexpr int kPaperPrinterDefined = 256;

struct Paper {
    std::string name;       // as listed in the page setup
    int code = 0;           // standard printer paper-size code, 256 = the printer's own
    double lengthMm = 0;    // long side, along which the chord runs; 0 for the printer's own
    // Short side: the sheet's height in landscape, across which the print
    // position places the chord line. The paper's standard size; 0 (not
    // known) for the printer's own.
    double heightMm = 0;
};

inline constexpr std::size_t kPaperCount = 9;
inline constexpr int kPrinterDefinedPaperIndex = 8;

using PaperTable = std::array<Paper, kPaperCount>;

// Entries 0..7 are fixed; entry 8 is named by the language
// (FrmPrint/"tailleFeuille(8)").
PaperTable paperTable(const Texts& texts);

// The paper set in the printer's own settings. Told by its code rather than by
// its name, so that a language text that happens to repeat another paper's
// name cannot turn that paper into the printer's own.
bool isPrinterDefined(const Paper& paper);

// The entry of the table for an index, index 0 (A4) when outside 0..8.
const Paper& paperAt(const PaperTable& table, int index);

}  // namespace morvaine
