// The spars editor window (frmlongeron) over the SparsEditor logic: modeless,
// it copies typed texts and clicked options into the logic, calls its
// operations and shows its view. The main window makes it when the spars
// command opens the editor (commands/FeatureEditors.h) and unloads it.
#pragma once

#include <QDialog>

#include <array>
#include <functional>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace morvaine {
class SparsEditor;
}  // namespace morvaine

namespace morvaine::gui {

class EntryNumberRow;

class SparsEditorWindow final : public QDialog {
    Q_OBJECT
public:
    // The logic is already open.
    SparsEditorWindow(SparsEditor& logic, QWidget* parent = nullptr);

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

    SparsEditor& logic_;
    bool unloading_ = false;
    bool updating_ = false;
    EntryNumberRow* numbers_ = nullptr;
    std::array<QLineEdit*, 4> fields_{};
    QGroupBox* choiceFrame_ = nullptr;
    QGroupBox* dimensionsFrame_ = nullptr;
    QGroupBox* sparFrame_ = nullptr;
    QGroupBox* locationFrame_ = nullptr;
    QGroupBox* upperFrame_ = nullptr;
    QGroupBox* lowerFrame_ = nullptr;
    QLabel* numbersLabel_ = nullptr;
    QLabel* locationLabel_ = nullptr;
    QLabel* widthLabel_ = nullptr;
    QLabel* depthLabel_ = nullptr;
    QLabel* widthUnit_ = nullptr;
    QLabel* depthUnit_ = nullptr;
    QLabel* offsetLabel_ = nullptr;
    std::array<QRadioButton*, 2> fromOptions_{};
    std::array<QRadioButton*, 4> kindOptions_{};
    std::array<QRadioButton*, 3> upperOptions_{};
    std::array<QRadioButton*, 3> lowerOptions_{};
    QButtonGroup* fromGroup_ = nullptr;
    QButtonGroup* kindGroup_ = nullptr;
    QButtonGroup* upperGroup_ = nullptr;
    QButtonGroup* lowerGroup_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* remove_ = nullptr;
    QPushButton* modify_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* close_ = nullptr;
    QPushButton* help_ = nullptr;
    QPushButton* apply_ = nullptr;
};

}  // namespace morvaine::gui
