// morvaine-cli taper --pdf FILE: the body that prints the tapered panel's
// sheet through Qt, built into morvaine-cli-qt (see ../cmd_taper.cpp).
#include <filesystem>
#include <iostream>

#include "OffscreenApplication.h"
#include "QtCommands.h"
#include "QtPrinter.h"
#include "commands.h"
#include "tools/TaperedPanelTool.h"

namespace morvaine::cli {

std::optional<int> handOverToQt(const std::string&, const std::vector<std::string>&) { return std::nullopt; }

int writeTaperPdf(TaperedPanelTool& tool, const std::string& file) {
    const auto app = startOffscreenApplication();
    gui::QtPrinter printer(gui::QtPrinter::Target::Pdf);
    printer.setOutputFile(std::filesystem::absolute(file).string());
    return tool.print(printer) == TaperPrintOutcome::Printed ? kExitOk : kExitFailure;
}

}  // namespace morvaine::cli
