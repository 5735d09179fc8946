/*
 * Turns the build's version text into three numbers and builds from them and the loaded texts the
 * strings of the status panel, the splash screen and the about box. It also holds the start-up
 * question asked when the system's decimal separator is not a point. The version panel shows only
 * major.minor, while the splash and about box use the full major.minor.revision form with the "-F"
 * suffix.
 */
#include "commands/Startup.h"

#include "text/TextHelpers.h"
#include "text/Texts.h"
#include "units/LengthText.h"
#include "text/Errors.h"
#include "platform/PlatformServices.h"
#include "settings/UserStore.h"
#include "morvaine/Version.h"

namespace morvaine {

ProgramVersion parseVersion(const std::string& text) {
    ProgramVersion v;
    int* parts[] = {&v.major, &v.minor, &v.revision};
    std::size_t pos = 0;
    for (int* part : parts) {
        if (pos > text.size()) break;
        const auto dot = text.find('.', pos);
        *part = static_cast<int>(numberValue(text.substr(pos, dot == std::string::npos ? std::string::npos : dot - pos)));
        // The last part has been read, so the remaining fields keep their 0.
        if (dot == std::string::npos) break;
        pos = dot + 1;
    }
    return v;
}

ProgramVersion programVersion() { return parseVersion(MORVAINE_VERSION); }

std::string versionPanelText(const ProgramVersion& v) {
    return " V. " + std::to_string(v.major) + "." + std::to_string(v.minor) + "-F";
}

namespace {
std::string fullVersion(const ProgramVersion& v) {
    return std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.revision);
}
}  // namespace

bool acceptDecimalSeparator(char decimalSeparator, PlatformServices& platform, const Texts& texts) {
    if (decimalSeparator == '.') return true;
    const std::string text = texts.text("Message", "10") + "\r\r" + texts.text("Message", "11") + "\r\r" +
                             texts.text("Message", "12") + "\r\r" + texts.text("Message", "13") + "\r\r" +
                             texts.text("Message", "14") + "\r\r" + texts.text("Message", "15");
    const auto answer =
        platform.message(text, MessageIcon::Error, MessageButtons::YesNo, texts.text("Message", "16"));
    // The question asks whether to quit, so only a Yes answer stops the start; any other answer
    // lets the program go on.
    return answer != MessageAnswer::Yes;
}

SplashTexts splashTexts(const Texts& texts, const ProgramVersion& v) {
    return {texts.text("FrmAbout", "3") + "  " + fullVersion(v) + "-F", texts.text("FrmAbout", "2")};
}

std::string programSourceUrl() { return MORVAINE_SOURCE_URL; }

AboutTexts aboutTexts(const Texts& texts, const std::string& okText, const ProgramVersion& v,
                      const std::string& sourceUrl) {
    AboutTexts a;
    a.caption = texts.text("FrmAbout", "1") + " : " + std::string(kProgramTitle);
    a.title = texts.text("FrmAbout", "2");
    // Same label and full version as the splash line, joined here by " : " instead of two blanks.
    a.version = texts.text("FrmAbout", "3") + " : " + fullVersion(v) + "-F";
    // A line only for what the user has given: no "Registered to :" with nothing after it.
    const std::string name = getUserSetting("Install", "Name");
    const std::string organisation = getUserSetting("Install", "Organisation");
    if (!trimmed(name).empty()) a.name = texts.text("FrmAbout", "4") + " : " + name;
    if (!trimmed(organisation).empty()) a.organisation = texts.text("FrmAbout", "5") + " : " + organisation;
    // With a source address the line is FrmAbout/11 followed by the address; without one it is
    // FrmAbout/12 alone.
    const std::string source =
        sourceUrl.empty() ? texts.text("FrmAbout", "12") : texts.text("FrmAbout", "11") + " " + sourceUrl;
    a.description = texts.text("FrmAbout", "10") + "\n" + source + "\n" + texts.text("FrmAbout", "6");
    a.notice = texts.text("FrmAbout", "13");
    a.translator = texts.text("FrmAbout", "7") + "  " + texts.text("FrmAbout", "8") + "   " +
                   texts.text("FrmAbout", "9");
    a.ok = okCaption(okText);
    return a;
}

}  // namespace morvaine
