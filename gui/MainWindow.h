#pragma once

#include <QMainWindow>

namespace morvaine::gui {

// The program's main window. For now an empty frame titled "Morvaine"; the
// menus, toolbar and drawing area are wired to MainController as they land.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
};

}  // namespace morvaine::gui
