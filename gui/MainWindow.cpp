#include "MainWindow.h"

namespace morvaine::gui {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName("frmmain");
    setWindowTitle("Morvaine");
    resize(1024, 700);
}

}  // namespace morvaine::gui
