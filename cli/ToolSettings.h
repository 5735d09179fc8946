// What the wing-tool commands (ribset, taper) start from: the program folder
// (--home DIR), its settings and language, and the unit (--unit mm|in, by
// default the settings' unit). Their boxes' texts go to the tools as typed.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/WindowlessPlatform.h"
#include "project/RibProject.h"
#include "project/Settings.h"
#include "text/Texts.h"

namespace morvaine::cli {

struct ToolSettings {
    RibProject project;  // unit, rib and chord words, folders
    Settings settings;   // pens and page values of the settings file
    std::shared_ptr<const Texts> texts;
};

// The settings of the program folder in force over the built-in defaults
// (these alone when the folder holds no settings file, or one whose first
// start is not done). False with the reason in error when a settings file is
// there but cannot be used (binary, UTF-16 or UTF-32, unreadable, not a
// file): a batch job is never run on values its user did not choose. A length
// the file holds that cannot be used is told on stderr; its built-in value serves.
bool readBatchSettings(RibProject& project, Settings& settings, std::string& error);

// The unit of the rib from now on: every length already read (the settings'
// defaults) keeps its millimetres and is written in the new unit, so that a
// 1.5 mm sheeting never becomes 1.5 in.
void switchUnit(RibProject& project, Unit unit);

// False with a message in error for a bad --home or --unit.
bool loadToolSettings(const std::optional<std::string>& home, const std::optional<std::string>& unit,
                      ToolSettings& out, std::string& error);

// A text typed into a box that takes only the keys of kind: false with a
// message naming option in error otherwise.
bool boxAccepts(const char* option, const std::string& text, EntryKind kind, Unit unit, std::string& error);

// Keeps every message the tool shows, to be told on stdout or stderr; a
// question is answered No, the file dialogs and the input box as set.
class RecordingPlatform final : public WindowlessPlatform {
public:
    std::vector<MessageRequest> messages;
    using PlatformServices::message;
    MessageAnswer message(const MessageRequest& request) override {
        messages.push_back(request);
        return request.buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
    }
    // What the input box answers (the name printed on the taper sheet); none: cancel.
    std::optional<std::string> inputAnswer;
    // What the save dialog answers (the -o path); none: cancel.
    std::optional<std::string> saveAnswer;
    std::optional<std::string> saveFile(const FileDialogRequest&) override { return saveAnswer; }

protected:
    std::optional<std::string> askInput(const std::string&, const std::string&, const std::string&) override {
        return inputAnswer;
    }
};

// A message's text for a terminal: each CR LF, LF CR or lone CR as one line end.
std::string terminalText(const std::string& text);

}  // namespace morvaine::cli
