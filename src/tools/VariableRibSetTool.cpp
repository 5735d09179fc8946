/*
 * Plans and writes a rib set in which each rib has its own thickness and the gaps are entered one
 * at a time. The dialog fills the two end airfoils, chordFields and endThicknessFields.
 * selectGap() then apply() store one gap and the thickness of the rib before it, and
 * recomputeSpacing() turns all thicknesses and gaps into rib centre offsets through the free
 * function ribSpacing(). compute() rechecks everything in checkPlan(), interpolates a chord for
 * every intermediate rib along the centre positions into plan_, and hands plan_ to writeRibSet
 * and, when wanted, to the wing job.
 */
#include "tools/VariableRibSetTool.h"

#include "tools/WingJob.h"

#include <cstdio>

#include "commands/EntryMessages.h"
#include "dialogs/AirfoilSelectionDialog.h"
#include "platform/PlatformServices.h"
#include "project/RibProject.h"
#include "text/TextHelpers.h"
#include "text/Texts.h"
#include "tools/FullRibSetTool.h"
#include "settings/Language.h"

namespace morvaine {
namespace {


std::size_t slot(int i) { return static_cast<std::size_t>(i); }

}  // namespace

IntermediateCountAnswer readIntermediateCount(const std::string& answer, const Texts& texts) {
    IntermediateCountAnswer result;
    const std::string_view t = trimmed(answer);
    const int whole = wholeCount(std::string(t), kMaxVariableIntermediateRibs);
    // Only the branches below set askAgain; this early return leaves it false and count at its
    // default.
    if (whole == 0 || (whole < 0 && numberValue(t) == 0)) return result;  // nothing opens
    if (whole >= 1 && whole <= kMaxVariableIntermediateRibs) {
        result.count = whole;
        return result;
    }
    // Any other answer asks again. The extra line is added only when the number exceeds the limit.
    result.askAgain = true;
    result.prompt = texts.text("FrmMorvevol2", "16") + " !";
    if (whole > kMaxVariableIntermediateRibs || numberValue(t) > kMaxVariableIntermediateRibs)
        result.prompt += "\n  --->    " + texts.text("FrmMorvevol2", "19");
    return result;
}

std::optional<int> askIntermediateCount(PlatformServices& platform, const Texts& texts, const std::string& title) {
    std::string prompt = texts.text("FrmMorvevol2", "16");
    // Loops until the box is cancelled or an answer ends the asking. Each retry shows the previous
    // answer's prompt.
    for (;;) {
        const auto answer = platform.inputBox(prompt, title, "");
        if (!answer) return std::nullopt;
        const IntermediateCountAnswer read = readIntermediateCount(*answer, texts);
        if (!read.askAgain) return read.count;
        prompt = read.prompt;
    }
}

std::string inPrintZones(const std::string& first, const std::string& second) {
    // Counts code points instead of bytes, so an accented label aligns like an unaccented one. A
    // 5-character first item pads to column 14, and a 14-character one pads to 28.
    const std::size_t length = codePointCount(first);
    const std::size_t column = (length / 14 + 1) * 14;
    return first + std::string(column - length, ' ') + second;
}

VariableRibSetTool::VariableRibSetTool(RibProject& project, const Texts& texts, PlatformServices& platform,
                                       int intermediateCount)
    : project_(project), texts_(texts), platform_(platform), m_(intermediateCount) {
    // The count is clamped into 1..kMaxVariableIntermediateRibs rather than refused.
    if (m_ < 1) m_ = 1;
    if (m_ > kMaxVariableIntermediateRibs) m_ = kMaxVariableIntermediateRibs;
    view_.caption = texts.text("FrmMorvevol2", "1");
    for (int k = 0; k < 2; ++k)
        view_.frameCaptions[slot(k)] =
            (k == 0 ? texts.text("FrmMorvevol2", "2") : texts.text("FrmMorvevol2", "3")) + " (" + project.unitSuffix() + " )";
    // There are m_ + 2 entries so that gaps 1..m_ + 1 index directly; entry 0 stays unused.
    view_.gapEntered.assign(slot(m_ + 2), false);
    auto t = [&](const char* key) { return texts.text("FrmMorvevol2", key); };
    view_.airfoilLabel = t("4");
    view_.chordLabel = t("5");
    view_.thicknessLabel = t("12");
    view_.browseTooltip = texts.text("TextButton", "7");
    view_.gapsFrame = t("7");
    view_.gapsHint = t("7T");
    view_.dimensionsFrame = t("8") + " (" + project.unitSuffix() + " )";
    view_.gapLabel = t("13");
    view_.totalLabel = t("11");
    view_.applyButton = texts.text("TextButton", "5");
    view_.computeButton = texts.text("TextButton", "6");
    view_.computeTooltip = t("6T");
    view_.closeButton = texts.text("TextButton", "4");
    view_.helpButton = texts.text("TextButton", "3");
}

std::string VariableRibSetTool::selectionPrompt(int k) const {
    return k == 0 ? texts_.text("FrmMorvevol", "10") : texts_.text("FrmMorvevol", "11");
}

bool VariableRibSetTool::chooseEndAirfoil(int k, MainWindowView& view) {
    if (!morvaine::chooseEndAirfoil(project_, platform_, texts_, view, selectionPrompt(k))) return false;
    setEndAirfoil(k, project_.airfoil);
    return true;
}

void VariableRibSetTool::setEndAirfoil(int k, const Airfoil& loaded) {
    const auto i = slot(k == 0 ? 0 : 1);
    ends_[i] = endAirfoilOf(loaded);
    view_.airfoilNames[i] = ends_[i].name;
}

bool VariableRibSetTool::acceptsKey(int key) const {
    return morvaine::acceptsKey(EntryKind::PlainLength, project_.unit(), key);
}

bool VariableRibSetTool::refuse(const std::string& text, bool warning, VariableRibSetField focus) {
    platform_.message(text, warning ? MessageIcon::Warning : MessageIcon::Information, MessageButtons::Ok,
                      view_.caption);
    view_.focus = focus;
    return false;
}

bool VariableRibSetTool::checkEnds() {
    const Unit unit = project_.unit();
    // Both ends need an airfoil. The missing end is named in the message, and no box is focused.
    if (!ends_[0].chosen()) return refuse(texts_.text("FrmMorvevol2", "15") + " " + texts_.text("FrmMorvevol2", "2"), false, {});
    if (!ends_[1].chosen()) return refuse(texts_.text("FrmMorvevol2", "15") + " " + texts_.text("FrmMorvevol2", "3"), false, {});
    struct Chord {
        int index;
        std::string emptyText;
        std::size_t slot;
        VariableRibSetField field;
    };
    for (const Chord& c : {Chord{0, texts_.text("FrmMorvevol2", "17"), 0, VariableRibSetField::MajorChord},
                           Chord{1, texts_.text("FrmMorvevol2", "18"), kMinorSlot, VariableRibSetField::MinorChord}}) {
        const std::string& text = chordFields[slot(c.index)];
        // Empty text or a literal "0" is refused before parsing. A parsed value not above 0 gets
        // the same message.
        if (text.empty() || text == "0") return refuse(c.emptyText, false, c.field);
        const auto mm = static_cast<float>(parseLengthMm(text, unit, platform_, texts_));
        // A malformed inch entry reads as 0: no rib is drawn at chord 0.
        if (!(mm > 0)) return refuse(c.emptyText, false, c.field);
        // A chord above kMaxRibSetChordMm is refused with a warning worded for the project's unit.
        if (mm > kMaxRibSetChordMm) return refuse(chordTooLargeText(texts_, unit), true, c.field);
        // The minor end's chord, thickness and text live at kMinorSlot, apart from the slots of
        // the intermediate ribs.
        ribChord_[c.slot] = mm;
    }
    // Equal end chords pass and give a constant chord; only a larger minor chord is refused.
    if (ribChord_[kMinorSlot] > ribChord_[0])
        return refuse(texts_.text("FrmMorvevol2", "14"), true, VariableRibSetField::MajorChord);
    struct Thickness {
        int index;
        std::string emptyText;
        std::size_t slot;
        VariableRibSetField field;
    };
    for (const Thickness& t : {Thickness{0, texts_.text("FrmMorvevol2", "20"), 0, VariableRibSetField::MajorThickness},
                               Thickness{1, texts_.text("FrmMorvevol2", "21"), kMinorSlot, VariableRibSetField::MinorThickness}}) {
        const std::string& text = endThicknessFields[slot(t.index)];
        // End thicknesses are checked only for empty and "0". Their text is kept so a selected gap
        // can show it.
        if (text.empty() || text == "0") return refuse(t.emptyText, false, t.field);
        ribThicknessText_[t.slot] = text;
        ribThickness_[t.slot] = static_cast<float>(parseLengthMm(text, unit, platform_, texts_));
    }
    return true;
}

bool VariableRibSetTool::selectGap(int k) {
    // Gap k runs from rib k - 1 to rib k, with rib 0 the major end and rib m_ + 1 the minor end,
    // so k ranges over 1..m_ + 1.
    if (k < 1 || k > m_ + 1) return false;
    // selectedGap_ is stored before the end checks, so apply() also compares it with the gap the
    // view actually shows.
    selectedGap_ = k;
    if (!checkEnds()) return false;
    view_.gapSelected = k;
    view_.dimensionsVisible = true;
    view_.gapEnds[0] = k == 1 ? view_.frameCaptions[0] : texts_.text("FrmMorvevol2", "9") + " " + std::to_string(k - 1);
    view_.gapEnds[1] = k == m_ + 1 ? view_.frameCaptions[1] : texts_.text("FrmMorvevol2", "9") + " " + std::to_string(k);
    thicknessField = ribThicknessText_[slot(k - 1)];
    // Only gaps after the first offer the thickness of the rib before them. Rib 0's thickness
    // comes from the major end's own box.
    view_.thicknessEnabled = k > 1;
    gapField = gapText_[slot(k)];
    return true;
}

void VariableRibSetTool::apply() {
    const int k = selectedGap_;
    // Does nothing unless a successful selectGap() has selected this gap and shown its dimensions.
    if (k < 1 || k != view_.gapSelected || !view_.dimensionsVisible) return;
    const Unit unit = project_.unit();
    view_.gapEntered[slot(k)] = true;
    if (k > 1) {
        ribThicknessText_[slot(k - 1)] = thicknessField;
        ribThickness_[slot(k - 1)] = static_cast<float>(parseLengthMm(thicknessField, unit, platform_, texts_));
    }
    gapText_[slot(k)] = gapField;
    gap_[slot(k)] = static_cast<float>(parseLengthMm(gapField, unit, platform_, texts_));
    recomputeSpacing();
}

void VariableRibSetTool::recomputeSpacing() {
    std::vector<double> thicknesses, gaps;
    // Thicknesses go in rib order: slots 0..m_ for the major end and the intermediates, then the
    // minor end. Gaps are slots 1..m_ + 1, one fewer.
    for (int k = 0; k <= m_; ++k) thicknesses.push_back(ribThickness_[slot(k)]);
    thicknesses.push_back(ribThickness_[kMinorSlot]);
    for (int k = 1; k <= m_ + 1; ++k) gaps.push_back(gap_[slot(k)]);
    const RibSpacing spacing = ribSpacing(thicknesses, gaps);
    for (int k = 0; k <= m_; ++k) centreOffset_[slot(k)] = spacing.centreOffsets[slot(k)];
    centreSpan_ = spacing.centreSpan;
    panelTotalLength_ = spacing.panelTotalLength;
    view_.totalLength = displayLength(panelTotalLength_, project_.unit()) + project_.unitSuffix();
}

RibSpacing ribSpacing(const std::vector<double>& thicknesses, const std::vector<double>& gaps) {
    RibSpacing s;
    // Mismatched sizes return an empty RibSpacing instead of reading out of range.
    if (thicknesses.empty() || gaps.size() + 1 != thicknesses.size()) return s;
    s.centreOffsets.push_back(0);
    const std::size_t last = thicknesses.size() - 1;
    for (std::size_t k = 1; k < last; ++k) {
        // Centre to centre is half of each thickness plus the clear gap. Thicknesses 3, 2, 3 with
        // gaps 50, 60 give offsets 0, 52.5 and 115.
        const double pitch = thicknesses[k - 1] / 2.0 + gaps[k - 1] + thicknesses[k] / 2.0;
        s.centreOffsets.push_back(s.centreOffsets.back() + pitch);
    }
    // Summed in the order the set's dialog always has, so its chords stay bit for bit.
    if (last > 0)
        s.centreOffsets.push_back(s.centreOffsets.back() + thicknesses[last - 1] / 2.0 + gaps[last - 1] +
                                  thicknesses[last] / 2.0);
    s.centreSpan = s.centreOffsets.back();
    // The total adds the outer halves of the end ribs: 1.5 + 115 + 1.5 = 118 for the example
    // above. A single rib gives its own thickness.
    s.panelTotalLength = thicknesses.front() / 2.0 + s.centreSpan + thicknesses.back() / 2.0;
    return s;
}

RibSetOutcome VariableRibSetTool::compute() {
    written_.clear();
    if (!checkPlan()) return RibSetOutcome::Refused;
    // The wing job is prepared before any file is written, so its refusal writes nothing. Its own
    // output follows only a complete write.
    const bool wing = wingJob && wingJob->wanted();
    if (wing && !wingJob->prepare(plan_, ends_[0], ends_[1], view_.caption)) return RibSetOutcome::Refused;
    const RibSetOutcome outcome = writeFiles();
    if (wing && outcome == RibSetOutcome::Written) wingJob->write(view_.caption);
    return outcome;
}

bool VariableRibSetTool::checkPlan() {
    if (!checkEnds()) return false;
    for (int k = 1; k <= m_ + 1; ++k) {
        // Every rib from the major end to the last intermediate needs a thickness, and every gap
        // needs a value. A single zero refuses the whole plan.
        if (ribThickness_[slot(k - 1)] == 0 || gap_[slot(k)] == 0) {
            refuse(texts_.text("FrmMorvevol2", "10"), false, VariableRibSetField::None);
            return false;
        }
    }
    // The end thicknesses may have changed since the last Apply: the centre
    // positions are taken from the values in force, so that the chords
    // run exactly from one end chord to the other.
    recomputeSpacing();
    // This is the chord change per millimetre of centre span: chords 200 and 120 over 115 mm give
    // about 0.696.
    const double chordTaper = (static_cast<double>(ribChord_[0]) - ribChord_[kMinorSlot]) / centreSpan_;

    RibSetPlan plan;
    plan.unit = project_.unit();
    plan.ribWord = sharedWord(texts_, SharedWord::Rib);
    plan.chordWord = sharedWord(texts_, SharedWord::Chord);
    plan.majorChordText = chordFields[0];
    plan.minorChordText = chordFields[1];
    plan.majorChord = ribChord_[0];
    plan.minorChord = ribChord_[kMinorSlot];
    plan.spanMm = centreSpan_;
    for (int i = 1; i <= m_; ++i) {
        // Each rib's chord follows its predecessor's by pitch times taper. In the example, rib 1
        // at 52.5 mm gets 200 - 52.5 × 0.696, about 163.5, and fraction 52.5 / 115, about 0.457.
        const double pitch = (ribThickness_[slot(i)] + ribThickness_[slot(i - 1)]) / 2.0 + gap_[slot(i)];
        ribChord_[slot(i)] = static_cast<float>(ribChord_[slot(i - 1)] - pitch * chordTaper);
        ribFraction_[slot(i)] = centreOffset_[slot(i)] / centreSpan_;
        plan.fractions.push_back(ribFraction_[slot(i)]);
        plan.chords.push_back(ribChord_[slot(i)]);
    }
    plan.majorName = ends_[0].name;
    plan.minorName = ends_[1].name;
    // The normalised folder is written back into the project as well as into the plan.
    project_.generatedAirfoilFolder = withFolderSeparator(project_.generatedAirfoilFolder);
    plan.folder = project_.generatedAirfoilFolder;
    plan_ = plan;
    return true;
}

RibSetOutcome VariableRibSetTool::writeFiles(AtomicFileSet* stage) {
    written_.clear();
    const RibSetOutcome outcome =
        writeRibSet(plan_, ends_[0], ends_[1], joinedLines(summaryLines()), ribSetSummaryMessage(plan_, texts_, true),
                    view_.caption, platform_, texts_, &written_, stage);
    if (outcome == RibSetOutcome::WriteFailed) view_.closeRequested = true;
    return outcome;
}

std::string VariableRibSetTool::valueText(double mm) const {
    if (project_.unit() == Unit::Inches) return formatLength(mm, Unit::Inches);
    char buf[32];
    // Millimetres use up to seven significant digits: 2.5 gives "2.5", and 1234.5678 gives
    // "1234.568".
    std::snprintf(buf, sizeof buf, "%.7g", mm);
    return buf;
}

std::vector<std::string> VariableRibSetTool::summaryLines() const {
    std::vector<std::string> lines = ribSetSummaryLines(plan_, texts_);
    lines.resize(2);  // the rib lines are rewritten below with their thicknesses and gaps
    const std::string thicknessLabel = texts_.text("FrmMorvevol2", "12") + " =";
    const std::string gapLabel = texts_.text("FrmMorvevol2", "13") + " =";
    for (int k = 1; k <= plan_.ribCount(); ++k) {
        // Rib k takes thickness slot k - 1, and the last rib takes the minor end's slot. A gap
        // line follows every rib but the last, with gap k printed after rib k.
        const std::size_t thicknessSlot = k == plan_.ribCount() ? kMinorSlot : slot(k - 1);
        lines.push_back(
            inPrintZones(summaryRibLine(plan_, k), thicknessLabel + valueText(ribThickness_[thicknessSlot])));
        if (k < plan_.ribCount()) lines.push_back(gapLabel + valueText(gap_[slot(k)]));
    }
    lines.emplace_back(" ");
    // The summary closes with a blank line and the total panel length as last shown in the view.
    lines.push_back(texts_.text("FrmMorvevol2", "11") + " = " + view_.totalLength);
    return lines;
}

}  // namespace morvaine
