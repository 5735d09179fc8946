#include "PageOptions.h"

#include <iostream>

#include "commands/PrintCommands.h"
#include "print/PageLayout.h"
#include "print/Paper.h"
#include "text/TextHelpers.h"
#include "text/Texts.h"
#include "units/LengthText.h"
#include "settings/ProgramFolder.h"
#include "settings/SettingsFile.h"

namespace morvaine::cli {
namespace {

// The longest margin, overlap or print position taken, in millimetres.
constexpr double kMaxPageLengthMm = 1e5;

// --paper names, in the order of the paper table.
constexpr const char* kPaperNames[] = {"A4", "Letter", "Fanfold", "Legal", "Executive", "B4", "USB", "A3"};

}  // namespace

OptionTaken takePageOption(const std::vector<std::string>& a, std::size_t& i, std::string& error,
                           PageOptions& out) {
    if (a[i] == "--no-labels") {
        out.noLabels = true;
        return OptionTaken::Taken;
    }
    std::optional<std::string>* length = a[i] == "--top"        ? &out.top
                                         : a[i] == "--bottom"   ? &out.bottom
                                         : a[i] == "--overlap"  ? &out.overlap
                                         : a[i] == "--position" ? &out.position
                                                                : nullptr;
    if (length) {
        if (i + 1 >= a.size()) {
            error = a[i] + " needs a length";
            return OptionTaken::Bad;
        }
        *length = a[++i];
        return OptionTaken::Taken;
    }
    if (a[i] != "--paper") return OptionTaken::NotMine;
    if (i + 1 >= a.size()) {
        error = "--paper needs a name";
        return OptionTaken::Bad;
    }
    const std::string& name = a[++i];
    out.paper.reset();
    for (int k = 0; k < 8; ++k)
        if (equalIgnoringCase(name, kPaperNames[k])) out.paper = k;
    if (!out.paper) {
        error = "--paper: '" + name + "' is not one of A4, Letter, Fanfold, Legal, Executive, B4, USB, A3";
        return OptionTaken::Bad;
    }
    return OptionTaken::Taken;
}

bool applyPageOptions(const PageOptions& options, LoadedRib& rib, const char* /*command*/, std::string& error) {
    RibProject& p = rib.project;
    Settings& s = rib.settings;
    const Texts& texts = *rib.texts;
    const Unit unit = p.unit();

    // The options over the page values of the settings. A value that came
    // from the settings is read in the settings' unit and, when refused, named
    // by its key: the user never typed the option.
    struct PageOption {
        const char* name;
        const char* key;
        const std::optional<std::string>& text;
        LengthEntry& entry;
    };
    for (const PageOption& o : {PageOption{"--top", "MargeHaut", options.top, s.marginTop},
                                PageOption{"--bottom", "MargeBas", options.bottom, s.marginBottom},
                                PageOption{"--overlap", "recouvrement", options.overlap, s.overlap},
                                PageOption{"--position", "Ydprint", options.position, s.printPosition}}) {
        if (o.text) {
            if (!readLength(o.name, *o.text, unit, texts, o.entry, error, kMaxPageLengthMm)) return false;
            continue;
        }
        const std::string text = o.entry.text;
        if (text.empty()) {
            o.entry.set(text, 0);
            continue;
        }
        const std::string from =
            "the settings' [Marges] " + std::string(o.key) + " (" + programFile(kSettingsFile).string() + ")";
        if (!readLength(from.c_str(), text, rib.settingsUnit, texts, o.entry, error, kMaxPageLengthMm)) return false;
        if (rib.settingsUnit != unit) o.entry.text = std::string(trimmed(formatLength(o.entry.mm, unit)));
    }
    if (options.paper) s.paperIndex = *options.paper;
    if (options.noLabels) s.marginLabels = false;

    // What the page setup would refuse is refused here, with its reason.
    const PaperTable papers = paperTable(texts);
    const Paper& chosen = paperAt(papers, s.paperIndex);
    if (!isPrinterDefined(chosen)) {
        const double length = templateLength(p);
        if (!fitsOnOneSheet(chosen.lengthMm, s.marginTop.mm, s.marginBottom.mm, length)) {
            const SheetLayout layout =
                acceptedLayout(chosen.lengthMm, s.marginTop.mm, s.marginBottom.mm, s.overlap.mm, length);
            // No page count: either the margins leave nothing, or the
            // template needs more sheets than any print would hold.
            if (layout.pageCount == 0 && layout.printableLength > 0) {
                error = "the template (" + generalText(length) + " mm) would need more than " +
                        std::to_string(kMaxPageCount) + " sheets; choose a smaller chord";
                return false;
            }
            if (layout.pageCount == 0) {
                error = texts.text("FrmPrint", "22");
                return false;
            }
            if (s.overlap.mm == 0) {
                error = texts.text("FrmPrint", "24") + " " + std::to_string(layout.pageCount) +
                        " sheets: give --overlap";
                return false;
            }
        }
    }

    // A template the sheet cuts across is no template to cut from: refused,
    // with the position that would fit (the page setup's own check).
    const PositionWarning cut = printPositionWarning(p, chosen, s.printPosition.mm, texts);
    if (!cut.text.empty()) {
        std::string text = cut.text;
        for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
            text.replace(at, 2, at > 0 && text[at - 1] == '.' ? " " : "; ");
        error = text + (cut.fitting ? " (give --position " + cut.fitting->text + ")"
                                    : " (no position fits: choose a larger paper or a smaller chord)");
        return false;
    }
    return true;
}

}  // namespace morvaine::cli
