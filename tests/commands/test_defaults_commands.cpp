// View > Template defaults and View > Print colours through the controller:
// the dialogs' logic with the scripted platform and the recording view.
#include <gtest/gtest.h>

#include "ControllerFixture.h"
#include "FakePrinter.h"
#include "SettingsFixture.h"
#include "settings/UserStore.h"

namespace morvaine::test {
namespace {

// The rib on screen and the page margin are set apart from the stored defaults and from the
// built-in page setup. Each test can then tell which source a field was filled from.
class TemplateDefaults : public ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        loadWindow();
        chooseAirfoil("naca2412.dat");
        project.chord.set("180", 180);  // the rib on screen differs from the stored defaults
        settings.marginTop.set("12", 12);  // and the page setup from the built-in one
        project.modified = true;
    }
    // Opens the dialog, plays the script, and returns what the script left.
    void run(const std::function<void(TemplateDefaultsDialog&)>& script) {
        view.defaultsScript = script;
        // An ASSERT in this void helper ends only run(). The test's later checks still execute.
        ASSERT_TRUE(controller->runCommand(Command::TemplateDefaults));
    }
};

TEST_F(TemplateDefaults, OpensWithTheStoredTextsNotTheRibOnScreen) {
    run([&](TemplateDefaultsDialog& d) {
        // Opening reads the defaults from the settings file.
        d.open();
        const TemplateDefaultsView& v = d.view();
        EXPECT_EQ(v.caption, text("FrmDefaut", "1"));
        // The stored 200, not the 180 chord on screen.
        EXPECT_EQ(v.fields[kDefaultChord], "200");
        EXPECT_EQ(v.fields[kDefaultSheeting], "1.5");
        EXPECT_EQ(v.unitSuffix, " mm");
        EXPECT_TRUE(v.metric);
        // The airfoil folder shows the fixture's airfoils folder.
        EXPECT_EQ(v.airfoilFolder, airfoils.string());
        d.cancel();
    });
}

TEST_F(TemplateDefaults, EnglishThenNoKeepsMillimetresAndTheRibTexts) {
    run([&](TemplateDefaultsDialog& d) {
        d.open();
        // Switching to English converts at once. Sheeting becomes 1/16, the top margin 1/2 and the
        // print position 50.8 mm (2 × 25.4). The unit panel changes, and '/' is accepted for
        // fractional inches.
        d.clickEnglish();
        EXPECT_EQ(d.view().fields[kDefaultSheeting], "1/16");
        EXPECT_EQ(settings.marginTop.text, "1/2");
        EXPECT_FLOAT_EQ(settings.printPosition.mm, 50.8f);
        EXPECT_EQ(view.panels[kPanelUnit], "Unit: in");
        EXPECT_TRUE(d.acceptsKey('/'));

        // Saving with a changed unit asks Yes/No with No preselected (button 1). This No answers
        // it.
        platform.messageAnswers = {MessageAnswer::No};
        EXPECT_EQ(d.save(), DefaultsSaved::NotSaved);
        const MessageRequest& q = platform.lastMessage();
        EXPECT_EQ(q.text, text("FrmDefaut", "17") + "\r\n" + text("FrmDefaut", "18"));
        EXPECT_EQ(q.buttons, MessageButtons::YesNo);
        EXPECT_EQ(q.defaultButton, 1);  // No preselected

        // After No, the dialog and the project are back in millimetres. The chord field shows the
        // rib's text, the margin is the user's 12 again, and '/' is refused.
        const TemplateDefaultsView& v = d.view();
        EXPECT_TRUE(v.metric);
        EXPECT_EQ(v.unitSuffix, " mm");
        EXPECT_EQ(v.fields[kDefaultChord], "180");  // the rib's, not the stored 200
        EXPECT_EQ(project.unitSuffix(), " mm");
        EXPECT_EQ(view.panels[kPanelUnit], "Unit: mm");
        EXPECT_FALSE(d.acceptsKey('/'));
        EXPECT_EQ(settings.marginTop.text, "12");
        d.cancel();
    });
    // The unit in the settings file stays millimetres, and no close was requested.
    EXPECT_EQ(setting("Defaut", "unit"), "mm");
    EXPECT_EQ(view.closeRequests, 0);
}

