// What the oblique and incline commands share: the airfoil loaded as the
// selection dialog loads it, the output name given as the save dialog's
// answer, and the tool's messages told on stderr.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ToolSettings.h"
#include "tools/RibAngleTools.h"

namespace morvaine::cli {

// Loads FILE into the tool; false with a message in error when it does not open.
bool chooseToolAirfoil(const std::string& path, const Texts& texts, RibAngleToolBase& tool, std::string& error);

// The exit status of an outcome; every message the tool showed goes to stderr.
int toldOutcome(const char* command, const RecordingPlatform& platform, RibAngleOutcome outcome);

}  // namespace morvaine::cli
