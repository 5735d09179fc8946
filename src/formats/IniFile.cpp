#include "formats/IniFile.h"

#include "text/TextHelpers.h"
#include "text/Errors.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdint>
#include <ctime>
#include <memory>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace morvaine {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// One line of the content: [begin, end) without its line end; next is where
// the following line starts (past the LF, or the content's size).
struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t next = 0;
    bool hasLineEnd = false;
};

enum class LineKind { Other, Comment, Section, Key };

struct ParsedLine {
    LineKind kind = LineKind::Other;
    std::string_view name;    // section or key name, trimmed
    std::size_t afterEquals = 0; // Key: just past "=" (absolute offset)
    std::size_t valueBegin = 0;  // Key: first non-blank after "=" (absolute offset)
    std::size_t valueEnd = 0;    // Key: end of the line's text (absolute offset)
};

ParsedLine parseLine(std::string_view content, const Line& line) {
    ParsedLine p;
    std::string_view text = content.substr(line.begin, line.end - line.begin);
    std::string_view t = trimmed(text, kIniBlanks);
    if (t.empty()) return p;
    if (t.front() == ';') {
        p.kind = LineKind::Comment;
        return p;
    }
    if (t.front() == '[') {
        auto close = t.find(']');
        if (close != std::string_view::npos) {
            p.kind = LineKind::Section;
            p.name = trimmed(t.substr(1, close - 1), kIniBlanks);
            return p;
        }
    }
    auto eq = text.find('=');
    if (eq == std::string_view::npos) return p;
    std::string_view name = trimmed(text.substr(0, eq), kIniBlanks);
    if (name.empty()) return p;
    p.kind = LineKind::Key;
    p.name = name;
    std::size_t v = line.begin + eq + 1;
    p.afterEquals = v;
    while (v < line.end && kIniBlanks.find(content[v]) != std::string_view::npos) ++v;
    p.valueBegin = v;
    p.valueEnd = line.end;
    return p;
}

// Walks the lines of content, handing each (line, parsed) to visit.
template <typename Visit>
void forEachLine(std::string_view content, Visit visit) {
    std::size_t pos = content.substr(0, kBom.size()) == kBom ? kBom.size() : 0;
    while (pos < content.size()) {
        Line line;
        line.begin = pos;
        auto lf = content.find('\n', pos);
        if (lf == std::string_view::npos) {
            line.end = content.size();
            line.next = content.size();
        } else {
            line.end = lf;
            line.next = lf + 1;
            line.hasLineEnd = true;
        }
        if (line.end > line.begin && content[line.end - 1] == '\r') --line.end;
        visit(line, parseLine(content, line));
        pos = line.next;
    }
}

// Where (section, key) is, or where it would go.
struct Location {
    bool sectionFound = false;
    bool keyFound = false;
    // key found: the value's place in the content
    std::size_t afterEquals = 0, valueBegin = 0, valueEnd = 0;
    // key missing, section found: the line after which a new key goes
    Line insertAfter;
};

Location locate(std::string_view content, std::string_view section, std::string_view key) {
    Location loc;
    bool inSection = false;
    bool inFirstBlock = false;
    bool firstBlockDone = false;
    forEachLine(content, [&](const Line& line, const ParsedLine& p) {
        if (loc.keyFound) return;
        if (p.kind == LineKind::Section) {
            inSection = equalIgnoringCase(p.name, section);
            if (inSection && !loc.sectionFound) {
                loc.sectionFound = true;
                inFirstBlock = true;
                loc.insertAfter = line;
            } else if (inFirstBlock) {
                inFirstBlock = false;
                firstBlockDone = true;
            }
            return;
        }
        if (!inSection || p.kind != LineKind::Key) return;
        if (inFirstBlock && !firstBlockDone) loc.insertAfter = line;
        if (equalIgnoringCase(p.name, key)) {
            loc.keyFound = true;
            loc.afterEquals = p.afterEquals;
            loc.valueBegin = p.valueBegin;
            loc.valueEnd = p.valueEnd;
        }
    });
    return loc;
}

