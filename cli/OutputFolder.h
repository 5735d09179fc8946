// The folder a batch command writes into (-o DIR, or the folder of -o FILE):
// made when missing, as `mkdir -p` would, once every check has passed, so
// that a refusal leaves nothing behind; taken back when the writing fails
// (at the end of its scope, after the files staged in it are gone).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace morvaine::cli {

class OutputFolder {
public:
    OutputFolder() = default;
    OutputFolder(const OutputFolder&) = delete;
    OutputFolder& operator=(const OutputFolder&) = delete;
    ~OutputFolder();

    // Makes folder and its missing parents; false with error (naming the
    // folder and why) when one cannot be made. The folders made are removed
    // again, when empty, on a termination signal or at the end of the scope
    // unless kept.
    bool make(const std::filesystem::path& folder, std::string& error);
    // The files are written: the folders made stay.
    void keep() noexcept;

private:
    void removeMade() noexcept;
    std::vector<std::filesystem::path> made_;  // innermost first
};

}  // namespace morvaine::cli
