// The airfoil selection dialog (frmopen) without its widgets: the folder and
// file type chosen, what a click on a file reads and previews, the labels,
// and the Open and Cancel decisions with every refusal.
//
// A clicked file is read into the dialog's own buffer; the project's points
// change only when Open accepts the file, so a cancelled dialog leaves the
// loaded airfoil exactly as it was. The five values the dialog changes while
// open (airfoilPath, airfoil name, title, extension, airfoilLoaded) are kept
// and put back on Cancel. A refusal of Open tells why and leaves the dialog
// open, so that another file can be chosen without starting again.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "airfoil/AirfoilLoading.h"

namespace morvaine {

class MainWindowView;
class PlatformServices;
class Texts;
struct RibProject;

inline constexpr int kAirfoilHelpTopic = 41;

// Preview geometry in twips, drawn on the dialog: the chord line and the
// points joined in file order.
struct TwipPoint {
    double x = 0;
    double y = 0;
};
inline constexpr TwipPoint kPreviewChordStart{400, 5000};
inline constexpr TwipPoint kPreviewChordEnd{5800, 5000};
// Screen position of an airfoil point (fractions of the chord): the chord is
// 5000 twips long with the leading edge at X 600.
inline TwipPoint previewPoint(double x, double y) { return {5000 * x + 600, 5000 - 5000 * y}; }

class AirfoilSelection {
public:
    AirfoilSelection(RibProject& project, PlatformServices& platform, const Texts& texts);

    // Form_Load: keeps the five values, empties airfoilPath, lowers
    // airfoilLoaded, starts in lastAirfoilFolder with the first file type.
    void load(std::string caption);

    struct Labels {
        std::string caption;
        std::string keepAirfoil1;  // LbMem (frmopen/2)
        std::string drive, files, folders, path, type, fileName;  // frmopen/3..8
        std::string open, openTip, cancel, help;
    };
    const Labels& labels() const { return labels_; }

    // memP1, LbMem and Label3 are shown only when a wing tool asks for them.
    bool showKeepAirfoil1 = false;
    // Label3: what the comparison has chosen as airfoil #1, shown beside the list.
    std::string label3;
    void setKeepAirfoil1(bool ticked);

    // The file types and the pattern of the chosen one ("*.dat", "*.cor").
    static const std::array<std::string, 2>& typeEntries();
    void chooseType(int index);
    int typeIndex() const { return typeIndex_; }
    const std::string& pattern() const { return pattern_; }

    // The folder list moved: the file list follows, the name, Label2, the
    // preview and Label1 are emptied.
    void changeFolder(std::string folder);
    const std::string& folder() const { return folder_; }
    // Lbchemin: the folder, or its first 12 characters, "..." and its last 10
    // when it is longer than 30.
    std::string pathLabel() const;
    static std::string shortenPath(const std::string& folder);

    void clickFile(const std::string& fileName);
    void doubleClickFile(const std::string& fileName);
    // The file-name box as typed: a name in the current folder, a path
    // relative to it, a full path or "~/..."; a name without extension finds
    // the file of the chosen type. Open reads it (a folder is moved into).
    void typeName(std::string text);
    const std::string& typedName() const { return typed_; }
    void pressOpen();
    void pressCancel();

    // The dialog has been left (Open or Cancel); cancelled() when nothing was chosen.
    bool closed() const { return closed_; }
    bool cancelled() const { return cancelled_; }

    // What the widgets show.
    const std::string& label1() const { return label1_; }
    const std::string& label2() const { return label2_; }
    const std::string& fileNameShown() const { return fileNameShown_; }  // nomfile1
    bool previewShown() const { return previewShown_; }
    // The preview polyline in twips (points 1..n of the clicked file).
    std::vector<TwipPoint> previewPolyline() const;

    // The last file read (accepted or not).
    const AirfoilLoadResult& lastLoad() const { return load_; }

private:
    void restoreSaved();
    void clearPreview();
    void closeAccepted();
    // Reads the typed name: a folder is moved into, a file is read as a click
    // reads it (and told when refused).
    enum class TypedName { Folder, Read };
    TypedName readTypedName();
    // Open refused the current file: says why, in the words of its fault.
    void tellWhyNotOpened();
    // Offers to repair the refused file (dialogs/AirfoilRepairOffer.h) and
    // opens the repaired copy on Yes; false when it cannot be repaired and
    // nothing was shown.
    bool offerRepair();

    RibProject& project_;
    PlatformServices& platform_;
    const Texts& texts_;
    Labels labels_;

    struct Saved {
        std::string airfoilPath, name, title, extension;
        bool airfoilLoaded = false;
    } saved_;

    std::string folder_;
    int typeIndex_ = 0;
    std::string pattern_ = "*.dat";
    std::string label1_, label2_, fileNameShown_, typed_;
    bool previewShown_ = false;
    AirfoilLoadResult load_;
    bool closed_ = false;
    bool cancelled_ = false;
};

// The dialog in the form the rib-set tools open it to choose an end airfoil:
// captioned with the tool's prompt, without the box that keeps an airfoil as
// airfoil #1. True when a file was opened: its points are then in the
// project's airfoil. The project's airfoil is read but not prepared, so it is
// not marked loaded: the main window draws nothing from it.
bool chooseEndAirfoil(RibProject& project, PlatformServices& platform, const Texts& texts, MainWindowView& view,
                      const std::string& prompt);

}  // namespace morvaine
