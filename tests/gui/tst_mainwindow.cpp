// Wiring of the main window: every command reaches its handler through its
// one action, the states show in menus, toolbar and buttons, zoom list,
// scroll bar, pop-up menu, closing and clearing questions, language texts.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMimeData>
#include <QWheelEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QDialog>
#include <QtTest>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "DrawingArea.h"
#include "FakePlatform.h"
#include "GuiFixture.h"
#include "LanguageWindow.h"
#include "MainWindow.h"
#include "commands/CommandTable.h"
#include "project/RibProject.h"
#include "settings/Language.h"
#include "settings/SettingsFile.h"

using namespace morvaine;
using morvaine::gui::MainWindow;

// Each private slot is one test case that Qt Test runs in turn. init() and cleanup() run around
// every case, so each case starts with new folders, project, settings, language file, fake
// platform and shown window.
class TestMainWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<test::GuiFolders> folders;
    // The project the window edits. Tests read its fields directly, such as airfoilLoaded, chord,
    // invertAirfoil and modified, to see what a command did.
    std::unique_ptr<RibProject> project;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<LanguageFile> language;
    // The fake platform that the window talks to. Tests queue answers in messageAnswers and
    // saveFileAnswers beforehand, then read messages, lastMessage() and saveRequests to see what
    // was asked.
    std::unique_ptr<test::FakePlatform> platform;
    // This field is declared last, so it is destroyed first. The window therefore goes before the
    // platform, language, settings and project it was given references to.
    std::unique_ptr<MainWindow> window;

    // Reads the window's own language object at call time. After the language switch in
    // mainTextsComeFromTheLanguageFile it returns the new language's texts.
    QString lang(const char* section, const char* key) { return QString::fromStdString(language->text(section, key)); }
    // The drawing area's view the window's controller keeps.
    const ViewState& screen() { return window->controller().context().screenView(); }

    // Loads naca2412 without the dialog, through the recent-files command.
    void loadAirfoil() {
        // The recent-file entry is written to the settings file first. refreshRecentMenu then
        // rereads it, so that RecentFile1 points at naca2412. Triggering it loads the file without
        // any file dialog.
        WriteINIFile("LastFiles", "RecentFile1", (folders->airfoils / "naca2412.dat").string(), kSettingsFile);
        window->controller().refreshRecentMenu();
        window->command(Command::RecentFile1)->trigger();
        QVERIFY(project->airfoilLoaded);
    }

