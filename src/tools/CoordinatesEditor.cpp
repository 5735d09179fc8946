/*
 * Holds the coordinates editor's state: the list of text lines, the selection and cursor into it,
 * the input fields and a divisor. enter turns a typed point into a new formatted line, while
 * insertLine, editLine and deleteSelected change the list through the platform's input boxes. save
 * writes the title line followed by the list, and open reads a file back into title and list.
 * coordSaved_ and coordLineCount_ together decide whether open and close ask before the list is
 * dropped; enter, insertLine, editLine and deleteSelected each clear coordSaved_.
 */
#include "tools/CoordinatesEditor.h"

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "airfoil/AirfoilReader.h"
#include "commands/ErrorReport.h"
#include "platform/PlatformServices.h"
#include "project/RibProject.h"
#include "text/Errors.h"
#include "text/TextHelpers.h"
#include "text/Texts.h"
#include "tools/RibSet.h"
#include "units/LengthText.h"

namespace morvaine {
namespace {

namespace fs = std::filesystem;

// A single-precision value as its shortest decimal, so that 0.0125f shows as
// 0.012500 and not as the double nearest to it.
double singleValue(float v) { return numberValue(shortestText(v)); }

// The lines of a file as they stand: CR LF, LF or CR end a line; a last
// line end adds no empty line.
std::vector<std::string> fileLines(const std::string& text) {
    // Trace: "a\r\nb\n\nc" gives "a", "b", "" and "c"; a lone CR also ends a line, and an empty
    // text gives no lines.
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            out.push_back(text.substr(start));
            break;
        }
        out.push_back(text.substr(start, end - start));
        // A CR followed by an LF is one line end; the check on end + 1 keeps a final lone CR from
        // reading past the text.
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    return out;
}

// The bytes of an airfoil file, no larger than the airfoil reader takes.
std::string readCoordinateFile(const fs::path& path) {
    std::error_code ec;
    const auto status = fs::status(path, ec);
    // A path whose status cannot be read counts as not found.
    if (ec || !fs::exists(status)) throw MorvaineError(errnum::kFileNotFound, "File not found");
    // A folder, a device or a pipe is no coordinate file; reading one could block.
    if (!fs::is_regular_file(status)) throw MorvaineError(errnum::kPathFileAccess, "Path/File access error");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw errorFromErrno(errno, path.string());
    // One byte more than the limit is read, so an oversized file is caught without reading all of
    // it; the string is then cut to the bytes actually read.
    std::string bytes(static_cast<std::size_t>(kMaxAirfoilFileBytes) + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.bad()) throw MorvaineError(errnum::kPathFileAccess, "Path/File access error");
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > kMaxAirfoilFileBytes)
        throw MorvaineError(errnum::kPathFileAccess, "Not an airfoil file: it is larger than " +
                                                         std::to_string(kMaxAirfoilFileBytes / (1024 * 1024)) + " MB");
    return bytes;
}

// The file's name without folder and without a four-character extension.
std::string nameWithoutExtension(const std::string& path) {
    std::string name = fs::path(path).filename().string();
    // Only a dot four characters from the end counts: "naca.dat" gives "naca", "naca.json" stays
    // whole, and ".dat" alone is kept because the name must be longer than four characters.
    if (name.size() > 4 && name[name.size() - 4] == '.') name.resize(name.size() - 4);
    return name;
}

}  // namespace

CoordinatesEditor::CoordinatesEditor(RibProject& project, const Texts& texts, PlatformServices& platform)
    : project_(project), texts_(texts), platform_(platform), caption_(texts.text("Frmcoord", "1")) {}

void CoordinatesEditor::setDivisor(const std::string& typed) {
    std::string digits;
    for (char c : typed)
        if (c >= '0' && c <= '9') digits += c;
    // Non-digits are dropped first, so "12a345" is read as 12345 and regrouped by thousands; any
    // leading blanks of the formatted text are then cut.
    divisor_ = digits.empty() ? std::string() : formatNumber(numberValue(digits), "# ### ###");
    // When digits were typed but the grouped text holds none, the divisor becomes "0"; enter later
    // turns a zero divisor into "1".
    if (!digits.empty() && divisor_.find_first_of("0123456789") == std::string::npos) divisor_ = "0";
    const std::size_t first = divisor_.find_first_not_of(' ');
    divisor_ = first == std::string::npos ? std::string() : divisor_.substr(first);
}

