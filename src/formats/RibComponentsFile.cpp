/*
 * Reads and writes the rib components project file in two line layouts and looks for the airfoil
 * file it names. parseProjectFile splits the bytes into lines and chooses the current layout when
 * the first line starts with kMrvHeaderPrefix, or the earlier layout otherwise. A LineReader then
 * hands out the lines in a fixed order, and any bad line throws a Refusal that becomes the parse's
 * ErrorInfo. The chord is checked once the whole layout has been read. applyProjectFile turns the
 * kept texts into millimetres on a RibProject and maps a rule refusal back to a file line.
 * projectFileText writes the current layout, and a bounded recursive folder search locates the
 * airfoil file.
 */
#include "formats/RibComponentsFile.h"

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cmath>
#include <fstream>
#include <iterator>
#include <set>
#include <system_error>

#include "text/Texts.h"
#include "units/LengthText.h"
#include "airfoil/AirfoilPreparation.h"
#include "text/TextHelpers.h"
#include "airfoil/AirfoilReader.h"
#include "rules/EntryRules.h"
#include "rules/StructureRules.h"

namespace morvaine {

namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------------------------
// Text helpers

// The last n characters of a UTF-8 text (whole code points).
std::string lastCharacters(const std::string& s, std::size_t n) {
    // Walks back from the end and counts a byte as the start of a code point unless its top two
    // bits are 10. For "wing.dat" with n = 3 it stops at index 5 and gives "dat". A text shorter
    // than n is returned whole.
    std::size_t start = s.size();
    while (start > 0 && n > 0) {
        --start;
        if ((static_cast<unsigned char>(s[start]) & 0xC0) != 0x80) --n;
    }
    return s.substr(start);
}

// A text written on one line: a line break inside it would shift every later line.
std::string oneLine(std::string_view s) {
    // Each CR and LF becomes one space, so the text keeps its length and cannot split into extra
    // file lines.
    std::string out(s);
    std::replace(out.begin(), out.end(), '\r', ' ');
    std::replace(out.begin(), out.end(), '\n', ' ');
    return out;
}

// A number line: blanks, an optional sign, digits with at most one point, an
// optional exponent (E or D), blanks. Both " 3 " and "3" forms pass.
bool isNumberText(std::string_view line) {
    // The text is trimmed first, so surrounding blanks pass. "-1.5D3" and ".5" pass. "." fails for
    // want of a digit, "1e" fails for an empty exponent, and "1.2.3" fails because characters are
    // left over.
    const std::string_view s = trimmed(line);
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    bool digit = false;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, digit = true;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, digit = true;
    }
    if (!digit) return false;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        bool expDigit = false;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, expDigit = true;
        if (!expDigit) return false;
    }
    return i == s.size();
}

// ---------------------------------------------------------------------------------
// Reading lines

struct Refusal {
    // Wraps the ErrorInfo in its own type so parseProjectFile can catch a bad file apart from
    // other exceptions.
    ErrorInfo info;
};

// The lines of a file, each decoded to UTF-8. A line ends at CR LF, CR or LF;
// a final line end does not start another line.
std::vector<std::string> splitLines(std::string_view bytes) {
    // A leading three-byte marker is dropped before the first line is cut.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = bytes.size();
        const std::string_view raw = bytes.substr(pos, end - pos);
        // Each line is converted on its own, after the line ends have been found in the raw bytes.
        lines.push_back(fileTextToUtf8(raw));
        pos = end;
        // CR LF counts as one line end, and a lone CR or LF as one. "a\r\n\nb" gives "a", "" and
        // "b". "a\n" gives only "a", because the loop stops once pos reaches the end.
        if (pos < bytes.size()) pos += (bytes[pos] == '\r' && pos + 1 < bytes.size() && bytes[pos + 1] == '\n') ? 2 : 1;
    }
    return lines;
}

// Hands out the lines in order, with pos_ counting the lines taken. earlier_ marks that the layout
// was only guessed, so every refusal then says the file is not recognised rather than damaged.
class LineReader {
public:
    LineReader(std::vector<std::string> lines, bool earlier, Unit unit)
        : lines_(std::move(lines)), earlier_(earlier), unit_(unit) {}

    // After a line is taken, pos_ is both its 1-based number and the 0-based index of the next
    // line. lineNumber and position return that same value for these two uses.
    std::size_t lineNumber() const { return pos_; }  // of the last line taken (1-based)
    bool atEnd() const { return pos_ >= lines_.size(); }
    const std::vector<std::string>& all() const { return lines_; }
    std::size_t position() const { return pos_; }

    const std::string& text(const char* what) {
        if (pos_ >= lines_.size()) {
            // Running out of lines is a format refusal in the guessed earlier layout, but
            // kInputPastEnd in the current one.
            if (earlier_) refuse(std::string("the file ends where ") + what + " should be");
            throw Refusal{{mrverr::kInputPastEnd,
                           "Input past end of file: the rib components file ends after line " +
                               std::to_string(lines_.size()) + ", before " + what}};
        }
        return lines_[pos_++];
    }

    // A length text line: kept as written, but a word that is no number
    // (read as 0 or 1 otherwise) or a value beyond the program's limit is
    // refused with the line to mend.
    // kind: the box the text was typed in, whose form it must have.
    const std::string& length(const char* what, EntryKind kind = EntryKind::SignedLength) {
        const std::string& line = text(what);
        // pos_ is read after text() has advanced, so it is the 1-based number of the line just
        // taken.
        checkLength(line, what, pos_, kind);
        return line;
    }

