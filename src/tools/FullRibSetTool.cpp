/*
 * Checks the dialog's entries for a full rib set (the count of intermediate ribs, the major and
 * minor chords and the two chosen end airfoils) and turns them into a RibSetPlan, then writes the
 * rib files through writeRibSet. compute runs checkPlan, then the optional wing job's prepare,
 * then writeFiles; the wing job writes only after the set itself was written. Every refusal shows
 * a message and sets the view's focus box, which the window clears with focusTaken. plan_ changes
 * only when every check passes.
 */
#include "tools/FullRibSetTool.h"

#include "tools/WingJob.h"

#include "commands/EntryMessages.h"
#include "dialogs/AirfoilSelectionDialog.h"
#include "platform/PlatformServices.h"
#include "project/RibProject.h"
#include "text/Texts.h"
#include "settings/Language.h"

namespace morvaine {
namespace {


}  // namespace

// Reads the count without ever overflowing int: "007" drops its leading zeros and gives 7, "000"
// gives 0, and ten or more significant digits give cap + 1 before stoi is reached, since nine
// digits (at most 999999999) always fit.
int wholeCount(const std::string& text, int cap) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return -1;
    const std::size_t first = text.find_first_not_of('0');
    if (first == std::string::npos) return 0;
    const std::string digits = text.substr(first);
    if (digits.size() > 9) return cap + 1;
    const int n = std::stoi(digits);
    return n > cap ? cap + 1 : n;
}

std::string chordTooLargeText(const Texts& texts, Unit unit) {
    return texts.text("FrmMorvevol", "13") + (unit == Unit::Inches ? " 78 1/3 inches !" : " 1999 mm !");
}

FullRibSetTool::FullRibSetTool(RibProject& project, const Texts& texts, PlatformServices& platform)
    : project_(project), texts_(texts), platform_(platform) {
    view_.caption = texts.text("FrmMorvevol", "1");
    view_.frameCaptions = {texts.text("FrmMorvevol", "2"), texts.text("FrmMorvevol", "3")};
    view_.unitSuffix = project.unitSuffix();
    view_.airfoilLabel = texts.text("FrmMorvevol", "4");
    view_.chordLabel = texts.text("FrmMorvevol", "5");
    view_.ribsFrame = texts.text("FrmMorvevol", "6");
    view_.countLabel = texts.text("FrmMorvevol", "7");
    view_.browseTooltip = texts.text("TextButton", "7");
    view_.computeButton = texts.text("TextButton", "6");
    view_.closeButton = texts.text("TextButton", "4");
    view_.helpButton = texts.text("TextButton", "3");
}

FullRibSetEntries FullRibSetTool::entries() const { return {ends_, chordFields, countField}; }

void FullRibSetTool::restore(const FullRibSetEntries& entries) {
    ends_ = entries.ends;
    // The view shows only the names, so only those are copied.
    for (std::size_t k = 0; k < 2; ++k) view_.airfoilNames[k] = ends_[k].name;
    chordFields = entries.chordFields;
    countField = entries.countField;
}

std::string FullRibSetTool::selectionPrompt(int k) const { return k == 0 ? texts_.text("FrmMorvevol", "10") : texts_.text("FrmMorvevol", "11"); }

bool FullRibSetTool::chooseEndAirfoil(int k, MainWindowView& view) {
    // A cancel returns here with ends_ untouched; on success the loaded airfoil is read back from
    // project_.airfoil.
    if (!morvaine::chooseEndAirfoil(project_, platform_, texts_, view, selectionPrompt(k))) return false;
    setEndAirfoil(k, project_.airfoil);
    return true;
}

void FullRibSetTool::setEndAirfoil(int k, const Airfoil& loaded) {
    // Any k other than 0 means the minor-chord end.
    const auto i = static_cast<std::size_t>(k == 0 ? 0 : 1);
    ends_[i] = endAirfoilOf(loaded);
    view_.airfoilNames[i] = ends_[i].name;
}

bool FullRibSetTool::acceptsKey(FullRibSetField box, int key) const {
    return morvaine::acceptsKey(box == FullRibSetField::Count ? EntryKind::Count : EntryKind::PlainLength,
                                project_.unit(), key);
}

// The bool form lets checkPlan refuse with a one-line return.
bool FullRibSetTool::refused(const std::string& text, bool warning, FullRibSetField focus) {
    refuse(text, warning, focus);
    return false;
}

RibSetOutcome FullRibSetTool::refuse(const std::string& text, bool warning, FullRibSetField focus) {
    platform_.message(text, warning ? MessageIcon::Warning : MessageIcon::Information, MessageButtons::Ok,
                      view_.caption);
    view_.focus = focus;
    return RibSetOutcome::Refused;
}

