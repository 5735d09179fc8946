/*
 * Reads and writes the program's INI settings file in groups of keys and runs the start-up
 * sequence around it. Each group has an add function that gathers assignments into a Batch. The
 * Write functions and the first start send a batch to the file in one write. The Read functions
 * fetch keys one at a time through get, check them, and fall back to built-in values. The Install
 * key chooses between a first start, which fills in only the keys the file lacks, and a normal
 * read; finishFirstStart writes that key.
 */
#include "settings/SettingsFile.h"

#include "text/Texts.h"
#include "text/Errors.h"
#include "text/TextHelpers.h"
#include "units/LengthText.h"
#include "settings/ProgramFolder.h"
#include "settings/UserStore.h"
#include "formats/IniFile.h"

#include <cmath>
#include <filesystem>
#include <optional>
#include <vector>

namespace morvaine {

namespace {

// Section names shared by reading and writing, so renaming one makes files already written
// unreadable under the new name.
constexpr std::string_view kDefaut = "Defaut";
constexpr std::string_view kCouleurs = "Couleurs";
constexpr std::string_view kStyleLignes = "StyleLignes";
constexpr std::string_view kEprlines = "Eprlines";
constexpr std::string_view kInsText = "InsText";
constexpr std::string_view kRepertoires = "Repertoires";
constexpr std::string_view kMarges = "Marges";

// Position i holds the key of settings.pens[i] for both reading and writing, so the order follows
// the pens' order; reordering would feed each stored colour to another pen.
constexpr std::array<std::string_view, kLineElementCount> kColourKeys = {
    "coulprofil", "coulcoffrage", "coulaxe", "coulong",    "coulba",     "coulbf",
    "coultrou",   "coulrep",      "coulbloc", "coulprofil1", "coulprofil2"};
// Indexed like kColourKeys: position i is the style key of settings.pens[i].
constexpr std::array<std::string_view, kLineElementCount> kStyleKeys = {
    "lineprofil", "linecoffrage", "lineaxe",  "linelong",    "lineba",     "linebf",
    "linetrou",   "linerep",      "linebloc", "lineprofil1", "lineprofil2"};

// Ties a width key to its pen by element rather than by position, because only some elements have
// a stored width.
struct WidthKey {
    LineElement element;
    std::string_view key;
};
// Only these eight pens have a width key; ReadLineWidths leaves the other pens' widths as they
// were.
constexpr std::array<WidthKey, 8> kWidthKeys = {{
    {LineElement::Airfoil, "profil"},
    {LineElement::Sheeting, "eplinecoffrage"},
    {LineElement::Spars, "eplinelong"},
    {LineElement::LeadingEdge, "eplineba"},
    {LineElement::TrailingEdge, "eplinebf"},
    {LineElement::Holes, "eplinetrou"},
    {LineElement::StationLines, "eplinerep"},
    {LineElement::FoamTemplate, "eplinebloc"},
}};

// Every single-key read and write of the settings file goes through these two wrappers.
std::string get(std::string_view section, std::string_view key) {
    return GetINIFile(section, key, kSettingsFile);
}
void put(std::string_view section, std::string_view key, std::string_view value) {
    WriteINIFile(section, key, value, kSettingsFile);
}

// The number a settings text holds when it is nothing but a plain decimal
// number (optional sign, digits, optional point and digits).
std::optional<double> plainNumber(std::string_view text) {
    // Example: "-12.5" passes, while "1e3", "12,5", "." and "" fail, so numberValue only sees
    // plain decimals.
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    bool digits = false, point = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9')
            digits = true;
        else if (c == '.' && !point)
            point = true;
        else
            return std::nullopt;
    }
    if (!digits) return std::nullopt;
    double v = numberValue(text);
    // Any non-finite result from numberValue is refused, so callers only ever see finite numbers.
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

// Returns fallback for a missing or empty key, a non-number, a fraction or a value outside lo..hi.
// Example with 1..3: "3.0" gives 3, while "2.5" and "4" give the fallback.
int readInt(std::string_view section, std::string_view key, int lo, int hi, int fallback) {
    auto v = plainNumber(get(section, key));
    if (!v || *v != std::floor(*v) || *v < lo || *v > hi) return fallback;
    return static_cast<int>(*v);
}

// A non-finite parse result is stored as 0 mm; checkRead then decides whether the text can be
// used.
float lengthMm(const std::string& text, const RibProject& project, EntryErrors& errors) {
    double mm = parseLengthMm(text, project.unit(), errors);
    return std::isfinite(mm) ? static_cast<float>(mm) : 0.0f;
}

// Sets text and millimetres together, so the pair describes a single length.
void setLength(LengthEntry& e, std::string text, float mm) {
    e.text = std::move(text);
    e.mm = mm;
}

// A length read from the file that the program cannot use goes back to its
// built-in value (in the unit in force) and is told to the caller.
void checkRead(LengthEntry& e, std::string_view section, std::string_view key, float builtInMm,
               std::string_view builtInText, bool mustBePositive, const RibProject& project,
               UnusableSettings* unusable, bool emptyTakesBuiltIn = false) {
    // A usable text stays as it is, unless an empty text must take the built-in value (the print
    // position).
    const LengthProblem problem = checkLengthText(e.text, project.unit(), mustBePositive);
    const bool empty = trimmed(e.text).empty();
    if (problem == LengthProblem::None && !(emptyTakesBuiltIn && empty)) return;
    // The text as read, kept for the report before e is overwritten.
    const std::string value = e.text;
    if (project.inches()) {
        // The text as the program shows the value in inches, and the millimetres it reads as.
        EntryErrors ignored;
        const std::string text(trimmed(formatLength(builtInMm, Unit::Inches)));
        // Reparsing rather than storing builtInMm keeps e.mm equal to what the rounded inch text
        // reads as.
        setLength(e, text, static_cast<float>(parseLengthMm(text, Unit::Inches, ignored)));
    } else {
        setLength(e, std::string(builtInText), builtInMm);
    }
    // A missing or empty key is no mistake to tell: it simply has its built-in value.
    if (unusable && !value.empty()) unusable->push_back({std::string(section), std::string(key), value, problem, e.text});
}

// Serves both SetDefaultSettings and the fallback for an unusable TailleFont.
constexpr float kDefaultTextSize = 9.0f;

}  // namespace

// Changes memory only. The texts are in millimetres to match the unit set here; the foam height is
// an empty text with 0 mm, and only the first spar and the first hole get a position.
void SetDefaultSettings(RibProject& project, Settings& settings) {
    settings.pens = Settings::defaultPens();
    project.text.fontSize = kDefaultTextSize;

    project.lengthUnit = Unit::Millimetres;
    setLength(project.chord, "200", 200.0f);
    setLength(project.sheeting, "1.5", 1.5f);
    setLength(project.leStock, "0", 0.0f);
    setLength(project.foam.totalHeight, "", 0.0f);
    setLength(project.foam.frontMargin, "0", 0.0f);
    setLength(project.foam.rearMargin, "0", 0.0f);

    setLength(settings.marginTop, "10", 10.0f);
    setLength(settings.marginBottom, "15", 15.0f);
    setLength(settings.overlap, "20", 20.0f);
    settings.paperIndex = 0;
    setLength(settings.printPosition, "50", 50.0f);

    project.leKind = LeadingEdgeKind::Stock;
    setLength(project.teStock, "0", 0.0f);
    setLength(project.spars[0].position, "0", 0.0f);
    setLength(project.holes[0].position, "0", 0.0f);
}

namespace {

// A folder the first start names is made when missing, so that the folder
// check at later starts speaks of real problems only. A new airfoil folder
// gets the airfoil pack the program folder was filled with.
void makeFolder(const std::filesystem::path& folder, const std::filesystem::path& pack) {
    // Every filesystem error goes to an error_code and quietly ends the work; nothing here throws.
    std::error_code ec;
    // Relative paths are skipped, and an existing folder is left alone with nothing copied into
    // it.
    if (!folder.is_absolute() || std::filesystem::exists(folder, ec)) return;
    std::filesystem::create_directories(folder, ec);
    // No copy takes place when creation failed, when there is no pack, or when the folder is the
    // pack itself.
    if (ec || pack.empty() || std::filesystem::equivalent(folder, pack, ec)) return;
    std::filesystem::directory_iterator it(pack, ec);
    // A listing error stops the loop, but a file that fails to copy does not stop the rest;
    // skip_existing leaves files already present untouched.
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        std::error_code e2;
        if (it->is_regular_file(e2))
            std::filesystem::copy_file(it->path(), folder / it->path().filename(),
                                       std::filesystem::copy_options::skip_existing, e2);
    }
}

}  // namespace

