// The print commands of the main window: page setup (mnu_filepage, toolbar
// 5), printer setup (mnu_fileprinterconfig), print preview
// (mnu_fileprintpreview) and print (mnu_fileprint, toolbar 7), with the
// printer and the page values they share for the whole run.
#pragma once

#include "commands/PrintCommands.h"
#include "print/PageLayout.h"

namespace morvaine {

class MainContext;
class Printer;

class PrintMenuCommands {
public:
    // Registers the commands.
    PrintMenuCommands(MainContext& context, Printer& printer);

    // Shows the page-setup dialog modally; false when it was cancelled.
    bool pageSetup();
    void printerSetup();
    void print();
    // The sheets of print(), shown by the window's preview on its own printer.
    void printPreview();

    const PrintState& state() const { return state_; }

private:
    SheetDrawer sheetDrawer();

    MainContext& context_;
    Printer& printer_;
    PrintState state_;
};

}  // namespace morvaine
