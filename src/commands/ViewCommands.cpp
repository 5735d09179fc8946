/*
 * Handles the main window's view. affiche is the central redraw; every zoom, scroll, resize and
 * check-mark handler first changes the shared ViewState (screen_) or the project's flags, then
 * redraws the special tool views and calls affiche. A special view or a missing airfoil keeps the
 * rib undrawn and the vertical scroll range at zero. scrollDown_ is the vertical offset applied
 * after the screen origin is computed. toldMisfits_ remembers the misfits already reported, so the
 * same warning is not repeated at each redraw.
 */
#include "commands/ViewCommands.h"

#include <algorithm>
#include <cmath>

#include "commands/MainContext.h"
#include "commands/Startup.h"
#include "commands/MainWindowView.h"
#include "platform/PlatformServices.h"
#include "project/RibProject.h"
#include "settings/UserStore.h"
#include "text/Texts.h"
#include "units/LengthText.h"
#include "settings/Language.h"

namespace morvaine {

ViewCommands::ViewCommands(MainContext& context)
    : context_(context), project_(context.project()), platform_(context.platform()), texts_(context.texts()),
      view_(context.view()), screen_(context.screenView()) {
    // The five view-menu toggles share one handler; the name is captured by value so each lambda
    // knows its own command.
    for (Command name : {Command::InvertAirfoil, Command::ShowLeThickness, Command::ShowTeThickness,
                         Command::ShowChordThickness, Command::ShowSheetingLines})
        context_.commands().registerHandler(name, [this, name] { toggleCheck(name); });
    context_.commands().registerHandler(Command::ZoomIn, [this] { zoomStep(1); });
    context_.commands().registerHandler(Command::ZoomOut, [this] { zoomStep(-1); });
    context_.commands().registerHandler(Command::ZoomToFit, [this] { zoomToFit(); });
    context_.commands().registerHandler(Command::NativeDialogs, [this] { toggleNativeDialogs(); });
}

// --- redraw --------------------------------------------------------------------------------

void ViewCommands::affiche() {
    RibProject& p = project_;
    // The rib is drawn only when an airfoil is loaded and none of the compare, thickness/camber or
    // simple-plot views is active.
    const bool ribShown = !(p.compareMode || p.thicknessCamberMode || p.simplePlotMode || !p.airfoilLoaded);
    // The scroll bar is set even when the rib is hidden, so its range drops to zero.
    updateVerticalScroll(ribShown);
    if (!ribShown) {
        // Forgetting the reported misfits means they are warned about again once the rib is shown
        // once more.
        toldMisfits_.clear();
        return;
    }
    context_.settleRibHistory();
    try {
        setScreenView(p, screen_);
        // setScreenView recomputes the origin from scratch, so the vertical offset must be
        // subtracted after it on every redraw.
        screen_.originY -= static_cast<float>(scrollDown_);
        // When the outline does not fit, only the warning appears; the drawing area is not cleared
        // and no status panel is refreshed.
        if (!ribOutlineFits(p)) {
            platform_.message(texts_.text("FrmMainMessage", "13"), MessageIcon::Warning, MessageButtons::Ok,
                              texts_.text("FrmMainMessage", "14"));
            return;
        }
        view_.clearDrawing();
        // The guard calls endDrawing even when drawRibReported throws; the exception then reaches
        // the catch below.
        struct EndDrawing {
            MainWindowView& v;
            ~EndDrawing() { v.endDrawing(); }
        };
        DrawingSurface& surface = view_.beginDrawing();
        {
            EndDrawing end{view_};
            drawRibReported(p, screen_, context_.settings(), texts_, platform_, surface, context_.geometry(),
                            context_.drawOptions());
        }
        // Misfits are worked out after drawing and feed both the information panel and the
        // warning.
        const std::vector<FeatureMisfit> misfits = featureMisfits(p);
        refreshStatusPanels(misfits);
        warnOfMisfits(misfits);
    } catch (const std::exception& e) {
        context_.reportError(kDrawErrorPlace, errorInfoOf(e));
    }
}

void ViewCommands::warnOfMisfits(const std::vector<FeatureMisfit>& misfits) {
    // The warning is needed when any current misfit is missing from the last list. The list is
    // replaced even when no warning is shown. Example: told {A}, now {A,B} warns listing both;
    // {A,B} again stays silent; {A} stays silent and stores {A}; then {A,B} warns again.
    bool fresh = false;
    for (const FeatureMisfit& m : misfits)
        fresh = fresh || std::find(toldMisfits_.begin(), toldMisfits_.end(), m) == toldMisfits_.end();
    toldMisfits_ = misfits;
    if (!fresh) return;
    platform_.message(texts_.text("RibFit", "11") + "\r\n" + misfitsText(misfits, texts_), MessageIcon::Warning,
                      MessageButtons::Ok, texts_.text("RibFit", "12"));
}

void ViewCommands::refreshStatusPanels(const std::vector<FeatureMisfit>& misfits) {
    // The version panel is written on every refresh, whether or not an airfoil is loaded.
    view_.setStatusText(kPanelVersion, versionPanelText());
    const RibProject& p = project_;
    if (!p.airfoilLoaded) {
        view_.setStatusText(kPanelInformation, "");
        return;
    }
    std::string info = sharedWord(texts_, SharedWord::Airfoil) + " : " + p.airfoil.name + "  " + sharedWord(texts_, SharedWord::Chord) + " : " + p.chord.text +
                       p.unitSuffix();
    // A title that starts with '1' is left out of the panel.
    if (!p.airfoil.title.starts_with('1')) info += " <> Information : " + p.airfoil.title;
    if (!misfits.empty()) info += " <> " + texts_.text("RibFit", "13") + " " + misfitsText(misfits, texts_, "; ");
    view_.setStatusText(kPanelInformation, info);
}

void ViewCommands::redrawToolViews() {
    WingToolHooks& hooks = context_.toolHooks();
    if (project_.compareMode) hooks.redrawCompare();
    if (project_.thicknessCamberMode) hooks.redrawThicknessCamber();
    if (project_.simplePlotMode) hooks.redrawSimplePlot();
}

void ViewCommands::updateVerticalScroll(bool ribShown) {
    const RibProject& p = project_;
    // Height is measured in twips at the current zoom; a zero or negative area height means no
    // scrolling.
    const double area = view_.drawingAreaHeightTwips();
    int excess = 0;
    if (ribShown && area > 0) {
        // From the top margin over the upper surface (and half the foam
        // block) down to the lower surface, the other half and a margin.
        const double z = screen_.zoom;
        const double chord = p.chord.mm * kTwipsPerMm * z;
        double height = 2 * static_cast<double>(kViewMarginTopTwips) +
                        chord * (p.airfoil.yMax - std::min(0.0, p.airfoil.yMin));
        if (p.baseMode == BaseMode::Foam) height += std::fabs(p.foam.totalHeight.mm) * kTwipsPerMm * z;
        // excess is how far the rib overshoots the area, rounded up and never negative; for
        // example, a 6000.2-twip rib in a 5000-twip area gives 1001.
        excess = static_cast<int>(std::max(0.0, std::ceil(height - area)));
    }
    // A smaller excess after a zoom-out or a resize pulls the offset back, so the drawing is never
    // scrolled past the rib.
    scrollDown_ = std::min(scrollDown_, excess);
    view_.setVerticalScroll(excess, static_cast<int>(area), scrollDown_);
}

void ViewCommands::verticalScrollCommand(int value) {
    // Negative values become 0; the upper limit is applied by updateVerticalScroll inside affiche.
    scrollDown_ = std::max(0, value);
    redrawToolViews();
    affiche();
}

// Only state changes here; nothing is redrawn, so a caller that wants the new view calls affiche.
void ViewCommands::resetView() {
    scrollDown_ = 0;
    context_.toolHooks().resetThicknessCamber();
    screen_.scroll = 0;
    view_.setScrollPosition(0);
    project_.thicknessCamberMode = false;
    project_.compareMode = false;
}

// --- window events ------------------------------------------------------------------------------------

const std::vector<std::string>& ViewCommands::zoomItems() {
    static const std::vector<std::string> items{"Zoom 300 %", "Zoom 200 %", "Zoom 150 %", "Zoom 100 %",
                                                "Zoom  75 %", "Zoom  50 %", "Zoom  25 %"};
    return items;
}

void ViewCommands::zoomCommand(int index) {
    const auto& items = zoomItems();
    // An index outside the list is ignored, leaving the zoom unchanged.
    if (index < 0 || index >= static_cast<int>(items.size())) return;
    const std::string& item = items[static_cast<std::size_t>(index)];
    // The first three of the last five characters: "300", " 75".
    const std::string value = item.substr(item.size() - 5, 3);
    // For example "Zoom 300 %" gives "300", so the zoom is 3.0.
    screen_.zoom = static_cast<float>(numberValue(value) / 100);
    // A new zoom always starts with the leading edge back at the left margin.
    screen_.scroll = 0;
    view_.setScrollPosition(0);
    redrawToolViews();
    affiche();
}

void ViewCommands::selectZoom(int index) {
    view_.showZoomItem(index);
    zoomCommand(index);
}

void ViewCommands::scrollCommand(int value) {
    // The scroll state stores the bar's value negated: bar 0..100 becomes scroll 0..-100.
    screen_.scroll = static_cast<std::int16_t>(-value);
    redrawToolViews();
    affiche();
}

void ViewCommands::resized() {
    // The caption keeps what it shows (the airfoil or rib file name).
    redrawToolViews();
    affiche();
}

namespace {

// The bar's range, matching the [-100, 0] scroll clamp in zoomAbout.
constexpr int kScrollMax = 100;
constexpr int kWheelScrollStep = 10;  // the scroll bar's small step
constexpr float kMaxZoom = 3;
constexpr float kMinFitZoom = 0.05f;
// Margins the fitted rib keeps: the drawing's own left and top offsets, and
// as much again at the right and bottom.
constexpr double kFitMarginXTwips = 2 * kViewMarginLeftTwips;
constexpr double kFitMarginYTwips = 2 * kViewMarginTopTwips;

// No bounds check; callers pass only indices inside the zoom list.
float listZoom(int index) {
    const std::string& item = ViewCommands::zoomItems()[static_cast<std::size_t>(index)];
    return static_cast<float>(numberValue(item.substr(item.size() - 5, 3)) / 100);
}

}  // namespace

void ViewCommands::wheelScroll(int steps) {
    // The bar position is the negated scroll state.
    const int now = -screen_.scroll;
    const int next = std::clamp(now + steps * kWheelScrollStep, 0, kScrollMax);
    // At either end of the bar the wheel changes nothing and causes no redraw.
    if (next == now) return;
    view_.setScrollPosition(next);
    scrollCommand(next);
}

void ViewCommands::zoomAbout(float zoom, double cursorXTwips) {
    ViewState& v = screen_;
    const double chord = project_.chord.mm;
    int scroll = 0;
    if (project_.airfoilLoaded && chord > 0) {
        // The chord position (mm from the leading edge) under the cursor now,
        // and the scroll that puts it there again at the new zoom.
        const double originX = kViewMarginLeftTwips + v.scroll * chord * v.zoom / 2;
        const double xMm = (cursorXTwips - originX) / (kTwipsPerMm * v.zoom);
        // The same origin formula solved for scroll at the new zoom, so the point xMm lands again
        // at the cursor.
        const double wanted = 2 * (cursorXTwips - kViewMarginLeftTwips - xMm * kTwipsPerMm * zoom) / (chord * zoom);
        // The clamp can keep the point from staying exactly under the cursor near the ends of the
        // chord; without an airfoil or chord the scroll is 0.
        scroll = static_cast<int>(std::lround(std::clamp(wanted, -static_cast<double>(kScrollMax), 0.0)));
    }
    v.zoom = zoom;
    v.scroll = static_cast<std::int16_t>(scroll);
    view_.setScrollPosition(-scroll);
    redrawToolViews();
    affiche();
}

void ViewCommands::wheelZoom(int steps, double cursorXTwips) {
    if (steps == 0) return;
    const auto& items = zoomItems();
    const int last = static_cast<int>(items.size()) - 1;
    // The list runs from the largest zoom down; a zoom between two items
    // (the fitted one) steps to its nearest neighbour first.
    const float z = screen_.zoom;
    // Zooming in scans from the smallest item upward for the first one above z, then moves steps-1
    // further. At 100 %, one step gives 150 % and two give 200 %; a fitted 60 % steps in to 75 %.
    // Zooming out scans down for the first item below z in the same way.
    int index = -1;
    if (steps > 0) {
        for (int i = last; i >= 0; --i)
            if (listZoom(i) > z) {
                index = std::max(0, i - (steps - 1));
                break;
            }
    } else {
        for (int i = 0; i <= last; ++i)
            if (listZoom(i) < z) {
                index = std::min(last, i + (-steps - 1));
                break;
            }
    }
    // At 300 % nothing is larger, and at 25 % nothing is smaller, so nothing happens.
    if (index < 0) return;  // already at the end of the list
    view_.showZoomItem(index);
    zoomAbout(listZoom(index), cursorXTwips);
}

void ViewCommands::zoomStep(int steps) {
    // A key has no cursor: zoom about the middle of the area where the rib
    // is there, else about the leading edge, so that a rib shorter than the
    // area keeps its leading edge in place instead of leaving the view.
    const ViewState& v = screen_;
    const double middle = view_.drawingAreaWidthTwips() / 2;
    // The leading edge's x uses the same formula as zoomAbout's origin.
    const double leadingEdge = kViewMarginLeftTwips + v.scroll * project_.chord.mm * v.zoom / 2;
    const double trailingEdge = leadingEdge + project_.chord.mm * kTwipsPerMm * v.zoom;
    const bool ribAtMiddle = middle >= leadingEdge && middle <= trailingEdge;
    wheelZoom(steps, ribAtMiddle ? middle : leadingEdge);
}

void ViewCommands::zoomToFit() {
    const RibProject& p = project_;
    // The fit leaves the margins on both sides; an area smaller than them gives up without
    // changing anything.
    const double w = view_.drawingAreaWidthTwips() - kFitMarginXTwips;
    const double h = view_.drawingAreaHeightTwips() - kFitMarginYTwips;
    if (!p.airfoilLoaded || p.chord.mm <= 0 || w <= 0 || h <= 0) return;
    const double chordTwips = p.chord.mm * kTwipsPerMm;
    // The same height rule as the vertical scroll bar, at zoom 1 and without margins.
    double heightTwips = p.chord.mm * (p.airfoil.yMax - std::min(0.0, p.airfoil.yMin)) * kTwipsPerMm;
    if (p.baseMode == BaseMode::Foam) heightTwips += std::fabs(p.foam.totalHeight.mm) * kTwipsPerMm;
    double zoom = w / chordTwips;
    // The tighter of the width and height ratios wins, so the whole rib shows in both directions.
    if (heightTwips > 0) zoom = std::min(zoom, h / heightTwips);
    const float z = std::clamp(static_cast<float>(zoom), kMinFitZoom, kMaxZoom);
    screen_.zoom = z;
    screen_.scroll = 0;
    view_.setScrollPosition(0);
    // A fitted zoom is usually not a list item, so its rounded percentage is shown as text; for
    // example 0.6234 shows "Zoom 62 %".
    view_.showZoomText("Zoom " + std::to_string(static_cast<int>(std::lround(z * 100))) + " %");
    redrawToolViews();
    affiche();
}

void ViewCommands::mouseDown(MouseButton button) {
    if (button == MouseButton::Right) view_.popupRibMenu();
}

namespace {
constexpr std::string_view kOptionsSection = "Options";
constexpr std::string_view kNativeDialogsKey = "NativeFileDialogs";
}  // namespace

void ViewCommands::applyStoredDialogChoice() {
    // Only a stored "1" means native dialogs; a missing or other value means the program's own
    // dialogs.
    const bool native = getUserSetting(kOptionsSection, kNativeDialogsKey) == "1";
    context_.commands().setChecked(Command::NativeDialogs, native);
    platform_.setNativeFileDialogs(native);
}

void ViewCommands::toggleNativeDialogs() {
    // The new state is the opposite of the current check mark.
    const bool native = !context_.commands().checked(Command::NativeDialogs);
    context_.commands().setChecked(Command::NativeDialogs, native);
    platform_.setNativeFileDialogs(native);
    // A store that cannot be written only forgets the choice for the next start.
    saveUserSetting(kOptionsSection, kNativeDialogsKey, native ? "1" : "0");
}

void ViewCommands::toggleCheck(Command name) {
    CommandStates& commands = context_.commands();
    const bool c = !commands.checked(name);
    commands.setChecked(name, c);
    if (name == Command::InvertAirfoil) {
        project_.invertAirfoil = c;
        // In simple-plot mode affiche would return without drawing, so only that view is redrawn.
        if (project_.simplePlotMode) {
            context_.toolHooks().redrawSimplePlot();
            return;
        }
    } else if (name == Command::ShowSheetingLines) {
        // The other three toggles only flip their check mark before the redraw.
        project_.showSheetingLines = c;
    }
    affiche();
}

}  // namespace morvaine
