// The page-setup window over its logic, the Qt printer's papers, and a print
// started from the main window when no printer is installed (a PDF file).
// With MORVAINE_SCREENSHOT_DIR set, the window is also saved as pictures.
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

#include "FakePlatform.h"
#include "PageSetupWindow.h"
#include "GuiFixture.h"
#include "MainWindow.h"
#include "QtPrinter.h"
#include "project/RibProject.h"
#include "airfoil/AirfoilReader.h"
#include "print/Paper.h"
#include "dialogs/PageSetupDialog.h"
#include "formats/IniFile.h"
#include "settings/ProgramFolder.h"
#include "settings/Language.h"
#include "settings/SettingsFile.h"

using namespace morvaine;
using morvaine::gui::PageSetupWindow;
using morvaine::gui::QtPrinter;

// Tests the page-setup window built on its PageSetupDialog logic, the PDF QtPrinter, and printing
// from a main window when no printer is installed.
class TestPageSetupWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<test::GuiFolders> folders;
    std::unique_ptr<RibProject> project;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<LanguageFile> language;
    std::unique_ptr<test::FakePlatform> platform;
    // The printer writes PDF files.
    std::unique_ptr<QtPrinter> printer;
    // The print state that the dialog logic fills in. Tests read its page count and printable
    // length.
    std::unique_ptr<PrintState> state;
    // Kept as a field so that the logic outlives the window built on it. It is reset in cleanup
    // before the folders are removed.
    std::unique_ptr<PageSetupDialog> logic;

    QString lang(const char* section, const char* key) { return QString::fromStdString(language->text(section, key)); }

    template <typename W>
    W* child(QWidget& w, const char* name) {
        W* c = w.findChild<W*>(name);
        if (!c) qFatal("no widget %s", name);
        return c;
    }

    // Sets the chord as text and as a number, then builds new dialog logic and a window on it.
    // Each call replaces the previous logic, so an earlier window from the same test must already
    // be gone.
    std::unique_ptr<PageSetupWindow> openDialog(float chordMm) {
        project->chord.set(std::to_string(static_cast<int>(chordMm)), chordMm);
        logic = std::make_unique<PageSetupDialog>(*project, *settings, *state, *language, *platform, printer.get());
        return std::make_unique<PageSetupWindow>(*logic);
    }

    // Does nothing unless MORVAINE_SCREENSHOT_DIR is set.
    void screenshot(QWidget& w, const char* name) {
        const QByteArray dir = qgetenv("MORVAINE_SCREENSHOT_DIR");
        if (dir.isEmpty()) return;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::qWait(200);
        QVERIFY(w.grab().save(QString::fromLocal8Bit(dir) + "/" + name));
    }

