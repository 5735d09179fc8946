#include "commands/CommandTable.h"

#include <array>

namespace morvaine {

namespace {

using K = CommandKind;

constexpr CommandInfo kCommands[] = {
    {"mnu_file", K::Menu},
    {"mnu_fileopen"},
    {"mnu_fileprofilopen"},
    {"mnu_filesaveas"},
    {"mnu_filedxf"},
    {"mnu_filepage"},
    {"mnu_fileprinterconfig"},
    {"mnu_fileprintpreview", K::Item, true},
    {"mnu_fileprint"},
    {"mnuFileMRU(0)"},
    {"mnuFileMRU(1)"},
    {"mnuFileMRU(2)"},
    {"mnuFileMRU(3)"},
    {"mnuFileBar6", K::Separator},
    {"mnu_fileexit"},

    {"mnu_aff", K::Menu},
    {"mnu_affinver", K::Checkable},
    {"mnu_affdefaut"},
    {"mnu_affcouleur"},
    {"mnu_affhautba", K::Checkable},
    {"mnu_affhautbf", K::Checkable},
    {"mnu_affepr", K::Checkable},
    {"mnu_affInstxt"},
    {"mnu_affTrac", K::Checkable},
    {"mnu_affclear"},
    {"mnu_affLang"},

    {"mnuprofil", K::Menu},
    {"mnu_profilcorde"},
    {"mnu_profilepcoffrage"},
    {"mnu_profilba", K::Menu},
    {"mnu_profilbaD"},
    {"mnu_profilbaC"},
    {"mnu_profillongeron"},
    {"mnu_profiltrou"},
    {"mnu_profilbf"},
    {"mnu_profilTalon"},

    {"mnu_param", K::Menu},
    {"mnu_paramrep"},
    {"mnu_parambloc"},
    {"mnu_paramvril", K::Item, true},

    {"mnu_outil", K::Menu},
    {"mnu_OutilCompare"},
    {"mnu_outilnervinter"},
    {"mnu_outilevolut"},
    {"mnu_outilevolut2"},
    {"mnu_outilEpCourb"},
    {"mnu_outilAngle"},
    {"mnu_outilInclinaison"},
    {"mnu_OutlilDiedre"},
    {"mnu_Outilcoord"},
    {"mnu_Outilcoupl"},

    {"mnu_help", K::Menu},
    {"mnu_helpsearch"},
    {"mnu_helpAbout"},
    {"mnu_helpConfig"},

    // The leading-edge button has its own handler (stock or V-notch square);
    // the other five buttons run their menu item's command.
    {"cmdba"},
};

constexpr std::string_view kRecent[kRecentFileCount] = {"mnuFileMRU(0)", "mnuFileMRU(1)", "mnuFileMRU(2)",
                                                       "mnuFileMRU(3)"};

constexpr std::string_view kSaveAndExport[] = {"mnu_filesaveas", "mnu_filedxf"};
constexpr std::string_view kPrinting[] = {"mnu_filepage", "mnu_fileprinterconfig", "mnu_fileprint"};
constexpr std::string_view kHeelAndText[] = {"mnu_profilTalon", "mnu_affInstxt"};
constexpr std::string_view kRib[] = {
    "cmdba",          "mnu_affinver",         "mnu_affdefaut", "mnu_affhautba",      "mnu_affhautbf",
    "mnu_affepr",     "mnu_affTrac",          "mnu_profilepcoffrage", "mnu_profilba", "mnu_profillongeron",
    "mnu_profiltrou", "mnu_profilbf",
};

}  // namespace

std::span<const CommandInfo> allCommands() { return kCommands; }

const CommandInfo* findCommand(std::string_view name) {
    for (const auto& c : kCommands)
        if (c.name == name) return &c;
    return nullptr;
}

std::string_view recentFileCommand(int k) {
    return k >= 0 && k < kRecentFileCount ? kRecent[k] : std::string_view();
}

namespace commandgroup {
std::span<const std::string_view> saveAndExport() { return kSaveAndExport; }
std::span<const std::string_view> printing() { return kPrinting; }
std::span<const std::string_view> heelAndText() { return kHeelAndText; }
std::span<const std::string_view> ribCommands() { return kRib; }
}  // namespace commandgroup

}  // namespace morvaine
