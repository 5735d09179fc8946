// The windows of the rib's value dialogs over their logic (dialogs/
// RibValueDialogs.h, BaseDialogs.h, InsertedTextDialog.h): the modal one-value
// dialog frmInput, and the modeless V-notch square frmbacarre, levelling heel
// frmTalon, foam template frmbloc, inserted text frmInstxt and the structure
// of a built-up wing. Each copies
// typed texts and clicks into its logic, calls its operations and shows its
// view; the main window makes them when commands/RibDialogs.h opens them.
#pragma once

#include <QDialog>

#include <array>
#include <string>
#include <vector>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace morvaine {
class OneValueDialog;
class VNotchSquareDialog;
class HeelDialog;
class FoamTemplateDialog;
class InsertedTextDialog;
class StructureDialog;
}  // namespace morvaine

namespace morvaine::gui {

class OneValueWindow final : public QDialog {
    Q_OBJECT
public:
    // The logic is already open.
    OneValueWindow(OneValueDialog& logic, QWidget* parent = nullptr);
    QLineEdit* field() const { return field_; }

public slots:
    void accept() override;  // OK: stored unless the logic keeps the dialog open
    void reject() override;  // Cancel, Escape and the close box

private:
    OneValueDialog& logic_;
    QLabel* label_ = nullptr;
    QLineEdit* field_ = nullptr;
};

// What the modeless ones share: Escape and the close box go through the
// logic's Close or Cancel, an unload does not.
class ModelessRibWindow : public QDialog {
    Q_OBJECT
public:
    explicit ModelessRibWindow(QWidget* parent);
    // Shows the logic's view again.
    virtual void refresh() = 0;
    // Closes without asking the logic.
    void unload();

public slots:
    void reject() override;

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    // The logic's Close or Cancel; false keeps the window open.
    virtual bool closeByUser() = 0;
    QPushButton* button(const char* name, const std::string& text);
    // Fields whose keys and typed texts go to the logic, known by their
    // index; selectOnFocus selects a field's whole text when it takes the focus.
    void watchFields(const std::vector<QLineEdit*>& fields, bool selectOnFocus = false);
    virtual bool acceptsKey(int field, int key) const = 0;
    virtual void setField(int field, const QString& text) = 0;
    static void showText(QLineEdit* field, const std::string& text);

    bool updating_ = false;

private:
    bool unloading_ = false;
};

class VNotchSquareWindow final : public ModelessRibWindow {
    Q_OBJECT
public:
    VNotchSquareWindow(VNotchSquareDialog& logic, QWidget* parent = nullptr);
    QLineEdit* field(int i) const { return fields_.at(static_cast<std::size_t>(i)); }
    void refresh() override;

protected:
    bool closeByUser() override;
    bool acceptsKey(int field, int key) const override;
    void setField(int field, const QString& text) override;

private:
    VNotchSquareDialog& logic_;
    std::array<QLineEdit*, 3> fields_{};
};

class HeelWindow final : public ModelessRibWindow {
    Q_OBJECT
public:
    HeelWindow(HeelDialog& logic, QWidget* parent = nullptr);
    QLineEdit* field(int i) const { return fields_.at(static_cast<std::size_t>(i)); }
    void refresh() override;

protected:
    bool closeByUser() override;
    bool acceptsKey(int field, int key) const override;
    void setField(int field, const QString& text) override;

private:
    HeelDialog& logic_;
    std::array<QLineEdit*, 4> fields_{};
    QLabel* total_ = nullptr;
    QLabel* level_ = nullptr;
};

class FoamTemplateWindow final : public ModelessRibWindow {
    Q_OBJECT
public:
    FoamTemplateWindow(FoamTemplateDialog& logic, QWidget* parent = nullptr);
    QLineEdit* field(int i) const { return fields_.at(static_cast<std::size_t>(i)); }
    void refresh() override;

protected:
    bool closeByUser() override;
    bool acceptsKey(int field, int key) const override;
    void setField(int field, const QString& text) override;

private:
    FoamTemplateDialog& logic_;
    std::array<QLineEdit*, 6> fields_{};
    std::array<QRadioButton*, 2> cutOptions_{};
    QButtonGroup* cutGroup_ = nullptr;
    QLabel* length_ = nullptr;
    std::array<QLabel*, 2> depthCaptions_{};
    std::array<QLabel*, 2> depths_{};
};

class InsertedTextWindow final : public ModelessRibWindow {
    Q_OBJECT
public:
    InsertedTextWindow(InsertedTextDialog& logic, QWidget* parent = nullptr);
    QLineEdit* field(int i) const { return fields_.at(static_cast<std::size_t>(i)); }
    QComboBox* sizeList() const { return sizes_; }
    void refresh() override;

protected:
    bool closeByUser() override;
    bool acceptsKey(int field, int key) const override;
    void setField(int field, const QString& text) override;

private:
    InsertedTextDialog& logic_;
    std::array<QLineEdit*, 3> fields_{};
    QComboBox* sizes_ = nullptr;
};

// Jig tabs, sheeting and capstrips, control-surface cut and half rib, one
// page each. Boxes 0..23 are the tab table (row * 3 + column), then the
// other fields in the order of StructureField.
class StructureWindow final : public ModelessRibWindow {
    Q_OBJECT
public:
    StructureWindow(StructureDialog& logic, QWidget* parent = nullptr);
    QLineEdit* field(int i) const { return fields_.at(static_cast<std::size_t>(i)); }
    QTabWidget* pages() const { return pages_; }
    QRadioButton* boardMode(int i) const { return boardModes_.at(static_cast<std::size_t>(i)); }
    void refresh() override;

protected:
    bool closeByUser() override;
    bool acceptsKey(int field, int key) const override;
    void setField(int field, const QString& text) override;

private:
    StructureDialog& logic_;
    std::vector<QLineEdit*> fields_;
    std::array<QRadioButton*, 3> boardModes_{};
    QButtonGroup* boardGroup_ = nullptr;
    QTabWidget* pages_ = nullptr;
};

}  // namespace morvaine::gui
