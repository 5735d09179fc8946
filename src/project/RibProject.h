// The project state: the one rib template being edited, with its airfoil,
// parameters, spar and hole tables, inserted text and state flags.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "airfoil/Airfoil.h"
#include "units/LengthText.h"

namespace morvaine {

// A length held twice: the text as typed or shown in the unit in force (may be
// a fraction of inches such as 7.7/8 or, where allowed, a percentage "33%"),
// and its value in millimetres, which is what geometry uses.
template <typename Mm>
struct BasicLengthEntry {
    std::string text = "0";
    Mm mm = 0;

    void set(std::string t, Mm value) {
        text = std::move(t);
        mm = value;
    }
    void clear() { set("0", 0); }
    bool operator==(const BasicLengthEntry&) const = default;
};
using LengthEntry = BasicLengthEntry<float>;     // most lengths: 32-bit
using LengthEntry64 = BasicLengthEntry<double>;  // levelling heel: 64-bit

// The codes kept in the project and its files. Each enumerator carries the
// number the file stores; a file may hold any number 0..255 and that number is
// kept as read (it matches no enumerator and is written back unchanged).
enum class LeadingEdgeKind : std::uint8_t { VNotchSquare = 0, Stock = 1 };
enum class BaseMode : std::uint8_t { None = 0, Foam = 1, Heel = 11 };
// Where a spar or hole position is measured from (a number other than 0 counts
// as the trailing edge).
enum class MeasuredFrom : std::uint8_t { LeadingEdge = 0, TrailingEdge = 1 };
enum class NotchMode : std::uint8_t { None = 0, UnderSheeting = 1, UnderOutline = 2 };
// How a spar's notch is placed: sloping with the surface over its width, square
// to the chord (parallel, or by its distance from the surface: both drawn at
// the offset from the surface at the spar's centre), or a round spar.
enum class SparKind : std::uint8_t { FollowingSurface = 0, Parallel = 1, Circular = 2, ByDistance = 3 };
enum class HoleShape : std::uint8_t { Circle = 0, Rectangle = 1 };
enum class SurfaceSide : std::uint8_t { Upper = 0, Lower = 1 };

// The number a code is stored as.
template <typename Code>
    requires std::is_enum_v<Code>
constexpr std::underlying_type_t<Code> storedNumber(Code c) {
    return static_cast<std::underlying_type_t<Code>>(c);
}

// Square notch for a square leading-edge spar set on edge (used when leKind is VNotchSquare).
struct LeadingEdgeSquare {
    LengthEntry size;   // side; at most 50 mm, or 50.8 mm (2 in) in inches
    LengthEntry axisX;  // axis from the leading edge; at most the chord
    LengthEntry axisY;  // axis from the reference line, + or -
    bool operator==(const LeadingEdgeSquare&) const = default;
};

struct LevellingHeel {
    LengthEntry64 height;
    LengthEntry64 length2;  // rear leg from the trailing edge; may be a "%" of the chord
    LengthEntry64 length1;  // rear leg to front leg; may be a "%"
    double totalLength = 0; // length1.mm + length2.mm: front leg from the trailing edge
    // The builder typed the height: the level height computed for the chord
    // and sheeting no longer replaces it (not saved; see markTypedHeelHeight).
    bool heightTyped = false;
    bool operator==(const LevellingHeel&) const = default;
};

struct FoamTemplate {
    LengthEntry chordHeight;  // chord line above the block's base
    LengthEntry totalHeight;  // settings HTblocAfich
    LengthEntry frontMargin;  // block ahead of the LE; settings BAblocAfich
    LengthEntry rearMargin;   // block behind the TE; settings BFblocAfich
    LengthEntry wireCompensation;
    SurfaceSide teCutSide = SurfaceSide::Upper;  // rear cut height from this surface
    float length = 0;            // chord + front + rear margins, refreshed on each change
    bool operator==(const FoamTemplate&) const = default;
};

struct InsertedText {
    std::string content;
    LengthEntry x;
    LengthEntry y;
    float fontSize = 9;       // points; settings InsText/TailleFont
    bool userEdited = false;  // typed by the user: no longer rebuilt
    bool operator==(const InsertedText&) const = default;
};

struct Spar {
    LengthEntry position;          // length or "%" of the chord
    MeasuredFrom fromTE = MeasuredFrom::LeadingEdge;
    float positionFromLE = 0;      // derived, not saved
    LengthEntry width;
    LengthEntry depth;
    NotchMode upperMode = NotchMode::None;
    NotchMode lowerMode = NotchMode::None;
    SparKind kind = SparKind::FollowingSurface;
    LengthEntry offset;
    std::string reserved = "0";    // kept in the file, never filled
    bool operator==(const Spar&) const = default;
};

struct Hole {
    LengthEntry position;
    MeasuredFrom fromTE = MeasuredFrom::LeadingEdge;
    float positionFromLE = 0;      // derived, not saved
    HoleShape shape = HoleShape::Circle;
    LengthEntry size1;             // diameter, or first side
    LengthEntry size2;             // second side of a rectangle
    float centred = 0;             // 1 centred in the thickness, 0 placed by offsetY (a float as in the file)
    LengthEntry offsetY;
    std::string reserved = "0";
    bool operator==(const Hole&) const = default;
};

// Fixed tables of 13 slots; entries 0..last are in use, at most 12 (0..11).
inline constexpr std::size_t kFeatureSlots = 13;
inline constexpr std::uint8_t kMaxFeatureLast = 11;

// --- structure of a built-up wing ------------------------------------------------

// A foot under the rib reaching down to the building board, so that ribs of
// different depths and twists stand on one flat board. It snaps off at its
// neck once the wing is glued.
struct JigTab {
    LengthEntry position;        // centre from the leading edge: a length or "%" of the chord
    LengthEntry width;
    LengthEntry neck;            // width of the break-off neck under the rib; 0: no neck
    float positionFromLE = 0;    // derived, not saved
    bool operator==(const JigTab&) const = default;
};
inline constexpr std::size_t kMaxJigTabs = 8;

// The building board as a line under the rib. Depths: its depth below the
// chord line at the leading and trailing edges. Level: at the depth that sets
// the rib level (as the levelling heel's height), turned about the leading
// edge by the washout (degrees; positive lifts the trailing edge).
enum class BoardMode : std::uint8_t { None = 0, Depths = 1, Level = 2 };
struct BoardLine {
    BoardMode mode = BoardMode::None;
    LengthEntry leDepth;
    LengthEntry teDepth;
    float washout = 0;
    bool operator==(const BoardLine&) const = default;
};

// The control-surface cut: a vertical hinge line (position "0": none), an
// open gap centred on it and the surface's front bevelled by the angle.
struct HingeCut {
    LengthEntry position;
    LengthEntry gap;
    float bevel = 0;             // degrees, 0..45
    float positionFromLE = 0;    // derived, not saved
    bool operator==(const HingeCut&) const = default;
};

// What a built-up wing adds to the template: jig tabs on a board line, the
// sheeting stopped short of the trailing edge with capstrips behind it, the
// cut for the aileron or flap, and the end of a half rib. Every location is
// a length or a "%" of the chord from the leading edge; "0" means the feature
// is off (a sheeting stop of 0 sheets the whole surface, as before). Behind a
// stop a surface may be sheeted again from a second location to the trailing
// edge, the capstrips lying between the two runs.
struct StructureValues {
    std::array<JigTab, kMaxJigTabs> tabs{};
    std::uint8_t tabCount = 0;
    BoardLine board;
    LengthEntry upperSheetingTo;
    LengthEntry lowerSheetingTo;
    LengthEntry upperSheetingFrom;  // the second run's start; 0: capstrips to the trailing edge
    LengthEntry lowerSheetingFrom;
    LengthEntry capstripWidth;      // across the rib, drawn for the builder
    LengthEntry capstripThickness;  // 0: as thick as the sheeting
    HingeCut hinge;
    LengthEntry halfRibEnd;         // 0: a full rib; the end's top, on the upper surface
    float halfRibSlant = 0;         // degrees the end's bottom lies aft of its top (negative: ahead); 0: vertical
    float upperStopFromLE = 0, lowerStopFromLE = 0, halfRibEndFromLE = 0;  // derived, not saved
    float upperRestartFromLE = 0, lowerRestartFromLE = 0;                 // derived, not saved

