// The element searches std::find calls for trivial types, which MSVC's static runtime library provides
// (vectorised there; plain loops here).

#include <cstdint>
#include <xutility>

namespace {

// Linear scan shared by the four exported entry points. It returns the first match, or last when
// nothing matches or the range is empty.
template <typename T>
const void* FindTrivial(const void* first, const void* last, T value) noexcept {
    // Both pointers step in whole elements, so the range must hold a whole number of T; otherwise
    // at would step past end without equalling it.
    const auto* at = static_cast<const T*>(first);
    const auto* end = static_cast<const T*>(last);
    // The end test comes first, so *last is never read.
    while (at != end && *at != value) {
        ++at;
    }
    return at;
}

}  // namespace

extern "C" {
const void* __stdcall __std_find_trivial_1(const void* first, const void* last, std::uint8_t value) noexcept {
    return FindTrivial(first, last, value);
}
const void* __stdcall __std_find_trivial_2(const void* first, const void* last, std::uint16_t value) noexcept {
    return FindTrivial(first, last, value);
}
const void* __stdcall __std_find_trivial_4(const void* first, const void* last, std::uint32_t value) noexcept {
    return FindTrivial(first, last, value);
}
const void* __stdcall __std_find_trivial_8(const void* first, const void* last, std::uint64_t value) noexcept {
    return FindTrivial(first, last, value);
}
}
