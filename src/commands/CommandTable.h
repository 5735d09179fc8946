// Every command of the main window by name, and the groups the command
// states change together. The window builds its menus, toolbar and buttons
// from these names; the controller keeps each command's wanted state.
#pragma once

#include <span>
#include <string_view>

namespace morvaine {

enum class CommandKind {
    Item,       // a menu item, toolbar button or command button
    Checkable,  // a menu item with a check mark
    Menu,       // a menu or sub-menu: enabled by the state table, no handler of its own
    Separator,  // a separator shown or hidden with the recent files
};

struct CommandInfo {
    std::string_view name;
    CommandKind kind = CommandKind::Item;
    bool hidden = false;  // kept in the menu but never shown
};

// In menu order.
std::span<const CommandInfo> allCommands();
const CommandInfo* findCommand(std::string_view name);

// The recent-files items and their separator.
inline constexpr int kRecentFileCount = 4;
std::string_view recentFileCommand(int k);  // "mnuFileMRU(0)" .. "mnuFileMRU(3)"
inline constexpr std::string_view kRecentFileSeparator = "mnuFileBar6";

// Groups of the command-state table.
namespace commandgroup {
// save as (toolbar 3), DXF export
std::span<const std::string_view> saveAndExport();
// page setup (toolbar 5), printer setup, print (toolbar 7)
std::span<const std::string_view> printing();
// levelling heel, insert text
std::span<const std::string_view> heelAndText();
// the foam layout menu
inline constexpr std::string_view kFoamLayoutMenu = "mnu_param";
// the rib buttons and the rib menus that a special view disables (the
// buttons cmdlongeron, cmdtrou, cmdbf share their menu item's command)
std::span<const std::string_view> ribCommands();
inline constexpr std::string_view kCoordinatesEditor = "mnu_Outilcoord";
}  // namespace commandgroup

// The checkable view commands.
inline constexpr std::string_view kCmdInvert = "mnu_affinver";
inline constexpr std::string_view kCmdLeThickness = "mnu_affhautba";
inline constexpr std::string_view kCmdTeThickness = "mnu_affhautbf";
inline constexpr std::string_view kCmdChordThickness = "mnu_affepr";
inline constexpr std::string_view kCmdSheetingLines = "mnu_affTrac";

}  // namespace morvaine