// The first n characters (code points) of valid UTF-8 text.
std::string firstChars(std::string s, std::size_t n) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (count == n) {
                s.resize(i);
                return s;
            }
            ++count;
        }
    }
    return s;
}

bool validName(std::string_view name, bool isSection) {
    if (name.empty() || trimmed(name, kIniBlanks).size() != name.size()) return false;
    if (name.find_first_of("\r\n") != std::string_view::npos) return false;
    if (name.find('\0') != std::string_view::npos) return false;
    if (isSection) return name.find(']') == std::string_view::npos;
    return name.find('=') == std::string_view::npos && name.front() != ';' && name.front() != '[';
}

// --- failure reporting --------------------------------------------------------

std::mutex gFailureMutex;
IniFailureHandler gFailureHandler;
std::set<std::string> gFailedFiles;  // files whose failure was reported already

void reportFailure(const std::filesystem::path& file, int number, const std::string& description,
                   const std::string& operation) {
    IniFailureHandler handler;
    {
        std::lock_guard<std::mutex> lock(gFailureMutex);
        if (!gFailedFiles.insert(file.string() + '\n' + operation).second) return;
        handler = gFailureHandler;
    }
    if (handler) handler(number, description, operation);
}

void reportFailure(const std::filesystem::path& file, const MorvaineError& e, const std::string& operation) {
    reportFailure(file, e.number(), e.description(), operation);
}

void clearFailure(const std::filesystem::path& file, const std::string& operation) {
    std::lock_guard<std::mutex> lock(gFailureMutex);
    gFailedFiles.erase(file.string() + '\n' + operation);
}

const char* const kGet = "GetINIFile";
const char* const kWrite = "WriteINIFile";

enum class ReadStatus { Ok, Missing, NotRegular, Failed };

// What tells one version of a file from another: a file replaced (a new
// inode), rewritten in place (a new size or new times) or touched differs.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    explicit FileStamp(const struct stat& st)
        : device(st.st_dev), inode(st.st_ino), size(st.st_size), modified(st.st_mtim), changed(st.st_ctim) {}
    bool operator==(const FileStamp& o) const {
        return device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
               changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
    }
};

// An open file, closed on every way out.
struct OpenFile {
    int fd = -1;
    OpenFile() = default;
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() {
        if (fd >= 0) ::close(fd);
    }
};

// Opens the file for reading without ever waiting: a FIFO or a device named
// like a settings or language file would otherwise block the program at its
// first text. Missing when the file does not exist; NotRegular for anything
// but a regular file (a folder fails with EISDIR as it always did).
ReadStatus openRegular(const std::filesystem::path& file, OpenFile& open, struct stat& st, int& err) {
    open.fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (open.fd < 0) {
        err = errno;
        return (err == ENOENT || err == ENOTDIR) ? ReadStatus::Missing : ReadStatus::Failed;
    }
    if (::fstat(open.fd, &st) != 0) {
        err = errno;
        return ReadStatus::Failed;
    }
    if (S_ISDIR(st.st_mode)) {
        err = EISDIR;
        return ReadStatus::Failed;
    }
    return S_ISREG(st.st_mode) ? ReadStatus::Ok : ReadStatus::NotRegular;
}

// Reads at most limit bytes of the open file.
ReadStatus readOpenFile(const OpenFile& open, std::size_t limit, std::string& out, bool& truncated, int& err) {
    truncated = false;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(open.fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            return ReadStatus::Failed;
        }
        if (n == 0) break;
        std::size_t room = limit - out.size();
        if (static_cast<std::size_t>(n) > room) {
            out.append(buf, room);
            truncated = true;
            break;
        }
        out.append(buf, static_cast<std::size_t>(n));
    }
    return ReadStatus::Ok;
}