    // Anything set: a rib without any of it is drawn, cut and saved as before.
    bool any() const { return *this != StructureValues{}; }
    bool operator==(const StructureValues&) const = default;
};

// The rib's own values: what the user sets in the dialogs and editors and
// what the undo history keeps, by copying this whole value.
struct RibValues {
    LengthEntry chord{"200", 200.0f};
    LengthEntry sheeting{"1.5", 1.5f};
    LeadingEdgeKind leKind = LeadingEdgeKind::Stock;  // Stock: a stock of width leStock
    LengthEntry leStock;           // never larger than the chord
    LeadingEdgeSquare leSquare;
    LengthEntry teStock;
    std::uint8_t stationLineCount = 0;
    float washout = 0;             // degrees; negative lifts the trailing edge
    double washoutRadians = 0;
    BaseMode baseMode = BaseMode::None;  // nothing, foam template or levelling heel
    LevellingHeel heel;
    FoamTemplate foam;
    InsertedText text;
    std::array<Spar, kFeatureSlots> spars{};
    std::uint8_t sparLast = 0;
    std::array<Hole, kFeatureSlots> holes{};
    std::uint8_t holeLast = 0;
    StructureValues structure;

    // Opens a new last entry. Refused (false, last stays 11) when 12 are in use.
    bool addSpar();
    bool addHole();

