// Every command of the main window in one table: its id, its historical name
// (the objectName of its one action, kept as data), kind, place in the menus, toolbar button, command button,
// texts in the language file, enabling groups and hidden flag. The window
// builds its menus, toolbar, buttons and pop-up menu from the table; the
// controller's enabling rules work on its groups; the texts of the window
// (ApplyMainTexts) come from its text keys.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/CommandId.h"
#include "platform/MainView.h"
#include "settings/Language.h"

namespace morvaine {

struct RibProject;
class Texts;

enum class CommandKind {
    Item,       // a menu item, toolbar button or command button
    Checkable,  // a menu item with a check mark
    Menu,       // a menu or sub-menu: enabled by the state table, no handler of its own
    Separator,  // a named separator: the one shown with the recent files, the toolbar's gaps
};

// The groups a command belongs to (several may be combined).
enum class CommandGroup : unsigned {
    None = 0,
    SaveAndExport = 1u << 0,      // save as (toolbar 3), DXF export
    Printing = 1u << 1,           // page setup (toolbar 5), printer setup, print (toolbar 7)
    HeelAndText = 1u << 2,        // levelling heel, insert text
    FoamLayout = 1u << 3,         // the foam layout menu
    Rib = 1u << 4,                // the rib commands a special view disables
    CoordinatesEditor = 1u << 5,  // enabled again by the clear
    RecentFiles = 1u << 6,        // the recent-files items and their separator, hidden while unused
};

constexpr CommandGroup operator|(CommandGroup a, CommandGroup b) {
    return static_cast<CommandGroup>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool hasAnyGroup(CommandGroup groups, CommandGroup wanted) {
    return (static_cast<unsigned>(groups) & static_cast<unsigned>(wanted)) != 0;
}

// A text of the language file; an empty section means no text.
struct TextKey {
    std::string_view section;
    std::string_view key;
    constexpr bool empty() const { return section.empty(); }
};

// Its button on the toolbar: position 1..8 from the left, picture and tooltip.
struct ToolbarPlace {
    int index = 0;  // 0: not on the toolbar
    std::string_view icon;
    TextKey tooltip;
};

// Its command button beside the zoom list, with a caption and tooltip of its own.
struct ButtonPlace {
    int index = 0;  // 1..6 from the left; 0: no button
    std::string_view name;
    TextKey caption;
    TextKey tooltip;
};

// The desktop's usual key for a command; the window maps it to the platform's
// own sequence (Ctrl+O, Ctrl+S, F1, ...).
enum class CommandShortcut { None, Open, Save, SaveAs, Print, Quit, Undo, Redo, ZoomIn, ZoomOut, ZoomToFit, Help };

// Adding a command: a value of Command and one row of the table (CommandTable.cpp).
struct CommandInfo {
    Command id;
    std::string_view name;  // the objectName of its action, the id tests and stored texts know
    CommandKind kind = CommandKind::Item;
    std::optional<Command> menu;   // the menu it sits in; none: the menu bar (menus) or no menu
    bool separatorBefore = false;  // a separator line above it in its menu
    TextKey caption;               // its text in the menu
    CommandGroup groups = CommandGroup::None;
    bool hidden = false;  // kept in the menu but never shown
    ToolbarPlace toolbar;
    ButtonPlace button;
    bool popup = false;  // the menu the drawing area's right click shows
    CommandShortcut shortcut = CommandShortcut::None;
};

// In menu order: a menu comes before the items it holds.
std::span<const CommandInfo> allCommands();
const CommandInfo& commandInfo(Command id);
// The command whose action has this objectName; null for none.
const CommandInfo* findCommand(std::string_view name);

// The recent-files items (k = 0..3) and their separator: the airfoil files,
// then the rib components files.
inline constexpr int kRecentFileCount = 4;
Command recentFileCommand(int k);
Command recentRibCommand(int k);

// --- the texts of the main window ----------------------------------------------------------

struct MainTextEntry {
    MainElement element;
    TextRole role;
    std::string_view section;
    std::string_view key;
};

// Every text of the main window, taken from the command table (menu texts,
// toolbar tooltips, button captions and tooltips) and the zoom list's tooltip.
std::span<const MainTextEntry> mainTextTable();

using MainTextSetter = std::function<void(MainElement element, TextRole role, const std::string& text)>;

// Hands every entry of mainTextTable() with its text to set, then reloads the
// shared texts of the project.
void ApplyMainTexts(const Texts& texts, const MainTextSetter& set);

}  // namespace morvaine
