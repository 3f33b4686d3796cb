/*
 * Packs and unpacks the command word and decides from it whether to send, keep waiting or mark as
 * answered. Nothing is stored here: callers record the returned word.
 */
#include "tracking/window_sync.h"

namespace {

constexpr std::uint64_t kSent = 1;
constexpr std::uint64_t kAsksOpen = 2;

constexpr std::int64_t SentAt(std::uint64_t word) noexcept { return static_cast<std::int64_t>(word) >> 2; }
constexpr bool AsksOpen(std::uint64_t word) noexcept { return (word & kAsksOpen) != 0; }

}  // namespace

std::uint64_t SentCommand(std::int64_t now, bool open) noexcept {
    // For now = 5 and open = true this is 20 | 2 | 1 = 23, and SentAt(23) shifts back to 5.
    return (static_cast<std::uint64_t>(now) << 2) | (open ? kAsksOpen : 0) | kSent;
}

bool ExpectedOpen(std::uint64_t inFlight, bool open, std::int64_t now) noexcept {
    if ((inFlight & kSent) == 0 || AsksOpen(inFlight) == open) {
        return open;
    }
    // Subtracting as unsigned avoids signed overflow.
    const auto waited =
        static_cast<std::int64_t>(static_cast<std::uint64_t>(now) - static_cast<std::uint64_t>(SentAt(inFlight)));
    return waited < kMenuCommandPatienceNs ? AsksOpen(inFlight) : open;
}

std::optional<std::uint64_t> MenuCommandToSend(std::uint64_t inFlight, bool wanted, bool open,
                                               std::int64_t now) noexcept {
    if (wanted == ExpectedOpen(inFlight, open, now)) {
        return std::nullopt;
    }
    return SentCommand(now, wanted);
}

std::optional<std::uint64_t> AnsweredCommand(std::uint64_t inFlight, bool open) noexcept {
    // A report of the opposite state leaves the command on its way.
    if ((inFlight & kSent) == 0 || AsksOpen(inFlight) != open) {
        return std::nullopt;
    }
    return inFlight & ~kSent;
}
