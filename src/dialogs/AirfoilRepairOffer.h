// "Repair and open": what the airfoil selection dialog's Open and the
// main window's opening of a file (recent files) offer when the reader
// refuses a file the repair can make sound. The repaired copy is written
// beside the original as NAME-repaired.dat, or into the folder of generated
// airfoils when that folder cannot be written; never over the original, and
// over an earlier copy only when the user says so.
#pragma once

#include <string>
#include <vector>

#include "airfoil/AirfoilReader.h"
#include "airfoil/AirfoilRepair.h"

namespace morvaine {

class PlatformServices;
class Texts;

struct RepairOffer {
    enum class Outcome {
        NotRepairable,  // nothing was shown: the caller tells the refusal as always
        Declined,       // the user kept the file as it is, or the copy could not be written (told)
        Written,        // copyPath holds the repaired copy
    };
    Outcome outcome = Outcome::NotRepairable;
    std::string copyPath;
    std::vector<AirfoilRepairChange> changes;
};

// Where the repaired copy of original goes: beside it when its folder can be
// written, else in generatedFolder (when given).
std::string repairedCopyTarget(const std::string& original, const std::string& generatedFolder);

// Tries the repair of the refused file at path; when it can be repaired asks,
// with the refusal's message, whether to repair and open, and on Yes writes
// the copy. caption titles the messages.
RepairOffer offerAirfoilRepair(const std::string& path, const AirfoilRefusal& refusal,
                               const std::string& generatedFolder, PlatformServices& platform, const Texts& texts,
                               const std::string& caption);

// After the copy was opened: where it is and what was changed.
void tellRepairedCopy(const RepairOffer& offer, PlatformServices& platform, const Texts& texts,
                      const std::string& caption);

}  // namespace morvaine
