/*
 * Reads a command line against options declared by chained calls, each kept as a name, a kind, an
 * untyped pointer to the caller's variable and a phrase for the "needs" message. read walks the
 * arguments once, filling those variables and passing on every undeclared argument in order.
 * nothingLeft and oneArgument then judge what was passed on, for commands taking no free argument
 * or one. outputAcceptable checks the output path against the inputs and its file kind before
 * anything is written. Declare the options first, then read, then check rest; the caller's
 * variables must outlive read.
 */
#include "CommandOptions.h"

#include <filesystem>

namespace morvaine::cli {

// The kind stored here tells read which type to cast slot back to, so each kind must stay paired
// with its slot type.
OptionReader& OptionReader::value(std::string name, std::optional<std::string>& slot, std::string what) {
    options_.push_back({std::move(name), Kind::Value, &slot, std::move(what)});
    return *this;
}

OptionReader& OptionReader::value(std::string name, std::string& slot, std::string what) {
    options_.push_back({std::move(name), Kind::Text, &slot, std::move(what)});
    return *this;
}

OptionReader& OptionReader::list(std::string name, std::vector<std::string>& slot, std::string what) {
    options_.push_back({std::move(name), Kind::List, &slot, std::move(what)});
    return *this;
}

OptionReader& OptionReader::flag(std::string name, bool& slot) {
    options_.push_back({std::move(name), Kind::Flag, &slot, {}});
    return *this;
}

OptionReader& OptionReader::optionalValue(std::string name, std::optional<std::string>& slot) {
    options_.push_back({std::move(name), Kind::OptionalValue, &slot, {}});
    return *this;
}

// Help returns at once, even if later arguments are bad; a "--help" that follows a value option is
// taken as its value and never seen here.
OptionReader::Outcome OptionReader::read(const std::vector<std::string>& args, std::vector<std::string>& rest,
                                         std::string& error) const {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") return Outcome::Help;
        std::string name = arg;
        std::optional<std::string> value;
        // Only an argument starting with "--" splits at its first '=': "--top=5" gives name
        // "--top" and value "5", while "-o=x" is looked up whole and so ends up in rest.
        if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        }
        const Option* option = nullptr;
        // The search does not stop at the first match, so if a name is declared twice its last
        // declaration is used.
        for (const Option& o : options_)
            if (o.name == name) option = &o;
        if (!option) {
            rest.push_back(arg);
            continue;
        }
        switch (option->kind) {
        // An inline value is refused for a flag: "--quiet=1" gives "--quiet takes no value".
        case Kind::Flag:
            if (value) {
                error = name + " takes no value";
                return Outcome::Bad;
            }
            *static_cast<bool*>(option->slot) = true;
            continue;
        case Kind::OptionalValue:
            // "--print lp0" takes "lp0", while "--print -o x" leaves "-o" unread and stores the
            // empty text; "--print=" also stores the empty text.
            if (!value && i + 1 < args.size() && !args[i + 1].empty() && args[i + 1][0] != '-') value = args[++i];
            *static_cast<std::optional<std::string>*>(option->slot) = value.value_or(std::string());
            continue;
        case Kind::Value:
        case Kind::Text:
        case Kind::List:
            // The next argument is taken even when it starts with '-', so "--top -5" reads "-5";
            // only a missing argument at the end is refused.
            if (!value) {
                if (i + 1 >= args.size()) {
                    error = name + " needs " + option->what;
                    return Outcome::Bad;
                }
                value = args[++i];
            }
            // A List appends every occurrence; Text and Value overwrite, so the last occurrence
            // wins.
            if (option->kind == Kind::List)
                static_cast<std::vector<std::string>*>(option->slot)->push_back(std::move(*value));
            else if (option->kind == Kind::Text)
                *static_cast<std::string*>(option->slot) = std::move(*value);
            else
                *static_cast<std::optional<std::string>*>(option->slot) = std::move(*value);
            continue;
        }
    }
    return Outcome::Read;
}

// Only the first leftover is reported; a lone "-" counts as an argument, because an option needs
// more than one character.
bool nothingLeft(const std::vector<std::string>& rest, std::string& error) {
    if (rest.empty()) return true;
    const std::string& a = rest.front();
    error = a.size() > 1 && a[0] == '-' ? "unknown option '" + a + "'" : "unexpected argument '" + a + "'";
    return false;
}

// The first problem in order wins: rest {"a","b"} fails on 'b' as unexpected. An argument that
// already holds a value on entry makes the first one count as unexpected.
bool oneArgument(const std::vector<std::string>& rest, std::optional<std::string>& argument, std::string& error) {
    for (const std::string& a : rest) {
        if (a.size() > 1 && a[0] == '-') {
            error = "unknown option '" + a + "'";
            return false;
        }
        if (argument) {
            error = "unexpected argument '" + a + "'";
            return false;
        }
        argument = a;
    }
    return true;
}

bool outputAcceptable(const std::string& output, const std::vector<std::string>& inputs, std::string& error) {
    namespace fs = std::filesystem;
    for (const std::string& input : inputs) {
        if (input.empty()) continue;
        std::error_code ec;
        // equivalent sets ec when either path does not exist, so same is then false and the name
        // comparison below decides.
        bool same = fs::equivalent(output, input, ec) && !ec;
        // An input not there (yet) still counts by its name once resolved.
        if (!same) {
            std::error_code e1, e2;
            // weakly_canonical resolves what exists and normalises the rest, so "./out.dat" and
            // "out.dat" match even when neither file exists yet.
            const fs::path a = fs::weakly_canonical(fs::absolute(output, e1), e1);
            const fs::path b = fs::weakly_canonical(fs::absolute(input, e2), e2);
            same = !e1 && !e2 && !a.empty() && a == b;
        }
        if (same) {
            error = "-o " + output + ": this is the input file " + input + "; give another output file";
            return false;
        }
    }
    // A folder, device or FIFO, itself or at the end of a link, is refused
    // here; a path that cannot be reached is the writer's failure to tell.
    std::error_code ec;
    // status follows links; a missing or unreachable path sets ec and is accepted here.
    const auto status = fs::status(output, ec);
    if (!ec && fs::exists(status) && !fs::is_regular_file(status)) {
        error = "-o " + output + ": not a regular file; give the name of a file to write";
        return false;
    }
    return true;
}

}  // namespace morvaine::cli
