#include "tools/TaperedPanelTool.h"

#include <cmath>

#include "commands/EntryMessages.h"
#include "platform/PlatformServices.h"
#include "text/Texts.h"
#include "tools/RibSet.h"

namespace morvaine {
namespace {

// The most ribs between the ends: the count is kept in 16 bits with both ends.
constexpr double kMaxTaperRibs = 32765;

std::size_t box(int i) { return static_cast<std::size_t>(i); }

}  // namespace

TaperedPanelTool::TaperedPanelTool(Unit unit, const Texts& texts, PlatformServices& platform)
    : unit_(unit), texts_(texts), platform_(platform) {
    view_.caption = texts.text("FrmNervure", "1") + " " + std::string(unitSuffixOf(unit));
    view_.columnHeads = {texts.text("FrmNervure", "9"), texts.text("FrmNervure", "10"), texts.text("FrmNervure", "11")};
}

bool TaperedPanelTool::refuse(const std::string& text, int b) {
    platform_.message(text, MessageIcon::Warning, MessageButtons::Ok, view_.caption);
    view_.focus = b;
    return false;
}

bool TaperedPanelTool::compute() {
    view_.printEnabled = false;
    view_.rows.clear();
    view_.sparColumnShown = true;

    auto length = [&](int b) {
        return static_cast<float>(parseLengthMm(fields[box(b)], unit_, platform_, texts_));
    };
    mm_[box(kTaperMajorChord)] = length(kTaperMajorChord);
    if (mm_[box(kTaperMajorChord)] == 0) return refuse(texts_.text("FrmNervure", "14") + " 0", kTaperMajorChord);
    mm_[box(kTaperMinorChord)] = length(kTaperMinorChord);
    if (mm_[box(kTaperMinorChord)] == 0) return refuse(texts_.text("FrmNervure", "15") + " 0", kTaperMinorChord);
    if (mm_[box(kTaperMinorChord)] > mm_[box(kTaperMajorChord)])
        return refuse(texts_.text("FrmNervure", "16"), kTaperMajorChord);

    const std::string& countText = fields[box(kTaperRibCount)];
    // A count that holds no digit (empty, a lone ".", an inch fraction) is no count.
    const double count = numberValue(countText);
    if (countText.empty() || countText.find_first_of("0123456789") == std::string::npos ||
        countText.find('/') != std::string::npos || !(count >= 0) || count > kMaxTaperRibs)
        return refuse(texts_.text("FrmNervure", "17"), kTaperRibCount);
    n_ = static_cast<int>(std::floor(count));

    for (int b : {kTaperPanelLength, kTaperSparMajor, kTaperSparMinor, kTaperRibThickness})
        mm_[box(b)] = fields[box(b)].empty() ? 0.0f : length(b);
    const double panel = mm_[box(kTaperPanelLength)];
    const double thickness = mm_[box(kTaperRibThickness)];
    ribSpacing_ = (panel - (n_ + 2) * thickness) / (n_ + 1);
    if (thickness != 0 && panel == 0) ribSpacing_ = 0;
    view_.spacing = displayLength(ribSpacing_, unit_);
    fields[box(kTaperRibCount)] = std::to_string(n_);

    chordStep_ = (static_cast<double>(mm_[box(kTaperMajorChord)]) - mm_[box(kTaperMinorChord)]) / (n_ + 1);
    sparStep_ = (static_cast<double>(mm_[box(kTaperSparMajor)]) - mm_[box(kTaperSparMinor)]) / (n_ + 1);
    view_.printEnabled = true;
    const bool bothEmpty = fields[box(kTaperSparMajor)].empty() && fields[box(kTaperSparMinor)].empty();
    const bool bothZero = mm_[box(kTaperSparMajor)] == 0 && mm_[box(kTaperSparMinor)] == 0;
    view_.sparColumnShown = !(bothEmpty || bothZero);
    buildTable();
    return true;
}

void TaperedPanelTool::buildTable() {
    auto stepped = [&](float start, double step, int k) {
        const double mm = start - step * (k - 1);
        if (unit_ == Unit::Inches) return displayLength(mm, unit_);
        std::string t = formatNumber(mm, "# ####.##");
        // The pattern leaves a point after a whole number of millimetres.
        if (!t.empty() && t.back() == '.') t.pop_back();
        return t;
    };
    const int last = n_ + 2;
    view_.rows.reserve(static_cast<std::size_t>(last));
    for (int k = 1; k <= last; ++k) {
        TaperedRibRow row;
        row.number = " " + std::to_string(k);
        if (k == 1) row.chord = fields[box(kTaperMajorChord)] + " ";
        else if (k == last) row.chord = fields[box(kTaperMinorChord)] + " ";
        else row.chord = stepped(mm_[box(kTaperMajorChord)], chordStep_, k);
        if (view_.sparColumnShown) {
            if (k == 1) row.spar = fields[box(kTaperSparMajor)] + " ";
            else if (k == last) row.spar = fields[box(kTaperSparMinor)] + " ";
            else row.spar = stepped(mm_[box(kTaperSparMajor)], sparStep_, k);
        }
        view_.rows.push_back(std::move(row));
    }
}

}  // namespace morvaine
