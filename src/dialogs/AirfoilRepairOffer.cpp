/*
 * For an airfoil file the reader refused, repairs it, offers a repaired copy and reports where the
 * copy went. offerAirfoilRepair runs the repair and checks that the copy's text can be made. It
 * then asks with the refusal and the list of changes. repairedCopyTarget picks the target, and the
 * file is written without replacing anything unless the user confirms. The returned RepairOffer
 * tells the caller what happened. After the copy is opened, tellRepairedCopy is called with that
 * offer to show the path and the changes.
 */
#include "dialogs/AirfoilRepairOffer.h"

#include <filesystem>

#include <unistd.h>

#include "commands/ErrorReport.h"
#include "formats/RepairedAirfoilFile.h"
#include "platform/PlatformServices.h"
#include "text/Errors.h"
#include "text/TextHelpers.h"
#include "text/Texts.h"

namespace morvaine {

namespace {

// A heading text followed by one "\n- " line per change, in the order repairChangeTexts gives
// them.
std::string changeList(const std::vector<AirfoilRepairChange>& changes, const Texts& texts) {
    std::string out = texts.text("repair", "12");
    for (const std::string& line : repairChangeTexts(changes, texts)) out += "\n- " + line;
    return out;
}

// An empty folder means the path had no slash, so the working folder is checked. Both write and
// search permission are needed to create a file in it.
bool folderWritable(const std::string& folder) {
    return ::access(folder.empty() ? "." : folder.c_str(), W_OK | X_OK) == 0;
}

}  // namespace

std::string repairedCopyTarget(const std::string& original, const std::string& generatedFolder) {
    const std::string beside = repairedCopyPath(original);
    const auto slash = beside.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : beside.substr(0, slash);
    // The copy stays beside the original when that folder is writable, or when there is no
    // generated folder to fall back to. Example: "/ro/naca.dat" in an unwritable folder, with
    // generatedFolder "/gen", gives "/gen/" plus the file part of repairedCopyPath.
    if (folderWritable(folder) || generatedFolder.empty()) return beside;
    const std::string file = slash == std::string::npos ? beside : beside.substr(slash + 1);
    return generatedFolder + (generatedFolder.ends_with('/') ? "" : "/") + file;
}

RepairOffer offerAirfoilRepair(const std::string& path, const AirfoilRefusal& refusal,
                               const std::string& generatedFolder, PlatformServices& platform, const Texts& texts,
                               const std::string& caption) {
    RepairOffer offer;
    const AirfoilRepairResult repair = repairAirfoilFile(path);
    if (!repair.repaired) return offer;
    // The copy must read back as these points; when it cannot, there is
    // nothing to offer.
    const std::string text = repairedCopyText(repair.airfoil, path);
    if (text.empty()) return offer;

    // From here on the outcome is Declined until the write succeeds. So every return after the
    // question reports Declined, never NotRepairable, and the caller does not tell the refusal
    // again.
    offer.outcome = RepairOffer::Outcome::Declined;
    offer.changes = repair.changes;
    MessageRequest ask{refusalMessage(refusal, texts) + "\n\n" + texts.text("repair", "10") + "\n\n" +
                           changeList(repair.changes, texts),
                       MessageIcon::Question, MessageButtons::YesNo, 0, caption, texts.text("repair", "14")};
    if (platform.message(ask) != MessageAnswer::Yes) return offer;

    const std::string target = repairedCopyTarget(path, generatedFolder);
    try {
        // A false result means the file was not created as new. The user is then asked whether to
        // replace what is at target.
        if (!writeNewFileAtomically(target, text)) {
            // An earlier copy (or anything of that name) is replaced only when the user says so.
            if (platform.message(target + "\n" + texts.text("repair", "13"), MessageIcon::Question,
                                 MessageButtons::YesNo, caption, 1) != MessageAnswer::Yes)
                return offer;
            std::error_code ec;
            // Only a regular file is replaced. A folder or other non-file of that name is reported
            // as an access error.
            if (!std::filesystem::is_regular_file(target, ec)) {
                reportError(platform, texts, {errnum::kPathFileAccess, "Path/File access error: " + target},
                            " Open/Repair");
                return offer;
            }
            writeFileAtomically(target, text);
        }
    } catch (const std::exception& e) {
        reportError(platform, texts, errorInfoOf(e), " Open/Repair");
        return offer;
    }
    offer.outcome = RepairOffer::Outcome::Written;
    offer.copyPath = target;
    return offer;
}

void tellRepairedCopy(const RepairOffer& offer, PlatformServices& platform, const Texts& texts,
                      const std::string& caption) {
    platform.message(texts.text("repair", "11") + "\n" + offer.copyPath + "\n\n" + changeList(offer.changes, texts),
                     MessageIcon::Information, MessageButtons::Ok, caption);
}

}  // namespace morvaine