// Reads at most limit bytes of the file. Missing when the file does not exist.
ReadStatus readFileBytes(const std::filesystem::path& file, std::size_t limit, std::string& out,
                         bool& truncated, int& err) {
    out.clear();
    truncated = false;
    OpenFile open;
    struct stat st {};
    const ReadStatus status = openRegular(file, open, st, err);
    if (status != ReadStatus::Ok) return status;
    return readOpenFile(open, limit, out, truncated, err);
}

MorvaineError unreadableError(const std::filesystem::path& file, const std::string& why) {
    return MorvaineError(errnum::kPathFileAccess,
                         "The program cannot read " + file.string() + ": " + why +
                             ". It is left as it is; save it as UTF-8 or plain text with LF or CR LF line ends.");
}

MorvaineError notRegularError(const std::filesystem::path& file) {
    return MorvaineError(errnum::kPathFileAccess, "Not a regular file: " + file.string());
}

// --- the read cache -----------------------------------------------------------------
//
// The program looks its texts and settings up one key at a time, hundreds of
// them at a start. Each file is read and indexed once and kept while it stays
// the same version, so a lookup costs one open and one fstat, whatever the
// file's size; a file changed while the program runs is read again at the
// next lookup.

// Section and key lowered, hashed (FNV-1a) without building a text: a
// language file can hold a million keys.
std::uint64_t pairHash(std::string_view section, std::string_view key) {
    std::uint64_t h = 14695981039346656037ull;
    const auto mix = [&h](unsigned char c) {
        h ^= c;
        h *= 1099511628211ull;
    };
    for (const char c : section) mix(static_cast<unsigned char>(lowerAscii(c)));
    // The section's length keeps ("ab", "c") apart from ("a", "bc").
    for (std::size_t n = section.size(); n != 0; n >>= 8) mix(static_cast<unsigned char>(n & 0xFF));
    mix(0xFF);
    for (const char c : key) mix(static_cast<unsigned char>(lowerAscii(c)));
    return h;
}

// A file's content with where each (section, key) value lies: one flat
// table sorted by hash, file order kept among equal hashes so that the first
// of a key named twice wins, as iniLookup has it.
struct IniIndex {
    struct Entry {
        std::uint64_t hash = 0;
        std::string_view section;  // into content
        std::string_view key;
        std::size_t valueBegin = 0;
        std::size_t valueEnd = 0;
    };
    std::string content;
    std::vector<Entry> entries;
    std::optional<std::string> unreadable;  // why the content cannot be read faithfully

    const Entry* find(std::string_view section, std::string_view key) const {
        const std::uint64_t h = pairHash(section, key);
        auto it = std::lower_bound(entries.begin(), entries.end(), h,
                                   [](const Entry& e, std::uint64_t v) { return e.hash < v; });
        for (; it != entries.end() && it->hash == h; ++it)
            if (equalIgnoringCase(it->section, section) && equalIgnoringCase(it->key, key)) return &*it;
        return nullptr;
    }
};

std::shared_ptr<const IniIndex> buildIndex(std::string content) {
    auto index = std::make_shared<IniIndex>();
    index->content = std::move(content);
    index->unreadable = iniUnreadableReason(index->content);
    if (index->unreadable) return index;
    index->entries.reserve(static_cast<std::size_t>(std::count(index->content.begin(), index->content.end(), '\n')) + 1);
    std::string_view current;
    bool inSection = false;
    forEachLine(index->content, [&](const Line&, const ParsedLine& p) {
        if (p.kind == LineKind::Section) {
            current = p.name;
            inSection = true;
        } else if (p.kind == LineKind::Key && inSection) {
            index->entries.push_back({pairHash(current, p.name), current, p.name, p.valueBegin, p.valueEnd});
        }
    });
    std::stable_sort(index->entries.begin(), index->entries.end(),
                     [](const IniIndex::Entry& x, const IniIndex::Entry& y) { return x.hash < y.hash; });
    return index;
}

// A file whose modification time is this close to the moment it was read may
// still change within the same tick of the file system's clock (2 s on some
// file systems) without its stamp showing it: it is not kept.
constexpr long kSettledSeconds = 3;

