// The spars and holes editor windows: opened from the Rib menu's buttons,
// typed into and applied the way a user does, redrawing the rib with the new
// notch or hole, refusing a thirteenth entry and Close after a failed store,
// and unloaded by the main window.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <memory>

#include "DrawingArea.h"
#include "FakePlatform.h"
#include "FeatureEditorWidgets.h"
#include "GuiFixture.h"
#include "HolesEditorWindow.h"
#include "MainWindow.h"
#include "SparsEditorWindow.h"
#include "dialogs/HolesEditor.h"
#include "dialogs/SparsEditor.h"
#include "project/RibProject.h"
#include "settings/Language.h"
#include "settings/SettingsFile.h"

using namespace morvaine;
using morvaine::gui::SparsEditorWindow;
using morvaine::gui::HolesEditorWindow;
using morvaine::gui::MainWindow;

namespace {

// The widest run of drawing-area columns where the two pictures differ, in
// millimetres from the leading edge of the rib (zoom 100 %, no scroll).
std::pair<double, double> changedSpanMm(const QImage& before, const QImage& after) {
    // Returns true at the first row where column x differs, so each column counts only as changed
    // or unchanged.
    auto changed = [&](int x) {
        for (int y = 0; y < after.height(); ++y)
            if (before.pixel(x, y) != after.pixel(x, y)) return true;
        return false;
    };
    int first = -1, last = -1;
    // x runs one past the last column, where c is forced false, so a run that reaches the right
    // border is still closed and measured.
    for (int x = 0, runStart = -1; x <= after.width(); ++x) {
        const bool c = x < after.width() && changed(x);
        if (c && runStart < 0) runStart = x;
        if (!c && runStart >= 0) {
            // x - runStart is the new run's width, but last - first is the stored run's width
            // minus one. So a run as wide as the stored one replaces it, and the last of equally
            // wide runs is kept. While first and last are both -1, any run wins.
            if (x - runStart > last - first) {
                first = runStart;
                last = x - 1;
            }
            runStart = -1;
        }
    }
    // When no column changed, both ends are -1, so a caller's check that to > from fails.
    if (first < 0) return {-1, -1};
    // Pixels per millimetre come from the picture's own resolution: with 3780 dots per metre this
    // is 3.78.
    const double pxPerMm = after.dotsPerMeterX() / 1000.0;
    // The leading edge's column is a fixed offset scaled by the same resolution, about 18.9 px at
    // 3780 dots per metre. A run over columns 245..283 is then reported as about 59.8..69.9 mm.
    const double leadingEdgePx = 283.5 / 1440.0 * after.dotsPerMeterX() * 0.0254;
    return {(first - leadingEdgePx) / pxPerMm, (last - leadingEdgePx) / pxPerMm};
}

// Some column of the drawing area changed between fromMm and toMm from the
// leading edge (zoom 100 %, no scroll).
bool changedBetweenMm(const QImage& before, const QImage& after, double fromMm, double toMm) {
    // Same millimetre scale and leading-edge column as changedSpanMm, so both helpers measure from
    // one origin.
    const double pxPerMm = after.dotsPerMeterX() / 1000.0;
    const double leadingEdgePx = 283.5 / 1440.0 * after.dotsPerMeterX() * 0.0254;
    // The start is truncated toward zero and the end compared as a double, so a partly covered
    // edge column is included. Columns outside the picture are skipped by the bounds test instead
    // of ending the scan.
    for (int x = static_cast<int>(leadingEdgePx + fromMm * pxPerMm); x <= leadingEdgePx + toMm * pxPerMm; ++x)
        for (int y = 0; y < after.height(); ++y)
            if (x >= 0 && x < after.width() && before.pixel(x, y) != after.pixel(x, y)) return true;
    // Also false when the whole range lies outside the picture.
    return false;
}

}  // namespace

// Every test gets a fresh project, settings, language, fake platform and main window from init,
// with an airfoil already loaded, and editor titles that read 200 mm.
class TestFeatureEditorWindows : public QObject {
    Q_OBJECT

    std::unique_ptr<test::GuiFolders> folders;
    std::unique_ptr<RibProject> project;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<LanguageFile> language;
    std::unique_ptr<test::FakePlatform> platform;
    // Declared last so it is destroyed first: the window is built from references to the project,
    // settings, language and platform above, which must outlive it.
    std::unique_ptr<MainWindow> window;

    // Looks up a text of the loaded language by section and key, so the checks follow the language
    // file rather than fixed English.
    std::string lang(const char* section, const char* key) { return language->text(section, key); }

