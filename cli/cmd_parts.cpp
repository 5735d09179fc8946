// morvaine-cli parts RIB [--kerf L] [--vertical-sheeting] [--no-marks] -o FILE.dxf|FILE.svg
// The rib as the part a laser or CNC router cuts, with the same rib options
// as dxf. A rib that cannot be made a part is refused (status 2) with the
// window's message, and nothing is written. Plain standard C++: never starts Qt.
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "RibOptions.h"
#include "commands.h"
#include "formats/PartFiles.h"
#include "parts/RibPart.h"
#include "text/Errors.h"
#include "text/Texts.h"

namespace morvaine::cli {
namespace {

// The registration below also reuses this text, with a summary appended.
constexpr const char* kUsage =
    "parts RIB [--kerf L] [--vertical-sheeting] [--no-marks] -o FILE.dxf|FILE.svg";

constexpr const char* kHelp =
    "The rib as the part a laser or CNC router cuts: one closed outline with the sheeting\n"
    "taken off normal to the surface, the stocks cut away, the spar notches cut in and the\n"
    "lightening holes as inner contours, cut before the outline. DXF (AutoCAD 2000, layers\n"
    "CUT and ENGRAVE, unit in $INSUNITS) or SVG (true size), by the output's extension.\n"
    "  --kerf L             width of the beam or bit, in the rib's unit: the outline grows\n"
    "                       and the holes shrink by half of it (default 0)\n"
    "  --vertical-sheeting  take the sheeting off vertically, as the template draws it\n"
    "  --no-marks           engrave nothing (default: the rib's number and airfoil name,\n"
    "                       a tick at each spar's centre, the chord's ticks at LE and TE)\n"
    "Status 2 and nothing written when the rib cannot be cut: a notch deeper than the rib,\n"
    "a hole outside it, a kerf negative or wider than the thinnest wall.\n";

// Delegates to ribCommandUsage, the refusal routine the other rib commands also call.
int usage(const std::string& message) { return ribCommandUsage("parts", kUsage, message); }

// The rib options shared with dxf are read by takeRibCommandArgs; the own lambda adds the
// part-only ones. Bad options and names exit through usage, a rib that will not load through
// refuse, and a part that cannot be built through kExitUsage.
int runParts(const std::vector<std::string>& args) {
    std::optional<std::string> kerf;
    PartOptions options;
    bool noMarks = false;
    // The lambda binds options, noMarks and kerf by reference. It must only be used while this
    // function's locals are alive.
    const auto own = [&](OptionReader& reader) {
        reader.flag("--vertical-sheeting", options.verticalSheeting).flag("--no-marks", noMarks);
        reader.value("--kerf", kerf, "a length");
    };
    RibCommandArgs given;
    std::string error;
    switch (takeRibCommandArgs(args, "FILE.dxf|FILE.svg", given, error, own)) {
    case OptionReader::Outcome::Help:
        ribCommandHelp(kUsage);
        std::cout << "\n" << kHelp;
        return kExitOk;
    case OptionReader::Outcome::Bad: return usage(error);
    case OptionReader::Outcome::Read: break;
    }
    // --no-marks clears all four mark flags at once; without it, the PartOptions defaults stay.
    if (noMarks) options.markNumber = options.markName = options.markSpars = options.markChord = false;
    // The format is taken from the extension before the rib is loaded, so a wrong name is refused
    // without reading anything.
    const std::optional<PartFileFormat> format = partFileFormatOf(given.output);
    if (!format) return usage("-o " + given.output + ": the file's name must end in .dxf or .svg");

    LoadedRib rib;
    if (!loadRibCommand(given, rib, error)) return refuse("parts", error);
    const RibProject& p = rib.project;
    // When the rib carries no texts, this empty MapTexts keeps texts a valid reference for
    // readLength and the refusal text.
    static const MapTexts kNoTexts;
    const Texts& texts = rib.texts ? *rib.texts : kNoTexts;
    if (kerf) {
        // A minus sign is no key of the length boxes; the part's own rule says why it is refused.
        const bool negative = !kerf->empty() && (*kerf)[0] == '-';
        LengthEntry entry;
        if (!readLength("--kerf", negative ? kerf->substr(1) : *kerf, p.unit(), texts, entry, error))
            return usage(error);
        // entry.mm is the length already converted from the rib's unit, so the kerf is stored in
        // millimetres whatever unit was typed.
        options.kerfMm = negative ? -static_cast<double>(entry.mm) : static_cast<double>(entry.mm);
    }

    // The part is built as rib number 1, with the airfoil's name for the engraved marks.
    const PartResult part = buildRibPart(p, options, 1, p.airfoil.name);
    // A refusal is worded through the rib's texts and unit and exits with kExitUsage before any
    // file is opened.
    if (!part.ok()) {
        std::cerr << "morvaine-cli parts: " << partRefusalText(*part.refusal, texts, p.unit()) << "\n";
        return kExitUsage;
    }
    try {
        // A MorvaineError during writing reports its number and description and exits with
        // kExitFailure.
        writePartsFile(given.output, *format, part.parts(), p.unit());
    } catch (const MorvaineError& e) {
        std::cerr << "morvaine-cli parts: " << given.output << " not written: error " << e.number() << ", "
                  << e.description() << "\n";
        return kExitFailure;
    }
    return kExitOk;
}

const CliCommandRegistration registration{
    CliCommand{"parts", std::string(kUsage) + "   the rib as a cut part: DXF or SVG for a laser or CNC", runParts}};

}  // namespace
}  // namespace morvaine::cli