std::string CoordinatesEditor::pointLine(float x, float y) {
    // pointLine(0.5f, -0.0125f) gives "0.500000   -0.012500". singleValue goes through the float's
    // shortest decimal, so the sixth decimal does not pick up the float's error.
    const std::string yText = formatNumber(singleValue(y), "0.000000");
    // One blank fewer before a minus sign keeps the columns in line.
    return formatNumber(singleValue(x), "0.000000") + (yText.front() == '-' ? "   " : "    ") + yText;
}

void CoordinatesEditor::enter() {
    // Both fields must hold text. A zero divisor is turned into "1" before dividing; with X 50, Y
    // 1.2 and divisor 100, the new line is "0.500000    0.012000".
    if (xField.empty() || yField.empty()) return;
    if (numberValue(divisor_) == 0) divisor_ = "1";
    const float d = static_cast<float>(numberValue(divisor_));
    const float x = static_cast<float>(numberValue(xField));
    const float y = static_cast<float>(numberValue(yField));
    lines_.push_back(pointLine(x / d, y / d));
    // Focus returns to X, ready for the next pair.
    focus_ = CoordinatesField::X;
    coordLineCount_ = static_cast<int>(lines_.size());
    coordSaved_ = false;
}

void CoordinatesEditor::insertLine() {
    const std::string prompt = texts_.text("TextButton", "19") + "\r" + texts_.text("Frmcoord", "6") + "\r" +
                               texts_.text("Frmcoord", "7") + "\r" + texts_.text("Frmcoord", "8") + "\r" +
                               texts_.text("Frmcoord", "9") + "\r";
    // The input box offers the line under the cursor as its default, or nothing when the cursor is
    // on no line; a cancelled box changes nothing.
    const bool onLine = cursor >= 0 && cursor < static_cast<int>(lines_.size());
    const auto answer = platform_.inputBox(prompt, caption_, onLine ? lines_[static_cast<std::size_t>(cursor)] : "");
    if (!answer) return;
    std::vector<int> at;  // the selected lines that exist, top to bottom
    for (int i : selection)
        if (i >= 0 && i < static_cast<int>(lines_.size())) at.push_back(i);
    // From the last selected line upwards, so that the earlier ones keep their places.
    for (auto it = at.rbegin(); it != at.rend(); ++it) lines_.insert(lines_.begin() + *it, *answer);
    // Each selected line moved down by the copies inserted above it and in front of it.
    std::set<int> moved;
    for (std::size_t k = 0; k < at.size(); ++k) moved.insert(at[k] + static_cast<int>(k) + 1);
    // With lines A B C D and selection {1, 3}, inserting x at 3 and then at 1 gives A x B C x D,
    // and the selection becomes {2, 5}, still B and D. Selected indices beyond the list are
    // dropped from the selection.
    selection = moved;
    coordSaved_ = false;
}

void CoordinatesEditor::editLine(int index) {
    // An index outside the list is ignored, and a cancelled box leaves the line unchanged.
    if (index < 0 || index >= static_cast<int>(lines_.size())) return;
    std::string& line = lines_[static_cast<std::size_t>(index)];
    const auto answer = platform_.inputBox("Modify the data " + line + " ?", caption_, line);
    if (!answer) return;
    line = *answer;
    coordSaved_ = false;
}

void CoordinatesEditor::deleteSelected() {
    // Erasing runs from the highest index down, so each erase leaves the lower indices still to be
    // erased in place; indices beyond the list are skipped.
    for (auto it = selection.rbegin(); it != selection.rend(); ++it)
        if (*it >= 0 && *it < static_cast<int>(lines_.size())) lines_.erase(lines_.begin() + *it);
    selection.clear();
    cursor = -1;
    coordSaved_ = false;
}

