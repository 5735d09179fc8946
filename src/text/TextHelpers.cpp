#include "text/TextHelpers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <signal.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <csignal>
#include <cstring>
#include <cerrno>
#include <cstdio>  // renameat2
#include <vector>

#include "text/Errors.h"

namespace morvaine {

// ---------------------------------------------------------------------------------
// Text

WideEncoding wideEncodingOf(std::string_view bytes) {
    using namespace std::string_view_literals;
    if (bytes.substr(0, 4) == "\xFF\xFE\0\0"sv || bytes.substr(0, 4) == "\0\0\xFE\xFF"sv ||
        (bytes.size() >= 4 && ((bytes[0] != '\0' && bytes.substr(1, 3) == "\0\0\0"sv) ||
                               (bytes.substr(0, 3) == "\0\0\0"sv && bytes[3] != '\0'))))
        return WideEncoding::Utf32;
    if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF" ||
        (bytes.size() >= 2 && (bytes[0] == '\0' || bytes[1] == '\0')))
        return WideEncoding::Utf16;
    return WideEncoding::None;
}

bool isValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {  // C0 and C1 could only start overlong forms
            extra = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + extra >= s.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

void appendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string windows1252ToUtf8(std::string_view s) {
    // 0x80..0x9F are where the code page differs from Latin-1.
    static constexpr std::uint16_t k80[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    std::string out;
    out.reserve(s.size() * 2);
    for (char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        appendUtf8(out, c >= 0x80 && c < 0xA0 ? k80[c - 0x80] : c);
    }
    return out;
}

std::string fileTextToUtf8(std::string_view s) {
    return isValidUtf8(s) ? std::string(s) : windows1252ToUtf8(s);
}

std::size_t codePointCount(std::string_view utf8) {
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::string_view trimmed(std::string_view s, std::string_view drop) {
    const auto first = s.find_first_not_of(drop);
    if (first == std::string_view::npos) return s.substr(s.size());
    return s.substr(first, s.find_last_not_of(drop) - first + 1);
}

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string lowerAscii(std::string s) {
    for (auto& c : s) c = lowerAscii(c);
    return s;
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    return true;
}

// ---------------------------------------------------------------------------------
// Files

std::optional<std::filesystem::path> findFileIgnoringCase(const std::filesystem::path& folder,
                                                          std::string_view name) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path exact = folder / std::string(name);
    if (fs::is_regular_file(exact, ec)) return exact;
    const std::string wanted = lowerAscii(std::string(name));
    std::vector<fs::path> candidates;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (lowerAscii(it->path().filename().string()) == wanted) candidates.push_back(it->path());
    }
    // Directory order differs between file systems and runs; name order does not.
    std::sort(candidates.begin(), candidates.end());
    for (const auto& c : candidates)
        if (fs::is_regular_file(c, ec)) return c;
    return std::nullopt;
}

namespace {

// 0, or the errno of the failed write.
int writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return ENOSPC;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

mode_t newFileMode(const std::filesystem::path& target) {
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

std::filesystem::path fileToReplace(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    if (path.empty() || !path.has_filename()) throw MorvaineError(errnum::kBadFileName, "Bad file name");
    fs::path target = path;
    // A symbolic link stays a link: the file it names is the one replaced.
    for (int hops = 0;; ++hops) {
        struct stat st {};
        if (::lstat(target.c_str(), &st) != 0) {
            if (errno == ENOENT) return target;  // a new file
            throw errorFromErrno(errno, path.string());
        }
        if (S_ISREG(st.st_mode)) {
            // rename() asks only the folder: a file its owner made read-only
            // would be replaced all the same.
            if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
                throw errorFromErrno(errno, path.string());
            return target;
        }
        if (!S_ISLNK(st.st_mode))
            throw MorvaineError(errnum::kPathFileAccess, "Not a regular file: " + path.string());
        if (hops >= 40) throw errorFromErrno(ELOOP, path.string());
        std::error_code ec;
        const fs::path next = fs::read_symlink(target, ec);
        if (ec) throw errorFromErrno(ec.value(), path.string());
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
}

namespace {

// Paths the signal handler removes, as many as a run makes (a whole wing
// stages hundreds of files). A handler may touch nothing that allocates or
// locks, so the slots live in chunks that are only ever added, each slot's
// buffer is made once and kept, and a slot is read only while it is marked
// in use.
struct PathSlot {
    std::atomic<bool> claimed{false};
    std::atomic<bool> used{false};
    char* path = nullptr;  // PATH_MAX bytes once the slot is first claimed
};

class PathRegistry {
public:
    // The slot now holding path, or nullptr when the path is too long to keep.
    PathSlot* add(const std::string& path) {
        if (path.size() >= kPathBytes) return nullptr;
        for (std::size_t c = 0; c < kChunks; ++c) {
            PathSlot* chunk = chunkAt(c);
            for (std::size_t i = 0; i < chunkSize(c); ++i) {
                PathSlot& slot = chunk[i];
                bool expected = false;
                if (!slot.claimed.compare_exchange_strong(expected, true)) continue;
                if (!slot.path) slot.path = new char[kPathBytes];
                std::memcpy(slot.path, path.c_str(), path.size() + 1);
                slot.used.store(true);
                return &slot;
            }
        }
        return nullptr;
    }
    static void release(PathSlot* slot) {
        if (!slot) return;
        slot->used.store(false);
        slot->claimed.store(false);
    }
    // The slot holding path, or nullptr.
    PathSlot* find(const std::string& path) {
        for (std::size_t c = 0; c < kChunks; ++c) {
            PathSlot* chunk = chunks_[c].load();
            if (!chunk) break;
            for (std::size_t i = 0; i < chunkSize(c); ++i)
                if (chunk[i].used.load() && std::strcmp(chunk[i].path, path.c_str()) == 0) return &chunk[i];
        }
        return nullptr;
    }
    // For the signal handler: each path in use, through remove (unlink or rmdir).
    void removeAll(int (*removePath)(const char*)) {
        for (std::size_t c = 0; c < kChunks; ++c) {
            PathSlot* chunk = chunks_[c].load();
            if (!chunk) break;
            for (std::size_t i = 0; i < chunkSize(c); ++i)
                if (chunk[i].used.load()) removePath(chunk[i].path);
        }
    }

private:
    static constexpr std::size_t kPathBytes = 4096;
    static constexpr std::size_t kChunks = 20;  // 16 slots, then twice as many each time: over 16 million
    static constexpr std::size_t chunkSize(std::size_t c) { return std::size_t{16} << c; }
    PathSlot* chunkAt(std::size_t c) {
        PathSlot* chunk = chunks_[c].load();
        if (chunk) return chunk;
        auto* fresh = new PathSlot[chunkSize(c)];
        if (chunks_[c].compare_exchange_strong(chunk, fresh)) return fresh;
        delete[] fresh;  // another thread added it first
        return chunk;
    }
    std::array<std::atomic<PathSlot*>, kChunks> chunks_{};
};

PathRegistry gTemporaries;
PathRegistry gFolders;

// While a set of files is put in place, a termination signal waits for the
// last rename, so that the folder never holds half of the set.
std::atomic<int> gPuttingInPlace{0};
std::atomic<int> gDeferredSignal{0};
void removeAndEnd(int signo);

// Temporaries of writers that are gone: ".NAME.morvaine-PID-XXXXXX" whose
// PID names no running process.
void sweepStaleTemporaries(const std::filesystem::path& folder) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name[0] != '.') continue;
        const auto tag = name.rfind(kTemporaryTag);
        if (tag == std::string::npos) continue;
        const auto dash = name.find('-', tag + kTemporaryTag.size());
        if (dash == std::string::npos || name.size() - dash != 7) continue;
        long pid = 0;
        const char* first = name.data() + tag + kTemporaryTag.size();
        const auto [ptr, perr] = std::from_chars(first, name.data() + dash, pid);
        if (perr != std::errc() || ptr != name.data() + dash || pid <= 0) continue;
        if (pid == ::getpid()) continue;
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        std::error_code e2;
        if (std::filesystem::is_regular_file(it->symlink_status(e2))) std::filesystem::remove(it->path(), e2);
    }
}

// The temporary file beside target, written whole and flushed to disk, or
// nothing and the error thrown.
std::string completeTemporary(const std::filesystem::path& target, std::string_view content,
                              const std::filesystem::path& reported, bool flush = true) {
    if (!target.has_filename()) throw MorvaineError(errnum::kBadFileName, "Bad file name");
    const std::filesystem::path folder =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    sweepStaleTemporaries(folder);
    std::string tmp = (folder / ("." + target.filename().string() + std::string(kTemporaryTag) +
                                 std::to_string(::getpid()) + "-XXXXXX"))
                          .string();
    // A termination signal between the file's making and its registering would
    // leave it behind: the signals wait for the two steps.
    sigset_t termination, previous;
    ::sigemptyset(&termination);
    for (int signo : {SIGTERM, SIGINT, SIGHUP}) ::sigaddset(&termination, signo);
    ::pthread_sigmask(SIG_BLOCK, &termination, &previous);
    const int fd = ::mkstemp(tmp.data());
    const int makeErr = errno;
    PathSlot* slot = fd >= 0 ? gTemporaries.add(tmp) : nullptr;
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    if (fd < 0) throw errorFromErrno(makeErr, reported.string());

    int err = writeAll(fd, content);
    if (err == 0 && ::fchmod(fd, newFileMode(target)) != 0) err = errno;
    if (err == 0 && flush && ::fsync(fd) != 0) err = errno;
    // Not flushed now: its writing to disk starts at once, so that the flush
    // of a whole set later waits for it only once.
    if (err == 0 && !flush) ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err != 0) {
        ::unlink(tmp.c_str());
        PathRegistry::release(slot);
        throw errorFromErrno(err, reported.string());
    }
    return tmp;
}

// After the rename (or the failure) the temporary is no longer ours to remove.
void forgetTemporary(const std::string& tmp) { PathRegistry::release(gTemporaries.find(tmp)); }

}  // namespace

