/*
 * Answers each dialog call from the queues the test fills, in order, after recording the request,
 * so a test both steers the outcome and checks what was shown. An empty message queue falls back
 * to the answer of the request's default button. Empty file, folder and input queues give an empty
 * optional, which reads as cancel.
 */
#include "FakePlatform.h"

namespace morvaine::test {

namespace {
// Pops the next scripted answer. An empty queue gives nullopt, and so does a queued nullopt, so
// both cancel.
std::optional<std::string> take(std::deque<std::optional<std::string>>& q) {
    if (q.empty()) return std::nullopt;
    auto a = q.front();
    q.pop_front();
    return a;
}
}  // namespace

MessageAnswer buttonAnswer(MessageButtons buttons, int index) {
    switch (buttons) {
        case MessageButtons::Ok: return MessageAnswer::Ok;
        // Only index 1 picks the second button here; 0 and any other index give the first.
        case MessageButtons::YesNo: return index == 1 ? MessageAnswer::No : MessageAnswer::Yes;
        case MessageButtons::RetryCancel: return index == 1 ? MessageAnswer::Cancel : MessageAnswer::Retry;
        case MessageButtons::SaveDiscardCancel:
            // Index 2 gives Cancel, 1 gives Discard, and anything else gives Save.
            return index == 2 ? MessageAnswer::Cancel : index == 1 ? MessageAnswer::Discard : MessageAnswer::Save;
    }
    return MessageAnswer::Ok;
}

MessageAnswer FakePlatform::message(const MessageRequest& request) {
    messages.push_back(request);
    if (messageAnswers.empty()) return buttonAnswer(request.buttons, request.defaultButton);
    auto a = messageAnswers.front();
    messageAnswers.pop_front();
    return a;
}

std::optional<std::string> FakePlatform::openFile(const FileDialogRequest& request) {
    openRequests.push_back(request);
    return take(openFileAnswers);
}

std::optional<std::string> FakePlatform::saveFile(const FileDialogRequest& request) {
    saveRequests.push_back(request);
    return take(saveFileAnswers);
}

std::optional<std::string> FakePlatform::pickFolder(const std::string& caption) {
    folderCaptions.push_back(caption);
    return take(folderAnswers);
}

void FakePlatform::setBusy(bool b) {
    busy = b;
    busyChanges.push_back(b);
}

std::optional<std::string> FakePlatform::askInput(const std::string& prompt, const std::string& title,
                                                  const std::string& proposed) {
    inputRequests.push_back({prompt, title, proposed});
    return take(inputAnswers);
}

}  // namespace morvaine::test
