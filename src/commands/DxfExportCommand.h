// The "Export as DXF file" command (mnu_filedxf): refusal while the airfoil
// is inverted, the save dialog, the DXF folder setting, writing the file and
// the error report.
#pragma once

#include <string>
#include <string_view>

#include "project/RibProject.h"
#include "rib/RibLayout.h"
#include "formats/DxfWriter.h"
#include "settings/SettingsFile.h"

namespace morvaine {

class PlatformServices;
class Texts;

inline constexpr std::string_view kDxfErrorPlace = " Main/Mnu_DXF";

// What the export remembers for the rest of the run: the origin of the most
// recent rib export, which the simple-plot export starts from ((0, 0) until
// a rib was exported).
struct DxfExportMemory {
    DxfPoint lastRibOrigin{};
};

// A drawing pass at zoom 1 on a copy of the project, on a surface that keeps
// nothing: the layout values the file is built from, computed exactly as the
// screen computes them, while the project's own view (zoom, origin, scale)
// stays as the screen left it. Throws MorvaineError as drawRib does.
RibGeometry exportDrawingPass(const RibProject& p, const Settings& settings, const Texts& texts);

// The name the save dialog proposes: the current rib components file's name
// without its folder and its last four characters (".mrv") when there is
// one, else the airfoil's name.
std::string proposedDxfName(const RibProject& p);

enum class DxfExportOutcome {
    Written,    // the file is complete
    Refused,    // inverted view: message filedxf/1, nothing written
    Cancelled,  // the user cancelled the dialog: nothing shown
    Failed,     // error reported with kDxfErrorPlace; an earlier file of that name is untouched
};

struct DxfExportResult {
    DxfExportOutcome outcome = DxfExportOutcome::Cancelled;
    std::string path;  // the chosen path (Written, Failed)
};

// exportDxfCommand: the menu command. The rib file while no special view is
// shown, the simple-plot file while simplePlotMode is set. mainCaption is
// the main window's caption, the title of the refusal. The folder of the
// chosen path goes to the settings (RepDxf) before the file is written.
DxfExportResult exportDxfCommand(const RibProject& p, const Settings& settings, const Texts& texts,
                                 PlatformServices& platform, std::string_view mainCaption,
                                 DxfExportMemory& memory);

}  // namespace morvaine
