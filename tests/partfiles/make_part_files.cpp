// Writes, for each real airfoil of the cut-part checks, the part's files (DXF
// and SVG, in mm and in inches, without and with a kerf) and the shapes the
// part was made of as JSON, for tests/scripts/parts_files.sh to rebuild the
// part independently and compare.
// Usage: make_part_files OUTPUT_FOLDER
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "PartFixture.h"
#include "formats/PartFiles.h"
#include "parts/RibPart.h"

using namespace morvaine;

namespace {

// Writes the points as a JSON array of [x, y] pairs, each coordinate with nine significant digits,
// and puts a comma before every pair but the first. An empty list gives "[]".
void points(std::ostream& o, const std::vector<RibPoint>& pts) {
    o << "[";
    for (std::size_t i = 0; i < pts.size(); ++i) {
        char buf[80];
        std::snprintf(buf, sizeof buf, "%s[%.9g, %.9g]", i ? ", " : "", pts[i].x, pts[i].y);
        o << buf;
    }
    o << "]";
}

// Builds one JSON object holding the sheeting, the kept x range, the airfoil, the "added" and
// "cutAway" shape lists and the inner contours. A contour that is a circle also gets its centre x,
// centre y and radius. Those scalars go through the stream's default formatting, and only point
// lists use the nine-digit form.
std::string recipeJson(const PartRecipe& r) {
    std::ostringstream o;
    o << "{\"sheeting\": " << r.sheetingMm << ", \"keepFromX\": " << r.keepFromX << ", \"keepToX\": " << r.keepToX
      << ",\n \"airfoil\": ";
    points(o, r.airfoil);
    // One loop walks both name and list pairs, so "added" and "cutAway" are written in the same
    // layout: an array of point arrays.
    for (auto [key, list] : {std::pair{"added", &r.added}, {"cutAway", &r.cutAway}}) {
        o << ",\n \"" << key << "\": [";
        for (std::size_t i = 0; i < list->size(); ++i) {
            if (i) o << ", ";
            points(o, (*list)[i]);
        }
        o << "]";
    }
    o << ",\n \"inner\": [";
    for (std::size_t i = 0; i < r.inner.size(); ++i) {
        const PartContour& c = r.inner[i];
        o << (i ? ", " : "") << "{";
        if (c.circle) o << "\"circle\": [" << c.circle->centre.x << ", " << c.circle->centre.y << ", " << c.circle->radius << "], ";
        o << "\"points\": ";
        points(o, c.points);
        o << "}";
    }
    o << "]}\n";
    return o.str();
}

}  // namespace

// Exits with 2 on a wrong argument count and with 1 at the first refused part, so files for
// earlier airfoils may already exist. It returns 0 once every file is written.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_part_files OUTPUT_FOLDER\n";
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    for (const char* file : {"naca2412.dat", "SD7003.dat", "RG15.dat", "clarky.dat"}) {
        const RibProject p = test::partProject(file);
        const std::string stem = std::filesystem::path(file).stem().string();
        for (double kerf : {0.0, 0.2}) {
            PartOptions o;
            o.kerfMm = kerf;
            // Each airfoil is built twice, without a kerf and with a 0.2 mm kerf. Each build is
            // part number 4, named by the file's stem, such as "naca2412".
            const PartResult r = buildRibPart(p, o, 4, stem);
            if (!r.ok()) {
                std::cerr << stem << ": refused, key " << r.refusal->key << "\n";
                return 1;
            }
            // writePartsFile takes a list of parts, so the single part goes into a one-element
            // vector.
            const std::vector<RibPart> parts{*r.part};
            const std::string name = (out / stem).string() + (kerf > 0 ? "-kerf" : "");
            writePartsFile(name + ".dxf", PartFileFormat::Dxf, parts, Unit::Millimetres);
            writePartsFile(name + ".svg", PartFileFormat::Svg, parts, Unit::Millimetres);
            // Inch files and the JSON are written only for the kerf-free build. Each airfoil
            // therefore gets stem.dxf, stem.svg, stem-in.dxf, stem-in.svg, stem.json,
            // stem-kerf.dxf and stem-kerf.svg.
            if (kerf == 0) {
                writePartsFile(name + "-in.dxf", PartFileFormat::Dxf, parts, Unit::Inches);
                writePartsFile(name + "-in.svg", PartFileFormat::Svg, parts, Unit::Inches);
                // The temporary stream is flushed and closed at the end of this statement.
                std::ofstream(name + ".json") << recipeJson(r.recipe);
            }
        }
    }
    return 0;
}
