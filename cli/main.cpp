/*
 * Dispatches morvaine-cli's command line. Help and version requests are answered here, and any
 * other first word is looked up by name in the registry that command files fill through static
 * registrations. The remaining arguments go to that command's run function, whose return value
 * becomes the exit status. An exception escaping a command becomes kExitFailure with its message
 * on stderr; no arguments or an unknown command print the help on stderr with kExitUsage.
 */
#include "commands.h"

#include "text/TextHelpers.h"
#include <algorithm>
#include <iostream>

#include "morvaine/Version.h"

namespace morvaine::cli {

// A function-local static is built on first use, so registrations running during static
// initialisation in other files find it ready, whatever order those files initialise in.
std::vector<CliCommand>& commandRegistry() {
    static std::vector<CliCommand> registry;
    return registry;
}

namespace {

void printHelp(std::ostream& out) {
    out << "morvaine-cli " << MORVAINE_VERSION
        << " - wing-rib templates from airfoil coordinate files, without the window\n\n"
           "Usage: morvaine-cli COMMAND [OPTIONS]\n"
           "       morvaine-cli --help | --version\n\n"
           "Commands:\n";
    // Sorted on a copy, so the registry's own order, which main searches, is left as registered.
    auto commands = commandRegistry();
    std::sort(commands.begin(), commands.end(),
              [](const CliCommand& a, const CliCommand& b) { return a.name < b.name; });
    if (commands.empty())
        out << "  (none yet)\n";
    for (const auto& c : commands)
        out << "  " << c.synopsis << "\n";
}

}  // namespace
}  // namespace morvaine::cli

int main(int argc, char** argv) {
    using namespace morvaine::cli;
    // A job stopped by SIGTERM or Ctrl+C leaves no half-written temporary behind.
    morvaine::cleanUpOnTermination();
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        printHelp(std::cerr);
        return kExitUsage;
    }
    const std::string& first = args.front();
    if (first == "--help" || first == "-h" || first == "help") {
        printHelp(std::cout);
        return kExitOk;
    }
    if (first == "--version" || first == "-V") {
        std::cout << "morvaine-cli " << MORVAINE_VERSION << "\n";
        return kExitOk;
    }
    for (const auto& c : commandRegistry()) {
        if (c.name == first) {
            try {
                return c.run(std::vector<std::string>(args.begin() + 1, args.end()));
            } catch (const std::exception& e) {
                std::cerr << "morvaine-cli " << first << ": " << e.what() << "\n";
                return kExitFailure;
            }
        }
    }
    std::cerr << "morvaine-cli: unknown command '" << first << "'\n\n";
    printHelp(std::cerr);
    return kExitUsage;
}
