// The main window's logic without a window: a recording view, the scripted
// platform, and a temporary program folder holding the English language
// file, a settings file of a normal start and an airfoil folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "FakePlatform.h"
#include "commands/MainController.h"
#include "commands/MainWindowView.h"
#include "commands/WingCommands.h"
#include "commands/Startup.h"
#include "project/RibProject.h"
#include "dialogs/AirfoilSelectionDialog.h"
#include "settings/ProgramFolder.h"
#include "rib/RecordingSurface.h"
#include "formats/IniFile.h"
#include "dialogs/LanguageDialog.h"
#include "dialogs/PageSetupDialog.h"
#include "dialogs/PrintStylesDialog.h"
#include "dialogs/TemplateDefaultsDialog.h"
#include "tools/FullRibSetTool.h"
#include "tools/TaperedPanelTool.h"
#include "tools/ThicknessCamberTool.h"
#include "tools/VariableRibSetTool.h"
#include "settings/Language.h"
#include "settings/SettingsFile.h"

namespace morvaine {
// A command in a test's failure message: its action's objectName.
inline std::ostream& operator<<(std::ostream& out, Command c) { return out << commandInfo(c).name; }
}  // namespace morvaine

namespace morvaine::test {

// Stands in for the main window. Every call the controller makes is recorded in a public field for
// the tests to read, and the modal dialogs are played by optional scripts. Reading a bool map with
// operator[] gives false for a command never set, because it inserts false.
class FakeMainView : public MainWindowView {
public:
    std::string caption;
    // Status bar texts by panel number.
    std::map<int, std::string> panels;
    std::map<Command, bool> enabled, checked, visible;
    std::map<Command, std::string> recentTexts;
    std::map<MainElement, std::string> captions, tooltips;  // element texts by role
    std::vector<std::string> zoomItems;
    // Each is -1 until the controller sets it, so a test can tell an unset value from 0.
    int zoomIndex = -1;
    int scroll = -1;
    std::string zoomText;
    double areaWidthTwips = 0, areaHeightTwips = 0;
    int verticalMax = -1, verticalPage = -1, verticalValue = -1;
    // Call counters, each raised by its method below.
    int clears = 0, drawings = 0, popups = 0, featureCloses = 0, closeRequests = 0, abouts = 0, pageSetups = 0;
    // Receives what is drawn: clearDrawing empties it and beginDrawing hands it out.
    RecordingSurface surface;
    // True between beginDrawing and endDrawing.
    bool drawing = false;

    // Plays the modal dialogs; a dialog without a script is left with its window frame.
    std::function<void(AirfoilSelection&)> airfoilScript;
    std::function<void(LanguageDialog&)> languageScript;
    std::function<bool(PageSetupDialog&)> pageSetupScript;
    std::function<void(TemplateDefaultsDialog&)> defaultsScript;
    std::function<void(PrintStylesDialog&)> stylesScript;
    std::function<void(FullRibSetTool&)> fullRibSetScript;
    std::function<void(VariableRibSetTool&)> variableRibSetScript;
    std::function<void(ThicknessCamberTool&)> thicknessCamberScript;
    std::unique_ptr<TaperedPanelTool> taperedPanel;  // the tool of the last window opened
    // Counts of the tool windows shown.
    int taperedPanels = 0, fullRibSets = 0, variableRibSets = 0;

