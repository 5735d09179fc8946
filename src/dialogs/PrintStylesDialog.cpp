/*
 * Drives the print colours and styles dialog through a view of plain text fields. open fills the
 * fields from the pens in settings, the window pushes each edit through editField, and ok or
 * cancel run check, which stops at the first out-of-range field, warns and sets view focus on it.
 * Only ok parses the fields back into the pens and then writes colours, styles and widths to the
 * settings file; cancel runs the same checks but stores nothing. The axes' width field is
 * disabled, opens as "1", and ok always stores width 1 for the axes.
 */
#include "dialogs/PrintStylesDialog.h"

#include "commands/TestPage.h"
#include "platform/PlatformServices.h"
#include "print/Paper.h"
#include "project/RibProject.h"
#include "rib/StyleSamples.h"
#include "settings/SettingsFile.h"
#include "text/Texts.h"
#include "units/LengthText.h"
#include "settings/Language.h"

namespace morvaine {
namespace {

// A field's number: digits only, and few enough to mean something; anything
// else (an empty box, a pasted text) is out of range.
std::optional<int> fieldNumber(const std::string& text) {
    // Empty text or more than three characters gives no number, so the loop below cannot overflow
    // an int; "1234" is refused before parsing, while "007" gives 7.
    if (text.empty() || text.size() > 3) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        // No sign, blank or separator is accepted; "12" is built as 1*10 + 2 = 12.
        value = value * 10 + (c - '0');
    }
    return value;
}

// True only when the text parses and lies within low..high inclusive; with 1..3, "3" passes while
// "0" and "" fail.
bool inRange(const std::string& text, int low, int high) {
    const auto n = fieldNumber(text);
    return n && *n >= low && *n <= high;
}

}  // namespace

PrintStylesDialog::PrintStylesDialog(const RibProject& project, Settings& settings, const Texts& texts,
                                     PlatformServices& platform, Printer* printer, std::string mainCaption)
    : project_(project),
      settings_(settings),
      texts_(texts),
      platform_(platform),
      printer_(printer),
      mainCaption_(std::move(mainCaption)) {}

void PrintStylesDialog::open() {
    auto t = [this](const char* key) { return texts_.text("FrmLines", key); };
    view_.caption = t("1");
    view_.okButton = texts_.text("TextButton", "11");
    view_.cancelButton = sharedWord(texts_, SharedWord::Cancel);
    view_.helpButton = sharedWord(texts_, SharedWord::Help);
    view_.testButton = texts_.text("TextButton", "13");
    view_.testTooltip = t("1T");
    view_.colourHead = t("2");
    view_.styleHead = t("3");
    view_.widthHead = t("4");
    // The nine row labels take keys "5" to "13", which is why the comparison heading continues at
    // "14".
    for (std::size_t i = 0; i < view_.rowLabels.size(); ++i) view_.rowLabels[i] = t(std::to_string(5 + i).c_str());
    view_.comparisonHeading = t("14");
    view_.comparisonLabels = {t("15"), t("16")};
    view_.previewColoursHeading = t("17");
    view_.previewStylesHeading = t("18");

    // Colours and styles are shown as decimal text, the style as the integer value of its
    // LineStyle.
    for (std::size_t i = 0; i < kLineElementCount; ++i) {
        view_.colours[i] = std::to_string(settings_.pens[i].colour);
        view_.styles[i] = std::to_string(static_cast<int>(settings_.pens[i].style));
    }
    for (std::size_t i = 0; i < kWidthFieldCount; ++i)
        view_.widths[i] = i == kAxesWidthField ? "1" : std::to_string(settings_.pen(kWidthFieldElements[i]).width);
    // A refusal focus left from an earlier session must not reach the window on reopening.
    view_.focus.reset();
}

bool PrintStylesDialog::fieldEnabled(StyleField field) const {
    // Only the axes' width field is disabled; every colour and style field stays editable.
    return !(field.column == StyleColumn::Width && field.row == kAxesWidthField);
}

