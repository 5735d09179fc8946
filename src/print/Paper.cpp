/*
 * Builds the nine-entry paper table, with names in the language, standard size codes and sizes in
 * millimetres. It also tells the printer's own paper by its code and looks entries up by index.
 */
#include "print/Paper.h"

#include "text/Texts.h"

namespace morvaine {

// Lengths are the long side and heights the short side. The printer's own paper has 0 for both,
// since its size is not known here.
PaperTable paperTable(const Texts& texts) {
    // The names in the language's words and inch abbreviation.
    return PaperTable{{
        {texts.text("FrmPrint", "tailleFeuille(0)"), kPaperA4, 297, 210},
        {texts.text("FrmPrint", "tailleFeuille(1)"), kPaperLetter, 279.4, 215.9},
        {texts.text("FrmPrint", "tailleFeuille(2)"), kPaperFanfold, 304.8, 215.9},
        {texts.text("FrmPrint", "tailleFeuille(3)"), kPaperLegal, 355.6, 215.9},
        {texts.text("FrmPrint", "tailleFeuille(4)"), kPaperExecutive, 266.7, 184.15},
        {texts.text("FrmPrint", "tailleFeuille(5)"), kPaperB4, 364, 257},
        {texts.text("FrmPrint", "tailleFeuille(6)"), kPaperTabloid, 431.8, 279.4},
        {texts.text("FrmPrint", "tailleFeuille(7)"), kPaperA3, 420, 297},
        {texts.text("FrmPrint", "tailleFeuille(8)"), kPaperPrinterDefined, 0, 0},
    }};
}

bool isPrinterDefined(const Paper& paper) { return paper.code == kPaperPrinterDefined; }

const Paper& paperAt(const PaperTable& table, int index) {
    // A negative or too large index falls back to the first entry instead of reading outside the
    // array.
    if (index < 0 || index >= static_cast<int>(table.size())) return table[0];
    return table[static_cast<std::size_t>(index)];
}

}  // namespace morvaine
