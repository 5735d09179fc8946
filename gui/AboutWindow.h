// The about box (frmAbout).
#pragma once

#include <QDialog>

namespace morvaine {
struct AboutTexts;
}

namespace morvaine::gui {

class FrmAbout final : public QDialog {
    Q_OBJECT
public:
    explicit FrmAbout(const AboutTexts& texts, QWidget* parent = nullptr);
};

}  // namespace morvaine::gui
