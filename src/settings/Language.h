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
// as sharedTextKeys() below and the command table (commands/CommandTable.h) do.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "text/Texts.h"
#include "project/RibProject.h"

namespace morvaine {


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

// Words many windows and outputs share: the buttons' captions and the
// names of the things the program makes.
enum class SharedWord : std::uint8_t { Ok, Cancel, Help, Close, Apply, Airfoil, Chord, Rib, RibComponents };
std::string sharedWord(const Texts& texts, SharedWord word);

// The status bar's unit panel: "Unit: mm", "Unité : in", in the language's own spacing.
std::string unitPanelText(const RibProject& project, const Texts& texts);

// The role of a text of the main window: an action's or button's caption, or a tooltip.
// The window's texts themselves are keys of the command table (commands/CommandTable.h).
enum class TextRole { Caption, Tooltip };

// The (section, key) pairs of the shared texts.
struct SharedTextKey {
    std::string_view section;
    std::string_view key;
};
std::span<const SharedTextKey> sharedTextKeys();

}  // namespace morvaine
