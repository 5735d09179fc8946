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

bool parseOptions(const std::vector<std::string>& args, const std::vector<std::string>& names, bool takesArgument,
                  ParsedOptions& out, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        if (name == "--help" || name == "-h") {
            out.help = true;
            return true;
        }
        if (name.size() > 1 && name[0] == '-') {
            std::optional<std::string> value;
            if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
                value = name.substr(eq + 1);
                name = name.substr(0, eq);
            }
            if (std::find(names.begin(), names.end(), name) == names.end()) {
                error = "unknown option '" + name + "'";
                return false;
            }
            if (!value) {
                if (i + 1 >= args.size()) {
                    error = name + " needs a value";
                    return false;
                }
                value = args[++i];
            }
            out.values.emplace_back(name, *value);
            continue;
        }
        if (!takesArgument || out.argument) {
            error = "unexpected argument '" + name + "'";
            return false;
        }
        out.argument = name;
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
