// The Print command and its two drivers: the template at 1:1, landscape, on
// the printer's own paper (one sheet) or tiled over sheets of a chosen paper
// that overlap, each sheet drawn by the same routine as the screen.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "project/RibProject.h"
#include "print/PageLayout.h"
#include "print/Paper.h"
#include "rib/DrawingSurface.h"
#include "rib/RibLayout.h"
#include "commands/DrawCommands.h"
#include "text/Errors.h"
#include "settings/SettingsFile.h"

namespace morvaine {

class PlatformServices;
class Printer;
class Texts;

// Draws the view in force on one sheet in the sheet's view (its origins are
// set). False when the drawing failed and was already reported: the document
// is then abandoned without a further message.
using SheetDrawer = std::function<bool(DrawingSurface& surface, ViewState& view)>;

// Shows the page-setup dialog modally; false when it was cancelled.
using PageSetupRunner = std::function<bool()>;

struct PrintJob {
    RibProject& project;
    Settings& settings;
    PrintState& state;
    const Texts& texts;
    PlatformServices& platform;
    Printer& printer;
    SheetDrawer drawSheet;      // usually ribSheetDrawer(...)
    PageSetupRunner pageSetup;  // null: a layout that needs the dialog stops the print
};

enum class PrintOutcome {
    Printed,
    Declined,    // No to the question
    Cancelled,   // page setup or output file dialog cancelled
    NeedsSetup,  // the layout needs the page setup and none can be shown
    Failed,      // reported to the user (printer failure or drawing error)
};

// The rib drawing routine as a sheet drawer: a drawing error is reported
// with the standard error report.
SheetDrawer ribSheetDrawer(RibProject& project, const Settings& settings, const Texts& texts,
                           PlatformServices& platform, RibGeometry& geometry, const DrawOptions& options = {});

// What to tell when the template leaves the sheet across (the paper's short
// side) at a print position: the text is empty when it fits; fitting holds
// the position that fits, in the project's unit, when there is one.
struct PositionWarning {
    std::string text;
    std::optional<LengthEntry> fitting;
};
PositionWarning printPositionWarning(const RibProject& p, const Paper& paper, double positionMm,
                                     const Texts& texts);

// Shows that warning, when there is one: with a fitting position the user
// takes it (Yes, returned) or keeps theirs (No); without, an information.
std::optional<LengthEntry> askFittingPosition(const RibProject& p, const Paper& paper, double positionMm,
                                              const Texts& texts, PlatformServices& platform,
                                              const std::string& title);

// Asks "Print <airfoil>?" (No preselected), warns when the template leaves the
// sheet across at the print position (taking the fitting one if the user
// wants it), then prints on the printer's own paper or tiled, depending on
// the paper chosen in the page setup.
PrintOutcome PrintTemplate(PrintJob& job);

// The sheets the print would make, without its questions: on the printer's
// own paper or tiled (a layout that needs the page setup shows nothing).
// The print preview draws them on its own printer.
PrintOutcome PrintSheetsOnly(PrintJob& job);
// Whether the template can be laid out on the chosen paper as set, the
// page setup shown first (job.pageSetup) when it cannot: the preview asks
// it before it opens, as the print does before it prints.
bool sheetsReady(PrintJob& job);

// One sheet on the printer's current paper.
PrintOutcome PrintOnPrinterPaper(PrintJob& job);

// As many sheets of the chosen paper as the template needs; with several
// sheets each carries the registration crosses. The layout is worked out from
// the page values in force at the moment of printing, so a template changed
// since the last page setup is never cut short.
PrintOutcome PrintTiled(PrintJob& job);

// How the template tiles on paper at the page values in force (the overlap
// goes to 0 when one sheet holds it); ok false: the page setup must be shown.
struct RibTiling {
    bool ok = false;
    int pageCount = 0;
    double printableLength = 0;
};
RibTiling ribTiling(RibProject& p, Settings& s, const Paper& paper);

// Draws the template's pageCount sheets (a new page between them) on a
// document already begun, at zoom 1: sheet i shows the template from
// i * printableLength - marginTop onwards, with its page marks and, when the
// settings ask for them, its margin labels (labelPrefix before the airfoil's
// name). labelsLeftOut is set when a sheet had no room for them. False when
// the drawing failed (already reported); the caller abandons the document.
bool drawTemplateSheets(PrintJob& job, DrawingSurface& surface, const Paper& paper, int pageCount,
                        double printableLength, const std::string& labelPrefix, bool& labelsLeftOut);

// What a failed print tells: the printer to check, or the PDF file that could
// not be written, followed by the failure's description.
std::string printFailureText(const Texts& texts, const ErrorInfo& error);

}  // namespace morvaine
