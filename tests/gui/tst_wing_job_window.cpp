// The rib-set dialogs' option to make every rib's template too: offered only
// when a rib was open, ticked it makes the DXF files and the PDF beside the
// set through the progress dialog, whose Cancel stops the job. With
// MORVAINE_SCREENSHOT_DIR set, the dialog with the option and its progress
// are saved as pictures.
#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QScreen>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <filesystem>
#include <system_error>
#include <memory>

#include "FakePlatform.h"
#include "FullRibSetWindow.h"
#include "GuiFixture.h"
#include "QtPlatformServices.h"
#include "airfoil/AirfoilLoading.h"
#include "project/RibProject.h"
#include "project/Settings.h"
#include "settings/Language.h"
#include "tools/FullRibSetTool.h"
#include "tools/WingJob.h"
#include "../support/ControllerFixture.h"

using namespace morvaine;
using morvaine::gui::FullRibSetWindow;

class TestWingJobWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<test::GuiFolders> folders;
    std::unique_ptr<RibProject> project;
    std::unique_ptr<LanguageFile> language;
    std::unique_ptr<test::FakePlatform> platform;
    std::unique_ptr<test::FakeMainView> view;

    template <typename W>
    W* child(QWidget& w, const QString& name) {
        W* c = w.findChild<W*>(name);
        if (!c) qFatal("no widget %s", qPrintable(name));
        return c;
    }

    static void type(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }

    // The rib open before the dialog: NACA 2412 with a 25 % spar and a hole.
    RibProject openRib() {
        RibProject rib = *project;
        AirfoilLoadResult r = loadAirfoil(std::string(MORVAINE_TEST_DATA) + "/naca2412.dat");
        rib.airfoil = r.airfoil;
        rib.airfoilLoaded = true;
        rib.leStock.set("0", 0);
        rib.teStock.set("0", 0);
        rib.spars[0].position.set("25%", 0);
        rib.spars[0].width.set("6", 6);
        rib.spars[0].depth.set("3", 3);
        rib.spars[0].upperMode = NotchMode::UnderSheeting;
        rib.holes[0].position.set("45%", 0);
        rib.holes[0].size1.set("8", 8);
        rib.holes[0].centred = 1;
        return rib;
    }

    // Both ends chosen, the chords and count typed.
    void fill(FullRibSetWindow& w, const char* count) {
        for (const auto& [k, file] : {std::pair{0, "naca2412.dat"}, std::pair{1, "SD7003.dat"}}) {
            view->airfoilScript = [file](AirfoilSelection& d) {
                d.clickFile(file);
                d.pressOpen();
            };
            child<QPushButton>(w, QStringLiteral("cmdouvrir(%1)").arg(k))->click();
        }
        type(w.countBox(), count);
        type(w.chordBox(0), "250");
        type(w.chordBox(1), "150");
    }

    int filesEndingWith(const char* extension) {
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator(folders->generated))
            n += e.path().extension() == extension;
        return n;
    }