    void checkLength(const std::string& t, const char* what, std::size_t line,
                     EntryKind kind = EntryKind::SignedLength) const {
        // First the text must read as a length in the project's unit, then it must have the form
        // the given entry kind accepts. Either failure refuses with the line number.
        const LengthProblem problem = checkLengthText(t, unit_);
        if (problem != LengthProblem::None)
            refuse("line " + std::to_string(line) + ": " + what + " \"" + t + "\" " + lengthProblemText(problem));
        // A form no box takes would be read as another length (1/0 as 1 mm)
        // or stop the drawing (a negative width, a share of the chord as the chord).
        const LengthForm form = lengthTextForm(t, kind, unit_);
        if (form != LengthForm::Fine)
            refuse("line " + std::to_string(line) + ": " + what + " \"" + t + "\" " + lengthFormText(form, unit_));
    }

    double number(const char* what) {
        const std::string& line = text(what);
        // The text must pass isNumberText before numberValue is trusted, and a value that is not
        // finite is refused too.
        if (!isNumberText(line)) refuse(std::string("line ") + std::to_string(pos_) + " should hold " + what);
        const double v = numberValue(line);
        if (!std::isfinite(v)) refuse(std::string("line ") + std::to_string(pos_) + ": " + what + " is out of range");
        return v;
    }

    float floatNumber(const char* what) {
        const double v = number(what);
        const auto f = static_cast<float>(v);
        // A value that is finite as a double can still be too large for a float, so the float is
        // checked again.
        if (!std::isfinite(f)) refuse(std::string("line ") + std::to_string(pos_) + ": " + what + " is out of range");
        return f;
    }

    // A code or a count kept in 8 bits: rounded half to even, 0..max.
    std::uint8_t code(const char* what, int max = 255) {
        // Under the default rounding mode, 2.5 becomes 2 and 3.5 becomes 4. -0.4 rounds to -0,
        // which is not below 0 and stores as 0. 255.6 rounds to 256 and is refused when max is
        // 255.
        const double v = number(what);
        const double r = std::nearbyint(v);
        if (r < 0 || r > max)
            refuse(std::string("line ") + std::to_string(pos_) + ": " + what + " must lie between 0 and " +
                   std::to_string(max));
        return static_cast<std::uint8_t>(r);
    }

    // Both messages carry the same reason text; only the prefix tells a guessed layout from a
    // recognised one.
    [[noreturn]] void refuse(const std::string& why) const {
        if (earlier_)
            throw Refusal{{mrverr::kInvalidFormat,
                           "Not a rib components file: it does not begin with \"" + std::string(kMrvHeaderPrefix) +
                               "\" and is not of the earlier layout either (" + why + ")"}};
        throw Refusal{{mrverr::kInvalidFormat, "Damaged rib components file: " + why}};
    }

private:
    std::vector<std::string> lines_;
    bool earlier_ = false;
    Unit unit_ = Unit::Millimetres;
    std::size_t pos_ = 0;
};

// A spar's or hole's reserved line: kept as the shortest text of its number.
std::string reservedText(std::string_view line) { return shortestDecimal(numberValue(line)); }

// The six lines of a spar both layouts share, in their order.
Spar readSparHead(LineReader& in) {
    // The three codes are cast to their enums from any value in 0..255. The order of reads must
    // match the order in which both layouts store a spar.
    Spar s;
    s.position.text = in.length("a spar's position", EntryKind::Location);
    s.width.text = in.length("a spar's width", EntryKind::PlainLength);
    s.depth.text = in.length("a spar's depth", EntryKind::PlainLength);
    s.upperMode = static_cast<NotchMode>(in.code("a spar's upper notch code"));
    s.lowerMode = static_cast<NotchMode>(in.code("a spar's lower notch code"));
    s.kind = static_cast<SparKind>(in.code("a spar's placement code"));
    return s;
}

// The structure block: its lines in the order structureBlockText writes them.
void readStructure(LineReader& in, ProjectFileFields& f) {
    // The header line's text is not compared. Its 1-based number is kept so a later structure
    // refusal can point at the block.
    in.text("the structure's header");
    f.structureLine = in.lineNumber();
    StructureValues s;
    // The count is capped at kMaxJigTabs, so at most that many triples of tab lines are read.
    s.tabCount = in.code("the number of jig tabs (0 to 8)", static_cast<int>(kMaxJigTabs));
    for (std::size_t i = 0; i < s.tabCount; ++i) {
        s.tabs[i].position.text = in.length("a jig tab's position", EntryKind::Location);
        s.tabs[i].width.text = in.length("a jig tab's width", EntryKind::PlainLength);
        s.tabs[i].neck.text = in.length("a jig tab's neck", EntryKind::PlainLength);
    }
    // The board code may not exceed the stored number of BoardMode::Level.
    s.board.mode = static_cast<BoardMode>(in.code("the board line's code", storedNumber(BoardMode::Level)));
    s.board.leDepth.text = in.length("the board's depth at the leading edge", EntryKind::PlainLength);
    s.board.teDepth.text = in.length("the board's depth at the trailing edge", EntryKind::PlainLength);
    s.board.washout = in.floatNumber("the board's washout");
    s.upperSheetingTo.text = in.length("the upper sheeting's end", EntryKind::Location);
    s.lowerSheetingTo.text = in.length("the lower sheeting's end", EntryKind::Location);
    s.capstripWidth.text = in.length("the capstrip's width", EntryKind::PlainLength);
    s.capstripThickness.text = in.length("the capstrip's thickness", EntryKind::PlainLength);
    s.hinge.position.text = in.length("the hinge line", EntryKind::Location);
    s.hinge.gap.text = in.length("the hinge gap", EntryKind::PlainLength);
    s.hinge.bevel = in.floatNumber("the hinge bevel");
    s.halfRibEnd.text = in.length("the half rib's end", EntryKind::Location);
    // Lines added later come before the end line, written only when one is
    // set: three of them, so a block with fewer lines left is one whose end
    // line is missing.
    if (in.all().size() >= in.position() + 4 && in.all()[in.position()] != kMrvStructureTrailer) {
        s.upperSheetingFrom.text = in.length("the upper sheeting's second start", EntryKind::Location);
        s.lowerSheetingFrom.text = in.length("the lower sheeting's second start", EntryKind::Location);
        s.halfRibSlant = in.floatNumber("the half rib end's slant");
    }
    // The end line must equal kMrvStructureTrailer exactly, not just start with it.
    if (in.text("the structure's end line") != kMrvStructureTrailer)
        in.refuse("line " + std::to_string(in.lineNumber()) + " should be \"" + std::string(kMrvStructureTrailer) +
                  "\"");
    f.structure = std::move(s);
}

