// The coordinates editor (frmCoord): an airfoil file typed in point by
// point, each X/Y pair divided by a common divisor and added as a formatted
// line; lines inserted, edited, deleted; the list saved with a title line or
// an airfoil file opened into it. It works on text lines and does not check
// the point order.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace morvaine {

class PlatformServices;
class Texts;
struct RibProject;

inline constexpr int kCoordinatesHelpTopic = 80;

// Which box gets the focus with its text selected.
enum class CoordinatesField { None, X, FileName, Title };

class CoordinatesEditor {
public:
    CoordinatesEditor(RibProject& project, const Texts& texts, PlatformServices& platform);

    // txt(0) file name (without folder and ".dat"), txt(1) title, txtinX, txtinY.
    std::string fileName, title, xField, yField;

    // txt(2): only digits are typed; each change is shown again grouped by thousands.
    void setDivisor(const std::string& typed);
    const std::string& divisor() const { return divisor_; }

    // Liste_Valeurs: its lines, the selected lines (indices) and the line
    // under the cursor (-1 for none).
    const std::vector<std::string>& lines() const { return lines_; }
    std::set<int> selection;
    int cursor = -1;

    // cmdentre: X / divisor, four blanks (three before a minus), Y / divisor.
    void enter();
    // cmdajouter: asks for a line, a copy goes in front of each selected line.
    void insertLine();
    // A double click on line index: asks for its new text.
    void editLine(int index);
    // cmdeffaceligne.
    void deleteSelected();
    // cmdeffacetout: asks first.
    void clearAll();
    // cmdsave, cmdouvrir.
    void save();
    void open();
    // cmdfermer or the window's frame: false when the user keeps the editor open.
    bool close();

    // The line of the point x, y (already divided).
    static std::string pointLine(float x, float y);

    const std::string& caption() const { return caption_; }
    int coordLineCount() const { return coordLineCount_; }
    bool coordSaved() const { return coordSaved_; }
    CoordinatesField focus() const { return focus_; }
    void focusTaken() { focus_ = CoordinatesField::None; }

private:
    void clearFields();
    bool confirm(const std::string& key);

    RibProject& project_;
    const Texts& texts_;
    PlatformServices& platform_;
    std::string caption_;
    std::string divisor_ = "1";
    std::vector<std::string> lines_;
    int coordLineCount_ = 0;
    bool coordSaved_ = false;
    CoordinatesField focus_ = CoordinatesField::None;
};

// Place tags of the editor's failure reports.
inline constexpr std::string_view kCoordSavePlaceTag = " Coord/Save";
inline constexpr std::string_view kCoordOpenPlaceTag = " Coord/Open";

}  // namespace morvaine