RibSetOutcome FullRibSetTool::compute() {
    written_.clear();
    if (!checkPlan()) return RibSetOutcome::Refused;
    const bool wing = wingJob && wingJob->wanted();
    // The wing job is prepared before any file is written, so its refusal leaves nothing written.
    if (wing && !wingJob->prepare(plan_, ends_[0], ends_[1], view_.caption)) return RibSetOutcome::Refused;
    const RibSetOutcome outcome = writeFiles();
    // The templates follow only a set that was fully written.
    if (wing && outcome == RibSetOutcome::Written) wingJob->write(view_.caption);
    return outcome;
}

bool FullRibSetTool::checkPlan() {
    const Unit unit = project_.unit();
    if (countField.empty() || countField == "0")
        return refused(texts_.text("FrmMorvevol", "16"), false, FullRibSetField::Count);
    const int n = wholeCount(countField, kMaxIntermediateRibs);
    // A count the box would not take (it accepts digits only) is asked again.
    if (n < 0) return refused(texts_.text("FrmMorvevol", "16"), false, FullRibSetField::Count);
    if (n > kMaxIntermediateRibs)
        return refused(texts_.text("FrmMorvevol", "12") + " 90 Ribs !", true, FullRibSetField::Count);

    struct End {
        const std::string& text;
        std::string emptyText;
        FullRibSetField field;
        float mm = 0;
    };
    std::array<End, 2> ends{End{chordFields[0], texts_.text("FrmMorvevol", "17"), FullRibSetField::MajorChord},
                            End{chordFields[1], texts_.text("FrmMorvevol", "18"), FullRibSetField::MinorChord}};
    for (End& e : ends) {
        // The empty-box message also covers a chord of 0.
        if (e.text.empty() || e.text == "0") return refused(e.emptyText, false, e.field);
        e.mm = static_cast<float>(parseLengthMm(e.text, unit, platform_, texts_));
        // A malformed inch entry reads as 0: no rib is drawn at chord 0.
        if (!(e.mm > 0)) return refused(e.emptyText, false, e.field);
        if (e.mm > kMaxRibSetChordMm) return refused(chordTooLargeText(texts_, unit), true, e.field);
    }
    // Equal chords pass; only a minor chord larger than the major one is refused.
    if (ends[0].mm < ends[1].mm) return refused(texts_.text("FrmMorvevol", "14"), true, FullRibSetField::MajorChord);

    RibSetPlan plan;
    plan.unit = unit;
    plan.ribWord = sharedWord(texts_, SharedWord::Rib);
    plan.chordWord = sharedWord(texts_, SharedWord::Chord);
    plan.majorChordText = chordFields[0];
    plan.minorChordText = chordFields[1];
    plan.majorChord = ends[0].mm;
    plan.minorChord = ends[1].mm;
    // The ends are not among the ribs. Example: n = 3, chords 200 and 120 give fractions 0.25,
    // 0.5, 0.75 and chords 180, 160, 140.
    const double fractionStep = 1.0 / (n + 1);
    const double chordStep = (static_cast<double>(plan.majorChord) - plan.minorChord) / (n + 1);
    for (int i = 1; i <= n; ++i) {
        plan.fractions.push_back(i * fractionStep);
        plan.chords.push_back(plan.majorChord - chordStep * i);
    }
    // Checked after the numbers, so a bad count or chord is reported before a missing airfoil.
    if (!ends_[0].chosen() || !ends_[1].chosen())
        return refused(texts_.text("FrmMorvevol", "15"), false, FullRibSetField::None);
    plan.majorName = ends_[0].name;
    plan.minorName = ends_[1].name;
    // The normalised folder is stored back into the project as well as into the plan.
    project_.generatedAirfoilFolder = withFolderSeparator(project_.generatedAirfoilFolder);
    plan.folder = project_.generatedAirfoilFolder;
    // Assigned only here, so a refusal leaves the previous plan in place.
    plan_ = plan;
    return true;
}

RibSetOutcome FullRibSetTool::writeFiles(AtomicFileSet* stage) {
    written_.clear();
    // Uses plan_ as the last successful checkPlan left it, so it must come after one.
    const int n = plan_.intermediateCount();
    const RibSetOutcome outcome =
        writeRibSet(plan_, ends_[0], ends_[1], joinedLines(ribSetSummaryLines(plan_, texts_)),
                    ribSetSummaryMessage(plan_, texts_, n < 13), view_.caption, platform_, texts_, &written_,
                    stage);
    // After a failed write the view asks the window to close.
    if (outcome == RibSetOutcome::WriteFailed) view_.closeRequested = true;
    return outcome;
}

}  // namespace morvaine
