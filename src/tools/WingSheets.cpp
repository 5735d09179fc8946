/*
 * Nests a wing's ribs on stock sheets and writes one DXF file per sheet. Each rib's entities are
 * rendered by writeRibEntities into a DxfWriter and read back as group-code/value pairs.
 * dxfEntityBox takes their extent from vertices and circles, and nestWingRibs packs those boxes,
 * each grown by its label and a gap, onto shelves. wingSheetDxfContent then re-emits the same
 * pairs with X and Y moved into place and fresh handles. Nesting sizes are in file units,
 * converted from millimetres by the first rib's dxfUnit.
 */
#include "tools/WingSheets.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <exception>

#include "formats/DxfWriter.h"
#include "text/Errors.h"
#include "text/TextHelpers.h"
#include "text/Texts.h"

namespace morvaine {
namespace {

// The group-code and value lines of entities our writer made, one pair at a time.
class PairReader {
public:
    explicit PairReader(std::string_view text) : text_(text) {}
    // Reads a code line, then a value line, and fails if either is missing, so a code line with no
    // value after it ends the read. A code line that is not a number reads as 0.
    bool next(int& code, std::string_view& value) {
        std::string_view codeLine;
        if (!line(codeLine) || !line(value)) return false;
        code = 0;
        const auto t = trimmed(codeLine);
        std::from_chars(t.data(), t.data() + t.size(), code);
        return true;
    }

private:
    // Drops one trailing '\r' so CRLF text reads like LF text. A last line with no newline is
    // still returned, and at_ then lies past the end, so the next call fails.
    bool line(std::string_view& out) {
        if (at_ >= text_.size()) return false;
        std::size_t end = text_.find('\n', at_);
        if (end == std::string_view::npos) end = text_.size();
        out = text_.substr(at_, end - at_);
        if (!out.empty() && out.back() == '\r') out.remove_suffix(1);
        at_ = end + 1;
        return true;
    }
    std::string_view text_;
    std::size_t at_ = 0;
};

// A value that is not a number reads as 0.
double realOf(std::string_view v) { return std::strtod(std::string(trimmed(v)).c_str(), nullptr); }

// Renders only the rib's entity section. It runs once to measure the rib and again to place it, so
// both passes see the same pairs.
std::string ribEntities(const WingRib& rib) {
    DxfWriter w;
    writeRibEntities(w, rib.project, rib.geometry);
    return w.take();
}

// A label's width, from its text height: wide enough for Arial's widest letters.
// "200", "200.5": a size in a message, without a final point.
std::string sizeText(double mm) {
    // Example: 200.46 rounds to "200.5", while 200.0 comes out of the pattern as "200." and loses
    // its point here.
    std::string t = formatNumber(mm, "0.#");
    if (!t.empty() && t.back() == '.') t.pop_back();
    return t;
}

// Counted in code points so a multibyte letter counts once. Example: 20 letters at height 3 give
// 48.
double labelWidth(const std::string& text, double height) {
    return static_cast<double>(codePointCount(text)) * height * 0.8;
}

}  // namespace

// Remembers the last entity type (code 0) and the last X (code 10). A VERTEX adds its point when
// its Y (code 20) arrives, and a CIRCLE adds the square around its last centre when its radius
// (code 40) arrives. Any other entity adds nothing, and the box stays empty, with zero width and
// height, when none is found.
DxfBox dxfEntityBox(std::string_view entities) {
    DxfBox box;
    PairReader r(entities);
    int code = 0;
    std::string_view value;
    std::string_view entity;
    double x = 0, y = 0;
    const auto take = [&box](double minX, double minY, double maxX, double maxY) {
        // The first extent replaces the empty box, so its zero start never enters the minimum or
        // maximum.
        if (box.empty) box = DxfBox{minX, minY, maxX, maxY, false};
        box.minX = std::min(box.minX, minX);
        box.minY = std::min(box.minY, minY);
        box.maxX = std::max(box.maxX, maxX);
        box.maxY = std::max(box.maxY, maxY);
    };
    while (r.next(code, value)) {
        switch (code) {
        case 0: entity = value; break;
        case 10: x = realOf(value); break;
        case 20:
            y = realOf(value);
            if (entity == "VERTEX") take(x, y, x, y);
            break;
        case 40:
            if (entity == "CIRCLE") {
                const double radius = realOf(value);
                take(x - radius, y - radius, x + radius, y + radius);
            }
            break;
        default: break;
        }
    }
    return box;
}

std::string nestedRibLabel(const WingRib& rib) {
    // Example: "Rib H3  " followed by the base name, with two blanks before the name.
    return rib.ribWord + " " + wingRibNumber(rib) + "  " + wingRibBaseName(rib);
}

// Every rib is measured and checked before any is placed, so a refusal returns no sheets.
WingNesting nestWingRibs(const std::vector<WingRib>& ribs, double widthMm, double heightMm, const Texts& texts) {
    WingNesting nesting;
    if (ribs.empty()) return nesting;
    const double u = dxfUnit(ribs.front().project);
    const double gap = kNestingGapMm / u;
    const double labelHeight = kNestingLabelMm / u;
    const double sheetW = widthMm / u;
    const double sheetH = heightMm / u;

    struct Item {
        int rib;
        DxfBox box;
        double w, h;
    };
    std::vector<Item> items;
    for (std::size_t i = 0; i < ribs.size(); ++i) {
        const DxfBox box = dxfEntityBox(ribEntities(ribs[i]));
        // An item is as wide as the wider of its drawing and its label, and as high as drawing,
        // gap and label stacked.
        const double w = std::max(box.width(), labelWidth(nestedRibLabel(ribs[i]), labelHeight));
        const double h = box.height() + gap + labelHeight;
        // Each item needs a gap on both sides. Example, at one file unit per mm on a 300 x 200
        // sheet: a 297 mm wide rib needs 301 and is refused, with its size given back in mm.
        if (w + 2 * gap > sheetW || h + 2 * gap > sheetH) {
            nesting.refusal = nestedRibLabel(ribs[i]) + " (" + sizeText(w * u) + " x " + sizeText(h * u) + " " +
                              texts.text("WingOutputs", "4") + " " + texts.text("WingOutputs", "5") + " " +
                              sizeText(widthMm) + " x " + sizeText(heightMm) + " mm";
            return nesting;
        }
        items.push_back({static_cast<int>(i), box, w, h});
    }
    // Tallest first: each shelf is as high as its first rib.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.h > b.h; });

    // x is the next place along the shelf, shelfY the shelf's bottom, and shelfH its tallest item.
    // The first sheet exists even before any item is placed.
    double x = gap, shelfY = gap, shelfH = 0;
    nesting.sheets.emplace_back();
    for (const Item& it : items) {
        // Each item fits on an empty shelf by the check above, so the new shelf always takes it.
        if (x + it.w > sheetW - gap) {  // the next shelf
            shelfY += shelfH + gap;
            x = gap;
            shelfH = 0;
        }
        // Checked after the shelf change, so a fresh shelf that would pass the top margin opens a
        // new sheet instead.
        if (shelfY + it.h > sheetH - gap) {  // the next sheet
            nesting.sheets.emplace_back();
            shelfY = gap;
            x = gap;
            shelfH = 0;
        }
        NestedRib placed;
        placed.rib = it.rib;
        placed.labelX = x;
        placed.labelY = shelfY;
        // The drawing above its label.
        placed.dx = x - it.box.minX;
        // Puts the box's lowest point a label height plus a gap above the shelf. Example: shelfY
        // 2, label 3, gap 2 and box minY -10 give dy 17, which lifts the drawing's bottom to 7.
        placed.dy = shelfY + labelHeight + gap - it.box.minY;
        nesting.sheets.back().ribs.push_back(placed);
        x += it.w + gap;
        shelfH = std::max(shelfH, it.h);
    }
    return nesting;
}

// Writes the header, the tables and one entity section holding every placed rib.
std::string wingSheetDxfContent(const std::vector<WingRib>& ribs, const NestedSheet& sheet) {
    DxfWriter w;
    writeDxfHeader(w);
    writeDxfTables(w);
    beginDxfEntities(w);
    for (const NestedRib& placed : sheet.ribs) {
        const WingRib& rib = ribs[static_cast<std::size_t>(placed.rib)];
        const std::string entities = ribEntities(rib);
        PairReader r(entities);
        int code = 0;
        std::string_view value;
        while (r.next(code, value)) {
            switch (code) {
            // Each code-5 handle is replaced by a new one from the writer, so handles stay
            // distinct across the ribs sharing this file. Codes 10 and 20 are moved by the
            // placement, and every other pair is copied as it came.
            case 5: w.writeHandle(w.takeEntityHandle()); break;
            case 10: w.writeReal(10, realOf(value) + placed.dx); break;
            case 20: w.writeReal(20, realOf(value) + placed.dy); break;
            default: w.writeText(code, value); break;
            }
        }
        // Each label is a TEXT on the axis layer at the placed label point, with a height of
        // kNestingLabelMm in this rib's own units.
        const double u = dxfUnit(rib.project);
        w.writeText(0, "TEXT");
        w.writeHandle(w.takeEntityHandle());
        w.writeText(100, "AcDbEntity");
        w.writeText(8, dxflayer::kAxis);
        w.writeText(100, "AcDbText");
        w.writeReal(10, placed.labelX);
        w.writeReal(20, placed.labelY);
        w.writeReal(30, 0.0);
        w.writeReal(40, kNestingLabelMm / u);
        w.writeText(1, nestedRibLabel(rib));
        w.writeText(100, "AcDbText");
    }
    endDxfEntities(w);
    return w.take();
}

WingWriteResult writeWingSheetDxfFiles(const std::vector<WingRib>& ribs, const WingNesting& nesting,
                                       const std::string& folder, const std::string& name,
                                       const WingProgress& progress, AtomicFileSet* stage) {
    WingWriteResult result;
    const int total = static_cast<int>(nesting.sheets.size());
    for (int i = 0; i < total; ++i) {
        // Two digits at least: sheet 1 gives "01", sheet 12 "12", sheet 100 "100".
        const std::string number = (i + 1 < 10 ? "0" : "") + std::to_string(i + 1);
        const std::string path = folder + name + "-sheet" + number + ".dxf";
        // A sheet's content is fully built before it is written or staged. A throw stops the job
        // with the failing path in error, leaving completed false and keeping the paths already
        // written.
        try {
            std::string content = wingSheetDxfContent(ribs, nesting.sheets[static_cast<std::size_t>(i)]);
            if (stage)
                stage->add(path, content);
            else
                writeFileAtomically(path, content);
        } catch (const std::exception& e) {
            result.error = path + ": " + errorText(errorInfoOf(e));
            return result;
        }
        result.written.push_back(path);
        // A false from progress stops the job with completed false and no error.
        if (progress && !progress(i + 1, total)) return result;
    }
    result.completed = true;
    return result;
}

}  // namespace morvaine
