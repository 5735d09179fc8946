// Opening an airfoil file: through the airfoil selection dialog or from the
// recent-files items of the file menu, then the caption, the chord read from
// the title, the preparation, the rib commands and the redraw.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "commands/CommandTable.h"
#include "text/Errors.h"

namespace morvaine {

class MainContext;
class MainWindowView;
class PlatformServices;
class Texts;
class ViewCommands;
struct RibProject;

class AirfoilCommands {
public:
    // Registers the open-airfoil command and the recent-files items.
    AirfoilCommands(MainContext& context, ViewCommands& viewCommands);

    // False when the user kept the current rib or cancelled the choice.
    bool loadChosenAirfoil();      // mnu_fileprofilopen, cmdprofil
    void openRecentAirfoil(int k);  // mnuFileMRU(k)
    // Reads the file at path and loads it as the recent-files items do; a
    // failure is reported under placeTag.
    void openAirfoilFile(const std::string& path, std::string_view placeTag);
    void refreshRecentMenu();
    // After an airfoil load: preparation, view reset, rib commands, redraw.
    void prepareAndRedraw();

    // The paths the recent-files items show.
    const std::array<std::string, kRecentFileCount>& recentItems() const { return recent_; }

private:
    // The question before a changed rib is replaced by another airfoil.
    bool askBeforeReplacing();
    void afterAirfoilChosen();
    void chordFromTitle();
    void showAirfoilCaption();
    // The shared operations, under the names the loading steps use.
    void affiche();
    void affclear();
    void resetView();
    void enableRibCommands();
    void setCaption(const std::string& caption);
    void reportError(std::string_view placeTag, const ErrorInfo& error = {});

    MainContext& context_;
    ViewCommands& viewCommands_;
    RibProject& project_;
    PlatformServices& platform_;
    const Texts& texts_;
    MainWindowView& view_;
    std::array<std::string, kRecentFileCount> recent_;
};

}  // namespace morvaine