struct CachedFile {
    std::string path;
    FileStamp stamp;
    std::shared_ptr<const IniIndex> index;
};

constexpr std::size_t kCachedFiles = 4;  // the settings, the language, the user store and one more
std::mutex gCacheMutex;
std::vector<CachedFile> gCache;  // most recently used last

std::shared_ptr<const IniIndex> cachedIndex(const std::string& path, const FileStamp& stamp) {
    std::lock_guard<std::mutex> lock(gCacheMutex);
    for (auto it = gCache.begin(); it != gCache.end(); ++it) {
        if (it->path != path) continue;
        if (!(it->stamp == stamp)) {
            gCache.erase(it);
            return nullptr;
        }
        CachedFile hit = std::move(*it);
        gCache.erase(it);
        gCache.push_back(std::move(hit));
        return gCache.back().index;
    }
    return nullptr;
}

void keepIndex(const std::string& path, const FileStamp& stamp, std::shared_ptr<const IniIndex> index,
               const timespec& readStart) {
    if (stamp.modified.tv_sec > readStart.tv_sec - kSettledSeconds) return;
    std::lock_guard<std::mutex> lock(gCacheMutex);
    std::erase_if(gCache, [&](const CachedFile& c) { return c.path == path; });
    if (gCache.size() >= kCachedFiles) gCache.erase(gCache.begin());
    gCache.push_back(CachedFile{path, stamp, std::move(index)});
}

// The index of the file's current version: Missing, NotRegular or Failed
// (err set) when there is none.
ReadStatus fileIndex(const std::filesystem::path& file, std::shared_ptr<const IniIndex>& index, int& err) {
    timespec readStart{};
    ::clock_gettime(CLOCK_REALTIME, &readStart);
    OpenFile open;
    struct stat st {};
    const ReadStatus status = openRegular(file, open, st, err);
    if (status != ReadStatus::Ok) return status;
    const FileStamp stamp(st);
    index = cachedIndex(file.string(), stamp);
    if (index) return ReadStatus::Ok;
    std::string content;
    content.reserve(std::min<std::size_t>(static_cast<std::size_t>(st.st_size), kIniMaxFileBytes));
    bool truncated = false;
    if (readOpenFile(open, kIniMaxFileBytes, content, truncated, err) != ReadStatus::Ok) return ReadStatus::Failed;
    index = buildIndex(std::move(content));
    keepIndex(file.string(), stamp, index, readStart);
    return ReadStatus::Ok;
}

// The text a value's raw bytes read as, by the reading rules.
std::string valueText(std::string_view value, bool capped = true) {
    auto nul = value.find('\0');
    if (nul != std::string_view::npos) value = value.substr(0, nul);
    value = trimmed(value, kIniBlanks);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    // Cut early so that a huge value is never converted whole: a kept
    // character takes at most 4 bytes. The cut backs off continuation bytes
    // so that valid UTF-8 stays valid.
    constexpr std::size_t kMaxBytes = 4 * kIniValueMaxChars;
    if (!capped) return fileTextToUtf8(value);
    if (value.size() > kMaxBytes) {
        std::size_t cut = kMaxBytes;
        for (int k = 0; k < 3 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80; ++k) --cut;
        value = value.substr(0, cut);
    }
    std::string text = fileTextToUtf8(value);
    return firstChars(std::move(text), kIniValueMaxChars);
}

}  // namespace

// --- in-memory operations -------------------------------------------------------

std::optional<std::string> iniUnreadableReason(std::string_view content) {
    switch (wideEncodingOf(content)) {
        case WideEncoding::Utf32: return std::string("it is written in UTF-32");
        case WideEncoding::Utf16: return std::string("it is written in UTF-16");
        case WideEncoding::None: break;
    }
    for (std::size_t cr = content.find('\r'); cr != std::string_view::npos; cr = content.find('\r', cr + 1)) {
        if (cr + 1 < content.size() && content[cr + 1] != '\n')
            return std::string("its lines end with a lone CR or with LF CR");
    }
    return std::nullopt;
}

