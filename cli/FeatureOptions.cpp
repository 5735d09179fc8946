#include "FeatureOptions.h"

#include <optional>
#include <utility>

#include "OptionTyping.h"
#include "RibOptions.h"
#include "dialogs/HolesEditor.h"
#include "dialogs/SparsEditor.h"
#include "project/RibProject.h"
#include "units/LengthText.h"

namespace morvaine::cli {
namespace {

bool refused(const CollectingPlatform& platform, const ParsedOption& o, std::string& error) {
    if (platform.messages.empty()) return false;
    error = o.prefix;
    for (std::size_t i = 0; i < platform.messages.size(); ++i) error += (i ? "; " : "") + platform.messages[i];
    return true;
}

bool typeSpar(SparsEditor& editor, ParsedOption& o, Unit unit, std::string& error) {
    if (o.values.size() != 3) {
        error = o.prefix + "give LOC,WIDTH,DEPTH";
        return false;
    }
    int kind = 0, upper = 0, lower = 0, from = 0;
    if (!choice(o, "kind", {"surface", "parallel", "round", "offset"}, 0, kind, error) ||
        !choice(o, "upper", {"none", "sheeting", "airfoil"}, 1, upper, error) ||
        !choice(o, "lower", {"none", "sheeting", "airfoil"}, 1, lower, error) ||
        !choice(o, "from", {"le", "te"}, 0, from, error))
        return false;
    std::optional<std::string> offset;
    if (auto it = o.named.find("offset"); it != o.named.end()) {
        offset = it->second;
        o.named.erase(it);
    }
    if (!noOtherNames(o, error)) return false;

    editor.clickFromTE(from);
    editor.clickKind(kind);
    editor.clickUpper(upper);
    editor.clickLower(lower);
    const SparsEditorView& v = editor.view();
    // A round spar has no depth box: its depth stays the 0 the box shows.
    const bool depthGiven = v.depthVisible || o.values[2] != "0";
    const char* noDepth = v.depthVisible ? nullptr : "a round spar has no depth (give 0)";
    const char* noOffset = v.offsetEnabled ? nullptr : "only kind=round and kind=offset take a distance";
    return typeField(editor, o, kSparLocation, o.values[0], "LOC", nullptr, unit, error) &&
           typeField(editor, o, kSparWidth, o.values[1], "WIDTH", nullptr, unit, error) &&
           (!depthGiven || typeField(editor, o, kSparDepth, o.values[2], "DEPTH", noDepth, unit, error)) &&
           (!offset || typeField(editor, o, kSparOffset, *offset, "offset=", noOffset, unit, error));
}

bool typeHole(HolesEditor& editor, ParsedOption& o, Unit unit, std::string& error) {
    if (o.values.size() < 2 || o.values.size() > 3) {
        error = o.prefix + "give LOC,SIZE1 or LOC,SIZE1,SIZE2";
        return false;
    }
    int shape = 0, from = 0;
    if (!choice(o, "shape", {"circle", "rect"}, 0, shape, error) || !choice(o, "from", {"le", "te"}, 0, from, error))
        return false;
    std::optional<std::string> y;
    if (auto it = o.named.find("y"); it != o.named.end()) {
        y = it->second;
        o.named.erase(it);
    }
    if (!noOtherNames(o, error)) return false;

    editor.clickFromTE(from);
    editor.clickShape(shape);
    editor.clickCentred(!y);
    const HolesEditorView& v = editor.view();
    const char* noSize2 = v.size2Visible ? nullptr : "a circle has one size (give shape=rect for two)";
    const char* noHeight = v.offsetEnabled ? nullptr : "not for a centred hole";
    return typeField(editor, o, kHoleLocation, o.values[0], "LOC", nullptr, unit, error) &&
           typeField(editor, o, kHoleSize1, o.values[1], "SIZE1", nullptr, unit, error) &&
           (o.values.size() < 3 || typeField(editor, o, kHoleSize2, o.values[2], "SIZE2", noSize2, unit, error)) &&
           (!y || typeField(editor, o, kHoleOffset, *y, "y=", noHeight, unit, error));
}

// Opens the editor on an emptied list, then for each option: Add (from the
// second on), the typing, Apply. The first message the editor shows ends it.
template <typename Editor, typename Type>
bool enterAll(const char* option, const std::vector<std::string>& given, RibProject& project, const Texts& texts,
              Type type, std::string& error) {
    CollectingPlatform platform;
    Editor editor(project, texts, platform, {});
    editor.open();
    for (std::size_t n = 0; n < given.size(); ++n) {
        ParsedOption o;
        if (!parseOption(option, given[n], o, error)) return false;
        if (n > 0) {
            editor.add();
            if (refused(platform, o, error)) return false;
        }
        if (!type(editor, o, project.unit(), error)) return false;
        editor.apply();
        if (refused(platform, o, error) || editor.entryError()) {
            if (error.empty()) error = o.prefix + "refused";
            return false;
        }
    }
    return true;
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

bool applySparOptions(const std::vector<std::string>& spars, RibProject& project, const Texts& texts,
                      std::string& error) {
    if (spars.empty()) return true;
    for (std::size_t i = 0; i <= project.sparLast && i < kFeatureSlots; ++i) project.spars[i] = Spar{};
    project.sparLast = 0;
    return enterAll<SparsEditor>("--spar", spars, project, texts, typeSpar, error);
}

bool applyHoleOptions(const std::vector<std::string>& holes, RibProject& project, const Texts& texts,
                      std::string& error) {
    if (holes.empty()) return true;
    for (std::size_t i = 0; i <= project.holeLast && i < kFeatureSlots; ++i) project.holes[i] = Hole{};
    project.holeLast = 0;
    return enterAll<HolesEditor>("--hole", holes, project, texts, typeHole, error);
}

}  // namespace morvaine::cli