private slots:
    // Runs before every test case.
    void init() {
        folders = std::make_unique<test::GuiFolders>();
        project = std::make_unique<RibProject>();
        settings = std::make_unique<Settings>();
        language = std::make_unique<LanguageFile>("english");
        platform = std::make_unique<test::FakePlatform>();
        // The same LanguageFile object is passed for both language parameters.
        window = std::make_unique<MainWindow>(*project, *settings, *language, *language, *platform);
        // The controller is loaded before the window is shown, so the first paint already has its
        // state.
        window->controller().load();
        // A fixed size keeps the drawing area's width, and so the pixel points and zoom-to-fit
        // results used below, the same on every run.
        window->resize(1000, 700);
        window->show();
        // Waits until the window is really on screen, so its picture is painted and keys and
        // clicks reach it.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    // Runs after every test case. The window is closed without the unsaved-changes question, so a
    // case that leaves a changed rib needs no queued answer. It is then destroyed before the test
    // folders are removed.
    void cleanup() {
        window->closeWithoutAsking();
        window.reset();
        folders.reset();
    }

    // For each entry of allCommands() there must be an action, and its object name must equal the
    // command's name.
    void everyCommandIsOneNamedAction() {
        for (const auto& c : allCommands()) {
            QAction* a = window->command(c.id);
            QVERIFY2(a, c.name.data());
            QCOMPARE(a->objectName(), QString::fromUtf8(c.name.data(), c.name.size()));
        }
        // Shared by the toolbar (2, 3, 5, 7) and the menus.
        const auto toolbarActions = window->toolbar()->actions();
        for (Command n : {Command::OpenProject, Command::SaveProject, Command::PageSetup, Command::Print}) {
            QVERIFY(toolbarActions.contains(window->command(n)));
            // The toolbar holds the very same QAction objects as the menus, not copies, so
            // enabling or checking one action shows in both places.
            QVERIFY(!window->command(n)->associatedObjects().isEmpty());
        }
        // The rib menu is the pop-up opened by a right click in rightClickPopsUpTheRibMenu.
        QVERIFY(window->ribMenu()->actions().contains(window->command(Command::Spars)));
    }

    // The window as built wires every command a user can reach: each shown
    // item has its handler; a hidden one (a feature not built) has none, so it
    // stays disabled; a menu or separator takes none.
    void everyCommandHasItsHandler() {
        // Only Item and Checkable kinds run anything. A hidden command must have no handler even
        // though its kind would run.
        const MainController& c = window->controller();
        for (const auto& info : allCommands()) {
            const bool runs = info.kind == CommandKind::Item || info.kind == CommandKind::Checkable;
            QVERIFY2(c.hasHandler(info.id) == (runs && !info.hidden), info.name.data());
        }
    }

    // Every runnable command's handler is replaced by a recorder. Triggering an action then only
    // notes the command id, and no real dialog or file operation runs.
    void eachCommandReachesItsHandler() {
        std::vector<Command> hits;
        auto& c = window->controller();
        for (const auto& info : allCommands()) {
            if (info.kind == CommandKind::Menu || info.kind == CommandKind::Separator) continue;
            // hits is captured by reference so that all recorders write into the one vector. The
            // id is captured by value, so each recorder keeps its own command.
            c.registerCommand(info.id, [&hits, id = info.id] { hits.push_back(id); });
        }
        // QAction::trigger does nothing on a disabled action. Rib commands are enabled here so
        // that each of them can reach its recorder even with no airfoil loaded.
        c.enableRibCommands();
        for (const auto& info : allCommands()) {
            if (info.kind == CommandKind::Menu || info.kind == CommandKind::Separator) continue;
            // Undo and redo wait for a step to take (a new rib has none).
            if (info.id == Command::Undo || info.id == Command::Redo) {
                QVERIFY(!window->command(info.id)->isEnabled());
                continue;
            }
            // Cleared before each trigger, so a size of 1 proves that exactly one handler ran. For
            // example, an action wired to two handlers would leave two entries.
            hits.clear();
            window->command(info.id)->trigger();
            QCOMPARE(hits.size(), std::size_t(1));
            QVERIFY(hits.back() == info.id);
        }
        // The six command buttons run their commands.
        const std::pair<const char*, Command> buttons[] = {
            {"cmdprofil", Command::OpenAirfoil},   {"cmdcorde", Command::Chord}, {"cmdba", Command::LeadingEdgeButton},
            {"cmdlongeron", Command::Spars},       {"cmdtrou", Command::Holes},  {"cmdbf", Command::TrailingEdgeStock}};
        // The buttons are found by object name and clicked with the mouse. This tests the
        // button-to-command path, not only the action.
        for (const auto& [button, cmd] : buttons) {
            hits.clear();
            auto* b = window->findChild<QPushButton*>(button);
            QVERIFY2(b, button);
            QTest::mouseClick(b, Qt::LeftButton);
            QCOMPARE(hits.size(), std::size_t(1));
            QVERIFY(hits.back() == cmd);
        }
    }

    void commandStatesShowEverywhere() {
        // These three lambdas read the enabled state from the three places it must show: the
        // action, the named push button, and the tool button that the toolbar made for the action.
        auto enabled = [&](Command n) { return window->command(n)->isEnabled(); };
        auto button = [&](const char* n) { return window->findChild<QPushButton*>(n)->isEnabled(); };
        auto toolButton = [&](Command n) {
            // widgetForAction returns the tool button that Qt created for that action. Its state
            // shows whether the toolbar follows the action.
            return window->toolbar()->widgetForAction(window->command(n))->isEnabled();
        };
        // After start (as after a clear).
        QVERIFY(!enabled(Command::SaveProjectAs));
        // Save shows only as a toolbar button here, so its state is read from that button.
        QVERIFY(!toolButton(Command::SaveProject));
        QVERIFY(!enabled(Command::ExportDxf));
        QVERIFY(!enabled(Command::FoamLayoutMenu));
        QVERIFY(enabled(Command::InvertAirfoil));
        QVERIFY(enabled(Command::OpenAirfoil));
        QVERIFY(button("cmdprofil"));
        // The spars editor, the trailing-edge dialog, the comparison and the
        // airfoil pack work without an airfoil; the heel and the text need a rib.
        QVERIFY(enabled(Command::Spars));
        QVERIFY(button("cmdlongeron"));
        QVERIFY(enabled(Command::TrailingEdgeStock));
        QVERIFY(button("cmdbf"));
        QVERIFY(!enabled(Command::LevellingHeel));
        QVERIFY(!enabled(Command::InsertText));
        QVERIFY(enabled(Command::InstallAirfoilPack));
        QVERIFY(enabled(Command::CompareAirfoils));

        // Loading an airfoil enables the commands that need a rib.
        loadAirfoil();
        QVERIFY(enabled(Command::SaveProjectAs));
        QVERIFY(toolButton(Command::SaveProject));
        QVERIFY(enabled(Command::ExportDxf));
        QVERIFY(enabled(Command::FoamLayoutMenu));
        QVERIFY(enabled(Command::InvertAirfoil));

        auto& c = window->controller();
        QVERIFY(button("cmdbf"));
        QVERIFY(enabled(Command::LevellingHeel));
        // disableRibCommands turns off editing of the rib, both the commands and their buttons,
        // but leaves ExportDxf as it was.
        c.disableRibCommands();  // a comparison or simple plot on screen
        QVERIFY(!enabled(Command::InvertAirfoil));
        QVERIFY(!button("cmdlongeron"));
        QVERIFY(!button("cmdbf"));
        QVERIFY(!enabled(Command::Spars));
        QVERIFY(!enabled(Command::FoamLayoutMenu));
        QVERIFY(enabled(Command::ExportDxf));  // unchanged

        // After a clear the states are back to the start values checked above.
        c.affclear();
        QVERIFY(!enabled(Command::SaveProjectAs));
        QVERIFY(!enabled(Command::ExportDxf));
        QVERIFY(enabled(Command::InvertAirfoil));
        QVERIFY(button("cmdlongeron"));
    }

    void loadDrawsAndShowsTexts() {
        loadAirfoil();
        // "[*]" is Qt's placeholder in a window title. Qt shows the modified mark there only while
        // isWindowModified() is true.
        QCOMPARE(window->windowTitle(), "Morvaine " + lang("MainTolbar", "11") + " : naca2412[*]");
        QVERIFY2(!window->isWindowModified(), "an airfoil just opened is no change");
        QVERIFY(window->statusPanel(2)->text().contains("naca2412"));
        QCOMPARE(window->statusPanel(3)->text(), QStringLiteral("Unit: mm"));
        // The picture that the drawing area paints into.
        const QImage& pic = window->drawingArea()->picture();
        // A pixel near the bottom-left corner is expected to hold the background colour (255, 255,
        // 239).
        QCOMPARE(pic.pixelColor(2, pic.height() - 3), QColor(255, 255, 239));
        int drawn = 0;
        // Every second pixel in each direction is checked, a quarter of the picture. More than 100
        // non-background samples means the airfoil was really drawn.
        for (int y = 0; y < pic.height(); y += 2)
            for (int x = 0; x < pic.width(); x += 2)
                if (pic.pixelColor(x, y) != QColor(255, 255, 239)) ++drawn;
        QVERIFY(drawn > 100);
        // Loading must not have shown any message.
        QVERIFY(platform->messages.empty());
    }

    void zoomSeventyFiveResetsTheScrollBar() {
        loadAirfoil();
        // The view's scroll is the scroll bar value with its sign flipped: 50 on the bar gives -50
        // in the view. The same rule is checked again after a Ctrl+wheel zoom.
        window->scrollBar()->setValue(50);
        QCOMPARE(screen().scroll, std::int16_t(-50));
        QComboBox* zoom = window->zoomList();
        QCOMPARE(zoom->objectName(), QStringLiteral("Combo1"));
        // Index 3 is selected at start. One Down key moves to index 4, "Zoom  75 %" (written with
        // two spaces).
        QCOMPARE(zoom->currentIndex(), 3);
        zoom->setFocus();
        QTest::keyClick(zoom, Qt::Key_Down);
        QCOMPARE(zoom->currentText(), QStringLiteral("Zoom  75 %"));
        QCOMPARE(screen().zoom, 0.75f);
        // Choosing a zoom from the list puts both the bar and the view's scroll back to 0.
        QCOMPARE(window->scrollBar()->value(), 0);
        QCOMPARE(screen().scroll, std::int16_t(0));
    }

    void rightClickPopsUpTheRibMenu() {
        QWidget* pic = window->drawingArea();
        // A left click must not open the pop-up.
        QTest::mouseClick(pic, Qt::LeftButton, {}, QPoint(50, 50));
        QVERIFY(!window->ribMenu()->isVisible());
        QTest::mousePress(pic, Qt::RightButton, {}, QPoint(50, 50));
        // QTRY_VERIFY polls while the event loop runs, because the menu appears only after the
        // right press has been handled.
        QTRY_VERIFY(window->ribMenu()->isVisible());
        // Closed so that cleanup starts with no pop-up open.
        window->ribMenu()->close();
    }

    // A change the builder made: the chord, through the undo-recorded path every dialog takes.
    void changeTheRib(const char* chord) {
        // atof turns the text into the number, for example "250" into 250.0f.
        project->chord.set(chord, static_cast<float>(std::atof(chord)));
        // Records the change as an undo step, which also feeds the window's modified state.
        window->controller().context().recordRibChange();
        // Redraws with the new chord before the test reads the title and status panels.
        window->controller().affiche();
    }

    void theTitleMarksUnsavedChangesAndClosingAsksOnlyThen() {
        loadAirfoil();
        QVERIFY(!window->isWindowModified());
        // The modified mark appears after a change.
        changeTheRib("250");
        QVERIFY(window->isWindowModified());
        // Taken back: nothing to save.
        changeTheRib("200");
        QVERIFY(!window->isWindowModified());
        changeTheRib("250");

        platform->messages.clear();
        // Exactly one Cancel is queued for the closing question.
        platform->messageAnswers = {MessageAnswer::Cancel};
        // close() returns false when the question is answered Cancel, and the window stays open.
        QVERIFY(!window->close());
        QVERIFY(window->isVisible());
        QCOMPARE(platform->messages.size(), std::size_t(1));
        QCOMPARE(platform->lastMessage().text, language->text("FrmMainMessage", "4"));
        QCOMPARE(platform->lastMessage().buttons, MessageButtons::SaveDiscardCancel);
        QCOMPARE(platform->lastMessage().defaultButton, 0);  // Save

        // File > exit asks the same; Save with its dialog cancelled stays too.
        platform->messageAnswers = {MessageAnswer::Save};
        // std::nullopt answers the save-file dialog as cancelled. Even after Save on the question,
        // the window then stays open.
        platform->saveFileAnswers = {std::nullopt};
        window->command(Command::Exit)->trigger();
        QVERIFY(window->isVisible());
        // The second entry shows that Exit asked the same question again.
        QCOMPARE(platform->messages.size(), std::size_t(2));

        // Save writes the rib file, then the program ends.
        const std::filesystem::path saved = folders->root / "quit.mrv";
        // This time Save gets a file path, so the rib is written there and close() returns true.
        platform->messageAnswers = {MessageAnswer::Save};
        platform->saveFileAnswers = {saved.string()};
        QVERIFY(window->close());
        QVERIFY(std::filesystem::exists(saved));
    }

    // With no change since the load, close() succeeds without showing any message.
    void closingAnUnchangedRibAsksNothing() {
        loadAirfoil();
        platform->messages.clear();
        QVERIFY(window->close());
        QVERIFY(platform->messages.empty());
    }

    void clearingAfterAChangeAsks() {
        loadAirfoil();
        changeTheRib("250");
        platform->messages.clear();
        // Cancel on the clearing question leaves the airfoil loaded.
        platform->messageAnswers = {MessageAnswer::Cancel};
        window->command(Command::ClearAll)->trigger();
        QCOMPARE(platform->messages.size(), std::size_t(1));
        QCOMPARE(platform->lastMessage().text, language->text("FrmMainMessage", "5"));
        QVERIFY(project->airfoilLoaded);

        // Discard clears everything: the title loses the airfoil name, the modified mark goes and
        // status panel 2 empties.
        platform->messageAnswers = {MessageAnswer::Discard};
        window->command(Command::ClearAll)->trigger();
        QVERIFY(!project->airfoilLoaded);
        QCOMPARE(window->windowTitle(), QStringLiteral("Morvaine[*]"));
        QVERIFY(!window->isWindowModified());
        QCOMPARE(window->statusPanel(2)->text(), QString());
    }

    // Shows that undo and redo restore the chord, and that the status bar follows.
    void ctrlZUndoesAndCtrlShiftZRedoesARibChange() {
        loadAirfoil();
        // A rib just loaded has no undo step.
        QVERIFY(!window->command(Command::Undo)->isEnabled());
        QCOMPARE(window->command(Command::Undo)->text(), lang("MenuEdit", "2"));
        // The change goes through recordRibChange, the same path every dialog takes.
        project->chord.set("320", 320);
        window->controller().context().recordRibChange();
        window->controller().affiche();
        QVERIFY(window->command(Command::Undo)->isEnabled());

        // Activated so that the window-wide shortcut keys reach its actions.
        window->activateWindow();
        QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
        // Undo restores "200", the chord the rib had before the change.
        QCOMPARE(project->chord.text, std::string("200"));
        QVERIFY(window->statusPanel(2)->text().contains(" : 200 mm"));
        QVERIFY(project->modified);
        QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(project->chord.text, std::string("320"));
        QVERIFY(window->statusPanel(2)->text().contains(" : 320 mm"));
        // One redo key: Ctrl+Y is not a second one.
        QCOMPARE(window->command(Command::Redo)->shortcuts(),
                 QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
        // Checks every action in the window, so that no action at all takes Ctrl+Y.
        for (QAction* a : window->findChildren<QAction*>())
            QVERIFY2(!a->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Y)), qPrintable(a->objectName()));
    }

    // Utilities > tapered panel: one modeless window beside the rib, closed by an airfoil load.
    void taperedPanelOpensOnceAndAnAirfoilLoadClosesIt() {
        // Counts the visible dialogs named "frmnervure" that are children of the window.
        auto panels = [this] {
            int shown = 0;
            for (QDialog* d : window->findChildren<QDialog*>("frmnervure"))
                if (d->isVisible()) ++shown;
            return shown;
        };
        window->command(Command::TaperedPanel)->trigger();
        // A second trigger must bring up the same panel, not open another one.
        window->command(Command::TaperedPanel)->trigger();
        QCOMPARE(panels(), 1);
        loadAirfoil();
        // QTRY_COMPARE waits until the panel's dialog object is really gone from the window's
        // children after the airfoil load.
        QTRY_COMPARE(window->findChildren<QDialog*>("frmnervure").size(), qsizetype(0));
    }

    // Checks that each trigger of a checkable action flips both its check mark and the project
    // flag.
    void checkMarksFollowTheController() {
        loadAirfoil();
        // InvertAirfoil is a checkable action.
        QAction* invert = window->command(Command::InvertAirfoil);
        QVERIFY(invert->isCheckable());
        invert->trigger();
        QVERIFY(invert->isChecked());
        QVERIFY(project->invertAirfoil);
        invert->trigger();
        QVERIFY(!invert->isChecked());
        QVERIFY(!project->invertAirfoil);
        // Sheeting lines start checked after a load.
        QVERIFY(window->command(Command::ShowSheetingLines)->isChecked());
    }

    void mainTextsComeFromTheLanguageFile() {
        auto* bar = window->menuBar();
        // The first menu-bar entry is the File menu.
        QCOMPARE(bar->actions().first()->text(), lang("MenuFile", "1"));
        QCOMPARE(window->command(Command::ClearAll)->text(), lang("MenuAffich", "10"));
        QCOMPARE(window->command(Command::Dihedral)->text(), lang("MenuOutils", "10"));
        QCOMPARE(window->command(Command::OpenProject)->toolTip(), lang("MainTolbar", "2"));
        QCOMPARE(window->findChild<QPushButton*>("cmdtrou")->text(), lang("MainTolbar", "19"));
        QCOMPARE(window->findChild<QPushButton*>("cmdtrou")->toolTip(), lang("MainTolbar", "20"));
        QCOMPARE(window->zoomList()->toolTip(), lang("MainTolbar", "9"));

        // View > language: pick francais in the dialog.
        QTimer::singleShot(50, this, [] {
            auto* d = qobject_cast<gui::LanguageWindow*>(QApplication::activeModalWidget());
            QVERIFY(d);
            // Compared with a freshly loaded English file, because the window's language object is
            // about to change.
            QCOMPARE(d->windowTitle(), QString::fromStdString(LanguageFile("english").text("LANGUAGE", "2")));
            QCOMPARE(d->list()->currentText(), QStringLiteral("english"));
            const int fr = d->list()->findText("francais");
            QVERIFY(fr >= 0);
            d->list()->setCurrentIndex(fr);
            // setCurrentIndex does not emit activated, which is the signal a user's pick sends. It
            // is emitted here by hand so that the dialog sees a real choice.
            emit d->list()->activated(fr);
            QTest::mouseClick(d->okButton(), Qt::LeftButton);
        });
        // Returns only after the dialog has closed with OK.
        window->command(Command::Language)->trigger();
        // The window's own language object has been switched, so lang() now returns French texts.
        QCOMPARE(language->name(), std::string("francais"));
        QCOMPARE(window->command(Command::ClearAll)->text(), lang("MenuAffich", "10"));
        QCOMPARE(window->command(Command::ClearAll)->text(),
                 QString::fromStdString(LanguageFile("francais").text("MenuAffich", "10")));
        // The choice is also saved in the settings file.
        QCOMPARE(GetINIFile("Language", "Langue", kSettingsFile), std::string("francais"));
    }

    void standardShortcutsRunTheirCommands() {
        const std::pair<Command, QKeySequence> keys[] = {
            {Command::OpenProject, QKeySequence(Qt::CTRL | Qt::Key_O)},
            {Command::SaveProject, QKeySequence(Qt::CTRL | Qt::Key_S)},
            {Command::SaveProjectAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
            {Command::Print, QKeySequence(Qt::CTRL | Qt::Key_P)},
            {Command::Exit, QKeySequence(Qt::CTRL | Qt::Key_Q)},
            {Command::ZoomToFit, QKeySequence(Qt::CTRL | Qt::Key_0)},
            {Command::ZoomOut, QKeySequence(Qt::CTRL | Qt::Key_Minus)},
            {Command::HelpContents, QKeySequence(Qt::Key_F1)},
        };
        // Each expected key must be among the command's shortcuts. On a miss, the command's name
        // is printed.
        for (const auto& [name, key] : keys)
            QVERIFY2(window->command(name)->shortcuts().contains(key), commandInfo(name).name.data());
        // Zoom in uses Ctrl+=.
        QVERIFY(window->command(Command::ZoomIn)->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Equal)));
        // F1 is the help command's: the contents (tst_help presses it).
        QVERIFY(window->command(Command::HelpContents)->isEnabled());

        // Ctrl+S is off until there is a rib to save.
        QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(platform->saveRequests.empty());

        loadAirfoil();
        // Ctrl+Q asks the closing question once the rib holds a change; Cancel stays.
        changeTheRib("250");
        platform->messageAnswers = {MessageAnswer::Cancel};
        // With a change and Cancel queued, Ctrl+Q asks the closing question and the window stays
        // open.
        QTest::keyClick(window.get(), Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(!platform->messages.empty());
        QVERIFY(platform->lastMessage().title == "Morvaine");
        QCOMPARE(platform->lastMessage().buttons, MessageButtons::SaveDiscardCancel);
        QVERIFY(window->isVisible());
        // Zoom to fit gives a zoom that is not in the list. The list then selects nothing (index
        // -1), and its placeholder shows the percentage rounded, for example a zoom of 0.843 gives
        // "Zoom 84 %".
        QTest::keyClick(window.get(), Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(window->zoomList()->currentIndex(), -1);
        QCOMPARE(window->zoomList()->placeholderText(),
                 QStringLiteral("Zoom %1 %").arg(qRound(screen().zoom * 100)));
        // The whole chord is in the drawing area.
        const double areaTwips = window->drawingArea()->toTwipsX(window->drawingArea()->width());
        // The chord plus 283.5 twips (5 × 56.7) on each side must fit in the area. One twip of
        // slack allows for rounding.
        QVERIFY(screen().chordTwips + 2 * 283.5 <= areaTwips + 1);
        // Ctrl+= goes back to a zoom that is in the list.
        QTest::keyClick(window.get(), Qt::Key_Equal, Qt::ControlModifier);
        QVERIFY(window->zoomList()->currentIndex() >= 0);
    }

    void wheelScrollsAndCtrlWheelZoomsAboutTheCursor() {
        loadAirfoil();
        gui::DrawingArea* pic = window->drawingArea();
        // Sends a wheel event straight to the drawing area. dy is the vertical angle delta, and
        // 120 is one notch.
        auto wheel = [&](QPointF at, int dy, Qt::KeyboardModifiers mods) {
            QWheelEvent e(at, pic->mapToGlobal(at), QPoint(), QPoint(0, dy), Qt::NoButton, mods, Qt::NoScrollPhase,
                          false);
            QApplication::sendEvent(pic, &e);
        };
        // One notch down moves the bar by 10.
        wheel(QPointF(300, 200), -120, Qt::NoModifier);
        QCOMPARE(window->scrollBar()->value(), 10);
        wheel(QPointF(300, 200), -60, Qt::NoModifier);  // half a notch: waits for the other half
        QCOMPARE(window->scrollBar()->value(), 10);
        wheel(QPointF(300, 200), -60, Qt::NoModifier);
        QCOMPARE(window->scrollBar()->value(), 20);
        // Two notches up take the bar from 20 back to 0.
        wheel(QPointF(300, 200), 240, Qt::NoModifier);
        QCOMPARE(window->scrollBar()->value(), 0);

        // Ctrl+wheel up at a point of the chord: 150 %, that point still under the cursor.
        const double x = 500;
        // The position under the cursor in millimetres, at 56.7 twips per millimetre: pixel x goes
        // to twips, then the view origin is taken off and the zoom divided out.
        const double before = (pic->toTwipsX(x) - screen().originX) / (56.7 * screen().zoom);
        wheel(QPointF(x, 200), 120, Qt::ControlModifier);
        // From index 3, one notch up selects index 2, which is 150 %.
        QCOMPARE(window->zoomList()->currentIndex(), 2);
        QCOMPARE(screen().zoom, 1.5f);
        const double after = (pic->toTwipsX(x) - screen().originX) / (56.7 * screen().zoom);
        // Tolerance is 200 / 4 / 56.7, about 0.88 mm: the point under the cursor may move by less
        // than that.
        QVERIFY2(std::abs(after - before) < 200 / 4.0 / 56.7 + 1e-9, qPrintable(QString::number(after - before)));
        // After the zoom, the bar still mirrors the view's scroll with its sign flipped.
        QCOMPARE(window->scrollBar()->value(), -screen().scroll);
    }

    void droppedFilesOpenOrAreRefused() {
        // Sends a drag-enter and then a drop carrying one local file URL. The window must accept
        // both, even for a file that it will then refuse.
        auto drop = [&](const QString& path) {
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(path)});
            QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(window.get(), &enter);
            QVERIFY(enter.isAccepted());
            QDropEvent e(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(window.get(), &e);
            QVERIFY(e.isAccepted());
        };
        test::GuiFolders::write(folders->generated / "notes.txt", "notes\n");
        drop(QString::fromStdString((folders->generated / "notes.txt").string()));
        // A text file is refused with a message that begins with text 18. QTRY waits, because the
        // dropped file may be handled later in the event loop.
        QTRY_COMPARE(platform->messages.size(), std::size_t(1));
        QVERIFY(platform->lastMessage().text.starts_with(language->text("FrmMainMessage", "18")));
        QVERIFY(!project->airfoilLoaded);

        drop(QString::fromStdString((folders->airfoils / "naca2412.dat").string()));
        // A .dat airfoil loads under the file's base name, and the rib commands become enabled.
        QTRY_VERIFY(project->airfoilLoaded);
        QCOMPARE(project->airfoil.name, std::string("naca2412"));
        QVERIFY(window->command(Command::SaveProjectAs)->isEnabled());
    }
};

// Creates the QApplication and runs every private slot as a test case.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