TEST_F(TemplateDefaults, SaveWithTheSameUnitWritesDefaultsMarginsAndFoldersAndKeepsRunning) {
    const auto folder = (root / "mine").string();
    run([&](TemplateDefaultsDialog& d) {
        d.open();
        d.editField(kDefaultChord, "250");
        d.editField(kDefaultFoamHeight, "30");
        // The answer the folder browser takes for the airfoil folder.
        platform.folderAnswers = {folder};
        d.browseAirfoilFolder();
        EXPECT_EQ(d.save(), DefaultsSaved::Saved);
    });
    EXPECT_TRUE(platform.messages.empty());  // no question without a unit change
    EXPECT_EQ(setting("Defaut", "cordeAfich"), "250");
    EXPECT_EQ(setting("Defaut", "HTblocAfich"), "30");
    EXPECT_EQ(setting("Marges", "MargeHaut"), "12");
    // The chosen folder goes to the settings file and to the user store. The user store also
    // receives the generated-airfoil folder.
    EXPECT_EQ(setting("Repertoires", "RepProfil"), folder);
    EXPECT_EQ(getUserSetting("Install", "RepAirfoil"), folder);
    EXPECT_EQ(getUserSetting("Install", "RepEvol"), generated.string());
    // Saving also applies the new chord and foam height to the rib on screen.
    EXPECT_EQ(project.chord.text, "250");
    EXPECT_FLOAT_EQ(project.chord.mm, 250);
    EXPECT_FLOAT_EQ(project.foam.totalHeight.mm, 30);
    EXPECT_EQ(project.lastAirfoilFolder, folder);
    EXPECT_EQ(view.closeRequests, 0);
}

// The unit change confirmed: the file gets the new unit, its defaults and its
// page values; the program ends through the window's closing (which asks about
// the unsaved rib), and a refused close leaves a consistent rib in the old unit.
TEST_F(TemplateDefaults, ConfirmedUnitChangeStoresItAndClosesThroughTheNormalPath) {
    run([&](TemplateDefaultsDialog& d) {
        d.open();
        d.clickEnglish();
        // A fractional inch text, stored exactly as typed.
        d.editField(kDefaultChord, "7.1/2");
        platform.messageAnswers = {MessageAnswer::Yes};
        EXPECT_EQ(d.save(), DefaultsSaved::UnitChangeSaved);
    });
    EXPECT_EQ(setting("Defaut", "unit"), "in");
    // The inch defaults and page values reach the file along with the new unit.
    EXPECT_EQ(setting("Defaut", "cordeAfich"), "7.1/2");
    EXPECT_EQ(setting("Defaut", "EpCoffrageAfich"), "1/16");
    EXPECT_EQ(setting("Marges", "MargeHaut"), "1/2");
    EXPECT_EQ(setting("Marges", "NumIndex"), "1");
    // Exactly one close request, which then goes through the window's ordinary closing.
    EXPECT_EQ(view.closeRequests, 1);

    // The window's close asks, the rib being modified; No keeps the program.
    platform.messageAnswers = {MessageAnswer::No};
    // queryClose returns false when the unsaved-rib question is answered No. The rib, the margin
    // and the unit panel are then back in millimetres, as before the dialog.
    EXPECT_FALSE(controller->queryClose());
    EXPECT_EQ(platform.lastMessage().text, text("FrmMainMessage", "4"));
    EXPECT_EQ(project.unitSuffix(), " mm");
    EXPECT_EQ(project.chord.text, "180");
    EXPECT_FLOAT_EQ(project.chord.mm, 180);
    EXPECT_EQ(settings.marginTop.text, "12");
    EXPECT_EQ(view.panels[kPanelUnit], "Unit: mm");
}

TEST_F(TemplateDefaults, CancelGoesBackToTheOpeningUnitAndPageValues) {
    run([&](TemplateDefaultsDialog& d) {
        d.open();
        d.clickEnglish();
        d.clickMetric();  // back in the opening unit: the user's page values, not the built-in ones
        EXPECT_EQ(settings.marginTop.text, "12");
        d.clickEnglish();
        // Cancelling from English restores the unit and the page values the dialog opened with.
        d.cancel();
    });
    EXPECT_EQ(project.unitSuffix(), " mm");
    EXPECT_EQ(settings.marginTop.text, "12");
    EXPECT_EQ(settings.paperIndex, 0);
    EXPECT_EQ(view.panels[kPanelUnit], "Unit: mm");
    // Cancel writes nothing: the stored chord is still 200.
    EXPECT_EQ(setting("Defaut", "cordeAfich"), "200");
}

// --- print colours -------------------------------------------------------------------------

