// The NACA airfoil window over its logic: language texts, typing a code
// redraws and enables Save or says why not, Save writes through the file
// dialog, the Help button waits for the help window. With
// MORVAINE_SCREENSHOT_DIR set, the window is saved as a picture in both languages.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <filesystem>
#include <memory>

#include "FakePlatform.h"
#include "GuiFixture.h"
#include "NacaWindow.h"
#include "airfoil/AirfoilReader.h"
#include "project/RibProject.h"
#include "settings/Language.h"
#include "settings/SettingsFile.h"
#include "../support/ControllerFixture.h"

using namespace morvaine;

// Tests the NACA window on its own: it is built from the project, the language file and the fake
// platform, with no parent and no main window.
class TestNacaWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<test::GuiFolders> folders;
    std::unique_ptr<RibProject> project;
    std::unique_ptr<LanguageFile> language;
    std::unique_ptr<test::FakePlatform> platform;

    QString lang(const char* section, const char* key) { return QString::fromStdString(language->text(section, key)); }

    // Finds a child widget by object name. A missing widget ends the whole run through qFatal,
    // instead of leading to a null pointer.
    template <typename W>
    W* child(QWidget& w, const char* name) {
        W* c = w.findChild<W*>(name);
        if (!c) qFatal("no widget %s", name);
        return c;
    }

private slots:
    void init() {
        folders = std::make_unique<test::GuiFolders>();
        project = std::make_unique<RibProject>();
        platform = std::make_unique<test::FakePlatform>();
        // Airfoils go to the test's own airfoil folder.
        project->airfoilFolder = folders->airfoils.string();
        language = std::make_unique<LanguageFile>("english");
    }

    void cleanup() { folders.reset(); }

    void typingACodeUpdatesTheWindowAndSaveWrites() {
        gui::NacaWindow w(*project, *language, *platform, nullptr);
        QCOMPARE(w.windowTitle(), lang("FrmNaca", "1"));
        QCOMPARE(child<QCheckBox>(w, "Check1")->text(), lang("FrmNaca", "4"));
        // The Help button starts disabled.
        QVERIFY(!child<QPushButton>(w, "cmdaide")->isEnabled());
        // The window opens with code 2412.
        QCOMPARE(child<QLabel>(w, "Label1")->text(), QStringLiteral("NACA 2412"));

        QLineEdit* code = child<QLineEdit>(w, "txtcode");
        code->clear();
        QTest::keyClicks(code, "23112");
        // "23112" is refused: the label shows text 12 and Save stays disabled.
        QCOMPARE(child<QLabel>(w, "Label1")->text(), lang("FrmNaca", "12"));
        QVERIFY(!child<QPushButton>(w, "cmdsave")->isEnabled());
        code->clear();
        QTest::keyClicks(code, "4415");
        QCOMPARE(child<QLabel>(w, "Label1")->text(), QStringLiteral("NACA 4415"));
        QLineEdit* points = child<QLineEdit>(w, "txtpoints");
        points->clear();
        QTest::keyClicks(points, "50");
        // Typing 50 in the points box shows 99 before the language text. The saved file below
        // holds those same 99 points.
        QCOMPARE(child<QLabel>(w, "Label2")->text(), "99 " + lang("FrmNaca", "6"));

        const std::string file = (folders->airfoils / "naca4415.dat").string();
        // The fake save dialog answers with this path.
        platform->saveFileAnswers = {file};
        child<QPushButton>(w, "cmdsave")->click();
        // The written file is read back with the program's own airfoil reader.
        const AirfoilReadResult r = readAirfoilFile(file);
        QVERIFY(r.accepted());
        QCOMPARE(r.airfoil.points.size(), std::size_t{99});
        QVERIFY(child<QLabel>(w, "Label3")->text().endsWith(QString::fromStdString(file)));

        // Screenshots are made only when the environment variable is set. Each language gets a new
        // window, which is shown and given 200 ms to paint before it is grabbed.
        if (qEnvironmentVariableIsSet("MORVAINE_SCREENSHOT_DIR")) {
            for (const char* name : {"english", "francais"}) {
                language = std::make_unique<LanguageFile>(name);
                gui::NacaWindow shown(*project, *language, *platform, nullptr);
                shown.show();
                QVERIFY(QTest::qWaitForWindowExposed(&shown));
                QTest::qWait(200);
                QVERIFY(shown.grab().save(QString::fromLocal8Bit(qgetenv("MORVAINE_SCREENSHOT_DIR")) +
                                          QStringLiteral("/naca-%1.png").arg(name)));
            }
        }
    }
};

QTEST_MAIN(TestNacaWindow)
#include "tst_naca_window.moc"
