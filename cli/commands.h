// Batch commands of morvaine-cli. Each command file registers itself with a
// static CliCommandRegistration, so adding a command never touches main.cpp.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace morvaine::cli {

// Exit codes shared by every command.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // the job itself failed (file not written, ...)
inline constexpr int kExitUsage = 2;    // bad options, refused input

struct CliCommand {
    std::string name;
    std::string synopsis;  // one line for --help
    std::function<int(const std::vector<std::string>& args)> run;
};

std::vector<CliCommand>& commandRegistry();

// Commands that draw through Qt run in the companion program morvaine-cli-qt,
// installed beside this one, so that the plain commands start without loading
// Qt's libraries. Replaces the current process; returns only on failure.
// Part of morvaine-cli only (QtCompanion.cpp).
int runInQtCompanion(const std::string& command, const std::vector<std::string>& args);

struct CliCommandRegistration {
    explicit CliCommandRegistration(CliCommand command) {
        commandRegistry().push_back(std::move(command));
    }
};

}  // namespace morvaine::cli
