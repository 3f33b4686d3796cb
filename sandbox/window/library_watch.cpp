#include "sandbox/window/library_watch.h"

#include <sys/stat.h>

#include <utility>

namespace sandbox::app {

namespace {

std::int64_t Nanoseconds(const timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

}  // namespace

LibraryWatch::LibraryWatch(std::filesystem::path file, Clock::duration quiet)
    : file_(std::move(file)), quiet_(quiet), seen_(Read()), taken_(seen_) {}

// The status change time moves with every write and rename, even within the same second, and a file
// replaced by a new one has a new inode.
LibraryWatch::Stamp LibraryWatch::Read() const {
    struct stat status{};
    if (::stat(file_.c_str(), &status) != 0) {
        return {};
    }
    return Stamp{true,
                 static_cast<std::uint64_t>(status.st_dev),
                 static_cast<std::uint64_t>(status.st_ino),
                 static_cast<std::int64_t>(status.st_size),
                 Nanoseconds(status.st_mtim),
                 Nanoseconds(status.st_ctim)};
}

bool LibraryWatch::Settled(Clock::time_point now) {
    const Stamp stamp = Read();
    if (!(stamp == seen_)) {
        seen_ = stamp;
        seenSince_ = now;
        return false;
    }
    if (!seen_.exists || seen_ == taken_ || now - seenSince_ < quiet_) {
        return false;
    }
    taken_ = seen_;
    return true;
}

}  // namespace sandbox::app
