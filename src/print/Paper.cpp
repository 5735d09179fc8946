#include "print/Paper.h"

#include "text/Texts.h"

namespace morvaine {

PaperTable paperTable(const Texts& texts) {
    return PaperTable{{
        {" A4 210 x 297 mm", kPaperA4, 297, 210},
        {" Letter 8 1/2 x 11 p", kPaperLetter, 279.4, 215.9},
        {" Fanfold 8 1/2 x 12 p", kPaperFanfold, 304.8, 215.9},
        {" Legal 8 1/2 x 14 p", kPaperLegal, 355.6, 215.9},
        {" Executive 7 1/4 x 10 1/2 p", kPaperExecutive, 266.7, 184.15},
        {" B4 257 x 364 mm", kPaperB4, 364, 257},
        {" US B 11 x 17 p", kPaperTabloid, 431.8, 279.4},
        {" A3 297 x 420 mm", kPaperA3, 420, 297},
        {texts.text("FrmPrint", "tailleFeuille(8)"), kPaperPrinterDefined, 0, 0},
    }};
}

bool isPrinterDefined(const Paper& paper) { return paper.code == kPaperPrinterDefined; }

const Paper& paperAt(const PaperTable& table, int index) {
    if (index < 0 || index >= static_cast<int>(table.size())) return table[0];
    return table[static_cast<std::size_t>(index)];
}

}  // namespace morvaine
