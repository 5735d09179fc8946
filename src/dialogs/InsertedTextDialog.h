// The inserted text frmInstxt: a line of text drawn on the template, by
// default naming the airfoil, the chord and the washout, until the user types
// a text of his own. morvaine-cli types its --text, --text-at and --text-size
// options into the same operations.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "rules/ValueRules.h"
#include "units/LengthText.h"

namespace morvaine {

class MainContext;
class PlatformServices;
class Texts;
struct RibProject;

// RecogniseText: the typed text becomes text.content. A text that begins
// like the automatic one (up to the blank before its first ":") is rebuilt
// for the current chord and followed again; another text with a ":" counts
// as the user's; an empty text gives the automatic one back.
void recogniseText(RibProject& project, const Texts& texts, const std::string& typed);

// infotxt(0..2)
inline constexpr int kTextContent = 0;
inline constexpr int kTextX = 1;
inline constexpr int kTextY = 2;

struct InsertedTextView {
    std::string caption, textLabel, sizeLabel, sizeTooltip, xLabel, yLabel;
    std::string okButton, helpButton, closeButton, applyButton;
    std::array<std::string, 3> fields;
    std::array<std::string, 6> sizes;
    int sizeIndex = 1;
};

class InsertedTextDialog {
public:
    // redraw redraws the simple plot when it is shown, else the rib.
    // writeSize keeps the font size in the settings file.
    InsertedTextDialog(RibProject& project, const Texts& texts, PlatformServices& platform,
                       std::function<void()> redraw, std::function<void(float)> writeSize);
    explicit InsertedTextDialog(MainContext& context);

    void open();
    void setField(int field, const std::string& text);
    bool acceptsKey(int field, int keyCode) const;
    EntryKind fieldKind(int field) const;
    void pickSize(int index);
    void apply();
    void ok();
    void close();

    // The automatic text was rebuilt: the text field shows it.
    void showContent();
    const InsertedTextView& view() const { return view_; }

    // Left by Cancel (or the window's close box): nothing the dialog owns was applied.
    bool cancelled() const { return cancelled_; }

private:
    void store();

    RibProject& project_;
    const Texts& texts_;
    PlatformServices& platform_;
    std::function<void()> redraw_;
    std::function<void(float)> writeSize_;
    InsertedTextView view_;
    bool applied_ = false;
    bool cancelled_ = false;
};

}  // namespace morvaine