void writeFileAtomically(const std::filesystem::path& path, std::string_view content) {
    const std::filesystem::path target = fileToReplace(path);
    const std::string tmp = completeTemporary(target, content, path);
    if (::rename(tmp.c_str(), target.c_str()) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        forgetTemporary(tmp);
        throw errorFromErrno(err, path.string());
    }
    forgetTemporary(tmp);
}

AtomicFileSet::~AtomicFileSet() {
    for (const Pending& p : pending_) {
        ::unlink(p.temporary.c_str());
        forgetTemporary(p.temporary);
    }
}

void AtomicFileSet::add(const std::filesystem::path& path, std::string_view content) {
    const std::filesystem::path target = fileToReplace(path);
    std::string tmp = completeTemporary(target, content, path, false);
    pending_.push_back(Pending{path, target, std::move(tmp)});
}

namespace {

// A second name for an existing file, beside it, to put it back with should
// the set fail half-way: empty when target is new or cannot be linked (a file
// system without hard links), and then it cannot be put back.
std::string keepAside(const std::filesystem::path& target) {
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    const std::string stem = (folder / ("." + target.filename().string() + std::string(kTemporaryTag) +
                                        std::to_string(::getpid()) + "-"))
                                 .string();
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned n = (static_cast<unsigned>(::getpid()) * 2654435761u) ^ (++counter * 40503u);
        std::string name = stem;
        for (int i = 0; i < 6; ++i, n /= 62) name.push_back(kLetters[n % 62]);
        if (::link(target.c_str(), name.c_str()) == 0) return name;
        if (errno != EEXIST) return {};
    }
    return {};
}

