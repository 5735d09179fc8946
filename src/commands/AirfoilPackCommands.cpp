/*
 * Finds and copies a pack of airfoil files into the project's airfoil folder. airfoilPackFiles
 * lists a folder's .dat and .cor files that the reader accepts, sorted by path. copyAirfoilPack
 * reads each one again and writes it under its own name, counting files copied and files kept
 * because the name existed. AirfoilPackCommands ties these to the install command:
 * packAlreadyThere compares the shipped folder with the airfoil folder, locatePack falls back to
 * folders the user picks, and installAirfoilPack asks, copies and reports the counts.
 */
#include "commands/AirfoilPackCommands.h"

#include <algorithm>

#include "airfoil/AirfoilReader.h"
#include "commands/MainContext.h"
#include "platform/PlatformServices.h"
#include "project/RibProject.h"
#include "text/Errors.h"
#include "text/TextHelpers.h"
#include "text/Texts.h"

namespace morvaine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kPlaceTag = " Config/InstallAirfoilPack";

bool airfoilExtension(const fs::path& file) {
    // The extension is lowercased so .DAT or .Cor match too, and a file with no extension gives an
    // empty string and is skipped.
    const std::string ext = lowerAscii(file.extension().string());
    return ext == ".dat" || ext == ".cor";
}

}  // namespace

std::vector<fs::path> airfoilPackFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    // An empty path, a missing folder or one that cannot be queried gives an empty list, not an
    // exception.
    if (folder.empty() || !fs::is_directory(folder, ec)) return files;
    fs::directory_iterator it(folder, ec);
    // Because the error_code overloads are used, a failed step ends the scan quietly with the
    // files found so far.
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code e2;
        if (!it->is_regular_file(e2) || !airfoilExtension(it->path())) continue;
        // Each candidate is actually read, and only files the reader accepts join the pack.
        if (readAirfoilFile(it->path().string()).accepted()) files.push_back(it->path());
    }
    // Sorting by path makes the listing and the copy order independent of the directory's own
    // order.
    std::sort(files.begin(), files.end());
    return files;
}

AirfoilPackCopy copyAirfoilPack(const std::vector<fs::path>& files, const fs::path& folder) {
    std::error_code ec;
    // Errors from create_directories are not checked here; the is_directory test below decides and
    // throws with the path in the message.
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) throw MorvaineError(76, "Path not found: " + folder.string());
    AirfoilPackCopy result;
    for (const fs::path& file : files) {
        std::string bytes;
        // Each file is read and checked again, and the bytes written are the ones that passed; a
        // refusal without its own error number uses 75.
        const AirfoilReadResult read = readAirfoilFileBytes(file.string(), bytes);
        if (!read.accepted()) throw MorvaineError(read.errorNumber ? read.errorNumber : 75, read.errorDescription);
        // A false answer counts as kept, and the file of that name already in the folder is left
        // untouched.
        if (writeNewFileAtomically(folder / file.filename(), bytes)) ++result.copied;
        else ++result.kept;
    }
    return result;
}

AirfoilPackCommands::AirfoilPackCommands(MainContext& context, fs::path packFolder)
    : context_(context), packFolder_(std::move(packFolder)) {
    context_.commands().registerHandler(Command::InstallAirfoilPack, [this] { installAirfoilPack(); });
}

void AirfoilPackCommands::notInstalled() {
    const Texts& t = context_.texts();
    context_.platform().message(t.text("FrmConfig", "9") + " : " + context_.project().airfoilFolder,
                                MessageIcon::Error, MessageButtons::Ok, t.text("FrmConfig", "1"));
}

