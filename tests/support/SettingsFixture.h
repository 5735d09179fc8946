// A temporary program folder and home folder for tests that read and write
// settings, language files and the per-user store. Restores HOME, the
// program folder and the failure handler afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "settings/ProgramFolder.h"
#include "formats/IniFile.h"

namespace morvaine::test {

// Binary mode returns CR LF bytes unchanged. A missing file gives an empty string.
inline std::string readWhole(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Writes the exact bytes, embedded NULs included, and replaces any earlier content.
inline void writeWhole(const std::filesystem::path& p, std::string_view content) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

// home and program both sit under one root, so a single remove_all in TearDown deletes everything.
class TempFolders : public ::testing::Test {
protected:
    std::filesystem::path root, home, program;

    void SetUp() override {
        std::random_device rd;
        root = std::filesystem::temp_directory_path() /
               ("morvaine-settings-" + std::to_string(rd()) + std::to_string(rd()));
        home = root / "home";
        program = root / "program";
        std::filesystem::create_directories(home);
        std::filesystem::create_directories(program);
        // The optional tells an unset HOME apart from an empty one, so TearDown can unset it again
        // rather than set it to "".
        if (const char* h = std::getenv("HOME")) savedHome_ = h;
        ::setenv("HOME", home.c_str(), 1);
        savedFolder_ = programFolder();
        setProgramFolder(program);
        // The handler is reset both here and in TearDown, so a handler set by one test never
        // reaches the next.
        setIniFailureHandler(nullptr);
    }

    void TearDown() override {
        setIniFailureHandler(nullptr);
        setProgramFolder(savedFolder_);
        if (savedHome_)
            ::setenv("HOME", savedHome_->c_str(), 1);
        else
            ::unsetenv("HOME");
        std::error_code ec;
        // Gives the owner its rights on root back in case a test removed them, so remove_all can
        // delete the entries. Failures are ignored through ec.
        std::filesystem::permissions(root, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(root, ec);
    }

    std::filesystem::path settingsFile() const { return program / "morvaine.ini"; }

private:
    std::optional<std::string> savedHome_;
    std::filesystem::path savedFolder_;
};

}  // namespace morvaine::test
