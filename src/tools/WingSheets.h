// The ribs of a wing nested on stock sheets for a laser or CNC cutter: each
// rib's box (its drawing with its label below it) placed by a shelf packing,
// tallest first, 2 mm apart and 2 mm in from the sheet's edges; one DXF file
// per sheet, each rib moved into place and labelled with its number.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/WingSet.h"

namespace morvaine {

class Texts;

inline constexpr double kNestingGapMm = 2;
inline constexpr double kNestingLabelMm = 3;  // the label's text height

// The extent of a DXF drawing's entities (vertices and circles), in file units.
struct DxfBox {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool empty = true;
    double width() const { return maxX - minX; }
    double height() const { return maxY - minY; }
};
DxfBox dxfEntityBox(std::string_view entities);

struct NestedRib {
    int rib = 0;          // index into the ribs
    double dx = 0, dy = 0;  // the move of its entities, file units
    double labelX = 0, labelY = 0;
};
struct NestedSheet {
    std::vector<NestedRib> ribs;
};
struct WingNesting {
    std::vector<NestedSheet> sheets;
    std::string refusal;  // a rib larger than the sheet
    bool ok() const { return refusal.empty(); }
};

// The label of a rib on a sheet: its number and its file's name.
std::string nestedRibLabel(const WingRib& rib);

// Places every rib on sheets of widthMm x heightMm; a rib larger than the
// sheet is refused in the language of texts.
WingNesting nestWingRibs(const std::vector<WingRib>& ribs, double widthMm, double heightMm, const Texts& texts);

// The whole DXF file of one sheet.
std::string wingSheetDxfContent(const std::vector<WingRib>& ribs, const NestedSheet& sheet);

// NAME-sheet01.dxf ... in folder (ending with "/"), NAME being the set's two
// airfoils; added to stage when given, as writeWingRibDxfFiles does.
WingWriteResult writeWingSheetDxfFiles(const std::vector<WingRib>& ribs, const WingNesting& nesting,
                                       const std::string& folder, const std::string& name,
                                       const WingProgress& progress = {}, AtomicFileSet* stage = nullptr);

}  // namespace morvaine
