// The one-value, V-notch square, heel, foam-template and inserted-text
// windows and the structure window: opened from the menus and buttons, typed
// into through their key filters, applied, and seen in the project and the
// drawing. With MORVAINE_SCREENSHOT_DIR set, the structure window's pages are
// also saved as pictures, in English and in French (the rib carrying them is
// pictured by scripts/structure-screenshots.sh).
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

#include "DrawingArea.h"
#include "FakePlatform.h"
#include "GuiFixture.h"
#include "MainWindow.h"
#include "RibDialogWindows.h"
#include "dialogs/BaseDialogs.h"
#include "dialogs/InsertedTextDialog.h"
#include "dialogs/RibValueDialogs.h"
#include "dialogs/StructureDialog.h"
#include "project/RibProject.h"
#include "settings/Language.h"
#include "settings/SettingsFile.h"

using namespace morvaine;
using morvaine::gui::VNotchSquareWindow;
using morvaine::gui::FoamTemplateWindow;
using morvaine::gui::OneValueWindow;
using morvaine::gui::InsertedTextWindow;
using morvaine::gui::HeelWindow;
using morvaine::gui::MainWindow;
using morvaine::gui::StructureWindow;

// Drives the rib dialog windows of a shown main window with real clicks and keystrokes, then
// checks the project's fields, the messages the fake platform recorded and the drawing area's
// picture. Before each test, init builds a fresh project, settings, English language file, fake
// platform and main window, then loads the airfoil written as RecentFile1 through the recent-file
// menu, so every test starts with that airfoil loaded. Non-modal windows are reached through the
// main window's accessors and typed into directly. Modal one-value dialogs are answered by
// oneValue from a zero-delay timer, because the triggered command does not return until that
// dialog closes. cleanup closes the window without a save question and destroys it before the
// folders are released.
class TestRibDialogWindows : public QObject {
    Q_OBJECT

    std::unique_ptr<test::GuiFolders> folders;
    // The main window is built over references to the project, settings, language and platform, so
    // these members must outlive it; cleanup destroys the window first and init builds them anew
    // before building the next window.
    std::unique_ptr<RibProject> project;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<LanguageFile> language;
    std::unique_ptr<test::FakePlatform> platform;
    std::unique_ptr<MainWindow> window;

    // Expected captions and messages are read from the loaded language file, so the checks hold
    // whatever text that file gives for a section and key.
    std::string lang(const char* section, const char* key) { return language->text(section, key); }
    // copy() gives a detached image, so a picture taken before an action can be compared with one
    // taken after it.
    QImage picture() { return window->drawingArea()->picture().copy(); }

    // Fails with the button's object name when no enabled button of that name exists; QVERIFY2
    // returns only from this helper, so the calling test goes on after such a failure.
    static void click(QWidget* w, const char* name) {
        auto* b = w->findChild<QAbstractButton*>(name);
        QVERIFY2(b && b->isEnabled(), name);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Clears the field through Backspace on the selection, then sends each character as a key
    // click, so the field's key filter sees every key and may drop or change it; the field's text
    // afterwards is the filtered result.
    static void type(QLineEdit* f, const QString& text) {
        f->setFocus();
        f->selectAll();
        QTest::keyClick(f, Qt::Key_Backspace);
        QTest::keyClicks(f, text);
    }
    // Runs the command whose modal one-value dialog then gets typed into and OK'd.
    void oneValue(Command command, const QString& typed, QString* shownCaption = nullptr,
                  QString* typedResult = nullptr, bool helpEnabled = false) {
        // Stays false when the active modal widget is not a OneValueWindow, which makes the check
        // after the trigger fail with the command's name.
        bool seen = false;
        // A zero-delay single shot runs once an event loop spins, which here is the modal dialog's
        // own loop entered by the trigger below.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<OneValueWindow*>(QApplication::activeModalWidget());
            if (!d) return;
            seen = true;
            if (shownCaption) *shownCaption = d->windowTitle();
            // The argument passed in is overwritten with the help button's state, so the check
            // after the trigger tests the dialog's button and not the caller's value.
            helpEnabled = d->findChild<QPushButton*>("cmdaide")->isEnabled();
            type(d->field(), typed);
            // Read after typing, so the caller sees the text left by the key filter, for example
            // "250" from "2x50".
            if (typedResult) *typedResult = d->field()->text();
            // OK ends the modal dialog's loop, letting the trigger below return.
            QTest::mouseClick(d->findChild<QPushButton*>("cmdok"), Qt::LeftButton);
        });
        window->command(command)->trigger();
        QVERIFY2(seen, commandInfo(command).name.data());
        QVERIFY(helpEnabled);
    }

