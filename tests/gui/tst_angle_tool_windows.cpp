// The oblique and inclined rib windows, the dihedral calculator and the
// coordinates editor over their logic: language texts, key filters, the
// mode switch, a refusal focusing its box, a double click computing a box,
// points entered into the list and the close question. With
// MORVAINE_SCREENSHOT_DIR set, the four windows are also saved as pictures.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <memory>

#include "CoordinatesWindow.h"
#include "DihedralWindow.h"
#include "FakePlatform.h"
#include "GuiFixture.h"
#include "RibAngleWindows.h"
#include "project/RibProject.h"
#include "settings/Language.h"
#include "settings/SettingsFile.h"
#include "tools/CoordinatesEditor.h"
#include "tools/RibAngleTools.h"
#include "../support/ControllerFixture.h"

using namespace morvaine;

// Each test slot runs on fresh objects that init() rebuilds: temporary folders, an empty project,
// a fake platform and view, and the English language file. The members are unique_ptrs so that
// init() can replace them and useLanguage() can swap the language within one test.
class TestAngleToolWindows : public QObject {
    Q_OBJECT

    std::unique_ptr<test::GuiFolders> folders;
    std::unique_ptr<RibProject> project;
    std::unique_ptr<LanguageFile> language;
    std::unique_ptr<test::FakePlatform> platform;
    std::unique_ptr<test::FakeMainView> view;

    // Looks up a text of the current language file as a QString. Window texts are therefore
    // checked against the language file rather than against typed English.
    QString lang(const char* section, const char* key) { return QString::fromStdString(language->text(section, key)); }

    template <typename W>
    W* child(QWidget& w, const char* name) {
        // Finds a descendant widget by object name, using the form's control names such as
        // "Text1(1)". A missing name stops the whole run through qFatal rather than handing a null
        // pointer to a later comparison.
        W* c = w.findChild<W*>(name);
        if (!c) qFatal("no widget %s", name);
        return c;
    }

    void useLanguage(const char* name) {
        // Destroys the previous language object, so anything built from it must be made after this
        // call. screenshots() does this at the top of each loop turn.
        language = std::make_unique<LanguageFile>(name);
    }

    void screenshot(QWidget& w, const QString& name) {
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The extra 200 ms lets painting settle after exposure before the grab. Unlike the
        // screenshot helper of the defaults test, this one does not check the variable itself, so
        // callers skip first.
        QTest::qWait(200);
        QVERIFY(w.grab().save(QString::fromLocal8Bit(qgetenv("MORVAINE_SCREENSHOT_DIR")) + "/" + name));
    }

private slots:
    void init() {
        // Runs before every test slot. Each test starts with an empty project whose airfoil and
        // generated-airfoil folders point into the fixture's folders, with English texts.
        folders = std::make_unique<test::GuiFolders>();
        project = std::make_unique<RibProject>();
        platform = std::make_unique<test::FakePlatform>();
        view = std::make_unique<test::FakeMainView>();
        project->airfoilFolder = folders->airfoils.string();
        project->generatedAirfoilFolder = folders->generated.string();
        useLanguage("english");
    }

    // Only the folders are dropped here; the other members are simply replaced by the next init().
    void cleanup() { folders.reset(); }

    void obliqueWindowSwitchesModeAndShowsTheOtherChord() {
        ObliqueRibTool tool(*project, *language, *platform);
        gui::ObliqueRibWindow w(tool, *language, *view, nullptr);
        QCOMPARE(w.windowTitle(), lang("FrmAngle", "1") + "  mm");
        QCOMPARE(child<QRadioButton>(w, "Option1(1)")->text(), lang("FrmAngle", "3"));
        QVERIFY(!child<QLineEdit>(w, "Text1(1)")->isEnabled());  // mode 0 computes the template chord
        // The dialog says which section each mode takes and which rib it writes.
        QCOMPARE(child<QLabel>(w, "lblmode")->text(), lang("FrmAngle", "16"));

        // Choosing the second mode swaps which chord box is typed into: the first box becomes the
        // computed one and the label changes to text 17.
        child<QRadioButton>(w, "Option1(1)")->click();
        QCOMPARE(child<QLabel>(w, "lblmode")->text(), lang("FrmAngle", "17"));
        QVERIFY(!child<QLineEdit>(w, "Text1(0)")->isEnabled());
        QVERIFY(child<QLineEdit>(w, "Text1(1)")->isEnabled());
        QTest::keyClicks(child<QLineEdit>(w, "Text1(1)"), "2x00");  // no letters in a length
        QTest::keyClicks(child<QLineEdit>(w, "Text1(2)"), "30");
        // The x typed between the digits was dropped by the key filter, leaving 200.
        QCOMPARE(child<QLineEdit>(w, "Text1(1)")->text(), QString("200"));
        // With a template chord of 200 and an angle of 30, OK fills the first box with 400, twice
        // the chord. The expected text begins with a space, as the tool writes it.
        child<QPushButton>(w, "cmdok")->click();
        QCOMPARE(child<QLineEdit>(w, "Text1(0)")->text(), QString(" 400"));
        QCOMPARE(platform->lastMessage().text, language->text("FrmAngle", "13"));  // no airfoil yet
    }