// Each folder comes from the file, else from the per-user store, else from the program folder;
// only the keys the file lacked are written back.
void InitFolders(RibProject& project) {
    // A folder the file names already (a file kept from an earlier install,
    // or one whose marker was lost) is the user's choice and stays.
    const std::string airfoilsKept = get(kRepertoires, "RepProfil");
    const std::string generatedKept = get(kRepertoires, "RepProfilevol");
    std::string airfoils = airfoilsKept.empty() ? getUserSetting(kUserStoreSection, "RepAirfoil") : airfoilsKept;
    std::string generated = generatedKept.empty() ? getUserSetting(kUserStoreSection, "RepEvol") : generatedKept;
    // The program folder itself makes a poor airfoil folder (the folder check
    // warns about it at every start): the airfoils go to a folder of their
    // own in it, where the shipped pack is, and those the wing tools make to
    // another.
    const auto pack = programFolder() / "airfoils";
    // Example: when neither the file nor the store names one, the airfoil folder is the pack
    // folder itself, so makeFolder finds it already made and copies nothing.
    if (airfoils.empty()) airfoils = pack.string();
    if (generated.empty()) generated = (programFolder() / "generated").string();
    // The pack is made first, so that a separate new airfoil folder made next has files to copy.
    makeFolder(pack, {});
    makeFolder(airfoils, pack);
    makeFolder(generated, {});
    project.airfoilFolder = airfoils;
    project.generatedAirfoilFolder = generated;
    // Set in memory only; it is not written here.
    project.lastAirfoilFolder = project.airfoilFolder;
    std::vector<IniAssignment> folders;
    if (airfoilsKept.empty()) folders.push_back({std::string(kRepertoires), "RepProfil", project.airfoilFolder});
    if (generatedKept.empty())
        folders.push_back({std::string(kRepertoires), "RepProfilevol", project.generatedAirfoilFolder});
    // Both new folder keys go out in one write; nothing is written when the file named both.
    if (!folders.empty()) WriteINIFile(folders, kSettingsFile);
}