std::string iniLookup(std::string_view content, std::string_view section, std::string_view key) {
    Location loc = locate(content, section, key);
    if (!loc.keyFound) return {};
    return valueText(content.substr(loc.valueBegin, loc.valueEnd - loc.valueBegin));
}

bool iniHasSection(std::string_view content, std::string_view section) {
    return locate(content, section, {}).sectionFound;
}

bool iniHasKey(std::string_view content, std::string_view section, std::string_view key) {
    return locate(content, section, key).keyFound;
}

std::vector<IniEntry> iniEntries(std::string_view content) {
    std::vector<IniEntry> out;
    std::string_view current;
    bool inSection = false;
    forEachLine(content, [&](const Line&, const ParsedLine& p) {
        if (p.kind == LineKind::Section) {
            current = p.name;
            inSection = true;
        } else if (p.kind == LineKind::Key && inSection) {
            out.push_back({std::string(current), std::string(p.name)});
        }
    });
    return out;
}

std::vector<IniLine> iniLines(std::string_view content) {
    std::vector<IniLine> out;
    std::string current;
    int number = 0;
    forEachLine(content, [&](const Line& line, const ParsedLine& p) {
        ++number;
        IniLine l;
        l.number = number;
        switch (p.kind) {
        case LineKind::Comment: return;
        case LineKind::Section:
            current = std::string(p.name);
            l.kind = IniLineKind::Section;
            l.section = current;
            break;
        case LineKind::Key:
            l.kind = IniLineKind::Key;
            l.section = current;
            l.key = std::string(p.name);
            l.value = valueText(content.substr(p.valueBegin, p.valueEnd - p.valueBegin), false);
            break;
        case LineKind::Other:
            if (trimmed(content.substr(line.begin, line.end - line.begin), kIniBlanks).empty()) return;
            l.section = current;
            break;
        }
        out.push_back(std::move(l));
    });
    return out;
}

std::optional<std::string> iniSetValue(std::string_view content, std::string_view section,
                                       std::string_view key, std::string_view value) {
    if (!validName(section, true) || !validName(key, false)) return std::nullopt;
    if (value.find_first_of("\r\n") != std::string_view::npos) return std::nullopt;
    if (value.find('\0') != std::string_view::npos) return std::nullopt;

    const auto firstLf = content.find('\n');
    const std::string_view eol =
        (firstLf != std::string_view::npos && firstLf > 0 && content[firstLf - 1] == '\r') ? "\r\n"
                                                                                          : "\n";
    Location loc = locate(content, section, key);
    std::string out;
    out.reserve(content.size() + section.size() + key.size() + value.size() + 8);
    if (loc.keyFound) {
        // A value with blanks of its own (the unit's " mm") replaces the old
        // blanks: kept too, they would grow by one at every write.
        const bool ownBlanks = !value.empty() && kIniBlanks.find(value.front()) != std::string_view::npos;
        out.append(content.substr(0, ownBlanks ? loc.afterEquals : loc.valueBegin));
        out.append(value);
        out.append(content.substr(loc.valueEnd));
    } else if (loc.sectionFound) {
        const Line& at = loc.insertAfter;
        out.append(content.substr(0, at.next));
        if (!at.hasLineEnd) out.append(eol);
        out.append(key).append("=").append(value).append(eol);
        out.append(content.substr(at.next));
    } else {
        out.append(content);
        if (!content.empty() && content.back() != '\n') out.append(eol);
        out.append("[").append(section).append("]").append(eol);
        out.append(key).append("=").append(value).append(eol);
    }
    return out;
}

// --- file operations ----------------------------------------------------------------

void setIniFailureHandler(IniFailureHandler handler) {
    std::lock_guard<std::mutex> lock(gFailureMutex);
    gFailureHandler = std::move(handler);
    gFailedFiles.clear();
}

std::string iniFailureText(int number, const std::string& description, const std::string& operation) {
    return std::to_string(number) + description + "\n" + operation;
}

