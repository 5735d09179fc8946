// The airfoil views in the main window, played through their real dialogs:
// the comparison (chord, airfoil #1, airfoil #2), the simple plot of a rib
// file and the thickness and camber dialog (Apply draws, Print prints the
// view, Cancel clears). With MORVAINE_SCREENSHOT_DIR set, each view and the
// dialog are saved as pictures and each view's printed PDF beside them.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "FakePlatform.h"
#include "GuiFixture.h"
#include "MainWindow.h"
#include "project/RibProject.h"
#include "settings/Language.h"
#include "settings/SettingsFile.h"

using namespace morvaine;
using morvaine::gui::MainWindow;

// Each slot gets a new folder tree and window through init and cleanup. A command that opens a
// modal dialog does not return until the dialog closes, so each slot queues Steps that a timer
// plays from inside the dialog's event loop.
class TestAirfoilViews : public QObject {
    Q_OBJECT

    std::unique_ptr<test::GuiFolders> folders;
    // The window holds these by reference, so they must outlive it; cleanup resets window first.
    std::unique_ptr<RibProject> project;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<LanguageFile> language;
    std::unique_ptr<test::FakePlatform> platform;
    std::unique_ptr<MainWindow> window;

    // What to do with each modal dialog as it opens, in order, by its name.
    struct Step {
        // The object name the active modal must carry for this step to run.
        QString dialog;
        std::function<void(QWidget*)> act;
    };
    // Steps are taken from the front; seen records the name of each one played, for comparison
    // with the expected order.
    std::deque<Step> steps;
    QStringList seen;

