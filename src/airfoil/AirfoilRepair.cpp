#include "airfoil/AirfoilRepair.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <optional>

#include "airfoil/AirfoilReader.h"
#include "text/TextHelpers.h"
#include "text/Texts.h"
#include "units/LengthText.h"

namespace morvaine {

namespace {

// How far an end point's X may lie from the trailing edge's, as a share of
// the chord, to be taken as the trailing edge: the published near misses are
// thousandths of that.
constexpr double kEndTolerance = 0.005;
// How far a surface may run back in X, as a share of the chord, before the
// points are taken for something else than an airfoil surface.
constexpr double kBacktrackTolerance = 0.02;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A decimal number as coordinate files write them: sign, digits with at most
// one point, an exponent (E or D). Nothing may follow.
bool isPlainDecimal(std::string_view w) {
    std::size_t i = 0;
    if (i < w.size() && (w[i] == '+' || w[i] == '-')) ++i;
    bool digits = false;
    for (; i < w.size() && isDigit(w[i]); ++i) digits = true;
    if (i < w.size() && w[i] == '.') {
        ++i;
        for (; i < w.size() && isDigit(w[i]); ++i) digits = true;
    }
    if (!digits) return false;
    if (i < w.size() && (w[i] == 'E' || w[i] == 'e' || w[i] == 'D' || w[i] == 'd')) {
        ++i;
        if (i < w.size() && (w[i] == '+' || w[i] == '-')) ++i;
        if (i >= w.size() || !isDigit(w[i])) return false;
        while (i < w.size() && isDigit(w[i])) ++i;
    }
    return i == w.size();
}

// The line as exactly two finite numbers, or nothing.
std::optional<AirfoilPoint> pointOf(std::string_view line) {
    std::string_view words[3];
    int count = 0;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        if (i >= line.size()) break;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ') ++i;
        if (count == 2) return std::nullopt;
        words[count++] = line.substr(start, i - start);
    }
    if (count != 2 || !isPlainDecimal(words[0]) || !isPlainDecimal(words[1])) return std::nullopt;
    const AirfoilPoint p{numberValue(words[0]), numberValue(words[1])};
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return std::nullopt;
    return p;
}

bool hasAsciiLetter(std::string_view s) {
    return std::any_of(s.begin(), s.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

bool holdsControlCharacters(std::string_view s) {
    return std::any_of(s.begin(), s.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F;
    });
}

// The lines of the text, TABs made blanks, trimmed; CR LF, CR and LF all end a line.
std::vector<std::string> linesOf(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t end = i;
        while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
        std::string line(text.substr(i, end - i));
        std::replace(line.begin(), line.end(), '\t', ' ');
        lines.emplace_back(trimmed(line));
        i = end;
        if (i < text.size()) i += (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
    }
    return lines;
}

bool isCount(double v) { return v >= 2 && v == std::floor(v); }

double signedArea(const std::vector<AirfoilPoint>& p) {
    double twice = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const AirfoilPoint& a = p[i];
        const AirfoilPoint& b = p[(i + 1) % p.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2;
}

std::size_t firstMinX(const std::vector<AirfoilPoint>& p) {
    return static_cast<std::size_t>(std::min_element(p.begin(), p.end(), [](const auto& a, const auto& b) {
                                        return a.x < b.x;
                                    }) -
                                    p.begin());
}

std::size_t firstMaxX(const std::vector<AirfoilPoint>& p) {
    return static_cast<std::size_t>(std::max_element(p.begin(), p.end(), [](const auto& a, const auto& b) {
                                        return a.x < b.x;
                                    }) -
                                    p.begin());
}

// Two surfaces each listed from the leading edge to the trailing edge, joined
// into one list from the trailing edge round to it again; a leading-edge point
// both give is kept once.
std::vector<AirfoilPoint> joinBlocks(const std::vector<AirfoilPoint>& first, const std::vector<AirfoilPoint>& second) {
    std::vector<AirfoilPoint> out(first.rbegin(), first.rend());
    auto from = second.begin();
    if (!first.empty() && !second.empty() && first.front() == second.front()) ++from;
    out.insert(out.end(), from, second.end());
    return out;
}

// Each surface runs from its end to the leading edge without turning back
// further than a small share of the chord.
bool surfacesRunOneWay(const std::vector<AirfoilPoint>& p, std::size_t le, double chord) {
    double back = 0;
    for (std::size_t i = 1; i <= le; ++i) back += std::max(0.0, p[i].x - p[i - 1].x);
    double forth = 0;
    for (std::size_t i = le + 1; i < p.size(); ++i) forth += std::max(0.0, p[i - 1].x - p[i].x);
    return back <= kBacktrackTolerance * chord && forth <= kBacktrackTolerance * chord;
}

AirfoilRepairResult notRepaired() { return {}; }

// Nine significant digits: what the file wrote, without the scaling's last bits.
std::string told(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", v);
    return buf;
}

}  // namespace

AirfoilRepairResult repairAirfoilBytes(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    const std::vector<std::string> lines = linesOf(bytes);
    std::size_t at = 0;
    while (at < lines.size() && lines[at].empty()) ++at;
    if (at >= lines.size()) return notRepaired();

    AirfoilRepairResult result;
    std::vector<AirfoilRepairChange>& changes = result.changes;
    if (hasAsciiLetter(lines[at]) && !pointOf(lines[at])) {
        if (holdsControlCharacters(lines[at])) return notRepaired();
        result.airfoil.title = fileTextToUtf8(lines[at]);
        ++at;
    }
    std::vector<AirfoilPoint> read;
    for (; at < lines.size(); ++at) {
        if (lines[at].empty()) continue;
        const auto p = pointOf(lines[at]);
        if (!p) return notRepaired();
        // Beyond the reader's limit by more than a counts line: no airfoil.
        if (read.size() > static_cast<std::size_t>(kMaxAirfoilPoints)) return notRepaired();
        read.push_back(*p);
    }

    std::vector<AirfoilPoint> pts;
    // The two-block layout: a line of the two point counts, the upper surface
    // from the leading edge to the trailing edge, the lower one likewise.
    if (!read.empty() && isCount(read[0].x) && isCount(read[0].y) &&
        read[0].x + read[0].y == static_cast<double>(read.size() - 1)) {
        const auto upper = static_cast<std::size_t>(read[0].x);
        const std::vector<AirfoilPoint> top(read.begin() + 1, read.begin() + 1 + static_cast<std::ptrdiff_t>(upper));
        const std::vector<AirfoilPoint> bottom(read.begin() + 1 + static_cast<std::ptrdiff_t>(upper), read.end());
        pts = joinBlocks(top, bottom);
        changes.push_back({AirfoilRepairKind::TwoBlocks, 0, 0, static_cast<int>(top.size()),
                           static_cast<int>(bottom.size())});
    } else {
        pts = std::move(read);
    }
    if (pts.size() < 5) return notRepaired();

    // A list that starts (or ends) at the leading edge: either a closed loop
    // round the outline or two surfaces each from the leading edge, without
    // counts line.
    if (firstMinX(pts) == pts.size() - 1 && pts.front().x != pts.back().x) std::reverse(pts.begin(), pts.end());
    if (firstMinX(pts) == 0) {
        const std::size_t te = firstMaxX(pts);
        if (te + 2 > pts.size()) return notRepaired();  // one surface only
        if (pts.back().x > pts[te + 1].x) {
            const std::vector<AirfoilPoint> top(pts.begin(), pts.begin() + static_cast<std::ptrdiff_t>(te) + 1);
            const std::vector<AirfoilPoint> bottom(pts.begin() + static_cast<std::ptrdiff_t>(te) + 1, pts.end());
            pts = joinBlocks(top, bottom);
            changes.push_back({AirfoilRepairKind::TwoBlocks, 0, 0, static_cast<int>(top.size()),
                               static_cast<int>(bottom.size())});
        } else {
            // A sharp trailing edge is one point, which must now open and
            // close the list; a blunt one is two points at the same X, each
            // the end of its surface.
            const bool blunt = pts[te + 1].x == pts[te].x;
            std::vector<AirfoilPoint> turned(pts.begin() + static_cast<std::ptrdiff_t>(te + (blunt ? 1 : 0)), pts.end());
            const auto from = pts.back() == pts.front() ? pts.begin() + 1 : pts.begin();
            turned.insert(turned.end(), from, pts.begin() + static_cast<std::ptrdiff_t>(te) + 1);
            pts = std::move(turned);
            changes.push_back({AirfoilRepairKind::FromLeadingEdge, 0, 0, 0, 0});
        }
    }

    // Consecutive duplicates, which the reader refuses.
    const std::size_t before = pts.size();
    pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
    if (pts.size() != before)
        changes.push_back({AirfoilRepairKind::DuplicatesDropped, 0, 0, static_cast<int>(before - pts.size()), 0});
    if (pts.size() < 5 || pts.size() > static_cast<std::size_t>(kMaxAirfoilPoints)) return notRepaired();

    // Both surfaces: the leading edge inside the list, each surface of at
    // least two points, running one way, the ends at the trailing edge.
    const std::size_t le = firstMinX(pts);
    if (le < 2 || le + 3 > pts.size()) return notRepaired();
    const double x0 = pts[le].x;
    const double xt = std::max(pts.front().x, pts.back().x);
    const double chord = xt - x0;
    if (!(chord > 0) || !std::isfinite(chord)) return notRepaired();
    if (std::fabs(pts.front().x - pts.back().x) > kEndTolerance * chord) return notRepaired();
    for (std::size_t i = 1; i + 1 < pts.size(); ++i)
        if (pts[i].x >= xt) return notRepaired();
    if (!surfacesRunOneWay(pts, le, chord)) return notRepaired();
    const double area = signedArea(pts);
    if (std::fabs(area) < 1e-6 * chord * chord) return notRepaired();  // no outline, a line
    if (area < 0) {
        std::reverse(pts.begin(), pts.end());
        changes.push_back({AirfoilRepairKind::LowerFirst, 0, 0, 0, 0});
    }

    // To chord 1. An outline already from X = 0 is only scaled, so that a
    // leading edge a little off 0 stays where the file put it.
    const double shift = std::fabs(x0) <= kEndTolerance * chord ? 0.0 : x0;
    const double scale = xt - shift;
    if (shift != 0.0 || scale != 1.0) {
        for (AirfoilPoint& p : pts) {
            p.x = (p.x - shift) / scale;
            p.y = p.y / scale;
        }
        changes.push_back({AirfoilRepairKind::Scaled, scale, shift, 0, 0});
    }
    for (int end : {1, 2}) {
        AirfoilPoint& p = end == 1 ? pts.front() : pts.back();
        if (p.x != 1.0) {
            changes.push_back({AirfoilRepairKind::EndSnapped, p.x, 0, end, 0});
            p.x = 1.0;
        }
    }
    for (std::size_t i = 1; i + 1 < pts.size(); ++i)
        if (!(pts[i].x < 1.0) || !std::isfinite(pts[i].y)) return notRepaired();
    for (std::size_t i = 1; i < pts.size(); ++i)
        if (pts[i] == pts[i - 1]) return notRepaired();

    // Nothing to change: the reader refused it for another reason.
    if (changes.empty()) return notRepaired();
    result.repaired = true;
    result.airfoil.points = std::move(pts);
    return result;
}

AirfoilRepairResult repairAirfoilFile(const std::string& path) {
    std::string bytes;
    if (readAirfoilFileBytes(path, bytes).status != AirfoilReadStatus::Accepted) return notRepaired();
    return repairAirfoilBytes(bytes);
}

std::vector<std::string> repairChangeTexts(const std::vector<AirfoilRepairChange>& changes, const Texts& texts) {
    std::vector<std::string> out;
    for (const AirfoilRepairChange& c : changes) {
        switch (c.kind) {
            case AirfoilRepairKind::Scaled:
                out.push_back(texts.text("repair", "1") + " " + told(c.from) +
                              (c.shift != 0.0 ? " " + texts.text("repair", "2") + " " + told(c.shift)
                                              : std::string()));
                break;
            case AirfoilRepairKind::EndSnapped:
                out.push_back(texts.text("repair", c.count == 1 ? "3" : "4") + " " + told(c.from));
                break;
            case AirfoilRepairKind::TwoBlocks:
                out.push_back(texts.text("repair", "5") + " (" + std::to_string(c.count) + " + " +
                              std::to_string(c.count2) + ")");
                break;
            case AirfoilRepairKind::FromLeadingEdge: out.push_back(texts.text("repair", "6")); break;
            case AirfoilRepairKind::LowerFirst: out.push_back(texts.text("repair", "7")); break;
            case AirfoilRepairKind::DuplicatesDropped:
                out.push_back(texts.text("repair", "8") + " " + std::to_string(c.count));
                break;
        }
    }
    return out;
}

}  // namespace morvaine
