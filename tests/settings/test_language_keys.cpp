// The shipped language files against the code that reads them: every
// texts.text("Section", "Key") written in src/, gui/ and cli/ (and the texts
// of the command table) must be present in every language file, and all
// language files must hold the same keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "SettingsFixture.h"
#include "commands/CommandTable.h"
#include "formats/IniFile.h"
#include "settings/Language.h"

using namespace morvaine;
namespace fs = std::filesystem;

namespace {

// Sets of Pair order and dedupe on section and key alone, so `where` keeps the first place
// inserted, and a probe with an empty `where` still finds an entry.
struct Pair {
    std::string section, key;
    std::string where;  // file:line of the first use
    bool operator<(const Pair& o) const {
        return std::tie(section, key) < std::tie(o.section, o.key);
    }
};

// Each char goes through unsigned char before std::tolower, so bytes above 127, such as those in
// UTF-8 text, never reach it as negative values.
std::string lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Every lookup written with two literal arguments, outside comment lines.
std::set<Pair> lookupsInCode() {
    // Matches the word text, then two string literals that may hold backslash escapes; groups 1
    // and 2 keep the literal contents as written, with escapes left in place. Each line is
    // searched on its own, so a call whose arguments span lines does not match.
    static const std::regex call(R"re(\btext\s*\(\s*"((?:[^"\\]|\\.)*)"\s*,\s*"((?:[^"\\]|\\.)*)"\s*\))re");
    std::set<Pair> found;
    for (const char* area : {"src", "gui", "cli"}) {
        const fs::path dir = fs::path(MORVAINE_SOURCE_DIR) / area;
        // An area that does not exist in this tree is skipped rather than failing the scan.
        if (!fs::exists(dir)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            std::ifstream in(entry.path());
            std::string line;
            for (int n = 1; std::getline(in, line); ++n) {
                const auto first = line.find_first_not_of(" \t");
                // Only lines whose first non-blank characters are // are skipped; a lookup
                // followed by a trailing comment on the same line is still scanned.
                if (first != std::string::npos && line.compare(first, 2, "//") == 0) continue;
                for (std::sregex_iterator it(line.begin(), line.end(), call), end; it != end; ++it) {
                    // Inserting a pair already in the set changes nothing, so the location
                    // reported is the first one scanned.
                    found.insert({(*it)[1], (*it)[2],
                                  fs::relative(entry.path(), MORVAINE_SOURCE_DIR).string() + ":" +
                                      std::to_string(n)});
                }
            }
        }
    }
    // The main window's texts: every text key of the command table, and what
    // the window sets from them (with the zoom list's tooltip).
    for (const auto& c : allCommands())
        for (const TextKey& k : {c.caption, c.toolbar.tooltip, c.button.caption, c.button.tooltip})
            if (!k.empty())
                found.insert({std::string(k.section), std::string(k.key), "command " + std::string(c.name)});
    // Pairs from the table and shared keys go into the same set, each marked with the table's name
    // as its location.
    for (const auto& e : mainTextTable())
        found.insert({std::string(e.section), std::string(e.key), "mainTextTable"});
    for (const auto& e : sharedTextKeys())
        found.insert({std::string(e.section), std::string(e.key), "sharedTextKeys"});
    return found;
}

// Only direct children of lang/ with the .lng extension are listed.
std::vector<fs::path> languageFiles() {
    std::vector<fs::path> files;
    const fs::path dir = fs::path(MORVAINE_SOURCE_DIR) / "lang";
    if (fs::exists(dir))
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().extension() == ".lng") files.push_back(e.path());
    // Sorting by path fixes the order, so files[0], the reference in
    // AllLanguageFilesHoldTheSameKeys, is the same on every run, e.g. english.lng before
    // francais.lng.
    std::sort(files.begin(), files.end());
    return files;
}

// Lookups with a computed section or key, which the scan cannot check; listed
// so that a reader of the test output sees what is left to the author.
std::vector<std::string> computedLookups() {
    // After .text( or ->text( and any blanks, the next character must not be a quote or a closing
    // parenthesis. So texts.text(name, "k") matches, while texts.text("S", k) and an empty
    // texts.text() do not.
    static const std::regex call(R"re((?:\.|->)text\s*\(\s*[^")\s])re");
    std::vector<std::string> found;
    for (const char* area : {"src", "gui", "cli"}) {
        const fs::path dir = fs::path(MORVAINE_SOURCE_DIR) / area;
        if (!fs::exists(dir)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            std::ifstream in(entry.path());
            std::string line;
            // The cheap search for "texts" filters lines before the regex runs.
            for (int n = 1; std::getline(in, line); ++n)
                if (line.find("texts") != std::string::npos && std::regex_search(line, call))
                    found.push_back(fs::relative(entry.path(), MORVAINE_SOURCE_DIR).string() + ":" +
                                    std::to_string(n));
        }
    }
    return found;
}

