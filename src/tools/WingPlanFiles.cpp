/*
 * Turns a WingPlanDrawing into files and printed pages. The DXF and SVG writers each walk the
 * drawing's paths and then its texts once, dividing millimetres by unitMm to get the wing's unit
 * and mapping the plan's (u, v) to each format's axes. writeWingPlanFile picks one writer by
 * format and writes its text atomically. printWingPlan drives a Printer through a single document,
 * drawing the layout's sheets row after row, and abandons the document if anything throws.
 */
#include "tools/WingPlanFiles.h"

#include <algorithm>
#include <cctype>

#include "formats/DxfWriter.h"
#include "formats/PartFiles.h"
#include "platform/Printer.h"
#include "print/SheetLabels.h"
#include "text/TextHelpers.h"

namespace morvaine {
namespace {

// The divisor from millimetres to the drawing's unit: with inches a 254 mm span writes as 10.
double unitMm(const WingPlanDrawing& d) { return d.unit == Unit::Inches ? 25.4 : 1.0; }

// Half ribs share the rib layer with full ribs; the final return covers a value outside the listed
// enumerators.
std::string_view layerOf(PlanElement e) {
    switch (e) {
    case PlanElement::Outline: return planlayer::kOutline;
    case PlanElement::Rib:
    case PlanElement::HalfRib: return planlayer::kRib;
    case PlanElement::Spar: return planlayer::kSpar;
    case PlanElement::Centreline: return planlayer::kCentreline;
    }
    return planlayer::kOutline;
}

const char* svgStroke(PlanElement e) {
    switch (e) {
    case PlanElement::Spar: return "#0000ff";
    default: return "#000000";
    }
}

}  // namespace

// Lower-cased first, so "Plan.DXF" gives Dxf; a path without an extension yields an empty string
// and so nullopt.
std::optional<PlanFileFormat> planFileFormatOf(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == ".pdf") return PlanFileFormat::Pdf;
    if (ext == ".dxf") return PlanFileFormat::Dxf;
    if (ext == ".svg") return PlanFileFormat::Svg;
    return std::nullopt;
}

std::string wingPlanDxfContent(const WingPlanDrawing& d) {
    const double k = unitMm(d);
    DxfWriter w;
    writeDxfHeader(w);
    writeDxfTables(w);
    beginDxfEntities(w);
    std::vector<DxfPoint> points;
    for (const PlanPath& path : d.paths) {
        points.clear();
        // v grows aft while DXF y grows upward, so v is negated: the leading edge (v = 0) lies at
        // the top, as on the sheets.
        for (const PlanPoint& p : path.points) points.push_back({p.u / k, -p.v / k});
        w.writePolyline(w.takeEntityHandle(), layerOf(path.element), points, path.closed);
    }
    for (const PlanText& t : d.texts) {
        // Centred on its point along the baseline, a text height below its top.
        const double x = t.at.u / k, y = -(t.at.v + kPlanTextMm) / k;
        w.writeText(0, "TEXT");
        w.writeHandle(w.takeEntityHandle());
        w.writeText(100, "AcDbEntity");
        w.writeText(8, planlayer::kText);
        w.writeText(100, "AcDbText");
        w.writeReal(10, x);
        w.writeReal(20, y);
        w.writeReal(30, 0.0);
        w.writeReal(40, kPlanTextMm / k);
        w.writeText(1, t.text);
        // Group 72 = 1 centres the text horizontally, and DXF then places it by the alignment
        // point in groups 11/21/31, which repeats the insertion point here.
        w.writeInt(72, 1);
        w.writeReal(11, x);
        w.writeReal(21, y);
        w.writeReal(31, 0.0);
        w.writeText(100, "AcDbText");
    }
    endDxfEntities(w);
    return w.take();
}

