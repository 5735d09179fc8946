/*
 * Builds the text of a DXF or SVG cutting file from a list of rib parts and writes it to disk.
 * Both writers take the drawing bounds from extentOf and format numbers with num; lengths arrive
 * in millimetres and are divided by kMmPerInch when the unit is inches. The DXF writer emits fixed
 * tables and blocks under hard-coded handles, then one entity per contour, engraving line and
 * text, each taking the next handle from 0x100 upward. Cut contours go to layer CUT or a red
 * stroke, and engraving goes to layer ENGRAVE or a blue stroke.
 */
#include "formats/PartFiles.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "text/TextHelpers.h"

namespace morvaine {
namespace {


// Fixed decimals, trailing zeros dropped, never "-0".
std::string num(double v, int decimals) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    // to_chars fills buf without a terminator, so the string is built from the range up to r.ptr.
    std::string s(buf, r.ptr);
    // Zeros are trimmed only after a decimal point, so "100" stays whole; 2.5000 becomes "2.5" and
    // 3.0000 becomes "3." and then "3".
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    // A small negative such as -0.00001 at 4 decimals prints as "-0.0000" and trims to "-0".
    if (s == "-0") s = "0";
    return s;
}

// Drawing bounds in millimetres, in the rib coordinate system (y up).
struct Extent {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
};

Extent extentOf(const std::vector<RibPart>& parts, const PartSheet& sheet) {
    // A sheet with both sizes positive fixes the bounds to the sheet, from the origin and without
    // the 2 mm margin.
    if (sheet.widthMm > 0 && sheet.heightMm > 0) return {0, 0, sheet.widthMm, sheet.heightMm};
    Extent e{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
             std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
    for (const RibPart& p : parts) {
        const PartBox b = p.box();
        e.minX = std::min(e.minX, b.minX);
        e.minY = std::min(e.minY, b.minY);
        e.maxX = std::max(e.maxX, b.maxX);
        e.maxY = std::max(e.maxY, b.maxY);
        // Engraved text widens the bounds only to the right; its height adds nothing.
        for (const PartText& t : p.engraveTexts) e.maxX = std::max(e.maxX, t.at.x + t.width);
    }
    // With no parts the max/lowest starting values would remain, so the bounds reset to zero and
    // come out as (-2, -2) to (2, 2).
    if (parts.empty()) e = {};
    // A little room around the parts so that no edge sits on the page's border.
    return {e.minX - 2, e.minY - 2, e.maxX + 2, e.maxY + 2};
}

// Code points above 127 as \U+XXXX, the DXF text escape, so that names read
// the same whatever code page the reader assumes.
std::string dxfText(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        // The sequence length comes from the lead byte's high bits; a stray continuation byte
        // counts as length 1 and is written as its own value.
        int len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        // The mask keeps the lead byte's payload bits, 0x1F, 0x0F or 0x07 for lengths 2 to 4. For
        // "é" (C3 A9): 0x03, then (0x03 << 6) | 0x29 = 0xE9, giving "\U+00E9".
        unsigned cp = len == 1 ? c : c & (0x3F >> (len - 1));
        // A sequence cut short by the end of the string uses only the bytes present; i then passes
        // the size and the loop ends.
        for (int k = 1; k < len && i + static_cast<std::size_t>(k) < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
        char buf[16];
        std::snprintf(buf, sizeof buf, "\\U+%04X", cp);
        out += buf;
        i += static_cast<std::size_t>(len);
    }
    return out;
}

// Accumulates DXF group-code/value pairs in out_, converting millimetres to the output unit by
// dividing by k_.
class Dxf {
public:
    explicit Dxf(double scale) : k_(scale) {}
    void pair(int code, const std::string& value) {
        // Group codes are right-aligned in three columns, so code 8 is written as "  8" and code
        // 330 as "330"; every line ends in CR LF.
        out_ += code < 10 ? "  " : code < 100 ? " " : "";
        out_ += std::to_string(code);
        out_ += "\r\n";
        out_ += value;
        out_ += "\r\n";
    }
    void real(int code, double mm) { pair(code, num(mm / k_, 6)); }
    // Code 5 is the object's own handle and code 330 its owner, both in upper-case hex without
    // leading zeros.
    void handle(int h, int owner) {
        pair(5, hex(h));
        pair(330, hex(owner));
    }
    // Entity handles start at 0x100, above every fixed handle below.
    int next() { return nextHandle_++; }
    static std::string hex(int h) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%X", h);
        return buf;
    }
    std::string out_;
    double k_;
    int nextHandle_ = 0x100;
};

// Handles of the fixed objects.
enum : int {
    // The fixed handles run from 1 to 26 in declaration order, so they never meet the entity
    // handles handed out from 0x100.
    hVportTable = 1, hLtypeTable, hLayerTable, hStyleTable, hViewTable, hUcsTable, hAppidTable, hDimstyleTable,
    hBlockRecordTable, hRootDict, hGroupDict, hVport, hLtByBlock, hLtByLayer, hLtContinuous, hLayer0, hLayerCut,
    hLayerEngrave, hStyle, hAppid, hModelRecord, hPaperRecord, hModelBlock, hModelEnd, hPaperBlock, hPaperEnd,
};

void table(Dxf& d, const char* name, int h, int count) {
    d.pair(0, "TABLE");
    d.pair(2, name);
    d.handle(h, 0);
    d.pair(100, "AcDbSymbolTable");
    // Code 70 of a table is the number of records that follow before ENDTAB.
    d.pair(70, std::to_string(count));
}

void record(Dxf& d, const char* type, int h, int owner, const char* subclass, const char* name) {
    d.pair(0, type);
    d.handle(h, owner);
    d.pair(100, "AcDbSymbolTableRecord");
    d.pair(100, subclass);
    d.pair(2, name);
    d.pair(70, "0");
}

void endTable(Dxf& d) { d.pair(0, "ENDTAB"); }

void entityStart(Dxf& d, const char* type, const char* layer) {
    d.pair(0, type);
    // Every entity is owned by the model-space block record.
    d.handle(d.next(), hModelRecord);
    d.pair(100, "AcDbEntity");
    d.pair(8, layer);
}

void dxfContour(Dxf& d, const PartContour& c) {
    // A circle contour becomes a CIRCLE; any other contour becomes a polyline through its points.
    if (c.circle) {
        entityStart(d, "CIRCLE", "CUT");
        d.pair(100, "AcDbCircle");
        d.real(10, c.circle->centre.x);
        d.real(20, c.circle->centre.y);
        d.pair(30, "0");
        d.real(40, c.circle->radius);
        return;
    }
    entityStart(d, "LWPOLYLINE", "CUT");
    d.pair(100, "AcDbPolyline");
    d.pair(90, std::to_string(c.points.size()));
    // Flag 1 marks the polyline as closed, so the last point joins the first without a repeated
    // vertex.
    d.pair(70, "1");
    for (const RibPoint& p : c.points) {
        d.real(10, p.x);
        d.real(20, p.y);
    }
}

}  // namespace

