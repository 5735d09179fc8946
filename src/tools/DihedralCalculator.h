// The dihedral calculator (frmdiedre): the right triangle of a raised wing
// panel, its angle A, horizontal length L and tip height H. Two boxes
// filled, a double click on the third computes it, and so do Compute and
// Return: they compute the box the user did not give. Changes nothing in
// the project.
#pragma once

#include <array>
#include <string>

#include "units/LengthText.h"

namespace morvaine {

class PlatformServices;
class Texts;

inline constexpr int kDihedralHelpTopic = 60;
// The steepest angle the length and the height are computed for.
inline constexpr double kMaxDihedralAngle = 89;

class DihedralCalculator {
public:
    enum Box { Angle = 0, Length = 1, Height = 2 };

    DihedralCalculator(Unit unit, const Texts& texts, PlatformServices& platform);

    // txt(0) the angle in degrees, txt(1) the length, txt(2) the height, as typed.
    std::array<std::string, 3> fields;

    // A double click on box k: computes it from the other two. False when
    // nothing was computed (too little given, or refused with a message).
    bool compute(int box);
    bool computeAngle();
    bool computeLength();
    bool computeHeight();

    // The user typed in box k: the boxes typed last are the given ones.
    void typed(int box);
    // The box Compute works out: the one empty box, else the one typed least
    // recently (a box computed counts as not typed); -1 when fewer than two
    // boxes hold a value.
    int boxToCompute() const;
    // Compute and Return: computes boxToCompute(), or says to fill two boxes.
    bool computeGiven();

    const std::string& caption() const { return caption_; }

private:
    double lengthMm(int box);
    // Above 89° the angle is told and set back to 89.
    double limitedAngle();
    bool refuse(const std::string& key);

    Unit unit_;
    const Texts& texts_;
    PlatformServices& platform_;
    std::string caption_;
    // When each box was last typed in (0: never, or computed since).
    std::array<unsigned, 3> typedAt_{};
    unsigned typing_ = 0;
};

}  // namespace morvaine