private slots:
    // Runs before each test function, so no project, settings or window state carries over from
    // one test to the next.
    void init() {
        folders = std::make_unique<test::GuiFolders>();
        project = std::make_unique<RibProject>();
        settings = std::make_unique<Settings>();
        language = std::make_unique<LanguageFile>("english");
        platform = std::make_unique<test::FakePlatform>();
        window = std::make_unique<MainWindow>(*project, *settings, *language, *language, *platform);
        window->controller().load();
        window->resize(1000, 700);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Writes the fixture's naca2412.dat path into the settings file as the first recent file;
        // the menu must be refreshed before RecentFile1 opens that path.
        WriteINIFile("LastFiles", "RecentFile1", (folders->airfoils / "naca2412.dat").string(), kSettingsFile);
        window->controller().refreshRecentMenu();
        window->command(Command::RecentFile1)->trigger();
        // Each test relies on a loaded airfoil; the heel caption "200 mm" later shows this rib's
        // chord of 200.
        QVERIFY(project->airfoilLoaded);
    }

    // The window is closed without a save question and destroyed before the folders object is
    // released.
    void cleanup() {
        window->closeWithoutAsking();
        window.reset();
        folders.reset();
    }

    void structureTypedAppliedAndRefused() {
        window->command(Command::Structure)->trigger();
        StructureWindow* w = window->structureWindow();
        QVERIFY(w);
        // Not modal, so the test types into it directly instead of answering it from a timer.
        QVERIFY(!w->isModal());
        QCOMPARE(w->windowTitle().toStdString(), lang("FrmStructure", "1") + " mm");
        QCOMPARE(w->pages()->count(), 4);
        QVERIFY(w->findChild<QPushButton*>("cmdaide")->isEnabled());
        // Field indices first cover kMaxJigTabs times three tab boxes; box(f) adds that offset to
        // a StructureField value to reach the other boxes.
        constexpr int kOther = static_cast<int>(kMaxJigTabs) * 3;
        const auto box = [&](StructureField f) { return w->field(kOther + static_cast<int>(f)); };
        // The board depth boxes stay disabled until a board mode is chosen.
        QVERIFY2(!box(StructureField::BoardLeDepth)->isEnabled(), "no board line yet");

        // A tab without a board line: refused, told, the typed rows kept.
        type(w->field(0), "2x5%");  // a letter is dropped; a location takes "%"
        type(w->field(1), "1%0");   // a width does not
        // The key filter turned "2x5%" into "25%" and "1%0" into "10".
        QCOMPARE(w->field(0)->text(), QString("25%"));
        QCOMPARE(w->field(1)->text(), QString("10"));
        // Apply with tabs but no board line changes nothing: the tab count stays 0, message
        // Structure/6 is shown and the typed rows stay in the boxes.
        click(w, "CmdApply");
        QCOMPARE(project->structure.tabCount, std::uint8_t(0));
        QCOMPARE(platform->lastMessage().text, lang("Structure", "6"));
        QCOMPARE(w->field(0)->text(), QString("25%"));

        // The board at depths below the chord: applied, one undo step.
        QTest::mouseClick(w->boardMode(1), Qt::LeftButton);
        QVERIFY(box(StructureField::BoardLeDepth)->isEnabled());
        QVERIFY(!box(StructureField::BoardWashout)->isEnabled());
        type(box(StructureField::BoardLeDepth), "30");
        type(box(StructureField::BoardTeDepth), "25");
        type(box(StructureField::HingePosition), "75%");
        click(w, "CmdApply");
        QCOMPARE(project->structure.tabCount, std::uint8_t(1));
        // Locations are stored in mm from the leading edge: 25 % of the 200 mm chord gives 50 and
        // the 75 % hinge gives 150.
        QCOMPARE(project->structure.tabs[0].positionFromLE, 50.f);
        QCOMPARE(project->structure.board.teDepth.mm, 25.f);
        QCOMPARE(project->structure.hinge.positionFromLE, 150.f);
        // The accepted Apply makes an undo step available.
        QVERIFY(window->command(Command::Undo)->isEnabled());

        // The second run's box takes a location, the slant a signed number; a
        // second run without a stop on its surface is refused with its rule's key.
        type(box(StructureField::UpperSheetingFrom), "8x0%");
        type(box(StructureField::HalfRibSlant), "-1x5%");
        QCOMPARE(box(StructureField::UpperSheetingFrom)->text(), QString("80%"));
        // The filter kept "80%" for the location box and "-15" for the slant, where the minus is
        // allowed and the percent sign is not.
        QCOMPARE(box(StructureField::HalfRibSlant)->text(), QString("-15"));
        // The slant is reset to 0 so that the refused Apply that follows is caused by the missing
        // stop on the upper surface, reported as Structure/17.
        type(box(StructureField::HalfRibSlant), "0");
        click(w, "CmdApply");
        QCOMPARE(platform->lastMessage().text, lang("Structure", "17"));
        // The refused Apply leaves the restart location at 0.
        QCOMPARE(project->structure.upperRestartFromLE, 0.f);
        type(box(StructureField::UpperSheetingTo), "30%");
        click(w, "CmdApply");
        // With a stop at 30 % the run is accepted: 80 % of the 200 mm chord is stored as 160.
        QCOMPARE(project->structure.upperRestartFromLE, 160.f);

        // OK closes; the menu opens it again with what the rib holds.
        click(w, "cmdok");
        // structureWindow() turns null only once the close has been processed, hence the polling
        // check.
        QTRY_VERIFY(!window->structureWindow());
        window->command(Command::Structure)->trigger();
        QTRY_VERIFY(window->structureWindow());
        // The reopened window shows the stored 50 mm tab position back as "25%".
        QCOMPARE(window->structureWindow()->field(0)->text(), QString("25%"));
        window->structureWindow()->close();
    }

    void structureScreenshots() {
        const QByteArray dir = qgetenv("MORVAINE_SCREENSHOT_DIR");
        // Pictures are taken only when the variable names an output folder.
        if (dir.isEmpty()) QSKIP("MORVAINE_SCREENSHOT_DIR not set");
        for (const char* name : {"english", "francais"}) {
            // The language is switched by name before each opening, so the window built by the
            // command shows that language.
            language->setName(name);
            window->command(Command::Structure)->trigger();
            StructureWindow* w = window->structureWindow();
            QVERIFY(w);
            // Two tab rows, three boxes each: location, then the two lengths.
            type(w->field(0), "25%");
            type(w->field(1), "10");
            type(w->field(2), "5");
            type(w->field(3), "80%");
            type(w->field(4), "10");
            type(w->field(5), "5");
            // Board mode 1 must be chosen first, or the board depth boxes are disabled and refuse
            // typing.
            QTest::mouseClick(w->boardMode(1), Qt::LeftButton);
            constexpr int kOther = static_cast<int>(kMaxJigTabs) * 3;
            type(w->field(kOther + static_cast<int>(StructureField::BoardLeDepth)), "20");
            type(w->field(kOther + static_cast<int>(StructureField::BoardTeDepth)), "20");
            type(w->field(kOther + static_cast<int>(StructureField::UpperSheetingTo)), "30%");
            type(w->field(kOther + static_cast<int>(StructureField::UpperSheetingFrom)), "80%");
            type(w->field(kOther + static_cast<int>(StructureField::CapstripWidth)), "6");
            type(w->field(kOther + static_cast<int>(StructureField::HingePosition)), "75%");
            type(w->field(kOther + static_cast<int>(StructureField::HingeGap)), "2");
            type(w->field(kOther + static_cast<int>(StructureField::HingeBevel)), "30");
            // A fixed position keeps the pictures alike from run to run.
            w->move(40, 40);
            for (int page = 0; page < w->pages()->count(); ++page) {
                w->pages()->setCurrentIndex(page);
                // The wait lets the newly shown page paint before it is grabbed.
                QTest::qWait(200);
                // Gives names such as dialog-structure-1-english.png: the page number from 1, then
                // the language name.
                const QString file = QString("%1/dialog-structure-%2-%3.png")
                                         .arg(QString::fromLocal8Bit(dir))
                                         .arg(page + 1)
                                         .arg(QString::fromLatin1(name));
                QVERIFY(w->grab().save(file));
            }
            // OK closes the window, and the polling check waits until it is gone, so the next
            // language opens a new window.
            click(w, "cmdok");
            QTRY_VERIFY(!window->structureWindow());
        }
        // Puts the language name back to English after the loop.
        language->setName("english");
    }

    void chordTypedIsStoredAndDrawn() {
        const QImage before = picture();
        QString caption, typed;
        // The chord button: a letter is dropped by the key filter.
        oneValue(Command::Chord, "2x50", &caption, &typed);
        QCOMPARE(caption.toStdString(), lang("FrmInput", "2") + " mm");
        // The filter dropped the "x", leaving 250.
        QCOMPARE(typed, QString("250"));
        QCOMPARE(project->chord.mm, 250.f);
        // The chord is kept both as a number and as the text that was typed.
        QCOMPARE(project->chord.text, std::string("250"));
        QVERIFY(project->modified);
        QVERIFY(picture() != before);
        QVERIFY(window->command(Command::Undo)->isEnabled());
        // A valid chord shows no message.
        QVERIFY(platform->messages.empty());

        // Too many station lines: one message, the count limited.
        oneValue(Command::StationLines, "300");
        QCOMPARE(platform->messages.size(), std::size_t(1));
        QCOMPARE(platform->lastMessage().text, lang("FrmInput", "13"));
        QCOMPARE(int(project->stationLineCount), 255);
    }

    void squareAppliedReplacesTheStock() {
        window->command(Command::LeadingEdgeSquare)->trigger();
        VNotchSquareWindow* w = window->squareWindow();
        QVERIFY(w);
        QVERIFY(!w->isModal());
        QCOMPARE(w->windowTitle().toStdString(), lang("FrmBacarre", "1") + " mm");
        QVERIFY(w->findChild<QPushButton*>("cmdaide")->isEnabled());
        const QImage before = picture();
        // The side box refuses the minus, while the axis Y box below accepts it.
        type(w->field(kSquareSide), "6-");  // no minus in the side
        type(w->field(kSquareAxisY), "-1");
        QCOMPARE(w->field(kSquareSide)->text(), QString("6"));
        QCOMPARE(w->field(kSquareAxisY)->text(), QString("-1"));
        // Apply stores both values and switches the leading edge kind to the V-notch square.
        click(w, "CmdApply");
        QCOMPARE(project->leSquare.size.mm, 6.f);
        QCOMPARE(project->leSquare.axisY.mm, -1.f);
        QVERIFY(project->leKind == LeadingEdgeKind::VNotchSquare);
        QVERIFY(picture() != before);
        // The leading-edge button now brings the same window forward.
        QTest::mouseClick(window->findChild<QPushButton*>("cmdba"), Qt::LeftButton);
        QCOMPARE(window->squareWindow(), w);
        click(w, "cmdok");
        // OK closes it; the accessor turns null once the close has been processed.
        QTRY_VERIFY(!window->squareWindow());
    }

    void heelAppliedIsDrawnAndKeepsTheFoamMenuOffMeanwhile() {
        window->command(Command::LevellingHeel)->trigger();
        HeelWindow* w = window->heelWindow();
        QVERIFY(w);
        // The caption ends with the current chord, 200 mm, before the unit.
        QCOMPARE(w->windowTitle().toStdString(), lang("FrmTalon", "1") + " 200 mm");
        QVERIFY(w->findChild<QPushButton*>("cmdaide")->isEnabled());
        // The foam layout menu stays disabled while the heel window is open and is enabled again
        // after OK.
        QVERIFY(!window->command(Command::FoamLayoutMenu)->isEnabled());
        const QImage before = picture();
        // The total shown below is 50 % of the 200 mm chord plus 10: 110 mm.
        type(w->field(kHeelLength1), "50%");
        type(w->field(kHeelLength2), "10");
        // An angle above 20 degrees: told once, the field limited.
        type(w->field(kHeelAngle), "25");
        QCOMPARE(platform->messages.size(), std::size_t(1));
        QCOMPARE(platform->lastMessage().text, lang("FrmTalon", "4") + " 20\u00B0");
        QCOMPARE(w->field(kHeelAngle)->text(), QString("20"));
        // Typing 2 after the limited 20 shows no further message; the message count was checked
        // above.
        type(w->field(kHeelAngle), "2");
        QCOMPARE(w->findChild<QLabel*>("lbltotal")->text(), QString("110 mm"));
        click(w, "CmdApply");
        QVERIFY(project->baseMode == BaseMode::Heel);
        QCOMPARE(project->heel.totalLength, 110.0);
        // The heel angle of 2 is stored as a washout of −2.
        QCOMPARE(project->washout, -2.f);
        QVERIFY(picture() != before);

        // A chord typed meanwhile: the open heel window shows the new chord and total.
        oneValue(Command::Chord, "300");
        QCOMPARE(w->windowTitle().toStdString(), lang("FrmTalon", "1") + " 300 mm");
        QCOMPARE(w->findChild<QLabel*>("lbltotal")->text(), QString("160 mm"));  // 50 % of 300 + 10

        click(w, "cmdok");
        QTRY_VERIFY(!window->heelWindow());
        QVERIFY(window->command(Command::FoamLayoutMenu)->isEnabled());
        // OK closes the window and keeps the heel applied.
        QVERIFY(project->baseMode == BaseMode::Heel);
    }

    // A height the builder typed stays through a reopening, a chord change
    // and an OK without typing; Escape and the close box leave the heel as
    // applied; only the button that says so removes it.
    void heelKeepsTypedHeightAndOnlyItsRemoveButtonRemovesIt() {
        window->command(Command::LevellingHeel)->trigger();
        HeelWindow* w = window->heelWindow();
        QVERIFY(w);
        // The button named cmdcancel is the remove button, captioned FrmTalon/11.
        auto* remove = w->findChild<QPushButton*>("cmdcancel");
        QCOMPARE(remove->text().toStdString(), lang("FrmTalon", "11"));
        type(w->field(kHeelHeight), "10");
        type(w->field(kHeelLength1), "30%");
        type(w->field(kHeelLength2), "20");
        click(w, "CmdApply");
        QVERIFY(project->baseMode == BaseMode::Heel);
        QCOMPARE(project->heel.height.mm, 10.0);
        // Kept to prove that Escape, reopening and OK leave the drawing exactly as applied.
        const QImage applied = picture();

        // Typed, not applied, then Escape: the heel as applied.
        type(w->field(kHeelLength2), "40");
        QTest::keyClick(w, Qt::Key_Escape);
        QTRY_VERIFY(!window->heelWindow());
        QCOMPARE(project->heel.length2.mm, 20.0);
        QVERIFY(project->baseMode == BaseMode::Heel);
        QCOMPARE(picture(), applied);

        // Reopened with washout 0: the typed height, the heel still drawn.
        window->command(Command::LevellingHeel)->trigger();
        w = window->heelWindow();
        QVERIFY(w);
        QCOMPARE(w->field(kHeelHeight)->text(), QString("10"));
        QVERIFY(project->baseMode == BaseMode::Heel);
        QCOMPARE(picture(), applied);
        // OK without typing keeps the stored height.
        click(w, "cmdok");
        QTRY_VERIFY(!window->heelWindow());
        QCOMPARE(project->heel.height.mm, 10.0);

        // A chord change keeps it; the close box leaves the heel too.
        oneValue(Command::Chord, "250");
        QCOMPARE(project->heel.height.text, std::string("10"));
        window->command(Command::LevellingHeel)->trigger();
        w = window->heelWindow();
        QVERIFY(w);
        QCOMPARE(w->field(kHeelHeight)->text(), QString("10"));
        // The close box, like Escape, leaves the heel applied and enables the foam layout menu
        // again.
        w->close();
        QTRY_VERIFY(!window->heelWindow());
        QVERIFY(project->baseMode == BaseMode::Heel);
        QVERIFY(window->command(Command::FoamLayoutMenu)->isEnabled());

        // The remove button removes it.
        window->command(Command::LevellingHeel)->trigger();
        click(window->heelWindow(), "cmdcancel");
        QTRY_VERIFY(!window->heelWindow());
        QVERIFY(project->baseMode == BaseMode::None);
    }

    // A text the builder typed (no ":" in it) is his: neither a chord change
    // nor a heel Apply or OK brings the automatic text back.
    void typedTextStaysThroughChordAndHeelChanges() {
        const std::string typed = "R1 left wing NACA 2412";
        window->command(Command::InsertText)->trigger();
        InsertedTextWindow* t = window->textWindow();
        QVERIFY(t);
        // Typed through the key filter; the text holds no ":".
        type(t->field(kTextContent), QString::fromStdString(typed));
        type(t->field(kTextX), "40");
        click(t, "cmdok");
        QTRY_VERIFY(!window->textWindow());
        QCOMPARE(project->text.content, typed);

        // Neither the chord change nor the heel's Apply and OK replaces the typed text.
        oneValue(Command::Chord, "250");
        QCOMPARE(project->text.content, typed);
        window->command(Command::LevellingHeel)->trigger();
        HeelWindow* h = window->heelWindow();
        QVERIFY(h);
        type(h->field(kHeelLength1), "30%");
        type(h->field(kHeelAngle), "2");
        click(h, "CmdApply");
        QCOMPARE(project->text.content, typed);
        click(h, "cmdok");
        QTRY_VERIFY(!window->heelWindow());
        QCOMPARE(project->text.content, typed);
        // The userEdited flag stays set after all these changes.
        QVERIFY(project->text.userEdited);
    }

    void foamTemplateAppliedAndCancelled() {
        window->command(Command::FoamTemplate)->trigger();
        FoamTemplateWindow* w = window->foamWindow();
        QVERIFY(w);
        // The heel command stays disabled while the foam template window is open and is enabled
        // again by Cancel.
        QVERIFY(!window->command(Command::LevellingHeel)->isEnabled());
        // isVisibleTo checks visibility relative to the window itself, not on screen.
        QVERIFY(w->findChild<QLabel*>("lblprofondeur(0)")->isVisibleTo(w));
        const QImage before = picture();
        // The filter drops the "a", leaving "25", which is above 20: message FrmBloc/8 followed by
        // " 20°", and the field set to "20".
        type(w->field(kFoamWashout), "2a5");
        QCOMPARE(w->field(kFoamWashout)->text(), QString("20"));  // told and limited
        QCOMPARE(platform->lastMessage().text, lang("FrmBloc", "8") + " 20\u00B0");
        type(w->field(kFoamFront), "15");
        click(w, "CmdApply");
        QVERIFY(project->baseMode == BaseMode::Foam);
        QCOMPARE(project->foam.frontMargin.mm, 15.f);
        // Unlike the heel angle, the foam washout is stored with its sign as typed: 20.
        QCOMPARE(project->washout, 20.f);
        QVERIFY(picture() != before);
        // Cancel takes the template away again.
        click(w, "cmdcancel");
        QTRY_VERIFY(!window->foamWindow());
        QVERIFY(project->baseMode == BaseMode::None);
        QVERIFY(window->command(Command::LevellingHeel)->isEnabled());
        QCOMPARE(picture(), before);
    }

    void insertedTextAppliedThenClosedIsRemoved() {
        window->command(Command::InsertText)->trigger();
        InsertedTextWindow* w = window->textWindow();
        QVERIFY(w);
        QCOMPARE(w->windowTitle().toStdString(), lang("FrmInsText", "1") + " mm");
        // The size list holds six entries.
        QCOMPARE(w->sizeList()->count(), 6);
        const QImage before = picture();
        type(w->field(kTextContent), "Rib 7");
        // The filter drops the "x", leaving 40; the minus is accepted in the Y box.
        type(w->field(kTextX), "40x");
        type(w->field(kTextY), "-5");
        QCOMPARE(w->field(kTextX)->text(), QString("40"));
        // setCurrentIndex does not emit activated, which Qt sends only on user choice, so the
        // signal is emitted by hand to reach the window's handler.
        w->sizeList()->setCurrentIndex(3);
        emit w->sizeList()->activated(3);
        click(w, "CmdApply");
        QCOMPARE(project->text.content, std::string("Rib 7"));
        QCOMPARE(project->text.x.mm, 40.f);
        // Size entry 3 is stored as a font size of 7.
        QCOMPARE(project->text.fontSize, 7.f);
        QVERIFY(picture() != before);
        // Cancel after Apply removes the text: the content is empty and the picture is back to the
        // one taken before.
        click(w, "cmdcancel");
        QTRY_VERIFY(!window->textWindow());
        QCOMPARE(project->text.content, std::string());
        QCOMPARE(picture(), before);
    }

    void openDialogsCloseWithAClear() {
        window->command(Command::LevellingHeel)->trigger();
        window->command(Command::InsertText)->trigger();
        QVERIFY(window->heelWindow() && window->textWindow());
        // The clear closes every open rib window; the polling check waits until both accessors are
        // null.
        window->controller().affclear();
        QTRY_VERIFY(!window->heelWindow() && !window->textWindow());
        QVERIFY(!window->command(Command::FoamLayoutMenu)->isEnabled());  // no rib now
    }
};

// Generates main, which builds the application object and runs each private slot between init and
// cleanup.
QTEST_MAIN(TestRibDialogWindows)
#include "tst_rib_dialog_windows.moc"
