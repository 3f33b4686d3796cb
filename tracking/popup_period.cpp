/*
 * Moves the period word between states with atomic operations, and reads and writes the slots
 * against the epoch inside such a word. StartFrom and End compute the successor of a word their
 * caller has seen and swap it in only if it is still current, while Start repeats until its swap
 * lands. ChangeSlots leaves the period alone: it takes the epoch from the word, filters by it when
 * reading and tags with it when writing.
 */
#include "tracking/popup_period.h"

#include <bit>

namespace {

constexpr std::uint64_t kRunning = 1;
constexpr std::uint64_t kStartsMask = 0xFFFF'FFFEu;
constexpr std::uint64_t kEpochUnit = std::uint64_t{1} << 32;

constexpr std::uint64_t StartedFrom(std::uint64_t word) noexcept {
    // Adding 2 raises the starts count and leaves bit 0 alone. From 0xFFFFFFFF the carry reaches
    // bit 32, but the mask drops it, so the epoch stays put.
    const std::uint64_t starts = (word + 2) & kStartsMask;  // wraps within its bits
    return (word & ~(kStartsMask | kRunning)) | starts | kRunning;
}

}  // namespace

void PopupPeriod::Start() noexcept {
    std::uint64_t seen = word_.load(std::memory_order_relaxed);
    // A failed swap puts the current word in seen, so the loop needs no reload.
    while (!StartFrom(seen)) {
    }
}

bool PopupPeriod::StartFrom(std::uint64_t& seen) noexcept {
    return word_.compare_exchange_strong(seen, StartedFrom(seen), std::memory_order_acq_rel, std::memory_order_acquire);
}

bool PopupPeriod::End(std::uint64_t seen) noexcept {
    if (!RunningIn(seen)) {
        return false;
    }
    // From 0x3 (one start, running) this gives 0x1'0000'0002: epoch 1, count kept.
    const std::uint64_t ended = ((seen & ~kRunning) + kEpochUnit);
    return word_.compare_exchange_strong(seen, ended, std::memory_order_acq_rel, std::memory_order_relaxed);
}

void PopupPeriod::Lower() noexcept { word_.fetch_and(~kRunning, std::memory_order_acq_rel); }

PopupPeriod& PopupPeriod::operator=(bool running) noexcept {
    if (running) {
        Start();
    } else {
        Lower();
    }
    return *this;
}

ChangeSlots::Values ChangeSlots::ValuesIn(std::uint64_t periodWord) const noexcept {
    const std::uint32_t epoch = PopupPeriod::EpochOf(periodWord);
    Values values{};
    for (std::size_t slot = 0; slot < size(); ++slot) {
        const std::uint64_t packed = slots_[slot].load(std::memory_order_acquire);
        // A slot tagged with another epoch keeps the zero from values{}.
        if (static_cast<std::uint32_t>(packed >> 32) == epoch) {
            values[slot] = std::bit_cast<float>(static_cast<std::uint32_t>(packed));
        }
    }
    return values;
}

void ChangeSlots::StoreIn(std::uint64_t periodWord, const Values& values) noexcept {
    const std::uint64_t tag = std::uint64_t{PopupPeriod::EpochOf(periodWord)} << 32;
    for (std::size_t slot = 0; slot < size(); ++slot) {
        slots_[slot].store(tag | std::bit_cast<std::uint32_t>(values[slot]), std::memory_order_release);
    }
}

float ChangeSlots::operator[](std::size_t slot) const noexcept {
    return slot < size() ? Current()[slot] : 0.0f;
}
