// Drawing the rib from a command: a failure of the drawing routine ends in
// the standard error report instead of escaping to the event loop.
#pragma once

#include "rib/DrawRib.h"

namespace morvaine {

class PlatformServices;

// drawRib for the screen and the printer: a drawing error is reported once
// with the standard error report and kDrawErrorPlace, and false is returned.
// The project is left as it is, so that the value at fault can be corrected
// or the work saved.
bool drawRibReported(RibProject& p, ViewState& view, const Settings& settings, const Texts& texts,
                     PlatformServices& platform, DrawingSurface& surface, RibGeometry& geometry,
                     const DrawOptions& options = {});

}  // namespace morvaine
