// Platform services for code that runs without a window (batch commands,
// benchmarks, fuzz targets): no file dialog, folder picker or input box is
// ever shown, each answers as cancelled. What becomes of a message is the
// derived class's choice.
#pragma once

#include <optional>
#include <string>

#include "platform/PlatformServices.h"

namespace morvaine {

class WindowlessPlatform : public PlatformServices {
public:
    using PlatformServices::message;
    std::optional<std::string> openFile(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> saveFile(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> pickFolder(const std::string&) override { return std::nullopt; }
    void setBusy(bool) override {}

protected:
    std::optional<std::string> askInput(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
};

}  // namespace morvaine
