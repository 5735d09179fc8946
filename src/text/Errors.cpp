/*
 * Turns exceptions and errno codes into the program's numbered errors and formats them. A
 * MorvaineError keeps its own info, bad_alloc maps to out-of-memory, and anything else becomes an
 * internal error with its what() text. Related errno values share one number, with path/file
 * access as the catch-all; errorText gives "error 5, text" for number 5.
 */
#include "text/Errors.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <string>

namespace morvaine {

ErrorInfo errorInfoOf(const std::exception& e) {
    if (const auto* m = dynamic_cast<const MorvaineError*>(&e)) return m->info();
    if (dynamic_cast<const std::bad_alloc*>(&e)) return {errnum::kOutOfMemory, "Out of memory"};
    return {errnum::kInternal, e.what()};
}

int errorNumberOfErrno(int err) {
    switch (err) {
        case ENOSPC:
        case EDQUOT: return errnum::kDiskFull;
        case EACCES:
        case EPERM:
        case EROFS: return errnum::kPermissionDenied;
        case ENOENT:
        case ENOTDIR: return errnum::kPathNotFound;
        case ENAMETOOLONG: return errnum::kBadFileName;
        default: return errnum::kPathFileAccess;
    }
}

MorvaineError errorFromErrno(int err, const std::string& what) {
    // Without an errno (a stream that failed for its own reason) the number's own text serves.
    const std::string reason = err != 0 ? std::strerror(err) : "Path/File access error";
    return MorvaineError(errorNumberOfErrno(err), reason + ": " + what);
}

std::string errorText(const ErrorInfo& error) {
    return "error " + std::to_string(error.number) + ", " + error.description;
}

}  // namespace morvaine