// --- writers ------------------------------------------------------------------------
// Each group is gathered first and written with one replacement of the file.

namespace {

using Batch = std::vector<IniAssignment>;

void add(Batch& b, std::string_view section, std::string_view key, std::string value) {
    b.push_back({std::string(section), std::string(key), std::move(value)});
}

void addColours(Batch& b, const Settings& settings) {
    for (std::size_t i = 0; i < kLineElementCount; ++i)
        add(b, kCouleurs, kColourKeys[i], std::to_string(settings.pens[i].colour));
}

void addLineStyles(Batch& b, const Settings& settings) {
    for (std::size_t i = 0; i < kLineElementCount; ++i)
        add(b, kStyleLignes, kStyleKeys[i], std::to_string(storedNumber(settings.pens[i].style)));
}

// TailleFont travels with the widths, so WriteLineWidths also stores the text size.
void addLineWidths(Batch& b, const Settings& settings, const RibProject& project) {
    for (const auto& w : kWidthKeys) add(b, kEprlines, w.key, std::to_string(settings.pen(w.element).width));
    add(b, kInsText, "TailleFont", shortestText(project.text.fontSize));
}

void addDefaults(Batch& b, const RibProject& project) {
    // The length texts are stored as shown, in the unit written alongside them; reading sets that
    // unit before converting them.
    add(b, kDefaut, "unit", project.unitSuffix());
    add(b, kDefaut, "cordeAfich", project.chord.text);
    add(b, kDefaut, "EpCoffrageAfich", project.sheeting.text);
    add(b, kDefaut, "EpBAAfich", project.leStock.text);
    add(b, kDefaut, "HTblocAfich", project.foam.totalHeight.text);
    add(b, kDefaut, "BAblocAfich", project.foam.frontMargin.text);
    add(b, kDefaut, "BFblocAfich", project.foam.rearMargin.text);
}

void addFolders(Batch& b, const RibProject& project) {
    add(b, kRepertoires, "RepProfil", project.airfoilFolder);
    add(b, kRepertoires, "RepProfilevol", project.generatedAirfoilFolder);
    add(b, kRepertoires, "LastOpenProfil", project.lastAirfoilFolder);
}

void addMargins(Batch& b, const Settings& settings) {
    add(b, kMarges, "MargeHaut", settings.marginTop.text);
    add(b, kMarges, "MargeBas", settings.marginBottom.text);
    add(b, kMarges, "recouvrement", settings.overlap.text);
    add(b, kMarges, "NumIndex", std::to_string(settings.paperIndex));
    add(b, kMarges, "Ydprint", settings.printPosition.text);
    // Written as "1" or "0", the form that readInt reads back with the range 0..1.
    add(b, kMarges, "EtiquettesMarge", settings.marginLabels ? "1" : "0");
}

void write(const Batch& b) { WriteINIFile(b, kSettingsFile); }

// The keys of b the file lacks: a first start adds those and keeps every
// value the file holds already.
Batch missingOnly(const Batch& b) {
    // One key lookup per assignment against the file in the program folder.
    Batch out;
    const auto file = programFile(kSettingsFile);
    for (const auto& a : b)
        if (!iniFileHasKey(file, a.section, a.key)) out.push_back(a);
    return out;
}

}  // namespace

