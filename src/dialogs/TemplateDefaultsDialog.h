// The template defaults dialog frmdefaut: the unit of lengths, the rib's and
// the foam template's default sizes and the two airfoil folders. The window
// copies its fields in and shows view().
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "project/RibProject.h"
#include "project/Settings.h"

namespace morvaine {

class MainWindowView;
class PlatformServices;
class Texts;

// txtdef(0..5)
inline constexpr std::size_t kDefaultChord = 0;
inline constexpr std::size_t kDefaultSheeting = 1;
inline constexpr std::size_t kDefaultLeStock = 2;
inline constexpr std::size_t kDefaultFoamHeight = 3;
inline constexpr std::size_t kDefaultFoamFront = 4;
inline constexpr std::size_t kDefaultFoamRear = 5;
inline constexpr std::size_t kDefaultFieldCount = 6;

struct TemplateDefaultsView {
    std::string caption;
    std::string saveButton, saveTooltip, cancelButton, helpButton, browseTooltip;
    std::string unitFrame, metricOption, englishOption;
    std::string ribFrame, chordLabel, sheetingLabel, leStockLabel;
    std::string foamFrame, foamHeightLabel, foamFrontLabel, foamRearLabel;
    std::string airfoilFolderFrame, ribSetFolderFrame;
    std::string unitSuffix;  // the six unit labels
    bool metric = true;      // the option checked

    std::array<std::string, kDefaultFieldCount> fields;
    std::string airfoilFolder;  // txtdefprof
    std::string ribSetFolder;   // txtdefprofevol
};

enum class DefaultsSaved {
    NotSaved,        // cancelled, or the unit change not confirmed (the dialog then stays open)
    Saved,           // the dialog closes
    UnitChangeSaved  // the new unit is stored for the next start: the program should end
};

class TemplateDefaultsDialog {
public:
    static constexpr int kHelpTopic = 70;

    TemplateDefaultsDialog(RibProject& project, Settings& settings, const Texts& texts, PlatformServices& platform,
                           MainWindowView& view);

    // Texts; the six fields from the settings file's Defaut texts; the folders
    // from memory.
    void open();

    // The unit options. The unit in force, its labels and the status bar
    // follow at once; the fields show the unit's built-in defaults. The page
    // margins, paper and print position in memory take the unit's defaults,
    // or come back as they were when the dialog opened in its unit.
    void clickMetric();
    void clickEnglish();

    void editField(std::size_t index, const std::string& text);
    // The length fields' key filter in the unit in force at the moment of typing.
    bool acceptsKey(int keyCode) const;

    void browseAirfoilFolder();
    void browseRibSetFolder();

    // Asks before a unit change (No goes back to the unit the dialog opened
    // with and shows the rib's texts). A changed unit goes to the file alone:
    // the rib in memory keeps its lengths and the unit they were typed in, and
    // the caller closes the program through its normal closing path.
    DefaultsSaved save();
    // Back to the unit the dialog opened with; nothing stored.
    void cancel();

    const TemplateDefaultsView& view() const { return view_; }
    // What the last Save or Cancel did.
    DefaultsSaved outcome() const { return outcome_; }
    std::string unitAtOpen() const { return unitAtOpen_; }

private:
    struct Margins {
        LengthEntry top, bottom, overlap, position;
        int paperIndex = 0;
    };
    void setUnit(Unit unit);
    Margins margins() const;
    void setMargins(const Margins& m);
    void backToOpeningUnit();
    void showRibTexts();

    RibProject& project_;
    Settings& settings_;
    const Texts& texts_;
    PlatformServices& platform_;
    MainWindowView& mainView_;
    TemplateDefaultsView view_;
    std::string unitAtOpen_ = " mm";
    Margins marginsAtOpen_;
    DefaultsSaved outcome_ = DefaultsSaved::NotSaved;
};

}  // namespace morvaine