std::string wingPlanSvgContent(const WingPlanDrawing& d) {
    const double k = unitMm(d);
    const bool inches = d.unit == Unit::Inches;
    const int decimals = inches ? 5 : 3;
    const PlanBox& e = d.extent;
    // X and Y shift by the extent's corner so the viewBox starts at 0 0: a point 12 mm right of u0
    // writes as 12 in mm, or 0.47244 in inches with five decimals.
    const auto n = [&](double mm) { return svgNumber(mm / k, decimals); };
    const auto X = [&](double u) { return n(u - e.u0); };
    const auto Y = [&](double v) { return n(v - e.v0); };
    const std::string unit = inches ? "in" : "mm";

    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + n(e.width()) + unit + "\" height=\"" +
           n(e.height()) + unit + "\" viewBox=\"0 0 " + n(e.width()) + " " + n(e.height()) + "\">\n";
    out += "<title>" + xmlEscaped(d.name) + "</title>\n";
    // Number of the spar whose group is open, 0 for none; consecutive paths of one spar share a
    // single group.
    int openSpar = 0;
    for (const PlanPath& path : d.paths) {
        // Any path that is not the open spar's closes that group before it is written, so groups
        // never nest.
        if (openSpar && !(path.element == PlanElement::Spar && path.number == openSpar)) {
            out += "</g>\n";
            openSpar = 0;
        }
        if (path.element == PlanElement::Spar && !openSpar) {
            openSpar = path.number;
            out += "<g id=\"spar-" + std::to_string(path.number) + "\">\n";
        }
        std::string id;
        if (path.element == PlanElement::Rib) id = " id=\"rib-" + std::to_string(path.number) + "\"";
        if (path.element == PlanElement::HalfRib) id = " id=\"half-rib-" + std::to_string(path.number) + "\"";
        if (path.element == PlanElement::Outline) id = " id=\"outline\"";
        if (path.element == PlanElement::Centreline) id = " id=\"centreline\"";
        out += "<path" + id + " d=\"M";
        for (std::size_t i = 0; i < path.points.size(); ++i) {
            out += i ? " L" : "";
            out += X(path.points[i].u) + " " + Y(path.points[i].v);
        }
        out += path.closed ? " Z\"" : "\"";
        // Stroke widths and dash lengths go through n, so they stay in millimetres whatever the
        // unit: 0.5 mm for the outline, 0.25 mm otherwise.
        const double width = path.element == PlanElement::Outline ? 0.5 : 0.25;
        out += " fill=\"none\" stroke=\"" + std::string(svgStroke(path.element)) + "\" stroke-width=\"" + n(width) +
               "\"";
        if (path.element == PlanElement::Centreline)
            out += " stroke-dasharray=\"" + n(8) + " " + n(2) + " " + n(1) + " " + n(2) + "\"";
        out += "/>\n";
    }
    if (openSpar) out += "</g>\n";
    for (const PlanText& t : d.texts)
        out += "<text x=\"" + X(t.at.u) + "\" y=\"" + Y(t.at.v + kPlanTextMm) +
               "\" text-anchor=\"middle\" font-family=\"sans-serif\" font-size=\"" + n(kPlanTextMm / 0.72) + "\">" +
               xmlEscaped(t.text) + "</text>\n";
    out += "</svg>\n";
    return out;
}

void writeWingPlanFile(const std::filesystem::path& path, PlanFileFormat format, const WingPlanDrawing& drawing) {
    // Only Svg picks the SVG writer; any other format writes DXF.
    writeFileAtomically(path, format == PlanFileFormat::Svg ? wingPlanSvgContent(drawing) : wingPlanDxfContent(drawing));
}

void printWingPlan(const WingPlanDrawing& drawing, const PlanSheetLayout& layout, int paperCode, bool labels,
                   const Texts& texts, Printer& printer) {
    try {
        // Orientation and paper are set before beginDocument so the first page already has them.
        printer.setOrientation(layout.landscape ? PageOrientation::Landscape : PageOrientation::Portrait);
        printer.setPaperSize(paperCode);
        DrawingSurface& surface = printer.beginDocument();
        for (int row = 0; row < layout.rows; ++row)
            for (int column = 0; column < layout.columns; ++column) {
                // The first sheet goes on the page beginDocument opens; each later sheet needs a
                // new page.
                if (row || column) printer.newPage();
                drawPlanSheet(surface, drawing, layout, column, row);
                if (labels)
                    drawSheetLabels(surface, layout.leftMm,
                                    layout.paperHeightMm - kSheetLabelEdgeMm - kSheetLabelHeightMm,
                                    planSheetLabel(drawing, layout, column, row, texts), 0);
            }
        printer.endDocument();
    } catch (...) {
        printer.abortDocument();
        throw;
    }
}

}  // namespace morvaine
