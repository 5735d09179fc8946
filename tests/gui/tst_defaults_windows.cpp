// The template defaults window (frmdefaut) and the print colours window
// (frmcoul) over their logic: texts from the language file, key filters,
// the unit switch, refusals with the faulty field focused, the preview.
// With MORVAINE_SCREENSHOT_DIR set, both windows in both languages are also
// saved as pictures.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <memory>

#include "FakePlatform.h"
#include "GuiFixture.h"
#include "PrintStylesWindow.h"
#include "QtPrinter.h"
#include "TemplateDefaultsWindow.h"
#include "dialogs/PrintStylesDialog.h"
#include "dialogs/TemplateDefaultsDialog.h"
#include "commands/MainWindowView.h"
#include "project/RibProject.h"
#include "settings/Language.h"
#include "settings/SettingsFile.h"
#include "../support/ControllerFixture.h"

using namespace morvaine;
using morvaine::gui::PrintStylesWindow;
using morvaine::gui::TemplateDefaultsWindow;

// Same fixture as the angle tool tests, plus a Settings object that both dialogs read from and
// write to.
class TestDefaultsWindows : public QObject {
    Q_OBJECT

    std::unique_ptr<test::GuiFolders> folders;
    std::unique_ptr<RibProject> project;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<LanguageFile> language;
    std::unique_ptr<test::FakePlatform> platform;
    std::unique_ptr<test::FakeMainView> view;

    QString lang(const char* section, const char* key) { return QString::fromStdString(language->text(section, key)); }

    template <typename W>
    W* child(QWidget& w, const char* name) {
        W* c = w.findChild<W*>(name);
        if (!c) qFatal("no widget %s", name);
        return c;
    }

    void useLanguage(const char* name) {
        language = std::make_unique<LanguageFile>(name);
    }

    void screenshot(QWidget& w, const QString& name) {
        const QByteArray dir = qgetenv("MORVAINE_SCREENSHOT_DIR");
        // Returns without doing anything when the directory variable is unset, so callers need no
        // check of their own.
        if (dir.isEmpty()) return;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::qWait(200);
        QVERIFY(w.grab().save(QString::fromLocal8Bit(dir) + "/" + name));
    }

private slots:
    void init() {
        folders = std::make_unique<test::GuiFolders>();
        project = std::make_unique<RibProject>();
        settings = std::make_unique<Settings>();
        platform = std::make_unique<test::FakePlatform>();
        view = std::make_unique<test::FakeMainView>();
        project->airfoilFolder = folders->airfoils.string();
        project->generatedAirfoilFolder = folders->generated.string();
        useLanguage("english");
    }

    void cleanup() { folders.reset(); }

    void defaultsWindowSwitchesUnitAndKeepsMillimetresOnNo() {
        TemplateDefaultsDialog logic(*project, *settings, *language, *platform, *view);
        TemplateDefaultsWindow w(logic);
        QCOMPARE(w.windowTitle(), lang("FrmDefaut", "1"));
        QCOMPARE(child<QRadioButton>(w, "inches")->text(), lang("FrmDefaut", "4"));
        QCOMPARE(child<QPushButton>(w, "cmdok")->text(), lang("TextButton", "11"));
        QCOMPARE(child<QLineEdit>(w, "txtdefprof")->text(), QString::fromStdString(folders->airfoils.string()));
        // field() reaches the edit box behind a named default, here the chord, whose starting text
        // is 200.
        QLineEdit* chord = w.field(kDefaultChord);
        QCOMPARE(chord->text(), QString("200"));
        chord->clear();
        QTest::keyClicks(chord, "7/8a");  // "/" is no millimetre key
        // In millimetres the slash and the letter are filtered out, so "7/8a" leaves 78.
        QCOMPARE(chord->text(), QString("78"));

        child<QRadioButton>(w, "inches")->click();
        // Switching to inches rewrites the sheeting default as the fraction 1/16.
        QCOMPARE(w.field(kDefaultSheeting)->text(), QString("1/16"));
        QTest::keyClicks(w.field(kDefaultSheeting), "/");
        QCOMPARE(w.field(kDefaultSheeting)->text(), QString("1/16/"));  // the filter follows the unit

        // OK asks a question here. On No, the window turns back to millimetres, brings back the
        // chord of 200 over the typed 78, keeps the project in mm and does not accept the dialog.
        platform->messageAnswers = {MessageAnswer::No};
        child<QPushButton>(w, "cmdok")->click();
        QVERIFY(child<QRadioButton>(w, "mm")->isChecked());
        QCOMPARE(w.field(kDefaultChord)->text(), QString("200"));  // the rib's chord
        QCOMPARE(QString::fromStdString(project->unitSuffix()), QString(" mm"));
        QVERIFY(w.result() != QDialog::Accepted);
    }

