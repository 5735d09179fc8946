/*
 * Builds the help window: a bar of Back, Forward, Contents and Index tool buttons over a splitter
 * with the search box and hit list on the left and a QTextBrowser on the right. showRequest stores
 * the request, labels the buttons from its texts and loads its page; Contents and Index later read
 * the stored request, so they follow the last one shown. Search looks in the folder of the page
 * now shown, and each hit keeps its page path in Qt::UserRole for the list handlers to load.
 */
#include "HelpWindow.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "QtPlatformServices.h"
#include "settings/HelpPages.h"

namespace morvaine::gui {

namespace {

// setSource takes a URL, and a file URL lets the browser resolve the pages' links relative to the
// shown file.
QUrl pageUrl(const std::string& page) { return QUrl::fromLocalFile(qpath(page)); }

}  // namespace

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("frmHelp");
    // Text-only because their labels come from each request in showRequest.
    auto tool = [this](const char* name) {
        auto* b = new QToolButton(this);
        b->setObjectName(name);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        return b;
    };
    back_ = tool("cmdBack");
    forward_ = tool("cmdForward");
    contents_ = tool("cmdContents");
    index_ = tool("cmdIndex");
    query_ = new QLineEdit(this);
    query_->setObjectName("txtSearch");
    find_ = new QPushButton(this);
    find_->setObjectName("cmdSearch");
    hits_ = new QListWidget(this);
    hits_->setObjectName("lstSearch");
    browser_ = new QTextBrowser(this);
    browser_->setObjectName("txtPage");
    // Links to web pages open in the desktop's browser; the pages link to each other.
    browser_->setOpenExternalLinks(true);

    auto* bar = new QHBoxLayout;
    for (QToolButton* b : {back_, forward_, contents_, index_}) bar->addWidget(b);
    bar->addStretch(1);

    auto* side = new QWidget(this);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(query_, 1);
    searchRow->addWidget(find_);
    sideLayout->addLayout(searchRow);
    sideLayout->addWidget(hits_, 1);

    auto* split = new QSplitter(this);
    split->addWidget(side);
    split->addWidget(browser_);
    split->setStretchFactor(1, 1);
    split->setSizes({240, 660});

    auto* all = new QVBoxLayout(this);
    all->addLayout(bar);
    all->addWidget(split, 1);

    // Both start disabled; from here on the browser's backwardAvailable and forwardAvailable
    // signals keep them in step with its history.
    back_->setEnabled(false);
    forward_->setEnabled(false);
    connect(back_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QToolButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QToolButton::setEnabled);
    // These read request_ when clicked, not when connected, so they open the pages of the latest
    // request.
    connect(contents_, &QToolButton::clicked, this, [this] { browser_->setSource(pageUrl(request_.contents)); });
    connect(index_, &QToolButton::clicked, this, [this] { browser_->setSource(pageUrl(request_.index)); });
    connect(find_, &QPushButton::clicked, this, &HelpWindow::search);
    connect(query_, &QLineEdit::returnPressed, this, &HelpWindow::search);
    // The "nothing found" line has no UserRole data, so activating it leaves the shown page as it
    // is.
    connect(hits_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        const QString page = item->data(Qt::UserRole).toString();
        if (!page.isEmpty()) browser_->setSource(QUrl::fromLocalFile(page));
    });
    // One click re-emits itemActivated, so a click opens a hit through the same handler as a
    // double click or Enter.
    connect(hits_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { emit hits_->itemActivated(item); });
    resize(900, 640);
}

void HelpWindow::showRequest(const HelpRequest& request) {
    request_ = request;
    setWindowTitle(qtext(request.title));
    back_->setText(qtext(request.backLabel));
    forward_->setText(qtext(request.forwardLabel));
    contents_->setText(qtext(request.contentsLabel));
    index_->setText(qtext(request.indexLabel));
    find_->setText(qtext(request.searchLabel));
    // A request without a contents or index page disables that button rather than loading an empty
    // path.
    contents_->setEnabled(!request.contents.empty());
    index_->setEnabled(!request.index.empty());
    browser_->setSource(pageUrl(request.page));
}

QString HelpWindow::currentPage() const { return browser_->source().toLocalFile(); }

// For a page at /a/b/page.html the search covers the pages in /a/b.
void HelpWindow::search() {
    hits_->clear();
    // The pages of the language the shown page is in.
    const auto folder = std::filesystem::path(stdPath(currentPage())).parent_path();
    const auto found = searchHelpPages(folder, query_->text().toStdString());
    // An empty query with no hits leaves the list empty instead of showing the "nothing found"
    // line, which is enabled but cannot be selected.
    if (found.empty() && !query_->text().trimmed().isEmpty()) {
        auto* none = new QListWidgetItem(qtext(request_.nothingFound), hits_);
        none->setFlags(Qt::ItemIsEnabled);
        return;
    }
    for (const auto& hit : found) {
        auto* item = new QListWidgetItem(qtext(hit.title), hits_);
        item->setToolTip(item->text());  // long titles are cut in the narrow list
        // The path stored here is what the itemActivated handler reads back and loads.
        item->setData(Qt::UserRole, qpath(hit.page.string()));
    }
}

}  // namespace morvaine::gui
