// morvaine-cli png RIB -o FILE.png [--zoom Z] [--invert]
// The rib template as the screen shows it, drawn by the same routine on a
// picture of the screen's background, for looking at it without the window.
#include <algorithm>
#include <array>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "RibOptions.h"
#include "commands.h"
#include "core/calcul.h"

#if MORVAINE_CLI_WITH_QT
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>

#include "QPainterSurface.h"
#include "core/Texts.h"
#include "core/errors.h"
#include "platform/PlatformServices.h"
#include "rib/drawRib.h"
#endif

namespace morvaine::cli {
namespace {

constexpr const char* kUsage = "png RIB -o FILE.png [--zoom Z] [--invert]";
[[maybe_unused]] constexpr std::array<float, 7> kZooms{3, 2, 1.5f, 1, 0.75f, 0.5f, 0.25f};

[[maybe_unused]] int usage(const std::string& message) {
    std::cerr << "morvaine-cli png: " << message << "\nUsage: morvaine-cli " << kUsage << "\n  RIB: "
              << ribOptionsUsage() << "\n";
    return kExitUsage;
}

#if MORVAINE_CLI_WITH_QT

// The screen's logical resolution: the picture is what a 96-DPI display shows.
constexpr double kScreenDpi = 96;

class StderrPlatform final : public PlatformServices {
public:
    MessageAnswer message(const MessageRequest& request) override {
        std::cerr << "morvaine-cli png: " << request.title << ": " << request.text << "\n";
        return MessageAnswer::Ok;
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

int runPng(const std::vector<std::string>& argsIn) {
    std::vector<std::string> args = argsIn;
    RibOptions ribOptions;
    std::string error;
    if (!takeRibOptions(args, ribOptions, error)) return usage(error);

    std::string output;
    float zoom = 1;
    bool invert = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "-o" || a == "--output") {
            if (i + 1 >= args.size()) return usage(a + " needs a file name");
            output = args[++i];
        } else if (a == "--zoom") {
            if (i + 1 >= args.size()) return usage("--zoom needs a value");
            const std::string& z = args[++i];
            const bool digits = !z.empty() && z.find_first_not_of("0123456789.") == std::string::npos;
            const float value = digits ? static_cast<float>(numberValue(z)) : 0.0f;
            if (!digits || std::find(kZooms.begin(), kZooms.end(), value) == kZooms.end())
                return usage("--zoom: '" + z + "' is not one of 3, 2, 1.5, 1, 0.75, 0.5, 0.25");
            zoom = value;
        } else if (a == "--invert") {
            invert = true;
        } else if (a.size() > 1 && a[0] == '-') {
            return usage("unknown option '" + a + "'");
        } else {
            return usage("unexpected argument '" + a + "'");
        }
    }
    if (output.empty()) return usage("no output file: give -o FILE.png");

    LoadedRib rib;
    if (!loadRib(ribOptions, rib, error)) return usage(error);
    RibProject& p = rib.project;
    p.view.zoom = zoom;
    p.view.scroll = 0;
    p.invertAirfoil = invert;
    setScreenView(p);

    // The picture holds the whole template: the block or the rib, the
    // margins the screen keeps, and what hangs below the chord line.
    const double scale = static_cast<double>(zoom) * kTwipsPerMm;
    const double c = p.chord.mm;
    double length = c;
    double below = std::max(-p.airfoil.yMin, p.airfoil.yMax) * c + 0.015 * c + 6;
    if (p.baseMode == kBaseFoam) {
        length += static_cast<double>(p.foam.frontMargin.mm) + p.foam.rearMargin.mm;
        below = std::max(below, std::fabs(static_cast<double>(p.foam.totalHeight.mm)));
    }
    const double widthTwips = p.view.originX + length * scale + 283.5;
    const double heightTwips = p.view.originY + below * scale + 850.5;
    const int widthPx = static_cast<int>(std::ceil(widthTwips * kScreenDpi / 1440));
    const int heightPx = static_cast<int>(std::ceil(heightTwips * kScreenDpi / 1440));
    if (widthPx > 20000 || heightPx > 20000)
        return usage("the picture would be " + std::to_string(widthPx) + " x " + std::to_string(heightPx) +
                     " pixels; choose a smaller zoom or chord");

    // A picture needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "morvaine-cli";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);

    QImage image(widthPx, heightPx, QImage::Format_RGB32);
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
        StderrPlatform platform;
        RibGeometry geometry;
        drawn = drawRibReported(p, rib.settings, *rib.texts, platform, surface, geometry);
    }
    QSaveFile file(QString::fromStdString(output));
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit()) {
        std::cerr << "morvaine-cli png: cannot write " << output << ": " << file.errorString().toStdString()
                  << "\n";
        return kExitFailure;
    }
    return drawn ? kExitOk : kExitFailure;
}

#else

int runPng(const std::vector<std::string>& args) { return runInQtCompanion("png", args); }

#endif

const CliCommandRegistration registration{
    CliCommand{"png", std::string(kUsage) + "   the rib template as a picture, as the screen shows it", runPng}};

}  // namespace
}  // namespace morvaine::cli
