// The options of the small wing-tool commands (oblique, incline, dihedral):
// "--name VALUE" or "--name=VALUE", at most one free argument, --help.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace morvaine::cli {

struct ParsedOptions {
    std::vector<std::pair<std::string, std::string>> values;  // option, value, in order given
    std::optional<std::string> argument;                      // the one free argument
    bool help = false;

    std::optional<std::string> value(const std::string& option) const;
};

// False with a message in error for an unknown option, a missing value or a
// second free argument. names lists the options that take a value.
bool parseOptions(const std::vector<std::string>& args, const std::vector<std::string>& names, bool takesArgument,
                  ParsedOptions& out, std::string& error);

// Whether two paths name the same file (through links and "..") so that a
// command never writes over the file it reads.
bool sameFile(const std::string& a, const std::string& b);

}  // namespace morvaine::cli