// Holds termination signals back while a set is put in place; one that came
// meanwhile ends the program afterwards, with the set whole.
class PuttingInPlace {
public:
    PuttingInPlace() { gPuttingInPlace.fetch_add(1); }
    ~PuttingInPlace() {
        if (gPuttingInPlace.fetch_sub(1) == 1)
            if (const int signo = gDeferredSignal.exchange(0)) removeAndEnd(signo);
    }
};

}  // namespace

void AtomicFileSet::commit() {
    if (pending_.empty()) return;
    std::vector<Pending> pending = std::move(pending_);
    pending_.clear();
    const auto dropTemporaries = [&](std::size_t from) {
        for (std::size_t i = from; i < pending.size(); ++i) {
            ::unlink(pending[i].temporary.c_str());
            forgetTemporary(pending[i].temporary);
        }
    };
    for (const Pending& p : pending) {
        const int fd = ::open(p.temporary.c_str(), O_RDONLY | O_CLOEXEC);
        const int err = fd < 0 ? errno : (::fsync(fd) == 0 ? 0 : errno);
        if (fd >= 0) ::close(fd);
        if (err != 0) {
            dropTemporaries(0);
            throw errorFromErrno(err, p.path.string());
        }
    }
    // Put in place only once every one is on disk, and all or none: each file
    // replaced keeps a second name until the last rename, to be put back
    // with should a rename fail.
    PuttingInPlace holdSignals;
    std::vector<std::string> earlier(pending.size());
    for (std::size_t i = 0; i < pending.size(); ++i) earlier[i] = keepAside(pending[i].target);
    std::size_t renamed = 0;
    int err = 0;
    for (; renamed < pending.size(); ++renamed) {
        const Pending& p = pending[renamed];
        if (::rename(p.temporary.c_str(), p.target.c_str()) != 0) {
            err = errno;
            break;
        }
    }
    if (err != 0) {
        for (std::size_t i = renamed; i-- > 0;) {
            if (!earlier[i].empty() && ::rename(earlier[i].c_str(), pending[i].target.c_str()) == 0) earlier[i].clear();
            else if (earlier[i].empty()) ::unlink(pending[i].target.c_str());
        }
    }
    for (const std::string& e : earlier)
        if (!e.empty()) ::unlink(e.c_str());
    for (std::size_t i = 0; i < renamed; ++i) forgetTemporary(pending[i].temporary);
    dropTemporaries(renamed);
    if (err != 0) throw errorFromErrno(err, pending[renamed].path.string());
}

