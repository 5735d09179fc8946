#include "formats/IniFile.h"

#include "text/TextHelpers.h"
#include "text/Errors.h"

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <set>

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
    std::size_t valueBegin = 0, valueEnd = 0;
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

enum class ReadStatus { Ok, Missing, Failed };

// Reads at most limit bytes of the file. Missing when the file does not exist.
ReadStatus readFileBytes(const std::filesystem::path& file, std::size_t limit, std::string& out,
                         bool& truncated, int& err) {
    out.clear();
    truncated = false;
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        err = errno;
        return (err == ENOENT || err == ENOTDIR) ? ReadStatus::Missing : ReadStatus::Failed;
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        err = EISDIR;
        return ReadStatus::Failed;
    }
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            ::close(fd);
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
    ::close(fd);
    return ReadStatus::Ok;
}

}  // namespace

// --- in-memory operations -------------------------------------------------------

std::string iniLookup(std::string_view content, std::string_view section, std::string_view key) {
    Location loc = locate(content, section, key);
    if (!loc.keyFound) return {};
    std::string_view value = content.substr(loc.valueBegin, loc.valueEnd - loc.valueBegin);
    auto nul = value.find('\0');
    if (nul != std::string_view::npos) value = value.substr(0, nul);
    value = trimmed(value, kIniBlanks);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    // Cut early so that a huge value is never converted whole: a kept
    // character takes at most 4 bytes. The cut backs off continuation bytes
    // so that valid UTF-8 stays valid.
    constexpr std::size_t kMaxBytes = 4 * kIniValueMaxChars;
    if (value.size() > kMaxBytes) {
        std::size_t cut = kMaxBytes;
        for (int k = 0; k < 3 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80; ++k) --cut;
        value = value.substr(0, cut);
    }
    std::string text = fileTextToUtf8(value);
    return firstChars(std::move(text), kIniValueMaxChars);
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
        out.append(content.substr(0, loc.valueBegin));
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
    std::string content;
    bool truncated = false;
    int err = 0;
    switch (readFileBytes(file, kIniMaxFileBytes, content, truncated, err)) {
        case ReadStatus::Missing:
            return {};
        case ReadStatus::Failed:
            reportFailure(file, errorFromErrno(err, file.string()), kGet);
            return {};
        case ReadStatus::Ok:
            break;
    }
    clearFailure(file, kGet);
    return iniLookup(content, section, key);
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
    if (status == ReadStatus::Failed) {
        reportFailure(file, errorFromErrno(err, file.string()), kWrite);
        return false;
    }
    if (content.size() > kIniMaxFileBytes) {
        reportFailure(file, errnum::kPathFileAccess,
                      "File too large to be a settings file: " + file.string(), kWrite);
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