std::vector<fs::path> AirfoilPackCommands::locatePack() {
    // The shipped pack is used whenever it has at least one accepted file, and the user is asked
    // for a folder only otherwise.
    if (auto shipped = airfoilPackFiles(packFolder_); !shipped.empty()) return shipped;
    const Texts& t = context_.texts();
    PlatformServices& platform = context_.platform();
    // The loop repeats until a picked folder holds airfoil files, the picker is cancelled, or the
    // retry question gets any answer but Yes.
    for (;;) {
        const auto folder = platform.pickFolder(t.text("FrmConfig", "5") + " " + t.text("FrmConfig", "12"));
        if (!folder) return {};
        std::vector<fs::path> files;
        {
            // Busy covers only the scan of the picked folder and is released before the next
            // message.
            BusyPointer busy(platform);
            files = airfoilPackFiles(*folder);
        }
        if (!files.empty()) return files;
        const std::string text = t.text("FrmConfig", "7") + " " + *folder + " " + t.text("FrmConfig", "8") + " " +
                                 t.text("FrmConfig", "13") + " !\n" + t.text("FrmConfig", "11");
        if (platform.message(text, MessageIcon::Question, MessageButtons::YesNo, t.text("FrmConfig", "1")) !=
            MessageAnswer::Yes)
            return {};
    }
}

bool AirfoilPackCommands::packAlreadyThere() const {
    const std::vector<fs::path> shipped = airfoilPackFiles(packFolder_);
    const fs::path folder(context_.project().airfoilFolder);
    // With no shipped files or no airfoil folder set, the pack counts as absent, so the install
    // question is still asked.
    if (shipped.empty() || folder.empty()) return false;
    std::error_code ec;
    // fs::exists reports false on error, so an unreadable target counts as missing; for example,
    // 40 shipped files with 39 present gives false.
    return std::all_of(shipped.begin(), shipped.end(),
                       [&](const fs::path& f) { return fs::exists(folder / f.filename(), ec); });
}

void AirfoilPackCommands::installAirfoilPack(bool atFirstStart) {
    const Texts& t = context_.texts();
    PlatformServices& platform = context_.platform();
    const std::string& airfoilFolder = context_.project().airfoilFolder;
    const std::string title = t.text("FrmConfig", "1");
    if (packAlreadyThere()) {
        // When the pack is already installed, the first start says nothing and the Help command
        // shows an information message.
        if (!atFirstStart)
            platform.message(t.text("FrmConfig", "16") + "\n" + airfoilFolder, MessageIcon::Information,
                             MessageButtons::Ok, title);
        return;
    }
    const std::string question = t.text("FrmConfig", "2") + " \"" + kAirfoilPackName + "\" " +
                                 t.text("FrmConfig", "3") + "\n" + airfoilFolder;
    // Any answer but Yes counts as declining.
    if (platform.message(question, MessageIcon::Question, MessageButtons::YesNo, title) != MessageAnswer::Yes) {
        // Declining is a choice, not a failure: where to set the folder later.
        const std::string frame = t.text("FrmDefaut", "14");
        platform.message(t.text("FrmConfig", "4") + " '" + frame + "'\n" + t.text("FrmConfig", "41") + " '" + frame +
                             "'",
                         MessageIcon::Information, MessageButtons::Ok, title);
        return;
    }
    const std::vector<fs::path> files = locatePack();
    // An empty list means the user gave up or nothing was found, and it is reported with the
    // airfoil folder.
    if (files.empty()) {
        notInstalled();
        return;
    }
    AirfoilPackCopy copy;
    try {
        // The busy scope ends with the try block, before the error report or the summary message
        // appears.
        BusyPointer busy(platform);
        copy = copyAirfoilPack(files, airfoilFolder);
    } catch (const MorvaineError& e) {
        context_.reportError(kPlaceTag, e.info());
        return;
    }
    // The summary always gives the copied count, adds the kept count only when it is above zero,
    // and ends with the folder.
    std::string told = t.text("FrmConfig", "14") + " " + std::to_string(copy.copied);
    if (copy.kept > 0) told += "\n" + t.text("FrmConfig", "15") + " " + std::to_string(copy.kept);
    told += "\n" + airfoilFolder;
    platform.message(told, MessageIcon::Information, MessageButtons::Ok, title);
}

}  // namespace morvaine
