// View > Template defaults (mnu_affdefaut) and View > Print colours
// (mnu_affcouleur): the two modal dialogs of the persisted settings, and what
// the main window does once they close.
#pragma once

namespace morvaine {

class MainContext;
class Printer;

class DefaultsCommands {
public:
    // Registers the two commands. Without a printer the colours dialog offers
    // no test page.
    DefaultsCommands(MainContext& context, Printer* printer);

    // Redraws the rib; a new unit saved ends the program through its normal
    // closing path, which asks about an unsaved rib first.
    void templateDefaults();
    // Redraws the rib, or the comparison or thickness/camber view shown.
    void printColours();

private:
    MainContext& context_;
    Printer* printer_;
};

}  // namespace morvaine
