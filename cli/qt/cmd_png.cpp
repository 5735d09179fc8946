// The body of morvaine-cli png (see ../cmd_png.cpp), built into morvaine-cli-qt.
#include <QImage>
#include <QPainter>
#include <QBuffer>

#include <algorithm>
#include <array>
#include <cmath>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "OffscreenApplication.h"
#include "QPainterSurface.h"
#include "QtCommands.h"
#include "RibOptions.h"
#include "commands.h"
#include "commands/DrawCommands.h"
#include "text/Errors.h"
#include "text/TextHelpers.h"
#include "text/Texts.h"
#include "units/LengthText.h"

namespace morvaine::cli {
namespace {

constexpr std::array<float, 7> kZooms{3, 2, 1.5f, 1, 0.75f, 0.5f, 0.25f};

int usage(const std::string& message) { return ribCommandUsage("png", kPngUsage, message); }

// The screen's logical resolution: the picture is what a 96-DPI display shows.
constexpr double kScreenDpi = 96;

}  // namespace

int runPng(const std::vector<std::string>& args) {
    std::optional<std::string> zoomText;
    bool invert = false;
    const auto own = [&](OptionReader& reader) { reader.value("--zoom", zoomText, "a zoom").flag("--invert", invert); };
    RibCommandArgs given;
    std::string error;
    switch (takeRibCommandArgs(args, "FILE.png", given, error, own)) {
    case OptionReader::Outcome::Help: return ribCommandHelp(kPngUsage);
    case OptionReader::Outcome::Bad: return usage(error);
    case OptionReader::Outcome::Read: break;
    }
    float zoom = 1;
    if (zoomText) {
        const std::string& z = *zoomText;
        const bool digits = !z.empty() && z.find_first_not_of("0123456789.") == std::string::npos;
        zoom = digits ? static_cast<float>(numberValue(z)) : 0.0f;
        if (!digits || std::find(kZooms.begin(), kZooms.end(), zoom) == kZooms.end())
            return refuse("png", "--zoom: '" + z + "' is not one of 3, 2, 1.5, 1, 0.75, 0.5, 0.25");
    }
    const std::string& output = given.output;

    LoadedRib rib;
    if (!loadRibCommand(given, rib, error)) return refuse("png", error);
    RibProject& p = rib.project;
    ViewState view;
    view.zoom = zoom;
    p.invertAirfoil = invert;
    setScreenView(p, view);

    // The picture holds the whole template: the block or the rib, the
    // margins the screen keeps, and what hangs below the chord line.
    const double scale = static_cast<double>(zoom) * kTwipsPerMm;
    const double c = p.chord.mm;
    double length = c;
    double below = std::max(-p.airfoil.yMin, p.airfoil.yMax) * c + 0.015 * c + 6;
    if (p.baseMode == BaseMode::Foam) {
        length += static_cast<double>(p.foam.frontMargin.mm) + p.foam.rearMargin.mm;
        below = std::max(below, std::fabs(static_cast<double>(p.foam.totalHeight.mm)));
    }
    const double widthTwips = view.originX + length * scale + kViewMarginLeftTwips;
    const double heightTwips = view.originY + below * scale + kViewMarginTopTwips;
    // Checked as doubles: an airfoil whose Y reaches 1e300 gives a size no
    // int holds (or inf, or NaN), and converting that is undefined.
    const double widthD = std::ceil(widthTwips * kScreenDpi / 1440);
    const double heightD = std::ceil(heightTwips * kScreenDpi / 1440);
    constexpr double kMaxPx = 20000;
    if (!(widthD >= 1 && widthD <= kMaxPx && heightD >= 1 && heightD <= kMaxPx))
        return refuse("png", "the picture would be " + generalText(widthD) + " x " + generalText(heightD) +
                     " pixels (at most 20000 x 20000); choose a smaller zoom or chord, or check the airfoil's coordinates");
    const int widthPx = static_cast<int>(widthD);
    const int heightPx = static_cast<int>(heightD);

    const auto app = startOffscreenApplication();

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
        RibGeometry geometry;
        drawn = drawRibOrSayWhy(p, view, rib.settings, *rib.texts, surface, geometry, error);
    }
    // A picture cut short by a failed drawing is no picture of the rib: the
    // earlier file stays as it was.
    if (!drawn) {
        std::cerr << "morvaine-cli png: " << output << " not written: " << error << "\n";
        return kExitFailure;
    }
    // Encoded in memory and written whole: writeFileAtomically checks every
    // write and keeps an earlier file on a failure.
    QBuffer encoded;
    encoded.open(QIODevice::WriteOnly);
    if (!image.save(&encoded, "PNG")) {
        std::cerr << "morvaine-cli png: " << output << " not written: the picture could not be encoded\n";
        return kExitFailure;
    }
    const QByteArray& bytes = encoded.data();
    try {
        writeFileAtomically(output, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    } catch (const MorvaineError& e) {
        std::cerr << "morvaine-cli png: " << output << " not written: error " << e.number() << ", "
                  << e.description() << "\n";
        return kExitFailure;
    }
    return kExitOk;
}

}  // namespace morvaine::cli
