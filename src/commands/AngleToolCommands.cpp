/*
 * Binds the oblique-rib, inclined-rib, dihedral and coordinates-editor commands to windows the
 * program supplies. The two rib tools run on a project copy from toolProject, and only the tool's
 * folders are kept back after their window closes. The dihedral and coordinates editor windows are
 * only shown.
 */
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

void AngleToolCommands::obliqueRib() {
    RibProject project = context_.toolProject();
    ObliqueRibTool tool(project, context_.texts(), context_.platform());
    windows_.showObliqueRib(tool);
    // This runs after showObliqueRib returns, so it sees the folders as the tool left them.
    context_.keepToolFolders(project);
}

void AngleToolCommands::inclinedRib() {
    RibProject project = context_.toolProject();
    InclinedRibTool tool(project, context_.texts(), context_.platform());
    windows_.showInclinedRib(tool);
    context_.keepToolFolders(project);
}

}  // namespace morvaine
