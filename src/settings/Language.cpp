/*
 * Looks texts up in the current language file, lists the language files of a folder, and names the
 * shared texts several windows use. LanguageFile::text reads the program folder's file through
 * GetINIFile on every call. When the program folder has no such file, it falls back on the shipped
 * copy. Shared words are found through kSharedTexts, indexed by SharedWord, so the table and the
 * enum must keep the same order.
 */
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

// Orders names without regard to case and breaks ties by plain byte order, so names that differ
// only in case still get a fixed order: "Abc" comes before "abc" because 'A' is below 'a'.
bool lessNoCase(const std::string& a, const std::string& b) {
    const bool less = std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(),
        [](char x, char y) { return lowerAscii(x) < lowerAscii(y); });
    const bool greater = std::lexicographical_compare(
        b.begin(), b.end(), a.begin(), a.end(),
        [](char x, char y) { return lowerAscii(x) < lowerAscii(y); });
    return less || (!greater && a < b);
}

// In the order of SharedWord.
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
    // A name that cannot be a plain file name reads as no text, so it never becomes part of a
    // path.
    if (!isLanguageName(name_)) return {};
    std::string t = GetINIFile(section, key, fileName());
    // A program folder not made yet (a batch command only reads it) has no
    // language files: the shipped ones speak instead of bare keys.
    std::error_code ec;
    // The shipped file is read only when the lookup was empty, a shipped-files folder is known,
    // and the program folder has no such language file. A program-folder file that exists but
    // lacks the key still gives an empty text.
    if (t.empty() && !shippedFilesFolder().empty() && !std::filesystem::exists(programFile(fileName()), ec))
        t = readIniValue(shippedFilesFolder() / (name_ + std::string(kExtension)), section, key);
    return t;
}

bool isLanguageName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The explicit length 4 keeps the NUL character in the set; built from the literal alone, the
    // view would stop before it.
    return name.find_first_of(std::string_view("/\r\n\0", 4)) == std::string_view::npos;
}

std::vector<std::string> listLanguages(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) return names;
    // An error while advancing ends the listing with the names found so far; an unreadable folder
    // gives none.
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        const std::string file = it->path().filename().string();
        // Skips other extensions and names no longer than ".lng", so a file named just ".lng" does
        // not yield an empty language name.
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

std::string sharedWord(const Texts& texts, SharedWord word) {
    // The table is indexed by the enumerator's value: its nine rows match the nine SharedWord
    // values, and a row added to only one of them would shift every later word.
    const SharedTextKey& k = kSharedTexts[static_cast<std::size_t>(word)];
    return texts.text(k.section, k.key);
}

std::span<const SharedTextKey> sharedTextKeys() { return kSharedTexts; }

std::string unitPanelText(const RibProject& project, const Texts& texts) {
    std::string suffix = project.unitSuffix();
    while (!suffix.empty() && suffix.front() == ' ') suffix.erase(0, 1);
    return texts.text("MainTolbar", "27") + " " + suffix;
}

}  // namespace morvaine
