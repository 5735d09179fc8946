// Runs a read of a FIFO with a time limit, so that a reader that waits for a
// writer fails the test instead of hanging it.
#pragma once

#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace morvaine::test {

// A FIFO made in a fresh temporary folder, removed with the folder.
class TempFifo {
public:
    explicit TempFifo(const std::string& fileName) {
        folder_ = std::filesystem::temp_directory_path() /
                  ("morvaine-fifo-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        std::filesystem::create_directories(folder_);
        path_ = folder_ / fileName;
        made_ = ::mkfifo(path_.c_str(), 0600) == 0;
    }
    ~TempFifo() {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    TempFifo(const TempFifo&) = delete;
    TempFifo& operator=(const TempFifo&) = delete;

    bool made() const { return made_; }
    const std::filesystem::path& folder() const { return folder_; }
    const std::filesystem::path& path() const { return path_; }

    // Runs read() and gives whether it came back within the limit. A reader
    // still blocked after it is released: a writer opens and closes the FIFO,
    // which hands the reader an end of file.
    template <typename Read>
    bool returnsInTime(Read read, std::chrono::milliseconds limit = std::chrono::seconds(5)) const {
        auto done = std::async(std::launch::async, std::move(read));
        if (done.wait_for(limit) == std::future_status::ready) return true;
        for (int k = 0; k < 100 && done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready; ++k) {
            const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
        }
        return false;
    }

private:
    static int& counter() {
        static int n = 0;
        return n;
    }
    std::filesystem::path folder_;
    std::filesystem::path path_;
    bool made_ = false;
};

}  // namespace morvaine::test