// Reads the fields in the same order projectFileText writes them. Any change to one must be made
// in the other.
ProjectFileFields parseCurrent(LineReader& in) {
    ProjectFileFields f;
    f.layout = ProjectLayout::Current;
    in.text("the header");
    f.airfoilFileName = in.text("the airfoil's file name");
    f.airfoilName = in.text("the airfoil's name");
    f.textContent = in.text("the inserted text");
    f.textX = in.length("the text's X");
    f.textY = in.length("the text's Y");
    f.chord = in.length("the chord", EntryKind::PlainLength);
    f.sheeting = in.length("the sheeting", EntryKind::PlainLength);
    f.leStock = in.length("the leading-edge stock", EntryKind::PlainLength);
    f.squareSize = in.length("the V-notch square's size", EntryKind::PlainLength);
    f.squareAxisX = in.length("the V-notch square's X", EntryKind::PlainLength);
    f.squareAxisY = in.length("the V-notch square's Y");
    f.wireCompensation = in.length("the wire compensation");
    f.leKind = static_cast<LeadingEdgeKind>(in.code("the leading-edge kind"));
    in.text("a reserved line");
    in.text("a reserved line");
    in.text("the \"Spars\" line");
    // The stored value is the last index, so the loop reads sparLast + 1 spars and a file always
    // holds at least one.
    const int sparLast = in.code("the last spar index (0 to 11)", kMaxFeatureLast);
    for (int i = 0; i <= sparLast; ++i) {
        // The next line's 1-based number is the first line of this spar, which applyProjectFile
        // uses to name a refused spar.
        f.sparLines.push_back(in.lineNumber() + 1);
        Spar s = readSparHead(in);
        s.offset.text = in.length("a spar's offset");
        s.fromTE = static_cast<MeasuredFrom>(in.code("a spar's side code"));
        // A reserved line is normalised to the shortest decimal text of its value.
        s.reserved = reservedText(in.text("a spar's reserved line"));
        f.spars.push_back(std::move(s));
    }
    in.text("the \"Holes\" line");
    const int holeLast = in.code("the last hole index (0 to 11)", kMaxFeatureLast);
    for (int i = 0; i <= holeLast; ++i) {
        f.holeLines.push_back(in.lineNumber() + 1);
        Hole h;
        h.position.text = in.length("a hole's position", EntryKind::Location);
        h.size1.text = in.length("a hole's first size", EntryKind::PlainLength);
        h.centred = in.floatNumber("a hole's centring");
        h.offsetY.text = in.length("a hole's offset");
        h.size2.text = in.length("a hole's second size", EntryKind::PlainLength);
        h.fromTE = static_cast<MeasuredFrom>(in.code("a hole's side code"));
        h.shape = static_cast<HoleShape>(in.code("a hole's shape code"));
        h.reserved = reservedText(in.text("a hole's reserved line"));
        f.holes.push_back(std::move(h));
    }
    f.heelLength1 = in.length("the heel's first length", EntryKind::Location);
    f.heelLength2 = in.length("the heel's second length", EntryKind::Location);
    // The empty check runs after the length check, so an empty heel length that passed is stored
    // as "0".
    if (f.heelLength1.empty()) f.heelLength1 = "0";
    if (f.heelLength2.empty()) f.heelLength2 = "0";
    f.teStock = in.length("the trailing-edge stock", EntryKind::PlainLength);
    f.stationLineCount = in.code("the number of station lines");
    f.washout = in.floatNumber("the washout");
    f.foamChordHeight = in.length("the template's chord height");
    f.foamTotalHeight = in.length("the template's total height");
    f.foamFrontMargin = in.length("the template's front margin");
    f.foamRearMargin = in.length("the template's rear margin");
    f.baseMode = static_cast<BaseMode>(in.code("the base code"));
    f.teCutSide = static_cast<SurfaceSide>(in.code("the trailing-edge cut side"));
    f.heelHeight = in.length("the heel's height");
    in.text("a reserved line");
    const std::string& trailer = in.text("the end line");
    // The end line only has to start with kMrvTrailerPrefix.
    if (trailer.rfind(kMrvTrailerPrefix, 0) != 0)
        in.refuse("line " + std::to_string(in.lineNumber()) + " should be the end line \"" +
                  std::string(kMrvTrailer) + "\"");
    // Anything else after the end line is left alone, as it always was.
    if (!in.atEnd() && in.all()[in.position()] == kMrvStructureHeader) readStructure(in, f);
    return f;
}

