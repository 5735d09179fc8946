#include "commands/DxfExportCommand.h"

#include "commands/ProjectCommands.h"

#include <exception>

#include "text/Texts.h"
#include "text/TextHelpers.h"
#include "commands/ErrorReport.h"
#include "text/Errors.h"
#include "platform/PlatformServices.h"
#include "rib/DrawRib.h"

namespace morvaine {

namespace {

// The export needs the layout values, not the picture.
class DiscardingSurface final : public DrawingSurfaceBase {
public:
    void setFont(std::string_view, double) override {}
    void setForeColor(int) override {}
    void setDrawWidth(int) override {}
    void setDrawStyle(int) override {}
    void line(double, double, double x2, double y2, int) override { setCurrent(x2, y2); }
    void lineRelative(double dx, double dy, int) override { setCurrent(curX_ + dx, curY_ + dy); }
    void circle(double x, double y, double, int) override { setCurrent(x, y); }
    void printText(std::string_view) override {}
};

bool endsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

}  // namespace

RibGeometry exportDrawingPass(const RibProject& p, const Settings& settings, const Texts& texts) {
    // A copy and a view of the export's own, at 1:1 from the origin: the pass
    // writes its derived values into them, never into the rib on screen.
    RibProject work = p;
    ViewState view;
    view.zoom = 1;
    view.chordTwips = p.chord.mm * kTwipsPerMm;
    DiscardingSurface surface;
    RibGeometry geometry;
    drawRib(work, view, settings, texts, surface, geometry);
    return geometry;
}

std::string proposedDxfName(const RibProject& p) {
    const std::string& path = p.projectPath;
    if (endsWith(path, "mrv")) {
        const auto slash = path.find_last_of('/');
        std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        return name.size() >= 4 ? name.substr(0, name.size() - 4) : std::string();
    }
    return p.airfoil.name;
}

DxfExportResult exportDxfCommand(const RibProject& p, const Settings& settings, const Texts& texts,
                                 PlatformServices& platform, std::string_view mainCaption,
                                 DxfExportMemory& memory) {
    DxfExportResult result;
    // The file is drawn with y up; a mirrored rib has no place in it.
    if (p.invertAirfoil) {
        platform.message(texts.text("filedxf", "1"), MessageIcon::Information, MessageButtons::Ok,
                         std::string(mainCaption));
        result.outcome = DxfExportOutcome::Refused;
        return result;
    }
    try {
        // Beside the rib's own file when it has one, else where the last export went.
        std::string folder = ribFileFolder(p);
        if (folder.empty()) folder = readRepDxf();
        if (folder.empty()) folder = p.generatedAirfoilFolder;

        FileDialogRequest request;
        request.title = texts.text("filedxf", "2");
        request.filter = texts.text("MainTolbar", "29") + " (*.dxf)|*.dxf|";
        request.initialFolder = folder;
        request.proposedName = proposedDxfName(p);
        request.defaultExtension = "dxf";
        request.overwritePrompt = true;
        const auto chosen = platform.saveFile(request);
        if (!chosen) return result;  // cancelled: nothing to tell
        result.path = *chosen;

        const auto slash = result.path.find_last_of('/');
        writeRepDxf(slash == std::string::npos ? std::string() : result.path.substr(0, slash + 1));

        BusyPointer busy(platform);
        if (p.simplePlotMode) {
            writeFileAtomically(result.path, simplePlotDxfContent(p, memory.lastRibOrigin));
        } else {
            const RibGeometry geometry = exportDrawingPass(p, settings, texts);
            writeDxfFile(result.path, p, geometry);
            memory.lastRibOrigin = dxfRibOrigin(p);
        }
        result.outcome = DxfExportOutcome::Written;
    } catch (const std::exception& e) {
        // The busy pointer is normal again here (its guard has gone).
        reportError(platform, texts, errorInfoOf(e), kDxfErrorPlace);
        result.outcome = DxfExportOutcome::Failed;
    }
    return result;
}

}  // namespace morvaine
