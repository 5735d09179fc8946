// The wing plan's files: one DXF and one SVG of the whole plan at 1:1 in the
// wing's unit, and the tiled sheets sent to a printer or a PDF file.
//
// DXF: the rib drawing's header and tables; the outline on layer BASE, the
// ribs on NERV, the spars on LONG, the centreline on AXIS, the numbers and
// stations as TEXT on TEXTE. x runs along the span from the root rib, y
// forward (the leading edge at the top, as the plan lies on the sheets).
// SVG: width and height in mm or in with a viewBox in that unit, so that it
// opens at true size; each rib a path whose id is rib-N, each spar a group
// spar-N.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "tools/WingPlanDrawing.h"

namespace morvaine {

class Printer;
class Texts;

namespace planlayer {
inline constexpr std::string_view kOutline = "BASE";
inline constexpr std::string_view kRib = "NERV";
inline constexpr std::string_view kSpar = "LONG";
inline constexpr std::string_view kCentreline = "AXIS";
inline constexpr std::string_view kText = "TEXTE";
}  // namespace planlayer

enum class PlanFileFormat { Pdf, Dxf, Svg };

// By the file's extension (.pdf, .dxf, .svg, any case); empty for any other.
std::optional<PlanFileFormat> planFileFormatOf(const std::filesystem::path& path);

std::string wingPlanDxfContent(const WingPlanDrawing& drawing);
std::string wingPlanSvgContent(const WingPlanDrawing& drawing);

// The DXF or SVG written atomically. Throws MorvaineError as writeFileAtomically.
void writeWingPlanFile(const std::filesystem::path& path, PlanFileFormat format, const WingPlanDrawing& drawing);

// Every sheet of the layout, in its orientation on paperCode, row after row, each
// with its margin labels (name, span, sheet, column and row, the 50 mm scale
// bar) unless labels is false. A printer failure is thrown as MorvaineError,
// the document abandoned first.
void printWingPlan(const WingPlanDrawing& drawing, const PlanSheetLayout& layout, int paperCode, bool labels,
                   const Texts& texts, Printer& printer);

}  // namespace morvaine
