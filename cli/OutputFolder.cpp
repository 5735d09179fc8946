#include "OutputFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "text/TextHelpers.h"

namespace morvaine::cli {

namespace fs = std::filesystem;

OutputFolder::~OutputFolder() { removeMade(); }

bool OutputFolder::make(const fs::path& folder, std::string& error) {
    const fs::path wanted = fs::absolute(folder).lexically_normal();
    // The missing folders, outermost last, found walking up to one that is there.
    std::vector<fs::path> missing;
    for (fs::path p = wanted; !p.empty(); p = p.parent_path()) {
        fs::path bare = p;
        if (!bare.has_filename()) bare = bare.parent_path();  // "a/b/" names a/b
        struct stat st {};
        if (::stat(bare.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) {
                error = "cannot make the folder " + folder.string() + ": " + bare.string() + " is not a folder";
                return false;
            }
            break;
        }
        if (errno != ENOENT && errno != ENOTDIR) {  // ENOTDIR: a file higher up, named below
            error = "cannot make the folder " + folder.string() + ": " + std::strerror(errno);
            return false;
        }
        if (missing.empty() || missing.back() != bare) missing.push_back(bare);
        if (bare == bare.root_path()) break;
        p = bare;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (::mkdir(it->c_str(), 0777) != 0 && errno != EEXIST) {
            error = "cannot make the folder " + it->string() + ": " + std::strerror(errno);
            removeMade();
            return false;
        }
        made_.insert(made_.begin(), *it);
    }
    // Innermost first, so that a termination removes them in that order.
    for (const fs::path& f : made_) removeOnTermination(f);
    return true;
}

void OutputFolder::keep() noexcept {
    for (const fs::path& f : made_) keepOnTermination(f);
    made_.clear();
}

void OutputFolder::removeMade() noexcept {
    for (const fs::path& f : made_) {
        keepOnTermination(f);
        ::rmdir(f.c_str());  // only when empty: what another run put there stays
    }
    made_.clear();
}

}  // namespace morvaine::cli
