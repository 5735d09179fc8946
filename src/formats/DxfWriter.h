// The DXF writer: a two-dimensional drawing of polylines and circles, one
// token per line, every line ended by CR LF. The header and the tables are
// fixed; the entities come from the rib geometry in file units (millimetres
// or inches).
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "project/RibProject.h"
#include "rib/RibLayout.h"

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

// Entities get handles of their own, counted from 501 in file order. Readers
// key their entity tables by handle: ezdxf's audit (run by its recover
// loader) drops every entity whose handle an earlier one already holds, so a
// handle per kind of entity would lose most of a rib's lines there.
inline constexpr int kFirstEntityHandle = 501;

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
    // The next unused entity handle.
    int takeEntityHandle() { return nextEntityHandle_++; }

    // The two entity writers; coordinates in file units.
    void writePolyline(int handle, std::string_view layer, std::span<const DxfPoint> vertices,
                       bool closed = false);
    void writeCircle(int handle, std::string_view layer, double cx, double cy, double radius);

    void reserve(std::size_t bytes) { out_.reserve(bytes); }
    const std::string& content() const { return out_; }
    std::string take() { return std::move(out_); }

private:
    void pair(int code, std::string_view value);
    std::string out_;
    int nextEntityHandle_ = kFirstEntityHandle;
};

// SECTION HEADER with its 102 variables ... ENDSEC.
void writeDxfHeader(DxfWriter& w);
// SECTION TABLES with the VPORT, LTYPE and LAYER tables ... ENDSEC.
void writeDxfTables(DxfWriter& w);
// SECTION ENTITIES (entities written by the caller in between) ... ENDSEC, EOF.
void beginDxfEntities(DxfWriter& w);
void endDxfEntities(DxfWriter& w);

// --- the rib drawing ---------------------------------------------------------------

// The file unit in millimetres: 1 for " mm", 25.4 for " in". Every length of
// the rib is divided by it; the header and line-type lengths are not.
double dxfUnit(const RibProject& p);

// Where the rib's leading edge on the reference line lies in the file:
// (frontMargin / u, 0) with a foam template, whose block then starts at x = 0;
// (0, 0) otherwise.
DxfPoint dxfRibOrigin(const RibProject& p);

// The entities of a rib, in this order: foam template or heel, outer outline
// (when the sheeting lines are shown), reference line, LE cut-out, TE cut,
// sheeting lines (when there is a sheeting), spars but the empty ones at
// location 0, holes. geometry holds the values of a drawing pass of this
// project (RibLayout with its teClosureCount, the base and spar layouts);
// holes are laid out here in their DXF form. A hole entry of size 0 (the
// empty entry every list keeps) cuts nothing and is left out rather than
// written as a zero circle. A station outside 0..400 throws MorvaineError 9.
void writeRibEntities(DxfWriter& w, const RibProject& p, const RibGeometry& geometry);

// The whole file of a rib: header, tables, entities, EOF.
std::string ribDxfContent(const RibProject& p, const RibGeometry& geometry);

// writeDxfFile: the rib's file written to path (see writeFileAtomically).
void writeDxfFile(const std::filesystem::path& path, const RibProject& p, const RibGeometry& geometry);

// The entities of the simple-plot view: the raw airfoil points scaled by the
// chord as one open polyline 501 "BASE", then the reference line 502 "AXIS"
// from origin to origin + (chord / u, 0). The points are placed from the same
// origin, so that they stay on their reference line.
void writeSimplePlotEntities(DxfWriter& w, const RibProject& p, DxfPoint origin);
std::string simplePlotDxfContent(const RibProject& p, DxfPoint origin);

}  // namespace morvaine