private slots:
    void init() {
        folders = std::make_unique<test::GuiFolders>();
        // The fixture's airfoil folder holds NACA 2412 already.
        std::filesystem::copy_file(std::filesystem::path(MORVAINE_TEST_DATA) / "SD7003.dat",
                                   folders->airfoils / "SD7003.dat");
        project = std::make_unique<RibProject>();
        platform = std::make_unique<test::FakePlatform>();
        view = std::make_unique<test::FakeMainView>();
        project->airfoilFolder = folders->airfoils.string();
        project->lastAirfoilFolder = folders->airfoils.string();
        project->generatedAirfoilFolder = folders->generated.string();
        language = std::make_unique<LanguageFile>("english");
    }

    void cleanup() { folders.reset(); }

    void offeredOnlyWithARibOpen() {
        WingJob none(RibProject{}, Settings{}, *language, *platform);
        FullRibSetTool tool(*project, *language, *platform);
        tool.wingJob = &none;
        FullRibSetWindow w(tool, *view);
        QCheckBox* option = child<QCheckBox>(w, "chkwing");
        QCOMPARE(option->text().toStdString(), language->text("WingJob", "1"));
        QVERIFY(!option->isEnabled());
        QCOMPARE(option->toolTip().toStdString(), language->text("WingJob", "7"));
    }

    void tickedItMakesEveryRibsFilesThroughTheProgress() {
        WingJob job(openRib(), Settings{}, *language, *platform);
        FullRibSetTool tool(*project, *language, *platform);
        tool.wingJob = &job;
        FullRibSetWindow w(tool, *view);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        fill(w, "10");
        QCheckBox* option = child<QCheckBox>(w, "chkwing");
        QVERIFY(option->isEnabled());
        QVERIFY(!child<QCheckBox>(w, "chkwingpdf")->isEnabled());
        option->click();
        child<QCheckBox>(w, "chkwingpdf")->click();

        const QByteArray dir = qgetenv("MORVAINE_SCREENSHOT_DIR");
        if (!dir.isEmpty()) QVERIFY(w.grab().save(QString::fromLocal8Bit(dir) + "/wing_option_en.png"));
        // The progress shows while the job runs; a picture of it half-way.
        int seen = 0;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            auto* progress = w.findChild<QProgressDialog*>("wingprogress");
            if (!progress || progress->value() < progress->maximum() / 2 || seen++) return;
            if (!dir.isEmpty()) progress->grab().save(QString::fromLocal8Bit(dir) + "/wing_progress_en.png");
        });
        poll.start(5);
        child<QPushButton>(w, "cmdcalcul")->click();
        poll.stop();
        QVERIFY(seen > 0);
        QCOMPARE(filesEndingWith(".dat"), 12);
        QCOMPARE(filesEndingWith(".dxf"), 12);
        std::error_code noPdf;
        QVERIFY2(std::filesystem::file_size(job.pdfPath(), noPdf) > 0 && !noPdf, job.pdfPath().c_str());
        QCOMPARE(platform->lastMessage().text.rfind(language->text("WingJob", "5"), 0), std::size_t{0});
        QVERIFY(!w.findChild<QProgressDialog*>("wingprogress"));
    }

    void aCancelStopsTheJob() {
        WingJob job(openRib(), Settings{}, *language, *platform);
        FullRibSetTool tool(*project, *language, *platform);
        tool.wingJob = &job;
        FullRibSetWindow w(tool, *view);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        fill(w, "40");
        child<QCheckBox>(w, "chkwing")->click();
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            auto* progress = w.findChild<QProgressDialog*>("wingprogress");
            if (progress && progress->value() >= 3) progress->cancel();
        });
        poll.start(1);
        child<QPushButton>(w, "cmdcalcul")->click();
        poll.stop();
        QCOMPARE(platform->lastMessage().text, language->text("WingJob", "6"));
        // The set's airfoil files are written; the rib table and the templates go as one set or not at all.
        QCOMPARE(filesEndingWith(".dat"), 42);
        QCOMPARE(filesEndingWith(".dxf"), 0);
        QCOMPARE(filesEndingWith(".csv"), 0);
        QVERIFY(job.written().empty());
    }
    // The job's own boxes (the summary, a refusal) are real message boxes
    // left open for longer than the progress dialog's delay: no progress
    // stands over them and Return closes them. With MORVAINE_SCREENSHOT_DIR
    // the summary is left open 10 s and the screen saved.
    void noProgressOverTheJobsBoxes_data() {
        QTest::addColumn<bool>("refused");
        QTest::newRow("summary") << false;
        QTest::newRow("refusal") << true;
    }
    void noProgressOverTheJobsBoxes() {
        QFETCH(bool, refused);
        RibProject rib = openRib();
        // 240 mm from the leading edge fits the root's 250 mm chord, not the tip's 150.
        if (refused) rib.spars[0].position.set("240", 240);
        gui::QtPlatformServices boxes;
        WingJob job(rib, Settings{}, *language, boxes);
        FullRibSetTool tool(*project, *language, *platform);
        tool.wingJob = &job;
        FullRibSetWindow w(tool, *view);
        boxes.setParentWidget(&w);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        fill(w, "6");
        child<QCheckBox>(w, "chkwing")->click();
        child<QCheckBox>(w, "chkwingpdf")->click();

        const QByteArray dir = qgetenv("MORVAINE_SCREENSHOT_DIR");
        const bool picture = !dir.isEmpty() && !refused && QGuiApplication::platformName() == "xcb";
        QString boxText;
        bool progressShown = false, leftOpen = false;
        // Timers of this row only: they must not outlive it.
        QTimer look, rescue;
        look.setSingleShot(true);
        rescue.setSingleShot(true);
        connect(&look, &QTimer::timeout, this, [&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                progressShown = progressShown || (qobject_cast<QProgressDialog*>(top) && top->isVisible());
            for (auto* p : w.findChildren<QProgressDialog*>()) progressShown = progressShown || p->isVisible();
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            boxText = box->text();
            if (picture)
                QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(dir) +
                                                                      "/wing_summary_open_en.png");
            // The user's Return goes to the modal window on top: the box.
            QTest::keyClick(box, Qt::Key_Return);
        });
        // Whatever still stands a while later is closed, so that the test ends.
        connect(&rescue, &QTimer::timeout, this, [&] {
            for (int n = 0; n < 5; ++n)
                if (QWidget* m = QApplication::activeModalWidget(); m && m != &w) {
                    leftOpen = true;
                    m->close();
                    if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
                }
        });
        look.start(picture ? 10000 : 5000);
        rescue.start(picture ? 12000 : 7000);
        child<QPushButton>(w, "cmdcalcul")->click();
        QVERIFY(!progressShown);
        QVERIFY(!leftOpen);
        const std::string told = boxText.toStdString();
        const std::string expected = language->text("WingJob", refused ? "8" : "5");
        QVERIFY2(told.rfind(expected, 0) == 0, told.c_str());
        QCOMPARE(filesEndingWith(".dxf"), refused ? 0 : 8);
        QVERIFY(!w.findChild<QProgressDialog*>("wingprogress"));
    }
};

QTEST_MAIN(TestWingJobWindow)
#include "tst_wing_job_window.moc"
