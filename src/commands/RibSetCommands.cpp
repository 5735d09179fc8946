/*
 * Registers the three rib-set commands and opens the matching tool through the main window's view.
 * The full and variable rib sets work on a copy taken by toolProject, with a WingJob built on the
 * live project as the template of every rib. Afterwards keepToolFolders takes the folders back
 * from the copy. The full set's entries survive between runs in fullSetEntries_: they are restored
 * before the view is shown and read back when it returns.
 */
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
    // The tapered panel gets only the unit and starts in the last project folder. Its ownership
    // passes to the view, while the two rib-set tools are locals that live only for the view call.
    auto tool = std::make_unique<TaperedPanelTool>(context_.project().unit(), context_.texts(), context_.platform());
    tool->pdfFolder = context_.project().lastProjectFolder;
    context_.view().showTaperedPanel(std::move(tool));
}

void RibSetCommands::fullRibSet() {
    // The rib open now is the template of every rib, should the user ask for them.
    WingJob wing(context_.project(), context_.settings(), context_.texts(), context_.platform());
    RibProject project = context_.toolProject();
    FullRibSetTool tool(project, context_.texts(), context_.platform());
    tool.restore(fullSetEntries_);
    // wingJob points at a local, so the tool may use it only until showFullRibSet returns.
    tool.wingJob = &wing;
    context_.view().showFullRibSet(tool);
    fullSetEntries_ = tool.entries();
    context_.keepToolFolders(project);
}

void RibSetCommands::variableRibSet() {
    WingJob wing(context_.project(), context_.settings(), context_.texts(), context_.platform());
    // A cancelled count, an empty optional, returns before the copy and the tool are made.
    const auto count = askIntermediateCount(context_.platform(), context_.texts(), context_.caption());
    if (!count) return;
    RibProject project = context_.toolProject();
    VariableRibSetTool tool(project, context_.texts(), context_.platform(), *count);
    tool.wingJob = &wing;
    context_.view().showVariableRibSet(tool);
    context_.keepToolFolders(project);
}

}  // namespace morvaine
