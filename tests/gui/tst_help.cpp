// Help from the windows: F1 in the main window opens the contents, F1 and the
// Help button of each dialog open that dialog's page, the help window shows
// the page with its texts, searches, and closes with the program.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <filesystem>
#include <memory>

#include "FakePlatform.h"
#include "GuiFixture.h"
#include "HelpWindow.h"
#include "MainWindow.h"
#include "QtPlatformServices.h"
#include "commands/HelpCommands.h"
#include "project/RibProject.h"
#include "settings/HelpPages.h"
#include "settings/Language.h"
#include "settings/SettingsFile.h"

using namespace morvaine;
using morvaine::gui::MainWindow;

// Each test builds the main window with the help pages copied into the fixture and an airfoil
// loaded. The fake platform records each help request in helpShown.
class TestHelp : public QObject {
    Q_OBJECT

    std::unique_ptr<test::GuiFolders> folders;
    std::unique_ptr<RibProject> project;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<LanguageFile> language;
    std::unique_ptr<test::FakePlatform> platform;
    // Declared last so it is destroyed before the objects it was built from.
    std::unique_ptr<MainWindow> window;

    // The page file last opened, "" when none.
    QString lastPage() const {
        // Only the file name of the last recorded page is returned, so the checks do not depend on
        // folder or language paths.
        if (platform->helpShown.empty()) return {};
        return QString::fromStdString(std::filesystem::path(platform->helpShown.back().page).filename().string());
    }

    static bool pressF1(QWidget* w) {
        // Each wait returns false on timeout. F1 is sent only once the window is active, so the
        // key reaches that window.
        if (!QTest::qWaitForWindowExposed(w)) return false;
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w)) return false;
        QTest::keyClick(w, Qt::Key_F1);
        return true;
    }

    // The window a command opened: the modal dialog running, else the newest
    // visible dialog beside the main window.
    QWidget* openedWindow() const {
        // A running modal dialog wins. Otherwise the result is the last visible top-level window
        // in topLevelWidgets' list, other than the main window; open menus are skipped because
        // they are top-level too.
        if (QWidget* m = QApplication::activeModalWidget()) return m;
        QWidget* found = nullptr;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t != window.get() && t->isVisible() && t->isWindow() && !qobject_cast<QMenu*>(t)) found = t;
        return found;
    }

    // Runs the command, presses F1 in the window it opens and closes that
    // window; the page F1 opened.
    QString f1In(const char* command, bool modal) {
        // Cleared first so that lastPage reflects only this F1.
        platform->helpShown.clear();
        bool pressed = false;
        auto press = [&] {
            QWidget* w = openedWindow();
            if (!w) return;
            pressed = pressF1(w);
            // Dialogs are rejected and other windows closed, so a modal exec returns and the next
            // row starts without the window.
            if (auto* d = qobject_cast<QDialog*>(w))
                d->reject();
            else
                w->close();
        };
        // The wing tools first ask to clear the rib (yes), the variable set how many ribs.
        platform->messageAnswers = {MessageAnswer::Yes};
        // Both answers are queued before the trigger, because a modal trigger only returns after
        // press has run.
        platform->inputAnswers = {std::string("3")};
        // A modal command blocks inside trigger until its dialog ends. So press is queued on a
        // zero timer to run from the dialog's own event loop, while a modeless window is pressed
        // after trigger returns.
        if (modal) QTimer::singleShot(0, this, press);
        window->command(command)->trigger();
        if (!modal) press();
        // A failed press returns a text naming the command, so the QCOMPARE failure shows it
        // instead of a page name.
        if (!pressed) return QStringLiteral("no window to press F1 in, opened by ") + command;
        return lastPage();
    }

