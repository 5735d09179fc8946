// The body of morvaine-cli testpage (see ../cmd_testpage.cpp), built into morvaine-cli-qt.
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "OffscreenApplication.h"
#include "QtCommands.h"
#include "QtPrinter.h"
#include "RibOptions.h"
#include "commands.h"
#include "commands/TestPage.h"
#include "print/Paper.h"
#include "settings/ProgramFolder.h"
#include "settings/SettingsFile.h"
#include "text/TextHelpers.h"
#include "text/Texts.h"

namespace morvaine::cli {
namespace {

constexpr const char* kPaperNames[] = {"A4", "Letter", "Fanfold", "Legal", "Executive", "B4", "USB", "A3"};

int usage(const std::string& message) {
    std::cerr << "morvaine-cli testpage: " << message << "\nusage: morvaine-cli " << kTestPageUsage << "\n";
    return kExitUsage;
}

}  // namespace

int runTestPage(const std::vector<std::string>& args) {
    std::string output, error;
    std::optional<std::string> home;
    std::optional<int> paper;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            std::cout << "usage: morvaine-cli " << kTestPageUsage << "\n"
                      << "The printer test page in portrait: every colour at widths 1, 2 and 3, every line style\n"
                      << "(75 mm lines from 30 mm off the left edge), the text sizes. The paper defaults to the\n"
                      << "page setup's.\n";
            return kExitOk;
        }
        const bool hasValue = i + 1 < args.size();
        if (a == "-o" || a == "--output") {
            if (!hasValue) return usage(a + " needs a file");
            output = args[++i];
        } else if (a.rfind("--output=", 0) == 0) {
            output = a.substr(9);
        } else if (a == "--home") {
            if (!hasValue || args[i + 1].empty()) return usage("--home needs a folder");
            home = args[++i];
        } else if (a == "--paper") {
            if (!hasValue) return usage("--paper needs a name");
            const std::string& name = args[++i];
            for (int k = 0; k < 8; ++k)
                if (equalIgnoringCase(name, kPaperNames[k])) paper = k;
            if (!paper) return usage("--paper: '" + name + "' is not one of A4, Letter, Fanfold, Legal, Executive, B4, USB, A3");
        } else {
            return usage("unknown argument '" + a + "'");
        }
    }
    if (output.empty()) return usage("no output file: give -o FILE.pdf");
    if (!outputAcceptable(output, {}, error)) return usage(error);

    std::vector<std::string> homeArgs;
    if (home) homeArgs = {"--home", *home};
    if (!initProgramFolder(homeArgs, error) && home) return usage(error);
    const auto texts = settingsLanguageTexts();

    // The page setup's paper, as the window's button prints on it.
    int paperIndex = 0;
    if (paper) {
        paperIndex = *paper;
    } else {
        RibProject project;
        Settings settings;
        EntryErrors ignored;
        ReadMargins(settings, project, ignored);
        paperIndex = settings.paperIndex;
    }
    const PaperTable papers = paperTable(*texts);

    const auto app = startOffscreenApplication();
    gui::QtPrinter printer(gui::QtPrinter::Target::Pdf);
    printer.setOutputFile(std::filesystem::absolute(output).string());
    StderrPlatform platform("testpage");
    const TestPageOutcome outcome =
        printTestPage(TestPageJob{printer, platform, *texts, paperAt(papers, paperIndex).code, "morvaine-cli", "",
                                  false});
    return outcome == TestPageOutcome::Printed ? kExitOk : kExitFailure;
}

}  // namespace morvaine::cli
