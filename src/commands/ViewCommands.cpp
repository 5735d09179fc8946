#include "commands/ViewCommands.h"

#include <cmath>

#include "commands/MainContext.h"
#include "commands/Startup.h"
#include "platform/MainView.h"
#include "platform/PlatformServices.h"
#include "project/RibProject.h"
#include "text/Texts.h"
#include "units/LengthText.h"

namespace morvaine {

ViewCommands::ViewCommands(MainContext& context)
    : context_(context), project_(context.project()), platform_(context.platform()), texts_(context.texts()),
      view_(context.view()) {
    for (auto name : {kCmdInvert, kCmdLeThickness, kCmdTeThickness, kCmdChordThickness, kCmdSheetingLines})
        context_.commands().registerHandler(name, [this, name] { toggleCheck(name); });
}

// --- redraw --------------------------------------------------------------------------------

void ViewCommands::affiche() {
    RibProject& p = project_;
    if (p.compareMode || p.thicknessCamberMode || p.simplePlotMode || !p.airfoilLoaded) return;
    context_.settleRibHistory();
    try {
        setScreenView(p);
        if (!ribOutlineFits(p)) {
            platform_.message(texts_.text("FrmMainMessage", "13"), MessageIcon::Warning, MessageButtons::Ok,
                              texts_.text("FrmMainMessage", "14"));
            return;
        }
        view_.clearDrawing();
        struct EndDrawing {
            MainView& v;
            ~EndDrawing() { v.endDrawing(); }
        };
        DrawingSurface& surface = view_.beginDrawing();
        {
            EndDrawing end{view_};
            drawRibReported(p, context_.settings(), texts_, platform_, surface, context_.geometry(),
                            context_.drawOptions());
        }
        refreshStatusPanels();
    } catch (const std::exception& e) {
        context_.reportError(kDrawErrorPlace, errorInfoOf(e));
    }
}

void ViewCommands::refreshStatusPanels() {
    view_.setStatusText(kPanelVersion, versionPanelText());
    const RibProject& p = project_;
    if (!p.airfoilLoaded) {
        view_.setStatusText(kPanelInformation, "");
        return;
    }
    std::string info = p.txtAirfoil + " : " + p.airfoil.name + "  " + p.txtChord + " : " + p.chord.text +
                       p.unitSuffix;
    if (!p.airfoil.title.starts_with('1')) info += " <> Information : " + p.airfoil.title;
    view_.setStatusText(kPanelInformation, info);
}

void ViewCommands::redrawToolViews() {
    WingToolHooks& hooks = context_.toolHooks();
    if (project_.compareMode) hooks.redrawCompare();
    if (project_.thicknessCamberMode) hooks.redrawThicknessCamber();
    if (project_.simplePlotMode) hooks.redrawSimplePlot();
}

void ViewCommands::resetView() {
    context_.toolHooks().resetThicknessCamber();
    project_.view.scroll = 0;
    view_.setScrollPosition(0);
    project_.thicknessCamberMode = false;
    project_.compareMode = false;
}

// --- window events ------------------------------------------------------------------------------------

const std::vector<std::string>& ViewCommands::zoomItems() {
    static const std::vector<std::string> items{"Zoom 300 %", "Zoom 200 %", "Zoom 150 %", "Zoom 100 %",
                                                "Zoom  75 %", "Zoom  50 %", "Zoom  25 %"};
    return items;
}

void ViewCommands::zoomCommand(int index) {
    const auto& items = zoomItems();
    if (index < 0 || index >= static_cast<int>(items.size())) return;
    const std::string& item = items[static_cast<std::size_t>(index)];
    // The first three of the last five characters: "300", " 75".
    const std::string value = item.substr(item.size() - 5, 3);
    project_.view.zoom = static_cast<float>(numberValue(value) / 100);
    project_.view.scroll = 0;
    view_.setScrollPosition(0);
    redrawToolViews();
    affiche();
}

void ViewCommands::selectZoom(int index) {
    view_.showZoomItem(index);
    zoomCommand(index);
}

void ViewCommands::scrollCommand(int value) {
    project_.view.scroll = static_cast<std::int16_t>(-value);
    redrawToolViews();
    affiche();
}

void ViewCommands::resized() {
    // The caption keeps what it shows (the airfoil or rib file name).
    redrawToolViews();
    affiche();
}

void ViewCommands::mouseDown(MouseButton button) {
    if (button == MouseButton::Right) view_.popupRibMenu();
}

void ViewCommands::toggleCheck(std::string_view name) {
    CommandStates& commands = context_.commands();
    const bool c = !commands.checked(name);
    commands.setChecked(name, c);
    if (name == kCmdInvert) {
        project_.invertAirfoil = c;
        if (project_.simplePlotMode) {
            context_.toolHooks().redrawSimplePlot();
            return;
        }
    } else if (name == kCmdSheetingLines) {
        project_.showSheetingLines = c;
    }
    affiche();
}

}  // namespace morvaine
