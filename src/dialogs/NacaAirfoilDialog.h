// Utilities > NACA airfoil: a code, the points per surface and the trailing
// edge typed in, the airfoil previewed as it is typed, and saved as an
// airfoil file the selection dialog opens. The window copies its fields in
// and shows view(); morvaine-cli naca makes the same airfoil from the same
// generator.
#pragma once

#include <string>
#include <vector>

#include "airfoil/Airfoil.h"
#include "settings/HelpPages.h"
#include "tools/NacaGenerator.h"

namespace morvaine {

class DrawingSurface;
class PlatformServices;
class Texts;
struct RibProject;

struct NacaDialogView {
    // fixed texts
    std::string caption, codeLabel, pointsLabel, closedCheck, saveButton, closeButton, helpButton;
    int helpTopic = kHelpNacaGenerator;

    // the fields as typed
    std::string code = "2412";
    std::string points = std::to_string(kNacaDefaultPoints);
    bool closedTrailingEdge = false;

    // what the typed fields make: the title and point count, or why nothing
    std::string titleLine;
    std::string pointsLine;
    bool saveEnabled = false;
    std::string savedLine;  // the last file written
};

class NacaAirfoilDialog {
public:
    NacaAirfoilDialog(const RibProject& project, const Texts& texts, PlatformServices& platform);

    const NacaDialogView& view() const { return view_; }
    const std::vector<AirfoilPoint>& points() const { return points_; }

    void setCode(const std::string& text);
    void setPoints(const std::string& text);
    void setClosedTrailingEdge(bool closed);

    // The chord line and the outline over a width and height in twips.
    void drawPreview(DrawingSurface& surface, double widthTwips, double heightTwips) const;

    // Asks for the file (the airfoil folder, "nacaCODE.dat" proposed) and
    // writes it; a failure gets the error report. True when written.
    bool save();

private:
    void refresh();
    std::string problemText(NacaProblem problem) const;

    const RibProject& project_;
    const Texts& texts_;
    PlatformServices& platform_;
    NacaDialogView view_;
    NacaCode code_;
    std::vector<AirfoilPoint> points_;
};

}  // namespace morvaine
