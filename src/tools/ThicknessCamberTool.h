// The thickness and camber tool (frmEpCourb): a new airfoil rebuilt from the
// loaded one's thickness distribution and mean line, each scaled by one
// factor, shown over the original and saved as a coordinate file. The window
// copies its two boxes into the fields, calls the operation and shows view();
// the reshape batch command drives the same class.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "airfoil/Airfoil.h"

namespace morvaine {

class PlatformServices;
class Texts;
struct RibProject;

inline constexpr int kThicknessCamberHelpTopic = 60;
inline constexpr std::string_view kThicknessCamberSavePlace = " EpCourb/Save";

// The new surfaces at the 401 stations: the thickness (upper - lower) scaled
// by thicknessScale about the mean line, the mean line scaled by camberScale.
struct ReshapedStations {
    std::array<double, kStationCount> upper{};
    std::array<double, kStationCount> lower{};
};
ReshapedStations reshapedStations(const Airfoil& a, double thicknessScale, double camberScale);

// The points of the saved file, from the trailing edge over the upper surface
// round to the trailing edge again: every 4th station back to X = 0.05, every
// 2nd to the leading edge, then the lower surface the same way, leaving out a
// lower point near the leading edge equal to the upper one. X runs in a
// single-precision accumulator, as the file's grid was always computed.
std::vector<AirfoilPoint> thicknessCamberPoints(const std::array<double, kStationCount>& upper,
                                                const std::array<double, kStationCount>& lower);

// The whole file: title, "X Y" lines (X "0.000", Y in general number form
// with a blank for the plus sign and one after), "By Morvaine", CR LF.
std::string thicknessCamberFileText(std::string_view title, const std::vector<AirfoilPoint>& points);

enum class ThicknessCamberOutcome {
    Done,       // applied / written
    Refused,    // a check failed and told why
    Cancelled,  // the save dialog was cancelled
    Failed,     // the file could not be written (told); nothing written
};

class ThicknessCamberTool {
public:
    // redraw shows the view (showThicknessCamber) after a successful Apply;
    // empty where there is no window.
    ThicknessCamberTool(RibProject& project, const Texts& texts, PlatformServices& platform,
                        std::function<void()> redraw = {});

    // Opening the dialog: savedFlag cleared, no foam template or heel, the view off.
    void open();

    // txtEpR and txtCourbure as typed.
    std::string thicknessField, camberField;
    // Every key press in a box: the new airfoil is no longer the one saved.
    void edited() { savedFlag_ = false; }

    ThicknessCamberOutcome apply();  // CmdApply
    ThicknessCamberOutcome save();   // cmdsave
    // cmdok: Apply, Save unless saved; Done when the dialog may close and
    // savedPath() is to be opened as the current airfoil.
    ThicknessCamberOutcome ok();
    // cmdannuler: the view off and both new values 0 (the caller clears the project).
    void cancel();
    // cmdprintEC: prints the view through printView once applied, else warns.
    // False when nothing was printed.
    bool print();
    // The main window's print command (the view in force goes to the printer).
    std::function<void()> printView;
    // OK went through: the saved file is to be opened as the current airfoil.
    bool accepted() const { return accepted_; }

    struct View {
        std::string caption;
        std::string originalHead, newHead, thicknessHead, camberHead;  // Label3(0), Label3(1), Label1, Label2
        std::string originalThickness, originalThicknessLength, originalCamber;  // txtEpROr, Label4, txtCourbureOr
        std::string newThicknessLength;  // Label5, empty until applied
        std::string print, save, saveTip, apply, ok, cancel, help;
        int helpTopic = kThicknessCamberHelpTopic;
    };
    View view() const;

    bool savedFlag() const { return savedFlag_; }
    const std::string& savedPath() const { return savedPath_; }
    // The proposed save name of the values applied (without folder).
    std::string proposedName() const;
    std::string titleLine() const;
    // The airfoil's own maximum camber as the tool counts it (below 0.001 is none).
    double originalCamber() const;

private:
    ThicknessCamberOutcome refuse(const std::string& text, bool warning);

    RibProject& project_;
    const Texts& texts_;
    PlatformServices& platform_;
    std::function<void()> redraw_;
    bool savedFlag_ = false;
    bool accepted_ = false;
    std::string savedPath_;
    std::string caption_;
};

}  // namespace morvaine
