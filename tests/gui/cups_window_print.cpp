// The window's Print with a CUPS printer present: the page setup names that
// printer, and Print sends the job to it without asking for a file name.
// tests/scripts/cups_print.sh runs it against its private CUPS server (in
// CUPS_SERVER, default queue morvaine-test) and measures what the queue
// printed; on its own, without that server, it skips.
#include <QAction>
#include <QtTest>

#include <cstdlib>
#include <memory>

#include "FakePlatform.h"
#include "GuiFixture.h"
#include "MainWindow.h"
#include "dialogs/PageSetupDialog.h"
#include "print/PageLayout.h"
#include "project/RibProject.h"
#include "settings/Language.h"
#include "settings/SettingsFile.h"

using namespace morvaine;
using morvaine::gui::MainWindow;

class CupsWindowPrint : public QObject {
    Q_OBJECT

    std::unique_ptr<test::GuiFolders> folders;
    std::unique_ptr<RibProject> project;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<LanguageFile> language;
    std::unique_ptr<test::FakePlatform> platform;
    std::unique_ptr<MainWindow> window;

private slots:
    void initTestCase() {
        const char* server = std::getenv("CUPS_SERVER");
        if (!server || !*server)
            QSKIP("needs the private CUPS server of tests/scripts/cups_print.sh (CUPS_SERVER is not set)");
    }

    void init() {
        folders = std::make_unique<test::GuiFolders>();
        project = std::make_unique<RibProject>();
        settings = std::make_unique<Settings>();
        language = std::make_unique<LanguageFile>("english");
        platform = std::make_unique<test::FakePlatform>();
        // The page setup a first start writes: A4, margins 10 and 15, overlap 20, chord line at 50 mm.
        for (const auto& [key, value] : {std::pair{"MargeHaut", "10"}, {"MargeBas", "15"}, {"recouvrement", "20"},
                                         {"Ydprint", "50"}, {"NumIndex", "0"}})
            WriteINIFile("Marges", key, value, kSettingsFile);
        window = std::make_unique<MainWindow>(*project, *settings, *language, *language, *platform);
        window->controller().load();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        WriteINIFile("LastFiles", "RecentFile1", (folders->airfoils / "naca2412.dat").string(), kSettingsFile);
        window->controller().refreshRecentMenu();
        window->command(Command::RecentFile1)->trigger();
        QVERIFY(project->airfoilLoaded);
    }

    void cleanup() {
        window->closeWithoutAsking();
        window.reset();
        folders.reset();
    }

    void pageSetupNamesTheCupsPrinter() {
        QVERIFY(!window->printer().toPdf());
        QCOMPARE(QString::fromStdString(window->printer().deviceName()), QStringLiteral("morvaine-test"));
        PrintState state;
        PageSetupDialog dialog(*project, *settings, state, *language, *platform, &window->printer());
        dialog.open();
        QVERIFY2(dialog.view().caption.find(" : morvaine-test - ") != std::string::npos, dialog.view().caption.c_str());
    }

    void printSendsTheJobWithoutAskingForAFile() {
        platform->messageAnswers.push_back(MessageAnswer::Yes);  // Print naca2412?
        window->command(Command::Print)->trigger();
        QVERIFY(platform->saveRequests.empty());
        // The question and nothing else: no failure told.
        QCOMPARE(platform->messages.size(), std::size_t(1));
        QCOMPARE(platform->messages[0].icon, MessageIcon::Question);
    }
};

QTEST_MAIN(CupsWindowPrint)
#include "cups_window_print.moc"
