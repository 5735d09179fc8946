// The DXF writer: a two-dimensional drawing of polylines and circles, one
// token per line, every line ended by CR LF. The header and the tables are
// fixed; the entities come from the rib geometry in file units (millimetres
// or inches).
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace morvaine {

struct DxfPoint {
    double x = 0;
    double y = 0;
    bool operator==(const DxfPoint&) const = default;
};

// Layer names and entity handles of the rib drawing.
namespace dxflayer {
inline constexpr std::string_view kBase = "BASE";
inline constexpr std::string_view kTalon = "TALON";
inline constexpr std::string_view kAxis = "AXIS";
inline constexpr std::string_view kCoffr = "COFFR";
inline constexpr std::string_view kLong = "LONG";
inline constexpr std::string_view kTrou = "TROU";
}  // namespace dxflayer

namespace dxfhandle {
inline constexpr int kOutline = 501;  // outer airfoil outline
inline constexpr int kAxis = 502;     // AXIS lines and the heel base line
inline constexpr int kCut = 503;      // LE cut-out, TE cut, sheeting lines, polygonal notches
inline constexpr int kShape = 504;    // foam template, heel legs, circles, rectangular holes
}  // namespace dxfhandle

// A number with the pattern "##0.0#####": at least one integer digit, one to
// six decimals rounded half away from zero on the value's 15-significant-digit
// text, "-" for a negative value unless every shown digit is 0. Gives the same
// text as formatNumber(value, "##0.0#####") without its allocations, since a
// rib file writes thousands of them. buf must hold kDxfRealBufferSize chars;
// returns the text length. A value that is not finite has no DXF form: the
// caller refuses it before.
inline constexpr std::size_t kDxfRealBufferSize = 340;
std::size_t formatDxfReal(double value, char* buf);
std::string formatDxfReal(double value);

// Builds the file's text in memory; the whole file is written at once when
// complete (writeDxfContent).
class DxfWriter {
public:
    DxfWriter() { out_.reserve(64 * 1024); }

    // The four line writers: a group-code line, then a value line.
    void writeText(int code, std::string_view text);
    // " 0", " 70", "-5": a blank stands in the sign position of a value >= 0.
    void writeInt(int code, long value);
    // "##0.0#####". A value that is not finite (a division by zero upstream)
    // is refused with an overflow error rather than written as garbage.
    void writeReal(int code, double value);
    // Group 5, the handle written like writeInt.
    void writeHandle(int handle);

    // The two entity writers; coordinates in file units.
    void writePolyline(int handle, std::string_view layer, std::span<const DxfPoint> vertices,
                       bool closed = false);
    void writeCircle(int handle, std::string_view layer, double cx, double cy, double radius);

    const std::string& content() const { return out_; }
    std::string take() { return std::move(out_); }

private:
    void codeLine(int code);
    void line(std::string_view text);
    std::string out_;
};

// SECTION HEADER with its 102 variables ... ENDSEC.
void writeDxfHeader(DxfWriter& w);
// SECTION TABLES with the VPORT, LTYPE and LAYER tables ... ENDSEC.
void writeDxfTables(DxfWriter& w);
// SECTION ENTITIES (entities written by the caller in between) ... ENDSEC, EOF.
void beginDxfEntities(DxfWriter& w);
void endDxfEntities(DxfWriter& w);

// Writes content to path through a temporary file in the same folder that is
// renamed over path only when complete: a failure leaves an existing file of
// that name as it was and no partial file. Throws MorvaineError: 61 disk
// full, 70 permission denied, 76 path not found, 75 any other access error.
void writeFileReplacing(const std::filesystem::path& path, std::string_view content);

}  // namespace morvaine
