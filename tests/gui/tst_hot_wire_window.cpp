// The hot-wire window over its logic: language texts, the airfoils browsed
// through the file dialog, a refusal said under the preview with Save
// disabled, and Save writing the G-code the batch command writes for the same
// values. With MORVAINE_SCREENSHOT_DIR set, the window is saved as a picture
// in both languages for a tapered, swept panel with washout.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include <filesystem>
#include <memory>

#include "FakePlatform.h"
#include "GcodeReplay.h"
#include "DxfSupport.h"
#include "GuiFixture.h"
#include "HotWireWindow.h"
#include "dialogs/HotWireDialog.h"
#include "project/RibProject.h"
#include "settings/Language.h"
#include "settings/SettingsFile.h"
#include "../support/ControllerFixture.h"

using namespace morvaine;

// The window is tested on its own with a fake platform; init points the project's airfoil folder
// at the fixture's folder.
class TestHotWireWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<test::GuiFolders> folders;
    std::unique_ptr<RibProject> project;
    std::unique_ptr<LanguageFile> language;
    std::unique_ptr<test::FakePlatform> platform;

    QString lang(const char* key) { return QString::fromStdString(language->text("HotWire", key)); }

    template <typename W>
    W* child(QWidget& w, const char* name) {
        W* c = w.findChild<W*>(name);
        // qFatal aborts the whole run, not just this test, when a named widget is missing.
        if (!c) qFatal("no widget %s", name);
        return c;
    }
    void type(QWidget& w, const char* name, const char* text) {
        QLineEdit* box = child<QLineEdit>(w, name);
        box->clear();
        // Cleared and then typed key by key, so the window updates on each edit as it would for a
        // user.
        QTest::keyClicks(box, text);
    }
    // A tapered panel, swept, with washout, between two towers.
    void fillPanel(gui::HotWireWindow& w) {
        const std::string data = MORVAINE_TEST_DATA;
        // The answers are taken in order: the first by the root button, the second by the tip
        // button.
        platform->openFileAnswers = {data + "/clarky.dat", data + "/naca2412.dat"};
        child<QPushButton>(w, "cmdroot")->click();
        child<QPushButton>(w, "cmdtip")->click();
        type(w, "txtrootchord", "210");
        type(w, "txttipchord", "140");
        type(w, "txtspan", "600");
        type(w, "txtsweep", "45");
        type(w, "txtwashout", "2.5");
        type(w, "txtkerfroot", "0.6");
        type(w, "txtkerftip", "0.8");
        type(w, "txtwidth", "1000");
        type(w, "txtoffset", "150");
        type(w, "txtname", "Left outer panel");
        // One spar per line with comma-separated values; the second line also carries "bottom".
        child<QPlainTextEdit>(w, "txtspars")->setPlainText("60,8,6\n70,6,4,bottom");
    }

private slots:
    void init() {
        folders = std::make_unique<test::GuiFolders>();
        project = std::make_unique<RibProject>();
        platform = std::make_unique<test::FakePlatform>();
        project->airfoilFolder = folders->airfoils.string();
        language = std::make_unique<LanguageFile>("english");
    }

    // Only the folders are reset here; the other members are replaced by the next init.
    void cleanup() { folders.reset(); }

    void valuesTypedPreviewRefusalAndSave() {
        gui::HotWireWindow w(*project, *language, *platform, nullptr);
        QCOMPARE(w.windowTitle(), lang("1"));
        QCOMPARE(child<QCheckBox>(w, "Check1")->text(), lang("22"));
        fillPanel(w);
        QCOMPARE(child<QLineEdit>(w, "txtroot")->text(), QString(MORVAINE_TEST_DATA) + "/clarky.dat");
        QVERIFY(child<QPushButton>(w, "cmdsave")->isEnabled());
        // With both airfoils and the values above, the logic has a path and Save is enabled.
        QVERIFY(w.logic().job().hasPath);

        // A block whose tip face lies beyond the tower: said, and nothing to save.
        type(w, "txtwidth", "700");
        QVERIFY(!child<QPushButton>(w, "cmdsave")->isEnabled());
        // At a width of 700 the refusal takes the place of the preview text: Label1 starts with
        // HotWire 11 plus ": " and names 700 mm, and Save is disabled. A width of 1000 restores
        // both.
        QVERIFY(child<QLabel>(w, "Label1")->text().startsWith(lang("11") + ": "));
        QVERIFY(child<QLabel>(w, "Label1")->text().contains("700 mm"));
        type(w, "txtwidth", "1000");

        // LinuxCNC brings its axis letters and heat command.
        child<QComboBox>(w, "Combo1")->setCurrentIndex(1);
        // Index 1 of Combo1 fills the axes with XYUV and sets Combo2 to index 1.
        QCOMPARE(child<QLineEdit>(w, "txtaxes")->text(), QStringLiteral("XYUV"));
        QCOMPARE(child<QComboBox>(w, "Combo2")->currentIndex(), 1);

        const std::string file = (folders->generated / "core.ngc").string();
        platform->saveFileAnswers = {file};
        child<QPushButton>(w, "cmdsave")->click();
        // The saved file is replayed with the same four axis letters. It must parse without
        // problems, hold more than 100 moves and carry the panel name in a comment; Label1 then
        // ends with the file path.
        const test::GcodeReplay r = test::replayGcode(test::readBytes(file), "XYUV");
        QVERIFY(r.problems.empty());
        QVERIFY(r.moves.size() > 100);
        QVERIFY(r.comment("Morvaine hot-wire core: Left outer panel").has_value());
        QVERIFY(child<QLabel>(w, "Label1")->text().endsWith(QString::fromStdString(file)));

        if (qEnvironmentVariableIsSet("MORVAINE_SCREENSHOT_DIR")) {
            for (const char* name : {"english", "francais"}) {
                // The language member is replaced on each pass, so each window takes its texts
                // from that language.
                language = std::make_unique<LanguageFile>(name);
                gui::HotWireWindow shown(*project, *language, *platform, nullptr);
                fillPanel(shown);
                shown.show();
                QVERIFY(QTest::qWaitForWindowExposed(&shown));
                QTest::qWait(200);
                QVERIFY(shown.grab().save(QString::fromLocal8Bit(qgetenv("MORVAINE_SCREENSHOT_DIR")) +
                                          QStringLiteral("/hotwire-%1.png").arg(name)));
            }
        }
    }
};

// QTEST_MAIN supplies main with a QApplication; the .moc include is needed because the Q_OBJECT
// class is defined in this .cpp.
QTEST_MAIN(TestHotWireWindow)
#include "tst_hot_wire_window.moc"