    void setCaption(const std::string& c) override { caption = c; }
    bool modifiedMarker = false;
    void setDocumentModified(bool m) override { modifiedMarker = m; }
    // The print preview paints its sheets on this printer when set.
    Printer* previewPrinter = nullptr;
    int previews = 0;
    // Counts each preview; without previewPrinter nothing is painted.
    void showPrintPreview(const std::function<void(Printer&)>& paint) override {
        ++previews;
        if (previewPrinter) paint(*previewPrinter);
    }
    void setStatusText(int panel, const std::string& t) override { panels[panel] = t; }
    void setCommandEnabled(Command c, bool on) override { enabled[c] = on; }
    void setCommandChecked(Command c, bool on) override { checked[c] = on; }
    void setCommandVisible(Command c, bool on) override { visible[c] = on; }
    void setRecentFileText(Command item, const std::string& path) override { recentTexts[item] = path; }
    void setElementText(MainElement element, TextRole role, const std::string& text) override {
        (role == TextRole::Caption ? captions : tooltips)[element] = text;
    }
    void setZoomItems(const std::vector<std::string>& items) override { zoomItems = items; }
    void showZoomItem(int index) override { zoomIndex = index; }
    void setScrollPosition(int value) override { scroll = value; }
    // A typed zoom text leaves no item of the list selected, so the index goes back to -1.
    void showZoomText(const std::string& text) override {
        zoomText = text;
        zoomIndex = -1;
    }
    // Sizes the tests set, both 0 until then.
    double drawingAreaWidthTwips() const override { return areaWidthTwips; }
    double drawingAreaHeightTwips() const override { return areaHeightTwips; }
    void setVerticalScroll(int maximum, int page, int value) override {
        verticalMax = maximum;
        verticalPage = page;
        verticalValue = value;
    }
    void maximise() override {}
    void clearDrawing() override {
        ++clears;
        surface.clear();
    }
    DrawingSurface& beginDrawing() override {
        ++drawings;
        drawing = true;
        return surface;
    }
    void endDrawing() override { drawing = false; }
    void popupRibMenu() override { ++popups; }
    void showLanguageDialog(LanguageDialog& d) override {
        if (languageScript) languageScript(d);
    }
    void showAirfoilDialog(AirfoilSelection& d) override {
        if (airfoilScript) airfoilScript(d);
    }
    void showAbout(const AboutTexts&) override { ++abouts; }
    // Counted even without a script, and with none it returns false.
    bool showPageSetup(PageSetupDialog& d) override {
        ++pageSetups;
        return pageSetupScript && pageSetupScript(d);
    }
    void showTemplateDefaults(TemplateDefaultsDialog& d) override {
        if (defaultsScript) defaultsScript(d);
    }
    void showPrintStyles(PrintStylesDialog& d) override {
        if (stylesScript) stylesScript(d);
    }
    // Takes ownership, so an earlier tool is destroyed when the next one is stored.
    void showTaperedPanel(std::unique_ptr<TaperedPanelTool> tool) override {
        ++taperedPanels;
        taperedPanel = std::move(tool);
    }
    void showFullRibSet(FullRibSetTool& tool) override {
        ++fullRibSets;
        if (fullRibSetScript) fullRibSetScript(tool);
    }
    void showVariableRibSet(VariableRibSetTool& tool) override {
        ++variableRibSets;
        if (variableRibSetScript) variableRibSetScript(tool);
    }
    WingTool* wingTool = nullptr;  // the tool of the wing window, once shown
    // Keeps the address of the tool, not a copy.
    void showWingWindow(WingTool& tool) override { wingTool = &tool; }
    void showThicknessCamber(ThicknessCamberTool& tool) override {
        if (thicknessCamberScript) thicknessCamberScript(tool);
    }
    void closeFeatureDialogs() override { ++featureCloses; }
    void requestClose() override { ++closeRequests; }

    // Unlike enabled[c], this const lookup adds no entry, and a command never set counts as
    // disabled.
    bool isEnabled(Command c) const {
        auto it = enabled.find(c);
        return it != enabled.end() && it->second;
    }
};

// Binary and truncating, so the file holds exactly these bytes, with no line-end translation and
// nothing of earlier content.
inline void writeText(const std::filesystem::path& p, std::string_view content) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

// A 4-point file (read, but too short for Open) and a file whose title sets the chord.
inline constexpr std::string_view kFourPoints = "Four\n1 0\n0.5 0.05\n0 0\n1 0\n";
inline constexpr std::string_view kChordTitle =
    "Rib 3 Chord : 185.50\n1 0\n0.75 0.04\n0.5 0.06\n0.25 0.05\n0 0\n0.25 -0.02\n0.5 -0.02\n0.75 -0.01\n1 0\n";

// Each test runs in a fresh temporary program folder with HOME pointed inside it. SetUp saves HOME
// and the program folder, and TearDown puts both back.
class ControllerTest : public ::testing::Test {
protected:
    // root holds the other three folders and home.
    std::filesystem::path root, program, airfoils, generated;
    RibProject project;
    Settings settings;
    LanguageFile language{"english"};
    FakePlatform platform;
    FakeMainView view;
    std::unique_ptr<MainController> controller;