private slots:
    void init() {
        folders = std::make_unique<test::GuiFolders>();
        // The help pages are copied recursively from the source tree into the fixture's program
        // folder, so they exist there for each test.
        std::filesystem::copy(std::filesystem::path(MORVAINE_SOURCE_DIR) / "help", folders->program / "help",
                              std::filesystem::copy_options::recursive);
        project = std::make_unique<RibProject>();
        settings = std::make_unique<Settings>();
        language = std::make_unique<LanguageFile>("english");
        platform = std::make_unique<test::FakePlatform>();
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

    void f1InTheMainWindowOpensTheContents() {
        // F1 with no dialog open gives the contents page and no message.
        QVERIFY(pressF1(window.get()));
        QCOMPARE(lastPage(), QString("index.html"));
        QVERIFY(platform->messages.empty());
    }

    void f1InEachDialogOpensItsPage_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("modal");
        QTest::addColumn<int>("topic");
        // Each row holds the command, whether its window is modal, and the topic whose page F1
        // must open; several commands share a topic.
        const struct {
            const char* command;
            bool modal;
            int topic;
        } rows[] = {
            {Command::OpenAirfoil, true, kHelpAirfoilSelection},
            {Command::PageSetup, true, kHelpPageSetup},
            {Command::Chord, true, kHelpRibValues},
            {Command::StationLines, true, kHelpStationsFoam},
            {Command::LeadingEdgeSquare, false, kHelpRibValues},
            {Command::LevellingHeel, false, kHelpRibValues},
            {Command::FoamTemplate, false, kHelpStationsFoam},
            {Command::InsertText, false, kHelpDefaultsStyles},
            {Command::Spars, false, kHelpSpars},
            {Command::Holes, false, kHelpHoles},
            {Command::TemplateDefaults, true, kHelpDefaultsStyles},
            {Command::PrintColours, true, kHelpDefaultsStyles},
            {Command::TaperedPanel, false, kHelpPanelTools},
            {Command::FullRibSet, true, kHelpFullRibSet},
            {Command::VariableRibSet, true, kHelpVariableRibSet},
            {Command::ObliqueRib, true, kHelpObliqueRib},
            {Command::InclinedRib, true, kHelpInclinedRib},
            {Command::Dihedral, false, kHelpPanelTools},
            {Command::CoordinatesEditor, false, kHelpCoordinatesEditor},
            {Command::NacaAirfoil, true, kHelpNacaGenerator},
        };
        // Rows are named by their command string, so a failure names the command.
        for (const auto& r : rows)
            QTest::newRow(r.command) << QString(r.command) << r.modal << r.topic;
    }

    void f1InEachDialogOpensItsPage() {
        QFETCH(QString, command);
        QFETCH(bool, modal);
        QFETCH(int, topic);
        // A disabled command could not open its window, so this is checked first.
        QVERIFY2(window->command(command.toStdString())->isEnabled(), qPrintable(command));
        // The expected page name comes from helpPageName for the row's topic.
        QCOMPARE(f1In(command.toLatin1().constData(), modal), QString::fromUtf8(helpPageName(topic).data()));
    }

    void helpButtonOpensThePageOfItsDialog() {
        window->command(Command::Spars)->trigger();
        QWidget* spars = openedWindow();
        QVERIFY(spars);
        auto* help = spars->findChild<QPushButton*>("cmdaide");
        QVERIFY(help && help->isEnabled());
        platform->helpShown.clear();
        // The Help button of the spars editor opens spars.html.
        help->click();
        QCOMPARE(lastPage(), QString("spars.html"));
        spars->close();
    }

    // The real help window: the page, the language's texts, back and
    // forward, the search, and closing with the program.
    void helpWindowShowsSearchesAndCloses() {
        // The real platform services and help window are used here, not the fake, together with
        // the French language file.
        gui::QtPlatformServices services;
        const LanguageFile french("francais");
        QVERIFY(ShowHelpTopic(kHelpSpars, "francais", french, services));
        auto* help = qobject_cast<gui::HelpWindow*>(services.helpWindow());
        QVERIFY(help && help->isVisible());
        // The title and text come from the French texts and pages.
        QCOMPARE(help->windowTitle(), QString("Aide"));
        QVERIFY(help->currentPage().endsWith("/help/fr/spars.html"));
        QVERIFY(help->browser()->toPlainText().contains("Longerons"));
        // Pictures are found beside the language folders.
        QVERIFY(!help->browser()->loadResource(QTextDocument::ImageResource, QUrl("../images/spars-fr.png")).isNull());

        help->findChild<QToolButton*>("cmdContents")->click();
        QVERIFY(help->currentPage().endsWith("/help/fr/index.html"));
        auto* back = help->findChild<QToolButton*>("cmdBack");
        QVERIFY(back->isEnabled());
        back->click();
        // After Contents, Back returns to the spars page.
        QVERIFY(help->currentPage().endsWith("/help/fr/spars.html"));

        help->findChild<QLineEdit*>("txtSearch")->setText("fil chaud");
        help->findChild<QPushButton*>("cmdSearch")->click();
        auto* hits = help->findChild<QListWidget*>("lstSearch");
        // Each hit carries its page path under Qt::UserRole, and the stations-foam page must be
        // among them.
        QVERIFY(hits->count() >= 1);
        bool foamFound = false;
        for (int i = 0; i < hits->count(); ++i)
            foamFound |= hits->item(i)->data(Qt::UserRole).toString().endsWith("/fr/stations-foam.html");
        QVERIFY(foamFound);

        // A second topic reuses the window.
        QVERIFY(ShowHelpTopic(kHelpHoles, "francais", french, services));
        // The second topic returns the same window object.
        QCOMPARE(services.helpWindow(), static_cast<QWidget*>(help));
        services.closeHelp();
        // After closeHelp, helpWindow is null.
        QVERIFY(!services.helpWindow());
    }
};

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
