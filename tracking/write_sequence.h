#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

// A sequence lock for one writer (the game thread) and readers on other threads (the render
// thread). The count is odd while an update is being written. Data stores inside an update are
// release stores and reads are acquire loads (see shared_value.h), so a reader who saw any part
// of an update also sees the count it made odd, and retries. Readers never block the writer, and
// the writer never waits.
class WriteSequence {
public:
    void BeginWrite() noexcept { count_.store(count_.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed); }
    void EndWrite() noexcept { count_.store(count_.load(std::memory_order_relaxed) + 1, std::memory_order_release); }

    // Runs `read` until it ran entirely between two updates; returns what it read then.
    template <typename Read>
    auto ReadConsistent(Read&& read) const noexcept {
        for (;;) {
            const std::uint32_t before = count_.load(std::memory_order_acquire);
            if ((before & 1u) != 0) {
                std::this_thread::yield();
                continue;
            }
            auto seen = read();
            if (count_.load(std::memory_order_acquire) == before) {
                return seen;
            }
        }
    }

private:
    std::atomic<std::uint32_t> count_{0};
};

// One update by the writer, ended on every way out of the scope.
class WriteSection {
public:
    explicit WriteSection(WriteSequence& sequence) noexcept : sequence_(sequence) { sequence_.BeginWrite(); }
    ~WriteSection() { sequence_.EndWrite(); }
    WriteSection(const WriteSection&) = delete;
    WriteSection& operator=(const WriteSection&) = delete;

private:
    WriteSequence& sequence_;
};
