/*
 * Reads the structure options' texts into the structure's box texts, then has the structure's
 * rules apply or refuse them. Each parser splits its option with parseOption and checks how many
 * positional values it got and which names it allows. It then fills the defaults and has boxTakes
 * check each text as the matching box kind. applyStructureOptions starts from the project's
 * current structure texts and overwrites only the parts given. It hands the whole result to
 * applyStructure. With no structure option, it still checks the structure already in the project.
 */
#include "StructureOptions.h"

#include <optional>

#include "OptionTyping.h"
#include "RibOptions.h"
#include "rules/StructureRules.h"
#include "text/Texts.h"

namespace morvaine::cli {
namespace {

// Exactly two positional values; neck is "0" when not named, and any other name is refused.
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
    // The auto form sets the Level mode with both depths "0". Washout defaults to "0" and is
    // checked as a signed number, so negative turns are allowed.
    if (o.values.size() == 1 && o.values[0] == "auto") {
        std::string washout = "0";
        takeNamed(o, "washout", washout);
        if (!noOtherNames(o, error)) return false;
        b = {BoardMode::Level, "0", "0", washout};
        return boxTakes(o, EntryKind::SignedNumber, washout, "washout=", unit, error);
    }
    // The depths form takes exactly two values and no names at all.
    if (o.values.size() != 2 || !o.named.empty()) {
        error = o.prefix + "give LE_DEPTH,TE_DEPTH or auto[,washout=DEG]";
        return false;
    }
    b = {BoardMode::Depths, o.values[0], o.values[1], "0"};
    return boxTakes(o, EntryKind::PlainLength, b.leDepth, "LE_DEPTH", unit, error) &&
           boxTakes(o, EntryKind::PlainLength, b.teDepth, "TE_DEPTH", unit, error);
}

// Exactly one value and no names; Location is the kind that takes a length or a share of the
// chord.
bool locationText(const char* option, const std::string& given, Unit unit, std::string& out, std::string& error) {
    ParsedOption o;
    if (!parseOption(option, given, o, error)) return false;
    if (o.values.size() != 1 || !o.named.empty()) {
        error = o.prefix + "give one location, a length or a share of the chord";
        return false;
    }
    out = o.values[0];
    return boxTakes(o, EntryKind::Location, out, "LOC", unit, error);
}

bool capstripTexts(const std::string& given, Unit unit, StructureTexts& t, std::string& error) {
    ParsedOption o;
    if (!parseOption("--capstrip", given, o, error)) return false;
    // One or two values; with only W given, the thickness text is "0".
    if (o.values.empty() || o.values.size() > 2 || !o.named.empty()) {
        error = o.prefix + "give W or W,T";
        return false;
    }
    t.capstripWidth = o.values[0];
    t.capstripThickness = o.values.size() == 2 ? o.values[1] : "0";
    return boxTakes(o, EntryKind::PlainLength, t.capstripWidth, "W", unit, error) &&
           boxTakes(o, EntryKind::PlainLength, t.capstripThickness, "T", unit, error);
}

// Exactly one location; gap and bevel default to "0". Bevel is checked as an unsigned number, so a
// minus sign is refused by its keys.
bool hingeTexts(const std::string& given, Unit unit, HingeTexts& h, std::string& error) {
    ParsedOption o;
    if (!parseOption("--hinge", given, o, error)) return false;
    if (o.values.size() != 1) {
        error = o.prefix + "give LOC[,gap=G][,bevel=DEG]";
        return false;
    }
    h = {o.values[0], "0", "0"};
    takeNamed(o, "gap", h.gap);
    takeNamed(o, "bevel", h.bevel);
    if (!noOtherNames(o, error)) return false;
    return boxTakes(o, EntryKind::Location, h.position, "LOC", unit, error) &&
           boxTakes(o, EntryKind::PlainLength, h.gap, "gap=", unit, error) &&
           boxTakes(o, EntryKind::Number, h.bevel, "bevel=", unit, error);
}

}  // namespace

// Both boxes get a text even when slant= is absent. Slant is a signed number, so the end may lean
// either way.
bool halfRibTexts(const std::string& given, Unit unit, std::string& end, std::string& slant, std::string& error) {
    ParsedOption o;
    if (!parseOption("--half-rib", given, o, error)) return false;
    if (o.values.size() != 1) {
        error = o.prefix + "give LOC[,slant=DEG]";
        return false;
    }
    end = o.values[0];
    slant = "0";
    takeNamed(o, "slant", slant);
    if (!noOtherNames(o, error)) return false;
    return boxTakes(o, EntryKind::Location, end, "LOC", unit, error) &&
           boxTakes(o, EntryKind::SignedNumber, slant, "slant=", unit, error);
}

