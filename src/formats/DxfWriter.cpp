/*
 * Builds a DXF drawing as text in memory: every group-code/value pair goes through
 * DxfWriter::pair, and every real goes through formatDxfReal. The header, VPORT, LTYPE and LAYER
 * sections come from constant tables, and the entities from the rib geometry. Callers must keep
 * this order: writeDxfHeader, writeDxfTables, beginDxfEntities, the entity writers,
 * endDxfEntities, then take. Each polyline or circle draws its handle from the writer's counter
 * when it is written. Rib lengths in millimetres pass through FileFrame, which divides them by the
 * file unit and shifts them by the origin.
 */
#include "formats/DxfWriter.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <algorithm>
#include <initializer_list>
#include <vector>

#include "rib/StructureLayout.h"
#include "text/TextHelpers.h"
#include "text/Errors.h"

namespace morvaine {

// --- numbers --------------------------------------------------------------------

namespace {

// The fast path in formatDxfReal hard-codes 1e6 and 1000000 for these six decimals, so those
// numbers must change together with this one.
constexpr int kDecimals = 6;

// The general way: the value's 15-significant-digit text, rounded half away
// from zero at the sixth decimal.
std::size_t formatDxfRealExact(double value, char* buf) {
    // |value| = d.dddddddddddddd e exp, 15 significant digits.
    char sci[32];
    // Precision 14 gives one leading digit plus 14 fraction digits, 15 significant in all; 123.45
    // becomes "1.23450000000000e+02".
    auto res = std::to_chars(sci, sci + sizeof sci, std::fabs(value), std::chars_format::scientific, 14);
    // The loop below copies only the digits, skipping the '.', and stops at 'e', so nd ends at 15
    // and no terminator is needed.
    char digits[15];
    int nd = 0;
    const char* p = sci;
    for (; p < res.ptr && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits[nd++] = *p;
    int exp = 0;
    // from_chars takes a leading '-' but not a '+', so the '+' after 'e' is skipped; p points at
    // the 'e' here.
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), res.ptr, exp);

    // Integer digits then exactly kDecimals fraction digits, plus the digit
    // after them that decides the rounding.
    char all[kDxfRealBufferSize];
    // intLen counts the integer digits; below 1 (exp < 0) there are none. For 123.45, exp 2 gives
    // intLen 3.
    int intLen = exp >= 0 ? exp + 1 : 0;
    int n = 0;
    // Positions before the first significant digit and past the 15th read as '0'. For 0.00125, exp
    // -3 puts the first digit at position 2, giving the fraction "001250".
    auto digitAt = [&](int pos) {  // pos-th digit of the integer+fraction string
        // the significant digits start at position intLen - (exp + 1)
        const int k = pos - (intLen - (exp + 1));
        return (k >= 0 && k < nd) ? digits[k] : '0';
    };
    // At the largest double exponent (308) this fills 309 + 6 digits, and a carry adds one more;
    // kDxfRealBufferSize leaves room for that, the sign and the '.'.
    for (; n < intLen + kDecimals; ++n) all[n] = digitAt(n);
    // The seventh decimal decides. Working on |value|, rounding up the magnitude is rounding half
    // away from zero.
    const bool roundUp = digitAt(n) >= '5';
    if (roundUp) {
        int i = n - 1;
        // The carry turns trailing 9s into 0s. For 0.9999996 the six decimals "999999" all carry,
        // so a '1' is put in front and intLen becomes 1, giving "1.0".
        for (; i >= 0 && all[i] == '9'; --i) all[i] = '0';
        if (i >= 0) {
            ++all[i];
        } else {
            // memmove because the ranges overlap; the buffer has room for the extra digit.
            std::memmove(all + 1, all, static_cast<std::size_t>(n));
            all[0] = '1';
            ++n;
            ++intLen;
        }
    }
    // Leading zeros of the integer part go, but one integer digit is always shown.
    int start = 0;
    while (start < intLen - 1 && all[start] == '0') ++start;
    // Trailing zero decimals go, but one decimal is always shown.
    int end = n;
    while (end > intLen + 1 && all[end - 1] == '0') --end;

    // A value that rounds to all zeros loses its sign, so -0.0000001 gives "0.0", not "-0.0".
    bool anyNonZero = false;
    for (int i = start; i < end; ++i)
        if (all[i] != '0') anyNonZero = true;

