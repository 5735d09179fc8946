#include "commands/DefaultsCommands.h"

#include "commands/MainContext.h"
#include "dialogs/PrintStylesDialog.h"
#include "dialogs/TemplateDefaultsDialog.h"
#include "commands/MainWindowView.h"
#include "project/RibProject.h"

namespace morvaine {

DefaultsCommands::DefaultsCommands(MainContext& context, Printer* printer) : context_(context), printer_(printer) {
    CommandStates& commands = context_.commands();
    commands.registerHandler(Command::TemplateDefaults, [this] { templateDefaults(); });
    commands.registerHandler(Command::PrintColours, [this] { printColours(); });
}

void DefaultsCommands::templateDefaults() {
    TemplateDefaultsDialog dialog(context_.project(), context_.settings(), context_.texts(), context_.platform(),
                                  context_.view());
    context_.view().showTemplateDefaults(dialog);
    context_.affiche();
    // Lengths typed in the old unit cannot go on with the new one: the
    // program ends, but through the window's closing, so that a changed rib
    // is not lost without a question.
    if (dialog.outcome() == DefaultsSaved::UnitChangeSaved) context_.view().requestClose();
}

void DefaultsCommands::printColours() {
    PrintStylesDialog dialog(context_.project(), context_.settings(), context_.texts(), context_.platform(),
                             printer_, context_.caption());
    context_.view().showPrintStyles(dialog);
    const RibProject& p = context_.project();
    if (p.compareMode) context_.toolHooks().redrawCompare();
    if (p.thicknessCamberMode) context_.toolHooks().redrawThicknessCamber();
    context_.affiche();
}

}  // namespace morvaine