bool CoordinatesEditor::confirm(const std::string& key) {
    // Asks the Yes/No question stored under key in the Frmcoord section; true only for Yes.
    return platform_.message(texts_.text("Frmcoord", key), MessageIcon::Question, MessageButtons::YesNo, caption_,
                             1) == MessageAnswer::Yes;
}

void CoordinatesEditor::clearFields() {
    lines_.clear();
    selection.clear();
    cursor = -1;
    xField.clear();
    yField.clear();
    fileName.clear();
    title.clear();
    // The list and fields are reset here, but coordLineCount_ and coordSaved_ are left to the
    // caller: clearAll zeroes the count, and open sets it from the file.
    divisor_ = "1";
}

void CoordinatesEditor::clearAll() {
    if (!confirm("16")) return;
    clearFields();
    coordLineCount_ = 0;
}

void CoordinatesEditor::save() {
    // The file name is checked before the title; the first one missing gets a message and the
    // focus.
    if (fileName.empty()) {
        platform_.message(texts_.text("Frmcoord", "10"), MessageIcon::Information, MessageButtons::Ok, caption_);
        focus_ = CoordinatesField::FileName;
        return;
    }
    if (title.empty()) {
        platform_.message(texts_.text("Frmcoord", "11"), MessageIcon::Information, MessageButtons::Ok, caption_);
        focus_ = CoordinatesField::Title;
        return;
    }
    FileDialogRequest request;
    request.title = texts_.text("Frmcoord", "20T");
    request.filter = texts_.text("MainTolbar", "30") + " *.dat|*.dat|";
    request.initialFolder = project_.airfoilFolder;
    request.proposedName = fileName + ".dat";
    request.defaultExtension = "dat";
    request.overwritePrompt = true;
    const auto path = platform_.saveFile(request);
    // Cancelling the dialog leaves everything as it was.
    if (!path) return;
    coordLineCount_ = static_cast<int>(lines_.size()) - 1;
    // The title is written as the first line, ahead of the list, which is the layout open reads
    // back.
    std::vector<std::string> all{title};
    all.insert(all.end(), lines_.begin(), lines_.end());
    try {
        writeFileAtomically(*path, joinedLines(all));
    } catch (const std::exception& e) {
        // A failed write is reported under the save place tag, and the name and coordSaved_ are
        // left as they were.
        reportError(platform_, texts_, errorInfoOf(e), kCoordSavePlaceTag);
        return;
    }
    // The stored name comes from the chosen path, which can differ from the proposed one.
    fileName = nameWithoutExtension(*path);
    coordSaved_ = true;
}

void CoordinatesEditor::open() {
    // Asks only when the list is unsaved and the count is nonzero; a No keeps the list as it is.
    if (!coordSaved_ && coordLineCount_ != 0 && !confirm("13")) return;
    FileDialogRequest request;
    request.title = texts_.text("Frmcoord", "21T");
    request.filter =
        texts_.text("MainTolbar", "30") + " *.dat|*.dat|" + texts_.text("MainTolbar", "30") + " *.cor|*.cor|";
    request.filterIndex = 1;
    request.initialFolder = project_.airfoilFolder;
    const auto path = platform_.openFile(request);
    if (!path) return;
    std::vector<std::string> read;
    try {
        read = fileLines(fileTextToUtf8(readCoordinateFile(*path)));
    } catch (const std::exception& e) {
        // Read whole before anything is cleared: a file that cannot be read leaves the list as it was.
        reportError(platform_, texts_, errorInfoOf(e), kCoordOpenPlaceTag);
        return;
    }
    clearFields();
    if (!read.empty()) {
        // The first line becomes the title and the rest the list; an empty file gives an empty
        // title and an empty list.
        title = read.front();
        lines_.assign(read.begin() + 1, read.end());
    }
    coordLineCount_ = static_cast<int>(lines_.size());
    // stem drops whatever extension the file has, unlike the four-character rule used after
    // saving.
    fileName = fs::path(*path).stem().string();
    coordSaved_ = true;
}

bool CoordinatesEditor::close() {
    // Closing asks under the same condition as opening; a No keeps the editor open.
    if (!coordSaved_ && coordLineCount_ != 0 && !confirm("17")) return false;
    return true;
}

}  // namespace morvaine
