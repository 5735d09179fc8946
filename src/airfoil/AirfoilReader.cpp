#include "airfoil/AirfoilReader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <new>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "text/Texts.h"
#include "units/LengthText.h"
#include "text/TextHelpers.h"
#include "text/Errors.h"

namespace morvaine {

namespace {

// Walks the lines of a text whose lines end with CR LF, CR or LF. A final line
// end does not start another line, as reading a file line by line goes.
class LineCursor {
public:
    explicit LineCursor(std::string_view text) : text_(text) { settle(); }

    bool atEnd() const { return pos_ >= text_.size(); }

    // The current line without its line end; empty at the end.
    std::string_view peek() const { return text_.substr(pos_, lineEnd_ - pos_); }

    // True when the current line is the last one of the text.
    bool onLastLine() const { return next_ >= text_.size(); }

    void drop() {
        pos_ = next_;
        ++number_;
        settle();
    }

    // The current line's number, from 1.
    int number() const { return number_; }

private:
    // Finds where the current line ends and where the next one starts.
    void settle() {
        std::size_t i = std::min(pos_, text_.size());
        while (i < text_.size() && text_[i] != '\n' && text_[i] != '\r') ++i;
        lineEnd_ = i;
        if (i < text_.size()) ++i;
        if (i < text_.size() && text_[i - 1] == '\r' && text_[i] == '\n') ++i;
        next_ = i;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t lineEnd_ = 0;
    std::size_t next_ = 0;
    int number_ = 1;
};

std::string blanksForTabs(std::string_view line) {
    std::string out(line);
    std::replace(out.begin(), out.end(), '\t', ' ');
    return out;
}

bool hasAsciiLetter(std::string_view s) {
    return std::any_of(s.begin(), s.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    });
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Text files hold no control characters but TAB (line ends are already cut
// off); binary data almost always does within its first lines.
bool holdsControlCharacters(std::string_view line) {
    return std::any_of(line.begin(), line.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return (u < 0x20 && c != '\t') || u == 0x7F;
    });
}

// True when word, a field without blanks, is a decimal number as airfoil
// files write them: sign, digits with at most one point, an exponent (E or D).
// numberValue reads as far as a text looks numeric, so "1.#QNAN" would give 1
// and "nan", "inf" or "0x1p3" would give 0, silently bending the outline.
// What follows a complete number is left alone unless it is a letter, a digit
// or "#" or "." that would make the number something else: separators such
// as "," keep reading as they always did.
bool isDecimalWord(std::string_view word) {
    std::size_t i = 0;
    if (i < word.size() && (word[i] == '+' || word[i] == '-')) ++i;
    bool digits = false;
    for (; i < word.size() && isDigit(word[i]); ++i) digits = true;
    if (i < word.size() && word[i] == '.') {
        ++i;
        for (; i < word.size() && isDigit(word[i]); ++i) digits = true;
    }
    if (!digits) return false;
    if (i < word.size() && (word[i] == 'E' || word[i] == 'e' || word[i] == 'D' || word[i] == 'd')) {
        std::size_t j = i + 1;
        if (j < word.size() && (word[j] == '+' || word[j] == '-')) ++j;
        if (j >= word.size() || !isDigit(word[j])) return false;
        while (j < word.size() && isDigit(word[j])) ++j;
        i = j;
    }
    if (i >= word.size()) return true;
    const char c = word[i];
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    return !letter && !isDigit(c) && c != '#' && c != '.';
}

// A title line that is itself a point at X = 1 ("1.0000000 0.1260000E-02").
bool readsAsTrailingEdgePoint(std::string_view line) {
    line = trimmed(line);
    const auto blank = line.find(' ');
    if (blank == std::string_view::npos) return false;
    const std::string_view x = line.substr(0, blank);
    const std::string_view rest = trimmed(line.substr(blank));
    return isDecimalWord(x) && numberValue(x) == 1.0 && isDecimalWord(rest.substr(0, rest.find(' ')));
}

AirfoilReadResult refused(AirfoilReadResult result, AirfoilRefusal refusal) {
    result.status = AirfoilReadStatus::Refused;
    result.refusal = std::move(refusal);
    result.airfoil.points.clear();
    return result;
}

AirfoilRefusal readRefusal(const char* key, const char* messageHead) {
    return AirfoilRefusal{key, {key}, {messageHead, key}, 0, 0};
}

AirfoilReadResult failed(int number, std::string description) {
    AirfoilReadResult result;
    result.status = AirfoilReadStatus::Failed;
    result.errorNumber = number;
    result.errorDescription = std::move(description);
    return result;
}

// The texts a refusal can show, each written out so that the check of the
// language files against the code finds it.
std::string frmopenText(const Texts& texts, std::string_view key) {
    if (key == "11") return texts.text("frmopen", "11");
    if (key == "12") return texts.text("frmopen", "12");
    if (key == "13") return texts.text("frmopen", "13");
    if (key == "14") return texts.text("frmopen", "14");
    if (key == "15") return texts.text("frmopen", "15");
    if (key == "16") return texts.text("frmopen", "16");
    if (key == "17") return texts.text("frmopen", "17");
    if (key == "18") return texts.text("frmopen", "18");
    if (key == "19") return texts.text("frmopen", "19");
    if (key == "23") return texts.text("frmopen", "23");
    if (key == "50") return texts.text("frmopen", "50");
    if (key == "51") return texts.text("frmopen", "51");
    if (key == "52") return texts.text("frmopen", "52");
    if (key == "53") return texts.text("frmopen", "53");
    if (key == "54") return texts.text("frmopen", "54");
    if (key == "55") return texts.text("frmopen", "55");
    if (key == "57") return texts.text("frmopen", "57");
    if (key == "58") return texts.text("frmopen", "58");
    if (key == "59") return texts.text("frmopen", "59");
    if (key == "60") return texts.text("frmopen", "60");
    if (key == "61") return texts.text("frmopen", "61");
    return {};
}

// The duplicate point's text: "16" = X[n] "17" = X[n-1].
std::string duplicateText(const AirfoilRefusal& r, const Texts& texts) {
    return frmopenText(texts, airfoilkey::kDuplicate) + " = " + shortestDecimal(r.x) + " " +
           frmopenText(texts, airfoilkey::kDuplicatePrevious) + "= " + shortestDecimal(r.previousX);
}

// A number written with a decimal comma ("0,95"): read as far as the comma
// it would be 0, and the file would be refused for a reason beside the point.
bool decimalCommaWord(std::string_view word) {
    std::size_t i = 0;
    if (i < word.size() && (word[i] == '+' || word[i] == '-')) ++i;
    const std::size_t digits = i;
    while (i < word.size() && isDigit(word[i])) ++i;
    if (i == digits || i + 1 >= word.size() || word[i] != ',') return false;
    ++i;
    const std::size_t decimals = i;
    while (i < word.size() && isDigit(word[i])) ++i;
    return i > decimals && i == word.size();
}

// The value that is no number: "52" and the line's number.
std::string notANumberText(const AirfoilRefusal& r, const Texts& texts) {
    return frmopenText(texts, r.key) + " " + std::to_string(r.line);
}

// UTF-32 shows as its byte-order mark or as three NULs beside the first character;
// tested before UTF-16, whose test it would pass.
bool looksUtf32(std::string_view bytes) {
    using namespace std::string_view_literals;
    if (bytes.substr(0, 4) == "\xFF\xFE\0\0"sv || bytes.substr(0, 4) == "\0\0\xFE\xFF"sv) return true;
    return bytes.size() >= 4 && ((bytes[0] != '\0' && bytes.substr(1, 3) == "\0\0\0"sv) ||
                                 (bytes.substr(0, 3) == "\0\0\0"sv && bytes[3] != '\0'));
}

// UTF-16 shows as its byte-order mark or as a NUL beside the first character.
bool looksUtf16(std::string_view bytes) {
    return bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF" ||
           (bytes.size() >= 2 && (bytes[0] == '\0' || bytes[1] == '\0'));
}

// Lines ended by LF CR: the first line end is an LF (not after a CR) followed by a CR.
bool endsLinesWithLfCr(std::string_view bytes) {
    const auto lf = bytes.find('\n');
    return lf != std::string_view::npos && lf + 1 < bytes.size() && bytes[lf + 1] == '\r' &&
           (lf == 0 || bytes[lf - 1] != '\r');
}

// What follows Y on its line starts another number: "0.5 0.01 7" would read Y as 0.017.
bool startsANumber(std::string_view rest) {
    if (rest.empty()) return false;
    std::size_t i = 0;
    if (rest[i] == '+' || rest[i] == '-') ++i;
    if (i < rest.size() && rest[i] == '.') ++i;
    return i < rest.size() && isDigit(rest[i]);
}

}  // namespace

std::string shortestDecimal(double value) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

std::string refusalLabel(const AirfoilRefusal& refusal, const Texts& texts) {
    if (refusal.key == airfoilkey::kDuplicate) return duplicateText(refusal, texts);
    if (refusal.key == airfoilkey::kNotANumber || refusal.key == airfoilkey::kThirdNumber ||
        refusal.key == airfoilkey::kDecimalComma)
        return notANumberText(refusal, texts);
    std::string out;
    for (const auto& k : refusal.labelKeys) out += frmopenText(texts, k);
    return out;
}

std::string refusalMessage(const AirfoilRefusal& refusal, const Texts& texts) {
    if (refusal.key == airfoilkey::kDuplicate) return duplicateText(refusal, texts);
    std::string out;
    for (std::size_t i = 0; i < refusal.messageKeys.size(); ++i) {
        if (i > 0) out.push_back('\n');
        const bool withLine = refusal.messageKeys[i] == airfoilkey::kNotANumber ||
                              refusal.messageKeys[i] == airfoilkey::kThirdNumber ||
                              refusal.messageKeys[i] == airfoilkey::kDecimalComma;
        out += withLine ? notANumberText(refusal, texts)
                                                                  : frmopenText(texts, refusal.messageKeys[i]);
    }
    return out;
}

AirfoilReadResult readAirfoilBytes(std::string_view bytes) {
    using namespace airfoilkey;
    AirfoilReadResult result;
    result.status = AirfoilReadStatus::Accepted;
    Airfoil& a = result.airfoil;

    if (looksUtf32(bytes)) return refused(std::move(result), readRefusal(kUtf32, kCannotRead));
    if (looksUtf16(bytes)) return refused(std::move(result), readRefusal(kUtf16, kCannotRead));
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    if (endsLinesWithLfCr(bytes)) return refused(std::move(result), readRefusal(kLfCr, kCannotRead));
    LineCursor lines(bytes);

    // Line 1: a title when it holds an ASCII letter, else already the first point.
    // A title may hold stray control characters (they are escaped wherever
    // it is shown); they tell binary data only when no point list follows.
    const bool controlInTitle = holdsControlCharacters(lines.peek());
    const auto notText = [&] { return refused(std::move(result), readRefusal(kNotText, kCannotRead)); };
    const std::string first = blanksForTabs(lines.peek());
    const bool titleLine = hasAsciiLetter(first);
    const std::string_view title = trimmed(first);
    a.title = fileTextToUtf8(title);
    if (a.title.empty())
        return refused(std::move(result), AirfoilRefusal{kEmptyTitle, {}, {kEmptyTitle}, 0, 0});
    if (titleLine) lines.drop();

    std::vector<AirfoilPoint>& points = a.points;
    bool endPointRead = false;
    for (;;) {
        if (lines.atEnd() || (lines.onLastLine() && lines.peek().empty())) break;
        if (points.size() >= static_cast<std::size_t>(kMaxAirfoilPoints))
            return refused(std::move(result), readRefusal(kTooManyPoints, kCannotRead));

        if (holdsControlCharacters(lines.peek())) return notText();
        const std::string raw = blanksForTabs(lines.peek());
        const std::string_view line = trimmed(raw);
        const auto blank = line.find(' ');
        const auto notANumber = [&] {
            AirfoilRefusal r{kNotANumber, {kNotANumber}, {kCannotRead, kNotANumber}, 0, 0};
            r.line = lines.number();
            return refused(std::move(result), std::move(r));
        };
        const std::string_view xText = line.substr(0, blank);
        if (blank != std::string_view::npos) {
            const std::string_view rest = trimmed(line.substr(blank));
            if (decimalCommaWord(xText) || decimalCommaWord(rest.substr(0, rest.find(' ')))) {
                AirfoilRefusal r{kDecimalComma, {kDecimalComma}, {kCannotRead, kDecimalComma}, 0, 0};
                r.line = lines.number();
                return refused(std::move(result), std::move(r));
            }
        }
        const double xn = numberValue(xText);
        const bool firstPoint = points.empty();
        if (firstPoint && xn != 1.0) {
            if (controlInTitle) return notText();
            if (titleLine && readsAsTrailingEdgePoint(first))
                return refused(std::move(result), readRefusal(kExponentTitle, kCannotRead));
            AirfoilRefusal r{kFirstXNotOne, {kFirstXNotOne}, {kCannotRead, kFirstXHint}, 0, 0};
            return refused(std::move(result), std::move(r));
        }
        // An empty line is the missing value's refusal below.
        if (!xText.empty() && !isDecimalWord(xText)) return notANumber();
        if (blank == std::string_view::npos)
            return refused(std::move(result), readRefusal(kMissingValue, kCannotRead));
        const std::string_view yText = trimmed(line.substr(blank));
        const std::string_view yWord = yText.substr(0, yText.find(' '));
        if (!isDecimalWord(yWord)) return notANumber();
        if (startsANumber(trimmed(yText.substr(yWord.size())))) {
            AirfoilRefusal r{kThirdNumber, {kThirdNumber}, {kCannotRead, kThirdNumber}, 0, 0};
            r.line = lines.number();
            return refused(std::move(result), std::move(r));
        }
        const double yn = numberValue(line.substr(blank));
        // A magnitude beyond the double range reads as infinity; no outline
        // can be built from it.
        if (!std::isfinite(xn) || !std::isfinite(yn))
            return refused(std::move(result), readRefusal(kNumberOutOfRange, kCannotRead));
        if (!firstPoint && xn >= 1.0) {
            points.push_back({xn, yn});
            endPointRead = true;
            // What follows the last point is not read; a second point list or
            // stray data there is said, so the user knows which part counts.
            const int endLine = lines.number();
            for (lines.drop(); !lines.atEnd(); lines.drop()) {
                if (!trimmed(lines.peek()).empty()) {
                    result.endPointLine = endLine;
                    result.unreadFromLine = lines.number();
                    break;
                }
            }
            break;
        }
        if (!firstPoint && xn == points.back().x && yn == points.back().y) {
            AirfoilRefusal r{kDuplicate, {kDuplicate}, {kDuplicate}, xn, points.back().x};
            return refused(std::move(result), std::move(r));
        }
        points.push_back({xn, yn});
        lines.drop();
    }
    if (!endPointRead && controlInTitle) return notText();
    if (!endPointRead || points.back().x != 1.0)
        return refused(std::move(result), readRefusal(kNoEndPoint, kNoEndPointHead));
    return result;
}

namespace {

// The exact name when it exists (whatever it is: the reader refuses what is
// no regular file), else a same-folder file equal to it but for case.
std::filesystem::path findFile(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::exists(path, ec)) return path;
    // A link that leads nowhere (a loop, a missing target) is the open's to tell.
    if (fs::is_symlink(fs::symlink_status(path, ec))) return path;
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    return findFileIgnoringCase(folder, path.filename().string()).value_or(fs::path());
}

}  // namespace

AirfoilReadResult readAirfoilFile(const std::string& path) {
    std::string bytes;
    AirfoilReadResult read = readAirfoilFileBytes(path, bytes);
    if (read.status != AirfoilReadStatus::Accepted) return read;
    return readAirfoilBytes(bytes);
}

AirfoilReadResult readAirfoilFileBytes(const std::string& path, std::string& bytes) {
    namespace fs = std::filesystem;
    if (path.empty()) return failed(errnum::kBadFileName, "Bad file name or number");
    const fs::path found = findFile(fs::path(path));
    if (found.empty()) return failed(errnum::kFileNotFound, "File not found");
    // Opened without waiting, then checked on the open file itself: a folder,
    // a device or a pipe is no coordinate file, and reading one could block
    // or never end, even when it took the place of a file after the search.
    const int fd = ::open(found.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // Said as the system sees it: "Path/File access error" names no cause.
        switch (errno) {
            case ENOENT: return failed(errnum::kFileNotFound, "File not found");
            case EACCES:
            case EPERM: return failed(errnum::kPermissionDenied, "Permission denied: you may not read this file");
            case ELOOP:
                return failed(errnum::kPathFileAccess, "A symbolic link that leads back to itself (a link loop)");
            default: return failed(errnum::kPathFileAccess, "Path/File access error: " + std::string(std::strerror(errno)));
        }
    }
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) return failed(errnum::kPathFileAccess, "Path/File access error");
    if (S_ISDIR(st.st_mode)) return failed(errnum::kPathFileAccess, "This is a folder, not an airfoil file");
    if (!S_ISREG(st.st_mode))
        return failed(errnum::kPathFileAccess, "Not a regular file (a device or a pipe), not an airfoil file");
    const auto tooLarge = [] {
        return refused(AirfoilReadResult{}, readRefusal(airfoilkey::kFileTooLarge, airfoilkey::kCannotRead));
    };
    if (static_cast<std::uintmax_t>(st.st_size) > kMaxAirfoilFileBytes) return tooLarge();
    bytes.clear();
    try {
        bytes.reserve(static_cast<std::size_t>(st.st_size));
        char buf[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0) {
                if (errno == EINTR) continue;
                return failed(errnum::kPathFileAccess, "Path/File access error");
            }
            if (n == 0) break;
            // A file still growing while it is read stops at the limit too.
            if (bytes.size() + static_cast<std::size_t>(n) > kMaxAirfoilFileBytes) return tooLarge();
            bytes.append(buf, static_cast<std::size_t>(n));
        }
    } catch (const std::bad_alloc&) {
        return failed(errnum::kOutOfMemory, "Out of memory");
    }
    AirfoilReadResult read;
    read.status = AirfoilReadStatus::Accepted;
    return read;
}

std::string airfoilNameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    return file.size() > 4 ? file.substr(0, file.size() - 4) : std::string();
}

std::string airfoilExtensionOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    return file.size() >= 3 ? file.substr(file.size() - 3) : file;
}

}  // namespace morvaine
