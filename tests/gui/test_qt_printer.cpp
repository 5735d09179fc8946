// The PDF output of the Qt printer: written whole or not at all, never over
// what is not a regular file, through a symbolic link to the file it names.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <QApplication>
#include <QPrinterInfo>
#include <QTimer>
#include <QWidget>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "FakePlatform.h"
#include "PrintFixture.h"
#include "QtPrinter.h"
#include "commands/PrintCommands.h"
#include "rib/DrawingSurface.h"
#include "text/Errors.h"

namespace morvaine {
namespace {

namespace fs = std::filesystem;

void ensureApp() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "test_gui";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

std::string readWhole(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One page with a line, to path; the error number thrown, or 0.
int printTo(const fs::path& path) {
    gui::QtPrinter printer(gui::QtPrinter::Target::Pdf);
    printer.setOutputFile(path.string());
    try {
        DrawingSurface& surface = printer.beginDocument();
        surface.line(0, 0, 14400, 7200, 0);
        printer.endDocument();
    } catch (const MorvaineError& e) {
        printer.abortDocument();
        return e.number();
    }
    return 0;
}

class QtPrinterPdf : public ::testing::Test {
protected:
    void SetUp() override {
        ensureApp();
        ASSERT_TRUE(temp.isValid());
        dir = temp.path().toStdString();
    }
    std::size_t entries(const fs::path& folder) const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), {}));
    }
    QTemporaryDir temp;
    fs::path dir;
};

TEST_F(QtPrinterPdf, AFailedWriteKeepsTheEarlierFile) {
    const fs::path target = dir / "rib.pdf";
    ASSERT_EQ(printTo(target), 0);
    const std::string good = readWhole(target);
    ASSERT_EQ(good.substr(0, 5), "%PDF-");

    // A file-size limit below the PDF's size fails the write half-way, as a full disk does.
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = good.size() / 2;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const int error = printTo(target);
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, oldHandler);

    EXPECT_NE(error, 0) << "the failed write was reported as done";
    EXPECT_EQ(readWhole(target), good);
    EXPECT_EQ(entries(dir), 1u) << "a temporary file was left behind";
}

TEST_F(QtPrinterPdf, NotARegularFileIsRefusedAndALinkIsFollowed) {
    const fs::path fifo = dir / "pipe.pdf";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path folder = dir / "folder.pdf";
    fs::create_directory(folder);
    const fs::path toFifo = dir / "to-pipe.pdf";  // never a link to a real device
    fs::create_symlink("pipe.pdf", toFifo);
    for (const fs::path& target : {fifo, folder, toFifo}) {
        EXPECT_EQ(printTo(target), errnum::kPathFileAccess) << target;
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_TRUE(fs::is_symlink(toFifo));

    fs::create_directory(dir / "real");
    { std::ofstream(dir / "real" / "rib.pdf") << "old"; }
    const fs::path link = dir / "link.pdf";
    fs::create_symlink("real/rib.pdf", link);
    ASSERT_EQ(printTo(link), 0);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readWhole(dir / "real" / "rib.pdf").substr(0, 5), "%PDF-");
    EXPECT_EQ(entries(dir / "real"), 1u);
}

// Printed to a folder that is not there: the user hears that the file could
// not be written, and where, not that the printer should be checked.
TEST_F(QtPrinterPdf, AnUnwritableFileIsReportedAsAFile) {
    RibProject project;
    project.chord.set("200", 200);
    project.airfoil.name = "naca2412";
    Settings settings;
    settings.printPosition.set("50", 50);
    PrintState state;
    const MapTexts texts = test::printTexts();
    test::FakePlatform platform;
    gui::QtPrinter printer(gui::QtPrinter::Target::Pdf);
    const std::string target = (dir / "gone" / "rib.pdf").string();
    printer.setOutputFile(target);
    PrintJob job{project,  settings, state, texts, platform, printer, [](DrawingSurface&, ViewState&) { return true; },
                 nullptr};
    EXPECT_EQ(PrintTiled(job), PrintOutcome::Failed);
    ASSERT_EQ(platform.messages.size(), 1u);
    const std::string& text = platform.messages[0].text;
    EXPECT_EQ(text.rfind("The PDF file could not be written:\r\n", 0), 0u) << text;
    EXPECT_NE(text.find(target), std::string::npos) << text;
}

// With no printer installed the system's print dialog would only show a
// temporary file name: the setup opens nothing.
TEST_F(QtPrinterPdf, SetupWithoutAPrinterOpensNoDialog) {
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed here";
    gui::QtPrinter printer;
    EXPECT_FALSE(printer.printerInstalled());
    EXPECT_TRUE(printer.toPdf());
    bool dialogShown = false;
    // Closes a dialog that would open, so that the failure is told rather than hung.
    QTimer::singleShot(0, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            dialogShown = true;
            modal->close();
        }
    });
    EXPECT_FALSE(printer.setup());
    QCoreApplication::processEvents();
    EXPECT_FALSE(dialogShown);
}

}  // namespace
}  // namespace morvaine
