/*
 * Edits the defaults stored for the next start, not the rib on screen. open() must run first: it
 * records the unit and page margins that later calls compare against or restore. The unit options
 * switch the project's unit at once and reset the margins and fields. save() asks before a unit
 * change, parses the six fields in the unit in force, and writes the defaults, margins and
 * folders. cancel() returns to the opening unit.
 */
#include "dialogs/TemplateDefaultsDialog.h"

#include <exception>

#include "commands/EntryMessages.h"
#include "commands/ErrorReport.h"
#include "commands/MainWindowView.h"
#include "platform/PlatformServices.h"
#include "settings/Language.h"
#include "settings/SettingsFile.h"
#include "text/Errors.h"
#include "text/Texts.h"
#include "units/LengthText.h"

namespace morvaine {
namespace {

// The built-in template defaults and page values of each unit.
constexpr std::array<const char*, kDefaultFieldCount> kMetricFields{"200", "1.5", "0", "0", "0", "0"};
// Both tables follow the kDefaultChord to kDefaultFoamRear order of view_.fields.
constexpr std::array<const char*, kDefaultFieldCount> kInchFields{"8", "1/16", "0", "0", "0", "0"};

}  // namespace

TemplateDefaultsDialog::TemplateDefaultsDialog(RibProject& project, Settings& settings, const Texts& texts,
                                               PlatformServices& platform, MainWindowView& view)
    : project_(project), settings_(settings), texts_(texts), platform_(platform), mainView_(view) {}

// Collects the five page values held in the settings so they can be restored later.
TemplateDefaultsDialog::Margins TemplateDefaultsDialog::margins() const {
    return Margins{settings_.marginTop, settings_.marginBottom, settings_.overlap, settings_.printPosition,
                   settings_.paperIndex};
}

void TemplateDefaultsDialog::setMargins(const Margins& m) {
    settings_.marginTop = m.top;
    settings_.marginBottom = m.bottom;
    settings_.overlap = m.overlap;
    settings_.printPosition = m.position;
    settings_.paperIndex = m.paperIndex;
}

void TemplateDefaultsDialog::open() {
    auto t = [this](const char* key) { return texts_.text("FrmDefaut", key); };
    view_.caption = t("1");
    view_.saveButton = texts_.text("TextButton", "11");
    view_.saveTooltip = t("1T");
    view_.cancelButton = sharedWord(texts_, SharedWord::Cancel);
    view_.helpButton = sharedWord(texts_, SharedWord::Help);
    view_.browseTooltip = texts_.text("TextButton", "7");
    view_.unitFrame = t("2");
    view_.metricOption = t("3");
    view_.englishOption = t("4");
    view_.ribFrame = t("5");
    view_.chordLabel = t("6");
    view_.sheetingLabel = t("7");
    view_.leStockLabel = t("8");
    view_.foamFrame = t("10");
    view_.foamHeightLabel = t("11");
    view_.foamFrontLabel = t("12");
    view_.foamRearLabel = t("13");
    view_.airfoilFolderFrame = t("14");
    view_.ribSetFolderFrame = t("15");

    // unitAtOpen_ is compared with the current suffix by setUnit, save and cancel. marginsAtOpen_
    // comes back whenever the unit returns to this one.
    unitAtOpen_ = project_.unitSuffix();
    marginsAtOpen_ = margins();
    view_.unitSuffix = project_.unitSuffix();
    view_.metric = !project_.inches();
    // The stored defaults, not the rib on screen: this dialog edits what a
    // clear and the next start give.
    view_.fields = readDefaultTexts();
    view_.airfoilFolder = project_.airfoilFolder;
    view_.ribSetFolder = project_.generatedAirfoilFolder;
}

// The project's unit changes immediately, so the key filter and the unit labels follow. Each
// built-in margin pairs its text with its millimetre value: "1/2" inch gives 12.7 mm and "2" gives
// 50.8 mm.
void TemplateDefaultsDialog::setUnit(Unit unit) {
    project_.lengthUnit = unit;
    view_.unitSuffix = project_.unitSuffix();
    view_.metric = unit == Unit::Millimetres;
    mainView_.setStatusText(kPanelUnit, unitPanelText(project_, texts_));
    // The page values in memory must read in the unit in force. Going back to
    // the opening unit gives back the user's own page setup rather than the
    // built-in one.
    if (project_.unitSuffix() == unitAtOpen_) {
        setMargins(marginsAtOpen_);
    } else if (unit == Unit::Inches) {
        setMargins({{"1/2", 12.7f}, {"1/2", 12.7f}, {"1", 25.4f}, {"2", 50.8f}, 1});
    } else {
        setMargins({{"10", 10.0f}, {"15", 15.0f}, {"20", 20.0f}, {"50", 50.0f}, 0});
    }
}

void TemplateDefaultsDialog::clickMetric() {
    // A click on the unit already in force does nothing, so typed fields are not overwritten by
    // the built-in values.
    if (view_.metric && !project_.inches()) return;
    setUnit(Unit::Millimetres);
    for (std::size_t i = 0; i < kDefaultFieldCount; ++i) view_.fields[i] = kMetricFields[i];
}

void TemplateDefaultsDialog::clickEnglish() {
    if (!view_.metric && project_.inches()) return;
    setUnit(Unit::Inches);
    for (std::size_t i = 0; i < kDefaultFieldCount; ++i) view_.fields[i] = kInchFields[i];
}

void TemplateDefaultsDialog::editField(std::size_t index, const std::string& text) {
    if (index < kDefaultFieldCount) view_.fields[index] = text;
}

bool TemplateDefaultsDialog::acceptsKey(int keyCode) const {
    return morvaine::acceptsKey(EntryKind::PlainLength, project_.unit(), keyCode);
}

// A cancelled folder pick yields no value and leaves the folder box unchanged.
void TemplateDefaultsDialog::browseAirfoilFolder() {
    if (auto folder = platform_.pickFolder(texts_.text("FrmDefaut", "16") + " :")) view_.airfoilFolder = *folder;
}

void TemplateDefaultsDialog::browseRibSetFolder() {
    if (auto folder = platform_.pickFolder(texts_.text("FrmDefaut", "16") + " :")) view_.ribSetFolder = *folder;
}

// After a refused unit change the boxes show the rib's own texts rather than the stored defaults.
void TemplateDefaultsDialog::showRibTexts() {
    view_.fields = {project_.chord.text,
                    project_.sheeting.text,
                    project_.leStock.text,
                    project_.foam.totalHeight.text,
                    project_.foam.frontMargin.text,
                    project_.foam.rearMargin.text};
}

void TemplateDefaultsDialog::backToOpeningUnit() { setUnit(unitFromSuffix(unitAtOpen_)); }

// The outcome is reset first, so a refusal or a failed write leaves outcome() at NotSaved.
DefaultsSaved TemplateDefaultsDialog::save() {
    outcome_ = DefaultsSaved::NotSaved;
    const bool unitChanged = project_.unitSuffix() != unitAtOpen_;
    if (unitChanged) {
        const MessageAnswer answer =
            platform_.message(texts_.text("FrmDefaut", "17") + "\r\n" + texts_.text("FrmDefaut", "18"),
                              MessageIcon::Question, MessageButtons::YesNo, std::string(kProgramTitle), 1);
        // Any answer other than Yes restores the opening unit and margins; NotSaved keeps the
        // dialog open.
        if (answer != MessageAnswer::Yes) {
            backToOpeningUnit();
            showRibTexts();
            return DefaultsSaved::NotSaved;
        }
    }
    try {
        // The unit is read after confirmation, so the fields are parsed in the unit they were
        // typed in.
        const Unit unit = project_.unit();
        if (unitChanged) {
            // The rib on screen keeps the unit its lengths were typed in (its
            // spars, holes and texts are all in it); the new unit and its
            // defaults wait in the file for the next start.
            RibProject defaults;
            defaults.lengthUnit = project_.lengthUnit;
            LengthEntry* entries[] = {&defaults.chord,             &defaults.sheeting,
                                      &defaults.leStock,           &defaults.foam.totalHeight,
                                      &defaults.foam.frontMargin,  &defaults.foam.rearMargin};
            for (std::size_t i = 0; i < kDefaultFieldCount; ++i)
                entries[i]->set(view_.fields[i], static_cast<float>(parseLengthMm(view_.fields[i], unit, platform_, texts_)));
            // The unit, which is already changed, is stored with the defaults for the next start.
            WriteDefaults(defaults);
            WriteMargins(settings_);
            backToOpeningUnit();
        } else {
            // Without a unit change the rib's own lengths take the typed defaults and are written
            // from project_.
            LengthEntry* entries[] = {&project_.chord,            &project_.sheeting,
                                      &project_.leStock,          &project_.foam.totalHeight,
                                      &project_.foam.frontMargin, &project_.foam.rearMargin};
            for (std::size_t i = 0; i < kDefaultFieldCount; ++i)
                entries[i]->set(view_.fields[i], static_cast<float>(parseLengthMm(view_.fields[i], unit, platform_, texts_)));
            WriteDefaults(project_);
            WriteMargins(settings_);
        }
        // The folders are stored only after the lengths were written; the last-used airfoil folder
        // is set to match.
        project_.airfoilFolder = view_.airfoilFolder;
        project_.lastAirfoilFolder = view_.airfoilFolder;
        project_.generatedAirfoilFolder = view_.ribSetFolder;
        writeAirfoilFolders(project_);
        writeUserStoreFolders(project_);
    } catch (const std::exception& e) {
        reportError(platform_, texts_, errorInfoOf(e), " Defaut/OK");
        return DefaultsSaved::NotSaved;
    }
    // After a unit change this shows the opening unit again, since the project was switched back.
    mainView_.setStatusText(kPanelUnit, unitPanelText(project_, texts_));
    outcome_ = unitChanged ? DefaultsSaved::UnitChangeSaved : DefaultsSaved::Saved;
    return outcome_;
}

// The fields are not reset; only the unit and margins return to their opening state.
void TemplateDefaultsDialog::cancel() {
    outcome_ = DefaultsSaved::NotSaved;
    if (project_.unitSuffix() != unitAtOpen_) backToOpeningUnit();
    mainView_.setStatusText(kPanelUnit, unitPanelText(project_, texts_));
}

}  // namespace morvaine
