// The commands that draw through Qt (png, pdf). Both programs register them
// with the same name, usage and synopsis; their bodies are in qt/, built into
// morvaine-cli-qt only, while morvaine-cli hands them over to it
// (QtCompanion.cpp), so that it never loads Qt.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/WingSet.h"

namespace morvaine {
struct HotWireJob;
struct PlanSheetLayout;
class Printer;
struct WingPlanDrawing;
class TaperedPanelTool;
struct Settings;
class Texts;
}

namespace morvaine::cli {

inline constexpr const char* kPngUsage = "png RIB -o FILE.png [--zoom Z] [--invert]";
inline constexpr const char* kPdfUsage =
    "pdf RIB -o FILE.pdf [--paper A4|Letter|Fanfold|Legal|Executive|B4|USB|A3] [--top L] [--bottom L] "
    "[--overlap L] [--position L] [--no-labels]";

inline constexpr const char* kPrintUsage =
    "print RIB [--printer NAME] [--paper A4|Letter|Fanfold|Legal|Executive|B4|USB|A3] [--top L] [--bottom L] "
    "[--overlap L] [--position L] [--no-labels]";

inline constexpr const char* kTestPageUsage = "testpage -o FILE.pdf [--paper A4|Letter|Fanfold|Legal|Executive|B4|USB|A3] [--home DIR]";

inline constexpr const char* kCompareUsage = "compare A B --chord L [--home DIR] -o OUT.png|OUT.pdf";
inline constexpr const char* kPlotUsage = "plot FILE [--chord L] [--invert] [--home DIR] -o OUT.png|OUT.pdf|OUT.dxf";

int runCompare(const std::vector<std::string>& args);
int runPlot(const std::vector<std::string>& args);
int runPng(const std::vector<std::string>& args);
int runTestPage(const std::vector<std::string>& args);
int runPdf(const std::vector<std::string>& args);
int runPrint(const std::vector<std::string>& args);

// A plain command with an option that draws through Qt (taper --pdf):
// morvaine-cli runs the whole command in morvaine-cli-qt (and returns only on
// failure); morvaine-cli-qt returns nothing and the command goes on there.
std::optional<int> handOverToQt(const std::string& command, const std::vector<std::string>& args);
// The tapered panel's printed sheet into a PDF file, through the tool's own
// Print (its name question answered by the tool's platform). morvaine-cli-qt only.
int writeTaperPdf(TaperedPanelTool& tool, const std::string& file);
// The PDF printer of a job's files (tools/WingOutputs.h), with the Qt
// application it draws under. morvaine-cli-qt only: morvaine-cli hands
// --pdf over before it builds anything, and gets none.
class JobPdfPrinter {
public:
    virtual ~JobPdfPrinter() = default;
    virtual Printer& printer() = 0;
};
std::unique_ptr<JobPdfPrinter> makeJobPdfPrinter();
// The CUPS queue of wing --print (the default one when queue is empty): an
// empty text when it can print, else why not. morvaine-cli-qt only.
std::string wingQueueRefusal(const std::string& queue);
// Every rib of a wing sent to that queue as one job. morvaine-cli-qt only.
// The hot-wire G-code and its preview (.png or .pdf) written as a set: both
// or neither. morvaine-cli-qt only.
int writeHotWireWithPreview(const HotWireJob& job, const std::string& gcode, const std::string& gcodePath,
                            const std::string& previewPath, const std::string& unitSuffix, const Texts& texts);
// The wing plan's sheets into a PDF file (tools/WingPlanFiles.h); a failure
// told on stderr. morvaine-cli-qt only.
int writePlanPdf(const WingPlanDrawing& drawing, const PlanSheetLayout& layout, int paperCode, bool labels,
                 const Texts& texts, const std::string& file);
int printWing(std::vector<WingRib>& ribs, const Settings& settings, const Texts& texts, const std::string& queue,
              const WingProgress& progress, int& sheets);

}  // namespace morvaine::cli
