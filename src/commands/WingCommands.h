// Utilities > Wing: the wing window's logic. The description is edited in a
// WingEditor; the wing file is opened and saved here (a change is never lost
// without Save / Discard / Cancel); "make every rib" runs the whole-wing job
// of `morvaine-cli wing --plan` through the same outputs (tools/WingOutputs:
// the set's airfoil files and summary, ribs.csv, and as chosen every rib's
// DXF, one PDF, the ribs or their cut parts nested on sheets, the parts one
// file each, and the full-size plan of `morvaine-cli plan`), all replaced as
// one set; a rib clicked in the plan is built as that job builds it and
// handed to the main window.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "formats/PartFiles.h"
#include "tools/WingEditor.h"
#include "tools/WingOutputs.h"
#include "tools/WingPlanFiles.h"
#include "tools/WingSet.h"

namespace morvaine {

class MainContext;
class PlatformServices;
class Printer;
class Texts;
struct RibProject;
struct Settings;

// What "make every rib" makes besides the set's files, as the window's
// boxes hold it (lengths as typed, in the program's unit). The tool keeps it
// for the session: the window opened again shows it as it was left.
struct WingOutputTexts {
    bool dxf = true;
    bool pdf = false;
    bool sheets = false;
    std::string sheetSize = "600x300";
    bool parts = false;
    PartFileFormat partFormat = PartFileFormat::Dxf;
    std::string kerf = "0";
    bool marks = true;
    bool plan = false;
    PlanFileFormat planFormat = PlanFileFormat::Pdf;
};

class WingTool {
public:
    // project: the main window's rib (its folders, its words and, unless the
    // wing file names a template, its values serve as every rib's template).
    WingTool(const RibProject& project, const Settings& settings, const Texts& texts, PlatformServices& platform);

    WingEditor& editor() { return editor_; }
    const WingEditor& editor() const { return editor_; }
    const Texts& texts() const { return texts_; }

    // The window's title: the file's name, "*" while changed.
    std::string title() const;
    // The line under the plan: the refusal, else "N ribs, span S mm".
    std::string summary() const;

    // File commands. Each asks first (Save / Discard / Cancel) over a change.
    // False when nothing changed (cancelled, or refused and told).
    bool newWing();
    bool open();
    bool openPath(const std::string& path);
    bool save();    // in place; as save-as without a file yet
    bool saveAs();
    // Before the window closes: true when it may.
    bool confirmClose();

    // Told when the files start (0 of total) and after each rib; false cancels.
    WingProgress progress;
    // Told once the files are over, before anything is said about them.
    std::function<void()> progressEnd;
    // The outputs asked for, and the PDF printer (the window's) that makes
    // the PDF files: the job refuses a PDF without one.
    WingOutputTexts outputs;
    Printer* pdfPrinter = nullptr;
    // The outputs as the job takes them, or the refusal (worded) of a typed
    // value: a sheet size or a kerf that is not a length.
    std::string outputChoice(WingOutputChoice& choice) const;
    // Every rib's files in a folder the user picks. True when written.
    bool makeRibs();

    // Rib `number` (from 1) built as the job builds it, its airfoil file
    // written into the generated-airfoils folder, then handed to openInMain.
    // False when there is no such rib or it cannot be built (told).
    bool openRib(int number);
    // What the main window does with a rib (MainContext's rib replaced, asking first).
    std::function<bool(const WingRib&)> openInMain;

private:
    std::string caption() const;
    void tell(const std::string& text) const;
    bool writeTo(const std::string& path);
    // The root and tip templates: the wing file's, else the main window's
    // rib. The refusal when they cannot be had, else empty.
    std::string templates(RibProject& root, RibProject& tip, bool& withTip) const;
    // Every rib, its files in folder; its refusal is not yet told.
    WingBuild build(const std::string& folder) const;

    const RibProject& project_;
    const Settings& settings_;
    const Texts& texts_;
    PlatformServices& platform_;
    WingEditor editor_;
};

// The command and what the main window does for it.
class WingCommands {
public:
    // prepareAndRedraw: the main window's steps after an airfoil is put into
    // the project (preparation, rib commands, redraw).
    WingCommands(MainContext& context, std::function<void()> prepareAndRedraw);

    // The window, once; open again it keeps its wing.
    void showWing();
    // The rib in place of the main window's, asking first over its changes.
    bool openInMain(const WingRib& rib);
    // Before the program ends: the wing's changes asked about. True when it may end.
    bool queryClose();

private:
    MainContext& context_;
    std::function<void()> prepareAndRedraw_;
    std::unique_ptr<WingTool> tool_;
};

}  // namespace morvaine
