/*
 * Reads NACA codes and point counts, evaluates the 4- and 5-digit thickness and mean-line
 * formulas, and builds the airfoil's points. parseNacaCode fills the NacaCode fields that the
 * formulas read; the digit count alone decides whether the 5-digit branch is taken. nacaPoints
 * lays the half thickness along the normal of the mean line at cosine-spaced x. It builds upper
 * and lower lists from the leading edge back, then reverses the upper one and appends the lower.
 * The mean-line functions index the table by meanLineRow - 1, so they need a code without
 * UnknownMeanLine.
 */
#include "tools/NacaGenerator.h"

#include <array>
#include <cctype>
#include <cmath>
#include <numbers>

namespace morvaine {

namespace {

// The 5-digit standard mean lines, for a design lift coefficient of 0.3:
// where the cubic front part meets the straight rear part (r) and the
// cubic's factor (k1), by the position of maximum camber 5 %, 10 % ... 25 %.
struct FiveDigitRow {
    double r;
    double k1;
};
// Rows are picked by meanLineRow - 1.
constexpr std::array<FiveDigitRow, 5> kFiveDigitRows{{
    {0.0580, 361.4},
    {0.1260, 51.64},
    {0.2025, 15.957},
    {0.2900, 6.643},
    {0.3910, 3.230},
}};

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

int digit(char c) { return c - '0'; }

}  // namespace

NacaCodeResult parseNacaCode(std::string_view text) {
    NacaCodeResult r;
    std::string_view s = trimmed(text);
    // The prefix is matched case-insensitively, and blanks after it are trimmed again, so "NACA
    // 2412" leaves "2412".
    if (s.size() >= 4) {
        const std::string_view head = s.substr(0, 4);
        bool naca = true;
        for (std::size_t i = 0; i < 4; ++i)
            naca = naca && std::tolower(static_cast<unsigned char>(head[i])) == "naca"[i];
        if (naca) s = trimmed(s.substr(4));
    }
    bool digits = s.size() == 4 || s.size() == 5;
    for (char c : s) digits = digits && c >= '0' && c <= '9';
    if (!digits) {
        r.problem = NacaProblem::NotACode;
        return r;
    }
    NacaCode& c = r.code;
    c.digits = std::string(s);
    // The last two digits give the thickness in both forms: "23012" gives 12, so 0.12.
    const int tt = digit(s[s.size() - 2]) * 10 + digit(s.back());
    c.thickness = tt / 100.0;
    // Parsing goes on after a problem, and later checks test r.ok(), so the first problem found is
    // kept.
    if (tt == 0) r.problem = NacaProblem::NoThickness;
    else if (tt > kNacaMaxThicknessPercent) r.problem = NacaProblem::TooThick;
    if (!c.fiveDigit()) {
        c.camber = digit(s[0]) / 100.0;
        c.camberPosition = digit(s[1]) / 10.0;
        // For example "2012" has camber 0.02 at position 0. The mean line would then divide by p *
        // p = 0, so it is refused.
        if (r.ok() && c.camber > 0 && c.camberPosition == 0) r.problem = NacaProblem::CamberWithoutPosition;
    } else {
        // For example "23012" gives design lift 0.3, row 3, and a third digit of 0.
        c.designLift = 0.15 * digit(s[0]);
        c.meanLineRow = digit(s[1]);
        if (r.ok() && (c.meanLineRow < 1 || c.meanLineRow > 5)) r.problem = NacaProblem::UnknownMeanLine;
        else if (r.ok() && s[2] != '0') r.problem = NacaProblem::ReflexMeanLine;
    }
    return r;
}

NacaProblem parseNacaPointCount(std::string_view text, int& count) {
    const std::string_view s = trimmed(text);
    // At most six digits keeps n below 1000000, so it cannot overflow an int before the range
    // check.
    if (s.empty() || s.size() > 6) return NacaProblem::PointCount;
    int n = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return NacaProblem::PointCount;
        n = n * 10 + digit(c);
    }
    if (n < kNacaMinPoints || n > kNacaMaxPoints) return NacaProblem::PointCount;
    count = n;
    return NacaProblem::None;
}

double nacaHalfThickness(const NacaCode& code, double x, bool closedTrailingEdge) {
    // With -0.1036 the coefficients sum to 0 at x = 1, closing the trailing edge. With -0.1015
    // they leave 0.0021, which is 0.00126 half thickness at 12 %.
    const double a4 = closedTrailingEdge ? -0.1036 : -0.1015;
    return 5 * code.thickness *
           (0.2969 * std::sqrt(x) - 0.1260 * x - 0.3516 * x * x + 0.2843 * x * x * x + a4 * x * x * x * x);
}

