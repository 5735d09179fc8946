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

// Keeps every message, as RecordingPlatform does; the save dialog answers
// with the -o path.
class SavingPlatform final : public WindowlessPlatform {
public:
    std::vector<MessageRequest> messages;
    std::optional<std::string> saveAnswer;
    using PlatformServices::message;
    MessageAnswer message(const MessageRequest& request) override {
        messages.push_back(request);
        return request.buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
    }
    std::optional<std::string> saveFile(const FileDialogRequest&) override { return saveAnswer; }
};

// Loads FILE into the tool; false with a message in error when it does not open.
bool chooseToolAirfoil(const std::string& path, const Texts& texts, RibAngleToolBase& tool, std::string& error);

// The exit status of an outcome; every message the tool showed goes to stderr.
int toldOutcome(const char* command, const SavingPlatform& platform, RibAngleOutcome outcome);

}  // namespace morvaine::cli
