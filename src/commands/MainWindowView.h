// The main window as the commands see it: the window itself (MainView) and
// the modal dialogs and tool windows it shows for the commands' logic
// objects. Kept here, above the dialogs and tools it names, so that the
// platform layer knows none of them.
#pragma once

#include <functional>
#include <memory>

#include "platform/MainView.h"

namespace morvaine {

class Printer;
class LanguageDialog;
class AirfoilSelection;
class PageSetupDialog;
class PrintStylesDialog;
class TemplateDefaultsDialog;
class TaperedPanelTool;
class FullRibSetTool;
class VariableRibSetTool;
class ThicknessCamberTool;
class WingTool;
struct AboutTexts;

class MainWindowView : public MainView {
public:
    // Modal dialogs. Each returns when the dialog is closed; what was chosen
    // is in the logic object handed in.
    virtual void showLanguageDialog(LanguageDialog& dialog) = 0;
    virtual void showAirfoilDialog(AirfoilSelection& dialog) = 0;
    virtual void showAbout(const AboutTexts& texts) = 0;
    // True when the page setup was closed with OK.
    virtual bool showPageSetup(PageSetupDialog& dialog) = 0;
    // The template defaults and the print colours; the outcome is in the dialog.
    virtual void showTemplateDefaults(TemplateDefaultsDialog& dialog) = 0;
    virtual void showPrintStyles(PrintStylesDialog& dialog) = 0;
    // The rib-set tools. The tapered panel's window is modeless and takes its
    // tool (a window already open is brought to the front and keeps its
    // own); the two sets are modal.
    virtual void showTaperedPanel(std::unique_ptr<TaperedPanelTool> tool) = 0;
    virtual void showFullRibSet(FullRibSetTool& tool) = 0;
    virtual void showVariableRibSet(VariableRibSetTool& tool) = 0;
    // The thickness and camber dialog, modal; a view without it leaves the tool unopened.
    virtual void showThicknessCamber(ThicknessCamberTool& tool) { (void)tool; }
    // The wing window, modeless: shown (or brought to the front) with the
    // tool, which outlives it. A view without it shows nothing.
    virtual void showWingWindow(WingTool& tool) { (void)tool; }

    // The print preview, modal: paint draws the sheets on the printer it is
    // handed, as often as the preview needs them. A view without one shows nothing.
    virtual void showPrintPreview(const std::function<void(Printer&)>& paint) { (void)paint; }
};

}  // namespace morvaine
