#include "settings/Language.h"

#include "text/Errors.h"
#include "settings/ProgramFolder.h"
#include "formats/IniFile.h"
#include "settings/SettingsFile.h"
#include "text/TextHelpers.h"

#include <algorithm>
#include <system_error>

namespace morvaine {

namespace {

constexpr std::string_view kExtension = ".lng";

bool lessNoCase(const std::string& a, const std::string& b) {
    const bool less = std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(),
        [](char x, char y) { return lowerAscii(x) < lowerAscii(y); });
    const bool greater = std::lexicographical_compare(
        b.begin(), b.end(), a.begin(), a.end(),
        [](char x, char y) { return lowerAscii(x) < lowerAscii(y); });
    return less || (!greater && a < b);
}

using R = TextRole;

constexpr MainTextEntry kMainTexts[] = {
    {"Toolbar1(1)", R::Tooltip, "MainTolbar", "1"},
    {"Toolbar1(2)", R::Tooltip, "MainTolbar", "2"},
    {"Toolbar1(3)", R::Tooltip, "MainTolbar", "3"},
    {"Toolbar1(4)", R::Tooltip, "MainTolbar", "4"},
    {"Toolbar1(5)", R::Tooltip, "MainTolbar", "5"},
    {"Toolbar1(6)", R::Tooltip, "MainTolbar", "6"},
    {"Toolbar1(7)", R::Tooltip, "MainTolbar", "7"},
    {"Toolbar1(8)", R::Tooltip, "MainTolbar", "8"},
    {"Combo1", R::Tooltip, "MainTolbar", "9"},
    {"cmdprofil", R::Caption, "MainTolbar", "11"},
    {"cmdprofil", R::Tooltip, "MainTolbar", "12"},
    {"cmdcorde", R::Caption, "MainTolbar", "13"},
    {"cmdcorde", R::Tooltip, "MainTolbar", "14"},
    {"cmdba", R::Caption, "MainTolbar", "15"},
    {"cmdba", R::Tooltip, "MainTolbar", "16"},
    {"cmdlongeron", R::Caption, "MainTolbar", "17"},
    {"cmdlongeron", R::Tooltip, "MainTolbar", "18"},
    {"cmdtrou", R::Caption, "MainTolbar", "19"},
    {"cmdtrou", R::Tooltip, "MainTolbar", "20"},
    {"cmdbf", R::Caption, "MainTolbar", "21"},
    {"cmdbf", R::Tooltip, "MainTolbar", "22"},

    {"mnu_file", R::Caption, "MenuFile", "1"},
    {"mnu_fileopen", R::Caption, "MenuFile", "2"},
    {"mnu_fileprofilopen", R::Caption, "MenuFile", "3"},
    {"mnu_filesaveas", R::Caption, "MenuFile", "4"},
    {"mnu_filedxf", R::Caption, "MenuFile", "5"},
    {"mnu_filepage", R::Caption, "MenuFile", "6"},
    {"mnu_fileprinterconfig", R::Caption, "MenuFile", "7"},
    {"mnu_fileprintpreview", R::Caption, "MenuFile", "8"},
    {"mnu_fileprint", R::Caption, "MenuFile", "9"},
    {"mnu_fileexit", R::Caption, "MenuFile", "10"},

    {"mnu_aff", R::Caption, "MenuAffich", "1"},
    {"mnu_affinver", R::Caption, "MenuAffich", "2"},
    {"mnu_affdefaut", R::Caption, "MenuAffich", "3"},
    {"mnu_affcouleur", R::Caption, "MenuAffich", "4"},
    {"mnu_affhautba", R::Caption, "MenuAffich", "5"},
    {"mnu_affhautbf", R::Caption, "MenuAffich", "6"},
    {"mnu_affepr", R::Caption, "MenuAffich", "7"},
    {"mnu_affInstxt", R::Caption, "MenuAffich", "8"},
    {"mnu_affTrac", R::Caption, "MenuAffich", "9"},
    {"mnu_affclear", R::Caption, "MenuAffich", "10"},
    {"mnu_affLang", R::Caption, "MenuAffich", "11"},

    {"mnuprofil", R::Caption, "MenuProfil", "1"},
    {"mnu_profilcorde", R::Caption, "MenuProfil", "2"},
    {"mnu_profilepcoffrage", R::Caption, "MenuProfil", "3"},
    {"mnu_profilba", R::Caption, "MenuProfil", "4"},
    {"mnu_profilbaD", R::Caption, "MenuProfil", "5"},
    {"mnu_profilbaC", R::Caption, "MenuProfil", "6"},
    {"mnu_profillongeron", R::Caption, "MenuProfil", "7"},
    {"mnu_profiltrou", R::Caption, "MenuProfil", "8"},
    {"mnu_profilbf", R::Caption, "MenuProfil", "9"},
    {"mnu_profilTalon", R::Caption, "MenuProfil", "10"},

    {"mnu_param", R::Caption, "MenuLayout", "1"},
    {"mnu_paramrep", R::Caption, "MenuLayout", "2"},
    {"mnu_parambloc", R::Caption, "MenuLayout", "3"},
    {"mnu_paramvril", R::Caption, "MenuLayout", "4"},

    {"mnu_outil", R::Caption, "MenuOutils", "1"},
    {"mnu_OutilCompare", R::Caption, "MenuOutils", "2"},
    {"mnu_outilnervinter", R::Caption, "MenuOutils", "3"},
    {"mnu_outilevolut", R::Caption, "MenuOutils", "4"},
    {"mnu_outilevolut2", R::Caption, "MenuOutils", "4a"},
    {"mnu_outilEpCourb", R::Caption, "MenuOutils", "5"},
    {"mnu_outilAngle", R::Caption, "MenuOutils", "6"},
    {"mnu_outilInclinaison", R::Caption, "MenuOutils", "7"},
    {"mnu_OutlilDiedre", R::Caption, "MenuOutils", "10"},
    {"mnu_Outilcoord", R::Caption, "MenuOutils", "11"},
    {"mnu_Outilcoupl", R::Caption, "MenuOutils", "12"},

    {"mnu_help", R::Caption, "MenuHelp", "1"},
    {"mnu_helpsearch", R::Caption, "MenuHelp", "2"},
    {"mnu_helpAbout", R::Caption, "MenuHelp", "3"},
    {"mnu_helpConfig", R::Caption, "MenuHelp", "4"},
};

// In the order of RibProject's fields txtOk ... txtRibComponents.
constexpr SharedTextKey kSharedTexts[] = {
    {"TextButton", "1"},  {"TextButton", "2"},  {"TextButton", "3"},
    {"TextButton", "4"},  {"TextButton", "5"},  {"MainTolbar", "11"},
    {"MainTolbar", "13"}, {"MainTolbar", "25"}, {"MainTolbar", "26"},
};

}  // namespace

