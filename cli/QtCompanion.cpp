// morvaine-cli's side of the commands that draw through Qt: it runs them in
// morvaine-cli-qt, which has their bodies (qt/), and so never links Qt.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "QtCommands.h"
#include "commands.h"

namespace morvaine::cli {

int runInQtCompanion(const std::string& command, const std::vector<std::string>& args) {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    const auto companion = (ec ? std::filesystem::path(".") : self.parent_path()) / "morvaine-cli-qt";
    std::vector<std::string> owned{companion.string(), command};
    owned.insert(owned.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : owned) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::cout.flush();
    ::execv(companion.c_str(), argv.data());
    std::cerr << "morvaine-cli " << command << ": cannot start " << companion.string() << ": "
              << std::strerror(errno) << "\n";
    return kExitFailure;
}

int runPng(const std::vector<std::string>& args) { return runInQtCompanion("png", args); }

int runPdf(const std::vector<std::string>& args) { return runInQtCompanion("pdf", args); }

int runPrint(const std::vector<std::string>& args) { return runInQtCompanion("print", args); }

int runTestPage(const std::vector<std::string>& args) { return runInQtCompanion("testpage", args); }

int runCompare(const std::vector<std::string>& args) { return runInQtCompanion("compare", args); }

int runPlot(const std::vector<std::string>& args) { return runInQtCompanion("plot", args); }

std::optional<int> handOverToQt(const std::string& command, const std::vector<std::string>& args) {
    return runInQtCompanion(command, args);
}

int writeTaperPdf(TaperedPanelTool&, const std::string&) {
    // taper hands over to morvaine-cli-qt before it computes anything.
    std::cerr << "morvaine-cli taper: the PDF is written by morvaine-cli-qt\n";
    return kExitFailure;
}

std::unique_ptr<JobPdfPrinter> makeJobPdfPrinter() {
    // wing --pdf hands over to morvaine-cli-qt before it builds anything.
    return nullptr;
}

int writeHotWireWithPreview(const HotWireJob&, const std::string&, const std::string&, const std::string&,
                            const std::string&, const Texts&) {
    // hotwire --preview hands over to morvaine-cli-qt before it reads anything.
    std::cerr << "morvaine-cli hotwire: the preview is drawn by morvaine-cli-qt\n";
    return kExitFailure;
}

int writePlanPdf(const WingPlanDrawing&, const PlanSheetLayout&, int, bool, const Texts&, const std::string&) {
    // plan hands a PDF over to morvaine-cli-qt before it reads the wing file.
    std::cerr << "morvaine-cli plan: the PDF is written by morvaine-cli-qt\n";
    return kExitFailure;
}

std::string wingQueueRefusal(const std::string&) {
    // wing --print hands over to morvaine-cli-qt before it builds anything.
    return "the printers are reached by morvaine-cli-qt";
}

int printWing(std::vector<WingRib>&, const Settings&, const Texts&, const std::string&, const WingProgress&, int&) {
    std::cerr << "morvaine-cli wing: printing is done by morvaine-cli-qt\n";
    return kExitFailure;
}

}  // namespace morvaine::cli
