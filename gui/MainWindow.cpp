/*
 * Builds the main window from the command table and hands every decision to a MainController. The
 * window makes one QAction per non-menu row and one QMenu per menu row, then places them in the
 * menu bar, on the toolbar and behind command buttons, all found later through command() by
 * command index. The controller gets the window back as its view: it sets captions, states, scroll
 * ranges and status texts, and asks the window to open dialogs. Modal dialogs are stack objects
 * run with exec. Modeless windows are children of the window held through QPointer, so each lookup
 * reads null once that window has been deleted.
 */
#include "MainWindow.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeySequence>
#include <QMimeData>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "DrawingArea.h"
#include "ThicknessCamberWindow.h"
#include "AboutWindow.h"
#include "HelpButton.h"
#include "AirfoilSelectionWindow.h"
#include "HolesEditorWindow.h"
#include "RibDialogWindows.h"
#include "SparsEditorWindow.h"
#include "PageSetupWindow.h"
#include "PrintStylesWindow.h"
#include "TemplateDefaultsWindow.h"
#include "TaperedPanelWindow.h"
#include "FullRibSetWindow.h"
#include "VariableRibSetWindow.h"
#include "tools/FullRibSetTool.h"
#include "tools/TaperedPanelTool.h"
#include "tools/VariableRibSetTool.h"
#include "LanguageWindow.h"
#include "HotWireWindow.h"
#include "NacaWindow.h"
#include "WingWindow.h"
#include "QPainterSurface.h"
#include "QtPlatformServices.h"
#include "commands/CommandTable.h"
#include "commands/HelpCommands.h"
#include "text/Errors.h"