    std::size_t len = 0;
    if (value < 0 && anyNonZero) buf[len++] = '-';
    // With no integer digits (|value| < 1 and no carry), the single integer digit shown is this
    // '0'.
    if (intLen == 0) {
        buf[len++] = '0';
    } else {
        std::memcpy(buf + len, all + start, static_cast<std::size_t>(intLen - start));
        len += static_cast<std::size_t>(intLen - start);
    }
    buf[len++] = '.';
    std::memcpy(buf + len, all + intLen, static_cast<std::size_t>(end - intLen));
    len += static_cast<std::size_t>(end - intLen);
    return len;
}

}  // namespace

std::size_t formatDxfReal(double value, char* buf) {
    // -0.0 compares equal to 0, so it also gives "0.0" without a sign.
    if (value == 0) {
        std::memcpy(buf, "0.0", 3);
        return 3;
    }
    // Drawing coordinates are small: round |value| x 1e6 directly. The
    // 15-digit text lies within y * 1e-14 of y (its own rounding plus that of
    // the product), so unless y is that close to a half the two roundings
    // agree; near a half the general way decides.
    const double a = std::fabs(value);
    // Below 1e6, y stays below 1e12, so its floor fits a uint64_t exactly and the whole part stays
    // below 1e6.
    if (a < 1e6) {
        const double y = a * 1e6;
        const double f = std::floor(y);
        const double frac = y - f;
        // The bound is never zero, so a fraction of exactly 0.5 always falls through to the
        // general path. Only fractions clearly off the half are rounded here.
        if (std::fabs(frac - 0.5) > y * 1e-14 + 1e-300) {
            // n counts millionths. For 12.3456789, y = 12345678.9, f = 12345678 and frac 0.9 >
            // 0.5, so n = 12345679: whole 12, part 345679, text "12.345679".
            const auto n = static_cast<std::uint64_t>(f) + (frac > 0.5 ? 1u : 0u);
            const std::uint64_t whole = n / 1000000u;
            std::uint64_t part = n % 1000000u;
            std::size_t len = 0;
            // The sign is added only when something non-zero is shown; len is then recomputed from
            // buf, so it includes the sign.
            if (value < 0 && n != 0) buf[len++] = '-';
            len = static_cast<std::size_t>(std::to_chars(buf + len, buf + kDxfRealBufferSize, whole).ptr - buf);
            buf[len++] = '.';
            char dec[kDecimals];
            // The digits are filled from the right so that leading zeros of the fraction stay:
            // part 5000 becomes "005000", trimmed to "005".
            for (int i = kDecimals - 1; i >= 0; --i) {
                dec[i] = static_cast<char>('0' + part % 10);
                part /= 10;
            }
            // One decimal always stays, so 2 gives "2.0".
            int keep = kDecimals;
            while (keep > 1 && dec[keep - 1] == '0') --keep;
            std::memcpy(buf + len, dec, static_cast<std::size_t>(keep));
            return len + static_cast<std::size_t>(keep);
        }
    }
    // Reached for |value| ≥ 1e6, and for values whose millionths lie too close to a half.
    return formatDxfRealExact(value, buf);
}

// Allocating overload; writeReal uses the stack-buffer overload instead.
std::string formatDxfReal(double value) {
    char buf[kDxfRealBufferSize];
    return std::string(buf, formatDxfReal(value, buf));
}

// --- line writers -----------------------------------------------------------------

void DxfWriter::pair(int code, std::string_view value) {
    // One append per pair: the group code, CR LF, the value, CR LF.
    char buf[96];
    // A long code fits in 11 characters, well inside the first 16 bytes.
    char* p = std::to_chars(buf, buf + 16, code).ptr;
    *p++ = '\r';
    *p++ = '\n';
    // The value goes into the stack buffer only if it and its CR LF fit in what is left of the 96
    // bytes. A longer value takes three appends.
    if (value.size() + 2 <= static_cast<std::size_t>(buf + sizeof buf - p)) {
        std::memcpy(p, value.data(), value.size());
        p += value.size();
        *p++ = '\r';
        *p++ = '\n';
        out_.append(buf, static_cast<std::size_t>(p - buf));
    } else {
        out_.append(buf, static_cast<std::size_t>(p - buf));
        out_.append(value);
        out_.append("\r\n");
    }
}

