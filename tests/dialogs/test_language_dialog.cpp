#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "FakePlatform.h"
#include "SettingsFixture.h"
#include "commands/CommandTable.h"
#include "dialogs/LanguageDialog.h"
#include "settings/Language.h"
#include "settings/SettingsFile.h"

using namespace morvaine;
using morvaine::test::FakePlatform;
using morvaine::test::writeWhole;

namespace {

class Language : public morvaine::test::TempFolders {
protected:
    FakePlatform platform;
    RibProject project;
    LanguageFile language;

    void SetUp() override {
        TempFolders::SetUp();
        writeWhole(program / "english.lng",
                   "[Language]\n2=Language\n[TextButton]\n1=OK\n2=Cancel\n"
                   "[MainTolbar]\n11=Airfoil\n12=Open an airfoil\n26=Rib components\n"
                   "[MenuOutils]\n4a=Set of ribs, variable spacing\n");
        writeWhole(program / "francais.lng",
                   "[LANGUAGE]\n2=Langue\n[TextButton]\n1=D'accord\n2=Annuler\n"
                   "[MainTolbar]\n11=Profil\n12=Ouvrir un profil\n26=Composants\n");
    }

    LanguageStart choose(const LanguageDialogRunner& run) {
        return ChooseLanguageAtStart(language, project, platform, run);
    }
};

TEST_F(Language, ListsTheLanguageFilesSortedWithoutRegardToCase) {
    EXPECT_EQ(listLanguages(), (std::vector<std::string>{"english", "francais"}));
    writeWhole(program / "Deutsch.lng", "");
    writeWhole(program / "notes.txt", "");
    writeWhole(program / "english.lng.bak", "");
    std::filesystem::create_directory(program / "folder.lng");
    EXPECT_EQ(listLanguages(), (std::vector<std::string>{"Deutsch", "english", "francais"}));
}

TEST_F(Language, FirstStartAsksUntilALanguageIsPicked) {
    int shown = 0;
    const auto result = choose([&](LanguageDialog& dialog) {
        ++shown;
        EXPECT_TRUE(language.choiceAtStart);
        const auto view = dialog.open();
        EXPECT_EQ(view.names, (std::vector<std::string>{"english", "francais"}));
        EXPECT_EQ(view.caption, "Select your Language");
        EXPECT_EQ(view.shown, "Select");
        if (shown == 2) dialog.pick("francais");
        dialog.ok();  // the first time without a choice
    });
    EXPECT_EQ(result, LanguageStart::Chosen);
    EXPECT_EQ(shown, 2);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "Please select a language");
    EXPECT_EQ(platform.messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(readLanguageName(), "francais");
    EXPECT_EQ(language.name(), "francais");
    EXPECT_FALSE(language.choiceAtStart);
    EXPECT_EQ(project.txtOk, "D'accord");
    EXPECT_EQ(project.txtAirfoil, "Profil");
    EXPECT_EQ(project.txtRibComponents, "Composants");
}

TEST_F(Language, AChosenLanguageIsNotAskedAgain) {
    writeLanguageName("english");
    EXPECT_EQ(choose([](LanguageDialog&) { ADD_FAILURE() << "dialog shown"; }), LanguageStart::Chosen);
    EXPECT_EQ(language.name(), "english");
    EXPECT_EQ(project.txtCancel, "Cancel");
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(Language, ALanguageNameThatIsAPathCountsAsNoChoice) {
    writeLanguageName("../../etc/passwd");
    int shown = 0;
    choose([&](LanguageDialog& d) {
        ++shown;
        d.open();
        d.pick("english");
        d.ok();
    });
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(language.name(), "english");
}

TEST_F(Language, WithoutAnyLanguageFileTheStartEndsInsteadOfAskingForEver) {
    std::filesystem::remove(program / "english.lng");
    std::filesystem::remove(program / "francais.lng");
    int shown = 0;
    EXPECT_EQ(choose([&](LanguageDialog&) { ++shown; }), LanguageStart::NoLanguageFile);
    EXPECT_EQ(shown, 0);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, noLanguageFileMessage(program));
    EXPECT_NE(platform.messages[0].text.find(program.string()), std::string::npos);
}

TEST_F(Language, AChoiceThatCannotBeSavedStillHoldsForThisRun) {
    // The settings file cannot be written (a folder stands in its place).
    std::filesystem::create_directory(program / "morvaine.ini");
    int shown = 0;
    EXPECT_EQ(choose([&](LanguageDialog& d) {
                  ++shown;
                  d.open();
                  d.pick("english");
                  d.ok();
              }),
              LanguageStart::Chosen);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(language.name(), "english");
}

TEST_F(Language, DialogAfterStartShowsTheCurrentLanguageAndReappliesOnOk) {
    language.setName("francais");
    LanguageDialog dialog(language, project);
    auto view = dialog.open();
    EXPECT_EQ(view.caption, "Langue") << "section LANGUAGE matches [LANGUAGE] whatever the case";
    EXPECT_EQ(view.shown, "francais");
    EXPECT_FALSE(dialog.ok()) << "nothing picked: nothing to apply";

    dialog.open();
    dialog.pick("francais");
    EXPECT_TRUE(dialog.ok()) << "the language in force, picked again, is applied again";
    dialog.open();
    dialog.pick("english");
    EXPECT_TRUE(dialog.ok());
    EXPECT_EQ(readLanguageName(), "english");
    EXPECT_EQ(project.txtOk, "OK");
    EXPECT_EQ(dialog.open().caption, "Language");
}

TEST_F(Language, ApplyMainTextsSetsEveryElementAndTheSharedTexts) {
    language.setName("english");
    std::map<std::pair<MainElement, TextRole>, std::string> set;
    ApplyMainTexts(language, project,
                   [&](MainElement element, TextRole role, const std::string& text) { set[{element, role}] = text; });
    EXPECT_EQ(set.size(), mainTextTable().size()) << "each element and role once";
    const MainElement airfoilButton{ElementPlace::CommandButton, Command::OpenAirfoil};
    EXPECT_EQ((set[{airfoilButton, TextRole::Caption}]), "Airfoil");
    EXPECT_EQ((set[{airfoilButton, TextRole::Tooltip}]), "Open an airfoil");
    EXPECT_EQ((set[{{ElementPlace::Action, Command::VariableRibSet}, TextRole::Caption}]), "Set of ribs, variable spacing");
    EXPECT_EQ((set[{{ElementPlace::Action, Command::Exit}, TextRole::Caption}]), "")
        << "a missing key gives an empty text";
    EXPECT_EQ(project.txtAirfoil, "Airfoil");

    // A language file removed while the program runs gives empty texts.
    std::filesystem::remove(program / "english.lng");
    EXPECT_EQ(language.text("TextButton", "1"), "");
}

}  // namespace
