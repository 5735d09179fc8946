/*
 * Solves the right triangle of a dihedral panel from two of its three boxes: the angle from length
 * and height, the length from angle and height, the height from angle and length. typed stamps
 * each box with a rising counter. boxToCompute picks the single empty box or, when none is empty,
 * the box typed least recently, and compute zeroes the stamp of the box it fills, so a computed
 * box stays first in line. Refusals show a message from the language texts and return false.
 */
#include "tools/DihedralCalculator.h"

#include <cmath>
#include <numbers>

#include "commands/EntryMessages.h"
#include "platform/PlatformServices.h"
#include "text/TextHelpers.h"
#include "text/Texts.h"
#include "tools/RibSet.h"

namespace morvaine {
namespace {

constexpr double kPi = std::numbers::pi;  // 4 atan(1)

}  // namespace

DihedralCalculator::DihedralCalculator(Unit unit, const Texts& texts, PlatformServices& platform)
    : unit_(unit), texts_(texts), platform_(platform),
      caption_(texts.text("FrmDiedre", "1") + std::string(unitSuffixOf(unit))) {}

bool DihedralCalculator::compute(int box) {
    // A box outside the three is refused without touching any stamp.
    if (box < Angle || box > Height) return false;
    // A computed box is no longer one the user gave.
    typedAt_[static_cast<std::size_t>(box)] = 0;
    switch (box) {
    case Angle: return computeAngle();
    case Length: return computeLength();
    default: return computeHeight();
    }
}

void DihedralCalculator::typed(int box) {
    if (box >= Angle && box <= Height) typedAt_[static_cast<std::size_t>(box)] = ++typing_;
}

int DihedralCalculator::boxToCompute() const {
    int empty = -1, emptyCount = 0;
    for (int k = Angle; k <= Height; ++k)
        if (trimmed(fields[static_cast<std::size_t>(k)]).empty()) {
            empty = k;
            ++emptyCount;
        }
    if (emptyCount == 1) return empty;
    // Two or more empty boxes leave too little to compute from, and computeGiven refuses with a
    // message.
    if (emptyCount > 1) return -1;
    int oldest = Angle;
    // With stamps Angle 0 (computed), Length 3 and Height 2, Angle is picked; ties go to the lower
    // index, since only a strictly smaller stamp wins.
    for (int k = Length; k <= Height; ++k)
        if (typedAt_[static_cast<std::size_t>(k)] < typedAt_[static_cast<std::size_t>(oldest)]) oldest = k;
    return oldest;
}

bool DihedralCalculator::computeGiven() {
    const int box = boxToCompute();
    if (box < 0) return refuse("6");
    return compute(box);
}

double DihedralCalculator::lengthMm(int box) {
    return parseLengthMm(fields[static_cast<std::size_t>(box)], unit_, platform_, texts_);
}

bool DihedralCalculator::refuse(const std::string& key) {
    platform_.message(texts_.text("FrmDiedre", key), MessageIcon::Information, MessageButtons::Ok, caption_);
    return false;
}

double DihedralCalculator::limitedAngle() {
    const double a = numberValue(fields[Angle]);
    // A larger angle is replaced by the maximum, with a message, and the box is rewritten to "89".
    if (a <= kMaxDihedralAngle) return a;
    platform_.message(texts_.text("FrmDiedre", "3") + " " + "  89°", MessageIcon::Information, MessageButtons::Ok,
                      caption_);
    fields[Angle] = "89";
    return kMaxDihedralAngle;
}

bool DihedralCalculator::computeAngle() {
    const double l = lengthMm(Length);
    const double h = lengthMm(Height);
    if (l == 0 && h == 0) return false;
    // A panel of no length has no angle: arctan(H / 0) is a division by zero.
    if (l == 0) return refuse("4");
    // atan(h / l) converted to degrees: a length of 1000 and a height of 100 give 5.71.
    fields[Angle] = formatNumber(std::atan(h / l) * 180 / kPi, "# ###0.00");
    return true;
}

bool DihedralCalculator::computeLength() {
    const double given = numberValue(fields[Angle]);
    const double h = lengthMm(Height);
    if (given == 0 && h == 0) return false;
    // A flat panel reaches no height at any length: H / tan(0) divides by zero.
    if (given == 0) return refuse("5");
    const double a = limitedAngle();
    fields[Length] = displayLength(h / std::tan(a * kPi / 180), unit_);
    return true;
}

bool DihedralCalculator::computeHeight() {
    const double a = limitedAngle();
    const double l = lengthMm(Length);
    // Height needs no division, so a zero angle or zero length simply gives a height of zero.
    fields[Height] = displayLength(std::tan(a * kPi / 180) * l, unit_);
    return true;
}

}  // namespace morvaine
