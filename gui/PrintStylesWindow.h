// The print colours and styles window (frmcoul) over the PrintStylesDialog
// logic, with its preview drawn by the logic on a QPainter surface; shown by
// View > Print colours through MainWindowView::showPrintStyles.
#pragma once

#include <QDialog>
#include <QWidget>

#include <array>

class QLineEdit;
class QPushButton;

namespace morvaine {
class PrintStylesDialog;
enum class StyleColumn;
}  // namespace morvaine

namespace morvaine::gui {

// The pens' preview, drawn at true size (millimetres of the screen).
class StylesPreview final : public QWidget {
public:
    StylesPreview(const PrintStylesDialog& logic, QWidget* parent);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const PrintStylesDialog& logic_;
};

class PrintStylesWindow final : public QDialog {
    Q_OBJECT
public:
    explicit PrintStylesWindow(PrintStylesDialog& logic, QWidget* parent = nullptr);

    QLineEdit* colourField(std::size_t row) const { return colours_.at(row); }
    QLineEdit* styleField(std::size_t row) const { return styles_.at(row); }
    QLineEdit* widthField(std::size_t index) const { return widths_.at(index); }

public slots:
    void reject() override;  // Cancel, Escape and the close box: refused while a field is out of range

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showFocus();
    QLineEdit* fieldAt(StyleColumn column, std::size_t row) const;

    PrintStylesDialog& logic_;
    std::array<QLineEdit*, 11> colours_{};
    std::array<QLineEdit*, 11> styles_{};
    std::array<QLineEdit*, 9> widths_{};
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* help_ = nullptr;
    QPushButton* test_ = nullptr;
};

}  // namespace morvaine::gui