    void SetUp() override {
        std::random_device rd;
        // Two random numbers in the name keep separate runs from sharing a folder.
        root = std::filesystem::temp_directory_path() / ("morvaine-ctl-" + std::to_string(rd()) + std::to_string(rd()));
        program = root / "program";
        airfoils = root / "airfoils";
        generated = root / "generated";
        for (const auto& d : {program, airfoils, generated, root / "home"}) std::filesystem::create_directories(d);
        // HOME is saved before it is pointed at root/home, so anything written under HOME lands in
        // the temporary folder.
        if (const char* h = std::getenv("HOME")) savedHome_ = h;
        ::setenv("HOME", (root / "home").c_str(), 1);
        savedFolder_ = programFolder();
        setProgramFolder(program);
        // Clears any failure handler an earlier test set, such as the one in test_settings that
        // captures a local vector by reference.
        setIniFailureHandler(nullptr);

        std::filesystem::copy_file(std::filesystem::path(MORVAINE_SOURCE_DIR) / "lang" / "english.lng",
                                   program / "english.lng");
        std::filesystem::copy_file(std::filesystem::path(MORVAINE_TEST_DATA) / "naca2412.dat",
                                   airfoils / "naca2412.dat");
        std::filesystem::copy_file(std::filesystem::path(MORVAINE_TEST_DATA) / "clarky.dat",
                                   airfoils / "clarky.dat");
        writeText(airfoils / "four.dat", kFourPoints);
        writeText(airfoils / "rib3.dat", kChordTitle);
        // Install=1 makes the load a normal start rather than a first one, with unit written with
        // its blank, a chord of 200 and sheeting of 1.5.
        writeText(program / "morvaine.ini", "[Language]\nLangue=english\n[Repertoires]\nInstall=1\nRepProfil=" +
                                                airfoils.string() + "\nRepProfilevol=" + generated.string() +
                                                "\n[Defaut]\nunit= mm\ncordeAfich=200\nEpCoffrageAfich=1.5\n");
        // Built last, once the language file, airfoils and settings file are in place.
        controller = std::make_unique<MainController>(project, settings, language, language, platform, view);
    }

    void TearDown() override {
        // The controller goes first, before the folder and HOME it was made with are restored and
        // the files are deleted.
        controller.reset();
        setProgramFolder(savedFolder_);
        if (savedHome_)
            ::setenv("HOME", savedHome_->c_str(), 1);
        else
            ::unsetenv("HOME");
        // With an error code, remove_all does not throw from TearDown when something cannot be
        // removed.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    std::string text(std::string_view section, std::string_view key) const { return language.text(section, key); }
    std::string setting(std::string_view section, std::string_view key) const {
        return GetINIFile(section, key, kSettingsFile);
    }

    // Loads the main window and chooses a file of the airfoil folder in the selection dialog.
    void loadWindow() { controller->load(); }
    // The drawing area's view the controller keeps.
    const ViewState& screen() const { return controller->context().screenView(); }
    // A change of the builder's, as every dialog makes it: a new chord, recorded.
    void changeChord(const std::string& chord) {
        // std::stof needs a numeric text; the text and the millimetres are set together.
        project.chord.set(chord, std::stof(chord));
        // Recording the change marks the rib modified, which a later open of another rib asks
        // about.
        controller->context().recordRibChange();
        // Redraws after the change.
        controller->affiche();
    }
    void chooseAirfoil(const std::string& file) {
        // When the controller shows the dialog, the script clicks the file and presses Open.
        view.airfoilScript = [file](AirfoilSelection& d) {
            d.clickFile(file);
            d.pressOpen();
        };
        controller->loadChosenAirfoil();
        // Cleared so that a later dialog is not played by this script.
        view.airfoilScript = nullptr;
    }

private:
    // Empty when HOME was unset, so TearDown unsets it again.
    std::optional<std::string> savedHome_;
    std::filesystem::path savedFolder_;
};

}  // namespace morvaine::test