std::optional<PartFileFormat> partFileFormatOf(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    // The extension is lower-cased, so "part.DXF" is also recognised; any other extension gives
    // nullopt.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == ".dxf") return PartFileFormat::Dxf;
    if (ext == ".svg") return PartFileFormat::Svg;
    return std::nullopt;
}

std::string partsDxfContent(const std::vector<RibPart>& parts, Unit unit, const PartSheet& sheet) {
    const bool inches = unit == Unit::Inches;
    Dxf d(inches ? kMmPerInch : 1.0);
    // The reserve is only a size estimate; the string still grows past it.
    d.out_.reserve(64 * 1024 + parts.size() * 40 * 1024);
    const Extent e = extentOf(parts, sheet);
    std::size_t entities = 0;
    // Each part gives one outline entity plus one per inner contour, engraving line and text,
    // matching what the ENTITIES loop emits.
    for (const RibPart& p : parts) entities += 1 + p.inner.size() + p.engraveLines.size() + p.engraveTexts.size();
    // This lies one above the last entity handle. For example, 2 parts each with one inner contour
    // and one text give 6 entities, handles 0x100 to 0x105, and a seed of 0x107.
    const int handleSeed = 0x100 + static_cast<int>(entities) + 1;

    d.pair(0, "SECTION");
    d.pair(2, "HEADER");
    d.pair(9, "$ACADVER");
    d.pair(1, "AC1015");
    d.pair(9, "$HANDSEED");
    d.pair(5, Dxf::hex(handleSeed));
    d.pair(9, "$INSUNITS");
    // $INSUNITS 1 is inches and 4 is millimetres; $MEASUREMENT 0 is imperial and 1 is metric.
    d.pair(70, inches ? "1" : "4");
    d.pair(9, "$MEASUREMENT");
    d.pair(70, inches ? "0" : "1");
    d.pair(9, "$EXTMIN");
    d.real(10, e.minX);
    d.real(20, e.minY);
    d.pair(30, "0");
    d.pair(9, "$EXTMAX");
    d.real(10, e.maxX);
    d.real(20, e.maxY);
    d.pair(30, "0");
    d.pair(0, "ENDSEC");

    d.pair(0, "SECTION");
    d.pair(2, "CLASSES");
    d.pair(0, "ENDSEC");

    d.pair(0, "SECTION");
    d.pair(2, "TABLES");
    table(d, "VPORT", hVportTable, 1);
    record(d, "VPORT", hVport, hVportTable, "AcDbViewportTableRecord", "*ACTIVE");
    d.pair(10, "0");
    d.pair(20, "0");
    d.pair(11, "1");
    d.pair(21, "1");
    // The view is centred on the bounds. Its height (code 40) is 1.1 times the bounds height and
    // goes through real, so it is converted to the output unit.
    d.real(12, (e.minX + e.maxX) / 2);
    d.real(22, (e.minY + e.maxY) / 2);
    d.real(40, std::max(e.maxY - e.minY, 1.0) * 1.1);
    // The aspect ratio is a pure ratio, so it bypasses the unit conversion. The 1.0 floor keeps a
    // flat or empty extent from dividing by zero; bounds 100 by 50 mm give a height of 55 and a
    // ratio of 2.
    d.pair(41, num(std::max(e.maxX - e.minX, 1.0) / std::max(e.maxY - e.minY, 1.0), 6));
    endTable(d);
    table(d, "LTYPE", hLtypeTable, 3);
    for (auto [h, name] : {std::pair{hLtByBlock, "ByBlock"}, {hLtByLayer, "ByLayer"}, {hLtContinuous, "Continuous"}}) {
        record(d, "LTYPE", h, hLtypeTable, "AcDbLinetypeTableRecord", name);
        d.pair(3, h == hLtContinuous ? "Solid line" : "");
        d.pair(72, "65");
        d.pair(73, "0");
        d.pair(40, "0");
    }
    endTable(d);
    table(d, "LAYER", hLayerTable, 3);
    // The layer table holds layer "0" and the two layers that entityStart names, CUT and ENGRAVE,
    // each with a colour number and the Continuous line type.
    for (auto [h, name, colour] : {std::tuple{hLayer0, "0", "7"}, {hLayerCut, "CUT", "1"}, {hLayerEngrave, "ENGRAVE", "5"}}) {
        record(d, "LAYER", h, hLayerTable, "AcDbLayerTableRecord", name);
        d.pair(62, colour);
        d.pair(6, "Continuous");
        d.pair(370, "-3");
        d.pair(390, "0");
    }
    endTable(d);
    table(d, "STYLE", hStyleTable, 1);
    record(d, "STYLE", hStyle, hStyleTable, "AcDbTextStyleTableRecord", "Standard");
    d.pair(40, "0");
    d.pair(41, "1");
    d.pair(50, "0");
    d.pair(71, "0");
    d.pair(42, "2.5");
    d.pair(3, "txt");
    d.pair(4, "");
    endTable(d);
    table(d, "VIEW", hViewTable, 0);
    endTable(d);
    table(d, "UCS", hUcsTable, 0);
    endTable(d);
    table(d, "APPID", hAppidTable, 1);
    record(d, "APPID", hAppid, hAppidTable, "AcDbRegAppTableRecord", "ACAD");
    endTable(d);
    table(d, "DIMSTYLE", hDimstyleTable, 0);
    // This table carries an extra subclass marker after the generic table header.
    d.pair(100, "AcDbDimStyleTable");
    endTable(d);
    table(d, "BLOCK_RECORD", hBlockRecordTable, 2);
    record(d, "BLOCK_RECORD", hModelRecord, hBlockRecordTable, "AcDbBlockTableRecord", "*Model_Space");
    record(d, "BLOCK_RECORD", hPaperRecord, hBlockRecordTable, "AcDbBlockTableRecord", "*Paper_Space");
    endTable(d);
    d.pair(0, "ENDSEC");

    d.pair(0, "SECTION");
    d.pair(2, "BLOCKS");
    // Each layout gets an empty BLOCK/ENDBLK pair owned by its block record in the table above.
    for (auto [b, end, rec, name] : {std::tuple{hModelBlock, hModelEnd, hModelRecord, "*Model_Space"},
                                     {hPaperBlock, hPaperEnd, hPaperRecord, "*Paper_Space"}}) {
        d.pair(0, "BLOCK");
        d.handle(b, rec);
        d.pair(100, "AcDbEntity");
        d.pair(8, "0");
        d.pair(100, "AcDbBlockBegin");
        d.pair(2, name);
        d.pair(70, "0");
        d.pair(10, "0");
        d.pair(20, "0");
        d.pair(30, "0");
        d.pair(3, name);
        d.pair(1, "");
        d.pair(0, "ENDBLK");
        d.handle(end, rec);
        d.pair(100, "AcDbEntity");
        d.pair(8, "0");
        d.pair(100, "AcDbBlockEnd");
    }
    d.pair(0, "ENDSEC");

    d.pair(0, "SECTION");
    d.pair(2, "ENTITIES");
    for (const RibPart& p : parts) {
        // Inner contours are written before the outline; the SVG writer uses the same order.
        for (const PartContour& c : p.inner) dxfContour(d, c);
        dxfContour(d, p.outline);
        for (const RibSegment& s : p.engraveLines) {
            entityStart(d, "LINE", "ENGRAVE");
            d.pair(100, "AcDbLine");
            d.real(10, s.a.x);
            d.real(20, s.a.y);
            d.pair(30, "0");
            d.real(11, s.b.x);
            d.real(21, s.b.y);
            d.pair(31, "0");
        }
        for (const PartText& t : p.engraveTexts) {
            entityStart(d, "TEXT", "ENGRAVE");
            d.pair(100, "AcDbText");
            d.real(10, t.at.x);
            d.real(20, t.at.y);
            d.pair(30, "0");
            d.real(40, t.height);
            // Non-ASCII characters in the text are escaped by dxfText.
            d.pair(1, dxfText(t.text));
            d.pair(7, "Standard");
            d.pair(100, "AcDbText");
        }
    }
    d.pair(0, "ENDSEC");

    d.pair(0, "SECTION");
    d.pair(2, "OBJECTS");
    d.pair(0, "DICTIONARY");
    // The root dictionary links to the group dictionary through the ACAD_GROUP entry.
    d.handle(hRootDict, 0);
    d.pair(100, "AcDbDictionary");
    d.pair(281, "1");
    d.pair(3, "ACAD_GROUP");
    d.pair(350, Dxf::hex(hGroupDict));
    d.pair(0, "DICTIONARY");
    d.handle(hGroupDict, hRootDict);
    d.pair(100, "AcDbDictionary");
    d.pair(281, "1");
    d.pair(0, "ENDSEC");
    d.pair(0, "EOF");
    // The accumulated buffer is moved out rather than copied.
    return std::move(d.out_);
}

