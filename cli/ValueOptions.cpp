#include "ValueOptions.h"

#include "OptionTyping.h"
#include "RibOptions.h"
#include "dialogs/BaseDialogs.h"
#include "dialogs/InsertedTextDialog.h"
#include "dialogs/RibValueDialogs.h"
#include "project/RibProject.h"

namespace morvaine::cli {
namespace {

bool typeSquare(const std::string& given, RibProject& p, const Texts& texts, std::string& error) {
    ParsedOption o;
    if (!parseOption("--le-square", given, o, error)) return false;
    if (o.values.size() != 3) {
        error = o.prefix + "give SIDE,AXISX,AXISY";
        return false;
    }
    if (!noOtherNames(o, error)) return false;
    NotingPlatform platform;
    VNotchSquareDialog dialog(p, texts, platform, {});
    dialog.open();
    const Unit unit = p.unit();
    if (!typeField(dialog, o, kSquareSide, o.values[0], "SIDE", nullptr, unit, error) ||
        !typeField(dialog, o, kSquareAxisX, o.values[1], "AXISX", nullptr, unit, error) ||
        !typeField(dialog, o, kSquareAxisY, o.values[2], "AXISY", nullptr, unit, error))
        return false;
    dialog.ok();
    platform.tellCorrections();
    return true;
}

bool typeHeel(const std::string& given, RibProject& p, const Texts& texts, std::string& error) {
    ParsedOption o;
    if (!parseOption("--heel", given, o, error)) return false;
    if (o.values.size() != 3) {
        error = o.prefix + "give HEIGHT,LENGTH1,LENGTH2 (HEIGHT may be auto)";
        return false;
    }
    std::string washout;
    const bool washoutGiven = takeNamed(o, "washout", washout);
    if (!noOtherNames(o, error)) return false;
    NotingPlatform platform;
    HeelDialog dialog(p, texts, platform, {});
    dialog.openFromMenu();
    const Unit unit = p.unit();
    // "auto" keeps the height the dialog proposes: the rib set level.
    if ((o.values[0] != "auto" && !typeField(dialog, o, kHeelHeight, o.values[0], "HEIGHT", nullptr, unit, error)) ||
        (washoutGiven && !typeField(dialog, o, kHeelAngle, washout, "washout=", nullptr, unit, error)) ||
        !typeField(dialog, o, kHeelLength1, o.values[1], "LENGTH1", nullptr, unit, error) ||
        !typeField(dialog, o, kHeelLength2, o.values[2], "LENGTH2", nullptr, unit, error))
        return false;
    if (!dialog.ok()) {
        error = platform.joined(o.prefix);
        return false;
    }
    platform.tellCorrections();
    return true;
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
    if (!choice(o, "cut", {"upper", "lower"}, p.foam.teCutSide == SurfaceSide::Lower ? 1 : 0, cut, error) ||
        !noOtherNames(o, error))
        return false;
    NotingPlatform platform;
    FoamTemplateDialog dialog(p, texts, platform, {});
    dialog.openFromMenu();
    const Unit unit = p.unit();
    // The template's length boxes take any key, as in the window; the
    // batch still wants each to be a length in the unit.
    static constexpr struct {
        int field;
        const char* what;
    } kFields[] = {{kFoamChordHeight, "CHORDHEIGHT"}, {kFoamFront, "FRONT"}, {kFoamRear, "REAR"},
                   {kFoamWire, "WIRE"},              {kFoamTotalHeight, "TOTAL"}};
    for (std::size_t i = 0; i < 5; ++i) {
        const std::string& text = o.values[i];
        for (unsigned char c : text) {
            if (!acceptsKey(EntryKind::SignedLength, unit, c)) {
                error = o.prefix + kFields[i].what + " '" + text + "' is not a length";
                return false;
            }
        }
        if (!typeField(dialog, o, kFields[i].field, text, kFields[i].what, nullptr, unit, error)) return false;
    }
    if (washoutGiven && !typeField(dialog, o, kFoamWashout, washout, "washout=", nullptr, unit, error)) return false;
    dialog.clickCutSide(cut);
    dialog.ok();
    platform.tellCorrections();
    return true;
}

bool typeText(const RibOptions& options, RibProject& p, const Texts& texts, std::string& error) {
    NotingPlatform platform;
    // The batch keeps no settings: the size is not written to the settings file.
    InsertedTextDialog dialog(p, texts, platform, {}, {});
    dialog.open();
    const Unit unit = p.unit();
    if (options.text) dialog.setField(kTextContent, *options.text == "auto" ? std::string() : *options.text);
    if (options.textAt) {
        ParsedOption o;
        if (!parseOption("--text-at", *options.textAt, o, error)) return false;
        if (o.values.size() != 2 || !noOtherNames(o, error)) {
            if (error.empty()) error = o.prefix + "give X,Y";
            return false;
        }
        if (!typeField(dialog, o, kTextX, o.values[0], "X", nullptr, unit, error) ||
            !typeField(dialog, o, kTextY, o.values[1], "Y", nullptr, unit, error))
            return false;
    }
    if (options.textSize) {
        int index = -1;
        for (std::size_t i = 0; i < kTextSizes.size(); ++i) {
            std::string entry = kTextSizes[i];
            if (entry.front() == ' ') entry.erase(0, 1);
            if (entry == *options.textSize) index = static_cast<int>(i);
        }
        if (index < 0) {
            error = "--text-size: '" + *options.textSize + "' is not one of the sizes 5 to 10";
            return false;
        }
        dialog.pickSize(index);
    }
    dialog.ok();
    platform.tellCorrections();
    return true;
}

}  // namespace

const char* valueOptionsUsage() {
    return "[--le-square SIDE,AXISX,AXISY] [--heel HEIGHT|auto,LENGTH1,LENGTH2[,washout=DEG]]\n"
           "    [--foam CHORDHEIGHT,FRONT,REAR,WIRE,TOTAL[,washout=DEG][,cut=upper|lower]] "
           "[--text TEXT|auto] [--text-at X,Y] [--text-size 5..10]\n"
           "    (heel lengths may be shares of the chord, 30%; heel or foam, not both; the text is drawn only\n"
           "    where --text-at puts it away from 0,0; a value out of range is told and corrected as in the dialogs)\n"
           "    e.g. --le-square 6,4,0 --heel auto,30%,20,washout=2 --text auto --text-at 60,-8 --text-size 8\n"
           "    or   --foam 20,15,10,0.5,50,washout=-3,cut=lower";
}

bool typeOneValue(const char* option, const char* kind, const std::string& text, RibProject& project,
                  const Texts& texts, std::string& error) {
    NotingPlatform platform;
    OneValueDialog dialog(project, texts, platform);
    project.inputKind = kind;
    dialog.open();
    dialog.setField(text);
    if (!dialog.ok()) {
        error = platform.joined(std::string(option) + " " + text + ": ");
        return false;
    }
    platform.tellCorrections();
    return true;
}

bool applyBaseOptions(const RibOptions& options, RibProject& project, const Texts& texts, std::string& error) {
    if (options.heel && options.foam) {
        error = "--heel and --foam: a rib stands on a heel or in a foam template, not both";
        return false;
    }
    if (options.leSquare && !typeSquare(*options.leSquare, project, texts, error)) return false;
    if (options.heel && !typeHeel(*options.heel, project, texts, error)) return false;
    if (options.foam && !typeFoam(*options.foam, project, texts, error)) return false;
    if ((options.text || options.textAt || options.textSize) && !typeText(options, project, texts, error))
        return false;
    return true;
}

}  // namespace morvaine::cli