TEST(LanguageKeys, TheScanFindsTheLookupsOfTheCode) {
    // The language dialog's own caption is looked up in this form; if the
    // scan misses it, the pattern no longer matches the code.
    const auto found = lookupsInCode();
    // count works with an empty `where` because Pair's ordering ignores it.
    EXPECT_TRUE(found.count({"LANGUAGE", "2", ""})) << "the scan found " << found.size() << " pairs";
    const auto computed = computedLookups();
    // These are only printed; they never fail the test.
    if (!computed.empty()) {
        std::cout << "[ note     ] " << computed.size()
                  << " lookups with computed arguments are not checked against the language files:";
        for (const auto& w : computed) std::cout << " " << w;
        std::cout << "\n";
    }
}

TEST(LanguageKeys, TheProgramShipsEnglishAndFrench) {
    const auto files = languageFiles();
    std::vector<std::string> names;
    for (const auto& f : files) names.push_back(f.stem().string());
    // Stems are compared case-sensitively, so English.lng would not satisfy this check.
    EXPECT_NE(std::find(names.begin(), names.end(), "english"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "francais"), names.end());
}

TEST(LanguageKeys, EveryLookupOfTheCodeIsInEveryLanguageFile) {
    const auto wanted = lookupsInCode();
    for (const auto& file : languageFiles()) {
        const std::string content = morvaine::test::readWhole(file);
        std::ostringstream missing;
        int count = 0;
        for (const auto& p : wanted)
            if (!iniHasKey(content, p.section, p.key)) {
                missing << "\n  " << p.section << "/" << p.key << "  (" << p.where << ")";
                ++count;
            }
        // One failure per file lists every missing pair with the place it was first found.
        EXPECT_EQ(count, 0) << file.filename() << " lacks:" << missing.str();
    }
}

TEST(LanguageKeys, AllLanguageFilesHoldTheSameKeys) {
    const auto files = languageFiles();
    // With fewer than two files there is nothing to compare, so the test passes without checks.
    if (files.size() < 2) return;  // the check above already fails without both files
    auto keysOf = [](const fs::path& f) {
        std::set<std::string> keys;
        for (const auto& e : iniEntries(morvaine::test::readWhole(f)))
            keys.insert(lower(e.section) + "/" + lower(e.key));
        return keys;
    };
    const auto reference = keysOf(files[0]);
    for (std::size_t i = 1; i < files.size(); ++i) {
        const auto other = keysOf(files[i]);
        std::vector<std::string> onlyRef, onlyOther;
        // std::set_difference needs sorted input, which std::set iteration gives; the two
        // differences report keys missing from each side.
        std::set_difference(reference.begin(), reference.end(), other.begin(), other.end(),
                            std::back_inserter(onlyRef));
        std::set_difference(other.begin(), other.end(), reference.begin(), reference.end(),
                            std::back_inserter(onlyOther));
        std::ostringstream msg;
        for (const auto& k : onlyRef) msg << "\n  only in " << files[0].filename().string() << ": " << k;
        for (const auto& k : onlyOther) msg << "\n  only in " << files[i].filename().string() << ": " << k;
        EXPECT_TRUE(onlyRef.empty() && onlyOther.empty()) << msg.str();
    }
}

TEST(LanguageKeys, EveryWindowAndDialogHasItsSectionInEveryLanguageFile) {
    const char* sections[] = {
        "MainTolbar", "MenuFile",     "MenuAffich",    "MenuProfil",   "MenuLayout",
        "MenuOutils", "MenuHelp",     "FrmMainMessage", "TextButton",  "Message",
        "Erreur",     "frmopen",      "fileopen",      "filesaveas",   "filedxf",
        "LANGUAGE",   "Frmlongeron",  "FrmTrou",       "FrmInput",     "FrmBacarre",
        "FrmTalon",   "FrmBloc",      "FrmInsText",    "FrmDefaut",    "FrmLines",
        "FrmPrint",   "FrmNervure",   "FrmMorvevol",   "FrmMorvevol2", "FrmEpCourb",
        "OutilCompare", "FrmAngle",   "FrmInclinaisonNervure", "FrmDiedre", "Frmcoord",
        "FrmAbout",   "FrmConfig",
    };
    const auto files = languageFiles();
    // ASSERT ends the test here, since the loop below would check nothing.
    ASSERT_FALSE(files.empty()) << "lang/ holds no language file";
    for (const auto& file : files) {
        const std::string content = morvaine::test::readWhole(file);
        for (const char* s : sections)
            EXPECT_TRUE(iniHasSection(content, s)) << file.filename() << " has no section " << s;
    }
}

}  // namespace
