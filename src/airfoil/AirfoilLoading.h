// Loading an airfoil file: read it, check that it can be opened, prepare it.
// Every place that opens an airfoil file (the selection dialog, the recent
// files, a rib components file, the batch commands) goes through loadAirfoil
// and words the outcome its own way; nothing here shows anything.
#pragma once

#include <string>
#include <vector>

#include "airfoil/Airfoil.h"
#include "airfoil/AirfoilPreparation.h"
#include "airfoil/AirfoilReader.h"
#include "airfoil/AirfoilRepair.h"
#include "text/Errors.h"

namespace morvaine {

class Texts;
struct RibProject;

enum class AirfoilLoadStatus {
    Unreadable,         // the file could not be read: error
    Refused,            // a reading rule refused it: refusal; the title as far as read
    TooFewPoints,       // read, but 4 points or fewer cannot be opened: refusal (frmopen/23), the points
    Checked,            // read and checked; the preparation was left to the caller
    Prepared,           // read, checked and prepared
    PreparationFailed,  // read and checked; a preparation step failed: preparation.failures
};

struct AirfoilLoadOptions {
    // The main window prepares after it has set its caption, its recent list
    // and the chord, and reports each failure itself; it asks for the read and
    // the check only, and the load ends at Checked.
    bool prepare = true;
    // A file the reader refuses is repaired in memory when it can be
    // (airfoil/AirfoilRepair.h); the load then goes on with the repaired points.
    bool repair = false;
};

struct AirfoilLoadResult {
    AirfoilLoadStatus status = AirfoilLoadStatus::Unreadable;
    // name and extension from the path whatever the outcome; title unless
    // Unreadable; the points when the reader accepted the file; the tables
    // when prepared (as far as the preparation got when it failed).
    Airfoil airfoil;
    AirfoilRefusal refusal;   // Refused, TooFewPoints
    ErrorInfo error;          // Unreadable: 52 bad name, 53 not found, 75 access error, 7 out of memory
    PrepareResult preparation;  // Prepared, PreparationFailed
    // What the repair changed, when the file was opened repaired; empty otherwise.
    std::vector<AirfoilRepairChange> repairs;
    // Text after the last point, which is not read (AirfoilReadResult).
    int endPointLine = 0;
    int unreadFromLine = 0;

    // The reader accepted the file: the points are there, however few.
    bool readAccepted() const;
    // Refused or TooFewPoints: the refusal says why.
    bool refused() const;
    // More than 4 points: the file can be opened (Checked, Prepared, PreparationFailed).
    bool opens() const;
};

// Reads the file at path (a file of the same folder whose name differs only in
// letter case serves when the exact name is missing), checks it and prepares it.
AirfoilLoadResult loadAirfoil(const std::string& path, const AirfoilLoadOptions& options = {});

// Copies what the reader gave (title, point count, points) into airfoil; its
// name, extension and prepared tables stay until the caller prepares it.
void copyReadPoints(Airfoil& airfoil, const Airfoil& read);

// FichierLecture: loadAirfoil on project.airfoilPath, into project.airfoil,
// whose name and extension stay (a rib components file gives its own). Sets
// airfoilReadOk when the reader accepted the file; a refusal leaves no points
// 0 and lowers loadingProject, a file that cannot be read leaves the title. The
// caller shows the refusal or the error report (" Open/FichierLecture") and
// clears the project.
AirfoilLoadResult FichierLecture(RibProject& project, const AirfoilLoadOptions& options = {});

// "error 6, Overflow ( Calcul/Alocate)", as the batch program tells a failure.
std::string failureText(const CalcFailure& failure);

// What the batch program tells, after the file's name, of a load that cannot
// be drawn: the read error ("error 53, File not found"), the refusal's message,
// or the first preparation failure. Empty when the load went through.
std::string loadProblemText(const AirfoilLoadResult& result, const Texts& texts);
// The warning that text after the last point was not read; empty when the
// file ends with its last point.
std::string unreadTailText(const AirfoilLoadResult& result, const Texts& texts);

}  // namespace morvaine