double nacaMeanLine(const NacaCode& code, double x) {
    if (code.fiveDigit()) {
        const FiveDigitRow row = kFiveDigitRows[static_cast<std::size_t>(code.meanLineRow - 1)];
        // The table holds the lines for a lift of 0.3, so they are scaled linearly; 23012 scales
        // by 1.
        const double scale = code.designLift / 0.3;
        const double r = row.r;
        // The cubic meets the straight part at x = r, and the straight part reaches 0 at x = 1.
        if (x < r) return scale * row.k1 / 6 * (x * x * x - 3 * r * x * x + r * r * (3 - r) * x);
        return scale * row.k1 * r * r * r / 6 * (1 - x);
    }
    const double m = code.camber, p = code.camberPosition;
    if (m == 0) return 0;
    // Two parabolas meet at x = p with height m; p must be above 0 when m is, which parseNacaCode
    // ensures.
    if (x < p) return m / (p * p) * (2 * p * x - x * x);
    return m / ((1 - p) * (1 - p)) * (1 - 2 * p + 2 * p * x - x * x);
}

double nacaMeanLineSlope(const NacaCode& code, double x) {
    if (code.fiveDigit()) {
        const FiveDigitRow row = kFiveDigitRows[static_cast<std::size_t>(code.meanLineRow - 1)];
        const double scale = code.designLift / 0.3;
        const double r = row.r;
        if (x < r) return scale * row.k1 / 6 * (3 * x * x - 6 * r * x + r * r * (3 - r));
        return -scale * row.k1 * r * r * r / 6;
    }
    const double m = code.camber, p = code.camberPosition;
    if (m == 0) return 0;
    // The slope is 0 at x = p from both sides.
    if (x < p) return 2 * m / (p * p) * (p - x);
    return 2 * m / ((1 - p) * (1 - p)) * (p - x);
}

std::vector<AirfoilPoint> nacaPoints(const NacaCode& code, const NacaOptions& options) {
    const int n = options.pointsPerSurface;
    std::vector<AirfoilPoint> upper, lower;  // both from the leading edge to the trailing edge
    upper.reserve(static_cast<std::size_t>(n));
    lower.reserve(static_cast<std::size_t>(n));
    // Written with seven decimals: a point must stay clearly short of X = 1.
    constexpr double kLastX = 1 - 1e-6;
    for (int i = 0; i < n; ++i) {
        // Cosine spacing packs points near both edges; for n = 81, i = 40 gives 0.5. The last x is
        // set to exactly 1 rather than left to rounding.
        const double x = i == n - 1 ? 1.0 : 0.5 * (1 - std::cos(std::numbers::pi * i / (n - 1)));
        const double yt = nacaHalfThickness(code, x, options.closedTrailingEdge);
        const double yc = nacaMeanLine(code, x);
        // At the trailing edge the thickness is laid vertically, across the chord, rather than
        // along the mean line's normal.
        if (i == n - 1) {
            upper.push_back({1.0, yc + yt});
            lower.push_back({1.0, yc - yt});
            break;
        }
        const double theta = std::atan(nacaMeanLineSlope(code, x));
        const AirfoilPoint u{x - yt * std::sin(theta), yc + yt * std::cos(theta)};
        const AirfoilPoint l{x + yt * std::sin(theta), yc - yt * std::cos(theta)};
        // Points at or past kLastX would tie with or pass the trailing edge's X = 1 and are
        // dropped.
        if (u.x < kLastX) upper.push_back(u);
        // At x = 0 the half thickness is 0, so both surfaces share the leading edge point.
        if (l.x < kLastX && i > 0) lower.push_back(l);  // the leading edge once, on the upper list
    }
    // The reversed upper list runs from the trailing edge to the leading edge; the lower list then
    // continues back to the trailing edge.
    std::vector<AirfoilPoint> points(upper.rbegin(), upper.rend());
    points.insert(points.end(), lower.begin(), lower.end());
    return points;
}

std::string nacaTitle(const NacaCode& code) { return "NACA " + code.digits; }

std::string nacaFileName(const NacaCode& code) { return "naca" + code.digits + ".dat"; }

}  // namespace morvaine
