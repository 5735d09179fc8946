// Routines shared by the readers and writers of the program's files: text
// decoding of files written by either system, trimming and letter case,
// finding a file whose name may differ in letter case, and replacing a file
// whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvaine {

// True when s is well-formed UTF-8: no overlong form, no surrogate, nothing
// past U+10FFFF, no sequence cut short.
bool isValidUtf8(std::string_view s);

// Files written in a wide encoding read as 8-bit text only give NULs and
// nonsense: UTF-32 shows as its byte-order mark or as three NULs beside the
// first character, UTF-16 as its byte-order mark or a NUL beside the first
// character (UTF-32 is told first, since it would pass for UTF-16).
enum class WideEncoding { None, Utf16, Utf32 };
WideEncoding wideEncodingOf(std::string_view bytes);

// Appends the UTF-8 form of the code point cp (at most U+10FFFF).
void appendUtf8(std::string& out, std::uint32_t cp);

// Windows-1252 to UTF-8, the 8-bit code page files of the other system are
// written in; its five unassigned bytes keep their C1 code points.
std::string windows1252ToUtf8(std::string_view s);

// Text read from a file as UTF-8: kept when it already is, else taken as
// Windows-1252.
std::string fileTextToUtf8(std::string_view s);

// The number of code points of a UTF-8 text.
std::size_t codePointCount(std::string_view utf8);

// Text from a file made safe to print on a terminal: the C0 controls and DEL
// as \xHH (ESC is "\x1b"), the C1 controls U+0080..U+009F as \u00HH, and a
// backslash doubled so that no escape can be forged. Everything else is kept.
std::string escapedForTerminal(std::string_view utf8);

// A JSON string literal of the text, quotes included: '"' and '\' escaped,
// LF, CR and TAB as \n \r \t, every other C0 control, DEL and the C1
// controls as \u00HH, so that no control reaches the terminal the JSON is
// shown on.
std::string jsonQuoted(std::string_view utf8);

// What the readers drop around a name or a value. They differ on purpose and
// each keeps its own: a line of a rib components or airfoil file loses blanks
// and TABs; an INI line also the CR of a CR LF end and the VT and FF a hand
// edit can leave; a typed length also the line ends pasted with it.
inline constexpr std::string_view kBlanks = " \t";
inline constexpr std::string_view kIniBlanks = " \t\r\v\f";
inline constexpr std::string_view kEntryBlanks = " \t\r\n";

// s without the characters of drop at either end.
std::string_view trimmed(std::string_view s, std::string_view drop = kBlanks);

// c lowered when it is an ASCII letter, else as it is; s with its ASCII
// letters lowered, every other byte kept.
char lowerAscii(char c);
std::string lowerAscii(std::string s);

// a and b are the same but for the letter case of ASCII letters.
bool equalIgnoringCase(std::string_view a, std::string_view b);

// The regular file called name in folder: that exact name, else the first in
// name order that equals it but for ASCII letter case, so that two files
// differing only in case give the same answer on every run. Nothing when
// there is none (folders and devices are never chosen).
std::optional<std::filesystem::path> findFileIgnoringCase(const std::filesystem::path& folder,
                                                          std::string_view name);

// The file a writer given path replaces: path itself, or for a symbolic link
// the file the link names (followed to its end), so that the link stays.
// Throws MorvaineError for a path that exists and is not a regular file (a
// folder, a device, a FIFO: 75), a file this process may not write (70: the
// rename would replace it all the same), a bad name (52) or a loop of links.
std::filesystem::path fileToReplace(const std::filesystem::path& path);

// Writes content to path through a temporary file of the same folder that is
// renamed over path only once complete and flushed to disk: a failure leaves
// an earlier file of that name as it was and no temporary behind. A symbolic
// link keeps pointing where it did: the temporary is written beside the
// file it names and renamed over that file. A replaced
// file keeps its permissions; a new one gets the usual ones. Throws
// MorvaineError (fileToReplace's refusals; errorFromErrno: 61 disk full, 70 permission denied, 76 path
// not found, 52 bad file name, 75 any other access error).
void writeFileAtomically(const std::filesystem::path& path, std::string_view content);

// Writes content to path as writeFileAtomically does, but only when nothing
// of that name exists (not even a symbolic link): false, and nothing written,
// when something does. Throws MorvaineError as writeFileAtomically.
bool writeNewFileAtomically(const std::filesystem::path& path, std::string_view content);

// Many files written as writeFileAtomically writes one, with a single flush
// to disk for all of them instead of one per file: each goes to a temporary
// beside its target as it is added, and only commit() puts them in place,
// in the order added. Temporaries not committed are removed.
class AtomicFileSet {
public:
    AtomicFileSet() = default;
    AtomicFileSet(const AtomicFileSet&) = delete;
    AtomicFileSet& operator=(const AtomicFileSet&) = delete;
    ~AtomicFileSet();

    // Throws MorvaineError as writeFileAtomically; the files added before stay pending.
    void add(const std::filesystem::path& path, std::string_view content);
    // Flushes the pending files to disk, then renames each over its target,
    // all or none: when one cannot be flushed or renamed, the files put in
    // place before it are taken back (an earlier file of that name returns
    // where the file system keeps a second name for it, else the name is left
    // empty) and it throws. Termination signals wait for the last rename. No
    // temporary stays behind.
    void commit();

private:
    struct Pending {
        std::filesystem::path path, target;
        std::string temporary;
    };
    std::vector<Pending> pending_;
};
// --- cleaning up after an interrupted run ------------------------------------

// The temporary files the writes above make are named
// ".NAME.morvaine-PID-XXXXXX" beside their target: recognisable, and stale
// once process PID is gone (SIGKILL, power loss). Each write sweeps the stale
// ones of its folder before it makes its own.
inline constexpr std::string_view kTemporaryTag = ".morvaine-";

// On SIGTERM, SIGINT or SIGHUP, the temporary files being written (however
// many) and the paths registered below are removed and the program ends as
// the signal would have ended it; during AtomicFileSet::commit only once the
// set is in place. Call once at the start of main().
void cleanUpOnTermination();
// A folder of the run's own (a runtime folder) removed on those signals,
// when it is empty by then. False when the path is too long to keep.
bool removeOnTermination(const std::filesystem::path& folder);
void keepOnTermination(const std::filesystem::path& folder);

}  // namespace morvaine
