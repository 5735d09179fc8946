/*
 * Turns exceptions and errno values into the program's numbered errors. It also builds the text
 * and title of the message box that reports them through PlatformServices. errorFromErrno uses
 * errorNumberOfErrno for the number, and reportError shows what errorReportText builds.
 */
#include "core/errors.h"

#include <cerrno>
#include <cstring>
#include <new>

#include "core/Texts.h"
#include "platform/PlatformServices.h"

namespace morvaine {

ErrorInfo errorInfoOf(const std::exception& e) {
    // MorvaineError is tested first because it carries its own number. bad_alloc gets a fixed
    // number and text. Any other exception is internal, worded by what().
    if (const auto* m = dynamic_cast<const MorvaineError*>(&e)) return m->info();
    if (dynamic_cast<const std::bad_alloc*>(&e)) return {errnum::kOutOfMemory, "Out of memory"};
    return {errnum::kInternal, e.what()};
}

int errorNumberOfErrno(int err) {
    // Example: ENOSPC gives kDiskFull. An unlisted value such as EIO, or 0, falls to
    // kPathFileAccess.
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

ErrorReportText errorReportText(const Texts& texts, const ErrorInfo& error, std::string_view placeTag,
                                std::string_view programTitle) {
    const std::string e1 = texts.text("Erreur", "1");
    ErrorReportText r;
    // The text runs "<Erreur 1> # <number> <Erreur 2> <title>", then a carriage return, then the
    // description. The title is the same first word followed by placeTag, such as " Open/Repair".
    r.text = e1 + " # " + std::to_string(error.number) + " " + texts.text("Erreur", "2") + " " +
             std::string(programTitle) + "\r" + error.description;
    r.title = e1 + std::string(placeTag);
    return r;
}

void reportError(PlatformServices& platform, const Texts& texts, const ErrorInfo& error,
                 std::string_view placeTag, std::string_view programTitle) {
    auto r = errorReportText(texts, error, placeTag, programTitle);
    platform.message(std::move(r.text), MessageIcon::Information, MessageButtons::Ok, std::move(r.title));
}

}  // namespace morvaine
