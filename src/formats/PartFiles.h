// The files a laser or CNC program takes the cut parts from.
//
// DXF: AutoCAD 2000 (AC1015), $INSUNITS millimetres (4) or inches (1); every
// contour a closed LWPOLYLINE or a CIRCLE on layer CUT, the marks LINE and
// TEXT entities on layer ENGRAVE. SVG: width and height in mm or in with a
// viewBox in the same unit, so that it opens at true size; cut paths red,
// engraving blue, nothing filled, each part a group whose id names its rib.
// In both, a part's inner contours come before its outline: cutting the
// outline first would free the part before its holes are cut.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "parts/RibPart.h"
#include "units/LengthText.h"

namespace morvaine {

enum class PartFileFormat { Dxf, Svg };

// By the file's extension (.dxf, .svg, any case); empty for any other.
std::optional<PartFileFormat> partFileFormatOf(const std::filesystem::path& path);

struct PartSheet {
    double widthMm = 0, heightMm = 0;  // 0: the drawing's size is the parts' extent
};

// The whole file, coordinates in the unit given (parts are in mm).
std::string partsDxfContent(const std::vector<RibPart>& parts, Unit unit, const PartSheet& sheet = {});
std::string partsSvgContent(const std::vector<RibPart>& parts, Unit unit, const PartSheet& sheet = {});
std::string partsFileContent(PartFileFormat format, const std::vector<RibPart>& parts, Unit unit,
                             const PartSheet& sheet = {});

// What every SVG file of ours writes its numbers and texts with: fixed
// decimals without trailing zeros (never "-0"), and &, <, >, " escaped.
std::string svgNumber(double value, int decimals);
std::string xmlEscaped(std::string_view text);

// Written atomically. Throws MorvaineError as writeFileAtomically.
void writePartsFile(const std::filesystem::path& path, PartFileFormat format, const std::vector<RibPart>& parts,
                    Unit unit, const PartSheet& sheet = {});

}  // namespace morvaine
