#pragma once

#include <array>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <thread>
#include <type_traits>

#include "common/invariant.h"
#include "tracking/session.h"

// The points where a test may step into the hand-over; here they do nothing and compile to nothing.
struct NoHandOverSeams {
    // A reader has copied word `word` of buffer `index` and goes on to the next.
    static void BetweenWords(std::size_t /*index*/, std::size_t /*word*/) noexcept {}
    // An update has stored its result in buffer `index` and is about to publish it.
    static void BeforePublish(std::size_t /*index*/) noexcept {}
};

// Hands the session between the host's callbacks and the drawing, whatever threads the host uses,
// without a lock.
//
// Protocol. Every published moment is a whole Session in one of kCopies buffers, and `head_` names
// the current one together with a count of publications. An update copies the current moment,
// applies its pure change to the copy in a buffer it took from the free set, and publishes it with
// one compare-and-swap of `head_` from the head it started from; when another update got in first
// the swap fails and it starts over from the newer moment, so no update is lost or applied twice and
// updates never wait for each other. The buffer it replaced goes back to the free set. A reader
// copies the buffer the head names and then checks the head again: an unchanged head means no
// publication happened meanwhile, so that buffer was never handed back and re-written, and the copy
// is one moment (its data loads acquire what the writer stored with release, so a copy that caught a
// re-used buffer also sees the head that moved). The drawing only ever tries a bounded number of
// times (TryRead, TryPublish) and keeps its last moment when it loses; nothing ever spins on a writer
// that is held up halfway.
//
// `Seams` names the points where a test can step into the protocol; the plug-in's hand-over has
// none (NoHandOverSeams), so they cost it nothing.
template <typename Seams>
class BasicSessionHandOver {
public:
    // One past the most updates in flight at once, the drawing's own included.
    static constexpr std::size_t kCopies = 16;

    BasicSessionHandOver() noexcept {
        for (std::size_t i = 0; i < kCopies; ++i) {
            Store(i, Session{});
        }
        free_.store(kAllCopies & ~std::uint32_t{1}, std::memory_order_relaxed);
        head_.store(0, std::memory_order_relaxed);
    }
    BasicSessionHandOver(const BasicSessionHandOver&) = delete;
    BasicSessionHandOver& operator=(const BasicSessionHandOver&) = delete;
    ~BasicSessionHandOver() = default;

    // The count of publications behind a moment read by TryRead, for TryPublish.
    using Version = std::uint64_t;

    // One attempt per step, at most `attempts` steps: false when updates kept getting in between.
    [[nodiscard]] bool TryRead(Session& out, Version& version, int attempts = 4) const noexcept {
        for (int attempt = 0; attempt < attempts; ++attempt) {
            const std::uint64_t head = head_.load(std::memory_order_acquire);
            const Session seen = Load(IndexOf(head));
            if (head_.load(std::memory_order_acquire) == head) {
                out = seen;
                version = head;
                return true;
            }
        }
        return false;
    }

    // The current moment, for the callbacks and for code outside the drawing.
    Session Read() const noexcept {
        Session seen;
        Version version = 0;
        while (!TryRead(seen, version)) {
        }
        return seen;
    }

    // Whether a counted result waits for its rating report, without copying the whole moment.
    bool GameEnded() const noexcept {
        for (;;) {
            const std::uint64_t head = head_.load(std::memory_order_acquire);
            const std::uint64_t word = copies_[IndexOf(head)][kGameEndedWord].load(std::memory_order_acquire);
            if (head_.load(std::memory_order_acquire) == head) {
                bool ended = false;
                std::memcpy(&ended, reinterpret_cast<const unsigned char*>(&word) + kGameEndedByte, sizeof ended);
                return ended;
            }
        }
    }

    // Applies `change` (a pure function of a Session&, returning whether there is anything to
    // publish) to the current moment and publishes the result. Returns whether it published.
    template <typename Change>
    [[nodiscard]] bool Update(Change&& change) noexcept {
        const std::size_t mine = TakeCopy(kUnbounded);
        std::uint64_t head = head_.load(std::memory_order_acquire);
        // Only this update can publish `mine`, so it cannot be the current moment's buffer.
        const std::size_t current = IndexOf(head);
        VELTRACE_ASSERT(mine != current);
        for (;;) {
            Session next = Load(IndexOf(head));
            const std::uint64_t still = head_.load(std::memory_order_acquire);
            if (still != head) {
                head = still;
                continue;
            }
            if (!change(next)) {
                const bool wasFree = WasFree(GiveBack(mine), mine);
                VELTRACE_ASSERT(!wasFree);
                return false;
            }
            Store(mine, next);
            Seams::BeforePublish(mine);
            if (head_.compare_exchange_strong(head, Next(head, mine), std::memory_order_acq_rel,
                                              std::memory_order_acquire)) {
                // The replaced moment's buffer was nobody's but the head's until now.
                const std::size_t replaced = IndexOf(head);
                const bool wasFree = WasFree(GiveBack(replaced), replaced);
                VELTRACE_ASSERT(!wasFree);
                return true;
            }
        }
    }