class PrintColours : public ControllerTest {
protected:
    // A fake printer that records orientation, paper and the order of calls.
    FakePrinter printer;
    std::unique_ptr<PrintStylesDialog> dialog;
    void SetUp() override {
        ControllerTest::SetUp();
        loadWindow();
        // The dialog is built directly over the fixture's project, settings and printer, then
        // opened once.
        dialog = std::make_unique<PrintStylesDialog>(project, settings, language, platform, &printer, "Morvaine");
        dialog->open();
    }
};

TEST_F(PrintColours, OpensFromThePensWithTheAxesWidthFixedAtOne) {
    settings.pen(LineElement::Axes).width = 3;  // whatever memory says, the axes draw at 1
    // Reopened so that the view reads the pen width changed above.
    dialog->open();
    const PrintStylesView& v = dialog->view();
    // Row 2 is the axes row.
    EXPECT_EQ(v.colours[2], "12");  // coulaxe
    EXPECT_EQ(v.styles[2], "3");    // lineaxe
    EXPECT_EQ(v.widths[kAxesWidthField], "1");
    EXPECT_EQ(v.rowLabels[2], text("FrmLines", "7"));
    // The axes width field is disabled. An edit to it leaves "1", and OK stores 1 whatever the pen
    // held before.
    EXPECT_FALSE(dialog->fieldEnabled({StyleColumn::Width, kAxesWidthField}));
    dialog->editField({StyleColumn::Width, kAxesWidthField}, "3");
    EXPECT_EQ(dialog->view().widths[kAxesWidthField], "1");
    dialog->editField({StyleColumn::Width, 0}, "3");
    // OK stores the pens and writes the settings file, as the Eprlines value shows.
    ASSERT_TRUE(dialog->ok());
    EXPECT_EQ(settings.pen(LineElement::Axes).width, 1);
    EXPECT_EQ(settings.pen(LineElement::Airfoil).width, 3);
    EXPECT_EQ(setting("Eprlines", "profil"), "3");
}

// Rows are checked top to bottom, colours before styles before widths: the
// first faulty field is the one focused, on OK and on Cancel alike.
TEST_F(PrintColours, OutOfRangeValuesAreRefusedWithTheFirstFaultyFieldFocused) {
    // Each case gives the edits to make, the field that must take focus and the FrmLines key of
    // the expected warning.
    struct Case {
        std::vector<std::pair<StyleField, std::string>> edits;
        StyleField focused;
        const char* message;
    };
    // The second case shows that every colour is checked before any style: colour row 10 wins over
    // style row 0. The first case shows that among colours the upper row, 4, wins. The last case
    // shows that an empty colour is refused like an out-of-range one.
    const Case cases[] = {
        {{{{StyleColumn::Colour, 7}, "15"}, {{StyleColumn::Colour, 4}, "15"}}, {StyleColumn::Colour, 4}, "20"},
        {{{{StyleColumn::Colour, 10}, "15"}, {{StyleColumn::Style, 0}, "9"}}, {StyleColumn::Colour, 10}, "20"},
        {{{{StyleColumn::Style, 3}, "5"}}, {StyleColumn::Style, 3}, "21"},
        {{{{StyleColumn::Width, 5}, "0"}}, {StyleColumn::Width, 5}, "22"},
        {{{{StyleColumn::Colour, 1}, ""}}, {StyleColumn::Colour, 1}, "20"},
    };
    // A snapshot of the settings file, proving that no refused case writes it.
    const std::string fileBefore = readWhole(program / "morvaine.ini");
    for (const Case& c : cases) {
        // OK and Cancel both validate: each returns false with exactly one warning.
        for (bool viaOk : {true, false}) {
            dialog->open();
            platform.messages.clear();
            for (const auto& [field, value] : c.edits) dialog->editField(field, value);
            EXPECT_FALSE(viaOk ? dialog->ok() : dialog->cancel()) << c.message;
            ASSERT_EQ(platform.messages.size(), 1u);
            EXPECT_EQ(platform.lastMessage().text, text("FrmLines", c.message));
            EXPECT_EQ(platform.lastMessage().icon, MessageIcon::Warning);
            EXPECT_EQ(platform.lastMessage().title, text("FrmLines", "1"));
            EXPECT_EQ(dialog->view().focus, c.focused) << c.message;
        }
    }
    // The spar pen keeps its earlier colour 13, so no case stored anything.
    EXPECT_EQ(settings.pen(LineElement::Spars).colour, 13);  // nothing stored
    EXPECT_EQ(readWhole(program / "morvaine.ini"), fileBefore);
}

