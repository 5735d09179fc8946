// The hot-wire cut drawn on any surface (the window's preview, a picture or
// a PDF page of the batch command): the block, the sections at its faces and
// the two paths the towers follow, in the machine's frame, scaled to fit.
#pragma once

#include <string>

#include "rib/DrawingSurface.h"
#include "tools/HotWireCut.h"

namespace morvaine {

class Texts;

struct HotWirePreviewArea {
    double left = 0, top = 0, width = 0, height = 0;  // twips
};

// The height (twips) the drawing needs at the given width, texts included.
double hotWirePreviewHeight(const HotWireCut& cut, double width);

// title heads the drawing (the panel's name or its files); unitSuffix names
// the lengths of its texts (" mm" or " in").
void drawHotWirePreview(DrawingSurface& surface, const HotWireCut& cut, const HotWirePreviewArea& area,
                        const std::string& title, const std::string& unitSuffix, const Texts& texts);

}  // namespace morvaine