std::string svgNumber(double value, int decimals) { return num(value, decimals); }

// Only the four characters listed are replaced; every other byte, including UTF-8 sequences,
// passes through unchanged.
std::string xmlEscaped(std::string_view s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string partsSvgContent(const std::vector<RibPart>& parts, Unit unit, const PartSheet& sheet) {
    const bool inches = unit == Unit::Inches;
    const double k = inches ? kMmPerInch : 1.0;
    // Six decimals in inches keep roughly the same resolution as four in millimetres.
    const int decimals = inches ? 6 : 4;
    const char* suffix = inches ? "in" : "mm";
    const Extent e = extentOf(parts, sheet);
    // Width and height are given in the output unit, and the viewBox uses the same numbers, so one
    // user unit is one millimetre or one inch.
    const double w = (e.maxX - e.minX) / k, h = (e.maxY - e.minY) / k;
    // SVG's y runs down the page: a rib point (x, y) goes to (x - minX, maxY - y).
    auto X = [&](double x) { return num((x - e.minX) / k, decimals); };
    // For bounds with minX -2 and maxY 52, the point (10, 20) mm maps to (12, 32).
    auto Y = [&](double y) { return num((e.maxY - y) / k, decimals); };
    // Lines are drawn 0.1 mm wide in either unit.
    const std::string stroke = num(0.1 / k, decimals);

    std::string out;
    out.reserve(4096 + parts.size() * 32 * 1024);
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + num(w, decimals) + suffix +
           "\" height=\"" + num(h, decimals) + suffix + "\" viewBox=\"0 0 " + num(w, decimals) + " " +
           num(h, decimals) + "\">\n";
    const std::string cutStyle = " fill=\"none\" stroke=\"#ff0000\" stroke-width=\"" + stroke + "\"";
    const std::string engraveStyle = " fill=\"none\" stroke=\"#0000ff\" stroke-width=\"" + stroke + "\"";
    for (const RibPart& p : parts) {
        out += "<g id=\"rib-" + std::to_string(p.number) + "\">\n";
        auto contour = [&](const PartContour& c) {
            if (c.circle) {
                out += "<circle cx=\"" + X(c.circle->centre.x) + "\" cy=\"" + Y(c.circle->centre.y) + "\" r=\"" +
                       num(c.circle->radius / k, decimals) + "\"" + cutStyle + "/>\n";
                return;
            }
            out += "<path d=\"M";
            for (std::size_t i = 0; i < c.points.size(); ++i) {
                // The path starts with M at the first point, uses L for each later point, and Z
                // closes it back to the start.
                if (i) out += " L";
                out += X(c.points[i].x);
                out += ' ';
                out += Y(c.points[i].y);
            }
            out += " Z\"" + cutStyle + "/>\n";
        };
        for (const PartContour& c : p.inner) contour(c);
        contour(p.outline);
        for (const RibSegment& s : p.engraveLines)
            out += "<line x1=\"" + X(s.a.x) + "\" y1=\"" + Y(s.a.y) + "\" x2=\"" + X(s.b.x) + "\" y2=\"" + Y(s.b.y) +
                   "\"" + engraveStyle + "/>\n";
        for (const PartText& t : p.engraveTexts)
            // Font size is the em; capitals are about 0.72 of it in a sans-serif face.
            out += "<text x=\"" + X(t.at.x) + "\" y=\"" + Y(t.at.y) + "\" font-family=\"sans-serif\" font-size=\"" +
                   num(t.height / 0.72 / k, decimals) + "\"" + engraveStyle + ">" + xmlEscaped(t.text) + "</text>\n";
        out += "</g>\n";
    }
    out += "</svg>\n";
    return out;
}

std::string partsFileContent(PartFileFormat format, const std::vector<RibPart>& parts, Unit unit,
                             const PartSheet& sheet) {
    // Any format other than Dxf produces SVG.
    return format == PartFileFormat::Dxf ? partsDxfContent(parts, unit, sheet) : partsSvgContent(parts, unit, sheet);
}

void writePartsFile(const std::filesystem::path& path, PartFileFormat format, const std::vector<RibPart>& parts,
                    Unit unit, const PartSheet& sheet) {
    // The whole file content is built in memory before anything is handed to writeFileAtomically.
    writeFileAtomically(path, partsFileContent(format, parts, unit, sheet));
}

}  // namespace morvaine
