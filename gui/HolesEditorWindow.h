// The holes editor window (frmtrou) over the HolesEditor logic: modeless,
// it copies typed texts and clicked options into the logic, calls its
// operations and shows its view. The main window makes it when the holes
// command opens the editor (commands/FeatureEditors.h) and unloads it.
#pragma once

#include <QDialog>

#include <array>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace morvaine {
class HolesEditor;
}  // namespace morvaine

namespace morvaine::gui {

class EntryNumberRow;

class HolesEditorWindow final : public QDialog {
    Q_OBJECT
public:
    // The logic is already open.
    HolesEditorWindow(HolesEditor& logic, QWidget* parent = nullptr);

    QLineEdit* field(int index) const { return fields_.at(static_cast<std::size_t>(index)); }
    EntryNumberRow* numbers() const { return numbers_; }
    // Shows the logic's view again.
    void refresh();
    // Closes without asking the logic (the editor is unloaded).
    void unload();

public slots:
    void reject() override;  // Escape: as the Close button

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void fieldFocused(int index);

    HolesEditor& logic_;
    bool unloading_ = false;
    bool updating_ = false;
    EntryNumberRow* numbers_ = nullptr;
    std::array<QLineEdit*, 4> fields_{};
    QGroupBox* choiceFrame_ = nullptr;
    QGroupBox* holeFrame_ = nullptr;
    QGroupBox* dimensionsFrame_ = nullptr;
    QGroupBox* locationFrame_ = nullptr;
    QLabel* numbersLabel_ = nullptr;
    QLabel* locationLabel_ = nullptr;
    QLabel* size1Label_ = nullptr;
    QLabel* size2Label_ = nullptr;
    QLabel* size1Unit_ = nullptr;
    QLabel* size2Unit_ = nullptr;
    QLabel* offsetLabel_ = nullptr;
    QCheckBox* centred_ = nullptr;
    std::array<QRadioButton*, 2> shapeOptions_{};
    std::array<QRadioButton*, 2> fromOptions_{};
    QButtonGroup* shapeGroup_ = nullptr;
    QButtonGroup* fromGroup_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* remove_ = nullptr;
    QPushButton* modify_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* close_ = nullptr;
    QPushButton* help_ = nullptr;
    QPushButton* apply_ = nullptr;
};

}  // namespace morvaine::gui
