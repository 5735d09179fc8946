/*
 * Holds the command table as one constexpr array, checks its shape at compile time and answers
 * lookups from it. A compile-time index maps each Command value to its row, so commandInfo is a
 * direct lookup while findCommand scans by name. The window's text entries come from the rows'
 * captions, toolbar tooltips and button texts. They are built once, cached in a function-local
 * static and handed out with the language file's strings by ApplyMainTexts.
 */
#include "commands/CommandTable.h"

#include <array>
#include <iterator>
#include <vector>

#include "text/Texts.h"

namespace morvaine {

namespace {

using K = CommandKind;
using G = CommandGroup;
using S = CommandShortcut;
using C = Command;

// Each row names only the fields it sets; the others keep their defaults
// (g++ 12 warns about designated initializers that leave fields out).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
constexpr CommandInfo kCommands[] = {
    {.id = C::FileMenu, .name = "mnu_file", .kind = K::Menu, .caption = {"MenuFile", "1"}},
    {.id = C::OpenProject, .name = "mnu_fileopen", .menu = C::FileMenu, .caption = {"MenuFile", "2"},
     .toolbar = {2, "open", {"MainTolbar", "2"}}, .shortcut = S::Open},
    {.id = C::OpenAirfoil, .name = "mnu_fileprofilopen", .menu = C::FileMenu, .caption = {"MenuFile", "3"},
     .button = {1, "cmdprofil", {"MainTolbar", "11"}, {"MainTolbar", "12"}}},
    // Save writes the rib's own file (Save as without one); Save as always asks.
    {.id = C::SaveProject, .name = "mnu_filesave", .menu = C::FileMenu, .caption = {"MenuFile", "11"},
     .groups = G::SaveAndExport, .toolbar = {3, "save", {"MainTolbar", "3"}}, .shortcut = S::Save},
    {.id = C::SaveProjectAs, .name = "mnu_filesaveas", .menu = C::FileMenu, .caption = {"MenuFile", "4"},
     .groups = G::SaveAndExport, .shortcut = S::SaveAs},
    {.id = C::ExportDxf, .name = "mnu_filedxf", .menu = C::FileMenu, .separatorBefore = true, .caption = {"MenuFile", "5"},
     .groups = G::SaveAndExport},
    {.id = C::ExportCutParts, .name = "mnu_filecutparts", .menu = C::FileMenu, .caption = {"CutParts", "20"},
     .groups = G::SaveAndExport},
    {.id = C::PageSetup, .name = "mnu_filepage", .menu = C::FileMenu, .separatorBefore = true, .caption = {"MenuFile", "6"},
     .groups = G::Printing, .toolbar = {5, "page", {"MainTolbar", "5"}}},
    {.id = C::PrinterSetup, .name = "mnu_fileprinterconfig", .menu = C::FileMenu, .caption = {"MenuFile", "7"}, .groups = G::Printing},
    {.id = C::PrintPreview, .name = "mnu_fileprintpreview", .menu = C::FileMenu, .caption = {"MenuFile", "8"},
     .groups = G::Printing},
    {.id = C::Print, .name = "mnu_fileprint", .menu = C::FileMenu, .caption = {"MenuFile", "9"}, .groups = G::Printing,
     .toolbar = {7, "print", {"MainTolbar", "7"}}, .shortcut = S::Print},
    {.id = C::RecentFile1, .name = "mnuFileMRU(0)", .menu = C::FileMenu, .separatorBefore = true, .groups = G::RecentFiles},
    {.id = C::RecentFile2, .name = "mnuFileMRU(1)", .menu = C::FileMenu, .groups = G::RecentFiles},
    {.id = C::RecentFile3, .name = "mnuFileMRU(2)", .menu = C::FileMenu, .groups = G::RecentFiles},
    {.id = C::RecentFile4, .name = "mnuFileMRU(3)", .menu = C::FileMenu, .groups = G::RecentFiles},
    // The rib components files opened or saved last, under the airfoil files.
    {.id = C::RecentRibsSeparator, .name = "mnuRibBar", .kind = K::Separator, .menu = C::FileMenu, .groups = G::RecentFiles},
    {.id = C::RecentRib1, .name = "mnuRibMRU(0)", .menu = C::FileMenu, .groups = G::RecentFiles},
    {.id = C::RecentRib2, .name = "mnuRibMRU(1)", .menu = C::FileMenu, .groups = G::RecentFiles},
    {.id = C::RecentRib3, .name = "mnuRibMRU(2)", .menu = C::FileMenu, .groups = G::RecentFiles},
    {.id = C::RecentRib4, .name = "mnuRibMRU(3)", .menu = C::FileMenu, .groups = G::RecentFiles},
    {.id = C::RecentFilesSeparator, .name = "mnuFileBar6", .kind = K::Separator, .menu = C::FileMenu, .groups = G::RecentFiles},
    {.id = C::Exit, .name = "mnu_fileexit", .menu = C::FileMenu, .caption = {"MenuFile", "10"}, .shortcut = S::Quit},

    {.id = C::EditMenu, .name = "mnu_edit", .kind = K::Menu, .caption = {"MenuEdit", "1"}},
    {.id = C::Undo, .name = "mnu_editundo", .menu = C::EditMenu, .caption = {"MenuEdit", "2"}, .shortcut = S::Undo},
    {.id = C::Redo, .name = "mnu_editredo", .menu = C::EditMenu, .caption = {"MenuEdit", "3"}, .shortcut = S::Redo},

    {.id = C::ViewMenu, .name = "mnu_aff", .kind = K::Menu, .caption = {"MenuAffich", "1"}},
    {.id = C::InvertAirfoil, .name = "mnu_affinver", .kind = K::Checkable, .menu = C::ViewMenu, .caption = {"MenuAffich", "2"},
     .groups = G::Rib},
    {.id = C::TemplateDefaults, .name = "mnu_affdefaut", .menu = C::ViewMenu, .separatorBefore = true, .caption = {"MenuAffich", "3"},
     .groups = G::Rib},
    {.id = C::PrintColours, .name = "mnu_affcouleur", .menu = C::ViewMenu, .caption = {"MenuAffich", "4"}},
    {.id = C::ShowLeThickness, .name = "mnu_affhautba", .kind = K::Checkable, .menu = C::ViewMenu, .separatorBefore = true,
     .caption = {"MenuAffich", "5"}, .groups = G::Rib},
    {.id = C::ShowTeThickness, .name = "mnu_affhautbf", .kind = K::Checkable, .menu = C::ViewMenu, .caption = {"MenuAffich", "6"},
     .groups = G::Rib},
    {.id = C::ShowChordThickness, .name = "mnu_affepr", .kind = K::Checkable, .menu = C::ViewMenu, .caption = {"MenuAffich", "7"},
     .groups = G::Rib},
    {.id = C::InsertText, .name = "mnu_affInstxt", .menu = C::ViewMenu, .separatorBefore = true, .caption = {"MenuAffich", "8"},
     .groups = G::HeelAndText},
    {.id = C::ShowSheetingLines, .name = "mnu_affTrac", .kind = K::Checkable, .menu = C::ViewMenu, .caption = {"MenuAffich", "9"},
     .groups = G::Rib},
    {.id = C::ClearAll, .name = "mnu_affclear", .menu = C::ViewMenu, .separatorBefore = true, .caption = {"MenuAffich", "10"}},
    {.id = C::Language, .name = "mnu_affLang", .menu = C::ViewMenu, .separatorBefore = true, .caption = {"MenuAffich", "11"}},
    {.id = C::ZoomIn, .name = "mnu_affzoomin", .menu = C::ViewMenu, .separatorBefore = true, .caption = {"MenuAffich", "12"},
     .shortcut = S::ZoomIn},
    {.id = C::ZoomOut, .name = "mnu_affzoomout", .menu = C::ViewMenu, .caption = {"MenuAffich", "13"}, .shortcut = S::ZoomOut},
    {.id = C::ZoomToFit, .name = "mnu_affzoomfit", .menu = C::ViewMenu, .caption = {"MenuAffich", "14"}, .shortcut = S::ZoomToFit},
    {.id = C::NativeDialogs, .name = "mnu_affnatdlg", .kind = K::Checkable, .menu = C::ViewMenu, .separatorBefore = true,
     .caption = {"MenuAffich", "15"}},

    {.id = C::RibMenu, .name = "mnuprofil", .kind = K::Menu, .caption = {"MenuProfil", "1"}, .popup = true},
    {.id = C::Chord, .name = "mnu_profilcorde", .menu = C::RibMenu, .caption = {"MenuProfil", "2"},
     .button = {2, "cmdcorde", {"MainTolbar", "13"}, {"MainTolbar", "14"}}},
    {.id = C::Sheeting, .name = "mnu_profilepcoffrage", .menu = C::RibMenu, .caption = {"MenuProfil", "3"}, .groups = G::Rib},
    {.id = C::LeadingEdgeMenu, .name = "mnu_profilba", .kind = K::Menu, .menu = C::RibMenu, .caption = {"MenuProfil", "4"},
     .groups = G::Rib},
    {.id = C::LeadingEdgeStock, .name = "mnu_profilbaD", .menu = C::LeadingEdgeMenu, .caption = {"MenuProfil", "5"}},
    {.id = C::LeadingEdgeSquare, .name = "mnu_profilbaC", .menu = C::LeadingEdgeMenu, .caption = {"MenuProfil", "6"}},
    {.id = C::Spars, .name = "mnu_profillongeron", .menu = C::RibMenu, .caption = {"MenuProfil", "7"}, .groups = G::Rib,
     .button = {4, "cmdlongeron", {"MainTolbar", "17"}, {"MainTolbar", "18"}}},
    {.id = C::Holes, .name = "mnu_profiltrou", .menu = C::RibMenu, .caption = {"MenuProfil", "8"}, .groups = G::Rib,
     .button = {5, "cmdtrou", {"MainTolbar", "19"}, {"MainTolbar", "20"}}},
    {.id = C::TrailingEdgeStock, .name = "mnu_profilbf", .menu = C::RibMenu, .caption = {"MenuProfil", "9"}, .groups = G::Rib,
     .button = {6, "cmdbf", {"MainTolbar", "21"}, {"MainTolbar", "22"}}},
    {.id = C::LevellingHeel, .name = "mnu_profilTalon", .menu = C::RibMenu, .separatorBefore = true, .caption = {"MenuProfil", "10"},
     .groups = G::HeelAndText},
    {.id = C::Structure, .name = "mnu_profilStructure", .menu = C::RibMenu, .caption = {"MenuProfil", "11"}, .groups = G::Rib},

    {.id = C::FoamLayoutMenu, .name = "mnu_param", .kind = K::Menu, .caption = {"MenuLayout", "1"}, .groups = G::FoamLayout},
    {.id = C::StationLines, .name = "mnu_paramrep", .menu = C::FoamLayoutMenu, .caption = {"MenuLayout", "2"}},
    {.id = C::FoamTemplate, .name = "mnu_parambloc", .menu = C::FoamLayoutMenu, .caption = {"MenuLayout", "3"}},
    {.id = C::Washout, .name = "mnu_paramvril", .menu = C::FoamLayoutMenu, .caption = {"MenuLayout", "4"}, .hidden = true},

    {.id = C::UtilitiesMenu, .name = "mnu_outil", .kind = K::Menu, .caption = {"MenuOutils", "1"}},
    {.id = C::CompareAirfoils, .name = "mnu_OutilCompare", .menu = C::UtilitiesMenu, .caption = {"MenuOutils", "2"}},
    {.id = C::TaperedPanel, .name = "mnu_outilnervinter", .menu = C::UtilitiesMenu, .separatorBefore = true, .caption = {"MenuOutils", "3"}},
    {.id = C::FullRibSet, .name = "mnu_outilevolut", .menu = C::UtilitiesMenu, .caption = {"MenuOutils", "4"}},
    {.id = C::VariableRibSet, .name = "mnu_outilevolut2", .menu = C::UtilitiesMenu, .caption = {"MenuOutils", "4a"}},
    {.id = C::ThicknessCamber, .name = "mnu_outilEpCourb", .menu = C::UtilitiesMenu, .separatorBefore = true, .caption = {"MenuOutils", "5"}},
    {.id = C::ObliqueRib, .name = "mnu_outilAngle", .menu = C::UtilitiesMenu, .separatorBefore = true, .caption = {"MenuOutils", "6"}},
    {.id = C::InclinedRib, .name = "mnu_outilInclinaison", .menu = C::UtilitiesMenu, .caption = {"MenuOutils", "7"}},
    {.id = C::Dihedral, .name = "mnu_OutlilDiedre", .menu = C::UtilitiesMenu, .caption = {"MenuOutils", "10"}},
    {.id = C::CoordinatesEditor, .name = "mnu_Outilcoord", .menu = C::UtilitiesMenu, .separatorBefore = true, .caption = {"MenuOutils", "11"},
     .groups = G::CoordinatesEditor},
    {.id = C::SimplePlot, .name = "mnu_Outilcoupl", .menu = C::UtilitiesMenu, .caption = {"MenuOutils", "12"}},
    {.id = C::NacaAirfoil, .name = "mnu_outilNaca", .menu = C::UtilitiesMenu, .separatorBefore = true, .caption = {"MenuOutils", "13"}},
    {.id = C::HotWireCut, .name = "mnu_outilHotWire", .menu = C::UtilitiesMenu, .caption = {"MenuOutils", "14"}},
    {.id = C::Wing, .name = "mnu_outilWing", .menu = C::UtilitiesMenu, .separatorBefore = true, .caption = {"MenuOutils", "15"}},

    {.id = C::HelpMenu, .name = "mnu_help", .kind = K::Menu, .caption = {"MenuHelp", "1"}},
    {.id = C::HelpContents, .name = "mnu_helpsearch", .menu = C::HelpMenu, .caption = {"MenuHelp", "2"}, .shortcut = S::Help},
    {.id = C::About, .name = "mnu_helpAbout", .menu = C::HelpMenu, .separatorBefore = true, .caption = {"MenuHelp", "3"}},
    {.id = C::InstallAirfoilPack, .name = "mnu_helpConfig", .menu = C::HelpMenu, .caption = {"MenuHelp", "4"}},

    // Outside the menus. The leading-edge button has its own handler (stock
    // or V-notch square); the other five buttons run their menu item's command.
    {.id = C::LeadingEdgeButton, .name = "cmdba", .groups = G::Rib, .button = {3, "cmdba", {"MainTolbar", "15"}, {"MainTolbar", "16"}}},
    // The gaps between the toolbar's groups of buttons, each with a tooltip.
    {.id = C::ToolbarGap1, .name = "Toolbar1(1)", .kind = K::Separator, .toolbar = {1, {}, {"MainTolbar", "1"}}},
    {.id = C::ToolbarGap4, .name = "Toolbar1(4)", .kind = K::Separator, .toolbar = {4, {}, {"MainTolbar", "4"}}},
    {.id = C::ToolbarGap6, .name = "Toolbar1(6)", .kind = K::Separator, .toolbar = {6, {}, {"MainTolbar", "6"}}},
    {.id = C::ToolbarGap8, .name = "Toolbar1(8)", .kind = K::Separator, .toolbar = {8, {}, {"MainTolbar", "8"}}},
};
#pragma GCC diagnostic pop

// Each command has exactly one row, so that its id finds its row.
constexpr bool eachCommandOnce() {
    // Counts the rows of each command index. A command that is missing (count 0) or repeated
    // (count 2) makes this return false, and the static_assert below then stops compilation. An
    // index outside the array also stops it, since constant evaluation rejects out-of-bounds
    // writes.
    int rows[kCommandCount] = {};
    for (const auto& c : kCommands) ++rows[commandIndex(c.id)];
    for (int n : rows)
        if (n != 1) return false;
    return true;
}
// The size check and the once-per-command check together make the rows a permutation of the
// Command values, which rowOfCommand needs to fill every slot.
static_assert(std::size(kCommands) == kCommandCount && eachCommandOnce(), "one row per Command value");

constexpr std::array<std::size_t, kCommandCount> rowOfCommand() {
    std::array<std::size_t, kCommandCount> rows{};
    // Inverts the table: slot commandIndex(id) receives the row number of that id. Example:
    // FileMenu is row 0, OpenProject row 1 and OpenAirfoil row 2, so those are the values stored
    // at their slots.
    for (std::size_t i = 0; i < std::size(kCommands); ++i) rows[commandIndex(kCommands[i].id)] = i;
    return rows;
}
// Computed at compile time, so commandInfo costs two array reads and no search.
constexpr auto kRowOf = rowOfCommand();

// A menu holds items and comes before them; the checkable view commands and the
// recent-files separator are what the controller's logic relies on.
constexpr bool menusBeforeItems() {
    // Every row with a menu must name a row that comes earlier and is of kind Menu. Rows with no
    // menu, such as the top-level menus and the buttons outside the menus, are skipped. A walk of
    // allCommands() in order therefore meets each menu before its items.
    for (std::size_t i = 0; i < std::size(kCommands); ++i) {
        const auto& c = kCommands[i];
        if (!c.menu) continue;
        // Sub-menus pass the same test: LeadingEdgeStock names LeadingEdgeMenu, an earlier Menu
        // row that itself sits in RibMenu.
        const std::size_t m = kRowOf[commandIndex(*c.menu)];
        if (m >= i || kCommands[m].kind != K::Menu) return false;
    }
    return true;
}
static_assert(menusBeforeItems());
// If either recent-files separator row were changed to another kind, compilation stops here
// instead of the program running with it.
static_assert(kCommands[kRowOf[commandIndex(Command::RecentFilesSeparator)]].kind == K::Separator);
static_assert(kCommands[kRowOf[commandIndex(Command::RecentRibsSeparator)]].kind == K::Separator);

std::vector<MainTextEntry> buildMainTexts() {
    std::vector<MainTextEntry> texts;
    auto add = [&texts](MainElement element, TextRole role, TextKey key) {
        // Only the section and key are stored; the text itself is fetched in ApplyMainTexts, so
        // the cached table does not depend on the language loaded. Rows with an empty section add
        // nothing, as with the recent-file items, which have no caption.
        if (!key.empty()) texts.push_back({element, role, key.section, key.key});
    };
    for (const auto& c : kCommands) {
        // Every row is offered a caption for its Action element; the empty ones are dropped by
        // add.
        add({ElementPlace::Action, c.id}, TextRole::Caption, c.caption);
        // Index 0 means no toolbar button. A toolbar gap (index 1, 4, 6 or 8) has no caption, but
        // it still contributes its tooltip here.
        if (c.toolbar.index > 0) add({ElementPlace::ToolbarButton, c.id}, TextRole::Tooltip, c.toolbar.tooltip);
        // A command button gives two entries, caption then tooltip. Example: OpenAirfoil yields
        // its menu caption plus a CommandButton caption and tooltip, three entries in all.
        if (c.button.index > 0) {
            add({ElementPlace::CommandButton, c.id}, TextRole::Caption, c.button.caption);
            add({ElementPlace::CommandButton, c.id}, TextRole::Tooltip, c.button.tooltip);
        }
    }
    // The zoom list is the one element of the window that is not a command.
    add({ElementPlace::ZoomList, Command::FileMenu}, TextRole::Tooltip, {"MainTolbar", "9"});
    return texts;
}

}  // namespace

// The span views the static array, so it stays valid for the whole run and keeps the table's
// order.
std::span<const CommandInfo> allCommands() { return kCommands; }

// Never misses, since the compile-time checks give every id exactly one row.
const CommandInfo& commandInfo(Command id) { return kCommands[kRowOf[commandIndex(id)]]; }

// Linear scan with exact name comparison; the first matching row is returned, and an unknown name
// gives null.
const CommandInfo* findCommand(std::string_view name) {
    for (const auto& c : kCommands)
        if (c.name == name) return &c;
    return nullptr;
}

// Adds k to RecentFile1's index and casts back, so k = 0..3 reach the Command values that follow
// it. k is not checked against kRecentFileCount.
Command recentFileCommand(int k) { return static_cast<Command>(commandIndex(Command::RecentFile1) + k); }
// Same arithmetic from RecentRib1.
Command recentRibCommand(int k) { return static_cast<Command>(commandIndex(Command::RecentRib1) + k); }

std::span<const MainTextEntry> mainTextTable() {
    // Built on the first call only; initialising a function-local static is thread-safe in C++11
    // and later, and the vector lives until exit, so the returned span stays valid.
    static const std::vector<MainTextEntry> texts = buildMainTexts();
    return texts;
}

void ApplyMainTexts(const Texts& texts, const MainTextSetter& set) {
    // An empty setter does nothing. Otherwise each entry's text is looked up in the given Texts by
    // section and key and passed on with its element and role, in table order.
    if (set)
        for (const auto& e : mainTextTable()) set(e.element, e.role, texts.text(e.section, e.key));
}

}  // namespace morvaine
