// The rib components file (.mrv): every rib parameter as typed, the spar and
// hole lists, the inserted text and the airfoil's file name, one field per
// line, lines ended by CR LF. The current layout starts with kMrvHeader; an
// earlier layout is recognised, kept as NAME.mrv.bak (or .bak1, ...) and converted.
//
// Two levels: pure functions on bytes and texts (projectFileText,
// parseProjectFile), used by the tests and the fuzz target; file operations
// (writeProjectFile, readProjectFile, findAirfoilFile). The open and save
// commands are in commands/ProjectCommands.h.
#pragma once

#include <cstdint>
#include <filesystem>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "project/RibProject.h"
#include "rules/RuleNotes.h"
#include "text/Errors.h"
#include "units/LengthText.h"

namespace morvaine {

class Texts;

inline constexpr std::string_view kMrvHeader = "MRV V3.0 -02 Caution don't delete this file !!";
inline constexpr std::string_view kMrvHeaderPrefix = "MRV V3.0";  // what tells the current layout
inline constexpr std::string_view kMrvTrailer = "End of File V 3.0.02 modif 02/10/2002";
inline constexpr std::string_view kMrvTrailerPrefix = "End of File";
inline constexpr std::string_view kMrvBackupSuffix = ".bak";
// The structure of a built-up wing follows the end line, where a reader of
// the layout before it stops reading: such a reader opens the rib without it.
// A rib without any structure is written without the block, as before.
inline constexpr std::string_view kMrvStructureHeader = "Structure";
inline constexpr std::string_view kMrvStructureTrailer = "End of Structure";
// A rib components file holds a few hundred short lines; anything much larger is not one.
inline constexpr std::size_t kMrvMaxFileBytes = 1u << 20;

// Error numbers of a refused rib components file, besides those of errors.h.
namespace mrverr {
inline constexpr int kInputPastEnd = 62;        // the file ends before its last line
inline constexpr int kInvalidFormat = 321;      // not a rib components file, or a damaged one
}  // namespace mrverr

enum class ProjectLayout { Current, Earlier };

// Everything a rib components file holds, as texts and numbers; the
// millimetre values are computed when the fields are applied to a project,
// in the unit in force. Fields the earlier layout lacks are left at the
// values of a cleared project (std::nullopt where a cleared project keeps a
// settings value).
struct ProjectFileFields {
    ProjectLayout layout = ProjectLayout::Current;
    std::string airfoilFileName;  // line 2: the name searched for
    std::string airfoilName;      // line 3
    std::string textContent;
    std::string textX = "0", textY = "0";
    std::string chord = "0", sheeting = "0", leStock = "0";
    std::string squareSize = "0", squareAxisX = "0", squareAxisY = "0";
    std::string wireCompensation = "0";
    std::optional<double> wireCompensationMm;  // earlier layout: a number, its text stays "0"
    LeadingEdgeKind leKind = LeadingEdgeKind::Stock;
    std::vector<Spar> spars;  // texts and codes only (entries 0..sparLast)
    std::vector<Hole> holes;
    std::string heelLength1 = "0", heelLength2 = "0", heelHeight = "0";
    std::string teStock = "0";
    std::uint8_t stationLineCount = 0;
    float washout = 0;
    std::string foamChordHeight = "0";
    std::optional<std::string> foamTotalHeight;
    std::string foamFrontMargin = "0", foamRearMargin = "0";
    BaseMode baseMode = BaseMode::None;
    SurfaceSide teCutSide = SurfaceSide::Upper;
    // The line (from 1) each spar's and hole's entry starts on.
    std::vector<std::size_t> sparLines, holeLines;
    // The structure block's texts and codes (millimetres are set on apply), and its first line.
    std::optional<StructureValues> structure;
    std::size_t structureLine = 0;
};

struct ProjectFileParse {
    std::optional<ProjectFileFields> fields;  // empty: refused
    ErrorInfo refusal;                        // number and description when refused
    bool ok() const { return fields.has_value(); }
};

// --- pure functions --------------------------------------------------------------

// The file's text in the current layout, from the project state. A line break
// inside a text would shift every later line, so it is written as a blank.
std::string projectFileText(const RibProject& project);

// Reads either layout from a file's bytes. The current layout is told by the
// first 8 characters of line 1; anything else must be the earlier layout
// exactly (number lines that read as numbers, counts that fit the tables,
// loops that end where the layout says, nothing after the last field) or it
// is refused. Lines end with CR LF, CR or LF; a line that is not valid UTF-8
// is taken as Windows-1252. A length line holding a word that is no number
// (nan, inf, 1.#QNAN) or a length beyond kMaxLengthMm in unit is refused
// with its line, as is a chord that is not greater than 0.
ProjectFileParse parseProjectFile(std::string_view bytes, Unit unit = Unit::Millimetres);

// A spar or hole of the file that its editor's rule refuses, with its line.
struct FileValueRefusal {
    std::size_t line = 0;
    RuleNote note;
};

// Puts the fields into a cleared project: texts as read, millimetres parsed
// in the project's unit (a malformed inch text counts in errors), heel lengths by lengthOrPercent on the file's chord, and the
// values derived from them (spar and hole locations, heel total length,
// foam length). airfoil.name and airfoil.extension come from lines 3 and 2.
// Returns the first spar or hole the entry rules refuse: such a file is
// refused, as drawing it would fail.
std::optional<FileValueRefusal> applyProjectFile(const ProjectFileFields& fields, RibProject& project,
                                                 EntryErrors& errors);
// The refusal told as a damaged file, its line and the editor's message.
ErrorInfo fileValueRefusalInfo(const FileValueRefusal& refusal, const Texts& texts);

// A name read from a file is a file name, never a path: no separator, not
// "." or "..", no control character, not empty.
bool isPlainFileName(std::string_view name);

// --- files -----------------------------------------------------------------------

// The current layout to project.projectPath. Throws MorvaineError.
void writeProjectFile(const RibProject& project);

// The bytes of a rib components file, at most kMrvMaxFileBytes. Throws
// MorvaineError (53 missing, 75 unreadable or not a plain file, 321 too large).
std::string readProjectBytes(const std::filesystem::path& path);

// Reads project.projectPath into the (cleared) project, in either layout;
// an earlier-layout file is left as it is (see convertEarlierProjectFile).
// Throws MorvaineError for a file that cannot be read or is refused.
ProjectLayout readProjectFile(RibProject& project, EntryErrors& errors);

// How many numbered backups (NAME.mrv.bak1, ...) are tried after NAME.mrv.bak.
inline constexpr int kMrvMaxBackups = 999;

// Converts an earlier-layout file once it has been opened into project: its
// original bytes go to projectPath + ".bak", or the first of ".bak1",
// ".bak2", ... that does not exist (an existing backup is never replaced),
// then the file is written again in the current layout with its line 2 (the
// airfoil file name) as it was. Returns the backup's path. Throws
// MorvaineError when either write fails (the original stays as it was).
std::string convertEarlierProjectFile(const ProjectFileFields& fields, std::string_view originalBytes,
                                      const RibProject& project);

// The airfoil file `name` in folder or its sub-folders, depth-first with the
// sub-folders in name order; a later match replaces an earlier one, so the
// deepest, last one wins. In each folder the exact name is looked for first,
// then a name equal but for letter case. Folders are visited once each
// (symbolic links cannot make it loop). Nothing for an empty folder or a name
// that is not a plain file name. ThisFolderOnly skips the sub-folders. The
// search stops at the limits below (a folder such as "/" would otherwise be
// read to its end): what it found until then is the answer.
struct FolderSearchLimits {
    int depth = 16;                           // sub-folder levels below the folder
    int folders = 20000;                      // folders read
    std::chrono::milliseconds time{2000};     // spent reading them
};
enum class FolderSearch { WithSubFolders, ThisFolderOnly };
std::optional<std::string> findAirfoilFile(const std::string& folder, std::string_view name,
                                           FolderSearch search = FolderSearch::WithSubFolders);
// Every match of that search, in its order (the last one is the one used).
std::vector<std::string> findAirfoilFiles(const std::string& folder, std::string_view name,
                                          FolderSearch search = FolderSearch::WithSubFolders);

// The search of a rib's airfoil over several folders in turn: the first
// folder with a match gives the file used (by findAirfoilFile's rule); the
// other files of that name in every folder listed are kept too, so that the
// user can be told which one was taken when there are several.
struct AirfoilSearchStep {
    std::string folder;
    FolderSearch search = FolderSearch::WithSubFolders;
};
struct AirfoilFileSearch {
    std::optional<std::string> used;
    std::vector<std::string> others;    // the same file reached twice is listed once
    std::vector<std::string> cutShort;  // the folders whose search stopped at a limit
};
AirfoilFileSearch searchAirfoilFile(const std::vector<AirfoilSearchStep>& steps, std::string_view name,
                                    const FolderSearchLimits& limits = {});

}  // namespace morvaine
