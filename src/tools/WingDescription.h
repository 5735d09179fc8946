// A wing as the builder describes it: panels from the root outward (span,
// airfoils, chord law, sweep, dihedral, washout, where its ribs go), spars
// running spanwise, and the rib template of the whole-wing job. Every value
// is kept as written, with the line it came from, so that a refusal can name
// its key and line and a file read and written again comes out unchanged.
// The file is a small INI file (docs/wing-file.md); what the values make is
// in tools/WingPlan.h.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvaine {

class Texts;

inline constexpr const char* kWingFileVersion = "1";
// Larger than any wing description; a bigger file is refused unread.
inline constexpr std::size_t kMaxWingFileBytes = 1u << 20;

// One value: the text as written (blanks around it dropped) and its line in
// the file, 0 when it was not read from one.
struct WingValue {
    std::string text;
    int line = 0;
    bool given() const { return !text.empty(); }
};

struct WingPanel {
    int line = 0;  // of its [panelN] heading
    WingValue span, rootAirfoil, tipAirfoil;
    WingValue chord, rootChord, tipChord, chords;         // the chord law and its values
    WingValue sweep, tipOffset, sweepLine;                // where the leading edge goes
    WingValue dihedral, washout;                          // at the tip, degrees
    WingValue ribs, tipRib, stations, thicknesses, gaps;  // where the ribs go
    WingValue halfRibs;  // where the half ribs between its ribs end
    WingValue halfRibSlant;  // and how their end leans, degrees
    WingValue squareTo;  // the spar its ribs stand square to, else the line of flight
};

struct WingSpar {
    int line = 0;  // of its [sparN] heading
    WingValue at;          // a percentage of every rib's chord, or
    WingValue root, tip;   // from the leading edge at the wing's root and tip rib, straight between
    WingValue width, depth, upper, lower;
};

struct WingDescription {
    int line = 0;  // of the [wing] heading
    WingValue version, name, unit, ribThickness, templateFile, tipTemplate;
    std::vector<WingPanel> panels;  // panel1, panel2, ... from the root
    std::vector<WingSpar> spars;    // spar1, spar2, ...
};

// What the "WingFile" language section says for each refusal.
enum class WingMessage {
    Unreadable = 1,
    UnknownSection = 2,
    UnknownKey = 3,
    Missing = 4,
    NotANumber = 5,
    ChordNotPositive = 6,
    RibsOverlap = 7,
    UnknownAirfoil = 8,
    Version = 9,
    NotAWord = 10,
    OutsidePanel = 11,
    Numbering = 12,
    Twice = 13,
    ChordTable = 14,
    Spacing = 15,
    SparOutsideChord = 16,
    NotAName = 17,
    TooMany = 18,
    Conflict = 19,
    NotAKeyLine = 20,
    NoPreviousPanel = 21,
    NotPositive = 22,
    OutOfRange = 23,
    TemplateFile = 24,
};

// Why a wing description cannot be used: where (section, key, line; an empty
// key for the section as a whole, line 0 for the file) and what, with the
// value or figure concerned as plain data.
struct WingProblem {
    std::string section;
    std::string key;
    int line = 0;
    WingMessage message = WingMessage::Unreadable;
    std::string detail;
};

struct WingFileRead {
    WingDescription wing;
    std::optional<WingProblem> problem;
    bool ok() const { return !problem; }
};

// The description in a file's content: the sections and keys known, each
// once, panels and spars numbered from 1 without gaps, the version this
// program reads. The values themselves are judged by planWing.
WingFileRead parseWingFile(std::string_view content);
WingFileRead readWingFile(const std::filesystem::path& file);

// The file's text: [wing], then each panel and spar, every given value as
// written, keys in a fixed order, LF line ends.
std::string wingFileText(const WingDescription& wing);

// The three kinds of section, and their keys in the order the file is written.
enum class WingSectionKind { Wing, Panel, Spar };
std::vector<std::string> wingSectionKeys(WingSectionKind kind);
// The value of key in the wing's section (index: the panel's or spar's, from
// 0; ignored for the wing); null when there is no such section or key.
WingValue* wingKeyValue(WingDescription& wing, WingSectionKind kind, std::size_t index, std::string_view key);
const WingValue* wingKeyValue(const WingDescription& wing, WingSectionKind kind, std::size_t index,
                              std::string_view key);

// "FILE:LINE: [section] key: message (detail)" in the language of texts.
std::string wingProblemText(const WingProblem& problem, const Texts& texts, const std::string& fileName);

}  // namespace morvaine
