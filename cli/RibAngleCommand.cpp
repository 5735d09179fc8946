/*
 * Shared by the oblique and incline commands: loads an airfoil into a tool as the selection dialog
 * would, and turns a tool's outcome into an exit status after telling every recorded message on
 * stderr.
 */
#include "RibAngleCommand.h"

#include <iostream>

#include "RibOptions.h"
#include "commands.h"
#include "airfoil/AirfoilLoading.h"

namespace morvaine::cli {

bool chooseToolAirfoil(const std::string& path, const Texts& texts, RibAngleToolBase& tool, std::string& error) {
    const AirfoilLoadResult r = loadAirfoil(path, AirfoilLoadOptions{false});
    if (!r.opens()) {
        const std::string problem = loadProblemText(r, texts);
        error = path + ": " + (problem.empty() ? "cannot be opened" : terminalText(problem));
        return false;
    }
    tellLoadNotes(path, r, texts);
    tool.airfoilChosen(r.airfoil);
    return true;
}

int toldOutcome(const char* command, const RecordingPlatform& platform, RibAngleOutcome outcome) {
    for (const MessageRequest& m : platform.messages)
        std::cerr << "morvaine-cli " << command << ": " << m.title << ": " << terminalText(m.text) << "\n";
    switch (outcome) {
    case RibAngleOutcome::Written: return kExitOk;
    case RibAngleOutcome::WriteFailed: return kExitFailure;
    case RibAngleOutcome::Refused:
    case RibAngleOutcome::Cancelled: break;
    }
    // Refused and Cancelled, and any value the switch does not list, give the usage status.
    return kExitUsage;
}

}  // namespace morvaine::cli
