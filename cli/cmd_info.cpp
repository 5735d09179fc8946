// morvaine-cli info FILE [--json] [--stations] [--dense] [--home DIR]
// What the program makes of an airfoil file: read, prepared, measured. Plain
// standard C++: this command never starts Qt.
#include <cmath>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "RibOptions.h"
#include "commands.h"
#include "airfoil/Airfoil.h"
#include "text/Texts.h"
#include "airfoil/AirfoilLoading.h"
#include "settings/ProgramFolder.h"
#include "settings/SettingsFile.h"
#include "text/TextHelpers.h"

namespace morvaine::cli {
namespace {

// Seventeen significant digits read back as the same double.
std::string number(double v) {
    if (!std::isfinite(v)) return "null";
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

// Titles and names come from files: no control character of theirs may reach
// the terminal, in JSON or in plain text.
std::string jsonString(const std::string& s) { return jsonQuoted(s); }
std::string plain(const std::string& s) { return escapedForTerminal(s); }

template <typename Values>
void writeList(std::ostream& out, bool json, const char* name, const Values& values) {
    if (json) {
        out << ",\n  \"" << name << "\": [";
        const char* separator = "";
        for (const double v : values) {
            out << separator << number(v);
            separator = ", ";
        }
        out << "]";
    } else {
        out << name << ":";
        for (const double v : values) out << " " << number(v);
        out << "\n";
    }
}

// One coordinate of every point of a list.
std::vector<double> coordinates(const std::vector<AirfoilPoint>& points, double AirfoilPoint::*coordinate) {
    std::vector<double> values;
    values.reserve(points.size());
    for (const AirfoilPoint& q : points) values.push_back(q.*coordinate);
    return values;
}

int runInfo(const std::vector<std::string>& args) {
    bool json = false, stations = false, dense = false;
    std::string file;
    // --home DIR names the program folder whose language tells a refusal.
    std::vector<std::string> rest = args, homeArgs;
    if (auto home = takeHomeOption(rest)) {
        if (home->empty()) {
            std::cerr << "morvaine-cli info: --home needs a folder\n";
            return kExitUsage;
        }
        homeArgs = {"--home", *home};
    }
    for (const auto& a : rest) {
        if (a == "--help" || a == "-h") {
            std::cout << "Usage: morvaine-cli info FILE [--json] [--stations] [--dense] [--home DIR]\n\n"
                         "What the program makes of an airfoil file: its title and point counts, the\n"
                         "leading edge found, the extremes, the maximum thickness and camber (fractions\n"
                         "of the chord), as text or as JSON (--json); --stations adds the two 401-station\n"
                         "tables, --dense the densified outline. A refused file is told with the reason the\n"
                         "selection dialog gives, in the language of the program folder (--home DIR).\n"
                         "Exit status: 0 read and prepared, 1 prepared with a failure, 2 refused or unreadable.\n";
            return kExitOk;
        }
        if (a == "--json") json = true;
        else if (a == "--stations") stations = true;
        else if (a == "--dense") dense = true;
        else if (a.size() > 1 && a[0] == '-') {
            std::cerr << "morvaine-cli info: unknown option '" << a << "'\n";
            return kExitUsage;
        } else if (file.empty()) file = a;
        else {
            std::cerr << "morvaine-cli info: one file only\n";
            return kExitUsage;
        }
    }
    if (file.empty()) {
        std::cerr << "Usage: morvaine-cli info FILE [--json] [--stations] [--dense] [--home DIR]\n";
        return kExitUsage;
    }

    const AirfoilLoadResult load = loadAirfoil(file);
    if (load.status == AirfoilLoadStatus::Unreadable) {
        if (json)
            std::cout << "{\"error\": {\"number\": " << load.error.number
                      << ", \"description\": " << jsonString(load.error.description) << "}}\n";
        std::cerr << "morvaine-cli info: " << plain(file) << ": " << plain(errorText(load.error)) << "\n";
        return kExitUsage;
    }
    // The selection dialog opens no file of 4 points or fewer; neither does this.
    if (load.refused()) {
        // The refusal is told in the language of the settings.
        std::string folderError;
        initProgramFolder(homeArgs, folderError, ProgramFolderUse::ReadOnly);
        const auto languageTexts = settingsLanguageTexts();
        const Texts& texts = *languageTexts;
        const std::string message = refusalMessage(load.refusal, texts);
        if (json)
            std::cout << "{\"refused\": {\"key\": " << jsonString(load.refusal.key)
                      << ", \"label\": " << jsonString(refusalLabel(load.refusal, texts))
                      << ", \"message\": " << jsonString(message) << "}}\n";
        else
            std::cerr << message << "\n";
        return kExitUsage;
    }

    const Airfoil& a = load.airfoil;
    const PrepareResult& prepared = load.preparation;
    // The leading edge is shown numbered from 1, as users number the points.
    const std::size_t leNumber = a.leIndex + 1;

    std::ostringstream out;
    if (json) {
        out << "{\n  \"file\": " << jsonString(file) << ",\n  \"title\": " << jsonString(a.title)
            << ",\n  \"pointCount\": " << a.points.size() << ",\n  \"denseCount\": " << a.dense.size()
            << ",\n  \"leIndex\": " << leNumber << ",\n  \"yMax\": " << number(a.yMax)
            << ",\n  \"yMin\": " << number(a.yMin) << ",\n  \"maxThickness\": " << number(a.maxThickness)
            << ",\n  \"maxThicknessStation\": " << number(a.maxThicknessStation)
            << ",\n  \"maxCamber\": " << number(a.maxCamber);
    } else {
        out << "file: " << plain(file) << "\ntitle: " << plain(a.title) << "\npointCount: " << a.points.size()
            << "\ndenseCount: " << a.dense.size() << "\nleIndex: " << leNumber
            << "\nyMax: " << number(a.yMax) << "\nyMin: " << number(a.yMin)
            << "\nmaxThickness: " << number(a.maxThickness)
            << "\nmaxThicknessStation: " << number(a.maxThicknessStation)
            << "\nmaxCamber: " << number(a.maxCamber) << "\n";
    }
    if (stations) {
        writeList(out, json, "upperAt", a.upperAt);
        writeList(out, json, "lowerAt", a.lowerAt);
    }
    if (dense) {
        writeList(out, json, "denseX", coordinates(a.dense, &AirfoilPoint::x));
        writeList(out, json, "denseY", coordinates(a.dense, &AirfoilPoint::y));
    }
    if (json) out << "\n}\n";
    std::cout << out.str();
    if (load.unreadFromLine != 0) {
        std::string folderError;
        initProgramFolder(homeArgs, folderError, ProgramFolderUse::ReadOnly);
        tellLoadNotes(file, load, *settingsLanguageTexts());
    }

    // A failed step is reported as the window program's error report would,
    // and the exit status says the preparation did not go through cleanly.
    for (const auto& f : prepared.failures)
        std::cerr << "morvaine-cli info: " << failureText(f) << "\n";
    return prepared.failures.empty() ? kExitOk : kExitFailure;
}

const CliCommandRegistration registration{CliCommand{
    "info", "info FILE [--json] [--stations] [--dense] [--home DIR]   what the program makes of an airfoil file",
    runInfo}};

}  // namespace
}  // namespace morvaine::cli
