#include "MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include "DrawingArea.h"
#include "AboutWindow.h"
#include "AirfoilSelectionWindow.h"
#include "PageSetupWindow.h"
#include "PrintStylesWindow.h"
#include "TemplateDefaultsWindow.h"
#include "LanguageWindow.h"
#include "QPainterSurface.h"
#include "QtPlatformServices.h"
#include "commands/CommandTable.h"
#include "text/Errors.h"

namespace morvaine::gui {

namespace {

QString qname(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Toolbar pictures drawn here: no icon theme is needed on the desktop.
QIcon toolIcon(const QString& kind) {
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor(40, 40, 40), 2);
    p.setPen(pen);
    if (kind == "open") {
        p.setBrush(QColor(240, 200, 90));
        p.drawRect(4, 10, 24, 16);
        p.drawLine(4, 10, 10, 6);
        p.drawLine(10, 6, 16, 10);
    } else if (kind == "save") {
        p.setBrush(QColor(70, 110, 190));
        p.drawRect(5, 5, 22, 22);
        p.setBrush(Qt::white);
        p.drawRect(10, 5, 12, 8);
        p.drawRect(9, 18, 14, 9);
    } else if (kind == "page") {
        p.setBrush(Qt::white);
        p.drawRect(7, 3, 18, 26);
        p.drawLine(10, 10, 22, 10);
        p.drawLine(10, 15, 22, 15);
        p.drawLine(10, 20, 18, 20);
    } else {  // print
        p.setBrush(Qt::white);
        p.drawRect(9, 3, 14, 10);
        p.setBrush(QColor(150, 150, 150));
        p.drawRect(3, 12, 26, 11);
        p.setBrush(Qt::white);
        p.drawRect(9, 19, 14, 10);
    }
    return QIcon(pm);
}

// A command button with its own caption and tooltip that follows its
// command's action: clicking triggers it, and enabling or hiding the action
// enables or hides the button.
class CommandButton final : public QPushButton {
public:
    CommandButton(const QString& name, QAction* action, QWidget* parent) : QPushButton(parent) {
        setObjectName(name);
        setFocusPolicy(Qt::NoFocus);
        connect(this, &QPushButton::clicked, action, &QAction::trigger);
        auto follow = [this, action] {
            setEnabled(action->isEnabled());
            setVisible(action->isVisible());
        };
        connect(action, &QAction::changed, this, follow);
        follow();
    }
};

}  // namespace

MainWindow::MainWindow(RibProject& project, Settings& settings, LanguageFile& language, const Texts& texts,
                       PlatformServices& platform, QWidget* parent)
    : QMainWindow(parent), platform_(platform) {
    setObjectName("frmmain");
    setWindowTitle(qname(kProgramTitle));
    resize(1024, 700);

    for (const auto& c : allCommands()) {
        if (c.kind == CommandKind::Menu) continue;
        makeAction(c);
    }
    buildMenus();
    buildToolbar();
    buildCentre();
    buildStatusBar();

    printer_.setDialogParent(this);
    controller_ = std::make_unique<MainController>(project, settings, language, texts, platform, *this, &printer_);
    angleToolWindows_ = std::make_unique<QtAngleToolWindows>(project, texts, platform, *this, this);
    angleToolCommands_ = std::make_unique<AngleToolCommands>(controller_->context(), *angleToolWindows_);

    pic_->onMouseDown = [this](Qt::MouseButton b) {
        using B = MainController::MouseButton;
        controller_->drawingAreaMouseDown(b == Qt::RightButton  ? B::Right
                                          : b == Qt::LeftButton ? B::Left
                                                                : B::Middle);
    };
    pic_->onResized = [this] { controller_->resized(); };
    connect(pic_, &DrawingArea::firstPainted, this, &MainWindow::firstShown);
    connect(zoom_, &QComboBox::activated, this, [this](int index) { controller_->zoomCommand(index); });
    connect(hsb_, &QScrollBar::valueChanged, this, [this](int value) { controller_->scrollCommand(value); });
}

MainWindow::~MainWindow() = default;

QAction* MainWindow::makeAction(const CommandInfo& info) {
    auto* a = new QAction(this);
    a->setObjectName(qname(info.name));
    if (info.kind == CommandKind::Checkable) a->setCheckable(true);
    if (info.kind == CommandKind::Separator) a->setSeparator(true);
    if (info.hidden) a->setVisible(false);
    const std::string key(info.name);
    if (info.kind != CommandKind::Separator)
        connect(a, &QAction::triggered, this, [this, key] {
            // The controller owns the check mark: undo Qt's own toggle first.
            if (auto* act = command(key); act && act->isCheckable())
                act->setChecked(controller_->commandChecked(key));
            controller_->runCommand(key);
        });
    actions_[key] = a;
    return a;
}

QMenu* MainWindow::makeMenu(std::string_view name, QWidget* parent) {
    auto* m = new QMenu(parent);
    m->setObjectName(qname(name));
    m->menuAction()->setObjectName(qname(name));
    actions_[std::string(name)] = m->menuAction();
    menus_[std::string(name)] = m;
    return m;
}

// The table lists each menu before what it holds, in menu order.
void MainWindow::buildMenus() {
    QMenuBar* bar = menuBar();
    for (const auto& c : allCommands()) {
        if (c.kind == CommandKind::Menu && c.menu.empty()) {
            QMenu* m = makeMenu(c.name, bar);
            bar->addMenu(m);
            if (c.popup) ribMenu_ = m;
            continue;
        }
        auto parent = menus_.find(c.menu);
        if (parent == menus_.end()) continue;  // not in a menu
        QMenu* in = parent->second;
        if (c.separatorBefore) in->addSeparator();
        if (c.kind == CommandKind::Menu) {
            QMenu* m = makeMenu(c.name, in);
            in->addMenu(m);
            if (c.popup) ribMenu_ = m;
        } else {
            in->addAction(command(c.name));
        }
    }
}

void MainWindow::buildToolbar() {
    toolbar_ = addToolBar(QString());
    toolbar_->setObjectName("Toolbar1");
    toolbar_->setMovable(false);
    toolbar_->setIconSize(QSize(24, 24));

    // Toolbar1(1)..(8) by position: the toolbar buttons and the gaps between their groups.
    for (const auto& c : allCommands()) {
        const int n = c.toolbar.index;
        if (n < 1 || n > 8) continue;
        toolbarSlots_[n] = command(c.name);
        if (!c.toolbar.icon.empty()) toolbarSlots_[n]->setIcon(toolIcon(qname(c.toolbar.icon)));
    }
    for (int n = 1; n <= 8; ++n)
        if (toolbarSlots_[n]) toolbar_->addAction(toolbarSlots_[n]);

    zoom_ = new QComboBox(toolbar_);
    zoom_->setObjectName("Combo1");
    zoom_->setFocusPolicy(Qt::StrongFocus);
    zoom_->setMinimumContentsLength(10);
    toolbar_->addWidget(zoom_);

    std::map<int, const CommandInfo*> buttons;
    for (const auto& c : allCommands())
        if (c.button.index > 0) buttons[c.button.index] = &c;
    for (const auto& [index, c] : buttons) {
        auto* b = new CommandButton(qname(c->button.name), command(c->name), toolbar_);
        toolbar_->addWidget(b);
        buttons_[std::string(c->button.name)] = b;
    }
}

void MainWindow::buildCentre() {
    auto* centre = new QWidget(this);
    auto* box = new QVBoxLayout(centre);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    pic_ = new DrawingArea(centre);
    box->addWidget(pic_, 1);
    hsb_ = new QScrollBar(Qt::Horizontal, centre);
    hsb_->setObjectName("Hsbpic");
    hsb_->setRange(0, 100);
    hsb_->setSingleStep(10);
    hsb_->setPageStep(10);
    box->addWidget(hsb_);
    // Present but collapsed to nothing.
    vsb_ = new QScrollBar(Qt::Vertical, centre);
    vsb_->setObjectName("Vsbpic");
    vsb_->setFixedSize(0, 0);
    vsb_->hide();
    setCentralWidget(centre);
}

void MainWindow::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName("StatusBar");
    const int stretch[3] = {0, 1, 0};
    for (int i = 0; i < 3; ++i) {
        panels_[i] = new QLabel(bar);
        panels_[i]->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        panels_[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panels_[i]->setMinimumWidth(i == 1 ? 200 : 90);
        bar->addPermanentWidget(panels_[i], stretch[i]);
    }
}

QAction* MainWindow::command(std::string_view name) const {
    auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

QLabel* MainWindow::statusPanel(int panel) const {
    return panel >= 1 && panel <= 3 ? panels_[panel - 1] : nullptr;
}

void MainWindow::addFeatureDialog(QWidget* dialog) { featureDialogs_.emplace_back(dialog); }

void MainWindow::closeWithoutAsking() {
    closeConfirmed_ = true;
    close();
}

// --- MainView ---------------------------------------------------------------------------------------

void MainWindow::setCaption(const std::string& caption) { setWindowTitle(qtext(caption)); }

void MainWindow::setStatusText(int panel, const std::string& text) {
    if (QLabel* l = statusPanel(panel)) l->setText(qtext(text));
}

void MainWindow::setCommandEnabled(std::string_view name, bool enabled) {
    if (QAction* a = command(name)) a->setEnabled(enabled);
}

void MainWindow::setCommandChecked(std::string_view name, bool checked) {
    if (QAction* a = command(name)) {
        const QSignalBlocker block(a);
        a->setChecked(checked);
    }
}

void MainWindow::setCommandVisible(std::string_view name, bool visible) {
    if (QAction* a = command(name)) a->setVisible(visible);
}

void MainWindow::setRecentFileText(int k, const std::string& path) {
    if (QAction* a = command(recentFileCommand(k))) {
        QString text = qpath(path);
        text.replace(QLatin1Char('&'), QLatin1String("&&"));
        a->setText(text);
    }
}

void MainWindow::setElementText(std::string_view element, TextRole role, const std::string& text) {
    const QString t = qtext(text);
    if (element.starts_with("Toolbar1(")) {
        const int n = qname(element.substr(9, element.size() - 10)).toInt();
        if (n >= 1 && n <= 8 && toolbarSlots_[n]) toolbarSlots_[n]->setToolTip(t);
        return;
    }
    if (element == "Combo1") {
        zoom_->setToolTip(t);
        return;
    }
    if (auto it = buttons_.find(element); it != buttons_.end()) {
        auto* b = static_cast<QPushButton*>(it->second);
        if (role == TextRole::Caption)
            b->setText(t);
        else
            b->setToolTip(t);
        return;
    }
    if (QAction* a = command(element)) {
        if (role == TextRole::Caption)
            a->setText(t);
        else
            a->setToolTip(t);
    }
}

void MainWindow::setZoomItems(const std::vector<std::string>& items) {
    const QSignalBlocker block(zoom_);
    zoom_->clear();
    for (const auto& i : items) zoom_->addItem(qtext(i));
}

void MainWindow::showZoomItem(int index) {
    const QSignalBlocker block(zoom_);
    zoom_->setCurrentIndex(index);
}

void MainWindow::setScrollPosition(int value) {
    const QSignalBlocker block(hsb_);
    hsb_->setValue(value);
}

void MainWindow::maximise() {
    // Without a window manager (a bare X server) the state alone changes nothing.
    if (QScreen* s = screen()) setGeometry(s->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
}

void MainWindow::clearDrawing() { pic_->clear(); }

DrawingSurface& MainWindow::beginDrawing() { return pic_->begin(); }

void MainWindow::endDrawing() { pic_->end(); }

void MainWindow::popupRibMenu() { ribMenu_->popup(QCursor::pos()); }

void MainWindow::showLanguageDialog(LanguageDialog& dialog) {
    LangDialog d(dialog, this);
    d.exec();
}

void MainWindow::showAirfoilDialog(AirfoilSelection& dialog) {
    FrmOpen d(dialog, this);
    d.exec();
}

void MainWindow::showAbout(const AboutTexts& texts) {
    FrmAbout d(texts, this);
    d.exec();
}

bool MainWindow::showPageSetup(PageSetupDialog& dialog) {
    FrmPrint d(dialog, this);
    return d.exec() == QDialog::Accepted;
}

void MainWindow::showTemplateDefaults(TemplateDefaultsDialog& dialog) {
    FrmDefaut d(dialog, this);
    d.exec();
}

void MainWindow::showPrintStyles(PrintStylesDialog& dialog) {
    FrmCoul d(dialog, this);
    d.exec();
}

void MainWindow::closeFeatureDialogs() {
    for (auto& d : featureDialogs_)
        if (d) d->close();
}

void MainWindow::requestClose() { close(); }

void MainWindow::closeEvent(QCloseEvent* event) {
    if (closeConfirmed_ || controller_->queryClose()) {
        closeConfirmed_ = true;
        event->accept();
    } else {
        event->ignore();
    }
}

}  // namespace morvaine::gui
