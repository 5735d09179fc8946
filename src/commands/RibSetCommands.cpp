#include "commands/RibSetCommands.h"

#include <memory>

#include "commands/MainContext.h"
#include "commands/MainWindowView.h"
#include "project/RibProject.h"
#include "text/Texts.h"
#include "tools/FullRibSetTool.h"
#include "tools/TaperedPanelTool.h"
#include "tools/VariableRibSetTool.h"
#include "tools/WingJob.h"

namespace morvaine {

RibSetCommands::RibSetCommands(MainContext& context) : context_(context) {
    CommandStates& commands = context_.commands();
    commands.registerHandler(Command::TaperedPanel, [this] { taperedPanel(); });
    commands.registerHandler(Command::FullRibSet, [this] { fullRibSet(); });
    commands.registerHandler(Command::VariableRibSet, [this] { variableRibSet(); });
}

void RibSetCommands::taperedPanel() {
    auto tool = std::make_unique<TaperedPanelTool>(context_.project().unit(), context_.texts(), context_.platform());
    tool->pdfFolder = context_.project().lastProjectFolder;
    context_.view().showTaperedPanel(std::move(tool));
}

bool RibSetCommands::clearBeforeOpening() {
    if (!context_.project().airfoilLoaded) return true;
    const Texts& t = context_.texts();
    if (!context_.confirmDiscard(t.text("FrmMainMessage", "11"), t.text("FrmMainMessage", "12"))) return false;
    context_.affclear();
    return true;
}

void RibSetCommands::fullRibSet() {
    // The rib open now is the template of every rib, should the user ask for them.
    WingJob wing(context_.project(), context_.settings(), context_.texts(), context_.platform());
    if (!clearBeforeOpening()) return;
    FullRibSetTool tool(context_.project(), context_.texts(), context_.platform());
    tool.wingJob = &wing;
    context_.view().showFullRibSet(tool);
    // The selection dialog put the last end airfoil chosen into the project.
    context_.affclear();
}

void RibSetCommands::variableRibSet() {
    WingJob wing(context_.project(), context_.settings(), context_.texts(), context_.platform());
    if (!clearBeforeOpening()) return;
    const auto count = askIntermediateCount(context_.platform(), context_.texts(), context_.caption());
    if (!count) return;
    VariableRibSetTool tool(context_.project(), context_.texts(), context_.platform(), *count);
    tool.wingJob = &wing;
    context_.view().showVariableRibSet(tool);
    context_.affclear();
}

}  // namespace morvaine
