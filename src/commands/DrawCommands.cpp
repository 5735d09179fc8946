/*
 * Runs drawRib and catches any std::exception it throws. The exception is turned into one standard
 * error report under kDrawErrorPlace and a false result, so nothing escapes to the caller.
 */
#include "commands/DrawCommands.h"

#include "commands/ErrorReport.h"

namespace morvaine {

bool drawRibReported(RibProject& p, ViewState& view, const Settings& settings, const Texts& texts,
                     PlatformServices& platform, DrawingSurface& surface, RibGeometry& geometry,
                     const DrawOptions& options) {
    try {
        drawRib(p, view, settings, texts, surface, geometry, options);
        return true;
    } catch (const std::exception& e) {
        reportError(platform, texts, errorInfoOf(e), kDrawErrorPlace);
        return false;
    }
}

}  // namespace morvaine