    bool operator==(const RibValues&) const = default;
};

// The project: the rib's values (a base, so that project.chord reads as
// before) with the airfoil, the files and the state around them.
struct RibProject : RibValues {
    RibValues& values() { return *this; }
    const RibValues& values() const { return *this; }

    // unit and files
    Unit lengthUnit = Unit::Millimetres;  // the unit lengths are typed and shown in
    std::string airfoilPath;
    std::string projectPath;
    std::string projectFileName;
    std::string lastProjectFolder;
    std::string airfoilFolder;
    std::string generatedAirfoilFolder;
    std::string lastAirfoilFolder;

    // state flags
    bool airfoilLoaded = false;
    bool modified = false;
    bool saved = false;
    bool loadingProject = false;
    bool airfoilReadOk = false;
    bool keepAirfoil1 = false;
    bool invertAirfoil = false;
    bool showSheetingLines = true;
    bool compareMode = false;
    bool thicknessCamberMode = false;
    bool simplePlotMode = false;

    Airfoil airfoil;

    // The thickness and camber tool's new airfoil (fractions of the chord),
    // 0 until applied and again after every airfoil load.
    double newThickness = 0;
    double newCamber = 0;
    std::array<double, kStationCount> newUpperAt{};
    std::array<double, kStationCount> newLowerAt{};

    Unit unit() const { return lengthUnit; }
    // " mm" or " in": what follows a length shown in the unit in force.
    std::string unitSuffix() const { return std::string(unitSuffixOf(lengthUnit)); }
    bool inches() const { return unit() == Unit::Inches; }
};

// Leading-edge stock plus trailing-edge stock fit in the chord (checked before every redraw).
bool stocksFitChord(const RibProject& p);

// Resets the features and parameters of a project clear: every spar and hole
// slot 0..last to the empty entry, both last indices 0, stocks and square,
// foam and heel values, washout, base mode, inserted text. Chord, sheeting
// and the leading-edge stock text are kept (its millimetres are read again
// from the text, in the unit in force; a malformed text counts in errors).
void clearFeatures(RibProject& p, EntryErrors& errors);

// Location from the leading edge of a spar or hole position: a length, or a
// percentage of the chord when the text ends in "%"; measured from the
// trailing edge when fromTE is not LeadingEdge.
float positionFromLE(const LengthEntry& position, MeasuredFrom fromTE, float chordMm);
// Refreshes positionFromLE of every entry in use.
void updateFeatureLocations(RibProject& p);

// Default inserted text: "<airfoil> <chordWord> : <chord text>", or, with a
// washout and a base drawn, "<airfoil> <washoutWord> <washout>° <chordWord> : <chord text>".
// chordWord is "FrmInsText"/"6" (the heel dialog passes "FrmTalon"/"3"),
// washoutWord is "FrmInsText"/"7".
std::string defaultTextContent(const RibProject& p, std::string_view chordWord, std::string_view washoutWord);
// Rebuilds text.content by the default rule when the project is modified and
// the user has not typed the text. Returns whether it was rebuilt.
bool rebuildTextContent(RibProject& p, const Texts& texts);

}  // namespace morvaine
