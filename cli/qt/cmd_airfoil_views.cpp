// The bodies of morvaine-cli compare and plot (see ../cmd_airfoil_views.cpp),
// built into morvaine-cli-qt: the views of the window's Utilities menu drawn
// by the same routines into a picture, printed through the same print path
// into a PDF file, or (the plot) exported through the same DXF writer.
#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "OffscreenApplication.h"
#include "QPainterSurface.h"
#include "QtCommands.h"
#include "QtPrinter.h"
#include "RibOptions.h"
#include "ToolSettings.h"
#include "commands.h"
#include "airfoil/AirfoilLoading.h"
#include "commands/AirfoilViewCommands.h"
#include "formats/DxfWriter.h"
#include "rib/DrawRib.h"
#include "text/Errors.h"
#include "text/TextHelpers.h"
#include "text/Texts.h"
#include "units/LengthText.h"

namespace morvaine::cli {
namespace {

// chord, home and output stay unset when their option is absent; -o and --output fill the same
// field.
struct ViewArgs {
    std::vector<std::string> files;
    std::optional<std::string> chord, home, output;
    bool invert = false;
    bool help = false;
};

// The options of compare and plot; the free arguments are the files.
bool takeViewArgs(const std::vector<std::string>& args, bool invertAllowed, ViewArgs& out, std::string& error) {
    OptionReader reader;
    reader.value("--chord", out.chord, "a length").value("--home", out.home, "a folder");
    reader.value("-o", out.output, "a file name").value("--output", out.output, "a file name");
    if (invertAllowed) reader.flag("--invert", out.invert);
    std::vector<std::string> rest;
    // On help, out.help is set and the free arguments are not collected, so the caller answers
    // help before any other check.
    switch (reader.read(args, rest, error)) {
    case OptionReader::Outcome::Help: out.help = true; return true;
    case OptionReader::Outcome::Bad: return false;
    case OptionReader::Outcome::Read: break;
    }
    for (const std::string& a : rest) {
        // Anything left that starts with '-' and is longer than one character is refused as an
        // unknown option; a lone "-" passes as a file name.
        if (a.size() > 1 && a[0] == '-') {
            error = "unknown option '" + a + "'";
            return false;
        }
        out.files.push_back(a);
    }
    return true;
}

enum class OutputKind { Png, Pdf, Dxf, Other };

// Decided by the extension alone, without regard to case: "Rib.PNG" gives Png, and a name without
// an extension gives Other.
OutputKind outputKind(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    // The cast to unsigned char keeps tolower defined for bytes above 127.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == ".png") return OutputKind::Png;
    if (ext == ".pdf") return OutputKind::Pdf;
    if (ext == ".dxf") return OutputKind::Dxf;
    return OutputKind::Other;
}

// Prints the message and the command's usage line on stderr and always returns kExitUsage, so
// callers can return its result directly.
int usage(const char* command, const char* usageText, const std::string& message) {
    std::cerr << "morvaine-cli " << command << ": " << message << "\nUsage: morvaine-cli " << usageText << "\n";
    return kExitUsage;
}

// The airfoil file as the selection dialog opens it: read and checked, not prepared.
bool readAirfoil(const std::string& path, const Texts& texts, Airfoil& out, std::string& error) {
    // prepare = false keeps the points as read; an empty problem text falls back to a generic
    // reason.
    const AirfoilLoadResult load = loadAirfoil(path, {.prepare = false});
    if (!load.opens()) {
        const std::string why = loadProblemText(load, texts);
        error = path + ": " + (why.empty() ? std::string("not an airfoil file") : why);
        return false;
    }
    tellLoadNotes(path, load, texts);
    out = load.airfoil;
    return true;
}

// A MorvaineError from the atomic write becomes kExitFailure with its number and description;
// other exceptions rise to main, which also answers them with kExitFailure.
int writeBytes(const char* command, const std::string& output, std::string_view bytes) {
    try {
        writeFileAtomically(output, bytes);
    } catch (const MorvaineError& e) {
        std::cerr << "morvaine-cli " << command << ": " << output << " not written: error " << e.number() << ", "
                  << e.description() << "\n";
        return kExitFailure;
    }
    return kExitOk;
}

// The view at zoom 1 in a picture of the screen's background, 96 DPI.
int writePng(const char* command, ViewState& view, double belowChord, const std::string& output,
             const SheetDrawer& draw) {
    constexpr double kScreenDpi = 96;
    // Picture size in twips: the view's origin plus the chord and a margin across, and the origin
    // plus the depth below the chord line and a margin down.
    const double widthTwips = view.originX + view.chordTwips + kViewMarginLeftTwips;
    const double heightTwips = view.originY + belowChord * view.chordTwips + kViewMarginTopTwips;
    // 1440 twips per inch at 96 DPI is 15 twips a pixel: 15000 twips across gives 1000 pixels, and
    // a fraction rounds up.
    const double widthD = std::ceil(widthTwips * kScreenDpi / 1440);
    const double heightD = std::ceil(heightTwips * kScreenDpi / 1440);
    constexpr double kMaxPx = 20000;
    // Written as a negated range check so that a NaN size is refused too.
    if (!(widthD >= 1 && widthD <= kMaxPx && heightD >= 1 && heightD <= kMaxPx)) {
        std::cerr << "morvaine-cli " << command << ": the picture would be " << generalText(widthD) << " x "
                  << generalText(heightD) << " pixels (at most 20000 x 20000); choose a smaller chord\n";
        return kExitUsage;
    }
    QImage image(static_cast<int>(widthD), static_cast<int>(heightD), QImage::Format_RGB32);
    // 96 dots per inch over 0.0254 metres per inch is about 3779.5, stored as 3780 dots per metre
    // so that viewers show the picture at screen size.
    const int dotsPerMetre = static_cast<int>(std::lround(kScreenDpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(QColor(255, 255, 239));
    bool drawn = false;
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        QPainterSurface surface(painter);
        drawn = draw(surface, view);
    }
    // A failed drawing writes no file.
    if (!drawn) return kExitFailure;
    // Encoded into memory first, so the output file is written only through writeBytes, in one
    // atomic step.
    QBuffer encoded;
    encoded.open(QIODevice::WriteOnly);
    if (!image.save(&encoded, "PNG")) {
        std::cerr << "morvaine-cli " << command << ": " << output << " not written: the picture could not be encoded\n";
        return kExitFailure;
    }
    const QByteArray& bytes = encoded.data();
    return writeBytes(command, output,
                      std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

// Through the window's print driver, tiled over the settings' paper.
int writePdf(const char* command, ToolSettings& s, const Comparison& comparison, const std::string& output) {
    gui::QtPrinter printer(gui::QtPrinter::Target::Pdf);
    // The printer gets a path already resolved against the current folder.
    printer.setOutputFile(std::filesystem::absolute(output).string());
    StderrPlatform platform(command);
    PrintState state;
    PrintJob job{s.project, s.settings, state, *s.texts, platform, printer,
                 airfoilViewDrawer(s.project, comparison, s.settings, *s.texts, platform), nullptr};
    // Same mapping as for ribs: sheets told on stdout, an empty page setup refused with
    // kExitUsage, any other outcome kExitFailure.
    switch (PrintTiled(job)) {
    case PrintOutcome::Printed: std::cout << "sheets: " << state.pageCount << "\n"; return kExitOk;
    case PrintOutcome::NeedsSetup:
        std::cerr << "morvaine-cli " << command << ": the page setup of the settings leaves nothing to print\n";
        return kExitUsage;
    default: return kExitFailure;
    }
}

}  // namespace

// Checks run in order (options, file count, chord, output name and kind, outputAcceptable,
// settings, then both airfoils), and any refusal returns kExitUsage before a Qt application is
// started or anything is written.
int runCompare(const std::vector<std::string>& args) {
    auto fail = [](const std::string& m) { return usage("compare", kCompareUsage, m); };
    ViewArgs a;
    std::string error;
    if (!takeViewArgs(args, false, a, error)) return fail(error);
    if (a.help) {
        std::cout << "Usage: morvaine-cli " << kCompareUsage << "\n\n"
                  << "Draws airfoil A (#1) and airfoil B (#2) one over the other at the chord L, each\n"
                  << "in its colour and line style of the print colours, their names above, as the\n"
                  << "comparison of the Utilities menu shows and prints it: a picture at zoom 1 (.png)\n"
                  << "or the printed sheets, 1:1 on the settings' paper (.pdf). Exit status: 0\n"
                  << "written, 1 the file could not be written, 2 refused (nothing written).\n";
        return kExitOk;
    }
    if (a.files.size() != 2) return fail("give the two airfoil files A and B");
    if (!a.chord) return fail("missing --chord L");
    if (!a.output || a.output->empty()) return fail("missing -o OUT.png|OUT.pdf");
    const OutputKind kind = outputKind(*a.output);
    if (kind != OutputKind::Png && kind != OutputKind::Pdf) return fail("-o: the file must end in .png or .pdf");
    if (!outputAcceptable(*a.output, a.files, error)) return fail(error);

    ToolSettings s;
    if (!loadToolSettings(a.home, std::nullopt, s, error)) return fail(error);
    RibProject& p = s.project;
    // The chord is read in the project's unit; a value that parses but is zero, negative or NaN
    // leaves error empty, hence the specific message.
    if (!readLength("--chord", *a.chord, p.unit(), *s.texts, p.chord, error) || !(p.chord.mm > 0))
        return fail(error.empty() ? "--chord: the chord must be above 0" : error);

    Comparison c;
    for (std::size_t k = 0; k < 2; ++k) {
        Airfoil read;
        if (!readAirfoil(a.files[k], *s.texts, read, error)) return fail(error);
        ComparedAirfoilResult r = comparedAirfoil(read);
        if (!r.failure.empty()) return fail(a.files[k] + ": " + r.failure);
        (k == 0 ? c.first : c.second) = std::move(r.airfoil);
    }
    // The project's yMax takes the higher of the two airfoils' tops.
    p.airfoil.yMax = std::max(c.first.yMax, c.second.yMax);
    p.compareMode = true;

    // The application is held in app until the function returns, so it outlives both the PDF
    // printing and the picture drawing below.
    const auto app = startOffscreenApplication();
    if (kind == OutputKind::Pdf) return writePdf("compare", s, c, *a.output);
    ViewState view;
    setComparisonView(p, view);
    double below = 0;
    // The depth below the chord line, as a fraction of the chord: lowest points at y = -0.05 and
    // -0.03 give 0.05, and adding the margin of 0.02 passes 0.07 to writePng.
    for (const ComparedAirfoil* f : {&c.first, &c.second})
        for (const AirfoilPoint& q : f->dense) below = std::max(below, -q.y);
    StderrPlatform platform("compare");
    return writePng("compare", view, below + 0.02, *a.output,
                    airfoilViewDrawer(p, c, s.settings, *s.texts, platform));
}

// Unlike compare, --chord is optional here, and a DXF output is written without starting Qt at
// all.
int runPlot(const std::vector<std::string>& args) {
    auto fail = [](const std::string& m) { return usage("plot", kPlotUsage, m); };
    ViewArgs a;
    std::string error;
    if (!takeViewArgs(args, true, a, error)) return fail(error);
    if (a.help) {
        std::cout << "Usage: morvaine-cli " << kPlotUsage << "\n\n"
                  << "Draws the points of an airfoil file as read, joined by straight lines over the\n"
                  << "chord line, as the simple plot of the Utilities menu does: at the chord written\n"
                  << "in the file's title after a \":\" (the files of the rib sets), else at L, else at\n"
                  << "the settings' chord; --invert draws it upside down. A picture at zoom 1 (.png),\n"
                  << "the printed sheets 1:1 (.pdf) or a DXF file (.dxf, not inverted). Exit status:\n"
                  << "0 written, 1 the file could not be written, 2 refused (nothing written).\n";
        return kExitOk;
    }
    if (a.files.size() != 1) return fail("give one airfoil FILE");
    if (!a.output || a.output->empty()) return fail("missing -o OUT.png|OUT.pdf|OUT.dxf");
    const OutputKind kind = outputKind(*a.output);
    if (kind == OutputKind::Other) return fail("-o: the file must end in .png, .pdf or .dxf");
    if (!outputAcceptable(*a.output, a.files, error)) return fail(error);

    ToolSettings s;
    if (!loadToolSettings(a.home, std::nullopt, s, error)) return fail(error);
    RibProject& p = s.project;
    // Without --chord the project's chord is left as the settings give it, for prepareSimplePlot
    // to use or replace.
    if (a.chord && (!readLength("--chord", *a.chord, p.unit(), *s.texts, p.chord, error) || !(p.chord.mm > 0)))
        return fail(error.empty() ? "--chord: the chord must be above 0" : error);
    if (!readAirfoil(a.files[0], *s.texts, p.airfoil, error)) return fail(error);
    p.airfoilLoaded = true;
    p.simplePlotMode = true;
    p.invertAirfoil = a.invert;
    prepareSimplePlot(p);
    // The status line goes to stdout before any file is written, for each output kind.
    std::cout << simplePlotStatus(p, *s.texts) << "\n";

    // The DXF is written here, before startOffscreenApplication, so this path never needs a Qt
    // platform.
    if (kind == OutputKind::Dxf) {
        // The file is drawn with y up: the window refuses a mirrored export too.
        if (p.invertAirfoil) return fail(s.texts->text("filedxf", "1"));
        return writeBytes("plot", *a.output, simplePlotDxfContent(p, DxfPoint{}));
    }
    const auto app = startOffscreenApplication();
    // An empty Comparison, since the simple plot draws only the project's one airfoil.
    const Comparison none;
    if (kind == OutputKind::Pdf) return writePdf("plot", s, none, *a.output);
    ViewState view;
    setSimplePlotView(p, view);
    // Upside down, the top of the airfoil becomes its lowest part, so the depth below is yMax;
    // otherwise it is -yMin. With yMin = -0.04 and no inversion, 0.06 goes to writePng.
    const double below = p.invertAirfoil ? p.airfoil.yMax : -p.airfoil.yMin;
    StderrPlatform platform("plot");
    return writePng("plot", view, below + 0.02, *a.output,
                    airfoilViewDrawer(p, none, s.settings, *s.texts, platform));
}

}  // namespace morvaine::cli
