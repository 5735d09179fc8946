/*
 * Prepares what the command-line tools start from. It picks the program folder, reads its settings
 * over the built-in defaults, loads the language texts and switches the rib's unit. It also holds
 * the key check used for typed values and the line-end conversion used for terminal messages.
 */
#include "ToolSettings.h"

#include <filesystem>
#include <iostream>

#include "RibOptions.h"
#include "settings/Language.h"
#include "settings/ProgramFolder.h"
#include "settings/SettingsFile.h"
#include "text/TextHelpers.h"
#include "units/LengthText.h"

namespace morvaine::cli {

bool loadToolSettings(const std::optional<std::string>& home, const std::optional<std::string>& unit,
                      ToolSettings& out, std::string& error) {
    if (home) {
        // An empty --home is refused here; a non-empty one is handed to initProgramFolder as if
        // typed.
        if (home->empty()) {
            error = "--home needs a folder";
            return false;
        }
        std::vector<std::string> homeArgs{"--home", *home};
        if (!initProgramFolder(homeArgs, error)) return false;
    } else if (programFolder().empty()) {
        std::vector<std::string> none;
        std::string ignored;
        // Without --home and with no folder yet, the default folder is tried and its failure
        // ignored.
        initProgramFolder(none, ignored);  // without one the built-in defaults serve
    }
    RibProject& p = out.project;
    Settings& settings = out.settings;
    if (!readBatchSettings(p, settings, error)) return false;
    out.texts = settingsLanguageTexts();
    // The unit is switched only after the settings are read, so their lengths are converted and
    // not reinterpreted.
    if (unit) {
        if (*unit != "mm" && *unit != "in") {
            error = "--unit: '" + *unit + "' is neither mm nor in";
            return false;
        }
        switchUnit(p, *unit == "in" ? Unit::Inches : Unit::Millimetres);
    }
    return true;
}

bool readBatchSettings(RibProject& p, Settings& s, std::string& error) {
    SetDefaultSettings(p, s);
    std::error_code ec;
    // With no folder, or one that is not a directory, the built-in defaults alone serve and the
    // call succeeds.
    if (programFolder().empty() || !std::filesystem::is_directory(programFolder(), ec)) return true;
    const std::string file = programFile(kSettingsFile).string();
    if (const auto problem = settingsFileProblem()) {
        error = file + ": the settings file cannot be used: " + *problem +
                ". Mend it or remove it (the built-in values then serve), or give another --home";
        return false;
    }
    // Without the install marker, the settings file is not read and the defaults stand.
    if (readInstallMarker().empty()) return true;
    EntryErrors ignored;  // a malformed default reads as 0, as in the window
    UnusableSettings unusable;
    ReadAllSettings(p, s, ignored, &unusable);
    // The window tells these at its start; here they are warnings, and the
    // built-in values serve.
    for (const auto& u : unusable)
        std::cerr << "morvaine-cli: warning: " << file << ": [" << u.section << "] " << u.key << " = " << u.value << " "
                  << lengthProblemText(u.problem) << "; " << u.used << " is used instead\n";
    return true;
}

void switchUnit(RibProject& p, Unit unit) {
    // The same unit returns at once. Otherwise, each non-empty text is rewritten from its
    // millimetre value in the new unit, and an empty text stays empty.
    if (unit == p.unit()) return;
    p.lengthUnit = unit;
    for (LengthEntry* e : {&p.chord, &p.sheeting, &p.leStock, &p.teStock, &p.foam.totalHeight, &p.foam.frontMargin,
                           &p.foam.rearMargin})
        if (!trimmed(e->text).empty()) e->text = std::string(trimmed(formatLength(e->mm, unit)));
}

bool boxAccepts(const char* option, const std::string& text, EntryKind kind, Unit unit, std::string& error) {
    // Each byte is checked as unsigned, so bytes above 127 reach acceptsKey as 128..255. An empty
    // text passes.
    for (unsigned char c : text) {
        if (!acceptsKey(kind, unit, c)) {
            error = std::string(option) + ": '" + text + "' holds a character the box does not take";
            return false;
        }
    }
    return true;
}

std::string terminalText(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            const char next = i + 1 < text.size() ? text[i + 1] : '\0';
            // Only an unlike pair merges: CR LF and LF CR give one line end, while CR CR or LF LF
            // give two. So "a\r\nb\n\nc" becomes "a\nb\n\nc".
            if ((next == '\r' || next == '\n') && next != c) ++i;
            out += '\n';
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace morvaine::cli
