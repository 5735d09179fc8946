// The three rib-set windows over their tools: filled in as a user would,
// computed, their refusals with the faulty box focused, the files of a set
// read back and the tapered panel's sheet read back from its PDF. With
// MORVAINE_SCREENSHOT_DIR set, the three windows filled in are also saved as
// pictures in English and French.
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QtTest>

#include <filesystem>
#include <memory>

#include "FakePlatform.h"
#include "FullRibSetWindow.h"
#include "GuiFixture.h"
#include "QtPrinter.h"
#include "TaperedPanelWindow.h"
#include "VariableRibSetWindow.h"
#include "airfoil/AirfoilLoading.h"
#include "project/RibProject.h"
#include "settings/Language.h"
#include "tools/FullRibSetTool.h"
#include "tools/TaperedPanelTool.h"
#include "tools/VariableRibSetTool.h"
#include "../support/ControllerFixture.h"

using namespace morvaine;
using morvaine::gui::FullRibSetWindow;
using morvaine::gui::VariableRibSetWindow;
using morvaine::gui::TaperedPanelWindow;

// Builds each rib-set window directly over its tool, without a main window, with a fake platform
// that records messages and supplies queued answers and a fake main view whose airfoil script
// plays the selection dialog. Before each test, init copies clarky.dat into the fixture's airfoil
// folder, points the project's airfoil folders and generated folder at the test folders and loads
// English. Tests type into boxes, click buttons and then check messages, focus, labels and the
// files written to the generated folder. nextChoice must be set before the "..." click it answers,
// and a tool must be given the language before the window is built over it.
class TestRibSetWindows : public QObject {
    Q_OBJECT

    std::unique_ptr<test::GuiFolders> folders;
    std::unique_ptr<RibProject> project;
    std::unique_ptr<LanguageFile> language;
    std::unique_ptr<test::FakePlatform> platform;
    std::unique_ptr<test::FakeMainView> view;

    // Returns a QString here so that it compares directly with widget text.
    QString lang(const char* section, const char* key) { return QString::fromStdString(language->text(section, key)); }

    // Aborts the whole run through qFatal when no child of that type and name exists, since
    // callers use the pointer at once.
    template <typename W>
    W* child(QWidget& w, const QString& name) {
        W* c = w.findChild<W*>(name);
        if (!c) qFatal("no widget %s", qPrintable(name));
        return c;
    }

    // Replaces the language file; tools built after the call are given the new one.
    void useLanguage(const char* name) {
        language = std::make_unique<LanguageFile>(name);
    }

    // The selection dialog, played: the next "..." opens this file.
    void nextChoice(const std::string& file) {
        // The file name is captured by value, so the script stays valid after nextChoice returns;
        // it clicks that file and presses Open.
        view->airfoilScript = [file](AirfoilSelection& d) {
            d.clickFile(file);
            d.pressOpen();
        };
    }

    // Sends no Backspace: the first typed key replaces the selected text, so each character still
    // passes the box's key filter.
    static void type(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }

    // Does nothing without the variable; otherwise shows the window, waits for exposure and 200 ms
    // of painting, then grabs it.
    void screenshot(QWidget& w, const QString& name) {
        const QByteArray dir = qgetenv("MORVAINE_SCREENSHOT_DIR");
        if (dir.isEmpty()) return;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::qWait(200);
        QVERIFY(w.grab().save(QString::fromLocal8Bit(dir) + "/" + name));
    }

    // Fills the tapered panel as the example of a 600 mm panel.
    void fillTaper(TaperedPanelWindow& w) {
        // Boxes 0 to 6 are typed in order; the computed sheet later lists intermediate chords 180,
        // 160, 140 and 120 between the 200 and 100 ends, that is 20 mm apart.
        const char* values[] = {"200", "100", "4.9", "600", "50", "30", "2"};
        for (int i = 0; i < 7; ++i) type(w.box(i), values[i]);
    }

private slots:
    void init() {
        folders = std::make_unique<test::GuiFolders>();
        // Puts a second airfoil beside naca2412.dat so a set can be given two different ends.
        std::filesystem::copy_file(std::filesystem::path(MORVAINE_TEST_DATA) / "clarky.dat",
                                   folders->airfoils / "clarky.dat");
        project = std::make_unique<RibProject>();
        platform = std::make_unique<test::FakePlatform>();
        view = std::make_unique<test::FakeMainView>();
        // Every folder the tools read or write points inside the test folders.
        project->airfoilFolder = folders->airfoils.string();
        project->lastAirfoilFolder = folders->airfoils.string();
        project->generatedAirfoilFolder = folders->generated.string();
        useLanguage("english");
    }