void PrintStylesDialog::editField(StyleField field, const std::string& text) {
    // Edits to the disabled field and rows past a column's array are dropped without a message.
    if (!fieldEnabled(field)) return;
    switch (field.column) {
    case StyleColumn::Colour:
        if (field.row < view_.colours.size()) view_.colours[field.row] = text;
        break;
    case StyleColumn::Style:
        if (field.row < view_.styles.size()) view_.styles[field.row] = text;
        break;
    case StyleColumn::Width:
        if (field.row < view_.widths.size()) view_.widths[field.row] = text;
        break;
    }
}

// The filter limits single keys only, so a colour such as "99" can still be typed; check refuses
// it afterwards.
bool PrintStylesDialog::acceptsKey(StyleColumn column, int keyCode) {
    if (keyCode == kBackspace) return true;
    switch (column) {
    case StyleColumn::Colour: return keyCode >= '0' && keyCode <= '9';
    case StyleColumn::Style: return keyCode >= '0' && keyCode <= '4';
    case StyleColumn::Width: return keyCode >= '1' && keyCode <= '3';
    }
    return false;
}

// The window must call focusTaken once it has moved focus, or the same field stays requested.
void PrintStylesDialog::refuse(StyleField field, const char* messageKey) {
    platform_.message(texts_.text("FrmLines", messageKey), MessageIcon::Warning, MessageButtons::Ok, view_.caption);
    view_.focus = field;
}

// Colours must lie in 0..kSampleColours-1, styles in 0..kSampleStyles-1 and widths in 1..3; the
// axes' field is checked too and holds "1" from open.
bool PrintStylesDialog::check() {
    // White (15) exists in the palette but would not print.
    for (std::size_t i = 0; i < kLineElementCount; ++i)
        if (!inRange(view_.colours[i], 0, kSampleColours - 1)) {
            refuse({StyleColumn::Colour, i}, "20");
            return false;
        }
    for (std::size_t i = 0; i < kLineElementCount; ++i)
        if (!inRange(view_.styles[i], 0, kSampleStyles - 1)) {
            refuse({StyleColumn::Style, i}, "21");
            return false;
        }
    for (std::size_t i = 0; i < kWidthFieldCount; ++i)
        if (!inRange(view_.widths[i], 1, 3)) {
            refuse({StyleColumn::Width, i}, "22");
            return false;
        }
    return true;
}

bool PrintStylesDialog::ok() {
    if (!check()) return false;
    for (std::size_t i = 0; i < kLineElementCount; ++i) {
        // check has just parsed every field successfully, so each fieldNumber here has a value.
        settings_.pens[i].colour = *fieldNumber(view_.colours[i]);
        settings_.pens[i].style = static_cast<LineStyle>(*fieldNumber(view_.styles[i]));
    }
    for (std::size_t i = 0; i < kWidthFieldCount; ++i)
        if (i != kAxesWidthField) settings_.pen(kWidthFieldElements[i]).width = *fieldNumber(view_.widths[i]);
    // The axes keep width 1 whatever their field holds.
    settings_.pen(LineElement::Axes).width = 1;
    // The pens are fully updated before any of the three writes, so each writes the new values.
    WriteColours(settings_);
    WriteLineStyles(settings_);
    WriteLineWidths(settings_, project_);
    return true;
}

// A false result keeps the dialog open with the warning shown; the typed values are never stored
// here.
bool PrintStylesDialog::cancel() { return check(); }

void PrintStylesDialog::printTestPage() {
    // Without a printer the call does nothing.
    if (!printer_) return;
    const PaperTable papers = paperTable(texts_);
    const Paper& paper = paperAt(papers, settings_.paperIndex);
    morvaine::printTestPage(TestPageJob{*printer_, platform_, texts_, paper.code, mainCaption_,
                                        project_.lastProjectFolder, true});
}

// The preview is drawn from the two headings alone; the typed fields are not passed to it.
void PrintStylesDialog::drawPreview(DrawingSurface& surface) const {
    drawStylesPreview(surface, view_.previewColoursHeading, view_.previewStylesHeading);
}

}  // namespace morvaine