    void obliqueRefusalFocusesTheAngleAndCloseDropsTheAirfoil() {
        // Marked loaded so that OK reaches the angle check instead of the no-airfoil message 13
        // seen in the test above.
        project->airfoilLoaded = true;
        ObliqueRibTool tool(*project, *language, *platform);
        gui::ObliqueRibWindow w(tool, *language, *view, nullptr);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::keyClicks(child<QLineEdit>(w, "Text1(0)"), "400");
        QTest::keyClicks(child<QLineEdit>(w, "Text1(2)"), "90");
        child<QPushButton>(w, "cmdok")->click();
        // The refusal text is message 12 followed by " 89° !".
        QCOMPARE(platform->lastMessage().text, language->text("FrmAngle", "12") + " 89° !");
        QVERIFY(child<QLineEdit>(w, "Text1(2)")->hasFocus());
        // The refused box gets the focus with its whole text selected, so the next keys typed
        // replace the 90.
        QCOMPARE(child<QLineEdit>(w, "Text1(2)")->selectedText(), QString("90"));
        // Cancel hides the window and clears project->airfoilLoaded.
        child<QPushButton>(w, "cmdannuler")->click();
        QVERIFY(!w.isVisible());
        QVERIFY(!project->airfoilLoaded);
    }

    void inclinedWindowTakesDigitsOnly() {
        InclinedRibTool tool(*project, *language, *platform);
        gui::InclinedRibWindow w(tool, *language, *view, nullptr);
        QCOMPARE(w.windowTitle(), lang("FrmInclinaisonNervure", "1"));
        QTest::keyClicks(child<QLineEdit>(w, "Text1"), "-1/2.5");
        // The minus sign and the slash are filtered out, while the digits and the decimal point
        // are kept.
        QCOMPARE(child<QLineEdit>(w, "Text1")->text(), QString("12.5"));
        child<QPushButton>(w, "cmdok")->click();
        // No airfoil is loaded in this project, and OK answers with message 8 of this window's
        // section.
        QCOMPARE(platform->lastMessage().text, language->text("FrmInclinaisonNervure", "8"));
    }

    void dihedralDoubleClickComputesTheBox() {
        // The calculator takes a unit instead of a tool; its title has one space before the unit
        // suffix, where the oblique window's has two.
        gui::DihedralWindow w(Unit::Millimetres, *language, *platform, nullptr);
        QCOMPARE(w.windowTitle(), lang("FrmDiedre", "1") + " mm");
        QTest::keyClicks(child<QLineEdit>(w, "txt(0)"), "5");
        QTest::keyClicks(child<QLineEdit>(w, "txt(1)"), "500");
        QTest::mouseDClick(child<QLineEdit>(w, "txt(2)"), Qt::LeftButton);
        // A double click on the empty third box computes it from the other two: angle 5 and length
        // 500 give 500 × tan 5° = 43.744.
        QCOMPARE(child<QLineEdit>(w, "txt(2)")->text(), QString(" 43.744"));
        child<QLineEdit>(w, "txt(0)")->setText("95");
        QTest::mouseDClick(child<QLineEdit>(w, "txt(2)"), Qt::LeftButton);
        // After an angle of 95 and another double click, the angle box reads 89, written without
        // the leading space of computed values.
        QCOMPARE(child<QLineEdit>(w, "txt(0)")->text(), QString("89"));
    }

    void dihedralReturnAndComputeCompute() {
        gui::DihedralWindow w(Unit::Millimetres, *language, *platform, nullptr);
        // Turned off because w lives on the stack: deleting it on close would free it a second
        // time.
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::keyClicks(child<QLineEdit>(w, "txt(1)"), "500");
        QTest::keyClicks(child<QLineEdit>(w, "txt(2)"), "50");
        // Return computes the box not given and leaves the calculator open.
        QTest::keyClick(child<QLineEdit>(w, "txt(2)"), Qt::Key_Return);
        // Return fills the empty angle box: atan(50 / 500) = 5.7106°, shown as " 5.71".
        QCOMPARE(child<QLineEdit>(w, "txt(0)")->text(), QString(" 5.71"));
        QVERIFY(w.isVisible());
        child<QLineEdit>(w, "txt(2)")->clear();
        auto* compute = child<QPushButton>(w, "cmdcalc");
        QCOMPARE(compute->text(), lang("TextButton", "6"));
        compute->click();
        // Compute works from the rounded angle shown, not from 5.7106: 500 × tan 5.71° = 49.995,
        // not 50.
        QCOMPARE(child<QLineEdit>(w, "txt(2)")->text(), QString(" 49.995"));
        QVERIFY(w.isVisible());
    }

