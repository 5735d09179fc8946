/*
 * Binds the four print commands of the main window to this object and builds a PrintJob from the
 * main context for each run. The commands share one printer and one PrintState for the life of the
 * object. print and printPreview both take their drawer from sheetDrawer and their page-setup step
 * from pageSetup. The preview first makes sure a layout exists, then redraws the sheets on the
 * preview's own printer with no page setup. The registered handlers capture this, so the object
 * must outlive the command table.
 */
#include "commands/PrintMenuCommands.h"

#include "commands/MainContext.h"
#include "commands/PrintCommands.h"
#include "dialogs/PageSetupDialog.h"
#include "commands/MainWindowView.h"
#include "platform/PlatformServices.h"
#include "platform/Printer.h"
#include "text/Texts.h"

namespace morvaine {

PrintMenuCommands::PrintMenuCommands(MainContext& context, Printer& printer)
    : context_(context), printer_(printer) {
    CommandStates& commands = context_.commands();
    commands.registerHandler(Command::PageSetup, [this] { pageSetup(); });
    commands.registerHandler(Command::PrinterSetup, [this] { printerSetup(); });
    commands.registerHandler(Command::Print, [this] { print(); });
    commands.registerHandler(Command::PrintPreview, [this] { printPreview(); });
}

bool PrintMenuCommands::pageSetup() {
    // A new dialog is built on each call, over the shared state_ and the real printer. The result
    // is true only for OK.
    PageSetupDialog dialog(context_.project(), context_.settings(), state_, context_.texts(), context_.platform(),
                           &printer_);
    return context_.view().showPageSetup(dialog);
}

void PrintMenuCommands::printerSetup() {
    // With no printer the system's dialog offers only a file name it would
    // not use; the user is told where printing goes instead.
    if (!printer_.printerInstalled()) {
        // No printer means no system dialog: the message replaces it, and setup() is not called.
        const Texts& texts = context_.texts();
        context_.platform().message(texts.text("FrmPrint", "34"), MessageIcon::Information, MessageButtons::Ok,
                                    texts.text("TextButton", "15"));
        return;
    }
    printer_.setup();
}

SheetDrawer PrintMenuCommands::sheetDrawer() {
    // A wing tool's view in place of the rib prints its own drawing.
    SheetDrawer drawer = context_.toolHooks().specialViewDrawer();
    if (!drawer)
        drawer = ribSheetDrawer(context_.project(), context_.settings(), context_.texts(), context_.platform(),
                                context_.geometry(), context_.drawOptions());
    return drawer;
}

void PrintMenuCommands::print() {
    PrintJob job{context_.project(), context_.settings(), state_,         context_.texts(),
                 context_.platform(), printer_,          sheetDrawer(), [this] { return pageSetup(); }};
    PrintTemplate(job);
}

void PrintMenuCommands::printPreview() {
    PrintJob job{context_.project(), context_.settings(), state_,         context_.texts(),
                 context_.platform(), printer_,          sheetDrawer(), [this] { return pageSetup(); }};
    // Any page setup the preview needs happens here, before the preview opens, because the
    // preview's own job has no runner.
    if (!sheetsReady(job)) return;
    // The callback captures the local job by reference. That is valid only because
    // showPrintPreview is modal and returns before job goes out of scope.
    context_.view().showPrintPreview([this, &job](Printer& preview) {
        // Each repaint builds a job on the printer the preview hands in and without a page-setup
        // runner, so a redraw never opens a dialog or reaches the real printer.
        PrintJob onPreview{job.project,  job.settings, job.state, job.texts,
                           job.platform, preview,      job.drawSheet, nullptr};
        PrintSheetsOnly(onPreview);
    });
}

}  // namespace morvaine
