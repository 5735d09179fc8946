#include "MainWindow.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Morvaine");
    QApplication::setApplicationVersion(MORVAINE_VERSION);
    morvaine::gui::MainWindow window;
    window.show();
    return app.exec();
}