    // Only the folders are released here; the other members are replaced by the next init.
    void cleanup() { folders.reset(); }

    void taperedPanelComputesRefusesAndScrolls() {
        // The window takes ownership of its tool; the null printer leaves the print button
        // disabled.
        TaperedPanelWindow w(std::make_unique<TaperedPanelTool>(Unit::Millimetres, *language, *platform), nullptr);
        // The caption has two spaces before the unit.
        QCOMPARE(w.windowTitle(), lang("FrmNervure", "1") + "  mm");
        QCOMPARE(child<QLabel>(w, "Label6")->text(), lang("FrmNervure", "6"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(!child<QPushButton>(w, "cmdprintnerv")->isEnabled());

        // Minor larger than major: refused, box 0 focused with its text selected.
        type(w.box(kTaperMajorChord), "100");
        // "x" is dropped by the filter, leaving 120, larger than the 100 major chord.
        type(w.box(kTaperMinorChord), "1x20");  // x is no length key
        QCOMPARE(w.box(kTaperMinorChord)->text(), QString("120"));
        // The refusal, FrmNervure/16, carries the window's caption as its title, and focus goes to
        // the major chord box with its text selected; focus may arrive later, hence the polling
        // check.
        child<QPushButton>(w, "cmdcalcul")->click();
        QCOMPARE(platform->lastMessage().text, language->text("FrmNervure", "16"));
        QCOMPARE(platform->lastMessage().title, w.windowTitle().toStdString());
        QTRY_VERIFY(w.box(kTaperMajorChord)->hasFocus());
        QCOMPARE(w.box(kTaperMajorChord)->selectedText(), QString("100"));

        fillTaper(w);
        child<QPushButton>(w, "cmdcalcul")->click();
        // The label text begins with a space.
        QCOMPARE(child<QLabel>(w, "Lblecart")->text(), QString(" 117.6"));
        QCOMPARE(w.box(kTaperRibCount)->text(), QString("4"));  // the whole part
        // Label12 is the spar heading, shown while a spar size is given.
        QVERIFY(child<QLabel>(w, "Label12")->isVisibleTo(&w));
        // Six rows in the table view after the compute.
        QCOMPARE(w.logic().view().rows.size(), std::size_t{6});
        // Without a printer the sheet cannot be printed.
        QVERIFY(!child<QPushButton>(w, "cmdprintnerv")->isEnabled());

        // The table moves up by n/5 mm a step.
        QCOMPARE(w.logic().screenTableTopMm(0), 2.0);
        w.scrollBar()->setValue(20);
        QCOMPARE(w.logic().screenTableTopMm(w.scrollBar()->value()), 2.0 - 16);

        // No spar given: the spar head goes.
        type(w.box(kTaperSparMajor), "0");
        type(w.box(kTaperSparMinor), "0");
        child<QPushButton>(w, "cmdcalcul")->click();
        QVERIFY(!child<QLabel>(w, "Label12")->isVisibleTo(&w));
    }

    void taperedPanelSheetReadsBackFromItsPdf() {
        const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
        // The sheet is read back as text with pdftotext; the test is skipped without it.
        if (pdftotext.isEmpty()) QSKIP("pdftotext is not installed");
        // A PDF printer enables the print button once the panel is computed.
        gui::QtPrinter printer(gui::QtPrinter::Target::Pdf);
        TaperedPanelWindow w(std::make_unique<TaperedPanelTool>(Unit::Millimetres, *language, *platform), &printer);
        w.show();
        fillTaper(w);
        child<QPushButton>(w, "cmdcalcul")->click();
        QVERIFY(child<QPushButton>(w, "cmdprintnerv")->isEnabled());
        const std::string pdf = (folders->root / "panel.pdf").string();
        // Queued fake answers: "Left wing" for the name prompt, then the PDF path for the save
        // dialog.
        platform->inputAnswers = {std::optional<std::string>("Left wing")};
        platform->saveFileAnswers = {pdf};
        child<QPushButton>(w, "cmdprintnerv")->click();
        QVERIFY(std::filesystem::exists(pdf));
        QProcess p;
        // -layout keeps the sheet's line layout and "-" sends the text to standard output; the
        // wait allows 20 seconds.
        p.start(pdftotext, {"-layout", QString::fromStdString(pdf), "-"});
        QVERIFY(p.waitForFinished(20000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY2(text.contains("Left wing"), qPrintable(text));
        QVERIFY(text.contains(lang("FrmNervure", "4") + " = 200"));
        QVERIFY(text.contains(lang("FrmNervure", "3") + " = 117.6"));
        // Each intermediate chord must appear in the sheet.
        for (const char* chord : {"180", "160", "140", "120"}) QVERIFY2(text.contains(chord), chord);
    }

    void fullSetWritesItsFilesFromTheChosenEnds() {
        FullRibSetTool tool(*project, *language, *platform);
        FullRibSetWindow w(tool, *view);
        QCOMPARE(w.windowTitle(), lang("FrmMorvevol", "1"));
        // The unit label follows the millimetre unit.
        QCOMPARE(child<QLabel>(w, "Label4(1)")->text(), QString("mm"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        // An empty count is refused first, focused.
        child<QPushButton>(w, "cmdcalcul")->click();
        QCOMPARE(platform->lastMessage().text, language->text("FrmMorvevol", "16"));
        QTRY_VERIFY(w.countBox()->hasFocus());

        // The count box takes digits only: "1.5" becomes "15".
        type(w.countBox(), "1.5");  // digits only
        QCOMPARE(w.countBox()->text(), QString("15"));
        type(w.countBox(), "1");
        type(w.chordBox(0), "200");
        type(w.chordBox(1), "150");
        child<QPushButton>(w, "cmdcalcul")->click();
        // Count and chords given but no end airfoils: FrmMorvevol/15.
        QCOMPARE(platform->lastMessage().text, language->text("FrmMorvevol", "15"));  // no airfoils yet

        nextChoice("naca2412.dat");
        child<QPushButton>(w, "cmdouvrir(0)")->click();
        nextChoice("clarky.dat");
        child<QPushButton>(w, "cmdouvrir(1)")->click();
        // The boxes show each chosen file's name without its extension.
        QCOMPARE(child<QLineEdit>(w, "txtprofil(0)")->text(), QString("naca2412"));
        QCOMPARE(child<QLineEdit>(w, "txtprofil(1)")->text(), QString("clarky"));

        child<QPushButton>(w, "cmdcalcul")->click();
        // After a successful compute the summary carries the window's caption as its title and
        // lists the written files, named after both ends with R and a two-digit number.
        QCOMPARE(platform->lastMessage().title, lang("FrmMorvevol", "1").toStdString());  // the summary
        QVERIFY(platform->lastMessage().text.find("naca2412&clarkyR03.dat") != std::string::npos);
        QVERIFY(w.isVisible());  // it stays for another compute
        const auto rib2 = loadAirfoil((folders->generated / "naca2412&clarkyR02.dat").string(), {.prepare = false});
        QVERIFY(rib2.readAccepted());
        // Rib 2 is stored with a chord of 175, halfway between the 200 and 150 ends.
        QCOMPARE(QString::fromStdString(rib2.airfoil.title), QString("Rib 2 Chord :  175.00"));
        QVERIFY(std::filesystem::exists(folders->generated / "naca2412&clarky.txt"));
    }

    void fullSetKeepsItsEntriesForTheNextOpeningAndItsAirfoilBoxesAreNotTyped() {
        FullRibSetEntries kept;
        {
            FullRibSetTool tool(*project, *language, *platform);
            FullRibSetWindow w(tool, *view);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QLineEdit* name = child<QLineEdit>(w, "txtprofil(0)");
            // The airfoil name box is read-only, takes no focus and uses the window colour as its
            // base, so only the "..." button fills it.
            QVERIFY(name->isReadOnly());
            QCOMPARE(name->focusPolicy(), Qt::NoFocus);
            QCOMPARE(name->palette().color(QPalette::Base), name->palette().color(QPalette::Window));
            nextChoice("naca2412.dat");
            child<QPushButton>(w, "cmdouvrir(0)")->click();
            type(w.chordBox(0), "240");
            type(w.countBox(), "6");
            // Closed without Compute; the entries are read from the tool afterwards.
            child<QPushButton>(w, "cmdfermer")->click();  // closed without Compute
            kept = tool.entries();
        }
        // A new tool restored from the kept entries makes a new window show the chosen airfoil,
        // the chord and the count again.
        FullRibSetTool again(*project, *language, *platform);
        again.restore(kept);
        FullRibSetWindow w(again, *view);
        QCOMPARE(child<QLineEdit>(w, "txtprofil(0)")->text(), QString("naca2412"));
        QCOMPARE(w.chordBox(0)->text(), QString("240"));
        QCOMPARE(w.countBox()->text(), QString("6"));
        QVERIFY(again.end(0).chosen());
    }

    void fullSetClosesWhenItsFolderIsMissing() {
        // The generated folder points at a path the fixture never creates.
        project->generatedAirfoilFolder = (folders->root / "gone").string();
        FullRibSetTool tool(*project, *language, *platform);
        FullRibSetWindow w(tool, *view);
        w.show();
        nextChoice("naca2412.dat");
        child<QPushButton>(w, "cmdouvrir(0)")->click();
        // The same script is still set, so the second end also opens naca2412.dat.
        child<QPushButton>(w, "cmdouvrir(1)")->click();
        type(w.countBox(), "2");
        type(w.chordBox(0), "200");
        type(w.chordBox(1), "200");
        child<QPushButton>(w, "cmdcalcul")->click();
        // Writing fails: the error is titled Erreur/1 followed by " MorvEvol/SaveProfil", the
        // window is hidden and rejected, and the busy state is cleared.
        QCOMPARE(platform->lastMessage().title, language->text("Erreur", "1") + " MorvEvol/SaveProfil");
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Rejected));
        QVERIFY(!platform->busy);
    }

    void variableSetTakesGapByGapAndWrites() {
        // With 1 given to the tool, gap labels exist up to index 2 and none at 3.
        VariableRibSetTool tool(*project, *language, *platform, 1);
        VariableRibSetWindow w(tool, *view);
        QCOMPARE(w.windowTitle(), lang("FrmMorvevol2", "1"));
        QCOMPARE(child<QLabel>(w, "LblNoNervInterm(2)")->text(), QString("2"));
        QVERIFY(w.findChild<QLabel*>("LblNoNervInterm(3)") == nullptr);
        // Gap 1 is shown in bold and gap 2 is not.
        QVERIFY(w.gapLabel(1)->font().bold());
        QVERIFY(!w.gapLabel(2)->font().bold());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The dimension frame stays hidden until a gap is accepted.
        QVERIFY(!child<QWidget>(w, "FrameDimensions")->isVisible());

        // A gap before the ends are known: told, nothing shown.
        QTest::mouseClick(w.gapLabel(1), Qt::LeftButton);
        // Clicking a gap before the ends are known gives FrmMorvevol2/15 and /2 joined by a space,
        // and the frame stays hidden.
        QCOMPARE(platform->lastMessage().text,
                 language->text("FrmMorvevol2", "15") + " " + language->text("FrmMorvevol2", "2"));
        QVERIFY(!child<QWidget>(w, "FrameDimensions")->isVisible());

        nextChoice("naca2412.dat");
        child<QPushButton>(w, "cmdouvrir(0)")->click();
        nextChoice("clarky.dat");
        child<QPushButton>(w, "cmdouvrir(1)")->click();
        type(w.chordBox(0), "200");
        type(w.chordBox(1), "100");
        type(w.endThicknessBox(0), "2");
        QTest::mouseClick(w.gapLabel(1), Qt::LeftButton);
        // The second end's thickness is missing: FrmMorvevol2/21, with focus moved to that box.
        QCOMPARE(platform->lastMessage().text, language->text("FrmMorvevol2", "21"));
        QTRY_VERIFY(w.endThicknessBox(1)->hasFocus());
        type(w.endThicknessBox(1), "2");

        QTest::mouseClick(w.gapLabel(1), Qt::LeftButton);
        QVERIFY(child<QWidget>(w, "FrameDimensions")->isVisible());
        QVERIFY(!w.thicknessBox()->isEnabled());  // the major rib's thickness has its own box
        // For gap 1 the label reads FrmMorvevol2/9 followed by " 1".
        QCOMPARE(child<QLabel>(w, "Label3(1)")->text(), lang("FrmMorvevol2", "9") + " 1");
        type(w.gapBox(), "48");
        child<QPushButton>(w, "CmdApply")->click();
        // An applied gap's label turns blue.
        QVERIFY(w.gapLabel(1)->styleSheet().contains("blue"));

        // Compute before every gap is in: told.
        child<QPushButton>(w, "cmdcalcul")->click();
        // Gap 2 is still empty, so Compute is refused with FrmMorvevol2/10.
        QCOMPARE(platform->lastMessage().text, language->text("FrmMorvevol2", "10"));

        QTest::mouseClick(w.gapLabel(2), Qt::LeftButton);
        QVERIFY(w.thicknessBox()->isEnabled());
        // For gap 2 the label takes the frame's title property.
        QCOMPARE(child<QLabel>(w, "Label3(1)")->text(), child<QWidget>(w, "Frame1(1)")->property("title").toString());
        type(w.thicknessBox(), "2");
        type(w.gapBox(), "148");
        child<QPushButton>(w, "CmdApply")->click();
        // The total matches the 48 and 148 gaps plus the three 2 mm thicknesses: 202 mm.
        QCOMPARE(child<QLabel>(w, "LblLongTotAffich")->text(), QString(" 202 mm"));
        // Gap 1 shows what was applied to it.
        QTest::mouseClick(w.gapLabel(1), Qt::LeftButton);
        // Going back to gap 1 shows the value applied to it, not the last typed one.
        QCOMPARE(w.gapBox()->text(), QString("48"));

        child<QPushButton>(w, "cmdcalcul")->click();
        // The compute writes the ribs into the generated folder; rib 2 is read back without
        // preparing it.
        const auto rib = loadAirfoil((folders->generated / "naca2412&clarkyR02.dat").string(), {.prepare = false});
        QVERIFY(rib.readAccepted());
        QCOMPARE(QString::fromStdString(rib.airfoil.title), QString("Rib 2 Chord :  175.00"));
    }

    // The pictures a person checks: no label cut short, in either language.
    void screenshotsInBothLanguages() {
        // The pictures are taken only when the variable names an output folder.
        if (qgetenv("MORVAINE_SCREENSHOT_DIR").isEmpty()) QSKIP("no MORVAINE_SCREENSHOT_DIR");
        gui::QtPrinter printer(gui::QtPrinter::Target::Pdf);
        for (const char* name : {"english", "francais"}) {
            useLanguage(name);
            // The language name picks the file suffix: "en" for English, "fr" otherwise.
            const QString suffix = name == std::string("english") ? "en" : "fr";
            {
                TaperedPanelWindow w(std::make_unique<TaperedPanelTool>(Unit::Millimetres, *language, *platform), &printer);
                w.show();
                fillTaper(w);
                child<QPushButton>(w, "cmdcalcul")->click();
                screenshot(w, "ribset_taper_" + suffix + ".png");
            }
            {
                FullRibSetTool tool(*project, *language, *platform);
                FullRibSetWindow w(tool, *view);
                w.show();
                nextChoice("naca2412.dat");
                child<QPushButton>(w, "cmdouvrir(0)")->click();
                nextChoice("clarky.dat");
                child<QPushButton>(w, "cmdouvrir(1)")->click();
                type(w.countBox(), "8");
                type(w.chordBox(0), "200");
                type(w.chordBox(1), "150");
                screenshot(w, "ribset_full_" + suffix + ".png");
            }
            {
                // With 4 given to the tool, gaps 1 and 2 are applied before the picture is taken.
                VariableRibSetTool tool(*project, *language, *platform, 4);
                VariableRibSetWindow w(tool, *view);
                w.show();
                nextChoice("naca2412.dat");
                child<QPushButton>(w, "cmdouvrir(0)")->click();
                nextChoice("clarky.dat");
                child<QPushButton>(w, "cmdouvrir(1)")->click();
                type(w.chordBox(0), "200");
                type(w.chordBox(1), "120");
                type(w.endThicknessBox(0), "3");
                type(w.endThicknessBox(1), "2");
                // clickGap opens a gap through the window itself rather than a mouse click on its
                // label.
                w.clickGap(1);
                type(w.gapBox(), "80");
                child<QPushButton>(w, "CmdApply")->click();
                w.clickGap(2);
                type(w.thicknessBox(), "2.5");
                type(w.gapBox(), "90");
                child<QPushButton>(w, "CmdApply")->click();
                screenshot(w, "ribset_variable_" + suffix + ".png");
            }
        }
    }
};

// Generates main, which builds the application object and runs each private slot between init and
// cleanup.
QTEST_MAIN(TestRibSetWindows)
#include "tst_rib_set_windows.moc"