private slots:
    void init() {
        folders = std::make_unique<test::GuiFolders>();
        // Writes the settings that the tests expect: top margin 10, bottom margin 15, overlap 20,
        // and Ydprint 50, which shows in Text1(0).
        test::GuiFolders::write(folders->program / "morvaine.ini",
                                "[Language]\nLangue=english\n[Repertoires]\nInstall=1\n[Marges]\nMargeHaut=10\n"
                                "MargeBas=15\nrecouvrement=20\nNumIndex=0\nYdprint=50\n");
        project = std::make_unique<RibProject>();
        settings = std::make_unique<Settings>();
        language = std::make_unique<LanguageFile>("english");
        platform = std::make_unique<test::FakePlatform>();
        printer = std::make_unique<QtPrinter>(QtPrinter::Target::Pdf);
        state = std::make_unique<PrintState>();
        // The airfoil's yMax is set before any dialog is opened.
        project->airfoil.yMax = 0.0794;
    }

    void cleanup() {
        logic.reset();
        folders.reset();
    }

    void textsComeFromTheLanguageFile() {
        auto w = openDialog(200);
        QCOMPARE(w->objectName(), QString("frmPrint"));
        // The title names the PDF target between two language texts.
        QCOMPARE(w->windowTitle(), lang("FrmPrint", "1") + " : PDF - " + lang("FrmPrint", "2"));
        QCOMPARE(child<QRadioButton>(*w, "Option1")->text(), lang("FrmPrint", "14"));
        QCOMPARE(child<QPushButton>(*w, "cmdconfigImprim")->text(), lang("TextButton", "15"));
        QCOMPARE(child<QPushButton>(*w, "cmdannuler")->text(), lang("TextButton", "2"));
        // 297 mm is the length of the A4 paper selected.
        QCOMPARE(child<QLabel>(*w, "Label3")->text(), lang("FrmPrint", "5") + " : 297 mm");
        QCOMPARE(child<QLabel>(*w, "Label9")->text(), lang("FrmPrint", "9") + " : 200 mm");
        QCOMPARE(child<QLabel>(*w, "Label11")->text(), QString(" 15.88 mm"));
        auto* papers = child<QComboBox>(*w, "Combo1");
        // Nine papers; the last one, index 8, is the printer's own paper, with its name from the
        // language file.
        QCOMPARE(papers->count(), 9);
        QCOMPARE(papers->itemText(0), QString(" A4 210 x 297 mm"));
        QCOMPARE(papers->itemText(8), lang("FrmPrint", "tailleFeuille(8)"));
        QCOMPARE(child<QLineEdit>(*w, "Text1(0)")->text(), QString("50"));
        // A 200 mm chord fits: overlap off and 0, one sheet.
        QCOMPARE(child<QLineEdit>(*w, "Text1(3)")->text(), QString("0"));
        QVERIFY(!child<QLineEdit>(*w, "Text1(3)")->isEnabled());
        QCOMPARE(child<QLabel>(*w, "Label10")->text(), lang("FrmPrint", "10") + " : 1");
    }

    void lengthBoxesDropOtherKeys() {
        auto w = openDialog(600);
        QLineEdit* top = w->field(kFieldTop);
        top->clear();
        // Letters, the comma and the slash are dropped as they are typed, leaving "12.5". The
        // value reaches the settings while typing.
        QTest::keyClicks(top, "1a2,/.5");
        QCOMPARE(top->text(), QString("12.5"));
        QCOMPARE(settings->marginTop.mm, 12.5f);
        QTest::keyClick(top, Qt::Key_Backspace);
        // Backspace leaves "12.", which the box keeps as a number still being typed.
        QCOMPARE(top->text(), QString("12."));
    }

    void typingReevaluatesThePages() {
        auto w = openDialog(600);
        auto* pages = child<QLabel>(*w, "Label10");
        // A 600 mm chord needs 3 sheets with the overlap of 20 from the settings file.
        QCOMPARE(pages->text(), lang("FrmPrint", "10") + " : 3");
        QVERIFY(child<QLabel>(*w, "LblOverlap")->font().bold());
        QLineEdit* overlap = w->field(kFieldOverlap);
        overlap->selectAll();
        // Overlap 80 raises the count to 4 sheets.
        QTest::keyClicks(overlap, "80");
        QCOMPARE(pages->text(), lang("FrmPrint", "10") + " : 4");
        QLineEdit* top = w->field(kFieldTop);
        top->selectAll();
        QTest::keyClicks(top, "150");
        QLineEdit* bottom = w->field(kFieldBottom);
        bottom->selectAll();
        // Top and bottom margins of 150 each bring up message 22, which starts with a space.
        QTest::keyClicks(bottom, "150");
        QVERIFY(!platform->messages.empty());
        QCOMPARE(QString::fromStdString(platform->lastMessage().text), " " + lang("FrmPrint", "22"));
    }

    void printersOwnPaperSelectsOnePage() {
        auto w = openDialog(600);
        auto* papers = child<QComboBox>(*w, "Combo1");
        // Selects the printer's own paper as a user would, with activated emitted by hand because
        // setCurrentIndex does not emit it.
        papers->setCurrentIndex(kPrinterDefinedPaperIndex);
        emit papers->activated(kPrinterDefinedPaperIndex);
        // With that paper only Option1 remains, the overlap box is disabled and the printer setup
        // button is enabled.
        QVERIFY(child<QRadioButton>(*w, "Option1")->isChecked());
        QVERIFY(!child<QRadioButton>(*w, "Option2")->isEnabled());
        QVERIFY(child<QPushButton>(*w, "cmdconfigImprim")->isEnabled());
        QVERIFY(!w->field(kFieldOverlap)->isEnabled());
        QCOMPARE(child<QLabel>(*w, "Label3")->text(), lang("FrmPrint", "4"));
        // A message containing text 27 is shown.
        QVERIFY(platform->lastMessage().text.find(language->text("FrmPrint", "27")) != std::string::npos);
        screenshot(*w, "page_setup_printer_paper.png");
    }

    void okWritesTheSettingsAndCancelPutsThemBack() {
        {
            auto w = openDialog(600);
            screenshot(*w, "page_setup.png");
            QLineEdit* overlap = w->field(kFieldOverlap);
            overlap->selectAll();
            QTest::keyClicks(overlap, "25");
            QTest::mouseClick(child<QPushButton>(*w, "cmdok"), Qt::LeftButton);
            QCOMPARE(w->result(), int(QDialog::Accepted));
            // OK writes the overlap of 25 to the settings file and fills the print state.
            QCOMPARE(GetINIFile("Marges", "recouvrement", kSettingsFile), std::string("25"));
            QCOMPARE(state->pageCount, 3);
            QCOMPARE(state->printableLength, 247.0);
        }
        {
            auto w = openDialog(600);
            QLineEdit* top = w->field(kFieldTop);
            top->selectAll();
            QTest::keyClicks(top, "40");
            // The new margin reaches the settings at once while typing.
            QCOMPARE(settings->marginTop.mm, 40.0f);
            QTest::mouseClick(child<QPushButton>(*w, "cmdannuler"), Qt::LeftButton);
            QCOMPARE(w->result(), int(QDialog::Rejected));
            QVERIFY(logic->cancelled());
            // Cancel puts the margin back to 10, both in the settings and in the file.
            QCOMPARE(settings->marginTop.mm, 10.0f);
            QCOMPARE(GetINIFile("Marges", "MargeHaut", kSettingsFile), std::string("10"));
        }
    }

    void qtPapersHaveTheLengthsOfThePaperTable() {
        const PaperTable table = paperTable(*language);
        // Checks every paper before the printer-defined entry.
        for (std::size_t i = 0; i < kPrinterDefinedPaperIndex; ++i) {
            const QSizeF size = printer->pageSizeOf(table[i].code).size(QPageSize::Millimeter);
            // The long side is taken so that the check holds whichever way Qt orients the size.
            // 0.6 mm of difference is allowed.
            const double longSide = std::max(size.width(), size.height());
            QVERIFY2(std::abs(longSide - table[i].lengthMm) < 0.6, table[i].name.c_str());
        }
    }

    // The printer setup is Qt's print dialog. With no printer installed that
    // dialog would only offer a temporary file name: nothing opens, and the
    // window's command says that printing goes to a PDF file.
    void printerSetupShowsThePrintDialogOrSaysThereIsNoPrinter() {
        bool seen = false;
        // With a zero delay, the timer fires inside the print dialog's event loop if setup() opens
        // one, and accepts that dialog.
        QTimer::singleShot(0, this, [&seen] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* d = qobject_cast<QPrintDialog*>(w); d && d->isVisible()) {
                    seen = true;
                    d->accept();
                }
            }
        });
        const bool chosen = printer->setup();
        // If no dialog opened, the timer fires here instead and finds none, so seen stays false.
        QCoreApplication::processEvents();
        // The expected result depends on whether this machine has printers installed.
        if (!QPrinterInfo::availablePrinters().isEmpty()) {
            QVERIFY(seen);
            QVERIFY(chosen);
            return;
        }
        QVERIFY(!seen);
        QVERIFY(!chosen);
        QVERIFY(printer->toPdf());

        // A main window built on the same project and settings, loaded with naca2412 through the
        // recent-files command.
        morvaine::gui::MainWindow window(*project, *settings, *language, *language, *platform);
        window.controller().load();
        WriteINIFile("LastFiles", "RecentFile1", (folders->airfoils / "naca2412.dat").string(), kSettingsFile);
        window.controller().refreshRecentMenu();
        window.command(Command::RecentFile1)->trigger();
        QVERIFY(project->airfoilLoaded);
        platform->messages.clear();
        QAction* setup = window.command(Command::PrinterSetup);
        QVERIFY(setup->isEnabled());
        setup->trigger();
        QCOMPARE(platform->messages.size(), std::size_t(1));
        // Printer setup says, with text 34, that printing goes to a PDF file.
        QCOMPARE(platform->messages[0].text, language->text("FrmPrint", "34"));
        window.closeWithoutAsking();
    }

    // File > print in the main window, no printer installed: the template goes
    // to the PDF file chosen in the save dialog, three landscape sheets.
    void printFromTheWindowWithoutPrinterWritesThePdf() {
        morvaine::gui::MainWindow window(*project, *settings, *language, *language, *platform);
        window.controller().load();
        // Skipped when a printer is installed, so that the run does not print on paper.
        if (!window.printer().toPdf()) QSKIP("a printer is installed: this run would print on it");
        WriteINIFile("LastFiles", "RecentFile1", (folders->airfoils / "naca2412.dat").string(), kSettingsFile);
        window.controller().refreshRecentMenu();
        window.command(Command::RecentFile1)->trigger();
        QVERIFY(project->airfoilLoaded);
        // A 600 mm chord spreads over three sheets.
        project->chord.set("600", 600);

        const QString pdf = QString::fromStdString((folders->root / "rib.pdf").string());
        platform->messages.clear();
        // Yes answers the question asked before printing. The queued path answers the save dialog
        // with the PDF file.
        platform->messageAnswers = {MessageAnswer::Yes};
        platform->saveFileAnswers = {pdf.toStdString()};
        QAction* print = window.command(Command::Print);
        QVERIFY(print->isEnabled());
        print->trigger();

        QCOMPARE(platform->messages.size(), std::size_t(1));  // the question only
        QCOMPARE(platform->messages[0].icon, MessageIcon::Question);
        QCOMPARE(platform->saveRequests.size(), std::size_t(1));
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        // Counts page objects: "/Type /Page" not followed by "s", so the "/Pages" tree node is not
        // counted.
        QCOMPARE(QString::fromLatin1(bytes).count(QRegularExpression("/Type\\s*/Page[^s]")), 3);
        // Printing leaves a print state with 3 pages in the controller.
        QVERIFY(window.controller().printState());
        QCOMPARE(window.controller().printState()->pageCount, 3);
        window.closeWithoutAsking();
    }
};

// Creates the QApplication and runs every private slot as a test case.
QTEST_MAIN(TestPageSetupWindow)
#include "tst_page_setup_window.moc"
