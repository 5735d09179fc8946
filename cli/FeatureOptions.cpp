/*
 * Turns each --spar and --hole text into an entry of the project's spar or hole list. Each text is
 * split by parseOption, its named choices are mapped to enums by index, and its lengths are
 * checked key by key with boxTakes. The texts then go through readSparEntry or readHoleEntry, and
 * told refuses or reports what those rules noted. applySparOptions and applyHoleOptions clear the
 * old list and fill slots from index 0 in the order the options were given.
 */
#include "FeatureOptions.h"

#include <array>
#include <optional>
#include <utility>

#include "OptionTyping.h"
#include "project/RibProject.h"
#include "rules/EntryRules.h"
#include "text/Texts.h"
#include "units/LengthText.h"

namespace morvaine::cli {
namespace {

// The enum order must match the choice strings in sparTexts: index 0 to 3 for surface, parallel,
// round and offset, and 0 to 2 for none, sheeting and airfoil.
constexpr std::array<SparKind, 4> kSparKinds{SparKind::FollowingSurface, SparKind::Parallel, SparKind::Circular,
                                             SparKind::ByDistance};
constexpr std::array<NotchMode, 3> kNotchModes{NotchMode::None, NotchMode::UnderSheeting, NotchMode::UnderOutline};

// A present but empty "offset=" gives an empty string rather than nullopt, which boxTakes then
// refuses as empty.
std::optional<std::string> takeItem(ParsedOption& o, const char* key) {
    std::string value;
    if (!takeNamed(o, key, value)) return std::nullopt;
    return value;
}

// The entry's texts as the spars editor's boxes would hold them.
bool sparTexts(ParsedOption& o, Unit unit, SparEntryTexts& t, std::string& error) {
    // Exactly three values are needed, whatever the kind, so a round spar still gives a DEPTH.
    if (o.values.size() != 3) {
        error = o.prefix + "give LOC,WIDTH,DEPTH";
        return false;
    }
    int kind = 0, upper = 0, lower = 0, from = 0;
    // Each choice and offset are taken out of the named items before noOtherNames, so any name
    // left over is reported as unknown. The defaults are a surface spar notched under the sheeting
    // on both sides and measured from the leading edge.
    if (!choice(o, "kind", {"surface", "parallel", "round", "offset"}, 0, kind, error) ||
        !choice(o, "upper", {"none", "sheeting", "airfoil"}, 1, upper, error) ||
        !choice(o, "lower", {"none", "sheeting", "airfoil"}, 1, lower, error) ||
        !choice(o, "from", {"le", "te"}, 0, from, error))
        return false;
    const std::optional<std::string> offset = takeItem(o, "offset");
    if (!noOtherNames(o, error)) return false;
    t.kind = kSparKinds[static_cast<std::size_t>(kind)];
    t.upper = kNotchModes[static_cast<std::size_t>(upper)];
    t.lower = kNotchModes[static_cast<std::size_t>(lower)];
    t.fromTE = from == 0 ? MeasuredFrom::LeadingEdge : MeasuredFrom::TrailingEdge;
    t.position = o.values[0];
    t.width = o.values[1];
    t.depth = o.values[2];
    // Without offset= the box holds "0".
    t.offset = offset ? *offset : "0";
    const bool round = t.kind == SparKind::Circular;
    if (!boxTakes(o, EntryKind::Location, t.position, "LOC", unit, error) ||
        !boxTakes(o, EntryKind::PlainLength, t.width, "WIDTH", unit, error))
        return false;
    // A round spar is given by its diameter: its depth box is hidden and holds 0.
    if (round && t.depth != "0") {
        error = o.prefix + "DEPTH: a round spar has no depth (give 0)";
        return false;
    }
    if (!round && !boxTakes(o, EntryKind::PlainLength, t.depth, "DEPTH", unit, error)) return false;
    if (offset) {
        // offset= is accepted only for kind=round or kind=offset and is then checked as a plain
        // length.
        if (!round && t.kind != SparKind::ByDistance) {
            error = o.prefix + "offset=: only kind=round and kind=offset take a distance";
            return false;
        }
        if (!boxTakes(o, EntryKind::PlainLength, *offset, "offset=", unit, error)) return false;
    }
    return true;
}

bool holeTexts(ParsedOption& o, Unit unit, HoleEntryTexts& t, std::string& error) {
    // A hole takes two or three values; without a third, SIZE2 holds "0".
    if (o.values.size() < 2 || o.values.size() > 3) {
        error = o.prefix + "give LOC,SIZE1 or LOC,SIZE1,SIZE2";
        return false;
    }
    int shape = 0, from = 0;
    if (!choice(o, "shape", {"circle", "rect"}, 0, shape, error) || !choice(o, "from", {"le", "te"}, 0, from, error))
        return false;
    const std::optional<std::string> y = takeItem(o, "y");
    if (!noOtherNames(o, error)) return false;
    t.shape = shape == 0 ? HoleShape::Circle : HoleShape::Rectangle;
    t.fromTE = from == 0 ? MeasuredFrom::LeadingEdge : MeasuredFrom::TrailingEdge;
    // A hole is centred exactly when y= is absent.
    t.centred = !y;
    t.position = o.values[0];
    t.size1 = o.values[1];
    t.size2 = o.values.size() == 3 ? o.values[2] : "0";
    t.offset = y ? *y : "0";
    if (!boxTakes(o, EntryKind::Location, t.position, "LOC", unit, error) ||
        !boxTakes(o, EntryKind::PlainLength, t.size1, "SIZE1", unit, error))
        return false;
    if (o.values.size() == 3) {
        // A third size is accepted only with shape=rect.
        if (t.shape == HoleShape::Circle) {
            error = o.prefix + "SIZE2: a circle has one size (give shape=rect for two)";
            return false;
        }
        if (!boxTakes(o, EntryKind::PlainLength, t.size2, "SIZE2", unit, error)) return false;
    }
    // y= is checked as a signed length, so it may be negative, and only when it was given.
    return !y || boxTakes(o, EntryKind::SignedLength, *y, "y=", unit, error);
}

}  // namespace

const char* featureOptionsUsage() {
    return "[--spar LOC,WIDTH,DEPTH[,kind=surface|parallel|round|offset][,offset=L][,upper=none|sheeting|airfoil]"
           "[,lower=none|sheeting|airfoil][,from=le|te]]...\n"
           "    [--hole LOC,SIZE1[,SIZE2][,shape=circle|rect][,y=L][,from=le|te]]...   (up to 12 each; LOC a length "
           "or a share of the chord, 33%;\n"
           "    a hole is centred in the thickness unless y= is given; with FILE.mrv they replace the file's lists)\n"
           "    e.g. --spar 33%,6,6 --spar 25%,10,3,kind=parallel,lower=none,from=te --hole 45%,16 "
           "--hole 125,24,6,shape=rect,y=1";
}

// An empty list leaves the project untouched. Otherwise slots 0 to sparLast, bounded by
// kFeatureSlots, are cleared first, so spars beyond the new count do not remain; modified is set
// only once every option has been read.
bool applySparOptions(const std::vector<std::string>& spars, RibProject& project, const Texts& texts,
                      std::string& error) {
    if (spars.empty()) return true;
    for (std::size_t i = 0; i <= project.sparLast && i < kFeatureSlots; ++i) project.spars[i] = Spar{};
    project.sparLast = 0;
    for (std::size_t n = 0; n < spars.size(); ++n) {
        ParsedOption o;
        if (!parseOption("--spar", spars[n], o, error)) return false;
        // The count is checked after parsing, so the message carries the prefix of the first
        // option over the maximum index.
        if (n > kMaxFeatureLast) {
            error = o.prefix + texts.text("Frmlongeron", "25");
            return false;
        }
        SparEntryTexts typed;
        if (!sparTexts(o, project.unit(), typed, error)) return false;
        const int index = static_cast<int>(n);
        // Each entry is read against a fresh Spar as its starting value, with the project's unit,
        // its chord length and the entry's index.
        SparEntry entry = readSparEntry(typed, Spar{}, project.unit(), project.chord.mm, index);
        if (!told(o.prefix, entry.notes, texts, error)) return false;
        project.spars[n] = std::move(entry.spar);
        project.sparLast = static_cast<std::uint8_t>(n);
    }
    project.modified = true;
    return true;
}

// Follows the same steps as applySparOptions, using the hole rules and the hole's maximum message.
bool applyHoleOptions(const std::vector<std::string>& holes, RibProject& project, const Texts& texts,
                      std::string& error) {
    if (holes.empty()) return true;
    for (std::size_t i = 0; i <= project.holeLast && i < kFeatureSlots; ++i) project.holes[i] = Hole{};
    project.holeLast = 0;
    for (std::size_t n = 0; n < holes.size(); ++n) {
        ParsedOption o;
        if (!parseOption("--hole", holes[n], o, error)) return false;
        if (n > kMaxFeatureLast) {
            error = o.prefix + texts.text("FrmTrou", "20");
            return false;
        }
        HoleEntryTexts typed;
        if (!holeTexts(o, project.unit(), typed, error)) return false;
        HoleEntry entry = readHoleEntry(typed, Hole{}, project.unit(), project.chord.mm, static_cast<int>(n));
        if (!told(o.prefix, entry.notes, texts, error)) return false;
        // A centred hole sits on the thickness's middle: no height of its own.
        if (typed.centred) entry.hole.offsetY.mm = 0;
        project.holes[n] = std::move(entry.hole);
        project.holeLast = static_cast<std::uint8_t>(n);
    }
    project.modified = true;
    return true;
}

}  // namespace morvaine::cli