std::string LanguageFile::fileName() const {
    if (name_.empty()) return {};
    return "/" + name_ + std::string(kExtension);
}

std::string LanguageFile::text(std::string_view section, std::string_view key) const {
    if (!isLanguageName(name_)) return {};
    return GetINIFile(section, key, fileName());
}

bool isLanguageName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of(std::string_view("/\r\n\0", 4)) == std::string_view::npos;
}

std::vector<std::string> listLanguages(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) return names;
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        const std::string file = it->path().filename().string();
        if (file.size() <= kExtension.size() ||
            file.compare(file.size() - kExtension.size(), kExtension.size(), kExtension) != 0)
            continue;
        std::error_code e2;
        if (!it->is_regular_file(e2)) continue;
        std::string name = file.substr(0, file.size() - kExtension.size());
        if (isLanguageName(name)) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end(), lessNoCase);
    return names;
}

std::vector<std::string> listLanguages() { return listLanguages(programFolder()); }

void loadSharedTexts(RibProject& project, const Texts& texts) {
    std::string* fields[] = {&project.txtOk,      &project.txtCancel, &project.txtHelp,
                             &project.txtClose,   &project.txtApply,  &project.txtAirfoil,
                             &project.txtChord,   &project.txtRib,    &project.txtRibComponents};
    static_assert(std::size(fields) == std::size(kSharedTexts));
    for (std::size_t i = 0; i < std::size(kSharedTexts); ++i)
        *fields[i] = texts.text(kSharedTexts[i].section, kSharedTexts[i].key);
}

std::span<const MainTextEntry> mainTextTable() { return kMainTexts; }
std::span<const SharedTextKey> sharedTextKeys() { return kSharedTexts; }

void ApplyMainTexts(const Texts& texts, RibProject& project, const MainTextSetter& set) {
    if (set)
        for (const auto& e : kMainTexts) set(e.element, e.role, texts.text(e.section, e.key));
    loadSharedTexts(project, texts);
}

}  // namespace morvaine
