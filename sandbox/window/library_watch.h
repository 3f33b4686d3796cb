#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>

namespace sandbox::app {

// Tells when a library file has been replaced and has then stayed unchanged for a quiet period, so a
// rebuild that writes the file in several steps is taken once, whole. Polled from one thread.
class LibraryWatch {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::duration kQuiet = std::chrono::milliseconds(500);

    // The file as it is now counts as taken.
    explicit LibraryWatch(std::filesystem::path file, Clock::duration quiet = kQuiet);

    // True once for each version of the file that differs from the one taken last and has been left
    // alone for the quiet period; that version then counts as taken. A missing file is never taken.
    bool Settled(Clock::time_point now);
    const std::filesystem::path& File() const { return file_; }

private:
    struct Stamp {
        bool exists = false;
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::int64_t size = 0;
        std::int64_t modifiedNanoseconds = 0;
        std::int64_t changedNanoseconds = 0;
        bool operator==(const Stamp&) const = default;
    };
    Stamp Read() const;

    std::filesystem::path file_;
    Clock::duration quiet_;
    Stamp seen_;
    Stamp taken_;
    Clock::time_point seenSince_{};
};

}  // namespace sandbox::app