// Splits "a#b" at its first "#".
std::pair<std::string, std::optional<std::string>> splitHash(const std::string& line) {
    // "12#40" gives "12" and "40", while "12" gives "12" and no second part. "a#b#c" gives "a" and
    // "b#c".
    const auto hash = line.find('#');
    if (hash == std::string::npos) return {line, std::nullopt};
    return {line.substr(0, hash), line.substr(hash + 1)};
}

ProjectFileFields parseEarlier(LineReader& in) {
    ProjectFileFields f;
    f.layout = ProjectLayout::Earlier;
    in.text("the first line");
    f.airfoilFileName = in.text("the airfoil's file name");
    if (trimmed(f.airfoilFileName).empty()) in.refuse("line 2 should name the airfoil file");
    f.airfoilName = in.text("the airfoil's name");

    // Inserted text: content "§X" x "§Y" y; a line of 3 characters holds none.
    const std::string& textLine = in.text("the inserted text");
    // "Rib§X10§Y5" gives content "Rib", X "10" and Y "5". With no §X marker the whole line is the
    // content and X and Y stay unset. With §X but no §Y, everything after §X is X.
    if (codePointCount(textLine) != 3) {
        static const std::string kX = "\xC2\xA7X", kY = "\xC2\xA7Y";
        const auto xAt = textLine.find(kX);
        if (xAt == std::string::npos) {
            f.textContent = textLine;
        } else {
            f.textContent = textLine.substr(0, xAt);
            const std::string rest = textLine.substr(xAt + kX.size());
            const auto yAt = rest.find(kY);
            f.textX = rest.substr(0, yAt);
            if (yAt != std::string::npos) f.textY = rest.substr(yAt + kY.size());
            // X and Y come from the same line, so both checks name that line.
            in.checkLength(f.textX, "the text's X", in.lineNumber());
            in.checkLength(f.textY, "the text's Y", in.lineNumber());
        }
    }
    f.chord = in.length("the chord", EntryKind::PlainLength);
    f.sheeting = in.length("the sheeting", EntryKind::PlainLength);
    f.leStock = in.length("the leading-edge stock", EntryKind::PlainLength);
    f.squareSize = in.length("the V-notch square's size", EntryKind::PlainLength);
    f.squareAxisX = in.length("the V-notch square's X", EntryKind::PlainLength);
    f.squareAxisY = in.length("the V-notch square's Y");
    // This layout stores the wire compensation as a plain number. It goes to wireCompensationMm
    // and skips the length text fields.
    f.wireCompensationMm = in.number("the wire compensation, a number");
    // The comparison is made on the trimmed line and ignores case. "True" means Stock, "False"
    // means VNotchSquare, and anything else is refused.
    const std::string_view kind = trimmed(in.text("True or False"));
    if (equalIgnoringCase(kind, "true")) f.leKind = LeadingEdgeKind::Stock;
    else if (equalIgnoringCase(kind, "false")) f.leKind = LeadingEdgeKind::VNotchSquare;
    else in.refuse("line " + std::to_string(in.lineNumber()) + " should read True or False");

    // Spars in this layout have only the six shared lines, with no offset, side or reserved line.
    const int sparLast = in.code("the last spar index (0 to 11)", kMaxFeatureLast);
    for (int i = 0; i <= sparLast; ++i) {
        f.sparLines.push_back(in.lineNumber() + 1);
        Spar s = readSparHead(in);
        f.spars.push_back(std::move(s));
    }
    const int holeLast = in.code("the last hole index (0 to 11)", kMaxFeatureLast);
    // Holes in this layout have four lines, with no second size, side, shape or reserved line.
    for (int i = 0; i <= holeLast; ++i) {
        f.holeLines.push_back(in.lineNumber() + 1);
        Hole h;
        h.position.text = in.length("a hole's position", EntryKind::Location);
        h.size1.text = in.length("a hole's size", EntryKind::PlainLength);
        h.centred = in.floatNumber("a hole's centring");
        h.offsetY.text = in.length("a hole's offset");
        f.holes.push_back(std::move(h));
    }
    f.teStock = in.length("the trailing-edge stock", EntryKind::PlainLength);
    f.stationLineCount = in.code("the number of station lines");
    f.washout = in.floatNumber("the washout");
    // One line holds "chord#total", and the total height is optional.
    auto [chordHeight, totalHeight] = splitHash(in.text("the template's heights"));
    in.checkLength(chordHeight, "the template's chord height", in.lineNumber());
    if (totalHeight) in.checkLength(*totalHeight, "the template's total height", in.lineNumber());
    f.foamChordHeight = chordHeight;
    f.foamTotalHeight = totalHeight;
    f.foamFrontMargin = in.length("the template's front margin");
    f.foamRearMargin = in.length("the template's rear margin");

    // One line holds "base#side". The local lambda repeats LineReader::code with a fixed 0..255
    // range but names that line's number for both values.
    const std::string& baseLine = in.text("the base code");
    const std::size_t baseLineNumber = in.lineNumber();
    auto [base, side] = splitHash(baseLine);
    auto code = [&](const std::string& t, const char* what) -> std::uint8_t {
        if (!isNumberText(t)) in.refuse("line " + std::to_string(baseLineNumber) + " should hold " + what);
        const double r = std::nearbyint(numberValue(t));
        // The test is written negated so that a NaN also fails.
        if (!(r >= 0 && r <= 255)) in.refuse("line " + std::to_string(baseLineNumber) + ": " + what + " is out of range");
        return static_cast<std::uint8_t>(r);
    };
    f.baseMode = static_cast<BaseMode>(code(base, "the base code"));
    if (side) f.teCutSide = static_cast<SurfaceSide>(code(*side, "the trailing-edge cut side"));

    // The last field ends the file: more content means the counts did not
    // describe this file.
    const auto& lines = in.all();
    // Trailing blank lines are allowed, but any other line after the base line refuses the file.
    for (std::size_t i = in.position(); i < lines.size(); ++i)
        if (!trimmed(lines[i]).empty())
            in.refuse("line " + std::to_string(i + 1) + " follows the last field");
    return f;
}

