/*
 * Tests choosing the interface language, both at start-up and from the dialog later on. SetUp
 * writes two language files into the temporary program folder, one of them with an upper-case
 * [LANGUAGE] section. choose runs the start-up choice with a runner callback that plays the dialog
 * and may call ok. The tests then check the saved name read back from settings, the name in force,
 * the shared words and the messages. LocaleGuard sets LANG for the length of a test and restores
 * the locale variables afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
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

    // The base SetUp runs first; only then are the language files written into program.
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
        return ChooseLanguageAtStart(language, platform, run);
    }
};

// Only regular files ending in .lng count, listed without the extension and sorted without regard
// to case, so Deutsch comes first. The .txt file, the .bak file and a folder named .lng are
// skipped.
TEST_F(Language, ListsTheLanguageFilesSortedWithoutRegardToCase) {
    EXPECT_EQ(listLanguages(), (std::vector<std::string>{"english", "francais"}));
    writeWhole(program / "Deutsch.lng", "");
    writeWhole(program / "notes.txt", "");
    writeWhole(program / "english.lng.bak", "");
    std::filesystem::create_directory(program / "folder.lng");
    EXPECT_EQ(listLanguages(), (std::vector<std::string>{"Deutsch", "english", "francais"}));
}

// The locale variables a test sets, put back afterwards.
class LocaleGuard {
public:
    // LC_ALL and LC_MESSAGES take precedence over LANG in the POSIX locale lookup, so all three
    // are unset before LANG is set. A null lang leaves all three unset.
    explicit LocaleGuard(const char* lang) {
        for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* v = std::getenv(var);
            saved_.emplace_back(var, v ? std::optional<std::string>(v) : std::nullopt);
            ::unsetenv(var);
        }
        if (lang) ::setenv("LANG", lang, 1);
    }
    ~LocaleGuard() {
        for (const auto& [var, v] : saved_)
            if (v) ::setenv(var, v->c_str(), 1);
            else ::unsetenv(var);
    }

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

// The first run of the runner returns without ok, which counts as closing the dialog. The start
// then shows one information message and runs the dialog again. The second run's ok takes the
// preselected francais, which is saved and loaded.
TEST_F(Language, FirstStartPreselectsTheLanguageOfTheLocaleAndAsksUntilOneIsTaken) {
    LocaleGuard locale("fr_FR.UTF-8");
    int shown = 0;
    const auto result = choose([&](LanguageDialog& dialog) {
        ++shown;
        EXPECT_TRUE(language.choiceAtStart);
        const auto view = dialog.open();
        EXPECT_EQ(view.names, (std::vector<std::string>{"english", "francais"}));
        EXPECT_EQ(view.caption, "Select your Language");
        EXPECT_EQ(view.shown, "francais");
        if (shown == 2) dialog.ok();  // the first time closed by the window frame
    });
    EXPECT_EQ(result, LanguageStart::Chosen);
    EXPECT_EQ(shown, 2);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "Please select a language");
    EXPECT_EQ(platform.messages[0].icon, MessageIcon::Information);
    EXPECT_EQ(readLanguageName(), "francais");
    EXPECT_EQ(language.name(), "francais");
    EXPECT_FALSE(language.choiceAtStart);
    EXPECT_EQ(sharedWord(language, SharedWord::Ok), "D'accord");
    EXPECT_EQ(sharedWord(language, SharedWord::Airfoil), "Profil");
    EXPECT_EQ(sharedWord(language, SharedWord::RibComponents), "Composants");
}

// A locale whose language has a file wins whatever its region. "C" and the empty locale fall back
// to english; without english the first listed name is taken, and an empty list gives "".
TEST(PreferredLanguage, TheLocalesLanguageElseEnglishElseTheFirst) {
    const std::vector<std::string> both{"english", "francais"}, german{"Deutsch", "francais"};
    EXPECT_EQ(preferredLanguage(both, "fr_CA.UTF-8"), "francais");
    EXPECT_EQ(preferredLanguage(both, "en_GB.UTF-8"), "english");
    EXPECT_EQ(preferredLanguage(both, "C"), "english");
    EXPECT_EQ(preferredLanguage(both, ""), "english");
    EXPECT_EQ(preferredLanguage(german, "de_DE"), "Deutsch");
    EXPECT_EQ(preferredLanguage(german, "ja_JP"), "Deutsch");
    EXPECT_EQ(preferredLanguage({}, "fr_FR"), "");
}

TEST_F(Language, AChosenLanguageIsNotAskedAgain) {
    writeLanguageName("english");
    EXPECT_EQ(choose([](LanguageDialog&) { ADD_FAILURE() << "dialog shown"; }), LanguageStart::Chosen);
    EXPECT_EQ(language.name(), "english");
    EXPECT_EQ(sharedWord(language, SharedWord::Cancel), "Cancel");
    EXPECT_TRUE(platform.messages.empty());
}

// A saved name that is a path is treated as no choice, so the dialog is shown once and the picked
// name is used.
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

// With no language files the dialog never runs, and the single message names the program folder.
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

// A folder at the settings path makes the save fail, yet the picked language is still in force.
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

// ok with nothing picked returns false. Picking the current language applies it again, and picking
// english saves it and switches both the texts and the caption.
TEST_F(Language, DialogAfterStartShowsTheCurrentLanguageAndReappliesOnOk) {
    language.setName("francais");
    LanguageDialog dialog(language);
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
    EXPECT_EQ(sharedWord(language, SharedWord::Ok), "OK");
    EXPECT_EQ(dialog.open().caption, "Language");
}

// The map is keyed by element and role, so matching the table's size means every entry was set.
// Exit has no key in the english file and gets an empty text.
TEST_F(Language, ApplyMainTextsSetsEveryElementAndTheSharedTexts) {
    language.setName("english");
    std::map<std::pair<MainElement, TextRole>, std::string> set;
    ApplyMainTexts(language,
                   [&](MainElement element, TextRole role, const std::string& text) { set[{element, role}] = text; });
    EXPECT_EQ(set.size(), mainTextTable().size()) << "each element and role once";
    const MainElement airfoilButton{ElementPlace::CommandButton, Command::OpenAirfoil};
    EXPECT_EQ((set[{airfoilButton, TextRole::Caption}]), "Airfoil");
    EXPECT_EQ((set[{airfoilButton, TextRole::Tooltip}]), "Open an airfoil");
    EXPECT_EQ((set[{{ElementPlace::Action, Command::VariableRibSet}, TextRole::Caption}]), "Set of ribs, variable spacing");
    EXPECT_EQ((set[{{ElementPlace::Action, Command::Exit}, TextRole::Caption}]), "")
        << "a missing key gives an empty text";
    EXPECT_EQ(sharedWord(language, SharedWord::Airfoil), "Airfoil");

    // A language file removed while the program runs gives empty texts.
    std::filesystem::remove(program / "english.lng");
    EXPECT_EQ(language.text("TextButton", "1"), "");
}

}  // namespace
