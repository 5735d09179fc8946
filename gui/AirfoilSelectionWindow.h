// The airfoil selection dialog (frmopen): places, folder tree, file list,
// file type, the preview and the labels, over the AirfoilSelection logic.
// There are no drives here: the place list offers the home folder, the
// root and the mounted media, and the tree starts at the last airfoil folder.
#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeView;

namespace morvaine {
class AirfoilSelection;
}

namespace morvaine::gui {

class AirfoilPreview;

class AirfoilSelectionWindow final : public QDialog {
    Q_OBJECT
public:
    AirfoilSelectionWindow(AirfoilSelection& logic, QWidget* parent = nullptr);

    // Moves the folder tree to a folder (as a click in the tree does).
    void goToFolder(const QString& folder);
    QListWidget* fileList() const { return files_; }
    QLineEdit* nameBox() const { return name_; }
    AirfoilPreview* preview() const { return preview_; }

    void reject() override;

private:
    void refreshFiles();
    void refreshLabels();
    void finishIfClosed();
    void followLogicFolder();

    AirfoilSelection& logic_;
    QComboBox* places_ = nullptr;
    QTreeView* tree_ = nullptr;
    QFileSystemModel* model_ = nullptr;
    QListWidget* files_ = nullptr;
    QComboBox* types_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLabel* label1_ = nullptr;
    QLabel* label2_ = nullptr;
    QLabel* path_ = nullptr;
    QCheckBox* keep_ = nullptr;
    QLabel* keepLabel_ = nullptr;
    QLabel* label3_ = nullptr;
    AirfoilPreview* preview_ = nullptr;
};

// The preview drawn in twips: the chord line and the points in red.
class AirfoilPreview final : public QWidget {
    Q_OBJECT
public:
    AirfoilPreview(AirfoilSelection& logic, QWidget* parent);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AirfoilSelection& logic_;
};

}  // namespace morvaine::gui
