// Start-up steps that decide something (the decimal-point warning), and the
// texts of the version panel, the splash screen and the about box.
#pragma once

#include <string>

namespace morvaine {

class PlatformServices;
class Texts;

struct ProgramVersion {
    int major = 0, minor = 0, revision = 0;
};
// From the build's version text "major.minor.revision".
ProgramVersion programVersion();
ProgramVersion parseVersion(const std::string& text);

// Status panel 1: " V. 0.1-F".
std::string versionPanelText(const ProgramVersion& v = programVersion());

// When the system's decimal separator is not ".", asks whether to quit
// (Message/10..15, titled Message/16, error icon, Yes/No). True to go on.
bool acceptDecimalSeparator(char decimalSeparator, PlatformServices& platform, const Texts& texts);

struct SplashTexts {
    std::string version;       // lblversion: FrmAbout/3, two blanks, 0.1.0-F
    std::string presentation;  // lblpresentation: FrmAbout/2
};
SplashTexts splashTexts(const Texts& texts, const ProgramVersion& v = programVersion());

struct AboutTexts {
    std::string caption;      // FrmAbout/1 " : " Morvaine
    std::string title;        // FrmAbout/2
    std::string version;      // FrmAbout/3 " : " 0.1.0-F
    std::string name;         // FrmAbout/4 " : " the user's name from the per-user store; empty without one
    std::string organisation; // FrmAbout/5 " : " ...; empty without one
    std::string description;  // the licence line, the source line, then FrmAbout/6
    std::string notice;       // FrmAbout/13: check the print against a ruler
    std::string translator;   // FrmAbout/7 "  " 8 "   " 9
    std::string ok;
};
// The build's MORVAINE_SOURCE_URL.
std::string programSourceUrl();
// Name and organisation come from the per-user store (Install/Name, Organisation).
// sourceUrl is where the source code can be had; empty, the line says it
// ships with the source package.
AboutTexts aboutTexts(const Texts& texts, const std::string& okText,
                      const ProgramVersion& v = programVersion(), const std::string& sourceUrl = programSourceUrl());

}  // namespace morvaine
