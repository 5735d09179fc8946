#include "ToolSettings.h"

#include <filesystem>

#include "RibOptions.h"
#include "settings/Language.h"
#include "settings/ProgramFolder.h"
#include "settings/SettingsFile.h"

namespace morvaine::cli {

bool loadToolSettings(const std::optional<std::string>& home, const std::optional<std::string>& unit,
                      ToolSettings& out, std::string& error) {
    if (home) {
        if (home->empty()) {
            error = "--home needs a folder";
            return false;
        }
        std::vector<std::string> homeArgs{"--home", *home};
        if (!initProgramFolder(homeArgs, error)) return false;
    } else if (programFolder().empty()) {
        std::vector<std::string> none;
        std::string ignored;
        initProgramFolder(none, ignored);  // without one the built-in defaults serve
    }
    RibProject& p = out.project;
    Settings& settings = out.settings;
    SetDefaultSettings(p, settings);
    out.texts = settingsLanguageTexts();
    std::error_code ec;
    if (!programFolder().empty() && std::filesystem::is_directory(programFolder(), ec) &&
        !readInstallMarker().empty()) {
        EntryErrors ignored;  // a malformed default reads as 0, as in the window
        ReadAllSettings(p, settings, ignored);
    }
    loadSharedTexts(p, *out.texts);
    if (unit) {
        if (*unit != "mm" && *unit != "in") {
            error = "--unit: '" + *unit + "' is neither mm nor in";
            return false;
        }
        p.unitSuffix = *unit == "in" ? " in" : " mm";
    }
    return true;
}

bool boxAccepts(const char* option, const std::string& text, EntryKind kind, Unit unit, std::string& error) {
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
            if ((next == '\r' || next == '\n') && next != c) ++i;
            out += '\n';
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace morvaine::cli