// What is left of a search's bounds; exhausted once one is reached.
struct SearchBudget {
    const FolderSearchLimits& limits;
    std::chrono::steady_clock::time_point deadline;
    int folders = 0;
    bool exhausted = false;
};

// Searches depth first. A folder is counted against the budget even when it is later skipped as
// already visited.
void searchFolder(const fs::path& folder, std::string_view name, int depth, std::set<fs::path>& visited,
                  std::vector<std::string>& found, SearchBudget& budget) {
    if (budget.exhausted) return;
    if (++budget.folders > budget.limits.folders || std::chrono::steady_clock::now() > budget.deadline) {
        budget.exhausted = true;
        return;
    }
    std::error_code ec;
    const fs::path real = fs::canonical(folder, ec);
    // Symbolic links and folders reached twice resolve to one canonical path, so loops end here. A
    // folder that cannot be resolved is skipped.
    if (ec || !visited.insert(real).second) return;
    if (auto m = findFileIgnoringCase(folder, name)) found.push_back(m->string());
    std::vector<fs::path> subs;
    for (fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        std::error_code ec2;
        if (it->is_directory(ec2)) subs.push_back(it->path());
    }
    // A folder without subfolders never marks the budget exhausted, even at the depth limit. Only
    // subfolders that would be left out do.
    if (subs.empty()) return;
    if (depth >= budget.limits.depth) {
        budget.exhausted = true;
        return;
    }
    // Sorting makes the order of matches independent of the directory listing. findAirfoilFile and
    // searchAirfoilFile both take the last match.
    std::sort(subs.begin(), subs.end());
    for (const auto& sub : subs) searchFolder(sub, name, depth + 1, visited, found, budget);
}

// findAirfoilFiles within limits; cutShort tells whether one was reached.
std::vector<std::string> findAirfoilFilesWithin(const std::string& folder, std::string_view name, FolderSearch search,
                                                const FolderSearchLimits& limits, bool& cutShort) {
    cutShort = false;
    std::vector<std::string> found;
    // An empty folder or a name with separators or control bytes finds nothing and does not count
    // as cut short.
    if (folder.empty() || !isPlainFileName(name)) return found;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return found;
    // A single lookup in one folder uses no budget.
    if (search == FolderSearch::ThisFolderOnly) {
        if (auto m = findFileIgnoringCase(fs::path(folder), name)) found.push_back(m->string());
        return found;
    }
    std::set<fs::path> visited;
    // The deadline is fixed once, at the start of the search.
    SearchBudget budget{limits, std::chrono::steady_clock::now() + limits.time};
    searchFolder(fs::path(folder), name, 0, visited, found, budget);
    cutShort = budget.exhausted;
    return found;
}

}  // namespace

// ---------------------------------------------------------------------------------
// Pure functions

std::string projectFileText(const RibProject& p) {
    // Every line passes through oneLine and ends in CR LF. print pads a number with blanks, as in
    // " 3 ", while write does not; isNumberText accepts both forms.
    std::string out;
    out.reserve(4096);
    auto text = [&](std::string_view t) {
        out += oneLine(t);
        out += "\r\n";
    };
    auto print = [&](int v) { text(" " + std::to_string(v) + " "); };
    auto write = [&](int v) { text(std::to_string(v)); };
    auto writeFloat = [&](float v) { text(shortestText(v)); };

    text(kMrvHeader);
    // When reading back, applyProjectFile takes the extension as the last three characters of this
    // line.
    text(p.airfoil.name + "." + p.airfoil.extension);
    text(p.airfoil.name);
    text(p.text.content);
    text(p.text.x.text);
    text(p.text.y.text);
    text(p.chord.text);
    text(p.sheeting.text);
    text(p.leStock.text);
    text(p.leSquare.size.text);
    text(p.leSquare.axisX.text);
    text(p.leSquare.axisY.text);
    text(p.foam.wireCompensation.text);
    print(storedNumber(p.leKind));
    // Two reserved lines, written empty and skipped when read.
    text("");
    text("");
    text("Spars");
    // Indexes are capped at kMaxFeatureLast, the same bound the parser enforces.
    const int sparLast = std::min<int>(p.sparLast, kMaxFeatureLast);
    print(sparLast);
    for (int i = 0; i <= sparLast; ++i) {
        const Spar& s = p.spars[static_cast<std::size_t>(i)];
        text(s.position.text);
        text(s.width.text);
        text(s.depth.text);
        write(storedNumber(s.upperMode));
        write(storedNumber(s.lowerMode));
        write(storedNumber(s.kind));
        text(s.offset.text);
        write(storedNumber(s.fromTE));
        text(s.reserved);
    }
    text("Holes");
    const int holeLast = std::min<int>(p.holeLast, kMaxFeatureLast);
    print(holeLast);
    for (int i = 0; i <= holeLast; ++i) {
        const Hole& h = p.holes[static_cast<std::size_t>(i)];
        text(h.position.text);
        text(h.size1.text);
        // A float is written as its shortest text, which floatNumber reads back.
        writeFloat(h.centred);
        text(h.offsetY.text);
        text(h.size2.text);
        write(storedNumber(h.fromTE));
        write(storedNumber(h.shape));
        text(h.reserved);
    }
    text(p.heel.length1.text);
    text(p.heel.length2.text);
    text(p.teStock.text);
    write(p.stationLineCount);
    writeFloat(p.washout);
    text(p.foam.chordHeight.text);
    text(p.foam.totalHeight.text);
    text(p.foam.frontMargin.text);
    text(p.foam.rearMargin.text);
    write(storedNumber(p.baseMode));
    write(storedNumber(p.foam.teCutSide));
    text(p.heel.height.text);
    // A reserved empty line comes before the trailer, matching parseCurrent.
    text("");
    text(kMrvTrailer);
    const StructureValues& st = p.structure;
    // The structure block is written only when StructureValues reports any value set. Without it,
    // the file ends at the trailer.
    if (!st.any()) return out;
    text(kMrvStructureHeader);
    const std::size_t tabs = std::min<std::size_t>(st.tabCount, kMaxJigTabs);
    write(static_cast<int>(tabs));
    for (std::size_t i = 0; i < tabs; ++i) {
        text(st.tabs[i].position.text);
        text(st.tabs[i].width.text);
        text(st.tabs[i].neck.text);
    }
    write(storedNumber(st.board.mode));
    text(st.board.leDepth.text);
    text(st.board.teDepth.text);
    writeFloat(st.board.washout);
    text(st.upperSheetingTo.text);
    text(st.lowerSheetingTo.text);
    text(st.capstripWidth.text);
    text(st.capstripThickness.text);
    text(st.hinge.position.text);
    text(st.hinge.gap.text);
    writeFloat(st.hinge.bevel);
    text(st.halfRibEnd.text);
    // The three later lines are written only when one of them differs from its default. The parser
    // finds them by counting the lines left before the block's end line.
    if (st.upperSheetingFrom != LengthEntry{} || st.lowerSheetingFrom != LengthEntry{} || st.halfRibSlant != 0) {
        text(st.upperSheetingFrom.text);
        text(st.lowerSheetingFrom.text);
        writeFloat(st.halfRibSlant);
    }
    text(kMrvStructureTrailer);
    return out;
}

