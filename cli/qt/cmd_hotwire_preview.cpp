// morvaine-cli hotwire --preview: the drawing of the cut as a picture or a
// PDF page, written with the G-code as a set (see ../cmd_hotwire.cpp).
#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>

#include "OffscreenApplication.h"
#include "QPainterSurface.h"
#include "QtCommands.h"
#include "commands.h"
#include "dialogs/HotWireDialog.h"
#include "text/Errors.h"
#include "text/TextHelpers.h"
#include "tools/HotWirePreview.h"

namespace morvaine::cli {

namespace {

// Title for the PDF metadata and the drawing: the root and tip names joined by " / ", or, when the
// G-code has a panel name, that name followed by the pair in parentheses, e.g. "P1 (a / b)".
std::string previewTitle(const HotWireJob& job) {
    const std::string files = job.panel.root.name + " / " + job.panel.tip.name;
    return job.gcode.panelName.empty() ? files : job.gcode.panelName + " (" + files + ")";
}

// Copies the buffer with an explicit length, so zero bytes inside the PNG or PDF data stay in the
// string instead of ending it.
std::string bytesOf(const QBuffer& buffer) {
    const QByteArray& b = buffer.data();
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

}  // namespace

// Draws the preview into memory first, then writes the G-code and the preview as one set; an
// encoding failure returns kExitFailure before either file is touched.
int writeHotWireWithPreview(const HotWireJob& job, const std::string& gcode, const std::string& gcodePath,
                            const std::string& previewPath, const std::string& unitSuffix, const Texts& texts) {
    // The returned application object is held to the end of the function, so it outlives every
    // painter and device below.
    const auto app = startOffscreenApplication();
    QPainterSurface::registerFontSubstitutes();
    QBuffer encoded;
    encoded.open(QIODevice::WriteOnly);
    // The extension, compared case-insensitively, picks the format: any path not ending in ".pdf"
    // gets a PNG.
    const bool pdf = lowerAscii(previewPath).ends_with(".pdf");
    bool ok = true;
    if (pdf) {
        QPdfWriter writer(&encoded);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(QPageLayout::Landscape);
        writer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        writer.setResolution(600);
        writer.setTitle(QString::fromStdString(previewTitle(job)));
        QPainter painter(&writer);
        QPainterSurface surface(painter);
        // The drawing works in twips, so the writer's width and height in dots are turned into
        // twips at 600 dots per inch.
        const double twipsPerDot = QPainterSurface::kTwipsPerInch / writer.resolution();
        const HotWirePreviewArea area{0, 0, writer.width() * twipsPerDot, writer.height() * twipsPerDot};
        drawHotWirePreview(surface, job.cut, area, previewTitle(job), unitSuffix, texts);
        // The result of end() decides whether the PDF counts as encoded.
        ok = painter.end();
    } else {
        // PNG: the width is fixed at 1600 pixels at 96 DPI, and the height follows the drawing.
        constexpr int kWidth = 1600;
        constexpr double kDpi = 96;
        const double twipsPerPixel = QPainterSurface::kTwipsPerInch / kDpi;
        // The drawing's needed height in twips for the full width, turned into pixels, rounded up
        // and held between 300 and 2400; e.g. 150 pixels becomes 300, and 3000 becomes 2400, so
        // the area is cut short.
        const int kHeight = static_cast<int>(
            std::clamp(std::ceil(hotWirePreviewHeight(job.cut, kWidth * twipsPerPixel) / twipsPerPixel), 300.0, 2400.0));
        QImage image(kWidth, kHeight, QImage::Format_RGB32);
        // 96 dots per inch over 0.0254 metres per inch is 3779.5, rounded to 3780 dots per metre.
        const int dotsPerMetre = static_cast<int>(std::lround(kDpi / 0.0254));
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        // Format_RGB32 pixels are not initialised, so the background is filled before painting.
        image.fill(Qt::white);
        {
            // The painter lives in its own scope so it is destroyed, and painting finished, before
            // the image is saved.
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::TextAntialiasing);
            QPainterSurface surface(painter, kDpi, kDpi);
            const HotWirePreviewArea area{0, 0, kWidth * twipsPerPixel, kHeight * twipsPerPixel};
            drawHotWirePreview(surface, job.cut, area, previewTitle(job), unitSuffix, texts);
        }
        ok = image.save(&encoded, "PNG");
    }
    if (!ok) {
        std::cerr << "morvaine-cli hotwire: " << previewPath << " not written: the drawing could not be encoded\n";
        return kExitFailure;
    }
    // Both files are committed together; any MorvaineError from the set is reported through
    // errorText and ends with kExitFailure.
    try {
        AtomicFileSet files;
        files.add(gcodePath, gcode);
        files.add(previewPath, bytesOf(encoded));
        files.commit();
    } catch (const MorvaineError& e) {
        std::cerr << "morvaine-cli hotwire: not written: " << errorText(e.info()) << "\n";
        return kExitFailure;
    }
    return kExitOk;
}

}  // namespace morvaine::cli
