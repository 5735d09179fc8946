// morvaine-cli pdf RIB -o FILE.pdf [--paper NAME] [--top L] [--bottom L] [--overlap L] [--position L]
// The rib template printed 1:1 into a PDF file through the program's own
// print drivers: landscape sheets of the chosen paper, tiled with overlap and
// registration crosses when the template is longer than one sheet. Margins,
// overlap, print position and paper default to the settings' page setup.
#include <cctype>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "RibOptions.h"
#include "commands.h"
#include "core/calcul.h"
#include "print/PageLayout.h"
#include "print/Paper.h"

#if MORVAINE_CLI_WITH_QT
#include <QGuiApplication>

#include "QtPrinter.h"
#include "core/Texts.h"
#include "platform/PlatformServices.h"
#include "print/PrintDrivers.h"
#include "rib/drawRib.h"
#endif

namespace morvaine::cli {
namespace {

constexpr const char* kUsage =
    "pdf RIB -o FILE.pdf [--paper A4|Letter|Fanfold|Legal|Executive|B4|USB|A3] [--top L] [--bottom L] "
    "[--overlap L] [--position L]";

// --paper names, in the order of the paper table.
constexpr const char* kPaperNames[] = {"A4", "Letter", "Fanfold", "Legal", "Executive", "B4", "USB", "A3"};

[[maybe_unused]] int usage(const std::string& message) {
    std::cerr << "morvaine-cli pdf: " << message << "\nUsage: morvaine-cli " << kUsage << "\n  RIB: "
              << ribOptionsUsage() << "\n";
    return kExitUsage;
}

[[maybe_unused]] bool sameWord(const std::string& a, const char* b) {
    const std::string bs(b);
    if (a.size() != bs.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(bs[i])))
            return false;
    return true;
}

#if MORVAINE_CLI_WITH_QT

// Messages go to stderr; questions are answered Yes (the command was the
// user's yes), file dialogs are never needed: the output file is given.
class StderrPlatform final : public PlatformServices {
public:
    int shown = 0;
    MessageAnswer message(const MessageRequest& request) override {
        ++shown;
        std::string text = request.text;
        for (char& c : text)
            if (c == '\r') c = ' ';
        std::cerr << "morvaine-cli pdf: " << request.title << ": " << text << "\n";
        return request.buttons == MessageButtons::YesNo ? MessageAnswer::Yes : MessageAnswer::Ok;
    }
    using PlatformServices::message;
    std::optional<std::string> openFile(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> saveFile(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> pickFolder(const std::string&) override { return std::nullopt; }
    void setBusy(bool) override {}

protected:
    std::optional<std::string> askInput(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
};

// A page length as the page-setup boxes take it.
bool readPageLength(const std::string& option, const std::string& text, Unit unit, const Texts& texts,
                    LengthEntry& out, std::string& error) {
    if (text.empty()) {
        error = option + ": empty length";
        return false;
    }
    for (unsigned char c : text) {
        if (!acceptsKey(EntryKind::PlainLength, unit, c)) {
            error = option + ": '" + text + "' is not a length in " +
                    (unit == Unit::Inches ? "inches" : "millimetres");
            return false;
        }
    }
    StderrPlatform quiet;
    std::streambuf* saved = std::cerr.rdbuf(nullptr);
    const std::string mmText = parseLength(text, unit, quiet, texts);
    std::cerr.rdbuf(saved);
    const double mm = numberValue(mmText);
    if (quiet.shown > 0 || (mmText.empty() && text != "0") || !std::isfinite(mm) || mm > 1e5) {
        error = option + ": '" + text + "' is not a usable length";
        return false;
    }
    out.set(text, static_cast<float>(mm));
    return true;
}

int runPdf(const std::vector<std::string>& argsIn) {
    std::vector<std::string> args = argsIn;
    RibOptions ribOptions;
    std::string error;
    if (!takeRibOptions(args, ribOptions, error)) return usage(error);

    std::string output;
    std::optional<int> paper;
    std::optional<std::string> top, bottom, overlap, position;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::optional<std::string>& into) {
            if (i + 1 >= args.size()) return false;
            into = args[++i];
            return true;
        };
        if (a == "-o" || a == "--output") {
            if (i + 1 >= args.size()) return usage(a + " needs a file name");
            output = args[++i];
        } else if (a == "--paper") {
            if (i + 1 >= args.size()) return usage("--paper needs a name");
            const std::string& name = args[++i];
            for (int k = 0; k < 8; ++k)
                if (sameWord(name, kPaperNames[k])) paper = k;
            if (!paper) return usage("--paper: '" + name + "' is not one of A4, Letter, Fanfold, Legal, "
                                     "Executive, B4, USB, A3");
        } else if (a == "--top") {
            if (!value(top)) return usage("--top needs a length");
        } else if (a == "--bottom") {
            if (!value(bottom)) return usage("--bottom needs a length");
        } else if (a == "--overlap") {
            if (!value(overlap)) return usage("--overlap needs a length");
        } else if (a == "--position") {
            if (!value(position)) return usage("--position needs a length");
        } else if (a.size() > 1 && a[0] == '-') {
            return usage("unknown option '" + a + "'");
        } else {
            return usage("unexpected argument '" + a + "'");
        }
    }
    if (output.empty()) return usage("no output file: give -o FILE.pdf");

    LoadedRib rib;
    if (!loadRib(ribOptions, rib, error)) return usage(error);
    RibProject& p = rib.project;
    Settings& s = rib.settings;
    const Texts& texts = *rib.texts;
    const Unit unit = p.unit();

    // The page values of the settings, read in the unit of this rib, then
    // the options over them.
    struct PageOption {
        const char* name;
        const std::optional<std::string>& text;
        LengthEntry& entry;
    };
    for (const PageOption& o : {PageOption{"--top", top, s.marginTop}, PageOption{"--bottom", bottom, s.marginBottom},
                                PageOption{"--overlap", overlap, s.overlap},
                                PageOption{"--position", position, s.printPosition}}) {
        const std::string text = o.text ? *o.text : o.entry.text;
        if (!o.text && text.empty()) {
            o.entry.set(text, 0);
            continue;
        }
        if (!readPageLength(o.name, text, unit, texts, o.entry, error)) return usage(error);
    }
    if (paper) s.paperIndex = *paper;

    // What the page setup would refuse is refused here, with its reason.
    const PaperTable papers = paperTable(texts);
    const Paper& chosen = paperAt(papers, s.paperIndex);
    if (!isPrinterDefined(chosen)) {
        const double length = templateLength(p);
        if (!fitsOnOneSheet(chosen.lengthMm, s.marginTop.mm, s.marginBottom.mm, length)) {
            const SheetLayout layout =
                acceptedLayout(chosen.lengthMm, s.marginTop.mm, s.marginBottom.mm, s.overlap.mm, length);
            if (layout.pageCount == 0) return usage(texts.text("FrmPrint", "22"));
            if (s.overlap.mm == 0)
                return usage(texts.text("FrmPrint", "24") + " " + std::to_string(layout.pageCount) +
                             " sheets: give --overlap");
        }
    }

    // Printing into a file needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "morvaine-cli";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);

    gui::QtPrinter printer(gui::QtPrinter::Target::Pdf);
    printer.setOutputFile(std::filesystem::absolute(output).string());
    StderrPlatform platform;
    PrintState state;
    RibGeometry geometry;
    PrintJob job{p, s, state, texts, platform, printer, ribSheetDrawer(p, s, texts, platform, geometry), nullptr};
    const PrintOutcome outcome = PrintTiled(job);
    switch (outcome) {
    case PrintOutcome::Printed:
        std::cout << "sheets: " << state.pageCount << "\n";
        if (state.pageCount > 1) std::cout << "printable length: " << generalText(state.printableLength) << " mm\n";
        return kExitOk;
    case PrintOutcome::NeedsSetup: return usage("the page setup leaves nothing to print");
    default: return kExitFailure;
    }
}

#else

int runPdf(const std::vector<std::string>& args) { return runInQtCompanion("pdf", args); }

#endif

const CliCommandRegistration registration{
    CliCommand{"pdf", std::string(kUsage) + "   the rib template printed 1:1 into a PDF file", runPdf}};

}  // namespace
}  // namespace morvaine::cli
