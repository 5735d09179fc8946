// Language files: every visible text is the value of a (section, key) pair of
// the current language file "<program folder>/<language>.lng" (INI format,
// read by GetINIFile; no fall-back to another language).
//
// HOW TO LOOK UP A TEXT
//
//     texts.text("FrmMainMessage", "13")
//
// on a `const Texts&` (core/Texts.h; the running program hands in the
// LanguageFile below, tests a MapTexts). Write the section and the key as
// string literals, in one call, as above: the test
// tests/settings/test_language_keys.cpp finds every such call in src/, gui/
// and cli/ with the pattern
//     text( "<section>" , "<key>" )
// and fails when a language file lacks the pair. A lookup whose key is
// computed (a loop over "1".."8", a table) is invisible to that scan: keep
// such keys in a table of (section, key) literals that the test can include,
// as mainTextTable() below does.
#pragma once

#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Texts.h"
#include "core/Variable.h"

namespace morvaine {

class PlatformServices;

// The current language. Looks every text up in its file each time, so a
// file edited or removed while the program runs is followed at once (a
// removed file gives empty texts).
class LanguageFile final : public Texts {
public:
    LanguageFile() = default;
    explicit LanguageFile(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    // "/<name>.lng", the file name GetINIFile takes; empty while no language is set.
    std::string fileName() const;

    std::string text(std::string_view section, std::string_view key) const override;

    // Raised while the language dialog is shown by the start-up choice.
    bool choiceAtStart = false;

private:
    std::string name_;
};

// A name that can be a language: a plain file name (no "/", not "." or
// "..", no line break). The settings file is outside input, so its Langue
// is checked before it becomes part of a path.
bool isLanguageName(std::string_view name);

// The names of the "*.lng" files of a folder without ".lng", sorted without
// regard to letter case.
std::vector<std::string> listLanguages(const std::filesystem::path& folder);
std::vector<std::string> listLanguages();  // of the program folder

// The texts kept in the project (txtOk ... txtRibComponents).
void loadSharedTexts(RibProject& project, const Texts& texts);

// --- main window texts -------------------------------------------------------------

enum class TextRole { Caption, Tooltip };

struct MainTextEntry {
    std::string_view element;  // objectName of the action or widget; "Toolbar1(n)" = toolbar button n
    TextRole role;
    std::string_view section;
    std::string_view key;
};

// Every text of the main window, in the order it is set.
std::span<const MainTextEntry> mainTextTable();

// The (section, key) pairs of the shared texts.
struct SharedTextKey {
    std::string_view section;
    std::string_view key;
};
std::span<const SharedTextKey> sharedTextKeys();

using MainTextSetter =
    std::function<void(std::string_view element, TextRole role, const std::string& text)>;

// Hands every entry of mainTextTable() with its text to set, then reloads the
// shared texts of the project.
void ApplyMainTexts(const Texts& texts, RibProject& project, const MainTextSetter& set);

// --- the language dialog ("lang") ---------------------------------------------------

inline constexpr std::string_view kLanguageDialogBuiltInCaption = "Select your Language";
inline constexpr std::string_view kLanguageListInitialText = "Select";

class LanguageDialog {
public:
    LanguageDialog(LanguageFile& language, RibProject& project) : language_(language), project_(project) {}

    struct View {
        std::vector<std::string> names;  // Combo1's list, sorted
        std::string caption;             // built-in caption at start, else LANGUAGE/2
        std::string shown;               // Combo1's text: "Select" at start, else the current language
        std::string ok;                  // the OK button's caption
    };
    // The caller closes the modeless feature dialogs before opening.
    View open();
    // Picking an entry marks the choice as changed.
    void pick(std::string_view name);
    bool changed() const { return changed_; }
    // OK: when the choice changed, the picked language becomes current, Langue
    // is written and the shared texts reloaded; true then, and the caller
    // applies the main window texts and redraws. The dialog closes either way.
    bool ok();
    // The language the last ok() made current (empty when none): the choice
    // holds for this run even when the settings file could not be written.
    const std::string& accepted() const { return accepted_; }

private:
    LanguageFile& language_;
    RibProject& project_;
    std::string picked_;
    std::string accepted_;
    bool changed_ = false;
};

// --- the choice at start ---------------------------------------------------------

enum class LanguageStart { Chosen, NoLanguageFile };

// Shows the language dialog modally (the window program) or plays a script (tests).
using LanguageDialogRunner = std::function<void(LanguageDialog& dialog)>;

// Reads Language/Langue; while it names no language, shows the dialog and,
// when still nothing is chosen, "Please select a language" (error icon) and
// again. Ends with the language set and the shared texts loaded; the main
// window applies its own texts (ApplyMainTexts) when it loads. When the
// program folder holds no language file, nothing can ever be chosen: shows
// noLanguageFileMessage() (error icon) and returns NoLanguageFile without
// asking; the program should then end.
LanguageStart ChooseLanguageAtStart(LanguageFile& language, RibProject& project,
                                    PlatformServices& platform, const LanguageDialogRunner& runDialog);

std::string noLanguageFileMessage(const std::filesystem::path& folder);

}  // namespace morvaine