    // Polls for the expected dialog: a step runs only when the active modal is visible and carries
    // the front step's name. Any other modal is left alone and the poll keeps waiting.
    void playModals() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!steps.empty() && modal && modal->objectName() == steps.front().dialog && modal->isVisible()) {
            Step step = std::move(steps.front());
            steps.pop_front();
            seen << step.dialog;
            step.act(modal);
        }
        // Polls again every 20 ms while steps remain, so that a dialog opened by an earlier step's
        // action is reached as well.
        if (!steps.empty()) QTimer::singleShot(20, this, [this] { playModals(); });
    }
    void run(const char* command) {
        // The timer is armed before the trigger, because the trigger blocks while the first dialog
        // is open.
        QTimer::singleShot(20, this, [this] { playModals(); });
        window->command(command)->trigger();
        // A step still queued means its dialog never opened. A failing QVERIFY2 returns only from
        // run, not from the calling slot.
        QVERIFY2(steps.empty(), qPrintable("dialogs not reached: " + QString::number(steps.size())));
    }

    // Selects the old text and types the new text as key events, so the box's validator sees each
    // key; this is how "9x" loses its x.
    static void typeInto(QWidget* dialog, const char* box, const QString& text) {
        auto* edit = dialog->findChild<QLineEdit*>(box);
        QVERIFY2(edit, box);
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    static void click(QWidget* dialog, const char* button) {
        auto* b = dialog->findChild<QPushButton*>(button);
        QVERIFY2(b, button);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    Step chooseFile(const std::string& path, bool keep = false) {
        // When keep is set, memP1 is ticked before the file is named.
        return {"frmopen", [path, keep](QWidget* d) {
                    if (keep) d->findChild<QCheckBox*>("memP1")->setChecked(true);
                    auto* name = d->findChild<QLineEdit*>("nomfile1");
                    const QString text = QString::fromStdString(path);
                    name->setText(text);
                    // setText does not emit textEdited, so it is emitted by hand for the dialog to
                    // react as it would to typing.
                    emit name->textEdited(text);
                    click(d, "cmdouvrir");
                }};
    }

    QString shotDir() const { return QString::fromLocal8Bit(qgetenv("MORVAINE_SCREENSHOT_DIR")); }
    void shoot(QWidget* w, const QString& name) {
        if (shotDir().isEmpty()) return;
        QVERIFY(w->grab().save(shotDir() + "/" + name));
    }
    // Prints the view in force into a PDF file through the window's print
    // command (or the dialog's Print button); returns the file.
    std::string printTo(const QString& name, const std::function<void()>& print) {
        // Without a screenshot folder the PDF goes into the temporary root and is removed with it.
        const std::string path =
            shotDir().isEmpty() ? (folders->root / name.toStdString()).string() : (shotDir() + "/" + name).toStdString();
        window->printer().setOutputFile(path);
        // Queued before printing, as the answer to the confirmation question the print command
        // asks.
        platform->messageAnswers.push_back(MessageAnswer::Yes);  // Print <airfoil>?
        print();
        return path;
    }

private slots:
    void init() {
        folders = std::make_unique<test::GuiFolders>();
        // These are added to the naca2412.dat that GuiFolders already provides.
        for (const char* f : {"clarky.dat", "naca0012.dat"})
            std::filesystem::copy_file(std::filesystem::path(MORVAINE_TEST_DATA) / f, folders->airfoils / f);
        project = std::make_unique<RibProject>();
        settings = std::make_unique<Settings>();
        language = std::make_unique<LanguageFile>("english");
        platform = std::make_unique<test::FakePlatform>();
        window = std::make_unique<MainWindow>(*project, *settings, *language, *language, *platform);
        window->controller().load();
        window->resize(1100, 700);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Clears steps left by a slot that failed part-way, so they cannot be played against this
        // window.
        steps.clear();
        seen.clear();
    }

    void cleanup() {
        window->closeWithoutAsking();
        window.reset();
        folders.reset();
    }

    void comparisonThroughItsDialogs() {
        // Chord first (150), then airfoil #1 with "keep" ticked, then airfoil #2.
        steps = {{"frmInput", [](QWidget* d) {
                      typeInto(d, "infotxt", "150");
                      click(d, "cmdok");
                  }},
                 chooseFile((folders->airfoils / "naca2412.dat").string(), true),
                 chooseFile((folders->airfoils / "clarky.dat").string())};
        run(Command::CompareAirfoils);
        QCOMPARE(seen, (QStringList{"frmInput", "frmopen", "frmopen"}));
        QVERIFY(project->compareMode);
        QVERIFY(project->keepAirfoil1);
        QCOMPARE(project->chord.mm, 150.0f);
        QVERIFY(window->windowTitle().contains("naca2412"));
        // In comparison mode Spars is disabled and Print is enabled.
        QVERIFY(!window->command(Command::Spars)->isEnabled());
        QVERIFY(window->command(Command::Print)->isEnabled());
        shoot(window.get(), "airfoil_compare.png");
        const std::string pdf = printTo("airfoil_compare.pdf", [this] { window->command(Command::Print)->trigger(); });
        QVERIFY(std::filesystem::file_size(pdf) > 1000);

        // Airfoil #1 remembered: only #2 is asked.
        seen.clear();
        // Because airfoil #1 was kept, only the #2 file dialog opens on the second run.
        steps = {chooseFile((folders->airfoils / "naca0012.dat").string())};
        run(Command::CompareAirfoils);
        QCOMPARE(seen, QStringList{"frmopen"});
        QVERIFY(window->windowTitle().contains("naca0012"));
    }

    void simplePlotOfARibFile() {
        // A rib file is clarky.dat with its first line replaced by a header that carries the
        // chord.
        const auto rib = folders->airfoils / "rib03.dat";
        std::ifstream in(folders->airfoils / "clarky.dat");
        std::string line, body;
        std::getline(in, line);
        while (std::getline(in, line)) body += line + "\n";
        // The header ends in "\r\n" and the copied lines in "\n"; the chord 187.50 must come back
        // as the text "187.5".
        test::GuiFolders::write(rib, "clarky Rib #03 Chord :  187.50\r\n" + body);
        steps = {chooseFile(rib.string())};
        run(Command::SimplePlot);
        QVERIFY(project->simplePlotMode);
        QCOMPARE(project->chord.text, std::string("187.5"));
        QVERIFY(window->command(Command::ExportDxf)->isEnabled());
        QVERIFY(window->command(Command::InvertAirfoil)->isEnabled());
        shoot(window.get(), "airfoil_simple_plot.png");
        const std::string pdf = printTo("airfoil_simple_plot.pdf", [this] { window->command(Command::Print)->trigger(); });
        QVERIFY(std::filesystem::file_size(pdf) > 1000);
    }

    void thicknessCamberDialog() {
        QString printed;
        steps = {chooseFile((folders->airfoils / "clarky.dat").string()),
                 {"frmEpCourb", [this, &printed](QWidget* d) {
                      // Clarky's own thickness is shown read-only, to two decimals.
                      QCOMPARE(d->findChild<QLineEdit*>("txtEpROr")->text(), QString("11.71"));
                      QVERIFY(d->findChild<QLineEdit*>("txtEpROr")->isReadOnly());
                      QVERIFY(d->findChild<QPushButton*>("cmdaide")->isEnabled());
                      typeInto(d, "txtEpR", "9x");  // the x is refused by the box
                      typeInto(d, "txtCourbure", "2");
                      click(d, "CmdApply");
                      QVERIFY(project->thicknessCamberMode);
                      // After Apply, both entries are shown again with two decimals: "9" becomes
                      // "9.00".
                      QCOMPARE(d->findChild<QLineEdit*>("txtEpR")->text(), QString("9.00"));
                      QCOMPARE(d->findChild<QLineEdit*>("txtCourbure")->text(), QString("2.00"));
                      QVERIFY(!d->findChild<QLabel*>("Label5")->text().isEmpty());
                      shoot(window.get(), "airfoil_thickness_camber.png");
                      shoot(d, "airfoil_thickness_camber_dialog.png");
                      // printed is captured by reference. This holds because the step runs while
                      // run, and so this slot, is still on the stack.
                      printed = QString::fromStdString(
                          printTo("airfoil_thickness_camber.pdf", [d] { click(d, "cmdprintEC"); }));
                      // Cancel closes the dialog and, as the checks below require, leaves no
                      // airfoil loaded and leaves thickness and camber mode.
                      click(d, "cmdannuler");
                  }}};
        run(Command::ThicknessCamber);
        QCOMPARE(seen, (QStringList{"frmopen", "frmEpCourb"}));
        QVERIFY(std::filesystem::file_size(printed.toStdString()) > 1000);
        QVERIFY(!project->airfoilLoaded);
        QVERIFY(!project->thicknessCamberMode);
    }
};

// QTEST_MAIN creates the application and runs each private slot, with init before it and cleanup
// after it.
QTEST_MAIN(TestAirfoilViews)
#include "tst_airfoil_views.moc"
