// The toolkit's dialogs behind PlatformServices: message boxes, open and save
// file dialogs, the folder picker, the input box and the busy pointer.
#pragma once

#include <memory>

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <string>
#include <string_view>

#include "platform/PlatformServices.h"

class QTranslator;

namespace morvaine::gui {

class QtPlatformServices final : public PlatformServices {
public:
    explicit QtPlatformServices(QWidget* parent = nullptr);
    ~QtPlatformServices() override;
    // The window the dialogs are centred on (the main window once it exists).
    void setParentWidget(QWidget* parent) { parent_ = parent; }

    MessageAnswer message(const MessageRequest& request) override;
    using PlatformServices::message;
    std::optional<std::string> openFile(const FileDialogRequest& request) override;
    std::optional<std::string> saveFile(const FileDialogRequest& request) override;
    std::optional<std::string> pickFolder(const std::string& caption) override;
    void setBusy(bool busy) override;
    void showHelp(const HelpRequest& request) override;
    void closeHelp() override;
    // The help window; null until help was first opened, and after closeHelp.
    QWidget* helpWindow() const;
    void setNativeFileDialogs(bool native) override { native_ = native; }
    bool nativeFileDialogs() const { return native_; }
    bool busy() const { return busy_; }
    // Loads Qt's own translation (qtbase_<code>) from Qt's translations
    // folder; a code without one leaves Qt's texts in English.
    void setToolkitLanguage(const std::string& code) override;
    // The code whose translation is installed; empty when none is.
    const std::string& toolkitLanguage() const { return toolkitCode_; }

protected:
    std::optional<std::string> askInput(const std::string& prompt, const std::string& title,
                                        const std::string& proposed) override;

private:
    std::optional<std::string> fileDialog(const FileDialogRequest& request, bool save);

    QPointer<QWidget> parent_;
    QPointer<QWidget> help_;
    bool busy_ = false;
    bool native_ = false;
    std::unique_ptr<QTranslator> translator_;
    std::string toolkitCode_;
};

// Qt name filters from a "description|pattern|description|pattern|" text:
// "DXF Files(*.dxf)|*.dxf|" gives "DXF Files (*.dxf)". Several patterns of
// one pair ("*.dat;*.cor") are listed with blanks.
QStringList nameFiltersOf(std::string_view filter);

// CR LF, CR and LF all become one line break.
QString messageText(const std::string& text);

// Paths and texts cross between std::string (UTF-8 texts, file-system bytes
// for paths) and QString here.
inline QString qtext(const std::string& s) { return QString::fromStdString(s); }
QString qpath(const std::string& path);
std::string stdPath(const QString& path);

}  // namespace morvaine::gui