bool writeNewFileAtomically(const std::filesystem::path& path, std::string_view content) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) return false;
    const std::string tmp = completeTemporary(path, content, path);
    // Put in place only where nothing is: a file made meanwhile is kept.
    int err = 0;
    if (::renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) != 0) {
        err = errno;
        if (err == EINVAL || err == ENOSYS) err = ::link(tmp.c_str(), path.c_str()) == 0 ? 0 : errno;
    }
    ::unlink(tmp.c_str());  // gone already after the rename; the link's second name after a link
    forgetTemporary(tmp);
    if (err == EEXIST) return false;
    if (err != 0) throw errorFromErrno(err, path.string());
    return true;
}

namespace {

// Appends c (below 0x100) as prefix and two lower-case hex digits.
void appendHex(std::string& out, const char* prefix, unsigned c) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += prefix;
    out.push_back(kHex[(c >> 4) & 0xF]);
    out.push_back(kHex[c & 0xF]);
}

// The C1 control at s[i], as its UTF-8 form 0xC2 0x80..0x9F, or 0.
unsigned c1ControlAt(std::string_view s, std::size_t i) {
    if (i + 1 < s.size() && static_cast<unsigned char>(s[i]) == 0xC2) {
        const unsigned next = static_cast<unsigned char>(s[i + 1]);
        if (next >= 0x80 && next <= 0x9F) return next;
    }
    return 0;
}

}  // namespace

std::string escapedForTerminal(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const unsigned c = static_cast<unsigned char>(utf8[i]);
        if (const unsigned c1 = c1ControlAt(utf8, i)) {
            appendHex(out, "\\u00", c1);
            ++i;
        } else if (c < 0x20 || c == 0x7F) {
            appendHex(out, "\\x", c);
        } else if (c == '\\') {
            out += "\\\\";
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

std::string jsonQuoted(std::string_view utf8) {
    std::string out = "\"";
    out.reserve(utf8.size() + 2);
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const unsigned c = static_cast<unsigned char>(utf8[i]);
        if (const unsigned c1 = c1ControlAt(utf8, i)) {
            appendHex(out, "\\u00", c1);
            ++i;
            continue;
        }
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20 || c == 0x7F)
                appendHex(out, "\\u00", c);
            else
                out.push_back(static_cast<char>(c));
        }
    }
    return out + "\"";
}

namespace {

void removeAndEnd(int signo) {
    gTemporaries.removeAll(::unlink);
    gFolders.removeAll(::rmdir);
    // End as the signal would have ended the program.
    ::signal(signo, SIG_DFL);
    ::raise(signo);
}

extern "C" void onTermination(int signo) {
    if (gPuttingInPlace.load() > 0) {
        gDeferredSignal.store(signo);
        return;
    }
    removeAndEnd(signo);
}

}  // namespace

void cleanUpOnTermination() {
    struct sigaction sa {};
    sa.sa_handler = onTermination;
    ::sigemptyset(&sa.sa_mask);
    for (int signo : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction old {};
        // A signal the caller's parent chose to ignore (nohup) stays ignored.
        if (::sigaction(signo, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
        ::sigaction(signo, &sa, nullptr);
    }
}

bool removeOnTermination(const std::filesystem::path& folder) { return gFolders.add(folder.string()) != nullptr; }

void keepOnTermination(const std::filesystem::path& folder) { PathRegistry::release(gFolders.find(folder.string())); }

}  // namespace morvaine
