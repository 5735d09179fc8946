/*
 * Reads, writes and looks up wing descriptions, all driven by one table of key names per section
 * kind, each name tied to the WingValue member it fills. parseWingFile walks the INI lines and
 * remembers which section it is in. Each key line goes into that section's member through its
 * table. Numbered panels and spars wait in maps until the end, then go into the description in
 * number order. The first problem found stops the reading. wingFileText, wingSectionKeys and
 * wingKeyValue use the same tables, so a key added to a table is read, written, listed and found
 * alike.
 */
#include "tools/WingDescription.h"

#include <fstream>
#include <iterator>
#include <map>

#include "formats/IniFile.h"
#include "text/TextHelpers.h"
#include "text/Texts.h"

namespace morvaine {
namespace {

// Pairs a key name with a pointer to the WingValue member of Section that the key fills.
template <typename Section>
struct KeyField {
    const char* name;
    WingValue Section::*member;
};

// The keys of each section in the order the file is written.
const KeyField<WingDescription> kWingKeys[] = {
    {"version", &WingDescription::version},          {"name", &WingDescription::name},
    {"unit", &WingDescription::unit},                {"rib_thickness", &WingDescription::ribThickness},
    {"template", &WingDescription::templateFile},    {"tip_template", &WingDescription::tipTemplate},
};
const KeyField<WingPanel> kPanelKeys[] = {
    {"span", &WingPanel::span},
    {"root_airfoil", &WingPanel::rootAirfoil},
    {"tip_airfoil", &WingPanel::tipAirfoil},
    {"chord", &WingPanel::chord},
    {"root_chord", &WingPanel::rootChord},
    {"tip_chord", &WingPanel::tipChord},
    {"chords", &WingPanel::chords},
    {"sweep", &WingPanel::sweep},
    {"tip_offset", &WingPanel::tipOffset},
    {"sweep_line", &WingPanel::sweepLine},
    {"dihedral", &WingPanel::dihedral},
    {"washout", &WingPanel::washout},
    {"ribs", &WingPanel::ribs},
    {"tip_rib", &WingPanel::tipRib},
    {"stations", &WingPanel::stations},
    {"thicknesses", &WingPanel::thicknesses},
    {"gaps", &WingPanel::gaps},
    {"half_ribs", &WingPanel::halfRibs},
    {"half_rib_slant", &WingPanel::halfRibSlant},
    {"square_to", &WingPanel::squareTo},
};
const KeyField<WingSpar> kSparKeys[] = {
    {"at", &WingSpar::at},       {"root", &WingSpar::root},   {"tip", &WingSpar::tip},
    {"width", &WingSpar::width}, {"depth", &WingSpar::depth}, {"upper", &WingSpar::upper},
    {"lower", &WingSpar::lower},
};

WingProblem problem(std::string section, std::string key, int line, WingMessage message, std::string detail = {}) {
    return WingProblem{std::move(section), std::move(key), line, message, std::move(detail)};
}

// "panel12" -> 12 for prefix "panel"; 0 when the name is not prefix and a number from 1.
int numberedSection(const std::string& lowered, std::string_view prefix) {
    // Refusing a name no longer than the prefix (for example a bare "panel") guarantees digits is
    // not empty when digits[0] is read below.
    if (lowered.size() <= prefix.size() || lowered.compare(0, prefix.size(), prefix) != 0) return 0;
    const std::string digits = lowered.substr(prefix.size());
    // No leading zero and at most 4 digits: "panel12" gives 12, while "panel01" and "panel12345"
    // give 0, which the caller takes as no such section. Four digits always fit in an int for
    // stoi.
    if (digits.size() > 4 || digits[0] == '0' || digits.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return std::stoi(digits);
}

// Puts value into the key of section's table; false when the section has no such key.
template <typename Section, std::size_t N>
bool setKey(const KeyField<Section> (&table)[N], Section& section, const IniLine& line, std::optional<WingProblem>& twice,
            const std::string& sectionName) {
    for (const KeyField<Section>& k : table) {
        // Keys match whatever their case; the table names are lower case, and those are what
        // problems report.
        if (!equalIgnoringCase(k.name, line.key)) continue;
        WingValue& v = section.*(k.member);
        // A nonzero line means this key was already read in this section. The problem gives the
        // earlier line as its detail. True is still returned so the caller does not also report
        // the key as unknown.
        if (v.line != 0) {
            twice = problem(sectionName, k.name, line.number, WingMessage::Twice, std::to_string(v.line));
            return true;
        }
        v.text = line.value;
        v.line = line.number;
        return true;
    }
    return false;
}

// A value as a line of the file holds it so that it reads back the same: a
// line break (which no entry box lets through) becomes a blank, and a value
// the reader would trim or unquote goes in quotes, which the reader drops.
std::string fileValue(std::string text) {
    if (text.empty()) return text;
    for (char& c : text)
        if (c == '\n' || c == '\r' || c == '\0') c = ' ';
    // Example: the value "abc", quotes included, would lose its quotes on reading. It is written
    // inside one more pair of quotes, and the reader then drops only that outer pair.
    const bool quoted = text.size() >= 2 && text.front() == '"' && text.back() == '"';
    const bool blankEnds = kIniBlanks.find(text.front()) != std::string_view::npos ||
                           kIniBlanks.find(text.back()) != std::string_view::npos;
    return quoted || blankEnds ? "\"" + text + "\"" : text;
}

template <typename Section, std::size_t N>
void writeSection(std::string& out, const std::string& heading, const KeyField<Section> (&table)[N],
                  const Section& section) {
    // A blank line goes between sections, but none before the first.
    if (!out.empty()) out += "\n";
    out += "[" + heading + "]\n";
    for (const KeyField<Section>& k : table) {
        const WingValue& v = section.*(k.member);
        // A value that was not given (empty text) is left out, so the reader also finds it not
        // given.
        if (v.given()) out += std::string(k.name) + " = " + fileValue(v.text) + "\n";
    }
}

// Sections numbered 1..n in any order of the file, put in their order; the
// first number that leaves a gap is refused at its heading.
template <typename Section>
std::optional<WingProblem> inOrder(std::map<int, Section>& numbered, const std::string& prefix,
                                   std::vector<Section>& out) {
    int expected = 1;
    // std::map yields its keys in ascending order. Example: panels 1, 2 and 4 give a Numbering
    // problem at panel4's heading line, with "panel3" as the detail.
    for (auto& [n, s] : numbered) {
        if (n != expected)
            return problem(prefix + std::to_string(n), "", s.line, WingMessage::Numbering, prefix + std::to_string(expected));
        out.push_back(std::move(s));
        ++expected;
    }
    return std::nullopt;
}

}  // namespace

WingFileRead parseWingFile(std::string_view content) {
    WingFileRead r;
    if (const auto why = iniUnreadableReason(content)) {
        r.problem = problem("", "", 0, WingMessage::Unreadable, *why);
        return r;
    }
    enum class Kind { None, Wing, Panel, Spar };
    Kind kind = Kind::None;
    std::string sectionName;
    bool wingSeen = false;
    // Sections wait here under their number, so the file may list them in any order. The panel and
    // spar pointers stay valid as the maps grow, because std::map never moves its elements.
    std::map<int, WingPanel> panels;
    std::map<int, WingSpar> spars;
    WingPanel* panel = nullptr;
    WingSpar* spar = nullptr;
    for (const IniLine& line : iniLines(content)) {
        if (line.kind == IniLineKind::Other) {
            r.problem = problem(sectionName, "", line.number, WingMessage::NotAKeyLine);
            return r;
        }
        if (line.kind == IniLineKind::Section) {
            // Problems name the lowered heading; only UnknownSection uses the heading as written.
            const std::string lowered = lowerAscii(line.section);
            sectionName = lowered;
            int twiceAt = 0;
            if (lowered == "wing") {
                kind = Kind::Wing;
                // twiceAt takes the earlier heading's line before line is overwritten by this one.
                if (wingSeen) twiceAt = r.wing.line;
                wingSeen = true;
                r.wing.line = line.number;
            } else if (const int p = numberedSection(lowered, "panel"); p > 0) {
                kind = Kind::Panel;
                // count is checked before operator[], because operator[] would create the entry
                // and make every panel look repeated.
                if (panels.count(p)) twiceAt = panels[p].line;
                panel = &panels[p];
                panel->line = line.number;
            } else if (const int s = numberedSection(lowered, "spar"); s > 0) {
                kind = Kind::Spar;
                if (spars.count(s)) twiceAt = spars[s].line;
                spar = &spars[s];
                spar->line = line.number;
            } else {
                r.problem = problem(line.section, "", line.number, WingMessage::UnknownSection);
                return r;
            }
            if (twiceAt) {
                r.problem = problem(sectionName, "", line.number, WingMessage::Twice, std::to_string(twiceAt));
                return r;
            }
            continue;
        }
        std::optional<WingProblem> twice;
        bool known = false;
        switch (kind) {
        // A key line before any heading leaves known false and is reported as UnknownKey, with an
        // empty section name.
        case Kind::None: break;
        case Kind::Wing: known = setKey(kWingKeys, r.wing, line, twice, sectionName); break;
        case Kind::Panel: known = setKey(kPanelKeys, *panel, line, twice, sectionName); break;
        case Kind::Spar: known = setKey(kSparKeys, *spar, line, twice, sectionName); break;
        }
        if (twice) {
            r.problem = twice;
            return r;
        }
        if (!known) {
            r.problem = problem(sectionName, line.key, line.number, WingMessage::UnknownKey);
            return r;
        }
    }
    // Once all lines are read, the checks run in this order: the [wing] section, its version, its
    // version value, panel numbering, spar numbering, at least one panel.
    if (!wingSeen) {
        r.problem = problem("wing", "", 0, WingMessage::Missing);
        return r;
    }
    if (!r.wing.version.given()) {
        r.problem = problem("wing", "version", r.wing.line, WingMessage::Missing);
        return r;
    }
    // The version is compared as exact text, so "1.0" is refused as a Version problem.
    if (r.wing.version.text != kWingFileVersion) {
        r.problem = problem("wing", "version", r.wing.version.line, WingMessage::Version, r.wing.version.text);
        return r;
    }
    if (auto p = inOrder(panels, "panel", r.wing.panels)) {
        r.problem = p;
        return r;
    }
    if (auto p = inOrder(spars, "spar", r.wing.spars)) {
        r.problem = p;
        return r;
    }
    // Spars may be absent; panels may not.
    if (r.wing.panels.empty()) r.problem = problem("panel1", "", 0, WingMessage::Missing);
    return r;
}

WingFileRead readWingFile(const std::filesystem::path& file) {
    std::error_code ec;
    WingFileRead r;
    // The error_code forms are used so that a missing path, or a failing one, gives a problem
    // instead of an exception.
    if (!std::filesystem::is_regular_file(file, ec)) {
        r.problem = problem("", "", 0, WingMessage::Unreadable, "not a file");
        return r;
    }
    const auto size = std::filesystem::file_size(file, ec);
    // The size is checked before anything is read, so a file over the limit is never loaded.
    if (ec || size > kMaxWingFileBytes) {
        r.problem = problem("", "", 0, WingMessage::Unreadable, ec ? ec.message() : "larger than 1 MB");
        return r;
    }
    // Opening in binary mode passes line ends to the parser unchanged. Only bad() counts as
    // failure, because reaching the end of the file sets the eof and fail states.
    std::ifstream in(file, std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        r.problem = problem("", "", 0, WingMessage::Unreadable, "read error");
        return r;
    }
    return parseWingFile(content);
}

std::string wingFileText(const WingDescription& wing) {
    std::string out;
    writeSection(out, "wing", kWingKeys, wing);
    // Headings are numbered by position in the vector, so written sections always number from 1
    // without gaps.
    for (std::size_t i = 0; i < wing.panels.size(); ++i)
        writeSection(out, "panel" + std::to_string(i + 1), kPanelKeys, wing.panels[i]);
    for (std::size_t i = 0; i < wing.spars.size(); ++i)
        writeSection(out, "spar" + std::to_string(i + 1), kSparKeys, wing.spars[i]);
    return out;
}

namespace {

template <typename Section, std::size_t N>
WingValue* keyIn(const KeyField<Section> (&table)[N], Section& section, std::string_view key) {
    for (const KeyField<Section>& k : table)
        if (equalIgnoringCase(k.name, key)) return &(section.*(k.member));
    return nullptr;
}

template <typename Section, std::size_t N>
std::vector<std::string> namesOf(const KeyField<Section> (&table)[N]) {
    std::vector<std::string> names;
    for (const KeyField<Section>& k : table) names.emplace_back(k.name);
    return names;
}

}  // namespace

std::vector<std::string> wingSectionKeys(WingSectionKind kind) {
    switch (kind) {
    case WingSectionKind::Wing: return namesOf(kWingKeys);
    case WingSectionKind::Panel: return namesOf(kPanelKeys);
    case WingSectionKind::Spar: return namesOf(kSparKeys);
    }
    return {};
}

WingValue* wingKeyValue(WingDescription& wing, WingSectionKind kind, std::size_t index, std::string_view key) {
    switch (kind) {
    case WingSectionKind::Wing: return keyIn(kWingKeys, wing, key);
    // An index past the end gives null, the same as an unknown key.
    case WingSectionKind::Panel: return index < wing.panels.size() ? keyIn(kPanelKeys, wing.panels[index], key) : nullptr;
    case WingSectionKind::Spar: return index < wing.spars.size() ? keyIn(kSparKeys, wing.spars[index], key) : nullptr;
    }
    return nullptr;
}

const WingValue* wingKeyValue(const WingDescription& wing, WingSectionKind kind, std::size_t index,
                              std::string_view key) {
    // The non-const overload only finds a member and returns a pointer to it, which goes back out
    // as const.
    return wingKeyValue(const_cast<WingDescription&>(wing), kind, index, key);
}

std::string wingProblemText(const WingProblem& p, const Texts& texts, const std::string& fileName) {
    std::string out = fileName;
    if (p.line > 0) out += ":" + std::to_string(p.line);
    if (!p.section.empty() || !p.key.empty()) out += ":";
    if (!p.section.empty()) out += " [" + p.section + "]";
    if (!p.key.empty()) out += " " + p.key;
    // The message text is looked up in the "WingFile" section under the enum's number; for
    // example, Twice looks up key "13".
    out += ": " + texts.text("WingFile", std::to_string(static_cast<int>(p.message)));
    if (!p.detail.empty()) out += " (" + p.detail + ")";
    return out;
}

}  // namespace morvaine