const char* structureOptionsUsage() {
    return "[--tab LOC,WIDTH[,neck=N]]... [--board LE_DEPTH,TE_DEPTH | --board auto[,washout=DEG]]\n"
           "    (jig tabs down to the building board, up to 8, LOC a length or a share of the chord; the board's\n"
           "    depths below the chord line, or auto: level under the airfoil's lowest point, turned about the LE\n"
           "    by DEG, positive lifting the TE; tabs exclude --heel and --foam)\n"
           "    e.g. --tab 15%,10,neck=4 --tab 70%,10,neck=4 --board auto,washout=1.5\n"
           "    [--upper-sheeting-to LOC] [--lower-sheeting-to LOC] [--capstrip W[,T]]\n"
           "    (the sheeting from the LE to LOC, capstrips of thickness T, the sheeting's by default, behind it)\n"
           "    [--upper-sheeting-from LOC] [--lower-sheeting-from LOC] (that surface sheeted again from LOC, behind\n"
           "    its stop, to the TE: capstrips only between the two runs)\n"
           "    [--hinge LOC[,gap=G][,bevel=DEG]] (the rib cut in two at the hinge line: the control surface's\n"
           "    front bevelled by DEG, 0 to 45; the cut parts are two)\n"
           "    [--half-rib LOC[,slant=DEG]] (the rib ends at LOC: the end's top, on the upper surface, is at LOC;\n"
           "    the end leans so that its bottom lies DEG aft of vertical, ahead when negative, -60 to 60; 0: vertical)\n"
           "    e.g. --upper-sheeting-to 30% --lower-sheeting-to 30% --capstrip 6,1.5 --hinge 75%,gap=1,bevel=30\n"
           "    e.g. --upper-sheeting-to 30% --upper-sheeting-from 75% --capstrip 6 --half-rib 40%,slant=15";
}

bool applyStructureOptions(const RibOptions& options, RibProject& p, const Texts& texts, std::string& error) {
    const std::string prefix = "structure: ";
    // Any one structure option makes the typed path run; otherwise only the existing structure is
    // checked.
    if (!options.tabs.empty() || options.board || options.upperSheetingTo || options.lowerSheetingTo ||
        options.upperSheetingFrom || options.lowerSheetingFrom || options.capstrip || options.hinge ||
        options.halfRib) {
        // Starting from the project's own texts keeps every part not given on the command line,
        // such as those read from a rib components file.
        StructureTexts typed = structureTexts(p);
        // Any --tab replaces the whole tab list; with none, the existing tabs stay.
        if (!options.tabs.empty()) {
            typed.tabs.clear();
            for (const std::string& given : options.tabs) {
                JigTabTexts t;
                if (!tabTexts(given, p.unit(), t, error)) return false;
                typed.tabs.push_back(t);
            }
        }
        const Unit u = p.unit();
        // The parsers run in this fixed order and stop at the first failure, so the error names
        // the first bad option in this order, not in command-line order.
        if ((options.board && !boardTexts(*options.board, u, typed.board, error)) ||
            (options.upperSheetingTo &&
             !locationText("--upper-sheeting-to", *options.upperSheetingTo, u, typed.upperSheetingTo, error)) ||
            (options.lowerSheetingTo &&
             !locationText("--lower-sheeting-to", *options.lowerSheetingTo, u, typed.lowerSheetingTo, error)) ||
            (options.upperSheetingFrom &&
             !locationText("--upper-sheeting-from", *options.upperSheetingFrom, u, typed.upperSheetingFrom, error)) ||
            (options.lowerSheetingFrom &&
             !locationText("--lower-sheeting-from", *options.lowerSheetingFrom, u, typed.lowerSheetingFrom, error)) ||
            (options.capstrip && !capstripTexts(*options.capstrip, u, typed, error)) ||
            (options.hinge && !hingeTexts(*options.hinge, u, typed.hinge, error)) ||
            (options.halfRib && !halfRibTexts(*options.halfRib, u, typed.halfRibEnd, typed.halfRibSlant, error)))
            return false;
        // The refusal names the options given, as they were typed.
        std::string what;
        // For example, --tab 15%,10 and --board auto give "--tab 15%,10 --board auto", which
        // becomes the prefix of the rules' refusal.
        const auto name = [&](const char* option, const std::optional<std::string>& v) {
            if (v) what += (what.empty() ? "" : " ") + std::string(option) + " " + *v;
        };
        for (const std::string& t : options.tabs) what += (what.empty() ? "" : " ") + ("--tab " + t);
        name("--board", options.board);
        name("--upper-sheeting-to", options.upperSheetingTo);
        name("--lower-sheeting-to", options.lowerSheetingTo);
        name("--upper-sheeting-from", options.upperSheetingFrom);
        name("--lower-sheeting-from", options.lowerSheetingFrom);
        name("--capstrip", options.capstrip);
        name("--hinge", options.hinge);
        name("--half-rib", options.halfRib);
        return told(what + ": ", applyStructure(p, typed), texts, error);
    }
    // A structure from a file or the settings is still checked against the rib; its refusal
    // carries the "structure: " prefix, since no option text can be named.
    if (const auto refused = structureRefusal(p)) {
        error = prefix + refused->text(texts);
        return false;
    }
    return true;
}

}  // namespace morvaine::cli