void WriteColours(const Settings& settings) {
    Batch b;
    addColours(b, settings);
    write(b);
}

void WriteLineStyles(const Settings& settings) {
    Batch b;
    addLineStyles(b, settings);
    write(b);
}

void WriteLineWidths(const Settings& settings, const RibProject& project) {
    Batch b;
    addLineWidths(b, settings, project);
    write(b);
}

void WriteDefaults(const RibProject& project) {
    Batch b;
    addDefaults(b, project);
    write(b);
}

void WriteFolders(const RibProject& project) {
    Batch b;
    addFolders(b, project);
    write(b);
}

void WriteMargins(const Settings& settings) {
    Batch b;
    addMargins(b, settings);
    write(b);
}

// All six groups go into a single batch, so the file is replaced once rather than six times.
void WriteAllSettings(const RibProject& project, const Settings& settings) {
    Batch b;
    addColours(b, settings);
    addLineStyles(b, settings);
    addLineWidths(b, settings, project);
    addDefaults(b, project);
    addFolders(b, project);
    addMargins(b, settings);
    write(b);
}

// --- readers ------------------------------------------------------------------------

void ReadColours(Settings& settings) {
    // A missing or out-of-range colour falls back to the pen's built-in colour, not to the value
    // memory held before.
    const auto defaults = Settings::defaultPens();
    for (std::size_t i = 0; i < kLineElementCount; ++i)
        settings.pens[i].colour = readInt(kCouleurs, kColourKeys[i], 0, 15, defaults[i].colour);
}

// The accepted range runs from the stored number of Solid to that of DashDotDot.
void ReadLineStyles(Settings& settings) {
    const auto defaults = Settings::defaultPens();
    for (std::size_t i = 0; i < kLineElementCount; ++i)
        settings.pens[i].style = static_cast<LineStyle>(
            readInt(kStyleLignes, kStyleKeys[i], storedNumber(LineStyle::Solid), storedNumber(LineStyle::DashDotDot),
                    storedNumber(defaults[i].style)));
}

void ReadLineWidths(Settings& settings, RibProject& project) {
    // A bad width falls back to 1 rather than to the pen's built-in width.
    for (const auto& w : kWidthKeys) settings.pen(w.element).width = readInt(kEprlines, w.key, 1, 3, 1);
    // Fractions are allowed here: "7.5" gives 7.5, while "4" or "11" gives 9.
    auto size = plainNumber(get(kInsText, "TailleFont"));
    project.text.fontSize =
        (size && *size >= 5 && *size <= 10) ? static_cast<float>(*size) : kDefaultTextSize;
}

