// morvaine-cli plan -o FILE.pdf: the plan's sheets printed into a PDF file
// through Qt, built into morvaine-cli-qt (see ../cmd_plan.cpp).
#include <filesystem>
#include <iostream>

#include "OffscreenApplication.h"
#include "QtCommands.h"
#include "QtPrinter.h"
#include "commands.h"
#include "text/Errors.h"
#include "tools/WingPlanFiles.h"

namespace morvaine::cli {

int writePlanPdf(const WingPlanDrawing& drawing, const PlanSheetLayout& layout, int paperCode, bool labels,
                 const Texts& texts, const std::string& file) {
    const auto app = startOffscreenApplication();
    gui::QtPrinter printer(gui::QtPrinter::Target::Pdf);
    printer.setOutputFile(std::filesystem::absolute(file).string());
    try {
        printWingPlan(drawing, layout, paperCode, labels, texts, printer);
    } catch (const MorvaineError& e) {
        std::cerr << "morvaine-cli plan: " << file << " not written: " << e.what() << "\n";
        return kExitFailure;
    }
    return kExitOk;
}

}  // namespace morvaine::cli