// The text is written as given; nothing here checks it for line breaks.
void DxfWriter::writeText(int code, std::string_view text) { pair(code, text); }

void DxfWriter::writeInt(int code, long value) {
    // The blank plus the widest 64-bit long, 20 characters, fit in 24 bytes.
    char buf[24];
    char* p = buf;
    if (value >= 0) *p++ = ' ';
    auto res = std::to_chars(p, buf + sizeof buf, value);
    pair(code, std::string_view(buf, static_cast<std::size_t>(res.ptr - buf)));
}

void DxfWriter::writeReal(int code, double value) {
    // A NaN or infinity is refused before any part of the pair is appended, so out_ never holds
    // half a pair.
    if (!std::isfinite(value))
        throw MorvaineError(errnum::kOverflow, "Overflow: a DXF coordinate is not a finite number");
    char buf[kDxfRealBufferSize];
    pair(code, std::string_view(buf, formatDxfReal(value, buf)));
}

// Handles go through writeInt, so handle 501 is written " 501".
void DxfWriter::writeHandle(int handle) { writeInt(5, handle); }

// Only the POLYLINE gets a handle; its VERTEX records get none. Each vertex repeats the layer and
// gets z = 0. An empty span writes the header and SEQEND with no vertices.
void DxfWriter::writePolyline(int handle, std::string_view layer, std::span<const DxfPoint> vertices,
                              bool closed) {
    writeText(0, "POLYLINE");
    writeHandle(handle);
    writeText(100, "AcDbEntity");
    writeText(8, layer);
    // Group 66 set to 1 tells the reader that vertices follow, up to SEQEND.
    writeInt(66, 1);
    writeText(100, "AcDb2dPolyline");
    writeInt(70, closed ? 1 : 0);
    for (const DxfPoint& v : vertices) {
        writeText(0, "VERTEX");
        writeText(100, "AcDbVertex");
        writeText(100, "AcDb2dVertex");
        writeText(8, layer);
        writeReal(10, v.x);
        writeReal(20, v.y);
        writeReal(30, 0.0);
    }
    writeText(0, "SEQEND");
}

// The radius is written as given, in file units; the thickness (39) and the centre's z are 0.
void DxfWriter::writeCircle(int handle, std::string_view layer, double cx, double cy, double radius) {
    writeText(0, "CIRCLE");
    writeHandle(handle);
    writeText(100, "AcDbEntity");
    writeText(8, layer);
    writeText(100, "AcDbCircle");
    writeInt(39, 0);
    writeReal(10, cx);
    writeReal(20, cy);
    writeReal(30, 0.0);
    writeReal(40, radius);
}

// --- header -----------------------------------------------------------------------