// Order matters: the unit first, then every text, then the millimetres in that unit, then the
// checks that may replace a text with its built-in one.
void ReadDefaults(RibProject& project, EntryErrors& errors, UnusableSettings* unusable) {
    // The file holds the unit with its blank, which reading drops: put it back.
    project.lengthUnit = unitFromSuffix(" " + get(kDefaut, "unit"));
    project.chord.text = get(kDefaut, "cordeAfich");
    project.sheeting.text = get(kDefaut, "EpCoffrageAfich");
    project.leStock.text = get(kDefaut, "EpBAAfich");
    project.foam.totalHeight.text = get(kDefaut, "HTblocAfich");
    project.foam.frontMargin.text = get(kDefaut, "BAblocAfich");
    project.foam.rearMargin.text = get(kDefaut, "BFblocAfich");
    // Millimetres follow the unit just read, so the same text "2" means 2 mm or 50.8 mm depending
    // on it.
    for (LengthEntry* e : {&project.chord, &project.sheeting, &project.leStock, &project.foam.totalHeight,
                           &project.foam.frontMargin, &project.foam.rearMargin})
        e->mm = lengthMm(e->text, project, errors);
    // Every drawing scales by the chord: 0 must not reach it.
    checkRead(project.chord, kDefaut, "cordeAfich", 200.0f, "200", true, project, unusable);
    checkRead(project.sheeting, kDefaut, "EpCoffrageAfich", 1.5f, "1.5", false, project, unusable);
    checkRead(project.leStock, kDefaut, "EpBAAfich", 0.0f, "0", false, project, unusable);
    // The foam height's built-in text is empty and an empty text is not forced, so an empty height
    // stays empty.
    checkRead(project.foam.totalHeight, kDefaut, "HTblocAfich", 0.0f, "", false, project, unusable);
    checkRead(project.foam.frontMargin, kDefaut, "BAblocAfich", 0.0f, "0", false, project, unusable);
    checkRead(project.foam.rearMargin, kDefaut, "BFblocAfich", 0.0f, "0", false, project, unusable);
}

void ReadFolders(RibProject& project) {
    // Folders are taken as read, with no check made here.
    project.airfoilFolder = get(kRepertoires, "RepProfil");
    project.generatedAirfoilFolder = get(kRepertoires, "RepProfilevol");
    project.lastAirfoilFolder = get(kRepertoires, "LastOpenProfil");
    if (project.lastAirfoilFolder.empty()) project.lastAirfoilFolder = project.airfoilFolder;
}

void ReadMargins(Settings& settings, const RibProject& project, EntryErrors& errors,
                 UnusableSettings* unusable) {
    settings.marginTop.text = get(kMarges, "MargeHaut");
    settings.marginBottom.text = get(kMarges, "MargeBas");
    settings.overlap.text = get(kMarges, "recouvrement");
    // The paper index falls back to 0; a missing EtiquettesMarge reads as labels on, because its
    // fallback is 1.
    settings.paperIndex = readInt(kMarges, "NumIndex", 0, 8, 0);
    settings.printPosition.text = get(kMarges, "Ydprint");
    settings.marginLabels = readInt(kMarges, "EtiquettesMarge", 0, 1, 1) != 0;
    // The margins are converted in the project's unit, so ReadDefaults must have set it first.
    for (LengthEntry* e : {&settings.marginTop, &settings.marginBottom, &settings.overlap,
                           &settings.printPosition})
        e->mm = lengthMm(e->text, project, errors);
    checkRead(settings.marginTop, kMarges, "MargeHaut", 10.0f, "10", false, project, unusable);
    checkRead(settings.marginBottom, kMarges, "MargeBas", 15.0f, "15", false, project, unusable);
    checkRead(settings.overlap, kMarges, "recouvrement", 20.0f, "20", false, project, unusable);
    // Without a print position the template's reference line would lie on the
    // sheet's edge, its upper half off the paper: the built-in one serves.
    checkRead(settings.printPosition, kMarges, "Ydprint", 50.0f, "50", false, project, unusable, true);
}

// ReadDefaults comes before ReadMargins because the margins are converted with the unit it reads.
void ReadAllSettings(RibProject& project, Settings& settings, EntryErrors& errors, UnusableSettings* unusable) {
    ReadColours(settings);
    ReadLineStyles(settings);
    ReadLineWidths(settings, project);
    ReadDefaults(project, errors, unusable);
    ReadFolders(project);
    ReadMargins(settings, project, errors, unusable);
}

// --- start-up -----------------------------------------------------------------------

void setStartPrintPosition(Settings& settings, const RibProject& project) {
    // Replaces whatever ReadMargins loaded; 2 in is 50.8 mm.
    if (project.inches())
        setLength(settings.printPosition, "2", 50.8f);
    else
        setLength(settings.printPosition, "50", 50.0f);
}

