#include "CommandOptions.h"

#include <algorithm>
#include <filesystem>

namespace morvaine::cli {

std::optional<std::string> ParsedOptions::value(const std::string& option) const {
    std::optional<std::string> found;
    for (const auto& [name, v] : values)
        if (name == option) found = v;  // the last one given wins
    return found;
}

OptionTaken takeValueOption(const std::vector<std::string>& args, std::size_t& i, const OptionSlot& slot,
                            std::string& name, std::string& error) {
    name = args[i];
    std::optional<std::string> value;
    if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
        value = name.substr(eq + 1);
        name = name.substr(0, eq);
    }
    std::optional<std::string>* target = slot(name);
    if (!target) return OptionTaken::NotMine;
    if (!value) {
        if (i + 1 >= args.size()) {
            error = name + " needs a value";
            return OptionTaken::Bad;
        }
        value = args[++i];
    }
    *target = std::move(*value);
    return OptionTaken::Taken;
}

bool parseOptions(const std::vector<std::string>& args, const std::vector<std::string>& names, bool takesArgument,
                  ParsedOptions& out, std::string& error) {
    std::optional<std::string> value;
    const OptionSlot slot = [&](const std::string& name) {
        return std::find(names.begin(), names.end(), name) == names.end() ? nullptr : &value;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            out.help = true;
            return true;
        }
        if (arg.size() > 1 && arg[0] == '-') {
            std::string name;
            switch (takeValueOption(args, i, slot, name, error)) {
            case OptionTaken::Taken: out.values.emplace_back(name, *value); continue;
            case OptionTaken::Bad: return false;
            case OptionTaken::NotMine: error = "unknown option '" + name + "'"; return false;
            }
        }
        if (!takesArgument || out.argument) {
            error = "unexpected argument '" + arg + "'";
            return false;
        }
        out.argument = arg;
    }
    return true;
}

bool sameFile(const std::string& a, const std::string& b) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::equivalent(a, b, ec)) return true;
    // Not there yet (or not comparable): the names once resolved.
    const fs::path ra = fs::weakly_canonical(fs::absolute(a, ec), ec);
    const fs::path rb = fs::weakly_canonical(fs::absolute(b, ec), ec);
    return !ra.empty() && ra == rb;
}

}  // namespace morvaine::cli
