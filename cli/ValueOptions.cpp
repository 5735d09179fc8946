/*
 * Applies the option-built rib values (the V-notch square, a heel or a foam template, the inserted
 * text and the single values) to a RibProject through the value rules in rules/ValueRules.h. Each
 * option's text is split by parseOption into positional values and name=value items, and counted.
 * Each piece is then checked with boxTakes against the project's unit before anything in the
 * project changes. The rule's notes then go through told, which turns them into the boolean result
 * and the error text under the option's prefix. applyBaseOptions runs the option groups in a fixed
 * order and stops at the first one that fails.
 */
#include "ValueOptions.h"

#include "OptionTyping.h"
#include "RibOptions.h"
#include "project/RibProject.h"
#include "rules/ValueRules.h"

namespace morvaine::cli {
namespace {

// SIDE and AXISX are checked as PlainLength and AXISY as SignedLength; the three texts are passed
// to the rule unchanged.
bool typeSquare(const std::string& given, RibProject& p, const Texts& texts, std::string& error) {
    ParsedOption o;
    if (!parseOption("--le-square", given, o, error)) return false;
    // The count is checked before noOtherNames, so a wrong count is reported even when a stray
    // name=value item is also present.
    if (o.values.size() != 3) {
        error = o.prefix + "give SIDE,AXISX,AXISY";
        return false;
    }
    if (!noOtherNames(o, error)) return false;
    const Unit unit = p.unit();
    if (!boxTakes(o, EntryKind::PlainLength, o.values[0], "SIDE", unit, error) ||
        !boxTakes(o, EntryKind::PlainLength, o.values[1], "AXISX", unit, error) ||
        !boxTakes(o, EntryKind::SignedLength, o.values[2], "AXISY", unit, error))
        return false;
    return told(o.prefix, setVNotchSquare(p, {o.values[0], o.values[1], o.values[2]}), texts, error);
}

bool typeHeel(const std::string& given, RibProject& p, const Texts& texts, std::string& error) {
    ParsedOption o;
    if (!parseOption("--heel", given, o, error)) return false;
    if (o.values.size() != 3) {
        error = o.prefix + "give HEIGHT,LENGTH1,LENGTH2 (HEIGHT may be auto)";
        return false;
    }
    std::string washout;
    // washout is the only named item taken; noOtherNames then refuses any other name left in the
    // option.
    const bool washoutGiven = takeNamed(o, "washout", washout);
    if (!noOtherNames(o, error)) return false;
    const Unit unit = p.unit();
    // With "auto" the HEIGHT box check is skipped and the height from openHeelEntry is kept;
    // heightTyped stays as openHeelEntry left it.
    const bool autoHeight = o.values[0] == "auto";
    if ((!autoHeight && !boxTakes(o, EntryKind::PlainLength, o.values[0], "HEIGHT", unit, error)) ||
        (washoutGiven && !boxTakes(o, EntryKind::PlainLength, washout, "washout=", unit, error)) ||
        !boxTakes(o, EntryKind::Location, o.values[1], "LENGTH1", unit, error) ||
        !boxTakes(o, EntryKind::Location, o.values[2], "LENGTH2", unit, error))
        return false;
    // A foam template goes; a heel is replaced.
    p.baseMode = BaseMode::None;
    // "auto" keeps the height the heel dialog proposes: the rib set level.
    HeelEntry e = openHeelEntry(p);
    // Only a typed height marks heightTyped.
    if (!autoHeight) {
        e.height = o.values[0];
        e.heightTyped = true;
    }
    e.length1 = o.values[1];
    e.length2 = o.values[2];
    if (washoutGiven) e.angle = washout;
    // The notes from limiting the angle come first, and applyHeel's notes are appended, so both
    // are told in one go under the --heel prefix.
    RuleNotes notes = limitHeelAngle(e);
    // Lengths beyond the chord are refused whole: a batch gives them at
    // once, not key by key as the dialog's boxes take them.
    notes.append(applyHeel(p, e, texts));
    return told(o.prefix, notes, texts, error);
}

bool typeFoam(const std::string& given, RibProject& p, const Texts& texts, std::string& error) {
    ParsedOption o;
    if (!parseOption("--foam", given, o, error)) return false;
    if (o.values.size() != 5) {
        error = o.prefix + "give CHORDHEIGHT,FRONT,REAR,WIRE,TOTAL";
        return false;
    }
    std::string washout;
    const bool washoutGiven = takeNamed(o, "washout", washout);
    int cut = 0;
    // The default index follows the project's current side (Lower gives 1, anything else 0), so
    // without cut= the trailing-edge cut side is kept; the chosen index is mapped back at the
    // assignment below.
    if (!choice(o, "cut", {"upper", "lower"}, p.foam.teCutSide == SurfaceSide::Lower ? 1 : 0, cut, error) ||
        !noOtherNames(o, error))
        return false;
    const Unit unit = p.unit();
    // The template's length boxes take any key, as in the window; the
    // batch still wants each to be a length in the unit.
    static constexpr const char* kWhat[] = {"CHORDHEIGHT", "FRONT", "REAR", "WIRE", "TOTAL"};
    // Each character must be a key the SignedLength box accepts; this checks keys only, not
    // whether the whole text reads as a number.
    for (std::size_t i = 0; i < 5; ++i) {
        const std::string& text = o.values[i];
        for (unsigned char c : text) {
            if (!acceptsKey(EntryKind::SignedLength, unit, c)) {
                error = o.prefix + kWhat[i] + " '" + text + "' is not a length";
                return false;
            }
        }
        // An empty value passes the key loop with no characters to check, so it is refused here.
        if (text.empty()) {
            error = o.prefix + kWhat[i] + " is empty";
            return false;
        }
    }
    // Unlike the heel's washout, which is checked as PlainLength, the foam's washout is checked as
    // SignedNumber.
    if (washoutGiven && !boxTakes(o, EntryKind::SignedNumber, washout, "washout=", unit, error)) return false;
    p.baseMode = BaseMode::None;
    // Without washout= the project's current washout is passed on, as its shortest text.
    FoamEntry e{o.values[0], o.values[1], o.values[2], o.values[3], o.values[4],
                washoutGiven ? washout : shortestText(p.washout)};
    p.foam.teCutSide = cut == 1 ? SurfaceSide::Lower : SurfaceSide::Upper;
    return told(o.prefix, applyFoam(p, e, texts), texts, error);
}

bool typeText(const RibOptions& options, RibProject& p, const Texts& texts, std::string& error) {
    const Unit unit = p.unit();
    // What is not given stays as the rib has it.
    TextEntry e{p.text.userEdited ? p.text.content : std::string(), p.text.x.text, p.text.y.text};
    // "auto" clears the content, the same as a rib whose text was never edited by the user.
    if (options.text) e.content = *options.text == "auto" ? std::string() : *options.text;
    std::string prefix = "--text: ";
    if (options.textAt) {
        ParsedOption o;
        if (!parseOption("--text-at", *options.textAt, o, error)) return false;
        // With a wrong count, noOtherNames is not evaluated and error stays empty, so "give X,Y"
        // is set; with two values and a stray name, noOtherNames's own message is kept.
        if (o.values.size() != 2 || !noOtherNames(o, error)) {
            if (error.empty()) error = o.prefix + "give X,Y";
            return false;
        }
        if (!boxTakes(o, EntryKind::PlainLength, o.values[0], "X", unit, error) ||
            !boxTakes(o, EntryKind::SignedLength, o.values[1], "Y", unit, error))
            return false;
        e.x = o.values[0];
        e.y = o.values[1];
        // The notes of setInsertedText are then told under the --text-at prefix instead of --text.
        prefix = o.prefix;
    }
    if (options.textSize) {
        // The batch keeps no settings: the size is not written to the settings file.
        if (!setTextSize(p, textSizeIndex(*options.textSize))) {
            error = "--text-size: '" + *options.textSize + "' is not one of the sizes 5 to 10";
            return false;
        }
    }
    // The content and position are applied after the size, in one call, even when only one of the
    // three text options was given.
    return told(prefix, setInsertedText(p, e, texts), texts, error);
}

}  // namespace

// Returned as one literal with embedded newlines and a four-space indent for the continuation
// lines.
const char* valueOptionsUsage() {
    return "[--le-square SIDE,AXISX,AXISY] [--heel HEIGHT|auto,LENGTH1,LENGTH2[,washout=DEG]]\n"
           "    [--foam CHORDHEIGHT,FRONT,REAR,WIRE,TOTAL[,washout=DEG][,cut=upper|lower]] "
           "[--text TEXT|auto] [--text-at X,Y] [--text-size 5..10]\n"
           "    (heel lengths may be shares of the chord, 30%; heel or foam, not both; the text is drawn only\n"
           "    where --text-at puts it away from 0,0; a value out of range is told and corrected as in the dialogs)\n"
           "    e.g. --le-square 6,4,0 --heel auto,30%,20,washout=2 --text auto --text-at 60,-8 --text-size 8\n"
           "    or   --foam 20,15,10,0.5,50,washout=-3,cut=lower";
}

// An unknown kind matches no branch, and the default-constructed notes are told.
bool typeOneValue(const char* option, const char* kind, const std::string& text, RibProject& project,
                  const Texts& texts, std::string& error) {
    const std::string k = kind;
    RuleNotes notes;
    if (k == "corde") notes = setChord(project, text);
    else if (k == "epcof") notes = setSheeting(project, text);
    else if (k == "ba") notes = setLeStock(project, text);
    else if (k == "bf") notes = setTeStock(project, text);
    else if (k == "rep") notes = setStationLineCount(project, text);
    return told(std::string(option) + " " + text + ": ", notes, texts, error);
}

// Both given is refused before any option is applied, so the project is left untouched in that
// case.
bool applyBaseOptions(const RibOptions& options, RibProject& project, const Texts& texts, std::string& error) {
    if (options.heel && options.foam) {
        error = "--heel and --foam: a rib stands on a heel or in a foam template, not both";
        return false;
    }
    // Order is square, heel, foam, then text; a later failure returns false with the earlier
    // options already applied to the project.
    if (options.leSquare && !typeSquare(*options.leSquare, project, texts, error)) return false;
    if (options.heel && !typeHeel(*options.heel, project, texts, error)) return false;
    if (options.foam && !typeFoam(*options.foam, project, texts, error)) return false;
    if ((options.text || options.textAt || options.textSize) && !typeText(options, project, texts, error))
        return false;
    return true;
}

}  // namespace morvaine::cli
