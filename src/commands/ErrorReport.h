// The standard error report every command ends in when something failed.
#pragma once

#include <string>
#include <string_view>

#include "text/Errors.h"

namespace morvaine {

class PlatformServices;
class Texts;

struct ErrorReportText {
    std::string text;
    std::string title;
};

// Text: "Erreur"/"1" # number "Erreur"/"2" program-title CR description.
// Title: "Erreur"/"1" followed by the place tag (which starts with a blank).
ErrorReportText errorReportText(const Texts& texts, const ErrorInfo& error, std::string_view placeTag,
                                std::string_view programTitle = kProgramTitle);

// Shows the standard error report: information icon, OK.
void reportError(PlatformServices& platform, const Texts& texts, const ErrorInfo& error,
                 std::string_view placeTag, std::string_view programTitle = kProgramTitle);

// Shows every failure of the settings, language and per-user files in a
// message box with the error icon: the number, its description, a line break
// and the operation. Set once at start.
void showIniFailuresWith(PlatformServices& platform);

}  // namespace morvaine
