// The program's main window (frmmain): menus, toolbar with the zoom list and
// the six command buttons, drawing area, scroll bar and status bar. It holds
// no decisions: every row of the command table (commands/CommandTable.h) is
// one QAction named after the command, placed in the menus, on the toolbar
// and behind a button as the row says; its trigger runs
// MainController::runCommand, and the controller sets captions, states and
// texts back through MainView.
#pragma once

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "QtPrinter.h"
#include "commands/FeatureEditors.h"
#include "RibAngleWindows.h"
#include "commands/MainController.h"
#include "commands/RibDialogs.h"
#include "commands/MainWindowView.h"

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QScrollBar;
class QToolBar;

namespace morvaine {
class LanguageFile;
class PlatformServices;
class Texts;
struct RibProject;
struct Settings;
}  // namespace morvaine

namespace morvaine::gui {

class DrawingArea;
class SparsEditorWindow;
class HolesEditorWindow;
class TaperedPanelWindow;
class WingWindow;
class VNotchSquareWindow;
class HeelWindow;
class FoamTemplateWindow;
class InsertedTextWindow;
class StructureWindow;
class ModelessRibWindow;

class MainWindow final : public QMainWindow, public MainWindowView, public FeatureEditorWindows,
                         public RibDialogWindows {
    Q_OBJECT
public:
    MainWindow(RibProject& project, Settings& settings, LanguageFile& language, const Texts& texts,
               PlatformServices& platform, QWidget* parent = nullptr);
    ~MainWindow() override;

    MainController& controller() { return *controller_; }
    // The printer of the print commands, kept for the whole run.
    QtPrinter& printer() { return printer_; }

    // The command's action (shared by menu, toolbar, button and pop-up).
    QAction* command(Command id) const;
    QMenu* ribMenu() const { return ribMenu_; }
    DrawingArea* drawingArea() const { return pic_; }
    QComboBox* zoomList() const { return zoom_; }
    QScrollBar* scrollBar() const { return hsb_; }
    QScrollBar* verticalScrollBar() const { return vsb_; }
    QToolBar* toolbar() const { return toolbar_; }
    QLabel* statusPanel(int panel) const;
    QtAngleToolWindows& angleToolWindows() { return *angleToolWindows_; }

    // A modeless feature dialog that the clear, the language dialog, an
    // airfoil load and the end of the program close.
    void addFeatureDialog(QWidget* dialog);

    // The open spars and holes editor windows; null when closed.
    SparsEditorWindow* sparsEditorWindow() const;
    HolesEditorWindow* holesEditorWindow() const;
    // The open V-notch square, heel, foam-template and inserted-text windows; null when closed.
    VNotchSquareWindow* squareWindow() const;
    HeelWindow* heelWindow() const;
    FoamTemplateWindow* foamWindow() const;
    InsertedTextWindow* textWindow() const;
    StructureWindow* structureWindow() const;

    // Ends without the closing question (used by --quit-after-show).
    void closeWithoutAsking();

    // --- MainWindowView ---
    void setCaption(const std::string& caption) override;
    void setDocumentModified(bool modified) override;
    void setStatusText(int panel, const std::string& text) override;
    void setCommandEnabled(Command command, bool enabled) override;
    void setCommandChecked(Command command, bool checked) override;
    void setCommandVisible(Command command, bool visible) override;
    void setRecentFileText(Command item, const std::string& path) override;
    void setElementText(MainElement element, TextRole role, const std::string& text) override;
    void setZoomItems(const std::vector<std::string>& items) override;
    void showZoomItem(int index) override;
    void setScrollPosition(int value) override;
    void showZoomText(const std::string& text) override;
    void setVerticalScroll(int maximum, int page, int value) override;
    double drawingAreaWidthTwips() const override;
    double drawingAreaHeightTwips() const override;
    void maximise() override;
    void clearDrawing() override;
    DrawingSurface& beginDrawing() override;
    void endDrawing() override;
    void popupRibMenu() override;
    void showLanguageDialog(LanguageDialog& dialog) override;
    void showAirfoilDialog(AirfoilSelection& dialog) override;
    void showAbout(const AboutTexts& texts) override;
    bool showPageSetup(PageSetupDialog& dialog) override;
    void closeFeatureDialogs() override;
    void showTemplateDefaults(TemplateDefaultsDialog& dialog) override;
    void showPrintStyles(PrintStylesDialog& dialog) override;
    void showTaperedPanel(std::unique_ptr<TaperedPanelTool> tool) override;
    void showWingWindow(WingTool& tool) override;
    void showFullRibSet(FullRibSetTool& tool) override;
    void showVariableRibSet(VariableRibSetTool& tool) override;
    void showThicknessCamber(ThicknessCamberTool& tool) override;
    void showPrintPreview(const std::function<void(Printer&)>& paint) override;
    void requestClose() override;

    // --- FeatureEditorWindows ---
    void showSparsEditor(SparsEditor& editor) override;
    void showHolesEditor(HolesEditor& editor) override;
    void raiseEditor(FeatureEditor which) override;
    void refreshEditor(FeatureEditor which) override;
    void unloadEditor(FeatureEditor which) override;

    // --- RibDialogWindows ---
    void showOneValueDialog(OneValueDialog& dialog) override;
    void showSquareDialog(VNotchSquareDialog& dialog) override;
    void showHeelDialog(HeelDialog& dialog) override;
    void showFoamDialog(FoamTemplateDialog& dialog) override;
    void showTextDialog(InsertedTextDialog& dialog) override;
    void showStructureDialog(StructureDialog& dialog) override;
    void raiseDialog(RibDialog which) override;
    void refreshDialog(RibDialog which) override;
    void unloadDialog(RibDialog which) override;

signals:
    // The drawing area has been painted once: the window is on screen.
    void firstShown();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QAction* makeAction(const CommandInfo& info);
    QMenu* makeMenu(const CommandInfo& info, QWidget* parent);
    void buildMenus();
    void buildToolbar();
    void buildCentre();
    void buildStatusBar();

    PlatformServices& platform_;
    std::array<QAction*, kCommandCount> actions_{};
    std::array<QPushButton*, kCommandCount> buttons_{};  // the command buttons beside the zoom list
    std::array<QMenu*, kCommandCount> menus_{};
    QMenu* ribMenu_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    QComboBox* zoom_ = nullptr;
    QScrollBar* hsb_ = nullptr;
    QScrollBar* vsb_ = nullptr;
    DrawingArea* pic_ = nullptr;
    QLabel* panels_[3] = {};
    std::vector<QPointer<QWidget>> featureDialogs_;
    QPointer<SparsEditorWindow> sparsWindow_;
    QPointer<HolesEditorWindow> holesWindow_;
    QPointer<TaperedPanelWindow> taperedPanel_;
    QPointer<WingWindow> wingWindow_;
    void showRibWindow(RibDialog which, ModelessRibWindow* window);
    ModelessRibWindow* ribWindow(RibDialog which) const;
    std::map<RibDialog, QPointer<ModelessRibWindow>> ribWindows_;
    bool closeConfirmed_ = false;
    QtPrinter printer_;
    std::unique_ptr<MainController> controller_;
    // Utilities: oblique and inclined ribs, dihedral, coordinates editor.
    std::unique_ptr<QtAngleToolWindows> angleToolWindows_;
    std::unique_ptr<AngleToolCommands> angleToolCommands_;
};

}  // namespace morvaine::gui
