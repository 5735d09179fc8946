// The options of the small wing-tool commands (oblique, incline, dihedral):
// "--name VALUE" or "--name=VALUE", at most one free argument, --help.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace morvaine::cli {

// A command's own option at args[i]: Taken (i moved past any value it
// took), NotMine, or Bad with a message in error.
enum class OptionTaken { Taken, NotMine, Bad };

// Where the value of the option named goes; nullptr when it is not one of the
// command's.
using OptionSlot = std::function<std::optional<std::string>*(const std::string& name)>;

// The option at args[i] given as "--name VALUE" or "--name=VALUE": name gets
// its name (without "=VALUE"). NotMine when slot has no place for it (i
// unchanged), Bad with error when no value follows, else Taken with the value
// stored and i on the last argument read.
OptionTaken takeValueOption(const std::vector<std::string>& args, std::size_t& i, const OptionSlot& slot,
                            std::string& name, std::string& error);

// The slot of options that name members of one argument structure.
template <class Args, std::size_t N>
OptionSlot fieldOf(const std::pair<const char*, std::optional<std::string> Args::*> (&options)[N], Args& a) {
    return [&options, &a](const std::string& name) -> std::optional<std::string>* {
        for (const auto& [option, field] : options)
            if (name == option) return &(a.*field);
        return nullptr;
    };
}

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
