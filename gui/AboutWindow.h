// The about box (frmAbout).
#pragma once

#include <QDialog>

namespace morvaine {
struct AboutTexts;
}

namespace morvaine::gui {

class AboutWindow final : public QDialog {
    Q_OBJECT
public:
    explicit AboutWindow(const AboutTexts& texts, QWidget* parent = nullptr);
};

}  // namespace morvaine::gui