TEST_F(PrintColours, OkStoresAndWritesCancelDoesNot) {
    dialog->editField({StyleColumn::Colour, 0}, "4");
    dialog->editField({StyleColumn::Style, 0}, "2");
    // Cancel returns true and stores nothing. It keeps the edited fields, so the OK that follows
    // still stores them.
    EXPECT_TRUE(dialog->cancel());
    EXPECT_EQ(settings.pen(LineElement::Airfoil).colour, 0);
    ASSERT_TRUE(dialog->ok());
    EXPECT_EQ(settings.pen(LineElement::Airfoil).colour, 4);
    // Style 2 maps to LineStyle::Dot.
    EXPECT_EQ(settings.pen(LineElement::Airfoil).style, LineStyle::Dot);
    EXPECT_EQ(setting("Couleurs", "coulprofil"), "4");
    EXPECT_EQ(setting("StyleLignes", "lineprofil"), "2");
}

TEST_F(PrintColours, KeyFilters) {
    struct Row {
        StyleColumn column;
        const char* accepted;
        const char* refused;
    };
    // Colours take any digit, styles 0 to 4 and widths 1 to 3. Backspace is accepted in every
    // column.
    for (const Row& r : {Row{StyleColumn::Colour, "0123456789", ".-a/"}, Row{StyleColumn::Style, "01234", "56789."},
                         Row{StyleColumn::Width, "123", "04."}}) {
        for (const char* k = r.accepted; *k; ++k) EXPECT_TRUE(PrintStylesDialog::acceptsKey(r.column, *k)) << *k;
        for (const char* k = r.refused; *k; ++k) EXPECT_FALSE(PrintStylesDialog::acceptsKey(r.column, *k)) << *k;
        EXPECT_TRUE(PrintStylesDialog::acceptsKey(r.column, kBackspace));
    }
}

TEST_F(PrintColours, TestPageGoesToThePrinterInPortraitAndIsAnnounced) {
    // The test page prints portrait on A4, opening a page and ending it. It is then announced
    // under the program title, and busy is cleared.
    dialog->printTestPage();
    EXPECT_EQ(printer.orientation, PageOrientation::Portrait);
    EXPECT_EQ(printer.paperCode, kPaperA4);
    EXPECT_EQ((std::vector<std::string>{"portrait", "paper 9", "begin", "end"}), printer.events);
    EXPECT_EQ(platform.lastMessage().text, text("FrmLines", "23"));
    EXPECT_EQ(platform.lastMessage().title, "Morvaine");
    EXPECT_FALSE(platform.busy);
}

TEST_F(PrintColours, TestPageToAFileAsksForItAndAFailureIsTold) {
    // Printing to a file asks for a file name first. With no answer queued, nothing reaches the
    // printer.
    printer.toFile = true;
    dialog->printTestPage();  // the file dialog cancelled: nothing printed
    EXPECT_TRUE(printer.events.empty());

    platform.saveFileAnswers = {"/tmp/page.pdf"};
    dialog->printTestPage();
    // The chosen name is given to the printer and shown in the announcement after a line break.
    EXPECT_EQ(printer.outputFile, "/tmp/page.pdf");
    EXPECT_EQ(platform.lastMessage().text, text("FrmLines", "24") + "\r\n/tmp/page.pdf");

    // A failure at the start of the page aborts the job. The message starts with the Erreur 3
    // text, and busy is cleared even so.
    printer.failOnBegin = true;
    dialog->printTestPage();
    EXPECT_EQ(printer.events.back(), "abort");
    EXPECT_EQ(platform.lastMessage().text.rfind(text("Erreur", "3"), 0), 0u);
    EXPECT_FALSE(platform.busy);
}

TEST_F(PrintColours, BothCommandsAreWiredAndRedrawAfterwards) {
    int shown = 0;
    // The script cancels, so the colours command is shown to run the dialog without storing
    // anything.
    view.stylesScript = [&](PrintStylesDialog& d) {
        d.open();
        ++shown;
        EXPECT_TRUE(d.cancel());
    };
    EXPECT_TRUE(controller->runCommand(Command::PrintColours));
    EXPECT_EQ(shown, 1);
    chooseAirfoil("naca2412.dat");
    const int drawings = view.drawings;
    view.defaultsScript = [](TemplateDefaultsDialog& d) {
        d.open();
        d.cancel();
    };
    EXPECT_TRUE(controller->runCommand(Command::TemplateDefaults));
    // The defaults command redraws once even when its dialog is cancelled.
    EXPECT_EQ(view.drawings, drawings + 1);
}

}  // namespace
}  // namespace morvaine::test
