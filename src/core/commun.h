// Routines shared by the readers and writers of the program's files: text
// decoding of files written by either system.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace morvaine {

// True when s is well-formed UTF-8: no overlong form, no surrogate, nothing
// past U+10FFFF, no sequence cut short.
bool isValidUtf8(std::string_view s);

// Appends the UTF-8 form of the code point cp (at most U+10FFFF).
void appendUtf8(std::string& out, std::uint32_t cp);

// Windows-1252 to UTF-8, the 8-bit code page files of the other system are
// written in; its five unassigned bytes keep their C1 code points.
std::string windows1252ToUtf8(std::string_view s);

// Text read from a file as UTF-8: kept when it already is, else taken as
// Windows-1252.
std::string fileTextToUtf8(std::string_view s);

// The number of code points of a UTF-8 text.
std::size_t codePointCount(std::string_view utf8);

}  // namespace morvaine
