// Helpers of the DXF tests: a prepared airfoil project, temporary folders and
// reading a written file back with ezdxf (Debian's python3-ezdxf, installed
// for the system's python3; another python3 earlier on PATH may lack it).
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "project/RibProject.h"
#include "airfoil/AirfoilPreparation.h"
#include "airfoil/AirfoilReader.h"

namespace morvaine::test {

inline std::string readBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeBytes(const std::filesystem::path& p, std::string_view content) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

// A project with the fixture airfoil read and prepared, millimetres, chord 200.
inline RibProject airfoilProject(const std::string& file = "naca2412.dat") {
    RibProject p;
    const std::string path = std::string(MORVAINE_TEST_DATA) + "/" + file;
    AirfoilReadResult r = readAirfoilFile(path);
    EXPECT_TRUE(r.accepted()) << path;
    p.airfoil = std::move(r.airfoil);
    p.airfoil.name = airfoilNameOf(path);
    p.airfoil.extension = airfoilExtensionOf(path);
    const PrepareResult prepared = prepareAirfoil(p.airfoil);
    EXPECT_TRUE(prepared.failures.empty()) << path;
    p.airfoilPath = path;
    p.airfoilLoaded = true;
    p.leStock.set("5", 5);
    p.teStock.set("10", 10);
    return p;
}

inline std::filesystem::path makeTempFolder(const std::string& prefix) {
    std::random_device rd;
    auto dir = std::filesystem::temp_directory_path() /
               (prefix + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    return dir;
}

// --- ezdxf read-back ------------------------------------------------------------------

struct ReadLayer {
    std::string name;
    int colour = 0;
    std::string lineType;
};

struct ReadEntity {
    std::string type;   // "POLYLINE", "CIRCLE", ...
    std::string layer;
    bool closed = false;
    std::vector<double> xy;  // polyline: x1 y1 x2 y2 ...; circle: cx cy r
    std::size_t vertexCount() const { return xy.size() / 2; }
    double x(std::size_t k) const { return xy[2 * k]; }
    double y(std::size_t k) const { return xy[2 * k + 1]; }
};

struct ReadBack {
    bool opened = false;
    int auditErrors = -1;
    std::vector<ReadLayer> layers;
    std::vector<std::string> lineTypeLines;  // "NAME length description"
    std::vector<ReadEntity> entities;
    std::vector<std::string> fixes;  // what ezdxf's audit repaired
    std::string output;  // what the reader printed, for failure messages

    std::vector<std::string> layerNames() const {
        std::vector<std::string> n;
        for (const auto& l : layers) n.push_back(l.name);
        return n;
    }
    // "LAYER/TYPE/n" per entity: the sequence to compare.
    std::vector<std::string> sequence() const {
        std::vector<std::string> s;
        for (const auto& e : entities) {
            std::string item = e.layer + "/" + e.type;
            if (e.type == "POLYLINE") item += "/" + std::to_string(e.vertexCount()) + (e.closed ? "c" : "");
            s.push_back(item);
        }
        return s;
    }
};

// The python3 that imports ezdxf: the system's first, then the one on PATH.
inline const std::string& ezdxfPython() {
    static const std::string found = [] {
        for (const char* candidate : {"/usr/bin/python3", "python3"}) {
            const std::string cmd = std::string(candidate) + " -c 'import ezdxf' >/dev/null 2>&1";
            if (std::system(cmd.c_str()) == 0) return std::string(candidate);
        }
        return std::string();
    }();
    return found;
}

inline ReadBack readBackWithEzdxf(const std::filesystem::path& file) {
    ReadBack rb;
    const std::string& python = ezdxfPython();
    if (python.empty()) {
        ADD_FAILURE() << "no python3 here imports ezdxf (Debian package python3-ezdxf)";
        return rb;
    }
    const std::string cmd = python + " '" + MORVAINE_SOURCE_DIR + "/tests/scripts/dxf_readback.py' '" +
                            file.string() + "' 2>&1";
    FILE* pipe = ::popen(cmd.c_str(), "r");
    if (!pipe) {
        ADD_FAILURE() << "cannot start " << cmd;
        return rb;
    }
    char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) rb.output.append(buf, n);
    const int status = ::pclose(pipe);
    std::istringstream lines(rb.output);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream f(line);
        std::string tag;
        f >> tag;
        if (tag == "AUDIT") {
            f >> rb.auditErrors;
        } else if (tag == "FIX") {
            rb.fixes.push_back(line.substr(4));
        } else if (tag == "LAYER") {
            ReadLayer l;
            f >> l.name >> l.colour >> l.lineType;
            rb.layers.push_back(l);
        } else if (tag == "LTYPE") {
            rb.lineTypeLines.push_back(line.substr(6));
        } else if (tag == "E") {
            ReadEntity e;
            f >> e.type >> e.layer;
            if (e.type == "POLYLINE") {
                int closed = 0;
                std::size_t count = 0;
                f >> closed >> count;
                e.closed = closed != 0;
                e.xy.resize(2 * count);
                for (double& v : e.xy) f >> v;
            } else if (e.type == "CIRCLE") {
                e.xy.resize(3);
                for (double& v : e.xy) f >> v;
            }
            rb.entities.push_back(std::move(e));
        }
    }
    rb.opened = status == 0 && rb.auditErrors >= 0;
    EXPECT_TRUE(rb.opened) << "ezdxf did not read " << file << ":\n" << rb.output;
    EXPECT_EQ(rb.auditErrors, 0) << rb.output.substr(0, 2000);
    // The layer table's shared handles are renumbered by the audit, which
    // loses nothing; any other repair (an entity dropped) is a fault.
    for (const auto& fix : rb.fixes)
        EXPECT_NE(fix.find("invalid table entry handle in LAYER"), std::string::npos) << fix;
    return rb;
}

}  // namespace morvaine::test