namespace {

// One value pair of a header variable: a real, an integer or a text.
struct HeaderValue {
    // writeDxfHeader reads only the field that kind names; the other two stay at their defaults.
    enum Kind { Real, Int, Text } kind;
    int code;
    double real = 0;
    long integer = 0;
    const char* text = "";
};
// These constexpr helpers let each kHeader row name its kind and code in one short call.
constexpr HeaderValue R(int code, double v) { return {HeaderValue::Real, code, v, 0, ""}; }
constexpr HeaderValue I(int code, long v) { return {HeaderValue::Int, code, 0, v, ""}; }
constexpr HeaderValue T(int code, const char* v) { return {HeaderValue::Text, code, 0, 0, v}; }

struct HeaderVariable {
    const char* name;
    std::initializer_list<HeaderValue> values;
};

// The drawing's fixed settings, as every exported file carries them
// (whatever the unit: they are not converted).
const HeaderVariable kHeader[] = {
    {"$ACADVER", {T(1, "AC1004")}},
    {"$INSBASE", {R(10, 0.0), R(20, 0.0)}},
    {"$EXTMIN", {R(10, -10.0), R(20, -50.0)}},
    {"$EXTMAX", {R(10, 220.0), R(20, 50.0)}},
    {"$LIMMIN", {R(10, -9.184627), R(20, 4.296983)}},
    {"$LIMMAX", {R(10, 44.815373), R(20, 28.296983)}},
    {"$VIEWCTR", {R(10, 6.0), R(20, 4.5)}},
    {"$VIEWSIZE", {I(40, 9)}},
    {"$SNAPMODE", {I(70, 1)}},
    {"$SNAPUNIT", {R(10, 0.0625), R(20, 0.0625)}},
    {"$SNAPBASE", {R(10, 0.0), R(20, 0.0)}},
    {"$SNAPANG", {I(50, 0)}},
    {"$SNAPSTYLE", {I(70, 0)}},
    {"$SNAPISOPAIR", {I(70, 0)}},
    {"$GRIDMODE", {I(70, 0)}},
    {"$GRIDUNIT", {R(10, 0.0625), R(20, 0.0625)}},
    {"$ORTHOMODE", {I(70, 0)}},
    {"$REGENMODE", {I(70, 1)}},
    {"$FILLMODE", {I(70, 1)}},
    {"$QTEXTMODE", {I(70, 0)}},
    {"$DRAGMODE", {I(70, 2)}},
    {"$LTSCALE", {R(40, 0.44)}},
    {"$OSMODE", {I(70, 0)}},
    {"$ATTMODE", {I(70, 1)}},
    {"$TEXTSIZE", {R(40, 0.2)}},
    {"$TRACEWID", {R(40, 0.05)}},
    {"$TEXTSTYLE", {T(7, "STANDARD")}},
    {"$CLAYER", {T(8, "LAYER01")}},
    {"$CELTYPE", {T(6, "CONTINUOUS")}},
    {"$CECOLOR", {I(62, 7)}},
    {"$DIMSCALE", {I(40, 1)}},
    {"$DIMASZ", {R(40, 0.18)}},
    {"$DIMEXO", {R(40, 0.0625)}},
    {"$DIMDLI", {R(40, 0.38)}},
    {"$DIMRND", {I(40, 0)}},
    {"$DIMDLE", {I(40, 0)}},
    {"$DIMEXE", {R(40, 0.18)}},
    {"$DIMTP", {I(40, 0)}},
    {"$DIMTM", {I(40, 0)}},
    {"$DIMTXT", {R(40, 0.18)}},
    {"$DIMCEN", {R(40, 0.09)}},
    {"$DIMTSZ", {I(40, 0)}},
    {"$DIMTOL", {I(70, 0)}},
    {"$DIMLIM", {I(70, 0)}},
    {"$DIMTIH", {I(70, 1)}},
    {"$DIMTOH", {I(70, 1)}},
    {"$DIMSE1", {I(70, 0)}},
    {"$DIMSE2", {I(70, 0)}},
    {"$DIMTAD", {I(70, 0)}},
    {"$DIMZIN", {I(70, 0)}},
    {"$DIMBLK", {T(1, "")}},
    {"$DIMASO", {I(70, 1)}},
    {"$DIMSHO", {I(70, 1)}},
    {"$DIMPOST", {T(1, "")}},
    {"$DIMAPOST", {T(1, "")}},
    {"$DIMALT", {I(70, 0)}},
    {"$DIMALTD", {I(70, 2)}},
    {"$DIMALTF", {R(40, 25.4)}},
    {"$DIMLFAC", {I(40, 1)}},
    {"$LUNITS", {I(70, 2)}},
    {"$LUPREC", {I(70, 4)}},
    {"$AXISMODE", {I(70, 0)}},
    {"$AXISUNIT", {R(10, 0.0), R(20, 0.0)}},
    {"$SKETCHINC", {R(40, 0.1)}},
    {"$FILLETRAD", {R(40, 0.125)}},
    {"$AUNITS", {I(70, 0)}},
    {"$AUPREC", {I(70, 0)}},
    {"$MENU", {T(1, "acad")}},
    {"$ELEVATION", {I(40, 0)}},
    {"$THICKNESS", {I(40, 0)}},
    {"$VIEWDIR", {R(10, 0.0), R(20, 0.0), R(30, 1.0)}},
    {"$LIMCHECK", {I(70, 0)}},
    {"$BLIPMODE", {I(70, 1)}},
    {"$CHAMFERA", {R(40, 0.5)}},
    {"$CHAMFERB", {R(40, 0.5)}},
    {"$FASTZOOM", {I(70, 1)}},
    {"$SKPOLY", {I(70, 0)}},
    {"$TDCREATE", {I(40, 0)}},
    {"$TDUPDATE", {I(40, 0)}},
    {"$TDINDWG", {I(40, 0)}},
    {"$TDUSRTIMER", {I(40, 0)}},
    {"$USRTIMER", {I(70, 1)}},
    {"$ANGBASE", {I(50, 0)}},
    {"$ANGDIR", {I(70, 0)}},
    {"$PDMODE", {I(70, 0)}},
    {"$PDSIZE", {I(40, 0)}},
    {"$PLINEWID", {R(40, 0.008)}},
    {"$COORDS", {I(70, 2)}},
    {"$SPLFRAME", {I(70, 0)}},
    {"$SPLINESEGS", {I(70, 10)}},
    {"$ATTDIA", {I(70, 0)}},
    {"$ATTREQ", {I(70, 1)}},
    {"$USERI1", {I(70, 0)}},
    {"$USERI2", {I(70, 0)}},
    {"$USERI3", {I(70, 0)}},
    {"$USERI4", {I(70, 0)}},
    {"$USERI5", {I(70, 0)}},
    {"$USERR1", {I(40, 0)}},
    {"$USERR2", {I(40, 0)}},
    {"$USERR3", {I(40, 0)}},
    {"$USERR4", {I(40, 0)}},
    {"$USERR5", {I(40, 0)}},
};
// Ties the table to the "102 variables" that the header's declaration states; adding or removing a
// row must update both.
static_assert(std::size(kHeader) == 102);

// In pattern, a positive length is a dash and a negative one a gap. total is the sum of their
// magnitudes: 6.35 + 3.175 = 9.525, and 31.75 + 6.35 × 3 = 50.8.
struct LineType {
    const char* name;
    int handle;
    const char* description;
    std::initializer_list<double> pattern;
    double total;
};

// "HIDDEN" is defined for the user's later edits; no layer uses it. The file
// names no code page, so CAD readers take its texts as Windows-1252: the "é"
// is written as that single byte, not as UTF-8.
const LineType kLineTypes[] = {
    {"CONT", 100, "Solid Line __________", {}, 0.0},
    {"HIDDEN", 101, "Cach\xE9 __ __ __ __ __ __ __", {6.35, -3.175}, 9.525},
    {"AXIS", 102, "Centre ____ _ ____ _ ____", {31.75, -6.35, 6.35, -6.35}, 50.8},
};

// lineType must match a name in kLineTypes, and name must match the dxflayer constants the entity
// writers use.
struct Layer {
    const char* name;
    int handle;
    int colour;
    const char* lineType;
};

const Layer kLayers[] = {
    {"BASE", 30, 7, "CONT"},   {"TALON", 30, 10, "CONT"}, {"AXIS", 31, 10, "AXIS"},
    {"COFFR", 32, 180, "CONT"}, {"LONG", 33, 210, "CONT"}, {"TROU", 33, 195, "CONT"},
};

}  // namespace

