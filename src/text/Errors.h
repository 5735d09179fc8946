// The one error type of the program: a number and a description, thrown as
// MorvaineError or returned as the ErrorInfo of a reader's result. Showing it
// is the commands' job (commands/ErrorReport.h).
#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace morvaine {

// Familiar error numbers, shown to the user in the error report.
namespace errnum {
inline constexpr int kOverflow = 6;
inline constexpr int kOutOfMemory = 7;
inline constexpr int kSubscriptOutOfRange = 9;  // e.g. a station outside 0..400
inline constexpr int kDivisionByZero = 11;
inline constexpr int kInternal = 51;
inline constexpr int kBadFileName = 52;
inline constexpr int kFileNotFound = 53;
inline constexpr int kDiskFull = 61;
inline constexpr int kPermissionDenied = 70;
inline constexpr int kPathFileAccess = 75;
inline constexpr int kPathNotFound = 76;
inline constexpr int kPrinterError = 482;
}  // namespace errnum

// What the report shows: number 0 and an empty description when no error is pending.
struct ErrorInfo {
    int number = 0;
    std::string description;
};

class MorvaineError : public std::exception {
public:
    MorvaineError(int number, std::string description)
        : info_{number, std::move(description)} {}
    int number() const noexcept { return info_.number; }
    const std::string& description() const noexcept { return info_.description; }
    const ErrorInfo& info() const noexcept { return info_; }
    const char* what() const noexcept override { return info_.description.c_str(); }

private:
    ErrorInfo info_;
};

// The number and description of any caught exception: a MorvaineError keeps
// its own, an allocation failure is 7, anything else 51 with its what().
ErrorInfo errorInfoOf(const std::exception& e);

// The familiar number of a system error (errno): 61 disk full, 70 permission
// denied, 76 path not found, 52 bad file name, 75 any other access error.
int errorNumberOfErrno(int err);

// A MorvaineError for the system error err met on what (a path): that number,
// and the system's text of err followed by what.
MorvaineError errorFromErrno(int err, const std::string& what);

// "error 53, File not found": an error as the batch program tells it.
std::string errorText(const ErrorInfo& error);

inline constexpr std::string_view kProgramTitle = "Morvaine";

}  // namespace morvaine
