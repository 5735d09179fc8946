// Scripted stand-in for the toolkit's dialogs: answers come from queues set
// up by the test, and every message and dialog request is recorded.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/PlatformServices.h"

namespace morvaine::test {

class FakePlatform : public PlatformServices {
public:
    // Scripted answers, used in order. An empty message queue answers with the
    // default button; empty dialog queues answer cancel.
    std::deque<MessageAnswer> messageAnswers;
    std::deque<std::optional<std::string>> openFileAnswers;
    std::deque<std::optional<std::string>> saveFileAnswers;
    std::deque<std::optional<std::string>> folderAnswers;
    std::deque<std::optional<std::string>> inputAnswers;

    struct InputRequest {
        std::string prompt, title, proposed;
    };

    // What was shown.
    std::vector<MessageRequest> messages;
    std::vector<FileDialogRequest> openRequests;
    std::vector<FileDialogRequest> saveRequests;
    std::vector<std::string> folderCaptions;
    std::vector<InputRequest> inputRequests;
    std::vector<bool> busyChanges;  // every setBusy call in order
    bool busy = false;
    std::vector<HelpRequest> helpShown;  // every help page opened, in order
    int helpClosed = 0;                  // closeHelp calls
    bool nativeFileDialogs = false;
    void setNativeFileDialogs(bool native) override { nativeFileDialogs = native; }
    std::string toolkitLanguage;  // the last code the toolkit's texts were set to
    void setToolkitLanguage(const std::string& code) override { toolkitLanguage = code; }

    MessageAnswer message(const MessageRequest& request) override;
    using PlatformServices::message;
    std::optional<std::string> openFile(const FileDialogRequest& request) override;
    std::optional<std::string> saveFile(const FileDialogRequest& request) override;
    std::optional<std::string> pickFolder(const std::string& caption) override;
    void setBusy(bool b) override;
    void showHelp(const HelpRequest& request) override { helpShown.push_back(request); }
    void closeHelp() override { ++helpClosed; }

    const MessageRequest& lastMessage() const { return messages.back(); }

protected:
    std::optional<std::string> askInput(const std::string& prompt, const std::string& title,
                                        const std::string& proposed) override;
};

// The answer a button set gives for its first (0) or second (1) button.
MessageAnswer buttonAnswer(MessageButtons buttons, int index);

}  // namespace morvaine::test