// Each variable is a group-9 name followed by its value pairs in table order; reals go through
// formatDxfReal and integers get the sign blank.
void writeDxfHeader(DxfWriter& w) {
    w.writeText(0, "SECTION");
    w.writeText(2, "HEADER");
    for (const HeaderVariable& v : kHeader) {
        w.writeText(9, v.name);
        for (const HeaderValue& value : v.values) {
            switch (value.kind) {
                case HeaderValue::Real: w.writeReal(value.code, value.real); break;
                case HeaderValue::Int: w.writeInt(value.code, value.integer); break;
                case HeaderValue::Text: w.writeText(value.code, value.text); break;
            }
        }
    }
    w.writeText(0, "ENDSEC");
}

// Every table and table-record handle used here is below kFirstEntityHandle (501), so none can
// equal an entity handle taken later.
void writeDxfTables(DxfWriter& w) {
    w.writeText(0, "SECTION");
    w.writeText(2, "TABLES");

    w.writeText(0, "TABLE");
    w.writeText(2, "VPORT");
    w.writeHandle(10);
    w.writeText(100, "AcDbSymbolTable");
    w.writeInt(70, 10);
    w.writeText(0, "VPORT");
    w.writeHandle(11);
    w.writeText(100, "AcDbSymbolTableRecord");
    w.writeText(100, "AcDbViewportTableRecord");
    w.writeText(2, "*ACTIVE");
    w.writeInt(70, 0);
    w.writeReal(10, 0.0);
    w.writeReal(20, 0.0);
    w.writeReal(11, 2.0);
    w.writeReal(21, 2.0);
    // The remaining viewport reals are all zero, written in this group-code order.
    for (int code : {12, 22, 13, 23, 14, 24, 15, 25, 16, 26, 36, 17, 27, 37, 40, 41, 42, 43, 44, 50, 51})
        w.writeReal(code, 0.0);
    for (int code = 71; code <= 78; ++code) w.writeInt(code, 0);
    w.writeText(0, "ENDTAB");

    // The two table counts are written as texts, without the sign blank.
    w.writeText(0, "TABLE");
    w.writeText(2, "LTYPE");
    w.writeHandle(50);
    w.writeText(100, "AcDbSymbolTable");
    w.writeText(70, "10");
    for (const LineType& t : kLineTypes) {
        w.writeText(0, "LTYPE");
        w.writeHandle(t.handle);
        w.writeText(100, "AcDbSymbolTableRecord");
        w.writeText(100, "AcDbLinetypeTableRecord");
        w.writeText(2, t.name);
        w.writeInt(70, 0);
        w.writeText(3, t.description);
        // Group 73 is the number of pattern elements; for CONT it is 0, so no group 49 lines
        // follow.
        w.writeInt(72, 65);
        w.writeInt(73, static_cast<long>(t.pattern.size()));
        w.writeReal(40, t.total);
        for (double length : t.pattern) w.writeReal(49, length);
    }
    w.writeText(0, "ENDTAB");

    w.writeText(0, "TABLE");
    w.writeText(2, "LAYER");
    w.writeHandle(25);
    w.writeText(100, "AcDbSymbolTable");
    w.writeText(70, "10");
    for (const Layer& l : kLayers) {
        w.writeText(0, "LAYER");
        w.writeHandle(l.handle);
        w.writeText(100, "AcDbSymbolTableRecord");
        w.writeText(100, "AcDbLayerTableRecord");
        w.writeText(2, l.name);
        w.writeInt(70, 0);
        w.writeInt(62, l.colour);
        w.writeText(6, l.lineType);
    }
    w.writeText(0, "ENDTAB");

    w.writeText(0, "ENDSEC");
}