    // Publishes `next` only if nothing was published since `version`; never waits or retries.
    [[nodiscard]] bool TryPublish(Version version, const Session& next) noexcept {
        const std::size_t mine = TakeCopy(kDrawingAttempts);
        if (mine == kCopies) {
            return false;
        }
        Store(mine, next);
        Seams::BeforePublish(mine);
        std::uint64_t expected = version;
        if (head_.compare_exchange_strong(expected, Next(version, mine), std::memory_order_acq_rel,
                                          std::memory_order_relaxed)) {
            GiveBack(IndexOf(version));
            return true;
        }
        GiveBack(mine);
        return false;
    }

    // Buffers in the free set: all but the current one whenever no update is in flight. For checks.
    std::size_t FreeCopies() const noexcept {
        return static_cast<std::size_t>(std::popcount(free_.load(std::memory_order_acquire)));
    }

private:
    static constexpr auto kAllCopies = static_cast<std::uint32_t>((std::uint64_t{1} << kCopies) - 1);
    static constexpr std::uint64_t kIndexBits = 8;
    static constexpr int kUnbounded = -1;
    static constexpr int kDrawingAttempts = 4;
    static_assert(kCopies <= 32 && kCopies < (std::size_t{1} << kIndexBits));

    // A moment travels as the bytes of a whole Session in as many atomic words as it needs, so every
    // field, today's and any added later, is handed over with no list of fields to keep in step.
    using Word = std::uint64_t;
    static_assert(std::is_trivially_copyable_v<Session> && std::is_standard_layout_v<Session>,
                  "a Session is handed over as its bytes");
    static_assert(std::atomic<Word>::is_always_lock_free, "the hand-over promises never to take a lock");
    static constexpr std::size_t kWords = (sizeof(Session) + sizeof(Word) - 1) / sizeof(Word);
    static constexpr std::size_t kGameEndedWord = offsetof(Session, gameEnded) / sizeof(Word);
    static constexpr std::size_t kGameEndedByte = offsetof(Session, gameEnded) % sizeof(Word);
    static_assert(kWords * sizeof(Word) >= sizeof(Session));

    static constexpr std::size_t IndexOf(std::uint64_t head) noexcept {
        return static_cast<std::size_t>(head & ((std::uint64_t{1} << kIndexBits) - 1));
    }
    static constexpr std::uint64_t Next(std::uint64_t head, std::size_t index) noexcept {
        return (((head >> kIndexBits) + 1) << kIndexBits) | index;
    }

    // A free buffer, or kCopies when `attempts` (kUnbounded: no limit) ran out. More updates in
    // flight than buffers would be needed for the unbounded wait to be a wait at all.
    std::size_t TakeCopy(int attempts) noexcept {
        std::uint32_t free = free_.load(std::memory_order_acquire);
        for (int attempt = 0; attempts == kUnbounded || attempt < attempts; ++attempt) {
            if (free == 0) {
                std::this_thread::yield();
                free = free_.load(std::memory_order_acquire);
                continue;
            }
            const std::uint32_t lowest = free & (~free + 1);
            if (free_.compare_exchange_weak(free, free & ~lowest, std::memory_order_acquire,
                                            std::memory_order_acquire)) {
                return static_cast<std::size_t>(std::countr_zero(lowest));
            }
        }
        return kCopies;
    }

    // Answers the free set as it was before.
    std::uint32_t GiveBack(std::size_t index) noexcept {
        return free_.fetch_or(std::uint32_t{1} << index, std::memory_order_release);
    }
    static constexpr bool WasFree(std::uint32_t freeSet, std::size_t index) noexcept {
        return (freeSet & (std::uint32_t{1} << index)) != 0;
    }

    void Store(std::size_t index, const Session& session) noexcept {
        std::array<Word, kWords> words{};
        std::memcpy(words.data(), &session, sizeof(Session));
        auto& copy = copies_[index];
        for (std::size_t i = 0; i < kWords; ++i) {
            copy[i].store(words[i], std::memory_order_release);
        }
    }

    Session Load(std::size_t index) const noexcept {
        const auto& copy = copies_[index];
        std::array<Word, kWords> words{};
        for (std::size_t i = 0; i < kWords; ++i) {
            words[i] = copy[i].load(std::memory_order_acquire);
            Seams::BetweenWords(index, i);
        }
        Session session;
        // Trivially copyable, though not trivial (its fields start at zero): the bytes are the moment.
        std::memcpy(static_cast<void*>(&session), words.data(), sizeof(Session));
        return session;
    }

    std::array<std::array<std::atomic<Word>, kWords>, kCopies> copies_{};
    std::atomic<std::uint32_t> free_{0};
    std::atomic<std::uint64_t> head_{0};
};

using SessionHandOver = BasicSessionHandOver<NoHandOverSeams>;
