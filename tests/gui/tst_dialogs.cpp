// The airfoil selection window, the language dialog, the splash screen and
// the Qt platform services (message boxes, file dialogs, filters).
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

#include "FakePlatform.h"
#include "AboutWindow.h"
#include "AirfoilSelectionWindow.h"
#include "SplashWindow.h"
#include "GuiFixture.h"
#include "LanguageWindow.h"
#include "QtPlatformServices.h"
#include "commands/Startup.h"
#include "project/RibProject.h"
#include "dialogs/AirfoilSelectionDialog.h"
#include "dialogs/LanguageDialog.h"
#include "settings/Language.h"

using namespace morvaine;

namespace {
// Runs f on the next modal widget once its own event loop runs. (Showing a
// dialog may process events before exec() has its loop: a dialog closed
// then would stay open with nothing left to close it.)
void onModal(QObject* context, std::function<void(QWidget*)> f) {
    // Polls every 20 ms until a visible modal widget exists, then runs f on it once. With context
    // as the timer's context object, a pending poll is dropped when context is destroyed. If no
    // modal widget ever appears, polling continues for as long as context lives.
    QTimer::singleShot(20, context, [context, f] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible()) {
            onModal(context, f);
            return;
        }
        f(w);
    });
}
}  // namespace

class TestDialogs : public QObject {
    Q_OBJECT

private slots:
    void selectionWindowPreviewsAndOpens() {
        test::GuiFolders folders;
        RibProject project;
        project.lastAirfoilFolder = folders.airfoils.string();
        LanguageFile language("english");
        test::FakePlatform platform;
        // The selection logic lists the remembered folder when loaded, and the title passed in
        // becomes the window title.
        AirfoilSelection logic(project, platform, language);
        logic.load("Open an airfoil");
        gui::AirfoilSelectionWindow dialog(logic);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        QCOMPARE(dialog.windowTitle(), QStringLiteral("Open an airfoil"));
        QListWidget* files = dialog.fileList();
        QCOMPARE(files->objectName(), QStringLiteral("File1"));
        QCOMPARE(files->count(), 1);  // *.dat only: notes.txt is not listed
        QCOMPARE(files->item(0)->text(), QStringLiteral("naca2412.dat"));
        QCOMPARE(dialog.findChild<QLabel*>("Lbchemin")->text(),
                 QString::fromStdString(AirfoilSelection::shortenPath(folders.airfoils.string())));
        // This checkbox stays hidden in this use of the window.
        QVERIFY(!dialog.findChild<QCheckBox*>("memP1")->isVisible());

        // Clicks the centre of the first row, which selects naca2412.dat and shows its preview.
        QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(files->item(0)).center());
        QVERIFY(logic.previewShown());
        QCOMPARE(dialog.findChild<QLabel*>("Label1")->text(), QStringLiteral("NACA 2412"));
        // The second label gives the point count, 160, followed by text 24.
        QCOMPARE(dialog.findChild<QLabel*>("Label2")->text(),
                 QString::fromStdString("160 " + language.text("frmopen", "24")));
        QCOMPARE(dialog.findChild<QLineEdit*>("nomfile1")->text(), QStringLiteral("naca2412.dat"));
        // The preview shows red points on white.
        const QImage shot = dialog.preview()->grab().toImage();
        bool red = false;
        // Scans the grab for any strongly red pixel (red above 200, green below 80) and stops at
        // the first one found.
        for (int y = 0; y < shot.height() && !red; ++y)
            for (int x = 0; x < shot.width() && !red; ++x) red = shot.pixelColor(x, y).red() > 200 &&
                                                                shot.pixelColor(x, y).green() < 80;
        QVERIFY(red);

        // The other type empties the list.
        auto* types = dialog.findChild<QComboBox*>("Combo1");
        types->setCurrentIndex(1);
        // setCurrentIndex does not emit activated, which Qt sends only for user choices, so the
        // signal is emitted by hand to reach the window's handler.
        emit types->activated(1);
        QCOMPARE(files->count(), 0);
        QVERIFY(!logic.previewShown());
        types->setCurrentIndex(0);
        // Back on the first type the list is filled again, so its first item can be clicked below.
        emit types->activated(0);

        QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(files->item(0)).center());
        QTest::mouseClick(dialog.findChild<QPushButton*>("cmdouvrir"), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(project.airfoilLoaded);
        QCOMPARE(project.airfoil.points.size(), std::size_t(160));
        // A successful open loads all 160 points into the project without showing any message.
        QVERIFY(platform.messages.empty());
    }

    void selectionWindowCancel() {
        test::GuiFolders folders;
        RibProject project;
        project.airfoil.name = "kept";
        project.airfoilLoaded = true;
        project.lastAirfoilFolder = folders.airfoils.string();
        LanguageFile language("english");
        test::FakePlatform platform;
        AirfoilSelection logic(project, platform, language);
        logic.load("Open");
        gui::AirfoilSelectionWindow dialog(logic);
        dialog.show();
        // Cancel rejects the dialog and leaves the project's loaded airfoil as it was.
        QTest::mouseClick(dialog.findChild<QPushButton*>("cmdannuler"), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(logic.cancelled());
        QVERIFY(project.airfoilLoaded);
        QCOMPARE(project.airfoil.name, std::string("kept"));
    }

    // The name box takes a typed name; Open that refuses tells why and stays open.
    void selectionWindowTypedNameAndRefusals() {
        test::GuiFolders folders;
        // The length 16 is passed so that the embedded zero bytes are kept; built from a plain
        // char pointer alone, the string would stop at the first zero. The file has a .dat name
        // but contents the selection refuses.
        test::GuiFolders::write(folders.airfoils / "picture.dat", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
        RibProject project;
        project.lastAirfoilFolder = folders.airfoils.string();
        LanguageFile language("english");
        test::FakePlatform platform;
        AirfoilSelection logic(project, platform, language);
        logic.load("Open");
        gui::AirfoilSelectionWindow dialog(logic);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* open = dialog.findChild<QPushButton*>("cmdouvrir");

        // Open with nothing chosen and no name typed gives message 22 and keeps the dialog open.
        QTest::mouseClick(open, Qt::LeftButton);
        QCOMPARE(platform.messages.size(), std::size_t(1));
        QCOMPARE(platform.lastMessage().text, language.text("frmopen", "22"));
        QVERIFY(dialog.isVisible());

        QLineEdit* name = dialog.nameBox();
        QVERIFY(!name->isReadOnly());
        name->setFocus();
        QTest::keyClicks(name, "picture.dat");
        QTest::mouseClick(open, Qt::LeftButton);
        QCOMPARE(platform.messages.size(), std::size_t(2));
        // The refusal joins messages 13 and 54 with a newline, and Label1 shows message 54 on its
        // own.
        QCOMPARE(platform.lastMessage().text,
                 QString::fromStdString(language.text("frmopen", "13") + "\n" + language.text("frmopen", "54"))
                     .toStdString());
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.findChild<QLabel*>("Label1")->text(), QString::fromStdString(language.text("frmopen", "54")));
        // The file read from the typed name is the one the list shows chosen.
        QCOMPARE(dialog.fileList()->currentItem()->text(), QStringLiteral("picture.dat"));

        name->clear();
        QTest::keyClicks(name, "naca2412");
        // A typed name without its extension, confirmed with Return, opens naca2412.dat. No
        // further message is added, so the count stays at 2.
        QTest::keyClick(name, Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
        QCOMPARE(project.airfoil.name, std::string("naca2412"));
        QCOMPARE(project.airfoil.points.size(), std::size_t(160));
        QCOMPARE(platform.messages.size(), std::size_t(2));
    }

    void languageDialogAtFirstStart() {
        test::GuiFolders folders;
        const QByteArray lcAll = qgetenv("LC_ALL"), lang = qgetenv("LANG");
        // Puts LC_ALL and LANG back when the test ends. isNull tells a variable that was unset
        // apart from one set to an empty value.
        auto restore = qScopeGuard([&] {
            lcAll.isNull() ? void(qunsetenv("LC_ALL")) : void(qputenv("LC_ALL", lcAll));
            lang.isNull() ? void(qunsetenv("LANG")) : void(qputenv("LANG", lang));
        });
        qunsetenv("LC_ALL");
        qunsetenv("LC_MESSAGES");
        // With no LC_ALL or LC_MESSAGES, LANG decides the locale, and a French one preselects
        // francais below.
        qputenv("LANG", "fr_BE.UTF-8");
        RibProject project;
        LanguageFile language;
        // Marks this as the first start, when the language is chosen by the user.
        language.choiceAtStart = true;
        LanguageDialog logic(language);
        gui::LanguageWindow dialog(logic);
        QCOMPARE(dialog.objectName(), QStringLiteral("lang"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Select your Language"));
        QCOMPARE(dialog.list()->count(), 2);
        QCOMPARE(dialog.list()->itemText(0), QStringLiteral("english"));
        QCOMPARE(dialog.list()->itemText(1), QStringLiteral("francais"));
        // The locale's language is preselected: OK alone takes it.
        QCOMPARE(dialog.list()->currentIndex(), 1);
        QCOMPARE(dialog.okButton()->text(), QStringLiteral("OK"));
        QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        QCOMPARE(logic.accepted(), std::string("francais"));
        QCOMPARE(language.name(), std::string("francais"));
    }

    void aboutBoxShowsNoEmptyLines() {
        AboutTexts t;
        t.caption = "About";
        t.title = "Ribs";
        t.version = "Version : 1.2.3-F";
        t.description = "Licence";
        t.ok = "OK";
        gui::AboutWindow box(t);
        // isVisibleTo is used because the box is never shown. A label whose text was left empty is
        // hidden.
        QVERIFY(box.findChild<QLabel*>("lblVersion")->isVisibleTo(&box));
        QVERIFY(!box.findChild<QLabel*>("lblName")->isVisibleTo(&box));
        QVERIFY(!box.findChild<QLabel*>("lblOrganisation")->isVisibleTo(&box));
        t.name = "Registered to : Ann";
        gui::AboutWindow named(t);
        QVERIFY(named.findChild<QLabel*>("lblName")->isVisibleTo(&named));
    }

    void qtsOwnButtonsFollowTheChosenLanguage() {
        gui::QtPlatformServices services;
        services.setToolkitLanguage("fr");
        // The toolkit language stays English when Qt's French translation cannot be loaded, so the
        // test is skipped.
        if (services.toolkitLanguage() != "fr") QSKIP("Qt's French translation (qt6-translations-l10n) is not installed");
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        // remove('&') strips the mnemonic marker from Qt's button text before comparing.
        QCOMPARE(box.button(QMessageBox::Yes)->text().remove('&'), QStringLiteral("Oui"));
        QCOMPARE(box.button(QMessageBox::No)->text().remove('&'), QStringLiteral("Non"));
        // Back in English, Qt's texts are its own again.
        services.setToolkitLanguage("en");
        QMessageBox english;
        english.setStandardButtons(QMessageBox::Yes);
        QCOMPARE(english.button(QMessageBox::Yes)->text().remove('&'), QStringLiteral("Yes"));
    }

    void splashClosesOnAClickOrAfterThreeSeconds() {
        test::GuiFolders folders;
        test::FakePlatform platform;
        MapTexts texts{{"FrmAbout", "3", "Version"}, {"FrmAbout", "2", "Rib templates"}};
        {
            gui::SplashWindow splash(splashTexts(texts, parseVersion("1.2.3")), platform);
            // parseVersion("1.2.3") appears as "1.2.3-F" after the version text and two spaces.
            QCOMPARE(splash.findChild<QLabel*>("lblversion")->text(), QStringLiteral("Version  1.2.3-F"));
            QCOMPARE(splash.findChild<QLabel*>("lblpresentation")->text(), QStringLiteral("Rib templates"));
            QCOMPARE(splash.findChild<QTimer*>("Timer1")->interval(), 3000);
            // The picture's height depends on the screen's vertical DPI: at 96 DPI, 4500 × 96 /
            // 1440 gives 300 pixels.
            QCOMPARE(splash.picture()->height(), qRound(4500 * splash.picture()->logicalDpiY() / 1440.0));
            // The click is sent only once exec() runs its own loop, as onModal waits for.
            onModal(&splash, [&](QWidget*) { QTest::mouseClick(splash.picture(), Qt::LeftButton); });
            QElapsedTimer t;
            t.start();
            splash.exec();
            // Well under the timer's 3000 ms, so the click is what closed the splash.
            QVERIFY(t.elapsed() < 2000);
        }
        {
            QElapsedTimer t;  // the timer runs from the splash's creation
            t.start();
            gui::SplashWindow splash(splashTexts(texts), platform);
            platform.busy = true;
            splash.exec();
            // Allows 10 ms of slack below 3000 ms; the upper bound shows the timer closed the
            // splash.
            QVERIFY2(t.elapsed() >= 2990, qPrintable(QString::number(t.elapsed())));
            QVERIFY(t.elapsed() < 4000);
            QVERIFY(!platform.busy);  // the timer sets the normal pointer
        }
    }

    void nameFilters() {
        // Each filter is a sequence of description and pattern pairs, each ended by "|". A space
        // is put before the bracket, a description that is only a bracket becomes its pattern, and
        // semicolons between patterns become spaces. An empty filter gives no name filters.
        const std::pair<const char*, QStringList> cases[] = {
            {"DXF Files(*.dxf)|*.dxf|", {"DXF Files (*.dxf)"}},
            {"Morvaine Files (*.mrv)|*.mrv|", {"Morvaine Files (*.mrv)"}},
            {"(*.dxf)|*.dxf|", {"*.dxf"}},
            {"Airfoils|*.dat;*.cor|All|*|", {"Airfoils (*.dat *.cor)", "All (*)"}},
            {"", {}},
        };
        for (const auto& [filter, expected] : cases) QCOMPARE(gui::nameFiltersOf(filter), expected);
        // Each lone \r becomes a newline and each \r\n becomes a single newline.
        QCOMPARE(gui::messageText("a\r\rb\r\nc\nd"), QStringLiteral("a\n\nb\nc\nd"));
    }

    void messageBoxesAskWhatIsAsked() {
        gui::QtPlatformServices platform;
        struct Case {
            MessageButtons buttons;
            int defaultButton;
            MessageIcon icon;
            QMessageBox::StandardButton expectedDefault;
            QMessageBox::Icon expectedIcon;
            // defaultButton is an index into the button set: 1 on YesNo picks No, and 1 on
            // RetryCancel picks Cancel.
            MessageAnswer answer;  // of the default button
        };
        const Case cases[] = {
            {MessageButtons::Ok, 0, MessageIcon::Information, QMessageBox::Ok, QMessageBox::Information,
             MessageAnswer::Ok},
            {MessageButtons::YesNo, 1, MessageIcon::Question, QMessageBox::No, QMessageBox::Question,
             MessageAnswer::No},
            {MessageButtons::YesNo, 0, MessageIcon::Warning, QMessageBox::Yes, QMessageBox::Warning,
             MessageAnswer::Yes},
            {MessageButtons::RetryCancel, 1, MessageIcon::Error, QMessageBox::Cancel, QMessageBox::Critical,
             MessageAnswer::Cancel},
        };
        for (const auto& c : cases) {
            QMessageBox::StandardButton seenDefault = QMessageBox::NoButton;
            QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
            QString seenTitle, seenText;
            // Armed before message(), which blocks in the box's own loop until Enter presses its
            // default button.
            onModal(this, [&](QWidget* w) {
                auto* box = qobject_cast<QMessageBox*>(w);
                QVERIFY(box);
                seenDefault = box->standardButton(box->defaultButton());
                seenIcon = box->icon();
                seenTitle = box->windowTitle();
                seenText = box->text();
                QTest::keyClick(box, Qt::Key_Enter);
            });
            // The \r in the text must reach the box as a newline, as the last checks show.
            const MessageAnswer a = platform.message("Line 1\rLine 2", c.icon, c.buttons, "Title", c.defaultButton);
            QCOMPARE(seenDefault, c.expectedDefault);
            QCOMPARE(seenIcon, c.expectedIcon);
            QCOMPARE(seenTitle, QStringLiteral("Title"));
            QCOMPARE(seenText, QStringLiteral("Line 1\nLine 2"));
            QCOMPARE(int(a), int(c.answer));
        }
    }

    void saveDialogAddsTheExtensionAndCancelIsDistinct() {
        test::GuiFolders folders;
        gui::QtPlatformServices platform;
        FileDialogRequest r;
        r.title = "Export";
        r.filter = "DXF Files(*.dxf)|*.dxf|";
        r.initialFolder = folders.generated.string();
        r.proposedName = "naca2412";
        r.defaultExtension = "dxf";
        r.overwritePrompt = true;

        onModal(this, [](QWidget* w) {
            auto* d = qobject_cast<QFileDialog*>(w);
            QVERIFY(d);
            QCOMPARE(d->windowTitle(), QStringLiteral("Export"));
            QCOMPARE(d->nameFilters(), QStringList{"DXF Files (*.dxf)"});
            QVERIFY(!d->testOption(QFileDialog::DontConfirmOverwrite));
            d->reject();
        });
        // A rejected dialog gives no value, which is how a cancel is told apart from a chosen
        // file.
        QVERIFY(!platform.saveFile(r).has_value());

        onModal(this, [](QWidget* w) {
            auto* d = qobject_cast<QFileDialog*>(w);
            QVERIFY(d);
            auto* name = d->findChild<QLineEdit*>("fileNameEdit");
            QVERIFY(name);
            QCOMPARE(name->text(), QStringLiteral("naca2412"));
            static_cast<QDialog*>(d)->accept();  // as the Save button does
        });
        const auto chosen = platform.saveFile(r);
        QVERIFY(chosen.has_value());
        // The name proposed without an extension comes back with .dxf added, inside the initial
        // folder.
        QCOMPARE(QString::fromStdString(*chosen),
                 QString::fromStdString((folders.generated / "naca2412.dxf").string()));
    }
};

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
