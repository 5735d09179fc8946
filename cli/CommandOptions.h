// What every batch command shares in reading its command line: one option
// reader ("--name VALUE" and "--name=VALUE" alike, repeated options in the
// order given, flags, --help) and one rule for the file it may write.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace morvaine::cli {

class OptionReader {
public:
    // An option with a value; given twice, the last one counts. what names
    // the value in "--name needs what".
    OptionReader& value(std::string name, std::optional<std::string>& slot, std::string what = "a value");
    OptionReader& value(std::string name, std::string& slot, std::string what = "a value");
    // An option that may be given several times, every value kept in order.
    OptionReader& list(std::string name, std::vector<std::string>& slot, std::string what = "a value");
    // An option without a value.
    OptionReader& flag(std::string name, bool& slot);
    // An option whose value may be left out ("--print" or "--print QUEUE"):
    // the next argument is its value unless it is empty or starts with "-";
    // left out, the value is the empty text.
    OptionReader& optionalValue(std::string name, std::optional<std::string>& slot);

    enum class Outcome { Read, Help, Bad };
    // Every declared option into its slot; "--help" or "-h" (not as a value)
    // gives Help. What is not declared, free arguments and unknown options
    // alike, goes to rest in the order given. Bad with error for an option
    // without its value or a flag given one.
    Outcome read(const std::vector<std::string>& args, std::vector<std::string>& rest, std::string& error) const;

private:
    enum class Kind { Value, Text, List, Flag, OptionalValue };
    struct Option {
        std::string name;
        Kind kind;
        void* slot;
        std::string what;
    };
    std::vector<Option> options_;
};

// False with error for the first argument of rest: "unknown option 'X'" or
// "unexpected argument 'X'"; true when rest is empty.
bool nothingLeft(const std::vector<std::string>& rest, std::string& error);

// The one free argument a command takes (its FILE or CODE), out of rest:
// false with error for a second one or an unknown option. argument stays
// empty when none was given.
bool oneArgument(const std::vector<std::string>& rest, std::optional<std::string>& argument, std::string& error);

// The one rule for what a command may write: false with a message in error
// when output is the same file as one of inputs (through any link or path
// spelling; empty ones skipped), or exists and is not a regular file (a link
// to one is followed). A folder the output would be in that is missing is
// the writer's failure to tell.
bool outputAcceptable(const std::string& output, const std::vector<std::string>& inputs, std::string& error);

}  // namespace morvaine::cli
