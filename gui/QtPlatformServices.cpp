/*
 * Puts Qt's dialogs behind the program's platform calls: message boxes, file and folder dialogs,
 * the input box, the busy pointer, the help window and the toolkit's own translation. Requests
 * arrive as plain strings and enums and are turned into Qt widgets; answers come back as enums or
 * optional strings, where nullopt means the user cancelled. The shared state is the parent widget
 * the dialogs are centred on, the native-dialog switch and the busy flag. While any dialog is
 * open, a busy pointer is lifted and then restored, so the pointer shown always matches busy_.
 */
#include "QtPlatformServices.h"

#include "HelpWindow.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QTranslator>
#include <QMessageBox>
#include <QPushButton>

namespace morvaine::gui {

// Paths use QFile's file-name encoding rather than the UTF-8 of qtext, and stdPath uses the same
// encoding in reverse, so a path read in is handed back in that encoding.
QString qpath(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }
std::string stdPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

// CR LF is replaced before a lone CR; the other order would make "a\r\nb" two line breaks. For
// example, "a\r\nb\rc" becomes "a\nb\nc".
QString messageText(const std::string& text) {
    QString s = qtext(text);
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

// Items are taken in pairs, and a lone last item is skipped. "DXF Files(*.dxf)|*.dxf|" splits into
// "DXF Files(*.dxf)", "*.dxf" and "", which gives one pair and drops the empty tail.
QStringList nameFiltersOf(std::string_view filter) {
    QStringList parts = qtext(std::string(filter)).split(QLatin1Char('|'));
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        const QString pattern = parts[i + 1].trimmed();
        // A pair with no pattern would be a filter matching nothing, so it is left out.
        if (pattern.isEmpty()) continue;
        // Qt reads the patterns from a trailing parenthesis: drop the one the
        // description may carry and put the pair's own patterns there.
        if (description.endsWith(QLatin1Char(')'))) {
            // The last '(' is used, so "Files (old) (*.x)" keeps "Files (old)" as its description.
            const auto open = description.lastIndexOf(QLatin1Char('('));
            if (open >= 0) description = description.left(open).trimmed();
        }
        QString patterns = pattern;
        // "*.dat;*.cor" becomes "*.dat *.cor", the blank-separated form Qt reads.
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // With no description, the bare patterns serve as the filter's text.
        out << (description.isEmpty() ? patterns : description + QLatin1String(" (") + patterns + QLatin1Char(')'));
    }
    return out;
}

// The request's button set is mapped to up to three Qt standard buttons, and the button Qt returns
// is mapped back to the request's answer enum.
MessageAnswer QtPlatformServices::message(const MessageRequest& request) {
    QMessageBox box(parent_);
    box.setObjectName("MessageBox");
    box.setWindowTitle(request.title.empty() ? QStringLiteral("Morvaine") : qtext(request.title));
    box.setText(messageText(request.text));
    switch (request.icon) {
        case MessageIcon::None: box.setIcon(QMessageBox::NoIcon); break;
        case MessageIcon::Information: box.setIcon(QMessageBox::Information); break;
        case MessageIcon::Warning: box.setIcon(QMessageBox::Warning); break;
        case MessageIcon::Question: box.setIcon(QMessageBox::Question); break;
        case MessageIcon::Error: box.setIcon(QMessageBox::Critical); break;
    }
    // Ok is the first button unless the button set chooses otherwise; second and third stay
    // NoButton when they are unused.
    QMessageBox::StandardButton first = QMessageBox::Ok, second = QMessageBox::NoButton,
                                third = QMessageBox::NoButton;
    switch (request.buttons) {
        case MessageButtons::Ok: break;
        case MessageButtons::YesNo: first = QMessageBox::Yes; second = QMessageBox::No; break;
        case MessageButtons::RetryCancel: first = QMessageBox::Retry; second = QMessageBox::Cancel; break;
        case MessageButtons::SaveDiscardCancel:
            first = QMessageBox::Save;
            second = QMessageBox::Discard;
            third = QMessageBox::Cancel;
            break;
    }
    QMessageBox::StandardButtons all = first;
    if (second != QMessageBox::NoButton) all |= second;
    if (third != QMessageBox::NoButton) all |= third;
    box.setStandardButtons(all);
    // Only the first button can be relabelled; box.button(first) exists because first is always
    // among the buttons just set.
    if (!request.firstButtonText.empty()) box.button(first)->setText(qtext(request.firstButtonText));
    const QMessageBox::StandardButton byIndex[] = {first, second, third};
    // A defaultButton outside 0..2 counts as 0. An index naming an unused button, such as 2 with
    // YesNo, falls back to the first button.
    const int index = request.defaultButton >= 0 && request.defaultButton <= 2 ? request.defaultButton : 0;
    box.setDefaultButton(byIndex[index] != QMessageBox::NoButton ? byIndex[index] : first);
    // Escape gives the answer that changes nothing.
    box.setEscapeButton(third != QMessageBox::NoButton ? third : second != QMessageBox::NoButton ? second : first);

    // A busy pointer must not hide that an answer is awaited.
    const bool wasBusy = busy_;
    if (wasBusy) setBusy(false);
    // exec blocks in its own event loop until the box closes, and its result is the clicked
    // standard button.
    const int r = box.exec();
    if (wasBusy) setBusy(true);
    switch (r) {
        case QMessageBox::Yes: return MessageAnswer::Yes;
        case QMessageBox::No: return MessageAnswer::No;
        case QMessageBox::Retry: return MessageAnswer::Retry;
        case QMessageBox::Cancel: return MessageAnswer::Cancel;
        case QMessageBox::Ok: return MessageAnswer::Ok;
        case QMessageBox::Save: return MessageAnswer::Save;
        case QMessageBox::Discard: return MessageAnswer::Discard;
        default: break;
    }
    // Closed by the window frame: the escape answer.
    switch (request.buttons) {
        case MessageButtons::Ok: return MessageAnswer::Ok;
        case MessageButtons::YesNo: return MessageAnswer::No;
        case MessageButtons::RetryCancel: return MessageAnswer::Cancel;
        case MessageButtons::SaveDiscardCancel: return MessageAnswer::Cancel;
    }
    // Reached only by a button-set value outside the cases above.
    return MessageAnswer::Cancel;
}

// Shared by openFile and saveFile. save switches to the save mode and allows a file that does not
// yet exist; open accepts only an existing file.
std::optional<std::string> QtPlatformServices::fileDialog(const FileDialogRequest& request, bool save) {
    QFileDialog dialog(parent_, qtext(request.title), qpath(request.initialFolder));
    dialog.setObjectName(save ? "SaveFileDialog" : "OpenFileDialog");
    // Qt's own dialog: the same on every desktop and under a bare X server.
    dialog.setOption(QFileDialog::DontUseNativeDialog, !native_);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // With overwritePrompt false, an existing file is chosen without a confirmation.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
    const QStringList filters = nameFiltersOf(request.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // filterIndex counts from 1; 0 or any value past the list selects the first filter. For
        // example, filterIndex 2 gives index 1, the second filter.
        const int index = request.filterIndex - 1;
        dialog.selectNameFilter(filters.value(index >= 0 && index < filters.size() ? index : 0));
    }
    // Qt adds this suffix when the typed name has none.
    if (!request.defaultExtension.empty()) dialog.setDefaultSuffix(qtext(request.defaultExtension));
    if (!request.proposedName.empty()) dialog.selectFile(qpath(request.proposedName));

    const bool wasBusy = busy_;
    if (wasBusy) setBusy(false);
    const int r = dialog.exec();
    if (wasBusy) setBusy(true);
    // Cancelling, or accepting with no file, gives nullopt; otherwise only the first selected file
    // is returned.
    if (r != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return stdPath(dialog.selectedFiles().first());
}

std::optional<std::string> QtPlatformServices::openFile(const FileDialogRequest& request) {
    return fileDialog(request, false);
}

std::optional<std::string> QtPlatformServices::saveFile(const FileDialogRequest& request) {
    return fileDialog(request, true);
}

std::optional<std::string> QtPlatformServices::pickFolder(const std::string& caption) {
    // Both branches list folders only; native_ false adds the flag that keeps Qt's own dialog.
    const QString folder = QFileDialog::getExistingDirectory(
        parent_, qtext(caption), QString(), native_ ? QFileDialog::ShowDirsOnly : QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    // Qt returns an empty string when the dialog is cancelled.
    if (folder.isEmpty()) return std::nullopt;
    std::string path = stdPath(folder);
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::optional<std::string> QtPlatformServices::askInput(const std::string& prompt, const std::string& title,
                                                        const std::string& proposed) {
    bool ok = false;
    const QString text = QInputDialog::getText(parent_, qtext(title), messageText(prompt), QLineEdit::Normal,
                                               qtext(proposed), &ok);
    // Cancel gives nullopt, while OK on an empty box gives an empty string.
    if (!ok) return std::nullopt;
    return text.toStdString();
}

void QtPlatformServices::setBusy(bool busy) {
    // QApplication keeps a stack of override cursors, so each set must be matched by exactly one
    // restore; the early return keeps repeated calls from pushing or popping twice.
    if (busy == busy_) return;
    busy_ = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

}  // namespace morvaine::gui

namespace morvaine::gui {

void QtPlatformServices::showHelp(const HelpRequest& request) {
    // Null before the first request and after the window is deleted, because QPointer clears
    // itself when its widget is destroyed.
    auto* window = qobject_cast<HelpWindow*>(help_.data());
    if (!window) {
        // A window of its own, not the main window's child, so that it can
        // sit beside or behind the main window.
        window = new HelpWindow;
        help_ = window;
    }
    window->showRequest(request);
    // Opened from a modal dialog, the help window must take input too: it
    // becomes modal above that dialog while it is open.
    const Qt::WindowModality wanted =
        QApplication::activeModalWidget() && QApplication::activeModalWidget() != window ? Qt::ApplicationModal
                                                                                          : Qt::NonModal;
    if (window->windowModality() != wanted) {
        // Qt applies a modality change only when the window is next shown, so it is hidden first
        // and shown again below.
        window->hide();
        window->setWindowModality(wanted);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

// Deleting through the QPointer leaves help_ null, so the next showHelp builds a new window; with
// no window open this deletes null and does nothing.
void QtPlatformServices::closeHelp() { delete help_.data(); }

QWidget* QtPlatformServices::helpWindow() const { return help_.data(); }

QtPlatformServices::QtPlatformServices(QWidget* parent) : parent_(parent) {}

QtPlatformServices::~QtPlatformServices() = default;

void QtPlatformServices::setToolkitLanguage(const std::string& code) {
    // A repeat of the installed code does nothing. A code whose load failed leaves toolkitCode_
    // empty, so it is tried again on the next call.
    if (code == toolkitCode_) return;
    if (translator_) {
        // The old translation is removed first, so a failed load below leaves Qt in English rather
        // than in the previous language.
        QCoreApplication::removeTranslator(translator_.get());
        translator_.reset();
        toolkitCode_.clear();
    }
    if (code.empty() || code == "en") return;  // Qt's texts are English as built
    auto translator = std::make_unique<QTranslator>();
    // For example, code "de" looks for qtbase_de in Qt's translations folder; a missing file
    // returns with no translator installed.
    if (!translator->load(QStringLiteral("qtbase_") + qtext(code), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return;
    QCoreApplication::installTranslator(translator.get());
    // installTranslator does not take ownership, so translator_ keeps the translator alive for as
    // long as it is installed.
    translator_ = std::move(translator);
    toolkitCode_ = code;
}

}  // namespace morvaine::gui
