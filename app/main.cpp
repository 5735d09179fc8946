// The window program. Start-up order: program folder, language, decimal-point
// warning, title, main window, splash screen, first-start steps.
//
//   morvaine [--home DIR] [--no-splash] [--quit-after-show] [FILE.mrv]
//
// --no-splash skips the splash screen (tests, measurements);
// --quit-after-show ends as soon as the main window has been painted once
// (start-up time measurements), without any question; it writes the line
// "shown" on the standard output at that moment.
// FILE.mrv opens that rib components file once the window is up.
#include "text/TextHelpers.h"
#include <QApplication>
#include <QLocale>
#include <QTimer>

#include <clocale>
#include <iostream>
#include <string>
#include <vector>

#include "SplashWindow.h"
#include "LanguageWindow.h"
#include "MainWindow.h"
#include "QPainterSurface.h"
#include "QtPlatformServices.h"
#include "commands/Startup.h"
#include "morvaine/Version.h"
#include "project/RibProject.h"
#include "text/Errors.h"
#include "settings/ProgramFolder.h"
#include "formats/IniFile.h"
#include "dialogs/LanguageDialog.h"
#include "settings/Language.h"
#include "settings/SettingsFile.h"

using namespace morvaine;

int main(int argc, char** argv) {
    // Closed by SIGTERM (a session ending) or Ctrl+C: no temporary is left behind.
    morvaine::cleanUpOnTermination();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Morvaine");
    QApplication::setApplicationVersion(MORVAINE_VERSION);

    // The regional decimal separator is read once; every number is then read
    // and written with "." whatever the region.
    const QString point = QLocale::system().decimalPoint();
    const char decimalSeparator = point.isEmpty() ? '.' : static_cast<char>(point.at(0).toLatin1());
    std::setlocale(LC_NUMERIC, "C");

    std::vector<std::string> args;
    for (const QString& a : app.arguments().mid(1)) args.push_back(a.toStdString());
    gui::QtPlatformServices platform;
    std::string error;
    if (!initProgramFolder(args, error)) {
        platform.message(error, MessageIcon::Error, MessageButtons::Ok, std::string(kProgramTitle));
        return 1;
    }
    bool splash = true, quitAfterShow = false;
    std::string projectFile;
    for (const auto& a : args) {
        if (a == "--no-splash")
            splash = false;
        else if (a == "--quit-after-show")
            quitAfterShow = true;
        else if (!a.starts_with("--"))
            projectFile = a;
        else {
            std::cerr << "morvaine: unknown option " << a
                      << "\nusage: morvaine [--home DIR] [--no-splash] [--quit-after-show] [FILE.mrv]\n";
            return 2;
        }
    }

    setIniFailureHandler([&platform](int number, const std::string& description, const std::string& operation) {
        platform.message(iniFailureText(number, description, operation), MessageIcon::Error, MessageButtons::Ok,
                         std::string(kProgramTitle));
    });
    QPainterSurface::registerFontSubstitutes();

    RibProject project;
    Settings settings;
    LanguageFile language;

    // 1. The language, chosen in the language dialog at the very first start.
    const auto runDialog = [](LanguageDialog& dialog) {
        gui::LanguageWindow d(dialog);
        d.exec();
    };
    if (ChooseLanguageAtStart(language, platform, runDialog) == LanguageStart::NoLanguageFile) {
        platform.message(noLanguageFileMessage(programFolder()), MessageIcon::Error, MessageButtons::Ok,
                         std::string(kProgramTitle));
        return 1;
    }
    // 2. The decimal separator.
    if (!acceptDecimalSeparator(decimalSeparator, platform, language)) return 0;

    // 3, 4. Title and main window.
    gui::MainWindow window(project, settings, language, language, platform);
    platform.setParentWidget(&window);
    MainController& controller = window.controller();
    controller.load();
    window.show();

    if (quitAfterShow) {
        QObject::connect(&window, &gui::MainWindow::firstShown, &window, [] { std::cout << "shown" << std::endl; });
        QObject::connect(
            &window, &gui::MainWindow::firstShown, &window, [&window] { window.closeWithoutAsking(); },
            Qt::QueuedConnection);
        return app.exec();
    }

    // 5. The splash screen over the window; 6. the first-start steps.
    if (splash) {
        gui::SplashWindow s(splashTexts(language), platform, &window);
        s.exec();
    }
    controller.finishStartUp();

    if (!projectFile.empty()) controller.openProjectFile(projectFile);
    return app.exec();
}
