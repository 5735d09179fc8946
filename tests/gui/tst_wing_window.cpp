// Utilities > Wing: a value typed into its box is judged at once (the
// reader's refusal under the plan, its box marked, the plan gone until it is
// right), panels are added and taken away, a click on a rib of the plan
// hands that rib over, the outputs ticked are what "Make every rib" makes
// (a real PDF, read back), and the window never closes over unsaved changes
// without asking. With MORVAINE_SCREENSHOT_DIR set, the window with the
// elliptic and the two-panel wing in English and French, and with a refused
// value, is saved as pictures.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include <filesystem>
#include <memory>

#include "FakePlatform.h"
#include "GuiFixture.h"
#include "HelpButton.h"
#include "WingWindow.h"
#include "commands/WingCommands.h"
#include "formats/AirfoilFileWriter.h"
#include "project/RibProject.h"
#include "project/Settings.h"
#include "settings/HelpPages.h"
#include "settings/Language.h"
#include "text/TextHelpers.h"
#include "print/Paper.h"
#include "tools/NacaGenerator.h"
#include "tools/WingOutputs.h"
#include "tools/WingPlanJob.h"
#include "tools/WingPrint.h"

using namespace morvaine;
using morvaine::gui::WingWindow;
namespace fs = std::filesystem;

// Each test slot gets new folders, project and fake platform from init, and cleanup drops the
// folders after it. The tool and the window live only inside the slot that makes them.
class TestWingWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<test::GuiFolders> folders;
    std::unique_ptr<RibProject> project;
    // Replaced by toolWith for each tool, so a test's text comparisons read the same language file
    // the tool was given.
    std::unique_ptr<LanguageFile> language;
    // Answers pushed onto folderAnswers and messageAnswers are handed to the tool's questions, and
    // messages keeps what it was shown.
    std::unique_ptr<test::FakePlatform> platform;
    Settings settings;
    // The folder under the fixture root that holds copies of the example wings and the two airfoil
    // files; toolWith opens wings from here.
    fs::path wings;

    // Finds the widget of type W with this object name. If there is none, qFatal ends the whole
    // run, so a renamed widget fails loudly instead of giving a null pointer.
    template <typename W>
    W* child(QWidget& w, const QString& name) {
        W* c = w.findChild<W*>(name);
        if (!c) qFatal("no widget %s", qPrintable(name));
        return c;
    }

    // Focus and select-all first, so the typed keys replace the box's text rather than add to it.
    // keyClicks sends real key events, so the window judges each change as it would a user's
    // typing.
    static void type(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }

    std::unique_ptr<WingTool> toolWith(const char* wingFile, const char* languageName = "english") {
        // The language is replaced before the tool is built, since the tool is given *language. A
        // wing that fails to open stops the run.
        language = std::make_unique<LanguageFile>(languageName);
        auto tool = std::make_unique<WingTool>(*project, settings, *language, *platform);
        if (!tool->openPath((wings / wingFile).string())) qFatal("%s not opened", wingFile);
        return tool;
    }

