/*
 * Turns a rib command's arguments into a loaded rib. takeRibCommandArgs reads the options and the
 * output name, takeRibFile picks a FILE.mrv out of the leftover words, and loadRibCommand calls
 * loadRib, then refuses features that misfit and checks the output name again. loadRib sets up the
 * program folder and settings and applies --unit. It then builds the rib either from a rib
 * components file or from --airfoil, with each length typed as the one-value dialog takes it.
 * Failures come back as text in error; refuse and ribCommandUsage print such a text and give
 * kExitUsage.
 */
#include "RibOptions.h"

#include <cmath>
#include <filesystem>
#include <iostream>

#include "FeatureOptions.h"
#include "StructureOptions.h"
#include "ValueOptions.h"
#include "commands.h"

#include "commands/ProjectCommands.h"
#include "formats/RibComponentsFile.h"
#include "text/Errors.h"
#include "text/TextHelpers.h"
#include "units/LengthText.h"
#include "airfoil/AirfoilLoading.h"
#include "platform/PlatformServices.h"
#include "settings/ProgramFolder.h"
#include "rib/FeatureFit.h"
#include "rib/RibLayout.h"
#include "settings/Language.h"

namespace morvaine::cli {
namespace {

// The language file, with each missing text read as its section and key.
class CliTexts final : public Texts {
public:
    explicit CliTexts(std::string language) : file_(std::move(language)) {}
    // Falls back to section/key when there is no language file or the text is missing or empty
    // there: section FrmInput, key 15 without a language gives FrmInput/15, so no message is
    // blank.
    std::string text(std::string_view section, std::string_view key) const override {
        std::string t = file_.name().empty() ? std::string() : file_.text(section, key);
        if (t.empty()) t = std::string(section) + "/" + std::string(key);
        return t;
    }

private:
    LanguageFile file_;
};

// True only for a folder that is set and is a directory; the error_code overload makes an
// unreadable path count as unusable instead of throwing.
bool programFolderUsable() {
    const auto& folder = programFolder();
    std::error_code ec;
    return !folder.empty() && std::filesystem::is_directory(folder, ec);
}

// Needs at least one character before the four-character extension and no leading dash, so '.mrv'
// alone and an option never count; the extension matches in any case, 'WING.MRV' included.
bool isRibFileName(const std::string& a) {
    if (a.size() < 5 || a[0] == '-') return false;
    return equalIgnoringCase(std::string_view(a).substr(a.size() - 4), ".mrv");
}

// --stations and --no-sheeting-lines, the same for either kind of RIB. The
// count goes through the one-value dialog, which limits it to 255.
bool applyLineOptions(const RibOptions& options, RibProject& p, const Texts& texts, std::string& error) {
    if (options.stations) {
        const std::string& t = *options.stations;
        // Only 1 to 9 plain digits pass, which keeps out a sign, a decimal point or '12a' and
        // keeps the number within int range before the dialog applies its 0..255 limit.
        if (t.empty() || t.size() > 9 || t.find_first_not_of("0123456789") != std::string::npos) {
            error = "--stations: '" + t + "' is not a count 0..255";
            return false;
        }
        if (!typeOneValue("--stations", "rep", t, p, texts, error)) return false;
    }
    // Set on every call, so the lines show unless --no-sheeting-lines is given, whatever the file
    // or settings held.
    p.showSheetingLines = !options.noSheetingLines;
    return true;
}

// A sheeting typed as --sheeting or reached by --chord is told by the
// one-value dialog; one that came from the file or the settings is told here.
void warnIfSheetingLeavesNoRib(const RibOptions& options, const RibProject& p, const Texts& texts,
                               const std::string& source) {
    // A sheeting given by option, or reached through --chord, was already warned about by the
    // dialog; only one from the file or settings that leaves no rib is told here, as a warning
    // that refuses nothing.
    if (options.sheeting || options.chord || sheetingLeavesRib(p)) return;
    std::cerr << "morvaine-cli: warning: " << source << ": " << texts.text("FrmInput", "15") << "\n";
}

// A rib components file as RIB: its lengths are read in the unit in force,
// its airfoil found in the --airfoils folders, then in the settings' two.
bool loadRibFile(const RibOptions& options, LoadedRib& out, const Texts& texts, std::string& error) {
    // The file holds the chord, the sheeting and both stocks, so each of these four options is
    // refused instead of being applied over it.
    for (const auto& [name, given] : {std::pair{"--chord", options.chord.has_value()},
                                      std::pair{"--sheeting", options.sheeting.has_value()},
                                      std::pair{"--le", options.leStock.has_value()},
                                      std::pair{"--te", options.teStock.has_value()}}) {
        if (given) {
            error = std::string(name) + ": the rib components file gives this length";
            return false;
        }
    }
    RibProject& p = out.project;
    // Without folders in the settings (a program folder whose first start is
    // not done), those the first start would choose: the pack in airfoils/
    // and generated/, both in the program folder.
    const auto inHome = [](const char* name) {
        // Empty when no program folder is set, so the entry is dropped below; otherwise the
        // folder's path with a trailing slash.
        return programFolder().empty() ? std::string() : (programFolder() / name).string() + "/";
    };
    std::vector<std::string> folders;
    // Search order: each --airfoils folder as given, then the settings' airfoil folder and
    // generated folder, each replaced by its program-folder default when the setting is empty.
    for (const std::string& f : options.airfoilFolders) folders.push_back(f);
    folders.push_back(p.airfoilFolder.empty() ? inHome("airfoils") : p.airfoilFolder);
    folders.push_back(p.generatedAirfoilFolder.empty() ? inHome("generated") : p.generatedAirfoilFolder);
    // Empty entries are removed so the loader is never given an empty folder name.
    std::erase(folders, std::string());
    std::vector<std::string> warnings;
    const bool ok = loadProjectForBatch(options.ribFile, folders, p, texts, error, &warnings);
    // Warnings are told even when the load fails, before the error goes back.
    for (const auto& w : warnings) std::cerr << "morvaine-cli: warning: " << options.ribFile << ": " << w << "\n";
    if (!ok) return false;
    // Written as !(chord > 0) so a NaN chord is refused along with 0 or a negative one;
    // ribOutlineFits catches stocks wider than the chord.
    if (!(p.chord.mm > 0) || !ribOutlineFits(p)) {
        error = options.ribFile + ": the chord is 0 or the two stocks are wider than it";
        return false;
    }
    // The options go on in this order, and && stops at the first that fails, leaving its text in
    // error and the later options unapplied.
    if (!(applyLineOptions(options, p, texts, error) && applySparOptions(options.spars, p, texts, error) &&
          applyHoleOptions(options.holes, p, texts, error) && applyBaseOptions(options, p, texts, error) &&
          applyStructureOptions(options, p, texts, error)))
        return false;
    warnIfSheetingLeavesNoRib(options, p, texts, options.ribFile);
    return true;
}

}  // namespace

// Never waits for input: after the message is written to stderr under the command's name, a Yes/No
// question is answered Yes and any other message Ok.
MessageAnswer StderrPlatform::message(const MessageRequest& request) {
    std::string text = request.text;
    // The error report's CR would send the cursor back over the line on a terminal.
    for (char& c : text)
        if (c == '\r') c = ' ';
    std::cerr << "morvaine-cli " << command_ << ": " << request.title << ": " << text << "\n";
    return request.buttons == MessageButtons::YesNo ? MessageAnswer::Yes : MessageAnswer::Ok;
}

std::shared_ptr<const Texts> settingsLanguageTexts() {
    std::string language;
    std::error_code ec;
    if (programFolderUsable()) {
        language = readLanguageName();
        if (!isLanguageName(language)) language.clear();
        if (language.empty() && std::filesystem::exists(programFolder() / "english.lng", ec)) language = "english";
    }
    // A program folder not made yet: English from the shipped files.
    if (language.empty() && !shippedFilesFolder().empty() &&
        std::filesystem::exists(shippedFilesFolder() / "english.lng", ec))
        language = "english";
    return std::make_shared<CliTexts>(language);
}

// Checks in the order the length box would: each character through the box's key filter for the
// unit, then parseLength to a millimetre text, then the size check, finiteness and maxMm. The
// first failure sets error and nothing is stored in out.
bool readLength(const char* option, const std::string& text, Unit unit, const Texts& texts, LengthEntry& out,
                std::string& error, double maxMm) {
    if (text.empty()) {
        error = std::string(option) + ": empty length";
        return false;
    }
    for (unsigned char c : text) {
        if (!acceptsKey(EntryKind::PlainLength, unit, c)) {
            error = std::string(option) + ": '" + text + "' is not a length in " +
                    (unit == Unit::Inches ? "inches" : "millimetres");
            return false;
        }
    }
    EntryErrors entryErrors;
    const std::string mmText = parseLength(text, unit, entryErrors);
    // Entry errors are reported with the inch entry message; an empty result without entry errors
    // is plainly not a length.
    if (entryErrors.any() || mmText.empty()) {
        error = std::string(option) + ": '" + text + "': " +
                (entryErrors.any() ? inchEntryErrorText(texts) : std::string("not a length"));
        return false;
    }
    const double mm = numberValue(mmText);
    // checkLengthText looks at the text as typed, the other two tests at its millimetre value, so
    // an infinite result or one above maxMm also counts as too large.
    if (checkLengthText(text, unit) != LengthProblem::None || !std::isfinite(mm) || mm > maxMm) {
        error = std::string(option) + ": '" + text + "' is too large";
        return false;
    }
    // Keeps the typed text alongside the millimetre value, narrowed to float.
    out.set(text, static_cast<float>(mm));
    return true;
}

// Prints the message, the command's usage and the RIB options' usage; always returns kExitUsage.
int ribCommandUsage(const char* command, const char* usage, const std::string& message) {
    std::cerr << "morvaine-cli " << command << ": " << message << "\nUsage: morvaine-cli " << usage << "\n  RIB: "
              << ribOptionsUsage() << "\n";
    return kExitUsage;
}

int refuse(const char* command, const std::string& message) {
    std::cerr << "morvaine-cli " << command << ": " << message << "\n";
    return kExitUsage;
}

// Overflow, division by zero and out-of-range subscripts get a hint at the options to check; any
// other error uses its own description, and the error number is appended in brackets in every
// case.
std::string drawingFailureText(const ErrorInfo& failure) {
    std::string why;
    switch (failure.number) {
        case errnum::kOverflow:
            why = "a size grew beyond what can be computed (overflow); check the chord, the spars, holes and "
                  "base, and the airfoil's coordinates";
            break;
        case errnum::kDivisionByZero:
            why = "a division by zero: a size of 0 where the drawing divides by it; check the spars, holes and "
                  "base for a width, depth or height of 0";
            break;
        case errnum::kSubscriptOutOfRange:
            why = "a position lies outside the airfoil (before its leading edge or past its trailing edge); "
                  "check the locations of the spars, holes and base";
            break;
        default: why = failure.description; break;
    }
    return "the template could not be drawn: " + why + " (error " + std::to_string(failure.number) + ")";
}

// Only exceptions derived from std::exception are turned into an error text; anything else
// propagates out of this call.
bool drawRibOrSayWhy(RibProject& p, ViewState& view, const Settings& settings, const Texts& texts,
                     DrawingSurface& surface, RibGeometry& geometry, std::string& error) {
    try {
        drawRib(p, view, settings, texts, surface, geometry);
        return true;
    } catch (const std::exception& e) {
        error = drawingFailureText(errorInfoOf(e));
        return false;
    }
}

// Notes only, nothing is refused: any of the three --text options, or --stations other than '0',
// is told as absent from the DXF file.
void tellDxfLeavesOut(const RibOptions& options) {
    if (options.text || options.textAt || options.textSize)
        std::cerr << "morvaine-cli dxf: note: --text is drawn on screen and paper only (png, pdf, print); "
                     "the DXF file holds no text\n";
    if (options.stations && options.stations != "0")
        std::cerr << "morvaine-cli dxf: note: --stations: station lines are drawn on screen and paper only "
                     "(png, pdf, print); the DXF file holds none\n";
}

int ribCommandHelp(const char* usage) {
    std::cout << "Usage: morvaine-cli " << usage << "\n  RIB: " << ribOptionsUsage() << "\n";
    return kExitOk;
}

// With outputExample null, no -o or --output is registered and no output is required. own adds a
// command's own options to the same reader before reading. Any outcome but Read returns before the
// leftover words are looked at.
OptionReader::Outcome takeRibCommandArgs(const std::vector<std::string>& args, const char* outputExample,
                                         RibCommandArgs& out, std::string& error, const OwnOptions& own) {
    OptionReader reader;
    addRibOptions(reader, out.rib);
    std::optional<std::string> output;
    if (outputExample) reader.value("-o", output, "a file name").value("--output", output, "a file name");
    if (own) own(reader);
    std::vector<std::string> rest;
    const OptionReader::Outcome outcome = reader.read(args, rest, error);
    if (outcome != OptionReader::Outcome::Read) return outcome;
    // Of the leftover words, one FILE.mrv is taken as RIB, and any other word still left is an
    // error.
    if (!takeRibFile(rest, out.rib, error) || !nothingLeft(rest, error)) return OptionReader::Outcome::Bad;
    if (!outputExample) return outcome;
    out.output = output.value_or("");
    if (out.output.empty()) {
        error = std::string("no output file: give -o ") + outputExample;
        return OptionReader::Outcome::Bad;
    }
    // The output is checked against the airfoil path and the rib file path known so far; the
    // airfoil a rib file names is checked in loadRibCommand.
    return outputAcceptable(out.output, {out.rib.airfoilPath, out.rib.ribFile}, error) ? outcome
                                                                                      : OptionReader::Outcome::Bad;
}

// Loads the rib, refuses it when featureMisfits finds holes or notches that do not fit, then
// checks the output name against the airfoil a rib components file named.
bool loadRibCommand(const RibCommandArgs& given, LoadedRib& out, std::string& error) {
    if (!loadRib(given.rib, out, error)) return false;
    // A template whose holes or notches would leave the rib in pieces is not made.
    if (const auto misfits = featureMisfits(out.project); !misfits.empty()) {
        const RibProject& named = out.project;
        // The message names the rib file as given, or the airfoil's file name when the rib came
        // from --airfoil.
        const std::string rib = given.rib.ribFile.empty()
                                    ? std::filesystem::path(named.airfoilPath).filename().string()
                                    : given.rib.ribFile;
        error = rib + " (" + sharedWord(*out.texts, SharedWord::Chord) + " " + named.chord.text + named.unitSuffix() +
                "): " +
                misfitsText(misfits, *out.texts, "; ") + "; nothing written";
        return false;
    }
    // A command without an output file stops here.
    if (given.output.empty()) return true;
    // The airfoil a rib components file names is known only now.
    return outputAcceptable(given.output, {out.project.airfoilPath}, error);
}

// Repairs are listed line by line under the path, and an unread tail of the file is told as a
// warning; a load with neither prints nothing.
void tellLoadNotes(const std::string& path, const AirfoilLoadResult& load, const Texts& texts) {
    if (!load.repairs.empty()) {
        std::cerr << "morvaine-cli: " << escapedForTerminal(path) << ": repaired in memory (the file stays as it is):\n";
        for (const std::string& line : repairChangeTexts(load.repairs, texts)) std::cerr << "  " << line << "\n";
    }
    if (const std::string tail = unreadTailText(load, texts); !tail.empty())
        std::cerr << "morvaine-cli: warning: " << escapedForTerminal(path) << ": " << tail << "\n";
}

const char* ribOptionsUsage() {
    // Built once, on the first call, as a static string, so the returned pointer stays valid for
    // the rest of the program.
    static const std::string usage =
           "--airfoil FILE [--repair] [--unit mm|in] [--chord L] [--sheeting L] [--le L] [--te L] [--stations N] "
           "[--no-sheeting-lines] [--home DIR]\n"
           "    or FILE.mrv [--airfoils DIR]... [--unit mm|in] [--stations N] [--no-sheeting-lines] [--home DIR]\n"
           "  and for either:\n    " +
           std::string(featureOptionsUsage()) + "\n    " + valueOptionsUsage() + "\n    " + structureOptionsUsage();
    return usage.c_str();
}

// Each option writes straight into its field of out, which must outlive the reader's read;
// --airfoils, --spar, --hole and --tab are read as lists.
void addRibOptions(OptionReader& reader, RibOptions& out) {
    reader.value("--airfoil", out.airfoilPath, "a file").flag("--repair", out.repair);
    reader.value("--unit", out.unit, "mm or in").value("--home", out.home, "a folder");
    reader.value("--chord", out.chord, "a length").value("--sheeting", out.sheeting, "a length");
    reader.value("--le", out.leStock, "a length").value("--te", out.teStock, "a length");
    reader.value("--stations", out.stations, "a count").flag("--no-sheeting-lines", out.noSheetingLines);
    reader.list("--airfoils", out.airfoilFolders, "a folder");
    reader.list("--spar", out.spars).list("--hole", out.holes);
    reader.value("--le-square", out.leSquare).value("--heel", out.heel).value("--foam", out.foam);
    reader.value("--text", out.text, "a text").value("--text-at", out.textAt, "X,Y");
    reader.value("--text-size", out.textSize, "a size");
    reader.list("--tab", out.tabs).value("--board", out.board);
    reader.value("--upper-sheeting-to", out.upperSheetingTo, "a location")
        .value("--lower-sheeting-to", out.lowerSheetingTo, "a location");
    reader.value("--upper-sheeting-from", out.upperSheetingFrom, "a location")
        .value("--lower-sheeting-from", out.lowerSheetingFrom, "a location");
    reader.value("--capstrip", out.capstrip).value("--hinge", out.hinge).value("--half-rib", out.halfRib, "LOC[,slant=DEG]");
}

// Takes the one word that looks like FILE.mrv out of rest and leaves the other words for
// nothingLeft; a second such word is refused.
bool takeRibFile(std::vector<std::string>& rest, RibOptions& out, std::string& error) {
    for (auto it = rest.begin(); it != rest.end();) {
        if (!isRibFileName(*it)) {
            ++it;
            continue;
        }
        if (!out.ribFile.empty()) {
            error = "one rib components file only";
            return false;
        }
        out.ribFile = *it;
        it = rest.erase(it);
    }
    return true;
}

// Order matters: program folder, then settings and texts, then --unit, then either the rib
// components file or the airfoil with its lengths, which are read in the unit in force after
// --unit.
bool loadRib(const RibOptions& options, LoadedRib& out, std::string& error) {
    if (options.airfoilPath.empty() && options.ribFile.empty()) {
        error = "no airfoil: give --airfoil FILE or a rib components file FILE.mrv";
        return false;
    }
    if (!options.airfoilPath.empty() && !options.ribFile.empty()) {
        error = "give either --airfoil FILE or a rib components file, not both";
        return false;
    }
    if (options.repair && options.airfoilPath.empty()) {
        error = "--repair goes with --airfoil FILE";
        return false;
    }
    // --home makes that folder the program folder, read only; without it, an unset program folder
    // is looked for with no arguments, and a failure there is ignored.
    if (options.home) {
        if (options.home->empty()) {
            error = "--home needs a folder";
            return false;
        }
        std::vector<std::string> homeArgs{"--home", *options.home};
        if (!initProgramFolder(homeArgs, error, ProgramFolderUse::ReadOnly)) return false;
    } else if (programFolder().empty()) {
        std::vector<std::string> none;
        std::string ignored;
        initProgramFolder(none, ignored, ProgramFolderUse::ReadOnly);  // without one the built-in defaults serve
    }

    RibProject& p = out.project;
    Settings& s = out.settings;
    if (!readBatchSettings(p, s, error)) return false;
    out.texts = settingsLanguageTexts();
    const Texts& texts = *out.texts;
    // Records the settings' unit before --unit can change the project's.
    out.settingsUnit = p.unit();

    Unit unit = p.unit();
    if (options.unit) {
        if (*options.unit == "mm") unit = Unit::Millimetres;
        else if (*options.unit == "in") unit = Unit::Inches;
        else {
            error = "--unit: '" + *options.unit + "' is neither mm nor in";
            return false;
        }
        // The project is switched to the chosen unit before any length is read, so the typed
        // lengths below are read in it.
        switchUnit(p, unit);
    }

    // A rib components file takes over from here; loadRibFile refuses the four length options for
    // it.
    if (!options.ribFile.empty()) return loadRibFile(options, out, texts, error);

    struct LengthOption {
        const char* name;
        const char* kind;
        const std::optional<std::string>& text;
    };
    // The kind strings are the one-value dialog's keys, passed to typeOneValue as they stand; the
    // chord comes first so the stocks are checked against it.
    const LengthOption lengths[] = {{"--chord", "corde", options.chord},
                                    {"--sheeting", "epcof", options.sheeting},
                                    {"--le", "ba", options.leStock},
                                    {"--te", "bf", options.teStock}};
    // What the boxes would not take is refused before anything is read.
    for (const LengthOption& o : lengths) {
        // Each given length is checked into a throwaway entry before the airfoil is read, so a bad
        // length fails without loading any file.
        LengthEntry checked;
        if (o.text && !readLength(o.name, *o.text, unit, texts, checked, error)) return false;
    }

    // The airfoil must reach Prepared, not merely open, and --repair lets the loader repair it in
    // memory.
    AirfoilLoadResult load = loadAirfoil(options.airfoilPath, AirfoilLoadOptions{true, options.repair});
    if (load.status != AirfoilLoadStatus::Prepared) {
        error = options.airfoilPath + ": " + loadProblemText(load, texts);
        return false;
    }
    tellLoadNotes(options.airfoilPath, load, texts);
    p.airfoil = std::move(load.airfoil);
    p.airfoilPath = options.airfoilPath;
    p.airfoilLoaded = true;
    p.airfoilReadOk = true;
    p.modified = true;
    // A template file is applied before the typed lengths, so the lengths typed afterwards go on
    // over it.
    if (!options.templateFile.empty() && !applyRibTemplateFile(options.templateFile, p, texts, error)) return false;
    // Then each value as typed into the one-value dialog, the chord first (the stocks are checked against it).
    for (const LengthOption& o : lengths) {
        if (o.text && !typeOneValue(o.name, o.kind, *o.text, p, texts, error)) return false;
    }
    // A value not given as an option came from the settings file: the
    // message names where it came from, not an option the user never typed.
    const auto from = [&](const std::optional<std::string>& given, const char* option, const char* key) {
        // Without --chord the message reads "the settings' [Defaut] cordeAfich (" followed by the
        // settings file path and ")".
        return given ? std::string(option)
                     : "the settings' [Defaut] " + std::string(key) + " (" + programFile(kSettingsFile).string() + ")";
    };
    const std::string chordFrom = from(options.chord, "--chord", "cordeAfich");
    const std::string leFrom = from(options.leStock, "--le", "EpBAAfich");
    // No settings key holds the trailing-edge stock: without --te it is 0.
    const std::string teFrom = options.teStock ? "--te" : "the trailing-edge stock";
    // chordFrom names the option or the settings key that gave the chord, so the error points at
    // where the 0 came from.
    if (!(p.chord.mm > 0)) {
        error = chordFrom + ": the chord must be longer than 0";
        return false;
    }
    if (!ribOutlineFits(p)) {
        error = leFrom + " and " + teFrom + ": the two stocks together are wider than the chord (" + chordFrom + ")";
        return false;
    }
    if (!applyLineOptions(options, p, texts, error)) return false;
    // A template keeps its own leading edge (a V-notch square stays one).
    if (options.templateFile.empty()) p.leKind = LeadingEdgeKind::Stock;
    // Feature locations and text content are recomputed from the final lengths before the spars,
    // holes, base and structure options are applied.
    updateFeatureLocations(p);
    rebuildTextContent(p, texts);
    if (!(applySparOptions(options.spars, p, texts, error) && applyHoleOptions(options.holes, p, texts, error) &&
          applyBaseOptions(options, p, texts, error) && applyStructureOptions(options, p, texts, error)))
        return false;
    // A warning here names the settings file path as its source.
    warnIfSheetingLeavesNoRib(options, p, texts, programFile(kSettingsFile).string());
    return true;
}

}  // namespace morvaine::cli
