#include "StructureOptions.h"

#include "OptionTyping.h"
#include "RibOptions.h"
#include "rules/StructureRules.h"
#include "text/Texts.h"

namespace morvaine::cli {
namespace {

bool tabTexts(const std::string& given, Unit unit, JigTabTexts& t, std::string& error) {
    ParsedOption o;
    if (!parseOption("--tab", given, o, error)) return false;
    if (o.values.size() != 2) {
        error = o.prefix + "give LOC,WIDTH";
        return false;
    }
    std::string neck = "0";
    takeNamed(o, "neck", neck);
    if (!noOtherNames(o, error)) return false;
    t = {o.values[0], o.values[1], neck};
    return boxTakes(o, EntryKind::Location, t.position, "LOC", unit, error) &&
           boxTakes(o, EntryKind::PlainLength, t.width, "WIDTH", unit, error) &&
           boxTakes(o, EntryKind::PlainLength, t.neck, "neck=", unit, error);
}

bool boardTexts(const std::string& given, Unit unit, BoardTexts& b, std::string& error) {
    ParsedOption o;
    if (!parseOption("--board", given, o, error)) return false;
    if (o.values.size() == 1 && o.values[0] == "auto") {
        std::string washout = "0";
        takeNamed(o, "washout", washout);
        if (!noOtherNames(o, error)) return false;
        b = {BoardMode::Level, "0", "0", washout};
        return boxTakes(o, EntryKind::SignedNumber, washout, "washout=", unit, error);
    }
    if (o.values.size() != 2 || !o.named.empty()) {
        error = o.prefix + "give LE_DEPTH,TE_DEPTH or auto[,washout=DEG]";
        return false;
    }
    b = {BoardMode::Depths, o.values[0], o.values[1], "0"};
    return boxTakes(o, EntryKind::PlainLength, b.leDepth, "LE_DEPTH", unit, error) &&
           boxTakes(o, EntryKind::PlainLength, b.teDepth, "TE_DEPTH", unit, error);
}

}  // namespace

const char* structureOptionsUsage() {
    return "[--tab LOC,WIDTH[,neck=N]]... [--board LE_DEPTH,TE_DEPTH | --board auto[,washout=DEG]]\n"
           "    (jig tabs down to the building board, up to 8, LOC a length or a share of the chord; the board's\n"
           "    depths below the chord line, or auto: level under the airfoil's lowest point, turned about the LE\n"
           "    by DEG, positive lifting the TE; tabs exclude --heel and --foam)\n"
           "    e.g. --tab 15%,10,neck=4 --tab 70%,10,neck=4 --board auto,washout=1.5";
}

bool applyStructureOptions(const RibOptions& options, RibProject& p, const Texts& texts, std::string& error) {
    const std::string prefix = "structure: ";
    if (!options.tabs.empty() || options.board) {
        StructureTexts typed = structureTexts(p);
        if (!options.tabs.empty()) {
            typed.tabs.clear();
            for (const std::string& given : options.tabs) {
                JigTabTexts t;
                if (!tabTexts(given, p.unit(), t, error)) return false;
                typed.tabs.push_back(t);
            }
        }
        if (options.board && !boardTexts(*options.board, p.unit(), typed.board, error)) return false;
        std::string what = options.tabs.empty() ? "" : "--tab " + options.tabs.front();
        if (options.tabs.size() > 1) what += " ...";
        if (options.board) what += (what.empty() ? "" : " ") + ("--board " + *options.board);
        return told(what + ": ", applyStructure(p, typed), texts, error);
    }
    if (const auto refused = structureRefusal(p)) {
        error = prefix + refused->text(texts);
        return false;
    }
    return true;
}

}  // namespace morvaine::cli
