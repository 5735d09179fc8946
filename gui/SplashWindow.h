// The splash screen (frmSplash): a picture with the version and the
// presentation line, shown modally over the main window at start. It closes
// after three seconds or when its picture is clicked.
#pragma once

#include <QDialog>

namespace morvaine {
class PlatformServices;
struct SplashTexts;
}  // namespace morvaine

namespace morvaine::gui {

inline constexpr int kSplashMilliseconds = 3000;

class SplashWindow final : public QDialog {
    Q_OBJECT
public:
    SplashWindow(const SplashTexts& texts, PlatformServices& platform, QWidget* parent = nullptr);

    QWidget* picture() const { return picture_; }

private:
    QWidget* picture_ = nullptr;
};

}  // namespace morvaine::gui
