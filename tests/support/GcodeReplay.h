// A small G-code reader for the hot-wire tests: it plays a file's moves as a
// four-axis controller would (absolute, G0/G1, G20/G21, G93/G94, the heat
// commands) and keeps the comments that name each part of the cut, so that
// tests check what the machine would do rather than what the generator meant.
#pragma once

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace morvaine::test {

// One recorded move: the full four-axis position and modal state after a line that held at least
// one axis word.
struct GcodeMove {
    double x = 0, y = 0, u = 0, v = 0;  // after the move, in mm
    bool rapid = false;
    bool heat = false;
    bool inverseTime = false;
    double feed = 0;        // the F in force
    // Set whenever a comment is read and kept across lines, so it names the most recent comment,
    // possibly on the move's own line.
    std::string part;       // the last comment before the move
};

struct GcodeReplay {
    std::vector<GcodeMove> moves;
    std::vector<std::string> comments;
    std::vector<std::string> problems;  // anything a controller would refuse
    // Nothing clears absolute once G90 sets it. ended is set by M2 or M30.
    bool inches = false, unitsGiven = false, absolute = false, ended = false;
    // The sum of every G4 P value, in the units written.
    double dwell = 0;

    // The first comment starting with prefix, without it.
    std::optional<std::string> comment(const std::string& prefix) const {
        // An rfind at position 0 tests whether c starts with prefix.
        for (const std::string& c : comments)
            if (c.rfind(prefix, 0) == 0) return c.substr(prefix.size());
        return std::nullopt;
    }
};

// axes: the letters of the root's horizontal and vertical axes, then the tip's.
inline GcodeReplay replayGcode(const std::string& text, const std::string& axes = "XYUV") {
    GcodeReplay r;
    GcodeMove at;
    // Motion mode and inverse time are modal and carry from line to line; motion stays -1 until
    // the first G0 or G1.
    bool inverseTime = false;
    int motion = -1;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string code;
        // Drops whitespace and uppercases the rest, so "g1 x 1.5 (upper)" becomes the code
        // "G1X1.5" and the comment "upper".
        for (std::size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] == '(') {
                const std::size_t end = raw.find(')', i);
                if (end == std::string::npos) {
                    r.problems.push_back("line " + std::to_string(lineNo) + ": comment not closed");
                    // The rest of the line is lost, but code gathered before the "(" is still
                    // parsed.
                    break;
                }
                const std::string c = raw.substr(i + 1, end - i - 1);
                r.comments.push_back(c);
                at.part = c;
                i = end;
            } else if (raw[i] == ';') {
                break;
            } else if (!std::isspace(static_cast<unsigned char>(raw[i]))) {
                code += static_cast<char>(std::toupper(static_cast<unsigned char>(raw[i])));
            }
        }
        std::map<char, double> words;
        std::vector<int> gs, ms;
        // Splits the code into letter-number words: "G1X1.5Y-2" gives G 1, X 1.5 and Y -2.
        for (std::size_t i = 0; i < code.size();) {
            const char letter = code[i++];
            const char* begin = code.c_str() + i;
            char* end = nullptr;
            const double value = std::strtod(begin, &end);
            // A letter with no number, or a non-letter, stops the parse of the rest of the line.
            if (end == begin || !std::isalpha(static_cast<unsigned char>(letter))) {
                r.problems.push_back("line " + std::to_string(lineNo) + ": bad word in '" + code + "'");
                break;
            }
            i += static_cast<std::size_t>(end - begin);
            // G and M words may repeat on a line; for any other letter the first value is kept and
            // a repeat is reported.
            if (letter == 'G') gs.push_back(static_cast<int>(std::lround(value)));
            else if (letter == 'M') ms.push_back(static_cast<int>(std::lround(value)));
            else if (words.count(letter)) r.problems.push_back("line " + std::to_string(lineNo) + ": word repeated");
            else words[letter] = value;
        }
        bool moveWord = false;
        for (int g : gs) {
            switch (g) {
            case 0: motion = 0; break;
            case 1: motion = 1; break;
            // G4 takes P as its dwell; with no P it adds 0.
            case 4: r.dwell += words.count('P') ? words['P'] : 0; words.erase('P'); break;
            case 20: r.inches = true; r.unitsGiven = true; break;
            case 21: r.inches = false; r.unitsGiven = true; break;
            case 90: r.absolute = true; break;
            case 93: inverseTime = true; break;
            case 94: inverseTime = false; break;
            // Any other G code, G91 included, is reported.
            default: r.problems.push_back("line " + std::to_string(lineNo) + ": G" + std::to_string(g));
            }
        }
        for (int m : ms) {
            if (m == 3 || m == 64) at.heat = true;
            else if (m == 5 || m == 65) at.heat = false;
            else if (m == 2 || m == 30) r.ended = true;
            else r.problems.push_back("line " + std::to_string(lineNo) + ": M" + std::to_string(m));
        }
        // S is accepted and ignored. P is also ignored on a line with an M word.
        words.erase('S');
        if (!ms.empty()) words.erase('P');
        // The units in force after this line's G words apply to its own axes, so "G20 X1" gives x
        // = 25.4.
        const double scale = r.inches ? 25.4 : 1.0;
        // axes maps letters to x, y, u and v in order. An axis left out keeps its last value.
        double* target[4] = {&at.x, &at.y, &at.u, &at.v};
        for (int k = 0; k < 4; ++k) {
            const auto it = words.find(axes[static_cast<std::size_t>(k)]);
            if (it == words.end()) continue;
            *target[k] = it->second * scale;
            moveWord = true;
            words.erase(it);
        }
        if (words.count('F')) {
            at.feed = words['F'];
            words.erase('F');
        } else if (moveWord && motion == 1 && inverseTime) {
            r.problems.push_back("line " + std::to_string(lineNo) + ": inverse-time move without F");
        }
        // Only the lowest leftover letter is named, even if several are left.
        if (!words.empty()) r.problems.push_back("line " + std::to_string(lineNo) + ": word " + words.begin()->first);
        // Heat comes from this line's M words, so "M3 G1 X5" records the move with heat on.
        if (moveWord) {
            if (motion < 0) r.problems.push_back("line " + std::to_string(lineNo) + ": move before G0/G1");
            if (!r.absolute || !r.unitsGiven) r.problems.push_back("line " + std::to_string(lineNo) + ": no G90/G21");
            at.rapid = motion == 0;
            at.inverseTime = inverseTime;
            r.moves.push_back(at);
        }
    }
    return r;
}

// "12.5" out of "X=U=12.5 Y=V=3" for key "X=U=".
inline double valueAfter(const std::string& text, const std::string& key) {
    // If key is absent the result is NaN, so any comparison with it fails.
    const std::size_t at = text.find(key);
    return at == std::string::npos ? std::nan("") : std::atof(text.c_str() + at + key.size());
}

}  // namespace morvaine::test
