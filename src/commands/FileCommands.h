// The file commands of the main window that are not airfoil loading: rib
// components files (open, save as, a file named on the command line), the
// DXF export, the language and its texts, and the clear (affclear).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "commands/CommandTable.h"
#include "commands/CutPartsExportCommand.h"
#include "commands/DxfExportCommand.h"
#include "commands/ProjectCommands.h"

namespace morvaine {

class AirfoilCommands;
class MainContext;
class MainWindowView;
class PlatformServices;
class Texts;
class ViewCommands;
struct RibProject;

class FileCommands {
public:
    // Registers the open, save-as, DXF export, clear and language commands.
    FileCommands(MainContext& context, ViewCommands& viewCommands, AirfoilCommands& airfoils);

    // Back to the start state: no airfoil, defaults read again, zoom 100 %.
    void affclear();
    // A rib components file named on the command line, dropped or recent;
    // once open it heads the recent rib files.
    OpenOutcome openProjectFile(const std::string& path);
    // The recent rib files' items of the file menu, as the settings hold them.
    void refreshRecentRibMenu();
    // ApplyMainTexts on the window.
    void applyMainTexts();
    // Files dropped on the window: the first one opens as an airfoil file
    // (.dat, .cor) or a rib components file (.mrv), after the question about
    // unsaved changes; any other file is refused with a message.
    void openDroppedFiles(const std::vector<std::string>& paths);
    // Save: the current rib file in place, or save-as without one. True when written.
    bool saveInPlace();

private:
    void openProjectCommand();   // mnu_fileopen, toolbar 2
    void saveProjectCommand();   // mnu_filesaveas, toolbar 3
    void exportCutParts();       // mnu_filecutparts
    void exportDxf();            // mnu_filedxf
    void clearAllDataCommand();  // mnu_affclear
    void languageCommand();      // mnu_affLang
    void forceClearedState();
    void openRecentRib(int k);  // mnuRibMRU(k)
    // The current rib file (opened or saved) heads the recent rib files.
    void rememberRibFile();
    ProjectFileHooks projectFileHooks();

    MainContext& context_;
    ViewCommands& viewCommands_;
    AirfoilCommands& airfoils_;
    RibProject& project_;
    PlatformServices& platform_;
    const Texts& texts_;
    MainWindowView& view_;
    DxfExportMemory dxfMemory_;
    CutPartsMemory cutPartsMemory_;
    std::array<std::string, kRecentFileCount> recentRibs_;
};

}  // namespace morvaine
