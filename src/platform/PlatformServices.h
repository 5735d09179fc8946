// What the logic asks of the windowing toolkit: message boxes, file dialogs,
// a folder picker, an input box and the busy pointer. The Qt build provides
// the real services; tests hand in a scripted fake.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace morvaine {

enum class MessageIcon { None, Information, Warning, Question, Error };
// SaveDiscardCancel: the question before unsaved changes are lost.
enum class MessageButtons { Ok, YesNo, RetryCancel, SaveDiscardCancel };

// Values follow the old answer codes so that they can be kept as numbers;
// Save and Discard come after them.
enum class MessageAnswer : std::uint8_t { Ok = 1, Cancel = 2, Retry = 4, Yes = 6, No = 7, Save = 8, Discard = 9 };

// The answer's number in the old answer codes.
constexpr std::uint8_t answerCode(MessageAnswer a) { return static_cast<std::uint8_t>(a); }

struct MessageRequest {
    std::string text;  // may hold CR, LF or CR LF line breaks
    MessageIcon icon = MessageIcon::Information;
    MessageButtons buttons = MessageButtons::Ok;
    int defaultButton = 0;  // 0 = first button, 1 = second, 2 = third
    std::string title;
    // The first button's text instead of the toolkit's own ("Repair and open"
    // for Yes); empty keeps it.
    std::string firstButtonText;
};

struct FileDialogRequest {
    std::string title;
    std::string filter;       // description/pattern pairs, each followed by "|": "(*.dxf)|*.dxf|"
    int filterIndex = 1;      // 1-based pair selected at first
    std::string initialFolder;
    std::string proposedName; // may be empty
    std::string defaultExtension;  // without the dot; added to a name typed without one
    bool overwritePrompt = false;  // ask before replacing an existing file (every save dialog)
};

// The help window's page and its texts, in the user's language.
struct HelpRequest {
    std::string page;      // full path of the page to show
    std::string contents;  // the contents page, full path (empty when missing)
    std::string index;     // the index page, full path (empty when missing)
    std::string title;     // the window's title: "Help"
    std::string contentsLabel, indexLabel, backLabel, forwardLabel, searchLabel, nothingFound;
};

class PlatformServices {
public:
    virtual ~PlatformServices() = default;

    // Blocks until answered.
    virtual MessageAnswer message(const MessageRequest& request) = 0;
    MessageAnswer message(std::string text, MessageIcon icon, MessageButtons buttons,
                          std::string title, int defaultButton = 0) {
        return message(MessageRequest{std::move(text), icon, buttons, defaultButton, std::move(title), {}});
    }

    // Full path of the chosen file; nullopt when the user cancelled.
    virtual std::optional<std::string> openFile(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> saveFile(const FileDialogRequest& request) = 0;

    // A folder without trailing separator; nullopt when cancelled.
    virtual std::optional<std::string> pickFolder(const std::string& caption) = 0;

    // The typed text; nullopt on cancel and on an empty answer, which counts as cancel.
    std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                        const std::string& proposed) {
        auto answer = askInput(prompt, title, proposed);
        if (answer && answer->empty()) return std::nullopt;
        return answer;
    }

    virtual void setBusy(bool busy) = 0;

    // The help window at a page, brought to the front when already open; a
    // program without windows shows no help.
    virtual void showHelp(const HelpRequest& request) { (void)request; }
    // Closes the help window (at the end of the program).
    virtual void closeHelp() {}

    // The open and save dialogs and the folder picker: the desktop's own
    // (native) or the toolkit's.
    virtual void setNativeFileDialogs(bool native) { (void)native; }

    // The toolkit's own texts (Yes, No, Cancel, the file dialogs) in the
    // language of this code ("fr", "en"); an empty code leaves them as built.
    virtual void setToolkitLanguage(const std::string& code) { (void)code; }

protected:
    // The raw input box: nullopt on cancel, else the text as typed (possibly empty).
    virtual std::optional<std::string> askInput(const std::string& prompt, const std::string& title,
                                                const std::string& proposed) = 0;
};

// Busy pointer for the lifetime of the guard, normal again on every way out.
class BusyPointer {
public:
    explicit BusyPointer(PlatformServices& p) : p_(p) { p_.setBusy(true); }
    ~BusyPointer() { p_.setBusy(false); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    PlatformServices& p_;
};

}  // namespace morvaine
