/*
 * Fills the structure dialog's boxes from the rib and hands them back to the structure rules.
 * open() reads the captions from the FrmStructure section and the box texts from
 * structureTexts(project_). The setters only change view_, so nothing reaches the project until
 * apply(). apply() turns the boxes into typed() texts and passes them to applyStructure, then
 * shows the rule notes. On success it reloads the boxes the rules may have rewritten and runs
 * changed_. ok() is apply(), and close() only raises the cancelled flag.
 */
#include "dialogs/StructureDialog.h"

#include "commands/EntryMessages.h"
#include "platform/PlatformServices.h"
#include "settings/Language.h"
#include "text/Texts.h"

namespace morvaine {

namespace {

constexpr const char* kSection = "FrmStructure";

// Turns a field into its index in view_.fields; this relies on the enum order matching the labels
// and fields arrays of kStructureFieldCount entries.
std::size_t at(StructureField f) { return static_cast<std::size_t>(f); }

// A box counts as off when it is empty or numberValue reads it as zero without a percent sign: ""
// and "0" are off, while "0%" is on.
bool isOff(const std::string& t) {
    const double v = numberValue(t);
    return t.empty() || (v == 0 && t.find('%') == std::string::npos);
}

// Chooses each box's key filter: sheeting limits, hinge position and half-rib end are locations;
// washout and slant may be negative; bevel is a plain number; the rest (board depths, capstrip,
// hinge gap) are plain lengths.
EntryKind kindOf(StructureField f) {
    switch (f) {
        case StructureField::UpperSheetingTo:
        case StructureField::LowerSheetingTo:
        case StructureField::UpperSheetingFrom:
        case StructureField::LowerSheetingFrom:
        case StructureField::HingePosition:
        case StructureField::HalfRibEnd: return EntryKind::Location;
        case StructureField::BoardWashout:
        case StructureField::HalfRibSlant: return EntryKind::SignedNumber;
        case StructureField::HingeBevel: return EntryKind::Number;
        default: return EntryKind::PlainLength;
    }
}

}  // namespace

StructureDialog::StructureDialog(RibProject& project, const Texts& texts, PlatformServices& platform,
                                 std::function<void()> changed)
    : project_(project), texts_(texts), platform_(platform), changed_(std::move(changed)) {}

void StructureDialog::open() {
    cancelled_ = false;
    auto t = [this](const char* key) { return texts_.text(kSection, key); };
    StructureView& v = view_;
    // The caption carries the unit suffix, and apply() passes it as the title of the rule notes.
    v.caption = t("1") + project_.unitSuffix();
    v.pages = {t("2"), t("3"), t("4"), t("5")};
    v.tabsNote = t("6");
    v.tabColumns = {t("7"), t("8"), t("9")};
    v.boardFrame = t("10");
    v.boardModes = {t("11"), t("12"), t("13")};
    // Keys 14 to 24 label the first eleven fields; keys 28 to 30 label the three added after them,
    // so labels[i] matches fields[i].
    v.labels = {t("14"), t("15"), t("16"), t("17"), t("18"), t("19"), t("20"),
                t("21"), t("22"), t("23"), t("24"), t("28"), t("29"), t("30")};
    v.sheetingNote = t("25");
    v.hingeNote = t("26");
    v.halfRibNote = t("27");
    v.okButton = okCaption(sharedWord(texts_, SharedWord::Ok));
    v.cancelButton = sharedWord(texts_, SharedWord::Cancel);
    v.helpButton = sharedWord(texts_, SharedWord::Help);
    v.applyButton = sharedWord(texts_, SharedWord::Apply);

    const StructureTexts s = structureTexts(project_);
    // Clearing every row first leaves the rows past the stored tabs empty instead of holding an
    // earlier opening's texts; stored tabs beyond kMaxJigTabs are not shown.
    v.tabs.fill(JigTabTexts{});
    for (std::size_t i = 0; i < s.tabs.size() && i < kMaxJigTabs; ++i) v.tabs[i] = s.tabs[i];
    v.boardMode = s.board.mode;
    v.fields[at(StructureField::BoardLeDepth)] = s.board.leDepth;
    v.fields[at(StructureField::BoardTeDepth)] = s.board.teDepth;
    v.fields[at(StructureField::BoardWashout)] = s.board.washout;
    v.fields[at(StructureField::UpperSheetingTo)] = s.upperSheetingTo;
    v.fields[at(StructureField::LowerSheetingTo)] = s.lowerSheetingTo;
    v.fields[at(StructureField::CapstripWidth)] = s.capstripWidth;
    v.fields[at(StructureField::CapstripThickness)] = s.capstripThickness;
    v.fields[at(StructureField::HingePosition)] = s.hinge.position;
    v.fields[at(StructureField::HingeGap)] = s.hinge.gap;
    v.fields[at(StructureField::HingeBevel)] = s.hinge.bevel;
    v.fields[at(StructureField::HalfRibEnd)] = s.halfRibEnd;
    v.fields[at(StructureField::UpperSheetingFrom)] = s.upperSheetingFrom;
    v.fields[at(StructureField::LowerSheetingFrom)] = s.lowerSheetingFrom;
    v.fields[at(StructureField::HalfRibSlant)] = s.halfRibSlant;
}

void StructureDialog::setTabField(int row, TabColumn column, const std::string& text) {
    // Rows outside 0 to kMaxJigTabs-1 are ignored.
    if (row < 0 || row >= static_cast<int>(kMaxJigTabs)) return;
    JigTabTexts& tab = view_.tabs[static_cast<std::size_t>(row)];
    switch (column) {
        case TabColumn::Position: tab.position = text; break;
        case TabColumn::Width: tab.width = text; break;
        case TabColumn::Neck: tab.neck = text; break;
    }
}

void StructureDialog::setField(StructureField field, const std::string& text) { view_.fields[at(field)] = text; }

void StructureDialog::pickBoardMode(BoardMode mode) { view_.boardMode = mode; }

// Only the position column filters as a location; width and neck filter as plain lengths, in the
// project's unit.
bool StructureDialog::acceptsTabKey(TabColumn column, int keyCode) const {
    return morvaine::acceptsKey(column == TabColumn::Position ? EntryKind::Location : EntryKind::PlainLength,
                                project_.unit(), keyCode);
}

bool StructureDialog::acceptsKey(StructureField field, int keyCode) const {
    return morvaine::acceptsKey(kindOf(field), project_.unit(), keyCode);
}

// With BoardMode::None all three board boxes are disabled; Depths enables the two depths and Level
// enables the washout.
bool StructureDialog::fieldEnabled(StructureField field) const {
    switch (field) {
        case StructureField::BoardLeDepth:
        case StructureField::BoardTeDepth: return view_.boardMode == BoardMode::Depths;
        case StructureField::BoardWashout: return view_.boardMode == BoardMode::Level;
        default: return true;
    }
}

// An empty position, width or neck goes to the rules as "0". Filled rows keep their order with the
// gaps dropped, so filled rows 0 and 2 give two tabs. The board boxes are passed whatever the
// mode.
StructureTexts StructureDialog::typed() const {
    const StructureView& v = view_;
    StructureTexts s;
    // A row with neither a location nor a width is an empty row, not a tab.
    for (const JigTabTexts& tab : v.tabs)
        if (!isOff(tab.position) || !isOff(tab.width))
            s.tabs.push_back({tab.position.empty() ? "0" : tab.position, tab.width.empty() ? "0" : tab.width,
                              tab.neck.empty() ? "0" : tab.neck});
    auto field = [&](StructureField f) {
        const std::string& t = v.fields[at(f)];
        return t.empty() ? std::string("0") : t;
    };
    s.board.mode = v.boardMode;
    s.board.leDepth = field(StructureField::BoardLeDepth);
    s.board.teDepth = field(StructureField::BoardTeDepth);
    s.board.washout = field(StructureField::BoardWashout);
    s.upperSheetingTo = field(StructureField::UpperSheetingTo);
    s.lowerSheetingTo = field(StructureField::LowerSheetingTo);
    s.capstripWidth = field(StructureField::CapstripWidth);
    s.capstripThickness = field(StructureField::CapstripThickness);
    s.hinge.position = field(StructureField::HingePosition);
    s.hinge.gap = field(StructureField::HingeGap);
    s.hinge.bevel = field(StructureField::HingeBevel);
    s.halfRibEnd = field(StructureField::HalfRibEnd);
    s.upperSheetingFrom = field(StructureField::UpperSheetingFrom);
    s.lowerSheetingFrom = field(StructureField::LowerSheetingFrom);
    s.halfRibSlant = field(StructureField::HalfRibSlant);
    return s;
}

// Notes are shown before the refusal test, so a refusal is explained and the boxes keep what was
// typed. On success only the tabs, washout and slant are reloaded from the store; the other boxes
// keep their typed text.
bool StructureDialog::apply() {
    const RuleNotes notes = applyStructure(project_, typed());
    showRuleNotes(notes, platform_, texts_, view_.caption);
    if (notes.refused()) return false;
    // The boxes show what was stored (a corrected washout, the rows closed up).
    const StructureTexts stored = structureTexts(project_);
    view_.tabs.fill(JigTabTexts{});
    for (std::size_t i = 0; i < stored.tabs.size() && i < kMaxJigTabs; ++i) view_.tabs[i] = stored.tabs[i];
    view_.fields[at(StructureField::BoardWashout)] = stored.board.washout;
    view_.fields[at(StructureField::HalfRibSlant)] = stored.halfRibSlant;  // 0 on a full rib
    if (changed_) changed_();
    return true;
}

// The dialog closes only when the structure was stored.
bool StructureDialog::ok() { return apply(); }

// Nothing is stored; the window reads cancelled().
void StructureDialog::close() { cancelled_ = true; }

}  // namespace morvaine
