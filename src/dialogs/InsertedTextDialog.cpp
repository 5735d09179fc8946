/*
 * Edits the text printed on the rib: content, size and position. open() fills view_ from
 * project_.text, and the window copies typed texts back with setField. store() passes the three
 * fields to setInsertedText and shows its notes. Apply stores and redraws. OK also writes the font
 * size through its callback. Close after an Apply clears the stored text.
 */
#include "dialogs/InsertedTextDialog.h"

#include <algorithm>
#include <cmath>

#include "commands/EntryMessages.h"
#include "commands/MainContext.h"
#include "platform/PlatformServices.h"
#include "project/RibProject.h"
#include "rules/ValueRules.h"
#include "settings/SettingsFile.h"
#include "text/Texts.h"
#include "settings/Language.h"

namespace morvaine {

namespace {

constexpr const char* kSection = "FrmInsText";

std::string automaticText(const RibProject& p, const Texts& texts) {
    return defaultTextContent(p, texts.text(kSection, "6"), texts.text(kSection, "7"));
}

}  // namespace

InsertedTextDialog::InsertedTextDialog(RibProject& project, const Texts& texts, PlatformServices& platform,
                                       std::function<void()> redraw, std::function<void(float)> writeSize)
    : project_(project),
      texts_(texts),
      platform_(platform),
      redraw_(std::move(redraw)),
      writeSize_(std::move(writeSize)) {}

InsertedTextDialog::InsertedTextDialog(MainContext& context)
    : InsertedTextDialog(
          context.project(), context.texts(), context.platform(),
          [&context] {
              // The redraw uses the simple plot when that mode is on, and the main display
              // otherwise.
              if (context.project().simplePlotMode) context.toolHooks().redrawSimplePlot();
              else context.affiche();
          },
          [](float size) { writeTextSize(size); }) {}

void InsertedTextDialog::open() {
    RibProject& p = project_;
    applied_ = false;
    cancelled_ = false;
    auto t = [this](const char* key) { return texts_.text(kSection, key); };
    view_.caption = t("1") + p.unitSuffix();
    view_.textLabel = t("2");
    view_.sizeLabel = t("3");
    view_.sizeTooltip = t("3T");
    view_.xLabel = t("4");
    view_.yLabel = t("5");
    view_.okButton = okCaption(sharedWord(texts_, SharedWord::Ok));
    view_.helpButton = sharedWord(texts_, SharedWord::Help);
    view_.closeButton = sharedWord(texts_, SharedWord::Cancel);
    view_.applyButton = sharedWord(texts_, SharedWord::Apply);
    // Stored content is shown only when the user has edited it. Otherwise the content is built by
    // defaultTextContent.
    view_.fields = {p.text.userEdited ? p.text.content : automaticText(p, texts_), p.text.x.text, p.text.y.text};
    for (std::size_t i = 0; i < kTextSizes.size(); ++i) view_.sizes[i] = kTextSizes[i];
    // A size from outside 5..10 in the settings file selects the nearest entry.
    const double index = std::nearbyint((1.0 - static_cast<double>(p.text.fontSize) / 10.0) * 10.0);
    view_.sizeIndex = std::isfinite(index) ? static_cast<int>(std::clamp(index, 0.0, 5.0)) : 1;
}

void InsertedTextDialog::setField(int field, const std::string& text) {
    if (field >= kTextContent && field <= kTextY) view_.fields[static_cast<std::size_t>(field)] = text;
}

EntryKind InsertedTextDialog::fieldKind(int field) const {
    return field == kTextY ? EntryKind::SignedLength : EntryKind::PlainLength;
}

bool InsertedTextDialog::acceptsKey(int field, int keyCode) const {
    // The content takes any key. Only X and Y are checked against the unit's length rules.
    if (field == kTextContent) return true;
    return morvaine::acceptsKey(fieldKind(field), project_.unit(), keyCode);
}

void InsertedTextDialog::pickSize(int index) {
    // The shown index changes only when setTextSize accepts it.
    if (setTextSize(project_, index)) view_.sizeIndex = index;
}

void InsertedTextDialog::showContent() { view_.fields[kTextContent] = project_.text.content; }

void InsertedTextDialog::store() {
    const RuleNotes notes =
        setInsertedText(project_, {view_.fields[kTextContent], view_.fields[kTextX], view_.fields[kTextY]}, texts_);
    showRuleNotes(notes, platform_, texts_, view_.caption);
}

void InsertedTextDialog::apply() {
    store();
    // The stored content is shown back, so the field shows what setInsertedText kept.
    showContent();
    applied_ = true;
    if (redraw_) redraw_();
}

void InsertedTextDialog::ok() {
    store();
    if (redraw_) redraw_();
    // Unlike Apply, OK does not set applied_. With the context constructor the size goes to
    // writeTextSize.
    if (writeSize_) writeSize_(project_.text.fontSize);
}

void InsertedTextDialog::close() {
    RibProject& p = project_;
    if (applied_) {
        // The texts go too, so that a save does not bring the text back.
        p.text.x.clear();
        p.text.y.clear();
        p.text.content.clear();
    }
    // cancelled_ is set and the redraw runs whether or not an Apply came first.
    cancelled_ = true;
    if (redraw_) redraw_();
}

}  // namespace morvaine