private slots:
    void init() {
        folders = std::make_unique<test::GuiFolders>();
        gui::setHelpOpener([](int) {});  // as in the program: its Help button enabled
        project = std::make_unique<RibProject>();
        platform = std::make_unique<test::FakePlatform>();
        project->airfoilFolder = folders->airfoils.string();
        project->generatedAirfoilFolder = folders->generated.string();
        wings = folders->root / "wings";
        fs::create_directories(wings);
        // The three example wings are copied from the source tree's docs. An airfoil file is
        // copied from test data, and a NACA 0009 is generated and written atomically beside them.
        for (const char* f : {"elliptic.wing", "two-panel.wing", "swept.wing"})
            fs::copy_file(fs::path(MORVAINE_SOURCE_DIR) / "docs" / "examples" / f, wings / f);
        fs::copy_file(fs::path(MORVAINE_TEST_DATA) / "naca2412.dat", wings / "naca2412.dat");
        const NacaCodeResult naca = parseNacaCode("0009");
        // If the code fails to parse, init itself fails the test.
        QVERIFY(naca.ok());
        writeFileAtomically(wings / "naca0009.dat", airfoilFileText(nacaTitle(naca.code), nacaPoints(naca.code)));
    }

    void cleanup() {
        // Clears the opener so that no test's lambda, such as one capturing a local vector, is
        // called after that test ends.
        gui::setHelpOpener({});
        folders.reset();
    }

    void aTypedValueIsJudgedAtOnce() {
        auto tool = toolWith("two-panel.wing");
        WingWindow w(*tool);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.panelTabs()->count(), 2);
        // A valid wing's status starts with "13 ", and the same start is checked again once the
        // value is put right. The plan view maps rib 5's centre back to rib 5.
        QVERIFY(w.status()->text().startsWith("13 "));
        QVERIFY(w.planView()->ribAt(w.planView()->ribCentre(5)) == 5);

        const WingField tipChord{WingSectionKind::Panel, 1, "tip_chord"};
        QLineEdit* box = w.box(tipChord);
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("120"));
        // A tip chord of "0" on the second panel fails the check. The status shows the checker's
        // problemText word for word, naming the section and key.
        type(box, "0");
        const WingCheck& check = tool->editor().check();
        QVERIFY(!check.ok());
        QCOMPARE(w.status()->text().toStdString(), check.problemText);
        QVERIFY(w.status()->text().contains("[panel2] tip_chord"));
        QVERIFY(box->styleSheet().contains("background"));
        // Only the refused box is coloured, and the second panel's tab text takes a different
        // colour from the first's.
        QVERIFY(w.box({WingSectionKind::Panel, 1, "span"})->styleSheet().isEmpty());
        QVERIFY(w.panelTabs()->tabBar()->tabTextColor(1) != w.panelTabs()->tabBar()->tabTextColor(0));
        // While the value is refused, ribAt gives 0 even at the plan view's centre. The " *" in
        // the title marks unsaved changes.
        QCOMPARE(w.planView()->ribAt(QPointF(w.planView()->width() / 2.0, w.planView()->height() / 2.0)), 0);
        QVERIFY(w.windowTitle().endsWith(" *"));
        if (const QByteArray dir = qgetenv("MORVAINE_SCREENSHOT_DIR"); !dir.isEmpty())
            QVERIFY(w.grab().save(QString::fromLocal8Bit(dir) + "/wing_window_refusal_en.png"));

        // "90" replaces the "0" because type selects all first. The check passes again, and the
        // panel keeps the text exactly as typed.
        type(box, "90");
        QVERIFY(tool->editor().check().ok());
        QVERIFY(box->styleSheet().isEmpty());
        QVERIFY(w.status()->text().startsWith("13 "));
        QCOMPARE(tool->editor().wing().panels[1].tipChord.text, std::string("90"));
    }

    void panelsAndSparsAddedAndTakenAway() {
        auto tool = toolWith("two-panel.wing");
        WingWindow w(*tool);
        // A new panel goes last and is shown at once. Its chord box reads "previous", and the
        // status start changes from "13 " to "21 ".
        child<QPushButton>(w, "addpanel")->click();
        QCOMPARE(w.panelTabs()->count(), 3);
        QCOMPARE(w.panelTabs()->currentIndex(), 2);
        QCOMPARE(w.box({WingSectionKind::Panel, 2, "chord"})->text(), QStringLiteral("previous"));
        QVERIFY(w.status()->text().startsWith("21 "));
        // The panel shown goes: the others are numbered again.
        w.panelTabs()->setCurrentIndex(0);
        child<QPushButton>(w, "removepanel")->click();
        QCOMPARE(w.panelTabs()->count(), 2);
        // After panel 0 is taken away, the former second panel sits at index 0 with its tip chord
        // of 120, and no box is left for index 2.
        QCOMPARE(w.box({WingSectionKind::Panel, 0, "tip_chord"})->text(), QStringLiteral("120"));
        QVERIFY(!w.box({WingSectionKind::Panel, 2, "span"}));

        // One click leaves the two-panel wing with no spar and disables the remove button. A spar
        // added afterwards starts at "25%".
        child<QPushButton>(w, "removespar")->click();
        QVERIFY(tool->editor().wing().spars.empty());
        QVERIFY(!child<QPushButton>(w, "removespar")->isEnabled());
        child<QPushButton>(w, "addspar")->click();
        QCOMPARE(w.box({WingSectionKind::Spar, 0, "at"})->text(), QStringLiteral("25%"));
    }

    void aClickOnARibHandsItOver() {
        auto tool = toolWith("elliptic.wing");
        std::vector<std::pair<int, double>> opened;
        // Stands in for opening the rib in the main window, recording each rib's number and chord.
        // Returning true reports success.
        tool->openInMain = [&](const WingRib& rib) {
            opened.emplace_back(rib.number, rib.chordMm);
            return true;
        };
        WingWindow w(*tool);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Clicking the centre of rib 7 hands over number 7, whose chord is plan.ribs[6]: rib
        // numbers count from 1, the plan's vector from 0.
        const QPointF at = w.planView()->ribCentre(7);
        QTest::mouseClick(w.planView(), Qt::LeftButton, {}, at.toPoint());
        QCOMPARE(opened.size(), std::size_t(1));
        QCOMPARE(opened[0].first, 7);
        QVERIFY(std::abs(opened[0].second - tool->editor().check().plan.ribs[6].chordMm) < 1e-9);
        // Between two ribs nothing opens.
        const QPointF a = w.planView()->ribCentre(3), b = w.planView()->ribCentre(4);
        QTest::mouseClick(w.planView(), Qt::LeftButton, {}, ((a + b) / 2).toPoint());
        QCOMPARE(opened.size(), std::size_t(1));
    }

    // pdfinfo's page count of a PDF file; -1 when it cannot be read.
    static int pdfPages(const fs::path& pdf) {
        QProcess info;
        info.start("pdfinfo", {QString::fromStdString(pdf.string())});
        // Waits up to 30 s. A failed start, a timeout or a nonzero exit all give -1, and mid(6)
        // skips the six characters of "Pages:".
        if (!info.waitForFinished(30000) || info.exitCode() != 0) return -1;
        for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split('\n'))
            if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
        return -1;
    }

    void theTickedOutputsAreMade() {
        // The page counts need pdfinfo, so without it the test is skipped rather than failed.
        if (QStandardPaths::findExecutable("pdfinfo").isEmpty()) QSKIP("pdfinfo (poppler-utils) is not installed");
        auto tool = toolWith("elliptic.wing");
        WingWindow w(*tool);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(child<QCheckBox>(w, "chkdxf")->isChecked());
        QVERIFY(!child<QLineEdit>(w, "txtsheet")->isEnabled());
        child<QCheckBox>(w, "chkpdf")->click();
        child<QCheckBox>(w, "chkplan")->click();
        // Ticking the boxes writes straight into tool->outputs, and the plan's format starts as
        // Pdf.
        QVERIFY(tool->outputs.pdf && tool->outputs.plan && tool->outputs.planFormat == PlanFileFormat::Pdf);
        const fs::path out = folders->root / "out";
        // When "make" asks for an output folder, the fake platform answers with "out". On failure,
        // the last message shown is printed.
        platform->folderAnswers.push_back(out.string());
        child<QPushButton>(w, "make")->click();
        QVERIFY2(fs::exists(out / "elliptic.pdf"), platform->messages.back().text.c_str());

        // As many pages as the print plans for the ribs the job builds, and the plan's sheets.
        const WingCheck& check = tool->editor().check();
        // The ribs are rebuilt from the same check, project, settings and file words. The print
        // plan's sheet count must match the rib PDF's pages, and the plan PDF's pages must match
        // the layout for the chosen paper.
        WingBuild built = buildWingPlanRibs(check.plan, check.airfoils, *project, nullptr, settings, *language,
                                            WingFileWords{"Rib", "Chord", out.string() + "/"});
        QVERIFY(built.ok());
        const WingPrintResult planned = planWingPrint(built.ribs, settings, *language);
        QCOMPARE(pdfPages(out / "elliptic.pdf"), planned.sheetCount);
        const PaperTable papers = paperTable(*language);
        const WingPlanSheetsCheck sheets =
            checkWingPlanSheets(check.drawing, paperAt(papers, settings.paperIndex), settings, *language);
        QVERIFY(sheets.ok());
        QCOMPARE(pdfPages(out / "elliptic-plan.pdf"), sheets.sheets.layout.sheetCount());

        // The choices stay with the wing for the session.
        WingWindow again(*tool);
        QVERIFY(child<QCheckBox>(again, "chkpdf")->isChecked());
        QVERIFY(child<QComboBox>(again, "cboplan")->isEnabled());
    }

    void closingAsksOverChanges() {
        auto tool = toolWith("elliptic.wing");
        WingWindow w(*tool);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        type(w.box({WingSectionKind::Panel, 0, "ribs"}), "10");
        // With Cancel answered, Escape leaves the window open, and the question offered Save,
        // Discard and Cancel.
        platform->messageAnswers.push_back(MessageAnswer::Cancel);
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(w.isVisible());
        QCOMPARE(platform->messages.back().buttons, MessageButtons::SaveDiscardCancel);
        // Discard lets close() succeed and drops the edit, so "ribs" reads "12" again, as it was
        // before "10" was typed.
        platform->messageAnswers.push_back(MessageAnswer::Discard);
        QVERIFY(w.close());
        QVERIFY(!w.isVisible());
        QCOMPARE(tool->editor().value({WingSectionKind::Panel, 0, "ribs"}), std::string("12"));
    }

    void bothWingsInBothLanguages_data() {
        QTest::addColumn<QString>("wing");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("suffix");
        // Three wings times two languages gives six rows. The suffix names the picture, while lang
        // names the language file.
        for (const char* wing : {"elliptic", "two-panel", "swept"}) {
            QTest::newRow((std::string(wing) + " en").c_str()) << wing << "english" << "en";
            QTest::newRow((std::string(wing) + " fr").c_str()) << wing << "francais" << "fr";
        }
    }
    void bothWingsInBothLanguages() {
        QFETCH(QString, wing);
        QFETCH(QString, lang);
        QFETCH(QString, suffix);
        auto tool = toolWith((wing + ".wing").toUtf8().constData(), lang.toUtf8().constData());
        // Only the elliptic wing has its outputs set on the tool before the window is built. The
        // checks below expect the parts box, SVG and the kerf box only for it.
        if (wing == "elliptic") {
            // The outputs the tool keeps are what the window shows.
            tool->outputs.pdf = tool->outputs.sheets = tool->outputs.parts = tool->outputs.plan = true;
            tool->outputs.kerf = "0.2";
            tool->outputs.partFormat = PartFileFormat::Svg;
        }
        std::vector<int> topics;
        // Records the topic each Help click asks for. One click must give exactly kHelpWing.
        gui::setHelpOpener([&](int topic) { topics.push_back(topic); });
        WingWindow w(*tool);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.windowTitle().toStdString(), language->text("FrmWing", "1") + " - " + wing.toStdString() + ".wing");
        QCOMPARE(child<QPushButton>(w, "make")->text().toStdString(), language->text("FrmWing", "31"));
        QCOMPARE(w.outputsBox()->title().toStdString(), language->text("FrmWing", "40"));
        QCOMPARE(child<QCheckBox>(w, "chkpdf")->text().toStdString(), language->text("FrmWing", "42"));
        QCOMPARE(child<QCheckBox>(w, "chkparts")->isChecked(), wing == "elliptic");
        QCOMPARE(child<QComboBox>(w, "cboparts")->currentText(), QString(wing == "elliptic" ? "SVG" : "DXF"));
        QCOMPARE(child<QLineEdit>(w, "txtkerf")->isEnabled(), wing == "elliptic");
        QVERIFY(tool->editor().check().ok());
        child<QPushButton>(w, "help")->click();
        QCOMPARE(topics, std::vector<int>{kHelpWing});
        const QByteArray dir = qgetenv("MORVAINE_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            // qWait processes pending events for 100 ms before the grab. replace changes wing
            // itself, so "two-panel" is saved as "two_panel".
            QTest::qWait(100);
            QVERIFY(w.grab().save(QString::fromLocal8Bit(dir) + "/wing_window_" + wing.replace('-', '_') + "_" +
                                  suffix + ".png"));
        }
    }
};

// QTEST_MAIN builds main: it makes the application and runs every private slot, with init before
// and cleanup after each.
QTEST_MAIN(TestWingWindow)
#include "tst_wing_window.moc"
