// Files of sections and keys ("INI" files): the settings file, the language
// files and the per-user store all go through these functions.
//
// Reading rules:
// - "[name]" opens a section, "key=value" holds a value; section and key names
//   match without regard to ASCII letter case.
// - Blanks (space, TAB, CR) around the value are dropped; one pair of
//   enclosing double quotes is dropped after that, keeping blanks inside them.
// - A missing file, section or key reads as the empty text.
// - At most kIniValueMaxChars characters come back; longer values are cut.
// - Lines starting with ";" are comments. A section named twice counts as
//   one; for a key named twice the first one in file order wins.
// - A value that is not valid UTF-8 is taken as Windows-1252 and converted;
//   a leading UTF-8 byte-order mark is ignored. A NUL byte ends a value.
// - Only the first kIniMaxFileBytes of a file are read, so a huge or binary
//   file costs bounded memory and never crashes the reader.
// - Only a regular file is read. Anything else of that name (a FIFO, a
//   device) reads as missing, without waiting on it, and is reported to the
//   failure handler.
// - A file the rules above cannot read faithfully (UTF-16, lines ended by a
//   lone CR or by LF CR) reads as empty and is reported; writing refuses it
//   and leaves every byte as it was, since a rewrite would lose its values.
// - A file is read once for as long as it stays the same version (same
//   inode, size and times): the lookups of a start cost one read of each
//   file, and a file edited while the program runs is read again.
//
// Writing rules:
// - The file, the section and the key are created when missing; an existing
//   key keeps its line, its spelling and the blanks before the value (unless
//   the new value brings blanks of its own, which then take their place), and
//   only the value is replaced. Every other byte of the file is kept.
// - A new key goes after the last key of the section's first block; a new
//   section goes at the end of the file. New lines use the file's line end
//   (CR LF when its first line ends so, else LF).
// - The whole file is written to a temporary file in the same folder and
//   renamed over the old one, so a failure leaves the old file untouched.
// - A value holding a line break, or a name holding a line break, "=" (key)
//   or "]" (section), is refused: it would change other lines.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvaine {

inline constexpr std::size_t kIniValueMaxChars = 199;
inline constexpr std::size_t kIniMaxFileBytes = 16u * 1024u * 1024u;

// --- in-memory operations (no file access; used by the file functions and the fuzz target)

// The value of (section, key) in a file's content, by the reading rules above.
std::string iniLookup(std::string_view content, std::string_view section, std::string_view key);

// Whether the section, or the key in it, is present (a key may have an empty value).
bool iniHasSection(std::string_view content, std::string_view section);
bool iniHasKey(std::string_view content, std::string_view section, std::string_view key);

// Why the content cannot be read faithfully by these rules ("UTF-16", line
// ends), or nothing when it can.
std::optional<std::string> iniUnreadableReason(std::string_view content);

// Every (section, key) pair in file order, spelled as in the file.
struct IniEntry {
    std::string section;
    std::string key;
};
std::vector<IniEntry> iniEntries(std::string_view content);

// Every line of the content that is not blank or a comment, in file order,
// with its number (from 1): a section heading, a key with its value by the
// reading rules but not cut to kIniValueMaxChars (the caller bounds the
// content), or a line that is neither. Keys before the first section have an
// empty section name. For files that name where a value came from.
enum class IniLineKind { Section, Key, Other };
struct IniLine {
    IniLineKind kind = IniLineKind::Other;
    int number = 0;
    std::string section;  // the section a key is in, or the heading's name
    std::string key;
    std::string value;
};
std::vector<IniLine> iniLines(std::string_view content);

// The content after writing value under (section, key); nullopt when a name or
// the value is refused.
std::optional<std::string> iniSetValue(std::string_view content, std::string_view section,
                                       std::string_view key, std::string_view value);

// --- file operations on a full path

// Failures other than "file, section or key missing" go to this handler with
// an error number (see text/Errors.h), a description and the operation name
// ("GetINIFile" or "WriteINIFile"). A failure on a given file is reported
// once until an access to that file succeeds again, so a read-only folder
// gives one message and not one per key. Without a handler nothing is shown.
using IniFailureHandler =
    std::function<void(int number, const std::string& description, const std::string& operation)>;
void setIniFailureHandler(IniFailureHandler handler);

// Hands a failure met outside these functions (a file that cannot even be
// named) to the handler, with the same once-per-file rule.
void reportIniFailure(const std::filesystem::path& file, int number, const std::string& description,
                      const std::string& operation);

// The text the failure message box shows: number, description, line break, operation.
std::string iniFailureText(int number, const std::string& description, const std::string& operation);

std::string readIniValue(const std::filesystem::path& file, std::string_view section,
                         std::string_view key);
// Whether the file holds the key (maybe with an empty value).
bool iniFileHasKey(const std::filesystem::path& file, std::string_view section, std::string_view key);
// Why the file, when it exists, cannot serve as a file of sections and keys:
// not a regular file, not readable (permissions), not read faithfully (see
// the reading rules), or holding NUL bytes (binary data, whatever a lookup
// would make of it). Nothing when it is missing or fine.
std::optional<std::string> iniFileProblem(const std::filesystem::path& file);
// Whether the file exists and cannot be read faithfully (see the reading rules).
bool iniFileUnreadable(const std::filesystem::path& file);
bool writeIniValue(const std::filesystem::path& file, std::string_view section,
                   std::string_view key, std::string_view value);

// Several values written in order with one replacement of the file: the same
// result as writing them one by one, with one disk write instead of many.
// Nothing is written when one of them is refused.
struct IniAssignment {
    std::string section;
    std::string key;
    std::string value;
};
bool writeIniValues(const std::filesystem::path& file, const std::vector<IniAssignment>& values);

}  // namespace morvaine
