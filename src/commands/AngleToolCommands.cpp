#include "commands/AngleToolCommands.h"

#include "commands/MainContext.h"
#include "project/RibProject.h"
#include "text/Texts.h"
#include "tools/RibAngleTools.h"

namespace morvaine {

AngleToolCommands::AngleToolCommands(MainContext& context, AngleToolWindows& windows)
    : context_(context), windows_(windows) {
    CommandStates& commands = context_.commands();
    commands.registerHandler(Command::ObliqueRib, [this] { obliqueRib(); });
    commands.registerHandler(Command::InclinedRib, [this] { inclinedRib(); });
    commands.registerHandler(Command::Dihedral, [this] { windows_.showDihedral(); });
    commands.registerHandler(Command::CoordinatesEditor, [this] { windows_.showCoordinatesEditor(); });
}

bool AngleToolCommands::releaseProject() {
    if (!context_.project().airfoilLoaded) return true;
    const Texts& t = context_.texts();
    if (!context_.confirmDiscard(t.text("FrmMainMessage", "11"), t.text("FrmMainMessage", "12"))) return false;
    context_.affclear();
    return true;
}

void AngleToolCommands::afterRibTool(bool airfoilChosen, bool closeRequested) {
    if (airfoilChosen || closeRequested) context_.affclear();
}

void AngleToolCommands::obliqueRib() {
    if (!releaseProject()) return;
    ObliqueRibTool tool(context_.project(), context_.texts(), context_.platform());
    windows_.showObliqueRib(tool);
    afterRibTool(!tool.airfoilName().empty(), tool.closeRequested());
}

void AngleToolCommands::inclinedRib() {
    if (!releaseProject()) return;
    InclinedRibTool tool(context_.project(), context_.texts(), context_.platform());
    windows_.showInclinedRib(tool);
    afterRibTool(!tool.airfoilName().empty(), tool.closeRequested());
}

}  // namespace morvaine