namespace {

// Every scale of the drawing divides by the chord: a file whose chord is not
// a positive length in either unit is refused rather than drawn as an
// overflow. Checked once the layout is recognised, so that the refusal can
// say which line to mend.
std::optional<ErrorInfo> chordRefusal(const std::string& text, std::size_t line) {
    // The chord must parse as a length in inches without entry errors and also as a plain number.
    // Both values, as floats, must be finite and above 0. "0" and "-5" are refused.
    EntryErrors errors;
    const auto inches = static_cast<float>(parseLengthMm(text, Unit::Inches, errors));
    const auto mm = static_cast<float>(numberValue(text));
    if (mm > 0 && std::isfinite(mm) && !errors.any() && inches > 0 && std::isfinite(inches)) return std::nullopt;
    return ErrorInfo{mrverr::kInvalidFormat, "Damaged rib components file: line " + std::to_string(line) +
                                                 ": the chord \"" + text + "\" is not a length greater than 0"};
}

}  // namespace

// The size check runs before any line is split.
ProjectFileParse parseProjectFile(std::string_view bytes, Unit unit) {
    ProjectFileParse result;
    if (bytes.size() > kMrvMaxFileBytes) {
        result.refusal = {mrverr::kInvalidFormat, "Not a rib components file: it is larger than " +
                                                      std::to_string(kMrvMaxFileBytes / 1024) + " KB"};
        return result;
    }
    std::vector<std::string> lines = splitLines(bytes);
    // Only a first line starting with kMrvHeaderPrefix selects the current layout. Any other file
    // is tried as the earlier layout, with refusals worded as not recognised.
    const bool current = !lines.empty() && lines.front().rfind(kMrvHeaderPrefix, 0) == 0;
    LineReader in(std::move(lines), !current, unit);
    try {
        result.fields = current ? parseCurrent(in) : parseEarlier(in);
    } catch (const Refusal& r) {
        result.refusal = r.info;
        return result;
    }
    // The lines before the chord are the same in number in each layout.
    if (auto refused = chordRefusal(result.fields->chord, current ? 7 : 5)) {
        result.fields.reset();
        result.refusal = std::move(*refused);
    }
    return result;
}

