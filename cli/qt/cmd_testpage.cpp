// The body of morvaine-cli testpage (see ../cmd_testpage.cpp), built into morvaine-cli-qt.
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "OffscreenApplication.h"
#include "QtCommands.h"
#include "QtPrinter.h"
#include "PageOptions.h"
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

// Prints the message and the usage line to stderr and returns kExitUsage.
int usage(const std::string& message) {
    std::cerr << "morvaine-cli testpage: " << message << "\nusage: morvaine-cli " << kTestPageUsage << "\n";
    return kExitUsage;
}

}  // namespace

// Checks the options, picks the paper, then prints the test page into a PDF file; it returns
// kExitOk only when printTestPage reports Printed.
int runTestPage(const std::vector<std::string>& args) {
    std::string error;
    std::optional<std::string> home, given, paperName;
    std::vector<std::string> rest;
    switch (OptionReader()
                .value("-o", given, "a file")
                .value("--output", given, "a file")
                .value("--home", home, "a folder")
                .value("--paper", paperName, "a name")
                .read(args, rest, error)) {
    // --help writes the usage and the page's description to stdout and succeeds.
    case OptionReader::Outcome::Help:
        std::cout << "usage: morvaine-cli " << kTestPageUsage << "\n"
                  << "The printer test page in portrait: every colour at widths 1, 2 and 3, every line style\n"
                  << "(75 mm lines from 30 mm off the left edge), the text sizes. The paper defaults to the\n"
                  << "page setup's.\n";
        return kExitOk;
    case OptionReader::Outcome::Bad: return usage(error);
    case OptionReader::Outcome::Read: break;
    }
    // Any argument left after the options is refused.
    if (!nothingLeft(rest, error)) return usage(error);
    // An empty --home is refused here instead of being passed on to the program folder.
    if (home && home->empty()) return usage("--home needs a folder");
    std::optional<int> paper;
    if (paperName) {
        // An unknown name gives no index, and the message lists the names paperNames returns.
        paper = paperIndexOf(*paperName);
        if (!paper) return usage("--paper: '" + *paperName + "' is not one of " + paperNames());
    }
    const std::string output = given.value_or("");
    // Either -o or --output is required; an empty value counts as none.
    if (output.empty()) return usage("no output file: give -o FILE.pdf");
    if (!outputAcceptable(output, {}, error)) return usage(error);

    std::vector<std::string> homeArgs;
    if (home) homeArgs = {"--home", *home};
    // A failed folder setup is a usage error only when --home was given; without it, the command
    // goes on.
    if (!initProgramFolder(homeArgs, error) && home) return usage(error);
    const auto texts = settingsLanguageTexts();

    // The page setup's paper, as the window's button prints on it.
    int paperIndex = 0;
    // An explicit --paper wins; otherwise the index comes from the saved page setup, read through
    // ReadMargins into default settings, with its entry errors ignored.
    if (paper) {
        paperIndex = *paper;
    } else {
        RibProject project;
        Settings settings;
        EntryErrors ignored;
        ReadMargins(settings, project, ignored);
        paperIndex = settings.paperIndex;
    }
    // The table is built with the language texts, and paperAt turns the index into the paper whose
    // code goes into the job.
    const PaperTable papers = paperTable(*texts);

    // Qt starts only after every refusal above has had its chance.
    const auto app = startOffscreenApplication();
    gui::QtPrinter printer(gui::QtPrinter::Target::Pdf);
    printer.setOutputFile(std::filesystem::absolute(output).string());
    StderrPlatform platform("testpage");
    // The job also carries "morvaine-cli", an empty string and false.
    const TestPageOutcome outcome =
        printTestPage(TestPageJob{printer, platform, *texts, paperAt(papers, paperIndex).code, "morvaine-cli", "",
                                  false});
    return outcome == TestPageOutcome::Printed ? kExitOk : kExitFailure;
}

}  // namespace morvaine::cli
