#include "OffscreenApplication.h"

#include <stdlib.h>

#include "text/TextHelpers.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace morvaine::cli {
namespace {

// Without a login session (cron, ssh as root, a container) XDG_RUNTIME_DIR is
// unset and Qt warns on stderr before falling back to a shared folder of its
// own. A private folder (mkdtemp makes it 0700) for this run only keeps the
// batch output clean; it goes when the program ends.
class PrivateRuntimeFolder {
public:
    PrivateRuntimeFolder() {
        if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
        std::error_code ec;
        const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
        if (ec) return;
        std::string pattern = (temp / "morvaine-runtime-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) return;
        folder_ = pattern;
        // Gone on SIGTERM or Ctrl+C too (when Qt has left nothing in it).
        removeOnTermination(folder_);
        qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(folder_));
    }
    ~PrivateRuntimeFolder() {
        if (folder_.empty()) return;
        keepOnTermination(folder_);
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    PrivateRuntimeFolder(const PrivateRuntimeFolder&) = delete;
    PrivateRuntimeFolder& operator=(const PrivateRuntimeFolder&) = delete;

private:
    std::string folder_;
};

}  // namespace

std::unique_ptr<QGuiApplication> startOffscreenApplication() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Destroyed after main returns, so after the application it serves.
    static const PrivateRuntimeFolder runtimeFolder;
    // Qt keeps argc and argv for the application's lifetime.
    static int argc = 1;
    static char name[] = "morvaine-cli";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace morvaine::cli