// Parse errors of single entries go into errors rather than stopping the load. Only a spar, hole
// or structure rule refusal is returned, carrying the file line to mend.
std::optional<FileValueRefusal> applyProjectFile(const ProjectFileFields& f, RibProject& p, EntryErrors& errors) {
    const Unit unit = p.unit();
    // The text is kept as written, and mm is derived from it in the project's unit.
    auto set = [&](LengthEntry& e, const std::string& t) {
        e.text = t;
        e.mm = static_cast<float>(parseLengthMm(t, unit, errors));
    };
    auto setSpar = [&](Spar& dst, const Spar& src) {
        // The whole spar is copied first, codes and reserved text included. Then each length's mm
        // is derived from its text.
        dst = src;
        set(dst.position, src.position.text);
        set(dst.width, src.width.text);
        set(dst.depth, src.depth.text);
        set(dst.offset, src.offset.text);
    };
    auto setHole = [&](Hole& dst, const Hole& src) {
        dst = src;
        set(dst.position, src.position.text);
        set(dst.size1, src.size1.text);
        set(dst.size2, src.size2.text);
        set(dst.offsetY, src.offsetY.text);
    };

    p.airfoil.name = f.airfoilName;
    // "wing.dat" gives "dat". A file name shorter than three characters is taken whole.
    p.airfoil.extension = lastCharacters(f.airfoilFileName, 3);
    p.text.content = f.textContent;
    set(p.text.x, f.textX);
    set(p.text.y, f.textY);
    set(p.chord, f.chord);
    set(p.sheeting, f.sheeting);
    set(p.leStock, f.leStock);
    set(p.leSquare.size, f.squareSize);
    set(p.leSquare.axisX, f.squareAxisX);
    set(p.leSquare.axisY, f.squareAxisY);
    // For the earlier layout, the plain number is taken as millimetres and the text is set to "0".
    if (f.wireCompensationMm) {
        p.foam.wireCompensation.text = "0";
        p.foam.wireCompensation.mm = static_cast<float>(*f.wireCompensationMm);
    } else {
        set(p.foam.wireCompensation, f.wireCompensation);
    }
    p.leKind = f.leKind;

    // Counts are capped at kMaxFeatureLast + 1. A count n stores index n - 1, and an empty list
    // stores 0.
    const std::size_t spars = std::min(f.spars.size(), static_cast<std::size_t>(kMaxFeatureLast) + 1);
    for (std::size_t i = 0; i < spars; ++i) setSpar(p.spars[i], f.spars[i]);
    p.sparLast = static_cast<std::uint8_t>(spars == 0 ? 0 : spars - 1);
    const std::size_t holes = std::min(f.holes.size(), static_cast<std::size_t>(kMaxFeatureLast) + 1);
    for (std::size_t i = 0; i < holes; ++i) setHole(p.holes[i], f.holes[i]);
    p.holeLast = static_cast<std::uint8_t>(holes == 0 ? 0 : holes - 1);

    // The heel's lengths may be percentages of the chord read above.
    p.heel.length1.text = f.heelLength1.empty() ? "0" : f.heelLength1;
    p.heel.length2.text = f.heelLength2.empty() ? "0" : f.heelLength2;
    // A percentage refers to p.chord.mm, which must be set above before these lines run.
    p.heel.length1.mm = lengthOrPercent(p.heel.length1.text, unit, p.chord.mm, errors);
    p.heel.length2.mm = lengthOrPercent(p.heel.length2.text, unit, p.chord.mm, errors);
    p.heel.totalLength = p.heel.length1.mm + p.heel.length2.mm;
    p.heel.height.text = f.heelHeight;
    p.heel.height.mm = parseLengthMm(f.heelHeight, unit, errors);

    set(p.teStock, f.teStock);
    p.stationLineCount = f.stationLineCount;
    p.washout = f.washout;
    set(p.foam.chordHeight, f.foamChordHeight);
    if (f.foamTotalHeight) set(p.foam.totalHeight, *f.foamTotalHeight);
    set(p.foam.frontMargin, f.foamFrontMargin);
    set(p.foam.rearMargin, f.foamRearMargin);
    // Chord 200, front margin 10 and rear margin 15 give a length of 225 mm.
    p.foam.length = p.chord.mm + p.foam.frontMargin.mm + p.foam.rearMargin.mm;
    p.baseMode = f.baseMode;
    p.foam.teCutSide = f.teCutSide;
    // Without a structure block in the file, p.structure is left as it was.
    if (f.structure) {
        StructureValues& st = p.structure;
        // The block is copied with its texts, then every length's mm is derived from its own text.
        st = *f.structure;
        for (std::size_t i = 0; i < st.tabCount && i < kMaxJigTabs; ++i) {
            set(st.tabs[i].position, st.tabs[i].position.text);
            set(st.tabs[i].width, st.tabs[i].width.text);
            set(st.tabs[i].neck, st.tabs[i].neck.text);
        }
        for (LengthEntry* e : {&st.board.leDepth, &st.board.teDepth, &st.upperSheetingTo, &st.lowerSheetingTo,
                               &st.capstripWidth, &st.capstripThickness, &st.hinge.position, &st.hinge.gap,
                               &st.halfRibEnd, &st.upperSheetingFrom, &st.lowerSheetingFrom})
            set(*e, e->text);
    }
    // Runs after every length is set and before the rule checks.
    updateFeatureLocations(p);

    // The spars and holes under the editors' rules, named by their line.
    const std::optional<RuleNote> refused = featureRefusal(p);
    // The spar and hole rules come first, and the structure rules run only when those pass.
    if (!refused) {
        // Then the structure under its rules, named by its block's first line.
        if (const auto structure = structureRefusal(p)) return FileValueRefusal{f.structureLine, *structure};
        return std::nullopt;
    }
    const bool spar = refused->value < RibValue::HolePosition;
    const auto& lines = spar ? f.sparLines : f.holeLines;
    const auto entry = static_cast<std::size_t>(refused->entry);
    std::size_t line = entry < lines.size() ? lines[entry] : 0;
    if (refused->value == RibValue::SparWidth && line) ++line;
    return FileValueRefusal{line, *refused};
}

// Values above HoleOffset belong to the structure. Spar and hole labels count from 1, so entry 2
// of the spars reads "spar 3: ".
ErrorInfo fileValueRefusalInfo(const FileValueRefusal& refusal, const Texts& texts) {
    const bool spar = refusal.note.value < RibValue::HolePosition;
    const bool structure = refusal.note.value > RibValue::HoleOffset;
    const std::string what = structure ? std::string("structure: ")
                                       : (spar ? "spar " : "hole ") + std::to_string(refusal.note.entry + 1) + ": ";
    return ErrorInfo{mrverr::kInvalidFormat, "Damaged rib components file: line " + std::to_string(refusal.line) +
                                                 ": " + what + refusal.note.text(texts)};
}