void beginDxfEntities(DxfWriter& w) {
    w.writeText(0, "SECTION");
    w.writeText(2, "ENTITIES");
}

// EOF comes after the ENTITIES section closes and ends the file.
void endDxfEntities(DxfWriter& w) {
    w.writeText(0, "ENDSEC");
    w.writeText(0, "EOF");
}

// --- the rib drawing -------------------------------------------------------------------

double dxfUnit(const RibProject& p) { return p.inches() ? kMmPerInch : 1.0; }

// Only a foam template shifts the rib, by the front margin in file units; every other base mode
// uses (0, 0).
DxfPoint dxfRibOrigin(const RibProject& p) {
    if (p.baseMode != BaseMode::Foam) return {};
    return {static_cast<double>(p.foam.frontMargin.mm) / dxfUnit(p), 0.0};
}

namespace {

// Rib coordinates (mm) to file coordinates.
class FileFrame {
public:
    // origin is already in file units; only the rib coordinates are divided. In inches, r.x = 254
    // mm lands at origin.x + 10.
    FileFrame(DxfPoint origin, double unit) : origin_(origin), unit_(unit) {}
    DxfPoint operator()(const RibPoint& r) const { return {origin_.x + r.x / unit_, origin_.y + r.y / unit_}; }
    double length(double mm) const { return mm / unit_; }

private:
    DxfPoint origin_;
    double unit_;
};

// Writes polylines from rib points through one reused vertex buffer.
class RibEntities {
public:
    // Holds the writer by reference, so it must not outlive it; all RibEntities on one writer
    // share its handle counter.
    RibEntities(DxfWriter& w, FileFrame frame) : w_(w), frame_(frame) {}