    void loadAirfoil() {
        // The airfoil is opened through the recent-files menu. Its path goes into the settings
        // file under RecentFile1, the menu is rebuilt from that file, and the entry is then
        // triggered as a user would choose it.
        WriteINIFile("LastFiles", "RecentFile1", (folders->airfoils / "naca2412.dat").string(), kSettingsFile);
        window->controller().refreshRecentMenu();
        window->command(Command::RecentFile1)->trigger();
        QVERIFY(project->airfoilLoaded);
    }

    template <typename W>
    void click(W* w, const char* name) {
        // The template keyword is required because findChild is called on the dependent type W.
        auto* b = w->template findChild<QAbstractButton*>(name);
        QVERIFY2(b, name);
        // A disabled button would ignore the click without a trace, so the helper fails at once
        // with the object name as the message.
        QVERIFY2(b->isEnabled(), name);
        // An option or box reacts on its mark and text, not on the empty rest of its row.
        const bool marked = qobject_cast<QRadioButton*>(b) || qobject_cast<QCheckBox*>(b);
        // For a radio button or check box, a point 6 px in at mid-height lands on its mark. Other
        // buttons get QPoint(), which QTest treats as their centre.
        QTest::mouseClick(b, Qt::LeftButton, {}, marked ? QPoint(6, b->height() / 2) : QPoint());
    }
    // Replaces a field's text by typing, as the user does.
    static void type(QLineEdit* f, const QString& text) {
        // Focus and select-all come first so that one Backspace removes the old text. The new text
        // is then sent key by key through the field's key filter, so characters the filter refuses
        // never appear.
        f->setFocus();
        f->selectAll();
        QTest::keyClick(f, Qt::Key_Backspace);
        QTest::keyClicks(f, text);
    }
    SparsEditorWindow* openSpars() {
        // The editor is opened by clicking the main window's button. The accessor then returns the
        // open editor, or null if none opened.
        QTest::mouseClick(window->findChild<QPushButton*>("cmdlongeron"), Qt::LeftButton);
        return window->sparsEditorWindow();
    }
    HolesEditorWindow* openHoles() {
        QTest::mouseClick(window->findChild<QPushButton*>("cmdtrou"), Qt::LeftButton);
        return window->holesEditorWindow();
    }

private slots:
    void init() {
        folders = std::make_unique<test::GuiFolders>();
        project = std::make_unique<RibProject>();
        settings = std::make_unique<Settings>();
        language = std::make_unique<LanguageFile>("english");
        platform = std::make_unique<test::FakePlatform>();
        window = std::make_unique<MainWindow>(*project, *settings, *language, *language, *platform);
        window->controller().load();
        window->resize(1000, 700);
        // Shown and exposed before any test, so mouse and key events reach laid-out, visible
        // widgets.
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Each test starts with the airfoil loaded; loadAirfoil fails init if it does not load.
        loadAirfoil();
    }

    void cleanup() {
        // The main window is closed before it is destroyed, and destroyed before the fixture
        // folders go. The other members stay until the next init replaces them.
        window->closeWithoutAsking();
        window.reset();
        folders.reset();
    }

