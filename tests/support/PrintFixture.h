// A temporary program folder holding a settings file with a Marges section,
// the texts the page setup and the drivers look up, a scripted platform and
// a recording printer.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "FakePlatform.h"
#include "FakePrinter.h"
#include "text/Texts.h"
#include "project/RibProject.h"
#include "settings/ProgramFolder.h"
#include "print/PageLayout.h"
#include "settings/SettingsFile.h"

namespace morvaine::test {

// Each entry is a section, a key and its text. A test that checks a shown message compares against
// these exact strings, so changing one means changing the expectations that use it.
inline MapTexts printTexts() {
    return MapTexts{
        {"FrmPrint", "1", "Page setup"},
        {"FrmPrint", "40", "The template"},
        {"FrmPrint", "41", "would need more than"},
        {"FrmPrint", "42", "sheets."},
        {"FrmPrint", "2", "landscape, scale 1:1"},
        {"FrmPrint", "4", "Paper set in the printer"},
        {"FrmPrint", "5", "Paper length"},
        {"FrmPrint", "8", "Foam template length"},
        {"FrmPrint", "9", "Rib length"},
        {"FrmPrint", "10", "Pages to print"},
        {"FrmPrint", "22", "No printable length"},
        {"FrmPrint", "24", "Enter an overlap: the template needs"},
        {"FrmPrint", "43", "sheets, glued where they overlap."},
        {"FrmPrint", "25", "Foam template length"},
        {"FrmPrint", "26", "Rib length"},
        {"FrmPrint", "27", "must fit on the printer's paper"},
        {"FrmPrint", "28", "The template leaves the sheet"},
        {"FrmPrint", "29", "Above the chord"},
        {"FrmPrint", "30", "below"},
        {"FrmPrint", "31", "Position that fits"},
        {"FrmPrint", "32", "Take it?"},
        {"FrmPrint", "33", "The template is higher than the sheet"},
        {"FrmPrint", "34", "No printer is installed"},
        {"FrmPrint", "35", "Sheet"},
        {"FrmPrint", "36", "of"},
        {"FrmPrint", "37", "Margin labels"},
        {"FrmPrint", "38", "No room for the margin labels"},
        {"FrmPrint", "39", "Move the print position"},
        {"MainTolbar", "13", "Chord"},
        {"FrmPrint", "tailleFeuille(8)", " Paper set in the printer"},
        {"Erreur", "1", "Error"},
        {"Erreur", "3", "Printing failed"},
        {"Erreur", "4", "The PDF file could not be written:"},
        {"TextButton", "14", "Print"},
        {"Message", "20", "Entry error"},
    };
}

// Each test gets its own program folder that holds a freshly written settings file, plus a default
// project with a 200 mm chord. The settings file is written before SetDefaultSettings runs, and
// the chord and airfoil are set after it so that they win over the defaults.
class PrintFixture : public ::testing::Test {
protected:
    std::filesystem::path folder;
    RibProject project;
    Settings settings;
    PrintState state;
    MapTexts texts = printTexts();
    FakePlatform platform;
    FakePrinter printer;

    void SetUp() override {
        std::random_device rd;
        // Two random_device draws make a folder name unlikely to collide with another run.
        // create_directories does not fail if the folder already exists.
        folder = std::filesystem::temp_directory_path() / ("morvaine-print-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(folder);
        // The current program folder is saved before it is replaced so that TearDown can put it
        // back.
        saved_ = programFolder();
        setProgramFolder(folder);
        // Top 10, bottom 15, overlap 20, paper 0, position 50. Paper 0 and position 50 match the
        // defaults of setPageValues.
        writeMargins("10", "15", "20", 0, "50");
        SetDefaultSettings(project, settings);
        project.chord.set("200", 200);
        project.airfoil.name = "naca2412";
        project.airfoil.yMax = 0.1;
    }

    void TearDown() override {
        setProgramFolder(saved_);
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of TearDown.
        std::filesystem::remove_all(folder, ec);
    }

    // The values are written as raw text, so a test can store entries that do not parse. trunc
    // replaces the whole file, which drops any other section a test added.
    void writeMargins(const std::string& top, const std::string& bottom, const std::string& overlap, int paper,
                      const std::string& position) {
        std::ofstream out(folder / "morvaine.ini", std::ios::trunc);
        out << "[Marges]\nMargeHaut=" << top << "\nMargeBas=" << bottom << "\nrecouvrement=" << overlap
            << "\nNumIndex=" << paper << "\nYdprint=" << position << "\n";
    }

    // If the file is missing, the stream fails and an empty string comes back.
    std::string settingsText() const {
        std::ifstream in(folder / "morvaine.ini");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Page values as the program has them after start-up in millimetres.
    void setPageValues(float top, float bottom, float overlap, int paper = 0, float position = 50) {
        // std::to_string(float) writes six decimals, so 10 gives "10.000000", not the "10" that
        // writeMargins writes.
        settings.marginTop.set(std::to_string(top), top);
        settings.marginBottom.set(std::to_string(bottom), bottom);
        settings.overlap.set(std::to_string(overlap), overlap);
        settings.paperIndex = paper;
        settings.printPosition.set(std::to_string(position), position);
    }

private:
    // This holds the program folder that was current before SetUp, restored in TearDown.
    std::filesystem::path saved_;
};

}  // namespace morvaine::test