// Refuses empty names, "." and "..", any '/' or '\\', bytes below 0x20, and 0x7F. Bytes from 0x80
// upwards, as in UTF-8 names, pass.
bool isPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name) {
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------
// Files

void writeProjectFile(const RibProject& project) {
    // An empty path throws before any text is built.
    if (project.projectPath.empty()) throw MorvaineError(errnum::kBadFileName, "Bad file name or number");
    writeFileAtomically(project.projectPath, projectFileText(project));
}

// Checks the path's status before opening it. A missing path and anything that is not a regular
// file are refused.
std::string readProjectBytes(const fs::path& path) {
    std::error_code ec;
    const auto status = fs::status(path, ec);
    if (ec || !fs::exists(status)) throw MorvaineError(errnum::kFileNotFound, "File not found");
    // A folder, a device or a pipe is no rib components file; reading one could block.
    if (!fs::is_regular_file(status)) throw MorvaineError(errnum::kPathFileAccess, "Path/File access error");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw errorFromErrno(errno, path.string());
    // Reading at most one byte beyond the limit detects an oversized file without reading all of
    // it. A file of exactly kMrvMaxFileBytes passes, and one byte more is refused.
    std::string bytes(kMrvMaxFileBytes + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A short read sets eof and fail, which are expected here; only bad() counts as an error.
    if (in.bad()) throw MorvaineError(errnum::kPathFileAccess, "Path/File access error");
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > kMrvMaxFileBytes)
        throw MorvaineError(mrverr::kInvalidFormat, "Not a rib components file: it is larger than " +
                                                        std::to_string(kMrvMaxFileBytes / 1024) + " KB");
    return bytes;
}

// A parse refusal is thrown as MorvaineError. A rule refusal from applyProjectFile is dropped
// here, while entry errors still reach the caller.
ProjectLayout readProjectFile(RibProject& project, EntryErrors& errors) {
    const std::string bytes = readProjectBytes(project.projectPath);
    ProjectFileParse parsed = parseProjectFile(bytes, project.unit());
    if (!parsed.ok()) throw MorvaineError(parsed.refusal.number, parsed.refusal.description);
    (void)applyProjectFile(*parsed.fields, project, errors);
    return parsed.fields->layout;
}

// The original bytes are saved to a new backup before the project file is replaced. Failing to
// find a backup name throws before the project file is touched.
std::string convertEarlierProjectFile(const ProjectFileFields& fields, std::string_view originalBytes,
                                      const RibProject& project) {
    if (project.projectPath.empty()) throw MorvaineError(errnum::kBadFileName, "Bad file name or number");
    // The conversion replaces the file for good: keep the original beside it
    // first, never over a backup an earlier conversion left.
    std::string backup;
    // n = 0 uses the bare suffix, n = 1 appends "1", and so on. The first name for which
    // writeNewFileAtomically succeeds is kept. After kMrvMaxBackups + 1 tries it throws.
    for (int n = 0;; ++n) {
        if (n > kMrvMaxBackups)
            throw MorvaineError(errnum::kPathFileAccess, "No free backup name beside " + project.projectPath);
        backup = project.projectPath + std::string(kMrvBackupSuffix) + (n == 0 ? std::string() : std::to_string(n));
        if (writeNewFileAtomically(backup, originalBytes)) break;
    }
    // Line 2 names the airfoil file as the original did; the project's own
    // name and extension (line 3 and the found file) may spell it otherwise.
    std::string text = projectFileText(project);
    const auto line2 = text.find("\r\n");
    const auto line2End = line2 == std::string::npos ? line2 : text.find("\r\n", line2 + 2);
    if (line2End != std::string::npos) text.replace(line2 + 2, line2End - line2 - 2, oneLine(fields.airfoilFileName));
    writeFileAtomically(project.projectPath, text);
    return backup;
}

// Uses default limits, and whether the search was cut short is not reported.
std::vector<std::string> findAirfoilFiles(const std::string& folder, std::string_view name, FolderSearch search) {
    bool cutShort = false;
    return findAirfoilFilesWithin(folder, name, search, FolderSearchLimits{}, cutShort);
}

std::optional<std::string> findAirfoilFile(const std::string& folder, std::string_view name, FolderSearch search) {
    auto found = findAirfoilFiles(folder, name, search);
    if (found.empty()) return std::nullopt;
    // The last match in the sorted depth-first order is returned.
    return found.back();
}

// Tries the steps in order. The last match of the first step that finds any becomes used. Every
// other match, from that step and the later ones, goes to others once, deduplicated by canonical
// path or by the raw path when that cannot be resolved. Each folder whose search hit a limit is
// listed in cutShort.
AirfoilFileSearch searchAirfoilFile(const std::vector<AirfoilSearchStep>& steps, std::string_view name,
                                    const FolderSearchLimits& limits) {
    AirfoilFileSearch result;
    std::set<fs::path> seen;
    const auto add = [&](const std::string& path) {
        std::error_code ec;
        const fs::path real = fs::canonical(path, ec);
        if (!seen.insert(ec ? fs::path(path) : real).second) return;
        // used's canonical path is put in seen at 918, so other spellings of it are dropped too.
        // This string test catches the same text when it could not be resolved.
        if (result.used && *result.used == path) return;
        result.others.push_back(path);
    };
    for (const auto& step : steps) {
        bool cutShort = false;
        const auto found = findAirfoilFilesWithin(step.folder, name, step.search, limits, cutShort);
        if (cutShort) result.cutShort.push_back(step.folder);
        if (found.empty()) continue;
        if (!result.used) {
            result.used = found.back();
            std::error_code ec;
            const fs::path real = fs::canonical(*result.used, ec);
            seen.insert(ec ? fs::path(*result.used) : real);
        }
        for (const auto& f : found) add(f);
    }
    return result;
}

}  // namespace morvaine
