/*
 * Runs the cut-parts export. It refuses when no airfoil is loaded, asks for the kerf and marks
 * unless the run's memory says they were asked, builds the rib part, then asks for a file name and
 * writes DXF or SVG. The remembered options live in the per-user settings section CutParts and
 * seed the kerf proposal. A negative kerf serves one export but is neither stored nor counted as
 * asked, so the next export asks again.
 */
#include "commands/CutPartsExportCommand.h"

#include <exception>

#include "commands/DxfExportCommand.h"
#include "commands/ErrorReport.h"
#include "formats/PartFiles.h"
#include "platform/PlatformServices.h"
#include "settings/SettingsFile.h"
#include "settings/UserStore.h"
#include "text/Errors.h"
#include "text/Texts.h"
#include "units/LengthText.h"

namespace morvaine {

PartOptions rememberedCutPartOptions() {
    PartOptions o;
    const std::string kerf = getUserSetting("CutParts", "Kerf");
    // A stored kerf is used only when it reads as a length in millimetres; otherwise the default
    // kerf stays.
    if (!kerf.empty() && checkLengthText(kerf, Unit::Millimetres) == LengthProblem::None) o.kerfMm = numberValue(kerf);
    // Any value but "0", including an empty one, turns every mark on; the four marks share one
    // stored flag.
    const bool marks = getUserSetting("CutParts", "Marks") != "0";
    o.markNumber = o.markName = o.markSpars = o.markChord = marks;
    o.verticalSheeting = getUserSetting("CutParts", "VerticalSheeting") == "1";
    return o;
}

void rememberCutPartOptions(const PartOptions& o) {
    saveUserSetting("CutParts", "Kerf", generalText(o.kerfMm));
    // anyMark folds the four marks into the single stored flag.
    saveUserSetting("CutParts", "Marks", o.anyMark() ? "1" : "0");
    saveUserSetting("CutParts", "VerticalSheeting", o.verticalSheeting ? "1" : "0");
}

namespace {

// The kerf and the marks, asked once a run. False when cancelled or refused (told).
bool askChoices(const RibProject& p, const Texts& texts, PlatformServices& platform, const std::string& title,
                CutPartsMemory& memory, CutPartsOutcome& outcome) {
    PartOptions o = rememberedCutPartOptions();
    const auto typed = platform.inputBox(texts.text("CutParts", "22"), title, formatLength(o.kerfMm, p.unit()));
    // A null answer means the input box was cancelled.
    if (!typed) {
        outcome = CutPartsOutcome::Cancelled;
        return false;
    }
    // A minus sign is read here so that the part's own rule says why it is refused.
    const bool negative = !typed->empty() && (*typed)[0] == '-';
    const std::string_view text = std::string_view(*typed).substr(negative ? 1 : 0);
    EntryErrors errors;
    const std::string mm = parseLength(text, p.unit(), errors);
    // Besides parse errors and a failed millimetre check, an empty entry or any character other
    // than digits, points and slashes after the sign is refused.
    if (errors.any() || text.empty() || text.find_first_not_of("0123456789./") != std::string_view::npos ||
        checkLengthText(mm, Unit::Millimetres) != LengthProblem::None) {
        platform.message(texts.text("CutParts", "22") + " " + *typed, MessageIcon::Warning, MessageButtons::Ok, title);
        outcome = CutPartsOutcome::Refused;
        return false;
    }
    o.kerfMm = negative ? -numberValue(mm) : numberValue(mm);
    const MessageAnswer marks = platform.message(texts.text("CutParts", "34"), MessageIcon::Question,
                                                 MessageButtons::YesNo, title);
    o.markNumber = o.markName = o.markSpars = o.markChord = marks == MessageAnswer::Yes;
    // Only a kerf of zero or more is saved and marks the choices as asked; with a negative one,
    // the options serve this export and the question comes again next time.
    if (o.kerfMm >= 0) rememberCutPartOptions(o);
    memory.options = o;
    memory.asked = o.kerfMm >= 0;
    return true;
}

}  // namespace

CutPartsResult exportCutPartsCommand(const RibProject& p, const Texts& texts, PlatformServices& platform,
                                     std::string_view mainCaption, CutPartsMemory& memory) {
    CutPartsResult result;
    const std::string title = texts.text("CutParts", "21");
    if (!p.airfoilLoaded) {
        platform.message(texts.text("CutParts", "1"), MessageIcon::Information, MessageButtons::Ok,
                         std::string(mainCaption));
        result.outcome = CutPartsOutcome::Refused;
        return result;
    }
    // When asked is already true, the questions are skipped and memory.options is reused as it is.
    if (!memory.asked && !askChoices(p, texts, platform, title, memory, result.outcome)) return result;

    // The part is made before the file is named: a rib that cannot be cut is told at once.
    const PartResult part = buildRibPart(p, memory.options, 1, p.airfoil.name);
    if (!part.ok()) {
        platform.message(texts.text("CutParts", "31") + "\n" + partRefusalText(*part.refusal, texts, p.unit()),
                         MessageIcon::Warning, MessageButtons::Ok, title);
        result.outcome = CutPartsOutcome::Refused;
        return result;
    }
    try {
        std::string folder = readRepDxf();
        // The remembered export folder wins; the generated airfoil folder is the fallback when
        // none is stored.
        if (folder.empty()) folder = p.generatedAirfoilFolder;
        FileDialogRequest request;
        request.title = title;
        request.filter = texts.text("CutParts", "28") + "|*.dxf|" + texts.text("CutParts", "29") + "|*.svg|";
        request.initialFolder = folder;
        request.proposedName = proposedDxfName(p) + "-part";
        request.defaultExtension = "dxf";
        request.overwritePrompt = true;
        const auto chosen = platform.saveFile(request);
        // A cancelled save dialog returns the default Cancelled outcome with no message.
        if (!chosen) return result;
        result.path = *chosen;
        auto format = partFileFormatOf(result.path);
        // When no format is recognised for the chosen name, ".dxf" is appended and DXF is written.
        if (!format) {
            result.path += ".dxf";
            format = PartFileFormat::Dxf;
        }
        const auto slash = result.path.find_last_of('/');
        // Stores the folder with its trailing slash, e.g. "parts/rib-part.dxf" stores "parts/"; a
        // name without a slash stores an empty folder.
        writeRepDxf(slash == std::string::npos ? std::string() : result.path.substr(0, slash + 1));
        BusyPointer busy(platform);
        writePartsFile(result.path, *format, part.parts(), p.unit());
        result.outcome = CutPartsOutcome::Written;
    } catch (const std::exception& e) {
        reportError(platform, texts, errorInfoOf(e), kCutPartsErrorPlace);
        result.outcome = CutPartsOutcome::Failed;
    }
    return result;
}

}  // namespace morvaine
