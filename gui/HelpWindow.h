// The help window: the help pages in a text browser, with Back, Forward,
// Contents and Index, and a search over the pages of the shown language.
// One window for the program; it stays open beside the others until the
// program ends.
#pragma once

#include <QWidget>

#include "platform/PlatformServices.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class QTextBrowser;
class QToolButton;

namespace morvaine::gui {

class HelpWindow final : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows the request's page, with its texts and its contents and index pages.
    void showRequest(const HelpRequest& request);
    QTextBrowser* browser() const { return browser_; }
    // The page shown (a local file path).
    QString currentPage() const;

private:
    void search();

    HelpRequest request_;
    QTextBrowser* browser_ = nullptr;
    QToolButton* back_ = nullptr;
    QToolButton* forward_ = nullptr;
    QToolButton* contents_ = nullptr;
    QToolButton* index_ = nullptr;
    QLineEdit* query_ = nullptr;
    QPushButton* find_ = nullptr;
    QListWidget* hits_ = nullptr;
};

}  // namespace morvaine::gui
