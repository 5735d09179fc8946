// A temporary program folder for the widget tests: English and French
// language files, the settings of a normal start and an airfoil folder.
#pragma once

#include <QTemporaryDir>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "settings/ProgramFolder.h"
#include "formats/IniFile.h"

namespace morvaine::test {

// Each instance builds a new temporary tree and changes process-wide state in its constructor:
// HOME, the program folder and the INI failure handler. The tree is removed when dir is destroyed.
class GuiFolders {
public:
    QTemporaryDir dir;
    std::filesystem::path root, program, airfoils, generated;

    GuiFolders() {
        root = dir.path().toStdString();
        program = root / "program";
        airfoils = root / "airfoils";
        generated = root / "generated";
        for (const auto& d : {program, airfoils, generated, root / "home"}) std::filesystem::create_directories(d);
        ::setenv("HOME", (root / "home").c_str(), 1);
        setProgramFolder(program);
        setIniFailureHandler(nullptr);
        const std::filesystem::path src(MORVAINE_SOURCE_DIR);
        for (const char* l : {"english.lng", "francais.lng"})
            std::filesystem::copy_file(src / "lang" / l, program / l);
        std::filesystem::copy_file(std::filesystem::path(MORVAINE_TEST_DATA) / "naca2412.dat",
                                   airfoils / "naca2412.dat");
        // A file in the airfoil folder that is not an airfoil file, beside the one that is.
        write(airfoils / "notes.txt", "not listed\n");
        // The airfoil and output folders named here point into the tree, and the unit is
        // millimetres.
        write(program / "morvaine.ini", "[Language]\nLangue=english\n[Repertoires]\nInstall=1\nRepProfil=" +
                                            airfoils.string() + "\nRepProfilevol=" + generated.string() +
                                            "\n[Defaut]\nunit= mm\ncordeAfich=200\nEpCoffrageAfich=1.5\nEpBAAfich=0\n");
    }

    // Binary mode writes each byte as given, so "\r\n" in content stays as it is; trunc replaces
    // any earlier content.
    static void write(const std::filesystem::path& p, const std::string& content) {
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out << content;
    }
};

}  // namespace morvaine::test
