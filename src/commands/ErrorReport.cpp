/*
 * Builds the standard error report from the language texts and shows it. It also routes every
 * failure of the settings files to an error-icon message box through one handler set at start.
 */
#include "commands/ErrorReport.h"

#include "formats/IniFile.h"
#include "platform/PlatformServices.h"
#include "text/Texts.h"

namespace morvaine {

ErrorReportText errorReportText(const Texts& texts, const ErrorInfo& error, std::string_view placeTag,
                                std::string_view programTitle) {
    const std::string e1 = texts.text("Erreur", "1");
    ErrorReportText r;
    // The description goes after a carriage return, on its own line. Number 53 gives a text that
    // starts with the Erreur/1 text followed by " # 53 ".
    r.text = e1 + " # " + std::to_string(error.number) + " " + texts.text("Erreur", "2") + " " +
             std::string(programTitle) + "\r" + error.description;
    r.title = e1 + std::string(placeTag);
    return r;
}

void reportError(PlatformServices& platform, const Texts& texts, const ErrorInfo& error,
                 std::string_view placeTag, std::string_view programTitle) {
    auto r = errorReportText(texts, error, placeTag, programTitle);
    platform.message(std::move(r.text), MessageIcon::Information, MessageButtons::Ok, std::move(r.title));
}

void showIniFailuresWith(PlatformServices& platform) {
    // The handler keeps a reference to platform, so that object must outlive every later
    // settings-file operation.
    setIniFailureHandler([&platform](int number, const std::string& description, const std::string& operation) {
        platform.message(iniFailureText(number, description, operation), MessageIcon::Error,
                         MessageButtons::Ok, std::string(kProgramTitle));
    });
}

}  // namespace morvaine
