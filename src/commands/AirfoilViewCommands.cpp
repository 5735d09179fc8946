/*
 * Runs the three airfoil views that can replace the rib: thickness and camber, the comparison of
 * two airfoils, and the simple plot. Each command sets its mode flag on the project, picks an
 * airfoil through the selection dialog or AirfoilCommands, prepares its data and calls its redraw.
 * Every redraw goes through the shared helper: set the view, clear, draw inside drawReported, and
 * clear the project if drawing threw. airfoilViewDrawer builds the printing drawer from the same
 * mode flags, and comparison_ keeps the first compared airfoil between calls so a later comparison
 * can reuse it.
 */
#include "commands/AirfoilViewCommands.h"

#include <algorithm>

#include "commands/AirfoilCommands.h"
#include "commands/CommandTable.h"
#include "commands/Startup.h"
#include "commands/ErrorReport.h"
#include "commands/MainContext.h"
#include "dialogs/AirfoilSelectionDialog.h"
#include "commands/MainWindowView.h"
#include "platform/PlatformServices.h"
#include "project/RibProject.h"
#include "settings/RecentFiles.h"
#include "text/Errors.h"
#include "text/Texts.h"
#include "tools/ThicknessCamberTool.h"

namespace morvaine {
namespace {

// A std::exception from the drawing becomes a reported error and a false answer instead of
// escaping, and afterFailure runs only on failure and only when set.
bool drawReported(const std::function<void()>& draw, std::string_view place, const Texts& texts,
                  PlatformServices& platform, const std::function<void()>& afterFailure) {
    try {
        draw();
        return true;
    } catch (const std::exception& e) {
        reportError(platform, texts, errorInfoOf(e), place);
        if (afterFailure) afterFailure();
        return false;
    }
}

}  // namespace

// The flags are tested in this order, so thickness and camber wins over comparison, and comparison
// wins over the simple plot when several are set.
SheetDrawer airfoilViewDrawer(RibProject& project, const Comparison& comparison, const Settings& settings,
                              const Texts& texts, PlatformServices& platform, std::function<void()> afterFailure) {
    RibProject& p = project;
    if (p.thicknessCamberMode)
        return [&p, &settings, &texts, &platform, afterFailure](DrawingSurface& s, ViewState& v) {
            return drawReported([&] { drawThicknessCamber(p, v, settings, texts, s); }, kThicknessCamberDrawPlace,
                                texts, platform, afterFailure);
        };
    if (p.compareMode)
        return [&comparison, &settings, &texts, &platform, afterFailure](DrawingSurface& s, ViewState& v) {
            return drawReported([&] { drawComparison(v, comparison, settings, texts, s); }, kComparisonDrawPlace,
                                texts, platform, afterFailure);
        };
    if (p.simplePlotMode)
        return [&p, &settings, &texts, &platform, afterFailure](DrawingSurface& s, ViewState& v) {
            return drawReported([&] { drawSimplePlot(p, v, settings, s); }, kSimplePlotDrawPlace, texts, platform,
                                afterFailure);
        };
    return {};
}

AirfoilViewCommands::AirfoilViewCommands(MainContext& context, AirfoilCommands& airfoils,
                                         std::function<bool()> askChord)
    : context_(context), airfoils_(airfoils), askChord_(std::move(askChord)) {
    CommandStates& commands = context_.commands();
    commands.registerHandler(Command::ThicknessCamber, [this] { thicknessCamber(); });
    commands.registerHandler(Command::CompareAirfoils, [this] { compare(); });
    commands.registerHandler(Command::SimplePlot, [this] { simplePlot(); });
}

// --- the views ------------------------------------------------------------------------------

void AirfoilViewCommands::redraw(void (*setView)(const RibProject&, ViewState&),
                                 const std::function<void(DrawingSurface&)>& draw, std::string_view place) {
    MainWindowView& view = context_.view();
    // setView places the screen view for the mode before the surface is cleared and drawing
    // begins.
    setView(context_.project(), context_.screenView());
    view.clearDrawing();
    DrawingSurface& surface = view.beginDrawing();
    // No afterFailure is passed because the clear is done below, after endDrawing, so drawing is
    // always closed before the project is cleared.
    const bool drawn = drawReported([&] { draw(surface); }, place, context_.texts(), context_.platform(), {});
    view.endDrawing();
    if (!drawn) context_.affclear();
}

void AirfoilViewCommands::redrawThicknessCamber() {
    RibProject& p = context_.project();
    redraw(setThicknessCamberView,
           [&](DrawingSurface& s) {
               drawThicknessCamber(p, context_.screenView(), context_.settings(), context_.texts(), s);
           },
           kThicknessCamberDrawPlace);
    // The status is set only while an airfoil is still loaded, since a failed draw clears the
    // project.
    if (p.airfoilLoaded) context_.view().setStatusText(kPanelInformation, thicknessCamberStatus(p, context_.texts()));
}

void AirfoilViewCommands::redrawCompare() {
    RibProject& p = context_.project();
    redraw(setComparisonView,
           [&](DrawingSurface& s) {
               drawComparison(context_.screenView(), comparison_, context_.settings(), context_.texts(), s);
           },
           kComparisonDrawPlace);
    // The caption and status are set only while compareMode is still on after drawing.
    if (!p.compareMode) return;
    context_.setCaption(comparisonCaption(comparison_, context_.texts()));
    context_.view().setStatusText(kPanelInformation, comparisonStatus(p, comparison_, context_.texts()));
}

void AirfoilViewCommands::redrawSimplePlot() {
    RibProject& p = context_.project();
    // Without points there is nothing to plot, and the drawing area is left untouched.
    if (p.airfoil.points.empty()) return;
    redraw(setSimplePlotView,
           [&](DrawingSurface& s) { drawSimplePlot(p, context_.screenView(), context_.settings(), s); },
           kSimplePlotDrawPlace);
    if (!p.simplePlotMode) return;
    context_.view().setStatusText(kPanelVersion, versionPanelText());
    context_.view().setStatusText(kPanelInformation, simplePlotStatus(p, context_.texts()));
}

void AirfoilViewCommands::resetThicknessCamber() {
    RibProject& p = context_.project();
    p.newThickness = 0;
    p.newCamber = 0;
}

SheetDrawer AirfoilViewCommands::specialViewDrawer() {
    // affclear is the afterFailure, so a failed print draw clears the project as a failed screen
    // draw does.
    return airfoilViewDrawer(context_.project(), comparison_, context_.settings(), context_.texts(),
                             context_.platform(), [this] { context_.affclear(); });
}

bool AirfoilViewCommands::chooseAirfoil(const std::string& caption, bool showKeep, const std::string& label3) {
    RibProject& p = context_.project();
    AirfoilSelection dialog(p, context_.platform(), context_.texts());
    dialog.showKeepAirfoil1 = showKeep;
    dialog.label3 = label3;
    dialog.load(caption);
    context_.view().showAirfoilDialog(dialog);
    if (!dialog.closed()) dialog.pressCancel();  // closed by the window frame
    // The result is true for OK; a close by the window frame was turned into Cancel just above.
    return !dialog.cancelled();
}

// --- thickness and camber ----------------------------------------------------------------------

void AirfoilViewCommands::thicknessCamber() {
    RibProject& p = context_.project();
    const Texts& t = context_.texts();
    p.simplePlotMode = false;
    // Only a loaded airfoil needs the discard question, and declining returns with simplePlotMode
    // as the only change.
    if (p.airfoilLoaded && !context_.confirmDiscard(t.text("FrmMainMessage", "9"), t.text("FrmMainMessage", "10")))
        return;
    // loadChosenAirfoil asks its own replace question and runs the full load and preparation; the
    // airfoilLoaded check catches a load that cleared the project.
    if (!airfoils_.loadChosenAirfoil() || !p.airfoilLoaded) return;

    {
        BusyPointer busy(context_.platform());
        // Both target arrays are zeroed and features cleared, so the tool starts from the airfoil
        // as read.
        p.newUpperAt.fill(0);
        p.newLowerAt.fill(0);
        EntryErrors ignored;  // the entries of a clear are the defaults in force
        clearFeatures(p, ignored);
        redrawThicknessCamber();
    }
    if (!p.airfoilLoaded) return;  // the drawing failed and cleared the project

    // The tool redraws through this class and prints through the Print command, and its outcome is
    // read after showThicknessCamber returns.
    ThicknessCamberTool tool(p, t, context_.platform(), [this] { redrawThicknessCamber(); });
    tool.printView = [this] { context_.runCommand(Command::Print); };
    tool.open();
    context_.view().showThicknessCamber(tool);
    if (tool.accepted()) {
        // When accepted, the saved file joins the recent list and is opened with openAirfoilFile
        // directly, so no replace question is asked.
        addRecentFile(tool.savedPath());
        airfoils_.refreshRecentMenu();
        airfoils_.openAirfoilFile(tool.savedPath(), " Main/FileMru");
        return;
    }
    // When cancelled, the tool is told to cancel and the window is cleared, leaving no airfoil.
    tool.cancel();
    context_.affclear();
}

// --- comparison ------------------------------------------------------------------------------

void AirfoilViewCommands::compare() {
    RibProject& p = context_.project();
    const Texts& t = context_.texts();
    MainWindowView& view = context_.view();
    p.simplePlotMode = false;
    if (p.airfoilLoaded && !context_.confirmDiscard(t.text("OutilCompare", "1"), t.text("OutilCompare", "2"))) return;
    context_.closeFeatureDialogs();
    // wasActive brings back the earlier mode when the user backs out before choosing any airfoil.
    const bool wasActive = p.compareMode;
    p.compareMode = true;
    double yMax1 = 0;
    const std::string word = t.text("MainTolbar", "11");

    // A failure of either airfoil is reported under the comparison place as a division by zero,
    // then comparison mode ends and the project is cleared.
    auto failed = [&](const std::string& description) {
        context_.reportError(kComparisonDrawPlace, {errnum::kDivisionByZero, description});
        p.compareMode = false;
        context_.affclear();
    };

    // A new first airfoil is chosen unless keepAirfoil1 is set and comparison_ already holds one;
    // in that case the run goes straight to airfoil #2.
    if (!p.keepAirfoil1 || comparison_.first.empty()) {
        p.keepAirfoil1 = false;
        // With no chord callback, or no chord entered, the earlier mode comes back and nothing
        // else has changed.
        if (!askChord_ || !askChord_()) {
            p.compareMode = wasActive;
            return;
        }
        const bool wasLoaded = p.airfoilLoaded;
        // On cancel, airfoilLoaded is restored together with the mode.
        if (!chooseAirfoil(t.text("OutilCompare", "3") + "  #1", true, "")) {
            p.airfoilLoaded = wasLoaded;
            p.compareMode = wasActive;
            return;
        }
        BusyPointer busy(context_.platform());
        p.baseMode = BaseMode::None;
        context_.disableRibCommands();
        view.clearDrawing();
        context_.setCaption(std::string(kProgramTitle));
        addRecentFile(p.airfoilPath);
        airfoils_.refreshRecentMenu();
        ComparedAirfoilResult first = comparedAirfoil(p.airfoil);
        if (!first.failure.empty()) return failed(first.failure);
        comparison_.first = std::move(first.airfoil);
        // yMax1 is set only when the first airfoil is chosen in this call.
        yMax1 = comparison_.first.yMax;
    }
    view.setStatusText(kPanelInformation, word + " #1 :  " + comparison_.first.name);

    // Cancelling #2 ends comparison mode and clears the window, but a first airfoil chosen in this
    // call stays in comparison_.
    if (!chooseAirfoil(t.text("OutilCompare", "3") + " #2", false, word + " #1 = " + comparison_.first.name)) {
        p.compareMode = false;
        view.setStatusText(kPanelInformation, "");
        context_.affclear();
        return;
    }
    addRecentFile(p.airfoilPath);
    airfoils_.refreshRecentMenu();
    BusyPointer busy(context_.platform());
    context_.disableRibCommands();
    ComparedAirfoilResult second = comparedAirfoil(p.airfoil);
    if (!second.failure.empty()) return failed(second.failure);
    comparison_.second = std::move(second.airfoil);
    // The larger yMax wins: 0.12 and 0.09 give 0.12. With a reused first airfoil, yMax1 is 0, so
    // the second airfoil's value is taken.
    p.airfoil.yMax = std::max(comparison_.second.yMax, yMax1);
    p.compareMode = true;
    redrawCompare();
}

// --- simple plot ------------------------------------------------------------------------------

void AirfoilViewCommands::simplePlot() {
    RibProject& p = context_.project();
    const Texts& t = context_.texts();
    // The window is cleared and the rib commands disabled; invert, insert text and DXF export are
    // then enabled for the plot.
    context_.affclear();
    p.simplePlotMode = true;
    CommandStates& commands = context_.commands();
    context_.disableRibCommands();
    for (Command name : {Command::InvertAirfoil, Command::InsertText, Command::ExportDxf})
        commands.setEnabled(name, true);
    // A simple plot never keeps a compared first airfoil.
    p.keepAirfoil1 = false;
    if (!chooseAirfoil(t.text("frmopen", "35"), false, "")) {
        // Nothing to plot: back to the empty window the clear left.
        context_.affclear();
        return;
    }
    context_.setCaption(p.airfoil.name + " : " + std::string(kProgramTitle));
    BusyPointer busy(context_.platform());
    // The airfoil is prepared before drawing, and redrawSimplePlot draws nothing when it has no
    // points.
    prepareSimplePlot(p);
    redrawSimplePlot();
}

}  // namespace morvaine
