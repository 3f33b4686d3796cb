#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

// The pop-up period and the four change slots, shared by two writers: the game thread starts
// periods and writes slots, the render thread ends periods. No lock is taken on either side.
//
// The period is one 64-bit word: the epoch (count of ended periods) in the high half, a count of
// starts in bits 1-31 and the running flag in bit 0. A start always changes the word (its count
// goes up), so the render thread's end, a single compare-and-swap from the word it judged to the
// next epoch, fails whenever a start or restart came in between; it then judges again next frame.
//
// Each slot is one 64-bit word too: the epoch it was written in and the float's bits. A slot reads
// as its float only while that epoch is current, else as 0. So the end clears all four slots in
// its one swap, and a value the game thread writes after an end carries the new epoch and can
// never be wiped by a clear that lost the race.
class PopupPeriod {
public:
    PopupPeriod() noexcept = default;
    PopupPeriod(const PopupPeriod&) = delete;
    PopupPeriod& operator=(const PopupPeriod&) = delete;
    ~PopupPeriod() = default;

    static constexpr std::uint32_t EpochOf(std::uint64_t word) noexcept {
        return static_cast<std::uint32_t>(word >> 32);
    }
    static constexpr bool RunningIn(std::uint64_t word) noexcept { return (word & 1u) != 0; }

    std::uint64_t Load() const noexcept { return word_.load(std::memory_order_acquire); }

    // Raises the flag, or restarts a running period. Publish the start stamp before calling: a
    // reader who sees the new word sees that stamp.
    void Start() noexcept;
    // Start, but only from the word `seen`; when the word has moved on, false and `seen` holds it.
    bool StartFrom(std::uint64_t& seen) noexcept;
    // Ends the period exactly as `seen` describes it, clearing every slot. False when the word has
    // moved on since (a start, restart or another end), in which case nothing changes.
    bool End(std::uint64_t seen) noexcept;
    // Lowers the flag and keeps the slots, as a plain assignment of false always did.
    void Lower() noexcept;

    operator bool() const noexcept { return RunningIn(Load()); }  // NOLINT: reads like the plain flag
    PopupPeriod& operator=(bool running) noexcept;

private:
    std::atomic<std::uint64_t> word_{0};
};

class ChangeSlots {
public:
    using Values = std::array<float, 4>;

    explicit ChangeSlots(const PopupPeriod& period) noexcept : period_(period) {}
    ChangeSlots(const ChangeSlots&) = delete;
    ChangeSlots& operator=(const ChangeSlots&) = delete;
    ~ChangeSlots() = default;

    static constexpr std::size_t size() noexcept { return 4; }

    // What the slots hold for the period word `word` (read in the same snapshot).
    Values ValuesIn(std::uint64_t periodWord) const noexcept;
    // Writes every slot for the epoch of `periodWord`.
    void StoreIn(std::uint64_t periodWord, const Values& values) noexcept;

    // Plain readings and writes against the current epoch, for code on the writing thread.
    Values Current() const noexcept { return ValuesIn(period_.Load()); }
    float operator[](std::size_t slot) const noexcept;
    ChangeSlots& operator=(const Values& values) noexcept {
        StoreIn(period_.Load(), values);
        return *this;
    }
    friend bool operator==(const ChangeSlots& slots, const Values& values) noexcept {
        return slots.Current() == values;
    }

private:
    const PopupPeriod& period_;
    std::array<std::atomic<std::uint64_t>, 4> slots_{};
};