    void coordinatesWindowEntersPointsAndAsksBeforeClosing() {
        // Made with new because the window deletes itself on close. The QPointer turns null once
        // that deletion has happened.
        auto* w = new gui::CoordinatesWindow(*project, *language, *platform, nullptr);
        QPointer<gui::CoordinatesWindow> alive(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QLineEdit* divisor = child<QLineEdit>(*w, "txt(2)");
        QCOMPARE(divisor->text(), QString("1"));
        divisor->selectAll();
        QTest::keyClicks(divisor, "10x00");
        // Selecting all first lets the typing replace the default 1. The x is dropped, and the
        // value is shown with its thousands grouped by a space.
        QCOMPARE(divisor->text(), QString("1 000"));
        QTest::keyClicks(child<QLineEdit>(*w, "txtinX"), "1000");
        QTest::keyClicks(child<QLineEdit>(*w, "txtinY"), "-12.5");
        child<QPushButton>(*w, "cmdentre")->click();
        QListWidget* list = child<QListWidget>(*w, "Liste_Valeurs");
        QCOMPARE(list->count(), 1);
        // Both coordinates are divided by the 1 000 divisor, so 1000 and -12.5 become 1.000000 and
        // -0.012500, with six decimals and three spaces between them.
        QCOMPARE(list->item(0)->text(), QString("1.000000   -0.012500"));
        // The focus goes back to the X box, ready for the next point.
        QVERIFY(child<QLineEdit>(*w, "txtinX")->hasFocus());

        // The fake answers the close question with No, so the window stays open.
        platform->messageAnswers = {MessageAnswer::No};
        child<QPushButton>(*w, "cmdfermer")->click();
        QCOMPARE(platform->lastMessage().text, language->text("Frmcoord", "17"));
        QVERIFY(w->isVisible());
        platform->messageAnswers = {MessageAnswer::Yes};
        w->close();
        // Deletion on close is deferred, so QTRY_VERIFY keeps processing events until the pointer
        // turns null.
        QTRY_VERIFY(alive.isNull());  // deleted once closed
    }

    void screenshots() {
        if (qgetenv("MORVAINE_SCREENSHOT_DIR").isEmpty()) QSKIP("no MORVAINE_SCREENSHOT_DIR");
        Airfoil clarky;
        clarky.name = "clarky";
        // The smallest point list that stands in for an outline in the pictures.
        clarky.points = {{1, 0}, {0, 0}, {1, 0}};
        for (const char* name : {"english", "francais"}) {
            useLanguage(name);
            const QString suffix = name == std::string("english") ? "en" : "fr";
            ObliqueRibTool oblique(*project, *language, *platform);
            oblique.airfoilChosen(clarky);
            oblique.chooseMode(ObliqueRibTool::InternalFromTemplate);
            oblique.templateChordField = "200";
            oblique.angleField = "30";
            // One empty answer is queued so that a save-file question raised by compute() gets no
            // file.
            platform->saveFileAnswers = {std::nullopt};
            oblique.compute();
            gui::ObliqueRibWindow a(oblique, *language, *view, nullptr);
            screenshot(a, "oblique_rib_" + suffix + ".png");
            InclinedRibTool inclined(*project, *language, *platform);
            inclined.airfoilChosen(clarky);
            gui::InclinedRibWindow i(inclined, *language, *view, nullptr);
            child<QLineEdit>(i, "Text1")->setText("6");
            screenshot(i, "inclined_rib_" + suffix + ".png");
            gui::DihedralWindow d(Unit::Millimetres, *language, *platform, nullptr);
            d.setAttribute(Qt::WA_DeleteOnClose, false);
            child<QLineEdit>(d, "txt(1)")->setText("500");
            child<QLineEdit>(d, "txt(2)")->setText("50");
            // Fills box 0, the angle, from the 500 and 50 set above, as Return did in
            // dihedralReturnAndComputeCompute.
            d.computeBox(0);
            screenshot(d, "dihedral_" + suffix + ".png");
            gui::CoordinatesWindow c(*project, *language, *platform, nullptr);
            c.setAttribute(Qt::WA_DeleteOnClose, false);
            platform->openFileAnswers = {std::string(MORVAINE_TEST_DATA) + "/SD7003.dat"};
            // Open takes the queued file answer and loads the test-data airfoil into the editor
            // before the picture is taken.
            child<QPushButton>(c, "cmdouvrir")->click();
            screenshot(c, "coordinates_editor_" + suffix + ".png");
            QVERIFY(c.editor().coordSaved());  // closes without a question
        }
    }
};

QTEST_MAIN(TestAngleToolWindows)
#include "tst_angle_tool_windows.moc"
