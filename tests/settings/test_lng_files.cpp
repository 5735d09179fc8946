// Checks the shipped language files against the list of (section, key) pairs
// the program looks up. A missing or empty text shows as a blank caption or
// message at run time without any error, so only a test catches it.
//
// The reader here is deliberately independent of the program's own INI code:
// section and key names compare without regard to case, blanks around a value
// are dropped, and a value in double quotes loses the quotes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Pair = std::pair<std::string, std::string>;

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

bool validUtf8(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra = 0;
        if (c < 0x80) extra = 0;
        else if ((c & 0xE0) == 0xC0 && c >= 0xC2) extra = 1;
        else if ((c & 0xF0) == 0xE0) extra = 2;
        else if ((c & 0xF8) == 0xF0 && c <= 0xF4) extra = 3;
        else return false;
        if (i + static_cast<std::size_t>(extra) >= s.size() && extra > 0) return false;
        for (int k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

struct LngFile {
    std::map<Pair, std::string> values;  // (section, key) in lower case -> value
    std::vector<std::string> problems;   // duplicates and malformed lines
};

LngFile readLng(const std::string& path) {
    LngFile f;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        f.problems.push_back("cannot open " + path);
        return f;
    }
    std::set<std::string> sectionsSeen;
    std::string section;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        const std::string where = path + ":" + std::to_string(lineNo) + ": ";
        if (!validUtf8(line)) f.problems.push_back(where + "not UTF-8");
        const std::string t = trim(line);
        if (t.empty()) continue;
        if (t.front() == '[') {
            if (t.back() != ']') {
                f.problems.push_back(where + "unclosed section header");
                continue;
            }
            section = lower(trim(t.substr(1, t.size() - 2)));
            if (!sectionsSeen.insert(section).second)
                f.problems.push_back(where + "section [" + section + "] opened twice");
            continue;
        }
        const auto eq = t.find('=');
        if (eq == std::string::npos || section.empty()) {
            f.problems.push_back(where + "neither a section nor key=value");
            continue;
        }
        const std::string key = lower(trim(t.substr(0, eq)));
        std::string value = trim(t.substr(eq + 1));
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        if (!f.values.emplace(Pair{section, key}, value).second)
            f.problems.push_back(where + "duplicate key " + key + " in [" + section + "]");
    }
    return f;
}

std::vector<Pair> requiredPairs() {
    std::vector<Pair> out;
    std::ifstream in(std::string(MORVAINE_SOURCE_DIR) + "/tests/data/lng_required_keys.txt");
    std::string line;
    while (std::getline(in, line)) {
        line = trim(line);
        if (line.empty()) continue;
        const auto slash = line.find('/');
        if (slash == std::string::npos) continue;
        out.emplace_back(lower(line.substr(0, slash)), lower(line.substr(slash + 1)));
    }
    return out;
}

const std::vector<std::string>& languageFiles() {
    static const std::vector<std::string> files = {
        std::string(MORVAINE_SOURCE_DIR) + "/lang/english.lng",
        std::string(MORVAINE_SOURCE_DIR) + "/lang/francais.lng",
    };
    return files;
}

TEST(LngFiles, RequiredListIsReadable) {
    // Guards the other tests against passing on an empty or unreadable list.
    EXPECT_GT(requiredPairs().size(), 400u);
}

TEST(LngFiles, WellFormedWithoutDuplicateKeys) {
    for (const auto& path : languageFiles()) {
        const LngFile f = readLng(path);
        EXPECT_FALSE(f.values.empty()) << path;
        for (const auto& p : f.problems) ADD_FAILURE() << p;
    }
}

TEST(LngFiles, EveryRequiredKeyHasText) {
    const auto required = requiredPairs();
    for (const auto& path : languageFiles()) {
        const LngFile f = readLng(path);
        for (const auto& [section, key] : required) {
            const auto it = f.values.find({section, key});
            if (it == f.values.end())
                ADD_FAILURE() << path << ": missing " << section << "/" << key;
            else if (it->second.empty())
                ADD_FAILURE() << path << ": empty " << section << "/" << key;
        }
    }
}

TEST(LngFiles, BothLanguagesHoldTheSamePairs) {
    const LngFile en = readLng(languageFiles()[0]);
    const LngFile fr = readLng(languageFiles()[1]);
    for (const auto& [pair, value] : en.values)
        if (!fr.values.count(pair))
            ADD_FAILURE() << "only in english: " << pair.first << "/" << pair.second;
    for (const auto& [pair, value] : fr.values)
        if (!en.values.count(pair))
            ADD_FAILURE() << "only in francais: " << pair.first << "/" << pair.second;
}

TEST(LngFiles, ValuesFitTheLookupBuffer) {
    // The lookup keeps at most 199 characters; a longer text would be cut.
    for (const auto& path : languageFiles()) {
        const LngFile f = readLng(path);
        for (const auto& [pair, value] : f.values)
            EXPECT_LE(value.size(), 199u) << path << ": " << pair.first << "/" << pair.second;
    }
}

TEST(LngFiles, ReaderCatchesTheFaultsItLooksFor) {
    // A small bad file shows the checks above can fail.
    const std::string path = ::testing::TempDir() + "lng_reader_probe.lng";
    {
        std::ofstream out(path, std::ios::binary);
        out << "[Sec]\n1=one\nKEY=\" padded \"\n[sec]\nkey=again\nno equals sign\n";
    }
    const LngFile f = readLng(path);
    EXPECT_EQ(f.values.at({"sec", "key"}), " padded ");
    EXPECT_EQ(f.problems.size(), 3u);  // section reopened, duplicate key, bad line
}

}  // namespace
