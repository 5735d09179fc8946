// The commands that draw through Qt (png, pdf). Both programs register them
// with the same name, usage and synopsis; their bodies are in qt/, built into
// morvaine-cli-qt only, while morvaine-cli hands them over to it
// (QtCompanion.cpp), so that it never loads Qt.
#pragma once

#include <string>
#include <vector>

namespace morvaine::cli {

inline constexpr const char* kPngUsage = "png RIB -o FILE.png [--zoom Z] [--invert]";
inline constexpr const char* kPdfUsage =
    "pdf RIB -o FILE.pdf [--paper A4|Letter|Fanfold|Legal|Executive|B4|USB|A3] [--top L] [--bottom L] "
    "[--overlap L] [--position L] [--no-labels]";

inline constexpr const char* kTestPageUsage = "testpage -o FILE.pdf [--paper A4|Letter|Fanfold|Legal|Executive|B4|USB|A3] [--home DIR]";

int runPng(const std::vector<std::string>& args);
int runTestPage(const std::vector<std::string>& args);
int runPdf(const std::vector<std::string>& args);

}  // namespace morvaine::cli
