#include "commands/CommandTable.h"

#include <vector>

#include "text/Texts.h"

namespace morvaine {

namespace {

using K = CommandKind;
using G = CommandGroup;
using S = CommandShortcut;

// Each row names only the fields it sets; the others keep their defaults
// (g++ 12 warns about designated initializers that leave fields out).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
constexpr CommandInfo kCommands[] = {
    {.name = "mnu_file", .kind = K::Menu, .caption = {"MenuFile", "1"}},
    {.name = "mnu_fileopen", .menu = "mnu_file", .caption = {"MenuFile", "2"},
     .toolbar = {2, "open", {"MainTolbar", "2"}}, .shortcut = S::Open},
    {.name = "mnu_fileprofilopen", .menu = "mnu_file", .caption = {"MenuFile", "3"},
     .button = {1, "cmdprofil", {"MainTolbar", "11"}, {"MainTolbar", "12"}}},
    {.name = "mnu_filesaveas", .menu = "mnu_file", .caption = {"MenuFile", "4"}, .groups = G::SaveAndExport,
     .toolbar = {3, "save", {"MainTolbar", "3"}}, .shortcut = S::Save},
    {.name = "mnu_filedxf", .menu = "mnu_file", .separatorBefore = true, .caption = {"MenuFile", "5"},
     .groups = G::SaveAndExport},
    {.name = "mnu_filepage", .menu = "mnu_file", .separatorBefore = true, .caption = {"MenuFile", "6"},
     .groups = G::Printing, .toolbar = {5, "page", {"MainTolbar", "5"}}},
    {.name = "mnu_fileprinterconfig", .menu = "mnu_file", .caption = {"MenuFile", "7"}, .groups = G::Printing},
    {.name = "mnu_fileprintpreview", .menu = "mnu_file", .caption = {"MenuFile", "8"}, .hidden = true},
    {.name = "mnu_fileprint", .menu = "mnu_file", .caption = {"MenuFile", "9"}, .groups = G::Printing,
     .toolbar = {7, "print", {"MainTolbar", "7"}}, .shortcut = S::Print},
    {.name = "mnuFileMRU(0)", .menu = "mnu_file", .separatorBefore = true, .groups = G::RecentFiles},
    {.name = "mnuFileMRU(1)", .menu = "mnu_file", .groups = G::RecentFiles},
    {.name = "mnuFileMRU(2)", .menu = "mnu_file", .groups = G::RecentFiles},
    {.name = "mnuFileMRU(3)", .menu = "mnu_file", .groups = G::RecentFiles},
    {.name = "mnuFileBar6", .kind = K::Separator, .menu = "mnu_file", .groups = G::RecentFiles},
    {.name = "mnu_fileexit", .menu = "mnu_file", .caption = {"MenuFile", "10"}, .shortcut = S::Quit},

    {.name = "mnu_edit", .kind = K::Menu, .caption = {"MenuEdit", "1"}},
    {.name = "mnu_editundo", .menu = "mnu_edit", .caption = {"MenuEdit", "2"}, .shortcut = S::Undo},
    {.name = "mnu_editredo", .menu = "mnu_edit", .caption = {"MenuEdit", "3"}, .shortcut = S::Redo},

    {.name = "mnu_aff", .kind = K::Menu, .caption = {"MenuAffich", "1"}},
    {.name = "mnu_affinver", .kind = K::Checkable, .menu = "mnu_aff", .caption = {"MenuAffich", "2"},
     .groups = G::Rib},
    {.name = "mnu_affdefaut", .menu = "mnu_aff", .separatorBefore = true, .caption = {"MenuAffich", "3"},
     .groups = G::Rib},
    {.name = "mnu_affcouleur", .menu = "mnu_aff", .caption = {"MenuAffich", "4"}},
    {.name = "mnu_affhautba", .kind = K::Checkable, .menu = "mnu_aff", .separatorBefore = true,
     .caption = {"MenuAffich", "5"}, .groups = G::Rib},
    {.name = "mnu_affhautbf", .kind = K::Checkable, .menu = "mnu_aff", .caption = {"MenuAffich", "6"},
     .groups = G::Rib},
    {.name = "mnu_affepr", .kind = K::Checkable, .menu = "mnu_aff", .caption = {"MenuAffich", "7"},
     .groups = G::Rib},
    {.name = "mnu_affInstxt", .menu = "mnu_aff", .separatorBefore = true, .caption = {"MenuAffich", "8"},
     .groups = G::HeelAndText},
    {.name = "mnu_affTrac", .kind = K::Checkable, .menu = "mnu_aff", .caption = {"MenuAffich", "9"},
     .groups = G::Rib},
    {.name = "mnu_affclear", .menu = "mnu_aff", .separatorBefore = true, .caption = {"MenuAffich", "10"}},
    {.name = "mnu_affLang", .menu = "mnu_aff", .separatorBefore = true, .caption = {"MenuAffich", "11"}},
    {.name = kCmdZoomIn, .menu = "mnu_aff", .separatorBefore = true, .caption = {"MenuAffich", "12"},
     .shortcut = S::ZoomIn},
    {.name = kCmdZoomOut, .menu = "mnu_aff", .caption = {"MenuAffich", "13"}, .shortcut = S::ZoomOut},
    {.name = kCmdZoomToFit, .menu = "mnu_aff", .caption = {"MenuAffich", "14"}, .shortcut = S::ZoomToFit},
    {.name = kCmdNativeDialogs, .kind = K::Checkable, .menu = "mnu_aff", .separatorBefore = true,
     .caption = {"MenuAffich", "15"}},

    {.name = "mnuprofil", .kind = K::Menu, .caption = {"MenuProfil", "1"}, .popup = true},
    {.name = "mnu_profilcorde", .menu = "mnuprofil", .caption = {"MenuProfil", "2"},
     .button = {2, "cmdcorde", {"MainTolbar", "13"}, {"MainTolbar", "14"}}},
    {.name = "mnu_profilepcoffrage", .menu = "mnuprofil", .caption = {"MenuProfil", "3"}, .groups = G::Rib},
    {.name = "mnu_profilba", .kind = K::Menu, .menu = "mnuprofil", .caption = {"MenuProfil", "4"},
     .groups = G::Rib},
    {.name = "mnu_profilbaD", .menu = "mnu_profilba", .caption = {"MenuProfil", "5"}},
    {.name = "mnu_profilbaC", .menu = "mnu_profilba", .caption = {"MenuProfil", "6"}},
    {.name = "mnu_profillongeron", .menu = "mnuprofil", .caption = {"MenuProfil", "7"}, .groups = G::Rib,
     .button = {4, "cmdlongeron", {"MainTolbar", "17"}, {"MainTolbar", "18"}}},
    {.name = "mnu_profiltrou", .menu = "mnuprofil", .caption = {"MenuProfil", "8"}, .groups = G::Rib,
     .button = {5, "cmdtrou", {"MainTolbar", "19"}, {"MainTolbar", "20"}}},
    {.name = "mnu_profilbf", .menu = "mnuprofil", .caption = {"MenuProfil", "9"}, .groups = G::Rib,
     .button = {6, "cmdbf", {"MainTolbar", "21"}, {"MainTolbar", "22"}}},
    {.name = "mnu_profilTalon", .menu = "mnuprofil", .separatorBefore = true, .caption = {"MenuProfil", "10"},
     .groups = G::HeelAndText},

    {.name = "mnu_param", .kind = K::Menu, .caption = {"MenuLayout", "1"}, .groups = G::FoamLayout},
    {.name = "mnu_paramrep", .menu = "mnu_param", .caption = {"MenuLayout", "2"}},
    {.name = "mnu_parambloc", .menu = "mnu_param", .caption = {"MenuLayout", "3"}},
    {.name = "mnu_paramvril", .menu = "mnu_param", .caption = {"MenuLayout", "4"}, .hidden = true},

    {.name = "mnu_outil", .kind = K::Menu, .caption = {"MenuOutils", "1"}},
    {.name = "mnu_OutilCompare", .menu = "mnu_outil", .caption = {"MenuOutils", "2"}},
    {.name = "mnu_outilnervinter", .menu = "mnu_outil", .separatorBefore = true, .caption = {"MenuOutils", "3"}},
    {.name = "mnu_outilevolut", .menu = "mnu_outil", .caption = {"MenuOutils", "4"}},
    {.name = "mnu_outilevolut2", .menu = "mnu_outil", .caption = {"MenuOutils", "4a"}},
    {.name = "mnu_outilEpCourb", .menu = "mnu_outil", .separatorBefore = true, .caption = {"MenuOutils", "5"}},
    {.name = "mnu_outilAngle", .menu = "mnu_outil", .separatorBefore = true, .caption = {"MenuOutils", "6"}},
    {.name = "mnu_outilInclinaison", .menu = "mnu_outil", .caption = {"MenuOutils", "7"}},
    {.name = "mnu_OutlilDiedre", .menu = "mnu_outil", .caption = {"MenuOutils", "10"}},
    {.name = "mnu_Outilcoord", .menu = "mnu_outil", .separatorBefore = true, .caption = {"MenuOutils", "11"},
     .groups = G::CoordinatesEditor},
    {.name = "mnu_Outilcoupl", .menu = "mnu_outil", .caption = {"MenuOutils", "12"}},
    {.name = "mnu_outilNaca", .menu = "mnu_outil", .separatorBefore = true, .caption = {"MenuOutils", "13"}},

    {.name = "mnu_help", .kind = K::Menu, .caption = {"MenuHelp", "1"}},
    {.name = "mnu_helpsearch", .menu = "mnu_help", .caption = {"MenuHelp", "2"}, .shortcut = S::Help},
    {.name = "mnu_helpAbout", .menu = "mnu_help", .separatorBefore = true, .caption = {"MenuHelp", "3"}},
    {.name = "mnu_helpConfig", .menu = "mnu_help", .caption = {"MenuHelp", "4"}},

    // Outside the menus. The leading-edge button has its own handler (stock
    // or V-notch square); the other five buttons run their menu item's command.
    {.name = "cmdba", .groups = G::Rib, .button = {3, "cmdba", {"MainTolbar", "15"}, {"MainTolbar", "16"}}},
    // The gaps between the toolbar's groups of buttons, each with a tooltip.
    {.name = "Toolbar1(1)", .kind = K::Separator, .toolbar = {1, {}, {"MainTolbar", "1"}}},
    {.name = "Toolbar1(4)", .kind = K::Separator, .toolbar = {4, {}, {"MainTolbar", "4"}}},
    {.name = "Toolbar1(6)", .kind = K::Separator, .toolbar = {6, {}, {"MainTolbar", "6"}}},
    {.name = "Toolbar1(8)", .kind = K::Separator, .toolbar = {8, {}, {"MainTolbar", "8"}}},
};
#pragma GCC diagnostic pop

constexpr std::string_view kToolbarElements[] = {"",           "Toolbar1(1)", "Toolbar1(2)",
                                                 "Toolbar1(3)", "Toolbar1(4)", "Toolbar1(5)",
                                                 "Toolbar1(6)", "Toolbar1(7)", "Toolbar1(8)"};

constexpr const CommandInfo* find(std::string_view name) {
    for (const auto& c : kCommands)
        if (c.name == name) return &c;
    return nullptr;
}

// The names the controller's logic writes out stay in the table.
static_assert(find(kCmdInvert) && find(kCmdInvert)->kind == K::Checkable);
static_assert(find(kCmdLeThickness) && find(kCmdLeThickness)->kind == K::Checkable);
static_assert(find(kCmdTeThickness) && find(kCmdTeThickness)->kind == K::Checkable);
static_assert(find(kCmdChordThickness) && find(kCmdChordThickness)->kind == K::Checkable);
static_assert(find(kCmdSheetingLines) && find(kCmdSheetingLines)->kind == K::Checkable);
static_assert(find(kCmdUndo) && find(kCmdRedo));
static_assert(find(kCmdNativeDialogs) && find(kCmdNativeDialogs)->kind == K::Checkable);
static_assert(find(kRecentFileSeparator) && find(kRecentFileSeparator)->kind == K::Separator);

std::vector<MainTextEntry> buildMainTexts() {
    std::vector<MainTextEntry> texts;
    auto add = [&texts](std::string_view element, TextRole role, TextKey key) {
        if (!key.empty()) texts.push_back({element, role, key.section, key.key});
    };
    for (const auto& c : kCommands) {
        add(c.name, TextRole::Caption, c.caption);
        if (c.toolbar.index > 0) add(toolbarElement(c.toolbar.index), TextRole::Tooltip, c.toolbar.tooltip);
        if (c.button.index > 0) {
            add(c.button.name, TextRole::Caption, c.button.caption);
            add(c.button.name, TextRole::Tooltip, c.button.tooltip);
        }
    }
    // The zoom list is the one element of the window that is not a command.
    add("Combo1", TextRole::Tooltip, {"MainTolbar", "9"});
    return texts;
}

}  // namespace

std::span<const CommandInfo> allCommands() { return kCommands; }

const CommandInfo* findCommand(std::string_view name) { return find(name); }

std::string_view toolbarElement(int index) {
    return index >= 1 && index <= 8 ? kToolbarElements[index] : std::string_view();
}

std::string_view recentFileCommand(int k) {
    if (k < 0 || k >= kRecentFileCount) return {};
    for (const auto& c : kCommands)
        if (hasAnyGroup(c.groups, G::RecentFiles) && c.kind == K::Item && k-- == 0) return c.name;
    return {};
}

std::span<const MainTextEntry> mainTextTable() {
    static const std::vector<MainTextEntry> texts = buildMainTexts();
    return texts;
}

void ApplyMainTexts(const Texts& texts, RibProject& project, const MainTextSetter& set) {
    if (set)
        for (const auto& e : mainTextTable()) set(e.element, e.role, texts.text(e.section, e.key));
    loadSharedTexts(project, texts);
}

}  // namespace morvaine