    void coloursWindowRefusesColourFifteenAndFocusesIt() {
        PrintStylesDialog logic(*project, *settings, *language, *platform, nullptr, "Morvaine");
        PrintStylesWindow w(logic);
        QCOMPARE(w.windowTitle(), lang("FrmLines", "1"));
        // The axes width starts at 1, and its box is disabled.
        QCOMPARE(w.widthField(kAxesWidthField)->text(), QString("1"));
        QVERIFY(!w.widthField(kAxesWidthField)->isEnabled());
        QVERIFY(!child<QPushButton>(w, "cmdtest")->isEnabled());  // no printer handed in
        // The preview has to be taller than 100 pixels.
        QVERIFY(w.findChild<QWidget*>("Picture1")->sizeHint().height() > 100);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        // Colour field 6 is the one stored as the holes pen, as the last check of this test shows.
        QLineEdit* holes = w.colourField(6);
        holes->selectAll();
        // The x is filtered out, so 15 is what reaches the refusal below.
        QTest::keyClicks(holes, "1x5");
        QCOMPARE(holes->text(), QString("15"));
        child<QPushButton>(w, "cmdannuler")->click();  // refused on Cancel too
        QVERIFY(w.isVisible());
        QCOMPARE(platform->lastMessage().text, language->text("FrmLines", "20"));
        QVERIFY(holes->hasFocus());
        QCOMPARE(holes->selectedText(), QString("15"));

        // setText does not emit textEdited, so the signal is emitted by hand for the window's edit
        // handler to see the 5.
        holes->setText("5");
        emit holes->textEdited("5");
        child<QPushButton>(w, "cmdok")->click();
        QVERIFY(!w.isVisible());
        // OK writes the accepted colour into the settings' pen for holes.
        QCOMPARE(settings->pen(LineElement::Holes).colour, 5);
    }

    // The pictures a person checks: no label cut short, in either language.
    void screenshotsInBothLanguages() {
        if (qgetenv("MORVAINE_SCREENSHOT_DIR").isEmpty()) QSKIP("no MORVAINE_SCREENSHOT_DIR");
        // A PDF printer is handed in here, unlike in the colours test above, where no printer
        // leaves Test disabled.
        gui::QtPrinter printer(gui::QtPrinter::Target::Pdf);
        for (const char* name : {"english", "francais"}) {
            useLanguage(name);
            const QString suffix = name == std::string("english") ? "en" : "fr";
            TemplateDefaultsDialog defaults(*project, *settings, *language, *platform, *view);
            TemplateDefaultsWindow d(defaults);
            screenshot(d, "template_defaults_" + suffix + ".png");
            PrintStylesDialog styles(*project, *settings, *language, *platform, &printer, "Morvaine");
            PrintStylesWindow c(styles);
            screenshot(c, "print_colours_" + suffix + ".png");
        }
    }
};

QTEST_MAIN(TestDefaultsWindows)
#include "tst_defaults_windows.moc"