    template <typename Points>
    void polyline(std::string_view layer, const Points& points, bool closed = false) {
        // The buffer is cleared but keeps its capacity, so vertex storage grows only for the
        // longest polyline.
        buf_.clear();
        for (const RibPoint& r : points) buf_.push_back(frame_(r));
        // The handle is taken when the entity is written, so handles follow file order.
        w_.writePolyline(w_.takeEntityHandle(), layer, buf_, closed);
    }
    void segment(std::string_view layer, const RibSegment& s) {
        // A segment is written as a two-vertex open polyline, not as a LINE entity.
        const RibPoint pts[] = {s.a, s.b};
        polyline(layer, pts);
    }
    void circle(std::string_view layer, const RibPoint& centre, double radius) {
        const DxfPoint c = frame_(centre);
        w_.writeCircle(w_.takeEntityHandle(), layer, c.x, c.y, frame_.length(radius));
    }

private:
    DxfWriter& w_;
    FileFrame frame_;
    std::vector<DxfPoint> buf_;
};

// A circular notch gives an AXIS centre line and a LONG circle; any other notch gives a closed
// LONG polygon.
void writeNotch(RibEntities& e, const SparNotch& n) {
    if (n.circular) {
        e.segment(dxflayer::kAxis, n.centreLine);
        e.circle(dxflayer::kLong, n.centre, n.radius);
    } else {
        e.polyline(dxflayer::kLong, n.polygon, true);
    }
}

}  // namespace

void writeRibEntities(DxfWriter& w, const RibProject& p, const RibGeometry& g) {
    const double u = dxfUnit(p);
    RibEntities rib(w, FileFrame(dxfRibOrigin(p), u));

    if (p.baseMode == BaseMode::Foam) {
        // The block is written from its front end T at x = 0.
        const FoamTemplatePoints f = foamTemplatePoints(p, g.rib, g.base);
        // Shifting by -T/u maps T itself to (0, 0): T.x/u − T.x/u = 0.
        const FileFrame blockFrame({-f.T.x / u, -f.T.y / u}, u);
        RibEntities block(w, blockFrame);
        // The run goes back to T after LE, so one open polyline covers both branches that leave T.
        const RibPoint lowerRun[] = {f.T, f.LE, f.T, f.B0, f.B1, f.R, f.E};
        const RibPoint upperRun[] = {f.T, f.A0, f.A1, f.R};
        block.polyline(dxflayer::kCoffr, lowerRun);
        block.polyline(dxflayer::kCoffr, upperRun);
    } else if (p.baseMode == BaseMode::Heel) {
        const HeelGeometry h = heelGeometry(p, g.rib, g.base);
        rib.segment(dxflayer::kTalon, h.base);
        rib.segment(dxflayer::kBase, h.rearLeg);
        rib.segment(dxflayer::kBase, h.frontLeg);
    }
    // The building board where the heel's base goes, each jig tab as one
    // open polyline on the base's layer.
    if (const auto board = boardLine(p)) {
        rib.segment(dxflayer::kTalon, RibSegment{{0, board->yLE}, {board->chord, board->yTE}});
        // Both bounds apply, so a tabCount above the array's size never reads past kMaxJigTabs
        // entries.
        for (std::size_t i = 0; i < p.structure.tabCount && i < kMaxJigTabs; ++i)
            rib.polyline(dxflayer::kBase, jigTabGeometry(p, p.structure.tabs[i], *board).outline);
    }

    if (p.showSheetingLines) rib.polyline(dxflayer::kBase, outerOutline(p));

    // The reference line runs along y = 0 from x = 0 to the chord, before the frame maps it.
    rib.segment(dxflayer::kAxis, RibSegment{{0, 0}, {static_cast<double>(p.chord.mm), 0}});

    if (p.leKind == LeadingEdgeKind::Stock) {
        rib.segment(dxflayer::kCoffr, leStockLine(p, g.rib));
    } else {
        // The square goes round the other way in the file: top, left, bottom, right.
        const auto sq = vNotchSquare(p);
        // The corners are taken in the order 0, 3, 2, 1, reversing the direction from corner 0.
        const RibPoint order[] = {sq[0], sq[3], sq[2], sq[1]};
        rib.polyline(dxflayer::kCoffr, order, true);
    }
    rib.segment(dxflayer::kCoffr, teCutLine(p, g.rib));
    if (const auto hinge = hingeGeometry(p)) {
        rib.segment(dxflayer::kCoffr, hinge->wingFace);
        rib.polyline(dxflayer::kCoffr, hinge->surfaceFront);
    }
    if (const auto end = halfRibEnd(p)) rib.segment(dxflayer::kCoffr, *end);

    // Without a sheeting thickness, none of the sheeting lines or steps are written.
    if (p.sheeting.mm != 0) {
        const SheetingPolylines s = sheetingPolylinesDxf(p, g.rib);
        rib.polyline(dxflayer::kCoffr, s.upper);
        rib.polyline(dxflayer::kCoffr, s.lower);
        if (s.closing) rib.segment(dxflayer::kCoffr, *s.closing);
        for (const RibSegment& step : sheetingSteps(p)) rib.segment(dxflayer::kCoffr, step);
    }

    // p.spars and g.spars are indexed in step, so both must hold at least g.sparCount entries.
    for (int i = 0; i < g.sparCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (sparIsEmpty(p.spars[k], p)) continue;
        const SparGeometry sg = sparGeometry(p.spars[k], g.spars[k], p, g.rib);
        rib.segment(dxflayer::kAxis, sg.centreLine);
        if (sg.upper) writeNotch(rib, *sg.upper);
        if (sg.lower) writeNotch(rib, *sg.lower);
    }

    // Runs up to holeLast inclusive, capped at kFeatureSlots.
    for (int i = 0; i <= p.holeLast && i < static_cast<int>(kFeatureSlots); ++i) {
        const Hole& h = p.holes[static_cast<std::size_t>(i)];
        // Written as !(x > 0) so a size of zero, a negative size or a NaN is skipped.
        if (!(h.size1.mm > 0)) continue;
        const HoleGeometry hg = holeGeometry(h, layoutHoleDxf(h, p), p, MarkForm::Dxf);
        if (hg.rectangle) {
            rib.polyline(dxflayer::kTrou, hg.outline, true);
        } else {
            rib.circle(dxflayer::kTrou, hg.centre, hg.radius);
        }
        rib.segment(dxflayer::kAxis, hg.horizontalMark);
        rib.segment(dxflayer::kAxis, hg.verticalMark);
    }
}