    void sparTypedAndAppliedIsNotchedIntoTheRib() {
        SparsEditorWindow* w = openSpars();
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QVERIFY(!w->isModal());
        // The title joins the editor's language text with the rib chord, 200 mm here.
        QCOMPARE(w->windowTitle().toStdString(), lang("Frmlongeron", "1") + " 200 mm");
        QVERIFY(w->findChild<QPushButton*>("cmdaide")->isEnabled());
        QCOMPARE(w->findChild<QPushButton*>("CmdApply")->toolTip().toStdString(), lang("TextButton", "5T"));
        QCOMPARE(w->numbers()->label(0)->text(), QString("1"));
        // Entry 1 starts as the current entry; slot 2 stays blank until Add.
        QVERIFY(w->numbers()->label(0)->look() == NumberLook::Current);
        QCOMPARE(w->numbers()->label(1)->text(), QString());

        const QImage before = window->drawingArea()->picture().copy();
        // Letters and a "%" in the width are dropped by the key filter.
        type(w->field(kSparLocation), "6x0");
        type(w->field(kSparWidth), "8%");
        type(w->field(kSparDepth), "5");
        QCOMPARE(w->field(kSparLocation)->text(), QString("60"));
        QCOMPARE(w->field(kSparWidth)->text(), QString("8"));
        // Opte(1) selects the upper notch mode, which is stored as NotchMode::UnderSheeting.
        click(w, "Opte(1)");
        click(w, "CmdApply");
        // A successful store shows no message, so an empty list means Apply passed validation.
        QVERIFY(platform->messages.empty());
        QCOMPARE(project->spars[0].positionFromLE, 60.f);
        QCOMPARE(project->spars[0].width.mm, 8.f);
        QVERIFY(project->spars[0].upperMode == NotchMode::UnderSheeting);
        QVERIFY(project->modified);
        // The notch changes the picture over its width only.
        const auto [from, to] = changedSpanMm(before, window->drawingArea()->picture());
        // Only the widest changed run is measured, so stray changes elsewhere do not count. That
        // run must lie within 55..65 mm, around the 60 mm typed, and be at least two columns wide
        // for to > from.
        QVERIFY2(from >= 55 && to <= 65 && to > from, qPrintable(QString("%1..%2 mm").arg(from).arg(to)));

        // A circular spar hides the depth and enables the surface distance.
        click(w, "OptLong(2)");
        QVERIFY(w->field(kSparDepth)->isHidden());
        QVERIFY(w->field(kSparOffset)->isEnabled());

        // Add opens entry 2; a click on number 1 picks it and shows it again.
        click(w, "cmdajouter");
        // Add moves on to entry 2, whose location starts at 0.
        QCOMPARE(w->numbers()->label(1)->text(), QString("2"));
        QVERIFY(w->numbers()->label(1)->look() == NumberLook::Current);
        QCOMPARE(w->field(kSparLocation)->text(), QString("0"));
        // Clicking a number loads that entry back into the fields. Its label turns picked and blue
        // (0, 0, 255), and entry 2's label returns to plain.
        QTest::mouseClick(w->numbers()->label(0), Qt::LeftButton);
        QVERIFY(w->numbers()->label(0)->look() == NumberLook::Picked);
        QCOMPARE(w->numbers()->label(0)->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QVERIFY(w->numbers()->label(1)->look() == NumberLook::Plain);
        QCOMPARE(w->field(kSparLocation)->text(), QString("60"));
        // The notch option is restored with the entry as well.
        QVERIFY(w->findChild<QRadioButton*>("Opte(1)")->isChecked());
    }

    // Nothing typed vanishes on Add, and an empty entry left before a spar
    // does not stop it being drawn. With MORVAINE_SCREENSHOT_DIR the editor
    // after Add is saved beside the rib.
    void sparsTypedBeforeAddAreKeptAndDrawn() {
        SparsEditorWindow* w = openSpars();
        const QImage before = window->drawingArea()->picture().copy();
        type(w->field(kSparLocation), "60");
        type(w->field(kSparWidth), "8");
        type(w->field(kSparDepth), "5");
        click(w, "Opte(1)");
        // Add alone stores the typed spar: the position is kept as the text "60" and the width as
        // 8 mm, with no message.
        click(w, "cmdajouter");  // no Apply first
        QVERIFY(platform->messages.empty());
        QCOMPARE(project->spars[0].position.text, std::string("60"));
        QCOMPARE(project->spars[0].width.mm, 8.f);
        QCOMPARE(w->numbers()->label(1)->text(), QString("2"));
        type(w->field(kSparLocation), "120");
        type(w->field(kSparWidth), "6");
        type(w->field(kSparDepth), "4");
        click(w, "Opte(1)");
        // Apply is clicked only on the screenshot run, so that the rib picture includes spar 2.
        // Otherwise OK alone stores it.
        const QByteArray dir = qgetenv("MORVAINE_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            click(w, "CmdApply");
            QImage both(window->grab().toImage());
            // The editor's grab is drawn over the main window's grab at its bottom-right corner,
            // 10 px in from each edge.
            QPainter(&both).drawImage(both.width() - w->width() - 10, both.height() - w->height() - 10,
                                      w->grab().toImage());
            QVERIFY(both.save(QString::fromLocal8Bit(dir) + "/editor-spars-after-add.png"));
        }
        click(w, "cmdok");
        // Polls until the main window no longer reports a spars editor.
        QTRY_VERIFY(!window->sparsEditorWindow());
        // sparLast is the zero-based index of the last entry, so 1 means two spars.
        QCOMPARE(project->sparLast, 1);
        QCOMPARE(project->spars[1].positionFromLE, 120.f);
        const QImage drawn = window->drawingArea()->picture().copy();
        // Both notches must show: one around 60 mm and one around 120 mm.
        QVERIFY(changedBetweenMm(before, drawn, 55, 65));
        QVERIFY(changedBetweenMm(before, drawn, 116, 124));

        // Add straight away leaves spar 1 empty; spar 2 is still drawn.
        window->controller().affclear();
        loadAirfoil();
        const QImage plain = window->drawingArea()->picture().copy();
        w = openSpars();
        // Add before typing anything leaves entry 1 at location 0 and moves on to entry 2.
        click(w, "cmdajouter");
        type(w->field(kSparLocation), "120");
        type(w->field(kSparWidth), "6");
        type(w->field(kSparDepth), "4");
        click(w, "Opte(1)");
        click(w, "CmdApply");
        click(w, "cmdok");
        QTRY_VERIFY(!window->sparsEditorWindow());
        // Entry 1 stays at 0 mm, yet spar 2 at 120 mm is still drawn.
        QCOMPARE(project->spars[0].positionFromLE, 0.f);
        QVERIFY(changedBetweenMm(plain, window->drawingArea()->picture(), 116, 124));
    }

    // A hole that breaks through the rib is drawn but warned of: a message
    // naming it once, and the status bar while it stays.
    void aHoleThatDoesNotFitIsWarnedOf() {
        HolesEditorWindow* w = openHoles();
        type(w->field(kHoleLocation), "80%");
        type(w->field(kHoleSize1), "20");
        click(w, "Chkcentr");
        click(w, "CmdApply");
        // Apply stores the hole but shows exactly one message, titled with RibFit 12 and naming
        // RibFit 5. RibFit 13 also appears in the information panel.
        QCOMPARE(platform->messages.size(), std::size_t(1));
        QCOMPARE(platform->lastMessage().title, lang("RibFit", "12"));
        QVERIFY(platform->lastMessage().text.find(lang("RibFit", "5")) != std::string::npos);
        const QString status = window->statusPanel(kPanelInformation)->text();
        QVERIFY2(status.contains(QString::fromStdString(lang("RibFit", "13"))), qPrintable(status));
        // Redrawn again with the same hole: no second message.
        window->controller().affiche();
        QCOMPARE(platform->messages.size(), std::size_t(1));
        // At 3 mm the hole fits: no new message, and RibFit 13 leaves the status panel.
        type(w->field(kHoleSize1), "3");
        click(w, "CmdApply");
        QCOMPARE(platform->messages.size(), std::size_t(1));
        QVERIFY(!window->statusPanel(kPanelInformation)->text().contains(QString::fromStdString(lang("RibFit", "13"))));
    }

    void holeTypedAndAppliedIsDrawnInTheRib() {
        HolesEditorWindow* w = openHoles();
        QVERIFY(w);
        QCOMPARE(w->windowTitle().toStdString(), lang("FrmTrou", "1") + " 200 mm");
        // The default shape is a circle, which hides the second size.
        QVERIFY(w->field(kHoleSize2)->isHidden());  // a circle

        const QImage before = window->drawingArea()->picture().copy();
        // 50 % of the 200 mm chord is stored as 100 mm from the leading edge.
        type(w->field(kHoleLocation), "50%");
        type(w->field(kHoleSize1), "12");
        click(w, "Chkcentr");
        // Checking Chkcentr sets the offset to 0 and disables it; centred is stored as 1.
        QCOMPARE(w->field(kHoleOffset)->text(), QString("0"));
        QVERIFY(!w->field(kHoleOffset)->isEnabled());
        click(w, "CmdApply");
        QVERIFY(platform->messages.empty());
        QCOMPARE(project->holes[0].positionFromLE, 100.f);
        QCOMPARE(project->holes[0].size1.mm, 12.f);
        QCOMPARE(project->holes[0].centred, 1.f);
        const auto [from, to] = changedSpanMm(before, window->drawingArea()->picture());
        // The widest changed run must lie within 93..107 mm, 7 mm either side of 100.
        QVERIFY2(from >= 93 && to <= 107 && to > from, qPrintable(QString("%1..%2 mm").arg(from).arg(to)));

        // A rectangle shows the second size; the vertical distance takes a minus but no "/".
        click(w, "OptTrouRec(1)");
        QVERIFY(!w->field(kHoleSize2)->isHidden());
        // A second click unchecks Chkcentr, which re-enables the offset field for typing.
        click(w, "Chkcentr");
        type(w->field(kHoleOffset), "-3/.5");
        QCOMPARE(w->field(kHoleOffset)->text(), QString("-3.5"));
    }

    void aThirteenthEntryIsRefused() {
        SparsEditorWindow* spars = openSpars();
        // The editor opens on entry 1, so eleven Adds reach entry 12 (sparLast 11). The twelfth
        // Add is refused with one message, titled like the editor.
        for (int i = 0; i < 12; ++i) click(spars, "cmdajouter");
        QCOMPARE(project->sparLast, 11);
        QCOMPARE(spars->numbers()->label(11)->text(), QString("12"));
        QCOMPARE(platform->messages.size(), std::size_t(1));
        QCOMPARE(platform->lastMessage().text, lang("Frmlongeron", "25"));
        QCOMPARE(platform->lastMessage().title, spars->windowTitle().toStdString());

        HolesEditorWindow* holes = openHoles();
        // Holes have the same limit with FrmTrou 20. The message list already holds the spar
        // message, so only the text is checked.
        for (int i = 0; i < 12; ++i) click(holes, "cmdajouter");
        QCOMPARE(project->holeLast, 11);
        QCOMPARE(holes->numbers()->label(11)->text(), QString("12"));
        QCOMPARE(platform->lastMessage().text, lang("FrmTrou", "20"));
    }

    void closeIsRefusedAfterAFailedStore() {
        SparsEditorWindow* spars = openSpars();
        // 250 mm is past the 200 mm chord. Apply refuses with "250 " plus Frmlongeron 27, and
        // entry 1 keeps its "0" text.
        type(spars->field(kSparLocation), "250");
        type(spars->field(kSparWidth), "10");
        click(spars, "CmdApply");
        QCOMPARE(platform->messages.size(), std::size_t(1));
        QCOMPARE(platform->lastMessage().text, "250 " + lang("Frmlongeron", "27"));
        QCOMPARE(project->spars[0].position.text, std::string("0"));
        // While that failed store stands, Close adds a second message and leaves the editor open;
        // Escape then adds a third.
        click(spars, "cmdfermer");
        QCOMPARE(platform->messages.size(), std::size_t(2));
        QVERIFY(spars->isVisible());
        QTest::keyClick(spars, Qt::Key_Escape);  // the same as Close
        QCOMPARE(platform->messages.size(), std::size_t(3));
        QVERIFY(spars->isVisible());
        type(spars->field(kSparLocation), "50");
        // With a valid location, OK stores 50 mm and closes, and the controller no longer counts
        // the spars editor as open.
        click(spars, "cmdok");
        QTRY_VERIFY(!window->sparsEditorWindow());
        QCOMPARE(project->spars[0].positionFromLE, 50.f);
        QVERIFY(!window->controller().featureEditors()->isOpen(FeatureEditor::Spars));

        HolesEditorWindow* holes = openHoles();
        // 201 is just past the 200 mm chord. OK refuses with "201 " plus FrmTrou 22 and stays
        // open, and so does Close.
        type(holes->field(kHoleLocation), "201");
        click(holes, "cmdok");
        QCOMPARE(platform->lastMessage().text, "201 " + lang("FrmTrou", "22"));
        QVERIFY(holes->isVisible());
        click(holes, "cmdfermer");
        QVERIFY(holes->isVisible());
        type(holes->field(kHoleLocation), "150");
        // After a valid Apply of 150, Close goes through.
        click(holes, "CmdApply");
        click(holes, "cmdfermer");
        QTRY_VERIFY(!window->holesEditorWindow());
    }

    void unloadedByTheClearAndFollowingTheChord() {
        SparsEditorWindow* spars = openSpars();
        HolesEditorWindow* holes = openHoles();
        QVERIFY(spars && holes);
        // Opened again: the same window.
        QCOMPARE(openSpars(), spars);

        // Setting a 300 mm chord and rebuilding the derived texts retitles both open editors.
        project->chord.set("300", 300);
        window->controller().context().rebuildDerivedTexts();
        QCOMPARE(spars->windowTitle().toStdString(), lang("Frmlongeron", "1") + " 300 mm");
        QCOMPARE(holes->windowTitle().toStdString(), lang("FrmTrou", "1") + " 300 mm");

        // With a failed store pending: an unload does not ask.
        type(spars->field(kSparLocation), "900");
        click(spars, "CmdApply");
        const std::size_t messages = platform->messages.size();
        // affclear closes both editors without the refusal messages that Close gave above, so the
        // message count is unchanged.
        window->controller().affclear();
        QTRY_VERIFY(!window->sparsEditorWindow() && !window->holesEditorWindow());
        QCOMPARE(platform->messages.size(), messages);
    }
};

// QTEST_MAIN supplies main with a QApplication; the .moc include is needed because the Q_OBJECT
// class is defined in this .cpp.
QTEST_MAIN(TestFeatureEditorWindows)
#include "tst_feature_editor_windows.moc"
