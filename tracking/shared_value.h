#pragma once

#include <atomic>

#include <fmt/format.h>

// One field the game thread writes and the render thread reads. Each access is a single atomic
// load or store, so readers on another thread never see a torn value; release stores and acquire
// loads let the frame's snapshot (see session_snapshot.h) validate what it read without fences.
// Copying takes the current value, so `auto seen = plugin.wins;` is a plain reading.
template <typename T>
class SharedValue {
public:
    SharedValue() noexcept = default;
    SharedValue(T value) noexcept : value_(value) {}  // NOLINT: stands in for a plain field
    SharedValue(const SharedValue& other) noexcept : value_(other.load()) {}
    SharedValue& operator=(const SharedValue& other) noexcept {
        store(other.load());
        return *this;
    }
    SharedValue& operator=(T value) noexcept {
        store(value);
        return *this;
    }
    ~SharedValue() = default;

    operator T() const noexcept { return load(); }  // NOLINT: reads like the plain field it replaces
    T load() const noexcept { return value_.load(std::memory_order_acquire); }
    void store(T value) noexcept { value_.store(value, std::memory_order_release); }

private:
    std::atomic<T> value_{};
};

// Formats as the value it holds, like the plain field it replaces.
template <typename T, typename Char>
struct fmt::formatter<SharedValue<T>, Char> : fmt::formatter<T, Char> {
    template <typename FormatContext>
    auto format(const SharedValue<T>& value, FormatContext& context) const {
        return fmt::formatter<T, Char>::format(value.load(), context);
    }
};