bool loadSettingsAtStart(RibProject& project, Settings& settings, EntryErrors& errors, UnusableSettings* unusable) {
    // Set before anything else, so no unit from an earlier state survives into this start.
    project.lengthUnit = Unit::Millimetres;
    // An empty Install value means this is the first start.
    if (readInstallMarker().empty()) {
        SetDefaultSettings(project, settings);
        // An unreadable file is neither completed nor read, so the built-in values stay in force.
        if (settingsFileUnreadable()) {
            // Reported by the reading: the built-in values serve this run and
            // the file keeps every byte, to be mended by hand.
            settings.firstStart = true;
        } else {
            InitFolders(project);
            // The built-in values, grouped exactly as the writers group them, to compare against
            // the file.
            Batch all;
            addColours(all, settings);
            addLineStyles(all, settings);
            addLineWidths(all, settings, project);
            addDefaults(all, project);
            addFolders(all, project);
            addMargins(all, settings);
            // Only keys absent from the file are written, so values the user already had survive.
            const Batch missing = missingOnly(all);
            // kept means the file held at least one key. Example: a file holding only Couleurs
            // keys gives fewer missing than all, so it is read back after completion.
            const bool kept = missing.size() < all.size();
            const bool written = missing.empty() || WriteINIFile(missing, kSettingsFile);
            // Values the file held go into force; a file that could not be
            // completed is read only when it lacked nothing.
            if (kept && (written || missing.empty())) {
                SetDefaultSettings(project, settings);
                ReadAllSettings(project, settings, errors, unusable);
            }
            // When the file held no key, no read follows and the built-in values stay in memory.
            settings.firstStart = true;
        }
    } else {
        settings.firstStart = false;
        SetDefaultSettings(project, settings);
        ReadAllSettings(project, settings, errors, unusable);
    }
    setStartPrintPosition(settings, project);
    // Read on every start, first or not.
    project.lastProjectFolder = readLastOpenMrv();
    if (project.lastProjectFolder.empty()) project.lastProjectFolder = project.airfoilFolder;
    return settings.firstStart;
}

// Only the end of a first start writes the marker, so a start that stops before it takes the
// first-start path again next time.
void finishFirstStart(Settings& settings) {
    if (!settings.firstStart) return;
    put(kRepertoires, "Install", "1");
    settings.firstStart = false;
}


// --- single keys --------------------------------------------------------------------

std::string readInstallMarker() { return get(kRepertoires, "Install"); }
// With no program folder the file counts as readable, and settingsFileProblem gives nothing.
bool settingsFileUnreadable() { return !programFolder().empty() && iniFileUnreadable(programFile(kSettingsFile)); }
std::optional<std::string> settingsFileProblem() {
    if (programFolder().empty()) return std::nullopt;
    return iniFileProblem(programFile(kSettingsFile));
}
std::string readLanguageName() { return get("Language", "Langue"); }
void writeLanguageName(std::string_view name) { put("Language", "Langue", name); }
std::string readLastOpenMrv() { return get(kRepertoires, "LastOpenMrv"); }
void writeLastOpenMrv(std::string_view folder) { put(kRepertoires, "LastOpenMrv", folder); }
std::string readRepDxf() { return get(kRepertoires, "RepDxf"); }
void writeRepDxf(std::string_view folder) { put(kRepertoires, "RepDxf", folder); }
void writeLastOpenProfil(std::string_view folder) { put(kRepertoires, "LastOpenProfil", folder); }
// Uses the same shortestText form that addLineWidths writes.
void writeTextSize(float fontSize) { put(kInsText, "TailleFont", shortestText(fontSize)); }

// Writes to the per-user store, not the settings file, with one write per key.
void writeUserStoreFolders(const RibProject& project) {
    saveUserSetting(kUserStoreSection, "RepAirfoil", project.airfoilFolder);
    saveUserSetting(kUserStoreSection, "RepEvol", project.generatedAirfoilFolder);
}

// The same keys, in the same order, that ReadDefaults reads, taken straight from the file.
std::array<std::string, 6> readDefaultTexts() {
    return {get(kDefaut, "cordeAfich"),  get(kDefaut, "EpCoffrageAfich"), get(kDefaut, "EpBAAfich"),
            get(kDefaut, "HTblocAfich"), get(kDefaut, "BAblocAfich"),     get(kDefaut, "BFblocAfich")};
}

void writeAirfoilFolders(const RibProject& project) {
    // One write covers both keys and leaves LastOpenProfil as the file holds it.
    WriteINIFile({{std::string(kRepertoires), "RepProfil", project.airfoilFolder},
                  {std::string(kRepertoires), "RepProfilevol", project.generatedAirfoilFolder}},
                 kSettingsFile);
}

}  // namespace morvaine