// With 200 dense points the reserve is 16384 + 104 × (200 + 802 + 300) = 151,792 bytes.
std::string ribDxfContent(const RibProject& p, const RibGeometry& geometry) {
    DxfWriter w;
    // Growing the text as it goes would copy it several times: room for the
    // header and tables, the outline and two full sheeting lines at about
    // 100 bytes a vertex, and the features.
    w.reserve(16384 + 104 * (p.airfoil.dense.size() + 2 * 401 + 300));
    writeDxfHeader(w);
    writeDxfTables(w);
    beginDxfEntities(w);
    writeRibEntities(w, p, geometry);
    endDxfEntities(w);
    // take moves the text out, leaving the writer's buffer empty.
    return w.take();
}

void writeDxfFile(const std::filesystem::path& path, const RibProject& p, const RibGeometry& geometry) {
    // The whole text is built before the file is touched, so a non-finite coordinate throws before
    // anything is written.
    writeFileAtomically(path, ribDxfContent(p, geometry));
}

void writeSimplePlotEntities(DxfWriter& w, const RibProject& p, DxfPoint origin) {
    const double u = dxfUnit(p);
    // scale is the chord in file units; each airfoil coordinate is multiplied by it, and the
    // reference line is scale long.
    const double scale = static_cast<double>(p.chord.mm) / u;
    std::vector<DxfPoint> points;
    points.reserve(p.airfoil.points.size());
    for (const AirfoilPoint& q : p.airfoil.points) points.push_back({origin.x + q.x * scale, origin.y + q.y * scale});
    // On a fresh writer these two polylines take handles 501 and 502.
    w.writePolyline(w.takeEntityHandle(), dxflayer::kBase, points);
    const DxfPoint line[] = {origin, {origin.x + scale, origin.y}};
    w.writePolyline(w.takeEntityHandle(), dxflayer::kAxis, line);
}

// No reserve here beyond the constructor's 64 KiB.
std::string simplePlotDxfContent(const RibProject& p, DxfPoint origin) {
    DxfWriter w;
    writeDxfHeader(w);
    writeDxfTables(w);
    beginDxfEntities(w);
    writeSimplePlotEntities(w, p, origin);
    endDxfEntities(w);
    return w.take();
}

}  // namespace morvaine