namespace morvaine::gui {

namespace {

// Uses the view's explicit size, so a string_view that is not null-terminated still converts
// correctly.
QString qname(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Toolbar pictures drawn here: no icon theme is needed on the desktop.
QIcon toolIcon(const QString& kind) {
    // Draws at 32 by 32 on a transparent background. The toolbar shows icons at 24 by 24, so Qt
    // scales them down. Any kind other than open, save or page gets the printer picture.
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

// The platform's keys for a command, with the usual one where the platform
// has none (a bare X server or the offscreen platform binds no Quit).
QList<QKeySequence> shortcutKeys(CommandShortcut shortcut) {
    // Uses the platform's bindings as they are, with every key kept when there are several. The
    // fallback is used only when the platform binds nothing for that standard key.
    auto keys = [](QKeySequence::StandardKey standard, QKeySequence fallback) {
        QList<QKeySequence> k = QKeySequence::keyBindings(standard);
        if (k.isEmpty()) k << fallback;
        return k;
    };
    switch (shortcut) {
        case CommandShortcut::Open: return keys(QKeySequence::Open, QKeySequence(Qt::CTRL | Qt::Key_O));
        case CommandShortcut::Save: return keys(QKeySequence::Save, QKeySequence(Qt::CTRL | Qt::Key_S));
        case CommandShortcut::SaveAs:
            return keys(QKeySequence::SaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
        case CommandShortcut::Print: return keys(QKeySequence::Print, QKeySequence(Qt::CTRL | Qt::Key_P));
        case CommandShortcut::Quit: return keys(QKeySequence::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q));
        case CommandShortcut::Undo: return keys(QKeySequence::Undo, QKeySequence(Qt::CTRL | Qt::Key_Z));
        // One redo key, Ctrl+Shift+Z, whatever else the platform binds (Ctrl+Y):
        // the menu shows the one key that does it.
        case CommandShortcut::Redo: return {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)};
        // For example, a platform binding only Ctrl++ gives {Ctrl++, Ctrl+=}. The contains check
        // keeps Ctrl+= from being listed twice where the platform already binds it.
        case CommandShortcut::ZoomIn: {
            QList<QKeySequence> k = keys(QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Plus));
            // "+" is a shifted key on most layouts: Ctrl+= zooms in as well.
            const QKeySequence equal(Qt::CTRL | Qt::Key_Equal);
            if (!k.contains(equal)) k << equal;
            return k;
        }
        case CommandShortcut::ZoomOut: return keys(QKeySequence::ZoomOut, QKeySequence(Qt::CTRL | Qt::Key_Minus));
        // Qt has no standard key for fitting, so Ctrl+0 is fixed on every platform.
        case CommandShortcut::ZoomToFit: return {QKeySequence(Qt::CTRL | Qt::Key_0)};
        case CommandShortcut::Help: return keys(QKeySequence::HelpContents, QKeySequence(Qt::Key_F1));
        // A command marked None falls through to the empty list and gets no shortcut.
        case CommandShortcut::None: break;
    }
    return {};
}

// A command button with its own caption and tooltip that follows its
// command's action: clicking triggers it, and enabling or hiding the action
// enables or hides the button.
class CommandButton final : public QPushButton {
public:
    // With no focus, a click leaves keyboard focus where it was, for example in the zoom list.
    // Calling follow once at construction matches the button to the action's current state before
    // any changed signal arrives.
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

// The widgets and actions all exist before the controller is made. The callbacks and connections
// that reach controller_ are set only after it exists, so no widget signal can call through a null
// controller.
MainWindow::MainWindow(RibProject& project, Settings& settings, LanguageFile& language, const Texts& texts,
                       PlatformServices& platform, QWidget* parent)
    : QMainWindow(parent), platform_(platform) {
    setObjectName("frmmain");
    // Qt shows its modified marker at "[*]" while the window is flagged as modified.
    setWindowTitle(qname(kProgramTitle) + QStringLiteral("[*]"));
    resize(1024, 700);

    // Menu rows are skipped here: makeMenu stores each menu's own action in actions_ instead.
    // Separator rows still get an action, so they can be placed by position.
    for (const auto& c : allCommands()) {
        if (c.kind == CommandKind::Menu) continue;
        makeAction(c);
    }
    // Menus and toolbar look actions up through command(), so the actions must be made first.
    buildMenus();
    buildToolbar();
    buildCentre();
    buildStatusBar();

    printer_.setDialogParent(this);
    // The controller receives this window as its view and the shared printer. The next line makes
    // it hand the spars and holes editors to this window as well.
    controller_ = std::make_unique<MainController>(project, settings, language, texts, platform, *this, &printer_);
    controller_->setFeatureEditorWindows(*this);
    angleToolWindows_ = std::make_unique<QtAngleToolWindows>(project, texts, platform, *this, this);
    angleToolCommands_ = std::make_unique<AngleToolCommands>(controller_->context(), *angleToolWindows_);
    // Each run builds a new modal window and destroys it when exec returns.
    controller_->registerCommand(Command::NacaAirfoil, [this, &project, &texts, &platform] {
        NacaWindow window(project, texts, platform, this);
        window.exec();
    });
    controller_->registerCommand(Command::HotWireCut, [this, &project, &texts, &platform] {
        HotWireWindow window(project, texts, platform, this);
        window.exec();
    });
    controller_->setRibDialogWindows(*this);
    // Every Help button and F1 of a dialog open help in the chosen language.
    setHelpOpener([this](int topic) {
        const MainContext& c = controller_->context();
        ShowHelpTopic(topic, c.language().name(), c.texts(), c.platform());
    });

    // Any button that is neither right nor left is passed on as middle.
    pic_->onMouseDown = [this](Qt::MouseButton b) {
        using B = MainController::MouseButton;
        controller_->drawingAreaMouseDown(b == Qt::RightButton  ? B::Right
                                          : b == Qt::LeftButton ? B::Left
                                                                : B::Middle);
    };
    pic_->onResized = [this] { controller_->resized(); };
    pic_->onWheelScroll = [this](int notches) { controller_->wheelScroll(-notches); };
    pic_->onWheelZoom = [this](int notches, double x) { controller_->wheelZoom(notches, x); };
    setAcceptDrops(true);
    connect(pic_, &DrawingArea::firstPainted, this, &MainWindow::firstShown);
    // Zoom changes made from code block the list's signals, so only a user's choice reaches
    // zoomCommand.
    connect(zoom_, &QComboBox::activated, this, [this](int index) { controller_->zoomCommand(index); });
    // valueChanged also fires for changes made from code, so setScrollPosition and
    // setVerticalScroll block the bars' signals while they set values.
    connect(hsb_, &QScrollBar::valueChanged, this, [this](int value) { controller_->scrollCommand(value); });
    connect(vsb_, &QScrollBar::valueChanged, this,
            [this](int value) { controller_->verticalScrollCommand(value); });
}

MainWindow::~MainWindow() {
    // Cleared first, so help cannot be opened through this window while it is being torn down.
    setHelpOpener({});
    platform_.closeHelp();
}

QAction* MainWindow::makeAction(const CommandInfo& info) {
    auto* a = new QAction(this);
    a->setObjectName(qname(info.name));
    // Checkable, separator and hidden are set from the row before shortcuts and the trigger are
    // attached.
    if (info.kind == CommandKind::Checkable) a->setCheckable(true);
    if (info.kind == CommandKind::Separator) a->setSeparator(true);
    if (info.hidden) a->setVisible(false);
    a->setShortcuts(shortcutKeys(info.shortcut));
    const Command id = info.id;
    // Separators get no trigger, so they never run a command.
    if (info.kind != CommandKind::Separator)
        connect(a, &QAction::triggered, this, [this, a, id] {
            // The controller owns the check mark: undo Qt's own toggle first.
            if (a->isCheckable()) a->setChecked(controller_->commandChecked(id));
            controller_->runCommand(id);
        });
    // Stored by command index; a later row with the same id would replace the earlier action.
    actions_[commandIndex(id)] = a;
    return a;
}

// The menu's own action goes into actions_, so command() on a menu row returns it. The same enable
// and visible setters then act on a whole menu.
QMenu* MainWindow::makeMenu(const CommandInfo& info, QWidget* parent) {
    auto* m = new QMenu(parent);
    m->setObjectName(qname(info.name));
    m->menuAction()->setObjectName(qname(info.name));
    actions_[commandIndex(info.id)] = m->menuAction();
    menus_[commandIndex(info.id)] = m;
    return m;
}

// The table lists each menu before what it holds, in menu order.
void MainWindow::buildMenus() {
    QMenuBar* bar = menuBar();
    for (const auto& c : allCommands()) {
        // A menu row with no parent menu is a top-level menu on the bar. Where several rows are
        // marked popup, ribMenu_ keeps the last one.
        if (c.kind == CommandKind::Menu && !c.menu) {
            QMenu* m = makeMenu(c, bar);
            bar->addMenu(m);
            if (c.popup) ribMenu_ = m;
            continue;
        }
        if (!c.menu) continue;  // not in a menu
        // The parent is found through menus_, which is filled only by earlier rows.
        QMenu* in = menus_[commandIndex(*c.menu)];
        if (c.separatorBefore) in->addSeparator();
        if (c.kind == CommandKind::Menu) {
            QMenu* m = makeMenu(c, in);
            in->addMenu(m);
            if (c.popup) ribMenu_ = m;
        } else {
            // The same QAction object is added here and on the toolbar, so its state, text and
            // check mark are shared.
            in->addAction(command(c.id));
        }
    }
}

void MainWindow::buildToolbar() {
    toolbar_ = addToolBar(QString());
    toolbar_->setObjectName("Toolbar1");
    toolbar_->setMovable(false);
    toolbar_->setIconSize(QSize(24, 24));

    // By position: the toolbar buttons and the gaps between their groups.
    std::map<int, QAction*> byPosition;
    for (const auto& c : allCommands()) {
        // An index below 1 means the row is not on the toolbar. The map sorts by index, so gaps
        // between numbers do not matter: indexes 1, 2 and 5 are added in that order. If two rows
        // share an index, the later row wins.
        if (c.toolbar.index < 1) continue;
        QAction* a = command(c.id);
        if (!c.toolbar.icon.empty()) a->setIcon(toolIcon(qname(c.toolbar.icon)));
        byPosition[c.toolbar.index] = a;
    }
    for (const auto& [index, a] : byPosition) toolbar_->addAction(a);

    // Added after the actions, so the zoom list sits to the right of them and left of the command
    // buttons.
    zoom_ = new QComboBox(toolbar_);
    zoom_->setObjectName("Combo1");
    zoom_->setFocusPolicy(Qt::StrongFocus);
    zoom_->setMinimumContentsLength(10);
    toolbar_->addWidget(zoom_);

    std::map<int, const CommandInfo*> buttons;
    for (const auto& c : allCommands())
        if (c.button.index > 0) buttons[c.button.index] = &c;
    for (const auto& [index, c] : buttons) {
        auto* b = new CommandButton(qname(c->button.name), command(c->id), toolbar_);
        toolbar_->addWidget(b);
        // Only commands with a button get an entry; the others stay null, which setElementText
        // checks.
        buttons_[commandIndex(c->id)] = b;
    }
}

void MainWindow::buildCentre() {
    auto* centre = new QWidget(this);
    // Zero margins and spacing keep the drawing area flush against both scroll bars.
    auto* box = new QVBoxLayout(centre);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    pic_ = new DrawingArea(centre);
    row->addWidget(pic_, 1);
    // Shown only while the rib is taller than the drawing area.
    vsb_ = new QScrollBar(Qt::Vertical, centre);
    vsb_->setObjectName("Vsbpic");
    vsb_->hide();
    row->addWidget(vsb_);
    box->addLayout(row, 1);
    hsb_ = new QScrollBar(Qt::Horizontal, centre);
    hsb_->setObjectName("Hsbpic");
    // The horizontal range is fixed at 0 to 100, with single and page steps of 10. The controller
    // receives the raw values.
    hsb_->setRange(0, 100);
    hsb_->setSingleStep(10);
    hsb_->setPageStep(10);
    box->addWidget(hsb_);
    setCentralWidget(centre);
}

void MainWindow::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName("StatusBar");
    // Only the middle panel stretches; its minimum width is 200 against 90 for the outer two.
    const int stretch[3] = {0, 1, 0};
    for (int i = 0; i < 3; ++i) {
        panels_[i] = new QLabel(bar);
        panels_[i]->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        panels_[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panels_[i]->setMinimumWidth(i == 1 ? 200 : 90);
        bar->addPermanentWidget(panels_[i], stretch[i]);
    }
}

QAction* MainWindow::command(Command id) const { return actions_[commandIndex(id)]; }

QLabel* MainWindow::statusPanel(int panel) const {
    // Panels are numbered from 1. A value of 1 to 3 maps to panels_[0] to panels_[2]; 0, 4 or any
    // other value gives null, so setStatusText ignores it.
    return panel >= 1 && panel <= 3 ? panels_[panel - 1] : nullptr;
}

// Held as QPointer, so a dialog deleted meanwhile reads null and closeFeatureDialogs skips it.
void MainWindow::addFeatureDialog(QWidget* dialog) { featureDialogs_.emplace_back(dialog); }

void MainWindow::closeWithoutAsking() {
    // Set before close(), so closeEvent skips the controller's closing question.
    closeConfirmed_ = true;
    close();
}

// --- MainWindowView ---------------------------------------------------------------------------------

// "[*]" is where Qt shows the modified marker ("*") while the window is modified.
void MainWindow::setCaption(const std::string& caption) { setWindowTitle(qtext(caption) + QStringLiteral("[*]")); }

void MainWindow::setDocumentModified(bool modified) { setWindowModified(modified); }

void MainWindow::setStatusText(int panel, const std::string& text) {
    if (QLabel* l = statusPanel(panel)) l->setText(qtext(text));
}

void MainWindow::setCommandEnabled(Command id, bool enabled) {
    if (QAction* a = command(id)) a->setEnabled(enabled);
}

void MainWindow::setCommandChecked(Command id, bool checked) {
    if (QAction* a = command(id)) {
        // Blocking the action's signals keeps this mark from the controller from emitting toggled
        // or changed back into the window.
        const QSignalBlocker block(a);
        a->setChecked(checked);
    }
}

void MainWindow::setCommandVisible(Command id, bool visible) {
    if (QAction* a = command(id)) a->setVisible(visible);
}

void MainWindow::setRecentFileText(Command item, const std::string& path) {
    if (QAction* a = command(item)) {
        QString text = qpath(path);
        // Qt reads a single '&' as a mnemonic marker, so "a&b.rib" is doubled to "a&&b.rib" to
        // show the ampersand literally.
        text.replace(QLatin1Char('&'), QLatin1String("&&"));
        a->setText(text);
    }
}

void MainWindow::setElementText(MainElement element, TextRole role, const std::string& text) {
    const QString t = qtext(text);
    // The zoom list and toolbar entries take only a tooltip. A toolbar tooltip is set on the
    // shared action. For buttons and actions, any role other than Caption sets the tooltip.
    switch (element.place) {
        case ElementPlace::ZoomList: zoom_->setToolTip(t); return;
        case ElementPlace::ToolbarButton:
            if (QAction* a = command(element.command)) a->setToolTip(t);
            return;
        case ElementPlace::CommandButton:
            if (QPushButton* b = buttons_[commandIndex(element.command)]) {
                if (role == TextRole::Caption)
                    b->setText(t);
                else
                    b->setToolTip(t);
            }
            return;
        case ElementPlace::Action:
            if (QAction* a = command(element.command)) {
                if (role == TextRole::Caption)
                    a->setText(t);
                else
                    a->setToolTip(t);
            }
            return;
    }
}

void MainWindow::setZoomItems(const std::vector<std::string>& items) {
    // Blocking signals keeps the clearing and refilling from reporting index changes.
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

void MainWindow::setVerticalScroll(int maximum, int page, int value) {
    const QSignalBlocker block(vsb_);
    vsb_->setRange(0, maximum);
    vsb_->setPageStep(page);
    // The single step is a tenth of a page, but at least 1: a page of 35 steps by 3, and a page of
    // 5 steps by 1.
    vsb_->setSingleStep(std::max(1, page / 10));
    vsb_->setValue(value);
    // Showing or hiding the bar resizes the drawing area, which redraws:
    // done after this redraw, not inside it.
    const bool wanted = maximum > 0;
    // isVisibleTo(this) reads the bar's own shown state relative to the window, so the check also
    // works before the window is on screen. A queued call runs only when the event loop next runs.
    if (vsb_->isVisibleTo(this) != wanted)
        QMetaObject::invokeMethod(vsb_, [this, wanted] { vsb_->setVisible(wanted); }, Qt::QueuedConnection);
}

void MainWindow::showZoomText(const std::string& text) {
    const QSignalBlocker block(zoom_);
    zoom_->setPlaceholderText(qtext(text));
    // Index -1 clears the selection so the placeholder, such as a zoom value not in the list, is
    // what the box shows.
    zoom_->setCurrentIndex(-1);
}

// Both sizes are converted from pixels by the drawing area itself.
double MainWindow::drawingAreaWidthTwips() const { return pic_->toTwipsX(pic_->width()); }

double MainWindow::drawingAreaHeightTwips() const { return pic_->toTwipsY(pic_->height()); }

void MainWindow::maximise() {
    // Without a window manager (a bare X server) the state alone changes nothing.
    if (QScreen* s = screen()) setGeometry(s->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
}

void MainWindow::clearDrawing() { pic_->clear(); }

DrawingSurface& MainWindow::beginDrawing() { return pic_->begin(); }

void MainWindow::endDrawing() { pic_->end(); }

// Opens at the mouse pointer's current position.
void MainWindow::popupRibMenu() { ribMenu_->popup(QCursor::pos()); }

void MainWindow::showLanguageDialog(LanguageDialog& dialog) {
    // Modal dialogs like this one block in exec and are destroyed when the function returns.
    LanguageWindow d(dialog, this);
    d.exec();
}

void MainWindow::showAirfoilDialog(AirfoilSelection& dialog) {
    AirfoilSelectionWindow d(dialog, this);
    d.exec();
}

void MainWindow::showAbout(const AboutTexts& texts) {
    AboutWindow d(texts, this);
    d.exec();
}

bool MainWindow::showPageSetup(PageSetupDialog& dialog) {
    PageSetupWindow d(dialog, this);
    // True only when the dialog is accepted; closing it any other way gives false.
    return d.exec() == QDialog::Accepted;
}

void MainWindow::showTemplateDefaults(TemplateDefaultsDialog& dialog) {
    TemplateDefaultsWindow d(dialog, this);
    d.exec();
}

void MainWindow::showPrintStyles(PrintStylesDialog& dialog) {
    PrintStylesWindow d(dialog, this);
    d.exec();
}

void MainWindow::showTaperedPanel(std::unique_ptr<TaperedPanelTool> tool) {
    // The window is made once, with the first tool. On later calls the passed tool is left unused
    // and is destroyed on return.
    if (!taperedPanel_) {
        taperedPanel_ = new TaperedPanelWindow(std::move(tool), &printer_, this);
        // Registered so that closeFeatureDialogs also closes this window.
        addFeatureDialog(taperedPanel_);
    }
    taperedPanel_->show();
    taperedPanel_->raise();
    taperedPanel_->activateWindow();
}

void MainWindow::showWingWindow(WingTool& tool) {
    // The window is kept between openings; it reloads only when it is hidden, not when it is
    // already on screen.
    if (!wingWindow_) wingWindow_ = new WingWindow(tool, this);
    else if (!wingWindow_->isVisible()) wingWindow_->reload();  // the wing may have changed since it closed
    wingWindow_->show();
    wingWindow_->raise();
    wingWindow_->activateWindow();
}

void MainWindow::showFullRibSet(FullRibSetTool& tool) {
    FullRibSetWindow d(tool, *this, this);
    d.exec();
}

void MainWindow::showVariableRibSet(VariableRibSetTool& tool) {
    VariableRibSetWindow d(tool, *this, this);
    d.exec();
}

void MainWindow::showThicknessCamber(ThicknessCamberTool& tool) {
    ThicknessCamberWindow d(tool, this);
    d.exec();
}

void MainWindow::showPrintPreview(const std::function<void(Printer&)>& paint) {
    // Each preview gets its own high-resolution printer, separate from printer_.
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, this);
    preview.setObjectName("PrintPreview");
    preview.setWindowTitle(windowTitle().remove(QStringLiteral("[*]")));
    // The lambda captures paint by reference. That reference stays valid because exec below blocks
    // until the preview closes. Qt can ask for the pages more than once, and each request paints
    // them again.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this, &paint](QPrinter* p) {
        PreviewPrinter sheets(*p, printer_);
        paint(sheets);
    });
    preview.exec();
}

void MainWindow::closeFeatureDialogs() {
    for (auto& d : featureDialogs_)
        if (d) d->close();
}

// Goes through closeEvent, so the controller's closing question still applies.
void MainWindow::requestClose() { close(); }

namespace {

QStringList localFiles(const QMimeData* data) {
    QStringList files;
    // Null data or data without URLs gives an empty list. Non-local URLs are left out, so dropping
    // only web links is refused.
    if (!data || !data->hasUrls()) return files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) files << url.toLocalFile();
    return files;
}

}  // namespace

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Any local file is taken: the logic opens it or says which files open.
    if (!localFiles(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QStringList files = localFiles(event->mimeData());
    if (files.isEmpty()) return;
    event->acceptProposedAction();
    std::vector<std::string> paths;
    // The copied paths are captured by value, so they outlive the drop event.
    for (const QString& f : files) paths.push_back(stdPath(f));
    // After the drop has ended: the question or the message must not hold
    // the dragging program waiting.
    QMetaObject::invokeMethod(
        this, [this, paths] { controller_->openDroppedFiles(paths); }, Qt::QueuedConnection);
}

// --- FeatureEditorWindows ------------------------------------------------------------------------

SparsEditorWindow* MainWindow::sparsEditorWindow() const { return sparsWindow_; }
// The QPointer turns into null once the window has been deleted.
HolesEditorWindow* MainWindow::holesEditorWindow() const { return holesWindow_; }

void MainWindow::showSparsEditor(SparsEditor& editor) {
    // Each call makes a new window and replaces the stored pointer. On close, the controller's
    // spars editor is told, if the controller still has a feature editors object.
    auto* w = new SparsEditorWindow(editor, this);
    sparsWindow_ = w;
    connect(w, &SparsEditorWindow::closed, this, [this] {
        if (FeatureEditors* e = controller_->featureEditors()) e->closed(FeatureEditor::Spars);
    });
    w->show();
}

void MainWindow::showHolesEditor(HolesEditor& editor) {
    // Same pattern as the spars editor, reporting the holes editor on close.
    auto* w = new HolesEditorWindow(editor, this);
    holesWindow_ = w;
    connect(w, &HolesEditorWindow::closed, this, [this] {
        if (FeatureEditors* e = controller_->featureEditors()) e->closed(FeatureEditor::Holes);
    });
    w->show();
}

void MainWindow::raiseEditor(FeatureEditor which) {
    QWidget* w = which == FeatureEditor::Spars ? static_cast<QWidget*>(sparsWindow_.data())
                                               : static_cast<QWidget*>(holesWindow_.data());
    // Nothing happens when the chosen window is closed or deleted.
    if (!w) return;
    w->raise();
    w->activateWindow();
}

void MainWindow::refreshEditor(FeatureEditor which) {
    // Each call acts only on the window of the matching kind, and only while it exists.
    if (which == FeatureEditor::Spars && sparsWindow_) sparsWindow_->refresh();
    if (which == FeatureEditor::Holes && holesWindow_) holesWindow_->refresh();
}

void MainWindow::unloadEditor(FeatureEditor which) {
    if (which == FeatureEditor::Spars && sparsWindow_) sparsWindow_->unload();
    if (which == FeatureEditor::Holes && holesWindow_) holesWindow_->unload();
}

// --- RibDialogWindows ----------------------------------------------------------------------------

VNotchSquareWindow* MainWindow::squareWindow() const { return static_cast<VNotchSquareWindow*>(ribWindow(RibDialog::Square)); }
// Each cast relies on the map entry for that key having been stored by its own show method with
// that window type.
HeelWindow* MainWindow::heelWindow() const { return static_cast<HeelWindow*>(ribWindow(RibDialog::Heel)); }
FoamTemplateWindow* MainWindow::foamWindow() const { return static_cast<FoamTemplateWindow*>(ribWindow(RibDialog::Foam)); }
InsertedTextWindow* MainWindow::textWindow() const { return static_cast<InsertedTextWindow*>(ribWindow(RibDialog::Text)); }
StructureWindow* MainWindow::structureWindow() const {
    return static_cast<StructureWindow*>(ribWindow(RibDialog::Structure));
}

ModelessRibWindow* MainWindow::ribWindow(RibDialog which) const {
    // A missing key and a deleted window both give null.
    auto it = ribWindows_.find(which);
    return it == ribWindows_.end() ? nullptr : it->second.data();
}

void MainWindow::showOneValueDialog(OneValueDialog& dialog) {
    OneValueWindow d(dialog, this);
    d.exec();
}

void MainWindow::showRibWindow(RibDialog which, ModelessRibWindow* w) {
    // Each showing replaces the map entry. On close, the controller's rib dialogs are told which
    // dialog closed, when it still has that object.
    ribWindows_[which] = w;
    connect(w, &ModelessRibWindow::closed, this, [this, which] {
        if (RibDialogs* d = controller_->ribDialogs()) d->closed(which);
    });
    w->show();
}

void MainWindow::showSquareDialog(VNotchSquareDialog& dialog) {
    // Each show method makes a new window that belongs to this main window and records it under
    // its own key.
    showRibWindow(RibDialog::Square, new VNotchSquareWindow(dialog, this));
}
void MainWindow::showHeelDialog(HeelDialog& dialog) { showRibWindow(RibDialog::Heel, new HeelWindow(dialog, this)); }
void MainWindow::showFoamDialog(FoamTemplateDialog& dialog) {
    showRibWindow(RibDialog::Foam, new FoamTemplateWindow(dialog, this));
}
void MainWindow::showTextDialog(InsertedTextDialog& dialog) {
    showRibWindow(RibDialog::Text, new InsertedTextWindow(dialog, this));
}
void MainWindow::showStructureDialog(StructureDialog& dialog) {
    showRibWindow(RibDialog::Structure, new StructureWindow(dialog, this));
}

void MainWindow::raiseDialog(RibDialog which) {
    // Nothing happens for a dialog that was never opened or has been deleted.
    if (ModelessRibWindow* w = ribWindow(which)) {
        w->raise();
        w->activateWindow();
    }
}

void MainWindow::refreshDialog(RibDialog which) {
    if (ModelessRibWindow* w = ribWindow(which)) w->refresh();
}

void MainWindow::unloadDialog(RibDialog which) {
    if (ModelessRibWindow* w = ribWindow(which)) w->unload();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Once confirmed, the flag stays set, so any later close event passes without asking again. A
    // refusal from queryClose ignores the event and leaves the window open.
    if (closeConfirmed_ || controller_->queryClose()) {
        closeConfirmed_ = true;
        event->accept();
    } else {
        event->ignore();
    }
}

}  // namespace morvaine::gui