std::string readIniValue(const std::filesystem::path& file, std::string_view section,
                         std::string_view key) {
    std::shared_ptr<const IniIndex> index;
    int err = 0;
    switch (fileIndex(file, index, err)) {
        case ReadStatus::Missing:
            return {};
        case ReadStatus::NotRegular:
            reportFailure(file, notRegularError(file), kGet);
            return {};
        case ReadStatus::Failed:
            reportFailure(file, errorFromErrno(err, file.string()), kGet);
            return {};
        case ReadStatus::Ok:
            break;
    }
    if (index->unreadable) {
        reportFailure(file, unreadableError(file, *index->unreadable), kGet);
        return {};
    }
    clearFailure(file, kGet);
    const IniIndex::Entry* found = index->find(section, key);
    if (!found) return {};
    return valueText(std::string_view(index->content).substr(found->valueBegin, found->valueEnd - found->valueBegin));
}

bool iniFileHasKey(const std::filesystem::path& file, std::string_view section, std::string_view key) {
    std::shared_ptr<const IniIndex> index;
    int err = 0;
    if (fileIndex(file, index, err) != ReadStatus::Ok || index->unreadable) return false;
    return index->find(section, key) != nullptr;
}

std::optional<std::string> iniFileProblem(const std::filesystem::path& file) {
    std::shared_ptr<const IniIndex> index;
    int err = 0;
    switch (fileIndex(file, index, err)) {
        case ReadStatus::Missing: return std::nullopt;
        case ReadStatus::NotRegular: return std::string("it is not a regular file (a folder, a device or a pipe)");
        case ReadStatus::Failed: return std::string("it cannot be read: ") + std::strerror(err);
        case ReadStatus::Ok: break;
    }
    if (index->unreadable) return index->unreadable;
    if (index->content.find('\0') != std::string::npos)
        return std::string("it holds NUL bytes: it is not a text file");
    return std::nullopt;
}

bool iniFileUnreadable(const std::filesystem::path& file) {
    std::shared_ptr<const IniIndex> index;
    int err = 0;
    return fileIndex(file, index, err) == ReadStatus::Ok && index->unreadable.has_value();
}

bool writeIniValue(const std::filesystem::path& file, std::string_view section,
                   std::string_view key, std::string_view value) {
    return writeIniValues(file, {IniAssignment{std::string(section), std::string(key), std::string(value)}});
}

bool writeIniValues(const std::filesystem::path& file, const std::vector<IniAssignment>& values) {
    std::string content;
    bool truncated = false;
    int err = 0;
    ReadStatus status = readFileBytes(file, kIniMaxFileBytes + 1, content, truncated, err);
    if (status == ReadStatus::NotRegular) {
        reportFailure(file, notRegularError(file), kWrite);
        return false;
    }
    if (status == ReadStatus::Failed) {
        reportFailure(file, errorFromErrno(err, file.string()), kWrite);
        return false;
    }
    if (content.size() > kIniMaxFileBytes) {
        reportFailure(file, errnum::kPathFileAccess,
                      "File too large to be a settings file: " + file.string(), kWrite);
        return false;
    }
    if (auto why = iniUnreadableReason(content)) {
        reportFailure(file, unreadableError(file, *why), kWrite);
        return false;
    }
    for (const auto& v : values) {
        auto updated = iniSetValue(content, v.section, v.key, v.value);
        if (!updated) {
            reportFailure(file, 5, "Invalid name or value (line break): " + v.section + "/" + v.key,
                          kWrite);
            return false;
        }
        content = std::move(*updated);
    }
    try {
        writeFileAtomically(file, content);
    } catch (const MorvaineError& e) {
        reportFailure(file, e, kWrite);
        return false;
    }
    clearFailure(file, kWrite);
    return true;
}

void reportIniFailure(const std::filesystem::path& file, int number, const std::string& description,
                      const std::string& operation) {
    reportFailure(file, number, description, operation);
}

}  // namespace morvaine
