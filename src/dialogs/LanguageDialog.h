// The language dialog ("lang") and the choice of a language at the first start.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/Language.h"

namespace morvaine {

class PlatformServices;

// --- the language dialog ("lang") ---------------------------------------------------

inline constexpr std::string_view kLanguageDialogBuiltInCaption = "Select your Language";
inline constexpr std::string_view kLanguageListInitialText = "Select";

class LanguageDialog {
public:
    explicit LanguageDialog(LanguageFile& language) : language_(language) {}

    struct View {
        std::vector<std::string> names;  // Combo1's list, sorted
        std::string caption;             // built-in caption at start, else LANGUAGE/2
        std::string shown;               // Combo1's text: the preselected language at start, else the current one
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
    std::string picked_;
    std::string accepted_;
    bool changed_ = false;
};

// --- the choice at start ---------------------------------------------------------

// The language offered first at the first start: the file of the user's
// locale language ("fr_FR.UTF-8" -> francais), else english, else the first
// of names; empty when names is.
std::string preferredLanguage(const std::vector<std::string>& names, std::string_view locale);
// The user's locale for messages: LC_ALL, LC_MESSAGES or LANG, the first set.
std::string userMessagesLocale();
// The two-letter code of a language file's language ("francais" -> "fr");
// empty for a language the program does not know.
std::string languageCode(std::string_view name);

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
LanguageStart ChooseLanguageAtStart(LanguageFile& language,
                                    PlatformServices& platform, const LanguageDialogRunner& runDialog);

std::string noLanguageFileMessage(const std::filesystem::path& folder);

}  // namespace morvaine
