// The print colours and styles dialog frmcoul: colour, line style and width
// of every drawn element, a preview of the pens and a printed test page. The
// window copies its fields in and shows view().
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "project/Settings.h"

namespace morvaine {

class DrawingSurface;
class PlatformServices;
class Printer;
class Texts;
struct RibProject;

enum class StyleColumn { Colour, Style, Width };

inline constexpr std::size_t kWidthFieldCount = 9;  // txtEpR(0..8)
inline constexpr std::size_t kAxesWidthField = 8;   // fixed at "1"
// The element of each width field txtEpR(0..7); txtEpR(8) is the axes'.
inline constexpr std::array<LineElement, kWidthFieldCount> kWidthFieldElements{
    LineElement::Airfoil,      LineElement::Sheeting, LineElement::Spars,
    LineElement::LeadingEdge,  LineElement::TrailingEdge, LineElement::Holes,
    LineElement::StationLines, LineElement::FoamTemplate, LineElement::Axes};

struct StyleField {
    StyleColumn column = StyleColumn::Colour;
    std::size_t row = 0;  // txtcoul/txtline row 0..10, txtEpR 0..8
    bool operator==(const StyleField&) const = default;
};

struct PrintStylesView {
    std::string caption;
    std::string okButton, cancelButton, helpButton, testButton, testTooltip;
    std::string colourHead, styleHead, widthHead;
    std::array<std::string, 9> rowLabels;         // airfoil .. foam template
    std::string comparisonHeading;
    std::array<std::string, 2> comparisonLabels;  // airfoil #1, #2
    std::string previewColoursHeading, previewStylesHeading;

    std::array<std::string, kLineElementCount> colours;  // txtcoul(0..10)
    std::array<std::string, kLineElementCount> styles;   // txtline(0..10)
    std::array<std::string, kWidthFieldCount> widths;    // txtEpR(0..8)

    // The field to focus with its text selected after a refusal; the window
    // clears it with focusTaken().
    std::optional<StyleField> focus;
};

class PrintStylesDialog {
public:
    static constexpr int kHelpTopic = 70;

    // printer may be null: the test page is then not offered.
    PrintStylesDialog(const RibProject& project, Settings& settings, const Texts& texts,
                      PlatformServices& platform, Printer* printer, std::string mainCaption);

    // Texts, and every field from the pens in memory.
    void open();
    // A field's text as typed; the axes' width cannot change.
    void editField(StyleField field, const std::string& text);
    // The key filters: colours "1234567890", styles "01234", widths "123";
    // backspace always.
    static bool acceptsKey(StyleColumn column, int keyCode);
    bool fieldEnabled(StyleField field) const;

    // OK: true when every field is valid; the pens and the settings file then
    // follow the fields. Cancel: the same checks, true when the dialog may
    // close; nothing is stored.
    bool ok();
    bool cancel();

    bool testPageAvailable() const { return printer_ != nullptr; }
    void printTestPage();
    void drawPreview(DrawingSurface& surface) const;

    void focusTaken() { view_.focus.reset(); }
    const PrintStylesView& view() const { return view_; }

private:
    // The first faulty field, top to bottom, colours before styles before widths.
    bool check();
    void refuse(StyleField field, const char* messageKey);

    const RibProject& project_;
    Settings& settings_;
    const Texts& texts_;
    PlatformServices& platform_;
    Printer* printer_;
    std::string mainCaption_;
    PrintStylesView view_;
};

}  // namespace morvaine
